#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Diagram3_Display;
struct Qx_Font_Info;

namespace gdi {
class Dc;
}

// One element of a drawn diagram, owned by its display. Every draw recomputes the frame (the
// bounding rectangle) and the hit regions from the display's current grid, so nothing of a
// layout outlives one draw. Coordinates are logical units of the display's device context.
class UI3_Drawable {
public:
    explicit UI3_Drawable(Diagram3_Display& display) : display_(display) {}
    UI3_Drawable(const UI3_Drawable&) = delete;
    UI3_Drawable& operator=(const UI3_Drawable&) = delete;
    virtual ~UI3_Drawable();

    // Lays the drawable out on dc and, with paint set and when visible, paints it.
    virtual void draw(gdi::Dc& dc, bool paint);
    // Erases and paints again at the frame of the last draw; no layout.
    virtual void redraw(gdi::Dc& dc);
    // Paints, when visible, at the layout of the last draw: no layout, nothing erased.
    void paint_laid_out(gdi::Dc& dc);
    // The id of the model element shown; 0 for none.
    virtual std::uint32_t element_id() const = 0;
    // The point, in the display's logical coordinates, lies in a hit region (edges included).
    virtual bool hit_test(int x, int y) const;
    // The frame meets the display's view; a frame with a negative left or right never does.
    virtual bool is_visible() const;
    virtual bool in_other_diagram() const { return false; }
    virtual void paint() {}
    virtual void erase() {}
    virtual void layout() { compute_frame(); }
    virtual void compute_frame() {}
    virtual int top() const { return frame_.top; }

    // Empties the regions and lays the drawable out again on the display's current context
    // (the writers of files do this before reading the geometry).
    void lay_out_again() {
        regions_.clear();
        layout();
    }

    const gdi::Rect& frame() const { return frame_; }
    const std::vector<gdi::Rect>& regions() const { return regions_; }
    Diagram3_Display& display() const { return display_; }

    // Set by the screen display for the elements of its selection.
    std::uint32_t selected = 0;

protected:
    void add_region(const gdi::Rect& rect) { regions_.push_back(rect); }
    // The context of the draw or redraw under way; null outside one.
    gdi::Dc* dc() const { return dc_; }

    gdi::Rect frame_;

private:
    Diagram3_Display& display_;
    std::vector<gdi::Rect> regions_;
    gdi::Dc* dc_ = nullptr;
};

// A drawable with a name drawn in a text rectangle, in a font shrunk until the text fits.
class UI3_Named_Drawable : public UI3_Drawable {
public:
    // One line or block of text to draw.
    struct Text_Info_Type {
        std::string text;
        gdi::Rect rect;
        std::uint16_t format = 0;
        // 1: the element's own display font, when it has one; 0: always the diagram font.
        std::uint8_t use_element_font = 0;
    };

    explicit UI3_Named_Drawable(Diagram3_Display& display) : UI3_Drawable(display) {}

    void layout() override;

    virtual void text_lines(std::vector<Text_Info_Type>& lines);
    virtual gdi::Color_Ref text_colour() const { return gdi::rgb(0, 0, 0); }
    // The element's own display font into info; false when it has none.
    virtual bool line_style(Qx_Font_Info& info) const = 0;
    // A font in which the line fits its rectangle; the rectangle is moved to the text.
    virtual gdi::Font line_font(Text_Info_Type& line);
    virtual void draw_texts();
    virtual void clip_text_rect() = 0;
    virtual void paint_body() = 0;
    virtual void label_rect() {}

    const std::string& name() const { return name_; }
    const gdi::Rect& text_rect() const { return text_rect_; }

    // The DrawText format of a name: centred, broken at words, no prefix.
    static constexpr std::uint16_t name_format = 0x811;
    // Centred on one line, vertically centred, no prefix: numbers and locators.
    static constexpr std::uint16_t line_format = 0x825;
    // Broken at words, no prefix: the format names are measured with.
    static constexpr std::uint16_t measure_format = 0x810;

protected:
    // A font from a model font record, its size through the display's zoom.
    gdi::Font font_from_info(const Qx_Font_Info& info) const;
    // The largest font from the display's size down to 4 points in which text fits rect; rect
    // becomes the measured extent, cut to the space given.
    gdi::Font fit_font(std::string_view text, gdi::Rect& rect, unsigned format) const;
    // Moves rect so that it is centred between its own left and top and right and bottom.
    static void centre_rect(gdi::Rect& rect, int right, int bottom);

    gdi::Rect text_rect_;
    std::string name_;
};

// Half, quarter and eighth of a length: shifts that round down, as the drawing code does
// everywhere.
constexpr int half(int n) {
    return n >> 1;
}
constexpr int quarter(int n) {
    return n >> 2;
}
constexpr int eighth(int n) {
    return n >> 3;
}
