/*
 * Replays a recorded list of drawing calls on another context. play walks the records in order and
 * play_record turns each one back into the Dc call it stands for, unpacking the numbers from v by
 * position. Order matters, since state records such as mapping, pens and clips govern the drawing
 * records after them. The whole run is bracketed by one save and restore on the target.
 */
#include "platform/gdi/Metafile.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"

namespace gdi {
namespace {

// Reads four numbers starting at `first`, so `first` may be at most 2 in the six-element array.
Rect rect_of(const Dc_Record& rec, std::size_t first = 0) {
    return {rec.v[first], rec.v[first + 1], rec.v[first + 2], rec.v[first + 3]};
}

void play_record(const Dc_Record& rec, Dc& dc) {
    const auto& v = rec.v;
    switch (rec.op) {
    case Dc_Op::save:
        dc.save_dc();
        break;
    case Dc_Op::restore:
        // The level is relative, so it means the same however many saves the target already had
        // before playing.
        dc.restore_dc(v[0]);
        break;
    case Dc_Op::map_mode:
        dc.set_map_mode(v[0]);
        break;
    case Dc_Op::window_ext:
        dc.set_window_ext(v[0], v[1]);
        break;
    case Dc_Op::viewport_ext:
        dc.set_viewport_ext(v[0], v[1]);
        break;
    case Dc_Op::window_org:
        dc.set_window_org(v[0], v[1]);
        break;
    case Dc_Op::viewport_org:
        dc.set_viewport_org(v[0], v[1]);
        break;
    case Dc_Op::select_pen:
        dc.select_pen(rec.pen);
        break;
    case Dc_Op::select_brush:
        dc.select_brush(rec.brush);
        break;
    case Dc_Op::select_font:
        dc.select_font(Font{rec.font});
        break;
    case Dc_Op::text_color:
        dc.set_text_color(static_cast<Color_Ref>(v[0]));
        break;
    case Dc_Op::bk_color:
        dc.set_bk_color(static_cast<Color_Ref>(v[0]));
        break;
    case Dc_Op::bk_mode:
        dc.set_bk_mode(v[0]);
        break;
    case Dc_Op::text_align:
        dc.set_text_align(static_cast<unsigned>(v[0]));
        break;
    case Dc_Op::rop2:
        dc.set_rop2(v[0]);
        break;
    case Dc_Op::intersect_clip:
        dc.intersect_clip_rect(rect_of(rec));
        break;
    case Dc_Op::select_clip:
        dc.select_clip_rect(rect_of(rec));
        break;
    case Dc_Op::remove_clip:
        dc.remove_clip();
        break;
    case Dc_Op::move_to:
        dc.move_to(v[0], v[1]);
        break;
    case Dc_Op::line_to:
        dc.line_to(v[0], v[1]);
        break;
    case Dc_Op::polyline:
        dc.polyline(rec.points);
        break;
    case Dc_Op::polygon:
        dc.polygon(rec.points);
        break;
    case Dc_Op::rectangle:
        dc.rectangle(v[0], v[1], v[2], v[3]);
        break;
    case Dc_Op::ellipse:
        dc.ellipse(v[0], v[1], v[2], v[3]);
        break;
    case Dc_Op::fill_rect:
        // Uses the brush stored with this record, not the one last chosen by a select_brush
        // record.
        dc.fill_rect(rect_of(rec), rec.brush);
        break;
    case Dc_Op::text_out:
        dc.text_out(v[0], v[1], rec.text);
        break;
    case Dc_Op::ext_text_out: {
        // The text position takes v[0] and v[1], so the rectangle starts at 2: {10, 20, 0, 0, 100,
        // 50} is text at (10, 20) in a rectangle from (0, 0) to (100, 50). The rectangle is passed
        // on only when has_rect is set.
        const Rect r = rect_of(rec, 2);
        dc.ext_text_out(v[0], v[1], rec.flags, rec.has_rect ? &r : nullptr, rec.text);
        break;
    }
    case Dc_Op::draw_text: {
        // A local copy, because the record is const and may be played again.
        Rect r = rect_of(rec);
        dc.draw_text(rec.text, r, rec.flags);
        break;
    }
    case Dc_Op::stretch_bitmap:
        // A record without a picture is skipped, as the pointer is dereferenced here.
        if (rec.bitmap) {
            dc.stretch_bitmap(*rec.bitmap, rect_of(rec));
        }
        break;
    }
}

} // namespace

void Metafile::play(Dc& dc) const {
    // The level is remembered because the records can contain saves and restores of their own.
    const int level = dc.save_dc();
    for (const Dc_Record& rec : records_) {
        play_record(rec, dc);
    }
    dc.restore_dc(level);
}

} // namespace gdi
