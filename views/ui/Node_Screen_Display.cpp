/*
 * Shows a node list through a window's scroll position and lets the user drag the selected nodes
 * onto another node. Scroll positions count half-inch units, and update_view multiplies them into
 * a view rectangle in list coordinates, which painting, repaint requests and scrolling into view
 * depend on. A drag runs from begin_drag through repeated drag_to and auto_scroll calls to
 * end_drag, and these share the armed, started and target state. Changes of the drop target only
 * invalidate boxes, so the picture follows at the next paint.
 */
#include "views/ui/Node_Screen_Display.h"

#include "model/Qx_Indented_Node.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/TClient_Area.h"
#include "platform/ui/Win_App.h"
#include "views/UI_Node_Drawer.h"
#include "views/ui/UI_Node_Window.h"

#include <algorithm>
#include <cstdlib>

namespace {

gdi::Rect box_of(const Qx_Indented_Node& node) {
    const Qx_Rect& r = node.geometry().node_rect;
    return {r.left, r.top, r.right, r.bottom};
}

// Half an inch of the device, at least one unit.
int half_inch(int dpi) {
    // The result is a divisor in page_units and update_scroll_ranges, so it must not fall to 0, as
    // halving 0 or 1 would make it. At 96 dpi the unit is 48.
    return dpi < 2 ? 1 : dpi / 2;
}

} // namespace

Node_Screen_Display::Node_Screen_Display(Qx_Indented_Node_List& list, UI_Node_Window& window,
                                         std::unique_ptr<UI_Node_Drawer> drawer)
    : Node_List_Display(list, std::move(drawer), window.nodelist_options()), window_(window),
      last_scroll_tick_(win_app::clock().now_ms()) {}

TClient_Area& Node_Screen_Display::client() const {
    return window_.client();
}

void Node_Screen_Display::paint_window(gdi::Dc& dc) {
    paint(dc, true);
    update_scroll_ranges();
}

void Node_Screen_Display::draw_nodes() {
    Node_List_Display::draw_nodes();
    // Drawn after the list so that the focus lies over the target's box. end_drag clears both
    // fields before it asks for the repaint, which is how the focus disappears again.
    if (started_ && target_ != nullptr) {
        drawer().draw_focus(*target_, true);
    }
}

void Node_Screen_Display::compute_metrics() {
    // The order matters: the base supplies the dpi, the units are derived from it, and update_view
    // multiplies by the units. At 96 dpi, scroll position 3 puts the view's edge at 144.
    Node_List_Display::compute_metrics();
    unit_x_ = half_inch(metrics().dpi_x);
    unit_y_ = half_inch(metrics().dpi_y);
    update_view();
}

void Node_Screen_Display::draw_bitmap(const gdi::Bitmap& bitmap, gdi::Point point) {
    const Node_Metrics& m = metrics();
    dc()->stretch_bitmap(
        bitmap, gdi::Rect{point.x, point.y, point.x + m.icon_width, point.y + m.icon_height});
}

// Subtracts the view's origin, so the view must be current; the callers here run update_view
// first. With the view's left at 48, a box from 100 to 180 becomes 52 to 133, the last unit being
// the widening below.
gdi::Rect Node_Screen_Display::client_box(const Qx_Indented_Node& node) const {
    gdi::Rect r = box_of(node);
    r.left -= view().left;
    r.right -= view().left;
    r.top -= view().top;
    r.bottom -= view().top;
    // The focus line and the frame stand on the box's far edges.
    r.right += 1;
    r.bottom += 1;
    return r;
}

void Node_Screen_Display::redraw_node(Qx_Indented_Node& node) {
    // The counter goes up once for each request, not for each paint. The box is invalidated
    // without erasing the background.
    ++node_redraws_;
    update_view();
    client().InvalidateRect(client_box(node), false);
}

void Node_Screen_Display::invalidate_tree(Qx_Indented_Node& node) {
    // Climbs to the topmost ancestor, since the repaint is to cover the whole tree the node stands
    // in.
    Qx_Indented_Node* root = &node;
    while (root->parent() != nullptr) {
        root = root->parent();
    }
    update_view();
    const gdi::Rect& v = view();
    // A tree that begins left of or above the view is repainted from the client edge: subtree_y
    // 100 with the view's top at 240 gives 0, not -140. The rectangle is as large as the view and
    // may reach past the client area.
    const int left = std::max(0, root->geometry().subtree_x - v.left);
    const int top = std::max(0, root->geometry().subtree_y - v.top);
    client().InvalidateRect({left, top, left + v.width(), top + v.height()}, true);
}

