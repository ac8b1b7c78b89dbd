/*
 * Drives the list editors of a process, for its sources, notes and property occurrences, and the
 * pick list dialog through scripts instead of a user. A test first fills the project, then
 * registers one script for each dialog id it expects, and only then runs the outer dialog. A click
 * that opens a nested dialog plays the script registered for that id, so the outer script goes on
 * with the nested answers already applied. Afterwards the process, its property mixin or the pools
 * are examined, because the lines in a list alone do not prove what was stored.
 */
#include "shell/Edit_Info_List_Dialog.h"

#include "idef3/Qx3_Pool_Item.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Source.h"
#include "shell/Add_Properties_Dialog.h"
#include "shell/UI_Edit_Comp_Dialog.h"
#include "tests/shell/Pool_Test_Support.h"

#include <string>
#include <vector>

namespace {

using L = Edit_Info_List_Dialog;
using Lines = std::vector<std::string>;
// Id of the selection dialog that Add opens for sources, notes and properties alike. Its list is
// control 111, and the caption tells which kind is offered.
constexpr int kSelectItems = 261;

class List_Editors : public Pool_Dialog_Test {
protected:
    // The base class is constructed first, so project already exists when this initializer runs.
    Qx_Ref<Qx3_UOB> process = project->create_uob("Drill");

    // The handle has to go before the base tear-down, which expects the project to hold no cached
    // component. The other way round, each test here would end with "a component is still
    // referenced".
    void TearDown() override {
        process.reset();
        Pool_Dialog_Test::TearDown();
    }
    static bool enabled(Dialog_Player& p, int id) {
        return p.dialog().control(id)->IsWindowEnabled();
    }
};

TEST_F(List_Editors, sources_are_added_once_renamed_in_place_and_removed) {
    // The handle is kept so that is_used can be asked at the end; "Map" exists only in the pool
    // when the dialog opens.
    auto manual = add(project->source_pool(), "Manual");
    (void)add(project->source_pool(), "Map");
    static_cast<void>(process->add_source(static_cast<Qx_Source*>(manual.get())));
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Source List");
        EXPECT_EQ(p.dialog().GetDlgItemText(L::kLabelId), "Sources:");
        EXPECT_EQ(list_lines(p.dialog(), L::kListId), Lines{"Manual"});
        // The selection script below picks both sources. "Manual" is in the list already, so just
        // "Map" is appended.
        p.click(L::kAddId);
        EXPECT_EQ(list_lines(p.dialog(), L::kListId), (Lines{"Manual", "Map"}));
        p.select(L::kListId, 1);
        p.click(L::kEditId);
        EXPECT_EQ(list_lines(p.dialog(), L::kListId), (Lines{"Manual", "Atlas"}));
        p.click(L::kRemoveId);
        p.select(L::kListId, 0);
        p.click(L::kRemoveId);
        EXPECT_TRUE(list_lines(p.dialog(), L::kListId).empty());
        // With no line left there is nothing to act on, so both buttons must be greyed.
        EXPECT_FALSE(enabled(p, L::kEditId));
        EXPECT_FALSE(enabled(p, L::kRemoveId));
        p.click(L::kDoneId);
    });
    driver.script(kSelectItems, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Sources");
        p.select(111, 0);
        // The third argument extends the selection, so row 0 stays picked as well.
        p.select(111, 1, true);
        p.click(IDOK);
    });
    driver.script(253, [](Dialog_Player& p) {
        p.type(112, "Atlas");
        p.click(IDOK);
    });
    auto step = [&] {
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(*process, nullptr)),
                  IDOK);
    };
    step();
    // Removing a line only unlinks the source from the process. Both sources stay in the pool, one
    // under its new name, and "Manual" no longer counts as used.
    EXPECT_EQ(process->source_ids().used(), 0);
    EXPECT_EQ(pool_names(project->source_pool()), (Lines{"Manual", "Atlas"}));
    EXPECT_FALSE(manual->is_used());
}

TEST_F(List_Editors, cancelled_selection_changes_nothing) {
    (void)add(project->note_pool(), "Remark");
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Note List");
        EXPECT_FALSE(enabled(p, L::kEditId));
        // Add plays the selection script below, which picks a row but leaves with Cancel; the list
        // must still be empty when control returns here.
        p.click(L::kAddId);
        EXPECT_TRUE(list_lines(p.dialog(), L::kListId).empty());
        p.click(L::kDoneId);
    });
    driver.script(kSelectItems, [](Dialog_Player& p) {
        p.select(111, 0);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(*process, nullptr)), IDOK);
    // The outer dialog is closed with Done and gives IDOK either way, so the process itself is
    // asked whether a note was linked.
    EXPECT_EQ(process->note_ids().used(), 0);
}

