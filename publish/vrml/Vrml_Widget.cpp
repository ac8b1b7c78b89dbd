/*
 * Turns node objects into VRML 1.0 text appended to a caller's buffer. The base class gives the
 * frame of open line, fields two blanks deeper and close line, and each node class supplies its
 * type word and fields. Group nodes have no fields of their own, since Vrml_Writer calls their
 * open and close steps separately and puts the children in between. Some fields are left out when
 * they hold the VRML default, so the defaults in the classes must stay equal to those of the
 * format.
 */
#include "publish/vrml/Vrml_Widget.h"

#include "model/Qx_Font_Info.h"
#include "platform/common/Ascii_Case.h"
#include "publish/vrml/Vrml_Writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vrml_text {

std::string number(float value) {
    Qx_Text_Buffer text;
    append_number(text, value);
    return std::string(text.view());
}

void append_quoted(Qx_Text_Buffer& out, std::string_view text) {
    out << '"';
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\\') {
            out << text.substr(start, i - start) << '\\';
            // The next run starts at the escaped character itself, so it is still written: a"b
            // goes out as a, a backslash, then "b.
            start = i;
        }
    }
    out << text.substr(start) << '"';
}

} // namespace vrml_text

namespace {

using vrml_text::append_number;
using vrml_text::append_quoted;
using vrml_text::eol;

Qx_Text_Buffer& at(Qx_Text_Buffer& out, int indent) {
    vrml_text::append_indent(out, indent);
    return out;
}

} // namespace

Vrml_Color Vrml_Color::from_rgb_bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    // This is 1/255, so byte 0 gives 0 and byte 255 gives 1 once rounded to float.
    constexpr long double per_byte = 0.00392156862745098L;
    return {static_cast<float>(r * per_byte), static_cast<float>(g * per_byte),
            static_cast<float>(b * per_byte)};
}

void Vrml_Widget::write(Qx_Text_Buffer& out, int indent) const {
    write_open(out, indent);
    write_fields(out, indent + 2);
    write_close(out, indent);
}

void Vrml_Widget::write_open(Qx_Text_Buffer& out, int indent) const {
    at(out, indent);
    // The name goes out unquoted and unescaped, so it must already be a legal VRML name.
    if (!name.empty()) {
        out << "DEF " << name << ' ';
    }
    out << node_type() << " {" << eol;
}

void Vrml_Widget::write_close(Qx_Text_Buffer& out, int indent) const {
    at(out, indent) << "}" << eol;
}

void Vrml_Group_Node::write_fields(Qx_Text_Buffer& /*out*/, int /*indent*/) const {}

void Vrml_Anchor::write_open(Qx_Text_Buffer& out, int indent) const {
    // Vrml_Writer does not call write_fields for a group, so lines added there would be missing
    // from an anchor written with begin_group.
    Vrml_Widget::write_open(out, indent);
    at(out, indent + 2) << "name ";
    append_quoted(out, url);
    out << eol;
    if (!description.empty()) {
        at(out, indent + 2) << "description ";
        append_quoted(out, description);
        out << eol;
    }
}

void Vrml_Rotate::set_angle_degrees(int degrees) {
    // The factor is pi/180, applied in double before the cast: 180 degrees are stored as about
    // 3.14159.
    angle = static_cast<float>(degrees * 0.017453292519943295);
}

void Vrml_Rotate::write_fields(Qx_Text_Buffer& out, int indent) const {
    at(out, indent) << "rotation ";
    // The axis is a set of bits written as a vector in the order x, y, z: 5 gives "1 0 1 ". Each
    // word brings its own blank, so the angle can follow directly.
    for (const std::int32_t bit : {axis_x, axis_y, axis_z}) {
        out << ((axis & bit) != 0 ? "1 " : "0 ");
    }
    append_number(out, angle);
    out << eol;
}

void Vrml_Translate::write_fields(Qx_Text_Buffer& out, int indent) const {
    at(out, indent) << "translation ";
    append_number(out, x);
    out << ' ';
    append_number(out, y);
    out << ' ';
    append_number(out, z);
    out << eol;
}

void Vrml_Info::write_fields(Qx_Text_Buffer& out, int indent) const {
    at(out, indent) << "string ";
    append_quoted(out, value);
    out << eol;
}

