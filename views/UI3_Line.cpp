/*
 * Works out the paths of links and attachments over the grid and draws them. layout fills points_
 * first, because the frame, the hit regions, a link's label rectangle, painting and erasing are
 * all derived from it. Links bend along the channels the router assigned, while attachments build
 * a short path of their own. The end points come from the frames of the two drawables joined, so
 * those have to be laid out before the line. A line whose cell position is negative has no points,
 * and its path is then not drawn.
 */
#include "views/UI3_Line.h"

#include "idef3/Qx3_Channelled_Grid.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Routable.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "views/Diagram3_Display.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"
#include "views/UI_Pen_Maker.h"

#include <algorithm>
#include <array>

namespace {

constexpr unsigned kUnnumberedLinkLabel = 6865;
// How far an attachment between a referent and a box in one row leaves and enters vertically.
constexpr int kAttachmentDetour = 10;
// Hit regions and frames reach this fraction of an inch to either side of a line.
constexpr int kLineReachDivisor = 32;

} // namespace

// --- UI3_Line ------------------------------------------------------------------------------

UI3_Line::UI3_Line(const Qx3_Channelled_Line& line, UI3_Box& from, UI3_Named_Drawable& to,
                   Diagram3_Display& display)
    : UI3_Named_Drawable(display), line_(line), from_(from), to_(to) {}

UI3_Line::~UI3_Line() = default;

// The stored line keeps the grid's own rows and columns; this and the next three accessors swap
// them for a transposed display. A line stored as leaving row 1, column 3 is then shown leaving
// row 3, column 1.
int UI3_Line::line_from_row() const {
    return display().transposed() ? line_.from_column() : line_.from_row();
}

int UI3_Line::line_to_row() const {
    return display().transposed() ? line_.to_column() : line_.to_row();
}

int UI3_Line::line_from_column() const {
    return display().transposed() ? line_.from_row() : line_.from_column();
}

int UI3_Line::line_to_column() const {
    return display().transposed() ? line_.to_row() : line_.to_column();
}

int UI3_Line::across_x() const {
    // The reach follows the resolution and so keeps its physical size: 96 dpi gives 3 units, 600
    // dpi gives 18.
    return display().dpi_x / kLineReachDivisor;
}

int UI3_Line::across_y() const {
    return display().dpi_y / kLineReachDivisor;
}

// Builds the path from the start point, one corner for each channel used, to the end point. A
// negative row or column clears the path and adds nothing, which the other methods take as nothing
// to draw.
void UI3_Line::build_polyline() {
    points_.clear();
    const int tr = line_to_row();
    const int tc = line_to_column();
    if (line_from_row() < 0 || tr < 0 || line_from_column() < 0 || tc < 0) {
        return;
    }
    const Diagram3_Display& d = display();
    int x = 0;
    int y = 0;
    start_point(x, y);
    points_.push_back({x, y});
    bool seen = false;
    if (!d.transposed()) {
        // Each channel changes one coordinate and keeps the other, so the corners are square. From
        // (100,50), a channel running down at x 120 gives (120,50), one below a row at y 200 gives
        // (120,200), and another running down at x 300 gives (300,200). The point added after the
        // loop then goes to the middle of the target's row.
        for (auto* node = line_.channel_uses.head(); node != nullptr; node = node->next) {
            const Qx3_Channelled_Line_Info& use = *node->item;
            const Qx3_Channel_Number n = use.channel->number;
            seen = true;
            if (channel_runs_down(n)) {
                x = d.channel_x(use.channel->column(), n, use.track);
                points_.push_back({x, y});
            } else if (n == Qx3_Channel_Number::above || n == Qx3_Channel_Number::below) {
                y = d.channel_y(use.channel->row(), n, use.track);
                points_.push_back({x, y});
            }
        }
    }
    // A transposed line does not follow the channels: it goes from its start to the middle of the
    // target column at the top of the target row, and from there to the end point. An untransposed
    // line without channels is a single segment.
    if (d.transposed()) {
        points_.push_back({d.column_left(tc) + half(d.column_width(tc)), d.row_top(tr)});
    } else if (seen) {
        points_.push_back({x, d.row_top(tr) + half(d.row_height(tr))});
    }
    end_point(x, y);
    points_.push_back({x, y});
}

