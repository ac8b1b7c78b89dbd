#pragma once

#include "model/Qx_List.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Visio_Generation_Dialog_Ids.h"
#include "shell/Component_List_Box.h"
#include "shell/Scroll_List_Horiz.h"

#include <cstdint>
#include <string>

class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_Project;
class UI3_Visio_Options;

// "Generate Visio Options": which top-level scenarios and OSTNs the Generate Visio command
// draws, and how it saves them. The four list boxes are unsorted, each with its id array.
// The caller's two result lists (owning, empty at the start) receive the diagrams in the order
// they were moved; they are the caller's to discard after IDCANCEL.
//
// IDOK: save_mode and generation_target hold the choice. save_mode is also stored by "...",
// and what Map Options changed stays after IDCANCEL.
class Visio_Generation_Dialog : public TDialog, public Scroll_List_Horiz {
public:
    static constexpr int kResourceId = visio_generation_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2264;
    static constexpr int kEligibleFlowsId = visio_generation_ids::kEligibleFlowsId;
    static constexpr int kChosenFlowsId = visio_generation_ids::kChosenFlowsId;
    static constexpr int kEligibleOstnsId = visio_generation_ids::kEligibleOstnsId;
    static constexpr int kChosenOstnsId = visio_generation_ids::kChosenOstnsId;
    static constexpr int kMoveToGenerateId = visio_generation_ids::kMoveToGenerateId;
    static constexpr int kMoveBackId = visio_generation_ids::kMoveBackId;
    static constexpr int kOneDocumentId = visio_generation_ids::kOneDocumentId;
    static constexpr int kDiagramNameId = visio_generation_ids::kDiagramNameId;
    static constexpr int kPrefixHexId = visio_generation_ids::kPrefixHexId;
    static constexpr int kVisioNameId = visio_generation_ids::kVisioNameId;
    static constexpr int kDoNotSaveId = visio_generation_ids::kDoNotSaveId;
    static constexpr int kTargetId = visio_generation_ids::kTargetId;
    static constexpr int kBrowseId = visio_generation_ids::kBrowseId;
    static constexpr int kMapOptionsId = visio_generation_ids::kMapOptionsId;
    static constexpr int kPathLimit = 255;

    Visio_Generation_Dialog(TWindow* parent, UI3_Visio_Options& options, Qx3_Project& project,
                            Qx_TList<Qx3_Process_Flow>& flows, Qx_TList<Qx3_OSTN>& ostns);

    bool EvInitDialog() override;
    void CmOk() override;

    void move_selected_to_generate();
    void move_selected_back();

    const Component_Id_Array& ids_of(int list_box_id) const;

private:
    // The mode of the checked radio button, asked in the order 0, 1, 3, 2; 4 when none is.
    std::int32_t save_mode_from_buttons() const;
    void enable_target();
    void browse_target();

    UI3_Visio_Options& options_;
    Qx3_Project& project_;
    Qx_TList<Qx3_Process_Flow>& flows_;
    Qx_TList<Qx3_OSTN>& ostns_;
    Component_Id_Array eligible_flow_ids_ = make_component_id_array();
    Component_Id_Array chosen_flow_ids_ = make_component_id_array();
    Component_Id_Array eligible_ostn_ids_ = make_component_id_array();
    Component_Id_Array chosen_ostn_ids_ = make_component_id_array();
};
