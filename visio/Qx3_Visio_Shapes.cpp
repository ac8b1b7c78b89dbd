/*
 * Draws the records of a diagram on a Visio page. Box records and links are converted from drawing
 * units to page inches, matched to a master by their kind and dropped, while lanes are drawn as
 * plain lines. The converted coordinates are written back into the drawing, and each box or link
 * shape is named by its record number. Links depend on both: gluing finds the target shape by that
 * name and works out the glue point from the target's converted rectangle or points. So whatever a
 * link ends at has to be on the page before the link is drawn.
 */
#include "visio/Qx3_Visio_Shapes.h"

#include "options/UI3_Visio_Options.h"
#include "platform/visio/Vdx_Writer.h"
#include "platform/visio/Visio_Objects.h"
#include "visio/Qx3_Vs_Diagram.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

constexpr int kCharSizeProp = 7;
constexpr int kShapeCharSize = 32;
constexpr const char* kShadowFormula = "1";
constexpr const char* kLaneLinePattern = "3";
constexpr int kExistsAnywhere = 1;
// The middle of an axis, used where a position has no extent to be measured against.
constexpr float kNoExtentFraction = 0.5F;

enum class Box_Kind { uob, state, junction, referent };

// Both ends of a connector in page inches. They stay 0 for a link without points.
struct Link_Ends {
    double begin_x = 0;
    double begin_y = 0;
    double end_x = 0;
    double end_y = 0;
};

double page_x(double x) {
    return x * inches_per_unit;
}

// Drawing y grows downward and page y upward, so y is subtracted from the scaled page height. With
// a scaled height of 100 units, y = 30 lands 70 units above the bottom edge, and only then is it
// turned into inches.
double page_y(const Qx3_Vs_Diagram& drawing, double y) {
    return (drawing.drawing_height * visio_page_margin - y) * inches_per_unit;
}

// A record's text up to its terminator, never past the field.
std::string_view text_of(const Qx3_Vs_Name& name) {
    return {name.data(), strnlen(name.data(), name.size())};
}

// Record numbers, link ends and shape names all pass through this cast, so they are compared and
// spelled in the same signed form. A number above the largest signed 32-bit value turns negative
// the same way everywhere.
std::int32_t number_of(std::uint32_t element_id) {
    return static_cast<std::int32_t>(element_id);
}

// How many of a record's array entries to use: its count, bounded by what the array holds.
std::size_t used(std::int32_t count, std::size_t held) {
    // A negative or zero count uses nothing, and a count of 5 over 3 held entries uses 3, so loops
    // bounded by this never index past the array.
    return count <= 0 ? 0 : std::min(static_cast<std::size_t>(count), held);
}

// The page rectangle spanned by an outline's converted segment ends; all 0 without segments.
template <class Record> void to_page_box(const Qx3_Vs_Diagram& drawing, Record& record) {
    // Only the rectangle is written and the segments keep their drawing units, so running this
    // twice on a record gives the same box.
    const std::size_t n = used(record.segment_count, record.segments.size());
    if (n == 0) {
        record.rectangle = {};
        return;
    }
    // The limits start inverted, so the first point replaces all four of them. lowest() is needed
    // for the high side because min() of a double is the smallest positive value.
    double low_x = std::numeric_limits<double>::max();
    double low_y = low_x;
    double high_x = std::numeric_limits<double>::lowest();
    double high_y = high_x;
    for (std::size_t i = 0; i < n; ++i) {
        const Qx3_Vs_Segment& s = record.segments[i];
        for (const auto& [x, y] : {std::pair{s.x1, s.y1}, std::pair{s.x2, s.y2}}) {
            low_x = std::min(low_x, page_x(x));
            high_x = std::max(high_x, page_x(x));
            low_y = std::min(low_y, page_y(drawing, y));
            high_y = std::max(high_y, page_y(drawing, y));
        }
    }
    // The order is left, top, right, bottom. Page y grows upward, so the top is the larger y and
    // top - bottom gives a positive height.
    record.rectangle = {low_x, high_y, high_x, low_y};
}

// State records have no outline to measure, so this overload is chosen over the template and
// converts the rectangle itself. It overwrites its own input: a second call on the same record
// would scale and flip the box again.
void to_page_box(const Qx3_Vs_Diagram& drawing, Qx3_Vs_State& record) {
    const Qx3_Vs_Rect r = record.rectangle;
    record.rectangle = {page_x(r.left), page_y(drawing, r.top), page_x(r.right),
                        page_y(drawing, r.bottom)};
}

