/*
 * Tests two pickers by script: one that opens or creates a top-level diagram, and one that picks a
 * decomposition from a prepared list. Each test fills an in-memory project, registers a script
 * with the driver and then runs the dialog, which plays that script. Results come back through
 * pointers to the caller's variables, so the checks after the run read the result code, the chosen
 * reference and the window flag.
 */
#include "dialogs/Open_Decomp_Dialog.h"
#include "dialogs/Open_Diagram_Dialog.h"

#include "idef3/Qx3_OSTN.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_App.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

namespace {

using D = Open_Diagram_Dialog;

void save_shot(TDialog& dialog, const std::string& name) {
    // Creating a folder that already exists is no error, so each caller can do this. The result of
    // saving the picture is dropped, so a failed save does not fail the test.
    std::filesystem::create_directories("screenshots");
    (void)dialog.widget()->grab().save(QString::fromStdString("screenshots/" + name + ".png"));
}

class Open_Diagram : public Scripted_Dialog_Test {
protected:
    // The dialog writes its results through the addresses of chosen and new_window, so both belong
    // to the fixture and outlive the dialog.
    int run(int resource_id = D::kDiagramsId, std::int32_t kind = D::kScenarios) {
        return run_and_delete_dialog(
            std::make_unique<D>(&chosen, kind, *project, nullptr, resource_id, 2100, &new_window));
    }
    // A flow with no parent use counts as top level, which is what puts it in the dialog's list.
    Qx_Ref<Qx3_Process_Flow> scenario(const char* name) {
        Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow(name);
        flow->set_parent_uob_use(nullptr);
        return flow;
    }
    std::string take_chosen_name() {
        if (chosen == nullptr) {
            return "(none)";
        }
        // Takes the reference out and leaves chosen null, so a later run in the same test starts
        // empty and a cancelled one reads as "(none)".
        const Qx_Ref<Qx3_Diagram> taken = std::exchange(chosen, nullptr);
        return taken->name_text();
    }

    // Must stay declared above project, whose initializer uses it, because members are initialized
    // in declaration order.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Diagram> chosen;
    std::int32_t new_window = 0;
};

TEST_F(Open_Diagram, top_level_scenarios_are_listed_with_their_numbers) {
    auto order = scenario("Order Entry");
    auto ship = scenario("Shipping");
    Qx_Ref<Qx3_UOB> drill = project->create_uob("Drill");
    Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*drill, *order, false);
    Qx_Ref<Qx3_Process_Flow> inner = project->create_process_flow("Inner");
    // Gives this flow a parent use, so it is not top level and must be missing from the two
    // expected lines.
    inner->set_parent_uob_use(use.get());
    const std::string first = std::to_string(order->number()) + "  Order Entry";
    const std::string second = std::to_string(ship->number()) + "  Shipping";
    // Captures by reference are fine here because the script plays inside run(), while first and
    // second are still in scope.
    driver.script(D::kDiagramsId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Scenarios");
        EXPECT_EQ(p.dialog().static_text(D::kLabelId)->GetText(), "Scenarios");
        EXPECT_EQ(list_lines(p.dialog(), D::kListId), (std::vector<std::string>{first, second}));
        EXPECT_EQ(p.dialog().button(D::kExistingWindowId)->GetCheck(), 1);
        save_shot(p.dialog(), "open_diagram_384");
        p.select(D::kListId, 1);
        // The existing-window choice is checked at the start, so this click is what makes
        // new_window end as 1.
        p.click(D::kNewWindowId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(take_chosen_name(), "Shipping");
    EXPECT_EQ(new_window, 1);
}

TEST_F(Open_Diagram, typed_names_create_diagrams_by_enter_or_at_ok) {
    auto order = scenario("Order Entry");
    struct Row {
        const char* name;
        std::function<void(Dialog_Player&)> steps;
        int result;
        const char* chosen;
        int flows_after; // top-level flows in the project afterwards
    };
    // The rows share one project and their order matters, since flows made by one row stay for the
    // next. Starting from Order Entry alone, the count goes 2, 3, 3, 3, 5.
    const std::vector<Row> rows = {
        {"enter creates and keeps the dialog open",
         [](Dialog_Player& p) {
             p.type(D::kNameId, "Billing");
             p.focus(D::kNameId);
             p.press_enter();
             // Order Entry and Billing make two entries, and the new one at index 1 is already
             // selected, so OK returns it without a question.
             EXPECT_EQ(p.dialog().list_box(D::kListId)->GetCount(), 2);
             EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndex(), 1);
             p.click(IDOK);
         },
         IDOK, "Billing", 2},
        {"ok asks and yes creates",
         [](Dialog_Player& p) {
             p.type(D::kNameId, "Returns");
             p.expect_message("Create the element shown in the Name field?", IDYES);
             p.click(IDOK);
         },
         IDOK, "Returns", 3},
        {"ok asks and no opens the selected one",
         [](Dialog_Player& p) {
             p.type(D::kNameId, "Never");
             // Answering no drops the typed name and falls back to the selected entry, Order
             // Entry, so the count stays at 3.
             p.expect_message("Create the element shown in the Name field?", IDNO);
             p.click(IDOK);
         },
         IDOK, "Order Entry", 3},
        {"an empty name is refused",
         [](Dialog_Player& p) {
             p.expect_message("Name field cannot be empty.", IDOK);
             p.click(D::kCreateId);
             p.click(IDCANCEL);
         },
         IDCANCEL, "(none)", 3},
        {"create new twice makes two of the same name",
         [](Dialog_Player& p) {
             p.type(D::kNameId, "Twin");
             p.click(D::kCreateId);
             // A repeated name is accepted and makes a second flow. Cancelling afterwards keeps
             // both, which takes the count from 3 to 5.
             p.click(D::kCreateId);
             p.click(IDCANCEL);
         },
         IDCANCEL, "(none)", 5},
    };
    for (const Row& row : rows) {
        driver.script(D::kDiagramsId, row.steps);
        EXPECT_EQ(run(), row.result) << row.name;
        EXPECT_EQ(take_chosen_name(), row.chosen) << row.name;
        EXPECT_EQ(project->list_process_flows(true)->count(), row.flows_after) << row.name;
    }
}

TEST_F(Open_Diagram, an_empty_list_reports_no_item_and_stays_open) {
    driver.script(D::kSelectItemId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Select Item");
        p.expect_message("No item selected.", IDOK);
        p.click(IDOK);
        // The refused OK leaves the dialog running, so Cancel is needed to end it.
        p.click(IDCANCEL);
    });
    // 7 differs from both the fixture's starting 0 and the 1 seen for a new window, so a write of
    // either value would show.
    new_window = 7;
    EXPECT_EQ(run(D::kSelectItemId), IDCANCEL);
    EXPECT_EQ(new_window, 7) << "the select-item dialog has no window choice";
}

