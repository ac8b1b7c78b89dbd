#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

class UI3_Visio_Options;
struct Qx3_Vs_Diagram;
struct Qx3_Vs_Link;

namespace visio {
class Masters;
class Page;
class Shape;
} // namespace visio

// The drawing steps of the Visio generator: each turns one element record of the drawing data
// into shapes on the target page. Drawing units are taken as millimetres; the page is
// visio_page_margin times the diagram's extent, and page inches grow upward from its bottom:
//   X = x * inches_per_unit,  Y = (height * visio_page_margin - y) * inches_per_unit.
// Box records get their rectangle in page inches (top above bottom), link and lane records
// their points; every shape of a box or link is named with the element's number in decimal,
// by which connectors find their ends again. Each step answers false only where it must stop
// the generation: no master for the element, a failed drop or line, a missing cell of a box.

inline constexpr double visio_page_margin = 1.2;
inline constexpr double inches_per_unit = 0.03937007874015748;

// Master slots of UI3_Visio_Options::master_names.
enum Visio_Master_Slot : int {
    slot_uob_use = 0,
    slot_junction_sync_and = 1,
    slot_junction_async_and = 2,
    slot_junction_sync_or = 3,
    slot_junction_async_or = 4,
    slot_junction_xor = 5,
    slot_referent_info_goto = 6,
    slot_referent_call_wait = 7,
    slot_referent_call_continue = 8,
    slot_state_use = 9,
    slot_process_flow_link = 10,
    slot_ostn_arc = 11,
    slot_none = -1,
};

// Where an element number first occurs, in the order glue_fraction looks: process uses,
// referents, junctions, state uses, then links.
struct Vs_Element_Ref {
    enum class Kind : std::uint8_t { uob, referent, junction, state, link } kind;
    std::size_t index;
};
using Vs_Element_Index = std::map<std::int32_t, Vs_Element_Ref>;
Vs_Element_Index index_elements(const Qx3_Vs_Diagram& drawing);

struct Visio_Shape_Context {
    Qx3_Vs_Diagram& drawing;
    const UI3_Visio_Options& options;
    visio::Page& page;
    visio::Masters& masters;
    // The drawing's elements by number, so that gluing a connector costs no walk; without it
    // the glue looks through the records.
    const Vs_Element_Index* elements = nullptr;
};

[[nodiscard]] bool drop_uob_use(Visio_Shape_Context& context, std::size_t index);
[[nodiscard]] bool drop_state_use(Visio_Shape_Context& context, std::size_t index);
[[nodiscard]] bool drop_junction(Visio_Shape_Context& context, std::size_t index);
[[nodiscard]] bool drop_referent(Visio_Shape_Context& context, std::size_t index);
// True also when the connector's ends, glue or bends stay unset.
[[nodiscard]] bool draw_link(Visio_Shape_Context& context, std::size_t index);
[[nodiscard]] bool draw_lane(Visio_Shape_Context& context, std::size_t index);

// The slot of a junction kind (0 async AND .. 4 XOR) or referent kind (0 .. 3); slot_none for
// a kind outside the tables.
int junction_slot(std::int32_t kind);
int referent_slot(std::int32_t kind);
// The connector slot by the diagram's counts: process uses only, or state uses only.
int link_slot(const Qx3_Vs_Diagram& drawing);

// A junction shape's text: a blank and a line break, then what follows the kind's letter
// ('&' for AND, 'O' for OR, 'X' for XOR) in the element's text, leading white space skipped.
std::string junction_shape_text(std::int32_t kind, std::string_view text);

// The position of a page point relative to the element of that number, from 0 to 1 along one
// axis (0: x, 1: y), in single precision; -1 when no element has the number. An element with
// no extent along the axis gives 0.5.
float glue_fraction(const Qx3_Vs_Diagram& drawing, std::int32_t number, double x, double y,
                    int axis);
// The same through the index of the drawing's elements.
float glue_fraction(const Qx3_Vs_Diagram& drawing, const Vs_Element_Index& elements,
                    std::int32_t number, double x, double y, int axis);

// The first page shape whose name is the number in decimal.
[[nodiscard]] bool find_page_shape(visio::Page& page, std::int32_t number, visio::Shape& out);

// The ratio of a bend row's formula: the point's distance from the begin over the link's span
// on that axis; 0 when the span is 0.
double bend_ratio(double point, double begin, double end);
