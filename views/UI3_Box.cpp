/*
 * Turns a grid cell into a drawn box. compute_frame sets frame_ from the cell, clip_text_rect then
 * derives text_rect_ from the frame and the measured name, and paint uses both for the picture or
 * outline and the texts. display_info_ is the switch for custom looks: when it is null, the box
 * takes the default pen, colour and font and shows no picture. UI3_Uob supplies the name, the
 * lines and the bottom band through the virtual methods, so a change to the band height has to
 * agree in its segments, text area and text lines.
 */
#include "views/UI3_Box.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Display_Base.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "views/Diagram3_Display.h"
#include "views/UI_Pen_Maker.h"

#include <algorithm>
#include <string>

namespace {

// Any value besides these two numbers a use as the UOB's number, a dot and the use's own number.
constexpr std::int32_t kNumberingStandard = 0;
constexpr std::int32_t kNumberingNone = 2;

// Moves both sides of [low, high] in by half of what they span beyond `size`.
void shrink_to(int& low, int& high, int size) {
    const int spare = (high - low) - size;
    // A range already no larger than the size stays as it is. For 10 to 110 and a size of 40 the
    // spare is 60, which gives 40 to 80 around the same centre.
    if (spare > 0) {
        low += half(spare);
        high -= half(spare);
    }
}

} // namespace

UI3_Box::UI3_Box(Qx3_Routable& routed, Diagram3_Display& display)
    : UI3_Named_Drawable(display), routed_(routed) {
    Qx3_Linkable* element = routed.component();
    if (element == nullptr || !display.options().custom_display) {
        return;
    }
    display_info_ = element->linkable_display_info(true);
    // A disabled record is dropped here, so the other methods need only test display_info_ for
    // null.
    if (display_info_ && !display_info_->enabled) {
        display_info_.reset();
    }
}

UI3_Box::~UI3_Box() = default;

Qx3_Linkable* UI3_Box::component() const {
    return routed_.component();
}

Qx3_Routed_Elmt* UI3_Box::routed_elmt() const {
    // A box stands for a routed element or a routed referent; only the first answers.
    return dynamic_cast<Qx3_Routed_Elmt*>(&routed_);
}

std::uint32_t UI3_Box::element_id() const {
    return routed_.component_id();
}

bool UI3_Box::in_other_diagram() const {
    const Qx3_Linkable* element = component();
    // A box without an element counts as belonging elsewhere, which also gives it the blue outline
    // pen.
    return element == nullptr || element->diagram_id() != display().diagram_id();
}

int UI3_Box::grid_row() const {
    const Qx3_Linkable* element = component();
    // Presentation mode takes the position stored with the element; a box without one falls back
    // to the router's position, as grid_row does too.
    if (display().options().presentation_mode && element != nullptr) {
        return element->user_row();
    }
    return routed_.row;
}

int UI3_Box::grid_column() const {
    const Qx3_Linkable* element = component();
    if (display().options().presentation_mode && element != nullptr) {
        return element->user_column();
    }
    return routed_.column;
}

bool UI3_Box::line_info(Qx_Line_Info& info) const {
    if (!display_info_) {
        // The caller's info is left untouched when the answer is false.
        return false;
    }
    info = display_info_->line;
    return true;
}

gdi::Color_Ref UI3_Box::text_colour() const {
    if (!display_info_) {
        return gdi::rgb(0, 0, 0);
    }
    const Qx_Color& c = display_info_->font.color;
    return gdi::rgb(c.red, c.green, c.blue);
}

bool UI3_Box::line_style(Qx_Font_Info& info) const {
    if (!display_info_) {
        return false;
    }
    info = display_info_->font;
    return true;
}

gdi::Font UI3_Box::line_font(Text_Info_Type& line) {
    if (display_info_ && line.use_element_font == 1) {
        return font_from_info(display_info_->font);
    }
    return UI3_Named_Drawable::line_font(line);
}

