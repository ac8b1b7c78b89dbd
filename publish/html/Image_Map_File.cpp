/*
 * Reads the sizes and element boxes of a diagram picture from line-based text and answers how far
 * the drawing is scaled in the picture. The text is cut into lines, and each line is searched for
 * the known keys, whose numbers are stored in the object. Number parsing is lenient: a missing or
 * unreadable value becomes 0 and reading goes on. The scale factors are worked out from the stored
 * sizes on each call, and the boxes are kept unscaled, so a caller applies the factor to each side
 * itself.
 */
#include "publish/html/Image_Map_File.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>

namespace {

constexpr std::string_view visible_key = "Visible_Rect: ";
constexpr std::string_view bitmap_key = "Bitmap_Rect: ";
constexpr std::string_view box_key = "Boxuse";
constexpr std::string_view value_mark = ": ";
constexpr std::size_t value_offset = 2; // the values begin two characters after ": "

std::string_view skip_blanks(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    return text;
}

// The longest decimal prefix as a number: sign, digits, fraction, exponent; 0 without one.
double decimal_prefix(std::string_view text) {
    text = skip_blanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars would also accept "inf", "nan" or a second minus sign, so the text must go on
    // with a digit or a point here. "+-5" thus reads as 0.
    if (text.empty() || !((text.front() >= '0' && text.front() <= '9') || text.front() == '.')) {
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (error == std::errc::result_out_of_range) {
        value = std::numeric_limits<double>::infinity();
    } else if (error != std::errc()) {
        return 0.0;
    }
    return negative ? -value : value;
}

// The longest integer prefix, held to the range of int.
int integer_prefix(std::string_view text) {
    text = skip_blanks(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') {
            break;
        }
        value = value * 10 + (c - '0');
        // Holding the value at one above the int maximum keeps further digits from overflowing
        // long long. Negated, that value is exactly the int minimum, so "-2147483648" is read
        // right, while "99999999999" ends as 2147483647.
        if (value > std::numeric_limits<int>::max()) {
            value = static_cast<long long>(std::numeric_limits<int>::max()) + 1;
        }
    }
    value = negative ? -value : value;
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

// The text from two characters after the line's first ": "; empty without one.
std::string_view after_mark(std::string_view line) {
    // The first mark of the line counts, wherever the key stands.
    const std::size_t at = line.find(value_mark);
    if (at == std::string_view::npos) {
        return {};
    }
    return line.substr(at + value_offset);
}

// The text between comma n and comma n + 1 of `line` (n 0: up to the first comma of `first`).
std::string_view comma_field(std::string_view line, int n) {
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        const std::size_t comma = line.find(',', start);
        if (comma == std::string_view::npos) {
            return {};
        }
        start = comma + 1;
    }
    const std::size_t end = line.find(',', start);
    return line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The width of a size line: from its values up to the line's first comma.
float first_value(std::string_view line) {
    // In "Visible_Rect: 640,480" the values start at 14 and the comma is at 17, so "640" is read.
    // The comma is the first of the line, so one standing before the values makes the width 0.
    const std::string_view values = after_mark(line);
    const std::size_t comma = line.find(',');
    if (comma == std::string_view::npos) {
        return static_cast<float>(decimal_prefix(values));
    }
    const std::size_t values_at = static_cast<std::size_t>(values.data() - line.data());
    if (values.empty() || comma < values_at) {
        return 0.0F;
    }
    return static_cast<float>(decimal_prefix(line.substr(values_at, comma - values_at)));
}

// The height of a size line: the text after the line's first comma.
float second_value(std::string_view line) {
    const std::size_t comma = line.find(',');
    return comma == std::string_view::npos
               ? 0.0F
               : static_cast<float>(decimal_prefix(line.substr(comma + 1)));
}

// Every element id whose key "Boxuse" + id + ": " the line holds; ids written other than in
// plain decimal (leading zeros, signs) or beyond 32 bits name no element.
template <class F> void for_each_box_key(std::string_view line, F&& take) {
    // The search resumes one character after each hit, so a rejected key does not hide a later one
    // on the same line.
    for (std::size_t at = line.find(box_key); at != std::string_view::npos;
         at = line.find(box_key, at + 1)) {
        std::size_t end = at + box_key.size();
        while (end < line.size() && line[end] >= '0' && line[end] <= '9') {
            ++end;
        }
        const std::string_view digits = line.substr(at + box_key.size(), end - at - box_key.size());
        // "Boxuse0: " is accepted, but "Boxuse07: " and "Boxuse7x: " are not: the mark must follow
        // the digits directly.
        if (digits.empty() || (digits.size() > 1 && digits.front() == '0') ||
            line.substr(end, value_mark.size()) != value_mark) {
            continue;
        }
        std::uint32_t id = 0;
        const auto [ptr, error] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
        if (error == std::errc() && ptr == digits.data() + digits.size()) {
            take(id);
        }
    }
}

float ratio(float bitmap, float visible) {
    return visible == 0.0F ? 1.0F : bitmap / visible;
}

} // namespace

// A file that cannot be opened gives a default object: both scales are 1 and every box is all 0.
Image_Map_File Image_Map_File::read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {};
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

// A last line without a line end is still taken, and an empty line does not stop the reading.
Image_Map_File Image_Map_File::parse(std::string_view text) {
    Image_Map_File file;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        // The CR is already gone here, so 399 characters plus CR LF still pass. A longer line ends
        // the whole reading, not just itself.
        if (line.size() > max_line_length) {
            break;
        }
        file.take_line(line);
    }
    return file;
}

