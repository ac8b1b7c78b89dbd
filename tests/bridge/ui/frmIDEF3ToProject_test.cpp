/*
 * Drives the window that turns a model text file into an MPX file or a planning database, playing
 * scripted clicks against a form that run() builds, executes and destroys. A test queues file
 * answers, the append question and expected messages before the click that needs them, then checks
 * fields inside the script, and files and fw state after it. The fw states outlive the form, so a
 * test that prepares several targets calls reset_state() between runs. A database picked with its
 * button is prepared at once, a typed one at OK.
 */
#include "bridge/ui/frmIDEF3ToProject.h"

#include "bridge/Fw_Launch.h"
#include "bridge/Fw_Paths.h"
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ui/TTab_Control.h"
#include "resources/bridge/Fw_Forms.h"
#include "tests/bridge/ui/Fw_Forms_Fixture.h"
#include "tests/support/Replaced_File_Checks.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

namespace ids = fw_form::to_project;

// Adds the steps shared by these tests to the common fixture, which supplies driver, scratch and
// the list of started programs. The form exists only inside run(), so its fields must be read from
// within the script.
class To_Project_Test : public Fw_Forms_Test {
protected:
    // Runs the window with a script; answers whether it ended (unloaded).
    bool run(const std::function<void(Dialog_Player&)>& steps) {
        // The script must be registered before Execute(), which shows the form and does not come
        // back until the steps have been played.
        driver.script(fw_form::idef3_to_project, steps);
        fw::frmIDEF3ToProject form(nullptr, nullptr);
        (void)form.Execute();
        return form.IsEnded();
    }

    // Chooses a database through the page's "..." button, the question answered by `answer`
    // (the button to click, or 0 to close it).
    void choose_database(Dialog_Player& p, const std::string& path, int answer = 0,
                         bool asked = false) {
        // Both the file answer and the question's script are queued ahead of the click, since the
        // click opens the file dialog and the question before it returns.
        driver.answer_file(path);
        // Whether the question comes is told apart from how it is answered: asked with answer 0
        // means it appears and is closed, while not asked means that no script is queued for it.
        if (asked) {
            driver.script(fw_form::db_file_append, [answer](Dialog_Player& q) {
                if (answer != 0) {
                    q.click(answer);
                } else {
                    q.dialog().EvCommand(IDCANCEL, BN_CLICKED);
                }
            });
        }
        p.click(ids::BrowsedbBt_mpx);
    }

    static std::string examples(const std::string& name) {
        return std::string(KX_SOURCE_DIR) + "/examples/" + name;
    }
};

// The visible page decides which fields count: the database page asks for its own database even
// with the MPX and interim names filled in, and the MPX page is not satisfied by p.mdb in the
// other page's box. The names stand for no real files, since the checks stop at the first empty
// field.
TEST_F(To_Project_Test, OkNamesTheFirstMissingFieldAndKeepsTheWindow) {
    struct Case {
        const char* what;
        int page;
        const char* text;
        const char* database;
        const char* mpx;
        const char* interim;
        const char* message;
    };
    const Case cases[] = {
        {"nothing", ids::page_mpx, "", "", "", "", "Please Select Source Kalvex Text Filename"},
        {"database page, no database", ids::page_mdb, "m.txt", "", "p.mpx", "i.mdb",
         "Please Select MS Project 2000 Database name"},
        {"MPX page, no MPX file", ids::page_mpx, "m.txt", "p.mdb", "", "i.mdb",
         "Please Select Mpx Output Filename."},
        {"MPX page, no interim database", ids::page_mpx, "m.txt", "p.mdb", "p.mpx", "",
         "Please Give an interim Database Name."},
    };
    for (const Case& c : cases) {
        // Read inside the script, between OK and Cancel. After run() the form has ended in either
        // case, so the returned value alone could not show that OK kept the window.
        bool stayed = false;
        const bool ended = run([&](Dialog_Player& p) {
            p.select_page(ids::SSTabGenerateOpt, c.page);
            p.type(ids::txtKalvexFilename, c.text);
            p.type(ids::txtDatabase, c.database);
            p.type(ids::txtMPX, c.mpx);
            p.type(ids::txtDatabase_mpx, c.interim);
            p.expect_message(c.message, fw::id_ok);
            p.click(ids::cmdOk);
            stayed = !p.dialog().IsEnded();
            p.click(ids::CmdCancel);
        });
        EXPECT_TRUE(stayed) << c.what;
        EXPECT_TRUE(ended) << c.what;
    }
}

