/*
 * Builds the root rows of a process-flow outline and numbers diagram elements for precedence
 * order. fill adds the top-level flows that have no root yet and, if the flag asks for precedence,
 * rebuilds the number table by walking each root's flow. That walk takes diagrams from a queue,
 * routes each one and gathers its element ids, while decompositions found on the way join the
 * queue's end. The sort then compares the numbers in the table. The flag and the table are shared
 * by all lists, so making or computing one list affects the order of the others.
 */
#include "idef3/Component_Node_List.h"

#include "idef3/PF_Component_Node.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/W_TStack.h"

#include <set>
#include <unordered_map>
#include <unordered_set>

namespace {

constexpr int stack_capacity = 50;
constexpr int stack_grow_step = 50;

// Program-wide: the order flag and the precedence table (element id to order number).
std::uint8_t order_flag = alphabetical_order;

std::unordered_map<std::uint32_t, std::int32_t>& precedence_table() {
    static std::unordered_map<std::uint32_t, std::int32_t> table;
    return table;
}

// Filter for retain_if: a diagram with a parent use is a decomposition and belongs below that use,
// so it is dropped from the root candidates.
bool keeps_top_level(const Qx_Component* component, const void* /*unused*/) {
    const auto* diagram = element_as<Qx3_Diagram>(component);
    return diagram == nullptr || diagram->parent_use_id() == 0;
}

bool is_attached_referent(const Qx3_Linkable& component) {
    const auto* referent = element_as<Qx3_Referent>(&component);
    return referent != nullptr && referent->attached_element_id() != 0;
}

int incoming_count(const Qx3_Linkable& component) {
    return component.incoming_link_ids().used();
}

// Takes out of list the first element with the greatest row.
Qx3_Routed_Elmt* take_lowest_placed(W_TList<Qx3_Routed_Elmt>& list) {
    // The strict comparison keeps the earlier of two equal rows: of rows 2, 5, 5 the first 5 is
    // taken. remove_after needs the node in front of the best one, so before_best trails behind;
    // it is null when the best is the head.
    W_TNode<Qx3_Routed_Elmt>* best = nullptr;
    W_TNode<Qx3_Routed_Elmt>* before_best = nullptr;
    W_TNode<Qx3_Routed_Elmt>* before = nullptr;
    for (W_TNode<Qx3_Routed_Elmt>* node = list.head(); node != nullptr; node = node->next) {
        if (best == nullptr || node->item->row > best->item->row) {
            best = node;
            before_best = before;
        }
        before = node;
    }
    return best == nullptr ? nullptr : list.remove_after(before_best);
}

// One diagram's walk: what has been visited and how many inputs each join has had.
struct Diagram_Walk {
    Qx_List& queue;
    std::set<std::uint32_t>& queued;
    Id_Array& ids;
    // Holds component ids, as reached does, while pushed holds the serials of routed elements.
    std::unordered_set<std::uint32_t> visited;
    std::unordered_set<std::uint32_t> pushed;
    std::unordered_map<std::uint32_t, int> reached;
    W_TStack<Qx3_Routed_Elmt*> stack{stack_capacity, stack_grow_step};

    // Takes over one reference from the caller: a refused diagram has it dropped here, an accepted
    // one hands it to the queue, which owns its entries.
    void enqueue(Qx3_Diagram* diagram) {
        // A diagram that decomposes an element inside itself would be walked without end.
        if (diagram == nullptr || !queued.insert(diagram->id()).second) {
            Qx_Ref<Qx3_Diagram>::adopt(diagram).reset();
            return;
        }
        queue.append(diagram);
    }

    // Each diagram is taken out of the list, so its reference passes to enqueue instead of staying
    // with the list. A null list counts as empty.
    template <class T> void enqueue_all(std::unique_ptr<Qx_TList<T>> diagrams) {
        while (diagrams && diagrams->count() > 0) {
            enqueue(diagrams->remove_at(0));
        }
    }

    // The first call for a component records its id and queues its decompositions; later calls do
    // nothing. This lets walk_diagram end with a sweep over all linkables without recording one
    // twice.
    void visit(Qx3_Linkable& component) {
        if (!visited.insert(component.id()).second) {
            return;
        }
        ids.add(component.id());
        if (auto* use = element_as<Qx3_Uob_Use>(&component)) {
            if (use->has_decomposition()) {
                enqueue_all(use->decompositions());
            }
        } else if (auto* state_use = element_as<Qx3_State_Use>(&component)) {
            enqueue_all(state_use->decompositions());
        }
    }

