/*
 * Runs the dialogs that pick or create pool items, with a script playing the user. Each script is
 * queued before its dialog runs and acts on the live controls; the test then checks the closing
 * code, the items handed back and what the pool holds. Options such as alphabetize and
 * exact_case_names are set before a run, since they decide the list's order and which names count
 * as taken.
 */
#include "shell/Select_Pool_Item_Dialog.h"

#include "model/Qx_Ref.h"
#include "shell/Quick_PItem_Dialog.h"
#include "shell/Select_Comp_Dialog.h"
#include "tests/shell/Pool_Test_Support.h"

#include <string>
#include <vector>

namespace {

using S = Select_Pool_Item_Dialog;
using Lines = std::vector<std::string>;
// Asked on OK while the Name field holds a typed name that has not been created yet.
constexpr const char* kCreateQuestion = "Create the element shown in the Name field?";

class Pick_Dialogs : public Pool_Dialog_Test {
protected:
    // Returns the code the dialog closed with; the picked items arrive in result. The dialog
    // itself is gone by then, so its controls can be looked at only from within the script.
    int run(Qx_List& result) {
        return run_and_delete_dialog(
            std::make_unique<S>(result, project->source_pool(), nullptr, "Sources"));
    }
    static Lines names(const Qx_List& list) {
        Lines out;
        for (int i = 0; i < list.count(); ++i) {
            out.push_back(list.item_at(i)->name_text());
        }
        return out;
    }
    static std::vector<int> selected(Dialog_Player& p) {
        return p.dialog().list_box(S::kListId)->GetSelIndexes();
    }
};

// In both orders the script first selects alpha, at index 0 or 1. Beta then lands right after it,
// by the alphabet in one case and at the end in the other, and is selected along with it. The
// result is therefore the same although the indexes differ.
TEST_F(Pick_Dialogs, a_new_item_takes_its_place_and_joins_the_selection) {
    struct Case {
        const char* name;
        bool alphabetize;
        Lines lines;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"alphabetized", true, {"alpha", "Beta", "Gamma"}, {0, 1}},
        {"pool order", false, {"Gamma", "alpha", "Beta"}, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A project for each case keeps the Beta made by the first case from being a taken name in
        // the second.
        auto fresh = make_idef3_memory_project(store);
        (void)add(fresh->source_pool(), "Gamma");
        (void)add(fresh->source_pool(), "alpha");
        options().alphabetize = c.alphabetize;
        Qx_List result(true);
        driver.script(S::kResourceId, [&c](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "Sources");
            p.select(S::kListId, c.alphabetize ? 0 : 1);
            p.type(S::kNameId, "Beta");
            p.click(S::kCreateNewId);
            EXPECT_EQ(list_lines(p.dialog(), S::kListId), c.lines);
            EXPECT_EQ(selected(p), c.selected);
            EXPECT_FALSE(p.dialog().edit(S::kNameId)->IsModified());
            p.click(IDOK); // the name was created: no question
        });
        EXPECT_EQ(run_and_delete_dialog(
                      std::make_unique<S>(result, fresh->source_pool(), nullptr, "Sources")),
                  IDOK);
        EXPECT_EQ(names(result), (Lines{"alpha", "Beta"}));
        // The picks are let go before the cache is counted: a count of 0 then shows that the
        // closed dialog left no item in use.
        result.clear();
        EXPECT_EQ(fresh->cached_count(), 0);
    }
}