void Vrml_Material::write_fields(Qx_Text_Buffer& out, int indent) const {
    at(out, indent) << "diffuseColor ";
    for (const float component : {diffuse.red, diffuse.green, diffuse.blue}) {
        append_number(out, component);
        out << ' ';
    }
    out << eol;
}

void Vrml_Cylinder::write_fields(Qx_Text_Buffer& out, int indent) const {
    at(out, indent) << "radius ";
    append_number(out, radius);
    out << eol;
    at(out, indent) << "height ";
    append_number(out, height);
    out << eol;
    // All parts is the format's default, so the line is needed only for a subset: 5 gives "parts
    // (TOP | SIDES)".
    if (parts == all) {
        return;
    }
    at(out, indent) << "parts (";
    bool first = true;
    for (const auto& [bit, word] : {std::pair{top, "TOP"}, {bottom, "BOTTOM"}, {sides, "SIDES"}}) {
        if ((parts & bit) != 0) {
            out << (first ? "" : " | ") << word;
            first = false;
        }
    }
    out << ")" << eol;
}

Vrml_Text::Vrml_Text(std::string_view text) {
    // An empty text adds no line, and write_fields then writes an empty string for the empty list.
    if (!text.empty()) {
        lines.append(new std::string(text));
    }
}

void Vrml_Text::set_alignment(int code) {
    justification = none;
    // The code is tested by bits, right before centre, so 10 gives right. Code 1 matches neither
    // test and stays none, for which no justification line is written, and left is the format's
    // default.
    if ((code & 2) != 0) {
        justification = right;
    } else if ((code & 8) != 0) {
        justification = center;
    }
}

void Vrml_Text::write_fields(Qx_Text_Buffer& out, int indent) const {
    if (lines.count() == 0) {
        at(out, indent) << "string \"\"" << eol;
    } else if (lines.count() == 1) {
        at(out, indent) << "string ";
        append_quoted(out, *lines.head()->item);
        out << eol;
    } else {
        at(out, indent) << "string [" << eol;
        for (const W_TNode<std::string>* node = lines.head(); node != nullptr; node = node->next) {
            append_quoted(at(out, indent + 2), *node->item);
            // The comma separates the strings, so the last one gets none.
            out << (node->next != nullptr ? "," : "") << eol;
        }
        at(out, indent) << "]" << eol;
    }
    if (justification == right) {
        at(out, indent) << "justification RIGHT" << eol;
    } else if (justification == center) {
        at(out, indent) << "justification CENTER" << eol;
    }
    if (spacing != 1.0F) {
        at(out, indent) << "spacing ";
        append_number(out, spacing);
        out << eol;
    }
}

void Vrml_Font_Style::set_from_font(const Qx_Font_Info& font) {
    // With a scale of 1.5, 11 points give 16.5 and are stored as 16. The scale is read here once,
    // so it must be set before this call; a later change does not reach this node.
    size = std::floor(static_cast<float>(font.size) * Vrml_Writer::scale);
    style = 0;
    if ((font.format & Qx_Font_Info::bold) != 0) {
        style |= bold;
    }
    if ((font.format & Qx_Font_Info::italic) != 0) {
        style |= italic;
    }
    std::string face = font.face;
    std::transform(face.begin(), face.end(), face.begin(), [](char c) { return ascii::lower(c); });
    // The names are searched for anywhere in the lowered face, so "Arial Narrow" is sans too; a
    // face with neither is serif.
    family = face.find("helv") != std::string::npos || face.find("arial") != std::string::npos
                 ? sans
                 : serif;
}

void Vrml_Font_Style::write_fields(Qx_Text_Buffer& out, int indent) const {
    at(out, indent) << "family " << (family == sans ? "SANS" : "SERIF") << eol;
    const char* word = "NONE";
    // The style is compared as a whole, so a value with a bit besides bold and italic is written
    // as NONE.
    if (style == (bold | italic)) {
        word = "(BOLD | ITALIC)";
    } else if (style == bold) {
        word = "BOLD";
    } else if (style == italic) {
        word = "ITALIC";
    }
    at(out, indent) << "style " << word << eol;
    at(out, indent) << "size ";
    append_number(out, size);
    out << eol;
}
