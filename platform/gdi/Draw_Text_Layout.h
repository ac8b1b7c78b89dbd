#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <string>
#include <string_view>
#include <vector>

namespace gdi {

// Width of a run of text in the font being laid out, in logical units.
class Text_Measure {
public:
    virtual ~Text_Measure() = default;
    virtual int width(std::string_view text) const = 0;
    // The width of every character when they all have the same one; 0 when they differ. The
    // layout then counts characters instead of asking for the width of every run it tries.
    virtual int char_width() const { return 0; }
};

struct Draw_Text_Line {
    std::string text; // as shown: prefixes resolved
    int x = 0;
    int y = 0;
    int width = 0;
    int underline = -1; // index into text of the character a single "&" marks, -1 for none
};

struct Draw_Text_Result {
    std::vector<Draw_Text_Line> lines;
    Rect calc_rect; // the rectangle DT_CALCRECT answers
    int height = 0; // what draw_text answers
};

// The DrawText rules, written once for every back end:
// - lines end at CR LF, LF or a lone CR (not with DT_SINGLELINE);
// - with DT_WORDBREAK a line breaks at blanks before the word that would pass the rectangle's
//   right edge; the blanks at the break are dropped; a word wider than the rectangle stays whole
//   on a line of its own;
// - without DT_NOPREFIX "&&" shows "&" and a single "&" underlines the character after it;
// - DT_CENTER and DT_RIGHT place each line; DT_VCENTER and DT_BOTTOM apply only with
//   DT_SINGLELINE;
// - every line is `line_height` high; DT_CALCRECT gives right = left + widest line and
//   bottom = top + lines * line_height.
// Empty text has no lines; with DT_SINGLELINE it still counts one line's height.
Draw_Text_Result layout_draw_text(std::string_view text, const Rect& rect, unsigned format,
                                  const Text_Measure& measure, int line_height);

// What DT_CALCRECT answers: calc_rect and height of layout_draw_text, without making its lines
// (displays measure every label several times per drawing).
struct Draw_Text_Extent {
    Rect calc_rect;
    int height = 0;
};
Draw_Text_Extent measure_draw_text(std::string_view text, const Rect& rect, unsigned format,
                                   const Text_Measure& measure, int line_height);

} // namespace gdi