void Node_Screen_Display::update_view() {
    const TClient_Area& area = client();
    const gdi::Rect rect = area.GetClientRect();
    gdi::Rect& v = view();
    v.left = area.GetScrollPos(SB_HORZ) * unit_x_;
    v.top = area.GetScrollPos(SB_VERT) * unit_y_;
    v.right = v.left + rect.width();
    v.bottom = v.top + rect.height();
    // With the window origin at the view's corner, the drawing code can use list coordinates
    // unchanged.
    if (dc() != nullptr) {
        dc()->set_window_org(v.left, v.top);
    }
}

int Node_Screen_Display::page_units(bool vertical) const {
    const gdi::Rect rect = client().GetClientRect();
    const int unit = vertical ? unit_y_ : unit_x_;
    const int extent = vertical ? rect.height() : rect.width();
    // Half a unit is taken off before dividing, so that a page leaves at least that much of the
    // old picture in sight. With a unit of 48, an extent of 590 gives 566 / 48 = 11 units. In a
    // very small window the result stays at 2.
    return std::max(2, std::max(0, extent - unit / 2) / unit);
}

void Node_Screen_Display::update_scroll_ranges() {
    TClient_Area& area = client();
    const gdi::Size extent = list_extent();
    const int max_x = extent.cx / unit_x_;
    const int max_y = extent.cy / unit_y_;
    // A list that became shorter can leave the position past its end, so the position is pulled
    // back before the range shrinks: an extent of 1000 with a unit of 48 allows 20, and position
    // 25 becomes 20. The bar is redrawn only by the range calls below.
    if (area.GetScrollPos(SB_HORZ) > max_x) {
        area.SetScrollPos(SB_HORZ, max_x, false);
    }
    if (area.GetScrollPos(SB_VERT) > max_y) {
        area.SetScrollPos(SB_VERT, max_y, false);
    }
    area.SetScrollRange(SB_HORZ, 0, max_x, true);
    area.SetScrollRange(SB_VERT, 0, max_y, true);
}

void Node_Screen_Display::scroll_view(int bar, int units) {
    TClient_Area& area = client();
    const bool vertical = bar == SB_VERT;
    // With a page of 12 units, a move of 6 or more repaints everything, and so does a move of 0.
    if (units == 0 || std::abs(units) >= page_units(vertical) / 2) {
        area.Invalidate(true);
        return;
    }
    // The picture moves against the scroll direction: 2 units forward at 48 each give -96. The
    // rectangle then leaves out the strip that would be pushed off the client area, its first 96
    // units here, or its last 96 when scrolling back.
    const int d = -units * (vertical ? unit_y_ : unit_x_);
    gdi::Rect rect = area.GetClientRect();
    if (vertical) {
        if (d <= 0) {
            rect.top -= d;
        } else {
            rect.bottom -= d;
        }
        area.ScrollWindow(0, d, &rect);
    } else {
        if (d <= 0) {
            rect.left -= d;
        } else {
            rect.right -= d;
        }
        area.ScrollWindow(d, 0, &rect);
    }
}

Qx_Indented_Node* Node_Screen_Display::component_node_at(int x, int y) const {
    Qx_Indented_Node* node = node_at(x, y);
    // A node without a component counts as no node, so it never becomes a drop target.
    return node != nullptr && node->component() != nullptr ? node : nullptr;
}

void Node_Screen_Display::make_visible(Qx_Indented_Node& node) {
    update_view();
    const int column = drawer().scroll_column_for(node, unit_x_, client().GetScrollPos(SB_HORZ));
    if (column != client().GetScrollPos(SB_HORZ)) {
        window_.scroll(SB_HORZ, SB_THUMBPOSITION, column);
    }
    // The horizontal scroll may have moved the view, so it is measured again before the row is
    // worked out. Both calls pass an absolute position, not a distance.
    update_view();
    const int row = drawer().scroll_row_for(node, unit_y_, client().GetScrollPos(SB_VERT));
    if (row != client().GetScrollPos(SB_VERT)) {
        window_.scroll(SB_VERT, SB_THUMBPOSITION, row);
    }
}

bool Node_Screen_Display::is_visible(const Qx_Indented_Node& node) const {
    // Judged by the view as last measured; unlike make_visible, this does not read the scroll bars
    // again.
    return box_on_view(box_of(node));
}

// --- drag and drop --------------------------------------------------------------------------

void Node_Screen_Display::begin_drag(int x, int y) {
    // With nothing selected the drag is not armed, and drag_to then ignores the mouse.
    if (window_.selection().count() == 0) {
        return;
    }
    armed_ = true;
    press_x_ = x;
    press_y_ = y;
    started_ = false;
    drop_code_ = 0;
    hint_id_ = 0;
    copy_ = false;
    // -1 stands for no cursor shown yet, so the first update sets one even when the drop code is
    // 0.
    last_code_shown_ = -1;
    target_ = nullptr;
}

