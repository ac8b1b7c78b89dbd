#include "dialogs/Edit_Decomps_Dialog.h"

#include "dialogs/Edit_UOB_Dialog.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <algorithm>
#include <string>

namespace {

using D = Edit_Decomps_Dialog;

class Decomps_Editor : public Element_Editor_Test {
protected:
    // A decomposition of use, as the project makes one.
    Qx_Ref<Qx3_Process_Flow> decompose(Qx3_Uob_Use& use, const char* name) {
        Qx_Ref<Qx3_Process_Flow> made = project->create_process_flow(name);
        made->set_parent_uob_use(&use);
        return made;
    }

    // Names of the use's decompositions as the model keeps them, the objective view first
    // and marked "$"; the dialog's lines must read the same.
    Lines model_lines(const Qx3_Uob_Use& use) {
        Lines lines;
        if (use.objective_view_id() != 0) {
            Qx_Ref<Qx3_Process_Flow> view = project->load_process_flow(use.objective_view_id());
            lines.push_back("$  " + view->name());
        }
        for (int i = 0; i < use.decomposition_ids().used(); ++i) {
            Qx_Ref<Qx3_Process_Flow> flow = project->load_process_flow(use.decomposition_ids()[i]);
            lines.push_back("  " + flow->name());
        }
        return lines;
    }

    static long dollar_lines(const Lines& lines) {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.rfind('$', 0) == 0; });
    }
};

// Every switch is written to the model at once: the list mirrors the use after each click,
// and exactly one line carries "$" while there is an objective view.
TEST_F(Decomps_Editor, objective_view_switches_leave_exactly_one_dollar_line) {
    Fan_Flow flow(*project);
    Qx3_Uob_Use& use = *flow.uses[1];
    auto first = decompose(use, "Inspect");
    auto second = decompose(use, "Repair");
    auto third = decompose(use, "Scrap");
    struct Step {
        const char* name;
        int line;
        Lines lines;
        int selected;
    };
    const Step steps[] = {
        {"first becomes the objective view", 0, {"$  Inspect", "  Repair", "  Scrap"}, 0},
        {"third replaces it", 2, {"$  Scrap", "  Repair", "  Inspect"}, 0},
        {"middle replaces it", 1, {"$  Repair", "  Inspect", "  Scrap"}, 0},
        {"the objective view back to a role", 0, {"  Inspect", "  Scrap", "  Repair"}, 2},
        {"last becomes the objective view", 2, {"$  Repair", "  Inspect", "  Scrap"}, 0},
    };
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines({"  Inspect", "  Repair", "  Scrap"}));
        EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndex(), 0);
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            p.select(D::kListId, step.line);
            p.click(D::kSwitchViewId);
            const Lines lines = list_lines(p.dialog(), D::kListId);
            EXPECT_EQ(lines, step.lines);
            EXPECT_EQ(lines, model_lines(use));
            EXPECT_EQ(dollar_lines(lines), use.objective_view_id() != 0 ? 1 : 0);
            EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndex(), step.selected);
        }
        save_dialog_picture(p.dialog(), "edit_decomps.png");
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(use, nullptr)), IDOK);
    EXPECT_EQ(use.objective_view_id(), second->id());
    EXPECT_EQ(second->view(), Qx3_Process_Flow::objective_view);
    EXPECT_EQ(first->view(), Qx3_Process_Flow::role_view);
    EXPECT_EQ(third->view(), Qx3_Process_Flow::role_view);

    // Reopened, the objective view leads the list.
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), Lines({"$  Repair", "  Inspect", "  Scrap"}));
        p.click(D::kDoneId);
    });
    run_and_delete_dialog(std::make_unique<D>(use, nullptr));
}

// Opened from the process editor's Decomps button on a use without decompositions: the focus
// waits in Name, Enter makes the first decomposition and keeps the dialog open, and Done
// right after asks nothing. A name typed and left asks at Done; Cancel keeps the dialog.
TEST_F(Decomps_Editor, names_typed_make_decompositions_and_done_asks_about_a_left_name) {
    Fan_Flow flow(*project);
    Qx3_Uob_Use& use = *flow.uses[2];
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.list_box(D::kListId)->GetCount(), 0);
        EXPECT_EQ(d.edit(D::kNameId)->GetLimit(), 50);
        p.expect_message("No item selected.", IDOK);
        p.click(D::kSwitchViewId);
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(D::kCreateId);
        p.type(D::kNameId, "Assemble");
        p.press_enter();
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(list_lines(d, D::kListId), Lines({"  Assemble"}));
        EXPECT_FALSE(d.edit(D::kNameId)->IsModified());
        p.type(D::kNameId, "Test");
        p.click(D::kCreateId);
        p.type(D::kNameId, "Ship");
        p.expect_message("Create the element shown in the Name field?", IDCANCEL);
        p.click(D::kDoneId);
        EXPECT_FALSE(d.IsEnded());
        p.expect_message("Create the element shown in the Name field?", IDNO);
        p.click(D::kDoneId);
        EXPECT_TRUE(d.IsEnded());
    });
    driver.script(Edit_UOB_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Edit_UOB_Dialog::kDecompsId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(edit_uob_use(use, nullptr), 0);
    EXPECT_EQ(model_lines(use), Lines({"  Assemble", "  Test"}));
    Qx_Ref<Qx3_Process_Flow> made = use.first_decomposition();
    ASSERT_TRUE(made);
    EXPECT_EQ(made->parent_use_id(), use.id());

    // Yes at Done makes the decomposition of the name left in the field.
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.type(D::kNameId, "Pack");
        p.expect_message("Create the element shown in the Name field?", IDYES);
        p.click(D::kDoneId);
        EXPECT_TRUE(p.dialog().IsEnded());
    });
    run_and_delete_dialog(std::make_unique<D>(use, nullptr));
    EXPECT_EQ(model_lines(use), Lines({"  Assemble", "  Test", "  Pack"}));
}

} // namespace