void UI3_Line::line_frame() {
    if (points_.empty()) {
        return;
    }
    const int dx = across_x();
    const int dy = across_y();
    const gdi::Point first = points_.front();
    // The frame starts as the reach around the first point, and a later point moves a side only
    // when it falls outside. With a reach of 3 and a first x of 100 it spans 97 to 103; an x of
    // 120 then moves the right side to 123.
    frame_ = {first.x - dx, first.y - dy, first.x + dx, first.y + dy};
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const gdi::Point p = points_[i];
        if (p.x < frame_.left) {
            frame_.left = p.x - dx;
        } else if (p.x > frame_.right) {
            frame_.right = p.x + dx;
        }
        if (p.y < frame_.top) {
            frame_.top = p.y - dy;
        } else if (p.y > frame_.bottom) {
            frame_.bottom = p.y + dy;
        }
    }
}

// Gives each segment a region, widened only across its direction: (120,50) to (120,200) with a
// reach of 3 becomes 117 to 123 by 50 to 200. A slanting segment gets its plain bounding box.
// Regions are appended, so the caller must have emptied them before the layout.
void UI3_Line::line_regions() {
    const int dx = across_x();
    const int dy = across_y();
    for (std::size_t i = 1; i < points_.size(); ++i) {
        const gdi::Point a = points_[i - 1];
        const gdi::Point b = points_[i];
        gdi::Rect r;
        if (a.x == b.x) {
            r.left = a.x - dx;
            r.right = a.x + dx;
        } else {
            r.left = std::min(a.x, b.x);
            r.right = std::max(a.x, b.x);
        }
        if (a.y == b.y) {
            r.top = a.y - dy;
            r.bottom = a.y + dy;
        } else {
            r.top = std::min(a.y, b.y);
            r.bottom = std::max(a.y, b.y);
        }
        add_region(r);
    }
}

void UI3_Line::layout() {
    build_polyline();
    line_frame();
    line_regions();
}

void UI3_Line::draw_polyline(gdi::Dc& target) const {
    if (points_.empty()) {
        return;
    }
    target.move_to(points_.front().x, points_.front().y);
    for (std::size_t i = 1; i < points_.size(); ++i) {
        target.line_to(points_[i].x, points_[i].y);
    }
}

