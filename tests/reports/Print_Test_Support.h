#pragma once

#include "platform/gdi/Metafile.h"

#include <string>
#include <vector>

// The texts a recorded page draws, in drawing order, with where they went: enough to check
// layout without reading the formatter's own arithmetic.
struct Drawn_Text {
    gdi::Dc_Op op;
    int left;
    int top;
    int right;
    int bottom;
    unsigned flags;
    std::string text;
};

inline std::vector<Drawn_Text> drawn_texts(const gdi::Metafile& page) {
    std::vector<Drawn_Text> out;
    for (const gdi::Dc_Record& r : page.records()) {
        if (r.op == gdi::Dc_Op::draw_text || r.op == gdi::Dc_Op::text_out) {
            out.push_back({r.op, r.v[0], r.v[1], r.v[2], r.v[3], r.flags, r.text});
        }
    }
    return out;
}

// One line per call of the display list: the golden form of a page.
std::string describe_page(const gdi::Metafile& page);
