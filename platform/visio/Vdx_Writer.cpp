#include "platform/visio/Vdx_Writer.h"

#include "platform/codepage/Cp1252.h"
#include "platform/common/Staged_File.h"
#include "platform/common/System_Error_Text.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Status.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>
#include <QXmlStreamWriter>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <unordered_map>

namespace visio {
namespace {

constexpr const char* kNamespace = "http://schemas.microsoft.com/visio/2003/core";
constexpr int kSignificantDigits = 15;
constexpr int kFirstConnectionPart = 100;
constexpr int kBeginPart = 9;
constexpr int kEndPart = 12;
constexpr int kWholeShapePart = 3;
constexpr std::size_t kBytesPerShape = 2048;
constexpr std::size_t kMaxReservedShapes = 100'000;

// The text as XML may hold it: line ends (CR and LF) and tabs stay, other control characters
// go.
QString xml_text(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 || c == '\n' || c == '\r' || c == '\t') {
            kept.push_back(c);
        }
    }
    return cp1252::to_qstring(kept);
}

// An element's text. A reader of XML turns a CR LF of the text into LF, so every CR goes out
// as a character reference, which it keeps.
void write_text_element(QXmlStreamWriter& xml, const QString& name, std::string_view text) {
    const QString kept = xml_text(text);
    xml.writeStartElement(name);
    qsizetype from = 0;
    for (qsizetype cr = kept.indexOf(u'\r'); cr >= 0; cr = kept.indexOf(u'\r', from)) {
        xml.writeCharacters(kept.mid(from, cr - from));
        xml.writeEntityReference(QStringLiteral("#13"));
        from = cr + 1;
    }
    xml.writeCharacters(kept.mid(from));
    xml.writeEndElement();
}

using Number_Buffer = std::array<char, 32>;

// Whole numbers below this print under "%.15g" as their plain digits.
constexpr double kPlainWholeLimit = 1e15;

std::string_view fifteen_digits(Number_Buffer& buffer, double value) {
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, kSignificantDigits);
    const std::string_view text(buffer.data(),
                                static_cast<std::size_t>(result.ptr - buffer.data()));
    return text == "-0" ? std::string_view("0") : text;
}

// The fractions of a drawing are a few hundred values written again and again (the same sizes,
// the same connection points), and converting one to 15 digits costs many times a look-up: the
// texts made are kept by the value's bits, one per slot of a small table.
constexpr std::size_t kKeptNumberSlots = 1024;
constexpr int kKeptNumberShift = 54; // 64 bits less the 10 of a slot number
constexpr std::uint64_t kSpreadBits = 0x9E3779B97F4A7C15ULL;

struct Kept_Number {
    std::uint64_t bits = 0;
    std::uint8_t size = 0; // 0 for a slot not filled yet
    std::array<char, 24> text{};
};

std::string_view kept_fifteen_digits(Number_Buffer& buffer, double value) {
    thread_local std::array<Kept_Number, kKeptNumberSlots> kept{};
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Kept_Number& slot = kept[static_cast<std::size_t>((bits * kSpreadBits) >> kKeptNumberShift)];
    if (slot.size != 0 && slot.bits == bits) {
        std::memcpy(buffer.data(), slot.text.data(), slot.size);
        return {buffer.data(), slot.size};
    }
    const std::string_view text = fifteen_digits(buffer, value);
    if (text.size() <= slot.text.size()) {
        slot.bits = bits;
        slot.size = static_cast<std::uint8_t>(text.size());
        std::memcpy(slot.text.data(), text.data(), text.size());
    }
    return text;
}

std::string_view number_chars(Number_Buffer& buffer, double value) {
    // About half the numbers of a drawing are whole (flips, patterns, ends on the grid); the
    // integer conversion gives them the same text for a small part of the work.
    if (std::fabs(value) < kPlainWholeLimit && value == std::trunc(value)) {
        const auto whole = static_cast<long long>(value);
        const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), whole);
        return {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())};
    }
    return kept_fifteen_digits(buffer, value);
}

bool printable_ascii(std::string_view text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f; });
}