// The points a polyline record uses, converted in place.
std::size_t to_page_points(const Qx3_Vs_Diagram& drawing, std::vector<Qx3_Vs_Point>& points,
                           std::int32_t count) {
    // The conversion replaces the drawing coordinates, so it may run only once for each record.
    // Points beyond the used count stay unconverted, and callers must keep to the returned number.
    const std::size_t n = used(count, points.size());
    for (std::size_t i = 0; i < n; ++i) {
        points[i] = {page_x(points[i].x), page_y(drawing, points[i].y)};
    }
    return n;
}

// Answers false for a slot outside the option table or a master name that cannot be fetched. The
// range test has to come first because the slot indexes master_names unchecked.
bool get_master(Visio_Shape_Context& context, int slot, visio::Master& out) {
    if (slot < 0 || slot >= UI3_Visio_Options::kind_count) {
        return false;
    }
    const std::string& name = context.options.master_names[static_cast<std::size_t>(slot)];
    return context.masters.item(name, out) == visio::ok;
}

// What a box shape shows apart from its size. The text is a view into the record's own field, so
// the record must stay in place while this is used.
struct Box_Text {
    Box_Kind kind;
    std::string_view text;
    std::int32_t number;
    bool decomposed;
    // Read only for junctions, where it selects the operator letter to strip from the text.
    std::int32_t junction_kind;
};

// The cells and the characters object are fetched before size, text and name are written, so a
// failed fetch leaves the shape without its number as name, and links cannot find it. Failures of
// the writes themselves are ignored.
bool set_shape_cells(visio::Shape& shape, const Qx3_Vs_Rect& box, const Box_Text& what) {
    visio::Cell width;
    visio::Cell height;
    if (shape.cells("Width", width) != visio::ok || shape.cells("Height", height) != visio::ok) {
        return false;
    }
    visio::Characters characters;
    if (shape.characters(characters) != visio::ok) {
        return false;
    }
    (void)characters.set_char_props(kCharSizeProp, kShapeCharSize);
    visio::Cell shadow;
    if (shape.cells("ShdwPattern", shadow) != visio::ok) {
        return false;
    }
    (void)width.set_result(visio::units_inches, box.right - box.left);
    (void)height.set_result(visio::units_inches, box.top - box.bottom);
    (void)shape.set_text(what.kind == Box_Kind::junction
                             ? junction_shape_text(what.junction_kind, what.text)
                             : std::string(what.text));
    (void)shape.set_name(std::to_string(what.number));
    // Only process and state uses show a decomposition, as a shadow; for the other kinds the flag
    // has no effect.
    if (what.decomposed && (what.kind == Box_Kind::uob || what.kind == Box_Kind::state)) {
        (void)shadow.set_formula(kShadowFormula);
    }
    return true;
}

// The drop point is the centre of the box, and width and height are set afterwards. A false answer
// from the last step leaves the dropped shape on the page.
bool drop_box(Visio_Shape_Context& context, int slot, const Qx3_Vs_Rect& box,
              const Box_Text& what) {
    visio::Master master;
    if (!get_master(context, slot, master)) {
        return false;
    }
    visio::Shape shape;
    if (context.page.drop(master, (box.left + box.right) / 2, (box.top + box.bottom) / 2, shape) !=
        visio::ok) {
        return false;
    }
    return set_shape_cells(shape, box, what);
}

void set_connector_ends(visio::Shape& shape, const Link_Ends& ends) {
    visio::Cell begin_x;
    visio::Cell end_x;
    visio::Cell begin_y;
    visio::Cell end_y;
    // All four cells are fetched before one is written, so a failure leaves the connector as it
    // was dropped instead of moving only one end.
    if (shape.cells("BeginX", begin_x) != visio::ok || shape.cells("EndX", end_x) != visio::ok ||
        shape.cells("BeginY", begin_y) != visio::ok || shape.cells("EndY", end_y) != visio::ok) {
        return;
    }
    (void)begin_x.set_result(visio::units_inches, ends.begin_x);
    (void)end_x.set_result(visio::units_inches, ends.end_x);
    (void)begin_y.set_result(visio::units_inches, ends.begin_y);
    (void)end_y.set_result(visio::units_inches, ends.end_y);
}