bool Node_Screen_Display::drag_threshold_passed(int x, int y) const {
    const Node_Metrics& m = metrics();
    // A press becomes a drag left of the margin at once, otherwise after more than an eighth of an
    // inch sideways (12 at 96 dpi) or a third of a row up or down.
    return x < m.margin_x || std::abs(press_x_ - x) > (m.dpi_x >> 3) ||
           std::abs(press_y_ - y) > m.row_height / 3;
}

// Marking and unmarking are the same request; draw_nodes decides from target_ whether the focus
// appears.
void Node_Screen_Display::mark_drop_target(Qx_Indented_Node& node, bool /*on*/) {
    update_view();
    client().InvalidateRect(client_box(node), false);
}

void Node_Screen_Display::drag_to(int x, int y, bool copy) {
    if (!armed_) {
        return;
    }
    if (!started_) {
        started_ = drag_threshold_passed(x, y);
        if (!started_) {
            return;
        }
    }
    // The old target's box is invalidated before target_ changes, as its node is not remembered
    // afterwards.
    if (target_ != nullptr) {
        mark_drop_target(*target_, false);
    }
    target_ = x < metrics().margin_x ? nullptr : component_node_at(x, y);
    if (target_ != nullptr) {
        mark_drop_target(*target_, true);
    }
    copy_ = copy;
    // The selected nodes must agree on one action. Answers 3, 3 and 5 give code 0, which end_drag
    // takes as no drop.
    int code = 0;
    bool first = true;
    W_TList_Iterator<Qx_Indented_Node> it(window_.selection());
    while (Qx_Indented_Node* node = it.next_item()) {
        const int answer = node->drop_action(target_, copy);
        if (first) {
            code = answer;
            first = false;
        } else if (answer != code) {
            code = 0;
            break;
        }
    }
    drop_code_ = code;
    const unsigned hint = drop_hint_id(code);
    // The status text is written only when the hint changes, not on each mouse move.
    if (hint != hint_id_) {
        hint_id_ = hint;
        window_.show_status_text(hint);
    }
    update_drag_cursor();
}

void Node_Screen_Display::auto_scroll() {
    const std::uint64_t now = win_app::clock().now_ms();
    if (!started_ || now - last_scroll_tick_ < autoscroll_pause_ms) {
        return;
    }
    last_scroll_tick_ = now;
    TClient_Area& area = client();
    const gdi::Point cursor = area.cursor_pos();
    const gdi::Rect rect = area.GetClientRect();
    const Node_Metrics& m = metrics();
    struct Axis {
        int bar;
        int at;
        int far_edge;
        int dpi;
    };
    for (const Axis& axis : {Axis{SB_VERT, cursor.y, rect.bottom, m.dpi_y},
                             Axis{SB_HORZ, cursor.x, rect.right, m.dpi_x}}) {
        int low = 0;
        int high = 0;
        area.GetScrollRange(axis.bar, low, high);
        const int position = area.GetScrollPos(axis.bar);
        // Above the client area for the vertical bar; within a quarter inch of the left edge
        // for the horizontal one.
        const bool near_start = axis.bar == SB_VERT ? axis.at < 0 : axis.at < (axis.dpi >> 2);
        int step = 0;
        if (near_start && position > 0) {
            step = -autoscroll_units;
        } else if (axis.at >= axis.far_edge - (axis.dpi >> 2) && position < high) {
            step = autoscroll_units;
        }
        // Keeps the new position inside the range and shortens the step to match: from position 1,
        // a step of -2 becomes -1. scroll_view must get this real distance, or the moved picture
        // would not fit the scroll bar.
        step = std::clamp(position + step, 0, std::max(high, 0)) - position;
        if (step != 0) {
            area.SetScrollPos(axis.bar, position + step, true);
            scroll_view(axis.bar, step);
        }
    }
}

void Node_Screen_Display::end_drag() {
    if (armed_ && started_) {
        started_ = false;
        // The target is kept in a local so that the members are already clear when the repaint is
        // requested and the drop runs.
        Qx_Indented_Node* target = target_;
        target_ = nullptr;
        if (target != nullptr) {
            mark_drop_target(*target, false);
        }
        client().set_cursor(IDC_ARROW);
        if (drop_code_ != 0) {
            armed_ = false;
            window_.perform_drop(target, copy_);
        }
    }
    // Also reached by a press that never passed the threshold, and by a drag that ended without a
    // valid action.
    armed_ = false;
}
