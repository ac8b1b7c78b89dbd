#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Plain records and constants of the drawing layer. Values of the constants are the ones the
// program was written against, so code above reads and stores them unchanged (a map mode of 7
// in an options record is MM_ISOTROPIC here too).
namespace gdi {

using Color_Ref = std::uint32_t; // 0x00BBGGRR

constexpr Color_Ref rgb(int r, int g, int b) {
    return static_cast<Color_Ref>((r & 0xFF) | ((g & 0xFF) << 8) | ((b & 0xFF) << 16));
}
constexpr int red_of(Color_Ref c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int green_of(Color_Ref c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int blue_of(Color_Ref c) {
    return static_cast<int>((c >> 16) & 0xFF);
}

// Outcome of writing a picture or a metafile file.
enum class Gdi_Status {
    ok = 0,
    open_failed = 1,  // the file could not be created
    write_failed = 2, // writing or closing failed; the file is incomplete
    bad_input = 3,    // nothing to write (an empty picture, an oversized metafile)
};

struct Point {
    int x = 0;
    int y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
    int cx = 0;
    int cy = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// Right and bottom are exclusive, as everywhere in this layer.
struct Rect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int width() const { return right - left; }
    int height() const { return bottom - top; }
    bool is_empty() const { return right <= left || bottom <= top; }
    friend bool operator==(const Rect&, const Rect&) = default;
};

// Mapping modes.
constexpr int MM_TEXT = 1;
constexpr int MM_ISOTROPIC = 7;
constexpr int MM_ANISOTROPIC = 8;

// Device capability indexes.
constexpr int HORZSIZE = 4;
constexpr int VERTSIZE = 6;
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int LOGPIXELSX = 88;
constexpr int LOGPIXELSY = 90;

// Pen styles.
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;
constexpr int PS_DOT = 2;
constexpr int PS_NULL = 5;

// Brush styles.
constexpr int BS_SOLID = 0;
constexpr int BS_NULL = 1;

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Raster operations for lines.
constexpr int R2_NOT = 6;
constexpr int R2_NOTMERGEPEN = 2;
constexpr int R2_COPYPEN = 13;

// Text alignment.
constexpr int TA_LEFT = 0;
constexpr int TA_TOP = 0;
constexpr int TA_RIGHT = 2;
constexpr int TA_CENTER = 6;
constexpr int TA_BOTTOM = 8;
constexpr int TA_BASELINE = 24;

// ext_text_out options.
constexpr unsigned ETO_OPAQUE = 0x2;
constexpr unsigned ETO_CLIPPED = 0x4;

// draw_text formats.
constexpr unsigned DT_TOP = 0x0;
constexpr unsigned DT_LEFT = 0x0;
constexpr unsigned DT_CENTER = 0x1;
constexpr unsigned DT_RIGHT = 0x2;
constexpr unsigned DT_VCENTER = 0x4;
constexpr unsigned DT_BOTTOM = 0x8;
constexpr unsigned DT_WORDBREAK = 0x10;
constexpr unsigned DT_SINGLELINE = 0x20;
constexpr unsigned DT_EXPANDTABS = 0x40;
constexpr unsigned DT_NOCLIP = 0x100;
constexpr unsigned DT_CALCRECT = 0x400;
constexpr unsigned DT_NOPREFIX = 0x800;

// Stock objects.
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;
constexpr int ANSI_VAR_FONT = 12;
constexpr int SYSTEM_FONT = 13;
constexpr int DEFAULT_GUI_FONT = 17;

// System colours.
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_WINDOWTEXT = 8;

// The colour the desktop scheme gives each index; a fixed table so pictures are reproducible.
Color_Ref get_sys_color(int index);

// Font weights and character sets.
constexpr int FW_NORMAL = 400;
constexpr int FW_BOLD = 700;
constexpr int ANSI_CHARSET = 0;
constexpr int SHIFTJIS_CHARSET = 128;

constexpr std::size_t face_capacity = 32; // 31 characters and the terminator

// A font description. Height below 0 is the character height, above 0 the cell height,
// 0 the device's default; escapement is in tenths of a degree counter-clockwise.
struct Log_Font {
    int height = 0;
    int width = 0;
    int escapement = 0;
    int orientation = 0;
    int weight = 0;
    bool italic = false;
    bool underline = false;
    bool strike_out = false;
    int charset = ANSI_CHARSET;
    std::array<char, face_capacity> face{};

    // Stores at most 31 characters of the name, always terminated.
    void set_face(std::string_view name);
    std::string face_name() const;
    friend bool operator==(const Log_Font&, const Log_Font&) = default;
};

struct Pen {
    int style = PS_SOLID;
    int width = 1;
    Color_Ref color = 0;
    friend bool operator==(const Pen&, const Pen&) = default;
};

struct Brush {
    int style = BS_SOLID;
    Color_Ref color = rgb(255, 255, 255);
    friend bool operator==(const Brush&, const Brush&) = default;
};

struct Font {
    Log_Font log;
    friend bool operator==(const Font&, const Font&) = default;
};

Pen stock_pen(int id);
Brush stock_brush(int id);
Font stock_font(int id);

// Height of a font of `points` on a device of `dpi` pixels per inch: -(points * dpi / 72)
// rounded to nearest, multiplication first.
int font_height_from_points(int points, int dpi);

struct Text_Metric {
    int height = 0;
    int ascent = 0;
    int descent = 0;
    int internal_leading = 0;
    int external_leading = 0;
    int ave_char_width = 0;
    int max_char_width = 0;
    int weight = 0;
    bool italic = false;
};

} // namespace gdi
