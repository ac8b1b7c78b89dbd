#include "neutral_text/Text_Mode_Buf.h"

#include "neutral_text/Text_Words.h"

#include <cstring>
#include <utility>

Text_Mode_Buf::Text_Mode_Buf(std::streambuf& target) : target_(target) {
    setp(raw_.data(), raw_.data() + raw_.size());
}

Text_Mode_Buf::~Text_Mode_Buf() {
    convert_raw();
    pass_on();
}

Text_Mode_Buf::int_type Text_Mode_Buf::overflow(int_type ch) {
    if (!convert_raw()) {
        return traits_type::eof();
    }
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return pass_on() ? traits_type::not_eof(ch) : traits_type::eof();
    }
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

std::streamsize Text_Mode_Buf::xsputn(const char* text, std::streamsize count) {
    if (count <= epptr() - pptr()) {
        std::memcpy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    if (!convert_raw()) {
        return 0;
    }
    if (count <= epptr() - pptr()) {
        std::memcpy(pptr(), text, static_cast<std::size_t>(count));
        pbump(static_cast<int>(count));
        return count;
    }
    return take(text, count);
}

// What is held goes first; the text then reaches the target in one call of its own, not
// copied through the held text (the writers send whole blocks of lines).
bool Text_Mode_Buf::put_converted(const char* text, std::size_t count) {
    if (!convert_raw() || !pass_on()) {
        return false;
    }
    const auto length = static_cast<std::streamsize>(count);
    return count == 0 || target_.sputn(text, length) == length;
}

int Text_Mode_Buf::sync() {
    const bool converted = convert_raw();
    return pass_on() && converted ? 0 : -1;
}

bool Text_Mode_Buf::convert_raw() {
    const std::streamsize count = pptr() - pbase();
    setp(raw_.data(), raw_.data() + raw_.size());
    return count == 0 || take(raw_.data(), count) == count;
}

namespace {

using text_words::chunk_size;
// A chunk's place, and the CR before a feed in it, in the held text.
constexpr std::size_t chunk_room = chunk_size + 1;

// Converts from [text, end) into [to, to_end) a chunk at a time, while one fits with a line
// end: a chunk without a feed is copied as it is; one with a feed is copied up to it, then
// CR LF goes in its place. Answers the positions reached in both.
std::pair<const char*, char*> convert_chunks(const char* text, const char* end, char* to,
                                             char* to_end) {
    while (static_cast<std::size_t>(end - text) >= chunk_size &&
           static_cast<std::size_t>(to_end - to) >= chunk_room) {
        std::memcpy(to, text, chunk_size);
        const std::size_t before = text_words::first_of<'\n'>(text);
        if (before == chunk_size) {
            text += chunk_size;
            to += chunk_size;
            continue;
        }
        to += before;
        *to++ = '\r';
        *to++ = '\n';
        text += before + 1;
    }
    return {text, to};
}

} // namespace

std::streamsize Text_Mode_Buf::take(const char* text, std::streamsize count) {
    const char* from = text;
    const char* const end = text + count;
    while (from < end) {
        // A line end needs two places, so the buffer is handed on with one place still free.
        if (buffer_.size() - held_ < 2 && !pass_on()) {
            return from - text;
        }
        char* const held_end = buffer_.data() + buffer_.size();
        auto [after_chunks, to] = convert_chunks(from, end, buffer_.data() + held_, held_end);
        from = after_chunks;
        // The last bytes of the text, or of the room, one at a time.
        for (; from < end && held_end - to >= 2; ++from) {
            if (*from == '\n') {
                *to++ = '\r';
            }
            *to++ = *from;
        }
        held_ = static_cast<std::size_t>(to - buffer_.data());
    }
    return count;
}

bool Text_Mode_Buf::pass_on() {
    const auto count = static_cast<std::streamsize>(held_);
    held_ = 0;
    return count == 0 || target_.sputn(buffer_.data(), count) == count;
}
