/*
 * Translates a display list into the bytes of a placeable Windows metafile. encode plays each
 * record into an Encoder, which collects 16-bit words, and then puts the placeable header and the
 * standard header in front, since their sizes and counts are known only at the end. The Encoder
 * follows the object table a player would build, because the file refers to pens, brushes and
 * fonts by slot number alone. A coordinate that does not fit 16 bits is remembered during the run
 * and fails the whole encoding at its end.
 */
#include "platform/gdi/Wmf_Writer.h"

#include "platform/common/Fault_Point.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Draw_Text_Layout.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Record_Dc.h"

#include <QImage>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <vector>

namespace gdi {
namespace {

constexpr std::uint32_t placeable_key = 0x9AC6CDD7;
constexpr std::uint16_t header_words = 9;
constexpr std::uint16_t wmf_version = 0x0300;
constexpr std::uint16_t memory_metafile = 1;
constexpr std::uint32_t srccopy = 0x00CC0020;
constexpr std::uint32_t patcopy = 0x00F00021;
constexpr int dib_header_bytes = 40;

// These codes are the third word of each record and belong to the file format, so their values
// must not change.
enum Function : std::uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_RESTOREDC = 0x0127,
    META_SETMAPMODE = 0x0103,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_SETVIEWPORTORG = 0x020D,
    META_SETVIEWPORTEXT = 0x020E,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETBKMODE = 0x0102,
    META_SETROP2 = 0x0104,
    META_SETTEXTALIGN = 0x012E,
    META_INTERSECTCLIPRECT = 0x0416,
    META_MOVETO = 0x0214,
    META_LINETO = 0x0213,
    META_POLYLINE = 0x0325,
    META_POLYGON = 0x0324,
    META_RECTANGLE = 0x041B,
    META_ELLIPSE = 0x0418,
    META_PATBLT = 0x061D,
    META_TEXTOUT = 0x0521,
    META_EXTTEXTOUT = 0x0A32,
    META_STRETCHDIB = 0x0F43,
    META_SELECTOBJECT = 0x012D,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_CREATEFONTINDIRECT = 0x02FB,
};

// One record's parameters, built as 16-bit words.
class Params {
public:
    // Keeps the low 16 bits, so -1 becomes 0xFFFF. Nothing is checked here; coordinates pass
    // through Encoder::c first.
    void word(int v) { words_.push_back(static_cast<std::uint16_t>(v & 0xFFFF)); }
    // The low word goes first: 0x00CC0020 is stored as 0x0020, 0x00CC.
    void dword(std::uint32_t v) {
        word(static_cast<int>(v & 0xFFFF));
        word(static_cast<int>(v >> 16));
    }
    // Packs two bytes to a word, the first in the low half, and fills an odd end with zero: "abc"
    // becomes 0x6261, 0x0063.
    void bytes(const void* data, std::size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (std::size_t i = 0; i < n; i += 2) {
            const int lo = p[i];
            const int hi = i + 1 < n ? p[i + 1] : 0;
            word(lo | (hi << 8));
        }
    }
    const std::vector<std::uint16_t>& words() const { return words_; }

private:
    std::vector<std::uint16_t> words_;
};

// The values index the arrays in frames_, so they must stay 0 to 2.
enum Kind { pen_kind = 0, brush_kind = 1, font_kind = 2 };

// Writes records while mirroring the player's state: which object slots are taken, what is
// selected at each save level, and the font and text alignment that draw_text needs. A slot's
// count is the number of save levels that have it selected, apart from the extra hold fill_rect
// takes for a moment.
class Encoder {
public:
    // The bottom frame is never popped; -1 means that no object of that kind has been created yet
    // and the player's default is in use.
    Encoder() { frames_.push_back({-1, -1, -1}); }

    bool ok() const { return ok_; }
    const std::vector<std::uint16_t>& body() const { return body_; }
    std::uint32_t max_record() const { return max_record_; }
    std::size_t object_count() const { return slots_.size(); }

