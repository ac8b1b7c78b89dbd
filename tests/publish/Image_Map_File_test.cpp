// The image-map rectangle file as the diagram pages read it: scales, boxes, and what a file
// from outside can hold.
#include "publish/html/Image_Map_File.h"
#include "publish/html/Qx3_HTML_Generator.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The defaulted comparison covers all four sides, so one EXPECT_EQ checks a whole rectangle.
struct Box {
    int left;
    int top;
    int right;
    int bottom;
    bool operator==(const Box&) const = default;
};

// GoogleTest finds this operator through the namespace of Box and prints the four sides when a
// comparison fails; without it the message would show raw bytes.
std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << b.left << "," << b.top << "," << b.right << "," << b.bottom;
}

// The area of element 7 as a page writes it: each side times its scale, truncated toward 0.
Box area_of_7(const std::string& path) {
    // Worked through for the first row below: 100,50,300,150 at 0.847 gives 84.7, 42.35, 254.1 and
    // 127.05, so the area is 84,42,254,127.
    const float sx = Qx3_HTML_Generator::read_map_scale_x(path);
    const float sy = Qx3_HTML_Generator::read_map_scale_y(path);
    int l = 0;
    int t = 0;
    int r = 0;
    int b = 0;
    Qx3_HTML_Generator::read_box_rect(path, 7, l, t, r, b);
    return {Image_Map_File::scaled(l, sx), Image_Map_File::scaled(t, sy),
            Image_Map_File::scaled(r, sx), Image_Map_File::scaled(b, sy)};
}

