/*
 * Places and paints the visible nodes of a list in three arrangements: an indented list, a tree
 * growing to the right and a tree growing down. For one root at a time, layout measures subtree
 * sizes from the leaves up, then walks down again and writes boxes and connector ends into each
 * node's geometry. Painting, marker hits and scrolling read that geometry, so attach must come
 * first and layout must run before them. The base class fixes the walks and the painting order;
 * the derived drawers supply sizes, positions and shapes through virtual methods.
 */
#include "views/UI_Node_Drawer.h"

#include "model/Qx_Indented_Node.h"
#include "platform/gdi/Dc.h"
#include "views/Node_List_Display.h"

#include <algorithm>
#include <array>

namespace {

// Room between a parent's box and its children: eight average characters across in the
// horizontal tree, two rows down in the vertical tree.
constexpr int kTreeGapChars = 8;
constexpr int kVertGapRows = 2;
// One row for the box itself plus the kVertGapRows below it; change the two together, or the
// measured heights no longer match where first_child_position puts the children.
constexpr int kVertRowsPerNode = 3;

// Returns a copy in the drawing layer's rectangle type, so callers such as text_rect can shift its
// edges without moving the node.
gdi::Rect box_of(const Qx_Indented_Node& node) {
    const Qx_Rect& r = node.geometry().node_rect;
    return {r.left, r.top, r.right, r.bottom};
}

void set_box(Qx_Indented_Node& node, int left, int top, int right, int bottom) {
    node.geometry().node_rect = Qx_Rect{left, top, right, bottom};
}

int middle_y(const gdi::Rect& box) {
    return box.top + ((box.bottom - box.top) >> 1);
}

// The scroll position that centres [low, high) in a view of `extent`, for the trees.
int centred_position(int low, int high, int extent, int unit) {
    // For low 500, high 600, extent 400 and unit 10 this gives (550 - 200) / 10 = 35. A node near
    // the start gives a negative value, which becomes 0. The callers have already returned for a
    // unit of 0.
    const int position = (low + ((high - low) >> 1) - (extent >> 1)) / unit;
    return std::max(position, 0);
}

} // namespace

const gdi::Bitmap* UI_Node_Bitmaps::bitmap_for(Qx_Indented_Node& /*node*/) {
    return nullptr;
}

// --- UI_Node_Drawer -------------------------------------------------------------------------

UI_Node_Drawer::UI_Node_Drawer(std::unique_ptr<UI_Node_Bitmaps> bitmaps)
    : bitmaps_(std::move(bitmaps)) {}

UI_Node_Drawer::~UI_Node_Drawer() = default;

// Keeps plain pointers without owning them, so the display and the list must stay alive as long as
// the drawer is used.
void UI_Node_Drawer::attach(Node_List_Display& display, Qx_Indented_Node_List& list) {
    display_ = &display;
    list_ = &list;
}

const Node_Metrics& UI_Node_Drawer::metrics() const {
    return display_->metrics();
}

gdi::Dc& UI_Node_Drawer::dc() const {
    return *display_->dc();
}

int UI_Node_Drawer::view_width() const {
    return display_->view().right - display_->view().left;
}

// Children stacked downwards: their heights add up, and the widest one sets the width. The
// vertical tree overrides this with the axes swapped.
void UI_Node_Drawer::add_child_extent(Qx_Indented_Node& node, const Qx_Indented_Node& child) const {
    Qx_Node_Geometry& g = node.geometry();
    g.subtree_height += child.geometry().subtree_height;
    g.subtree_width = std::max(g.subtree_width, child.geometry().subtree_width);
}

// Moves past the whole subtree, not just the box, so the next sibling or root starts below the
// last visible descendant.
void UI_Node_Drawer::next_position(const Qx_Indented_Node& node, gdi::Point& position) const {
    position.y += node.geometry().subtree_height;
}

// Used by both trees: one straight line per child, from the parent's out point to the child's in
// point. The indented list draws its own angled lines.
void UI_Node_Drawer::draw_connectors(Qx_Indented_Node& node) {
    if (!node.is_expanded()) {
        return;
    }
    const Qx_Node_Geometry& g = node.geometry();
    W_TList_Iterator<Qx_Indented_Node> it(node.children());
    while (Qx_Indented_Node* child = it.next_item()) {
        dc().move_to(g.out_x, g.out_y);
        dc().line_to(child->geometry().in_x, child->geometry().in_y);
    }
}

