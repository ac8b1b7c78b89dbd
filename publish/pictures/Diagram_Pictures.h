#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx_Job_Status;
class Qx3_Link_Router;
class Qx3_Project;
class Qx3_Router;
class UI3_Diagram_Options;

namespace gdi {
class Dc;
struct Metafile_Pict;
} // namespace gdi

// Picture files of diagrams: the HTML site's "images" folder and the printouts' pictures.

namespace picture_kind {
inline constexpr int jpeg = 1;
inline constexpr int bmp = 2;
inline constexpr int wmf = 4;
} // namespace picture_kind

// The JPEG settings of picture files: colour, baseline, this quality.
inline constexpr int picture_jpeg_quality = 90;

// The routing a picture or a drawing file is made from. In presentation mode decompositions
// are not nested, the link router keeps the user's placements, and elements without one are
// placed first: below the diagram in a new row ("Move New Items to Bottom of Diagram"), or
// where the routing put them, which then becomes their placement (the diagrams are marked
// modified). Then the links are routed.
void apply_presentation_layout(Qx3_Router& router, Qx3_Link_Router& links,
                               const UI3_Diagram_Options& options);

// Saves a metafile picture as a file of `kind`. The picture comes straight from the metafile
// display, which is what the clipboard carried between the two. Nothing happens for a null
// picture. WMF: the placeable metafile file, nothing else. JPEG (quality 90) and BMP: the
// picture drawn at its own size from the top left onto a white bitmap of w by h pixels, which
// cuts off or leaves blank what does not match; w, h are the picture's own size, or, when
// `rectangle` is given and `scale` is not 0, its right and bottom times scale (truncated), and
// the picture is then drawn at its logical size times scale.
// A negative size writes nothing.
//
// With `rectangle_line` a bitmap size line is appended (created when missing) to the
// rectangle file of the picture, before the picture is written: the path up to its first
// ".jpeg" followed by ".txt". It holds w and h, the picture's size in pixels, as integers, so
// that the page scales the boxes to the picture it shows. The file is rewritten
// whole through the staged writer: a line that cannot be written leaves it as it was and
// answers write_failed, with no picture written. With map_text the file is written as that
// text followed by the line instead (the image map drawn with the picture, in the same write).
//
// Answers how writing the picture file went (bad_input for a null bitmap of a zero size).
// With inside, path (and its rectangle file) are names the program makes in that folder
// (write_picture_file); without, a path the user chose.
[[nodiscard]] gdi::Gdi_Status
save_clipboard_picture(const gdi::Metafile_Pict* picture, const std::string& path, int kind,
                       bool rectangle_line, const gdi::Rect* rectangle, float scale,
                       std::string_view inside = {}, const std::string* map_text = nullptr);

// Where the pictures are drawn from. With a printer context the pictures are the printer's
// page renders (scaled for the printer on Windows 9x, with the scale LOGPIXELSX x HORZSIZE /
// HORZRES / 150), each writing its image map; without one they are screen renders, writing
// the image map only when image_map is set.
struct Picture_Source {
    gdi::Dc& screen_dc;
    gdi::Dc* printer_dc = nullptr;
    bool windows_9x = false;
};

// One picture per process flow, then per OSTN of the project, into folder + "/images/" as
// "dgm" + id + extension (".jpeg", ".bmp", ".wmf" by kind), each laid out as for a
// presentation, counted through the job status (set_counts). Stops before the next diagram
// once the job is aborted. Answers the number of pictures made; with first_failed, the path of
// the first picture whose file or size line could not be written is left there (when it is
// still empty).
int write_diagram_images(Qx3_Project& project, const UI3_Diagram_Options& options,
                         const std::string& folder, Qx_Job_Status& status, int kind, bool image_map,
                         const Picture_Source& source, std::string* first_failed = nullptr);