    void add_record(Function fn, const Params& params = Params()) {
        // The size is in words and counts itself (two words) and the function code, so a record
        // with one parameter has size 4.
        const auto size = static_cast<std::uint32_t>(3 + params.words().size());
        body_.push_back(static_cast<std::uint16_t>(size & 0xFFFF));
        body_.push_back(static_cast<std::uint16_t>(size >> 16));
        body_.push_back(fn);
        body_.insert(body_.end(), params.words().begin(), params.words().end());
        max_record_ = std::max(max_record_, size);
    }

    // Checks that a coordinate fits the 16-bit fields; answers it as given.
    int c(int v) {
        // A misfit only clears ok_, which is never set again; encoding runs on and encode() looks
        // at the flag once at the end.
        if (v < std::numeric_limits<std::int16_t>::min() ||
            v > std::numeric_limits<std::int16_t>::max()) {
            ok_ = false;
        }
        return v;
    }

    void play(const Dc_Record& rec);
    void finish() { add_record(META_EOF); }

private:
    void select(Kind kind, const Params& create, Function create_fn);
    void release(int slot);
    void draw_text(const Dc_Record& rec);
    void stretch_dib(const Dc_Record& rec);
    void fill_rect(const Dc_Record& rec);
    void points(Function fn, const Dc_Record& rec);
    // The format stores parameters last to first, so y precedes x here and rect() below starts
    // with the bottom.
    void yx(Function fn, int x, int y) {
        Params p;
        p.word(c(y));
        p.word(c(x));
        add_record(fn, p);
    }
    void rect(Function fn, int left, int top, int right, int bottom) {
        Params p;
        p.word(c(bottom));
        p.word(c(right));
        p.word(c(top));
        p.word(c(left));
        add_record(fn, p);
    }
    void one(Function fn, int v) {
        Params p;
        p.word(v);
        add_record(fn, p);
    }
    void color(Function fn, int v) {
        Params p;
        p.dword(static_cast<std::uint32_t>(v));
        add_record(fn, p);
    }

