/*
 * Plays a user at the pool dialogs, which list the items of one pool of a project, and at the
 * filter dialog that narrows such a list. A script is a function queued on the driver; it runs
 * only when its dialog opens inside run_and_delete_dialog(), so options set after queuing but
 * before the run still count. Where a click opens a second dialog, that dialog has its own script,
 * queued after the first. The checks inside a script see the list on screen, and those after the
 * run see the pool and the options, which often differ in order or content.
 */
#include "shell/UI_Pool_Dialog.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Source.h"
#include "resources/Res_Paths.h"
#include "shell/Pool_Filters_Dialog.h"
#include "tests/shell/Pool_Test_Support.h"

#include <filesystem>
#include <string>
#include <vector>

namespace {

using D = UI_Pool_Dialog;
using Lines = std::vector<std::string>;

class Pool_Dialog : public Pool_Dialog_Test {
protected:
    // Each call opens a new dialog on the same project, so items and options left by one run are
    // what the next one starts from.
    int run_sources() {
        return run_and_delete_dialog(std::make_unique<Source_Pool_Dialog>(*project, nullptr));
    }
    // A process that uses the source, so that the source counts as used.
    void use_source(Qx_Pool_Item& source) {
        // The cast down to Qx_Source is unchecked, so only items taken from the source pool may be
        // passed in.
        Qx_Ref<Qx3_UOB> process = project->create_uob("User");
        static_cast<void>(process->add_source(static_cast<Qx_Source*>(&source)));
    }
    // The numbers are positions in the list as shown, not in the pool; sorting or a filter makes
    // the two differ.
    static std::vector<int> selected(Dialog_Player& p) {
        return p.dialog().list_box(D::kListId)->GetSelIndexes();
    }
};

// Creates Beta after Gamma and alpha. Sorted without regard to letter case it lands between them
// at index 1, where plain byte order would put it before alpha; in pool order it is appended at
// index 2.
TEST_F(Pool_Dialog, create_new_puts_the_item_at_its_place_and_selects_it) {
    struct Case {
        const char* name;
        bool alphabetize;
        Lines lines;
        int selected;
    };
    const Case cases[] = {
        {"alphabetized", true, {"alpha", "Beta", "Gamma"}, 1},
        {"pool order", false, {"Gamma", "alpha", "Beta"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new project for each case, since the Beta made in the first would be refused as a
        // duplicate in the second.
        auto project_here = make_idef3_memory_project(store);
        (void)add(project_here->source_pool(), "Gamma");
        (void)add(project_here->source_pool(), "alpha");
        options().alphabetize = c.alphabetize;
        driver.script(D::kPoolTemplate, [&](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "Source Pool");
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kLabelId), "Sources:");
            p.type(D::kNameId, "Beta");
            p.click(D::kCreateNewId);
            EXPECT_EQ(list_lines(p.dialog(), D::kListId), c.lines);
            EXPECT_EQ(selected(p), std::vector<int>{c.selected});
            // The focus returns to the name field, unmodified, so that the next name can be typed
            // at once.
            EXPECT_TRUE(p.dialog().edit(D::kNameId)->HasFocus());
            EXPECT_FALSE(p.dialog().edit(D::kNameId)->IsModified());
            p.click(D::kDoneId);
        });
        EXPECT_EQ(
            run_and_delete_dialog(std::make_unique<Source_Pool_Dialog>(*project_here, nullptr)),
            IDOK);
        // Read after the dialog has been deleted, so that objects it kept in use while open do not
        // count.
        EXPECT_EQ(project_here->cached_count(), 0);
    }
}

// Enter depends on the focus. In the name field it creates Drawing and keeps the dialog open; in
// the list it presses Done, so the typed Sketch is never made.
TEST_F(Pool_Dialog, enter_creates_in_the_name_field_but_not_in_the_list) {
    (void)add(project->source_pool(), "Manual");
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.type(D::kNameId, "Drawing");
        p.press_enter();
        EXPECT_FALSE(p.dialog().IsEnded());
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Drawing", "Manual"}));
        p.type(D::kNameId, "Sketch");
        p.focus(D::kListId);
        p.press_enter(); // the default button, Done
    });
    EXPECT_EQ(run_sources(), IDOK);
    // The pool keeps the order of creation, while the list above showed the same two names sorted.
    EXPECT_EQ(pool_names(project->source_pool()), (Lines{"Manual", "Drawing"}));
}

