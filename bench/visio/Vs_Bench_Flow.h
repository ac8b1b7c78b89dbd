#pragma once

// The generated flows of the Visio benchmarks: drawing data of about `elements` elements, half
// of them process uses in rows of fifty, each linked to the next and bent where a row wraps, and
// after every tenth use a junction of each kind and a referent of each kind in turn.

#include "visio/Qx3_Vs_Diagram.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace vs_bench {

constexpr int smoke_divisor = 20;
constexpr int per_row = 50;
constexpr int extra_every = 10;
constexpr double column_pitch = 40;
constexpr double row_pitch = 40;

inline int scaled(int elements) {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? std::max(20, elements / smoke_divisor)
                                                    : elements;
}

inline std::vector<Qx3_Vs_Segment> outline(double x1, double y1, double x2, double y2) {
    return {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
}

// A flow of about `elements` elements: half of them process uses, the rest links and, after
// every tenth use, a junction and a referent.
inline Qx3_Vs_Diagram make_flow(int elements) {
    Qx3_Vs_Diagram d;
    set_vs_name(d.page_name, "Bench flow");
    const int uses = std::max(2, elements / 2);
    std::uint32_t next_id = 1;
    for (int i = 0; i < uses; ++i) {
        const double x = 10 + column_pitch * (i % per_row);
        const double y = 10 + row_pitch * (i / per_row);
        Qx3_Vs_Uob use;
        use.number = next_id++;
        set_vs_name(use.text, "Process use " + std::to_string(i));
        use.segments = outline(x, y, x + 25, y + 12);
        use.segment_count = 4;
        d.uobs.push_back(std::move(use));
        if (i % extra_every == extra_every - 1) {
            Qx3_Vs_Junction junction;
            junction.number = next_id++;
            junction.kind = (i / extra_every) % 5;
            set_vs_name(junction.text, "& J");
            junction.segments = outline(x + 27, y + 14, x + 31, y + 24);
            junction.segment_count = 4;
            d.junctions.push_back(std::move(junction));
            Qx3_Vs_Referent referent;
            referent.number = next_id++;
            referent.referent_kind = (i / extra_every) % 4;
            set_vs_name(referent.text, "See also");
            referent.segments = outline(x, y + 16, x + 20, y + 24);
            referent.segment_count = 4;
            d.referents.push_back(std::move(referent));
        }
    }
    for (int i = 0; i + 1 < uses; ++i) {
        Qx3_Vs_Link link;
        link.number = next_id++;
        link.from_number = d.uobs[static_cast<std::size_t>(i)].number;
        link.to_number = d.uobs[static_cast<std::size_t>(i) + 1].number;
        const double x = 10 + column_pitch * (i % per_row);
        const double y = 10 + row_pitch * (i / per_row);
        if ((i + 1) % per_row != 0) {
            link.points = {{x + 25, y + 6}, {x + column_pitch, y + 6}};
        } else {
            link.points = {{x + 25, y + 6},
                           {x + 35, y + 6},
                           {x + 35, y + 30},
                           {10, y + 30},
                           {10, y + row_pitch}};
        }
        link.point_count = static_cast<std::int32_t>(link.points.size());
        d.links.push_back(std::move(link));
    }
    d.uob_count = static_cast<std::int32_t>(d.uobs.size());
    d.junction_count = static_cast<std::int32_t>(d.junctions.size());
    d.referent_count = static_cast<std::int32_t>(d.referents.size());
    d.link_count = static_cast<std::int32_t>(d.links.size());
    d.drawing_width = static_cast<std::int32_t>(10 + column_pitch * per_row);
    d.drawing_height = static_cast<std::int32_t>(10 + row_pitch * (uses / per_row + 1));
    return d;
}

} // namespace vs_bench
