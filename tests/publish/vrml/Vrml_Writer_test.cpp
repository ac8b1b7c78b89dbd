/*
 * Checks the text each VRML node writes and how the writer nests nodes. Nodes are built by hand,
 * written through written() at a chosen indentation and compared with CR LF read as a plain line
 * end. The font test and the group test go beyond single nodes: one depends on the scale shared by
 * the whole program and restores it through a guard, the other runs the writer on a stream through
 * its header, groups and text.
 */
#include "model/Qx_Font_Info.h"
#include "model/Qx_Text_Buffer.h"
#include "publish/vrml/Vrml_Widget.h"
#include "publish/vrml/Vrml_Writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace {

// The lines written, CR LF taken as the line end.
std::string text_of(const std::string& text) {
    // Only a CR LF pair is turned into LF. A lone CR stays in the text, so a wrong line end shows
    // up in the comparison.
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lines += '\n';
            ++i;
        } else {
            lines += text[i];
        }
    }
    return lines;
}

std::string written(const Vrml_Widget& node, int indent = 0) {
    Qx_Text_Buffer out;
    node.write(out, indent);
    return text_of(std::string(out.view()));
}

// Puts the shared scale back when the test's scope ends, also when the test is left early.
struct Scale_Guard {
    Scale_Guard() : kept(Vrml_Writer::scale) {}
    ~Scale_Guard() { Vrml_Writer::set_scale(kept); }
    float kept;
};

