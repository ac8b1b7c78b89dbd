#pragma once

#include "platform/gdi/Dc.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class Char_Width_Table;
struct Qx_Font_Info;

// The fonts of the program, made from point sizes and the model's font records. A Windows
// font height is -(points * the device's vertical pixels per inch / 72), multiplication first
// and rounded to nearest. Every maker gives its font the program's character set: ANSI, or
// Shift-JIS once the program publishes that its strategy uses a double-byte character set.
// Fonts here are values; the caller selects and keeps them. With the displays, below the
// windows, so that the displays and the windows' dialogs share them; the model core, which
// builds without Qt, has none.

// Style bits of create_point_font (not the format bits of Qx_Font_Info).
constexpr unsigned kFontStyleBold = 1;
constexpr unsigned kFontStyleItalic = 2;
constexpr unsigned kFontStyleUnderline = 4;

// The character set every font of the program gets now (ANSI until published otherwise).
int program_charset();
// Publishes the program's character set: ANSI_CHARSET or SHIFTJIS_CHARSET; other values are
// ignored.
void set_program_charset(int charset);

// A font of `points` for `dc`: the face cut to 31 characters, or the face selected into `dc`
// when `face` is empty. A size that rounds to height 0 gets -1 (the smallest font), since 0
// would ask the device for its default size.
gdi::Font create_point_font(const gdi::Dc& dc, std::int32_t points, std::string_view face,
                            unsigned style_bits);

// create_point_font with a report style's size and format bits (1 bold, 2 italic,
// 0x100 underline).
gdi::Font create_style_font(const gdi::Dc& dc, std::int32_t points, std::uint32_t format,
                            std::string_view face);

// The description of a model font record: face cut to 31 characters, bold for format bit 1,
// italic 2, strike-out 4, underline 0x100; height from `dc`, or from the screen when `dc` is
// null. No character set and no -1 rule.
gdi::Log_Font fill_logfont_from_info(const Qx_Font_Info& info, const gdi::Dc* dc);

// fill_logfont_from_info with the character-set rule; the fonts of the diagram displays.
gdi::Font create_font_from_info(const gdi::Dc* dc, const Qx_Font_Info& info);

// A font of `points` for the screen; the screen's current face when `face` is empty.
gdi::Font create_screen_font(std::int32_t points, std::string_view face);

// Vertical pixels per inch of the screen: the primary screen's when the program has one,
// 96 otherwise. Also the face the screen context starts with.
int screen_dpi_y();
std::string_view screen_face();

// Rewrites `buffer` (a terminated text of at most `size` bytes including the terminator) so
// that the i-th tab becomes blanks up to tab_stops[i] widths of the letter "A", measured with
// `widths`. Output that does not fit is dropped; the result is always terminated. Tabs beyond
// the given stops end the output there.
void expand_tabs(char* buffer, std::size_t size, const Char_Width_Table& widths,
                 const std::int32_t* tab_stops, std::size_t tab_stop_count);
