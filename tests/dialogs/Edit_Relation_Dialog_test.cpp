/*
 * Runs the relation editor on a fact or constraint and checks its list, its buttons and what OK,
 * Cancel, Add and Expunge leave in the project. A test fills the pools, queues a script for each
 * dialog that will open, and then calls run, which plays them. Scripts for the same dialog are
 * used up in the order they were queued, so an outer editor's script comes before that of the
 * editor nested in it. Changes to the pools and to the program's options take effect at once and
 * outlast Cancel; the edited name and text are stored only by OK.
 */
#include "dialogs/Edit_Relation_Dialog.h"

#include "dialogs/Get_Diagram_Dialog.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Filters.h"
#include "model/Qx_Glossary.h"
#include "shell/One_Line_Dialog.h"
#include "shell/UI_Job_Status.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <QApplication>
#include <QLabel>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

namespace {

using D = Edit_Relation_Dialog;

// A fact "Main" edited in pool order (Alphabetize off) with the filter off, unless a test
// says otherwise.
class Relation_Editor : public Element_Editor_Test {
protected:
    // The base class goes first, since the options and the project that make_fact fills come from
    // it.
    void SetUp() override {
        Element_Editor_Test::SetUp();
        options().alphabetize = false;
        options().filter_on = false;
        main = make_fact("Main");
    }
    // Reverse order of SetUp: the reference to the fact is given up before the base class takes
    // its part down.
    void TearDown() override {
        main.reset();
        Element_Editor_Test::TearDown();
    }
    // Returns the code the dialog ended with. The dialog is gone by then, so tests look at the
    // relation and the pools afterwards.
    int run(Qx_Pool_Item& relation) {
        return run_and_delete_dialog(std::make_unique<D>(relation, nullptr));
    }
    // Gives "" both when the relation has no glossary and when its text is empty.
    std::string text_of(Qx_Component& relation) {
        Qx_Ref<Qx_Glossary> glossary = describing_glossary(relation);
        return glossary ? glossary->text() : "";
    }
    // Answers the prompt of Add with name.
    void answer_add(const std::string& prompt, const char* name) {
        // The script plays after this function has returned, so prompt and name are captured by
        // value. For name that copies only the pointer: the characters must live until the dialog
        // has run, as string literals do.
        driver.script(One_Line_Dialog::kResourceId, [prompt, name](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), prompt);
            p.type(One_Line_Dialog::kEditId, name);
            p.click(IDOK);
        });
    }
    static bool checked(Dialog_Player& p, int id) {
        return p.dialog().button(id)->GetCheck() == BF_CHECKED;
    }
    static bool enabled(Dialog_Player& p, int id) {
        return p.dialog().control(id)->IsWindowEnabled();
    }

    Qx_Ref<Qx3_Fact> main;
};