bool UI3_Box::shows_bitmap() {
    if (!display_info_ || !display_info_->show_bitmap || display_info_->name.empty()) {
        return false;
    }
    // A picture that fails to load makes the box fall back to its outline. A true result also
    // guarantees that display_info_ is set, which the picture methods rely on.
    return !display().bitmap_for(display_info_->name).is_null();
}

gdi::Rect UI3_Box::cell_frame() const {
    const Diagram3_Display& d = display();
    const int c = grid_column();
    const int r = grid_row();
    const int left = d.column_left(c);
    const int top = d.row_top(r);
    // The gap is taken off on each side: a column at 200 with width 100 and gap 10 gives 210 to
    // 290.
    return {left + d.column_gap, top + d.row_gap, left + d.column_width(c) - d.column_gap,
            top + d.row_height(r) - d.row_gap};
}

void UI3_Box::compute_frame() {
    if (display().options().custom_display) {
        fit_to_cell();
    } else {
        frame_ = cell_frame();
    }
    add_region(frame_);
}

void UI3_Box::fit_to_cell() {
    int w = 0;
    int h = 0;
    preferred_size(w, h);
    // The box is never smaller than the standard size unless the cell is, and never larger than
    // the cell, because the frame starts as the whole cell and is only shrunk. A cell frame 100
    // wide with a preferred width of 60 loses 20 on each side.
    w = std::max(w, display().box_width);
    h = std::max(h, display().box_height);
    frame_ = cell_frame();
    if (frame_.width() - w > 1) {
        shrink_to(frame_.left, frame_.right, w);
    }
    if (frame_.height() - h > 1) {
        shrink_to(frame_.top, frame_.bottom, h);
    }
}

void UI3_Box::measure_name(int& width, int& height) {
    Diagram3_Display& d = display();
    gdi::Font own;
    const gdi::Font* font = nullptr;
    if (display_info_) {
        own = font_from_info(display_info_->font);
        font = &own;
    }
    // A name in the selected font is measured once per drawing however many boxes show it (a
    // font of its own is selected for every measurement, and those selections are part of the
    // drawing).
    if (font == nullptr && d.known_name_extent(name_, width, height)) {
        return;
    }
    gdi::Rect rect{0, 0, 1, 1};
    d.measure_text(name_, rect, measure_format, font);
    int w = rect.right;
    // One more than the measured height, so that the first pass of the loop is not stopped by the
    // height test.
    int previous = rect.bottom + 1;
    // A tall text is widened by a quarter and four characters at a time until it is no
    // longer taller than wide or a widening no longer lowers it.
    while (rect.bottom > rect.right && rect.bottom < previous) {
        // The width grows from the last width tried, not from the one measured. With a character
        // width of 10, a text of 40 by 100 is tried next at 40 + 10 + 40 = 90; if it then measures
        // 80 by 40, the loop ends.
        w = w + quarter(w) + 4 * d.char_width;
        previous = rect.bottom;
        rect = {0, 0, w, 1};
        d.measure_text(name_, rect, measure_format, font);
    }
    width = rect.right;
    height = rect.bottom;
    if (font == nullptr) {
        // What is kept is the size after widening, so a later box with this name skips the loop as
        // well.
        d.keep_name_extent(name_, width, height);
    }
}

void UI3_Box::preferred_size(int& width, int& height) {
    // Sets the name first (UI3_Uob copies it from the use), since measure_name works on name_.
    paint_body();
    measure_name(width, height);
    if (shows_bitmap()) {
        const auto [bw, bh] = bitmap_size();
        // Name and picture are stacked: a name of 80 by 20 with a picture of 120 by 60 needs 120
        // by 80.
        height += bh;
        width = std::max(width, bw);
    }
}

std::pair<int, int> UI3_Box::bitmap_size() {
    if (!shows_bitmap()) {
        return {0, 0};
    }
    const gdi::Bitmap bitmap = display().bitmap_for(display_info_->name);
    const gdi::Point scaled = display().unscale_point({bitmap.width(), bitmap.height()});
    // Each direction is capped on its own, so a picture over only one limit changes its
    // proportions in the layout.
    return {std::min(scaled.x, display().max_bitmap_width),
            std::min(scaled.y, display().max_bitmap_height)};
}

