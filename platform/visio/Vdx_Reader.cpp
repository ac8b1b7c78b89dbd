#include "platform/visio/Vdx_Reader.h"

#include "platform/codepage/Cp1252.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Status.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <set>
#include <unordered_map>

namespace visio {
namespace {

// Bounds of what a drawing may hold; a file past them is refused, not truncated.
constexpr int kMaxId = 10'000'000;
constexpr std::size_t kMaxMasters = 10'000;
constexpr std::size_t kMaxPages = 10'000;
constexpr std::size_t kMaxShapes = 1'000'000;
constexpr std::size_t kMaxRows = 100'000;
constexpr std::size_t kMaxGeometries = 100;
constexpr int kMaxGroupDepth = 64;
constexpr qsizetype kMaxText = 65'536;
constexpr std::size_t kMaxFormula = 1'024;
constexpr double kMaxMagnitude = 1e9;
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
constexpr int kMaxCharSize = 1638;
// ToPart of a connect: a connection point from 100 on, or the whole shape (dynamic glue).
constexpr int kFirstConnectionPart = 100;
constexpr int kWholeShapePart = 3;

// The XML drawing's own namespace; elements of any other (the program's extensions) are passed
// over with what they hold.
constexpr const char* kCoreNamespace = "http://schemas.microsoft.com/visio/2003/core";

// The first bytes of the drawing program's other file formats: a zip package, and the
// compound file of the binary drawing.
constexpr std::string_view kZipSignature("PK\x03\x04", 4);
constexpr std::string_view kCompoundSignature("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
constexpr const char* kPackageRefusal =
    "the file is a Visio drawing in the package format (.vsdx), which this import does not "
    "read; it reads Visio XML drawings (.vdx).";
constexpr const char* kBinaryRefusal =
    "the file is a Visio drawing in the binary format (.vsd), which this import does not read; "
    "it reads Visio XML drawings (.vdx).";

// Thrown inside this file only, caught by read_drawing_bytes: a refusal with its reason.
struct Refusal {
    std::string reason;
};

enum class Number { read, not_a_number, out_of_range };

// Every shape id of the page being read, a group's members included, with the top-level shape
// each belongs to.
using Shape_Owners = std::unordered_map<int, int>;

class Reader {
public:
    Reader(std::string_view bytes, std::string_view place)
        : xml_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          place_(place) {}

    void read(Document_Data& out) {
        if (!next_start()) {
            fail("the file holds no XML element");
        }
        if (xml_.name() != QLatin1String("VisioDocument")) {
            fail("the root element is not VisioDocument: the file is not a Visio XML drawing");
        }
        while (next_child()) {
            if (xml_.name() == QLatin1String("Masters")) {
                read_masters(out);
            } else if (xml_.name() == QLatin1String("Pages")) {
                read_pages(out);
            } else {
                skip();
            }
        }
        // Anything after the root must still be well-formed.
        while (!xml_.atEnd()) {
            advance();
        }
    }

private:
    [[noreturn]] void fail(std::string_view what) const {
        throw Refusal{std::string(place_) + " line " + std::to_string(xml_.lineNumber()) +
                      ", column " + std::to_string(xml_.columnNumber()) + ": " + std::string(what)};
    }

    // One token; refuses a DOCTYPE, an entity reference and any XML error.
    QXmlStreamReader::TokenType advance() {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (token == QXmlStreamReader::DTD) {
            fail("a DOCTYPE is refused: this import reads no document type declaration");
        }
        if (token == QXmlStreamReader::EntityReference) {
            fail("an entity reference is refused");
        }
        if (xml_.hasError()) {
            fail("the file is not well-formed XML (" + xml_.errorString().toStdString() + ")");
        }
        return token;
    }

    bool next_start() {
        while (!xml_.atEnd()) {
            if (advance() == QXmlStreamReader::StartElement) {
                return true;
            }
        }
        return false;
    }

    bool foreign_element() const {
        const QStringView uri = xml_.namespaceUri();
        return !uri.isEmpty() && uri != QLatin1String(kCoreNamespace);
    }

    // The next child element of the drawing's namespace of the current one; false at its end.
    // Text between elements, and elements of other namespaces, are passed over.
    bool next_child() {
        for (;;) {
            if (xml_.atEnd()) {
                fail("the file ends early");
            }
            const QXmlStreamReader::TokenType token = advance();
            if (token == QXmlStreamReader::StartElement) {
                if (!foreign_element()) {
                    return true;
                }
                skip();
            } else if (token == QXmlStreamReader::EndElement) {
                return false;
            }
        }
    }

    void skip() {
        int depth = 1;
        while (depth > 0) {
            if (xml_.atEnd()) {
                fail("the file ends early");
            }
            const QXmlStreamReader::TokenType token = advance();
            depth += token == QXmlStreamReader::StartElement ? 1 : 0;
            depth -= token == QXmlStreamReader::EndElement ? 1 : 0;
        }
    }

    void append_text(QString& text) {
        text += xml_.text();
        if (text.size() > kMaxText) {
            fail("a text is too long");
        }
    }

    // The current element's own characters; elements inside it are passed over with theirs,
    // except, for a shape's text (fields true), a field (fld), taken as the text it shows. So
    // a text's run markers (cp, pp, tp) are skipped.
    QString element_text(bool fields = false) {
        QString text;
        for (;;) {
            if (xml_.atEnd()) {
                fail("the file ends early");
            }
            const QXmlStreamReader::TokenType token = advance();
            if (token == QXmlStreamReader::Characters) {
                append_text(text);
            } else if (token == QXmlStreamReader::EndElement) {
                return text;
            } else if (token != QXmlStreamReader::StartElement) {
                continue;
            } else if (fields && xml_.name() == QLatin1String("fld") && !foreign_element()) {
                text += element_text();
                if (text.size() > kMaxText) {
                    fail("a text is too long");
                }
            } else {
                skip();
            }
        }
    }

    static bool int_value(QStringView text, int low, int high, int& out) {
        const std::string digits = text.trimmed().toString().toStdString();
        int value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            value < low || value > high) {
            return false;
        }
        out = value;
        return true;
    }

    int int_attribute(const char* name, int low, int high) {
        const QStringView text = xml_.attributes().value(QLatin1String(name));
        if (text.isNull()) {
            fail(std::string("attribute ") + name + " is missing");
        }
        int value = 0;
        if (!int_value(text, low, high, value)) {
            fail(std::string("attribute ") + name + " is out of range");
        }
        return value;
    }

    // A row's index (IX), or -1 when it has none that reads as one.
    int row_index() const {
        int value = -1;
        const QStringView text = xml_.attributes().value(QLatin1String("IX"));
        return int_value(text, 0, kMaxId, value) ? value : -1;
    }

    bool deleted() const {
        return xml_.attributes().value(QLatin1String("Del")) == QLatin1String("1");
    }

    std::string text_attribute(const char* name) {
        const QStringView text = xml_.attributes().value(QLatin1String(name));
        if (text.size() > kMaxText) {
            fail("a name is too long");
        }
        return cp1252::from_qstring(text.toString());
    }

    // The universal name the file gives (NameU), else its local one (Name).
    std::string name_attribute() {
        return xml_.attributes().hasAttribute(QLatin1String("NameU")) ? text_attribute("NameU")
                                                                      : text_attribute("Name");
    }

    // A cell's value: a decimal number in the C locale, or a Boolean as TRUE or FALSE.
    static Number number(const QString& text, double& out) {
        const QString trimmed = text.trimmed();
        if (trimmed == QLatin1String("TRUE") || trimmed == QLatin1String("FALSE")) {
            out = trimmed == QLatin1String("TRUE") ? 1 : 0;
            return Number::read;
        }
        const std::string digits = trimmed.toStdString();
        double value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                  value, std::chars_format::general);
        if (digits.empty() || end != digits.data() + digits.size() ||
            (error != std::errc() && error != std::errc::result_out_of_range)) {
            return Number::not_a_number;
        }
        if (error != std::errc() || !std::isfinite(value) || std::fabs(value) > kMaxMagnitude) {
            return Number::out_of_range;
        }
        out = value;
        return Number::read;
    }