    void push(Qx3_Routed_Elmt* element) {
        if (pushed.insert(element->serial()).second) {
            stack.push(element);
        }
    }

    // Empties the list. The greatest row is pushed first because the stack gives back the last one
    // pushed: rows 1, 3, 2 are pushed as 3, 2, 1 and visited as 1, 2, 3.
    void push_in_row_order(W_TList<Qx3_Routed_Elmt>& elements) {
        while (Qx3_Routed_Elmt* element = take_lowest_placed(elements)) {
            push(element);
        }
    }

    // A successor with several inputs is pushed once the last of them has arrived.
    void release(Qx3_Routed_Elmt* successor) {
        // With 3 incoming links the counter reads 1 and 2 on the first two calls, and the third
        // call pushes. An element without a component counts as having no inputs and is pushed at
        // once. A join waiting for a link out of its own cycle never reaches its count and is left
        // to the sweep in walk_diagram.
        const Qx3_Linkable* component = successor->component();
        const int inputs = component == nullptr ? 0 : incoming_count(*component);
        if (inputs > 1 && ++reached[component->id()] != inputs) {
            return;
        }
        push(successor);
    }

    void run() {
        while (!stack.empty()) {
            Qx3_Routed_Elmt* element = stack.pop();
            if (Qx3_Linkable* component = element->component()) {
                visit(*component);
            }
            // take_lowest_placed empties the list it works on, so it gets a copy that owns nothing
            // and the element's own successors stay as routed.
            W_TList<Qx3_Routed_Elmt> successors(false);
            W_TList_Iterator<Qx3_Routed_Elmt> it(element->successors);
            while (Qx3_Routed_Elmt* successor = it.next_item()) {
                successors.append(successor);
            }
            while (Qx3_Routed_Elmt* successor = take_lowest_placed(successors)) {
                release(successor);
            }
        }
    }
};

} // namespace

std::uint8_t node_list_order_flag() {
    return order_flag;
}

std::int32_t precedence_number(std::uint32_t element_id) {
    const auto found = precedence_table().find(element_id);
    return found == precedence_table().end() ? 0 : found->second;
}

void compare_node_precedence(int& result, Qx_Indented_Node* a, Qx_Indented_Node* b) {
    result = 0;
    if (a == nullptr || b == nullptr) {
        return;
    }
    const std::int32_t first = precedence_number(a->key());
    const std::int32_t second = precedence_number(b->key());
    if (first == 0 || second == 0) {
        return;
    }
    result = first < second ? -1 : 1;
}

// --- Component_Node_List

Component_Node_List::Component_Node_List(Qx3_Project& project, std::uint8_t flag)
    : project_(&project) {
    // Because this is not a member, making a Sub_Node_List later switches the existing lists to
    // alphabetical order too.
    order_flag = flag;
}

Component_Node_List::~Component_Node_List() = default;

void Component_Node_List::fill() {
    // The numbers come from walking the roots, so missing roots have to be added first.
    add_missing_flow_roots();
    if (order_flag == precedence_order) {
        compute_precedence_order();
    }
}

void Component_Node_List::add_missing_flow_roots() {
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> flows = project_->list_all_process_flows();
    if (!flows) {
        return;
    }
    flows->retain_if(&keeps_top_level, nullptr);
    Qx_List_Iterator it(*flows);
    while (Qx_Component* flow = it.next_item()) {
        const std::uint32_t id = flow->id();
        const bool shown = roots().find_first_if([id](const Qx_Indented_Node* root) {
            return root->key() == id;
        }) != nullptr;
        if (!shown) {
            // Inserting at the front leaves the roots unsorted until sort_nodes or walk_roots
            // orders them.
            roots().insert_at(new PF_Component_Node(*flow, nullptr), 0);
        }
    }
}

void Component_Node_List::sort_nodes() {
    roots().sort(order_flag == alphabetical_order ? &compare_node_texts : &compare_node_precedence);
}

void Component_Node_List::walk_roots() {
    // Sorting by name first makes the numbers independent of the order the roots happen to be in.
    // It reorders the list's own roots, so a caller that wants another order has to sort again
    // afterwards.
    roots().sort(&compare_node_texts);
    element_ids_.clear();
    W_TList_Iterator<Qx_Indented_Node> it(roots());
    while (Qx_Indented_Node* root = it.next_item()) {
        if (auto* flow = element_as<Qx3_Process_Flow>(root->component())) {
            walk_flow_tree(*flow);
        }
    }
}

