/*
 * Checks that a metafile context measures text on a reference context while keeping its own list
 * of records, and that a picture built from such a list converts to clipboard bytes and to a
 * bitmap. The metafile context puts its font into the reference and gives the earlier one back
 * when it is destroyed, so the reference has to outlive it. The picture tests share one helper,
 * which records a half black drawing, takes the metafile out of the context and adds mapping mode,
 * extents and bounds.
 */
#include "platform/gdi/Metafile_Pict.h"

#include "platform/gdi/Metafile_Dc.h"
#include "platform/gdi/Painter_Dc.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <string>

namespace gdi {
namespace {

Font font_of_height(int height) {
    Font font;
    font.log.height = height;
    font.log.set_face("Times New Roman");
    return font;
}

TEST(Metafile_Dc, MeasuresOnTheReferenceInItsOwnFontAndGivesTheFontBack) {
    Device_Caps caps;
    // The two resolutions differ so that an answer taken from the wrong axis would show.
    caps.dpi_x = 300;
    caps.dpi_y = 150;
    caps.width = 2550;
    Record_Dc reference(caps);
    const Font before = reference.font();
    {
        // The inner block ends the life of the metafile context, since only then can the return of
        // the font be checked.
        Metafile_Dc meta(reference);
        meta.select_font(font_of_height(-40));
        // The reference's fixed metrics of a 40-unit font, not the metafile's own state.
        EXPECT_EQ(meta.text_metrics().height, 50);
        EXPECT_EQ(meta.text_extent("abcd").cx, 4 * 20);
        EXPECT_EQ(reference.font(), font_of_height(-40));
        EXPECT_EQ(meta.device_caps(LOGPIXELSX), 300);
        EXPECT_EQ(meta.device_caps(LOGPIXELSY), 150);
        EXPECT_EQ(meta.device_caps(HORZRES), 2550);
        // Measuring draws nothing on either context.
        Rect rect{0, 0, 1, 1};
        meta.draw_text("abcd", rect, DT_CALCRECT | DT_SINGLELINE);
        EXPECT_EQ(rect.right, 80);
        // A font change after the first measurement must reach the reference too: characters
        // shrink from 20 to 10.
        meta.select_font(font_of_height(-20));
        EXPECT_EQ(meta.text_extent("ab").cx, 2 * 10);
    }
    EXPECT_EQ(reference.font(), before);
}

TEST(Metafile_Dc, BreaksWordsAtTheWidthsOfItsReference) {
    QImage image(200, 100, QImage::Format_RGB32);
    Painter_Dc reference(&image);
    // Both contexts use the same font, so widths taken here are those the metafile should break
    // at.
    reference.select_font(font_of_height(-16));
    Metafile_Dc meta(reference);
    meta.select_font(font_of_height(-16));
    // A proportional font: the narrow and the wide word differ in width, and the metafile has
    // no fixed width of its own to count with.
    const int narrow = reference.text_extent("iiii").cx;
    const int wide = reference.text_extent("WWWW").cx;
    const int whole = reference.text_extent("iiii WWWW").cx;
    ASSERT_LT(narrow, wide);
    EXPECT_EQ(meta.fixed_char_width(), 0);
    // The two rectangles sit on either side of the limit. At exactly the full width the text stays
    // on one line; one unit less breaks it at the blank, and the wider word then decides the right
    // edge.
    Rect one_line{0, 0, whole, 1};
    meta.draw_text("iiii WWWW", one_line, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(one_line.right, whole);
    Rect two_lines{0, 0, whole - 1, 1};
    meta.draw_text("iiii WWWW", two_lines, DT_CALCRECT | DT_WORDBREAK);
    EXPECT_EQ(two_lines.right, wide);
    EXPECT_EQ(two_lines.bottom, 2 * reference.text_metrics().height);
}

TEST(Metafile_Dc, WindowExtentIsKeptUnderAnyMappingMode) {
    Record_Dc reference;
    Metafile_Dc meta(reference);
    meta.set_window_ext(10, 10); // MM_TEXT: the context itself ignores it
    meta.record_window_ext(640, 480);
    // The ignored call leaves no record, so the single one found must come from record_window_ext.
    ASSERT_EQ(meta.metafile().records().size(), 1U);
    const Dc_Record& rec = meta.metafile().records().front();
    EXPECT_EQ(rec.op, Dc_Op::window_ext);
    EXPECT_EQ(rec.v[0], 640);
    EXPECT_EQ(rec.v[1], 480);
}

// A picture of 200 by 100 logical units: its left half black.
Metafile_Pict half_black_picture(int mode) {
    Record_Dc reference;
    Metafile_Dc meta(reference);
    meta.record_window_ext(200, 100);
    meta.select_pen(stock_pen(NULL_PEN));
    meta.select_brush(stock_brush(BLACK_BRUSH));
    // With a null pen GDI leaves a rectangle one unit short at the right and bottom, so 101 fills
    // columns 0 to 99, half of the 200.
    meta.rectangle(0, 0, 101, 101);
    Metafile_Pict pict;
    pict.mapping_mode = mode;
    pict.x_ext = 200;
    pict.y_ext = 100;
    pict.bounds = {0, 0, 200, 100};
    // Taken last, when all the drawing has been recorded.
    pict.metafile = meta.take_metafile();
    return pict;
}

TEST(Metafile_Pict, ClipboardBytesAreTheHeaderThenTheFile) {
    const Metafile_Pict pict = half_black_picture(MM_ANISOTROPIC);
    // Starts as a failure, so that the check for ok proves the call set it.
    Gdi_Status status = Gdi_Status::bad_input;
    const std::string bytes = pict.clipboard_bytes(status);
    ASSERT_EQ(status, Gdi_Status::ok);
    ASSERT_GT(bytes.size(), 12U + 22U);
    // The lengths are spelled out here and in the expected literals because the data holds zero
    // bytes, at which a string built from a bare pointer would end.
    const std::string header(bytes.data(), 12);
    EXPECT_EQ(header, std::string("\x08\0\0\0\xC8\0\0\0\x64\0\0\0", 12));
    // The placeable metafile key follows.
    EXPECT_EQ(bytes.substr(12, 4), std::string("\xD7\xCD\xC6\x9A", 4));
}

TEST(Metafile_Pict, BitmapStretchesAScaledPictureAndKeepsAOneToOnePicture) {
    struct Row {
        const char* name;
        int mode;
        int width;
        int height;
        int black_until; // the first white column on the middle row
    };
    // The anisotropic picture fills the bitmap, so its black half ends at half the width, 200 or
    // 50. The one to one picture stays 200 wide on the larger bitmap, and its black ends at 100.
    const Row rows[] = {
        {"anisotropic, twice the size", MM_ANISOTROPIC, 400, 200, 200},
        {"anisotropic, half the size", MM_ANISOTROPIC, 100, 50, 50},
        {"one to one on a larger bitmap", MM_TEXT, 400, 200, 100},
    };
    for (const Row& row : rows) {
        const Bitmap bitmap = half_black_picture(row.mode).to_bitmap(row.width, row.height);
        ASSERT_EQ(bitmap.width(), row.width) << row.name;
        ASSERT_EQ(bitmap.height(), row.height) << row.name;
        // A quarter of the way down is row 50 in the one to one case, inside a picture that covers
        // just the top 100 of 200 rows.
        const int y = row.height / 4;
        // Two columns of distance on each side keep rounding or blending at the stretched edge out
        // of the check.
        EXPECT_EQ(qGray(bitmap.image().pixel(row.black_until - 2, y)), 0) << row.name;
        EXPECT_EQ(qGray(bitmap.image().pixel(row.black_until + 2, y)), 255) << row.name;
    }
    EXPECT_TRUE(half_black_picture(MM_TEXT).to_bitmap(0, 10).is_null());
}

} // namespace
} // namespace gdi
