/*
 * Decides and carries out drags in the process-flow outline, and ties the outline's nodes to the
 * model. drop_action turns the dragged component and the target into a code. drop works out that
 * code again and makes the change on the flows and uses themselves, not on the nodes. is_valid
 * then compares a node's component with its parent's, which shows the nodes a change has left in
 * the wrong place. Flows and uses alternate from level to level, and child_components and
 * make_child_node supply the next one.
 */
#include "idef3/PF_Component_Node.h"

#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

namespace {

// Membership is tested by id in the list the diagram hands out. That list is owned here and freed
// on return, and no list counts as not listing the element.
bool diagram_lists(const Qx3_Diagram& diagram, std::uint32_t element_id) {
    const std::unique_ptr<Qx_List> elements = diagram.linkables(false);
    return elements && elements->find_by_id(element_id) != nullptr;
}

// Places a new use of the use's process in target, when the use stands in another flow.
void copy_use_to(Qx3_Uob_Use& use, Qx3_Process_Flow& target) {
    // A use without a flow copies nothing, as it is the use's own flow that places the copy.
    Qx_Ref<Qx3_Process_Flow> home = use.process_flow();
    if (home && home->id() != target.id()) {
        (void)home->place_use_copy(use, target); // refused for another kind or state: no change
    }
}

// Leaves the use's chosen decomposition empty, so that the flow leaving it is not kept as the
// use's shown decomposition.
void forget_chosen_decomposition(Qx3_Process_Flow& flow) {
    // Parent id 0 marks a top-level flow, which has no use to update. Call this before
    // set_parent_uob_use, because afterwards the flow no longer names the use it is leaving.
    if (flow.parent_use_id() == 0) {
        return;
    }
    Qx_Ref<Qx3_Linkable> parent = flow.project()->load_linkable(flow.parent_use_id());
    if (auto* use = element_as<Qx3_Uob_Use>(parent.get())) {
        use->set_chosen_decomposition(0);
    }
}

} // namespace

PF_Component_Node::PF_Component_Node(Qx_Component& component, Qx_Indented_Node* parent)
    : Qx_Component_Node(component, parent) {}

// drop_action relies on this answer before it casts a target node to PF_Component_Node.
bool PF_Component_Node::is_a(std::string_view name) const {
    return name == type_name || Qx_Component_Node::is_a(name);
}

// Only answers a code; drop makes the change. A use dragged onto a flow of another branch gives
// 10, or 15 with copy set, while a flow dragged onto a use gives 11. Pairs that fail a test keep
// no_drop.
int PF_Component_Node::drop_action(Qx_Indented_Node* target, bool copy) {
    Qx_Component& dragged = *component();
    auto* dragged_element = element_as<Qx3_Linkable>(&dragged);
    auto* dragged_flow = element_as<Qx3_Process_Flow>(&dragged);
    int code = no_drop;
    if (target != nullptr && target->is_a(type_name)) {
        Qx_Component& onto = *static_cast<PF_Component_Node*>(target)->component();
        // Ids are compared, so another node showing the same component is refused as well.
        if (onto.id() == dragged.id()) {
            return no_drop;
        }
        // Despite its name, this may be a linkable that is not a process use; drop narrows the
        // type where a code needs it.
        if (auto* use = element_as<Qx3_Linkable>(&onto)) {
            if (dragged_element != nullptr) {
                if (dragged_element->diagram_id() != use->diagram_id() &&
                    !element_lies_below_use(*use, *dragged_element)) {
                    code = move_use_beside_use;
                }
            } else if (dragged_flow != nullptr) {
                // A flow that contains the use, directly or further down, would become a
                // decomposition of its own content, and the tree would turn into a loop.
                if (!diagram_lists(*dragged_flow, use->id()) &&
                    !element_lies_in_or_below(*use, *dragged_flow)) {
                    code = make_decomposition;
                }
            }
        } else if (auto* flow = element_as<Qx3_Process_Flow>(&onto)) {
            if (dragged_element != nullptr) {
                // An element already in the flow has nowhere to go, and a use moved into a flow
                // beneath it would end up inside its own decomposition.
                if (!diagram_lists(*flow, dragged_element->id()) &&
                    !diagram_lies_below_use(*flow, *dragged_element)) {
                    code = move_use_to_flow;
                }
            } else if (dragged_flow != nullptr && !diagram_is_or_lies_below(*flow, *dragged_flow)) {
                code = merge_flows;
            }
        }
    } else if (dragged_flow != nullptr && dragged_flow->parent_use_id() != 0) {
        // Reached with no target or one that is not a process-flow node. A flow that is already
        // top-level gives no_drop.
        code = make_scenario;
    }
    // Copy alters just the two use moves; a flow dragged with copy set is still attached, merged
    // or detached itself.
    if (copy && code == move_use_to_flow) {
        code = copy_use_to_flow;
    } else if (copy && code == move_use_beside_use) {
        code = copy_use_beside_use;
    }
    return code;
}

