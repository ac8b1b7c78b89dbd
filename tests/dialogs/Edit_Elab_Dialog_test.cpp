/*
 * Exercises the elaboration editor, which lists the objects, facts and constraints of a process
 * and adds, edits or removes them. The dialog keeps its objects and their uses in two lists
 * matched by position, so the tests check after adding and removing that the same index still
 * means the same object in both. Selection dialogs and element editors opened from it are played
 * from scripts queued beforehand. The outcome is read from the elaboration and from a change
 * marker the dialog fills in through a pointer.
 */
#include "dialogs/Edit_Elab_Dialog.h"

#include "dialogs/Edit_Object_Dialog.h"
#include "dialogs/Edit_Relation_Dialog.h"
#include "dialogs/Select_Objects_Dialog.h"
#include "idef3/Qx3_Elab.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <string>

namespace {

using D = Edit_Elab_Dialog;
using S = Select_Objects_Dialog;

// Fixture that runs the editor on an elaboration and compares the dialog's two object lists.
class Elaboration_Editor : public Element_Editor_Test {
protected:
    // The change marker is handed over by address and outlives the dialog, which is gone when this
    // returns. The optional title ends up in the caption after "Edit Elaboration for:".
    int run(Qx3_Elab& elaboration, std::int32_t& changed, const char* title = nullptr) {
        return run_and_delete_dialog(
            std::make_unique<Edit_Elab_Dialog>(elaboration, &changed, nullptr, title));
    }
    static bool enabled(Dialog_Player& p, int id) {
        return p.dialog().button(id)->IsWindowEnabled();
    }
    // The object ids of the dialog's objects and of its uses' objects, in list order.
    static void expect_parallel(const D& dialog) {
        // The counts are asserted first, because the loop reads both lists with one index and
        // would run past the shorter one.
        ASSERT_EQ(dialog.objects().count(), dialog.object_uses().count());
        for (int i = 0; i < dialog.objects().count(); ++i) {
            EXPECT_EQ(dialog.object_uses().item_at(i)->object_id(),
                      dialog.objects().item_at(i)->id())
                << "line " << i;
        }
    }
};

// Objects that sort before the listed ones go to the top, and each line's Edit still opens
// that line's own object.
TEST_F(Elaboration_Editor, added_objects_keep_the_lists_parallel) {
    auto uob = make_uob("Work");
    Qx_Ref<Qx3_Elab> elaboration = uob->elaboration();
    auto mill = make_object("Mill");
    // The kind numbers decide the bracketed word of a line: 9 shows as Queue, 6 as Entity, and the
    // helper's default as Location. The mixed case of the names shows that sorting ignores case,
    // since "bolt" comes before "Mill".
    auto saw = make_object("saw", 9);
    // The objects are added in the reverse of their sorted order, yet the dialog must open with
    // Mill above saw.
    elaboration->add_object(*saw);
    elaboration->add_object(*mill);
    auto anvil = make_object("Anvil", 6);
    auto bolt = make_object("bolt");

    driver.script(S::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), S::kListId), (Lines{"Anvil  [Entity]", "bolt  [Location]",
                                                             "Mill  [Location]", "saw  [Queue]"}));
        // Passing true extends the selection instead of replacing it, so three lines are chosen
        // when OK is pressed.
        p.select(S::kListId, 0);
        p.select(S::kListId, 1, true);
        p.select(S::kListId, 2, true); // listed already: skipped
        p.click(IDOK);
    });
    const Lines opened_names{"Anvil", "bolt", "Mill", "saw"};
    for (const std::string& name : opened_names) {
        driver.script(Edit_Object_Dialog::kResourceId, [name](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Object_Dialog::kNameId), name);
            p.click(IDCANCEL);
        });
    }
    std::int32_t changed = 0;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        auto& d = static_cast<D&>(p.dialog());
        EXPECT_EQ(d.GetCaption(), "Edit Elaboration for: Work");
        EXPECT_EQ(list_lines(d, D::kObjectsId), (Lines{" Mill [Location]", " saw [Queue]"}));
        // Edit and Remove need a selected line, and none is selected when the dialog opens.
        EXPECT_FALSE(enabled(p, D::kEditObjectId));
        EXPECT_FALSE(enabled(p, D::kRemoveObjectId));
        p.click(D::kAddObjectId);
        EXPECT_EQ(list_lines(d, D::kObjectsId), (Lines{" Anvil [Entity]", " bolt [Location]",
                                                       " Mill [Location]", " saw [Queue]"}));
        expect_parallel(d);
        for (int line = 0; line < 4; ++line) {
            p.select(D::kObjectsId, line);
            EXPECT_TRUE(enabled(p, D::kEditObjectId));
            p.click(D::kEditObjectId);
        }
        save_dialog_picture(d, "edit_elaboration.png");
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(*elaboration, changed, "Work"), IDOK);
    // Two objects were added and the marker is 1, so it is a yes-or-no answer rather than a count.
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(elaboration->has_object(*anvil));
    EXPECT_TRUE(elaboration->has_object(*bolt));
    // Two uses from the start and two new ones: picking Mill again did not give it a second use.
    EXPECT_EQ(elaboration->object_use_ids().used(), 4);
}