// Uses are listed with the numbers that tell them apart, whole however long the name.
TEST_F(Relation_Editor, use_lines_name_the_item_and_both_numbers) {
    auto weld = make_uob("Weld");
    weld->set_uob_number(7);
    // 200 characters, far more than a usual name, to show that a line isn't cut at some fixed
    // length.
    const std::string long_name(200, 'L');
    auto long_process = make_uob(long_name.c_str());
    long_process->set_uob_number(12);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Line");
    flow->set_parent_uob_use(nullptr);
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
    for (auto [process, number] :
         {std::pair{weld.get(), 3}, std::pair{weld.get(), 4}, std::pair{long_process.get(), 1}}) {
        uses.push_back(project->create_uob_use(*process, *flow, false));
        // Set by hand, so the last number of each expected line is known: 3 and 4 for the two uses
        // of Weld, 1 for the long one.
        uses.back()->set_number(number);
    }
    auto cooled = make_state("Cooled");
    cooled->set_state_number(5);
    auto life = make_ostn(*cooled);
    // The state uses get no number from the test. make_ostn has already placed one use of the
    // state, this call adds another, and the lines below expect them as 1 and 2.
    Qx_Ref<Qx3_State_Use> second = project->create_state_use(*cooled, *life.ostn, false);
    auto plate = make_object("Fixture Plate");
    Qx_Ref<Qx3_Elab> elaboration = weld->elaboration();
    elaboration->add_object(*plate);

    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        EXPECT_TRUE(checked(p, D::kFactId));
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Main"});
        p.click(D::kElementUseId);
        EXPECT_TRUE(checked(p, D::kProcessId)) << "a use kind replaces Fact";
        EXPECT_FALSE(checked(p, D::kFactId));
        EXPECT_FALSE(enabled(p, D::kFactId));
        EXPECT_FALSE(enabled(p, D::kAddId));
        // Item name, number of the process, number of the use: "Weld_7_3" is use 3 of process 7.
        // Both lines of Weld would read the same without the last part.
        EXPECT_EQ(list_lines(p.dialog(), D::kListId),
                  (Lines{"Weld_7_3", "Weld_7_4", long_name + "_12_1"}));
        p.click(D::kStateId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Cooled_5_1", "Cooled_5_2"}));
        p.click(D::kObjectId);
        // An object use has no numbers; the line names the item in whose elaboration the object
        // stands.
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Fixture Plate IN_ELAB_OF Weld"});
        EXPECT_FALSE(enabled(p, D::kFilterId));
        save_dialog_picture(p.dialog(), "edit_relation_dialog.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(*main), IDCANCEL);
}

// Each kind button lists the items of its own pool (Scenario: every process flow), and Add
// names the kind in its prompt and makes the new item in that pool.
TEST_F(Relation_Editor, each_kind_lists_its_own_pool_and_add_makes_the_item_there) {
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Assembly Line");
    flow->set_parent_uob_use(nullptr);
    struct Row {
        int button;
        const char* label;
        Qx_Pool* pool;
        const char* existing;
    };
    const Row rows[] = {
        {D::kProcessId, "Process", &project->uob_pool(), "Weld"},
        {D::kObjectId, "Object", &project->object_pool(), "Pallet"},
        {D::kStateId, "State", &project->state_pool(), "Cooled"},
        {D::kFactId, "Fact", &project->fact_pool(), "Main"},
        {D::kConstraintId, "Constraint", &project->constraint_pool(), "Torque Limit"},
        {D::kNoteId, "Note", &project->note_pool(), "Shift Memo"},
        {D::kSourceId, "Source", &project->source_pool(), "Line Manual"},
        {D::kPropertyId, "Property", &project->property_pool(), "Weight"},
    };
    std::vector<Qx_Ref<Qx_Pool_Item>> items;
    for (const Row& row : rows) {
        // SetUp has already put "Main" into the fact pool, and a further item would break the
        // one-line expectation below.
        if (row.pool != &project->fact_pool()) {
            items.push_back(add(*row.pool, row.existing));
        }
        // Queued in the order in which the script below clicks the kinds. Each prompt checks its
        // own caption, so rows and clicks must keep the same order.
        answer_add(std::string("Name for New ") + row.label, "Added");
    }
    Lines scenarios;
    std::vector<Lines> listed;
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        p.click(D::kScenarioId);
        scenarios = list_lines(p.dialog(), D::kListId);
        // A scenario can be listed here but not added, so this kind has no row and no prompt.
        EXPECT_FALSE(enabled(p, D::kAddId));
        for (const Row& row : rows) {
            p.click(row.button);
            // Taken before the click on Add, so the list holds just the existing item.
            listed.push_back(list_lines(p.dialog(), D::kListId));
            p.click(D::kAddId);
        }
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(*main), IDCANCEL);
    EXPECT_EQ(scenarios, Lines{"Assembly Line"});
    // Must hold before the loop below, which uses the same index for listed and rows.
    ASSERT_EQ(listed.size(), std::size(rows));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i], Lines{rows[i].existing}) << rows[i].label;
        // "Added" is accepted in all eight pools, so equal names clash only within one pool. The
        // new items are still there although the editor was cancelled.
        EXPECT_EQ(pool_names(*rows[i].pool), (Lines{rows[i].existing, "Added"})) << rows[i].label;
    }
}

TEST_F(Relation_Editor, a_cleared_name_is_made_from_the_text) {
    // 48 characters, so that one character on either side makes exactly 50.
    const std::string digits = "012345678901234567890123456789012345678901234567";
    struct Row {
        const char* name;
        std::string text;
        const char* stored; // null: refused, the dialog stays open
    };
    // In the last row the blank, the 48 digits and \x88 are the 50 characters taken, so "ZZZ" is
    // cut off; trimming then removes the blank and \x88 and leaves the digits. In the second row
    // the line break vanishes without a blank in its place. In the first row nothing is left to
    // make a name from.
    const Row rows[] = {
        {"nothing usable", " \r\n\r\n ", nullptr},
        {"a line break joins the words", "Part flow\r\nstarts", "Part flowstarts"},
        {"50 characters taken, then trimmed", " " + digits + "\x88" + "ZZZ", digits.c_str()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            p.type(D::kTextId, row.text.c_str());
            // Emptying the name makes OK fall back on the text typed above.
            p.type(D::kNameId, "");
            if (row.stored == nullptr) {
                // The answer to a message box must be waiting before the click that raises it.
                p.expect_message("Name field cannot be empty.", IDOK);
                p.click(IDOK);
                EXPECT_FALSE(p.dialog().IsEnded());
                // The refused OK left the dialog open, so the script has to end it itself.
                p.click(IDCANCEL);
                return;
            }
            p.click(IDOK);
        });
        const int result = run(*main);
        if (row.stored == nullptr) {
            EXPECT_EQ(result, IDCANCEL);
            EXPECT_EQ(main->name_text(), "Main");
            // Holds because the refused row comes first: later rows store a text in the same fact,
            // and nothing clears it again.
            EXPECT_EQ(text_of(*main), "");
            continue;
        }
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(main->name_text(), row.stored);
        EXPECT_EQ(text_of(*main), row.text);
        // Gives the next row the same starting name; the text stays as stored.
        main->set_name("Main");
    }
}

