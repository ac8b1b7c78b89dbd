#include "neutral_text/Text_Mode_Buf.h"

#include <cstring>

namespace {

constexpr char crlf[] = {'\r', '\n'};

} // namespace

Text_Mode_Buf::Text_Mode_Buf(std::streambuf& target) : target_(target) {
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

Text_Mode_Buf::~Text_Mode_Buf() {
    (void)pass_on();
}

Text_Mode_Buf::int_type Text_Mode_Buf::overflow(int_type ch) {
    if (!pass_on()) {
        return traits_type::eof();
    }
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    *pptr() = traits_type::to_char_type(ch);
    pbump(1);
    return ch;
}

int Text_Mode_Buf::sync() {
    return pass_on() ? 0 : -1;
}

bool Text_Mode_Buf::pass_on() {
    const char* text = pbase();
    const std::streamsize count = pptr() - pbase();
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    std::streamsize done = 0;
    while (done < count) {
        const auto* feed = static_cast<const char*>(
            std::memchr(text + done, '\n', static_cast<std::size_t>(count - done)));
        const std::streamsize run = feed == nullptr ? count - done : feed - (text + done);
        if (run > 0 && target_.sputn(text + done, run) != run) {
            return false;
        }
        done += run;
        if (feed == nullptr) {
            break;
        }
        if (target_.sputn(crlf, sizeof crlf) != static_cast<std::streamsize>(sizeof crlf)) {
            return false;
        }
        ++done;
    }
    return true;
}
