/*
 * Checks JPEG writing, PNG and BMP round trips, a bounded cache of loaded bitmaps, snapshots cut
 * from a client image, and stretching a memory context onto a printer. One helper draws a blue box
 * on an in-memory context, and most tests pass its image on and compare sizes, pixels or status
 * values. Tests that touch files each create a Scratch_Dir of their own and take every path from
 * it.
 */
#include "platform/gdi/Bitmap.h"

#include "platform/common/Fault_Point.h"
#include "platform/gdi/Jpeg_Writer.h"
#include "platform/gdi/Painter_Dc.h"
#include "tests/support/Scratch_Dir.h"

#include <QImageReader>

#include <gtest/gtest.h>

namespace gdi {
namespace {

QImage drawn_picture(int w, int h) {
    Image_Dc dc(w, h);
    dc.select_brush({BS_SOLID, rgb(0, 0, 200)});
    dc.rectangle(5, 5, w - 5, h - 5);
    // QImage::copy gives the result pixels of its own, so it stays valid after the local context
    // is gone.
    return dc.image().copy();
}

TEST(Jpeg_Writer, written_file_decodes_to_the_drawn_size) {
    Scratch_Dir dir;
    const std::string path = dir.file("d.jpg");
    ASSERT_EQ(Jpeg_Writer::write(drawn_picture(123, 45), path), Gdi_Status::ok);
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "jpeg");
    const QImage back = reader.read();
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), QSize(123, 45));
    // (60, 22) lies well inside the box, which spans (5, 5) to (118, 40). JPEG is lossy, so the
    // colour gets bounds and not the exact 0 and 200.
    const QRgb centre = back.pixel(60, 22);
    EXPECT_LT(qRed(centre), 40);
    EXPECT_GT(qBlue(centre), 160);
}

TEST(Jpeg_Writer, failures_are_reported) {
    Scratch_Dir dir;
    EXPECT_EQ(Jpeg_Writer::write(QImage(), dir.file("a.jpg")), Gdi_Status::bad_input);
    EXPECT_EQ(Jpeg_Writer::write(drawn_picture(10, 10), dir.file("no/such/b.jpg")),
              Gdi_Status::open_failed);
    // The path below is in a folder that exists, so the armed fault is what makes the open fail.
    // The check of armed() proves it was used up and cannot hit a later test.
    fault_point::fail_at(1);
    EXPECT_EQ(Jpeg_Writer::write(drawn_picture(10, 10), dir.file("c.jpg")),
              Gdi_Status::open_failed);
    EXPECT_FALSE(fault_point::armed());
}

TEST(Bitmap, png_and_bmp_round_trip) {
    Scratch_Dir dir;
    const Bitmap picture(drawn_picture(30, 20));
    for (const char* format : {"PNG", "BMP"}) {
        const std::string path = dir.file(std::string("p.") + format);
        ASSERT_EQ(picture.save(path, format), Gdi_Status::ok) << format;
        const Bitmap back = Bitmap::load(path);
        ASSERT_FALSE(back.is_null()) << format;
        // A decoder may choose another pixel format, and QImages of different formats compare
        // unequal, hence the conversion.
        EXPECT_EQ(back.image().convertToFormat(QImage::Format_RGB32), picture.image()) << format;
    }
    EXPECT_TRUE(Bitmap::load(dir.file("missing.png")).is_null());
    ASSERT_TRUE(write_file_bytes(dir.file("junk.png"), "not a picture"));
    EXPECT_TRUE(Bitmap::load(dir.file("junk.png")).is_null());
}

TEST(Bitmap_Cache, paths_ignore_case_and_least_asked_goes_first) {
    Scratch_Dir dir;
    const Bitmap picture(drawn_picture(8, 8));
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(picture.save(dir.file("p" + std::to_string(i) + ".png"), "PNG"), Gdi_Status::ok);
    }
    Bitmap_Cache cache(3);
    EXPECT_FALSE(cache.get(dir.file("p0.png")).is_null());
    EXPECT_FALSE(cache.get(dir.file("P0.PNG")).is_null());
    EXPECT_EQ(cache.size(), 1u);
    EXPECT_EQ(cache.use_count(dir.file("p0.png")), 1);
    // Loading counts 0 and each later hit adds 1. With p0 at 1, p1 at 0 and p2 at 1, the three
    // places are full and p3 pushes out p1. A path that is not held answers -1.
    cache.get(dir.file("p1.png"));
    cache.get(dir.file("p2.png"));
    cache.get(dir.file("p2.png"));
    cache.get(dir.file("p3.png")); // p1 was asked for least
    EXPECT_EQ(cache.size(), 3u);
    EXPECT_EQ(cache.use_count(dir.file("p1.png")), -1);
    EXPECT_EQ(cache.use_count(dir.file("p3.png")), 0);
    // A failed load takes no place and pushes nothing out.
    EXPECT_TRUE(cache.get(dir.file("gone.png")).is_null());
    EXPECT_EQ(cache.size(), 3u);
    cache.reset();
    EXPECT_EQ(cache.size(), 0u);
}

TEST(Bitmap, snapshot_takes_the_top_left_part_within_the_client) {
    const QImage client = drawn_picture(100, 60);
    // A negative height counts by its size, so -30 gives 30 rows.
    EXPECT_EQ(snapshot_area(client, 40, -30).image().size(), QSize(40, 30));
    EXPECT_EQ(snapshot_area(client, 400, 30).image().size(), QSize(100, 30));
    EXPECT_EQ(snapshot_area(client, 40, 30).image(), client.copy(0, 0, 40, 30));
    EXPECT_TRUE(snapshot_area(client, 0, 30).is_null());
}

TEST(Image_Dc, compatible_memory_context_is_drawn_stretched) {
    Image_Dc printer(200, 200, 300);
    const auto memory = Image_Dc::compatible(printer, 16, 16);
    EXPECT_EQ(memory->device_caps(LOGPIXELSX), 300);
    memory->fill_rect({0, 0, 16, 16}, stock_brush(BLACK_BRUSH));
    // The 16 by 16 bitmap grows to 64 by 64. Right and bottom are exclusive, so 73 is the last
    // black pixel and 74 is still white.
    printer.stretch_bitmap(memory->bitmap(), {10, 10, 74, 74});
    EXPECT_EQ(qGray(printer.image().pixel(73, 73)), 0);
    EXPECT_EQ(qGray(printer.image().pixel(74, 74)), 255);
}

} // namespace
} // namespace gdi
