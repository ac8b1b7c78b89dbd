/*
 * Draws the kit's cover sheet in one pass on a device context. draw first derives the two scale
 * factors from the printable size and sets the mapping, then sends the rules, tick boxes and
 * labels through small helpers that take design points. The helpers scale by those factors, so
 * nothing may be drawn before they are set. The caller's font and context state are put back at
 * the end.
 */
#include "reports/UI_Kit1_Cover.h"

#include "platform/gdi/Dc.h"

#include <string>

namespace {

// These are 11 by 8.5 inches. At 72 design points an inch that makes the 792 by 612 used for the
// window extent in draw.
constexpr float design_width_mm = 279.4F;
constexpr float design_height_mm = 215.9F;
constexpr const char* cover_face = "Arial";

gdi::Font cover_font(int height) {
    gdi::Font font;
    // The height is used as given, not passed through sy, so unlike the coordinates it does not
    // change with the paper size.
    font.log.height = height;
    font.log.set_face(cover_face);
    return font;
}

} // namespace

int UI_Kit1_Cover::sx(double x) const {
    // The result is cut toward zero, not rounded. On a printable width of 254 mm a_ is about
    // 0.909, so x = 729 gives 662.7 and lands on 662.
    return static_cast<int>(static_cast<float>(x) * a_);
}

int UI_Kit1_Cover::sy(double y) const {
    return static_cast<int>(static_cast<float>(y) * b_);
}

// Design points scaled like the kit form's; the mapping then shrinks them to the page.
void UI_Kit1_Cover::line(double x0, double y0, double x1, double y1) {
    dc_.move_to(sx(x0), sy(y0));
    dc_.line_to(sx(x1), sy(y1));
}

void UI_Kit1_Cover::text_at(double x, double y, std::string_view text) {
    dc_.text_out(sx(x), sy(y), text);
}

void UI_Kit1_Cover::square(double l, double t, double r, double b) {
    dc_.rectangle(sx(l), sy(t), sx(r), sy(b));
}

void UI_Kit1_Cover::heading(double l, double t, double r, double b, std::string_view text) {
    gdi::Rect rect{sx(l), sy(t), sx(r), sy(b)};
    dc_.draw_text(text, rect, gdi::DT_NOPREFIX | gdi::DT_WORDBREAK | gdi::DT_CENTER);
}