    // A cell element into the cell it overrides. The file holds values in the drawing
    // program's internal units (inches for lengths, radians for angles) whatever its Unit
    // says, so a value is taken as it stands and a unit only remembered where results are
    // asked in it (millimetres). A formula marked inherited keeps the master's; one this layer
    // cannot evaluate stays beside the value the program stored, which is the cell's value.
    void read_cell(Cell_Data& cell) {
        cell.units = xml_.attributes().value(QLatin1String("Unit")) == QLatin1String("MM")
                         ? units_millimetres
                         : units_inches;
        if (xml_.attributes().hasAttribute(QLatin1String("F"))) {
            std::string formula = text_attribute("F");
            if (formula == "No Formula" || formula.size() > kMaxFormula) {
                cell.formula.clear();
            } else if (formula != "Inh") {
                cell.formula = std::move(formula);
            }
        } else {
            cell.formula.clear();
        }
        double value = 0;
        const Number read = number(element_text(), value);
        if (read == Number::out_of_range) {
            fail("a number is out of range");
        }
        if (read == Number::read) {
            cell.value = value;
        }
    }

    void read_section(Sheet& sheet, std::string_view section) {
        while (next_child()) {
            Cell_Id id{};
            const std::string name = xml_.name().toString().toStdString();
            if (cell_id_of(name, id) && cell_info(id).section == section &&
                sheet_has(sheet.kind, id)) {
                read_cell(sheet.cells[static_cast<std::size_t>(id)]);
            } else {
                skip();
            }
        }
    }