// Printable ASCII (numbers, formulas) into a string kept for the purpose and refilled in place:
// a cell's texts then cost the writer no new string each. The writer copies what it is given.
const QString& ascii_text(QString& kept, std::string_view text) {
    kept.resize(static_cast<qsizetype>(text.size()));
    QChar* out = kept.data();
    for (const char c : text) {
        *out++ = QLatin1Char(c);
    }
    return kept;
}

const QString& number_text(double value) {
    thread_local QString kept;
    Number_Buffer buffer{};
    return ascii_text(kept, number_chars(buffer, value));
}

// Ids and row indexes, through a string of their own refilled in place.
const QString& integer_text(long long value) {
    thread_local QString kept;
    Number_Buffer buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return ascii_text(kept, {buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data())});
}

void write_formula(QXmlStreamWriter& xml, const std::string& formula) {
    thread_local QString kept;
    if (printable_ascii(formula)) {
        xml.writeAttribute(QStringLiteral("F"), ascii_text(kept, formula));
    } else {
        xml.writeAttribute(QStringLiteral("F"), xml_text(formula));
    }
}

// The element names of the sections are a fixed set of literals: each is made a QString once,
// found again by its address.
const QString& element_name(const char* name) {
    thread_local std::unordered_map<const char*, QString> names;
    auto found = names.find(name);
    if (found == names.end()) {
        found = names.emplace(name, QString::fromLatin1(name)).first;
    }
    return found->second;
}

// A cell's element name, written for every cell of every sheet: made a QString once per cell.
const QString& cell_element_name(Cell_Id id) {
    static const auto names = [] {
        std::array<QString, cell_id_count> made;
        for (std::size_t i = 0; i < cell_id_count; ++i) {
            made[i] = QString::fromLatin1(cell_info(static_cast<Cell_Id>(i)).name);
        }
        return made;
    }();
    return names[static_cast<std::size_t>(id)];
}

void write_cell(QXmlStreamWriter& xml, const QString& name, const Cell_Data& cell) {
    xml.writeStartElement(name);
    if (cell.units == units_millimetres) {
        xml.writeAttribute(QStringLiteral("Unit"), QStringLiteral("MM"));
    }
    if (!cell.formula.empty()) {
        write_formula(xml, cell.formula);
    }
    xml.writeCharacters(number_text(cell.value));
    xml.writeEndElement();
}

void write_sections(QXmlStreamWriter& xml, const Sheet& sheet) {
    const char* open = nullptr;
    for (std::size_t i = 0; i < cell_id_count; ++i) {
        const auto id = static_cast<Cell_Id>(i);
        if (!sheet_has(sheet.kind, id)) {
            continue;
        }
        const Cell_Info& info = cell_info(id);
        if (open == nullptr || std::string_view(open) != info.section) {
            if (open != nullptr) {
                xml.writeEndElement();
            }
            open = info.section;
            xml.writeStartElement(element_name(open));
        }
        write_cell(xml, cell_element_name(id), sheet.cells[i]);
    }
    if (open != nullptr) {
        xml.writeEndElement();
    }
}

void write_xy(QXmlStreamWriter& xml, const QString& element, int ix, const Xy_Row& row) {
    static const QString x_name = QStringLiteral("X");
    static const QString y_name = QStringLiteral("Y");
    xml.writeStartElement(element);
    xml.writeAttribute(QStringLiteral("IX"), integer_text(ix));
    write_cell(xml, x_name, row.x);
    write_cell(xml, y_name, row.y);
    xml.writeEndElement();
}

