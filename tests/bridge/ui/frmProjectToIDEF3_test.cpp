/*
 * Drives the window that turns a plan, from a planning database or an MPX file, into a model text
 * file, along with the merge question and the list chooser it relies on. The database route needs
 * a project clicked in the list; the MPX route needs an interim database opened through its
 * button, which may ask whether to overwrite or merge. Project number, merge flag and connection
 * are kept in fw::conversion_state(), which outlives the form, so tests reset it between
 * independent runs. Refusals are checked twice over: the window stays, and the files are
 * unchanged.
 */
#include "bridge/ui/frmProjectToIDEF3.h"

#include "bridge/Fw_Help.h"
#include "bridge/Fw_Launch.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "bridge/ui/frmDBMerge.h"
#include "bridge/ui/multi.h"
#include "platform/settings/Win_Profile.h"
#include "resources/bridge/Fw_Forms.h"
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/bridge/ui/Fw_Forms_Fixture.h"
#include "tests/support/Replaced_File_Checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

namespace ids = fw_form::to_model;
namespace mg = fw_form::merge;

// A planning project the project check accepts: a row of MSP_PROJECTS and a task with an
// outline number.
const std::vector<std::string> project_five = {
    "INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (5, 'Plant')",
    "INSERT INTO MSP_TASKS (PROJ_ID, TASK_UID, TASK_ID, TASK_NAME, TASK_OUTLINE_LEVEL, "
    "TASK_OUTLINE_NUM) VALUES (5, 1, 1, 'Assemble', 1, '1')"};

// Gives these tests their own run() and choose helpers on top of the common fixture. As the form
// dies when run() returns, fields are checked inside the script, and files and fw state after it.
class To_Model_Test : public Fw_Forms_Test {
protected:
    // Register first, then execute: the steps play while Execute() is showing the form. The answer
    // tells whether the form was unloaded.
    bool run(const std::function<void(Dialog_Player&)>& steps) {
        driver.script(fw_form::project_to_idef3, steps);
        fw::frmProjectToIDEF3 form(nullptr);
        (void)form.Execute();
        return form.IsEnded();
    }

    void choose_interim(Dialog_Player& p, const std::string& path,
                        const std::function<void(Dialog_Player&)>& question = {}) {
        driver.answer_file(path);
        // An empty function means that no merge question is expected, as for a name that does not
        // exist yet. Queue the question before the click, because it opens during the click.
        if (question) {
            driver.script(fw_form::db_merge, question);
        }
        p.click(ids::cmdInterimDB);
    }

    // The MPX file of the example model, written as the other direction writes it.
    std::string example_plan() {
        const std::string mpx = scratch.file("example.mpx");
        const std::string db = scratch.file("example.mdb");
        // Does by hand what the other window's target step would do: copies the template, then
        // sets overwriting and project 1 in the state before the tables are cleared and the model
        // is converted.
        std::filesystem::copy_file(template_path(), db);
        fw::Interim_State& state = fw::interim_state();
        state.overwrite_database = true;
        state.planning_project_id = 1;
        EXPECT_EQ(fw::clear_interim_tables(db), ado::ok);
        EXPECT_EQ(fw::convert_model_to_plan(
                      std::string(KX_SOURCE_DIR) + "/examples/Order_Handling.txt", mpx),
                  ado::ok);
        // Leaves just the file behind. The state used for writing the plan must not reach the test
        // that reads it.
        reset_state();
        return mpx;
    }
};

// Shows the order of the checks at OK: plan file, interim database, then target text. The database
// page looks first at its own database.
TEST_F(To_Model_Test, OkNamesTheFirstMissingFieldAndKeepsTheWindow) {
    struct Case {
        const char* what;
        int page;
        const char* mpx;
        const char* interim;
        const char* message;
    };
    const Case cases[] = {
        {"database page, no database", ids::page_mdb, "", "",
         "Please Select MS Project 2000 Database"},
        {"MPX page, nothing", ids::page_mpx, "", "", "Please Select a MPX txt file"},
        {"MPX page, no interim database", ids::page_mpx, "p.mpx", "  ",
         "Please Give an Interim Access Database Filename"},
        {"MPX page, no text file", ids::page_mpx, "p.mpx", "i.mdb",
         "Please Select Target Kalvex Text Filename."},
    };
    for (const Case& c : cases) {
        bool stayed = false;
        run([&](Dialog_Player& p) {
            p.select_page(ids::SSTabInput, c.page);
            p.type(ids::txtMPX, c.mpx);
            p.type(ids::txtInterimDB, c.interim);
            p.expect_message(c.message, fw::id_ok);
            p.click(ids::cmdOk);
            // Noted before Cancel, which ends the form and would hide whether OK had kept it open.
            stayed = !p.dialog().IsEnded();
            p.click(ids::CmdCancel);
        });
        EXPECT_TRUE(stayed) << c.what;
    }
}