TEST_F(Pool_Dialog, refusals_of_create_new) {
    (void)add(project->source_pool(), "Manual");
    (void)add(project->source_pool(), "Map");
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        // The message has to be announced before the click, because the box opens and is answered
        // while the click is still being handled.
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(D::kCreateNewId);
        p.type(D::kNameId, "Map");
        p.expect_message("A pool item with this name already exists.", IDOK);
        p.click(D::kCreateNewId);
        EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndexes(), std::vector<int>{1});
        p.type(D::kNameId, "manual"); // names differ in letter case: a new item
        p.click(D::kCreateNewId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_sources(), IDOK);
    EXPECT_EQ(pool_names(project->source_pool()), (Lines{"Manual", "Map", "manual"}));

    // With exact case off, MAP equals the existing Map and is refused, so the pool still has three
    // items at the end, with Manual and manual left as they were.
    options().exact_case_names = false;
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.type(D::kNameId, "MAP");
        p.expect_message("A pool item with this name already exists.", IDOK);
        p.click(D::kCreateNewId);
        p.dialog().SendMessage(WM_CLOSE); // the close box ends the dialog as Done does
    });
    EXPECT_EQ(run_sources(), IDOK);
    EXPECT_EQ(pool_names(project->source_pool()).size(), 3U);
}

// Three items cover the conditions: Used has a user and the creator Bob, By Ann has no user and
// the creator ANN, and Nobody's has neither. An empty creator filter therefore matches only the
// last and does not mean any creator.
TEST_F(Pool_Dialog, each_filter_bit_decides_what_is_listed) {
    auto used = add(project->source_pool(), "Used");
    use_source(*used);
    auto by_ann = add(project->source_pool(), "By Ann");
    by_ann->set_creator("ANN");
    auto nobody = add(project->source_pool(), "Nobody's");
    used->set_creator("Bob");
    struct Case {
        const char* name;
        std::int32_t flags;
        const char* creator;
        Lines lines;
    };
    const Case cases[] = {
        {"used", UI_Pool_Options::show_used, "", {"Used"}},
        {"unused", UI_Pool_Options::show_unused, "", {"By Ann", "Nobody's"}},
        {"created by, case ignored", UI_Pool_Options::show_created_by, "ann", {"By Ann"}},
        {"created by nobody", UI_Pool_Options::show_created_by, "", {"Nobody's"}},
        {"created by and used",
         UI_Pool_Options::show_created_by | UI_Pool_Options::show_used,
         "bob",
         {"Used"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set again in each round, because the dialog works on these shared options and can change
        // them.
        options().filter_on = true;
        options().filter_flags = c.flags;
        options().creator_filter = c.creator;
        driver.script(D::kPoolTemplate, [&](Dialog_Player& p) {
            EXPECT_EQ(list_lines(p.dialog(), D::kListId), c.lines);
            EXPECT_TRUE(p.dialog().button(D::kSetFilterId)->IsWindowEnabled());
            p.click(D::kDoneId);
        });
        EXPECT_EQ(run_sources(), IDOK);
    }
    options().filter_on = true;
    options().filter_flags = UI_Pool_Options::show_used;
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.click(D::kFilterId); // off: everything, and Set Filter greyed
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"By Ann", "Nobody's", "Used"}));
        EXPECT_FALSE(p.dialog().button(D::kSetFilterId)->IsWindowEnabled());
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_sources(), IDOK);
    // The click on the filter box is written back to the options, while the flags themselves are
    // not needed for the full list.
    EXPECT_FALSE(options().filter_on);
}

// A new item has no user yet, so under show_used it goes into the pool but gets no line. With
// nothing to select, the focus still returns to the name field.
TEST_F(Pool_Dialog, an_item_created_while_it_fails_the_filter_is_not_listed) {
    options().filter_on = true;
    options().filter_flags = UI_Pool_Options::show_used;
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.type(D::kNameId, "Fresh");
        p.click(D::kCreateNewId);
        EXPECT_TRUE(list_lines(p.dialog(), D::kListId).empty());
        EXPECT_TRUE(p.dialog().edit(D::kNameId)->HasFocus());
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_sources(), IDOK);
    EXPECT_EQ(pool_names(project->source_pool()), Lines{"Fresh"});
}

