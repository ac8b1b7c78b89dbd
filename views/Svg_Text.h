#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The text of an SVG file as its drawables write it: pieces and decimal integers appended to
// one buffer, without the stream state, locale and sentry an ostream pays for every piece (a
// file holds hundreds of thousands of them). The writer hands it to the file in chunks.
class Svg_Text {
public:
    Svg_Text() = default;
    // Room for `capacity` characters from the start.
    explicit Svg_Text(std::size_t capacity) { buffer_.resize(capacity); }

    // A literal: its length is known here, so the copy is a few moves.
    template <std::size_t N> Svg_Text& operator<<(const char (&text)[N]) {
        constexpr std::size_t kLength = N - 1;
        std::memcpy(room(kLength), text, kLength);
        size_ += kLength;
        return *this;
    }

    Svg_Text& operator<<(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
        return *this;
    }

    Svg_Text& operator<<(int value) {
        constexpr std::size_t kLongest = 11; // "-2147483648"
        char* at = room(kLongest);
        // The magnitude as unsigned, so the most negative value needs no special case.
        unsigned magnitude =
            value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        if (value < 0) {
            *at++ = '-';
            ++size_;
        }
        // Two digits at a time from the end of a scratch field, then the field's used part.
        std::array<char, kLongest> digits{};
        std::size_t first = digits.size();
        while (magnitude >= 100U) {
            const unsigned pair = (magnitude % 100U) * 2U;
            magnitude /= 100U;
            digits[--first] = kPairs[pair + 1];
            digits[--first] = kPairs[pair];
        }
        if (magnitude >= 10U) {
            digits[--first] = kPairs[magnitude * 2U + 1];
            digits[--first] = kPairs[magnitude * 2U];
        } else {
            digits[--first] = static_cast<char>('0' + magnitude);
        }
        const std::size_t count = digits.size() - first;
        std::memcpy(at, digits.data() + first, count);
        size_ += count;
        return *this;
    }

    std::string_view view() const { return {buffer_.data(), size_}; }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

private:
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";

    // Room for n more characters at the end.
    char* room(std::size_t n) {
        if (size_ + n > buffer_.size()) {
            grow(n);
        }
        return buffer_.data() + size_;
    }
    // Doubles the buffer, or more when n needs it.
    void grow(std::size_t n) {
        constexpr std::size_t kFirstSize = 4096;
        buffer_.resize(std::max({buffer_.size() * 2, size_ + n, kFirstSize}));
    }

    std::string buffer_;
    std::size_t size_ = 0;
};