TEST_F(To_Project_Test, OpensOnTheMpxPageWithEverythingEmpty) {
    run([](Dialog_Player& p) {
        auto* tab = dynamic_cast<TTab_Control*>(p.dialog().control(ids::SSTabGenerateOpt));
        // An ASSERT inside the script leaves just the lambda, not the test, but it still keeps the
        // next line from using a null pointer.
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->current_caption(), "Generate MPX");
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtKalvexFilename), "");
        EXPECT_EQ(p.dialog().button(ids::CkLaunchMsprojApp)->GetCheck(), BF_UNCHECKED);
        screenshot(p.dialog(), "kalvex_to_project_mpx_page");
        p.select_page(ids::SSTabGenerateOpt, ids::page_mdb);
        screenshot(p.dialog(), "kalvex_to_project_mdb_page");
        p.click(ids::CmdCancel);
    });
}

// Takes the three outcomes of picking a database in turn: a new name gets a template copy and
// project 1, an appended one gets the next free number, and an overwritten one is emptied and
// starts at 1 again. Cancel follows each time, which shows that the work is done by the button and
// not by OK.
TEST_F(To_Project_Test, TargetStepPreparesNewOverwrittenAndAppendedDatabases) {
    const std::string fresh = scratch.file("fresh.mdb");
    run([&](Dialog_Player& p) {
        choose_database(p, fresh);
        p.click(ids::CmdCancel);
    });
    EXPECT_TRUE(std::filesystem::exists(fresh));
    EXPECT_EQ(fw::interim_state().planning_project_id, 1);
    EXPECT_TRUE(fw::interim_state().overwrite_database);
    EXPECT_EQ(fw::generation_state().prepared_target, fresh);
    ASSERT_NE(fw::interim_state().interim_connection, nullptr) << "stays open after Cancel";
    EXPECT_TRUE(fw::interim_state().interim_connection->is_open());
    // The open connection and the project number live in fw state, not in the form, and would
    // otherwise carry over into the next run.
    reset_state();

    // Rows in an order where the last listed is not the largest.
    const std::vector<std::string> two_projects = {
        "INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (7, 'Seven')",
        "INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (3, 'Three')"};
    // The largest number is 7, so the appended project gets 7 + 1 = 8. Taking the last row would
    // give 4 and counting the rows would give 3, so neither shortcut passes.
    const std::string kept = database("kept.mdb", two_projects);
    run([&](Dialog_Player& p) {
        choose_database(p, kept, fw_form::append::CmdAppend, true);
        p.click(ids::CmdCancel);
    });
    EXPECT_EQ(fw::interim_state().planning_project_id, 8) << "after the largest stored number";
    EXPECT_FALSE(fw::interim_state().overwrite_database);
    // Preparing an append just picks the number: the stored rows stay as they are and no row 8 is
    // written yet.
    EXPECT_EQ(column(kept, "SELECT PROJ_ID FROM MSP_PROJECTS ORDER BY PROJ_ID"),
              (std::vector<std::string>{"3", "7"}));
    reset_state();

    const std::string replaced = database("replaced.mdb", two_projects);
    run([&](Dialog_Player& p) {
        choose_database(p, replaced, fw_form::append::CmdOverwrite, true);
        p.click(ids::CmdCancel);
    });
    EXPECT_EQ(fw::interim_state().planning_project_id, 1);
    // An overwritten database is a fresh template copy, so the table is still there to be queried
    // but holds neither 7 nor 3.
    EXPECT_TRUE(column(replaced, "SELECT PROJ_ID FROM MSP_PROJECTS").empty());
}

