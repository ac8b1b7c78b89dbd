/*
 * Records drawing calls in a Record_Dc, has Wmf_Writer turn the recording into metafile bytes, and
 * checks those bytes with a small parser of its own. walk() splits the bytes into records and
 * tests the size and checksum fields on the way, so the tests that look at the record sequence
 * start from its result. draw_picture() gives the same mixed drawing to the size test and to the
 * test that hands a file to ImageMagick's convert. encode() returns the bytes in memory and
 * reports through a status argument, while write() puts them in a file and returns the status.
 */
#include "platform/gdi/Wmf_Writer.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/support/Scratch_Dir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace gdi {
namespace {

constexpr std::size_t placeable_bytes = 22;
constexpr std::size_t header_bytes = 18;

// Reads the low byte first. The casts to unsigned char keep a byte of 0x80 or more from being
// sign-extended, so D7 CD gives 0xCDD7 and not a negative number. Both bytes must lie inside the
// string.
int u16(const std::string& b, std::size_t at) {
    return static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8);
}
std::uint32_t u32(const std::string& b, std::size_t at) {
    return static_cast<std::uint32_t>(u16(b, at)) |
           (static_cast<std::uint32_t>(u16(b, at + 2)) << 16);
}

struct Wmf_Record {
    // Record length in 16-bit words, counting the size and function fields themselves.
    std::uint32_t words;
    int function;
    // Byte position in the whole string, with the 22-byte placeable header counted in.
    std::size_t offset;
};

// Walks the records the way a reader does; fails the test on any size that does not add up.
std::vector<Wmf_Record> walk(const std::string& bytes) {
    std::vector<Wmf_Record> records;
    EXPECT_EQ(u32(bytes, 0), 0x9AC6CDD7u);
    int checksum = 0;
    // The checksum is the XOR of the ten words in bytes 0 to 19; the word at 20 holds the result
    // and must stay out of the loop.
    for (std::size_t i = 0; i < 20; i += 2) {
        checksum ^= u16(bytes, i);
    }
    EXPECT_EQ(u16(bytes, 20), checksum);
    const std::size_t h = placeable_bytes;
    EXPECT_EQ(u16(bytes, h + 2), 9);
    EXPECT_EQ(u16(bytes, h + 4), 0x0300);
    // The size field counts 16-bit words and leaves out the placeable header, hence the doubling
    // and the subtraction.
    EXPECT_EQ(static_cast<std::size_t>(u32(bytes, h + 6)) * 2, bytes.size() - placeable_bytes);
    std::uint32_t max_record = 0;
    std::size_t at = placeable_bytes + header_bytes;
    while (at + 6 <= bytes.size()) {
        const Wmf_Record rec{u32(bytes, at), u16(bytes, at + 4), at};
        // Three words are the least a record can have: two for the size and one for the function.
        // A size of zero would leave the position unchanged and loop forever, so the walk stops
        // here.
        if (rec.words < 3 || at + rec.words * 2 > bytes.size()) {
            ADD_FAILURE() << "bad record size at " << at;
            break;
        }
        max_record = std::max(max_record, rec.words);
        records.push_back(rec);
        at += rec.words * 2;
        if (rec.function == 0) {
            break;
        }
    }
    EXPECT_EQ(at, bytes.size()) << "the end-of-file record is the last";
    EXPECT_EQ(u32(bytes, h + 12), max_record);
    return records;
}

void draw_picture(Dc& dc) {
    dc.select_pen({PS_SOLID, 2, rgb(0, 0, 0)});
    dc.select_brush({BS_SOLID, rgb(200, 220, 255)});
    dc.rectangle(10, 10, 150, 70);
    Font font;
    font.log.height = -16;
    font.log.set_face("Times New Roman");
    dc.select_font(font);
    dc.set_bk_mode(TRANSPARENT);
    // The label is 132 units wide, which breaks the text into two lines; the text count in the
    // size test relies on that, so a change of font, text or width can alter it.
    Rect label{14, 14, 146, 66};
    dc.draw_text("Assemble the gear box", label, DT_WORDBREAK | DT_CENTER);
    // The dotted pen and the clip rectangle set below last until restore_dc(level), so the arrow
    // is drawn with the solid pen again.
    const int level = dc.save_dc();
    dc.select_pen({PS_DOT, 1, rgb(25, 25, 200)});
    const Point route[] = {{150, 40}, {180, 40}, {180, 120}, {220, 120}};
    dc.polyline(route);
    dc.intersect_clip_rect({0, 0, 300, 200});
    dc.restore_dc(level);
    const Point arrow[] = {{220, 114}, {232, 120}, {220, 126}};
    dc.polygon(arrow);
    dc.ellipse(232, 95, 312, 145);
    dc.fill_rect({20, 150, 60, 170}, {BS_SOLID, rgb(0, 128, 0)});
    dc.text_out(250, 112, "X1");
    const Rect clip{240, 160, 300, 180};
    dc.ext_text_out(240, 160, ETO_CLIPPED, &clip, "clipped");
    QImage pixels(3, 2, QImage::Format_RGB32);
    pixels.fill(QColor(200, 0, 0));
    dc.stretch_bitmap(Bitmap(pixels), {100, 160, 130, 180});
    dc.move_to(0, 190);
    dc.line_to(320, 190);
}