void glue_end(visio::Cell& end, const visio::Shape& target, float x_fraction, float y_fraction) {
    // A negative fraction means that no glue point could be worked out. The end then keeps the
    // coordinates it was given earlier.
    if (x_fraction >= 0 && y_fraction >= 0) {
        (void)end.glue_to_pos(target, x_fraction, y_fraction);
    }
}

// Each end is glued on its own: when one target is not on the page, that end stays free and the
// other can still be glued. The glue point is the link end's position as a fraction of the
// target's extent, 0 to 1 on each axis.
void glue_connector(Visio_Shape_Context& context, visio::Shape& shape, const Qx3_Vs_Link& link,
                    const Link_Ends& ends) {
    const Qx3_Vs_Diagram& drawing = context.drawing;
    const std::int32_t from = number_of(link.from_number);
    const std::int32_t to = number_of(link.to_number);
    visio::Shape from_shape;
    visio::Shape to_shape;
    const bool from_found = find_page_shape(context.page, from, from_shape);
    const bool to_found = find_page_shape(context.page, to, to_shape);
    visio::Cell begin;
    visio::Cell end;
    if (shape.cells("BeginX", begin) != visio::ok || shape.cells("EndX", end) != visio::ok) {
        return;
    }
    // The index replaces a search through the record arrays for every fraction. It is optional,
    // and without it the same question is answered by the linear search.
    const auto fraction = [&](std::int32_t number, double x, double y, int axis) {
        return context.elements != nullptr
                   ? glue_fraction(drawing, *context.elements, number, x, y, axis)
                   : glue_fraction(drawing, number, x, y, axis);
    };
    if (from_found) {
        glue_end(begin, from_shape, fraction(from, ends.begin_x, ends.begin_y, 0),
                 fraction(from, ends.begin_x, ends.begin_y, 1));
    }
    if (to_found) {
        glue_end(end, to_shape, fraction(to, ends.end_x, ends.end_y, 0),
                 fraction(to, ends.end_x, ends.end_y, 1));
    }
}

void set_connector_bends(visio::Shape& shape, const std::vector<Qx3_Vs_Point>& points,
                         std::size_t n, const Link_Ends& ends) {
    int rows = 0;
    if (shape.row_count(visio::section_first_geometry, rows) != visio::ok) {
        return;
    }
    // One row of the section is not a point of the path, so the points available are one fewer
    // than the rows. With 3 rows and 4 points, 2 are present and 2 more are added.
    const int have = rows - 1;
    if (static_cast<int>(n) > have) {
        (void)shape.add_rows(visio::section_first_geometry, visio::row_after_last,
                             visio::row_tag_line_to, static_cast<int>(n) - have);
    }
    // Row i holds point i - 1, and only the inner points are written. For 4 points, rows 2 and 3
    // take points[1] and points[2], while the first and last points are left to the connector's
    // own ends.
    for (std::size_t i = 2; i < n; ++i) {
        const int row = static_cast<int>(i);
        bool exists = true;
        if (shape.row_exists(visio::section_first_geometry, row, kExistsAnywhere, exists) ==
                visio::ok &&
            !exists) {
            (void)shape.add_rows(visio::section_first_geometry, visio::row_after_last,
                                 visio::row_tag_line_to, 1);
        }
        // The bend is stored as a share of the connector's width and height, so it scales with the
        // connector. GUARD keeps Visio from replacing the formula when the shape is moved or
        // resized.
        const Qx3_Vs_Point& p = points[i - 1];
        visio::Cell x;
        if (shape.cells_src(visio::section_first_geometry, row, 0, x) != visio::ok) {
            return;
        }
        (void)x.set_formula("GUARD(Width*" +
                            visio::format_number(bend_ratio(p.x, ends.begin_x, ends.end_x)) + ")");
        visio::Cell y;
        if (shape.cells_src(visio::section_first_geometry, row, 1, y) != visio::ok) {
            return;
        }
        (void)y.set_formula("GUARD(Height*" +
                            visio::format_number(bend_ratio(p.y, ends.begin_y, ends.end_y)) + ")");
    }
}

