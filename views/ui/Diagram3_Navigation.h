#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TStack.h"

#include <cstdint>

class Diagram3_Win;
class Qx3_Diagram;
class Qx_Component;

// The way a diagram window walks between the diagrams below its root: decompositions shown in
// the same window with the history of the way down, Parent and Root Diagram, an inner diagram
// sent by the frame, and Find. It keeps the history: the ids of the diagrams above the shown
// one, the nearest last.
class Diagram3_Navigation {
public:
    static constexpr int history_capacity = 10;
    static constexpr int history_delta = 5;

    explicit Diagram3_Navigation(Diagram3_Win& window) : window_(window) {}
    Diagram3_Navigation(const Diagram3_Navigation&) = delete;
    Diagram3_Navigation& operator=(const Diagram3_Navigation&) = delete;

    void register_commands();
    // The history of a window opened on diagram: the way down to it from its root.
    void start_at(Qx3_Diagram& diagram);
    // The diagram above the shown one, 0 at the root; and how many the history holds.
    [[nodiscard]] std::uint32_t parent_id();
    [[nodiscard]] int history_depth() const { return history_.item_count(); }
    // Shows diagram in the window, taking over the caller's reference; the shown diagram
    // goes on the history. Nothing for null.
    void show_diagram(Qx_Ref<Qx3_Diagram>&& diagram);
    void parent_diagram_command();
    void root_diagram_command();
    void show_inner_diagram(std::uint32_t id);
    void find_command();
    void find_element(Qx_Component& element);

private:
    // After the shown diagram changed: router, selection, scroll positions, number prefix.
    void diagram_changed();
    void reset_scroll();

    void clear_history();

    Diagram3_Win& window_;
    W_TStack<unsigned long> history_{history_capacity, history_delta};
};
