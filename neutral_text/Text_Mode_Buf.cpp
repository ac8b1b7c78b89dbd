#include "neutral_text/Text_Mode_Buf.h"

#include <cstring>

namespace {

constexpr char crlf[] = {'\r', '\n'};

} // namespace

Text_Mode_Buf::int_type Text_Mode_Buf::overflow(int_type ch) {
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    const char c = traits_type::to_char_type(ch);
    return xsputn(&c, 1) == 1 ? ch : traits_type::eof();
}

std::streamsize Text_Mode_Buf::xsputn(const char* text, std::streamsize count) {
    std::streamsize done = 0;
    while (done < count) {
        const auto* feed = static_cast<const char*>(
            std::memchr(text + done, '\n', static_cast<std::size_t>(count - done)));
        const std::streamsize run = feed == nullptr ? count - done : feed - (text + done);
        if (run > 0 && target_.sputn(text + done, run) != run) {
            return done;
        }
        done += run;
        if (feed == nullptr) {
            break;
        }
        if (target_.sputn(crlf, sizeof crlf) != static_cast<std::streamsize>(sizeof crlf)) {
            return done;
        }
        ++done;
    }
    return done;
}

int Text_Mode_Buf::sync() {
    return target_.pubsync();
}
