/*
 * Checks the commands that open simulation and cost editors for a diagram element: which dialog an
 * element's class leads to, what the command answers, and when the project is written. The driver
 * plays scripts by dialog id and records the ids it ran; tests compare that record with the stored
 * property text and the returned values. Larger tests keep one table row per element or dialog and
 * send the rows through a shared loop body. Where a test claims that nothing changes, it clears
 * the project's modified flag after its setup, so that the flag reports on the commands alone.
 */
#include "dialogs/Sim_Edit_Commands.h"

#include "costing/Qx3_ABC_Data.h"
#include "costing/Qx3_Object_Data.h"
#include "costing/Qx3_Process_Data.h"
#include "costing/ui/Cost_Distribution_Dialogs.h"
#include "costing/ui/Cost_Entry_Dialogs.h"
#include "dialogs/Sim_Process_Dialogs.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/ui/Sim_Detail_Dialogs.h"
#include "simulation/ui/Sim_Object_Dialogs.h"
#include "simulation/ui/Sim_Report_Dialogs.h"
#include "simulation/ui/Sim_Verification_Dialogs.h"
#include "tests/simulation/ui/Sim_Process_Fixture.h"

#include <functional>

namespace {

using namespace sim_process_test;

constexpr const char* propagate_question = "Do you want to propagate new cost values to Use level?";
// Marks a table row whose command must return without opening a dialog; the loops then queue no
// script and expect the run count to stay the same.
constexpr int no_dialog = 0;

using Edit_Commands = Process_Test;

// Which dialog "Edit Simulation Info" opens for each kind of element, and what it answers
// when that dialog is cancelled.
TEST_F(Edit_Commands, SimInfoOpensTheDialogOfTheElementsClass) {
    sim_test::Placed_Object& gear = place("Gear2", entity_kind);
    Branch_Flow& or_out = make_flow(fan_out, or_type);
    Branch_Flow& or_in = make_flow(fan_in, or_type);
    Branch_Flow& xor_in = make_flow(fan_in, xor_type);
    Branch_Flow& and_out = make_flow(fan_out, and_type);
    Branch_Flow& and_in = make_flow(fan_in, and_type);
    Branch_Flow& async_and_in = make_flow(fan_in, Qx3_Junction_Type::async_and);
    Qx_Ref<Qx3_UOB> process = weld->uob();
    Qx_Ref<Qx3_Referent> referent = project->create_referent(*flow->flow, process.get(), 0);
    struct Case {
        const char* name;
        Qx_Component* element;
        int dialog;
        int result;
    };
    // OR and XOR junctions use one dialog for both directions, while AND has 515 for fan-out and
    // 516 for fan-in, which async AND fan-in shares. The result column is the answer after Cancel:
    // 1 for process uses and junctions, but 0 for objects, so a caller can't read 1 as "something
    // was changed".
    const Case cases[] = {
        {"process use", weld, UOB_Sim_Info_Dialog::kResourceId, 1},
        {"OR fan-out", or_out.junction.get(), 513, 1},
        {"OR fan-in", or_in.junction.get(), 513, 1},
        {"XOR fan-out", flow->junction.get(), 514, 1},
        {"XOR fan-in", xor_in.junction.get(), 514, 1},
        {"AND fan-out", and_out.junction.get(), 515, 1},
        {"AND fan-in", and_in.junction.get(), 516, 1},
        {"async AND fan-in", async_and_in.junction.get(), 516, 1},
        {"object use", gear.use.get(), Sim_Entity_Dialog::kResourceId, 0},
        {"pool object", gear.object.get(), Sim_Entity_Dialog::kResourceId, 0},
        {"referent", referent.get(), no_dialog, 0},
        {"link", flow->links.front().get(), no_dialog, 0},
        {"diagram", flow->flow.get(), no_dialog, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The driver's record grows over the whole loop, so each row is judged by the difference
        // from this count.
        const std::size_t before = driver.dialogs_run().size();
        if (c.dialog != no_dialog) {
            driver.script(c.dialog, [](Dialog_Player& p) { p.click(IDCANCEL); });
        }
        EXPECT_EQ(edit_component_sim_info(*c.element, nullptr), c.result);
        const std::vector<int>& run = driver.dialogs_run();
        // Fatal on purpose: back() below needs a non-empty record, and a wrong count would make it
        // read the id of an earlier row.
        ASSERT_EQ(run.size(), before + (c.dialog != no_dialog ? 1 : 0));
        if (c.dialog != no_dialog) {
            EXPECT_EQ(run.back(), c.dialog);
        }
    }
}

// An object dialog's OK stores the record; Cancel stores nothing and the next run shows what
// was stored.
TEST_F(Edit_Commands, ObjectRecordsAreStoredOnlyAfterOk) {
    sim_test::Placed_Object& gear = place("Gear2", entity_kind);
    const std::string before = sim_test::stored_text(*gear.object);
    driver.script(Sim_Entity_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Sim_Object_Dialog::kAliasId, "Cog");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(edit_component_sim_info(*gear.use, nullptr), 0);
    // The whole stored text is compared, so a change to a field other than the alias would show up
    // too.
    EXPECT_EQ(sim_test::stored_text(*gear.object), before);

    driver.script(Sim_Entity_Dialog::kResourceId, [](Dialog_Player& p) {
        // Gear2 again, not Cog: the cancelled text was not kept in memory for the next run either.
        EXPECT_EQ(p.dialog().GetDlgItemText(Sim_Object_Dialog::kAliasId), "Gear2");
        p.type(Sim_Object_Dialog::kAliasId, "Cog");
        p.click(IDOK);
    });
    EXPECT_EQ(edit_component_sim_info(*gear.use, nullptr), 1);
    // The command was given the occurrence, yet the record is found on the pool object.
    EXPECT_NE(sim_test::stored_text(*gear.object).find("Cog"), std::string::npos);

    driver.script(Sim_Entity_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Sim_Object_Dialog::kAliasId), "Cog");
        p.click(IDCANCEL);
    });
    // Opened through the pool object this time, the dialog shows the alias that was entered
    // through the occurrence.
    EXPECT_EQ(edit_component_sim_info(*gear.object, nullptr), 0);
}

