#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

// The in-memory drawing behind the automation objects: documents of masters and pages, pages
// of shapes and connects, shapes as sheets of cells. The automation handles (Visio_Objects.h)
// share these records; the drawing file writer and reader (Vdx_Writer.h, Vdx_Reader.h) turn a
// document into its XML drawing file and back. Lengths are kept in inches; texts are the
// program's Windows-1252 bytes.
namespace visio {

// Units codes of Cell results.
inline constexpr int units_inches = 65;
inline constexpr int units_millimetres = 70;
inline constexpr double millimetres_per_inch = 25.4;

// Section of a shape's first geometry; its row 0 is the component row, rows 1.. the vertices.
inline constexpr int section_first_geometry = 10;
// Row tags AddRows accepts: a line-to vertex (the only kind a connector bends with).
inline constexpr int row_tag_line_to = 139;
// AddRows' row argument for "after the last row".
inline constexpr int row_after_last = -2;
// CharProps index of the character size, in points.
inline constexpr int char_prop_size = 7;
inline constexpr double points_per_inch = 72.0;

// The named cells a sheet may have, in the order the file writes them; each belongs to one
// section element of the file.
enum class Cell_Id : std::uint8_t {
    // XForm
    pin_x,
    pin_y,
    width,
    height,
    loc_pin_x,
    loc_pin_y,
    flip_x,
    flip_y,
    // XForm1D (connectors and lines)
    begin_x,
    begin_y,
    end_x,
    end_y,
    // Fill
    shdw_pattern,
    // Line
    line_pattern,
    end_arrow, // the arrowhead at a line's end: 0 none, else the drawing program's style number
    // PageProps (page sheets)
    page_width,
    page_height,
    drawing_size_type,
    drawing_scale_type,
    count
};
inline constexpr std::size_t cell_id_count = static_cast<std::size_t>(Cell_Id::count);

struct Cell_Info {
    const char* name;    // the cell's name in Cells() and its element name in the file
    const char* section; // the element of the file that holds it
};
const Cell_Info& cell_info(Cell_Id id);
// The cell of that name, false for a name no sheet has.
bool cell_id_of(std::string_view name, Cell_Id& out);

enum class Sheet_Kind : std::uint8_t { shape_2d, shape_1d, page };

// Whether a sheet of that kind has the cell.
bool sheet_has(Sheet_Kind kind, Cell_Id id);

struct Cell_Data {
    double value = 0;    // inches for lengths
    std::string formula; // empty when the value was set directly
    int units = units_inches;
};

// One vertex row of a geometry section, or one connection point.
struct Xy_Row {
    Cell_Data x;
    Cell_Data y;
};

struct Geometry {
    bool no_fill = false;
    std::vector<Xy_Row> vertices; // first a move-to, then line-tos
};

struct Sheet {
    Sheet_Kind kind = Sheet_Kind::shape_2d;
    std::array<Cell_Data, cell_id_count> cells{};
    std::vector<Geometry> geometry;
    std::vector<Xy_Row> connections;
    int char_size = 0; // points; 0 when never set
};

// A sheet of the kind with every cell it has at its default.
Sheet make_sheet(Sheet_Kind kind);

struct Shape_Data {
    int id = 0;         // unique on its page, from 1
    int master_id = -1; // the document master it was dropped from, -1 for none
    std::string name;
    std::string text;
    Sheet sheet;
};

// to_connection of a connector end glued to the whole shape (the drawing program's dynamic
// glue) rather than to one of its connection points.
inline constexpr int connect_whole_shape = -1;

struct Connect_Data {
    int from_sheet = 0; // the connector shape
    Cell_Id from_cell = Cell_Id::begin_x;
    int to_sheet = 0;      // the shape glued to
    int to_connection = 0; // index of the connection row of the shape glued to, or
                           // connect_whole_shape
};

struct Page_Data {
    int id = 0;
    std::string name;
    Sheet page_sheet = make_sheet(Sheet_Kind::page);
    std::deque<Shape_Data> shapes; // in drawing order; a deque, so adding moves none
    // Hash tables, looked up for every shape a drawing is built or read with, never walked.
    std::unordered_map<int, std::size_t> index_of_id; // shape id -> position in shapes
    std::unordered_map<std::string, int> id_of_name;  // first shape of each name -> id
    std::unordered_map<std::string, int> name_count;  // how many shapes bear each name
    std::vector<Connect_Data> connects;
    // connector end (shape id, begin_x or end_x) -> position in connects; an end is glued once
    std::map<std::pair<int, Cell_Id>, std::size_t> connect_of_end;
    int next_shape_id = 1;

    Shape_Data* shape(int shape_id);
    // Adds a shape with the next id and answers it.
    Shape_Data& add_shape();
    // Renames a shape of this page, keeping the name index right.
    void set_shape_name(Shape_Data& shape, std::string new_name);
    // Glues a connector end as the connect says: replaces the end's connect in place, or adds it
    // after the others.
    void set_connect(const Connect_Data& connect);
    bool end_glued(int from_sheet, Cell_Id from_cell) const;
    void rebuild_indexes();
};

struct Master_Data {
    int id = 0;
    std::string name;
    Shape_Data shape;
};

struct Document_Data {
    std::string path; // the full path it was read from or saved to; empty when new
    std::string name; // the file name part, or "Drawing<n>" for a new drawing
    std::vector<Master_Data> masters;
    std::vector<std::shared_ptr<Page_Data>> pages;
    int next_master_id = 0;
    int next_page_id = 0;

    const Master_Data* master(int master_id) const;
    const Master_Data* master_named(std::string_view name) const;
};

// Recomputes a sheet's formula cells, its derived connector frame and its rows. Answers
// false when a formula cannot be evaluated (its cell keeps its last value).
bool recalculate(Sheet& sheet);

} // namespace visio
