/*
 * Gives junctions, states, referents and attached referents their own text, size and outline on
 * top of UI3_Box. Each constructor takes a counted reference to the model element if the routed
 * component is of the expected class; otherwise the reference stays empty and the methods fall
 * back to a placeholder or leave the name and the extra marks alone. For states and referents,
 * preferred_size enlarges the box size to allow for what text_area cuts off. An attached referent
 * also reads its target's top, so the target has to be laid out first.
 */
#include "views/UI3_Junction.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Filters.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Display_Base.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "views/Diagram3_Display.h"

#include <algorithm>

namespace {

constexpr std::int32_t kNumberingNone = 2;
constexpr std::int32_t kCallAndWait = 2;
constexpr std::int32_t kCallAndContinue = 3;
constexpr const char* kPlaceholderLabel = "Jxx";
constexpr const char* kLineBreak = "\r\n";

// Takes a counted reference on element when it is of class T.
template <class T> Qx_Ref<T> hold_as(Qx3_Linkable* element) {
    auto* typed = element_as<T>(element);
    if (typed == nullptr) {
        return {};
    }
    // adopt takes over a reference that is already counted, so the count is raised here; otherwise
    // the holder would later give up a reference it never took.
    typed->add_reference();
    return Qx_Ref<T>::adopt(typed);
}

// The two or types share one glyph, and a type not tested here falls through to '&', the same
// glyph paint_body uses when no junction is held.
char junction_glyph(Qx3_Junction_Type type) {
    if (type == Qx3_Junction_Type::exclusive_or) {
        return 'X';
    }
    if (type == Qx3_Junction_Type::async_or || type == Qx3_Junction_Type::sync_or) {
        return 'O';
    }
    return '&';
}

// The inset of a junction's or call referent's bars from the side.
int bar_inset(int a) {
    // Three quarters of the width with each part rounded down: 8 gives 4 + 2 = 6, and 7 gives 3 +
    // 1 = 4.
    return half(a) + quarter(a);
}

} // namespace

// --- UI3_Junction --------------------------------------------------------------------------

UI3_Junction::UI3_Junction(Qx3_Routable& routed, Diagram3_Display& display)
    : UI3_Box(routed, display), junction_(hold_as<Qx3_Junction>(routed.component())) {}

UI3_Junction::~UI3_Junction() = default;

// With a display record the size follows the text; without one it depends on the grid alone. For a
// box_width of 90 the junction is 60 wide, and in a column 100 wide it starts 20 from the column's
// left. The frame is also the hit region.
void UI3_Junction::compute_frame() {
    if (display_info() != nullptr) {
        fit_to_cell();
    } else {
        const Diagram3_Display& d = display();
        const int w = d.box_width * 2 / 3;
        const int h = d.box_height * 2 / 3;
        const int c = grid_column();
        const int r = grid_row();
        frame_.left = d.column_left(c) + half(d.column_width(c) - w);
        frame_.right = frame_.left + w;
        frame_.top = d.row_top(r) + half(d.row_height(r) - h);
        frame_.bottom = frame_.top + h;
    }
    add_region(frame_);
}

// Shrinks the cell's frame around its middle to the preferred size, but not below two thirds of
// the standard box. A size larger than the cell gives a negative spare and leaves the cell frame
// as it is. An odd spare keeps one unit more: a cell 100 wide and w of 61 give a spare of 39, 19
// off each side and a final width of 62.
void UI3_Junction::fit_to_cell() {
    int w = 0;
    int h = 0;
    preferred_size(w, h);
    const Diagram3_Display& d = display();
    w = std::max(w, d.box_width * 2 / 3);
    h = std::max(h, d.box_height * 2 / 3);
    frame_ = cell_frame();
    const int spare_w = frame_.width() - w;
    if (spare_w > 1) {
        frame_.left += half(spare_w);
        frame_.right -= half(spare_w);
    }
    const int spare_h = frame_.height() - h;
    if (spare_h > 1) {
        frame_.top += half(spare_h);
        frame_.bottom -= half(spare_h);
    }
}

