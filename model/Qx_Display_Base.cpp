/*
 * Reads and writes display records as tagged text blocks, one block for each class level. A
 * derived method runs the base's first and then handles its own block, so reading and writing must
 * keep the same order. Each read loop takes lines until next_block_line answers false, and either
 * stores the value after a known key or passes the stream on to the font or line member. Lines
 * with an unknown key are skipped, and a field whose key never comes keeps the value it had.
 */
#include "model/Qx_Display_Base.h"

#include "model/Qx_Text_Utils.h"

#include <istream>
#include <ostream>
#include <string>

namespace {

constexpr const char* font_tag = "Qx_Font_Info";
constexpr const char* line_tag = "Qx_Line_Info";
constexpr int prefix_mode = 0;

bool is_key(const char* key, const std::string& line) {
    // The line carries the value after the key, so only its start can be compared.
    return match_keyword(key, line.c_str(), prefix_mode);
}

} // namespace

Qx_Display_Base::~Qx_Display_Base() = default;

void Qx_Display_Base::read_text(std::istream& in) {
    std::string line;
    while (next_block_line(in, tag, line)) {
        if (is_key(font_tag, line)) {
            // The tag line is already consumed here, so the font reads on from the line after it.
            font.read(in, font_tag);
        } else if (is_key("Enabled", line)) {
            enabled = truth_value(value_of(line));
        }
    }
}

void Qx_Display_Base::write_text(std::ostream& out) const {
    out << tag << '\n';
    write_value(out, "Enabled", truth_text(enabled));
    font.write(out, font_tag);
    write_end(out, tag);
}

Qx_Disp_Link::~Qx_Disp_Link() = default;

void Qx_Disp_Link::read_text(std::istream& in) {
    Qx_Display_Base::read_text(in);
    // Not called line as in the base reader, because that name would hide the member that reads
    // the line block below.
    std::string text;
    while (next_block_line(in, tag, text)) {
        if (is_key(line_tag, text)) {
            line.read(in, line_tag);
        } else if (is_key("Label", text)) {
            label = value_of(text);
        } else if (is_key("Arrow Style", text)) {
            arrow_style = number_value(value_of(text));
        }
    }
}

void Qx_Disp_Link::write_text(std::ostream& out) const {
    Qx_Display_Base::write_text(out);
    out << tag << '\n';
    write_value(out, "Label", label);
    write_value(out, "Arrow Style", arrow_style);
    line.write(out, line_tag);
    write_end(out, tag);
}

Qx_Disp_Linkable::~Qx_Disp_Linkable() = default;

void Qx_Disp_Linkable::read_text(std::istream& in) {
    Qx_Display_Base::read_text(in);
    std::string text;
    // "Name Pos" goes before "Name", which is a prefix of it.
    while (next_block_line(in, tag, text)) {
        if (is_key("Show Bitmap", text)) {
            show_bitmap = truth_value(value_of(text));
        } else if (is_key("Name Pos", text)) {
            name_position = number_value(value_of(text));
        } else if (is_key("Name", text)) {
            name = value_of(text);
        } else if (is_key(line_tag, text)) {
            line.read(in, line_tag);
        }
    }
}

void Qx_Disp_Linkable::write_text(std::ostream& out) const {
    Qx_Display_Base::write_text(out);
    out << tag << '\n';
    write_value(out, "Name", name);
    // Written as a number: a name below its bitmap gives 2, which read_text stores back in
    // name_position.
    write_value(out, "Name Pos", name_position);
    write_value(out, "Show Bitmap", truth_text(show_bitmap));
    line.write(out, line_tag);
    write_end(out, tag);
}