// An occurrence whose pool object is gone gives no record: nothing opens.
TEST_F(Edit_Commands, OccurrenceWithoutItsObjectOpensNothing) {
    EXPECT_FALSE(edit_sim_object_and_store(nullptr, *project, nullptr));
    EXPECT_TRUE(driver.dialogs_run().empty());
}

// The objects command stores only after the dialog reported a change.
TEST_F(Edit_Commands, ObjectsCommandStoresOnlyAfterAChange) {
    sim_test::Placed_Object& gear = place("Gear2", entity_kind);
    place("Press", location_kind);
    driver.script(UOB_Sim_Object_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(res_button::done); });
    // Done without an edit answers false, and the occurrence still has no stored text.
    EXPECT_FALSE(edit_element_sim_objects(*weld, nullptr));
    EXPECT_EQ(sim_test::stored_text(*gear.use), "<none>");

    driver.script(UOB_Sim_Object_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(UOB_Sim_Object_Dialog::kListId, 1);
        p.click(UOB_Sim_Object_Dialog::kRemoveId);
        p.click(res_button::done);
    });
    EXPECT_TRUE(edit_element_sim_objects(*weld, nullptr));
    EXPECT_EQ(weld_object_count(), 1);
    EXPECT_NE(sim_test::stored_text(*gear.use), "<none>");
}

class Cost_Commands : public Process_Test {
protected:
    // Reads the value class afresh from the component, so the propagation test sees what the
    // command left there rather than a copy taken earlier.
    static std::int32_t value_class_of(Qx_Component& c) {
        return read_process_abc_data_of(&c)->value_class();
    }
};