void Component_Node_List::compute_precedence_order() {
    auto& table = precedence_table();
    // Elements numbered for another list lose their numbers here.
    table.clear();
    walk_roots();
    next_order_number_ = 1;
    for (int i = 0; i < element_ids_.used(); ++i) {
        const std::uint32_t id = element_ids_[i];
        if (id == 0) {
            continue;
        }
        // emplace keeps the first number if an id occurs twice, but the number is used up all the
        // same: ids 7, 9, 7, 4 give 7 the number 1, 9 the number 2 and 4 the number 4.
        table.emplace(id, next_order_number_++);
    }
}

const Id_Array& Component_Node_List::precedence_ids() {
    // Not a plain getter: it can add roots and leaves them sorted by name.
    add_missing_flow_roots();
    walk_roots();
    return element_ids_;
}

void Component_Node_List::walk_flow_tree(Qx3_Process_Flow& flow) {
    Qx_List queue(true);
    // The queue lets go of its entries at the end, so the caller's flow needs an extra reference
    // for it.
    flow.add_reference();
    queue.append(&flow);
    // Walking appends to the queue, so the walk follows the nodes, not a count taken first.
    for (const W_TNode<Qx_Component>* node = queue.nodes().head(); node != nullptr;
         node = node->next) {
        if (auto* diagram = element_as<Qx3_Diagram>(node->item)) {
            walk_diagram(queue, *diagram);
        }
    }
}

void Component_Node_List::walk_diagram(Qx_List& queue, Qx3_Diagram& diagram) {
    std::unique_ptr<Qx3_Router> router;
    if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        router = std::make_unique<Qx3_PF_Router>(flow);
    } else if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        router = std::make_unique<Qx3_OSTN_Router>(ostn);
    } else {
        return;
    }
    // Has to come before the elements are read, since the starts are ordered by their rows.
    router->route();

    // Diagrams already walked stay in the queue, so their ids are collected here too. A
    // decomposition that leads back to one of them is refused, which brings the walk to an end.
    std::set<std::uint32_t> queued;
    Qx_List_Iterator each(queue);
    while (const Qx_Component* entry = each.next_item()) {
        queued.insert(entry->id());
    }
    Diagram_Walk walk{queue, queued, element_ids_, {}, {}, {}};
    W_TList<Qx3_Routed_Elmt> starts(false);
    W_TList<Qx3_Linkable> isolated(false);
    W_TList_Iterator<Qx3_Routed_Elmt> own(router->own_elements());
    while (Qx3_Routed_Elmt* element = own.next_item()) {
        const Qx3_Linkable* component = element->component();
        if (component == nullptr || incoming_count(*component) > 0 ||
            is_attached_referent(*component)) {
            continue;
        }
        if (component->outgoing_link_ids().used() == 0) {
            isolated.append(element->component());
        } else {
            // Inserting at the front reverses the list, so of two starts in the same row the
            // router's first is pushed last and visited first.
            starts.insert_at(element, 0);
        }
    }
    walk.push_in_row_order(starts);
    walk.run();
    // Without links there is nothing to follow, so these bypass the stack and keep the router's
    // order.
    W_TList_Iterator<Qx3_Linkable> lone(isolated);
    while (Qx3_Linkable* component = lone.next_item()) {
        walk.visit(*component);
    }
    // What no link path released (reached only through a cycle) keeps a place after the rest.
    std::unique_ptr<Qx_List> elements = diagram.linkables(false);
    Qx_List_Iterator rest(*elements);
    while (Qx_Component* component = rest.next_item()) {
        auto* element = element_as<Qx3_Linkable>(component);
        if (element != nullptr && !is_attached_referent(*element)) {
            walk.visit(*element);
        }
    }
}

// --- Sub_Node_List

Sub_Node_List::Sub_Node_List(Qx3_Process_Flow& flow)
    : Component_Node_List(*flow.project(), alphabetical_order), flow_(&flow) {}

void Sub_Node_List::fill_for_flow() {
    prune_roots();
    const std::uint32_t id = flow_->id();
    const bool shown = roots().find_first_if([id](const Qx_Indented_Node* root) {
        return root->key() == id;
    }) != nullptr;
    if (!shown) {
        // If the flow does not load, no root is added, but the rows are still counted anew.
        Qx_Ref<Qx3_Process_Flow> flow = project().load_process_flow(id);
        if (flow) {
            roots().insert_at(new PF_Component_Node(*flow, nullptr), 0);
        }
    }
    recount_rows();
}
