/*
 * Keeps inverted lines as a list of device-coordinate segments and draws them later on a real
 * context. record filters the calls and feeds toggle, which adds or removes a segment; paint
 * replays what is left.
 */
#include "platform/gdi/Overlay_Dc.h"

#include <algorithm>

namespace gdi {

void Overlay_Dc::toggle(Point from, Point to) {
    const Segment seg{logical_to_device(from), logical_to_device(to)};
    // Direction counts: a segment from A to B is not cancelled by one from B to A.
    const auto found = std::find(segments_.begin(), segments_.end(), seg);
    if (found != segments_.end()) {
        segments_.erase(found);
    } else {
        segments_.push_back(seg);
    }
}

void Overlay_Dc::record(Dc_Record&& rec) {
    if (state().rop2 == R2_COPYPEN) {
        return;
    }
    if (rec.op == Dc_Op::line_to) {
        // The line starts at the current point, which must still be the one before this line_to.
        toggle(state().current, {rec.v[0], rec.v[1]});
    } else if (rec.op == Dc_Op::polyline) {
        for (std::size_t i = 1; i < rec.points.size(); ++i) {
            toggle(rec.points[i - 1], rec.points[i]);
        }
    }
}

void Overlay_Dc::paint(Dc& target) const {
    if (segments_.empty()) {
        return;
    }
    const int level = target.save_dc();
    // Segments are already in device coordinates, so the target's mapping and clip are neutralised
    // first.
    target.set_map_mode(MM_TEXT);
    target.set_window_org(0, 0);
    target.set_viewport_org(0, 0);
    target.remove_clip();
    target.select_pen(stock_pen(BLACK_PEN));
    // With a black pen this operation reduces to inverting the pixel: white becomes black and
    // black becomes white.
    target.set_rop2(R2_NOTMERGEPEN);
    for (const Segment& seg : segments_) {
        target.move_to(seg.from.x, seg.from.y);
        target.line_to(seg.to.x, seg.to.y);
    }
    target.restore_dc(level);
}

} // namespace gdi
