/*
 * Converts between Windows-1252 bytes and Qt strings, one byte to one UTF-16 unit. Both directions
 * share one table for 0x80 to 0x9F and copy other byte values directly, so any byte string
 * survives a trip to Qt and back.
 */
#include "platform/ui/Win_Text.h"

#include <array>

namespace {

// Code points of bytes 0x80..0x9F; every other byte is its own code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

constexpr unsigned kHighFirst = 0x80;
constexpr unsigned kHighEnd = 0xA0;
constexpr unsigned kByteEnd = 0x100;

} // namespace

QString to_qt(std::string_view cp1252) {
    QString out;
    out.reserve(static_cast<qsizetype>(cp1252.size()));
    for (const char c : cp1252) {
        // Plain char may be signed, which would make bytes from 0x80 on negative and break the
        // range test. Byte 0x99 gives index 25, U+2122.
        const auto b = static_cast<unsigned char>(c);
        if (b >= kHighFirst && b < kHighEnd) {
            out.append(QChar(kHigh[b - kHighFirst]));
        } else {
            out.append(QChar(static_cast<char16_t>(b)));
        }
    }
    return out;
}

std::string from_qt(const QString& text) {
    std::string out;
    out.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        if (u < kHighFirst || (u >= kHighEnd && u < kByteEnd)) {
            out += static_cast<char>(u);
            continue;
        }
        // The table is searched backwards: U+2022 sits at index 21 and becomes byte 0x95. A unit
        // found nowhere keeps the '?'.
        char mapped = '?';
        for (unsigned i = 0; i < kHigh.size(); ++i) {
            if (kHigh[i] == u) {
                mapped = static_cast<char>(kHighFirst + i);
                break;
            }
        }
        out += mapped;
    }
    return out;
}
