#include "neutral_text/Text_Mode_Buf.h"

#include <algorithm>
#include <cstring>

Text_Mode_Buf::Text_Mode_Buf(std::streambuf& target) : target_(target) {
    // No put area: every character comes through xsputn or overflow, which convert it.
    setp(nullptr, nullptr);
}

Text_Mode_Buf::~Text_Mode_Buf() {
    (void)pass_on();
}

Text_Mode_Buf::int_type Text_Mode_Buf::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return pass_on() ? traits_type::not_eof(ch) : traits_type::eof();
    }
    const char c = traits_type::to_char_type(ch);
    return take(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize Text_Mode_Buf::xsputn(const char* text, std::streamsize count) {
    return take(text, count);
}

int Text_Mode_Buf::sync() {
    return pass_on() ? 0 : -1;
}

std::streamsize Text_Mode_Buf::take(const char* text, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        // A line end needs two places, so the buffer is handed on with one place still free.
        if (buffer_.size() - held_ < 2 && !pass_on()) {
            return done;
        }
        const auto rest = static_cast<std::size_t>(count - done);
        const std::size_t room = buffer_.size() - held_ - 1;
        const std::size_t span = std::min(rest, room);
        const auto* feed = static_cast<const char*>(std::memchr(text + done, '\n', span));
        const std::size_t run =
            feed == nullptr ? span : static_cast<std::size_t>(feed - (text + done));
        std::memcpy(buffer_.data() + held_, text + done, run);
        held_ += run;
        done += static_cast<std::streamsize>(run);
        if (feed != nullptr) {
            buffer_[held_++] = '\r';
            buffer_[held_++] = '\n';
            ++done;
        }
    }
    return done;
}

bool Text_Mode_Buf::pass_on() {
    const auto count = static_cast<std::streamsize>(held_);
    held_ = 0;
    return count == 0 || target_.sputn(buffer_.data(), count) == count;
}