TEST_F(Pool_Dialog, search_walks_on_from_the_selection_and_wraps) {
    for (const char* name : {"Pump", "Valve", "Press", "Pipe"}) {
        (void)add(project->source_pool(), name);
    }
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Pipe", "Press", "Pump", "Valve"}));
        p.expect_message("No text to search for.", IDOK);
        p.click(D::kSearchId);
        // The leading blanks and the letter case are ignored, so this finds Pipe, Press and Pump.
        p.type(D::kNameId, "  p");
        // The search starts below the selected line, or at the top when none is selected. After
        // Pump at 2 it passes Valve, wraps round and is back at Pipe, which is 0.
        for (int expected : {0, 1, 2, 0}) {
            p.click(D::kSearchId);
            EXPECT_EQ(selected(p), std::vector<int>{expected});
        }
        EXPECT_TRUE(p.dialog().list_box(D::kListId)->HasFocus());
        p.type(D::kNameId, "pu");
        p.click(D::kSearchId);
        EXPECT_EQ(selected(p), std::vector<int>{2});
        p.click(D::kSearchId); // only match is the selected one: found again from the top
        EXPECT_EQ(selected(p), std::vector<int>{2});
        p.type(D::kNameId, "x");
        p.expect_message("No match found.", IDOK);
        p.click(D::kSearchId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_sources(), IDOK);
}

// Edit, Usage and Duplicate work on a single item and are off for none or several. Print, Expunge
// and Move take a whole selection and are off only when it is empty.
TEST_F(Pool_Dialog, buttons_follow_the_selection) {
    for (const char* name : {"A", "B", "C"}) {
        (void)add(project->source_pool(), name);
    }
    const int one_only[] = {D::kEditId, D::kUsageId, D::kDuplicateId};
    const int any[] = {D::kPrintId, D::kExpungeId, D::kMoveId};
    driver.script(D::kPoolTemplate, [&](Dialog_Player& p) {
        const auto enabled = [&p](int id) { return p.dialog().control(id)->IsWindowEnabled(); };
        for (int id : one_only) {
            EXPECT_FALSE(enabled(id)) << id;
        }
        for (int id : any) {
            EXPECT_FALSE(enabled(id)) << id;
        }
        p.select(D::kListId, 0);
        for (int id : one_only) {
            EXPECT_TRUE(enabled(id)) << id;
        }
        // The last argument adds the line to the selection instead of replacing it, so A and C are
        // now both selected.
        p.select(D::kListId, 2, true);
        for (int id : one_only) {
            EXPECT_FALSE(enabled(id)) << id;
        }
        for (int id : any) {
            EXPECT_TRUE(enabled(id)) << id;
        }
        p.click(D::kPrintId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_sources(), IDOK);
    // One inner list holding both names shows that the selection was printed in one request and
    // not item by item.
    EXPECT_EQ(strategy.printed, (std::vector<Lines>{{"A", "C"}}));
}

TEST_F(Pool_Dialog, duplicate_under_show_used_makes_an_unlisted_copy) {
    auto manual = add(project->source_pool(), "Manual");
    use_source(*manual);
    {
        // The block ends the reference to the description before the dialog runs.
        Qx_Ref<Qx_Glossary> text = manual->description();
        text->replace_text("How to run it");
    }
    options().filter_on = true;
    options().filter_flags = UI_Pool_Options::show_used;
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 0);
        p.click(D::kDuplicateId);
        // The original has a user and stays listed; the copy has none, so the filter hides it
        // although it is in the pool.
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Manual"});
        p.click(D::kDoneId);
    });
    // The prompt for the name opens during the click on Duplicate, so this script runs in the
    // middle of the one above. The field starts empty and does not suggest the old name.
    driver.script(282, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Name of New Item");
        EXPECT_EQ(p.dialog().GetDlgItemText(105), "");
        p.type(105, "Manual copy");
        p.click(IDOK);
    });
    EXPECT_EQ(run_sources(), IDOK);
    ASSERT_EQ(pool_names(project->source_pool()), (Lines{"Manual", "Manual copy"}));
    auto items = project->source_pool().make_item_list(false, nullptr);
    // Index 1 because the copy is appended after the original in pool order.
    Qx_Pool_Item* copy = items->item_at(1);
    EXPECT_FALSE(copy->is_used());
    Qx_Ref<Qx_Glossary> text = copy->find_description();
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), "How to run it");
}

