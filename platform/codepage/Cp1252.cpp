/*
 * Converts text both ways through one 32-entry table: decoding indexes it by byte, encoding
 * searches it for the code point, so changing an entry changes both directions together.
 */
#include "platform/codepage/Cp1252.h"

#include <QByteArray>
#include <QFile>

#include <array>

namespace cp1252 {
namespace {

// Bytes 0x80 to 0x9F; every other byte is the Latin-1 character of the same value.
constexpr std::array<char16_t, 32> high_block = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

constexpr unsigned char block_start = 0x80;
constexpr unsigned char block_end = 0x9F;

constexpr char32_t latin1_end = 0xFF;

} // namespace

bool byte_of(char32_t code_point, char& out) {
    // Code points 0x80 to 0x9F must go on to the search: 0x81 is in the table, but 0x85 is not and
    // answers false, leaving out unchanged.
    if (code_point < block_start || (code_point > block_end && code_point <= latin1_end)) {
        out = static_cast<char>(code_point);
        return true;
    }
    // The index gives the byte: 0x0153 sits at index 28, so out becomes 0x9C.
    for (std::size_t i = 0; i < high_block.size(); ++i) {
        if (high_block[i] == code_point) {
            out = static_cast<char>(block_start + i);
            return true;
        }
    }
    return false;
}

namespace {

char from_unicode(char16_t ch) {
    char out = '?';
    return byte_of(ch, out) ? out : '?';
}

} // namespace

char16_t to_unicode(unsigned char byte) {
    if (byte >= block_start && byte <= block_end) {
        return high_block[byte - block_start];
    }
    return byte;
}

QString to_qstring(std::string_view text) {
    // The buffer starts uninitialized, so the loop must write every element, one per input byte.
    QString out(static_cast<qsizetype>(text.size()), Qt::Uninitialized);
    QChar* data = out.data();
    for (std::size_t i = 0; i < text.size(); ++i) {
        data[i] = QChar(to_unicode(static_cast<unsigned char>(text[i])));
    }
    return out;
}

std::string from_qstring(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    // Works on UTF-16 units, so a character stored as a surrogate pair becomes two question marks.
    for (const QChar ch : text) {
        out.push_back(from_unicode(ch.unicode()));
    }
    return out;
}

std::string from_file_name(std::string_view path) {
    return from_qstring(
        QFile::decodeName(QByteArray(path.data(), static_cast<qsizetype>(path.size()))));
}

} // namespace cp1252
