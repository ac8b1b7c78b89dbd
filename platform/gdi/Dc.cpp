/*
 * Keeps a device context's state, records calls when asked to, and turns each drawing call into
 * back-end primitives. A public call checks what it must, appends a record if recording is on,
 * then updates state_ or calls a do_ primitive. Work done inside a call goes straight to state_
 * and the primitives, because going through another public call would add a second record. Changes
 * to mapping, objects, clip and raster operation end in changed(), after the new values are
 * stored. Colours, background mode, alignment and current position do not, so a back end has to
 * read those from state() when it draws.
 */
#include "platform/gdi/Dc.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Draw_Text_Layout.h"
#include "platform/gdi/Metafile.h"

#include <algorithm>
#include <cstdlib>
#include <initializer_list>

namespace gdi {
namespace {

// Fills v from index 0 in the order given. There is no bounds check, so a caller must not pass
// more values than v can hold.
Dc_Record make_record(Dc_Op op, std::initializer_list<int> values) {
    Dc_Record rec;
    rec.op = op;
    std::size_t i = 0;
    for (const int v : values) {
        rec.v[i++] = v;
    }
    return rec;
}

// a * b / c rounded to nearest, in 64 bits, as the original's MulDiv; 0 divisor gives 0.
int mul_div(int a, int b, int c) {
    if (c == 0) {
        return 0;
    }
    const long long num = static_cast<long long>(a) * b;
    // Adding half the divisor to the magnitude rounds ties away from zero: 3 * 1 / 2 gives (3 + 1)
    // / 2 = 2, and -3 * 1 / 2 gives -2. The sign is put back afterwards, so mirrored axes round
    // symmetrically.
    const long long half = std::llabs(c) / 2;
    const long long q = (num >= 0) == (c > 0) ? (std::llabs(num) + half) / std::llabs(c)
                                              : -((std::llabs(num) + half) / std::llabs(c));
    return static_cast<int>(q);
}

// Lets the text layout measure with the context's selected font. It holds only a reference, so it
// must not outlive the context; draw_text makes one on the stack for each call.
class Dc_Measure final : public Text_Measure {
public:
    explicit Dc_Measure(const Dc& dc) : dc_(dc) {}
    int width(std::string_view text) const override { return dc_.text_extent(text).cx; }
    int char_width() const override { return dc_.fixed_char_width(); }

private:
    const Dc& dc_;
};

// Swaps edges that are in the wrong order, so {30, 5, 10, 20} becomes {10, 5, 30, 20}.
Rect normalized(Rect r) {
    if (r.left > r.right) {
        std::swap(r.left, r.right);
    }
    if (r.top > r.bottom) {
        std::swap(r.top, r.bottom);
    }
    return r;
}

} // namespace

Dc::~Dc() = default;

// Drops the record; a context that turns recording on must override this to keep anything.
void Dc::record(Dc_Record&&) {}

// Call this after state_ is complete, since the override of state_changed() reads the new values
// through state().
void Dc::changed() {
    state_changed();
}

int Dc::save_dc() {
    if (recording_) {
        record(make_record(Dc_Op::save, {}));
    }
    // The current state stays in force after the copy is pushed, so the back end needs no notice.
    saved_.push_back(state_);
    return static_cast<int>(saved_.size());
}

bool Dc::restore_dc(int level) {
    const int depth = static_cast<int>(saved_.size());
    // With three saved states, level -1 gives index 2 and level 1 gives index 0.
    const int target = level < 0 ? depth + level : level - 1; // index of the state to restore
    if (level == 0 || target < 0 || target >= depth) {
        return false;
    }
    if (recording_) {
        // The level is recorded relative to the current depth, so level 1 at depth 3 becomes -3.
        // Playback then finds the right state even when the target context already had saves of
        // its own.
        record(make_record(Dc_Op::restore, {target - depth}));
    }
    // Copy before shrinking: the resize discards the restored entry along with everything saved
    // after it.
    state_ = saved_[static_cast<std::size_t>(target)];
    saved_.resize(static_cast<std::size_t>(target));
    changed();
    return true;
}

int Dc::set_map_mode(int mode) {
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
        return 0;
    }
    if (recording_) {
        record(make_record(Dc_Op::map_mode, {mode}));
    }
    const int previous = state_.map_mode;
    state_.map_mode = mode;
    // The conversions use the extents in every mode, so MM_TEXT needs them at 1:1 to map one unit
    // to one pixel. The origins are kept.
    if (mode == MM_TEXT) {
        state_.window_ext = {1, 1};
        state_.viewport_ext = {1, 1};
    }
    // Switching to MM_ISOTROPIC corrects the extents already stored, without waiting for the next
    // extent call.
    apply_isotropic();
    changed();
    return previous;
}

