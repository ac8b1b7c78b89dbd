#pragma once

#include "model/Qx_Text_Buffer.h"
#include "model/W_TList.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

struct Qx_Font_Info;

// VRML 1.0 nodes as the diagram scenes use them: each appends itself as text (open line, field
// lines, close line) at an indentation of blanks; a named node is written with "DEF". Numbers
// are written in the default notation (six significant digits), lines end in CR LF. A double
// quote or backslash inside a string gets a backslash before it, as VRML 1.0 reads them.

// A colour of three components in 0..1.
struct Vrml_Color {
    float red = 0.0F;
    float green = 0.0F;
    float blue = 0.0F;

    static Vrml_Color from_rgb_bytes(std::uint8_t red, std::uint8_t green, std::uint8_t blue);
    bool is_black() const { return red == 0.0F && green == 0.0F && blue == 0.0F; }
};

namespace vrml_text {
// Line end of scene files.
inline constexpr std::string_view eol = "\r\n";
// Appends a float in the default notation: general form, six significant digits.
inline void append_number(Qx_Text_Buffer& out, float value) {
    out.put_real(static_cast<double>(value));
}
std::string number(float value);
// Appends indent blanks, at most 100.
inline void append_indent(Qx_Text_Buffer& out, int indent) {
    constexpr int indent_cap = 100;
    out.put_blanks(static_cast<std::size_t>(std::clamp(indent, 0, indent_cap)));
}
// Appends a text between double quotes, with '"' and '\' escaped.
void append_quoted(Qx_Text_Buffer& out, std::string_view text);
} // namespace vrml_text

class Vrml_Widget {
public:
    Vrml_Widget() = default;
    Vrml_Widget(const Vrml_Widget&) = delete;
    Vrml_Widget& operator=(const Vrml_Widget&) = delete;
    virtual ~Vrml_Widget() = default;

    void write(Qx_Text_Buffer& out, int indent) const;
    virtual void write_open(Qx_Text_Buffer& out, int indent) const;
    virtual void write_close(Qx_Text_Buffer& out, int indent) const;
    virtual void write_fields(Qx_Text_Buffer& out, int indent) const = 0;
    // The node's type word with one trailing blank, e.g. "Separator ".
    virtual std::string_view node_type() const = 0;

    std::string name;
};

// Grouping nodes: the node writer writes their children between the open and close lines.
class Vrml_Group_Node : public Vrml_Widget {
public:
    void write_fields(Qx_Text_Buffer& out, int indent) const override;
};

class Vrml_Separator : public Vrml_Group_Node {
public:
    std::string_view node_type() const override { return "Separator "; }
};

class Vrml_Anchor : public Vrml_Group_Node {
public:
    std::string_view node_type() const override { return "WWWAnchor "; }
    // The name and description lines belong to the open line, ahead of the children.
    void write_open(Qx_Text_Buffer& out, int indent) const override;

    std::string url;
    std::string description;
};

class Vrml_Xform_Base : public Vrml_Widget {};

class Vrml_Rotate : public Vrml_Xform_Base {
public:
    static constexpr std::int32_t axis_x = 1;
    static constexpr std::int32_t axis_y = 2;
    static constexpr std::int32_t axis_z = 4;

    Vrml_Rotate(std::int32_t axis_bits, float initial_angle)
        : angle(initial_angle), axis(axis_bits) {}
    std::string_view node_type() const override { return "Rotation "; }
    void write_fields(Qx_Text_Buffer& out, int indent) const override;
    void set_angle_degrees(int degrees);

    float angle; // radians
    std::int32_t axis;
};

class Vrml_Translate : public Vrml_Xform_Base {
public:
    Vrml_Translate(float x_value, float y_value, float z_value)
        : x(x_value), y(y_value), z(z_value) {}
    std::string_view node_type() const override { return "Translation "; }
    void write_fields(Qx_Text_Buffer& out, int indent) const override;

    float x;
    float y;
    float z;
};

class Vrml_Info : public Vrml_Widget {
public:
    std::string_view node_type() const override { return "Info "; }
    void write_fields(Qx_Text_Buffer& out, int indent) const override;

    std::string value;
};

class Vrml_Material : public Vrml_Widget {
public:
    std::string_view node_type() const override { return "Material "; }
    void write_fields(Qx_Text_Buffer& out, int indent) const override;

    Vrml_Color diffuse;
};

class Vrml_Cylinder : public Vrml_Widget {
public:
    static constexpr std::int32_t top = 1;
    static constexpr std::int32_t bottom = 2;
    static constexpr std::int32_t sides = 4;
    static constexpr std::int32_t all = 7;

    std::string_view node_type() const override { return "Cylinder "; }
    void write_fields(Qx_Text_Buffer& out, int indent) const override;

    float radius = 1.0F;
    float height = 2.0F;
    std::int32_t parts = all;
};

class Vrml_Text : public Vrml_Widget {
public:
    static constexpr std::int32_t none = 0;
    static constexpr std::int32_t right = 2;
    static constexpr std::int32_t center = 3;

    // One line holding the text unless it is empty.
    explicit Vrml_Text(std::string_view text = {});
    std::string_view node_type() const override { return "AsciiText "; }
    void write_fields(Qx_Text_Buffer& out, int indent) const override;
    // Alignment codes of the graphics formatter: 1 left, 2 right, 8 centre.
    void set_alignment(int code);

    W_TList<std::string> lines{true};
    std::int32_t justification = none;
    float spacing = 1.0F;
};

class Vrml_Font_Style : public Vrml_Widget {
public:
    static constexpr std::int32_t serif = 0;
    static constexpr std::int32_t sans = 1;
    static constexpr std::int32_t bold = 1;
    static constexpr std::int32_t italic = 2;

    std::string_view node_type() const override { return "FontStyle "; }
    void write_fields(Qx_Text_Buffer& out, int indent) const override;
    // Size from the points at the writers' scale (rounded down), bold and italic from the
    // format, sans for a face naming "helv" or "arial" in any letter case.
    void set_from_font(const Qx_Font_Info& font);

    std::int32_t family = serif;
    std::int32_t style = 0;
    float size = 10.0F;
};