TEST_F(Pool_Dialog, expunge_asks_for_one_and_for_several) {
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        (void)add(project->source_pool(), name);
    }
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 1);
        // A single item is named in the question. The answer No must leave all five lines in
        // place.
        p.expect_message("Expunge pool item?\r\rB", IDNO);
        p.click(D::kExpungeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId).size(), 5U);
        // This call replaces the earlier selection of B and the next two add to it, so A, C and E
        // are selected and the question gives the count 3 instead of a name.
        p.select(D::kListId, 0);
        p.select(D::kListId, 2, true);
        p.select(D::kListId, 4, true);
        p.expect_message("3 elements are selected.\nExpunge all selected elements?", IDYES);
        p.click(D::kExpungeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"B", "D"}));
        // The selected lines are gone and no other line takes over the selection, so the button is
        // off again.
        EXPECT_FALSE(p.dialog().button(D::kExpungeId)->IsWindowEnabled());
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_sources(), IDOK);
    EXPECT_EQ(pool_names(project->source_pool()), (Lines{"B", "D"}));
}

TEST_F(Pool_Dialog, expunged_items_leave_their_users) {
    auto manual = add(project->source_pool(), "Manual");
    use_source(*manual);
    // The id is kept because the item itself is released on the next line and expunged in the
    // dialog, yet the check at the end must still look for it.
    const std::uint32_t id = manual->id();
    manual.reset();
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 0);
        p.expect_message("Expunge pool item?\r\rManual", IDYES);
        p.click(D::kExpungeId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_sources(), IDOK);
    auto users = project->uob_pool().make_item_list(false, nullptr);
    ASSERT_EQ(users->count(), 1);
    // The user survives the expunge, but its list of sources no longer holds the id; -1 means not
    // found.
    EXPECT_EQ(users->item_at(0)->source_ids().index_of(id, true), -1);
}

// All three items pass the filter for Ann at first. Renaming Alpha to Delta moves its line from 0
// to 1, between Beta and Gamma, and keeps it selected; giving Gamma the creator Bob makes it fail
// the filter, and its line goes away.
TEST_F(Pool_Dialog, editing_renames_and_moves_the_line_or_drops_it) {
    for (const char* name : {"Alpha", "Beta", "Gamma"}) {
        add(project->source_pool(), name).get()->set_creator("Ann");
    }
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.double_click(D::kListId, 0);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Beta", "Delta", "Gamma"}));
        EXPECT_EQ(selected(p), std::vector<int>{1});
        p.select(D::kListId, 2);
        p.click(D::kEditId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Beta", "Delta"}));
        p.click(D::kDoneId);
    });
    // The two scripts for the edit box are used in the order queued: this one for the double click
    // on Alpha, the next for the Edit button on Gamma.
    driver.script(253, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Source");
        p.type(112, "Delta");
        p.click(IDOK);
    });
    driver.script(253, [](Dialog_Player& p) {
        p.type(113, "Bob");
        p.click(IDOK);
    });
    options().filter_on = true;
    options().filter_flags = UI_Pool_Options::show_created_by;
    options().creator_filter = "Ann";
    EXPECT_EQ(run_sources(), IDOK);
}

TEST_F(Pool_Dialog, usage_lists_the_users_under_its_title) {
    auto manual = add(project->source_pool(), "Manual");
    use_source(*manual);
    manual.reset();
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.expect_message("No item selected.", IDOK);
        // Sent straight to the dialog because the button is disabled while nothing is selected.
        // The command must therefore check the selection itself and cannot rely on the button.
        p.dialog().SendMessage(WM_COMMAND, D::kUsageId);
        p.select(D::kListId, 0);
        p.click(D::kUsageId);
        p.click(D::kDoneId);
    });
    driver.script(289, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Usage of Source 'Manual'");
        // The one line stands for the process that use_source() made.
        EXPECT_EQ(p.dialog().list_box(111)->GetCount(), 1);
        p.click(123);
    });
    EXPECT_EQ(run_sources(), IDOK);
}

// Unlike sources, unknowns may share a name, so the second Gap is created without a message. The
// Usage button is hidden here and not merely disabled.
TEST_F(Pool_Dialog, the_unknown_pool_allows_equal_names_and_has_no_usage) {
    (void)add(project->unknown_pool(), "Gap");
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Unknown Pool");
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kLabelId), "Unknowns:");
        EXPECT_FALSE(p.dialog().button(D::kUsageId)->IsWindowVisible());
        p.type(D::kNameId, "Gap");
        p.click(D::kCreateNewId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"Gap", "Gap"}));
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Unknown_Pool_Dialog>(*project, nullptr)),
              IDOK);
    EXPECT_EQ(pool_names(project->unknown_pool()), (Lines{"Gap", "Gap"}));
}

