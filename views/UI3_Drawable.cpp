/*
 * Runs the cycle that drawables share and fits their text to the space they have. A draw clears
 * the hit regions, lays out and then paints; redraw and paint_laid_out reuse the frame and regions
 * left by that layout, so a draw has to come first. The context is held only while one of these
 * calls runs. Text passes from text_lines through line_font, which shrinks the font and centres
 * the rectangle, to the display.
 */
#include "views/UI3_Drawable.h"

#include "model/Qx_Font_Info.h"
#include "platform/gdi/Dc.h"
#include "views/Diagram3_Display.h"

namespace {

// The smallest font fit_font tries; text that does not fit at this size is clipped.
constexpr int kSmallestFitPoints = 4;

} // namespace

UI3_Drawable::~UI3_Drawable() = default;

void UI3_Drawable::draw(gdi::Dc& dc, bool paint) {
    dc_ = &dc;
    regions_.clear();
    layout();
    if (paint && is_visible()) {
        this->paint();
    }
    dc_ = nullptr;
}

void UI3_Drawable::redraw(gdi::Dc& dc) {
    dc_ = &dc;
    if (is_visible()) {
        erase();
        paint();
    }
    dc_ = nullptr;
}

void UI3_Drawable::paint_laid_out(gdi::Dc& dc) {
    dc_ = &dc;
    if (is_visible()) {
        paint();
    }
    dc_ = nullptr;
}

bool UI3_Drawable::hit_test(int x, int y) const {
    for (const gdi::Rect& r : regions_) {
        if (r.left <= x && x <= r.right && r.top <= y && y <= r.bottom) {
            return true;
        }
    }
    return false;
}

// The comparisons with the view are strict: a frame whose left equals the view's right only
// touches it and counts as outside.
bool UI3_Drawable::is_visible() const {
    const gdi::Rect& v = display_.view();
    return frame_.left >= 0 && frame_.right >= 0 && v.left >= 0 && v.right >= 0 &&
           frame_.right > v.left && frame_.left < v.right && frame_.bottom > v.top &&
           frame_.top < v.bottom;
}

void UI3_Named_Drawable::layout() {
    compute_frame();
    clip_text_rect();
}

void UI3_Named_Drawable::text_lines(std::vector<Text_Info_Type>& lines) {
    if (name_.empty()) {
        return;
    }
    lines.push_back({name_, text_rect_, name_format, 1});
}

gdi::Font UI3_Named_Drawable::line_font(Text_Info_Type& line) {
    const int right = line.rect.right;
    const int bottom = line.rect.bottom;
    gdi::Font font = fit_font(line.text, line.rect, line.format);
    centre_rect(line.rect, right, bottom);
    return font;
}

void UI3_Named_Drawable::draw_texts() {
    gdi::Dc* target = display().dc();
    if (target == nullptr) {
        return;
    }
    std::vector<Text_Info_Type> lines;
    // The lines hold copies of the rectangles, so line_font may shrink and move them while
    // text_rect_ keeps the space found by the layout for the next paint.
    text_lines(lines);
    target->set_text_color(text_colour());
    target->set_bk_mode(gdi::TRANSPARENT);
    for (Text_Info_Type& line : lines) {
        const gdi::Font font = line_font(line);
        display().draw_text(line.text, line.rect, line.format, &font);
    }
    target->set_bk_mode(gdi::OPAQUE);
    target->set_text_color(gdi::rgb(0, 0, 0));
}

gdi::Font UI3_Named_Drawable::font_from_info(const Qx_Font_Info& info) const {
    Qx_Font_Info scaled = info;
    scaled.size = display().unscale_length(info.size);
    return display().create_font_from_info(scaled);
}

gdi::Font UI3_Named_Drawable::fit_font(std::string_view text, gdi::Rect& rect,
                                       unsigned format) const {
    Diagram3_Display& d = display();
    gdi::Dc* target = d.dc();
    int points = d.font_size();
    gdi::Font font = d.create_font(points);
    if (target == nullptr) {
        return font;
    }
    d.ensure_font(font);
    const int right = rect.right;
    const int bottom = rect.bottom;
    d.measure_text(text, rect, format, nullptr);
    while ((rect.bottom > bottom || rect.right > right) && points > kSmallestFitPoints) {
        // The display font goes back first, so that the font replaced below is no longer the one
        // in use on the context.
        d.select_display_font();
        --points;
        font = d.create_font(points);
        d.ensure_font(font);
        // Measuring overwrote right and bottom with the text's extent, so each smaller size has to
        // start again from the space given.
        rect.right = right;
        rect.bottom = bottom;
        d.measure_text(text, rect, format, nullptr);
    }
    if (rect.right > right) {
        rect.right = right;
    }
    if (rect.bottom > bottom) {
        rect.bottom = bottom;
    }
    d.select_display_font();
    return font;
}

void UI3_Named_Drawable::centre_rect(gdi::Rect& rect, int right, int bottom) {
    if (rect.right < right) {
        // With rect from 10 to 30 and right at 50, d is 10 and rect becomes 20 to 40. An extent
        // that already fills the space stays where it is.
        const int d = half(right - rect.right);
        rect.left += d;
        rect.right += d;
    }
    if (rect.bottom < bottom) {
        const int d = half(bottom - rect.bottom);
        rect.top += d;
        rect.bottom += d;
    }
}