int PF_Component_Node::drop(Qx_Indented_Node* target, bool copy) {
    // Computed afresh, so the refusals hold even when the caller did not ask drop_action first.
    const int code = drop_action(target, copy);
    if (code == no_drop) {
        return no_drop;
    }
    Qx_Component& dragged = *component();
    // Every code but the scenario one has a process-flow node as its target.
    Qx_Component* onto =
        code == make_scenario ? nullptr : static_cast<PF_Component_Node*>(target)->component();
    // drop_action has seen the kinds each code needs; a use in a process-flow tree is a
    // process use.
    auto* dragged_flow = element_as<Qx3_Process_Flow>(&dragged);
    // Narrower than the Qx3_Linkable test in drop_action, so this can be null under a copy code;
    // those cases then answer no_drop.
    auto* dragged_use = element_as<Qx3_Uob_Use>(&dragged);
    auto* onto_flow = element_as<Qx3_Process_Flow>(onto);
    auto* onto_use = element_as<Qx3_Uob_Use>(onto);
    switch (code) {
    case make_decomposition:
        if (dragged_flow == nullptr || onto_use == nullptr) {
            return no_drop;
        }
        // Must precede the new parent being set, since the old use is found through the flow's
        // current parent id.
        forget_chosen_decomposition(*dragged_flow);
        dragged_flow->set_parent_uob_use(onto_use);
        return code;
    case merge_flows:
        if (dragged_flow == nullptr || onto_flow == nullptr) {
            return no_drop;
        }
        dragged_flow->move_contents_to(*onto_flow);
        return code;
    case make_scenario:
        if (dragged_flow == nullptr) {
            return no_drop;
        }
        forget_chosen_decomposition(*dragged_flow);
        dragged_flow->set_parent_uob_use(nullptr);
        return code;
    case copy_use_to_flow:
        if (dragged_use == nullptr || onto_flow == nullptr) {
            return no_drop;
        }
        copy_use_to(*dragged_use, *onto_flow);
        return code;
    case copy_use_beside_use: {
        if (dragged_use == nullptr || onto_use == nullptr) {
            return no_drop;
        }
        Qx_Ref<Qx3_Process_Flow> flow = onto_use->process_flow();
        if (!flow) {
            return no_drop;
        }
        copy_use_to(*dragged_use, *flow);
        return code;
    }
    case move_use_to_flow: {
        // Moves take a linkable of whatever kind, whereas the copy cases insist on a process use.
        auto* moved = element_as<Qx3_Linkable>(&dragged);
        if (moved == nullptr || onto_flow == nullptr) {
            return no_drop;
        }
        move_element_to_flow(*moved, *onto_flow);
        return code;
    }
    case move_use_beside_use: {
        auto* moved = element_as<Qx3_Linkable>(&dragged);
        auto* beside = element_as<Qx3_Linkable>(onto);
        // The reference stays in scope through the move, keeping the flow pointer taken from it
        // usable. A diagram of another kind gives a null flow and so no_drop.
        Qx_Ref<Qx3_Diagram> diagram = beside != nullptr ? beside->diagram() : nullptr;
        auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
        if (moved == nullptr || flow == nullptr) {
            return no_drop;
        }
        move_element_to_flow(*moved, *flow);
        return code;
    }
    default:
        return no_drop;
    }
}

// The base test comes first because everything after it dereferences the component.
bool PF_Component_Node::is_valid() const {
    if (!Qx_Component_Node::is_valid()) {
        return false;
    }
    const Qx_Component& mine = *component();
    const Qx_Indented_Node* above = parent();
    // A root that is a diagram is valid only without a parent use, so a scenario that becomes a
    // decomposition loses its root node.
    if (above == nullptr) {
        const auto* diagram = element_as<Qx3_Diagram>(&mine);
        return diagram == nullptr || diagram->parent_use_id() == 0;
    }
    if (above->component() == nullptr) {
        return false;
    }
    const Qx_Component& theirs = *above->component();
    // With the node of use 7 above, a flow is valid while its parent use id is 7; once dropped on
    // use 9, it fails here.
    if (const auto* flow = element_as<Qx3_Process_Flow>(&mine);
        flow != nullptr && is_element<Qx3_Uob_Use>(&theirs)) {
        return flow->parent_use_id() == theirs.id();
    }
    if (const auto* use = element_as<Qx3_Uob_Use>(&mine);
        use != nullptr && is_element<Qx3_Process_Flow>(&theirs)) {
        return use->diagram_id() == theirs.id();
    }
    // Other pairings, such as a use directly under a use, do not arise from child_components.
    return false;
}

// Null means the component is neither a process use nor a process flow and has no children here.
std::unique_ptr<Qx_List> PF_Component_Node::child_components() {
    Qx_Component& mine = *component();
    if (auto* use = element_as<Qx3_Uob_Use>(&mine)) {
        return use->decompositions();
    }
    if (auto* flow = element_as<Qx3_Process_Flow>(&mine)) {
        return flow->uob_uses();
    }
    return nullptr;
}

// The text is taken from the component now, and a later rename does not reach it through this
// code. The caller owns the node, which already names this one as its parent.
std::unique_ptr<Qx_Indented_Node> PF_Component_Node::make_child_node(Qx_Component& child) {
    auto node = std::make_unique<PF_Component_Node>(child, this);
    node->set_text(child.name_text());
    return node;
}

Qx_Node_Compare PF_Component_Node::child_comparator() const {
    return node_list_order_flag() == alphabetical_order ? &compare_node_texts
                                                        : &compare_node_precedence;
}
