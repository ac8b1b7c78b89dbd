/*
 * Runs the diagram chooser on a project kept in a memory store and checks which diagrams it lists,
 * in what order, and which one comes back through the reference passed to it. A test queues a
 * script on the driver first, because the dialog runs to its end inside run(), and then compares
 * the dialog's answer and the chosen diagram.
 */
#include "dialogs/Select_Diagram_Dialog.h"

#include "idef3/Qx3_OSTN.h"
#include "model/Qx_Ref.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <memory>
#include <string>
#include <utility>

namespace {

using D = Select_Diagram_Dialog;

class Select_Diagram : public Scripted_Dialog_Test {
protected:
    int run() {
        return run_and_delete_dialog(std::make_unique<D>(&chosen, project.get(), nullptr));
    }

    // Stays above project: members are initialised in declaration order, so below it this nullptr
    // would overwrite whatever the project's initialiser put there.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Diagram> chosen;
};

TEST_F(Select_Diagram, top_level_scenarios_then_ostns_are_offered) {
    Qx_Ref<Qx3_Process_Flow> assembly = project->create_process_flow("Assembly");
    assembly->set_parent_uob_use(nullptr);
    Qx_Ref<Qx3_UOB> drill = project->create_uob("Drill");
    Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*drill, *assembly, false);
    Qx_Ref<Qx3_OSTN> life = project->create_ostn("Life");
    life->set_parent_state_use(nullptr);
    Qx_Ref<Qx3_Process_Flow> decomposition = project->create_process_flow("Inner");
    // A parent use makes this flow a decomposition, so Inner is missing from the expected lines.
    decomposition->set_parent_uob_use(use.get());
    Qx_Ref<Qx3_Process_Flow> test = project->create_process_flow("Test");
    test->set_parent_uob_use(nullptr);

    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Select Item");
        EXPECT_EQ(list_lines(p.dialog(), D::kListId),
                  (std::vector<std::string>{"Assembly [ Scenario ]", "Test [ Scenario ]",
                                            "Life [ OSTN ]"}));
        EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndex(), 0);
        p.double_click(D::kListId, 2);
    });
    EXPECT_EQ(run(), IDOK);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id(), life->id());
    chosen.reset();

    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kListId, 1);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    ASSERT_NE(chosen, nullptr);
    EXPECT_EQ(chosen->id(), test->id());
    chosen.reset();
}

TEST_F(Select_Diagram, a_project_without_diagrams_offers_nothing_to_choose) {
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_TRUE(list_lines(p.dialog(), D::kListId).empty());
        p.expect_message("No item selected.", IDOK);
        p.click(IDOK);
        // OK without a selection keeps the dialog open, so the script must still cancel it.
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(chosen, nullptr);
}

} // namespace