// Cross-multiplying compares the two scales without division. Window 100 x 100 with viewport 200 x
// 100 gives sx = 20000 and sy = 10000, so the viewport width shrinks to 100 * 100 / 100 = 100. The
// result overwrites the requested extent, and only the magnitude changes, so a flipped axis stays
// flipped.
void Dc::apply_isotropic() {
    if (state_.map_mode != MM_ISOTROPIC) {
        return;
    }
    Size& we = state_.window_ext;
    Size& ve = state_.viewport_ext;
    if (we.cx == 0 || we.cy == 0 || ve.cx == 0 || ve.cy == 0) {
        return;
    }
    // Compare |ve.cx / we.cx| with |ve.cy / we.cy| and shrink the larger scale.
    const long long sx = std::llabs(static_cast<long long>(ve.cx) * we.cy);
    const long long sy = std::llabs(static_cast<long long>(ve.cy) * we.cx);
    if (sx > sy) {
        const int magnitude = std::abs(mul_div(we.cx, ve.cy, we.cy));
        ve.cx = ve.cx < 0 ? -magnitude : magnitude;
    } else if (sy > sx) {
        const int magnitude = std::abs(mul_div(we.cy, ve.cx, we.cx));
        ve.cy = ve.cy < 0 ? -magnitude : magnitude;
    }
}

// Under MM_ISOTROPIC, set this before the viewport extent. From 1 x 1 extents, window 200 x 100
// then viewport 200 x 100 keeps the full viewport; in the opposite order the viewport first
// shrinks to 100 x 100 and then to 100 x 50. The previous extent is returned even when the call is
// ignored.
Size Dc::set_window_ext(int cx, int cy) {
    const Size previous = state_.window_ext;
    if (state_.map_mode == MM_TEXT || cx == 0 || cy == 0) {
        return previous;
    }
    if (recording_) {
        record(make_record(Dc_Op::window_ext, {cx, cy}));
    }
    state_.window_ext = {cx, cy};
    apply_isotropic();
    changed();
    return previous;
}

Size Dc::set_viewport_ext(int cx, int cy) {
    const Size previous = state_.viewport_ext;
    if (state_.map_mode == MM_TEXT || cx == 0 || cy == 0) {
        return previous;
    }
    if (recording_) {
        // The extent is recorded as requested, before any isotropic shrinking, which playback
        // works out again for itself.
        record(make_record(Dc_Op::viewport_ext, {cx, cy}));
    }
    state_.viewport_ext = {cx, cy};
    apply_isotropic();
    changed();
    return previous;
}

// Origins are accepted in every mode, MM_TEXT included, so scrolling by origin works there too.
Point Dc::set_window_org(int x, int y) {
    if (recording_) {
        record(make_record(Dc_Op::window_org, {x, y}));
    }
    const Point previous = state_.window_org;
    state_.window_org = {x, y};
    changed();
    return previous;
}

Point Dc::set_viewport_org(int x, int y) {
    if (recording_) {
        record(make_record(Dc_Op::viewport_org, {x, y}));
    }
    const Point previous = state_.viewport_org;
    state_.viewport_org = {x, y};
    changed();
    return previous;
}

// Subtracts the window origin, scales, then adds the viewport origin. With window origin 10,
// viewport origin 5 and extents 100 to 200, x = 30 gives 20 * 200 / 100 + 5 = 45.
Point Dc::logical_to_device(Point p) const {
    const Dc_State& s = state_;
    return {mul_div(p.x - s.window_org.x, s.viewport_ext.cx, s.window_ext.cx) + s.viewport_org.x,
            mul_div(p.y - s.window_org.y, s.viewport_ext.cy, s.window_ext.cy) + s.viewport_org.y};
}

