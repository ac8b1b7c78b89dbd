#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

// The shape records of one diagram or drawing page: the generator places its masters and
// connectors from the numbers and texts a laid-out diagram display fills in (so it never sees a
// drawable), and the drawing reader fills the same records from a page for the importer.
// Coordinates are the display's logical units as doubles.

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

// The element records. Both directions share them: the display fills them for the generator
// (numbers are component ids there, texts the first text lines of the drawables), the drawing
// reader from a page (numbers are element numbers of the document's numbering, texts the
// shapes' texts cut to 100 characters). Number 0 names no element.

struct Qx3_Vs_Uob {
    Qx3_Vs_Rect rectangle; // left to the generator, which derives it from the segments
    std::int32_t number = 0;
    Qx3_Vs_Name text{};
    std::uint8_t has_decomposition = 0;
    std::int32_t segment_count = 0;
    std::vector<Qx3_Vs_Segment> segments;
};

struct Qx3_Vs_State {
    Qx3_Vs_Rect rectangle; // the state's frame; states have no segments
    std::int32_t number = 0;
    Qx3_Vs_Name text{};
    std::uint8_t has_decomposition = 0;
};

struct Qx3_Vs_Junction {
    Qx3_Vs_Rect rectangle;
    std::int32_t number = 0;
    Qx3_Vs_Name text{};
    std::int32_t fan_out = 0; // reader: 1 when more than one link leaves it
    std::int32_t kind = 0;    // 0 async AND, 1 sync AND, 2 async OR, 3 sync OR, 4 XOR
    std::int32_t segment_count = 0;
    std::vector<Qx3_Vs_Segment> segments;
};

struct Qx3_Vs_Referent {
    Qx3_Vs_Rect rectangle;
    std::int32_t number = 0;
    Qx3_Vs_Name text{};
    std::int32_t referent_kind = 0; // 0 informational, 1 GoTo, 2 call and wait, 3 and continue
    // Reader only: 0 none, 1 process, 2 process flow, 3 object, 4 OSTN, 5 note.
    std::int32_t target_kind = 0;
    std::int32_t attached_to = 0;   // number of the element a connector attaches it to
    std::int32_t target_number = 0; // number of the referenced element, or of a new one
    Qx3_Vs_Name target_name{};
    std::uint8_t resolved = 0; // 1 when target_number names an element of the page or the page
    std::int32_t segment_count = 0;
    std::vector<Qx3_Vs_Segment> segments;
};

// A link, or the connector of an attached referent (empty text).
struct Qx3_Vs_Link {
    std::int32_t number = 0;
    Qx3_Vs_Name text{};
    std::int32_t is_attachment = 0; // reader: 1 when it starts at a referent that is no GoTo
    std::int32_t from_number = 0;
    std::int32_t to_number = 0;
    std::int32_t point_count = 0;
    std::vector<Qx3_Vs_Point> points;
};

struct Qx3_Vs_Lane {
    std::int32_t number = 0;
    Qx3_Vs_Name label{};
    std::int32_t point_count = 0;
    std::vector<Qx3_Vs_Point> points;
};

// Reader only: a top-level shape of a page that no element record carries, drawn without a
// master (the generator draws a swim lane's divider so) or from a master no pair of the import
// map names: its name (Visio's, empty when it has none), its position in the page's shapes,
// its text and its master's name (empty for none).
struct Qx3_Vs_Unread_Shape {
    std::int32_t index = 0;
    Qx3_Vs_Name name{};
    Qx3_Vs_Name text{};
    Qx3_Vs_Name master{};
};

// The drawing record of a diagram or of a page read from a drawing. For the generator the
// caller fills page_number (the diagram's id) and page_name, the display the size and the
// element arrays, every array holding exactly its count of records. The reader numbers the
// page and its elements from next_number; junction and link records include the implicit fan
// junctions and their links; the importer writes model_diagram_id and appends referent and link
// records behind the reader's (the extra counts). The arrays grow as records are appended.
struct Qx3_Vs_Diagram {
    std::int32_t page_number = 0;
    std::int32_t next_number = 0;
    std::uint32_t model_diagram_id = 0;
    Qx3_Vs_Name page_name{};
    std::int32_t drawing_width = 0;
    std::int32_t drawing_height = 0;
    std::int32_t shape_count = 0;
    std::int32_t uob_count = 0;
    std::vector<Qx3_Vs_Uob> uobs;
    std::int32_t state_count = 0;
    std::vector<Qx3_Vs_State> states;
    std::int32_t junction_count = 0;
    std::vector<Qx3_Vs_Junction> junctions;
    std::int32_t referent_count = 0;
    std::int32_t extra_referent_count = 0;
    std::vector<Qx3_Vs_Referent> referents;
    std::int32_t link_count = 0;
    std::int32_t extra_link_count = 0;
    std::vector<Qx3_Vs_Link> links;
    std::int32_t lane_count = 0;
    std::vector<Qx3_Vs_Lane> lanes;
    std::vector<Qx3_Vs_Unread_Shape> unread_shapes;
};
