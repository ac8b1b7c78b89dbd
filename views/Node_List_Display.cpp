/*
 * Paints an indented node list through a drawer. The display prepares the context and the
 * measures, and the drawer lays out and draws the nodes with them. Hit tests and the list's extent
 * work outside painting, from the positions the last layout left in the nodes.
 */
#include "views/Node_List_Display.h"

#include "model/Qx_Indented_Node.h"
#include "options/UI_Nodelist_Options.h"
#include "platform/gdi/Dc.h"
#include "views/UI_Font_Maker.h"
#include "views/UI_Node_Drawer.h"

#include <algorithm>

namespace {

// Rows are this much taller than the text (or the icon), besides the external leading.
constexpr int kRowPadding = 2;

} // namespace

Node_List_Display::Node_List_Display(Qx_Indented_Node_List& list,
                                     std::unique_ptr<UI_Node_Drawer> drawer,
                                     const UI_Nodelist_Options& options)
    : list_(list), drawer_(std::move(drawer)),
      options_(options), dotted_pen_{gdi::PS_DOT, 1, gdi::rgb(0, 0, 0)} {
    // Only the base part of the display exists at this point, so a virtual call made while
    // attaching would not reach a derived override.
    if (drawer_) {
        drawer_->attach(*this, list_);
    }
}

Node_List_Display::~Node_List_Display() = default;

void Node_List_Display::paint(gdi::Dc& dc, bool with_layout) {
    dc_ = &dc;
    const int level = dc.save_dc();
    prepare();
    // Layout must follow prepare, since it measures with the fresh metrics, and come before
    // drawing, which uses its positions.
    if (with_layout && drawer_) {
        drawer_->layout();
    }
    draw_nodes();
    dc.restore_dc(level);
    dc_ = nullptr;
}

void Node_List_Display::paint_node(gdi::Dc& dc, Qx_Indented_Node& node) {
    dc_ = &dc;
    const int level = dc.save_dc();
    prepare();
    if (drawer_) {
        drawer_->draw_node(node);
    }
    dc.restore_dc(level);
    dc_ = nullptr;
}

void Node_List_Display::draw_nodes() {
    if (drawer_) {
        drawer_->draw_all();
    }
}

// Metrics come last: they need the resolution from the mapping, the fonts, and the flags that say
// whether icons and markers take up room.
void Node_List_Display::prepare() {
    set_mapping();
    create_fonts();
    create_brushes();
    set_flags();
    compute_metrics();
}

void Node_List_Display::set_mapping() {
    dc_->set_map_mode(gdi::MM_TEXT);
    metrics_.dpi_x = dc_->device_caps(gdi::LOGPIXELSX);
    metrics_.dpi_y = dc_->device_caps(gdi::LOGPIXELSY);
}

void Node_List_Display::create_fonts() {
    normal_font_ = create_point_font(*dc_, options_.font_size, options_.font_name, 0);
    bold_font_ = create_point_font(*dc_, options_.font_size, options_.font_name, kFontStyleBold);
    dc_->select_font(normal_font_);
}

void Node_List_Display::create_brushes() {
    highlight_brush_ = gdi::Brush{gdi::BS_SOLID, gdi::get_sys_color(gdi::COLOR_HIGHLIGHT)};
}

void Node_List_Display::set_flags() {
    flags_ = all_flags;
    // Icons go when the option is off or the font is too small: size 7 loses them, size 8 keeps
    // them.
    if (!options_.display_icons || options_.font_size <= smallest_icon_font) {
        flags_ &= ~flag_icons;
    }
}

void Node_List_Display::compute_metrics() {
    // Measures the bold font, then selects the normal one again for drawing.
    dc_->select_font(bold_font_);
    const gdi::Text_Metric tm = dc_->text_metrics();
    dc_->select_font(normal_font_);
    Node_Metrics& m = metrics_;
    m.ave_char_width = tm.ave_char_width;
    m.text_height = tm.height;
    m.row_height = tm.height + tm.external_leading + kRowPadding;
    m.margin_x = m.dpi_x >> 3;
    m.margin_y = m.dpi_y >> 3;
    // A text height of 13 without leading gives rows of 15, but a 16-unit icon raises them to 18.
    if (icons_on() && m.icon_height > m.text_height) {
        m.row_height = m.icon_height + tm.external_leading + kRowPadding;
    }
    // At 96 dpi a row of 18 gives a marker of 12 and a marker column of 24.
    m.marker_size = m.row_height - (m.dpi_y >> 4);
    m.half_marker = m.marker_size >> 1;
    m.marker_column = markers_on() ? (m.dpi_x >> 3) + m.marker_size : 0;
    m.icon_column = icons_on() ? (m.dpi_x >> 3) + m.icon_width : m.dpi_x >> 2;
    m.indent_step = m.icon_column;
    m.text_width = options_.max_node_chars * m.ave_char_width;
    // The view is reset at each preparation, so whatever needs a scrolled view must set it
    // afterwards.
    view_ = gdi::Rect{};
}

Qx_Indented_Node* Node_List_Display::node_at(int x, int y) const {
    // Adding the view's corner turns window into list coordinates: x 10 with the view's left at
    // 100 becomes 110.
    return list_.node_at_point(x + view_.left, y + view_.top);
}

bool Node_List_Display::hit_marker(Qx_Indented_Node& node, int x) const {
    return drawer_ && drawer_->marker_hit(node, x + view_.left);
}

gdi::Size Node_List_Display::list_extent() const {
    // Visiting the roots is enough, because each root's geometry carries the size of its whole
    // subtree.
    gdi::Size extent;
    W_TList_Iterator<Qx_Indented_Node> it(list_.roots());
    while (Qx_Indented_Node* root = it.next_item()) {
        const Qx_Node_Geometry& g = root->geometry();
        extent.cx = std::max(extent.cx, g.subtree_x + g.subtree_width);
        extent.cy = std::max(extent.cy, g.subtree_y + g.subtree_height);
    }
    return extent;
}

bool Node_List_Display::box_on_view(const gdi::Rect& box) const {
    // A box that ends at 100 does not meet a view that starts at 100.
    return box.left < view_.right && view_.left < box.right && box.top < view_.bottom &&
           view_.top < box.bottom;
}
