/*
 * Converts text between Windows-1252 and UTF-8, with no state beyond a lookup table built on first
 * use. Going out, bytes below 0x80 are copied and the others become a code point that append_utf8
 * spells in two or three bytes. Coming back, sequence_length sizes each sequence, the loop gathers
 * its code point, and byte_of finds the code page's byte or answers '?'. Neither direction reports
 * a failure.
 */
#include "platform/ado/Ado_Text.h"

#include "platform/codepage/Cp1252.h"

#include <array>
#include <cstdint>

namespace ado_text {
namespace {

constexpr unsigned char ascii_end = 0x80;
constexpr unsigned char block_start = 0x80;
constexpr unsigned char block_end = 0x9F;

// Code point to byte for the 32 characters of 0x80..0x9F; every other byte is its own code point.
char byte_of(char32_t code) {
    // U+0080..U+009F must go through the table too: passed straight on, U+0085 would turn into
    // byte 0x85, which is an ellipsis in Windows-1252.
    if (code < block_start || (code > block_end && code <= 0xFF)) {
        return static_cast<char>(code);
    }
    static const std::array<char16_t, 32> block = [] {
        std::array<char16_t, 32> table{};
        for (std::size_t i = 0; i < table.size(); ++i) {
            table[i] = cp1252::to_unicode(static_cast<unsigned char>(block_start + i));
        }
        return table;
    }();
    for (std::size_t i = 0; i < block.size(); ++i) {
        if (block[i] == code) {
            return static_cast<char>(block_start + i);
        }
    }
    return '?';
}

void append_utf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        // Three bytes reach U+FFFF, beyond every character of the code page: the euro sign, byte
        // 0x80 and U+20AC, becomes E2 82 AC.
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Length of the UTF-8 sequence led by `lead`, 0 when it cannot lead one.
std::size_t sequence_length(unsigned char lead) {
    // 0xC0 and 0xC1 could only lead overlong forms, so they are refused.
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 0;
}

} // namespace

std::string utf8_from_cp1252(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    for (const char ch : text) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < ascii_end) {
            out.push_back(ch);
        } else {
            append_utf8(out, cp1252::to_unicode(byte));
        }
    }
    return out;
}

std::string cp1252_from_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto lead = static_cast<unsigned char>(text[pos]);
        if (lead < ascii_end) {
            out.push_back(static_cast<char>(lead));
            ++pos;
            continue;
        }
        const std::size_t length = sequence_length(lead);
        if (length == 0 || pos + length > text.size()) {
            out.push_back('?');
            ++pos;
            continue;
        }
        // Keeps the lead's payload bits: mask 0x1F for a length of 2, 0x0F for 3, 0x07 for 4.
        char32_t code = lead & (0xFF >> (length + 1));
        bool valid = true;
        for (std::size_t i = 1; i < length; ++i) {
            const auto next = static_cast<unsigned char>(text[pos + i]);
            if ((next & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            code = (code << 6) | (next & 0x3F);
        }
        // Only the lead is given up, so the bytes after it are looked at afresh: C3 41 comes back
        // as "?A".
        if (!valid) {
            out.push_back('?');
            ++pos;
            continue;
        }
        out.push_back(byte_of(code));
        pos += length;
    }
    return out;
}

} // namespace ado_text