void UI_Node_Drawer::measure(Qx_Indented_Node& node) {
    Qx_Node_Geometry& g = node.geometry();
    // The sizes from an earlier layout are still in the geometry, and add_child_extent accumulates
    // onto them, so they must start from zero.
    g.subtree_height = 0;
    g.subtree_width = 0;
    if (node.is_expanded()) {
        W_TList_Iterator<Qx_Indented_Node> it(node.children());
        while (Qx_Indented_Node* child = it.next_item()) {
            measure(*child);
            add_child_extent(node, *child);
        }
    }
    // Must follow the children: the drawers add the node's own size to the children's total or
    // take the larger of the two.
    add_own_extent(node);
}

// Needs the sizes from measure. place has to run before first_child_position, which reads the box
// and the subtree origin that place has just written; each child then starts where next_position
// left off after the previous one.
void UI_Node_Drawer::place_subtree(Qx_Indented_Node& node, gdi::Point position) {
    Qx_Node_Geometry& g = node.geometry();
    g.subtree_x = g.subtree_y = 0;
    g.node_rect = Qx_Rect{};
    g.in_x = g.in_y = g.out_x = g.out_y = 0;
    place(node, position);
    if (!node.is_expanded()) {
        return;
    }
    gdi::Point child_position;
    first_child_position(node, child_position);
    W_TList_Iterator<Qx_Indented_Node> it(node.children());
    while (Qx_Indented_Node* child = it.next_item()) {
        place_subtree(*child, child_position);
        next_position(*child, child_position);
    }
}

// Each root is measured before it is placed, because the trees centre a box within its subtree's
// size. Roots advance through next_position like siblings, so the vertical tree sets them side by
// side and the other drawers stack them.
void UI_Node_Drawer::layout() {
    gdi::Point position{metrics().margin_x, metrics().margin_y};
    W_TList_Iterator<Qx_Indented_Node> it(list_->roots());
    while (Qx_Indented_Node* root = it.next_item()) {
        measure(*root);
        place_subtree(*root, position);
        next_position(*root, position);
    }
}

void UI_Node_Drawer::draw_all() {
    Qx_Visible_Node_Iterator it(*list_);
    while (Qx_Indented_Node* node = it.next_item()) {
        draw_node(*node);
    }
}

void UI_Node_Drawer::draw_node(Qx_Indented_Node& node) {
    // Comes before the view test because a child can be on view while its parent's box is not, and
    // the line to it must still appear.
    draw_connectors(node);
    if (!display_->box_on_view(box_of(node))) {
        return;
    }
    const bool highlighted =
        (display_->flags() & Node_List_Display::flag_highlight) != 0 && node.is_selected();
    // The fill goes first since it would paint over the frame, text, marker and picture.
    fill_background(node, highlighted);
    draw_frame(node);
    draw_text(node, highlighted);
    if (display_->markers_on() && node.has_children()) {
        draw_marker(node);
    }
    if (display_->icons_on() && bitmaps_) {
        if (const gdi::Bitmap* bitmap = bitmaps_->bitmap_for(node)) {
            display_->draw_bitmap(*bitmap, icon_position(node));
        }
    }
}

void UI_Node_Drawer::draw_text_in(Qx_Indented_Node& node, const gdi::Rect& rect, bool highlighted) {
    gdi::Dc& context = dc();
    context.set_bk_mode(gdi::TRANSPARENT);
    // Roots are at level 0 and are set in bold.
    context.select_font(node.level() == 0 ? display_->bold_font() : display_->normal_font());
    if (highlighted) {
        context.set_text_color(gdi::get_sys_color(gdi::COLOR_HIGHLIGHTTEXT));
    }
    context.ext_text_out(rect.left, rect.top, gdi::ETO_CLIPPED, &rect, node.display_text());
    // Back to black, because the colour is set only for highlighted nodes and the next plain node
    // relies on finding it black.
    if (highlighted) {
        context.set_text_color(gdi::rgb(0, 0, 0));
    }
}

void UI_Node_Drawer::draw_triangle(const gdi::Point& a, const gdi::Point& b, const gdi::Point& c) {
    dc().select_brush(gdi::stock_brush(gdi::GRAY_BRUSH));
    const std::array<gdi::Point, 3> points{a, b, c};
    dc().polygon(points);
    dc().select_brush(gdi::stock_brush(gdi::WHITE_BRUSH));
}