// The position of value between low and high: 3 between 2 and 6 gives 0.25. The result is not
// limited to 0..1, so callers clamp it. The zero test guards the division and answers the middle
// for a box or link without extent.
float axis_fraction(double value, double low, double high) {
    const float span = static_cast<float>(high) - static_cast<float>(low);
    if (span == 0) {
        return kNoExtentFraction;
    }
    return (static_cast<float>(value) - static_cast<float>(low)) / span;
}

// The first record with this number wins. The pointer leads into the vector, so it is valid only
// until that vector grows or is replaced.
template <class Record>
const Qx3_Vs_Rect* box_of(const std::vector<Record>& records, std::int32_t count,
                          std::int32_t number) {
    const std::size_t n = used(count, records.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (number_of(records[i].number) == number) {
            return &records[i].rectangle;
        }
    }
    return nullptr;
}

} // namespace

// Kinds 0 to 4 are the junction codes the records carry; any other value gets slot_none.
int junction_slot(std::int32_t kind) {
    switch (kind) {
    case 0:
        return slot_junction_async_and;
    case 1:
        return slot_junction_sync_and;
    case 2:
        return slot_junction_async_or;
    case 3:
        return slot_junction_sync_or;
    case 4:
        return slot_junction_xor;
    default:
        return slot_none;
    }
}

int referent_slot(std::int32_t kind) {
    switch (kind) {
    // Kinds 0 and 1 share one master, so the two cannot be told apart by shape.
    case 0:
    case 1:
        return slot_referent_info_goto;
    case 2:
        return slot_referent_call_wait;
    case 3:
        return slot_referent_call_continue;
    default:
        return slot_none;
    }
}

// The choice is made for the whole drawing, not for one link: process uses alone give the process
// flow link, states alone the OSTN arc. A drawing with both, or with neither, gets slot_none.
int link_slot(const Qx3_Vs_Diagram& drawing) {
    const bool uobs = drawing.uob_count > 0;
    const bool states = drawing.state_count > 0;
    if (uobs && !states) {
        return slot_process_flow_link;
    }
    if (states && !uobs) {
        return slot_ostn_arc;
    }
    return slot_none;
}

// Removes everything up to and including the first operator letter, and the blanks after it, then
// puts the rest on a second line. Kind 2 with "O J2" gives " \nJ2". When the letter does not
// occur, the text is dropped and only " \n" remains. The search is case-sensitive.
std::string junction_shape_text(std::int32_t kind, std::string_view text) {
    const std::string shape_text = " \n";
    const char letter = kind == 0 || kind == 1 ? '&' : kind == 2 || kind == 3 ? 'O' : 'X';
    std::size_t at = text.find(letter);
    if (at == std::string_view::npos) {
        return shape_text;
    }
    ++at;
    // The cast is required: isspace is undefined for the negative values that a plain char can
    // hold.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    return shape_text + std::string(text.substr(at));
}

// The distance from begin as a share of the span, whichever way the connector runs: begin 4, end 2
// and point 3.5 give 0.25. It exceeds 1 for a bend lying farther from begin than the end does. A
// span of 0 answers 0 to avoid dividing by it.
double bend_ratio(double point, double begin, double end) {
    const double span = std::fabs(end - begin);
    return span == 0 ? 0 : std::fabs(point - begin) / span;
}

namespace {

float box_fraction(const Qx3_Vs_Rect& box, double x, double y, int axis) {
    const float fraction =
        axis == 0 ? axis_fraction(x, box.left, box.right) : axis_fraction(y, box.bottom, box.top);
    return std::clamp(fraction, 0.0F, 1.0F);
}

// A link's first and last points decide: a vertical link is met half way across, a horizontal
// one half way up; a slanted one at 0.
float link_fraction(const Qx3_Vs_Link& link, double x, double y, int axis) {
    const std::size_t points = used(link.point_count, link.points.size());
    // Without points there is nothing to measure, and -1 tells the caller not to glue.
    if (points == 0) {
        return -1;
    }
    const Qx3_Vs_Point first = link.points.front();
    const Qx3_Vs_Point last = link.points[points - 1];
    float fx = 0;
    float fy = 0;
    // On a vertical link the fraction rises from the last point to the first: y = 5 between first
    // 8 and last 4 gives 0.25. On a horizontal one it rises from the first to the last. A link
    // whose ends coincide is taken as vertical and gives the middle on both axes.
    if (first.x == last.x) {
        fx = kNoExtentFraction;
        fy = axis_fraction(y, last.y, first.y);
    } else if (first.y == last.y) {
        fy = kNoExtentFraction;
        fx = axis_fraction(x, first.x, last.x);
    }
    return std::clamp(axis == 0 ? fx : fy, 0.0F, 1.0F);
}

void index_records(Vs_Element_Index& index, const auto& records, std::int32_t count,
                   Vs_Element_Ref::Kind kind) {
    const std::size_t n = used(count, records.size());
    for (std::size_t i = 0; i < n; ++i) {
        index.emplace(number_of(records[i].number), Vs_Element_Ref{kind, i});
    }
}

} // namespace

