#include "publish/vrml/Vrml_Widget.h"

#include "model/Qx_Font_Info.h"
#include "publish/vrml/Vrml_Writer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>

namespace vrml_text {

namespace {

// Whole numbers and halves below the sixth digit, which most diagram coordinates are, written
// without the general conversion; false for anything else (and for -0, which prints its sign).
bool append_whole_or_half(std::string& out, float value) {
    if (!std::isfinite(value) || std::fabs(value) >= 1e5F || (value == 0 && std::signbit(value))) {
        return false;
    }
    const float twice = value * 2;
    if (twice != std::trunc(twice)) {
        return false;
    }
    const auto doubled = static_cast<long long>(twice);
    const unsigned long long magnitude = doubled < 0 ? -doubled : doubled;
    std::array<char, 24> buffer{};
    char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude / 2).ptr;
    if (doubled < 0) {
        out += '-';
    }
    out.append(buffer.data(), end);
    if (magnitude % 2 != 0) {
        out.append(".5");
    }
    return true;
}

} // namespace

void append_number(std::string& out, float value) {
    if (append_whole_or_half(out, value)) {
        return;
    }
    std::array<char, 32> buffer{};
    // The general form with six significant digits, as printf's "%g" writes it.
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::general, 6);
    if (error == std::errc()) {
        out.append(buffer.data(), end);
    }
}

void append_indent(std::string& out, int indent) {
    constexpr int indent_cap = 100;
    out.append(static_cast<std::size_t>(std::clamp(indent, 0, indent_cap)), ' ');
}

std::string number(float value) {
    std::string text;
    append_number(text, value);
    return text;
}

void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '"' || text[i] == '\\') {
            out.append(text.substr(start, i - start));
            out += '\\';
            start = i;
        }
    }
    out.append(text.substr(start));
    out += '"';
}

} // namespace vrml_text

namespace {

using vrml_text::append_number;
using vrml_text::append_quoted;
using vrml_text::eol;

std::string& at(std::string& out, int indent) {
    vrml_text::append_indent(out, indent);
    return out;
}

} // namespace

Vrml_Color Vrml_Color::from_rgb_bytes(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    constexpr long double per_byte = 0.00392156862745098L;
    return {static_cast<float>(r * per_byte), static_cast<float>(g * per_byte),
            static_cast<float>(b * per_byte)};
}

void Vrml_Widget::write(std::string& out, int indent) const {
    write_open(out, indent);
    write_fields(out, indent + 2);
    write_close(out, indent);
}

void Vrml_Widget::write_open(std::string& out, int indent) const {
    at(out, indent);
    if (!name.empty()) {
        out.append("DEF ").append(name) += ' ';
    }
    out.append(node_type()).append(" {").append(eol);
}

void Vrml_Widget::write_close(std::string& out, int indent) const {
    at(out, indent).append("}").append(eol);
}

void Vrml_Group_Node::write_fields(std::string& /*out*/, int /*indent*/) const {}

void Vrml_Anchor::write_open(std::string& out, int indent) const {
    Vrml_Widget::write_open(out, indent);
    at(out, indent + 2).append("name ");
    append_quoted(out, url);
    out.append(eol);
    if (!description.empty()) {
        at(out, indent + 2).append("description ");
        append_quoted(out, description);
        out.append(eol);
    }
}

void Vrml_Rotate::set_angle_degrees(int degrees) {
    angle = static_cast<float>(degrees * 0.017453292519943295);
}

void Vrml_Rotate::write_fields(std::string& out, int indent) const {
    at(out, indent).append("rotation ");
    for (const std::int32_t bit : {axis_x, axis_y, axis_z}) {
        out.append((axis & bit) != 0 ? "1 " : "0 ");
    }
    append_number(out, angle);
    out.append(eol);
}

void Vrml_Translate::write_fields(std::string& out, int indent) const {
    at(out, indent).append("translation ");
    append_number(out, x);
    out += ' ';
    append_number(out, y);
    out += ' ';
    append_number(out, z);
    out.append(eol);
}

void Vrml_Info::write_fields(std::string& out, int indent) const {
    at(out, indent).append("string ");
    append_quoted(out, value);
    out.append(eol);
}

void Vrml_Material::write_fields(std::string& out, int indent) const {
    at(out, indent).append("diffuseColor ");
    for (const float component : {diffuse.red, diffuse.green, diffuse.blue}) {
        append_number(out, component);
        out += ' ';
    }
    out.append(eol);
}

void Vrml_Cylinder::write_fields(std::string& out, int indent) const {
    at(out, indent).append("radius ");
    append_number(out, radius);
    out.append(eol);
    at(out, indent).append("height ");
    append_number(out, height);
    out.append(eol);
    if (parts == all) {
        return;
    }
    at(out, indent).append("parts (");
    bool first = true;
    for (const auto& [bit, word] : {std::pair{top, "TOP"}, {bottom, "BOTTOM"}, {sides, "SIDES"}}) {
        if ((parts & bit) != 0) {
            out.append(first ? "" : " | ").append(word);
            first = false;
        }
    }
    out.append(")").append(eol);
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

void Vrml_Text::write_fields(std::string& out, int indent) const {
    if (lines.count() == 0) {
        at(out, indent).append("string \"\"").append(eol);
    } else if (lines.count() == 1) {
        at(out, indent).append("string ");
        append_quoted(out, *lines.head()->item);
        out.append(eol);
    } else {
        at(out, indent).append("string [").append(eol);
        for (const W_TNode<std::string>* node = lines.head(); node != nullptr; node = node->next) {
            append_quoted(at(out, indent + 2), *node->item);
            out.append(node->next != nullptr ? "," : "").append(eol);
        }
        at(out, indent).append("]").append(eol);
    }
    if (justification == right) {
        at(out, indent).append("justification RIGHT").append(eol);
    } else if (justification == center) {
        at(out, indent).append("justification CENTER").append(eol);
    }
    if (spacing != 1.0F) {
        at(out, indent).append("spacing ");
        append_number(out, spacing);
        out.append(eol);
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

void Vrml_Font_Style::write_fields(std::string& out, int indent) const {
    at(out, indent).append("family ").append(family == sans ? "SANS" : "SERIF").append(eol);
    const char* word = "NONE";
    if (style == (bold | italic)) {
        word = "(BOLD | ITALIC)";
    } else if (style == bold) {
        word = "BOLD";
    } else if (style == italic) {
        word = "ITALIC";
    }
    at(out, indent).append("style ").append(word).append(eol);
    at(out, indent).append("size ");
    append_number(out, size);
    out.append(eol);
}
