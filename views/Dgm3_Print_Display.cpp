/*
 * Fits one diagram to the paper and prints it through a formatter. print_diagram_graphics routes
 * the elements, then the links, and calls the base's draw_diagram, which runs prepare_layout and
 * then draw_drawables from here. The first opens the page and settles font, margins and grid; the
 * second tiles the result, so it depends on what the layout left in the font, the margins and the
 * grid. The fitting records its size and divisor in scale_, from which font_size and the unscale
 * functions answer.
 */
#include "views/Dgm3_Print_Display.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "reports/UI_Print_Formatter.h"

#include <algorithm>
#include <memory>

namespace {

constexpr unsigned kOverflowText = 3424;
constexpr unsigned kOverflowChoiceText = 3425;
constexpr unsigned kErrorCaption = 1073;
// The page size the margins are made for: landscape letter, in millimetres.
constexpr double kLetterLongMm = 279.4;
constexpr double kLetterShortMm = 215.9;
constexpr double kSqueezeFactor = 0.9;

// The cast drops the fraction, so a positive value loses at least one at each step: 10 becomes 9,
// 9 becomes 8 and 1 becomes 0. The loop in squeeze relies on this to come to an end.
int shrunk(int value) {
    return static_cast<int>(value * kSqueezeFactor);
}

} // namespace

Dgm3_Print_Display::Dgm3_Print_Display(UI_Print_Formatter& formatter, Qx3_Project& project,
                                       Qx3_Router& router, Qx3_Link_Router& link_router,
                                       const UI3_Diagram_Options& options)
    : Diagram3_Display(project, router, link_router, options), formatter_(formatter) {
    scale_.init(Print_Fit_Scale::default_resolution);
}

gdi::Point Dgm3_Print_Display::unscale_point(gdi::Point p) const {
    scale_.adjust_point(p);
    return p;
}

// Reads the device, so it can be called only while a drawing holds a context. The page margin is
// taken off once, not once for each side.
int Dgm3_Print_Display::printable_width() const {
    return dc()->device_caps(gdi::HORZRES) - page_margin_x_;
}

int Dgm3_Print_Display::printable_height() const {
    return dc()->device_caps(gdi::VERTRES) - page_margin_y_;
}

// Three eighths of an inch across and one inch down on a landscape letter page, scaled with
// the paper.
void Dgm3_Print_Display::compute_page_margins() {
    // On landscape A4 (297 by 210 mm) at 600 dpi, the margin across is 225 * 297 / 279.4, cut to
    // 239, and the margin down is 600 * 210 / 215.9, cut to 583.
    const double width_mm = dc()->device_caps(gdi::HORZSIZE);
    const double height_mm = dc()->device_caps(gdi::VERTSIZE);
    const int whole_eighths = 3 * (dpi_x / 8); // in whole eighths of an inch, as stored
    page_margin_x_ = static_cast<int>(whole_eighths * (width_mm / kLetterLongMm));
    page_margin_y_ = static_cast<int>(dpi_y * (height_mm / kLetterShortMm));
}

// The base sets both margins to zero, so the page margins must be put in after its call. They have
// to be computed before the first size is tried.
void Dgm3_Print_Display::compute_spacing() {
    Diagram3_Display::compute_spacing();
    margin_x = page_margin_x_;
    margin_y = page_margin_y_;
}

// A printer may be measured only once a page is open, so the page is started first.
void Dgm3_Print_Display::prepare_layout() {
    formatter_.start_page();
    build_drawables();
    set_mapping();
    // dpi_y is read from the printer by set_mapping, so the scale can take it only now. The page
    // margins computed in fit_to_page need the resolution as well.
    scale_.set_resolution(dpi_y);
    create_pens();
    fit_to_page();
    centre_on_page();
}

bool Dgm3_Print_Display::fits() const {
    return printable_width() >= diagram_width() && printable_height() >= diagram_height();
}

