#pragma once

#include <string>

// The clipboard: formats by number (CF_TEXT, CF_DSPTEXT, CF_METAFILEPICT and private ones)
// holding bytes. The program's own copy is kept in process; text (CF_TEXT) is also put on
// the system clipboard, converted at the Qt boundary, so other programs can paste it; so is a
// bitmap (CF_BITMAP, held as the bytes of a BMP file), as an image.
namespace win_clipboard {

// Empties every format (in process; the system clipboard only on the next text).
void empty();
void set_data(unsigned format, std::string bytes);
// The bytes of a format; CF_TEXT falls back to the system clipboard's text when the
// program has put none itself. False when the format is not there.
[[nodiscard]] bool get_data(unsigned format, std::string& bytes);
bool is_format_available(unsigned format);
// Tests turn the mirroring off so nothing outside the process is touched.
void set_system_mirror(bool on);

} // namespace win_clipboard
