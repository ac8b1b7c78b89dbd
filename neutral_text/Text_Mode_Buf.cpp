#include "neutral_text/Text_Mode_Buf.h"

#include <algorithm>
#include <cstring>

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
