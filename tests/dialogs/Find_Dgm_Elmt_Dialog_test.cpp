/*
 * Runs the find dialog on a list of three process uses and checks what it hands back through the
 * two variables it is given: the chosen element and the option byte. Scripted steps are registered
 * first and run when the dialog opens. The table covers OK, a double click and Cancel, and a
 * separate test covers an empty list.
 */
#include "dialogs/Find_Dgm_Elmt_Dialog.h"

#include "model/Qx_List.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>

namespace {

using D = Find_Dgm_Elmt_Dialog;

void save_shot(TDialog& dialog, const std::string& name) {
    std::filesystem::create_directories("screenshots");
    (void)dialog.widget()->grab().save(QString::fromStdString("screenshots/" + name + ".png"));
}

// Three uses of a flow in the caller's (sorted) order: Alpha, beta, Gamma.
class Find_Element : public Scripted_Dialog_Test {
protected:
    void SetUp() override {
        flow = project->create_process_flow("Flow");
        flow->set_parent_uob_use(nullptr);
        for (const char* name : {"Alpha", "beta", "Gamma"}) {
            Qx_Ref<Qx3_UOB> uob = project->create_uob(name);
            items.append(project->create_uob_use(*uob, *flow, false));
        }
    }
    int run(std::uint8_t& option) {
        return run_and_delete_dialog(std::make_unique<D>(items, option, chosen, nullptr));
    }

    // Declared before the project, whose initialiser passes it to make_idef3_memory_project;
    // placed later, its own nullptr would overwrite what that call stored.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Process_Flow> flow;
    Qx_List items{true};
    Qx_Component* chosen = nullptr;
};

TEST_F(Find_Element, the_option_is_preselected_and_written_back_with_the_choice) {
    struct Row {
        const char* name;
        std::uint8_t option;
        std::function<void(Dialog_Player&)> steps;
        int result;
        int chosen_line; // -1: none
        std::uint8_t option_after;
    };
    const std::vector<Row> rows = {
        {"OK untouched", 7, [](Dialog_Player& p) { p.click(IDOK); }, IDOK, 0, 1},
        {"just find", 1,
         [](Dialog_Player& p) {
             p.select(D::kListId, 2);
             p.click(D::kJustFindId);
             p.click(IDOK);
         },
         IDOK, 2, 0},
        {"double click", 0, [](Dialog_Player& p) { p.double_click(D::kListId, 1); }, IDOK, 1, 0},
        {"cancel", 0,
         [](Dialog_Player& p) {
             p.click(D::kSelectId);
             p.click(IDCANCEL);
         },
         IDCANCEL, -1, 0},
    };
    for (const Row& row : rows) {
        // A copy, since the dialog writes back to it: 7 comes back as 1 after OK, while the
        // cancelled row keeps its 0 although Select was clicked.
        std::uint8_t option = row.option;
        driver.script(D::kResourceId, [&row](Dialog_Player& p) {
            // Any value but 0 preselects Select, as the row that starts with 7 shows.
            const bool select = row.option != 0;
            EXPECT_EQ(p.dialog().button(D::kSelectId)->GetCheck(), select ? BF_CHECKED : 0)
                << row.name;
            EXPECT_EQ(p.dialog().button(D::kJustFindId)->GetCheck(), select ? 0 : BF_CHECKED)
                << row.name;
            EXPECT_EQ(list_lines(p.dialog(), D::kListId).size(), 3U);
            EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndex(), 0);
            save_shot(p.dialog(), "Find_Dgm_Elmt_Dialog");
            row.steps(p);
        });
        EXPECT_EQ(run(option), row.result) << row.name;
        EXPECT_EQ(chosen, row.chosen_line < 0 ? nullptr : items.item_at(row.chosen_line))
            << row.name;
        EXPECT_EQ(option, row.option_after) << row.name;
    }
}

TEST_F(Find_Element, an_empty_list_says_so_and_chooses_nothing) {
    Qx_List empty(false);
    std::uint8_t option = 1;
    driver.expect_message("No items available.", IDOK);
    // No steps are needed, as the dialog ends by itself after the message.
    driver.script(D::kResourceId, [](Dialog_Player&) {});
    EXPECT_NE(run_and_delete_dialog(std::make_unique<D>(empty, option, chosen, nullptr)), IDOK);
    EXPECT_EQ(chosen, nullptr);
}

} // namespace