    std::vector<std::uint16_t> body_;
    // Starts at 3, the size of a record without parameters such as the end record.
    std::uint32_t max_record_ = 3;
    bool ok_ = true;
    std::vector<int> slots_;                 // reference count of each object slot; 0 is free
    std::vector<std::array<int, 3>> frames_; // selected slot per kind: current, then saved
    // Until a font is selected, draw_text measures with this one.
    Log_Font font_ = stock_font(SYSTEM_FONT).log;
    // Grows and shrinks together with frames_, always one entry shorter, as does saved_aligns_.
    std::vector<Log_Font> saved_fonts_;
    unsigned text_align_ = TA_LEFT | TA_TOP;
    std::vector<unsigned> saved_aligns_;
};

// Gives up one hold on a slot. With the last hold gone the object is deleted in the file and the
// slot is free for the next select(). A negative slot stands for a default object and needs
// nothing.
void Encoder::release(int slot) {
    if (slot < 0) {
        return;
    }
    if (--slots_[static_cast<std::size_t>(slot)] == 0) {
        one(META_DELETEOBJECT, slot);
    }
}

void Encoder::select(Kind kind, const Params& create, Function create_fn) {
    // The player gives a new object the lowest free slot; so does this writer.
    auto free_slot = std::find(slots_.begin(), slots_.end(), 0);
    // With a pen in slot 0 and a brush in slot 1, a second pen finds no free slot and takes 2;
    // slot 0 is then released, and the next object created goes there. Any other choice of slot
    // would make later select records name the wrong object.
    if (free_slot == slots_.end()) {
        slots_.push_back(0);
        free_slot = slots_.end() - 1;
    }
    const int slot = static_cast<int>(free_slot - slots_.begin());
    add_record(create_fn, create);
    slots_[static_cast<std::size_t>(slot)] = 1;
    // The new object is selected before the previous one is released, so a delete record never
    // names an object that is still selected.
    one(META_SELECTOBJECT, slot);
    int& current = frames_.back()[kind];
    const int previous = current;
    current = slot;
    release(previous);
}

Params pen_params(const Pen& pen) {
    Params p;
    // The width is a point in the format, of which only x counts; the zero word after it is the
    // unused y.
    p.word(pen.style);
    p.word(pen.width);
    p.word(0);
    p.dword(pen.color);
    return p;
}

Params brush_params(const Brush& brush) {
    Params p;
    p.word(brush.style);
    p.dword(brush.color);
    // The hatch field, written as zero.
    p.word(0);
    return p;
}

Params font_params(const Log_Font& lf) {
    Params p;
    p.word(lf.height);
    p.word(lf.width);
    p.word(lf.escapement);
    p.word(lf.orientation);
    p.word(lf.weight);
    // The format has single bytes here: italic in the low half and underline in the high half,
    // then strike-out and the character set in the next word.
    p.word((lf.italic ? 1 : 0) | ((lf.underline ? 1 : 0) << 8));
    p.word((lf.strike_out ? 1 : 0) | ((lf.charset & 0xFF) << 8));
    p.word(0); // output and clip precision
    p.word(0); // quality, pitch and family
    p.bytes(lf.face.data(), lf.face.size());
    return p;
}

void Encoder::points(Function fn, const Dc_Record& rec) {
    Params p;
    // The count comes first, then the points in their order with x before y, unlike the position
    // records.
    p.word(static_cast<int>(rec.points.size()));
    for (const Point& pt : rec.points) {
        p.word(c(pt.x));
        p.word(c(pt.y));
    }
    add_record(fn, p);
}

void Encoder::fill_rect(const Dc_Record& rec) {
    // A null brush paints nothing, so no record is needed.
    if (rec.brush.style == BS_NULL) {
        return;
    }
    // A brush of its own for the fill, then the drawing's brush again.
    const int current = frames_.back()[brush_kind];
    // The extra hold keeps the drawing's brush alive: its count goes from 1 to 2, and select()
    // brings it back to 1 instead of deleting it.
    if (current >= 0) {
        ++slots_[static_cast<std::size_t>(current)];
    }
    select(brush_kind, brush_params(rec.brush), META_CREATEBRUSHINDIRECT);
    Params p;
    // The parameters are the raster operation, height, width, top and left. The extents are
    // checked like coordinates, so a rectangle from -20000 to 20000 fails although both edges fit.
    p.dword(patcopy);
    p.word(c(rec.v[3] - rec.v[1]));
    p.word(c(rec.v[2] - rec.v[0]));
    p.word(c(rec.v[1]));
    p.word(c(rec.v[0]));
    add_record(META_PATBLT, p);
    const int fill = frames_.back()[brush_kind];
    // With a brush to return to, the frame takes it back under the hold added above and the fill's
    // brush is deleted. Otherwise select() below releases the fill's brush itself, and the white
    // one stays selected, so the next fill at this level has a brush to return to.
    if (current >= 0) {
        one(META_SELECTOBJECT, current);
        frames_.back()[brush_kind] = current;
        release(fill);
    } else {
        // The drawing had the default brush; a white one stands in for it again.
        select(brush_kind, brush_params(stock_brush(WHITE_BRUSH)), META_CREATEBRUSHINDIRECT);
    }
}

// Gives the layout the same width for each byte that Record_Dc reports, so lines break where they
// would when measured on the recording context.
class Fixed_Measure final : public Text_Measure {
public:
    explicit Fixed_Measure(int char_width) : char_width_(char_width) {}
    int width(std::string_view text) const override {
        return char_width_ * static_cast<int>(text.size());
    }

private:
    int char_width_;
};

// Writes the parameters of an extended text record: y, x, byte count, options, the rectangle if
// there is one, then the text. Without a rectangle the options become 0, because clipping and
// opaque filling both refer to it and a player would otherwise read text as its corners.
void ext_text(Params& p, Encoder& e, int x, int y, unsigned options, const Rect* rect,
              std::string_view text) {
    p.word(e.c(y));
    p.word(e.c(x));
    p.word(static_cast<int>(text.size()));
    p.word(rect ? static_cast<int>(options) : 0);
    if (rect) {
        p.word(e.c(rect->left));
        p.word(e.c(rect->top));
        p.word(e.c(rect->right));
        p.word(e.c(rect->bottom));
    }
    p.bytes(text.data(), text.size());
}

// Lays the text out now and writes one positioned record per line, so the player needs no word
// breaking of its own. The measurements come from the font last selected, which is why play()
// keeps font_ up to date.
void Encoder::draw_text(const Dc_Record& rec) {
    const Text_Metric tm = Record_Dc::fixed_metrics(font_);
    const Rect box{rec.v[0], rec.v[1], rec.v[2], rec.v[3]};
    const Draw_Text_Result layout =
        layout_draw_text(rec.text, box, rec.flags, Fixed_Measure(tm.ave_char_width), tm.height);
    // The layout's positions are the left top of each line, so any other alignment is switched off
    // for these records and put back afterwards.
    const bool realign = text_align_ != (TA_LEFT | TA_TOP);
    if (realign) {
        one(META_SETTEXTALIGN, TA_LEFT | TA_TOP);
    }
    const bool clip = (rec.flags & DT_NOCLIP) == 0;
    for (const Draw_Text_Line& line : layout.lines) {
        if (line.text.empty()) {
            continue;
        }
        Params p;
        ext_text(p, *this, line.x, line.y, ETO_CLIPPED, clip ? &box : nullptr, line.text);
        add_record(META_EXTTEXTOUT, p);
    }
    if (realign) {
        one(META_SETTEXTALIGN, static_cast<int>(text_align_));
    }
}

// Stores the bitmap as an uncompressed 24-bit DIB: a 40-byte header followed by the rows. A
// missing or null bitmap writes no record.
void Encoder::stretch_dib(const Dc_Record& rec) {
    if (!rec.bitmap || rec.bitmap->is_null()) {
        return;
    }
    const QImage image = rec.bitmap->image().convertToFormat(QImage::Format_RGB888);
    const int w = image.width();
    const int h = image.height();
    // DIB rows end on a four-byte boundary: a width of 5 needs 15 bytes and takes 16.
    const int stride = (w * 3 + 3) & ~3;
    // The vector starts as zeros, which serves the header fields not set below and the padding at
    // the end of each row.
    std::vector<unsigned char> dib(static_cast<std::size_t>(dib_header_bytes) +
                                   static_cast<std::size_t>(stride) * static_cast<std::size_t>(h));
    auto put32 = [&dib](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            dib[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(v >> (8 * i));
        }
    };
    put32(0, dib_header_bytes);
    put32(4, static_cast<std::uint32_t>(w));
    put32(8, static_cast<std::uint32_t>(h));
    // The planes and bit count are 16-bit fields; their high bytes are already zero.
    dib[12] = 1;  // planes
    dib[14] = 24; // bits per pixel
    put32(20, static_cast<std::uint32_t>(stride * h));
    for (int y = 0; y < h; ++y) { // bottom-up rows of blue, green, red
        // Row 0 of the DIB is the image's last row. Scan lines are fetched one by one because
        // QImage pads its rows by its own rule.
        const unsigned char* src = image.constScanLine(h - 1 - y);
        unsigned char* dst = dib.data() + dib_header_bytes + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < w; ++x) {
            dst[3 * x] = src[3 * x + 2];
            dst[3 * x + 1] = src[3 * x + 1];
            dst[3 * x + 2] = src[3 * x];
        }
    }
    Params p;
    p.dword(srccopy);
    p.word(0); // colours are RGB values
    // Source height and width, source y and x (the whole bitmap), then destination height, width,
    // top and left.
    p.word(c(h));
    p.word(c(w));
    p.word(0);
    p.word(0);
    p.word(c(rec.v[3] - rec.v[1]));
    p.word(c(rec.v[2] - rec.v[0]));
    p.word(c(rec.v[1]));
    p.word(c(rec.v[0]));
    p.bytes(dib.data(), dib.size());
    add_record(META_STRETCHDIB, p);
}