// The duplicate test runs over every fact, also the ones the filter hides; a new fact the
// filter hides is made but gets no line.
TEST_F(Relation_Editor, add_refuses_a_name_the_filter_hides_and_lists_only_what_passes) {
    auto rule = make_fact("Rule");
    options().filter_on = true;
    // No fact is used in this project, so the filter hides all of them, "Main" included.
    options().filter_flags = UI_Pool_Options::show_used;
    struct Row {
        const char* name;
        bool exact_case;
        const char* typed;
        bool refused;
    };
    // The third row really adds "RULE" next to "Rule", and the fourth adds "Fresh"; the first two
    // leave the pool as it was.
    const Row rows[] = {
        {"same name", true, "Rule", true},
        {"other case, case ignored", false, "RULE", true},
        {"other case, exact", true, "RULE", false},
        {"new name", true, "Fresh", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        options().exact_case_names = row.exact_case;
        // Counted anew for each row, since facts added by earlier rows stay: 2 before the first
        // three rows, 3 before the last.
        const std::size_t before = pool_names(project->fact_pool()).size();
        // A refused name needs this answer too: the prompt comes first, the duplicate message
        // after it.
        answer_add("Name for New Fact", row.typed);
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            EXPECT_TRUE(list_lines(p.dialog(), D::kListId).empty()) << "no fact is used";
            if (row.refused) {
                p.expect_message("A pool item with this name already exists.", IDOK);
            }
            p.click(D::kAddId);
            // Still empty after a successful Add, because the new fact is unused and the filter
            // hides it as well.
            EXPECT_TRUE(list_lines(p.dialog(), D::kListId).empty());
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run(*main), IDCANCEL);
        EXPECT_EQ(pool_names(project->fact_pool()).size(), before + (row.refused ? 0 : 1));
    }
}

TEST_F(Relation_Editor, add_shows_a_new_item_at_its_sorted_place_and_cancel_keeps_it) {
    options().alphabetize = true;
    auto a = make_fact("Alpha");
    auto z = make_fact("Zulu");
    answer_add("Name for New Fact", "Kilo");
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.type(D::kNameId, "Typed before Add");
        p.click(D::kAddId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Alpha", "Kilo", "Main", "Zulu"}));
        // The new fact is the one selected line. "Kilo" sorts between "Alpha" at 0 and "Main" at
        // 2, so its index is 1.
        EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndexes(), std::vector<int>{1});
        EXPECT_FALSE(p.dialog().edit(D::kNameId)->IsModified())
            << "a name typed before Add counts only when edited again";
        p.click(IDOK);
    });
    EXPECT_EQ(run(*main), IDOK);
    // OK passes over a name field that isn't marked as modified, so the name typed before Add is
    // not stored.
    EXPECT_EQ(main->name_text(), "Main");
    // Alphabetize sorts only the list box. The pool keeps the order of creation: "Main" from
    // SetUp, then the two made here, then the one from Add.
    EXPECT_EQ(pool_names(project->fact_pool()), (Lines{"Main", "Alpha", "Zulu", "Kilo"}));
}

