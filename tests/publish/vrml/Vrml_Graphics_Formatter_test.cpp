/*
 * Checks the VRML text that single drawing calls produce, given pixel rectangles, line settings
 * and labels. The helper call() builds a formatter on a string stream, sets 96 dots per inch, runs
 * one drawing call and ends the scene, so the expected strings hold just that call's nodes without
 * a scene opening. The opening and the scale have tests of their own that build the formatter
 * directly. Setting the resolution changes a scale shared by the whole program, so the fixture
 * saves it before each test and puts it back afterwards.
 */
#include "publish/vrml/Vrml_Graphics_Formatter.h"
#include "publish/vrml/Vrml_Writer.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// The scene's text with LF line ends.
std::string lf(const std::string& text) {
    std::string out;
    for (char c : text) {
        // A CR is dropped wherever it stands, not just in front of an LF.
        if (c != '\r') {
            out += c;
        }
    }
    return out;
}

class Scene_Calls : public ::testing::Test {
protected:
    void SetUp() override { kept_scale = Vrml_Writer::scale; }
    void TearDown() override { Vrml_Writer::set_scale(kept_scale); }

    // What one drawing call writes, the scene at 96 dots per inch.
    template <class Call> std::string call(Call&& draw) {
        // The scene is ended before the stream is read, so that the text is complete. The
        // resolution has to be set before drawing, since font sizes and text positions depend on
        // the scale it gives.
        std::ostringstream out;
        Vrml_Graphics_Formatter scene(out, "", 0);
        scene.set_resolution(96, 96);
        draw(scene);
        scene.end_scene();
        return lf(out.str());
    }

    // Only red is set, so line(0, 1) is black, for which no Material is written, while line(255,
    // 2) gives diffuseColor 1 0 0.
    static Qx_Line_Info line(std::uint8_t red, std::int32_t width) {
        Qx_Line_Info info;
        info.color.red = red;
        info.width = width;
        return info;
    }

    float kept_scale = 1.0F;
};

TEST_F(Scene_Calls, RingsSitInTheTopLeftSquare) {
    struct Case {
        W_Rect frame;
        const char* translation;
        const char* radius;
    };
    // The shorter side of the frame is the diameter, measured from the top left corner. The first
    // frame is 40 by 30, so the radius is 15 and the centre 115, 215. A side of 31 is halved to 15
    // in whole numbers. The third frame has its right edge left of its left edge: its width of -30
    // is the smaller side, which gives radius -15 and centre 35, -15.
    const Case cases[] = {
        {{100, 200, 140, 230}, "115 215 5", "15"},
        {{0, 0, 31, 40}, "15 15 5", "15"},
        {{50, 0, 20, 40}, "35 -15 5", "-15"},
    };
    for (const Case& c : cases) {
        const std::string text = call([&](auto& s) { s.draw_ellipse(c.frame, line(0, 1)); });
        EXPECT_EQ(text, std::string("Separator  {\n  Translation  {\n    translation ") +
                            c.translation +
                            "\n  }\n\n  USE VgfEllipseRotation\n"
                            "  Cylinder  {\n    radius " +
                            c.radius + "\n    height 10\n    parts (SIDES)\n  }\n\n}\n\n");
    }
}

TEST_F(Scene_Calls, SegmentsAreTubesHorizontalOrElseVertical) {
    W_TList<W_Point_Pair> segments(true);
    // Both ends have y 10, so this is a horizontal tube: length 40, centre x 30, turned by
    // VgfLinkRotation. That its first end is the right one does not make the length negative.
    segments.append(new W_Point_Pair{{50, 10}, {10, 10}});
    // The ends differ in y, so the slant is ignored: the tube stands upright at the first end's x
    // of 0, with length 20 and centre y 10, and needs no rotation.
    segments.append(new W_Point_Pair{{0, 0}, {10, 20}});
    const std::string text = call([&](auto& s) { s.draw_segments(segments, line(255, 2)); });
    EXPECT_EQ(text, "Separator  {\n"
                    "  Material  {\n    diffuseColor 1 0 0 \n  }\n\n"
                    "  Separator  {\n"
                    "    Translation  {\n      translation 30 10 -0.6\n    }\n\n"
                    "    USE VgfLinkRotation\n"
                    "    Cylinder  {\n      radius 2.4\n      height 40\n    }\n\n"
                    "  }\n\n"
                    "  Separator  {\n"
                    "    Translation  {\n      translation 0 10 -0.6\n    }\n\n"
                    "    Cylinder  {\n      radius 2.4\n      height 20\n    }\n\n"
                    "  }\n\n"
                    "}\n\n");
    W_TList<W_Point> one_point(true);
    one_point.append(new W_Point{3, 4});
    EXPECT_EQ(call([&](auto& s) { s.draw_polyline(one_point, line(0, 1)); }), "Separator  {\n}\n\n")
        << "black writes no material; one point no tube";
}

