/*
 * Places, draws and hit-tests one swim lane's boundary line and label. Layout turns the router's
 * boundary index into a two-point line across the view, then derives the frame, the hit regions
 * and the label rectangle from those points. Painting, erasing and hit-testing only read these
 * results, so layout has to run before them and again whenever the grid or the view changes. The
 * line and font chosen at construction serve both measuring and drawing; a null pointer there
 * stands for the default look.
 */
#include "views/UI3_Swim_Lane.h"

#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "views/Diagram3_Display.h"
#include "views/UI_Pen_Maker.h"

#include <algorithm>

namespace {

// Divides the dots per inch, giving a reach of 1/32 inch on either side of the line: 3 pixels at
// 96 dpi.
constexpr int kReachDivisor = 32;

// A rectangle of all zeros contains no point under these strict comparisons, so a label rectangle
// that was cleared can't be hit.
bool strictly_inside(const gdi::Rect& r, int x, int y) {
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

} // namespace

UI3_Swim_Lane::UI3_Swim_Lane(const Qx3_Routed_Lane& lane, Diagram3_Display& display)
    : UI3_Named_Drawable(display), lane_(lane) {
    // A lane without a record counts as horizontal and keeps both style pointers null. Otherwise
    // the pointers refer into the record itself, not to copies, so the record must stay in place
    // while this drawable lives. The options are read only here: switching custom display on or
    // off later doesn't change the style of an existing drawable.
    const Qx3_Swim_Lane* record = lane.lane.get();
    horizontal_ = record == nullptr || !record->is_vertical;
    if (record != nullptr && record->enabled && display.options().custom_display) {
        lane_line_ = &record->line_info;
        lane_font_ = &record->font_info;
    }
}

UI3_Swim_Lane::~UI3_Swim_Lane() = default;

int UI3_Swim_Lane::boundary_index() const {
    // The router keeps, for each lane, the running sum of lane heights up to and including it:
    // the first row (or column) below the lane, where its boundary is drawn.
    if (lane_.lane == nullptr) {
        return -1;
    }
    return horizontal_ ? lane_.horizontal_end : lane_.vertical_end;
}

bool UI3_Swim_Lane::is_visible() const {
    const UI3_Diagram_Options& options = display().options();
    return options.presentation_mode && options.swim_lanes && UI3_Named_Drawable::is_visible();
}

void UI3_Swim_Lane::horizontal_boundary() {
    points_.clear();
    const Diagram3_Display& d = display();
    const int r = boundary_index();
    if (r < 0) {
        return;
    }
    const int n = d.row_count();
    int y = 0;
    // A boundary within the grid takes the top of the row it precedes. At or beyond the last row
    // it is extrapolated from that row's bottom edge, one pitch for each row the grid lacks. With
    // a box height of 40, a row gap of 10 and a channel spacing of 2 the pitch is 68, so index 5
    // in a grid of 3 rows lies 136 below the last row, and index 3 exactly on its bottom edge.
    if (r < n) {
        y = d.row_top(r);
    } else {
        const int pitch = d.box_height + 2 * d.row_gap + 4 * d.channel_spacing;
        y = d.row_top(n - 1) + d.row_height(n - 1) + pitch * (r - n);
    }
    points_ = {{d.view().left, y}, {d.view().right, y}};
}

void UI3_Swim_Lane::vertical_boundary() {
    points_.clear();
    const Diagram3_Display& d = display();
    const int c = boundary_index();
    if (c < 0) {
        return;
    }
    const int m = d.column_count();
    int x = 0;
    // Same rule as for rows, with the column's left edge, the box width and the column gap.
    if (c < m) {
        x = d.column_left(c);
    } else {
        const int pitch = d.box_width + 2 * d.column_gap + 4 * d.channel_spacing;
        x = d.column_left(m - 1) + d.column_width(m - 1) + pitch * (c - m);
    }
    points_ = {{x, d.view().top}, {x, d.view().bottom}};
}

void UI3_Swim_Lane::lane_frame() {
    if (points_.empty()) {
        return;
    }
    const int dx = display().dpi_x / kReachDivisor;
    const int dy = display().dpi_y / kReachDivisor;
    // Seeded from the first point rather than from zeros, which would otherwise stretch the frame
    // to the origin.
    frame_ = {points_.front().x - dx, points_.front().y - dy, points_.front().x + dx,
              points_.front().y + dy};
    for (const gdi::Point& p : points_) {
        frame_.left = std::min(frame_.left, p.x - dx);
        frame_.right = std::max(frame_.right, p.x + dx);
        frame_.top = std::min(frame_.top, p.y - dy);
        frame_.bottom = std::max(frame_.bottom, p.y + dy);
    }
    // Widening a line that starts at x = 0 would put the left edge at -3 at 96 dpi; it is held at
    // 0.
    frame_.left = std::max(frame_.left, 0);
}

void UI3_Swim_Lane::lane_regions() {
    const int dx = display().dpi_x / kReachDivisor;
    const int dy = display().dpi_y / kReachDivisor;
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const gdi::Point a = points_[i - 1];
        const gdi::Point b = points_[i];
        gdi::Rect r{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        // The rectangle around a straight segment has no thickness, so it is widened across its
        // direction only; its ends stay at the segment's ends.
        if (a.x == b.x) {
            r.left = a.x - dx;
            r.right = a.x + dx;
        }
        if (a.y == b.y) {
            r.top = a.y - dy;
            r.bottom = a.y + dy;
        }
        add_region(r);
    }
}

// The order matters: the frame, the regions and the label position are all computed from the
// points set first.
void UI3_Swim_Lane::layout() {
    if (horizontal_) {
        horizontal_boundary();
    } else {
        vertical_boundary();
    }
    lane_frame();
    lane_regions();
    clip_text_rect();
}

// Paints nothing; it refreshes the name from the lane's label, so a renamed lane is measured with
// its new text at the next layout.
void UI3_Swim_Lane::paint_body() {
    name_ = lane_.lane == nullptr ? std::string() : lane_.lane->label;
}

void UI3_Swim_Lane::clip_text_rect() {
    paint_body();
    Diagram3_Display& d = display();
    const gdi::Rect& v = d.view();
    // With no name, no boundary or a view that has a negative coordinate, the label gets an empty
    // rectangle.
    if (name_.empty() || points_.empty() || v.left < 0 || v.top < 0 || v.right < 0 ||
        v.bottom < 0) {
        text_rect_ = {};
        return;
    }
    // Measured with the lane's own font when it has one, the same font line_font() returns for
    // drawing, so that the rectangle fits the drawn text.
    const gdi::Font font =
        lane_font_ != nullptr ? font_from_info(*lane_font_) : d.create_font(d.font_size());
    gdi::Rect measured{0, 0, 1, 1};
    d.measure_text(name_, measured, gdi::DT_NOPREFIX, &font);
    const int w = measured.width() + 4 * d.char_width;
    const int h = measured.height() + quarter(d.line_height);
    const gdi::Point p = points_.front();
    // The edge next to the line is fixed first and the opposite one follows from the measured
    // size, so longer or taller text grows away from the line. Along the line the label starts
    // near the diagram's edge: a margin of 30 and a character width of 7 give 10 + 28 = 38.
    if (horizontal_) {
        text_rect_.bottom = p.y - eighth(d.text_height);
        text_rect_.top = text_rect_.bottom - h;
        text_rect_.left = d.margin_x / 3 + 4 * d.char_width;
        text_rect_.right = text_rect_.left + w;
    } else {
        text_rect_.right = p.x - eighth(d.text_height);
        text_rect_.left = text_rect_.right - w;
        text_rect_.top = d.margin_y / 3 + 4 * d.char_width;
        text_rect_.bottom = text_rect_.top + h;
    }
}

gdi::Color_Ref UI3_Swim_Lane::text_colour() const {
    if (lane_font_ == nullptr) {
        return gdi::rgb(0, 0, 0);
    }
    return gdi::rgb(lane_font_->color.red, lane_font_->color.green, lane_font_->color.blue);
}

// Returns false and leaves the caller's info untouched when the lane has no font of its own.
bool UI3_Swim_Lane::line_style(Qx_Font_Info& info) const {
    if (lane_font_ == nullptr) {
        return false;
    }
    info = *lane_font_;
    return true;
}

gdi::Font UI3_Swim_Lane::line_font(Text_Info_Type& line) {
    if (lane_font_ != nullptr) {
        return font_from_info(*lane_font_);
    }
    return UI3_Named_Drawable::line_font(line);
}

void UI3_Swim_Lane::paint() {
    gdi::Dc* target = display().dc();
    if (target == nullptr) {
        return;
    }
    draw_texts();
    target->select_pen(lane_line_ != nullptr ? create_line_pen(*lane_line_)
                                             : display().pen_dotted());
    if (!points_.empty()) {
        target->move_to(points_.front().x, points_.front().y);
        for (std::size_t i = 1; i < points_.size(); ++i) {
            target->line_to(points_[i].x, points_[i].y);
        }
    }
    // Puts the stock black pen back, so that later drawing on the same context doesn't inherit the
    // lane's pen.
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

// Redraws the same points with the erasing pen; the label is not touched here.
void UI3_Swim_Lane::erase() {
    gdi::Dc* target = display().dc();
    if (target == nullptr || points_.empty()) {
        return;
    }
    target->select_pen(display().pen_erase());
    target->move_to(points_.front().x, points_.front().y);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        target->line_to(points_[i].x, points_[i].y);
    }
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

// Tests the frame and the label rectangle, not the regions added by layout.
bool UI3_Swim_Lane::lane_hit(int x, int y) const {
    return strictly_inside(frame_, x, y) || strictly_inside(text_rect_, x, y);
}