// Writes the file records for one display-list record. The meaning of v depends on the operation:
// a position, an extent, the edges of a rectangle, a colour or a mode.
void Encoder::play(const Dc_Record& rec) {
    const auto& v = rec.v;
    switch (rec.op) {
    case Dc_Op::save:
        add_record(META_SAVEDC);
        // The copied frame selects the same objects, so each gets one more hold; a pen replaced
        // after the save then survives until the restore needs it again.
        for (const int slot : frames_.back()) {
            if (slot >= 0) {
                ++slots_[static_cast<std::size_t>(slot)];
            }
        }
        frames_.push_back(frames_.back());
        saved_fonts_.push_back(font_);
        saved_aligns_.push_back(text_align_);
        break;
    case Dc_Op::restore: {
        // The level count is relative and negative: -1 undoes the last save, -2 the last two.
        // Zero, a positive value or more levels than were saved is skipped without a record, which
        // keeps the bottom frame in place.
        const int levels = -v[0];
        if (levels <= 0 || static_cast<std::size_t>(levels) >= frames_.size()) {
            break;
        }
        // Written before the releases below, so the player has gone back to the older objects by
        // the time the newer ones are deleted. Objects the older level still selects keep a count
        // above 0 and stay.
        one(META_RESTOREDC, v[0]);
        for (int i = 0; i < levels; ++i) {
            for (const int slot : frames_.back()) {
                release(slot);
            }
            frames_.pop_back();
            font_ = saved_fonts_.back();
            saved_fonts_.pop_back();
            text_align_ = saved_aligns_.back();
            saved_aligns_.pop_back();
        }
        break;
    }
    case Dc_Op::map_mode:
        one(META_SETMAPMODE, v[0]);
        break;
    case Dc_Op::window_ext:
        yx(META_SETWINDOWEXT, v[0], v[1]);
        break;
    case Dc_Op::viewport_ext:
        yx(META_SETVIEWPORTEXT, v[0], v[1]);
        break;
    case Dc_Op::window_org:
        yx(META_SETWINDOWORG, v[0], v[1]);
        break;
    case Dc_Op::viewport_org:
        yx(META_SETVIEWPORTORG, v[0], v[1]);
        break;
    case Dc_Op::select_pen:
        select(pen_kind, pen_params(rec.pen), META_CREATEPENINDIRECT);
        break;
    case Dc_Op::select_brush:
        select(brush_kind, brush_params(rec.brush), META_CREATEBRUSHINDIRECT);
        break;
    case Dc_Op::select_font:
        select(font_kind, font_params(rec.font), META_CREATEFONTINDIRECT);
        font_ = rec.font;
        break;
    case Dc_Op::text_color:
        color(META_SETTEXTCOLOR, v[0]);
        break;
    case Dc_Op::bk_color:
        color(META_SETBKCOLOR, v[0]);
        break;
    case Dc_Op::bk_mode:
        one(META_SETBKMODE, v[0]);
        break;
    case Dc_Op::text_align:
        text_align_ = static_cast<unsigned>(v[0]);
        one(META_SETTEXTALIGN, v[0]);
        break;
    case Dc_Op::rop2:
        one(META_SETROP2, v[0]);
        break;
    case Dc_Op::intersect_clip:
        rect(META_INTERSECTCLIPRECT, v[0], v[1], v[2], v[3]);
        break;
    case Dc_Op::select_clip:
    case Dc_Op::remove_clip:
        break;
    case Dc_Op::move_to:
        yx(META_MOVETO, v[0], v[1]);
        break;
    case Dc_Op::line_to:
        yx(META_LINETO, v[0], v[1]);
        break;
    case Dc_Op::polyline:
        points(META_POLYLINE, rec);
        break;
    case Dc_Op::polygon:
        points(META_POLYGON, rec);
        break;
    case Dc_Op::rectangle:
        rect(META_RECTANGLE, v[0], v[1], v[2], v[3]);
        break;
    case Dc_Op::ellipse:
        rect(META_ELLIPSE, v[0], v[1], v[2], v[3]);
        break;
    case Dc_Op::fill_rect:
        fill_rect(rec);
        break;
    case Dc_Op::text_out: {
        Params p;
        // Here the text comes before the position, the reverse of the extended record.
        p.word(static_cast<int>(rec.text.size()));
        p.bytes(rec.text.data(), rec.text.size());
        p.word(c(v[1]));
        p.word(c(v[0]));
        add_record(META_TEXTOUT, p);
        break;
    }
    case Dc_Op::ext_text_out: {
        // The position is in v[0] and v[1]; the rectangle follows in v[2] to v[5] and counts only
        // when has_rect is set.
        const Rect r{v[2], v[3], v[4], v[5]};
        Params p;
        ext_text(p, *this, v[0], v[1], rec.flags, rec.has_rect ? &r : nullptr, rec.text);
        add_record(META_EXTTEXTOUT, p);
        break;
    }
    case Dc_Op::draw_text:
        draw_text(rec);
        break;
    case Dc_Op::stretch_bitmap:
        stretch_dib(rec);
        break;
    }
}