TEST_F(Pool_Dialog, the_generic_pools_name_themselves) {
    struct Case {
        // Owned by the case until it is run, which is why the array is not const: the loop moves
        // each dialog out, and it can be run only once.
        std::unique_ptr<TDialog> dialog;
        const char* caption;
        const char* label;
    };
    Case cases[] = {
        {std::make_unique<Property_Pool_Dialog>(*project, nullptr), "Property Pool", "Properties:"},
        {std::make_unique<Constraint_Pool_Dialog>(*project, nullptr), "Constraint Pool",
         "Constraints:"},
        {std::make_unique<Note_Pool_Dialog>(*project, nullptr), "Note Pool", "Notes:"},
    };
    for (Case& c : cases) {
        driver.script(D::kPoolTemplate, [&c](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), c.caption);
            EXPECT_EQ(p.dialog().GetDlgItemText(D::kLabelId), c.label);
            EXPECT_TRUE(p.dialog().button(D::kUsageId)->IsWindowVisible());
            p.click(D::kDoneId);
        });
        EXPECT_EQ(run_and_delete_dialog(std::move(c.dialog)), IDOK);
    }
}

// The same three notes change between the sorted order a, b, C and the pool order b, C, a. An odd
// number of clicks leaves the option off, which the check after the run relies on.
TEST_F(Pool_Dialog, alphabetize_switches_between_name_and_pool_order) {
    for (const char* name : {"b", "C", "a"}) {
        (void)add(project->note_pool(), name);
    }
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"a", "b", "C"}));
        p.click(D::kAlphabetizeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"b", "C", "a"}));
        p.click(D::kAlphabetizeId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (Lines{"a", "b", "C"}));
        p.click(D::kAlphabetizeId);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Note_Pool_Dialog>(*project, nullptr)), IDOK);
    EXPECT_FALSE(options().alphabetize);
}

TEST_F(Pool_Dialog, move_converts_through_the_program_and_relists) {
    (void)add(project->source_pool(), "Manual");
    (void)add(project->source_pool(), "Map");
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 0);
        p.click(D::kMoveId);
        // The list is already rebuilt when the click returns, because the whole move dialog runs
        // inside it.
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Map"});
        p.click(D::kDoneId);
    });
    // The steps depend on one another: choose the target kind, select the item's line, set the
    // type for that line, then confirm with OK.
    driver.script(UI_Move_PItem_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(UI_Move_PItem_Dialog::kProperty);
        p.select(UI_Move_PItem_Dialog::kListId, 0);
        p.click(UI_Move_PItem_Dialog::kSetTypeId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_sources(), IDOK);
    EXPECT_EQ(pool_names(project->property_pool()), Lines{"Manual"});
}

