/*
 * Runs the dialog in which the user picks diagrams for a Visio drawing run and decides how the
 * results are saved. EvInitDialog fills the two eligible lists from the project and sets the radio
 * buttons and target field from the options object. The move handlers then shift ids between
 * eligible and chosen boxes, passing along a loader and the caller's result list for that kind of
 * diagram. Nearly every decision about saving goes through save_mode_from_buttons, which browsing
 * and CmOk both call. CmOk validates the target and the stencil file before it stores the target
 * and closes the window.
 */
#include "visio/ui/Visio_Generation_Dialog.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_File_Helpers.h"
#include "options/UI3_Visio_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Help_Topic.h"
#include "visio/ui/VISIO_Export_Map_Dialog.h"

#include <array>
#include <string>
#include <string_view>

namespace {

using Options = UI3_Visio_Options;

constexpr const char* kWarning = "Warning";
constexpr const char* kTargetEmpty = "Target Path Empty";
constexpr const char* kWantFolder =
    "Please specify a directory instead of file name for your selected save option.";
constexpr const char* kWantFile = "Please give a *.vsd file name for your selected save option.";
constexpr const char* kNoStencil =
    "Stencil file does not exist.  Select Map Options and specify a stencil file";
constexpr std::string_view kDrawingExtension = ".vsd";
constexpr const char* kDrawingName = "*.vsd";
constexpr const char* kDrawingFilter = "Visio Workspace File Format(*.vsd);*.vsd;Any File(*.*);*.*";

// Ties a radio button to the save mode it stands for. The do-not-save button has no entry in the
// table, because both lookups fall back to it when nothing matches.
struct Mode_Button {
    int id;
    std::int32_t mode;
};
// The order in which the buttons are asked.
constexpr std::array kModeButtons = std::to_array<Mode_Button>({
    {Visio_Generation_Dialog::kOneDocumentId, Options::one_document},
    {Visio_Generation_Dialog::kDiagramNameId, Options::diagram_name},
    {Visio_Generation_Dialog::kVisioNameId, Options::visio_name},
    {Visio_Generation_Dialog::kPrefixHexId, Options::prefix_and_hex},
});

void warn(const char* text) {
    static_cast<void>(MessageBox(nullptr, text, kWarning, MB_OK | MB_ICONWARNING));
}

} // namespace

// The options, project and both result lists are held by reference, so they must outlive the
// dialog.
Visio_Generation_Dialog::Visio_Generation_Dialog(TWindow* parent, UI3_Visio_Options& options,
                                                 Qx3_Project& project,
                                                 Qx_TList<Qx3_Process_Flow>& flows,
                                                 Qx_TList<Qx3_OSTN>& ostns)
    : TDialog(parent, kResourceId), options_(options), project_(project), flows_(flows),
      ostns_(ostns) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kMoveToGenerateId, [this] { move_selected_to_generate(); });
    on_command(kMoveBackId, [this] { move_selected_back(); });
    on_command(kBrowseId, [this] { browse_target(); });
    on_command(kMapOptionsId, [this] {
        static_cast<void>(VISIO_Export_Map_Dialog(Parent(), options_).Execute());
    });
    // Any of the five radio buttons can switch to or away from do-not-save, so each one refreshes
    // the target controls.
    for (const int id :
         {kOneDocumentId, kDiagramNameId, kPrefixHexId, kVisioNameId, kDoNotSaveId}) {
        on_command(static_cast<unsigned>(id), [this] { enable_target(); });
    }
}

bool Visio_Generation_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    edit(kTargetId)->LimitText(kPathLimit);
    // LimitText restricts only what the user types, not text set by code, so the stored path is
    // cut to the same 255 characters here.
    SetDlgItemText(kTargetId, options_.generation_target.substr(0, kPathLimit).c_str());
    int checked = kDoNotSaveId;
    for (const Mode_Button& entry : kModeButtons) {
        if (entry.mode == options_.save_mode) {
            checked = entry.id;
        }
    }
    button(checked)->SetCheck(BF_CHECKED);
    // One-document mode starts from the "*.vsd" pattern in place of the stored target.
    if (checked == kOneDocumentId) {
        SetDlgItemText(kTargetId, kDrawingName);
    }
    fill_component_list_box(*this, eligible_flow_ids_, project_.list_process_flows(true),
                            kEligibleFlowsId);
    fill_component_list_box(*this, eligible_ostn_ids_, project_.list_ostns(true), kEligibleOstnsId);
    update_horizontal_extent(*this, kEligibleFlowsId);
    update_horizontal_extent(*this, kEligibleOstnsId);
    // Has to follow the SetCheck above, since it reads the do-not-save button's state.
    enable_target();
    return true;
}

