#pragma once

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Gdi_Types.h"
#include "platform/gdi/Metafile.h"

#include <string>
#include <string_view>

namespace gdi {

// A metafile picture (the original's METAFILEPICT): how a player maps the picture (mapping
// mode and extents, in hundredths of a millimetre under MM_ISOTROPIC and MM_ANISOTROPIC, in
// logical units under MM_TEXT) and the recorded calls. `bounds` is the picture's frame in its
// logical units and `units_per_inch` the resolution of the device it was made for; they give
// the placeable header of the file form.
struct Metafile_Pict {
    int mapping_mode = MM_TEXT;
    int x_ext = 0;
    int y_ext = 0;
    Metafile metafile;
    Rect bounds;
    int units_per_inch = 96;

    // The picture as a metafile file (Wmf_Writer); inside as for Wmf_Writer::write.
    [[nodiscard]] Gdi_Status write_wmf(const std::string& path, std::string_view inside = {}) const;

    // The clipboard form of CF_METAFILEPICT: mapping mode, x extent and y extent as
    // little-endian 32-bit integers, then the bytes of the metafile file. Empty with bad_input
    // in `status` when the metafile cannot be encoded.
    std::string clipboard_bytes(Gdi_Status& status) const;

    // The picture drawn on a white image of width by height pixels, its frame stretched onto
    // the whole image (a picture recorded under MM_TEXT is drawn at its own size, from the
    // top left). Null for an empty size.
    Bitmap to_bitmap(int width, int height) const;
};

} // namespace gdi