// Walks the database page through its two refusals, no project and no target text, and on to a
// finished conversion in the same window.
TEST_F(To_Model_Test, DatabaseRouteAsksForAProjectUntilOneIsClicked) {
    const std::string plan = database("plan.mdb", project_five);
    const std::string text = scratch.file("plan.txt");
    const bool ended = run([&](Dialog_Player& p) {
        driver.answer_file(plan);
        p.click(ids::cmdBrowseDatabase);
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtDatabase), plan);
        EXPECT_EQ(p.dialog().combo_box(ids::comboProject)->GetCount(), 1);
        // Typing the right name is not enough: the project number is taken from the selected
        // entry, so OK still asks until the list itself is used.
        p.type(ids::comboProject, "Plant");
        p.expect_message("Please Select Project Name", fw::id_ok);
        p.click(ids::cmdOk);
        // Selecting the entry stores the PROJ_ID of its row, here 5 for Plant, at once and without
        // waiting for OK.
        p.select_combo(ids::comboProject, 0);
        EXPECT_EQ(fw::conversion_state().project_id, 5);
        p.expect_message("Please Select Target Kalvex Text Filename", fw::id_ok);
        p.click(ids::cmdOk);
        driver.answer_file(text);
        p.click(ids::cmdBrowseText);
        EXPECT_FALSE(std::filesystem::exists(text)) << "takes its name only when whole";
        screenshot(p.dialog(), "project_to_kalvex_database");
        p.expect_message("The Kalvex text file " + text + " has been written.", fw::id_ok);
        p.click(ids::cmdOk);
    });
    EXPECT_TRUE(ended);
    std::ifstream written(text);
    std::string first;
    std::getline(written, first);
    EXPECT_FALSE(first.empty());
}

// Goes through the ways the interim step can end. New and overwritten databases give project 1
// without merging, a merge keeps the file and takes the chosen project's number, and a withdrawn
// question leaves neither a connection nor a name in the box.
TEST_F(To_Model_Test, InterimStepNewOverwriteMergeAndWithdrawn) {
    // New: a template copy, project 1, no merging.
    const std::string fresh = scratch.file("fresh.mdb");
    run([&](Dialog_Player& p) {
        // No question is passed, because a name without a file behind it leads straight to a
        // template copy.
        choose_interim(p, fresh);
        p.click(ids::CmdCancel);
    });
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(fw::conversion_state().project_id, 1);
    EXPECT_FALSE(fw::conversion_state().merge_flag);
    ASSERT_NE(fw::conversion_state().interim_connection, nullptr);
    // Drops the connection and the project number, so that the next part cannot pass on what this
    // one left.
    reset_state();

    // Overwrite: the file becomes a fresh template copy.
    const std::string replaced = database("replaced.mdb", project_five);
    run([&](Dialog_Player& p) {
        choose_interim(p, replaced, [](Dialog_Player& q) {
            q.click(mg::OptOverwrite);
            q.click(mg::CmdOK);
        });
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtInterimDB), replaced);
        p.click(ids::CmdCancel);
    });
    EXPECT_EQ(fw::conversion_state().project_id, 1);
    // The row of project 5 is gone, but the query still works because the template brings its own
    // empty table.
    EXPECT_TRUE(column(replaced, "SELECT PROJ_ID FROM MSP_PROJECTS").empty());
    reset_state();

    // Merge into a chosen project: the database stays, open.
    const std::string merged = database("merged.mdb", project_five);
    run([&](Dialog_Player& p) {
        choose_interim(p, merged, [](Dialog_Player& q) {
            q.click(mg::OptMerge);
            // The list is filled from the chosen database, so entry 0 is project 5 and that number
            // goes into the state.
            q.select_combo(mg::comboInterimProject, 0);
            screenshot(q.dialog(), "interim_db_merge");
            q.click(mg::CmdOK);
        });
        p.click(ids::CmdCancel);
    });
    EXPECT_TRUE(fw::conversion_state().merge_flag);
    EXPECT_EQ(fw::conversion_state().project_id, 5);
    // Merging does not touch the stored rows at this step; they are changed at the conversion, if
    // at all.
    EXPECT_EQ(column(merged, "SELECT PROJ_ID FROM MSP_PROJECTS"), std::vector<std::string>{"5"});
    reset_state();

    // Withdrawn: merge without a project then Cancel, or Cancel at once; OK with merging but
    // no project keeps the question open.
    const std::string kept = database("kept.mdb", project_five);
    const std::function<void(Dialog_Player&)> withdrawals[] = {
        [](Dialog_Player& q) {
            q.click(mg::OptMerge);
            q.expect_message("Please Select a Project to be merged.", fw::id_ok);
            // The refused OK leaves the question open, which is why a Cancel still has to follow.
            q.click(mg::CmdOK);
            q.click(mg::CmdCancel);
        },
        [](Dialog_Player& q) { q.dialog().EvCommand(IDCANCEL, BN_CLICKED); },
    };
    // Both withdrawals can use the same database, since each has to leave it as it was; the row
    // check after every run would show a change.
    for (const auto& question : withdrawals) {
        run([&](Dialog_Player& p) {
            choose_interim(p, kept, question);
            // Here a withdrawn choice leaves the box empty. The window for the other direction
            // keeps the name in the same situation.
            EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtInterimDB), "");
            p.click(ids::CmdCancel);
        });
        EXPECT_EQ(fw::conversion_state().interim_connection, nullptr);
        EXPECT_EQ(column(kept, "SELECT PROJ_ID FROM MSP_PROJECTS"), std::vector<std::string>{"5"});
    }
}