TEST(Vrml_Writer_test, NodesWriteTheirOpenFieldAndCloseLines) {
    Vrml_Separator separator;
    Vrml_Anchor anchor;
    anchor.url = "d7.wrl";
    anchor.description = "View \"this\" one.";
    // The constructor takes the axes as flags, which print as 1 0 1. The angle given later in
    // degrees is written in radians: 180 becomes 3.14159.
    Vrml_Rotate rotate(Vrml_Rotate::axis_x | Vrml_Rotate::axis_z, 0.0F);
    rotate.set_angle_degrees(180);
    rotate.name = "Turn";
    Vrml_Translate translate(0.0F, 25.0F, -0.6F);
    Vrml_Info info;
    // The blank belongs to the name, so two blanks stand before Info in the output.
    info.name = "BackgroundColor ";
    info.value = "1 1 1";
    Vrml_Material material;
    // Bytes are divided by 255: 128 becomes 0.501961.
    material.diffuse = Vrml_Color::from_rgb_bytes(255, 0, 128);
    Vrml_Cylinder ring;
    ring.radius = 15.0F;
    ring.height = 10.0F;
    ring.parts = Vrml_Cylinder::sides;
    // Radius and height are left alone here, which shows the defaults of 1 and 2.
    Vrml_Cylinder two_parts;
    two_parts.parts = Vrml_Cylinder::top | Vrml_Cylinder::sides;
    Vrml_Cylinder tube;
    tube.radius = 2.4F;
    tube.height = 40.0F;
    // The table holds references, so the nodes above must outlive it.
    struct Case {
        const char* what;
        const Vrml_Widget& node;
        std::string expected;
    };
    const Case cases[] = {
        {"unnamed separator", separator, "Separator  {\n}\n"},
        {"anchor with an escaped description", anchor,
         "WWWAnchor  {\n  name \"d7.wrl\"\n  description \"View \\\"this\\\" one.\"\n}\n"},
        {"named rotation about two axes", rotate,
         "DEF Turn Rotation  {\n  rotation 1 0 1 3.14159\n}\n"},
        {"translation", translate, "Translation  {\n  translation 0 25 -0.6\n}\n"},
        {"info named with its own blank", info,
         "DEF BackgroundColor  Info  {\n  string \"1 1 1\"\n}\n"},
        {"material, the line ending in a blank", material,
         "Material  {\n  diffuseColor 1 0 0.501961 \n}\n"},
        {"ring", ring, "Cylinder  {\n  radius 15\n  height 10\n  parts (SIDES)\n}\n"},
        {"two parts", two_parts, "Cylinder  {\n  radius 1\n  height 2\n  parts (TOP | SIDES)\n}\n"},
        {"all parts write no parts line", tube, "Cylinder  {\n  radius 2.4\n  height 40\n}\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(written(c.node), c.expected) << c.what;
    }
    // The indentation is a count of blanks, not of nesting levels.
    EXPECT_EQ(written(separator, 4), "    Separator  {\n    }\n");
    EXPECT_EQ(written(separator, 150),
              std::string(100, ' ') + "Separator  {\n" + std::string(100, ' ') + "}\n")
        << "indentation stops at 100 blanks";
}

TEST(Vrml_Writer_test, NumbersAsTheGeneralFormWritesThem) {
    // The values cover both zeros, halves, numbers around the six digits %g keeps, and both
    // exponent forms: 1234567 is written as 1.23457e+06 and 1e-5 as 1e-05.
    for (const float value :
         {0.0F,       -0.0F,       1.0F,       -1.0F,      0.5F,      -0.5F,       25.0F,
          -0.6F,      65.5F,       -15.5F,     99999.5F,   100000.5F, 123456.0F,   999999.0F,
          1234567.0F, 3.14159265F, 1.3333334F, 13.333333F, 1e-5F,     0.00392157F, 2.4F}) {
        // Ample room, as the longest forms are like -1.23457e+06, 12 characters and the end byte.
        char expected[32];
        std::snprintf(expected, sizeof expected, "%g", static_cast<double>(value));
        EXPECT_EQ(vrml_text::number(value), expected) << value;
    }
}

TEST(Vrml_Writer_test, TextNodesByLineCountJustificationAndSpacing) {
    // A text without lines still writes one empty string.
    Vrml_Text none;
    Vrml_Text one("Take \\ Order");
    // Alignment 8 writes CENTER and 2 writes RIGHT, while 1 writes no justification line at all.
    one.set_alignment(8);
    Vrml_Text three;
    // More than one line switches the field to a bracketed list, with a comma after each line but
    // the last.
    for (const char* line : {"a", "b", "c"}) {
        three.lines.append(new std::string(line));
    }
    three.set_alignment(2);
    three.spacing = 0.75F;
    Vrml_Text left("x");
    left.set_alignment(1);
    EXPECT_EQ(written(none), "AsciiText  {\n  string \"\"\n}\n");
    EXPECT_EQ(written(one),
              "AsciiText  {\n  string \"Take \\\\ Order\"\n  justification CENTER\n}\n");
    EXPECT_EQ(written(three), "AsciiText  {\n  string [\n    \"a\",\n    \"b\",\n    \"c\"\n  ]\n"
                              "  justification RIGHT\n  spacing 0.75\n}\n");
    EXPECT_EQ(written(left), "AsciiText  {\n  string \"x\"\n}\n");
}

TEST(Vrml_Writer_test, FontStyleFromFontFaceStyleAndScale) {
    Scale_Guard guard;
    struct Case {
        const char* face;
        std::uint32_t format;
        int points;
        float scale;
        std::string expected;
    };
    // The face decides the family: Arial Narrow and Helvetica give SANS, but MS Sans Serif gives
    // SERIF in spite of its name. Underline has no word in the output. The size is points times
    // scale as a whole number: 10 times 1.3333334 is written as 13, and 12 times 0.5 as 6.
    const Case cases[] = {
        {"Arial Narrow", 0, 10, 1.0F, "family SANS\n  style NONE\n  size 10"},
        {"Helvetica", Qx_Font_Info::bold, 10, 1.3333334F, "family SANS\n  style BOLD\n  size 13"},
        {"MS Sans Serif", Qx_Font_Info::italic, 9, 1.0F, "family SERIF\n  style ITALIC\n  size 9"},
        {"Times New Roman", Qx_Font_Info::bold | Qx_Font_Info::italic | Qx_Font_Info::underline, 12,
         0.5F, "family SERIF\n  style (BOLD | ITALIC)\n  size 6"},
    };
    for (const Case& c : cases) {
        // Set before set_from_font, because the size is worked out from this scale.
        Vrml_Writer::set_scale(c.scale);
        Qx_Font_Info font;
        font.face = c.face;
        font.format = c.format;
        font.size = c.points;
        Vrml_Font_Style style;
        style.set_from_font(font);
        EXPECT_EQ(written(style), "FontStyle  {\n  " + c.expected + "\n}\n") << c.face;
    }
}

TEST(Vrml_Writer_test, GroupsIndentAndTextGroupsTurnTheirTextBack) {
    std::ostringstream out;
    Vrml_Writer writer(out);
    Vrml_Separator group;
    // A close without an open still writes its brace, but the indentation does not go below 0.
    writer.end_group(group);
    EXPECT_EQ(writer.indent, 0) << "closing at 0 stays at 0";
    writer.write_header();
    // The definition must come before the text group, whose USE line refers back to it by name.
    writer.define_screen_rotation();
    writer.begin_group(group);
    // With a null font no FontStyle node is written.
    writer.write_text_group(Vrml_Text("Ship"), nullptr);
    writer.end_group(group);
    // The writer has to be flushed before the stream is read.
    writer.flush();
    EXPECT_EQ(text_of(out.str()),
              "}\n\n#VRML V1.0 ascii\n\n"
              "DEF VgScreenCoordRotate Rotation  {\n  rotation 1 0 0 3.14159\n}\n\n"
              "Separator  {\n"
              "  Separator  {\n"
              "    USE VgScreenCoordRotate\n"
              "    AsciiText  {\n      string \"Ship\"\n    }\n\n"
              "  }\n\n"
              "}\n\n");
}

} // namespace