// The cost editor and its caption by element class; Cancel answers 0 and leaves the project
// as it was: an element without cost data gets none from being looked at.
TEST_F(Cost_Commands, EditorByClass) {
    sim_test::Placed_Object& gear = place("Gear2", entity_kind);
    Qx_Ref<Qx3_UOB> process = weld->uob();
    struct Case {
        const char* name;
        Qx_Component* element;
        int dialog;
        const char* caption;
    };
    // Process use, pool process and diagram share dialog 600 and differ in the caption only, which
    // is why the caption is checked as well as the id. The junction has no cost editor and must
    // answer 0 without opening one.
    const Case cases[] = {
        {"process use", weld, 600, "Process-Occurrence Cost / Value"},
        {"pool process", process.get(), 600, "Process Cost / Value"},
        {"diagram", flow->flow.get(), 600, "Diagram Cost / Value"},
        {"pool object", gear.object.get(), 602, "Object Cost / Value"},
        {"object use", gear.use.get(), 603, "Object-Occurrence Costing"},
        {"junction", flow->junction.get(), no_dialog, ""},
    };
    // Cleared after the setup, so the check in the loop reports only on the cost command.
    project->set_project_modified(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = driver.dialogs_run().size();
        if (c.dialog != no_dialog) {
            // Capturing the row by reference is fine because the script is played inside the
            // command call below, while c is still alive.
            driver.script(c.dialog, [&c](Dialog_Player& p) {
                EXPECT_EQ(p.dialog().GetCaption(), c.caption);
                EXPECT_EQ(p.dialog().GetDlgItemText(106), c.element->name_text());
                p.click(IDCANCEL);
            });
        }
        EXPECT_EQ(edit_component_cost(*c.element, nullptr), 0);
        EXPECT_EQ(driver.dialogs_run().size(), before + (c.dialog != no_dialog ? 1 : 0));
        EXPECT_FALSE(project->is_project_modified());
        // Catches a property use that was created merely to fill the dialog, which the modified
        // flag alone might not reveal.
        EXPECT_EQ(Qx3_ABC_Data::property_mixin_of(c.element)->find_use(Qx3_ABC_Data::property_name),
                  nullptr);
    }
}

// A pool process's new values reach its occurrences only when the user says Yes.
TEST_F(Cost_Commands, PoolProcessPropagatesOnYesOnly) {
    Qx_Ref<Qx3_UOB> process = weld->uob();
    const std::int32_t use_class = value_class_of(*weld);
    // If the occurrence started out as non-value-adding, the No and Yes passes would give the same
    // result and prove nothing.
    ASSERT_NE(use_class, Qx3_Process_Data::non_value_adding);
    // No has to come first: Yes changes the occurrence, and a later No would find it already
    // non-value-adding and fail. On the Yes pass the pool process already has the class from the
    // first pass, and it still reaches the occurrence.
    for (const int answer : {IDNO, IDYES}) {
        SCOPED_TRACE(answer == IDYES ? "Yes" : "No");
        driver.script(Process_Cost_Dialog::kResourceId, [](Dialog_Player& p) {
            p.click(Process_Cost_Dialog::kNonValueAddingId);
            p.click(IDOK);
        });
        driver.expect_message(propagate_question, answer);
        EXPECT_EQ(edit_component_cost(*process, nullptr), 1);
        // The pool process takes the new class under both answers; the question decides about the
        // occurrence alone.
        EXPECT_EQ(value_class_of(*process), Qx3_Process_Data::non_value_adding);
        EXPECT_EQ(value_class_of(*weld),
                  answer == IDYES ? Qx3_Process_Data::non_value_adding : use_class);
    }
}

TEST_F(Cost_Commands, ObjectCostIsStoredAfterOk) {
    sim_test::Placed_Object& gear = place("Gear2", entity_kind);
    driver.script(Object_Cost_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(Object_Cost_Dialog::kCostPerTimeId, "12.5");
        p.click(IDOK);
    });
    EXPECT_EQ(edit_component_cost(*gear.object, nullptr), 1);
    auto* mixin = Qx3_ABC_Data::property_mixin_of(gear.object.get());
    // Read back through the object's property mixin, so this compares the stored data and not the
    // text typed into the dialog.
    EXPECT_DOUBLE_EQ(read_object_abc_data(*mixin)->cost_per_unit_time, 12.5);
}

// The launchers title their dialog with the caption and change the values on OK only.
TEST_F(Cost_Commands, DistributionLaunchers) {
    double value = 1.0;
    driver.script(Constant_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Time Constant");
        p.click(IDCANCEL);
    });
    EXPECT_FALSE(run_constant_dialog(value, nullptr, "Time Constant"));
    EXPECT_DOUBLE_EQ(value, 1.0);
    double upper = 9.0;
    double lower = 1.0;
    driver.script(Uniform_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Cost Uniform");
        p.click(IDOK);
    });
    // Nothing was edited here, yet the launcher answers true: its answer follows the button,
    // unlike the objects command, which looks for a change.
    EXPECT_TRUE(run_uniform_dialog(upper, lower, nullptr, "Cost Uniform"));
    std::vector<double> values{2.0};
    driver.script(Discrete_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Values");
        p.click(IDOK);
    });
    EXPECT_TRUE(run_discrete_dialog(values, nullptr, "Values"));
    // The ids appear in the order of the calls: constant 606, uniform 609, discrete 612. The
    // cancelled constant dialog is recorded as well.
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{606, 609, 612}));
}

} // namespace

