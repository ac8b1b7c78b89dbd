#pragma once

#include "platform/gdi/Record_Dc.h"

#include <vector>

namespace gdi {

// The context a window hands out outside its paint event (the original's window DC): Qt paints
// a widget only inside that event, so lines drawn here with an inverting raster operation
// (R2_NOTMERGEPEN, R2_NOT) are kept as an overlay, in device coordinates, and the window paints
// them over its picture at the end of each paint event. Drawing the same segment again takes
// it away, as inverting it twice did. Everything else drawn here is dropped: outside paint
// events the program only ever inverts (the rubber band).
class Overlay_Dc : public Record_Dc {
public:
    struct Segment {
        Point from;
        Point to;
        friend bool operator==(const Segment&, const Segment&) = default;
    };

    explicit Overlay_Dc(Device_Caps caps = {}) : Record_Dc(caps) {}

    const std::vector<Segment>& segments() const { return segments_; }
    bool empty() const { return segments_.empty(); }
    void clear() { segments_.clear(); }

    // Inverts every segment on `target` (device coordinates, the target's own state kept).
    void paint(Dc& target) const;

protected:
    void record(Dc_Record&& rec) override;

private:
    void toggle(Point from, Point to);

    std::vector<Segment> segments_;
};

} // namespace gdi