// Each row is written out as a file and read back three ways: the two scales, the unscaled box of
// element 7, and the area built from both.
TEST(Image_Map_File, rules_of_the_rectangle_file) {
    // The two lengths lie on either side of the limit: 400 characters stop the reading, so the
    // bitmap line after them is not seen, while 399 let it through.
    const std::string long_line(400, 'x');
    const std::string longest_line(399, 'x');
    struct Row {
        const char* name;
        std::string text; // null-free file content; "-" for no file at all
        float sx;
        float sy;
        Box box7;
        Box area7;
    };
    // A scale is the bitmap size over the visible size: 677.6 / 800 and 508.2 / 600 both give
    // 0.847. With no bitmap line the bitmap counts as 1, so 800 gives 1/800 and a side of 1000
    // shrinks to 1.25, stored as 1. A negative side moves toward zero: -7 times 0.847 is -5.929
    // and becomes -5, not -6. The key includes the blank after its colon, which is why
    // "Boxuse7:4,4,4,4" does not match.
    const Row rows[] = {
        {"scaled by the bitmap line",
         "Visible_Rect: 800,600\r\nBoxuse7: 100,50,300,150\r\nBitmap_Rect: 677.6,508.2\r\n",
         0.847F,
         0.847F,
         {100, 50, 300, 150},
         {84, 42, 254, 127}},
        {"negative sides truncate toward zero",
         "Visible_Rect: 200,100\r\nBoxuse7: -10,-7,-1,3\r\nBitmap_Rect: 100,84.7\r\n",
         0.5F,
         0.847F,
         {-10, -7, -1, 3},
         {-5, -5, 0, 2}},
        {"the last line of each kind wins",
         "Visible_Rect: 10,10\r\nBoxuse7: 1,2,3,4\r\nBitmap_Rect: 5,5\r\n"
         "Visible_Rect: 100,50\r\nBoxuse7: 10,20,30,40\r\nBitmap_Rect: 50,100\r\n",
         0.5F,
         2.0F,
         {10, 20, 30, 40},
         {5, 40, 15, 80}},
        {"keys of other ids never match",
         "Boxuse17: 1,1,1,1\r\nBoxuse71: 2,2,2,2\r\nBoxuse07: 3,3,3,3\r\nBoxuse7:4,4,4,4\r\n",
         1.0F,
         1.0F,
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"a key anywhere in the line",
         "drawn Boxuse7: 5,6,7,8\r\n",
         1.0F,
         1.0F,
         {5, 6, 7, 8},
         {5, 6, 7, 8}},
        {"without a bitmap line the areas shrink",
         "Visible_Rect: 800,400\r\nBoxuse7: 1000,500,0,0\r\n",
         1.0F / 800,
         1.0F / 400,
         {1000, 500, 0, 0},
         {1, 1, 0, 0}},
        {"a line of 400 characters ends the reading",
         "Visible_Rect: 800,600\r\n" + long_line + "\r\nBitmap_Rect: 400,300\r\n",
         1.0F / 800,
         1.0F / 600,
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"a line of 399 characters is read past",
         "Visible_Rect: 800,600\r\n" + longest_line + "\r\nBitmap_Rect: 400,300\r\n",
         0.5F,
         0.5F,
         {0, 0, 0, 0},
         {0, 0, 0, 0}},
        {"a missing file: scale 1 and no boxes", "-", 1.0F, 1.0F, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"a visible size of 0 gives scale 1",
         "Visible_Rect: 0,0\r\nBoxuse7: 10,10,20,20\r\nBitmap_Rect: 640,480\r\n",
         1.0F,
         1.0F,
         {10, 10, 20, 20},
         {10, 10, 20, 20}},
        {"an unreadable height is 0, scale 1 on that axis",
         "Visible_Rect: 100\r\nBitmap_Rect: 50,50\r\nBoxuse7: 10,10,20,20\r\n",
         0.5F,
         1.0F,
         {10, 10, 20, 20},
         {5, 10, 10, 20}},
        {"line feeds alone, blanks before numbers, junk after them",
         "Visible_Rect:  80x,60\nBoxuse7:  1a, 2 ,3,4z\nBitmap_Rect: 40,30\n",
         0.5F,
         0.5F,
         {1, 2, 3, 4},
         {0, 1, 1, 2}},
        {"missing commas read as 0", "Boxuse7: 9\r\n", 1.0F, 1.0F, {9, 0, 0, 0}, {9, 0, 0, 0}},
    };
    Scratch_Dir scratch;
    for (const Row& row : rows) {
        const std::string path = scratch.file("dgm7.txt");
        // The rows share one file name, so the previous row's file has to go first; otherwise the
        // "-" row would read old content instead of finding no file.
        std::remove(path.c_str());
        if (row.text != "-") {
            ASSERT_TRUE(write_file_bytes(path, row.text));
        }
        // The scales are quotients in float, so they are compared with a tolerance of a few units
        // in the last place. The boxes and areas are integers and must match exactly.
        EXPECT_FLOAT_EQ(Qx3_HTML_Generator::read_map_scale_x(path), row.sx) << row.name;
        EXPECT_FLOAT_EQ(Qx3_HTML_Generator::read_map_scale_y(path), row.sy) << row.name;
        // The box starts as zeros, so a row without a matching key expects 0,0,0,0 whether the
        // call writes zeros or leaves the values alone.
        Box box{};
        Qx3_HTML_Generator::read_box_rect(path, 7, box.left, box.top, box.right, box.bottom);
        EXPECT_EQ(box, row.box7) << row.name;
        EXPECT_EQ(area_of_7(path), row.area7) << row.name;
    }
}

// Numbers beyond the range of int must end at the nearest limit, both when a side is read and when
// it is scaled.
TEST(Image_Map_File, huge_numbers_stay_in_range) {
    const Image_Map_File map = Image_Map_File::parse(
        "Visible_Rect: 1,1\r\nBitmap_Rect: 1e300,5\r\nBoxuse7: 99999999999,-99999999999,3,4\r\n");
    EXPECT_EQ(map.box(7).left, 2147483647);
    // The lowest int is written as a difference because 2147483648 does not fit in an int, so
    // negating that literal would give a wider type.
    EXPECT_EQ(map.box(7).top, -2147483647 - 1);
    // The scale comes from 1e300, which is more than a float can hold. Converting such a product
    // straight to int is undefined in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(Image_Map_File::scaled(map.box(7).left, map.scale_x()), 2147483647);
    // 0.0F / 0.0F is NaN, which passes no ordinary range comparison and needs its own case; the
    // expected result is 0.
    EXPECT_EQ(Image_Map_File::scaled(5, 0.0F / 0.0F), 0);
}

} // namespace