// The edited relation is among the selected lines: it stays, and OK still writes into it.
TEST_F(Relation_Editor, expunge_passes_over_the_edited_relation) {
    auto old = make_fact("Old");
    auto spare = make_fact("Spare");
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Main", "Old", "Spare"}));
        p.select(D::kListId, 0);
        // The third argument adds the line to the selection instead of replacing it.
        p.select(D::kListId, 1, true);
        // The question counts both selected lines, although the edited relation will be kept.
        p.expect_message("2 elements are selected.\nExpunge all selected elements?", IDYES);
        p.click(D::kExpungeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Main", "Spare"}));
        p.select(D::kListId, 0);
        // With a single line selected the question names the item instead of giving a count.
        // Answering Yes still leaves "Main" in the list.
        p.expect_message("Delete item?\r\rMain", IDYES);
        p.click(D::kExpungeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Main", "Spare"}));
        p.type(D::kNameId, "Renamed");
        p.click(IDOK);
    });
    EXPECT_EQ(run(*main), IDOK);
    EXPECT_FALSE(main->is_deleted());
    EXPECT_TRUE(old->is_deleted());
    EXPECT_EQ(main->name_text(), "Renamed");
    EXPECT_EQ(pool_names(project->fact_pool()), (Lines{"Renamed", "Spare"}));
}

TEST_F(Relation_Editor, the_insert_buttons_type_into_the_relation_text) {
    auto pump = make_constraint("Pump");
    auto seal = make_constraint("Seal");
    auto limit = make_constraint("Limit");
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_TRUE(checked(p, D::kConstraintId));
        // Insert needs a selected line; none is selected when the dialog opens.
        EXPECT_FALSE(enabled(p, D::kInsertId));
        p.select(D::kListId, 0);
        p.select(D::kListId, 2, true);
        p.select(D::kListId, 1, true);
        p.click(D::kInsertId);
        p.click(D::kOpenId);
        p.select_combo(D::kWordsId, 2);
        p.click(D::kRelationWordId);
        p.click(D::kCloseId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(*pump), IDOK);
    // A relation word brings a blank after it, as the one before ")" shows, and the brackets bring
    // none. The pieces are joined in the order of the clicks.
    EXPECT_EQ(text_of(*pump), "Pump Seal Limit (Output )");
    EXPECT_EQ(pump->name_text(), "Pump");
}

// Filter and Alphabetize are the program's pool options; the process-use diagram filter
// comes from the picker, and its Cancel keeps the earlier choice.
TEST_F(Relation_Editor, filters_are_stored_program_wide_and_pick_diagrams_for_uses) {
    auto work = make_uob("Work");
    std::vector<Qx_Ref<Qx3_Process_Flow>> flows;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
    for (const char* name : {"First", "Second"}) {
        flows.push_back(project->create_process_flow(name));
        flows.back()->set_parent_uob_use(nullptr);
        uses.push_back(project->create_uob_use(*work, *flows.back(), false));
        // The size is read after the push, so the uses are numbered 1 and 2 in step with their
        // flows.
        uses.back()->set_number(static_cast<std::int32_t>(uses.size()));
    }
    work->set_uob_number(9);
    // Two visits to the picker, queued in order: the first chooses the second diagram and
    // confirms, the next finds that choice shown, picks the other one and cancels.
    driver.script(Get_Diagram_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(Get_Diagram_Dialog::kAllListId, 1);
        p.click(IDOK);
    });
    driver.script(Get_Diagram_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), Get_Diagram_Dialog::kShownListId), Lines{"Second"});
        p.select(Get_Diagram_Dialog::kAllListId, 0);
        p.click(IDCANCEL);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kElementUseId);
        // Set Filter can be used only while the filter is on, hence the click on Filter before the
        // picker is opened.
        EXPECT_FALSE(enabled(p, D::kSetFilterId));
        p.click(D::kFilterId);
        EXPECT_TRUE(enabled(p, D::kSetFilterId));
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Work_9_1", "Work_9_2"}))
            << "an empty diagram filter hides nothing";
        p.click(D::kSetFilterId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Work_9_2"});
        p.click(D::kSetFilterId);
        // Clicking the kind again after the cancelled picker still gives only the use in "Second",
        // so the earlier choice is in force.
        p.click(D::kProcessId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Work_9_2"});
        p.click(D::kAlphabetizeId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(*main), IDCANCEL);
    // The editor was cancelled, yet both options stay switched on: they are stored when clicked,
    // not by OK.
    EXPECT_TRUE(options().filter_on);
    EXPECT_TRUE(options().alphabetize);
}

// A fact of the list opens a nested editor; what it stores shows when it ends with OK.
TEST_F(Relation_Editor, edit_opens_a_nested_editor_and_reloads_after_a_change) {
    auto other = make_fact("Other");
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_FALSE(enabled(p, D::kEditId)) << "nothing selected";
        // The nested editor runs inside this call and takes the second script, so the list on the
        // next line is already the reloaded one.
        p.double_click(D::kListId, 1);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Main", "Changed"}));
        p.click(IDCANCEL);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kNameId), "Other");
        p.type(D::kNameId, "Changed");
        p.click(IDOK);
    });
    EXPECT_EQ(run(*main), IDCANCEL);
    // The nested OK stored the name at once; cancelling the outer editor does not take it back.
    EXPECT_EQ(other->name_text(), "Changed");
}

