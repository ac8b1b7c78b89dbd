#include "publish/vrml/Vrml_Widget.h"

#include "model/Qx_Font_Info.h"
#include "model/Qx_Resource_Text.h"
#include "publish/vrml/Vrml_Writer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

namespace vrml_text {

std::string number(float value) {
    char buffer[32];
    const int n = std::snprintf(buffer, sizeof buffer, "%g", static_cast<double>(value));
    return std::string(buffer, static_cast<std::size_t>(std::max(n, 0)));
}

std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
        }
        out += c;
    }
    out += '"';
    return out;
}

} // namespace vrml_text

namespace {

using vrml_text::eol;
using vrml_text::number;
using vrml_text::quoted;

std::ostream& at(std::ostream& out, int indent) {
    return out << indent_blanks(indent);
}

} // namespace

Vrml_Color Vrml_Color::from_rgb_bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    constexpr long double per_byte = 0.00392156862745098L;
    return {static_cast<float>(r * per_byte), static_cast<float>(g * per_byte),
            static_cast<float>(b * per_byte)};
}

void Vrml_Widget::write(std::ostream& out, int indent) const {
    write_open(out, indent);
    write_fields(out, indent + 2);
    write_close(out, indent);
}

void Vrml_Widget::write_open(std::ostream& out, int indent) const {
    at(out, indent);
    if (!name.empty()) {
        out << "DEF " << name << ' ';
    }
    out << node_type() << " {" << eol;
}

void Vrml_Widget::write_close(std::ostream& out, int indent) const {
    at(out, indent) << '}' << eol;
}

void Vrml_Group_Node::write_fields(std::ostream& /*out*/, int /*indent*/) const {}

void Vrml_Anchor::write_open(std::ostream& out, int indent) const {
    Vrml_Widget::write_open(out, indent);
    at(out, indent + 2) << "name " << quoted(url) << eol;
    if (!description.empty()) {
        at(out, indent + 2) << "description " << quoted(description) << eol;
    }
}

void Vrml_Rotate::set_angle_degrees(int degrees) {
    angle = static_cast<float>(degrees * 0.017453292519943295);
}

void Vrml_Rotate::write_fields(std::ostream& out, int indent) const {
    at(out, indent) << "rotation ";
    for (const std::int32_t bit : {axis_x, axis_y, axis_z}) {
        out << ((axis & bit) != 0 ? "1" : "0") << ' ';
    }
    out << number(angle) << eol;
}

void Vrml_Translate::write_fields(std::ostream& out, int indent) const {
    at(out, indent) << "translation " << number(x) << ' ' << number(y) << ' ' << number(z) << eol;
}

void Vrml_Info::write_fields(std::ostream& out, int indent) const {
    at(out, indent) << "string " << quoted(value) << eol;
}

void Vrml_Material::write_fields(std::ostream& out, int indent) const {
    at(out, indent) << "diffuseColor " << number(diffuse.red) << ' ' << number(diffuse.green) << ' '
                    << number(diffuse.blue) << ' ' << eol;
}

void Vrml_Cylinder::write_fields(std::ostream& out, int indent) const {
    at(out, indent) << "radius " << number(radius) << eol;
    at(out, indent) << "height " << number(height) << eol;
    if (parts == all) {
        return;
    }
    std::string names;
    for (const auto& [bit, word] : {std::pair{top, "TOP"}, {bottom, "BOTTOM"}, {sides, "SIDES"}}) {
        if ((parts & bit) != 0) {
            names += names.empty() ? "" : " | ";
            names += word;
        }
    }
    at(out, indent) << "parts (" << names << ')' << eol;
}

Vrml_Text::Vrml_Text(std::string_view text) {
    if (!text.empty()) {
        lines.append(new std::string(text));
    }
}

void Vrml_Text::set_alignment(int code) {
    justification = none;
    if ((code & 2) != 0) {
        justification = right;
    } else if ((code & 8) != 0) {
        justification = center;
    }
}

void Vrml_Text::write_fields(std::ostream& out, int indent) const {
    if (lines.count() == 0) {
        at(out, indent) << "string \"\"" << eol;
    } else if (lines.count() == 1) {
        at(out, indent) << "string " << quoted(*lines.head()->item) << eol;
    } else {
        at(out, indent) << "string [" << eol;
        for (const W_TNode<std::string>* node = lines.head(); node != nullptr; node = node->next) {
            at(out, indent + 2) << quoted(*node->item) << (node->next != nullptr ? "," : "") << eol;
        }
        at(out, indent) << ']' << eol;
    }
    if (justification == right) {
        at(out, indent) << "justification RIGHT" << eol;
    } else if (justification == center) {
        at(out, indent) << "justification CENTER" << eol;
    }
    if (spacing != 1.0F) {
        at(out, indent) << "spacing " << number(spacing) << eol;
    }
}

void Vrml_Font_Style::set_from_font(const Qx_Font_Info& font) {
    size = std::floor(static_cast<float>(font.size) * Vrml_Writer::scale);
    style = 0;
    if ((font.format & Qx_Font_Info::bold) != 0) {
        style |= bold;
    }
    if ((font.format & Qx_Font_Info::italic) != 0) {
        style |= italic;
    }
    std::string face = font.face;
    std::transform(face.begin(), face.end(), face.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    family = face.find("helv") != std::string::npos || face.find("arial") != std::string::npos
                 ? sans
                 : serif;
}

void Vrml_Font_Style::write_fields(std::ostream& out, int indent) const {
    at(out, indent) << "family " << (family == sans ? "SANS" : "SERIF") << eol;
    const char* word = "NONE";
    if (style == (bold | italic)) {
        word = "(BOLD | ITALIC)";
    } else if (style == bold) {
        word = "BOLD";
    } else if (style == italic) {
        word = "ITALIC";
    }
    at(out, indent) << "style " << word << eol;
    at(out, indent) << "size " << number(size) << eol;
}
