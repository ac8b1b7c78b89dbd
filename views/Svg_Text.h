#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The text of an SVG file as its drawables write it: pieces and decimal integers appended to
// one buffer, without the stream state, locale and sentry an ostream pays for every piece (a
// file holds hundreds of thousands of them). The writer hands it to the file in large chunks.
class Svg_Text {
public:
    Svg_Text& operator<<(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
        return *this;
    }

    Svg_Text& operator<<(int value) {
        constexpr std::size_t kLongest = 11; // "-2147483648"
        char* at = room(kLongest);
        // Magnitude as unsigned, so the most negative value needs no special case.
        unsigned magnitude =
            value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        char digits[kLongest];
        std::size_t count = 0;
        do {
            digits[count++] = static_cast<char>('0' + magnitude % 10U);
            magnitude /= 10U;
        } while (magnitude != 0U);
        if (value < 0) {
            *at++ = '-';
            ++size_;
        }
        for (std::size_t i = 0; i < count; ++i) {
            at[i] = digits[count - 1 - i];
        }
        size_ += count;
        return *this;
    }

    std::string_view view() const { return {buffer_.data(), size_}; }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

private:
    // Room for n more characters at the end; the buffer grows by doubling.
    char* room(std::size_t n) {
        if (size_ + n > buffer_.size()) {
            constexpr std::size_t kFirstSize = 4096;
            buffer_.resize(std::max({buffer_.size() * 2, size_ + n, kFirstSize}));
        }
        return buffer_.data() + size_;
    }

    std::string buffer_;
    std::size_t size_ = 0;
};
