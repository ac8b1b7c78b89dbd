#pragma once

#include "model/Qx_Indented_Node.h"

#include <memory>
#include <string_view>

class Qx3_Process_Flow;
class Qx3_Uob_Use;

// A node of the process-flow outline: a process flow (its children are its process uses) or a
// process use (its children are the flows that decompose it). Dragging nodes onto others
// moves or copies uses between flows, makes a flow the decomposition of a use, merges flows
// or makes a decomposition a top-level scenario.
class PF_Component_Node : public Qx_Component_Node {
public:
    static constexpr std::string_view type_name = "PF_Component_Node";

    // Drop codes.
    static constexpr int no_drop = 0;
    static constexpr int move_use_to_flow = 10;
    static constexpr int make_decomposition = 11;
    static constexpr int move_use_beside_use = 12;
    static constexpr int merge_flows = 13;
    static constexpr int make_scenario = 14;
    static constexpr int copy_use_to_flow = 15;
    static constexpr int copy_use_beside_use = 16;

    PF_Component_Node(Qx_Component& component, Qx_Indented_Node* parent);

    int drop_action(Qx_Indented_Node* target, bool copy) override;
    int drop(Qx_Indented_Node* target, bool copy) override;
    std::string_view class_name() const override { return type_name; }
    bool is_a(std::string_view name) const override;
    // A node stops being valid when its component is deleted or no longer stands where the
    // node stands (a use moved to another flow, a flow attached elsewhere).
    bool is_valid() const override;
    std::unique_ptr<Qx_List> child_components() override;
    std::unique_ptr<Qx_Indented_Node> make_child_node(Qx_Component& component) override;
    Qx_Node_Compare child_comparator() const override;
};
