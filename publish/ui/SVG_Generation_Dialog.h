#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/SVG_Generation_Dialog_Ids.h"
#include "shell/Component_List_Box.h"

class Qx_List;
class Qx3_Project;
class UI3_SVG_Options;

// "Generate SVG Options" (653): the folder and the file naming of the SVG files, and the
// top-level process flows and OSTNs to write, moved between the eligible lists and the lists
// to generate. The moves keep the caller's two lists of chosen diagrams in step with the lists
// to generate; the caller reads them after OK and ignores them after Cancel. OK with an empty
// path warns and stays open; otherwise it stores the path and the naming. Cancel leaves the
// record as it was; a folder chooser closed without a choice leaves the path field as it was.
class SVG_Generation_Dialog : public TDialog {
public:
    static constexpr int kResourceId = svg_generation_ids::kResourceId;
    static constexpr int kEligibleFlowsId = svg_generation_ids::kEligibleFlowsId;
    static constexpr int kChosenFlowsId = svg_generation_ids::kChosenFlowsId;
    static constexpr int kEligibleOstnsId = svg_generation_ids::kEligibleOstnsId;
    static constexpr int kChosenOstnsId = svg_generation_ids::kChosenOstnsId;
    static constexpr int kAddId = svg_generation_ids::kAddId;
    static constexpr int kRemoveId = svg_generation_ids::kRemoveId;
    static constexpr int kDiagramNameId = svg_generation_ids::kDiagramNameId;
    static constexpr int kPrefixId = svg_generation_ids::kPrefixId;
    static constexpr int kTargetPathId = svg_generation_ids::kTargetPathId;
    static constexpr int kBrowseFolderId = svg_generation_ids::kBrowseFolderId;
    static constexpr unsigned kHelpContext = 1157;
    static constexpr int kPathLimit = 255;

    SVG_Generation_Dialog(TWindow* parent, UI3_SVG_Options& options, Qx3_Project& project,
                          Qx_List& chosen_flows, Qx_List& chosen_ostns);

    bool EvInitDialog() override;
    void CmOk() override;

    // "&>>": the selected eligible diagrams go to the ends of the lists to generate.
    void add_selected();
    // "&<<": the selected diagrams to generate go back to the ends of the eligible lists.
    void remove_selected();
    void browse_target_folder();

private:
    UI3_SVG_Options& options_;
    Qx3_Project& project_;
    Qx_List& chosen_flows_;
    Qx_List& chosen_ostns_;
    Component_Id_Array eligible_flow_ids_ = make_component_id_array();
    Component_Id_Array chosen_flow_ids_ = make_component_id_array();
    Component_Id_Array eligible_ostn_ids_ = make_component_id_array();
    Component_Id_Array chosen_ostn_ids_ = make_component_id_array();
};