void UI3_Box::clip_text_rect() {
    if (shows_bitmap()) {
        bitmap_text_rect();
        return;
    }
    int w = 0;
    int h = 0;
    measure_name(w, h);
    text_rect_ = text_area();
    // The rectangle is cut to the measured name from the right and bottom only; label_rect then
    // moves it to its place. A name larger than the area keeps the whole area.
    if (w < text_rect_.width()) {
        text_rect_.right = text_rect_.left + w;
    }
    if (h < text_rect_.height()) {
        text_rect_.bottom = text_rect_.top + h;
    }
    label_rect();
}

void UI3_Box::bitmap_text_rect() {
    text_rect_ = frame_;
    const auto [bw, bh] = bitmap_size();
    // The picture's height comes off the side where the picture goes, and the name is centred in
    // what remains. Needs a shown bitmap, as display_info_ is used without a test.
    if (display_info_->name_position == Qx_Disp_Linkable::name_above_bitmap) {
        text_rect_.bottom -= bh;
    } else {
        text_rect_.top += bh;
    }
    int w = 0;
    int h = 0;
    measure_name(w, h);
    if (w < text_rect_.width()) {
        shrink_to(text_rect_.left, text_rect_.right, w);
    }
    if (h < text_rect_.height()) {
        shrink_to(text_rect_.top, text_rect_.bottom, h);
    }
}

void UI3_Box::layout() {
    // Taken before the base layout, so that whatever runs during it already sees the new answer.
    decomposed_ = element_decomposed();
    UI3_Named_Drawable::layout();
}

void UI3_Box::paint() {
    if (shows_bitmap()) {
        paint_bitmap();
    } else {
        draw_outline();
    }
    // Texts come last, so they lie on top of the picture or of the grey fill of a selected box.
    draw_texts();
}

void UI3_Box::erase() {
    gdi::Dc* target = display().dc();
    if (target == nullptr) {
        return;
    }
    // Without a pen the rectangle has no border. The fill is whatever brush the context holds;
    // draw_outline and shadow_of leave the white one selected.
    const gdi::Pen previous = target->select_pen(gdi::stock_pen(gdi::NULL_PEN));
    display().draw_rectangle(frame_.left, frame_.top, frame_.right, frame_.bottom);
    target->select_pen(previous);
}

void UI3_Box::paint_bitmap() {
    if (!shows_bitmap()) {
        return;
    }
    const gdi::Bitmap bitmap = display().bitmap_for(display_info_->name);
    display().draw_bitmap(bitmap, bitmap_rect());
    if (has_decomposition()) {
        bitmap_shadow();
    }
}

gdi::Rect UI3_Box::bitmap_rect() {
    Diagram3_Display& d = display();
    gdi::Rect rect{frame_.left, 0, frame_.right, 0};
    const bool name_above = display_info_->name_position == Qx_Disp_Linkable::name_above_bitmap;
    // Reads text_rect_, so clip_text_rect must have run for the current frame. display_info_ must
    // be set, which callers ensure through shows_bitmap.
    const int text_height = text_rect_.height();
    if (name_above) {
        rect.top = frame_.top + text_height;
        rect.bottom = frame_.bottom;
    } else {
        // With the name below, the picture of a decomposed element moves up to leave room for its
        // shadow above the name.
        const int a = has_decomposition() ? d.shadow_offset : 0;
        rect.top = frame_.top - a;
        rect.bottom = frame_.bottom - text_height - a;
    }
    const gdi::Bitmap bitmap = d.bitmap_for(display_info_->name);
    // Scales screen pixels to the output device: 64 pixels at 96 dpi on the screen become 400 at
    // 600 dpi. The lower bound of 1 prevents a division by zero.
    const double ratio_x = static_cast<double>(d.dpi_x) / std::max(1, d.screen_dpi_x());
    const double ratio_y = static_cast<double>(d.dpi_y) / std::max(1, d.screen_dpi_y());
    const int nw = static_cast<int>(bitmap.width() * ratio_x);
    const int nh = static_cast<int>(bitmap.height() * ratio_y);
    if (nw < rect.width()) {
        shrink_to(rect.left, rect.right, nw);
    }
    if (nh < rect.height()) {
        shrink_to(rect.top, rect.bottom, nh);
    } else if (rect.height() < nh) {
        // A picture too tall for its space gets three character widths more height, and the whole
        // rectangle shifts away from the name. It may therefore reach past the frame, by five
        // character widths at the bottom when the name is above.
        const int a = d.char_width;
        if (name_above) {
            rect.top += 2 * a;
            rect.bottom += 5 * a;
        } else {
            rect.top -= 5 * a;
            rect.bottom -= 2 * a;
        }
    }
    return rect;
}