TEST(Wmf_Writer, header_and_record_sizes_add_up) {
    Record_Dc dc;
    draw_picture(dc);
    // Starts as a failure, so an ok afterwards must have been set by encode().
    Gdi_Status status = Gdi_Status::write_failed;
    const std::string bytes = Wmf_Writer::encode(dc.metafile(), {0, 0, 320, 200}, 96, status);
    ASSERT_EQ(status, Gdi_Status::ok);
    const std::vector<Wmf_Record> records = walk(bytes);
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().function, 0);
    int texts = 0;
    for (const Wmf_Record& rec : records) {
        // Counts one function code; the "X1" drawn by text_out is not among the three.
        texts += rec.function == 0x0A32 ? 1 : 0;
    }
    EXPECT_EQ(texts, 3) << "two wrapped label lines and the clipped text";
    EXPECT_EQ(u16(bytes, 14), 96);
}

// The first pen sits in slot 0 and is still needed when the second is selected, because the
// restore brings it back. The second therefore takes slot 1 instead of replacing it. After the
// restore nothing uses the second pen, so slot 1 is freed and goes to the third.
TEST(Wmf_Writer, objects_a_saved_state_uses_outlive_the_save) {
    Record_Dc dc;
    dc.select_pen({PS_SOLID, 1, rgb(1, 0, 0)});
    dc.save_dc();
    dc.select_pen({PS_SOLID, 1, rgb(2, 0, 0)});
    dc.restore_dc(-1);
    dc.select_pen({PS_SOLID, 1, rgb(3, 0, 0)});
    Gdi_Status status = Gdi_Status::write_failed;
    const std::string bytes = Wmf_Writer::encode(dc.metafile(), {0, 0, 10, 10}, 96, status);
    ASSERT_EQ(status, Gdi_Status::ok);
    std::vector<int> functions;
    for (const Wmf_Record& rec : walk(bytes)) {
        functions.push_back(rec.function);
    }
    // create 0, select, save, create 1, select, restore, delete 1, create 1, select, delete 0
    const std::vector<int> expected = {0x02FA, 0x012D, 0x001E, 0x02FA, 0x012D, 0x0127,
                                       0x01F0, 0x02FA, 0x012D, 0x01F0, 0x0000};
    EXPECT_EQ(functions, expected);
    // The header holds the most slots in use at once, not the number of pens created, which is
    // three.
    EXPECT_EQ(u16(bytes, placeable_bytes + 10), 2) << "two object slots";
}

TEST(Wmf_Writer, coordinates_beyond_16_bits_are_refused) {
    Record_Dc dc;
    // Metafile coordinates are signed 16-bit values, so 32767 is the largest and 40000 cannot be
    // stored.
    dc.rectangle(0, 0, 40000, 10);
    Scratch_Dir dir;
    EXPECT_EQ(Wmf_Writer::write(dc.metafile(), dir.file("big.wmf"), {0, 0, 100, 100}, 96),
              Gdi_Status::bad_input);
    EXPECT_TRUE(read_file_bytes(dir.file("big.wmf")).empty());
}

bool image_magick_reads_wmf() {
    std::FILE* pipe = popen("convert -list format 2>/dev/null", "r");
    if (!pipe) {
        return false;
    }
    std::string listing;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) {
        listing += buffer;
    }
    pclose(pipe);
    // A line such as "      WMF* WMF       r--   Windows Meta File".
    const std::size_t line = listing.find(" WMF");
    if (line == std::string::npos) {
        return false;
    }
    const std::size_t end = listing.find('\n', line);
    // Looks for the mode column's "r" in the rest of that line. If the line has no newline,
    // substr() stops at the end of the text.
    return listing.substr(line, end - line).find(" r") != std::string::npos;
}

TEST(Wmf_Writer, file_opens_in_a_second_reader) {
    if (!image_magick_reads_wmf()) {
        GTEST_SKIP() << "no metafile reader installed";
    }
    Record_Dc dc;
    draw_picture(dc);
    Scratch_Dir dir;
    ASSERT_EQ(Wmf_Writer::write(dc.metafile(), dir.file("d.wmf"), {0, 0, 320, 200}, 96),
              Gdi_Status::ok);
    // Copied before the conversion, so the metafile can still be looked at when convert rejects
    // it.
    if (const char* keep = std::getenv("KX_GDI_WMF_FILE")) {
        write_file_bytes(keep, read_file_bytes(dir.file("d.wmf")));
    }
    const std::string command =
        "convert '" + dir.file("d.wmf") + "' '" + dir.file("d.png") + "' 2>/dev/null";
    ASSERT_EQ(std::system(command.c_str()), 0);
    const QImage png(QString::fromStdString(dir.file("d.png")));
    ASSERT_FALSE(png.isNull());
    EXPECT_GT(png.width(), 100);
    EXPECT_GT(png.height(), 50);
    if (const char* out = std::getenv("KX_GDI_WMF_PNG")) {
        png.save(out);
    }
}

} // namespace
} // namespace gdi
