// The members of shapes, cells, characters and connects (Visio_Objects.h).
#include "platform/visio/Visio_Objects.h"

#include "platform/visio/Vdx_Writer.h"
#include "platform/visio/Visio_Formula.h"

#include <cmath>

namespace visio {
namespace {

// Upper limit on the rows one add_rows call may insert. It bounds the single call, not the
// section, which can grow past it over several calls.
constexpr int kMaxAddedRows = 10000;
constexpr int kMaxCharSize = 1638;

// Passes the reason to report and hands the status back unchanged, so a failing member can log and
// return in one statement. Members that return a status directly fail without a report.
int reported(std::string_view member, int status, std::string_view reason) {
    report(member, reason);
    return status;
}

// The geometry section a section number names, or null.
Geometry* geometry_of(Sheet& sheet, int section) {
    const int index = section - section_first_geometry;
    if (index < 0 || static_cast<std::size_t>(index) >= sheet.geometry.size()) {
        return nullptr;
    }
    return &sheet.geometry[static_cast<std::size_t>(index)];
}

} // namespace

// Looks the shape up by id on each call instead of caching a pointer. The page sheet (id 0) and a
// default handle (id -1) both give null, so members that start here, such as name, text and
// connects, answer not_found for a page sheet.
Shape_Data* Shape::data() const {
    return page_ && id_ > 0 ? page_->shape(id_) : nullptr;
}

// Unlike data(), this also accepts id 0 and yields the page's own sheet, which is why the cell and
// row members work on page sheets too.
Sheet* Shape::sheet() const {
    if (!page_) {
        return nullptr;
    }
    if (id_ == 0) {
        return &page_->page_sheet;
    }
    Shape_Data* shape = data();
    return shape == nullptr ? nullptr : &shape->sheet;
}

int Shape::master(Master& out) const {
    if (fault_hit("Shape.Master")) {
        return injected;
    }
    const Shape_Data* shape = data();
    // A negative master_id means the shape has no master. An id the document cannot resolve gets
    // the same answer, so a returned handle named an existing master at the time of the call.
    if (shape == nullptr || shape->master_id < 0 || doc_->master(shape->master_id) == nullptr) {
        return not_found;
    }
    out.doc_ = doc_;
    out.id_ = shape->master_id;
    return ok;
}

int Shape::name(std::string& out) const {
    if (fault_hit("Shape.Name")) {
        return reported("Shape.Name", injected, "the call failed");
    }
    const Shape_Data* shape = data();
    if (shape == nullptr) {
        return reported("Shape.Name", not_found, "no shape");
    }
    out = shape->name;
    return ok;
}

int Shape::set_name(std::string_view text) {
    if (fault_hit("Shape.SetName")) {
        return injected;
    }
    Shape_Data* shape = data();
    if (shape == nullptr) {
        return not_found;
    }
    page_->set_shape_name(*shape, std::string(text));
    return ok;
}

int Shape::text(std::string& out) const {
    if (fault_hit("Shape.Text")) {
        return reported("Shape.Text", injected, "the call failed");
    }
    const Shape_Data* shape = data();
    if (shape == nullptr) {
        return reported("Shape.Text", not_found, "no shape");
    }
    out = shape->text;
    return ok;
}

int Shape::set_text(std::string_view text) {
    if (fault_hit("Shape.SetText")) {
        return injected;
    }
    Shape_Data* shape = data();
    if (shape == nullptr) {
        return not_found;
    }
    shape->text = std::string(text);
    return ok;
}

int Shape::characters(Characters& out) const {
    if (fault_hit("Shape.Characters")) {
        return injected;
    }
    if (data() == nullptr) {
        return not_found;
    }
    // The copied handle shares ownership of the document and page, so the Characters object stays
    // usable after this Shape handle is gone.
    out.shape_ = *this;
    return ok;
}

int Shape::connects(Connects& out) const {
    if (fault_hit("Shape.Connects")) {
        return injected;
    }
    if (data() == nullptr) {
        return not_found;
    }
    out.shape_ = *this;
    return ok;
}

int Shape::index16(std::int16_t& out) const {
    if (fault_hit("Shape.Index16")) {
        return reported("Shape.Index16", injected, "the call failed");
    }
    if (data() == nullptr) {
        return reported("Shape.Index16", not_found, "no shape");
    }
    // index_of_id holds zero-based positions, hence the +1: the first shape answers 1. Position
    // 32767 is the last that fits and 32768 is refused rather than wrapped to a negative number.
    const std::size_t position = page_->index_of_id.at(id_) + 1;
    if (position > static_cast<std::size_t>(INT16_MAX)) {
        return reported("Shape.Index16", invalid_argument, "the index exceeds 16 bits");
    }
    out = static_cast<std::int16_t>(position);
    return ok;
}

int Shape::cells(std::string_view cell_name, Cell& out) const {
    if (fault_hit("Shape.Cells")) {
        return injected;
    }
    const Sheet* own = sheet();
    Cell_Id id{};
    // Both tests matter: the name must be a known cell, and this kind of sheet must have it.
    // Cell::data() relies on this and indexes the cells array without checking again.
    if (own == nullptr || !cell_id_of(cell_name, id) || !sheet_has(own->kind, id)) {
        return not_found;
    }
    out.shape_ = *this;
    out.named_ = true;
    out.id_ = id;
    return ok;
}

// Addresses one coordinate of a geometry vertex: rows count from 1, column 0 is x and column 1 is
// y. Row 0 is refused here although row_exists accepts it, because it has no entry in the
// vertices.
int Shape::cells_src(int section, int row, int column, Cell& out) const {
    if (fault_hit("Shape.CellsSRC")) {
        return injected;
    }
    Sheet* own = sheet();
    Geometry* geometry = own == nullptr ? nullptr : geometry_of(*own, section);
    if (geometry == nullptr || row < 1 ||
        static_cast<std::size_t>(row) > geometry->vertices.size() || column < 0 || column > 1) {
        return not_found;
    }
    out.shape_ = *this;
    out.named_ = false;
    // With named_ false, id_ carries the zero-based geometry index instead of a cell name:
    // section_first_geometry + 2 is stored as 2. Cell::data() adds the base back, so the two must
    // change together.
    out.id_ = static_cast<Cell_Id>(section - section_first_geometry);
    out.row_ = row;
    out.column_ = column;
    return ok;
}

int Shape::row_count(int section, int& out) const {
    if (fault_hit("Shape.RowCount")) {
        return reported("Shape.RowCount", injected, "the call failed");
    }
    Sheet* own = sheet();
    Geometry* geometry = own == nullptr ? nullptr : geometry_of(*own, section);
    if (geometry == nullptr) {
        return reported("Shape.RowCount", not_found, "no such section");
    }
    // Row 0 counts as a row besides the vertices, so a section of 5 vertices answers 6 and its
    // rows run from 0 to 5.
    out = static_cast<int>(geometry->vertices.size()) + 1;
    return ok;
}

int Shape::row_exists(int section, int row, int /*exists_flag*/, bool& out) const {
    if (fault_hit("Shape.RowExists")) {
        return reported("Shape.RowExists", injected, "the call failed");
    }
    Sheet* own = sheet();
    if (own == nullptr) {
        return reported("Shape.RowExists", not_found, "no shape");
    }
    const Geometry* geometry = geometry_of(*own, section);
    // A missing section is an ok answer of false, not an error; only a missing sheet fails.
    out = geometry != nullptr && row >= 0 &&
          static_cast<std::size_t>(row) <= geometry->vertices.size();
    return ok;
}

int Shape::add_rows(int section, int row, int tag, int count) {
    if (fault_hit("Shape.AddRows")) {
        return reported("Shape.AddRows", injected, "the call failed");
    }
    Sheet* own = sheet();
    Geometry* geometry = own == nullptr ? nullptr : geometry_of(*own, section);
    if (geometry == nullptr) {
        return reported("Shape.AddRows", not_found, "no such section");
    }
    const auto size = static_cast<int>(geometry->vertices.size());
    // An empty section is refused because there is no vertex to copy. An explicit row must lie
    // from 2 to size + 1, so that a vertex always precedes the insertion point; size + 1 appends,
    // as row_after_last does.
    if (size == 0 || tag != row_tag_line_to || count < 1 || count > kMaxAddedRows ||
        (row != row_after_last && (row < 2 || row > size + 1))) {
        return reported("Shape.AddRows", invalid_argument, "rows of that kind cannot be added");
    }
    // New vertices repeat the one before them, so the outline is unchanged until they are set.
    const std::size_t at =
        row == row_after_last ? geometry->vertices.size() : static_cast<std::size_t>(row - 1);
    // Taken by value because the insert may reallocate the vector. With 4 vertices, row 3 and
    // count 2, at is 2: row 2 is copied into new rows 3 and 4, and the old row 3 becomes row 5.
    const Xy_Row copy = geometry->vertices[at - 1];
    geometry->vertices.insert(geometry->vertices.begin() + static_cast<std::ptrdiff_t>(at),
                              static_cast<std::size_t>(count), copy);
    recalculate(*own);
    return ok;
}

// Cell

Cell_Data* Cell::data() const {
    Sheet* own = shape_.sheet();
    if (own == nullptr) {
        return nullptr;
    }
    if (named_) {
        return &own->cells[static_cast<std::size_t>(id_)];
    }
    Geometry* geometry = geometry_of(*own, static_cast<int>(id_) + section_first_geometry);
    if (geometry == nullptr || row_ < 1 ||
        static_cast<std::size_t>(row_) > geometry->vertices.size()) {
        return nullptr;
    }
    Xy_Row& row = geometry->vertices[static_cast<std::size_t>(row_) - 1];
    return column_ == 0 ? &row.x : &row.y;
}

int Cell::set_formula(std::string_view formula) {
    if (fault_hit("Cell.Formula")) {
        return injected;
    }
    Cell_Data* cell = data();
    if (cell == nullptr) {
        return not_found;
    }
    // A non-null cell implies a sheet, so the dereference needs no check of its own.
    Sheet& own = *shape_.sheet();
    double value = 0;
    // Evaluated before anything is written, so a bad formula leaves the cell's old formula and
    // value in place.
    if (!evaluate_formula(formula, own, value)) {
        return bad_formula;
    }
    cell->formula = std::string(formula);
    cell->value = value;
    recalculate(own);
    return ok;
}

int Cell::formula(std::string& out) const {
    const Cell_Data* cell = data();
    if (cell == nullptr) {
        return not_found;
    }
    out = cell->formula;
    return ok;
}

// Values are held in inches whatever the units: 50.8 millimetres is stored as 2, with the units
// kept beside it. The whole cell is overwritten, so an earlier formula no longer drives it.
int Cell::set_result(int units, double value) {
    if (fault_hit("Cell.Result")) {
        return injected;
    }
    Cell_Data* cell = data();
    if (cell == nullptr) {
        return not_found;
    }
    if (!std::isfinite(value) || (units != units_inches && units != units_millimetres)) {
        return invalid_argument;
    }
    *cell = {units == units_millimetres ? value / millimetres_per_inch : value, {}, units};
    // Other cells of the sheet may have formulas that depend on this one, so they are worked out
    // again after the write.
    recalculate(*shape_.sheet());
    return ok;
}

int Cell::set_result_from_int(int units, int value) {
    if (fault_hit("Cell.ResultFromInt")) {
        return injected;
    }
    Cell_Data* cell = data();
    if (cell == nullptr) {
        return not_found;
    }
    if (units != units_inches && units != units_millimetres) {
        return invalid_argument;
    }
    const double number = static_cast<double>(value);
    *cell = {units == units_millimetres ? number / millimetres_per_inch : number, {}, units};
    recalculate(*shape_.sheet());
    return ok;
}

int Cell::result(int units, double& out) const {
    const Cell_Data* cell = data();
    if (cell == nullptr) {
        return not_found;
    }
    if (units != units_inches && units != units_millimetres) {
        return invalid_argument;
    }
    // Converts from the stored inches to the units asked for, regardless of the units the cell was
    // set in.
    out = units == units_millimetres ? cell->value * millimetres_per_inch : cell->value;
    return ok;
}

int Cell::glue_to_pos(const Shape& target, double x_fraction, double y_fraction) {
    if (fault_hit("Cell.GlueToPos")) {
        return injected;
    }
    const Sheet* own = shape_.sheet();
    Shape_Data* to = target.data();
    // Both shapes must be on the same page object, the connector must be a real shape rather than
    // the page sheet, and it cannot be glued to itself.
    if (own == nullptr || to == nullptr || shape_.id_ <= 0 || target.page_ != shape_.page_ ||
        target.id_ == shape_.id_) {
        return not_found;
    }
    // named_ has to be tested along with id_, because in a geometry cell id_ is a section index
    // that could happen to equal begin_x or end_x.
    if (!named_ || own->kind != Sheet_Kind::shape_1d ||
        (id_ != Cell_Id::begin_x && id_ != Cell_Id::end_x) || !std::isfinite(x_fraction) ||
        !std::isfinite(y_fraction) || to->sheet.kind == Sheet_Kind::page) {
        return invalid_argument;
    }
    Xy_Row point;
    // The point is stored as formulas, so it follows the target when its size changes: a fraction
    // of 0.5 gives half of the current width.
    point.x.formula = "Width*" + format_number(x_fraction);
    point.y.formula = "Height*" + format_number(y_fraction);
    to->sheet.connections.push_back(std::move(point));
    recalculate(to->sheet);
    // The connect records the zero-based position of the point just appended, so this must come
    // after the push_back.
    shape_.page_->set_connect(
        {shape_.id_, id_, target.id_, static_cast<int>(to->sheet.connections.size()) - 1});
    return ok;
}

int Characters::set_char_props(int index, int value) {
    if (fault_hit("Characters.CharProps")) {
        return injected;
    }
    Shape_Data* shape = shape_.data();
    if (shape == nullptr) {
        return not_found;
    }
    // Size is the one character property accepted, from 1 to kMaxCharSize. It is a single value
    // for the whole shape, not for a range of its text.
    if (index != char_prop_size || value < 1 || value > kMaxCharSize) {
        return invalid_argument;
    }
    shape->sheet.char_size = value;
    return ok;
}

int Connects::count(int& out) const {
    if (fault_hit("Connects.Count")) {
        return reported("Connects.Count", injected, "the call failed");
    }
    if (shape_.data() == nullptr) {
        return reported("Connects.Count", not_found, "no shape");
    }
    int found = 0;
    for (const Connect_Data& connect : shape_.page_->connects) {
        // Counts connects that start at this shape. A shape that connectors are merely glued to
        // answers 0.
        found += connect.from_sheet == shape_.id_ ? 1 : 0;
    }
    out = found;
    return ok;
}

int Connects::item(int index, Connect& out) const {
    if (fault_hit("Connects.Item")) {
        return injected;
    }
    if (shape_.data() == nullptr || index < 1) {
        return not_found;
    }
    int seen = 0;
    const auto& all = shape_.page_->connects;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // seen advances only on this shape's own connects, as the && skips the increment for
        // others. If the page's connects start at shapes 7, 3 and 7, item 2 of shape 7 stores
        // index 2.
        if (all[i].from_sheet == shape_.id_ && ++seen == index) {
            out.from_ = shape_;
            out.index_ = i;
            return ok;
        }
    }
    return not_found;
}

int Connect::to_sheet(Shape& out) const {
    if (fault_hit("Connect.ToSheet")) {
        return injected;
    }
    // The handle keeps a position in the page's list, not the connect itself, so the position is
    // checked again on each use.
    if (!from_.page_ || index_ >= from_.page_->connects.size()) {
        return not_found;
    }
    const int id = from_.page_->connects[index_].to_sheet;
    if (from_.page_->shape(id) == nullptr) {
        return not_found;
    }
    out.doc_ = from_.doc_;
    out.page_ = from_.page_;
    out.id_ = id;
    return ok;
}

int Connect::from_cell(std::string& out) const {
    if (!from_.page_ || index_ >= from_.page_->connects.size()) {
        return not_found;
    }
    out = cell_info(from_.page_->connects[index_].from_cell).name;
    return ok;
}

} // namespace visio