// Each part makes the target step stop for a different cause and checks that nothing was prepared.
// Two of them speak, the full number range and the unreadable template; the other two end without
// a message.
TEST_F(To_Project_Test, TargetStepRefusalsChangeNothing) {
    const std::vector<std::string> one_project = {
        "INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (4, 'Four')"};

    // The question closed without an answer: no copy, no connection, the flag as it was.
    const std::string asked = database("asked.mdb", one_project);
    // Set by hand before the run, so that the check afterwards can tell a flag left alone from one
    // cleared by the step, as appending clears it.
    fw::interim_state().overwrite_database = true;
    run([&](Dialog_Player& p) {
        choose_database(p, asked, 0, true);
        // The chosen name stays in the box although the question went unanswered.
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtDatabase_mpx), asked);
        p.click(ids::CmdCancel);
    });
    EXPECT_TRUE(fw::interim_state().overwrite_database);
    EXPECT_EQ(fw::interim_state().interim_connection, nullptr);
    EXPECT_EQ(column(asked, "SELECT PROJ_ID FROM MSP_PROJECTS"), std::vector<std::string>{"4"});
    reset_state();

    // A project number at the end of the 16-bit range: nothing can be appended.
    const std::string full = database(
        "full.mdb", {"INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (32767, 'Last')"});
    // The next number would be 32767 + 1 = 32768, one more than a signed 16-bit value holds, so
    // the append is refused with a message instead of wrapping round.
    run([&](Dialog_Player& p) {
        p.expect_message("The database already holds project number 32767, the largest a project "
                         "can take. Nothing can be appended to it.",
                         fw::id_ok);
        choose_database(p, full, fw_form::append::CmdAppend, true);
        p.click(ids::CmdCancel);
    });
    // An empty prepared_target is how the state says that no database is ready.
    EXPECT_EQ(fw::generation_state().prepared_target, "");
    reset_state();

    // A database without MSP_PROJECTS, appended to: the step ends silently.
    const std::string plain = database("plain.mdb", {"DROP TABLE MSP_PROJECTS"});
    // The largest project number cannot be read without the table, so there is nothing to append
    // after. The name stays in its box, but the target does not count as prepared.
    run([&](Dialog_Player& p) {
        choose_database(p, plain, fw_form::append::CmdAppend, true);
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtDatabase_mpx), plain);
        p.click(ids::CmdCancel);
    });
    EXPECT_EQ(fw::generation_state().prepared_target, "");
    reset_state();

    // A template that is no database: said, and nothing copied.
    const std::string folder = scratch.file("program");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/FerrowindTemplate.mdb") << "not a database";
    // The template is looked for in the program folder, so pointing that at a folder with a text
    // file of the same name makes opening the template fail.
    fw::set_program_folder(folder);
    const std::string wanted = scratch.file("wanted.mdb");
    run([&](Dialog_Player& p) {
        p.expect_message("Cannot Open Ferrowind Access Database Template: " + folder +
                             "/FerrowindTemplate.mdb",
                         fw::id_ok);
        choose_database(p, wanted);
        p.click(ids::CmdCancel);
    });
    // No file may appear under the wanted name, or the next try would find an existing database
    // and ask whether to append to it.
    EXPECT_FALSE(std::filesystem::exists(wanted));
}

// Overwriting onto a full disk: the template copy fails and the chosen database stays byte
// for byte, with nothing left beside it and nothing prepared.
TEST_F(To_Project_Test, ATemplateCopyThatFailsLeavesTheDatabaseWhole) {
    const std::string replaced = database(
        "replaced.mdb", {"INSERT INTO MSP_PROJECTS (PROJ_ID, PROJ_NAME) VALUES (4, 'Four')"});
    // Taken before the disk is made full, to compare the whole file and not just its rows.
    const std::string before = read_file_bytes(replaced);
    run([&](Dialog_Player& p) {
        // The disk is full only while this object lives, that is during the script. The database
        // is built before it and read back after it.
        const Full_Disk full(1024);
        choose_database(p, replaced, fw_form::append::CmdOverwrite, true);
        p.click(ids::CmdCancel);
    });
    EXPECT_EQ(read_file_bytes(replaced), before);
    for (const std::string& entry : folder_entries(scratch.path())) {
        // With a start position of 0, rfind can match only at the beginning of the name, so a
        // result of 0 means that the entry starts with this prefix. Names of that form would be
        // partial copies made beside the database.
        EXPECT_NE(entry.rfind(".replaced.mdb.", 0), 0U) << "left behind: " << entry;
    }
    EXPECT_EQ(fw::generation_state().prepared_target, "");
}

// Follows one accepted name, one of the wrong type and one closed file dialog through the browse
// buttons.
TEST_F(To_Project_Test, ChosenFilesMustEndInTheirType) {
    run([&](Dialog_Player& p) {
        // The blanks at both ends are dropped and the ending is compared without regard to case,
        // yet the name keeps its own spelling: model.TXT is not turned into model.txt.
        driver.answer_file(std::string("  ") + scratch.file("model.TXT") + "  ");
        p.click(ids::cmdBrowseText);
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtKalvexFilename), scratch.file("model.TXT"));
        driver.answer_file(scratch.file("plan.md"));
        // The ending .md is not .mpx, so the message comes and the box stays empty.
        p.expect_message("Incorrect File Type", fw::id_ok);
        p.click(ids::cmdBrowseMPX);
        EXPECT_EQ(p.dialog().GetDlgItemText(ids::txtMPX), "");
        // No value stands for a file dialog closed without a choice, which expects no message.
        driver.answer_file(std::nullopt);
        p.click(ids::cmdBrowseMPX);
        p.click(ids::CmdCancel);
    });
    // The wait pointer must be taken back on each of these paths, including the refused and the
    // closed one.
    EXPECT_EQ(fw::user().mouse_pointer(), fw::pointer_default);
}