void write_shape_body(QXmlStreamWriter& xml, const Shape_Data& shape) {
    write_sections(xml, shape.sheet);
    if (shape.sheet.char_size > 0) {
        xml.writeStartElement(QStringLiteral("Char"));
        xml.writeAttribute(QStringLiteral("IX"), QStringLiteral("0"));
        xml.writeStartElement(QStringLiteral("Size"));
        xml.writeAttribute(QStringLiteral("Unit"), QStringLiteral("PT"));
        xml.writeCharacters(number_text(shape.sheet.char_size / points_per_inch));
        xml.writeEndElement();
        xml.writeEndElement();
    }
    for (std::size_t i = 0; i < shape.sheet.connections.size(); ++i) {
        write_xy(xml, QStringLiteral("Connection"), static_cast<int>(i),
                 shape.sheet.connections[i]);
    }
    for (std::size_t g = 0; g < shape.sheet.geometry.size(); ++g) {
        const Geometry& geometry = shape.sheet.geometry[g];
        xml.writeStartElement(QStringLiteral("Geom"));
        xml.writeAttribute(QStringLiteral("IX"), integer_text(static_cast<long long>(g)));
        xml.writeTextElement(QStringLiteral("NoFill"),
                             geometry.no_fill ? QStringLiteral("1") : QStringLiteral("0"));
        for (std::size_t r = 0; r < geometry.vertices.size(); ++r) {
            write_xy(xml, r == 0 ? QStringLiteral("MoveTo") : QStringLiteral("LineTo"),
                     static_cast<int>(r) + 1, geometry.vertices[r]);
        }
        xml.writeEndElement();
    }
    if (!shape.text.empty()) {
        write_text_element(xml, QStringLiteral("Text"), shape.text);
    }
}

void write_shape(QXmlStreamWriter& xml, const Shape_Data& shape) {
    xml.writeStartElement(QStringLiteral("Shape"));
    xml.writeAttribute(QStringLiteral("ID"), integer_text(shape.id));
    if (!shape.name.empty()) {
        const QString name = xml_text(shape.name);
        xml.writeAttribute(QStringLiteral("NameU"), name);
        xml.writeAttribute(QStringLiteral("Name"), name);
    }
    xml.writeAttribute(QStringLiteral("Type"), QStringLiteral("Shape"));
    if (shape.master_id >= 0) {
        xml.writeAttribute(QStringLiteral("Master"), integer_text(shape.master_id));
    }
    write_shape_body(xml, shape);
    xml.writeEndElement();
}

void write_connect(QXmlStreamWriter& xml, const Connect_Data& connect) {
    const bool begin = connect.from_cell == Cell_Id::begin_x;
    xml.writeEmptyElement(QStringLiteral("Connect"));
    xml.writeAttribute(QStringLiteral("FromSheet"), integer_text(connect.from_sheet));
    xml.writeAttribute(QStringLiteral("FromCell"),
                       begin ? QStringLiteral("BeginX") : QStringLiteral("EndX"));
    xml.writeAttribute(QStringLiteral("FromPart"), integer_text(begin ? kBeginPart : kEndPart));
    xml.writeAttribute(QStringLiteral("ToSheet"), integer_text(connect.to_sheet));
    if (connect.to_connection == connect_whole_shape) {
        xml.writeAttribute(QStringLiteral("ToCell"), QStringLiteral("PinX"));
        xml.writeAttribute(QStringLiteral("ToPart"), integer_text(kWholeShapePart));
        return;
    }
    xml.writeAttribute(QStringLiteral("ToCell"), QStringLiteral("Connections.X") +
                                                     QString::number(connect.to_connection + 1));
    xml.writeAttribute(QStringLiteral("ToPart"),
                       integer_text(kFirstConnectionPart + connect.to_connection));
}

