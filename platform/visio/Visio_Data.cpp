/*
 * Holds the rules of a cell sheet and the indexes of a page: which cells each kind of sheet has,
 * their defaults, and how formulas and a connector's frame are worked out again after a change.
 * One table, ordered as Cell_Id, gives the cells their names and sections, and the look-ups by
 * name and by sheet kind are built from it on first use. Callers change cells and then call
 * recalculate, which hands each formula to evaluate_formula. Code that fills a page's shapes or
 * connects directly must call rebuild_indexes afterwards.
 */
#include "platform/visio/Visio_Data.h"

#include "platform/visio/Visio_Formula.h"

#include <cmath>

namespace visio {
namespace {

// Indexed by Cell_Id, so the rows follow the order of the enumerators and a new cell needs its row
// at the same place. A row left out would shift the later names and leave the last entry with null
// pointers.
constexpr std::array<Cell_Info, cell_id_count> kCells = {{
    {"PinX", "XForm"},
    {"PinY", "XForm"},
    {"Width", "XForm"},
    {"Height", "XForm"},
    {"LocPinX", "XForm"},
    {"LocPinY", "XForm"},
    {"FlipX", "XForm"},
    {"FlipY", "XForm"},
    {"BeginX", "XForm1D"},
    {"BeginY", "XForm1D"},
    {"EndX", "XForm1D"},
    {"EndY", "XForm1D"},
    {"ShdwPattern", "Fill"},
    {"LinePattern", "Line"},
    {"EndArrow", "Line"},
    {"PageWidth", "PageProps"},
    {"PageHeight", "PageProps"},
    {"DrawingSizeType", "PageProps"},
    {"DrawingScaleType", "PageProps"},
}};

Cell_Data& cell(Sheet& sheet, Cell_Id id) {
    return sheet.cells[static_cast<std::size_t>(id)];
}

// A connector's frame follows its ends: the pin in the middle, width and height the spans,
// flipped when the end lies left of or below the begin, so that its geometry runs from the
// frame's (0, 0) to (Width, Height).
void derive_connector_frame(Sheet& sheet) {
    // Ends (4, 1) and (1, 3) give the pin (2.5, 2), width 3, height 2, flip_x 1 and flip_y 0. Only
    // values are written: a frame cell with its own formula gets that result later in recalculate.
    const double bx = cell(sheet, Cell_Id::begin_x).value;
    const double by = cell(sheet, Cell_Id::begin_y).value;
    const double ex = cell(sheet, Cell_Id::end_x).value;
    const double ey = cell(sheet, Cell_Id::end_y).value;
    cell(sheet, Cell_Id::pin_x).value = (bx + ex) / 2;
    cell(sheet, Cell_Id::pin_y).value = (by + ey) / 2;
    cell(sheet, Cell_Id::width).value = std::fabs(ex - bx);
    cell(sheet, Cell_Id::height).value = std::fabs(ey - by);
    cell(sheet, Cell_Id::flip_x).value = ex < bx ? 1 : 0;
    cell(sheet, Cell_Id::flip_y).value = ey < by ? 1 : 0;
}

bool evaluate_into(Cell_Data& target, const Sheet& sheet) {
    if (target.formula.empty()) {
        return true;
    }
    double value = 0;
    if (!evaluate_formula(target.formula, sheet, value)) {
        return false;
    }
    target.value = value;
    return true;
}

bool evaluate_rows(std::vector<Xy_Row>& rows, const Sheet& sheet) {
    bool ok = true;
    for (Xy_Row& row : rows) {
        // The evaluation stands before && ok, so one failed formula does not keep the rest from
        // being worked out.
        ok = evaluate_into(row.x, sheet) && ok;
        ok = evaluate_into(row.y, sheet) && ok;
    }
    return ok;
}

} // namespace

const Cell_Info& cell_info(Cell_Id id) {
    return kCells[static_cast<std::size_t>(id)];
}

bool cell_id_of(std::string_view name, Cell_Id& out) {
    // The names with their lengths, so that a look-up compares lengths before any byte.
    static const auto names = [] {
        std::array<std::string_view, cell_id_count> made{};
        for (std::size_t i = 0; i < kCells.size(); ++i) {
            made[i] = kCells[i].name;
        }
        return made;
    }();
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (name == names[i]) {
            out = static_cast<Cell_Id>(i);
            return true;
        }
    }
    return false;
}