// Overwriting the interim database onto a full disk: the template copy fails and the database
// stays byte for byte, with nothing left beside it.
TEST_F(To_Model_Test, ATemplateCopyThatFailsLeavesTheInterimDatabaseWhole) {
    const std::string replaced = database("replaced.mdb", project_five);
    const std::string before = read_file_bytes(replaced);
    run([&](Dialog_Player& p) {
        // Limited to the script, so that building the database before and reading it afterwards
        // are not affected.
        const Full_Disk full(1024);
        // This window reports the failed copy, so the message has to be queued before the choice
        // that causes it.
        p.expect_message("Cannot copy the template to " + replaced + ".\r\n", fw::id_ok);
        choose_interim(p, replaced, [](Dialog_Player& q) {
            q.click(mg::OptOverwrite);
            q.click(mg::CmdOK);
        });
        p.click(ids::CmdCancel);
    });
    EXPECT_EQ(read_file_bytes(replaced), before);
    for (const std::string& entry : folder_entries(scratch.path())) {
        // rfind from position 0 gives 0 just when the name begins with the prefix, which marks a
        // partial copy left beside the database.
        EXPECT_NE(entry.rfind(".replaced.mdb.", 0), 0U) << "left behind: " << entry;
    }
}

// Runs the question alone, without the conversion window, so the test has to set up by hand what
// that window would have ready.
TEST_F(To_Model_Test, MergeQuestionWithNeitherOptionIsOverwrite) {
    const std::string path = database("neither.mdb", project_five);
    // The question is given no file name. It works on the connection in the conversion state,
    // which therefore has to be open before it is shown.
    fw::conversion_state().interim_connection = ado::make_connection();
    ASSERT_EQ(fw::conversion_state().interim_connection->Open(fw::access_connection_text(path)),
              ado::ok);
    driver.script(fw_form::db_merge, [](Dialog_Player& q) {
        // The project list is disabled as long as merging has not been chosen.
        EXPECT_FALSE(q.dialog().control(mg::comboInterimProject)->IsWindowEnabled());
        q.click(mg::CmdOK);
    });
    fw::frmDBMerge question(nullptr);
    (void)question.Execute();
    // OK with neither option clicked gives the same answer as the overwrite option: project 1 and
    // no merging.
    EXPECT_EQ(question.outcome(), fw::frmDBMerge::Outcome::overwrite);
    EXPECT_EQ(fw::conversion_state().project_id, 1);
    EXPECT_FALSE(fw::conversion_state().merge_flag);
}