// Low byte first whatever the machine: 0x0300 is written as 00 03.
void put16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, std::uint32_t v) {
    put16(out, static_cast<int>(v & 0xFFFF));
    put16(out, static_cast<int>(v >> 16));
}

} // namespace

// Answers the complete file as bytes, or an empty string with bad_input in status. An empty
// display list still gives a valid file of 46 bytes: 22 of placeable header, 18 of standard header
// and 6 for the end record.
std::string Wmf_Writer::encode(const Metafile& metafile, const Rect& bounds, int units_per_inch,
                               Gdi_Status& status) {
    Encoder encoder;
    for (const Dc_Record& rec : metafile.records()) {
        encoder.play(rec);
    }
    encoder.finish();
    // The bounds go through the same 16-bit check as the drawing, so one test of ok() covers both.
    encoder.c(bounds.left);
    encoder.c(bounds.top);
    encoder.c(bounds.right);
    encoder.c(bounds.bottom);
    if (!encoder.ok() || units_per_inch <= 0 || units_per_inch > 0xFFFF) {
        status = Gdi_Status::bad_input;
        return {};
    }

    std::string out;
    put32(out, placeable_key);
    put16(out, 0); // no handle
    put16(out, bounds.left);
    put16(out, bounds.top);
    put16(out, bounds.right);
    put16(out, bounds.bottom);
    put16(out, units_per_inch);
    put32(out, 0);
    // The checksum is the exclusive or of the ten words written so far, so it must be taken before
    // anything else is appended.
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < out.size(); i += 2) {
        checksum ^= static_cast<std::uint16_t>(static_cast<unsigned char>(out[i]) |
                                               (static_cast<unsigned char>(out[i + 1]) << 8));
    }
    put16(out, checksum);

    put16(out, memory_metafile);
    put16(out, header_words);
    put16(out, wmf_version);
    // Counted in words and without the placeable header: 9 for the standard header plus the
    // records, 12 for an empty drawing.
    put32(out, static_cast<std::uint32_t>(header_words + encoder.body().size()));
    // A slot is added only when all others are taken, so this is the largest number of objects
    // alive at once, the table size a player has to reserve.
    put16(out, static_cast<int>(encoder.object_count()));
    put32(out, encoder.max_record());
    put16(out, 0);
    for (const std::uint16_t w : encoder.body()) {
        put16(out, w);
    }
    status = Gdi_Status::ok;
    return out;
}

Gdi_Status Wmf_Writer::write(const Metafile& metafile, const std::string& path, const Rect& bounds,
                             int units_per_inch, std::string_view inside) {
    Gdi_Status status = Gdi_Status::ok;
    const std::string bytes = encode(metafile, bounds, units_per_inch, status);
    // Encoding comes first, so a drawing that cannot be encoded leaves the target path untouched.
    if (status != Gdi_Status::ok) {
        return status;
    }
    if (fault_point::hit()) {
        return Gdi_Status::open_failed;
    }
    return write_picture_file(path, bytes, inside);
}

} // namespace gdi