void UI3_Box::shadow_of(const gdi::Rect& r) {
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    if (target == nullptr) {
        return;
    }
    const int a = d.shadow_offset;
    target->select_brush(gdi::stock_brush(gdi::BLACK_BRUSH));
    // Two strips make the shadow, one to the right and one below. For a rectangle from 0, 0 to
    // 100, 50 and an offset of 4 they run from 100, 4 to 104, 54 and from 4, 50 to 104, 54.
    d.draw_rectangle(r.right, r.top + a, r.right + a, r.bottom + a);
    d.draw_rectangle(r.left + a, r.bottom, r.right + a, r.bottom + a);
    target->select_brush(gdi::stock_brush(gdi::WHITE_BRUSH));
}

void UI3_Box::bitmap_shadow() {
    if (!shows_bitmap()) {
        return;
    }
    shadow_of(bitmap_rect());
}

void UI3_Box::frame_shadow() {
    shadow_of(frame_);
}

gdi::Pen UI3_Box::outline_pen() const {
    // Comes before the custom line style, so an element of another diagram is blue even when it
    // has its own line.
    if (in_other_diagram()) {
        return display().pen_blue();
    }
    if (display_info_) {
        return create_line_pen(display_info_->line);
    }
    return gdi::stock_pen(gdi::BLACK_PEN);
}

void UI3_Box::draw_outline() {
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    if (target == nullptr) {
        return;
    }
    if (selected != 0) {
        // Filled before the segments are drawn, because the fill would otherwise cover the box's
        // inner lines.
        target->select_brush(gdi::stock_brush(gdi::LTGRAY_BRUSH));
        d.draw_rectangle(frame_.left, frame_.top, frame_.right + 1, frame_.bottom + 1);
    }
    target->select_pen(outline_pen());
    std::vector<Outline_Segment> segments;
    outline_segments(segments);
    for (const auto& [from, to] : segments) {
        target->move_to(from.x, from.y);
        target->line_to(to.x, to.y);
    }
    // Later drawing, erase among it, counts on these defaults.
    target->select_brush(gdi::stock_brush(gdi::WHITE_BRUSH));
    target->select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}

void UI3_Box::rect_sides(const gdi::Rect& r, std::vector<Outline_Segment>& segments) {
    // The sides are appended in one closed round. GDI leaves out the end point of a line, so each
    // corner is drawn by the side that starts there.
    segments.push_back({{r.left, r.top}, {r.right, r.top}});
    segments.push_back({{r.right, r.top}, {r.right, r.bottom}});
    segments.push_back({{r.right, r.bottom}, {r.left, r.bottom}});
    segments.push_back({{r.left, r.bottom}, {r.left, r.top}});
}

// --- UI3_Uob -------------------------------------------------------------------------------

UI3_Uob::UI3_Uob(Qx3_Routable& routed, Diagram3_Display& display) : UI3_Box(routed, display) {
    Qx3_Linkable* element = routed.component();
    if (auto* use = element_as<Qx3_Uob_Use>(element)) {
        // adopt takes over a reference without adding one, so it is added here; otherwise the box
        // would release a reference it never held. For any other element uob_use_ stays empty, and
        // the methods below test for that.
        use->add_reference();
        uob_use_ = Qx_Ref<Qx3_Uob_Use>::adopt(use);
    }
}

UI3_Uob::~UI3_Uob() = default;