// Sends the example model to a plan and back again, then checks that the text was written and
// handed to the registered program.
TEST_F(To_Model_Test, MpxRouteWritesTheTextAndStartsKalvex) {
    const std::string mpx = example_plan();
    const std::string interim = scratch.file("interim.mdb");
    const std::string text = scratch.file("back.txt");
    // Must stand before the launch box is clicked; an unregistered program would bring up a
    // message there.
    register_command(fw::kalvex_open_key, "/opt/kalvex/kalvex70 %1");
    const bool ended = run([&](Dialog_Player& p) {
        p.select_page(ids::SSTabInput, ids::page_mpx);
        driver.answer_file(mpx);
        p.click(ids::cmdBrowseMPX);
        // Uses the button because this route needs the interim database open, and a name merely
        // typed does not open it.
        choose_interim(p, interim);
        driver.answer_file(text);
        p.click(ids::cmdBrowseText);
        p.click(ids::optLaunchKalvex);
        screenshot(p.dialog(), "project_to_kalvex_mpx");
        p.expect_message("The Kalvex text file " + text + " has been written.", fw::id_ok);
        p.click(ids::cmdOk);
    });
    EXPECT_TRUE(ended);
    std::ifstream written(text);
    std::string first;
    std::getline(written, first);
    EXPECT_FALSE(first.empty());
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(started[0].program, "/opt/kalvex/kalvex70");
    // The program gets the path of the new text file in place of %1, as its one argument.
    EXPECT_EQ(started[0].args, std::vector<std::string>{text});
}

// What the model cannot hold of a plan closes the message of the written text.
TEST_F(To_Model_Test, MpxRouteSaysWhatTheModelCannotHold) {
    const std::string mpx =
        std::string(KX_SOURCE_DIR) + "/tests/fixtures/bridge/mpx/planning/lags_start_to_finish.mpx";
    const std::string interim = scratch.file("interim.mdb");
    const std::string text = scratch.file("moves.txt");
    const bool ended = run([&](Dialog_Player& p) {
        p.select_page(ids::SSTabInput, ids::page_mpx);
        driver.answer_file(mpx);
        p.click(ids::cmdBrowseMPX);
        choose_interim(p, interim);
        driver.answer_file(text);
        p.click(ids::cmdBrowseText);
        // The counts are worded one by one: a single relation is written as relation, three lags
        // as lags. The note follows the usual sentence after a line break, within the same
        // message.
        p.expect_message("The Kalvex text file " + text +
                             " has been written.\r\nLeft out, as the model cannot hold them: 1 "
                             "start-to-finish relation and 3 lags.",
                         fw::id_ok);
        p.click(ids::cmdOk);
    });
    EXPECT_TRUE(ended);
    EXPECT_TRUE(std::filesystem::exists(text));
}

// An interim database typed rather than chosen is refused before anything is written; the
// window stays with every field as the user left it, and choosing it then converts.
TEST_F(To_Model_Test, RefusedInterimDatabaseKeepsWhatWasTyped) {
    const std::string mpx = example_plan();
    const std::string interim = scratch.file("typed.mdb");
    const std::string text = scratch.file("back.txt");
    const bool ended = run([&](Dialog_Player& p) {
        p.select_page(ids::SSTabInput, ids::page_mpx);
        p.type(ids::txtMPX, mpx.c_str());
        // Typing fills the box but makes no connection, and the connection is what OK asks for on
        // this route.
        p.type(ids::txtInterimDB, interim.c_str());
        driver.answer_file(text);
        p.click(ids::cmdBrowseText);
        p.expect_message("The interim database " + interim +
                             " is not open: choose it with its \"...\" button.",
                         fw::id_ok);
        p.click(ids::cmdOk);
        EXPECT_FALSE(p.dialog().IsEnded());
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtMPX), mpx);
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtInterimDB), interim);
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtKalvexFilename), text);
        screenshot(p.dialog(), "project_to_kalvex_refused");
        // The refusal wrote no file of this name, so picking it now counts as new and brings no
        // merge question.
        choose_interim(p, interim);
        p.expect_message("The Kalvex text file " + text + " has been written.", fw::id_ok);
        p.click(ids::cmdOk);
    });
    EXPECT_TRUE(ended);
    std::ifstream written(text);
    std::string first;
    std::getline(written, first);
    EXPECT_FALSE(first.empty());
}