// Inverse of logical_to_device, but only up to rounding. With window extent 2, viewport extent 1
// and zero origins, logical 1 maps to device 1, which comes back as 2.
Point Dc::device_to_logical(Point p) const {
    const Dc_State& s = state_;
    return {mul_div(p.x - s.viewport_org.x, s.window_ext.cx, s.viewport_ext.cx) + s.window_org.x,
            mul_div(p.y - s.viewport_org.y, s.window_ext.cy, s.viewport_ext.cy) + s.window_org.y};
}

Pen Dc::select_pen(const Pen& pen) {
    if (recording_) {
        Dc_Record rec = make_record(Dc_Op::select_pen, {});
        rec.pen = pen;
        record(std::move(rec));
    }
    // The old pen is copied out before the assignment, so the caller can select it again later to
    // undo the change.
    const Pen previous = state_.pen;
    state_.pen = pen;
    changed();
    return previous;
}

Brush Dc::select_brush(const Brush& brush) {
    if (recording_) {
        Dc_Record rec = make_record(Dc_Op::select_brush, {});
        rec.brush = brush;
        record(std::move(rec));
    }
    const Brush previous = state_.brush;
    state_.brush = brush;
    changed();
    return previous;
}

Font Dc::select_font(const Font& font) {
    if (recording_) {
        Dc_Record rec = make_record(Dc_Op::select_font, {});
        // The record carries only font.log, while state_ keeps the whole Font.
        rec.font = font.log;
        record(std::move(rec));
    }
    const Font previous = state_.font;
    state_.font = font;
    changed();
    return previous;
}

Color_Ref Dc::set_text_color(Color_Ref color) {
    if (recording_) {
        // Records hold plain ints, so the colour is converted here and has to be converted back on
        // playback.
        record(make_record(Dc_Op::text_color, {static_cast<int>(color)}));
    }
    const Color_Ref previous = state_.text_color;
    state_.text_color = color;
    return previous;
}

Color_Ref Dc::set_bk_color(Color_Ref color) {
    if (recording_) {
        record(make_record(Dc_Op::bk_color, {static_cast<int>(color)}));
    }
    const Color_Ref previous = state_.bk_color;
    state_.bk_color = color;
    return previous;
}

int Dc::set_bk_mode(int mode) {
    // Any other mode is refused before recording, so a display list holds only valid modes.
    if (mode != TRANSPARENT && mode != OPAQUE) {
        return 0;
    }
    if (recording_) {
        record(make_record(Dc_Op::bk_mode, {mode}));
    }
    const int previous = state_.bk_mode;
    state_.bk_mode = mode;
    return previous;
}

unsigned Dc::set_text_align(unsigned align) {
    if (recording_) {
        record(make_record(Dc_Op::text_align, {static_cast<int>(align)}));
    }
    const unsigned previous = state_.text_align;
    state_.text_align = align;
    return previous;
}

// The value is stored unchecked. Unlike the text attributes, it is announced through changed().
int Dc::set_rop2(int rop) {
    if (recording_) {
        record(make_record(Dc_Op::rop2, {rop}));
    }
    const int previous = state_.rop2;
    state_.rop2 = rop;
    changed();
    return previous;
}

void Dc::intersect_clip_rect(const Rect& logical) {
    if (recording_) {
        record(make_record(Dc_Op::intersect_clip,
                           {logical.left, logical.top, logical.right, logical.bottom}));
    }
    // The corners are converted with the mapping in force now, so a later change of origin or
    // extent does not move the clip. A negative extent can swap the edges, hence the normalizing.
    const Point a = logical_to_device({logical.left, logical.top});
    const Point b = logical_to_device({logical.right, logical.bottom});
    Rect device = normalized({a.x, a.y, b.x, b.y});
    if (state_.has_clip) {
        device = {std::max(device.left, state_.clip.left), std::max(device.top, state_.clip.top),
                  std::min(device.right, state_.clip.right),
                  std::min(device.bottom, state_.clip.bottom)};
        // Disjoint rectangles would leave right below left. A clip of 0 to 10 met by 20 to 30
        // gives left 20 and right 10, and right is raised to 20 so the clip is empty, not
        // inverted.
        device.right = std::max(device.right, device.left);
        device.bottom = std::max(device.bottom, device.top);
    }
    state_.has_clip = true;
    state_.clip = device;
    changed();
}

