/*
 * Drives the dialog that lists diagram elements and opens further dialogs for the selected one.
 * The tests fill a list, queue scripts for the dialog and for the ones nested in it, and run it
 * until Done. Lines stand in the order of the list, so a line number is the position at which the
 * element was appended. The selected line decides which simulation buttons are enabled, and
 * returning from a nested dialog can rewrite that line.
 */
#include "dialogs/UI3_Edit_Comp_Dialog.h"

#include "dialogs/Edit_Junct_Dialog.h"
#include "dialogs/Sim_Process_Dialogs.h"
#include "simulation/ui/Sim_Junction_Dialogs.h"
#include "tests/dialogs/Element_Editor_Test_Support.h"

#include <string>

namespace {

using D = UI3_Edit_Comp_Dialog;

class Component_Edit_List : public Element_Editor_Test {
protected:
    // First is Sim Info, second is Objects. Both buttons are dereferenced, so this is for the flow
    // resource; the resource used for an OSTN has no Sim Info control.
    static std::pair<bool, bool> sim_buttons(Dialog_Player& p) {
        return {p.dialog().button(D::kSimInfoId)->IsWindowEnabled(),
                p.dialog().button(D::kObjectsId)->IsWindowEnabled()};
    }
};

// Which buttons a selected line enables.
TEST_F(Component_Edit_List, buttons_follow_the_selected_class) {
    Fan_Flow flow(*project);
    Qx_Ref<Qx3_Referent> referent = project->create_referent(*flow.flow, flow.uob.get(), 0);
    // The list is created with false and no references are added for it: flow and referent keep
    // the elements alive while the dialog runs.
    Qx_List elements(false);
    elements.append(flow.uses[0].get());
    elements.append(flow.fan_out.get());
    elements.append(referent.get());
    elements.append(flow.links[0].get());
    struct Row {
        const char* name;
        int line;
        std::pair<bool, bool> enabled;
    };
    const Row rows[] = {
        {"junction", 1, {true, false}},
        {"referent", 2, {false, false}},
        {"link", 3, {false, false}},
        {"process use", 0, {true, true}},
    };
    driver.script(D::kFlowResourceId, [&rows](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Edit");
        // Nothing has been clicked yet: the dialog itself selects the first line and sets the
        // buttons for it.
        EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndex(), 0);
        EXPECT_EQ(sim_buttons(p), (std::pair<bool, bool>{true, true}));
        save_dialog_picture(p.dialog(), "edit_flow_elements.png");
        for (const Row& row : rows) {
            SCOPED_TRACE(row.name);
            p.select(D::kListId, row.line);
            EXPECT_EQ(sim_buttons(p), row.enabled);
        }
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(elements, nullptr, D::kFlowResourceId)),
              IDOK);
}

// "&Sim Info" on a junction opens its logic dialog by its type and rewrites the line with the
// element's list label; "&Edit" goes through the dispatcher.
TEST_F(Component_Edit_List, sim_info_and_edit_reach_the_junction) {
    Fan_Flow flow(*project); // J1: Sync AND, fan-out
    Qx_List elements(false);
    elements.append(flow.uses[0].get());
    elements.append(flow.fan_out.get());
    // The nested dialogs are scripted before the run starts, since they open while the list
    // dialog's own script is still clicking.
    driver.script(Sim_Production_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    driver.script(Edit_Junct_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(979);
        p.click(IDOK);
    });
    driver.script(D::kFlowResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(list_lines(p.dialog(), D::kListId)[1], "J1");
        p.select(D::kListId, 1);
        p.click(D::kSimInfoId);
        // The line is rewritten even though the simulation dialog was cancelled. The edit below
        // turns it back to the short "J1", so the two commands label the same element differently.
        EXPECT_EQ(list_lines(p.dialog(), D::kListId)[1], "J1  [Fan Out]");
        // The rewritten line stays selected, so the Edit click that follows reaches the same
        // junction without another select.
        EXPECT_EQ(p.dialog().list_box(D::kListId)->GetSelIndex(), 1);
        p.click(D::kEditId);
        EXPECT_EQ(list_lines(p.dialog(), D::kListId)[1], "J1");
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(elements, nullptr, D::kFlowResourceId)),
              IDOK);
    // The simulation dialog was cancelled, so the change from Sync AND comes from the junction
    // dialog and has reached the model.
    EXPECT_EQ(flow.fan_out->type(), Qx3_Junction_Type::exclusive_or);
}

// On a process use "&Sim Info" opens its process simulation information and "&Objects..." its
// objects; "&Objects..." on a junction is refused.
TEST_F(Component_Edit_List, process_use_opens_its_simulation_dialogs) {
    Fan_Flow flow(*project);
    Qx_List elements(false);
    elements.append(flow.uses[0].get());
    elements.append(flow.fan_out.get());
    driver.script(UOB_Sim_Info_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    driver.script(UOB_Sim_Object_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(res_button::done); });
    driver.script(D::kFlowResourceId, [](Dialog_Player& p) {
        p.click(D::kSimInfoId);
        p.click(D::kObjectsId);
        p.select(D::kListId, 1);
        p.expect_message("No item selected.", IDOK);
        // The button is disabled for a junction, so the command is sent straight to the dialog to
        // reach the handler's own check.
        p.dialog().EvCommand(D::kObjectsId, BN_CLICKED);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(elements, nullptr, D::kFlowResourceId)),
              IDOK);
    // Dialogs are recorded in the order they start. UOB_Sim_Object_Dialog appears once, so the
    // refused command on the junction opened nothing.
    EXPECT_EQ(driver.dialogs_run(),
              (std::vector<int>{D::kFlowResourceId, UOB_Sim_Info_Dialog::kResourceId,
                                UOB_Sim_Object_Dialog::kResourceId}));
}

// An OSTN's list has neither simulation button; selecting changes nothing.
TEST_F(Component_Edit_List, the_ostn_list_has_no_simulation_buttons) {
    auto state = make_state("Ready");
    auto life = make_ostn(*state);
    Qx_List elements(false);
    elements.append(life.use.get());
    // Same dialog class, run on the base dialog's resource. Selecting a line must cope with the
    // simulation buttons being absent.
    driver.script(UI_Edit_Comp_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().control(D::kSimInfoId), nullptr);
        p.select(D::kListId, 0);
        p.click(D::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(
                  std::make_unique<D>(elements, nullptr, UI_Edit_Comp_Dialog::kResourceId)),
              IDOK);
}

} // namespace