// An id other than the three listed yields the eligible flows array.
const Component_Id_Array& Visio_Generation_Dialog::ids_of(int list_box_id) const {
    switch (list_box_id) {
    case kChosenFlowsId:
        return chosen_flow_ids_;
    case kEligibleOstnsId:
        return eligible_ostn_ids_;
    case kChosenOstnsId:
        return chosen_ostn_ids_;
    default:
        return eligible_flow_ids_;
    }
}

void Visio_Generation_Dialog::move_selected_to_generate() {
    move_to_chosen(
        *this, {kEligibleFlowsId, eligible_flow_ids_}, {kChosenFlowsId, chosen_flow_ids_},
        [this](std::uint32_t id) { return project_.load_process_flow(id); }, flows_);
    move_to_chosen(
        *this, {kEligibleOstnsId, eligible_ostn_ids_}, {kChosenOstnsId, chosen_ostn_ids_},
        [this](std::uint32_t id) { return project_.load_ostn(id); }, ostns_);
}

// Mirrors move_selected_to_generate with source and destination swapped: the chosen box comes
// first here.
void Visio_Generation_Dialog::move_selected_back() {
    move_from_chosen(
        *this, {kChosenFlowsId, chosen_flow_ids_}, {kEligibleFlowsId, eligible_flow_ids_},
        [this](std::uint32_t id) { return project_.load_process_flow(id); }, flows_);
    move_from_chosen(
        *this, {kChosenOstnsId, chosen_ostn_ids_}, {kEligibleOstnsId, eligible_ostn_ids_},
        [this](std::uint32_t id) { return project_.load_ostn(id); }, ostns_);
}

std::int32_t Visio_Generation_Dialog::save_mode_from_buttons() const {
    for (const Mode_Button& mode : kModeButtons) {
        if (const TButton* radio = button(mode.id); radio != nullptr && radio->GetCheck() != 0) {
            return mode.mode;
        }
    }
    return Options::do_not_save;
}

void Visio_Generation_Dialog::enable_target() {
    const TButton* do_not_save = button(kDoNotSaveId);
    // If the button can't be found, the target controls stay enabled.
    const bool enabled = do_not_save == nullptr || do_not_save->GetCheck() == BF_UNCHECKED;
    EnableCtl(kTargetId, enabled);
    EnableCtl(kBrowseId, enabled);
}

void Visio_Generation_Dialog::browse_target() {
    options_.save_mode = save_mode_from_buttons();
    if (options_.save_mode == Options::one_document) {
        Open_File_Info info(this);
        info.set_file_name(kDrawingName);
        info.set_filter(kDrawingFilter);
        if (info.show_open()) {
            SetDlgItemText(kTargetId, info.file_name().c_str());
        }
        return;
    }
    // The folder picker starts from the text now in the target field, and cancelling leaves that
    // text alone.
    Folder_Request request;
    request.folder = GetDlgItemText(kTargetId);
    if (BrowseForFolder(this, request)) {
        SetDlgItemText(kTargetId, request.folder.c_str());
    }
}

void Visio_Generation_Dialog::CmOk() {
    const std::int32_t mode = save_mode_from_buttons();
    options_.save_mode = mode;
    const std::string target = GetDlgItemText(kTargetId).substr(0, kPathLimit);
    const bool has_extension = target.rfind(kDrawingExtension) != std::string::npos;
    const bool per_diagram = mode == Options::diagram_name || mode == Options::prefix_and_hex ||
                             mode == Options::visio_name;
    // Tested before the extension, so an empty one-document target reports the missing path rather
    // than the missing file name. Do-not-save accepts an empty target and passes both extension
    // tests too.
    if (target.empty() && mode != Options::do_not_save) {
        warn(kTargetEmpty);
        FocusCtl(kTargetId);
        return;
    }
    if (has_extension && per_diagram) {
        warn(kWantFolder);
        return;
    }
    // With "C:\out" as target, has_extension is false: one_document stops here with kWantFile,
    // while diagram_name carries on to the stencil check.
    if (!has_extension && mode == Options::one_document) {
        warn(kWantFile);
        return;
    }
    // Applies to every mode, do-not-save included. Focus moves to the Map Options button, where
    // the stencil can be set.
    if (file_exists(options_.stencil_file) == 0) {
        warn(kNoStencil);
        FocusCtl(kMapOptionsId);
        return;
    }
    // Reached only when all checks pass. An earlier return keeps the dialog open with the old
    // generation_target, although save_mode has already been updated.
    options_.generation_target = target;
    CloseWindow(IDOK);
}