// --- indented list --------------------------------------------------------------------------

bool UI_Indented_Node_Drawer::marker_hit(Qx_Indented_Node& /*node*/, int x) const {
    // Only x is tested, with both edges included, since every marker stands in the same column
    // whatever the node's level.
    const int left = metrics().margin_x;
    return left <= x && x <= left + metrics().marker_column;
}

// Draws just the top and bottom edges. Switching the focus off retraces the same lines in white,
// the colour of the plain background. The black pen is put back for the connectors and markers,
// which use the current pen.
void UI_Indented_Node_Drawer::draw_focus(Qx_Indented_Node& node, bool on) {
    if (!display().box_on_view(box_of(node))) {
        return;
    }
    const gdi::Rect r = text_rect(node);
    dc().select_pen(on ? display().dotted_pen() : gdi::stock_pen(gdi::WHITE_PEN));
    dc().move_to(r.left, r.top);
    dc().line_to(r.right, r.top);
    // One pixel up, so that the line falls inside the area fill_background paints; a filled
    // rectangle leaves out its bottom edge.
    dc().move_to(r.left, r.bottom - 1);
    dc().line_to(r.right, r.bottom - 1);
    dc().select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

int UI_Indented_Node_Drawer::scroll_column_for(const Qx_Indented_Node& node, int unit,
                                               int current) const {
    if (unit == 0) {
        return 0;
    }
    const gdi::Rect box = box_of(node);
    const gdi::Rect& view = display().view();
    // Boxes are all placed with their left edge at margin_x, so a move across goes to column 0.
    if (box.left < view.left || box.left >= view.right) {
        return (box.left - metrics().margin_x) / unit;
    }
    return current;
}

int UI_Indented_Node_Drawer::scroll_row_for(const Qx_Indented_Node& node, int unit,
                                            int current) const {
    if (unit == 0) {
        return 0;
    }
    const gdi::Rect box = box_of(node);
    const gdi::Rect& view = display().view();
    if (box.top < view.top || box.bottom >= view.bottom) {
        // Leaves the top margin above the node: top 245, margin 5 and unit 24 give row 10.
        return (box.top - metrics().margin_y) / unit;
    }
    return current;
}

void UI_Indented_Node_Drawer::add_own_extent(Qx_Indented_Node& node) const {
    Qx_Node_Geometry& g = node.geometry();
    // The quarter of a text line is the gap below the row, the same one first_child_position adds.
    // With row height 20 and text height 16 a node takes 24, so a root with two leaf children
    // takes 72.
    g.subtree_height += metrics().row_height + (metrics().text_height >> 2);
    g.subtree_width = std::max(g.subtree_width, view_width());
}

void UI_Indented_Node_Drawer::place(Qx_Indented_Node& node, gdi::Point position) const {
    const Node_Metrics& m = metrics();
    Qx_Node_Geometry& g = node.geometry();
    g.subtree_x = position.x;
    g.subtree_y = position.y;
    // The right edge grows with the indent, so that the text keeps the same width at each level.
    // With view width 300, indent step 16, marker column 12 and icon column 20, a level 2 box is
    // 332 wide and its text starts at 64, leaving 268, as at level 0.
    set_box(node, position.x, position.y, position.x + node.level() * m.indent_step + view_width(),
            position.y + m.row_height);
    const gdi::Rect box = box_of(node);
    // Reads the box, so it must follow set_box. Connectors enter at the icon's left edge and leave
    // below its centre, whether or not a picture is drawn.
    const gdi::Point icon = icon_position(node);
    g.in_x = icon.x;
    g.in_y = middle_y(box);
    g.out_x = icon.x + (m.icon_width >> 1);
    g.out_y = box.bottom;
}

void UI_Indented_Node_Drawer::first_child_position(const Qx_Indented_Node& node,
                                                   gdi::Point& position) const {
    position = {node.geometry().subtree_x,
                node.geometry().node_rect.bottom + (metrics().text_height >> 2)};
}

gdi::Rect UI_Indented_Node_Drawer::text_rect(Qx_Indented_Node& node) const {
    const Node_Metrics& m = metrics();
    gdi::Rect r = box_of(node);
    r.left += m.marker_column + m.icon_column + node.level() * m.indent_step;
    // Without a picture half of the icon column is given back to the text, which then starts that
    // much further left.
    if (!(display().icons_on() && node.component() != nullptr)) {
        r.left -= m.icon_column >> 1;
    }
    return r;
}

void UI_Indented_Node_Drawer::fill_background(Qx_Indented_Node& node, bool highlighted) {
    // Only the text area is filled, so the highlight stops short of the marker and icon columns.
    dc().fill_rect(text_rect(node),
                   highlighted ? display().highlight_brush() : gdi::stock_brush(gdi::WHITE_BRUSH));
}

void UI_Indented_Node_Drawer::draw_text(Qx_Indented_Node& node, bool highlighted) {
    draw_text_in(node, text_rect(node), highlighted);
}

void UI_Indented_Node_Drawer::draw_marker(Qx_Indented_Node& node) {
    const Node_Metrics& m = metrics();
    const gdi::Rect box = box_of(node);
    const int x0 = m.margin_x;
    const int t = box.top;
    const int mk = m.marker_size;
    // Expanded points down from the top of the box, collapsed points right and is centred in
    // height. With size 8 and box height 20, the collapsed corners are (0, 8), (8, 10) and (0, 12)
    // from the margin and box top.
    if (node.is_expanded()) {
        draw_triangle({x0, t}, {x0 + (mk >> 1), t}, {x0 + ((mk >> 1) >> 1), t + mk});
        return;
    }
    const int v = (box.height() - (mk >> 1)) >> 1;
    draw_triangle({x0, t + v}, {x0 + mk, t + v + ((mk >> 1) >> 1)}, {x0, t + v + (mk >> 1)});
}

gdi::Point UI_Indented_Node_Drawer::icon_position(const Qx_Indented_Node& node) const {
    const Node_Metrics& m = metrics();
    const Qx_Rect& box = node.geometry().node_rect;
    return {box.left + m.marker_column + node.level() * m.indent_step,
            box.top + ((m.row_height - m.icon_height) >> 1)};
}

void UI_Indented_Node_Drawer::draw_connectors(Qx_Indented_Node& node) {
    if (!node.is_expanded()) {
        return;
    }
    const Qx_Node_Geometry& g = node.geometry();
    dc().move_to(g.out_x, g.out_y);
    W_TList_Iterator<Qx_Indented_Node> it(node.children());
    while (Qx_Indented_Node* child = it.next_item()) {
        const Qx_Node_Geometry& c = child->geometry();
        dc().line_to(g.out_x, c.in_y);
        dc().line_to(c.in_x, c.in_y);
        // Returns to the trunk below the parent's icon, so the next child's vertical piece
        // continues from there rather than from the end of this branch.
        dc().move_to(g.out_x, c.in_y);
    }
}

// --- horizontal tree ------------------------------------------------------------------------

bool UI_Node_Tree_Drawer::marker_hit(Qx_Indented_Node& node, int x) const {
    const Qx_Rect& box = node.geometry().node_rect;
    return box.right - metrics().marker_column <= x && x <= box.right && node.has_children();
}

void UI_Node_Tree_Drawer::draw_focus(Qx_Indented_Node& node, bool on) {
    const gdi::Rect box = box_of(node);
    if (!display().box_on_view(box)) {
        return;
    }
    // The focus lines lie on the frame's top and bottom edges, so switching the focus off redraws
    // them in black instead of erasing them.
    dc().select_pen(on ? display().dotted_pen() : gdi::stock_pen(gdi::BLACK_PEN));
    dc().move_to(box.left, box.top);
    dc().line_to(box.right, box.top);
    dc().move_to(box.left, box.bottom);
    dc().line_to(box.right, box.bottom);
    dc().select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

int UI_Node_Tree_Drawer::scroll_column_for(const Qx_Indented_Node& node, int unit,
                                           int current) const {
    if (unit == 0) {
        return 0;
    }
    const gdi::Rect box = box_of(node);
    const gdi::Rect& view = display().view();
    // Unlike the list, both ends of the box must be on view, and a move centres the box instead of
    // bringing it to the margin.
    if (box.left < view.left || box.right >= view.right) {
        return centred_position(box.left, box.right, view.right - view.left, unit);
    }
    return current;
}

int UI_Node_Tree_Drawer::scroll_row_for(const Qx_Indented_Node& node, int unit, int current) const {
    if (unit == 0) {
        return 0;
    }
    const gdi::Rect box = box_of(node);
    const gdi::Rect& view = display().view();
    if (box.top < view.top || box.bottom >= view.bottom) {
        return centred_position(box.top, box.bottom, view.bottom - view.top, unit);
    }
    return current;
}

void UI_Node_Tree_Drawer::add_own_extent(Qx_Indented_Node& node) const {
    const Node_Metrics& m = metrics();
    Qx_Node_Geometry& g = node.geometry();
    // The gap to the children is counted for leaves too. The height is the children's total, but
    // at least one row plus a quarter text line, which keeps neighbouring leaves apart.
    g.subtree_width +=
        m.text_width + m.marker_column + m.icon_column + kTreeGapChars * m.ave_char_width;
    g.subtree_height = std::max(g.subtree_height, m.row_height + (m.text_height >> 2));
}

void UI_Node_Tree_Drawer::place(Qx_Indented_Node& node, gdi::Point position) const {
    const Node_Metrics& m = metrics();
    Qx_Node_Geometry& g = node.geometry();
    g.subtree_x = position.x;
    g.subtree_y = position.y;
    // With row height 20 and two leaf children of 24 each, the subtree is 48 high: the box starts
    // 14 down and the connectors meet it at 24, halfway between the children's middles at 12 and
    // 36.
    const int top = position.y + ((g.subtree_height - m.row_height) >> 1);
    set_box(node, position.x, top, position.x + m.text_width + m.marker_column + m.icon_column,
            top + m.row_height);
    const int middle = position.y + (g.subtree_height >> 1);
    g.in_x = g.node_rect.left;
    g.in_y = middle;
    g.out_x = g.node_rect.right;
    g.out_y = middle;
}

void UI_Node_Tree_Drawer::first_child_position(const Qx_Indented_Node& node,
                                               gdi::Point& position) const {
    // Starts at the top of the subtree, not of the box, because the parent is centred beside its
    // children.
    position = {node.geometry().node_rect.right + kTreeGapChars * metrics().ave_char_width,
                node.geometry().subtree_y};
}

gdi::Rect UI_Node_Tree_Drawer::text_rect(Qx_Indented_Node& node) const {
    gdi::Rect r = box_of(node);
    // Both columns are left out even when no icon or marker is drawn; what remains is exactly
    // text_width.
    r.left += metrics().icon_column;
    r.right -= metrics().marker_column;
    return r;
}

void UI_Node_Tree_Drawer::fill_background(Qx_Indented_Node& node, bool highlighted) {
    dc().fill_rect(box_of(node),
                   highlighted ? display().highlight_brush() : gdi::stock_brush(gdi::WHITE_BRUSH));
}

void UI_Node_Tree_Drawer::draw_text(Qx_Indented_Node& node, bool highlighted) {
    draw_text_in(node, text_rect(node), highlighted);
}

void UI_Node_Tree_Drawer::draw_frame(Qx_Indented_Node& node) {
    const gdi::Rect b = box_of(node);
    dc().set_bk_mode(gdi::TRANSPARENT);
    // The null brush makes polygon draw the outline only; any other would cover the background
    // just filled.
    dc().select_brush(gdi::stock_brush(gdi::NULL_BRUSH));
    const std::array<gdi::Point, 5> outline{
        gdi::Point{b.left, b.top}, gdi::Point{b.right, b.top}, gdi::Point{b.right, b.bottom},
        gdi::Point{b.left, b.bottom}, gdi::Point{b.left, b.top}};
    dc().polygon(outline);
}

void UI_Node_Tree_Drawer::draw_marker(Qx_Indented_Node& node) {
    const Node_Metrics& m = metrics();
    const gdi::Rect box = box_of(node);
    const int wc = m.marker_column;
    const int mk = m.marker_size;
    const int x1 = box.right - wc;
    const int t = box.top;
    // Centres the marker in its column: column 16 and size 8 leave 4 on either side. Expanded
    // points right, towards the children, and collapsed points left.
    const int s = (wc - mk) >> 1;
    const int v = (box.height() - (mk >> 1)) >> 1;
    if (node.is_expanded()) {
        draw_triangle({x1 + s, t + v}, {x1 + s, t + v + (mk >> 1)},
                      {x1 + s + mk, t + v + ((mk >> 1) >> 1)});
    } else {
        const int r = wc - s;
        draw_triangle({x1 + r, t + v}, {x1 + r, t + v + (mk >> 1)},
                      {x1 + r - mk, t + v + ((mk >> 1) >> 1)});
    }
    // Separates the marker column from the text; draw_node asks for a marker only when the node
    // has children, so leaves get no such line.
    dc().move_to(x1, box.top);
    dc().line_to(x1, box.bottom);
}

gdi::Point UI_Node_Tree_Drawer::icon_position(const Qx_Indented_Node& node) const {
    const Node_Metrics& m = metrics();
    const Qx_Rect& box = node.geometry().node_rect;
    return {box.left + ((m.icon_column - m.icon_width) >> 1),
            box.top + ((m.row_height - m.icon_height) >> 1)};
}

// --- vertical tree --------------------------------------------------------------------------

void UI_Vert_Node_Tree_Drawer::add_child_extent(Qx_Indented_Node& node,
                                                const Qx_Indented_Node& child) const {
    Qx_Node_Geometry& g = node.geometry();
    g.subtree_height = std::max(g.subtree_height, child.geometry().subtree_height);
    g.subtree_width += child.geometry().subtree_width;
}

void UI_Vert_Node_Tree_Drawer::add_own_extent(Qx_Indented_Node& node) const {
    const Node_Metrics& m = metrics();
    Qx_Node_Geometry& g = node.geometry();
    // The extra character width keeps the boxes of neighbouring leaves from touching.
    g.subtree_width = std::max(g.subtree_width,
                               m.icon_column + m.text_width + m.marker_column + m.ave_char_width);
    g.subtree_height += kVertRowsPerNode * m.row_height;
}

void UI_Vert_Node_Tree_Drawer::place(Qx_Indented_Node& node, gdi::Point position) const {
    const Node_Metrics& m = metrics();
    Qx_Node_Geometry& g = node.geometry();
    g.subtree_x = position.x;
    g.subtree_y = position.y;
    const int c = m.icon_column + m.text_width + m.marker_column;
    // With box width 116 and two leaf children of 122 each, the subtree is 244 wide: the box
    // starts 64 in and its centre, where both connector ends lie, is at 122.
    const int left = position.x + ((g.subtree_width - c) >> 1);
    set_box(node, left, position.y, left + c, position.y + m.row_height);
    g.in_x = left + (c >> 1);
    g.in_y = position.y;
    g.out_x = left + (c >> 1);
    g.out_y = position.y + m.row_height;
}

void UI_Vert_Node_Tree_Drawer::next_position(const Qx_Indented_Node& node,
                                             gdi::Point& position) const {
    position.x += node.geometry().subtree_width;
}

void UI_Vert_Node_Tree_Drawer::first_child_position(const Qx_Indented_Node& node,
                                                    gdi::Point& position) const {
    // Two rows below the box, or three below the subtree's top, which is the height add_own_extent
    // reserved.
    position = {node.geometry().subtree_x,
                node.geometry().node_rect.bottom + kVertGapRows * metrics().row_height};
}

void UI_Vert_Node_Tree_Drawer::draw_marker(Qx_Indented_Node& node) {
    const Node_Metrics& m = metrics();
    const gdi::Rect box = box_of(node);
    const int wc = m.marker_column;
    const int mk = m.marker_size;
    const int x1 = box.right - wc;
    const int t = box.top;
    // The triangle is half as wide as it is high here. Column 16, size 8 and box height 20 give s
    // = 6 and v = 6: expanded points down from 6 to 14, collapsed points up between the same
    // heights.
    const int s = (wc - (mk >> 1)) >> 1;
    const int v = (box.height() - mk) >> 1;
    const int quarter = (mk >> 1) >> 1;
    if (node.is_expanded()) {
        draw_triangle({x1 + s, t + v}, {x1 + s + quarter, t + v + mk}, {x1 + s + (mk >> 1), t + v});
    } else {
        const int q = box.height() - v;
        draw_triangle({x1 + s, t + q}, {x1 + s + quarter, t + q - mk}, {x1 + s + (mk >> 1), t + q});
    }
    dc().move_to(x1, box.top);
    dc().line_to(x1, box.bottom);
}