namespace {

bool in_section(Sheet_Kind kind, std::string_view section) {
    switch (kind) {
    case Sheet_Kind::page:
        return section == "PageProps";
    case Sheet_Kind::shape_1d:
        return section != "PageProps";
    case Sheet_Kind::shape_2d:
        return section != "PageProps" && section != "XForm1D";
    }
    return false;
}

// Must equal the number of Sheet_Kind enumerators, as the table below casts 0 to 2 into them.
constexpr std::size_t kSheetKinds = 3;

// Which cells each kind of sheet has, by kind and cell: asked for every cell a sheet is
// recalculated or written with, so worked out once from the sections.
const std::array<std::array<bool, cell_id_count>, kSheetKinds>& cells_of_kinds() {
    static const auto table = [] {
        std::array<std::array<bool, cell_id_count>, kSheetKinds> made{};
        for (std::size_t k = 0; k < kSheetKinds; ++k) {
            for (std::size_t i = 0; i < cell_id_count; ++i) {
                made[k][i] = in_section(static_cast<Sheet_Kind>(k), kCells[i].section);
            }
        }
        return made;
    }();
    return table;
}

bool is_connector_end(std::size_t cell) {
    // Relies on begin_x, begin_y, end_x and end_y standing side by side in Cell_Id.
    return cell >= static_cast<std::size_t>(Cell_Id::begin_x) &&
           cell <= static_cast<std::size_t>(Cell_Id::end_y);
}

} // namespace

bool sheet_has(Sheet_Kind kind, Cell_Id id) {
    const auto k = static_cast<std::size_t>(kind);
    return k < kSheetKinds && cells_of_kinds()[k][static_cast<std::size_t>(id)];
}

Sheet make_sheet(Sheet_Kind kind) {
    Sheet sheet;
    sheet.kind = kind;
    if (kind == Sheet_Kind::page) {
        cell(sheet, Cell_Id::page_width).value = 8.5;
        cell(sheet, Cell_Id::page_height).value = 11;
        return sheet;
    }
    cell(sheet, Cell_Id::width).value = 1;
    cell(sheet, Cell_Id::height).value = 1;
    cell(sheet, Cell_Id::loc_pin_x).formula = "Width*0.5";
    cell(sheet, Cell_Id::loc_pin_y).formula = "Height*0.5";
    cell(sheet, Cell_Id::line_pattern).value = 1;
    if (kind == Sheet_Kind::shape_1d) {
        cell(sheet, Cell_Id::end_x).value = 1;
        cell(sheet, Cell_Id::end_y).value = 1;
    }
    // Turns the two formulas into values at once: both become 0.5. A connector also gets its frame
    // from the ends (0, 0) and (1, 1), with the pin at (0.5, 0.5).
    recalculate(sheet);
    return sheet;
}

// The connector's ends first, as its frame follows them; then the other cells, which may read
// the frame.
bool recalculate(Sheet& sheet) {
    bool ok = true;
    const auto& has = cells_of_kinds()[static_cast<std::size_t>(sheet.kind)];
    for (std::size_t i = 0; i < cell_id_count; ++i) {
        if (has[i] && is_connector_end(i)) {
            ok = evaluate_into(sheet.cells[i], sheet) && ok;
        }
    }
    if (sheet.kind == Sheet_Kind::shape_1d) {
        derive_connector_frame(sheet);
    }
    // One pass in Cell_Id order: a formula that reads a cell further down sees the value that cell
    // had before this pass.
    for (std::size_t i = 0; i < cell_id_count; ++i) {
        if (has[i] && !is_connector_end(i)) {
            ok = evaluate_into(sheet.cells[i], sheet) && ok;
        }
    }
    for (Geometry& geometry : sheet.geometry) {
        ok = evaluate_rows(geometry.vertices, sheet) && ok;
    }
    return evaluate_rows(sheet.connections, sheet) && ok;
}

