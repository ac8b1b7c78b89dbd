#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace gdi {

class Bitmap;
class Dc;

enum class Dc_Op : std::uint8_t {
    save,
    restore,
    map_mode,
    window_ext,
    viewport_ext,
    window_org,
    viewport_org,
    select_pen,
    select_brush,
    select_font,
    text_color,
    bk_color,
    bk_mode,
    text_align,
    rop2,
    intersect_clip,
    select_clip,
    remove_clip,
    move_to,
    line_to,
    polyline,
    polygon,
    rectangle,
    ellipse,
    fill_rect,
    text_out,
    ext_text_out,
    draw_text,
    stretch_bitmap,
};

// One call made on a recording context. `v` holds the numbers of the call in the order of its
// parameters (a rectangle as left, top, right, bottom; a point as x, y); text and point lists
// have fields of their own. A restore always holds a relative level (below 0).
struct Dc_Record {
    Dc_Op op = Dc_Op::save;
    std::array<int, 6> v{};
    unsigned flags = 0;
    bool has_rect = false;
    std::vector<Point> points;
    std::string text;
    Pen pen;
    Brush brush;
    Log_Font font;
    std::shared_ptr<const Bitmap> bitmap;
};

// The display list of a recording context: the metafile of this layer. It can be played onto
// any context and written as a Windows metafile (Wmf_Writer).
class Metafile {
public:
    void add(Dc_Record&& record) { records_.push_back(std::move(record)); }
    const std::vector<Dc_Record>& records() const { return records_; }
    bool empty() const { return records_.empty(); }
    void clear() { records_.clear(); }

    // Repeats every call on `dc`, in order. The target's state (mapping, objects) is saved
    // before and restored after, so playing leaves `dc` as it was.
    void play(Dc& dc) const;

private:
    std::vector<Dc_Record> records_;
};

} // namespace gdi
