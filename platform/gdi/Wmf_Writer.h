#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <string>
#include <string_view>

namespace gdi {

class Metafile;

// Writes a display list as a Windows metafile file: the 22-byte placeable header (bounds in
// logical units, `units_per_inch`), the 18-byte metafile header, then one record per call
// (size in 16-bit words, function number, parameters), ended by the end-of-file record.
// All numbers are little-endian; coordinates are 16-bit.
//
// Pens, brushes and fonts become objects created when selected and deleted when neither the
// current state nor a saved state still uses them. draw_text is written as one ext_text_out
// per line, laid out with the recording context's fixed metrics; a prefix underline is not
// written. Clip regions other than intersect_clip_rect and the raster operation of lines are
// written as far as the format has them (clip removal and device clip rectangles are left
// out; they are only ever used inside a save and restore pair).
class Wmf_Writer {
public:
    // bad_input when a coordinate does not fit 16 bits (nothing is written then).
    // With inside, path is a name the program makes in that folder (write_picture_file).
    [[nodiscard]] static Gdi_Status write(const Metafile& metafile, const std::string& path,
                                          const Rect& bounds, int units_per_inch,
                                          std::string_view inside = {});

    // The file's bytes, or an empty string with bad_input in `status`.
    static std::string encode(const Metafile& metafile, const Rect& bounds, int units_per_inch,
                              Gdi_Status& status);
};

} // namespace gdi