void UI_Kit1_Cover::draw() {
    dc_.save_dc();
    const gdi::Font large = cover_font(12);
    const gdi::Font small = cover_font(10);
    a_ = static_cast<float>(dc_.device_caps(gdi::HORZSIZE)) / design_width_mm;
    b_ = static_cast<float>(dc_.device_caps(gdi::VERTSIZE)) / design_height_mm;
    // The order matters: extents take effect only once the isotropic mode is set, and the window
    // extent must come before the viewport extent, because setting the latter makes the mapping
    // adjust it to keep both axes at one scale.
    dc_.set_map_mode(gdi::MM_ISOTROPIC);
    dc_.set_window_ext(sx(792), sy(612));
    dc_.set_viewport_ext(dc_.device_caps(gdi::HORZRES), dc_.device_caps(gdi::VERTRES));
    // The viewport origin counts device units, so the mapping does not act on these values: with
    // a_ at 1, 136.8 becomes 136 pixels.
    dc_.set_viewport_org(sx(136.8), sy(414));
    // Only this call's result is kept, since it is the caller's font; the next call would return
    // the small one.
    const gdi::Font previous = dc_.select_font(small);
    dc_.select_font(large);

    line(0, 0, 729, 0);
    line(729, 0, 729, 504);
    line(729, 504, 0, 504);
    line(0, 504, 0, 0);

    // Log block.
    line(9, 9, 9, 52.2);
    line(23.4, 9, 23.4, 52.2);
    // The rules fall at y = 9, 23.4, 37.8 and 52.2, closing three boxes beside LOG, FILE and
    // AUTHOR. Each label starts 1.8 points below the top of its box.
    for (int i = 0; i < 4; ++i) {
        const float y = 72.0F * (0.125F + 0.2F * static_cast<float>(i));
        line(9, y, 23.4, y);
    }
    text_at(27, 10.8, "LOG");
    text_at(27, 25.2, "FILE");
    text_at(27, 39.6, "AUTHOR");
    text_at(315, 9, "Received  _____________");
    text_at(315, 30.6, "Completed _____________");

    // Document number.
    line(176.4, 9, 176.4, 54);
    line(302.4, 9, 302.4, 54);
    line(176.4, 9, 302.4, 9);
    line(176.4, 54, 302.4, 54);
    text_at(180, 12.6, "DOCUMENT NUMBER");

    // Copying instructions.
    line(473.4, 0, 473.4, 54);
    line(473.4, 54, 729, 54);
    text_at(491.4, 3.6, "COPYING INSTRUCTIONS");
    text_at(491.4, 21.6, "_____ Copies of _____ Pages = _____ Total");
    square(477, 43.2, 484.2, 50.4);
    text_at(491.4, 39.6, "as soon as possible");
    square(606.6, 43.2, 613.8, 50.4);
    text_at(621, 39.6, "by __________");

    // Readers.
    line(9, 52.2, 9, 228.6);
    line(23.4, 52.2, 23.4, 228.6);
    line(306, 66.6, 306, 257.4);
    // Ten rules 18 points apart, from 66.6 to 228.6, where the two vertical lines of this block
    // end.
    for (int i = 0; i < 10; ++i) {
        const float y = 72.0F * (0.925F + 0.25F * static_cast<float>(i));
        line(9, y, 306, y);
    }
    text_at(27, 52.2, "READERS:");

    // Kit cycle grid.
    for (int i = 0; i < 3; ++i) {
        const float fi = static_cast<float>(i);
        const float x1 = 72.0F * (4.375F + 1.125F * fi);
        const float x2 = 72.0F * (6.675F + 1.125F * fi);
        line(x1, 108, x1, 252);
        line(x2, 108, x2, 252);
    }
    // The third table has a single column, from 646.2 to 718.2.
    for (int i = 0; i < 2; ++i) {
        const float x = 72.0F * (8.975F + static_cast<float>(i));
        line(x, 108, x, 252);
    }
    // Nine rules from y = 108 to 252 make eight rows. The x ranges repeat the outer column lines
    // above, so a change to one needs the other.
    for (int i = 0; i < 9; ++i) {
        const float y = 72.0F * (1.5F + 0.25F * static_cast<float>(i));
        line(315, y, 477, y);
        line(480.6, y, 642.6, y);
        line(646.2, y, 718.2, y);
    }
    heading(316.8, 79.2, 388.8, 104.4, "New Kit To Modeler");
    heading(484.2, 79.2, 556.2, 104.4, "Comments To Author");
    heading(649.8, 79.2, 721.8, 104.4, "Response To Reader");
    text_at(405, 90, "Due Back");
    text_at(565.2, 90, "Due Back");

    // Response required.
    text_at(9, 235.8, "RESPONSE REQUIRED");
    dc_.select_font(small);
    square(133.2, 237.6, 140.4, 244.8);
    text_at(144, 235.8, "Fast");
    square(169.2, 237.6, 176.4, 244.8);
    text_at(180, 235.8, "Normal");
    square(216, 237.6, 223.2, 244.8);
    text_at(225, 235.8, "Slow");
    square(259.2, 237.6, 266.4, 244.8);
    text_at(270, 235.8, "None");

    // Contents.
    for (const double x : {9.36, 27.36, 279.36, 306.36}) {
        line(x, 315.504, x, 504);
    }
    // s is in inches: 4.382 * 72 = 315.504, the top of the column lines above. Fourteen rows, A to
    // N, follow in steps of 0.187; the last rule is at about 490.5 and the sheet's frame at 504
    // closes row N.
    float s = 4.382F;
    for (int i = 0; i < 14; ++i) {
        line(9.36, 72.0F * s, 306.36, 72.0F * s);
        text_at(12.96, 72.0F * (s + 0.015F), std::string(1, static_cast<char>('A' + i)));
        s += 0.187F;
    }
    dc_.select_font(large);
    text_at(9.36, 279, "CONTENTS:");
    dc_.select_font(small);
    // This y is 72 * (4.382 + 0.015), the text height of row A, so the cover sheet is the first
    // line of the contents.
    text_at(99, 316.584, "COVERSHEET");
    text_at(9.36, 302.4, "Pg");
    text_at(48.6, 302.4, "Node");
    text_at(135, 302.4, "Title");
    text_at(216, 302.4, "CV Number");
    text_at(279, 302.4, "Status");

    // Comments.
    dc_.select_font(large);
    text_at(320.4, 264.6, "COMMENTS:");
    square(327.6, 286.2, 334.8, 293.4);
    text_at(338.4, 282.6, "UPDATE");
    square(327.6, 304.2, 334.8, 311.4);
    text_at(338.4, 300.6, "REPLACE");
    text_at(417.6, 291.6, "Model File _____ with this kit");

    // Special instructions.
    line(594, 257.4, 594, 504);
    line(306, 257.4, 729, 257.4);
    text_at(597.6, 261, "SPECIAL INSTRUCTIONS");
    square(597.6, 291.6, 604.8, 298.8);
    text_at(612, 288, "no author copy");
    text_at(597.6, 309.6, "_____ extra author copies");

    dc_.select_font(previous);
    dc_.restore_dc();
}
