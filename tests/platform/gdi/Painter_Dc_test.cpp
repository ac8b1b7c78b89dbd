/*
 * Checks the pixels, text measurements and device figures of the contexts that really draw, on
 * images and into an SVG file. One sample drawing is written against the abstract Dc, so the same
 * calls can go to an image, a recorder or an SVG context. The central test draws it directly and
 * also through a recording played onto a second image, and requires equal pixels. The smaller
 * tests each draw one thing and look for dark pixels, either at chosen points or through the
 * bounding box that ink_of finds.
 */
#include "platform/gdi/Painter_Dc.h"

#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/support/Scratch_Dir.h"

#include <QColor>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>

namespace gdi {
namespace {

// Counts anything darker than mid grey as ink, so a test does not depend on the exact shade of a
// smoothed glyph edge.
bool is_dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// A negative height asks for the height of the characters without the internal leading. Escapement
// is in tenths of a degree counterclockwise, so 900 turns the text to run upwards.
Font make_font(int height, const char* face, int escapement = 0) {
    Font font;
    font.log.height = height;
    font.log.escapement = escapement;
    font.log.set_face(face);
    return font;
}

// A small drawing that touches every kind of call: mapping, objects, clip, text, pictures.
void draw_sample(Dc& dc) {
    dc.select_pen({PS_SOLID, 2, rgb(0, 0, 0)});
    dc.select_brush({BS_SOLID, rgb(220, 230, 255)});
    dc.rectangle(10, 10, 150, 70);
    dc.select_font(make_font(-16, "Times New Roman"));
    dc.set_bk_mode(TRANSPARENT);
    Rect label{14, 14, 146, 66};
    dc.draw_text("Assemble the gear box &Now", label, DT_WORDBREAK | DT_CENTER);
    dc.select_pen({PS_DOT, 1, rgb(25, 25, 200)});
    const Point route[] = {{150, 40}, {180, 40}, {180, 120}, {220, 120}};
    dc.polyline(route);
    dc.select_pen(stock_pen(BLACK_PEN));
    dc.select_brush(stock_brush(BLACK_BRUSH));
    const Point arrow[] = {{220, 114}, {232, 120}, {220, 126}};
    dc.polygon(arrow);
    dc.select_brush(stock_brush(NULL_BRUSH));
    dc.ellipse(232, 95, 312, 145);
    dc.select_font(make_font(-13, "Arial"));
    dc.text_out(250, 112, "X1");
    // The saved level brings back mapping, clip and objects in one step; without it the text and
    // picture further down would be scaled and clipped too.
    const int saved = dc.save_dc();
    dc.set_map_mode(MM_ANISOTROPIC);
    dc.set_window_ext(100, 100);
    dc.set_viewport_ext(50, 50);
    // Extents of 100 to 50 halve everything and the origin moves it, so the rectangle of 100 by 60
    // lands on device (10, 150) to (60, 180).
    dc.set_viewport_org(10, 150);
    dc.rectangle(0, 0, 100, 60);
    dc.intersect_clip_rect({0, 0, 60, 60});
    dc.text_out(4, 4, "clipped text");
    dc.restore_dc(saved);
    dc.select_font(make_font(-12, "Arial", 900));
    dc.text_out(300, 220, "Up");
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(QColor(200, 0, 0));
    dc.stretch_bitmap(Bitmap(picture), {100, 160, 140, 180});
}

TEST(Painter_Dc, replayed_recording_gives_the_same_pixels) {
    Image_Dc direct(320, 240);
    draw_sample(direct);
    // The recorder measures with fixed widths, unlike the image. The recording therefore has to
    // keep text with its flags; lines broken while recording could differ from the direct drawing.
    Record_Dc recorder;
    draw_sample(recorder);
    Image_Dc replayed(320, 240);
    recorder.metafile().play(replayed);
    EXPECT_EQ(direct.image(), replayed.image());
    // The sample saves and restores once, and playing it must leave no level open.
    EXPECT_EQ(replayed.save_level(), 0);
    // The sample is written out as a picture only when the variable is set.
    if (const char* out = std::getenv("KX_GDI_SAMPLE_PNG")) {
        direct.image().save(out);
    }
}

TEST(Painter_Dc, rectangle_and_line_leave_out_right_bottom_and_end_point) {
    Image_Dc dc(40, 40);
    dc.select_brush(stock_brush(NULL_BRUSH));
    dc.rectangle(10, 10, 20, 20);
    dc.move_to(0, 30);
    dc.line_to(10, 30);
    const QImage& img = dc.image();
    // The outline from 10 to 20 covers pixels 10 to 19, and the line from 0 to 10 ends at pixel 9.
    // The null brush leaves the inside blank, so these dark pixels come from the pen.
    EXPECT_TRUE(is_dark(img, 10, 10));
    EXPECT_TRUE(is_dark(img, 19, 19));
    EXPECT_TRUE(is_dark(img, 19, 10));
    EXPECT_FALSE(is_dark(img, 20, 20));
    EXPECT_FALSE(is_dark(img, 20, 15));
    EXPECT_FALSE(is_dark(img, 15, 20));
    EXPECT_TRUE(is_dark(img, 9, 30));
    EXPECT_FALSE(is_dark(img, 10, 30));
}

TEST(Painter_Dc, fill_rect_covers_exactly_the_rectangle) {
    Image_Dc dc(20, 20);
    dc.fill_rect({2, 3, 6, 8}, stock_brush(BLACK_BRUSH));
    int dark = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x) {
            dark += is_dark(dc.image(), x, y) ? 1 : 0;
        }
    }
    // Columns 2 to 5 and rows 3 to 7. Counting over the whole image also catches ink outside the
    // rectangle.
    EXPECT_EQ(dark, 4 * 5);
    EXPECT_TRUE(is_dark(dc.image(), 5, 7));
}