void UI3_Junction::paint_body() {
    // The name is built anew at each call because both measuring and layout may run this. The
    // number goes in first, behind a line break, and the glyph is then put in front, so a numbered
    // box without a junction reads '&', line break, 'Jxx'.
    name_.clear();
    const bool numbered = display().options().process_numbering != kNumberingNone;
    if (junction_) {
        if (numbered) {
            name_ = kLineBreak + junction_->number_label();
        }
        name_.insert(name_.begin(), junction_glyph(junction_->type()));
        return;
    }
    if (numbered) {
        name_ = std::string(kLineBreak) + kPlaceholderLabel;
    }
    name_.insert(name_.begin(), '&');
}

// The limits lie half a character and half a text height inside the frame. A text rectangle that
// already reaches them is not moved.
void UI3_Junction::label_rect() {
    const Diagram3_Display& d = display();
    centre_rect(text_rect_, frame_.right - half(d.char_width), frame_.bottom - half(d.text_height));
}

bool UI3_Junction::outline_segments(std::vector<Outline_Segment>& segments) const {
    const int c = bar_inset(display().char_width);
    // The four sides come first, then the left bar, which each junction has; the right bar mirrors
    // it at the same inset.
    rect_sides(frame_, segments);
    segments.push_back({{frame_.left + c, frame_.top}, {frame_.left + c, frame_.bottom}});
    if (junction_ && junction_->is_synchronous()) {
        segments.push_back({{frame_.right - c, frame_.top}, {frame_.right - c, frame_.bottom}});
    }
    return true;
}

void UI3_Junction::preferred_size(int& width, int& height) {
    // name_ has to be current before it is measured, since the size depends on the glyph and on
    // whether numbers are shown.
    paint_body();
    Diagram3_Display& d = display();
    gdi::Font own;
    const gdi::Font* font = nullptr;
    if (display_info() != nullptr) {
        own = font_from_info(display_info()->font);
        font = &own;
    }
    // The rectangle starts one unit wide, so a format that breaks at words gives the width of the
    // widest word rather than of the whole text on one line.
    gdi::Rect rect{0, 0, 1, 1};
    d.measure_text(name_, rect, measure_format, font);
    width = rect.width() + 4 * d.char_width;
    height = rect.height() + quarter(d.line_height);
    d.limit_aspect(width, height);
    // This doubled size does not reach the frame: without a display record compute_frame works
    // from box_width and box_height and does not ask for the preferred size.
    if (display_info() == nullptr) {
        width *= 2;
        height *= 2;
    }
}

void UI3_Junction::draw_outline() {
    UI3_Box::draw_outline();
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    if (!junction_ || target == nullptr) {
        return;
    }
    const int a = d.char_width;
    const int h = d.text_height;
    const int y = frame_.top + half(frame_.bottom - frame_.top) - quarter(h);
    // The marker lies just inside the side where the links fan. With a char_width of 8 it spans
    // right - 3 to right - 1 for a fan out, and left + 3 to left + 5 otherwise. It is half a text
    // height tall, centred on the frame's middle.
    const int x = junction_->fan() == Qx3_Junction::fan_out ? frame_.right + eighth(a) - half(a)
                                                            : frame_.left + half(a) - eighth(a);
    target->select_brush(gdi::stock_brush(gdi::BLACK_BRUSH));
    d.draw_rectangle(x, y, x + quarter(a), y + half(h));
    // Later shapes on this context are filled with the selected brush, so white has to be put back
    // or they would come out black.
    target->select_brush(gdi::stock_brush(gdi::WHITE_BRUSH));
}

gdi::Rect UI3_Junction::text_area() const {
    const Diagram3_Display& d = display();
    return {frame_.left + d.char_width, frame_.top + quarter(d.text_height),
            frame_.right - d.char_width, frame_.bottom - quarter(d.text_height)};
}

// --- UI3_State -----------------------------------------------------------------------------

UI3_State::UI3_State(Qx3_Routable& routed, Diagram3_Display& display)
    : UI3_Box(routed, display), state_use_(hold_as<Qx3_State_Use>(routed.component())) {}

UI3_State::~UI3_State() = default;

void UI3_State::paint_body() {
    if (state_use_) {
        name_ = state_use_->name_text();
    }
}

void UI3_State::label_rect() {
    // Centred in the text area, which the ellipse's sides narrow alike on both sides.
    const gdi::Rect area = text_area();
    centre_rect(text_rect_, area.right, area.bottom);
}

