#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class UI3_Visio_Options;
struct Qx3_Vs_Diagram;
struct Qx3_Vs_Doc;
struct Visio_Import_Map;

namespace visio {
class Pages;
class Shapes;
} // namespace visio

// The drawing reader of a Visio import: copies each page of a drawing into a Qx3_Vs_Diagram
// through the import map (master -> element kind), numbers the page and its elements, reads
// texts and referent texts, and resolves connectors, referents and implicit fan junctions
// (Qx3_Visio_Resolve.h). No positions, sizes or formats are read.
//
// Numbering: every page and element record gets a positive number from the page's running
// next_number; a page starts one past the previous page's final number (the first at 1). A
// record whose shape name begins with digits spelling a number above next_number takes that
// number (next_number jumps to it), so shapes named by number keep rising numbers; otherwise,
// and when the digits exceed 32 bits, it takes the next number. A page whose numbers reach the
// largest 32-bit number refuses the whole drawing (bad_drawing): its later records, and the
// pages after it, would have no number left.
//
// Each entry operation attaches to the drawing program on its own and quits it before it
// answers only when it started it: a drawing program the user had running keeps going.

inline constexpr std::size_t vs_text_limit = 100;
inline constexpr std::size_t vs_kind_limit = 50;

// What the reader makes of a master's kind text: the first of these words it contains.
enum class Vs_Category : std::uint8_t { none, uob, state, junction, referent, link };
struct Vs_Kind {
    Vs_Category category = Vs_Category::none;
    std::int32_t code = 0; // junction kind 0..4, or referent kind 0, 2, 3
};
Vs_Kind classify_kind_text(std::string_view kind_text);

// The kind text of the first pair line whose master part (before the first map separator)
// contains master; kind_text is left as it was when no line does. Lines without the separator
// are skipped. Kind texts are cut to vs_kind_limit characters.
void lookup_element_kind(const Visio_Import_Map& map, std::string_view master,
                         std::string& kind_text);

// Work lists of one page: the 1-based shape indexes of each category in the order met, the
// kind codes beside the junctions and referents, and an index from a shape index to its place.
struct Vs_Page_Work {
    std::vector<int> uob_shapes;
    std::vector<int> state_shapes;
    std::vector<int> junction_shapes;
    std::vector<int> referent_shapes;
    std::vector<int> link_shapes;
    std::vector<std::int32_t> junction_kinds;
    std::vector<std::int32_t> referent_kinds;
    struct Place {
        Vs_Category category;
        std::size_t position;
    };
    std::unordered_map<int, Place> places;

    void clear();
};

// Statuses are those of the automation layer (visio::Status); failure is the message for the
// user, naming the file (and, for a refused drawing, the line).

// The masters of the drawing named by import_file that no pair line names; fills
// unmapped_count and unmapped_names and answers the count (0 on any failure, with status).
std::int32_t count_unmapped_masters(const UI3_Visio_Options& options, Visio_Import_Map& map,
                                    int& status, std::string& failure);

// Reads the drawing named by import_file. A drawing that cannot be had (no drawing program, a
// file that cannot be opened or read, no pages, numbers that run out) answers its status and
// failure and leaves doc untouched. A page or its shapes that cannot be had ends the reading
// there: the pages before it are complete, it and the later pages stay empty records, the
// document-wide referent passes are not run, and the failing status is answered with doc
// filled so far.
[[nodiscard]] int read_visio_document(const UI3_Visio_Options& options, const Visio_Import_Map& map,
                                      Qx3_Vs_Doc& doc, std::string& failure);

// The page loop and the document-wide passes.
[[nodiscard]] int read_document_pages(visio::Pages& pages, const Visio_Import_Map& map,
                                      Qx3_Vs_Doc& doc, std::string& failure);

// Fills master_count and stencil_masters with the masters of the stencil named by
// stencil_file; an empty list when it cannot be had.
[[nodiscard]] int list_stencil_masters(const UI3_Visio_Options& options, Visio_Import_Map& map,
                                       std::string& failure);

// One page's passes (exposed for the tests).
void classify_page_shapes(const Visio_Import_Map& map, visio::Shapes& shapes, Qx3_Vs_Diagram& page,
                          Vs_Page_Work& work);
void read_uob_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const std::vector<int>& list);
void read_state_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const std::vector<int>& list);
void read_link_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const std::vector<int>& list);
void read_junction_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page,
                           const std::vector<int>& list);
void read_referent_records(visio::Shapes& shapes, Qx3_Vs_Diagram& page,
                           const std::vector<int>& list, const std::vector<std::int32_t>& kinds);

// The numbering rule: the next number of the page, or the number a shape name spells.
std::int32_t take_next_number(Qx3_Vs_Diagram& page);
std::int32_t number_for_shape_name(Qx3_Vs_Diagram& page, std::string_view shape_name);

// Referent text rules: the target kind by the text's first word (1 process, 2 process flow,
// 3 object, 4 OSTN, 5 note, 0 none) and the target name after the first '/', blanks skipped.
std::int32_t referent_target_kind(std::string_view text);
std::string referent_target_name(std::string_view text);