// Null for an id the page does not have. The pointer outlives later add_shape calls, as a deque
// growing at its end moves no element.
Shape_Data* Page_Data::shape(int shape_id) {
    const auto it = index_of_id.find(shape_id);
    return it == index_of_id.end() ? nullptr : &shapes[it->second];
}

Shape_Data& Page_Data::add_shape() {
    Shape_Data& added = shapes.emplace_back();
    added.id = next_shape_id++;
    index_of_id[added.id] = shapes.size() - 1;
    // Counted under its default name until set_shape_name gives it another; emplace leaves an
    // earlier shape of that name as the first.
    ++name_count[added.name];
    id_of_name.emplace(added.name, added.id);
    return added;
}

// Keeps id_of_name on the first shape in drawing order among those sharing a name. With shapes 1
// to 3 named A, B, B, renaming 2 to C passes B on to 3; renaming 1 to B instead takes B over from
// 2, as 1 stands earlier.
void Page_Data::set_shape_name(Shape_Data& named, std::string new_name) {
    const auto old = id_of_name.find(named.name);
    int& left = name_count[named.name];
    --left;
    if (left <= 0) {
        name_count.erase(named.name);
    }
    if (old != id_of_name.end() && old->second == named.id) {
        id_of_name.erase(old);
        // Another shape of the old name becomes the first one; only a shared name needs the walk.
        if (name_count.count(named.name) != 0) {
            for (const Shape_Data& other : shapes) {
                // The renamed shape still bears its old name here, so it is passed over by id.
                if (other.id != named.id && other.name == named.name) {
                    id_of_name.emplace(other.name, other.id);
                    break;
                }
            }
        }
    }
    named.name = std::move(new_name);
    ++name_count[named.name];
    const auto it = id_of_name.find(named.name);
    if (it == id_of_name.end() || index_of_id.at(it->second) > index_of_id.at(named.id)) {
        id_of_name[named.name] = named.id;
    }
}

void Page_Data::set_connect(const Connect_Data& connect) {
    // connects.size() is the position the connect will have if the end is new; for an end already
    // in the map it is dropped and the old position used.
    const auto [at, added] =
        connect_of_end.try_emplace({connect.from_sheet, connect.from_cell}, connects.size());
    if (added) {
        connects.push_back(connect);
    } else {
        connects[at->second] = connect;
    }
}

bool Page_Data::end_glued(int from_sheet, Cell_Id from_cell) const {
    return connect_of_end.count({from_sheet, from_cell}) != 0;
}

void Page_Data::rebuild_indexes() {
    index_of_id.clear();
    id_of_name.clear();
    name_count.clear();
    connect_of_end.clear();
    // Both try_emplace and emplace keep the first entry, so the earliest connect of an end and the
    // earliest shape of a name win.
    for (std::size_t i = 0; i < connects.size(); ++i) {
        connect_of_end.try_emplace({connects[i].from_sheet, connects[i].from_cell}, i);
    }
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        index_of_id[shapes[i].id] = i;
        id_of_name.emplace(shapes[i].name, shapes[i].id);
        ++name_count[shapes[i].name];
    }
}

// The pointer goes into the masters vector and lasts only until that vector changes.
const Master_Data* Document_Data::master(int master_id) const {
    for (const Master_Data& m : masters) {
        if (m.id == master_id) {
            return &m;
        }
    }
    return nullptr;
}

const Master_Data* Document_Data::master_named(std::string_view wanted) const {
    for (const Master_Data& m : masters) {
        if (m.name == wanted) {
            return &m;
        }
    }
    return nullptr;
}

} // namespace visio