void write_page(QXmlStreamWriter& xml, const Page_Data& page) {
    xml.writeStartElement(QStringLiteral("Page"));
    xml.writeAttribute(QStringLiteral("ID"), integer_text(page.id));
    xml.writeAttribute(QStringLiteral("NameU"), xml_text(page.name));
    xml.writeAttribute(QStringLiteral("Name"), xml_text(page.name));
    xml.writeStartElement(QStringLiteral("PageSheet"));
    write_sections(xml, page.page_sheet);
    xml.writeEndElement();
    xml.writeStartElement(QStringLiteral("Shapes"));
    for (const Shape_Data& shape : page.shapes) {
        write_shape(xml, shape);
    }
    xml.writeEndElement();
    if (!page.connects.empty()) {
        xml.writeStartElement(QStringLiteral("Connects"));
        for (const Connect_Data& connect : page.connects) {
            write_connect(xml, connect);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
}

void write_document(QXmlStreamWriter& xml, const Document_Data& document) {
    xml.setAutoFormatting(true);
    xml.setAutoFormattingIndent(1);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("VisioDocument"));
    xml.writeDefaultNamespace(QString::fromLatin1(kNamespace));
    if (!document.masters.empty()) {
        xml.writeStartElement(QStringLiteral("Masters"));
        for (const Master_Data& master : document.masters) {
            xml.writeStartElement(QStringLiteral("Master"));
            xml.writeAttribute(QStringLiteral("ID"), integer_text(master.id));
            xml.writeAttribute(QStringLiteral("NameU"), xml_text(master.name));
            xml.writeAttribute(QStringLiteral("Name"), xml_text(master.name));
            xml.writeStartElement(QStringLiteral("Shapes"));
            write_shape(xml, master.shape);
            xml.writeEndElement();
            xml.writeEndElement();
        }
        xml.writeEndElement();
    }
    if (!document.pages.empty()) {
        xml.writeStartElement(QStringLiteral("Pages"));
        for (const auto& page : document.pages) {
            write_page(xml, *page);
        }
        xml.writeEndElement();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
}

} // namespace

std::string format_number(double value) {
    Number_Buffer buffer{};
    return std::string(number_chars(buffer, value));
}

namespace {

// The whole file in memory. The XML writer hands its output to the device in many pieces of a
// few bytes (an indentation level, a bracket, a name); this device only copies them after the
// bytes written so far, where a QBuffer would check its position, resize its array and look for
// signal receivers on every piece. The string is sized a step ahead of what is written, so a
// piece costs one comparison and a copy; finish() cuts it to what was written.
class Append_Device final : public QIODevice {
public:
    explicit Append_Device(std::string& bytes) : bytes_(bytes) {}
    bool isSequential() const override { return true; }
    void finish() { bytes_.resize(written()); }

protected:
    qint64 readData(char* /*data*/, qint64 /*max_size*/) override { return -1; }
    // Most pieces are one byte (an indentation step, a bracket, a line end): copied here, the
    // others out of line, so that the common path saves no registers.
    qint64 writeData(const char* data, qint64 size) override {
        if (size == 1 && next_ != end_) {
            *next_++ = *data;
            return size;
        }
        return append(data, size);
    }

private:
    static constexpr std::size_t kStep = 64 * 1024;

    std::size_t written() const {
        return next_ == nullptr ? 0 : static_cast<std::size_t>(next_ - bytes_.data());
    }

    [[gnu::noinline]] qint64 append(const char* data, qint64 size) {
        const auto count = static_cast<std::size_t>(size);
        if (count == 0) {
            return 0;
        }
        if (static_cast<std::size_t>(end_ - next_) < count) {
            const std::size_t used = written();
            bytes_.resize(used + std::max(count, kStep));
            next_ = bytes_.data() + used;
            end_ = bytes_.data() + bytes_.size();
        }
        std::memcpy(next_, data, count);
        next_ += count;
        return size;
    }

    std::string& bytes_;
    char* next_ = nullptr; // where the next piece goes, within bytes_
    char* end_ = nullptr;
};

} // namespace

std::string drawing_file_bytes(const Document_Data& document) {
    std::size_t shapes = document.masters.size();
    for (const auto& page : document.pages) {
        shapes += page->shapes.size();
    }
    std::string bytes;
    bytes.reserve(std::min(shapes, kMaxReservedShapes) * kBytesPerShape);
    Append_Device device(bytes);
    if (!device.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return {};
    }
    QXmlStreamWriter xml(&device);
    write_document(xml, document);
    device.finish();
    device.close();
    return bytes;
}

int write_drawing_file(const Document_Data& document, const std::string& path,
                       std::string& reason) {
    const std::string bytes = drawing_file_bytes(document);
    const int error = bytes.empty() ? EIO : write_file_replacing(path, bytes);
    if (error != 0) {
        reason = path + ": " + system_error_text(error);
        return file_error;
    }
    return ok;
}

} // namespace visio
