#include "platform/visio/Vdx_Reader.h"

#include "platform/codepage/Cp1252.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Formula.h"
#include "platform/visio/Visio_Status.h"

#include <QByteArray>
#include <QFile>
#include <QXmlStreamReader>

#include <charconv>
#include <cmath>
#include <set>

namespace visio {
namespace {

// Bounds of what a drawing may hold; a file past them is refused, not truncated.
constexpr int kMaxId = 10'000'000;
constexpr std::size_t kMaxMasters = 10'000;
constexpr std::size_t kMaxPages = 10'000;
constexpr std::size_t kMaxShapes = 1'000'000;
constexpr std::size_t kMaxRows = 100'000;
constexpr std::size_t kMaxGeometries = 100;
constexpr qsizetype kMaxText = 65'536;
constexpr std::size_t kMaxFormula = 1'024;
constexpr double kMaxMagnitude = 1e9;
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;
constexpr int kMaxCharSize = 1638;
constexpr int kFirstConnectionPart = 100;

// Thrown inside this file only, caught by read_drawing_bytes: a refusal with its reason.
struct Refusal {
    std::string reason;
};

class Reader {
public:
    Reader(std::string_view bytes, std::string_view place)
        : xml_(QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size()))),
          place_(place) {}

    void read(Document_Data& out) {
        if (!next_start()) {
            fail("no root element");
        }
        if (xml_.name() != QLatin1String("VisioDocument")) {
            fail("the root element is not VisioDocument");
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
        throw Refusal{std::string(place_) + " line " + std::to_string(xml_.lineNumber()) + ": " +
                      std::string(what)};
    }

    // One token; refuses a DOCTYPE, an entity reference and any XML error.
    QXmlStreamReader::TokenType advance() {
        const QXmlStreamReader::TokenType token = xml_.readNext();
        if (token == QXmlStreamReader::DTD) {
            fail("a DOCTYPE is refused");
        }
        if (token == QXmlStreamReader::EntityReference) {
            fail("an entity reference is refused");
        }
        if (xml_.hasError()) {
            fail(xml_.errorString().toStdString());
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

    // The next child element of the current one; false at its end.
    bool next_child() {
        for (;;) {
            if (xml_.atEnd()) {
                fail("the file ends early");
            }
            const QXmlStreamReader::TokenType token = advance();
            if (token == QXmlStreamReader::StartElement) {
                return true;
            }
            if (token == QXmlStreamReader::EndElement) {
                return false;
            }
            if (token == QXmlStreamReader::Characters && !xml_.isWhitespace()) {
                fail("unexpected text");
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

    QString element_text() {
        QString text;
        for (;;) {
            if (xml_.atEnd()) {
                fail("the file ends early");
            }
            const QXmlStreamReader::TokenType token = advance();
            if (token == QXmlStreamReader::Characters) {
                text += xml_.text();
                if (text.size() > kMaxText) {
                    fail("a text is too long");
                }
            } else if (token == QXmlStreamReader::EndElement) {
                return text;
            } else if (token == QXmlStreamReader::StartElement) {
                fail("an element inside a value");
            }
        }
    }

    int int_attribute(const char* name, int low, int high) {
        const QStringView text = xml_.attributes().value(QLatin1String(name));
        if (text.isNull()) {
            fail(std::string("attribute ") + name + " is missing");
        }
        const std::string digits = text.toString().toStdString();
        int value = 0;
        const auto [end, error] =
            std::from_chars(digits.data(), digits.data() + digits.size(), value);
        if (error != std::errc() || end != digits.data() + digits.size() || value < low ||
            value > high) {
            fail(std::string("attribute ") + name + " is out of range");
        }
        return value;
    }

    std::string text_attribute(const char* name) {
        const QStringView text = xml_.attributes().value(QLatin1String(name));
        if (text.size() > kMaxText) {
            fail("a name is too long");
        }
        return cp1252::from_qstring(text.toString());
    }

    double number(const QString& text) {
        const std::string digits = text.trimmed().toStdString();
        double value = 0;
        const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(),
                                                  value, std::chars_format::general);
        if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() ||
            !std::isfinite(value) || std::fabs(value) > kMaxMagnitude) {
            fail("a number is out of range");
        }
        return value;
    }

    // A cell element: its unit, formula and value.
    Cell_Data read_cell() {
        Cell_Data cell;
        const QStringView unit = xml_.attributes().value(QLatin1String("Unit"));
        if (unit == QLatin1String("MM")) {
            cell.units = units_millimetres;
        } else if (!unit.isNull() && unit != QLatin1String("IN")) {
            fail("a unit this reader does not take");
        }
        if (xml_.attributes().hasAttribute(QLatin1String("F"))) {
            cell.formula = text_attribute("F");
            if (cell.formula.size() > kMaxFormula) {
                fail("a formula is too long");
            }
        }
        cell.value = number(element_text());
        return cell;
    }

    void check_formula(const Cell_Data& cell, const Sheet& sheet) {
        double ignored = 0;
        if (!cell.formula.empty() && !evaluate_formula(cell.formula, sheet, ignored)) {
            fail("a formula this reader cannot evaluate");
        }
    }

    void read_section(Sheet& sheet, std::string_view section) {
        while (next_child()) {
            Cell_Id id{};
            const std::string name = xml_.name().toString().toStdString();
            if (!cell_id_of(name, id) || cell_info(id).section != section ||
                !sheet_has(sheet.kind, id)) {
                fail("cell " + name + " does not belong here");
            }
            sheet.cells[static_cast<std::size_t>(id)] = read_cell();
        }
    }

    Xy_Row read_xy() {
        Xy_Row row;
        bool x = false;
        bool y = false;
        while (next_child()) {
            if (xml_.name() == QLatin1String("X") && !x) {
                row.x = read_cell();
                x = true;
            } else if (xml_.name() == QLatin1String("Y") && !y) {
                row.y = read_cell();
                y = true;
            } else {
                fail("a row holds an unexpected cell");
            }
        }
        if (!x || !y) {
            fail("a row lacks its X or Y");
        }
        return row;
    }

    void read_geometry(Sheet& sheet) {
        if (sheet.geometry.size() >= kMaxGeometries ||
            int_attribute("IX", 0, kMaxId) != static_cast<int>(sheet.geometry.size())) {
            fail("a geometry index is out of order");
        }
        Geometry& geometry = sheet.geometry.emplace_back();
        while (next_child()) {
            const QStringView name = xml_.name();
            if (name == QLatin1String("NoFill")) {
                const double value = number(element_text());
                if (value != 0 && value != 1) {
                    fail("NoFill is neither 0 nor 1");
                }
                geometry.no_fill = value == 1;
                continue;
            }
            const bool first = geometry.vertices.empty();
            if ((first && name != QLatin1String("MoveTo")) ||
                (!first && name != QLatin1String("LineTo"))) {
                fail("a geometry row of an unexpected kind");
            }
            if (geometry.vertices.size() >= kMaxRows ||
                int_attribute("IX", 1, kMaxId) != static_cast<int>(geometry.vertices.size()) + 1) {
                fail("a row index is out of order");
            }
            geometry.vertices.push_back(read_xy());
        }
    }

    void read_char(Sheet& sheet) {
        while (next_child()) {
            if (xml_.name() != QLatin1String("Size")) {
                fail("a character property this reader does not take");
            }
            const double points = std::round(number(element_text()) * points_per_inch);
            if (points < 1 || points > kMaxCharSize) {
                fail("a character size is out of range");
            }
            sheet.char_size = static_cast<int>(points);
        }
    }

    void read_shape(Shape_Data& shape, const Document_Data& document, bool in_master) {
        shape.id = int_attribute("ID", in_master ? 0 : 1, kMaxId);
        shape.name = text_attribute("NameU");
        if (xml_.attributes().hasAttribute(QLatin1String("Master"))) {
            if (in_master) {
                fail("a master's shape names a master");
            }
            shape.master_id = int_attribute("Master", 0, kMaxId);
            if (document.master(shape.master_id) == nullptr) {
                fail("a shape names a missing master");
            }
        }
        shape.sheet = make_sheet(Sheet_Kind::shape_2d);
        while (next_child()) {
            const QStringView name = xml_.name();
            if (name == QLatin1String("XForm1D") && shape.sheet.kind == Sheet_Kind::shape_2d) {
                shape.sheet.kind = Sheet_Kind::shape_1d;
                read_section(shape.sheet, "XForm1D");
            } else if (name == QLatin1String("XForm") || name == QLatin1String("Fill") ||
                       name == QLatin1String("Line")) {
                read_section(shape.sheet, name.toString().toStdString());
            } else if (name == QLatin1String("Char")) {
                read_char(shape.sheet);
            } else if (name == QLatin1String("Connection")) {
                if (shape.sheet.connections.size() >= kMaxRows ||
                    int_attribute("IX", 0, kMaxId) !=
                        static_cast<int>(shape.sheet.connections.size())) {
                    fail("a connection index is out of order");
                }
                shape.sheet.connections.push_back(read_xy());
            } else if (name == QLatin1String("Geom")) {
                read_geometry(shape.sheet);
            } else if (name == QLatin1String("Text")) {
                shape.text = cp1252::from_qstring(element_text());
            } else {
                skip();
            }
        }
        check_sheet(shape.sheet);
    }

    void check_sheet(const Sheet& sheet) {
        for (std::size_t i = 0; i < cell_id_count; ++i) {
            if (sheet_has(sheet.kind, static_cast<Cell_Id>(i))) {
                check_formula(sheet.cells[i], sheet);
            }
        }
        for (const Geometry& geometry : sheet.geometry) {
            for (const Xy_Row& row : geometry.vertices) {
                check_formula(row.x, sheet);
                check_formula(row.y, sheet);
            }
        }
        for (const Xy_Row& row : sheet.connections) {
            check_formula(row.x, sheet);
            check_formula(row.y, sheet);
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
                fail("a duplicate master id");
            }
            master.name = text_attribute("NameU");
            bool has_shape = false;
            while (next_child()) {
                if (xml_.name() != QLatin1String("Shapes")) {
                    skip();
                    continue;
                }
                while (next_child()) {
                    if (xml_.name() != QLatin1String("Shape") || has_shape) {
                        fail("a master holds other than one shape");
                    }
                    read_shape(master.shape, document, true);
                    has_shape = true;
                }
            }
            if (!has_shape) {
                fail("a master without a shape");
            }
            document.next_master_id = std::max(document.next_master_id, master.id + 1);
            document.masters.push_back(std::move(master));
        }
    }

    void read_connects(Page_Data& page) {
        while (next_child()) {
            if (xml_.name() != QLatin1String("Connect")) {
                fail("an unexpected element among the connects");
            }
            Connect_Data connect;
            connect.from_sheet = int_attribute("FromSheet", 1, kMaxId);
            connect.to_sheet = int_attribute("ToSheet", 1, kMaxId);
            const Shape_Data* from = page.shape(connect.from_sheet);
            const Shape_Data* to = page.shape(connect.to_sheet);
            if (from == nullptr || to == nullptr) {
                fail("a connect names a missing shape");
            }
            const QStringView cell = xml_.attributes().value(QLatin1String("FromCell"));
            if (from->sheet.kind != Sheet_Kind::shape_1d ||
                (cell != QLatin1String("BeginX") && cell != QLatin1String("EndX"))) {
                fail("a connect from other than a connector end");
            }
            connect.from_cell = cell == QLatin1String("BeginX") ? Cell_Id::begin_x : Cell_Id::end_x;
            const int part = int_attribute("ToPart", kFirstConnectionPart, kMaxId);
            connect.to_connection = part - kFirstConnectionPart;
            if (static_cast<std::size_t>(connect.to_connection) >= to->sheet.connections.size()) {
                fail("a connect names a missing connection point");
            }
            if (page.end_glued(connect.from_sheet, connect.from_cell)) {
                fail("a connector end glued twice");
            }
            page.set_connect(connect);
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
            fail("a duplicate page id");
        }
        page->name = text_attribute("NameU");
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
                check_sheet(page->page_sheet);
            } else if (name == QLatin1String("Shapes")) {
                while (next_child()) {
                    if (xml_.name() != QLatin1String("Shape")) {
                        fail("an unexpected element among the shapes");
                    }
                    if (page->shapes.size() >= kMaxShapes) {
                        fail("too many shapes");
                    }
                    Shape_Data shape;
                    read_shape(shape, document, false);
                    if (page->index_of_id.count(shape.id) != 0) {
                        fail("a duplicate shape id");
                    }
                    page->next_shape_id = std::max(page->next_shape_id, shape.id + 1);
                    page->index_of_id[shape.id] = page->shapes.size();
                    page->shapes.push_back(std::move(shape));
                }
            } else if (name == QLatin1String("Connects")) {
                read_connects(*page);
            } else {
                skip();
            }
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
