#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace gdi {

class Bitmap;
class Metafile;
struct Dc_Record;

// Everything a device context carries between calls; save_dc pushes a copy.
struct Dc_State {
    int map_mode = MM_TEXT;
    Point window_org;
    Point viewport_org;
    Size window_ext{1, 1};
    Size viewport_ext{1, 1};
    Pen pen;
    Brush brush;
    Font font = stock_font(SYSTEM_FONT);
    Color_Ref text_color = rgb(0, 0, 0);
    Color_Ref bk_color = rgb(255, 255, 255);
    int bk_mode = OPAQUE;
    unsigned text_align = TA_LEFT | TA_TOP;
    int rop2 = R2_COPYPEN;
    Point current;
    bool has_clip = false;
    Rect clip; // device coordinates, as the clip region of the original
};

// A device context. Coordinates given to it are logical and go through the mapping mode,
// window and viewport; rectangles and ellipses exclude their right and bottom edges, lines
// their end point. The public calls keep the state here and hand the drawing to the back end's
// primitives, which receive logical coordinates and read the state through state().
//
// A recording context (Record_Dc) sees every public call as a record, so a display list played
// back onto another context (Metafile::play) repeats the same calls.
class Dc {
public:
    Dc() = default;
    Dc(const Dc&) = delete;
    Dc& operator=(const Dc&) = delete;
    virtual ~Dc();

    // --- state -----------------------------------------------------------------------------
    // Answers the new save level (1 for the first save).
    int save_dc();
    // level > 0: back to the state saved at that level; level < 0: that many levels back.
    // False (nothing changed) when there is no such level.
    bool restore_dc(int level = -1);
    int save_level() const { return static_cast<int>(saved_.size()); }

    // Answers the previous mode, 0 (and no change) for a mode this layer does not offer.
    int set_map_mode(int mode);
    int map_mode() const { return state_.map_mode; }
    // Extents are ignored under MM_TEXT; under MM_ISOTROPIC the viewport extent is shrunk on
    // one axis so a logical unit has the same size in both directions.
    Size set_window_ext(int cx, int cy);
    Size set_viewport_ext(int cx, int cy);
    Point set_window_org(int x, int y);
    Point set_viewport_org(int x, int y);
    Size window_ext() const { return state_.window_ext; }
    Size viewport_ext() const { return state_.viewport_ext; }
    Point window_org() const { return state_.window_org; }
    Point viewport_org() const { return state_.viewport_org; }
    Point logical_to_device(Point p) const;
    Point device_to_logical(Point p) const;

    // Each answers the object it replaces.
    Pen select_pen(const Pen& pen);
    Brush select_brush(const Brush& brush);
    Font select_font(const Font& font);
    const Pen& pen() const { return state_.pen; }
    const Brush& brush() const { return state_.brush; }
    const Font& font() const { return state_.font; }

    Color_Ref set_text_color(Color_Ref color);
    Color_Ref set_bk_color(Color_Ref color);
    int set_bk_mode(int mode);
    unsigned set_text_align(unsigned align);
    int set_rop2(int rop);
    Color_Ref text_color() const { return state_.text_color; }
    int bk_mode() const { return state_.bk_mode; }

    // Narrows the clip to a logical rectangle.
    void intersect_clip_rect(const Rect& logical);
    // Replaces the clip by a device rectangle (SelectClipRgn with a rectangle region).
    void select_clip_rect(const Rect& device);
    void remove_clip();

    // --- drawing ---------------------------------------------------------------------------
    void move_to(int x, int y);
    void line_to(int x, int y);
    void polyline(std::span<const Point> points);
    void polygon(std::span<const Point> points);
    void rectangle(int left, int top, int right, int bottom);
    void ellipse(int left, int top, int right, int bottom);
    void fill_rect(const Rect& rect, const Brush& brush);
    void text_out(int x, int y, std::string_view text);
    // `rect` may be null; ETO_CLIPPED clips to it, ETO_OPAQUE fills it with the background.
    void ext_text_out(int x, int y, unsigned options, const Rect* rect, std::string_view text);
    // The DrawText rules (Draw_Text_Layout). Answers the height of the text; with DT_CALCRECT
    // draws nothing and sets rect.right and rect.bottom to the text's extent.
    int draw_text(std::string_view text, Rect& rect, unsigned format);
    // The whole picture stretched onto the logical rectangle.
    void stretch_bitmap(const Bitmap& bitmap, const Rect& dest);

    // --- measuring -------------------------------------------------------------------------
    virtual Text_Metric text_metrics() const = 0;
    // Width and height of one line of text in the selected font, logical units.
    virtual Size text_extent(std::string_view text) const = 0;
    // Widths of characters 0 to 255 in the selected font.
    virtual std::array<int, 256> char_widths() const;
    // The width of every character of the selected font when all have the same one (what
    // text_extent of a text answers is then its length times this); 0 when they differ. A
    // context that measures through another answers for that one.
    virtual int fixed_char_width() const { return 0; }
    virtual int device_caps(int index) const = 0;
    std::string text_face() const { return state_.font.log.face_name(); }

    const Dc_State& state() const { return state_; }

protected:
    // Back-end primitives, all in logical coordinates under state().
    virtual void do_polyline(std::span<const Point> points) = 0;
    virtual void do_polygon(std::span<const Point> points) = 0;
    virtual void do_rectangle(const Rect& rect) = 0;
    virtual void do_ellipse(const Rect& rect) = 0;
    virtual void do_fill_rect(const Rect& rect, Color_Ref color) = 0;
    // One line of text at (x, y) under the text alignment, escapement and background mode;
    // clipped to `clip` when given; `opaque` filled with the background colour first.
    virtual void do_text(int x, int y, std::string_view text, const Rect* clip,
                         const Rect* opaque) = 0;
    virtual void do_stretch_bitmap(const Bitmap& bitmap, const Rect& dest) = 0;
    // Called after any change of the mapping, the objects or the clip.
    virtual void state_changed() {}
    // Only a recording context answers true; it then gets every public call.
    void set_recording(bool on) { recording_ = on; }
    virtual void record(Dc_Record&& record);

private:
    void apply_isotropic();
    void changed();

    Dc_State state_;
    std::vector<Dc_State> saved_;
    bool recording_ = false;
};

} // namespace gdi
