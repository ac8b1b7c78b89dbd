#include "idef3/PF_Component_Node.h"

#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

namespace {

bool is_flow(const Qx_Component& component) {
    return component.is_a(Qx3_Process_Flow::type_name);
}

bool is_use(const Qx_Component& component) {
    return component.is_a(Qx3_Uob_Use::type_name);
}

Qx3_Project& project_of(const Qx_Component& component) {
    return *static_cast<Qx3_Project*>(component.project());
}

bool diagram_lists(const Qx3_Diagram& diagram, std::uint32_t element_id) {
    const std::unique_ptr<Qx_List> elements = diagram.linkables(false);
    return elements && elements->find_by_id(element_id) != nullptr;
}

// Places a new use of the use's process in target, when the use stands in another flow.
void copy_use_to(Qx3_Uob_Use& use, Qx3_Process_Flow& target) {
    Qx_Ref<Qx3_Process_Flow> home = use.process_flow();
    if (home && home->id() != target.id()) {
        (void)home->place_use_copy(use, target);
    }
}

// Leaves the use's chosen decomposition empty, so that the flow leaving it is not kept as the
// use's shown decomposition.
void forget_chosen_decomposition(Qx3_Process_Flow& flow) {
    if (flow.parent_use_id() == 0) {
        return;
    }
    Qx_Ref<Qx3_Linkable> parent = project_of(flow).load_linkable(flow.parent_use_id());
    if (parent && is_use(*parent)) {
        static_cast<Qx3_Uob_Use&>(*parent).set_chosen_decomposition(0);
    }
}

} // namespace

PF_Component_Node::PF_Component_Node(Qx_Component& component, Qx_Indented_Node* parent)
    : Qx_Component_Node(component, parent) {}

bool PF_Component_Node::is_a(std::string_view name) const {
    return name == type_name || Qx_Component_Node::is_a(name);
}

int PF_Component_Node::drop_action(Qx_Indented_Node* target, bool copy) {
    Qx_Component& dragged = *component();
    int code = no_drop;
    if (target != nullptr && target->is_a(type_name)) {
        Qx_Component& onto = *static_cast<PF_Component_Node*>(target)->component();
        if (onto.id() == dragged.id()) {
            return no_drop;
        }
        if (onto.is_a(Qx3_Linkable::type_name)) {
            auto& use = static_cast<Qx3_Linkable&>(onto);
            if (dragged.is_a(Qx3_Linkable::type_name)) {
                auto& moved = static_cast<Qx3_Linkable&>(dragged);
                if (moved.diagram_id() != use.diagram_id() && !element_lies_below_use(use, moved)) {
                    code = move_use_beside_use;
                }
            } else if (is_flow(dragged)) {
                auto& flow = static_cast<Qx3_Process_Flow&>(dragged);
                if (!diagram_lists(flow, use.id()) && !element_lies_in_or_below(use, flow)) {
                    code = make_decomposition;
                }
            }
        } else if (is_flow(onto)) {
            auto& flow = static_cast<Qx3_Process_Flow&>(onto);
            if (dragged.is_a(Qx3_Linkable::type_name)) {
                auto& moved = static_cast<Qx3_Linkable&>(dragged);
                if (!diagram_lists(flow, moved.id()) && !diagram_lies_below_use(flow, moved)) {
                    code = move_use_to_flow;
                }
            } else if (is_flow(dragged) &&
                       !diagram_is_or_lies_below(flow, static_cast<Qx3_Diagram&>(dragged))) {
                code = merge_flows;
            }
        }
    } else if (is_flow(dragged) && static_cast<Qx3_Process_Flow&>(dragged).parent_use_id() != 0) {
        code = make_scenario;
    }
    if (copy && code == move_use_to_flow) {
        code = copy_use_to_flow;
    } else if (copy && code == move_use_beside_use) {
        code = copy_use_beside_use;
    }
    return code;
}