bool UI3_Uob::outline_segments(std::vector<Outline_Segment>& segments) const {
    // For a frame from 0, 0 to 100, 60 and a line height of 15, the band starts at 45 and is split
    // at 50.
    const int band = frame_.bottom - display().line_height;
    const int middle = frame_.left + half(frame_.right - frame_.left);
    rect_sides(frame_, segments);
    segments.push_back({{frame_.left, band}, {frame_.right, band}});
    segments.push_back({{middle, band}, {middle, frame_.bottom}});
    return true;
}

void UI3_Uob::preferred_size(int& width, int& height) {
    UI3_Box::preferred_size(width, height);
    const Diagram3_Display& d = display();
    width += 2 * d.char_width;
    height += half(d.text_height) + d.line_height;
    // Applied last, so that the limit covers the padding and the band too.
    d.limit_aspect(width, height);
}

std::uint32_t UI3_Uob::decomposition_id() const {
    // Asks the model at the time of the call, unlike has_decomposition, and answers 0 when there
    // is none.
    if (!uob_use_ || !uob_use_->has_decomposition()) {
        return 0;
    }
    const Qx_Ref<Qx3_Process_Flow> shown = uob_use_->first_decomposition();
    return shown ? shown->id() : 0;
}

void UI3_Uob::draw_outline() {
    UI3_Box::draw_outline();
    // Not reached for a box with a picture: paint then calls paint_bitmap, which adds a shadow
    // around the picture instead.
    if (has_decomposition()) {
        frame_shadow();
    }
}

void UI3_Uob::measure_name(int& width, int& height) {
    UI3_Box::measure_name(width, height);
    if (shows_bitmap()) {
        // Without an outline there is no band in the frame, so the name's own area gets an extra
        // line, where text_lines puts the number and the reference.
        height += display().line_height;
    }
}

gdi::Rect UI3_Uob::text_area() const {
    const Diagram3_Display& d = display();
    return {frame_.left + quarter(d.char_width), frame_.top + quarter(d.text_height),
            frame_.right - quarter(d.char_width), frame_.bottom - d.line_height};
}

bool UI3_Uob::element_decomposed() const {
    return uob_use_ && uob_use_->has_decomposition();
}

std::string UI3_Uob::number_text() const {
    // Needs uob_use_; text_lines tests it before calling. For UOB 5 and use 2 the result is the
    // prefix and 5 with standard numbering, else 5.2.
    const Qx_Ref<Qx3_UOB> uob = uob_use_->uob();
    if (!uob) {
        return {};
    }
    const std::string number = std::to_string(uob->uob_number());
    if (display().options().process_numbering == kNumberingStandard) {
        return display().number_prefix() + number;
    }
    return number + "." + std::to_string(uob_use_->number());
}

void UI3_Uob::text_lines(std::vector<Text_Info_Type>& lines) {
    UI3_Named_Drawable::text_lines(lines);
    const Diagram3_Display& d = display();
    const int a = d.char_width;
    const int middle = frame_.left + half(frame_.right - frame_.left);
    // With a picture the line sits at the bottom of the name's rectangle, otherwise in the band of
    // the frame. The number ends and the reference begins half a character from the middle, clear
    // of the dividing line.
    const int bottom = shows_bitmap() ? text_rect_.bottom : frame_.bottom;
    const int top = bottom - d.line_height;
    if (d.options().process_numbering != kNumberingNone && uob_use_) {
        lines.push_back({number_text(),
                         {frame_.left + half(a), top, middle - half(a), bottom},
                         line_format,
                         0});
    }
    if (uob_use_ && !uob_use_->idef0_ref().empty()) {
        lines.push_back({uob_use_->idef0_ref(),
                         {middle + half(a), top, frame_.right - half(a), bottom},
                         line_format,
                         0});
    }
}

void UI3_Uob::paint_body() {
    if (uob_use_) {
        name_ = uob_use_->name_text();
    }
}

void UI3_Uob::label_rect() {
    const Diagram3_Display& d = display();
    // The limits leave out the bottom band, so the name is placed above it.
    centre_rect(text_rect_, frame_.right - half(d.char_width), frame_.bottom - d.line_height);
}
