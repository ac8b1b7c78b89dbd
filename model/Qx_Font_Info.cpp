/*
 * Turns colour, font and line settings into blocks of tagged text and back. A reader loops over
 * Record::next_block_line, matches the keyword of the line and lets the Record helpers convert the
 * value; a line with no matching keyword is dropped. The font and line readers pass the stream on
 * to the colour reader at its tag, so one stream position carries through both levels. Since lines
 * are matched by keyword, reading does not depend on the order the writers use.
 */
#include "model/Qx_Font_Info.h"

#include "model/Qx_Property_Info_Base.h"
#include "model/Qx_Text_Utils.h"

#include <istream>
#include <ostream>
#include <string>

namespace {

using Record = Qx_Property_Info_Base;

constexpr const char* color_tag = "Qx_Color";
constexpr int prefix_mode = 0;
// Applied before the narrowing cast: a stored 300 becomes 44.
constexpr std::int32_t low_byte = 0xFF;

bool is_key(const char* key, const std::string& line) {
    return match_keyword(key, line.c_str(), prefix_mode);
}

std::uint8_t byte_value(const std::string& line) {
    return static_cast<std::uint8_t>(Record::number_value(Record::value_of(line)) & low_byte);
}

} // namespace

void Qx_Color::read(std::istream& in, const char* tag) {
    std::string line;
    while (Record::next_block_line(in, tag, line)) {
        if (is_key("Red", line)) {
            red = byte_value(line);
        } else if (is_key("Green", line)) {
            green = byte_value(line);
        } else if (is_key("Blue", line)) {
            blue = byte_value(line);
        }
    }
}

void Qx_Color::write(std::ostream& out, std::string_view tag) const {
    out << tag << '\n';
    Record::write_value(out, "Red", red);
    Record::write_value(out, "Green", green);
    Record::write_value(out, "Blue", blue);
    Record::write_end(out, tag);
}

void Qx_Font_Info::read(std::istream& in, const char* tag) {
    std::string line;
    while (Record::next_block_line(in, tag, line)) {
        if (is_key("Face", line)) {
            face = Record::value_of(line);
        } else if (is_key(color_tag, line)) {
            // The loop has already taken the tag line, so the colour reader starts at the first
            // value and takes the block's own end line too; the next pass continues with the
            // font's lines.
            color.read(in, color_tag);
        } else if (is_key("Size", line)) {
            size = Record::number_value(Record::value_of(line));
        } else if (is_key("Format", line)) {
            // A set of bits, hence the unsigned conversion: 5 is bold plus strike_out.
            format = Record::unsigned_value(Record::value_of(line));
        }
    }
}

void Qx_Font_Info::write(std::ostream& out, std::string_view tag) const {
    out << tag << '\n';
    Record::write_value(out, "Face", face);
    Record::write_value(out, "Format", format);
    Record::write_value(out, "Size", size);
    color.write(out, color_tag);
    Record::write_end(out, tag);
}

void Qx_Line_Info::read(std::istream& in, const char* tag) {
    std::string line;
    while (Record::next_block_line(in, tag, line)) {
        if (is_key(color_tag, line)) {
            color.read(in, color_tag);
        } else if (is_key("Width", line)) {
            width = Record::number_value(Record::value_of(line));
        } else if (is_key("Style", line)) {
            style = Record::number_value(Record::value_of(line));
        }
    }
}

void Qx_Line_Info::write(std::ostream& out, std::string_view tag) const {
    out << tag << '\n';
    Record::write_value(out, "Width", width);
    Record::write_value(out, "Style", style);
    color.write(out, color_tag);
    Record::write_end(out, tag);
}