int PF_Component_Node::drop(Qx_Indented_Node* target, bool copy) {
    const int code = drop_action(target, copy);
    if (code == no_drop) {
        return no_drop;
    }
    Qx_Component& dragged = *component();
    // Every code but the scenario one has a process-flow node as its target.
    Qx_Component* onto =
        code == make_scenario ? nullptr : static_cast<PF_Component_Node*>(target)->component();
    switch (code) {
    case make_decomposition: {
        auto& flow = static_cast<Qx3_Process_Flow&>(dragged);
        forget_chosen_decomposition(flow);
        flow.set_parent_uob_use(static_cast<Qx3_Uob_Use*>(onto));
        return code;
    }
    case merge_flows:
        static_cast<Qx3_Process_Flow&>(dragged).move_contents_to(
            static_cast<Qx3_Process_Flow&>(*onto));
        return code;
    case make_scenario: {
        auto& flow = static_cast<Qx3_Process_Flow&>(dragged);
        forget_chosen_decomposition(flow);
        flow.set_parent_uob_use(nullptr);
        return code;
    }
    case copy_use_to_flow:
        if (!is_use(dragged)) {
            return no_drop;
        }
        copy_use_to(static_cast<Qx3_Uob_Use&>(dragged), static_cast<Qx3_Process_Flow&>(*onto));
        return code;
    case copy_use_beside_use: {
        if (!is_use(dragged) || !is_use(*onto)) {
            return no_drop;
        }
        Qx_Ref<Qx3_Process_Flow> flow = static_cast<Qx3_Uob_Use*>(onto)->process_flow();
        if (!flow) {
            return no_drop;
        }
        copy_use_to(static_cast<Qx3_Uob_Use&>(dragged), *flow);
        return code;
    }
    case move_use_to_flow:
        move_element_to_flow(static_cast<Qx3_Linkable&>(dragged),
                             static_cast<Qx3_Process_Flow&>(*onto));
        return code;
    case move_use_beside_use: {
        Qx_Ref<Qx3_Diagram> flow = static_cast<Qx3_Linkable*>(onto)->diagram();
        if (!flow || !flow->is_a(Qx3_Process_Flow::type_name)) {
            return no_drop;
        }
        move_element_to_flow(static_cast<Qx3_Linkable&>(dragged),
                             static_cast<Qx3_Process_Flow&>(*flow));
        return code;
    }
    default:
        return no_drop;
    }
}

bool PF_Component_Node::is_valid() const {
    if (!Qx_Component_Node::is_valid()) {
        return false;
    }
    const Qx_Component& mine = *component();
    const Qx_Indented_Node* above = parent();
    if (above == nullptr) {
        return !mine.is_a(Qx3_Diagram::type_name) ||
               static_cast<const Qx3_Diagram&>(mine).parent_use_id() == 0;
    }
    if (!above->is_a(Qx_Component_Node::type_name)) {
        return false;
    }
    const Qx_Component& theirs = *static_cast<const Qx_Component_Node*>(above)->component();
    if (is_flow(mine) && is_use(theirs)) {
        return static_cast<const Qx3_Process_Flow&>(mine).parent_use_id() == theirs.id();
    }
    if (is_use(mine) && is_flow(theirs)) {
        return static_cast<const Qx3_Uob_Use&>(mine).diagram_id() == theirs.id();
    }
    return false;
}

std::unique_ptr<Qx_List> PF_Component_Node::child_components() {
    Qx_Component& mine = *component();
    if (is_use(mine)) {
        return static_cast<Qx3_Uob_Use&>(mine).decompositions();
    }
    if (is_flow(mine)) {
        return static_cast<Qx3_Process_Flow&>(mine).uob_uses();
    }
    return nullptr;
}

std::unique_ptr<Qx_Indented_Node> PF_Component_Node::make_child_node(Qx_Component& child) {
    auto node = std::make_unique<PF_Component_Node>(child, this);
    node->set_text(child.name_text());
    return node;
}

Qx_Node_Compare PF_Component_Node::child_comparator() const {
    return node_list_order_flag() == alphabetical_order ? &compare_node_texts
                                                        : &compare_node_precedence;
}