void UI3_Line::paint() {
    gdi::Dc* target = display().dc();
    if (target == nullptr) {
        return;
    }
    const Diagram3_Display& d = display();
    gdi::Pen pen = gdi::stock_pen(gdi::BLACK_PEN);
    // A selected line takes its colour from the box it leaves alone; an unselected one turns blue
    // when either end belongs to another diagram.
    if (selected != 0) {
        pen = from_.in_other_diagram() ? d.pen_blue_thick() : d.pen_thick();
    } else if (from_.in_other_diagram() || to_.in_other_diagram()) {
        pen = d.pen_blue();
    }
    target->select_pen(pen);
    draw_polyline(*target);
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

void UI3_Line::erase() {
    gdi::Dc* target = display().dc();
    if (target == nullptr) {
        return;
    }
    target->select_pen(display().pen_erase());
    draw_polyline(*target);
    // The erasing pen may have cut into the box the line leaves, so that box is drawn again. The
    // stock pen is selected after it, because the redraw uses the same context.
    from_.redraw(*target);
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

// --- UI3_Link ------------------------------------------------------------------------------

UI3_Link::UI3_Link(const Qx3_Channelled_Link& link, UI3_Box& from, UI3_Box& to,
                   Diagram3_Display& display)
    : UI3_Line(link, from, to, display), link_(link), to_box_(to) {
    // A record that is not enabled is dropped at once, so the other methods need only test
    // display_info_ to know whether the link has a style of its own.
    Qx3_Link* element = this->link();
    if (element == nullptr || !display.options().custom_display) {
        return;
    }
    display_info_ = element->link_display_info(true);
    if (display_info_ && !display_info_->enabled) {
        display_info_.reset();
    }
}

UI3_Link::~UI3_Link() = default;

Qx3_Link* UI3_Link::link() const {
    return link_.routed_link == nullptr ? nullptr : link_.routed_link->link();
}

std::uint32_t UI3_Link::element_id() const {
    return link_.routed_link == nullptr ? 0 : link_.routed_link->component_id();
}

Qx3_Link_Type UI3_Link::link_type() const {
    const Qx3_Link* element = link();
    return element == nullptr ? Qx3_Link_Type::none : element->link_type();
}

bool UI3_Link::line_style(Qx_Font_Info& info) const {
    if (!display_info_) {
        return false;
    }
    info = display_info_->font;
    return true;
}

bool UI3_Link::line_info(Qx_Line_Info& info) const {
    if (!display_info_) {
        return false;
    }
    info = display_info_->line;
    return true;
}

// Starts one unit outside the box, at the middle of its grid row rather than of the box itself, so
// the first segment lines up with the row. A transposed link leaves by the bottom, at the middle
// of the column.
void UI3_Link::start_point(int& x, int& y) const {
    const Diagram3_Display& d = display();
    if (d.transposed()) {
        const int fc = line_from_column();
        x = d.column_left(fc) + half(d.column_width(fc));
        y = from_box().frame().bottom + 1;
        return;
    }
    const int fr = line_from_row();
    x = from_box().frame().right + 1;
    y = d.row_top(fr) + half(d.row_height(fr));
}

// Mirrors start_point: one unit before the target's left side, or above its top when transposed.
// The y is the row middle that build_polyline used for its last corner, which keeps the final
// segment level.
void UI3_Link::end_point(int& x, int& y) const {
    const Diagram3_Display& d = display();
    if (d.transposed()) {
        const int tc = line_to_column();
        x = d.column_left(tc) + half(d.column_width(tc));
        y = to_drawable().frame().top - 1;
        return;
    }
    const int tr = line_to_row();
    x = to_drawable().frame().left - 1;
    y = d.row_top(tr) + half(d.row_height(tr));
}

void UI3_Link::layout() {
    UI3_Line::layout();
    // Comes after the base layout because the label is placed along a segment of the finished
    // path.
    clip_text_rect();
}

// Runs during layout, so the name is settled before draw_texts uses it. A link that is not a
// Qx3_PF_Link keeps its name_ unchanged.
void UI3_Link::paint_body() {
    if (!display().options().show_link_ids) {
        name_.clear();
        return;
    }
    const Qx3_Link* element = link();
    if (element == nullptr) {
        name_ = res_std_string(kUnnumberedLinkLabel);
    } else if (is_element<Qx3_PF_Link>(element)) {
        name_ = element->number_label();
    }
}

void UI3_Link::clip_text_rect() {
    paint_body();
    if (name_.empty()) {
        text_rect_ = {};
        return;
    }
    const Qx3_Link* element = link();
    const std::size_t n = points_.size();
    if (n < 2 || element == nullptr || !is_element<Qx3_PF_Link>(element)) {
        return;
    }
    // The origin is loaded only where the segment depends on it.
    auto origin_is_use = [element] {
        const Qx_Ref<Qx3_Linkable> origin = element->origin();
        return is_element<Qx3_Uob_Use>(origin.get());
    };
    gdi::Point p;
    gdi::Point q;
    // The label goes on the last segment when the link ends at a use or a referent, since links
    // that share a start have parted by then. Otherwise it goes on the first, unless the path has
    // five points or more and does not start at a use: then the run between points 2 and 3 is
    // taken. p is picked as the left end, so columns that run backwards swap the two.
    if (ends_at_use_or_referent(*element)) {
        p = points_[n - 2];
        q = points_[n - 1];
    } else if (n < 5 || origin_is_use()) {
        p = points_[0];
        q = points_[1];
    } else if (line_from_column() < line_to_column()) {
        p = points_[2];
        q = points_[3];
    } else {
        p = points_[3];
        q = points_[2];
    }
    const Diagram3_Display& d = display();
    // The label sits just above the segment. For p (120,200), q (300,200), a text height of 16, a
    // line height of 20 and a character width of 8, it spans 124 to 298 by 178 to 198. Attached
    // referents halve its width, which brings the right side to 211.
    text_rect_.bottom = p.y - eighth(d.text_height);
    text_rect_.top = text_rect_.bottom - d.line_height;
    text_rect_.left = p.x + half(d.char_width);
    text_rect_.right = q.x - quarter(d.char_width);
    if (element->attached_referent_ids().used() > 0) {
        text_rect_.right -= (text_rect_.right - text_rect_.left) / 2;
    }
}

bool UI3_Link::ends_at_use_or_referent(const Qx3_Link& element) const {
    auto use_or_referent = [](const Qx3_Linkable& e) {
        return is_element<Qx3_Uob_Use>(&e) || is_element<Qx3_Referent>(&e);
    };
    // The element already shown by the target box answers without a load. The destination is
    // loaded only when the box shows another element or none, and one that cannot be loaded counts
    // as neither kind.
    const std::uint32_t id = element.destination_id();
    if (const Qx3_Linkable* shown = to_box_.component(); shown != nullptr && id != 0) {
        if (shown->id() == id) {
            return use_or_referent(*shown);
        }
    }
    const Qx_Ref<Qx3_Linkable> destination = element.destination();
    return destination && use_or_referent(*destination);
}

// Gives the index of the segment that attached referents connect to. Segment 2 needs four points
// and a link that runs down the grid; a Qx3_PF_Link must also start at a junction. In the other
// cases the first segment serves.
int UI3_Link::connect_segment() const {
    if (link_.from_row() >= link_.to_row() || points_.size() < 4) {
        return 0;
    }
    const Qx3_Link* element = link();
    if (element == nullptr) {
        return 0;
    }
    if (!is_element<Qx3_PF_Link>(element)) {
        return 2;
    }
    const Qx_Ref<Qx3_Linkable> origin = element->origin();
    return is_element<Qx3_Junction>(origin.get()) ? 2 : 0;
}

// Overrides the frame's top with the middle height of the connecting segment, so that connectors
// calling top() on their target meet the line itself. The result is 0 when the path has no such
// segment.
int UI3_Link::top() const {
    const std::size_t c = static_cast<std::size_t>(connect_segment());
    if (c + 1 >= points_.size()) {
        return 0;
    }
    return (points_[c].y + points_[c + 1].y) / 2;
}

int UI3_Link::segment_middle_x() const {
    const std::size_t c = static_cast<std::size_t>(connect_segment());
    if (c + 1 >= points_.size()) {
        return 0;
    }
    return (points_[c].x + points_[c + 1].x) / 2;
}

void UI3_Link::draw_texts() {
    if (!name_.empty()) {
        // The label becomes clickable only when it is painted; a layout alone registers just the
        // segments.
        add_region(text_rect_);
    }
    UI3_Named_Drawable::draw_texts();
}

std::int32_t UI3_Link::terminator_style() const {
    if (display_info_) {
        return display_info_->arrow_style;
    }
    return link_type() == Qx3_Link_Type::object_flow ? double_arrow : single_arrow;
}

void UI3_Link::draw_terminator(gdi::Dc& target) const {
    if (points_.empty()) {
        return;
    }
    const Diagram3_Display& d = display();
    const bool across = d.transposed();
    const int x = points_.back().x;
    const int y = points_.back().y;
    const int w = d.arrow_dx;
    const int h = d.arrow_dy;
    // The size of dots and diamonds is capped at an eighth of an inch: at 96 dpi and a text height
    // of 16, b is 12 and e is 6. The shapes extend back from the last point, which stays their
    // tip.
    const int b = std::min(d.text_height, d.dpi_y / 8);
    const int e = b / 2;
    auto arrow = [&](int tx, int ty) {
        const std::array<gdi::Point, 3> tip =
            across ? std::array<gdi::Point, 3>{{{tx - w, ty - h}, {tx + w, ty - h}, {tx, ty}}}
                   : std::array<gdi::Point, 3>{{{tx - w, ty - h}, {tx - w, ty + h}, {tx, ty}}};
        target.polygon(tip);
    };
    switch (terminator_style()) {
    case single_arrow:
        arrow(x, y);
        break;
    case double_arrow:
        arrow(x, y);
        if (across) {
            // The second arrow lies one arrow length back along the line, so its tip touches the
            // base of the first.
            arrow(x, y - h);
        } else {
            arrow(x - w, y);
        }
        break;
    // Open and closed forms have the same outline; the brush selected by the caller decides how
    // they are filled.
    case open_dot:
    case closed_dot:
        if (across) {
            target.ellipse(x - e, y - b, x + e, y);
        } else {
            target.ellipse(x - b, y - e, x, y + e);
        }
        break;
    case open_diamond:
    case closed_diamond: {
        const std::array<gdi::Point, 4> diamond =
            across
                ? std::array<gdi::Point, 4>{{{x, y}, {x - e, y - e}, {x, y - b}, {x + e, y - e}}}
                : std::array<gdi::Point, 4>{{{x, y}, {x - e, y - e}, {x - b, y}, {x - e, y + e}}};
        target.polygon(diamond);
        break;
    }
    default:
        break;
    }
}

void UI3_Link::paint() {
    gdi::Dc* target = display().dc();
    if (target == nullptr) {
        return;
    }
    const Diagram3_Display& d = display();
    draw_texts();
    const bool relational = link_type() == Qx3_Link_Type::relational;
    gdi::Pen line_pen = relational ? d.pen_dotted() : gdi::stock_pen(gdi::BLACK_PEN);
    gdi::Pen end_pen = gdi::stock_pen(gdi::BLACK_PEN);
    // Selection outranks the link's own style, which in turn outranks the blue of another diagram.
    // end_pen is kept apart from line_pen so that a dotted relational line still ends in a solid
    // outline.
    if (selected != 0) {
        line_pen = from_box().in_other_diagram() ? d.pen_blue_thick() : d.pen_thick();
        end_pen = line_pen;
    } else if (display_info_) {
        line_pen = create_line_pen(display_info_->line);
        end_pen = create_terminator_pen(*display_info_);
    } else if (from_box().in_other_diagram() || to_drawable().in_other_diagram()) {
        end_pen = d.pen_blue();
        line_pen = relational ? d.pen_blue_dotted() : d.pen_blue();
    }
    target->select_pen(line_pen);
    draw_polyline(*target);
    target->select_brush(display_info_ ? create_terminator_brush(*display_info_)
                                       : gdi::stock_brush(gdi::BLACK_BRUSH));
    target->select_pen(end_pen);
    draw_terminator(*target);
    // Puts the stock pen and brush back before the local pens are released, and so that the next
    // shapes are not filled with the terminator's brush.
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
    target->select_brush(gdi::stock_brush(gdi::WHITE_BRUSH));
}

void UI3_Link::erase() {
    gdi::Dc* target = display().dc();
    if (target == nullptr) {
        return;
    }
    target->select_pen(display().pen_erase());
    draw_polyline(*target);
    // Only the pen is changed for erasing; the terminator is filled with the white brush that
    // paint leaves selected.
    draw_terminator(*target);
    from_box().redraw(*target);
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

// --- UI3_Attachment ------------------------------------------------------------------------

UI3_Attachment::UI3_Attachment(const Qx3_Channelled_Attachment& attachment,
                               UI3_Attached_Ref& referent, UI3_Named_Drawable& target,
                               Diagram3_Display& display)
    : UI3_Line(attachment, referent, target, display), attachment_(attachment),
      referent_(referent) {}

UI3_Attachment::~UI3_Attachment() = default;

// Reports the referent's id, so that a hit on the connecting line leads to the referent.
std::uint32_t UI3_Attachment::element_id() const {
    return referent_.element_id();
}

bool UI3_Attachment::to_link() const {
    return attachment_.attached_link != nullptr;
}

// Picks the side of the referent facing the line. Outside presentation mode the stored placement
// decides. In that mode the target's height does: a referent with its top at 200 and a target at
// 150 connects at 200, one with the target lower connects at its bottom. A link lying within the
// referent's own row takes the bottom in either case.
int UI3_Attachment::attach_y(int offset) const {
    const gdi::Rect& f = referent_.frame();
    if (!display().options().presentation_mode) {
        return referent_.below_target() ? f.top - offset : f.bottom;
    }
    // An attachment ends at a box or at a line.
    if (const auto* link = dynamic_cast<const UI3_Link*>(&to_drawable())) {
        const Qx3_Linkable* component = referent_.component();
        const Qx3_Channelled_Link& line = link->channelled_link();
        if (component != nullptr && line.from_row() == line.to_row() &&
            line.from_row() == component->user_row()) {
            return f.bottom;
        }
    }
    return to_drawable().top() < f.top - offset ? f.top - offset : f.bottom;
}

void UI3_Attachment::start_point(int& x, int& y) const {
    const gdi::Rect& f = referent_.frame();
    x = f.left + half(f.right - f.left);
    if (to_link()) {
        y = attach_y(0);
    } else {
        y = attachment_.exits_top != 0 ? f.top : f.bottom;
    }
}

void UI3_Attachment::end_point(int& x, int& y) const {
    const UI3_Named_Drawable& target = to_drawable();
    y = target.top();
    if (to_link()) {
        // An attachment ends at a box or at a line.
        const auto* link = dynamic_cast<const UI3_Link*>(&target);
        // In presentation mode the line runs to the middle of the link's segment. Otherwise it
        // keeps the referent's own x and therefore drops straight onto the link.
        if (display().options().presentation_mode && link != nullptr) {
            x = link->segment_middle_x();
        } else {
            const gdi::Rect& f = referent_.frame();
            x = f.left + half(f.right - f.left);
        }
        return;
    }
    const gdi::Rect& t = target.frame();
    x = t.left + half(t.right - t.left);
    if (attachment_.enters_top == 0) {
        // top() gave the upper side, so adding the height moves the end to the lower side.
        y += t.bottom - t.top;
    }
}

void UI3_Attachment::build_polyline() {
    points_.clear();
    if (line_from_row() < 0 || line_to_row() < 0) {
        return;
    }
    int sx = 0;
    int sy = 0;
    start_point(sx, sy);
    points_.push_back({sx, sy});
    int ex = 0;
    int ey = 0;
    end_point(ex, ey);
    // Two boxes in one row are joined around their ends instead of straight across. Leaving a
    // bottom at (50,80) for a bottom at (200,90) gives (50,80), (50,90), (200,100), (200,90).
    // Other attachments are a single segment.
    if (attachment_.from_row() == attachment_.to_row() && !to_link()) {
        points_.push_back(
            {sx, attachment_.exits_top != 0 ? sy - kAttachmentDetour : sy + kAttachmentDetour});
        points_.push_back(
            {ex, attachment_.enters_top != 0 ? ey - kAttachmentDetour : ey + kAttachmentDetour});
    }
    points_.push_back({ex, ey});
}
