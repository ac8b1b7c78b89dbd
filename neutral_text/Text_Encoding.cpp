#include "neutral_text/Text_Encoding.h"

#include "platform/codepage/Cp1252.h"

#include <cstdint>

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

// One UTF-8 sequence at bytes[at]: its code point and length, or length 0 when the bytes
// there are no well-formed sequence (stray continuation, overlong form, surrogate, past the
// last code point, cut short).
struct Decoded {
    char32_t code_point = 0;
    std::size_t length = 0;
};

Decoded decode_at(std::string_view bytes, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(bytes[at]);
    if (lead < 0x80) {
        return {lead, 1};
    }
    std::size_t length = 0;
    char32_t code_point = 0;
    char32_t smallest = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code_point = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code_point = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code_point = lead & 0x07;
        smallest = 0x10000;
    } else {
        return {};
    }
    if (bytes.size() - at < length) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        const auto next = static_cast<std::uint8_t>(bytes[at + i]);
        if ((next & 0xC0) != 0x80) {
            return {};
        }
        code_point = (code_point << 6) | (next & 0x3F);
    }
    if (code_point < smallest || code_point > kMaxCodePoint ||
        (code_point >= kSurrogateFirst && code_point <= kSurrogateLast)) {
        return {};
    }
    return {code_point, length};
}

} // namespace

Text_Encoding detect_text_encoding(std::string_view bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        return Text_Encoding::utf8;
    }
    bool multi_byte = false;
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded one = decode_at(bytes, at);
        if (one.length == 0) {
            return Text_Encoding::windows_1252;
        }
        multi_byte = multi_byte || one.length > 1;
        at += one.length;
    }
    return multi_byte ? Text_Encoding::utf8 : Text_Encoding::windows_1252;
}

void Text_Encoding_Scan::take(std::string_view block) {
    if (decided_ || block.empty()) {
        return;
    }
    std::string joined;
    if (!cut_.empty()) {
        joined = cut_ + std::string(block);
        block = joined;
    }
    if (first_ && block.size() < kByteOrderMark.size()) {
        cut_ = block; // too short to tell the mark yet
        return;
    }
    if (first_) {
        first_ = false;
        if (block.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
            decided_ = true;
            decision_ = Text_Encoding::utf8;
            return;
        }
    }
    // The last bytes may start a sequence the next block completes: one of up to four bytes,
    // whose lead byte is among the last three.
    std::size_t whole = block.size();
    for (std::size_t back = 1; back <= 3 && back <= block.size(); ++back) {
        const auto byte = static_cast<std::uint8_t>(block[block.size() - back]);
        if ((byte & 0xC0) == 0xC0) {
            whole = block.size() - back;
            break;
        }
        if ((byte & 0xC0) != 0x80) {
            break;
        }
    }
    for (std::size_t at = 0; at < whole;) {
        const Decoded one = decode_at(block.substr(0, whole), at);
        if (one.length == 0) {
            decided_ = true;
            decision_ = Text_Encoding::windows_1252;
            return;
        }
        multi_byte_ = multi_byte_ || one.length > 1;
        at += one.length;
    }
    cut_ = block.substr(whole);
}

Text_Encoding Text_Encoding_Scan::result() const {
    if (decided_) {
        return decision_;
    }
    // What is left starts where a sequence starts (or is a text shorter than the mark): read
    // alone it answers as at the end of the whole text.
    if (!cut_.empty()) {
        return detect_text_encoding(cut_);
    }
    return multi_byte_ ? Text_Encoding::utf8 : Text_Encoding::windows_1252;
}

std::string utf8_to_cp1252(std::string_view bytes, std::vector<Unmapped_Character>& unmapped) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        bytes.remove_prefix(kByteOrderMark.size());
    }
    std::string out;
    out.reserve(bytes.size());
    int line = 1;
    for (std::size_t at = 0; at < bytes.size();) {
        const Decoded one = decode_at(bytes, at);
        char byte = '?';
        if (one.length == 0) {
            unmapped.push_back({line, kReplacement});
            ++at;
        } else {
            if (!cp1252::byte_of(one.code_point, byte)) {
                byte = '?';
                unmapped.push_back({line, one.code_point});
            }
            at += one.length;
        }
        out.push_back(byte);
        if (byte == '\n') {
            ++line;
        }
    }
    return out;
}
