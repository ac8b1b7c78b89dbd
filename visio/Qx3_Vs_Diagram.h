#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The shape records of one diagram from which the Visio generator places its masters and
// connectors: plain numbers and texts taken from a laid-out diagram display, so that the
// generator never sees a drawable. Coordinates are the display's logical units as doubles.

struct Qx3_Vs_Segment {
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
};

struct Qx3_Vs_Point {
    double x = 0;
    double y = 0;
};

// A NUL-terminated text field of 256 characters.
using Qx3_Vs_Name = std::array<char, 256>;

// Copies at most 255 characters of text and terminates.
void set_vs_name(Qx3_Vs_Name& name, std::string_view text);

struct Qx3_Vs_Rect {
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
};

struct Qx3_Vs_Uob {
    Qx3_Vs_Rect rectangle; // left to the generator, which derives it from the segments
    std::uint32_t element_id = 0;
    Qx3_Vs_Name name{};
    std::uint8_t has_decomposition = 0;
    std::int32_t segment_count = 0;
    std::vector<Qx3_Vs_Segment> segments;
};

struct Qx3_Vs_State {
    Qx3_Vs_Rect rectangle; // the state's frame; states have no segments
    std::uint32_t element_id = 0;
    Qx3_Vs_Name name{};
    std::uint8_t has_decomposition = 0;
};

struct Qx3_Vs_Junction {
    Qx3_Vs_Rect rectangle;
    std::uint32_t element_id = 0;
    Qx3_Vs_Name name{};
    std::int32_t junction_type = 0;
    std::int32_t segment_count = 0;
    std::vector<Qx3_Vs_Segment> segments;
};

struct Qx3_Vs_Referent {
    Qx3_Vs_Rect rectangle;
    std::uint32_t element_id = 0;
    Qx3_Vs_Name name{};
    std::int32_t referent_type = 0;
    std::int32_t segment_count = 0;
    std::vector<Qx3_Vs_Segment> segments;
};

// A link, or the connector of an attached referent (empty name).
struct Qx3_Vs_Link {
    std::uint32_t element_id = 0;
    Qx3_Vs_Name name{};
    std::uint32_t from_element_id = 0;
    std::uint32_t to_element_id = 0;
    std::int32_t point_count = 0;
    std::vector<Qx3_Vs_Point> points;
};

struct Qx3_Vs_Lane {
    std::uint32_t element_id = 0;
    Qx3_Vs_Name name{};
    std::int32_t point_count = 0;
    std::vector<Qx3_Vs_Point> points;
};

// The drawing record of a diagram. The caller fills id and name; the display fills the rest,
// every array holding exactly its count of records.
struct Qx3_Vs_Diagram {
    std::uint32_t diagram_id = 0;
    Qx3_Vs_Name diagram_name{};
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t uob_count = 0;
    std::vector<Qx3_Vs_Uob> uobs;
    std::int32_t state_count = 0;
    std::vector<Qx3_Vs_State> states;
    std::int32_t junction_count = 0;
    std::vector<Qx3_Vs_Junction> junctions;
    std::int32_t referent_count = 0;
    std::vector<Qx3_Vs_Referent> referents;
    std::int32_t link_count = 0;
    std::vector<Qx3_Vs_Link> links;
    std::int32_t lane_count = 0;
    std::vector<Qx3_Vs_Lane> lanes;
};