// A created item goes to the end of the list on screen, but when the list is rebuilt in pool order
// the new items come first. The first click on Alphabetize sorts the list, and the second rebuilds
// it unsorted, which turns Z1, Z2 at the end into Z2, Z1 at the front.
TEST_F(Pick_Dialogs, a_rebuilt_list_shows_new_items_first_newest_first) {
    (void)add(project->source_pool(), "Gamma");
    (void)add(project->source_pool(), "alpha");
    options().alphabetize = false;
    Qx_List result(true);
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        for (const char* name : {"Z1", "Z2"}) {
            p.type(S::kNameId, name);
            // Enter in the Name field creates the item and leaves the dialog open.
            p.press_enter();
        }
        EXPECT_EQ(list_lines(p.dialog(), S::kListId), (Lines{"Gamma", "alpha", "Z1", "Z2"}));
        p.click(S::kAlphabetizeId);
        EXPECT_EQ(list_lines(p.dialog(), S::kListId), (Lines{"alpha", "Gamma", "Z1", "Z2"}));
        // A rebuild drops the selection, including the items that creation had selected.
        EXPECT_TRUE(selected(p).empty());
        p.click(S::kAlphabetizeId);
        EXPECT_EQ(list_lines(p.dialog(), S::kListId), (Lines{"Z2", "Z1", "Gamma", "alpha"}));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(result), IDCANCEL);
    // Cancel hands back no picks, yet it does not undo creation: the pool has the two first items
    // and Z1 and Z2.
    EXPECT_EQ(result.count(), 0);
    EXPECT_EQ(pool_names(project->source_pool()).size(), 4U); // new items stay
}

// With exact case, pump is a new name beside Pump. Once the option is off, PUMP is refused because
// it differs from them in case alone. The refusals leave the dialog open, so one script can try
// several names.
TEST_F(Pick_Dialogs, names_taken_follow_the_letter_case_rule) {
    (void)add(project->source_pool(), "Pump");
    Qx_List result(true);
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        // A box is announced before the click that raises it, because the click does not return
        // until the box has been answered.
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(S::kCreateNewId);
        p.type(S::kNameId, "Pump");
        p.expect_message("A pool item with this name already exists.", IDOK);
        p.click(S::kCreateNewId);
        p.type(S::kNameId, "pump");
        p.click(S::kCreateNewId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(result), IDCANCEL);
    options().exact_case_names = false;
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        p.type(S::kNameId, "PUMP");
        p.expect_message("A pool item with this name already exists.", IDOK);
        p.click(S::kCreateNewId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(result), IDCANCEL);
    EXPECT_EQ(pool_names(project->source_pool()), (Lines{"Pump", "pump"}));
}

// The three answers differ: Cancel goes back to the dialog with the typed name intact, No closes
// it with the selection alone, and Yes creates the item and adds it to the selection.
TEST_F(Pick_Dialogs, ok_asks_about_a_typed_name) {
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        (void)add(project->source_pool(), name);
    }
    Qx_List result(true);
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        p.select(S::kListId, 1);
        // The last argument adds to the selection instead of replacing it, so indexes 1 and 3 give
        // B and D.
        p.select(S::kListId, 3, true);
        p.type(S::kNameId, "F");
        p.expect_message(kCreateQuestion, IDCANCEL);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        EXPECT_EQ(p.dialog().GetDlgItemText(S::kNameId), "F");
        p.expect_message(kCreateQuestion, IDNO);
        p.click(IDOK);
    });
    EXPECT_EQ(run(result), IDOK);
    EXPECT_EQ(names(result), (Lines{"B", "D"}));
    EXPECT_EQ(pool_names(project->source_pool()).size(), 5U);
    // Emptied so that the check after the second run sees that run's picks alone.
    result.clear();

    driver.script(S::kResourceId, [](Dialog_Player& p) {
        p.select(S::kListId, 4);
        p.type(S::kNameId, "Ab");
        p.expect_message(kCreateQuestion, IDYES);
        p.click(IDOK);
    });
    EXPECT_EQ(run(result), IDOK);
    // Ab comes before E although E was selected first: the order of picking does not decide the
    // result.
    EXPECT_EQ(names(result), (Lines{"Ab", "E"}));
}