// A plan the conversion refuses keeps the window, with nothing of the interim database
// changed; another file then converts without choosing anything again.
TEST_F(To_Model_Test, ARefusedPlanKeepsTheWindowForAnotherTry) {
    struct Case {
        const char* what;
        std::string text;
        std::string refusal;
    };
    const std::string planning = std::string(KX_SOURCE_DIR) + "/tests/fixtures/bridge/mpx/";
    // A plan that converts as it stands. One case spoils a single task name in a copy of it, and
    // the second try in each case uses the file itself.
    const std::string quoted = read_file_bytes(planning + "planning/no_resources.mpx");
    const std::string refused = scratch.file("refused.mpx");
    const Case cases[] = {
        {"a first line without MPX", "Plan\r\n11,2\r\n",
         refused + " is no MPX file: its first line does not hold \"MPX\"."},
        {"a task name with a double quote",
         std::string(quoted).replace(quoted.find("Prepare"), 7, "Pre\"pare"),
         "Ferrowind requires that Task names do not have commas.  Please change 'Pre\"pare'."
         "\r\n" +
             refused + ", line 10."},
        {"no task below the project's summary task",
         read_file_bytes(planning + "planning/summary_only.mpx"),
         "Error in Translation\r\n" + refused +
             ": the plan holds no task below the project's summary task."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share their file names, so state and files are cleared at the start of each
        // one.
        reset_state();
        ASSERT_TRUE(write_file_bytes(refused, c.text));
        const std::string interim = scratch.file("interim.mdb");
        // Without the file the name counts as new; if it were still there, choosing it would bring
        // up the merge question, for which no script is queued.
        std::filesystem::remove(interim);
        const std::string text = scratch.file("plan.txt");
        std::filesystem::remove(text);
        std::string before;
        bool stayed = false;
        const bool ended = run([&](Dialog_Player& p) {
            p.select_page(ids::SSTabInput, ids::page_mpx);
            p.type(ids::txtMPX, refused.c_str());
            choose_interim(p, interim);
            p.type(ids::txtKalvexFilename, text.c_str());
            // Taken after the choice, because choosing is what creates the database. The dump
            // lists the contents as text, so the later comparison covers whole tables and not just
            // one query. The quotes keep the shell from splitting the path.
            before = command_output("sqlite3 '" + interim + "' .dump");
            p.expect_message(c.refusal, fw::id_ok);
            p.click(ids::cmdOk);
            stayed = !p.dialog().IsEnded();
            EXPECT_EQ(command_output("sqlite3 '" + interim + "' .dump"), before);
            EXPECT_FALSE(std::filesystem::exists(text));
            screenshot(p.dialog(), "project_to_kalvex_plan_refused");
            // Only the plan is changed for the second try. The interim database chosen before and
            // the target name must still hold, or OK would be refused again.
            p.type(ids::txtMPX, (planning + "planning/no_resources.mpx").c_str());
            p.expect_message("The Kalvex text file " + text +
                                 " has been written.\r\nLeft out, as the model cannot hold "
                                 "them: 2 assignments to resources the plan does not define.",
                             fw::id_ok);
            p.click(ids::cmdOk);
        });
        EXPECT_TRUE(stayed);
        EXPECT_TRUE(ended);
        // The first 20 characters are exactly the opening words with their semicolon.
        EXPECT_EQ(read_file_bytes(text).substr(0, 20), "Tellum Neutral Text;");
    }
}

// A target typed into its box is opened at OK as its "..." step opens it, or refused once in
// the window by a sentence naming the field and the cause, before anything is written.
TEST_F(To_Model_Test, ATypedTargetIsOpenedAtOkOrRefusedInTheWindow) {
    const std::string mpx = example_plan();
    struct Case {
        const char* what;
        std::string target;
        std::string refusal;
    };
    // The folder is named but not created, which is what the first refusal needs.
    const std::string missing = scratch.file("no such folder") + "/back.txt";
    const Case cases[] = {
        {"a missing folder", missing,
         "Target Kalvex Text Filename: the folder of " + missing + " does not exist."},
        {"a folder", scratch.path(),
         "Target Kalvex Text Filename: " + scratch.path() + " is a folder, not a file."},
        {"the plan itself", mpx,
         "Target Kalvex Text Filename: " + mpx + " is the file being converted."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reset_state();
        const std::string interim = scratch.file("typed.mdb");
        // Removes the database of the case before, so that choosing it again is a new name without
        // a question.
        std::filesystem::remove(interim);
        const std::string text = scratch.file("typed back.txt");
        std::string before;
        const bool ended = run([&](Dialog_Player& p) {
            p.select_page(ids::SSTabInput, ids::page_mpx);
            p.type(ids::txtMPX, mpx.c_str());
            choose_interim(p, interim);
            p.type(ids::txtKalvexFilename, c.target.c_str());
            // The choice has already filled the file from the template, so a difference after OK
            // could come only from the refused conversion.
            before = command_output("sqlite3 '" + interim + "' .dump");
            p.expect_message(c.refusal, fw::id_ok);
            p.click(ids::cmdOk);
            EXPECT_FALSE(p.dialog().IsEnded());
            EXPECT_EQ(command_output("sqlite3 '" + interim + "' .dump"), before);
            // Correcting the one field is enough; plan and interim database are used as they were.
            p.type(ids::txtKalvexFilename, text.c_str());
            p.expect_message("The Kalvex text file " + text + " has been written.", fw::id_ok);
            p.click(ids::cmdOk);
        });
        EXPECT_TRUE(ended);
        EXPECT_EQ(read_file_bytes(text).substr(0, 20), "Tellum Neutral Text;");
        // In the last case the refused target was the plan itself, so its first four characters
        // show that it was not written over by the text.
        EXPECT_EQ(read_file_bytes(mpx).substr(0, 4), "MPX,");
    }
}

// The message comes at each click of the box, and the check mark stays after the first one,
// whereas the launch box of the other window clears itself.
TEST_F(To_Model_Test, LaunchBoxSaysWhenKalvexIsNotRegistered) {
    run([&](Dialog_Player& p) {
        p.expect_message("Vorn Kalvex not installed.", fw::id_ok);
        p.click(ids::optLaunchKalvex);
        EXPECT_EQ(p.dialog().button(ids::optLaunchKalvex)->GetCheck(), BF_CHECKED);
        p.expect_message("Vorn Kalvex not installed.", fw::id_ok);
        p.click(ids::optLaunchKalvex);
        p.click(ids::CmdCancel);
    });
}

// Calls the chooser through fw::user(), as a conversion does, and checks both the status and the
// name it hands back.
TEST_F(To_Model_Test, ChooserTakesASelectionOrAbandonsTheConversion) {
    namespace ch = fw_form::choice;
    const std::vector<std::string> names = {"Line 1", "Line 3"};
    const auto choose = [&](const std::function<void(Dialog_Player&)>& steps) {
        driver.script(fw_form::chooser, steps);
        // A value that is not in the list, so that an abandoned choice can be seen to leave the
        // caller's string alone.
        std::string chosen = "earlier";
        const ado::Status status =
            fw::user().choose_from_list("Several scenarios", "Pick one", names, chosen);
        return std::make_pair(status, chosen);
    };
    auto [status, chosen] = choose([](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(ch::Label1), "Several scenarios");
        EXPECT_EQ(list_lines(p.dialog(), ch::List1),
                  (std::vector<std::string>{"Line 1", "Line 3"}));
        p.expect_message("Please select a name from the list.", fw::id_ok);
        p.click(ch::Command1);
        p.expect_message("Do you really want to abort the conversion?", fw::id_no);
        p.click(ch::Command2);
        screenshot(p.dialog(), "select_scenario");
        p.double_click(ch::List1, 1);
    });
    EXPECT_EQ(status, ado::ok);
    EXPECT_EQ(chosen, "Line 3");
    std::tie(status, chosen) = choose([](Dialog_Player& p) {
        p.expect_message("Do you really want to abort the conversion?", fw::id_yes);
        p.dialog().EvCommand(IDCANCEL, BN_CLICKED); // the close box
    });
    // Abandoning is reported as its own status, different from ado::ok, so a caller can stop the
    // whole conversion.
    EXPECT_EQ(status, fw::end_program);
    EXPECT_EQ(chosen, "earlier");
}

// The setting changes the help path only when it names a folder that exists. Default is recognised
// in both spellings and a missing folder is passed over, both leaving the program's own help file.
TEST_F(To_Model_Test, InstallFolderMovesTheHelpOnlyToAnExistingFolder) {
    struct Case {
        std::string value;
        std::string help;
    };
    const std::string own = std::string(KX_FERROWIND_APPS) + "/ferrowind.chm";
    const Case cases[] = {
        {"Default", own},
        {"default", own},
        {scratch.path() + "/missing", own},
        {scratch.path() + "  ", scratch.path() + "/ferrowind.chm"},
    };
    for (const Case& c : cases) {
        // Clears the path left by the round before; otherwise a setting that changes nothing would
        // show that older path instead of the program's own.
        fw::set_help_file({});
        ASSERT_TRUE(WritePrivateProfileString("FERROWIND_20_S", "install_dir", c.value.c_str(),
                                              "vorn.ini"));
        fw::apply_install_folder();
        EXPECT_EQ(fw::help_file(), c.help) << c.value;
    }
    // The path is shared by the whole program, so it is put back for the tests that run
    // afterwards.
    fw::set_help_file({});
}

} // namespace