namespace {

// Opening each dialog and cancelling it, or verifying, leaves the project unmodified.
TEST_F(Edit_Commands, OpeningAndCancellingChangesNothing) {
    // One entity, one location and one resource are attached, so the process dialogs below open on
    // a mixed set of objects and not on an empty process.
    place("Disk", entity_kind);
    place("Lathe", location_kind);
    place("Op", resource_kind);
    Qx3_Process_Flow& diagram = *flow->flow;
    project->set_project_modified(false);
    struct Case {
        const char* name;
        int dialog;
        // Launchers take different arguments and return int or bool, so each row wraps its own
        // call. The lambdas capture by reference and must not outlive diagram, model and choice,
        // which are declared above the table for that reason.
        std::function<int()> open;
    };
    W_TList<Sim_Object> objects(true);
    // Passed by address to the options dialog, so it must live until the loop is done.
    int choice = Sim_Validation_Options_Dialog::kActiveOnlyId;
    Sim_Model model(diagram.id());
    const Case cases[] = {
        {"process simulation information", UOB_Sim_Info_Dialog::kResourceId,
         [&] { return edit_component_sim_info(*weld, nullptr); }},
        {"process objects", UOB_Sim_Object_Dialog::kResourceId,
         [&] { return edit_element_sim_objects(*weld, nullptr) ? 1 : 0; }},
        {"reports", Sim_Reports_Dialog::kResourceId,
         [&] {
             return run_and_delete_dialog(std::make_unique<Sim_Reports_Dialog>(diagram, nullptr));
         }},
        {"graphs", Sim_Graph_Dialog::kResourceId,
         [&] {
             return run_and_delete_dialog(
                 std::make_unique<Sim_Graph_Dialog>(diagram, model, nullptr));
         }},
        {"goals", Sim_Goals_Dialog::kResourceId,
         [&] {
             return run_and_delete_dialog(std::make_unique<Sim_Goals_Dialog>(diagram, nullptr));
         }},
        {"cost detailing", Sim_Detail_Cost_Dialog::kResourceId,
         [&] {
             return run_and_delete_dialog(
                 std::make_unique<Sim_Detail_Cost_Dialog>(diagram, nullptr));
         }},
        {"utilization detailing", Sim_Detail_Util_Dialog::kResourceId,
         [&] {
             return run_and_delete_dialog(
                 std::make_unique<Sim_Detail_Util_Dialog>(diagram, nullptr));
         }},
        {"capacity detailing", Sim_Detail_Capacity_Dialog::kResourceId,
         [&] {
             return run_and_delete_dialog(
                 std::make_unique<Sim_Detail_Capacity_Dialog>(diagram, nullptr));
         }},
        {"verification options", Sim_Validation_Dialog::kResourceId,
         [&] { return verify_simulation_model(nullptr, diagram); }},
        {"validation options", Sim_Validation_Options_Dialog::kResourceId,
         [&] {
             return run_and_delete_dialog(
                 std::make_unique<Sim_Validation_Options_Dialog>(nullptr, &choice));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.script(c.dialog, [](Dialog_Player& p) {
            // A dialog without a Cancel control can't be closed by a click, so the cancel command
            // is sent to it directly.
            if (p.dialog().control(IDCANCEL) != nullptr) {
                p.click(IDCANCEL);
            } else {
                p.dialog().CmCancel();
            }
        });
        (void)c.open();
        // The launcher's answer is ignored in this loop; what counts is that the right dialog ran
        // last and that the flag stayed clear.
        EXPECT_EQ(driver.dialogs_run().back(), c.dialog);
        EXPECT_FALSE(project->is_project_modified());
    }
    // A whole verification run, with its problems listed.
    driver.script(Sim_Validation_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    EXPECT_EQ(verify_simulation_model(nullptr, diagram), 1);
    EXPECT_NE(open_verification_results(), nullptr);
    // Closed before the last check, so that check covers opening and closing the results as well
    // as the run itself.
    close_verification_results();
    EXPECT_FALSE(project->is_project_modified());
}

} // namespace