    void read_xy(Xy_Row& row) {
        while (next_child()) {
            if (xml_.name() == QLatin1String("X")) {
                read_cell(row.x);
            } else if (xml_.name() == QLatin1String("Y")) {
                read_cell(row.y);
            } else {
                skip();
            }
        }
    }

    // The row of rows that index (from 0) names: the one it overrides, or a new last one; null
    // for an index past the end, which is passed over.
    static Xy_Row* row_at(std::vector<Xy_Row>& rows, int index) {
        if (index < 0 || static_cast<std::size_t>(index) > rows.size()) {
            return nullptr;
        }
        if (static_cast<std::size_t>(index) == rows.size()) {
            if (rows.size() >= kMaxRows) {
                return nullptr;
            }
            rows.emplace_back();
        }
        return &rows[static_cast<std::size_t>(index)];
    }

    void check_rows(const std::vector<Xy_Row>& rows) const {
        if (rows.size() >= kMaxRows) {
            fail("a shape has too many rows");
        }
    }

    // A geometry section: its move-to and line-to vertices, which override the master's by
    // index; rows of other kinds are passed over.
    void read_geometry(Sheet& sheet) {
        const int index = row_index();
        if (deleted() || index < 0 || static_cast<std::size_t>(index) > sheet.geometry.size() ||
            (static_cast<std::size_t>(index) == sheet.geometry.size() &&
             sheet.geometry.size() >= kMaxGeometries)) {
            skip();
            return;
        }
        if (static_cast<std::size_t>(index) == sheet.geometry.size()) {
            sheet.geometry.emplace_back();
        }
        Geometry& geometry = sheet.geometry[static_cast<std::size_t>(index)];
        while (next_child()) {
            const QStringView name = xml_.name();
            if (name == QLatin1String("NoFill")) {
                double value = 0;
                if (number(element_text(), value) == Number::read && (value == 0 || value == 1)) {
                    geometry.no_fill = value == 1;
                }
                continue;
            }
            if ((name != QLatin1String("MoveTo") && name != QLatin1String("LineTo")) || deleted()) {
                skip();
                continue;
            }
            check_rows(geometry.vertices);
            Xy_Row* row = row_at(geometry.vertices, row_index() - 1);
            if (row == nullptr) {
                skip();
                continue;
            }
            read_xy(*row);
        }
    }

    void read_connection(Sheet& sheet) {
        check_rows(sheet.connections);
        Xy_Row* row = deleted() ? nullptr : row_at(sheet.connections, row_index());
        if (row == nullptr) {
            skip();
            return;
        }
        read_xy(*row);
    }

    // The first run of character properties (IX 0) gives the shape's character size.
    void read_char(Sheet& sheet) {
        if (row_index() > 0) {
            skip();
            return;
        }
        while (next_child()) {
            if (xml_.name() != QLatin1String("Size")) {
                skip();
                continue;
            }
            double value = 0;
            if (number(element_text(), value) != Number::read) {
                continue;
            }
            const double points = std::round(value * points_per_inch);
            if (points >= 1 && points <= kMaxCharSize) {
                sheet.char_size = static_cast<int>(points);
            }
        }
    }

    void note_shape_id(int id, int top_level, Shape_Owners& owners) {
        if (owners.size() >= kMaxShapes) {
            fail("too many shapes");
        }
        if (!owners.emplace(id, top_level).second) {
            fail("a duplicate shape id (" + std::to_string(id) + ")");
        }
    }

    // The members of a group: their ids are noted (they must be unique on the page, and
    // connects may name them), the rest passed over; none is a shape of the page.
    void read_members(const Document_Data& document, int top_level, Shape_Owners& owners,
                      int depth) {
        if (depth > kMaxGroupDepth) {
            fail("groups are nested too deeply");
        }
        while (next_child()) {
            if (xml_.name() != QLatin1String("Shape")) {
                skip();
                continue;
            }
            Shape_Data member;
            read_shape(member, document, &owners, top_level, depth + 1);
        }
    }