struct Ink {
    // The starting values lie beyond any image used here, so the first dark pixel replaces all
    // four. An image without ink leaves right and bottom at -1.
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;
};

Ink ink_of(const QImage& img) {
    Ink ink;
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            if (is_dark(img, x, y)) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x),
                       std::max(ink.bottom, y)};
            }
        }
    }
    return ink;
}

TEST(Painter_Dc, escapement_900_writes_upwards_from_the_point) {
    Image_Dc dc(200, 200);
    dc.select_font(make_font(-20, "Arial", 900));
    dc.text_out(100, 150, "Upwards");
    const Ink ink = ink_of(dc.image());
    // Seven letters written upwards are much taller than wide; unturned text would fail this.
    EXPECT_GT(ink.bottom - ink.top, 2 * (ink.right - ink.left));
    EXPECT_LE(ink.bottom, 150);
    EXPECT_GE(ink.left, 100) << "the top of the text faces left, so the glyphs lie right of x";
}

TEST(Painter_Dc, ext_text_out_clips_to_its_rectangle) {
    Image_Dc dc(200, 50);
    dc.select_font(make_font(-20, "Arial"));
    const Rect box{10, 10, 40, 40};
    // Eight wide letters need far more than the 30 pixels of the box, so without clipping the ink
    // would run past x 40.
    dc.ext_text_out(10, 10, ETO_CLIPPED, &box, "WWWWWWWW");
    const Ink ink = ink_of(dc.image());
    EXPECT_GE(ink.left, 10);
    EXPECT_LT(ink.right, 40);
}

TEST(Painter_Dc, fonts_resolve_and_measure) {
    Image_Dc dc(10, 10);
    // 10 points at 96 dpi ask for -13. The line height adds internal leading, which depends on the
    // installed font, so the test allows 13 to 17.
    dc.select_font(make_font(font_height_from_points(10, 96), "Times New Roman"));
    const Text_Metric tm = dc.text_metrics();
    EXPECT_GE(tm.height, 13);
    EXPECT_LE(tm.height, 17);
    EXPECT_EQ(tm.ascent + tm.descent, tm.height);
    EXPECT_GT(tm.ave_char_width, 0);
    EXPECT_GE(tm.max_char_width, tm.ave_char_width);
    const auto widths = dc.char_widths();
    EXPECT_GT(widths['W'], widths['i']);
    // The width of a string must equal the sum of its single widths, so code that adds up
    // char_widths agrees with text_extent.
    EXPECT_EQ(dc.text_extent("Wi").cx, widths['W'] + widths['i']);
    Font bold = make_font(-13, "Arial");
    bold.log.weight = FW_BOLD;
    EXPECT_TRUE(Painter_Dc::make_qfont(bold.log).bold());
    EXPECT_EQ(Painter_Dc::make_qfont(bold.log).family(), "Arial");
}

TEST(Painter_Dc, reports_device_capabilities) {
    Image_Dc screen(300, 200);
    EXPECT_EQ(screen.device_caps(LOGPIXELSX), 96);
    EXPECT_EQ(screen.device_caps(HORZRES), 300);
    // 200 pixels at 96 dpi are 52.9 mm, answered as 53.
    EXPECT_EQ(screen.device_caps(VERTSIZE), 53);
    Image_Dc fine(600, 600, 600);
    EXPECT_EQ(fine.device_caps(LOGPIXELSY), 600);
}

TEST(Svg_Dc, writes_a_picture_file) {
    Scratch_Dir dir;
    {
        // The block destroys the context before the file is read, so the end tag looked for below
        // has been written by then.
        Svg_Dc svg(dir.file("d.svg"), 320, 240);
        draw_sample(svg);
    }
    const std::string text = read_file_bytes(dir.file("d.svg"));
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
}

} // namespace
} // namespace gdi