// A nested editor expunges the relation the outer one edits: the outer list drops it, and the
// outer OK stores nothing into the deleted relation.
TEST_F(Relation_Editor, ok_writes_nothing_into_a_relation_deleted_by_a_nested_editor) {
    auto other = make_fact("Other");
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.double_click(D::kListId, 1);
        // The nested editor may delete "Main", because it protects only the relation it edits
        // itself, here "Other".
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Other"});
        p.type(D::kNameId, "Renamed");
        p.type(D::kTextId, "text");
        p.click(IDOK);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kListId, 0);
        p.expect_message("Delete item?\r\rMain", IDYES);
        p.click(D::kExpungeId);
        p.click(IDCANCEL);
    });
    // The script clicked OK, but with its relation deleted the editor reports a cancel.
    EXPECT_EQ(run(*main), IDCANCEL);
    // The reference held by the test keeps the deleted fact readable, so its state and its old
    // name can still be checked.
    EXPECT_TRUE(main->is_deleted());
    EXPECT_EQ(main->name_text(), "Main");
    EXPECT_EQ(other->name_text(), "Other");
}

// A script driver that notes, at each message box, the texts of the job-status window then
// open (none when no job runs).
class Job_Watch : public Script_Ui_Driver {
public:
    using Script_Ui_Driver::Script_Ui_Driver;
    // The labels are read before the call is passed on to the base class, at the moment the box
    // comes up and the job window still stands. All labels of the application are gathered, not
    // just those of that window, so a test should look for a text among them and not compare the
    // whole list.
    int message_box(TWindow* owner, const std::string& text, const std::string& caption,
                    unsigned style) override {
        std::vector<std::string> texts;
        if (UI_Job_Status::job_in_progress()) {
            for (QWidget* widget : QApplication::allWidgets()) {
                if (auto* label = qobject_cast<QLabel*>(widget); label != nullptr) {
                    texts.push_back(label->text().toStdString());
                }
            }
        }
        job_texts.push_back(std::move(texts));
        return Script_Ui_Driver::message_box(owner, text, caption, style);
    }
    // One entry for each message box, in the order they came up; an empty entry means that no job
    // was running.
    std::vector<std::vector<std::string>> job_texts;
};

// The first refused deletion ends Expunge with its status, shown while the job window counts;
// what went before stays deleted.
TEST_F(Relation_Editor, expunge_stops_at_the_first_refused_deletion) {
    auto a = make_fact("A");
    auto b = make_fact("B");
    auto c = make_fact("C");
    constexpr Qx_Status kDiskFull = Qx_Status::disk_full;
    // Makes the store refuse to delete this one fact, with the status that the editor has to
    // report.
    store->failing_deletes[b->id()] = kDiskFull;
    // Takes the place of the fixture's driver for this test, so the scripts go to watch; its
    // failures still end up in the fixture's list.
    Job_Watch watch([this](const std::string& f) { failures.push_back(f); });
    watch.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kListId, 1);
        p.select(D::kListId, 2, true);
        p.select(D::kListId, 3, true);
        p.expect_message("3 elements are selected.\nExpunge all selected elements?", IDYES);
        p.expect_message("Disk full.", IDOK);
        p.click(D::kExpungeId);
        // "A" was deleted before the refusal and has left the list. "C" was selected too, but the
        // run ended before it.
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Main", "B", "C"}));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(*main), IDCANCEL);
    // watch is local to the test, so the test has to ask for this check itself.
    watch.check_done();
    store->failing_deletes.clear();
    // The lines below read entries 0 and 1: the question first, then the disk message.
    ASSERT_EQ(watch.job_texts.size(), 2U);
    EXPECT_TRUE(watch.job_texts[0].empty()) << "the question comes before the job";
    const auto shows = [&watch](const std::string& text) {
        const auto& texts = watch.job_texts[1];
        return std::find(texts.begin(), texts.end(), text) != texts.end();
    };
    EXPECT_TRUE(shows("Number Expunged:"));
    EXPECT_TRUE(shows("Expunging...."));
    // The count already includes the item being tried: "A" was 1, and "B", the refused one, is 2.
    EXPECT_TRUE(shows("2")) << "the refused item is the second";
    EXPECT_TRUE(a->is_deleted());
    EXPECT_FALSE(b->is_deleted());
    EXPECT_FALSE(c->is_deleted());
}

} // namespace