    // A shape of a page (owners given) or of a master (none). A page's shape starts as its
    // master's shape, which the file's sections override.
    void read_shape(Shape_Data& shape, const Document_Data& document, Shape_Owners* owners,
                    int top_level, int depth) {
        const bool in_master = owners == nullptr;
        shape.id = int_attribute("ID", in_master ? 0 : 1, kMaxId);
        shape.name = name_attribute();
        shape.sheet = make_sheet(Sheet_Kind::shape_2d);
        if (!in_master && xml_.attributes().hasAttribute(QLatin1String("Master"))) {
            shape.master_id = int_attribute("Master", 0, kMaxId);
            const Master_Data* master = document.master(shape.master_id);
            if (master == nullptr) {
                fail("a shape names a missing master (" + std::to_string(shape.master_id) + ")");
            }
            shape.sheet = master->shape.sheet;
            shape.text = master->shape.text;
        }
        if (!in_master) {
            note_shape_id(shape.id, top_level == 0 ? shape.id : top_level, *owners);
        }
        while (next_child()) {
            const QStringView name = xml_.name();
            if (name == QLatin1String("XForm1D")) {
                shape.sheet.kind = Sheet_Kind::shape_1d;
                read_section(shape.sheet, "XForm1D");
            } else if (name == QLatin1String("XForm") || name == QLatin1String("Fill") ||
                       name == QLatin1String("Line")) {
                read_section(shape.sheet, name.toString().toStdString());
            } else if (name == QLatin1String("Char")) {
                read_char(shape.sheet);
            } else if (name == QLatin1String("Connection")) {
                read_connection(shape.sheet);
            } else if (name == QLatin1String("Geom")) {
                read_geometry(shape.sheet);
            } else if (name == QLatin1String("Text")) {
                shape.text = cp1252::from_qstring(element_text(true));
            } else if (name == QLatin1String("Shapes") && !in_master) {
                read_members(document, top_level == 0 ? shape.id : top_level, *owners, depth);
            } else {
                skip();
            }
        }
    }

    void read_masters(Document_Data& document) {
        std::set<int> ids;
        while (next_child()) {
            if (xml_.name() != QLatin1String("Master")) {
                skip();
                continue;
            }
            if (document.masters.size() >= kMaxMasters) {
                fail("too many masters");
            }
            Master_Data master;
            master.id = int_attribute("ID", 0, kMaxId);
            if (!ids.insert(master.id).second || document.master(master.id) != nullptr) {
                fail("a duplicate master id (" + std::to_string(master.id) + ")");
            }
            master.name = name_attribute();
            master.shape.sheet = make_sheet(Sheet_Kind::shape_2d);
            bool has_shape = false;
            while (next_child()) {
                if (xml_.name() != QLatin1String("Shapes")) {
                    skip();
                    continue;
                }
                // The master's one top-level shape; a group's members stay in the master.
                while (next_child()) {
                    if (xml_.name() != QLatin1String("Shape") || has_shape) {
                        skip();
                        continue;
                    }
                    read_shape(master.shape, document, nullptr, 0, 0);
                    has_shape = true;
                }
            }
            document.next_master_id = std::max(document.next_master_id, master.id + 1);
            document.masters.push_back(std::move(master));
        }
    }

    // A connect of a connector's begin or end; connects of other kinds (a shape glued to a
    // guide, glue inside a group) are passed over. A connect to a member of a group glues to
    // the group as a whole, the shape the page holds.
    void read_connect(Page_Data& page, const Shape_Owners& owners) {
        const int from_id = int_attribute("FromSheet", 1, kMaxId);
        const int to_id = int_attribute("ToSheet", 1, kMaxId);
        const auto from_owner = owners.find(from_id);
        const auto to_owner = owners.find(to_id);
        if (from_owner == owners.end() || to_owner == owners.end()) {
            fail("a connect names a missing shape (" +
                 std::to_string(from_owner == owners.end() ? from_id : to_id) + ")");
        }
        const Shape_Data* from = page.shape(from_id);
        const Shape_Data* to = page.shape(to_owner->second);
        const QStringView cell = xml_.attributes().value(QLatin1String("FromCell"));
        int part = 0;
        const bool part_read =
            int_value(xml_.attributes().value(QLatin1String("ToPart")), 0, kMaxId, part);
        if (from == nullptr || from->sheet.kind != Sheet_Kind::shape_1d ||
            (cell != QLatin1String("BeginX") && cell != QLatin1String("EndX")) || !part_read ||
            (part != kWholeShapePart && part < kFirstConnectionPart) || to == nullptr ||
            to->id == from_id) {
            return;
        }
        Connect_Data connect;
        connect.from_sheet = from_id;
        connect.to_sheet = to->id;
        connect.from_cell = cell == QLatin1String("BeginX") ? Cell_Id::begin_x : Cell_Id::end_x;
        connect.to_connection = connect_whole_shape;
        if (part >= kFirstConnectionPart && to->id == to_id) {
            connect.to_connection = part - kFirstConnectionPart;
            if (static_cast<std::size_t>(connect.to_connection) >= to->sheet.connections.size()) {
                fail("a connect names a missing connection point (" + std::to_string(part) +
                     " of shape " + std::to_string(to_id) + ")");
            }
        }
        if (page.end_glued(connect.from_sheet, connect.from_cell)) {
            fail("a connector end glued twice (shape " + std::to_string(from_id) + ")");
        }
        page.set_connect(connect);
    }