// The three kinds are tested independently, so one line can set several of them.
void Image_Map_File::take_line(std::string_view line) {
    if (line.find(visible_key) != std::string_view::npos) {
        visible_width_ = first_value(line);
        visible_height_ = second_value(line);
    }
    if (line.find(bitmap_key) != std::string_view::npos) {
        bitmap_width_ = first_value(line);
        bitmap_height_ = second_value(line);
    }
    // The values are found from the line and not from the key's position, so all ids named on one
    // line get the same box.
    for_each_box_key(line, [this, line](std::uint32_t id) {
        const std::string_view values = after_mark(line);
        const std::size_t comma = line.find(',');
        Rect rect;
        const std::size_t values_at = static_cast<std::size_t>(values.data() - line.data());
        if (!values.empty() && (comma == std::string_view::npos || comma >= values_at)) {
            rect.left = integer_prefix(comma == std::string_view::npos
                                           ? values
                                           : line.substr(values_at, comma - values_at));
        }
        rect.top = integer_prefix(comma_field(line, 1));
        rect.right = integer_prefix(comma_field(line, 2));
        // The bottom is what follows the third comma; integer_prefix stops at anything after its
        // digits. "Boxuse12: 10,20" leaves right and bottom at 0.
        const std::size_t second =
            comma == std::string_view::npos ? comma : line.find(',', comma + 1);
        const std::size_t third =
            second == std::string_view::npos ? second : line.find(',', second + 1);
        rect.bottom = third == std::string_view::npos ? 0 : integer_prefix(line.substr(third + 1));
        boxes_[id] = rect;
    });
}

// Both widths start as 1, so with neither size line read the scale is 1. A bitmap width of 320 for
// a visible width of 640 gives 0.5.
float Image_Map_File::scale_x() const {
    return ratio(bitmap_width_, visible_width_);
}

float Image_Map_File::scale_y() const {
    return ratio(bitmap_height_, visible_height_);
}

// An unknown id cannot be told from a box whose stored sides are all 0.
Image_Map_File::Rect Image_Map_File::box(std::uint32_t id) const {
    const auto found = boxes_.find(id);
    return found == boxes_.end() ? Rect{} : found->second;
}

// The limits are tested before the cast, because converting a double outside the range of int is
// undefined. NaN arises from 0 times an infinite scale, for instance. 15 at 0.5 gives 7, and -15
// gives -7.
int Image_Map_File::scaled(int value, float scale) {
    const double product = static_cast<double>(value) * static_cast<double>(scale);
    if (std::isnan(product)) {
        return 0;
    }
    if (product >= static_cast<double>(std::numeric_limits<int>::max())) {
        return std::numeric_limits<int>::max();
    }
    if (product <= static_cast<double>(std::numeric_limits<int>::min())) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(product);
}