// Each step feeds the next: the selected font gives the metrics, these give the spacing, and the
// spacing gives the grid that fits measures. Font and layout stay in force afterwards, so the last
// size tried is the one printed.
bool Dgm3_Print_Display::try_size(int points) {
    use_display_font(create_font(points));
    read_text_metrics();
    compute_spacing();
    layout_grid();
    return fits();
}

void Dgm3_Print_Display::fit_to_page() {
    compute_page_margins();
    const UI3_Diagram_Options& o = options();
    scale_.start_shrink(o.print_max_font_size);
    while (!try_size(scale_.font_size)) {
        release_display_font();
        ++scale_.shrink_steps;
        --scale_.font_size;
        // When squeezing, the minimum of the options is ignored and the sizes go down to 4 points.
        // Otherwise the larger of the two limits ends the search.
        if ((!o.squeeze_onto_page && scale_.font_size < o.print_min_font_size) ||
            scale_.font_size < smallest_points) {
            if (o.squeeze_onto_page) {
                squeeze();
                return;
            }
            // With sizes from 8 to 10, a diagram that fits at none of them is printed at 8 + (10 -
            // 8) / 2 = 9 points. With 9 to 10 there is no size between, and the maximum is taken.
            scale_.mode = Print_Fit_Scale::no_change;
            scale_.font_size =
                o.print_min_font_size + 1 < o.print_max_font_size
                    ? o.print_min_font_size + (o.print_max_font_size - o.print_min_font_size) / 2
                    : o.print_max_font_size;
            // Called for the font and layout it sets up; the answer is not needed, as tile_pages
            // spreads a diagram that is too large over several pages.
            try_size(scale_.font_size);
            return;
        }
    }
}

// Smaller than the smallest size: a tiny font and the metrics shrunk in steps of 10 %, the
// element fonts divided by as many steps.
void Dgm3_Print_Display::squeeze() {
    // The metrics are read once and then shrunk from step to step; reading them again inside the
    // loop would bring back the full values. The font itself stays at squeeze_points. The loop
    // also ends when a metric reaches zero, whether or not the diagram fits by then.
    scale_.mode = Print_Fit_Scale::divide;
    scale_.font_size = squeeze_points;
    use_display_font(create_font(squeeze_points));
    read_text_metrics();
    do {
        ++scale_.divisor;
        char_width = shrunk(char_width);
        text_height = shrunk(text_height);
        line_height = shrunk(line_height);
        compute_spacing();
        layout_grid();
    } while (!fits() && char_width > 0 && text_height > 0 && line_height > 0);
}

// Half of the spare room is added to the margin: a diagram 2400 wide in a printable width of 3000
// moves 300 to the right. A diagram too large in either direction keeps the plain page margins,
// from which tile_pages takes its overlap.
void Dgm3_Print_Display::centre_on_page() {
    const int width = printable_width();
    const int height = printable_height();
    if (diagram_width() > width || diagram_height() > height) {
        return;
    }
    bool moved = false;
    if (diagram_width() < width && column_count() > 0) {
        margin_x += (width - diagram_width()) >> 1;
        moved = true;
    }
    if (diagram_height() < height && row_count() > 0) {
        margin_y += (height - diagram_height()) >> 1;
        moved = true;
    }
    if (moved) {
        position_grid();
    }
}

// True only when the question was asked and answered with anything but OK. The flag is set before
// the toolkit is looked up, so one display gets this far once.
bool Dgm3_Print_Display::abandon_for_overflow() {
    if (!overflow() || overflow_warned_) {
        return false;
    }
    overflow_warned_ = true;
    Qx_Op_Toolkit* toolkit = op_toolkit();
    if (toolkit == nullptr) {
        return false;
    }
    const std::string text =
        res_std_string(kOverflowText) + "\n\n" + res_std_string(kOverflowChoiceText);
    return toolkit->ask({text, res_std_string(kErrorCaption), qx_ask::ok_cancel}) !=
           Qx_User_Choice::ok;
}

