#pragma once

#include "model/Qx_Ref.h"
#include "platform/gdi/Bitmap.h"
#include "views/UI3_Drawable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Svg_Text;
struct Svg_Wrapped_Text;
class Qx3_Linkable;
class Qx3_Routable;
class Qx3_Routed_Elmt;
class Qx3_Uob_Use;
class Qx_Disp_Linkable;
struct Qx_Line_Info;

using Outline_Segment = std::pair<gdi::Point, gdi::Point>;

// A diagram element that takes one cell of the display's grid: a process use, junction, state
// use or referent. It fills its cell less the gaps, or with custom display its preferred size
// inside the cell, and draws an outline or the element's custom picture, the name and the
// decomposition shadow.
class UI3_Box : public UI3_Named_Drawable {
public:
    // The routed item stays the router's; the box lives no longer than the layout.
    UI3_Box(Qx3_Routable& routed, Diagram3_Display& display);
    ~UI3_Box() override;

    // The box's lines, drawn in list order; false when the box is not drawn with segments
    // (its frame or its own shape stands for it).
    virtual bool outline_segments(std::vector<Outline_Segment>& segments) const = 0;
    virtual bool line_info(Qx_Line_Info& info) const;
    virtual void preferred_size(int& width, int& height);
    virtual std::uint32_t decomposition_id() const { return 0; }
    virtual int grid_row() const;
    virtual int grid_column() const;
    virtual void draw_outline();
    virtual void fit_to_cell();
    virtual void measure_name(int& width, int& height);
    virtual gdi::Rect text_area() const = 0;
    // The element has a decomposition in the model, now.
    virtual bool element_decomposed() const { return false; }
    // The box is drawn with the decomposition shadow: what element_decomposed answered when
    // the box was last laid out. A paint of part of the window at that layout (a sibling
    // window moved off it, a scroll) must draw what the whole paint drew, even when the model
    // changed since; the window shows the change when it is laid out again.
    bool has_decomposition() const { return decomposed_; }

    std::uint32_t element_id() const override;
    bool in_other_diagram() const override;
    void layout() override;
    void paint() override;
    void erase() override;
    void compute_frame() override;
    gdi::Color_Ref text_colour() const override;
    bool line_style(Qx_Font_Info& info) const override;
    gdi::Font line_font(Text_Info_Type& line) override;
    void clip_text_rect() override;

    gdi::Rect cell_frame() const;
    gdi::Pen outline_pen() const;
    // The picture's size for the layout: through the zoom, at most three inches each way;
    // 0 x 0 without a picture.
    std::pair<int, int> bitmap_size();
    gdi::Rect bitmap_rect();
    void paint_bitmap();
    void bitmap_shadow();
    void frame_shadow();
    void bitmap_text_rect();
    static void rect_sides(const gdi::Rect& rect, std::vector<Outline_Segment>& segments);
    Qx3_Routed_Elmt* routed_elmt() const;
    Qx3_Routable& routed_item() const { return routed_; }
    Qx3_Linkable* component() const;
    const Qx_Disp_Linkable* display_info() const { return display_info_.get(); }

    // The element shows its custom picture: a record that asks for one, and a picture that
    // loads from the named local file.
    bool shows_bitmap();

    // The box as SVG elements: its outline (an ellipse when ostn is set), then its texts.
    void write_svg(Svg_Text& out, bool ostn);

protected:
    void shadow_of(const gdi::Rect& rect);
    void write_box_texts(Svg_Text& out);
    void write_svg_text(Svg_Text& out, std::string_view text, const gdi::Rect& rect) const;
    void write_wrapped_text(Svg_Text& out, const Text_Info_Type& entry,
                            const Svg_Wrapped_Text& kept) const;

private:
    Qx3_Routable& routed_;
    std::unique_ptr<Qx_Disp_Linkable> display_info_;
    bool decomposed_ = false;
};

// The box of a process use: a bottom band with the process number on the left and the use's
// IDEF0 reference on the right.
class UI3_Uob : public UI3_Box {
public:
    UI3_Uob(Qx3_Routable& routed, Diagram3_Display& display);
    ~UI3_Uob() override;

    bool outline_segments(std::vector<Outline_Segment>& segments) const override;
    void preferred_size(int& width, int& height) override;
    std::uint32_t decomposition_id() const override;
    void draw_outline() override;
    void measure_name(int& width, int& height) override;
    gdi::Rect text_area() const override;
    bool element_decomposed() const override;
    void text_lines(std::vector<Text_Info_Type>& lines) override;
    void paint_body() override;
    void label_rect() override;

    Qx3_Uob_Use* uob_use() const { return uob_use_.get(); }

private:
    std::string number_text() const;

    Qx_Ref<Qx3_Uob_Use> uob_use_;
};