// The kinds are added in the order in which the linear glue_fraction searches them. The index
// stores positions, not coordinates, so it may be built before the records are converted, but the
// record arrays must not be reordered or shortened while it is in use.
Vs_Element_Index index_elements(const Qx3_Vs_Diagram& drawing) {
    Vs_Element_Index index;
    index_records(index, drawing.uobs, drawing.uob_count, Vs_Element_Ref::Kind::uob);
    index_records(index, drawing.referents, drawing.referent_count, Vs_Element_Ref::Kind::referent);
    index_records(index, drawing.junctions, drawing.junction_count, Vs_Element_Ref::Kind::junction);
    index_records(index, drawing.states, drawing.state_count, Vs_Element_Ref::Kind::state);
    index_records(index, drawing.links, drawing.link_count, Vs_Element_Ref::Kind::link);
    return index;
}

// Boxes are searched before links, each kind only when the ones before it had no match. Answers -1
// when no record has the number.
float glue_fraction(const Qx3_Vs_Diagram& drawing, std::int32_t number, double x, double y,
                    int axis) {
    const Qx3_Vs_Rect* box = box_of(drawing.uobs, drawing.uob_count, number);
    box = box != nullptr ? box : box_of(drawing.referents, drawing.referent_count, number);
    box = box != nullptr ? box : box_of(drawing.junctions, drawing.junction_count, number);
    box = box != nullptr ? box : box_of(drawing.states, drawing.state_count, number);
    if (box != nullptr) {
        return box_fraction(*box, x, y, axis);
    }
    const std::size_t n = used(drawing.link_count, drawing.links.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (number_of(drawing.links[i].number) == number) {
            return link_fraction(drawing.links[i], x, y, axis);
        }
    }
    return -1;
}

float glue_fraction(const Qx3_Vs_Diagram& drawing, const Vs_Element_Index& elements,
                    std::int32_t number, double x, double y, int axis) {
    const auto it = elements.find(number);
    // An unknown number gives -1, the same answer as the linear search, so the end stays unglued.
    if (it == elements.end()) {
        return -1;
    }
    const std::size_t i = it->second.index;
    switch (it->second.kind) {
    case Vs_Element_Ref::Kind::uob:
        return box_fraction(drawing.uobs[i].rectangle, x, y, axis);
    case Vs_Element_Ref::Kind::referent:
        return box_fraction(drawing.referents[i].rectangle, x, y, axis);
    case Vs_Element_Ref::Kind::junction:
        return box_fraction(drawing.junctions[i].rectangle, x, y, axis);
    case Vs_Element_Ref::Kind::state:
        return box_fraction(drawing.states[i].rectangle, x, y, axis);
    case Vs_Element_Ref::Kind::link:
        return link_fraction(drawing.links[i], x, y, axis);
    }
    return -1;
}

// The number is passed as text so that the shape is looked up by name, not by position. It finds
// only shapes whose name was set to their number after the drop.
bool find_page_shape(visio::Page& page, std::int32_t number, visio::Shape& out) {
    visio::Shapes shapes;
    return page.shapes(shapes) == visio::ok &&
           shapes.item(std::to_string(number), out) == visio::ok;
}

// The index must be below the size of the record array, as it is not checked; the same holds for
// the other drop and draw functions. The rectangle is converted before the drop, because both the
// drop and later gluing read it in page inches.
bool drop_uob_use(Visio_Shape_Context& context, std::size_t index) {
    Qx3_Vs_Uob& record = context.drawing.uobs[index];
    to_page_box(context.drawing, record);
    return drop_box(context, slot_uob_use, record.rectangle,
                    {Box_Kind::uob, text_of(record.text), number_of(record.number),
                     record.has_decomposition == 1, 0});
}

