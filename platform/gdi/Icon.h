#pragma once

#include "platform/gdi/Bitmap.h"

namespace gdi {

class Dc;

// An icon loaded from the program's resources by id. Copies share the picture.
class Icon {
public:
    // The size every icon is made at: the system icon size of the window stand-in.
    static constexpr int size = 32;

    Icon() = default;
    Icon(int resource_id, Bitmap picture) : id_(resource_id), picture_(std::move(picture)) {}

    bool is_null() const { return picture_.is_null(); }
    int resource_id() const { return id_; }
    const Bitmap& picture() const { return picture_; }

private:
    int id_ = 0;
    Bitmap picture_;
};

// The icon resource id drawn at Icon::size; a null icon when the program has none of that id.
Icon load_icon(int resource_id);

// Draws the icon with its top-left corner at (x, y), at its own size; a null icon draws
// nothing. On a recording context it is one stretched picture.
void draw_icon(Dc& dc, int x, int y, const Icon& icon);

} // namespace gdi