// The rectangle skips the mapping because it is already in device units, and the old clip has no
// influence on the result.
void Dc::select_clip_rect(const Rect& device) {
    if (recording_) {
        record(make_record(Dc_Op::select_clip,
                           {device.left, device.top, device.right, device.bottom}));
    }
    state_.has_clip = true;
    state_.clip = normalized(device);
    changed();
}

void Dc::remove_clip() {
    if (recording_) {
        record(make_record(Dc_Op::remove_clip, {}));
    }
    // The old rectangle stays in state_.clip, so test has_clip before reading it.
    state_.has_clip = false;
    changed();
}

void Dc::move_to(int x, int y) {
    if (recording_) {
        record(make_record(Dc_Op::move_to, {x, y}));
    }
    // The position is logical and belongs to Dc_State, so restore_dc brings it back too.
    state_.current = {x, y};
}

void Dc::line_to(int x, int y) {
    if (recording_) {
        record(make_record(Dc_Op::line_to, {x, y}));
    }
    const Point line[2] = {state_.current, {x, y}};
    do_polyline(line);
    // Moves on only after drawing, so that the next line_to continues from this end point.
    state_.current = {x, y};
}

// Neither uses nor moves the current position. A call with fewer than two points is recorded but
// draws nothing.
void Dc::polyline(std::span<const Point> points) {
    if (recording_) {
        Dc_Record rec = make_record(Dc_Op::polyline, {});
        rec.points.assign(points.begin(), points.end());
        record(std::move(rec));
    }
    if (points.size() >= 2) {
        do_polyline(points);
    }
}

void Dc::polygon(std::span<const Point> points) {
    if (recording_) {
        Dc_Record rec = make_record(Dc_Op::polygon, {});
        rec.points.assign(points.begin(), points.end());
        record(std::move(rec));
    }
    if (points.size() >= 2) {
        do_polygon(points);
    }
}

void Dc::rectangle(int left, int top, int right, int bottom) {
    if (recording_) {
        // The record keeps the corners as given; only the primitive receives them in order.
        record(make_record(Dc_Op::rectangle, {left, top, right, bottom}));
    }
    do_rectangle(normalized({left, top, right, bottom}));
}

void Dc::ellipse(int left, int top, int right, int bottom) {
    if (recording_) {
        record(make_record(Dc_Op::ellipse, {left, top, right, bottom}));
    }
    do_ellipse(normalized({left, top, right, bottom}));
}

// The brush is used for this call alone, and the selected one stays in place. A BS_NULL brush is
// recorded but paints nothing.
void Dc::fill_rect(const Rect& rect, const Brush& brush) {
    if (recording_) {
        Dc_Record rec =
            make_record(Dc_Op::fill_rect, {rect.left, rect.top, rect.right, rect.bottom});
        rec.brush = brush;
        record(std::move(rec));
    }
    if (brush.style != BS_NULL && !rect.is_empty()) {
        do_fill_rect(rect, brush.color);
    }
}

void Dc::text_out(int x, int y, std::string_view text) {
    if (recording_) {
        Dc_Record rec = make_record(Dc_Op::text_out, {x, y});
        rec.text.assign(text);
        record(std::move(rec));
    }
    if (!text.empty()) {
        do_text(x, y, text, nullptr, nullptr);
    }
}

