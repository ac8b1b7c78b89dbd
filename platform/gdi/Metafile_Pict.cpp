/*
 * Turns a recorded picture into its outside forms: a metafile file, clipboard bytes or a bitmap.
 * The first two go through Wmf_Writer with the same bounds and resolution; the bitmap comes from
 * playing the records on an Image_Dc.
 */
#include "platform/gdi/Metafile_Pict.h"

#include "platform/gdi/Painter_Dc.h"
#include "platform/gdi/Wmf_Writer.h"

#include <cstdint>

namespace gdi {
namespace {

// Writes the lowest byte first, whatever the host's byte order: 258 becomes 02 01 00 00.
void put_i32(std::string& out, int value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int shift = 0; shift < 32; shift += 8) {
        out.push_back(static_cast<char>((bits >> shift) & 0xFFU));
    }
}

} // namespace

Gdi_Status Metafile_Pict::write_wmf(const std::string& path, std::string_view inside) const {
    return Wmf_Writer::write(metafile, path, bounds, units_per_inch, inside);
}

std::string Metafile_Pict::clipboard_bytes(Gdi_Status& status) const {
    const std::string file = Wmf_Writer::encode(metafile, bounds, units_per_inch, status);
    if (status != Gdi_Status::ok) {
        return {};
    }
    std::string out;
    constexpr std::size_t kHeaderBytes = 12;
    out.reserve(kHeaderBytes + file.size());
    put_i32(out, mapping_mode);
    put_i32(out, x_ext);
    put_i32(out, y_ext);
    out += file;
    return out;
}

Bitmap Metafile_Pict::to_bitmap(int width, int height) const {
    if (width <= 0 || height <= 0) {
        return {};
    }
    Image_Dc image(width, height, units_per_inch);
    // Bounds of 200 by 100 on a 400 by 400 image scale by 2 across and 4 down; the two axes are
    // independent.
    if (mapping_mode != MM_TEXT && !bounds.is_empty()) {
        // The picture's own window extent, recorded in it, meets this viewport.
        image.set_map_mode(MM_ANISOTROPIC);
        image.set_window_ext(bounds.width(), bounds.height());
        image.set_viewport_ext(width, height);
    }
    metafile.play(image);
    return image.bitmap();
}

} // namespace gdi