bool drop_state_use(Visio_Shape_Context& context, std::size_t index) {
    Qx3_Vs_State& record = context.drawing.states[index];
    // Converts the rectangle in place, so each state record may be dropped only once for a loaded
    // drawing.
    to_page_box(context.drawing, record);
    return drop_box(context, slot_state_use, record.rectangle,
                    {Box_Kind::state, text_of(record.text), number_of(record.number),
                     record.has_decomposition == 1, 0});
}

// The kind is used twice: it selects the master, and it tells the text step which operator letter
// to remove.
bool drop_junction(Visio_Shape_Context& context, std::size_t index) {
    Qx3_Vs_Junction& record = context.drawing.junctions[index];
    to_page_box(context.drawing, record);
    return drop_box(
        context, junction_slot(record.kind), record.rectangle,
        {Box_Kind::junction, text_of(record.text), number_of(record.number), false, record.kind});
}

bool drop_referent(Visio_Shape_Context& context, std::size_t index) {
    Qx3_Vs_Referent& record = context.drawing.referents[index];
    to_page_box(context.drawing, record);
    return drop_box(context, referent_slot(record.referent_kind), record.rectangle,
                    {Box_Kind::referent, text_of(record.text), number_of(record.number), false, 0});
}

// Answers false only when no master can be had or the drop fails; trouble with ends, glue or bends
// still counts as drawn. The points are converted in place, so a link may be drawn only once.
bool draw_link(Visio_Shape_Context& context, std::size_t index) {
    Qx3_Vs_Link& link = context.drawing.links[index];
    const std::size_t n = to_page_points(context.drawing, link.points, link.point_count);
    Link_Ends ends;
    // A link without points keeps both ends at 0 and is dropped at the page origin, though its
    // ends may still be glued to their elements.
    if (n > 0) {
        ends = {link.points.front().x, link.points.front().y, link.points[n - 1].x,
                link.points[n - 1].y};
    }
    visio::Master master;
    if (!get_master(context, link_slot(context.drawing), master)) {
        return false;
    }
    visio::Shape shape;
    if (context.page.drop(master, (ends.begin_x + ends.end_x) / 2, (ends.begin_y + ends.end_y) / 2,
                          shape) != visio::ok) {
        return false;
    }
    (void)shape.set_name(std::to_string(number_of(link.number)));
    // The ends are placed before gluing so that an end which cannot be glued still lies where the
    // link's points put it.
    set_connector_ends(shape, ends);
    glue_connector(context, shape, link, ends);
    // A link of two points is straight and has no inner point to write.
    if (n > 2) {
        set_connector_bends(shape, link.points, n, ends);
    }
    return true;
}

bool draw_lane(Visio_Shape_Context& context, std::size_t index) {
    Qx3_Vs_Lane& lane = context.drawing.lanes[index];
    const std::size_t n = to_page_points(context.drawing, lane.points, lane.point_count);
    // A lane without points has nothing to draw and counts as success, so it does not read as a
    // failure to the caller.
    if (n == 0) {
        return true;
    }
    const Qx3_Vs_Point first = lane.points.front();
    const Qx3_Vs_Point last = lane.points[n - 1];
    // A vertical divider runs down to the page's bottom edge, a horizontal one to its right
    // edge; a divider that is neither is drawn between its own ends.
    Qx3_Vs_Point end = last;
    // The exact comparison works because equal drawing coordinates go through the same conversion
    // and stay equal. A lane with a single point passes this test first and is drawn as a
    // horizontal line to the right edge.
    if (first.y == last.y) {
        end = {context.drawing.drawing_width * visio_page_margin * inches_per_unit, last.y};
    } else if (first.x == last.x) {
        // Page y is 0 at the bottom edge.
        end = {first.x, 0};
    }
    visio::Shape line;
    if (context.page.draw_line(first.x, first.y, end.x, end.y, line) != visio::ok) {
        return false;
    }
    visio::Characters characters;
    // From here on a false answer leaves the line already drawn on the page, without its label or
    // its pattern.
    if (line.characters(characters) != visio::ok) {
        return false;
    }
    (void)characters.set_char_props(kCharSizeProp, kShapeCharSize);
    (void)line.set_text(text_of(lane.label));
    visio::Cell pattern;
    if (line.cells("LinePattern", pattern) != visio::ok) {
        return false;
    }
    (void)pattern.set_formula(kLaneLinePattern);
    return true;
}