TEST_F(Elaboration_Editor, removing_an_object_drops_its_use_and_an_edit_rewrites_its_line) {
    auto uob = make_uob("Work");
    Qx_Ref<Qx3_Elab> elaboration = uob->elaboration();
    auto mill = make_object("Mill");
    auto saw = make_object("Saw");
    elaboration->add_object(*mill);
    elaboration->add_object(*saw);
    driver.script(Edit_Object_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select_combo(Edit_Object_Dialog::kKindId, 0);
        p.click(IDOK);
    });
    std::int32_t changed = 0;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        auto& d = static_cast<D&>(p.dialog());
        p.select(D::kObjectsId, 1);
        p.click(D::kEditObjectId);
        EXPECT_EQ(list_lines(d, D::kObjectsId), (Lines{" Mill [Location]", " Saw [Entity]"}));
        p.select(D::kObjectsId, 0);
        p.click(D::kRemoveObjectId);
        EXPECT_EQ(list_lines(d, D::kObjectsId), Lines{" Saw [Entity]"});
        expect_parallel(d);
        // Removing the line leaves nothing selected, so Remove is disabled although Saw is still
        // listed.
        EXPECT_FALSE(p.dialog().button(D::kRemoveObjectId)->IsWindowEnabled());
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(*elaboration, changed), IDOK);
    EXPECT_EQ(changed, 1);
    EXPECT_FALSE(elaboration->has_object(*mill));
    EXPECT_TRUE(elaboration->has_object(*saw));
    EXPECT_EQ(saw->object_kind(), 6);
}

// Edit on a fact opens the relation editor: a name stored there shows on the line and counts
// as a change, Cancel does not.
TEST_F(Elaboration_Editor, facts_and_constraints_are_added_sorted_and_attached) {
    auto uob = make_uob("Work");
    Qx_Ref<Qx3_Elab> elaboration = uob->elaboration();
    auto rule = make_fact("Rule");
    auto alpha = make_fact("Alpha");
    elaboration->add_fact(*rule);
    auto limit = make_constraint("Limit");

    std::int32_t changed = 0;
    // First run: the name is typed but the relation editor is cancelled, so the line keeps its old
    // name and the marker stays 0.
    driver.script(Edit_Relation_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Edit_Relation_Dialog::kNameId, "Rules");
        p.click(IDCANCEL);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kFactsId, 0);
        p.click(D::kEditFactId);
        EXPECT_EQ(list_lines(p.dialog(), D::kFactsId), Lines{"Rule"});
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(*elaboration, changed), IDOK);
    EXPECT_EQ(changed, 0);
    // Second run: the same typing accepted with OK must reach the line and set the marker to 1.
    driver.script(Edit_Relation_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Edit_Relation_Dialog::kNameId, "Rules");
        p.click(IDOK);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kFactsId, 0);
        p.click(D::kEditFactId);
        EXPECT_EQ(list_lines(p.dialog(), D::kFactsId), Lines{"Rules"});
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(*elaboration, changed), IDOK);
    EXPECT_EQ(changed, 1);
    // The marker and the name are put back by hand, so that a 1 after the third run comes from the
    // additions alone and the fact lists under its first name again.
    changed = 0;
    rule->set_name("Rule");

    // Facts and constraints are picked in the same selection dialog. Its two scripts share a
    // resource id and are told apart by their order, so Add for facts must be pressed before Add
    // for constraints; the captions confirm it.
    driver.script(Select_Pool_Item_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Facts");
        p.select(Select_Pool_Item_Dialog::kListId, 0);
        // With both lines chosen, Rule is picked again although it is attached already.
        p.select(Select_Pool_Item_Dialog::kListId, 1, true);
        p.click(IDOK);
    });
    driver.script(Select_Pool_Item_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Constraints");
        p.select(Select_Pool_Item_Dialog::kListId, 0);
        p.click(IDOK);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.click(D::kAddFactId);
        // After Add the expected lines begin with a blank, unlike the bare name expected after an
        // edit in the runs above.
        EXPECT_EQ(list_lines(p.dialog(), D::kFactsId), (Lines{" Alpha", " Rule"}));
        p.click(D::kAddConstraintId);
        EXPECT_EQ(list_lines(p.dialog(), D::kConstraintsId), Lines{" Limit"});
        EXPECT_FALSE(p.dialog().button(D::kRemoveFactId)->IsWindowEnabled());
        // Each list has its own Remove button: selecting a constraint enables the one for
        // constraints and leaves the one for facts disabled.
        p.select(D::kConstraintsId, 0);
        EXPECT_TRUE(p.dialog().button(D::kRemoveConstraintId)->IsWindowEnabled());
        EXPECT_FALSE(p.dialog().button(D::kRemoveFactId)->IsWindowEnabled());
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run(*elaboration, changed), IDOK);
    EXPECT_EQ(changed, 1);
    // Rule was attached before the run and only Alpha is new, so picking Rule again must not raise
    // the count to three.
    EXPECT_EQ(elaboration->fact_ids().used(), 2);
    EXPECT_EQ(elaboration->constraint_ids().used(), 1);
}

} // namespace