// The frame's one file dialog is an open dialog, which also takes a name not made yet.
TEST_F(To_Project_Test, TheTextFileIsChosenInAnOpenDialog) {
    run([&](Dialog_Player& p) {
        driver.answer_file(scratch.file("new model.txt"));
        p.click(ids::cmdBrowseText);
        p.click(ids::CmdCancel);
    });
    // Stops the test here when no dialog was asked for, because front() on an empty list is
    // undefined.
    ASSERT_EQ(driver.file_requests().size(), 1U);
    const File_Dialog_Request& asked = driver.file_requests().front();
    EXPECT_EQ(asked.title, "Please Select Kalvex Text File");
    EXPECT_FALSE(asked.save);
    EXPECT_FALSE(asked.must_exist);
    EXPECT_FALSE(asked.overwrite_prompt);
}

// No browse button is used here: OK itself prepares the typed database, converts the model, writes
// the MPX file and starts the planning program with it.
TEST_F(To_Project_Test, TypedDatabaseIsPreparedAtOkAndTheModelConverts) {
    const std::string interim = scratch.file("typed.mdb");
    const std::string mpx = scratch.file("plan.mpx");
    // Has to be registered before the launch box is clicked, since the click looks the command up.
    // The quotes belong to the registered text and are gone from the program name that is started,
    // while %1 gives way to the MPX path as a single argument.
    register_command(fw::project_2000_open_key, "\"/opt/plan/plan2000\" \"%1\"");
    const bool ended = run([&](Dialog_Player& p) {
        p.type(ids::txtKalvexFilename, examples("Order_Handling.txt").c_str());
        p.type(ids::txtDatabase_mpx, interim.c_str());
        p.type(ids::txtMPX, mpx.c_str());
        p.click(ids::CkLaunchMsprojApp);
        screenshot(p.dialog(), "kalvex_to_project_filled");
        p.expect_message("The MPX file " + mpx + " has been written, with the interim database " +
                             interim + ".",
                         fw::id_ok);
        p.click(ids::cmdOk);
    });
    EXPECT_TRUE(ended);
    std::ifstream file(mpx, std::ios::binary);
    std::string first;
    std::getline(file, first);
    EXPECT_EQ(first.substr(0, 4), "MPX,");
    // The MPX page fills the interim database too, so the tasks can be found in both outputs.
    EXPECT_FALSE(column(interim, "SELECT TASK_UID FROM MSP_TASKS").empty());
    ASSERT_EQ(started.size(), 1U);
    EXPECT_EQ(started[0].program, "/opt/plan/plan2000");
    EXPECT_EQ(started[0].args, std::vector<std::string>{mpx});
}

// The database page names the database it wrote, and the MPX file when one was named too.
TEST_F(To_Project_Test, DatabasePageSaysWhatItWrote) {
    const std::string database = scratch.file("plan2000.mdb");
    // Only the database is named on this run, so the message has no part about an MPX file.
    const bool ended = run([&](Dialog_Player& p) {
        p.select_page(ids::SSTabGenerateOpt, ids::page_mdb);
        p.type(ids::txtKalvexFilename, examples("Order_Handling.txt").c_str());
        p.type(ids::txtDatabase, database.c_str());
        p.expect_message("The Microsoft Project 2000 database " + database + " has been written.",
                         fw::id_ok);
        p.click(ids::cmdOk);
    });
    EXPECT_TRUE(ended);
    EXPECT_FALSE(column(database, "SELECT TASK_UID FROM MSP_TASKS").empty());
}

// The box looks for a program at the moment it is clicked, and which releases it takes depends on
// the page. With none registered both are reported missing; with just the older one, the database
// page still refuses and the MPX page accepts.
TEST_F(To_Project_Test, LaunchBoxClearsItselfWithoutThePlanningTool) {
    run([&](Dialog_Player& p) {
        p.expect_message("Both Microsoft Project 2000 and Microsoft Project 98 are not installed.",
                         fw::id_ok);
        p.click(ids::CkLaunchMsprojApp);
        EXPECT_EQ(p.dialog().button(ids::CkLaunchMsprojApp)->GetCheck(), BF_UNCHECKED);
        p.select_page(ids::SSTabGenerateOpt, ids::page_mdb);
        // Registered in the middle of the script, which works because the lookup is made again at
        // each click.
        register_command(fw::project_98_open_key, "/opt/plan/plan98 %1");
        p.expect_message("Microsoft Project 2000 is not installed.", fw::id_ok);
        p.click(ids::CkLaunchMsprojApp);
        EXPECT_EQ(p.dialog().button(ids::CkLaunchMsprojApp)->GetCheck(), BF_UNCHECKED)
            << "the database page takes only the 2000 release";
        p.select_page(ids::SSTabGenerateOpt, ids::page_mpx);
        p.click(ids::CkLaunchMsprojApp);
        EXPECT_EQ(p.dialog().button(ids::CkLaunchMsprojApp)->GetCheck(), BF_CHECKED);
        // The stored command is the program alone, with the %1 of the registered text removed.
        EXPECT_EQ(fw::generation_state().msproject_command, "/opt/plan/plan98");
        p.click(ids::CmdCancel);
    });
}

} // namespace
