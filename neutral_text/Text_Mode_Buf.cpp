#include "neutral_text/Text_Mode_Buf.h"

#include "neutral_text/Text_Words.h"

#include <cstdint>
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

using text_words::word_size;
// A word's place, the CR before a feed in it and that feed's own place in the held text.
constexpr std::size_t word_room = word_size + 2;

// Converts from [text, end) into [to, to_end) a word at a time, while a whole word and a line
// end fit: a word without a feed is copied as it is; one with a feed is copied up to it, then
// CR LF goes in its place. Answers the positions reached in both (where they began on a
// machine whose words are not in memory order).
std::pair<const char*, char*> convert_words(const char* text, const char* end, char* to,
                                            char* to_end) {
    if constexpr (text_words::in_memory_order) {
        while (static_cast<std::size_t>(end - text) >= word_size &&
               static_cast<std::size_t>(to_end - to) >= word_room) {
            const std::uint64_t word = text_words::load_word(text);
            std::memcpy(to, &word, word_size);
            const std::uint64_t feeds = text_words::byte_marks(word, '\n');
            if (feeds == 0) {
                text += word_size;
                to += word_size;
                continue;
            }
            const std::size_t before = text_words::first_marked(feeds);
            to += before;
            *to++ = '\r';
            *to++ = '\n';
            text += before + 1;
        }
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
        auto [after_words, to] = convert_words(from, end, buffer_.data() + held_, held_end);
        from = after_words;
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
