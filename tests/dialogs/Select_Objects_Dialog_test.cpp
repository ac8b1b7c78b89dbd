/*
 * Drives the object selection dialog through scripts and checks both what it shows and what it
 * leaves behind: the result list passed to it and the kinds and names in the project's object
 * pool. Retyping and creating act on pool objects, while the result list carries the lines
 * selected when OK is pressed.
 */
#include "dialogs/Select_Objects_Dialog.h"

#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <string>

namespace {

using S = Select_Objects_Dialog;

class Object_Selection : public Element_Editor_Test {
protected:
    int run(Qx_List& result) {
        return run_and_delete_dialog(std::make_unique<S>(result, *project, nullptr));
    }
};

TEST_F(Object_Selection, set_type_changes_the_selected_lines_only) {
    auto anvil = make_object("Anvil", 6);
    auto bolt = make_object("Bolt", 7);
    auto cog = make_object("Cog", 8);
    Qx_TList<Qx_Pool_Item> result(true);
    driver.script(S::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().combo_box(S::kKindId)->GetText(), "Entity");
        // Announced before the click, because the message appears while the click is being
        // handled.
        p.expect_message("No objects selected.  Select one or more elements in the Objects "
                         "list and choose Set Type again.",
                         IDOK);
        p.click(S::kSetTypeId);
        p.select(S::kListId, 0);
        p.select(S::kListId, 2, true);
        // Combo index 4 gives kind 10 and index 3, in the next test, gives kind 9: the index
        // counts up from Entity, which is 6.
        p.select_combo(S::kKindId, 4);
        p.click(S::kSetTypeId);
        EXPECT_EQ(list_lines(p.dialog(), S::kListId),
                  (Lines{"Anvil  [Transport]", "Bolt  [Location]", "Cog  [Transport]"}));
        EXPECT_EQ(p.dialog().list_box(S::kListId)->GetSelIndexes(), (std::vector<int>{0, 2}));
        save_dialog_picture(p.dialog(), "select_objects.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run(result), IDOK);
    EXPECT_EQ(anvil->object_kind(), 10);
    EXPECT_EQ(bolt->object_kind(), 7);
    EXPECT_EQ(cog->object_kind(), 10);
    ASSERT_EQ(result.count(), 2);
    EXPECT_EQ(result.item_at(0)->name_text(), "Anvil");
    EXPECT_EQ(result.item_at(1)->name_text(), "Cog");
}

// A new object takes the kind under "Type:"; without Alphabetize it is added at the end; a
// taken name is refused; new objects stay when the dialog is cancelled.
TEST_F(Object_Selection, create_new_uses_the_chosen_kind) {
    auto mill = make_object("Mill");
    options().alphabetize = 0;
    Qx_TList<Qx_Pool_Item> result(true);
    driver.script(S::kResourceId, [this](Dialog_Player& p) {
        p.type(S::kNameId, "Anvil");
        p.select_combo(S::kKindId, 3);
        p.click(S::kCreateNewId);
        EXPECT_EQ(list_lines(p.dialog(), S::kListId),
                  (Lines{"Mill  [Location]", "Anvil  [Queue]"}));
        p.type(S::kNameId, "mill");
        p.expect_message("A pool item with this name already exists.", IDOK);
        // With exact case off, "mill" counts as the existing Mill, so the creation is refused.
        options().exact_case_names = 0;
        p.click(S::kCreateNewId);
        p.type(S::kNameId, "Saw");
        // Saw was typed but not created, so OK asks first; refusing leaves the dialog open and Saw
        // out of the pool.
        p.expect_message("Create the element shown in the Name field?", IDCANCEL);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(result), IDCANCEL);
    EXPECT_EQ(result.count(), 0);
    auto objects = project->object_pool().make_item_list(true, nullptr);
    ASSERT_EQ(objects->count(), 2);
    EXPECT_EQ(objects->item_at(0)->name_text(), "Anvil");
    EXPECT_EQ(static_cast<Qx3_Object*>(objects->item_at(0))->object_kind(), 9);
}

} // namespace