TEST_F(Scene_Calls, TextsWrapToTheirRectangleAndSitOneFontHeightDown) {
    // The blank between words does not count towards the 10 characters, so seven eight just fits
    // and the text makes four lines, which get a spacing line; the three lines of the next text
    // get none. Alignment 8 centres at x 15 and alignment 2 puts the text at the right edge, 30.
    // The y of 13.3333 is 10 points times 96/72.
    const std::string four = call([](auto& s) {
        s.draw_text("one two three four five six seven eight", {0, 0, 30, 80}, 8, false, nullptr);
    });
    EXPECT_NE(four.find("spacing 0.75"), std::string::npos) << four;
    EXPECT_NE(four.find("translation 15 13.3333 0"), std::string::npos) << four;
    EXPECT_NE(four.find("\"one two\""), std::string::npos) << "wrapped at 10 characters: " << four;
    const std::string three = call([](auto& s) {
        s.draw_text("one two three four five", {0, 0, 30, 80}, 2, false, nullptr);
    });
    EXPECT_EQ(three.find("spacing"), std::string::npos) << three;
    EXPECT_NE(three.find("justification RIGHT"), std::string::npos);
    EXPECT_NE(three.find("translation 30 13.3333 0"), std::string::npos) << three;
    // With the flag set to true the same text in the same rectangle stays on one line.
    const std::string single = call([](auto& s) {
        s.draw_text("one two three four five", {0, 0, 30, 80}, 1, true, nullptr);
    });
    EXPECT_NE(single.find("string \"one two three four five\""), std::string::npos) << single;
}

TEST_F(Scene_Calls, DecompositionLabelJustBelowTheElement) {
    // The label ends at the element's right edge, x 90. Its size is 8 points times 96/72, or
    // 10.6667, and its y is the bottom edge 100 plus that size plus 3, or 113.667.
    const std::string text = call([](auto& s) { s.mark_decomposition({10, 60, 90, 100}, 1234); });
    EXPECT_EQ(text, "Separator  {\n"
                    "  WWWAnchor  {\n"
                    "    name \"d1234.wrl\"\n"
                    "    description \"View decomposition of this element.\"\n"
                    "    Translation  {\n      translation 90 113.667 0\n    }\n\n"
                    "    Separator  {\n"
                    "      FontStyle  {\n        family SERIF\n        style NONE\n"
                    "        size 10.6667\n      }\n\n"
                    "      AsciiText  {\n        string \"Decomp\"\n"
                    "        justification RIGHT\n      }\n\n"
                    "    }\n\n"
                    "  }\n\n"
                    "}\n\n");
}

TEST_F(Scene_Calls, SceneOpeningWithAndWithoutAnchors) {
    std::ostringstream bare;
    {
        // An empty index name and a parent id of 0 each mean that there is no such link. The inner
        // block ends the formatter before the stream is read.
        Vrml_Graphics_Formatter scene(bare, "", 0);
        scene.set_resolution(96, 96);
        scene.begin_scene();
    }
    EXPECT_EQ(lf(bare.str()).find("WWWAnchor"), std::string::npos);
    EXPECT_EQ(lf(bare.str()).find("translation 0 25 0"), std::string::npos);
    std::ostringstream both;
    {
        Vrml_Graphics_Formatter scene(both, "index.htm", 77);
        scene.set_resolution(96, 96);
        scene.begin_scene();
    }
    const std::string text = lf(both.str());
    const std::size_t index = text.find("name \"index.htm\"");
    const std::size_t parent = text.find("name \"d77.wrl\"");
    // Both finds are asserted first, because npos is the largest size_t and an absent parent would
    // otherwise pass the order check below.
    ASSERT_NE(index, std::string::npos);
    ASSERT_NE(parent, std::string::npos);
    EXPECT_LT(index, parent);
    EXPECT_NE(text.find("string \"Model Index\""), std::string::npos);
    EXPECT_NE(text.find("size 18.6667"), std::string::npos) << "14 points at the screen's scale";
}

TEST_F(Scene_Calls, ScaleFollowsTheVerticalResolutionWithAFloor) {
    std::ostringstream out;
    Vrml_Graphics_Formatter scene(out, "", 0);
    // The horizontal 300 has no effect: the scale is 96/72, or 1.3333.
    scene.set_resolution(300, 96);
    EXPECT_FLOAT_EQ(Vrml_Writer::scale, 1.3333334F);
    // 20/72 would be about 0.28, so the floor of 0.5 applies.
    scene.set_resolution(96, 20);
    EXPECT_FLOAT_EQ(Vrml_Writer::scale, 0.5F);
}

} // namespace
