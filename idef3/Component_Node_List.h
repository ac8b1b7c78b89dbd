#pragma once

#include "model/Qx_Indented_Node.h"
#include "model/W_TArray.h"

#include <cstdint>

class Qx_List;
class Qx3_Diagram;
class Qx3_Process_Flow;
class Qx3_Project;

// The order every process-flow outline and node uses, one setting for the whole program: the
// most recently made Component_Node_List decides it for all lists and nodes.
inline constexpr std::uint8_t precedence_order = 0;
inline constexpr std::uint8_t alphabetical_order = 1;
std::uint8_t node_list_order_flag();

// The order number an element got in the most recent precedence computation; 0 when it has
// none. Numbers start at 1.
std::int32_t precedence_number(std::uint32_t element_id);

// -1 when a's component comes before b's in precedence order, else 1; 0 when either node is
// null or either component has no order number.
void compare_node_precedence(int& result, Qx_Indented_Node* a, Qx_Indented_Node* b);

// The outline of a project's process flows: top-level flows at the root, a flow's process
// uses below it, a use's decompositions below the use (PF_Component_Node), sorted by name or
// by precedence.
//
// The precedence walk lays each diagram out with its router and visits the elements along the
// links from the start elements, the one in the smallest row first, depth first; an element
// with several incoming links is visited right after the last of them arrives. Unconnected
// elements follow; then the elements no link path releases (those reached only through a
// cycle), in the order the router reads the diagram's elements, so that every element has a
// place. Decompositions of visited elements are walked after the whole diagram, breadth first.
class Component_Node_List : public Qx_Indented_Node_List {
public:
    static constexpr int ids_capacity = 10;
    static constexpr int ids_grow_step = 10;

    // Sets the program-wide order flag.
    Component_Node_List(Qx3_Project& project, std::uint8_t order_flag);
    ~Component_Node_List() override;

    void add_missing_roots() override { fill(); }
    void sort_roots() override { sort_nodes(); }

    // A root for every top-level flow not shown yet; then, in precedence order, the order.
    void fill();
    void sort_nodes();
    // Replaces the program-wide precedence table with the order of this list's flows.
    void compute_precedence_order();
    // The element ids of every top-level flow's tree in precedence order (the roots sorted by
    // name); the table is left alone. Owned by the list, valid until it changes.
    const Id_Array& precedence_ids();
    void walk_flow_tree(Qx3_Process_Flow& flow);
    void walk_diagram(Qx_List& queue, Qx3_Diagram& diagram);

    Qx3_Project& project() const { return *project_; }
    const Id_Array& element_ids() const { return element_ids_; }

private:
    void add_missing_flow_roots();
    void walk_roots();

    Qx3_Project* project_;
    std::int32_t next_order_number_ = 1;
    Id_Array element_ids_{ids_capacity, ids_grow_step, 0};
};

// The outline of one process flow and its subtree, always in alphabetical order.
class Sub_Node_List : public Component_Node_List {
public:
    // The flow is not held; its holder keeps it alive.
    explicit Sub_Node_List(Qx3_Process_Flow& flow);

    // Makes the flow the one root (when it has none yet) and numbers the rows.
    virtual void fill_for_flow();

    Qx3_Process_Flow& flow() const { return *flow_; }

private:
    Qx3_Process_Flow* flow_;
};