// This dialog offers just the components in the caller's list, which may come from different
// pools. An empty list brings up a message and ends the dialog as cancelled, with chosen still
// null.
TEST_F(Pick_Dialogs, select_comp_picks_one_of_the_callers_list) {
    Qx_List candidates(true);
    Qx_Component* chosen = nullptr;
    auto run_select = [&] {
        return run_and_delete_dialog(std::make_unique<Select_Comp_Dialog>(
            candidates, chosen, project.get(), nullptr, "Select Referent from list"));
    };
    driver.script(Select_Comp_Dialog::kResourceId, [](Dialog_Player&) {});
    driver.expect_message("No items available.", IDOK);
    EXPECT_EQ(run_select(), IDCANCEL);
    EXPECT_EQ(chosen, nullptr);

    candidates.append(add(project->source_pool(), "Manual"));
    candidates.append(add(project->note_pool(), "Remark"));
    driver.script(Select_Comp_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Select Referent from list");
        EXPECT_EQ(list_lines(p.dialog(), 111), (Lines{"Manual", "Remark"}));
        EXPECT_EQ(p.dialog().list_box(111)->GetSelIndex(), 0);
        // A double click picks the line and closes the dialog as OK does. The first line starts
        // out selected, so the test takes the second to tell a real pick from the default.
        p.double_click(111, 1);
    });
    EXPECT_EQ(run_select(), IDOK);
    EXPECT_EQ(chosen, candidates.item_at(1));
}

// A pool that makes nothing.
class Refusing_Pool : public Qx_Pool {
public:
    using Qx_Pool::Qx_Pool;
    // Null from both calls lets a test reach the dialog's path for an item that could not be made.
    Qx_Ref<Qx_Pool_Item> load_item(std::uint32_t) override { return nullptr; }
    Qx_Ref<Qx_Pool_Item> create_item(const char*) override { return nullptr; }
};

TEST_F(Pick_Dialogs, quick_item_finds_by_the_letter_case_rule_or_creates) {
    auto pump = add(project->uob_pool(), "Pump");
    Qx_Ref<Qx_Pool_Item> result;
    const std::string title = "Process Name";
    auto run_quick = [&](Qx_Pool& pool) {
        return run_and_delete_dialog(
            std::make_unique<Quick_PItem_Dialog>(result, pool, title.c_str(), nullptr));
    };
    struct Case {
        bool exact;
        bool same_item;
    };
    // The order matters: ignoring case must come first, while Pump is the only item, so that pump
    // finds it. The exact run then creates pump as a second item.
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        SCOPED_TRACE(c.exact);
        options().exact_case_names = c.exact;
        driver.script(Quick_PItem_Dialog::kResourceId, [&](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), title);
            EXPECT_EQ(p.dialog().GetDlgItemText(Quick_PItem_Dialog::kTitleId), title);
            // An empty line is refused and the dialog stays open, so the typing below still
            // reaches it.
            p.expect_message("The input line cannot be empty.  Choose Cancel, or type an entry "
                             "for the input line.",
                             IDOK);
            p.click(IDOK);
            p.type(Quick_PItem_Dialog::kNameId, "pump");
            p.click(IDOK);
        });
        EXPECT_EQ(run_quick(project->uob_pool()), IDOK);
        // Taking the item out leaves result null for the next run, and for the last check, which
        // expects a cancelled dialog to leave it so.
        const Qx_Ref<Qx_Pool_Item> chosen = std::exchange(result, {});
        ASSERT_TRUE(chosen);
        EXPECT_EQ(chosen->id() == pump->id(), c.same_item);
    }
    EXPECT_EQ(pool_names(project->uob_pool()), (Lines{"Pump", "pump"}));

    // The name is valid here, so the message comes from the null that create_item returns. The
    // dialog survives the failure and has to be cancelled.
    Refusing_Pool refusing(project.get(), 0);
    driver.script(Quick_PItem_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Quick_PItem_Dialog::kNameId, "Valve");
        p.expect_message("Out of memory.", IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_quick(refusing), IDCANCEL);
    EXPECT_EQ(result, nullptr);
}

// Saves an image of the dialog with one item in its list; the only check is that Cancel closes it.
TEST_F(Pick_Dialogs, picture) {
    (void)add(project->source_pool(), "Manual");
    Qx_List result(true);
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        save_dialog_picture(p.dialog(), "Select_Pool_Item_Dialog.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(result), IDCANCEL);
}

} // namespace
