/*
 * Plays scripted clicks against the merge dialog and checks that a picked item moves between the
 * list and the chosen slot, with the buttons enabled to match. The fixture adds three items to the
 * project's pool and to the list given to the dialog. Each test registers its script with the
 * driver first, then calls run(), and afterwards checks the result code and either the chosen item
 * or the pool.
 */
#include "dialogs/Merge_Pool_Item_Dialog.h"

#include "tests/shell/Pool_Test_Support.h"

#include <string>
#include <vector>

namespace {

using G = Merge_Pool_Item_Dialog;
using Lines = std::vector<std::string>;

class Merge_Dialog : public Pool_Dialog_Test {
protected:
    void SetUp() override {
        Pool_Dialog_Test::SetUp();
        for (const char* name : {"Cut", "Saw", "Drill"}) {
            items.append(add(project->uob_pool(), name));
        }
    }
    // Empties the list before the base fixture tears down, so it no longer holds pool items by
    // then.
    void TearDown() override {
        items.clear();
        Pool_Dialog_Test::TearDown();
    }
    int run() { return run_and_delete_dialog(std::make_unique<G>(chosen, items, nullptr)); }

    static bool enabled(Dialog_Player& p, int id) {
        return p.dialog().button(id)->IsWindowEnabled();
    }
    static std::string shown(Dialog_Player& p) { return p.dialog().GetDlgItemText(G::kChosenId); }

    Qx_List items{true};
    Qx_Pool_Item* chosen = nullptr;
};

TEST_F(Merge_Dialog, choosing_and_putting_back_keep_the_list_and_the_buttons_in_step) {
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), G::kListId), (Lines{"Cut", "Saw", "Drill"}));
        EXPECT_FALSE(enabled(p, G::kChooseId));
        EXPECT_FALSE(enabled(p, G::kPutBackId));
        p.select(G::kListId, 1);
        EXPECT_TRUE(enabled(p, G::kChooseId));
        p.click(G::kChooseId);
        EXPECT_EQ(shown(p), "Saw");
        EXPECT_EQ(list_lines(p.dialog(), G::kListId), (Lines{"Cut", "Drill"}));
        EXPECT_FALSE(enabled(p, G::kChooseId));
        EXPECT_TRUE(enabled(p, G::kPutBackId));
        // A second choice sends the first one back to the end of the list.
        p.select(G::kListId, 0);
        // Index 0 is Cut in {Cut, Drill}. Choosing it returns Saw to the end, which gives {Drill,
        // Saw}.
        p.click(G::kChooseId);
        EXPECT_EQ(shown(p), "Cut");
        EXPECT_EQ(list_lines(p.dialog(), G::kListId), (Lines{"Drill", "Saw"}));
        p.click(G::kPutBackId);
        EXPECT_EQ(shown(p), "");
        EXPECT_EQ(list_lines(p.dialog(), G::kListId), (Lines{"Drill", "Saw", "Cut"}));
        EXPECT_FALSE(enabled(p, G::kPutBackId));
        // OK needs a chosen item and keeps the dialog open without one.
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        // The list is now {Drill, Saw, Cut}, so index 1 is Saw, the name checked after the run.
        p.select(G::kListId, 1);
        p.click(G::kChooseId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->name(), "Saw");
}

TEST_F(Merge_Dialog, cancel_after_a_choice_ends_as_cancel) {
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        p.select(G::kListId, 2);
        p.click(G::kChooseId);
        save_dialog_picture(p.dialog(), "Merge_Pool_Item_Dialog.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    // Cancelling while Drill is chosen must leave the pool with its three items in their first
    // order.
    EXPECT_EQ(pool_names(project->uob_pool()), (Lines{"Cut", "Saw", "Drill"}));
}

} // namespace
