#pragma once

#include <charconv>
#include <concepts>
#include <cstddef>
#include <ostream>
#include <string_view>

// The writers' output goes straight into the stream's buffer, without a formatted write's
// sentry and length scan: a report makes millions of small writes. A buffer that takes less
// than all of a piece (or a stream without one) leaves the stream bad, as a formatted write
// would, so the formatters' failed state still sees it.
namespace stream_put_detail {

// Pieces up to this long go character by character through the buffer's inline put area, which
// costs less than the virtual call and the copy of a whole-piece write.
inline constexpr std::size_t short_piece = 16;

inline void put_piece(std::ostream& out, std::string_view text) {
    std::streambuf* buffer = out.rdbuf();
    if (buffer == nullptr) {
        out.setstate(std::ios::badbit);
        return;
    }
    if (text.size() <= short_piece) {
        for (const char c : text) {
            if (std::streambuf::traits_type::eq_int_type(buffer->sputc(c),
                                                         std::streambuf::traits_type::eof())) {
                out.setstate(std::ios::badbit);
                return;
            }
        }
        return;
    }
    const auto size = static_cast<std::streamsize>(text.size());
    if (buffer->sputn(text.data(), size) != size) {
        out.setstate(std::ios::badbit);
    }
}

inline void put_piece(std::ostream& out, char c) {
    put_piece(out, std::string_view(&c, 1));
}

template <std::integral T>
requires(!std::same_as<T, char> && !std::same_as<T, bool>) void put_piece(std::ostream& out,
                                                                          T value) {
    char digits[24];
    const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
    (void)error;
    put_piece(out, std::string_view(digits, static_cast<std::size_t>(end - digits)));
}

} // namespace stream_put_detail

template <class... Pieces> void stream_put(std::ostream& out, const Pieces&... pieces) {
    (stream_put_detail::put_piece(out, pieces), ...);
}