TEST_F(Pool_Dialog, set_filter_relists_only_when_the_filter_changed) {
    (void)add(project->source_pool(), "Manual");
    options().filter_on = true;
    options().filter_flags = UI_Pool_Options::show_unused;
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines{"Manual"});
        p.click(D::kSetFilterId);
        // Manual has no user, so it was listed under show_unused and vanishes as soon as the
        // filter asks for used items.
        EXPECT_TRUE(list_lines(p.dialog(), D::kListId).empty());
        p.click(D::kDoneId);
    });
    driver.script(Pool_Filters_Dialog::kResourceId, [](Dialog_Player& p) {
        // Ticking Used clears Unused, so the stored flags end up as show_used alone and not as
        // both bits.
        p.click(Pool_Filters_Dialog::kUsedId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_sources(), IDOK);
    EXPECT_EQ(options().filter_flags, UI_Pool_Options::show_used);
}

TEST_F(Pool_Dialog, picture) {
    for (const char* name : {"Manual", "Drawing", "Inspection report"}) {
        (void)add(project->source_pool(), name);
    }
    driver.script(D::kPoolTemplate, [](Dialog_Player& p) {
        p.select(D::kListId, 1);
        save_dialog_picture(p.dialog(), "UI_Pool_Dialog.png");
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_sources(), IDOK);
}

// --- the Filters dialog

class Filters : public Pool_Dialog_Test {
protected:
    // Gives back the code that ended the dialog: IDOK when the options were changed, IDCANCEL when
    // they were not, even if OK was pressed.
    int run() {
        return run_and_delete_dialog(std::make_unique<Pool_Filters_Dialog>(options(), nullptr));
    }
    using F = Pool_Filters_Dialog;
};

// Flags holding both used and unused show as Unused alone, since the two boxes exclude each other.
// The stored creator Ann appears only when the created-by flag is set; otherwise the field is
// empty and disabled.
TEST_F(Filters, opening_ticks_the_stored_flags) {
    struct Case {
        std::int32_t flags;
        bool used, unused, created_by;
    };
    const Case cases[] = {
        {UI_Pool_Options::show_used, true, false, false},
        {UI_Pool_Options::show_unused, false, true, false},
        {UI_Pool_Options::show_used | UI_Pool_Options::show_unused, false, true, false},
        {UI_Pool_Options::show_created_by, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        options().filter_flags = c.flags;
        options().creator_filter = "Ann";
        driver.script(F::kResourceId, [&c](Dialog_Player& p) {
            const auto ticked = [&p](int id) {
                return p.dialog().button(id)->GetCheck() == BF_CHECKED;
            };
            EXPECT_EQ(ticked(F::kUsedId), c.used);
            EXPECT_EQ(ticked(F::kUnusedId), c.unused);
            EXPECT_EQ(ticked(F::kCreatedById), c.created_by);
            EXPECT_EQ(p.dialog().edit(F::kCreatorId)->IsWindowEnabled(), c.created_by);
            EXPECT_EQ(p.dialog().GetDlgItemText(F::kCreatorId), c.created_by ? "Ann" : "");
            // Leaves through Cancel, so the round only looks and its result code is the same for
            // each set of flags.
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run(), IDCANCEL);
    }
}

TEST_F(Filters, used_and_unused_exclude_each_other_and_ok_stores_changes_only) {
    options().filter_flags = UI_Pool_Options::show_unused;
    // OK without a change ends as IDCANCEL, which tells the caller that its list need not be built
    // again.
    driver.script(F::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    EXPECT_EQ(run(), IDCANCEL);

    driver.script(F::kResourceId, [](Dialog_Player& p) {
        // Unused is ticked at the start, so this click and the next test the exclusion in both
        // directions and end with Unused ticked again.
        p.click(F::kUsedId);
        EXPECT_EQ(p.dialog().button(F::kUnusedId)->GetCheck(), BF_UNCHECKED);
        p.click(F::kUnusedId);
        EXPECT_EQ(p.dialog().button(F::kUsedId)->GetCheck(), BF_UNCHECKED);
        p.click(F::kCreatedById);
        EXPECT_TRUE(p.dialog().edit(F::kCreatorId)->IsWindowEnabled());
        p.type(F::kCreatorId, "Bob");
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(options().filter_flags,
              UI_Pool_Options::show_unused | UI_Pool_Options::show_created_by);
    EXPECT_EQ(options().creator_filter, "Bob");

    driver.script(F::kResourceId, [](Dialog_Player& p) {
        // The creator field is enabled from the start because the run before stored the created-by
        // flag. Although the filter ignores letter case, the texts are compared exactly here, so
        // bob for Bob counts as a change.
        p.type(F::kCreatorId, "bob"); // another letter case is another text
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(options().creator_filter, "bob");

    driver.script(F::kResourceId, [](Dialog_Player& p) {
        // Taking the tick away also clears the stored name, so no old creator is left behind in
        // the options.
        p.click(F::kCreatedById);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(options().filter_flags, UI_Pool_Options::show_unused);
    EXPECT_EQ(options().creator_filter, "");
}

} // namespace

namespace {

// Looks up the page of each help context number and tests only that the file is there, not what it
// says. The number is printed on failure, so a missing page can be found; a dialog given a new
// context needs its number added to the list.
TEST(Pool_Dialog_Help, every_topic_of_these_dialogs_has_its_page) {
    for (unsigned context :
         {420U, 393U, 371U, 372U, 378U, 374U, 375U, 413U, 376U, 427U, 425U, 412U, 411U, 410U}) {
        EXPECT_TRUE(std::filesystem::exists(res_help_page(context))) << context;
    }
}

} // namespace
