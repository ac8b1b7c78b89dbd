/*
 * Prints a node list over as many pages as its extent needs. print_node_list_graphics builds the
 * expanded list, picks a drawer by kind and gives both to a display, whose print opens a page and
 * starts the base class's paint. The overrides fit that paint to paper: flags from the print
 * options, margins from the formatter, and a page loop that moves the view rectangle and draws the
 * list again through a shifted window origin. compute_metrics has to run before draw_nodes, which
 * steps by the margins stored there.
 */
#include "views/Node_Print_Display.h"

#include "idef3/Component_Node_List.h"
#include "idef3/Qx3_Project.h"
#include "options/UI3_Nodelist_Options.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "reports/Qx_Text_Formatter.h"
#include "reports/UI_Print_Formatter.h"
#include "views/PF_Node_Bitmaps.h"
#include "views/UI_Node_Drawer.h"

#include <algorithm>

Node_Print_Display::Node_Print_Display(Qx_Indented_Node_List& list, UI_Print_Formatter& formatter,
                                       std::unique_ptr<UI_Node_Drawer> drawer,
                                       const UI_Nodelist_Options& options)
    : Node_List_Display(list, std::move(drawer), options), formatter_(formatter) {}

// A printer may measure its page (and the formatter its margins) only once a page is open, so
// the first page is started before the list is laid out; the page loop finds it open.
void Node_Print_Display::print() {
    formatter_.start_page();
    if (formatter_.is_aborted()) {
        return;
    }
    paint(formatter_.dc(), true);
}

void Node_Print_Display::set_flags() {
    unsigned flags = 0;
    // The comparison is strict: a font of exactly smallest_icon_font prints without icons.
    if (options().print_icons && options().font_size > smallest_icon_font) {
        flags |= flag_icons;
    }
    if (options().print_triangles) {
        flags |= flag_markers;
    }
    set_flag_bits(flags);
}

void Node_Print_Display::compute_metrics() {
    Node_List_Display::compute_metrics();
    Node_Metrics& m = metrics();
    // Icons take the height of a text line both ways, so they follow the print font; draw_bitmap
    // stretches each picture to this size.
    m.icon_width = m.text_height;
    m.icon_height = m.text_height;
    if (icons_on()) {
        // An eighth of an inch plus the icon: at 600 dpi with a text height of 100, 75 + 100 =
        // 175.
        m.icon_column = (m.dpi_x >> 3) + m.text_height;
    }
    m.margin_x = formatter_.uses_kit_form() ? m.dpi_x >> 2 : formatter_.left_margin();
    // The top margin is at least one inch, even when the formatter asks for less.
    m.margin_y = std::max(m.dpi_y, formatter_.top_margin());
    page_left_margin_ = m.margin_x;
    page_top_margin_ = m.margin_y;
    const int width = dc()->device_caps(gdi::HORZRES);
    const int height = dc()->device_caps(gdi::VERTRES);
    view() = gdi::Rect{m.margin_x, m.margin_y, width - m.margin_x, height - m.margin_y};
}

void Node_Print_Display::draw_bitmap(const gdi::Bitmap& bitmap, gdi::Point point) {
    const Node_Metrics& m = metrics();
    dc()->stretch_bitmap(
        bitmap, gdi::Rect{point.x, point.y, point.x + m.icon_width, point.y + m.icon_height});
}

void Node_Print_Display::draw_nodes() {
    gdi::Dc& context = *dc();
    const Node_Metrics& m = metrics();
    const int width = context.device_caps(gdi::HORZRES);
    const int height = context.device_caps(gdi::VERTRES);
    const gdi::Rect clip{m.dpi_x >> 3, 3 * (m.dpi_y >> 2), width - 3 * (m.dpi_x >> 3),
                         height - 3 * (m.dpi_y >> 2)};
    const gdi::Size extent = list_extent();
    gdi::Rect& v = view();
    // A zero bottom or right marks the first band or the first page of a band, which starts at 0
    // instead of stepping back by the margin.
    v.bottom = 0;
    do {
        v.left = v.right = 0;
        v.top = v.bottom == 0 ? 0 : v.bottom - m.margin_y;
        v.bottom = v.top + height - page_top_margin_;
        do {
            v.left = v.right == 0 ? 0 : v.right - m.margin_x;
            // With a width of 800 and margins of 100, the pages cover 0 to 700, then 600 to 1300,
            // a step of 600. The second half of each loop condition demands that this step is
            // positive; otherwise the loop would never reach the extent.
            v.right = v.left + width - page_left_margin_;
            // The clip of the previous page must go first, or it would also cut what the formatter
            // draws when it starts a page.
            context.remove_clip();
            formatter_.start_page();
            context.select_clip_rect(clip);
            context.select_font(normal_font());
            context.set_window_org(v.left, v.top);
            drawer().draw_all();
            // Back to page coordinates before the formatter ends the page.
            context.set_window_org(0, 0);
            formatter_.end_page();
            if (formatter_.is_aborted()) {
                context.remove_clip();
                return;
            }
        } while (v.right < extent.cx && width - page_left_margin_ > m.margin_x);
    } while (v.bottom < extent.cy && height - page_top_margin_ > m.margin_y);
    context.remove_clip();
}

void print_node_list_graphics(UI_Print_Formatter& formatter, Qx3_Project& project,
                              const UI3_Nodelist_Options& options, int kind) {
    Component_Node_List list(project,
                             options.sort_alphabetical ? alphabetical_order : precedence_order);
    list.refresh(true);
    list.expand_all(nullptr);
    auto bitmaps = std::make_unique<PF_Node_Bitmaps>();
    std::unique_ptr<UI_Node_Drawer> drawer;
    if (kind == Qx_Text_Formatter::graphics_vertical_tree) {
        drawer = std::make_unique<UI_Vert_Node_Tree_Drawer>(std::move(bitmaps));
    } else if (kind == Qx_Text_Formatter::graphics_horizontal_tree) {
        drawer = std::make_unique<UI_Node_Tree_Drawer>(std::move(bitmaps));
    } else {
        // Any kind other than the two trees prints as an indented list.
        drawer = std::make_unique<UI_Indented_Node_Drawer>(std::move(bitmaps));
    }
    Node_Print_Display display(list, formatter, std::move(drawer), options);
    display.print();
}