void Dc::ext_text_out(int x, int y, unsigned options, const Rect* rect, std::string_view text) {
    if (recording_) {
        Dc_Record rec = make_record(Dc_Op::ext_text_out, {x, y});
        rec.flags = options;
        // The flag tells playback whether v[2] to v[5] hold a rectangle or were never set.
        rec.has_rect = rect != nullptr;
        if (rect) {
            rec.v[2] = rect->left;
            rec.v[3] = rect->top;
            rec.v[4] = rect->right;
            rec.v[5] = rect->bottom;
        }
        rec.text.assign(text);
        record(std::move(rec));
    }
    const Rect* clip = (rect && (options & ETO_CLIPPED)) ? rect : nullptr;
    const Rect* opaque = (rect && (options & ETO_OPAQUE)) ? rect : nullptr;
    // Empty text still goes through when there is a rectangle to fill, so ETO_OPAQUE with an empty
    // string paints just the background.
    if (!text.empty() || opaque) {
        do_text(x, y, text, clip, opaque);
    }
}

int Dc::draw_text(std::string_view text, Rect& rect, unsigned format) {
    const Dc_Measure measure(*this);
    const Text_Metric tm = text_metrics();
    // Measuring returns before the recording step, since it draws nothing that playback would need
    // to repeat.
    if (format & DT_CALCRECT) {
        const Draw_Text_Extent extent = measure_draw_text(text, rect, format, measure, tm.height);
        rect = extent.calc_rect;
        return extent.height;
    }
    const Draw_Text_Result layout = layout_draw_text(text, rect, format, measure, tm.height);
    if (recording_) {
        Dc_Record rec =
            make_record(Dc_Op::draw_text, {rect.left, rect.top, rect.right, rect.bottom});
        rec.flags = format;
        rec.text.assign(text);
        record(std::move(rec));
    }
    const Rect* clip = (format & DT_NOCLIP) ? nullptr : &rect;
    // Lines are placed by the layout, so they are drawn top-left aligned whatever the
    // context's own alignment says.
    const unsigned align = state_.text_align;
    // Written directly to state_, because set_text_align would put the temporary alignment into
    // the recording.
    state_.text_align = TA_LEFT | TA_TOP;
    for (const Draw_Text_Line& line : layout.lines) {
        if (!line.text.empty()) {
            do_text(line.x, line.y, line.text, clip, nullptr);
        }
        if (line.underline >= 0) {
            const std::string_view shown = line.text;
            const auto at = static_cast<std::size_t>(line.underline);
            // For "E&xit" the shown text is "Exit" with underline 1, so the bar starts after the
            // width of "E" and is as wide as "x". It lies one unit below the baseline and is
            // height / 16 thick, at least 1: a height of 32 gives 2.
            const int x0 = line.x + (at == 0 ? 0 : text_extent(shown.substr(0, at)).cx);
            const int x1 = x0 + text_extent(shown.substr(at, 1)).cx;
            const int y = line.y + tm.ascent + 1;
            Rect bar{x0, y, x1, y + std::max(1, tm.height / 16)};
            // do_fill_rect takes no clip rectangle, so the bar is cut to it here.
            if (clip) {
                bar = {std::max(bar.left, clip->left), bar.top, std::min(bar.right, clip->right),
                       std::min(bar.bottom, clip->bottom)};
            }
            if (!bar.is_empty()) {
                do_fill_rect(bar, state_.text_color);
            }
        }
    }
    state_.text_align = align;
    return layout.height;
}

void Dc::stretch_bitmap(const Bitmap& bitmap, const Rect& dest) {
    if (recording_) {
        Dc_Record rec =
            make_record(Dc_Op::stretch_bitmap, {dest.left, dest.top, dest.right, dest.bottom});
        // The record owns its own Bitmap object, so the caller's may go away before playback.
        rec.bitmap = std::make_shared<const Bitmap>(bitmap);
        record(std::move(rec));
    }
    if (!bitmap.is_null() && !dest.is_empty()) {
        do_stretch_bitmap(bitmap, dest);
    }
}

// Measures each character alone through text_extent. The index comes from c and not ch, because ch
// can be negative above 127 where char is signed.
std::array<int, 256> Dc::char_widths() const {
    std::array<int, 256> widths{};
    for (int c = 0; c < 256; ++c) {
        const char ch = static_cast<char>(c);
        widths[static_cast<std::size_t>(c)] = text_extent(std::string_view(&ch, 1)).cx;
    }
    return widths;
}

} // namespace gdi
