#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

// The image-map rectangle file beside a diagram picture ("images/dgm<id>.txt"), read once.
// Lines, each ended by CR LF or LF:
//   "Visible_Rect: W,H"                the drawn diagram's size in the display's units
//   "Boxuse<id>: left,top,right,bottom" one box per element drawn
//   "Bitmap_Rect: w,h"                  the saved picture's size (integers or fractions)
// A line counts when it contains its key anywhere; the last line of each kind wins. Reading
// stops at the end of the file or before the first line of 400 or more characters (the values
// found so far stand). A file that cannot be opened reads as empty. A number is the longest
// decimal prefix of its text, leading blanks skipped; text without one reads as 0.
class Image_Map_File {
public:
    struct Rect {
        int left = 0;
        int top = 0;
        int right = 0;
        int bottom = 0;
        bool operator==(const Rect&) const = default;
    };

    static constexpr std::size_t max_line_length = 399;

    static Image_Map_File read(const std::string& path);
    static Image_Map_File parse(std::string_view text);

    // bitmap width / visible width in single precision; 1.0 for a visible width of 0, where
    // the picture's size cannot be related to the drawing's.
    float scale_x() const;
    float scale_y() const;
    // The box of element id; all four 0 when no line names it.
    Rect box(std::uint32_t id) const;
    // A box side scaled to the picture: the product in double precision, truncated toward 0.
    static int scaled(int value, float scale);

    float visible_width() const { return visible_width_; }
    float visible_height() const { return visible_height_; }
    float bitmap_width() const { return bitmap_width_; }
    float bitmap_height() const { return bitmap_height_; }

private:
    void take_line(std::string_view line);

    float visible_width_ = 1.0F;
    float visible_height_ = 1.0F;
    float bitmap_width_ = 1.0F;
    float bitmap_height_ = 1.0F;
    std::map<std::uint32_t, Rect> boxes_;
};