// Enter in the empty Name field brings up the refusal; Enter on that box closes it and reaches
// nothing under it, so no second box follows and the dialog stays open.
TEST_F(Open_Diagram, enter_on_the_refusal_box_closes_it_and_keeps_the_dialog) {
    win_app::install_keyboard_hook();
    driver.script(D::kDiagramsId, [](Dialog_Player& p) {
        p.focus(D::kNameId);
        p.expect_message_enter("Name field cannot be empty.");
        p.press_enter();
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    // Comparing the whole list of messages also proves that no second box appeared.
    EXPECT_EQ(driver.messages_shown(), (std::vector<std::string>{"Name field cannot be empty."}));
}

TEST_F(Open_Diagram, ostns_in_ostn_mode) {
    Qx_Ref<Qx3_OSTN> life = project->create_ostn("Life");
    life->set_parent_state_use(nullptr);
    (void)scenario("Order Entry");
    driver.script(D::kDiagramsId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "OSTNs");
        // The project also holds a scenario, so a single entry shows that this mode lists OSTNs
        // only.
        EXPECT_EQ(list_lines(p.dialog(), D::kListId).size(), 1U);
        // Nothing was selected by the script, so OK takes the entry the dialog selected itself.
        p.click(IDOK);
    });
    EXPECT_EQ(run(D::kDiagramsId, D::kOstns), IDOK);
    EXPECT_EQ(take_chosen_name(), "Life");
}

TEST_F(Open_Diagram, the_decomposition_picker_marks_objective_views_and_hands_over) {
    auto order = scenario("Order Entry");
    Qx_Ref<Qx3_UOB> drill = project->create_uob("Drill");
    Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*drill, *order, false);
    Qx_Ref<Qx3_Process_Flow> plain = project->create_process_flow("Plain");
    plain->set_parent_uob_use(use.get());
    Qx_Ref<Qx3_Process_Flow> objective = project->create_process_flow("Goal");
    objective->set_parent_uob_use(use.get());
    // The marking has to come before the dialog runs, because it is what gives Goal its "$  "
    // prefix in the list.
    ASSERT_EQ(use->make_objective_view(*objective), Qx_Status::no_error);
    Qx_List list(true);
    // Each entry gets an added reference before its raw pointer goes into the list, apart from the
    // one its Qx_Ref holds.
    plain->add_reference();
    list.append(plain.get());
    objective->add_reference();
    list.append(objective.get());
    Qx_Ref<Qx_Component> picked;
    driver.script(Open_Decomp_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Select Item");
        EXPECT_EQ(list_lines(p.dialog(), Open_Decomp_Dialog::kListId),
                  (std::vector<std::string>{"Plain", "$  Goal"}));
        save_shot(p.dialog(), "open_decomp_260");
        p.select(Open_Decomp_Dialog::kListId, 1);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Open_Decomp_Dialog>(
                  &picked, list, nullptr, Open_Decomp_Dialog::kResourceId, 2104)),
              IDOK);
    const Qx_Ref<Qx_Component> held = std::move(picked);
    ASSERT_TRUE(held);
    // Compares ids, not names, to show that the very object at index 1 was handed over.
    EXPECT_EQ(held->id(), objective->id());
    EXPECT_EQ(list.count(), 1) << "the chosen one left the list";
}

} // namespace