// Occurrences named unlike their properties sort otherwise than the properties; each line
// must still reach its own occurrence.
TEST_F(List_Editors, property_lines_keep_their_occurrences) {
    Qx_Ref<Qx_Property> alpha = project->create_property("Alpha");
    Qx_Ref<Qx_Property> beta = project->create_property("Beta");
    Qx_Property_Mixin& mixin = *process;
    Qx_Ref<Qx_Property_Use> alpha_use = mixin.find_or_add_use_for(alpha.get());
    Qx_Ref<Qx_Property_Use> beta_use = mixin.find_or_add_use_for(beta.get());
    alpha_use->set_name("Zeta");
    beta_use->set_name("Aaa");
    // This occurrence gets no line in the dialog but is still counted among the uses at the end.
    Qx_Ref<Qx_Property_Use> hidden = mixin.find_or_add_use("@Simulation Information");
    // The id outlives the handles released below and identifies the same occurrence after the
    // dialog.
    const std::uint32_t beta_use_id = beta_use->id();
    alpha_use.reset();
    beta_use.reset();
    hidden.reset();

    driver.script(L::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Property List");
        EXPECT_EQ(p.dialog().GetDlgItemText(L::kLabelId), "Property-Occurrences:");
        EXPECT_EQ(list_lines(p.dialog(), L::kListId), (Lines{"Alpha", "Beta"}));
        p.click(L::kRemoveId); // line 0: Alpha
        EXPECT_EQ(list_lines(p.dialog(), L::kListId), Lines{"Beta"});
        // After the removal no line is selected. The command is sent to the dialog directly, not
        // through the button, and must give the message instead of an editor.
        p.expect_message("No item selected.", IDOK);
        p.dialog().SendMessage(WM_COMMAND, L::kEditId);
        // Both properties are picked, but Beta still has its occurrence, so only Alpha gets a new
        // one.
        p.click(L::kAddId);
        EXPECT_EQ(list_lines(p.dialog(), L::kListId), (Lines{"Alpha", "Beta"}));
        p.click(L::kDoneId);
    });
    driver.script(kSelectItems, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Properties");
        p.select(111, 0);
        p.select(111, 1, true);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Add_Properties_Dialog>(mixin, nullptr)), IDOK);
    auto uses = mixin.property_uses();
    std::vector<std::uint32_t> property_ids;
    for (int i = 0; i < uses->count(); ++i) {
        property_ids.push_back(uses->item_at(i)->property_id());
    }
    EXPECT_EQ(uses->count(), 3); // Beta's, the hidden one, Alpha's new one
    // Finding the old id shows that Beta's occurrence was kept, not deleted and made again; -1
    // would mean it is absent.
    EXPECT_NE(mixin.use_ids().index_of(beta_use_id, true), -1);
    EXPECT_EQ(std::count(property_ids.begin(), property_ids.end(), alpha->id()), 1);
}

TEST_F(List_Editors, a_refused_removal_is_shown_and_the_occurrence_stays) {
    Qx_Property_Mixin& mixin = *process;
    Qx_Ref<Qx_Property_Use> use = mixin.find_or_add_use("Alpha");
    // The store will refuse to delete this one id, which makes the removal fail in the middle of
    // the dialog.
    store->failing_deletes[use->id()] = Qx_Status::disk_full;
    use.reset();
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        // The answer must be registered before the click, because the message appears while the
        // click is being handled.
        p.expect_message("Disk full.", IDOK);
        p.click(L::kRemoveId);
        EXPECT_EQ(list_lines(p.dialog(), L::kListId), Lines{"Alpha"});
        p.click(L::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Add_Properties_Dialog>(mixin, nullptr)), IDOK);
    store->failing_deletes.clear();
    EXPECT_EQ(mixin.property_uses()->count(), 1);
}

TEST_F(List_Editors, editing_an_occurrence_shows_the_property_editor) {
    Qx_Ref<Qx_Property> weight = project->create_property("Weight");
    Qx_Property_Mixin& mixin = *process;
    static_cast<void>(mixin.find_or_add_use_for(weight.get()));
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        p.click(L::kEditId);
        EXPECT_EQ(list_lines(p.dialog(), L::kListId), Lines{"Mass"});
        p.click(L::kDoneId);
    });
    driver.script(255, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Property Occurrence");
        p.type(112, "Mass");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Add_Properties_Dialog>(mixin, nullptr)), IDOK);
    // Typing a name in the occurrence's editor renames the property itself, which is also where
    // the list line gets its text.
    EXPECT_EQ(weight->name(), "Mass");
}

TEST_F(List_Editors, pick_list_edits_through_the_program) {
    Qx_List none(true);
    // The script does nothing because the empty list ends the dialog by itself, with a message and
    // IDCANCEL.
    driver.script(UI_Edit_Comp_Dialog::kResourceId, [](Dialog_Player&) {});
    driver.expect_message("No items available.", IDOK);
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<UI_Edit_Comp_Dialog>(none, nullptr)),
              IDCANCEL);

    Qx_List offered(true);
    offered.append(add(project->source_pool(), "Manual"));
    offered.append(add(project->note_pool(), "Remark"));
    driver.script(UI_Edit_Comp_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), 111), (Lines{"Manual", "Remark"}));
        // Row 1 is the note. A double click opens its editor, and afterwards the changed line
        // keeps both its place and the selection.
        p.double_click(111, 1);
        EXPECT_EQ(list_lines(p.dialog(), 111), (Lines{"Manual", "Comment"}));
        EXPECT_EQ(p.dialog().list_box(111)->GetSelIndex(), 1);
        p.click(123);
    });
    // Sources use the same dialog id in the first test, so the caption is what shows that a note
    // is being edited.
    driver.script(253, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit Note");
        p.type(112, "Comment");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<UI_Edit_Comp_Dialog>(offered, nullptr)), IDOK);
}

TEST_F(List_Editors, picture) {
    (void)add(project->source_pool(), "Manual");
    auto manual = project->source_pool().make_item_list(false, nullptr);
    static_cast<void>(process->add_source(static_cast<Qx_Source*>(manual->item_at(0))));
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        // The picture is taken inside the script, while the dialog still exists;
        // run_and_delete_dialog does not leave it behind.
        save_dialog_picture(p.dialog(), "Edit_Sources_Dialog.png");
        p.click(L::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(*process, nullptr)),
              IDOK);
}

} // namespace
