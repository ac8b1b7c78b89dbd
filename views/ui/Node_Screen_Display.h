#pragma once

#include "views/Node_List_Display.h"

#include <cstdint>
#include <memory>

class TClient_Area;
class UI_Node_Window;

// The node list display of a node window: it draws into the window's client area at the
// window's scroll position (units of half an inch), keeps the scroll bars in step with the
// laid-out list, repaints single nodes, scrolls a node into view and runs the dragging of the
// selected nodes onto another node, with automatic scrolling near the edges.
//
// This platform has no window context outside paint: a node repainted alone, or the focus
// of a drop target, is asked for as a repaint of that node's box, and the next paint draws
// the focus of the current drop target over the list.
//
// The drop target is a node of the window's list; it is forgotten before the drop runs, since
// the drop refreshes the list.
class Node_Screen_Display : public Node_List_Display {
public:
    // Automatic scrolling moves at most once in this many milliseconds of the window clock.
    static constexpr std::uint64_t autoscroll_pause_ms = 180;
    static constexpr int autoscroll_units = 2;

    Node_Screen_Display(Qx_Indented_Node_List& list, UI_Node_Window& window,
                        std::unique_ptr<UI_Node_Drawer> drawer);

    virtual void update_drag_cursor() = 0;
    // The status-bar text of a drop code.
    virtual unsigned drop_hint_id(int drop_code) const = 0;

    void draw_bitmap(const gdi::Bitmap& bitmap, gdi::Point point) override;
    void draw_nodes() override;
    void compute_metrics() override;

    void paint_window(gdi::Dc& dc);
    void redraw_node(Qx_Indented_Node& node);
    void invalidate_tree(Qx_Indented_Node& node);
    // The view from the scroll positions and the client size; the context's window origin
    // follows it while painting.
    void update_view();
    int page_units(bool vertical) const;
    void update_scroll_ranges();
    // After a bar moved by `units`: moves the picture for less than half a page, else
    // repaints all.
    void scroll_view(int bar, int units);
    Qx_Indented_Node* component_node_at(int x, int y) const;
    void make_visible(Qx_Indented_Node& node);
    bool is_visible(const Qx_Indented_Node& node) const;

    void begin_drag(int x, int y);
    void drag_to(int x, int y, bool copy);
    void auto_scroll();
    void end_drag();

    // --- state, for the subclass and tests
    int unit_x() const { return unit_x_; }
    int unit_y() const { return unit_y_; }
    bool armed() const { return armed_; }
    bool started() const { return started_; }
    int drop_code() const { return drop_code_; }
    int last_code_shown() const { return last_code_shown_; }
    void set_last_code_shown(int code) { last_code_shown_ = code; }
    unsigned hint_id() const { return hint_id_; }
    Qx_Indented_Node* drop_target() const { return target_; }
    // Node repaints asked for (redraw_node), for tests.
    int node_redraws() const { return node_redraws_; }

protected:
    TClient_Area& client() const;
    UI_Node_Window& window() const { return window_; }

private:
    bool drag_threshold_passed(int x, int y) const;
    void mark_drop_target(Qx_Indented_Node& node, bool on);
    // The node's box in client coordinates.
    gdi::Rect client_box(const Qx_Indented_Node& node) const;

    UI_Node_Window& window_;
    int unit_x_ = 1;
    int unit_y_ = 1;
    bool armed_ = false;
    bool started_ = false;
    int press_x_ = 0;
    int press_y_ = 0;
    bool copy_ = false;
    int drop_code_ = 0;
    int last_code_shown_ = -1;
    Qx_Indented_Node* target_ = nullptr;
    unsigned hint_id_ = 0;
    std::uint64_t last_scroll_tick_ = 0;
    int node_redraws_ = 0;
};
