/*
 * Builds font descriptions from point sizes, style bits or stored font records, and expands tabs
 * in text buffers. The creation functions convert points to a height with the dots per inch of the
 * device or, without one, of the screen. They also stamp each font with one program-wide character
 * set, so that set has to be chosen before the fonts are made; existing fonts keep the one they
 * got. Tab expansion is independent of this and works from a table of character widths.
 */
#include "views/UI_Font_Maker.h"

#include "model/Qx_Font_Info.h"
#include "options/Char_Width_Table.h"

#include <QGuiApplication>
#include <QScreen>

#include <string>

namespace {

constexpr int kDefaultScreenDpi = 96;

int published_charset = gdi::ANSI_CHARSET;
constexpr std::uint32_t kStyleFormatBold = 1;
constexpr std::uint32_t kStyleFormatItalic = 2;
constexpr std::uint32_t kStyleFormatUnderline = 0x100;

// Appends to the output while room is left for the terminator.
struct Bounded_Out {
    char* buffer;
    std::size_t capacity; // characters, without the terminator
    std::size_t used = 0;
    void put(char c) {
        // Characters beyond the capacity are dropped silently, so the count never passes it and
        // the terminator's place stays free.
        if (used < capacity) {
            buffer[used++] = c;
        }
    }
};

// Tab stops are counted in widths of 'A'. With 'A' 10 wide, a space 5 wide, a stop at 8 and the
// position at 37, nine spaces are added and 82 is returned: the first position at or past 80. A
// position already past the stop gets no space.
std::int64_t pad_to_tab(Bounded_Out& out, std::int64_t position, std::int32_t tab_stop,
                        const Char_Width_Table& widths) {
    const std::int64_t a = widths.width_of('A');
    const std::int64_t b = widths.width_of(' ');
    // A space without width would never advance the position, and the loop below would not end.
    if (b <= 0) {
        return position;
    }
    while (position < tab_stop * a) {
        out.put(' ');
        position += b;
    }
    return position;
}

} // namespace

int program_charset() {
    return published_charset;
}

// Any other value is ignored and the current character set stays.
void set_program_charset(int charset) {
    if (charset == gdi::ANSI_CHARSET || charset == gdi::SHIFTJIS_CHARSET) {
        published_charset = charset;
    }
}

int screen_dpi_y() {
    // The cast fails when there is no application object or only a non-GUI one; the screen is then
    // not queried and the default applies.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr) {
        if (const QScreen* screen = QGuiApplication::primaryScreen()) {
            const int dpi = static_cast<int>(screen->logicalDotsPerInchY() + 0.5);
            if (dpi > 0) {
                return dpi;
            }
        }
    }
    return kDefaultScreenDpi;
}

std::string_view screen_face() {
    // Kept in a static string because the function returns a view, which must stay valid after the
    // call.
    static const std::string face = gdi::stock_font(gdi::SYSTEM_FONT).log.face_name();
    return face;
}

gdi::Font create_point_font(const gdi::Dc& dc, std::int32_t points, std::string_view face,
                            unsigned style_bits) {
    gdi::Font font;
    if (!face.empty()) {
        font.log.set_face(face);
    } else {
        // An empty face means the one currently selected in the device context.
        font.log.set_face(dc.text_face());
    }
    const int height = gdi::font_height_from_points(points, dc.device_caps(gdi::LOGPIXELSY));
    // In GDI a height of 0 asks for the default size, so a size that rounds to nothing becomes -1,
    // the smallest character height.
    font.log.height = height == 0 ? -1 : height;
    if ((style_bits & kFontStyleBold) != 0) {
        font.log.weight = gdi::FW_BOLD;
    }
    font.log.italic = (style_bits & kFontStyleItalic) != 0;
    font.log.underline = (style_bits & kFontStyleUnderline) != 0;
    font.log.charset = program_charset();
    return font;
}

// Translates the format bits one by one into the flags create_point_font() expects; other bits are
// ignored.
gdi::Font create_style_font(const gdi::Dc& dc, std::int32_t points, std::uint32_t format,
                            std::string_view face) {
    unsigned bits = 0;
    if ((format & kStyleFormatBold) != 0) {
        bits |= kFontStyleBold;
    }
    if ((format & kStyleFormatItalic) != 0) {
        bits |= kFontStyleItalic;
    }
    if ((format & kStyleFormatUnderline) != 0) {
        bits |= kFontStyleUnderline;
    }
    return create_point_font(dc, points, face, bits);
}

// Without a device context the screen's resolution is used. The character set is not filled in
// here; create_font_from_info() adds it.
gdi::Log_Font fill_logfont_from_info(const Qx_Font_Info& info, const gdi::Dc* dc) {
    gdi::Log_Font log;
    log.set_face(info.face);
    if ((info.format & Qx_Font_Info::bold) != 0) {
        log.weight = gdi::FW_BOLD;
    }
    log.italic = (info.format & Qx_Font_Info::italic) != 0;
    log.strike_out = (info.format & Qx_Font_Info::strike_out) != 0;
    log.underline = (info.format & Qx_Font_Info::underline) != 0;
    const int dpi = dc != nullptr ? dc->device_caps(gdi::LOGPIXELSY) : screen_dpi_y();
    log.height = gdi::font_height_from_points(info.size, dpi);
    return log;
}

gdi::Font create_font_from_info(const gdi::Dc* dc, const Qx_Font_Info& info) {
    gdi::Font font;
    font.log = fill_logfont_from_info(info, dc);
    font.log.charset = program_charset();
    return font;
}

gdi::Font create_screen_font(std::int32_t points, std::string_view face) {
    gdi::Font font;
    font.log.set_face(face.empty() ? screen_face() : face);
    font.log.height = gdi::font_height_from_points(points, screen_dpi_y());
    font.log.charset = program_charset();
    return font;
}

// Works in place. The size includes the terminator, so at most size - 1 characters survive and
// longer results are cut. With 'A' 10 wide, a space 5 wide and one stop at 3, "A\tB" becomes A,
// four spaces, B; in a buffer of 4 only A and two spaces remain.
void expand_tabs(char* buffer, std::size_t size, const Char_Width_Table& widths,
                 const std::int32_t* tab_stops, std::size_t tab_stop_count) {
    if (buffer == nullptr || size == 0) {
        return;
    }
    // The text is copied first because expanded tabs would overwrite characters not yet read.
    std::string copy;
    for (std::size_t i = 0; i < size && buffer[i] != '\0'; ++i) {
        copy.push_back(buffer[i]);
    }
    Bounded_Out out{buffer, size - 1};
    std::int64_t position = 0;
    std::size_t next_tab = 0;
    for (const char c : copy) {
        if (c == '\t') {
            if (next_tab >= tab_stop_count) {
                break; // no stop left for this tab: end the text rather than read past them
            }
            position = pad_to_tab(out, position, tab_stops[next_tab++], widths);
        } else {
            // The cast keeps bytes above 127 from reaching the width table as negative values.
            position += widths.width_of(static_cast<unsigned char>(c));
            out.put(c);
        }
    }
    buffer[out.used] = '\0';
}