// An ellipse has no straight sides to list, so no segments are supplied and draw_outline draws the
// shape itself.
bool UI3_State::outline_segments(std::vector<Outline_Segment>&) const {
    return false;
}

// The ellipse leaves less room than a box of the same size. With a char_width of 8, text_area
// gives up 12 at each side, 24 in all, and the 32 added here covers that. The aspect limit is
// applied again because the additions change the proportions.
void UI3_State::preferred_size(int& width, int& height) {
    UI3_Box::preferred_size(width, height);
    const Diagram3_Display& d = display();
    width += 4 * d.char_width;
    height += d.line_height;
    d.limit_aspect(width, height);
}

// Returns 0 both when there is no decomposition and when the first one cannot be loaded.
std::uint32_t UI3_State::decomposition_id() const {
    if (!state_use_ || state_use_->decomposition_ids().used() <= 0) {
        return 0;
    }
    const Qx_Ref<Qx3_OSTN> first = state_use_->first_decomposition();
    return first ? first->id() : 0;
}

void UI3_State::draw_outline() {
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    if (target == nullptr) {
        return;
    }
    target->select_pen(outline_pen());
    if (state_use_ && state_use_->decomposition_ids().used() > 0) {
        const int a = d.shadow_offset;
        target->select_brush(gdi::stock_brush(gdi::BLACK_BRUSH));
        // The shifted black ellipse has to be drawn before the main one, which covers all of it
        // but the crescent.
        target->ellipse(frame_.left + a, frame_.top + a, frame_.right + a, frame_.bottom + a);
        target->select_brush(gdi::stock_brush(gdi::WHITE_BRUSH));
    }
    // Grey replaces the fill only for a selected state. Otherwise the ellipse is filled with the
    // white brush that the drawing code here leaves selected.
    if (selected != 0) {
        target->select_brush(gdi::stock_brush(gdi::LTGRAY_BRUSH));
    }
    target->ellipse(frame_.left, frame_.top, frame_.right, frame_.bottom);
    target->select_brush(gdi::stock_brush(gdi::WHITE_BRUSH));
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

gdi::Rect UI3_State::text_area() const {
    const Diagram3_Display& d = display();
    const int a = d.char_width;
    const int h = d.text_height;
    return {frame_.left + a + half(a), frame_.top + half(h) + eighth(h), frame_.right - a - half(a),
            frame_.bottom - half(h) - eighth(h)};
}

// --- UI3_Referent --------------------------------------------------------------------------

UI3_Referent::UI3_Referent(Qx3_Routable& routed, Diagram3_Display& display)
    : UI3_Box(routed, display), referent_(hold_as<Qx3_Referent>(routed.component())) {
    if (referent_ && referent_->referenced_element_id() != 0) {
        referenced_ = display.project().load_component(referent_->referenced_element_id());
    }
}

UI3_Referent::~UI3_Referent() = default;

// The locator gets a line of its own in the bottom band, in the diagram font. text_area ends above
// that band, so the name and the locator do not share space.
void UI3_Referent::text_lines(std::vector<Text_Info_Type>& lines) {
    UI3_Named_Drawable::text_lines(lines);
    if (referent_ && !referent_->locator().empty()) {
        lines.push_back(
            {referent_->locator(),
             {frame_.left, frame_.bottom - display().line_height, frame_.right, frame_.bottom},
             line_format,
             0});
    }
}

void UI3_Referent::paint_body() {
    if (referent_) {
        name_ = referent_->name_text();
    }
}

// These are the right and bottom edges of text_area, so the name is centred in the part above the
// locator band.
void UI3_Referent::label_rect() {
    const Diagram3_Display& d = display();
    centre_rect(text_rect_, frame_.right - d.char_width,
                frame_.bottom - d.line_height - quarter(d.text_height));
}

bool UI3_Referent::outline_segments(std::vector<Outline_Segment>& segments) const {
    const int band = frame_.bottom - display().line_height;
    const int c = bar_inset(display().char_width);
    rect_sides(frame_, segments);
    segments.push_back({{frame_.left, band}, {frame_.right, band}});
    // A missing referent counts as type -1, which matches neither call and so gets no bars. A call
    // that waits has a bar on both sides, one that continues only the left one, and the bars stop
    // at the band.
    const std::int32_t type = referent_ ? referent_->referent_type() : -1;
    if (type == kCallAndWait || type == kCallAndContinue) {
        segments.push_back({{frame_.left + c, frame_.top}, {frame_.left + c, band}});
    }
    if (type == kCallAndWait) {
        segments.push_back({{frame_.right - c, frame_.top}, {frame_.right - c, band}});
    }
    return true;
}

void UI3_Referent::preferred_size(int& width, int& height) {
    UI3_Box::preferred_size(width, height);
    const Diagram3_Display& d = display();
    width += 4 * d.char_width;
    // Half a text height pays for the two quarter insets of text_area, and the line height pays
    // for the locator band.
    height += half(d.text_height) + d.line_height;
    d.limit_aspect(width, height);
}

gdi::Rect UI3_Referent::text_area() const {
    const Diagram3_Display& d = display();
    return {frame_.left + d.char_width, frame_.top + quarter(d.text_height),
            frame_.right - d.char_width, frame_.bottom - quarter(d.text_height) - d.line_height};
}

// --- UI3_Attached_Ref ----------------------------------------------------------------------

UI3_Attached_Ref::UI3_Attached_Ref(Qx3_Routed_Ref& routed, UI3_Named_Drawable& target,
                                   Diagram3_Display& display)
    : UI3_Referent(routed, display), target_(target), below_target_(routed.below == 1 ? 1 : 0) {}

UI3_Attached_Ref::~UI3_Attached_Ref() = default;

// The connector is a region of no width at the frame's middle. It runs from the target's top down
// to this frame when the referent lies below, and from this frame's bottom to the target's top
// otherwise. target_.top() reads the target's current geometry, so the target must be laid out
// before this.
void UI3_Attached_Ref::compute_frame() {
    UI3_Box::compute_frame();
    if (display().options().presentation_mode) {
        return;
    }
    const int x = frame_.left + half(frame_.right - frame_.left);
    const int target_top = target_.top();
    if (below_target_ == 1) {
        add_region({x, target_top, x, frame_.top});
    } else {
        add_region({x, frame_.bottom, x, target_top});
    }
}

// The marker appears from a count of two up, so 0 for a missing referent, attachment or element
// simply means no marker.
int UI3_Attached_Ref::stack_count() const {
    const Qx3_Referent* ref = referent();
    if (ref == nullptr || ref->attached_element_id() == 0) {
        return 0;
    }
    Qx3_Project& project = display().project();
    const Qx_Ref<Qx_Component> element = project.load_component(ref->attached_element_id());
    if (!element) {
        return 0;
    }
    if (is_element<Qx3_Transition_Arc>(element.get()) &&
        !display().options().stack_ostn_referents) {
        return 0;
    }
    return attached_referent_count(*element);
}

// Follows only the part of a second outline that shows behind the frame, shifted right and up. For
// a frame of 0, 0, 100, 50 and an offset of 4 the points are (100,46), (104,46), (104,-4), (4,-4)
// and (4,0).
void UI3_Attached_Ref::stack_marker_path(std::vector<gdi::Point>& points) const {
    const int a = display().shadow_offset;
    points = {{frame_.right, frame_.bottom - a},
              {frame_.right + a, frame_.bottom - a},
              {frame_.right + a, frame_.top - a},
              {frame_.left + a, frame_.top - a},
              {frame_.left + a, frame_.top}};
}

void UI3_Attached_Ref::paint() {
    UI3_Box::paint();
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    if (target == nullptr || d.options().presentation_mode || stack_count() <= 1) {
        return;
    }
    gdi::Pen pen = outline_pen();
    if (selected != 0) {
        pen = in_other_diagram() ? d.pen_blue_thick() : d.pen_thick();
    }
    target->select_pen(pen);
    std::vector<gdi::Point> points;
    stack_marker_path(points);
    target->polyline(points);
    // The stock pen replaces the chosen one in the context before the local pen goes out of scope.
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

// The marker lies outside the frame, so it is wiped separately, along the same path and under the
// same conditions as paint draws it.
void UI3_Attached_Ref::erase() {
    UI3_Box::erase();
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    if (target == nullptr || d.options().presentation_mode || stack_count() < 2) {
        return;
    }
    target->select_pen(d.pen_erase());
    std::vector<gdi::Point> points;
    stack_marker_path(points);
    target->polyline(points);
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}
