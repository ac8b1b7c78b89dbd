/*
 * Lets the user pick process flows and OSTNs for SVG output, along with a target folder and a
 * naming mode. Each kind has an eligible and a chosen list box, each paired with a vector of ids.
 * Add and Remove hand these pairs, a loader and the caller's chosen list to shared helpers. The
 * chosen lists are therefore worked on during the dialog, while the options record is written only
 * in CmOk.
 */
#include "publish/ui/SVG_Generation_Dialog.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "options/UI3_SVG_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Scroll_List_Horiz.h"

#include <memory>

// The options, the project and both chosen lists are kept by reference and have to outlive the
// dialog.
SVG_Generation_Dialog::SVG_Generation_Dialog(TWindow* parent, UI3_SVG_Options& options,
                                             Qx3_Project& project, Qx_List& chosen_flows,
                                             Qx_List& chosen_ostns)
    : TDialog(parent, kResourceId), options_(options), project_(project),
      chosen_flows_(chosen_flows), chosen_ostns_(chosen_ostns) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kBrowseFolderId, [this] { browse_target_folder(); });
    on_command(kAddId, [this] { add_selected(); });
    on_command(kRemoveId, [this] { remove_selected(); });
}

bool SVG_Generation_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kTargetPathId)->LimitText(kPathLimit);
    SetDlgItemText(kTargetPathId, options_.target_path.c_str());
    // Any mode other than name_by_diagram shows as the prefix button, so exactly one of the two
    // starts checked.
    const bool by_name = options_.naming_mode == UI3_SVG_Options::name_by_diagram;
    button(kDiagramNameId)->SetCheck(by_name ? BF_CHECKED : BF_UNCHECKED);
    button(kPrefixId)->SetCheck(by_name ? BF_UNCHECKED : BF_CHECKED);
    // Emptied before the fill so that no ids from an earlier one remain beside the new list box
    // entries.
    eligible_flow_ids_.clear();
    fill_component_list_box(*this, eligible_flow_ids_, project_.list_process_flows(true),
                            kEligibleFlowsId);
    Scroll_List_Horiz::update_horizontal_extent(*this, kEligibleFlowsId);
    eligible_ostn_ids_.clear();
    fill_component_list_box(*this, eligible_ostn_ids_, project_.list_ostns(true), kEligibleOstnsId);
    Scroll_List_Horiz::update_horizontal_extent(*this, kEligibleOstnsId);
    return true;
}

void SVG_Generation_Dialog::add_selected() {
    // The lambda's declared return type turns a loaded flow into a component reference, which lets
    // the same helper serve flows and OSTNs.
    move_to_chosen(
        *this, {kEligibleFlowsId, eligible_flow_ids_}, {kChosenFlowsId, chosen_flow_ids_},
        [this](std::uint32_t id) -> Qx_Ref<Qx_Component> { return project_.load_process_flow(id); },
        chosen_flows_);
    move_to_chosen(
        *this, {kEligibleOstnsId, eligible_ostn_ids_}, {kChosenOstnsId, chosen_ostn_ids_},
        [this](std::uint32_t id) -> Qx_Ref<Qx_Component> { return project_.load_ostn(id); },
        chosen_ostns_);
}

// The mirror of add_selected: source and destination pairs are swapped, while the loader and the
// chosen list stay the same.
void SVG_Generation_Dialog::remove_selected() {
    move_from_chosen(
        *this, {kChosenFlowsId, chosen_flow_ids_}, {kEligibleFlowsId, eligible_flow_ids_},
        [this](std::uint32_t id) -> Qx_Ref<Qx_Component> { return project_.load_process_flow(id); },
        chosen_flows_);
    move_from_chosen(
        *this, {kChosenOstnsId, chosen_ostn_ids_}, {kEligibleOstnsId, eligible_ostn_ids_},
        [this](std::uint32_t id) -> Qx_Ref<Qx_Component> { return project_.load_ostn(id); },
        chosen_ostns_);
}

void SVG_Generation_Dialog::browse_target_folder() {
    Folder_Request request;
    request.folder = GetDlgItemText(kTargetPathId);
    if (BrowseForFolder(this, request)) {
        SetDlgItemText(kTargetPathId, request.folder.c_str());
    }
}

void SVG_Generation_Dialog::CmOk() {
    const std::string target = GetDlgItemText(kTargetPathId);
    if (target.empty()) {
        static_cast<void>(MessageBox(nullptr, "Target Path Empty", "Warning", MB_OK));
        FocusCtl(kTargetPathId);
        // Leaves before anything is stored, so the path and naming mode in the record keep their
        // values and the dialog stays open.
        return;
    }
    options_.target_path = target;
    options_.naming_mode = button(kDiagramNameId)->GetCheck() == BF_CHECKED
                               ? UI3_SVG_Options::name_by_diagram
                               : UI3_SVG_Options::name_by_prefix_and_id;
    // The base class ends the dialog, so this comes after the controls have been read and stored.
    TDialog::CmOk();
}