void Dgm3_Print_Display::draw_drawables(bool /*paint*/) {
    if (abandon_for_overflow()) {
        formatter_.start_page();
        formatter_.end_page();
        return;
    }
    tile_pages();
}

// Pages left to right in rows top to bottom; each page after the first of a row starts one
// and a half margins before the end of the one before, each row as much above the end of the
// row before, so nothing falls between two pages.
void Dgm3_Print_Display::tile_pages() {
    gdi::Dc& context = *dc();
    const int width = context.device_caps(gdi::HORZRES);
    const int height = context.device_caps(gdi::VERTRES);
    const gdi::Rect clip{dpi_x / 8, 3 * (dpi_y / 4), width - 3 * (dpi_x / 8),
                         height - 3 * (dpi_y / 4)};
    // A margin of 225 gives an overlap of 112 + 225 = 337. On a page 5000 wide, the first tile
    // then covers 0 to 4775 and the second starts at 4438.
    const int overlap_x = margin_x / 2 + margin_x;
    const int overlap_y = margin_y / 2 + margin_y;
    // A page that would not move on (margins as large as the page) ends the tiling.
    const bool advances_x = width - page_margin_x_ > overlap_x;
    const bool advances_y = height - page_margin_y_ > overlap_y;
    gdi::Rect& v = view_;
    v = gdi::Rect{};
    do {
        // Zero in v.right marks the first page of a row and zero in v.bottom the first row, so
        // v.right must be reset for every row.
        v.left = v.right = 0;
        v.top = v.bottom == 0 ? 0 : v.bottom - overlap_y;
        v.bottom = v.top + height - page_margin_y_;
        do {
            v.left = v.right == 0 ? 0 : v.right - overlap_x;
            v.right = v.left + width - page_margin_x_;
            context.remove_clip();
            formatter_.start_page();
            context.select_clip_rect(clip);
            select_display_font();
            // Moving the origin brings the tile's corner to the corner of the page while the
            // drawables keep their positions. It goes back to zero before the page ends, so the
            // next one starts unshifted.
            context.set_window_org(v.left, v.top);
            // The base is named explicitly, as a plain call would come back to the override here
            // and start the tiling again.
            Diagram3_Display::draw_drawables(true);
            context.set_window_org(0, 0);
            formatter_.end_page();
            if (formatter_.is_aborted()) {
                context.remove_clip();
                return;
            }
        } while (v.right < diagram_width() && advances_x);
    } while (v.bottom < diagram_height() && advances_y);
    context.remove_clip();
}

void print_diagram_graphics(UI_Print_Formatter& formatter, Qx3_Diagram& diagram,
                            const UI3_Diagram_Options& options) {
    Qx3_Project* project = diagram.project();
    auto* ostn = element_as<Qx3_OSTN>(&diagram);
    auto* flow = element_as<Qx3_Process_Flow>(&diagram);
    std::unique_ptr<Qx3_Router> router;
    if (ostn != nullptr) {
        router = std::make_unique<Qx3_OSTN_Router>(ostn);
    } else if (flow != nullptr) {
        router = std::make_unique<Qx3_PF_Router>(flow);
    }
    // A diagram that is neither of the two kinds, or has no project, prints nothing and opens no
    // page.
    if (router == nullptr || project == nullptr) {
        return;
    }
    Qx3_Link_Router links(router.get());
    Dgm3_Print_Display display(formatter, *project, *router, links, options);
    if (flow != nullptr) {
        std::string prefix = decomposition_number_prefix(diagram);
        // The min keeps resize from lengthening a short prefix with null characters.
        prefix.resize(std::min(prefix.size(), Diagram3_Display::number_prefix_limit));
        display.set_number_prefix(prefix);
    }
    // Links are routed over routed elements, and the display looks up the finished lines when it
    // builds its drawables, so both routings must precede draw_diagram.
    router->route();
    links.set_user_placement(options.presentation_mode);
    links.route_links();
    display.draw_diagram(formatter.dc(), true, ostn != nullptr);
}