    void read_connects(Page_Data& page, const Shape_Owners& owners) {
        while (next_child()) {
            if (xml_.name() == QLatin1String("Connect")) {
                read_connect(page, owners);
            }
            skip();
        }
    }

    void read_page(Document_Data& document, std::set<int>& page_ids) {
        if (document.pages.size() >= kMaxPages) {
            fail("too many pages");
        }
        auto page = std::make_shared<Page_Data>();
        page->id = int_attribute("ID", 0, kMaxId);
        if (!page_ids.insert(page->id).second) {
            fail("a duplicate page id (" + std::to_string(page->id) + ")");
        }
        page->name = name_attribute();
        Shape_Owners owners;
        while (next_child()) {
            const QStringView name = xml_.name();
            if (name == QLatin1String("PageSheet")) {
                while (next_child()) {
                    if (xml_.name() == QLatin1String("PageProps")) {
                        read_section(page->page_sheet, "PageProps");
                    } else {
                        skip();
                    }
                }
            } else if (name == QLatin1String("Shapes")) {
                while (next_child()) {
                    if (xml_.name() != QLatin1String("Shape")) {
                        skip();
                        continue;
                    }
                    Shape_Data shape;
                    read_shape(shape, document, &owners, 0, 0);
                    page->next_shape_id = std::max(page->next_shape_id, shape.id + 1);
                    page->index_of_id[shape.id] = page->shapes.size();
                    page->shapes.push_back(std::move(shape));
                }
            } else if (name == QLatin1String("Connects")) {
                read_connects(*page, owners);
            } else {
                skip();
            }
        }
        for (const auto& [id, owner] : owners) {
            page->next_shape_id = std::max(page->next_shape_id, id + 1);
        }
        page->rebuild_indexes();
        document.next_page_id = std::max(document.next_page_id, page->id + 1);
        document.pages.push_back(std::move(page));
    }

    void read_pages(Document_Data& document) {
        std::set<int> ids;
        while (next_child()) {
            if (xml_.name() == QLatin1String("Page")) {
                read_page(document, ids);
            } else {
                skip();
            }
        }
    }

    QXmlStreamReader xml_;
    std::string_view place_;
};

} // namespace

int read_drawing_bytes(std::string_view bytes, std::string_view place, Document_Data& out,
                       std::string& reason) {
    if (bytes.starts_with(kZipSignature) || bytes.starts_with(kCompoundSignature)) {
        reason = std::string(place) + ": " +
                 (bytes.starts_with(kZipSignature) ? kPackageRefusal : kBinaryRefusal);
        return bad_drawing;
    }
    Document_Data read;
    try {
        Reader(bytes, place).read(read);
    } catch (const Refusal& refusal) {
        reason = refusal.reason;
        return bad_drawing;
    }
    out = std::move(read);
    return ok;
}

namespace {

int open_drawing_file(QFile& file, const std::string& path, std::string& reason) {
    if (!file.open(QIODevice::ReadOnly)) {
        reason = path + ": " + file.errorString().toStdString();
        return file_error;
    }
    if (file.size() > kMaxFileBytes) {
        reason = path + ": the file is too large";
        return bad_drawing;
    }
    return ok;
}

} // namespace

int read_drawing_file(const std::string& path, Document_Data& out, std::string& reason) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    const int status = open_drawing_file(file, path, reason);
    if (status != ok) {
        return status;
    }
    const QByteArray bytes = file.readAll();
    return read_drawing_bytes(
        std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), path, out,
        reason);
}

int read_drawing_file_bytes(const std::string& path, std::string& bytes, std::string& reason) {
    QFile file(QFile::decodeName(QByteArray::fromStdString(path)));
    const int status = open_drawing_file(file, path, reason);
    if (status != ok) {
        return status;
    }
    const QByteArray all = file.readAll();
    bytes.assign(all.constData(), static_cast<std::size_t>(all.size()));
    return ok;
}

} // namespace visio
