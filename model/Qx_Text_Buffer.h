#pragma once

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// The text of a generated file as its writers build it: pieces, decimal integers and reals
// appended to one buffer, without the stream state, locale and sentry an ostream pays for every
// piece (a diagram file holds hundreds of thousands of them). The writer hands the text to its
// file in chunks and clears it.
class Qx_Text_Buffer {
public:
    Qx_Text_Buffer() = default;
    // Room for `capacity` characters from the start.
    explicit Qx_Text_Buffer(std::size_t capacity) { buffer_.resize(capacity); }

    // A literal: its length is known here, so the copy is a few moves.
    template <std::size_t N> Qx_Text_Buffer& operator<<(const char (&text)[N]) {
        constexpr std::size_t kLength = N - 1;
        std::memcpy(room(kLength), text, kLength);
        size_ += kLength;
        return *this;
    }

    Qx_Text_Buffer& operator<<(std::string_view text) {
        std::memcpy(room(text.size()), text.data(), text.size());
        size_ += text.size();
        return *this;
    }

    Qx_Text_Buffer& operator<<(char c) {
        *room(1) = c;
        ++size_;
        return *this;
    }

    Qx_Text_Buffer& operator<<(int value) {
        // The magnitude as unsigned, so the most negative value needs no special case.
        const unsigned magnitude =
            value < 0 ? 0U - static_cast<unsigned>(value) : static_cast<unsigned>(value);
        if (value < 0) {
            *this << '-';
        }
        put_unsigned(magnitude);
        return *this;
    }

    // `count` blanks.
    void put_blanks(std::size_t count) {
        // Whole words of blanks, the last one partly past the end, where the buffer has room.
        constexpr std::size_t kWord = 8;
        char* at = room(count + kWord);
        for (std::size_t i = 0; i < count; i += kWord) {
            std::memcpy(at + i, "        ", kWord);
        }
        size_ += count;
    }

    // A real as printf's "%g" writes it: six significant digits, trailing zeros dropped, the
    // exponent form below 1e-4 and from 1e6 on.
    void put_real(double value) {
        // Most values are whole numbers, which "%g" writes as integers up to six digits.
        constexpr double kWholeLimit = 1e6;
        // From here a half takes a seventh digit and is rounded.
        constexpr double kHalfLimit = 1e5;
        if (value > -kWholeLimit && value < kWholeLimit && value != 0.0) {
            const auto whole = static_cast<int>(value);
            if (static_cast<double>(whole) == value) {
                *this << whole;
                return;
            }
            // Halves, the centres of odd spans.
            if (static_cast<double>(whole) + (value < 0 ? -0.5 : 0.5) == value &&
                value > -kHalfLimit && value < kHalfLimit) {
                if (whole == 0 && value < 0) {
                    *this << '-';
                }
                *this << whole << ".5";
                return;
            }
        }
        if (value == 0.0) {
            *this << (std::signbit(value) ? std::string_view("-0") : std::string_view("0"));
            return;
        }
        if (put_six_digits(value)) {
            return;
        }
        constexpr int kDigits = 6;
        std::array<char, 32> text{};
        const auto [end, error] = std::to_chars(text.data(), text.data() + text.size(), value,
                                                std::chars_format::general, kDigits);
        *this << (error == std::errc()
                      ? std::string_view(text.data(), static_cast<std::size_t>(end - text.data()))
                      : std::string_view("0"));
    }

    std::string_view view() const { return {buffer_.data(), size_}; }
    std::size_t size() const { return size_; }
    void clear() { size_ = 0; }

private:
    static constexpr char kPairs[] = "00010203040506070809101112131415161718192021222324"
                                     "25262728293031323334353637383940414243444546474849"
                                     "50515253545556575859606162636465666768697071727374"
                                     "75767778798081828384858687888990919293949596979899";

    void put_unsigned(unsigned magnitude) {
        // The digits are counted first and written two at a time from the last, in place.
        constexpr std::array<unsigned, 9> kTens = {
            10U, 100U, 1000U, 10000U, 100000U, 1000000U, 10000000U, 100000000U, 1000000000U};
        std::size_t count = 1;
        while (count <= kTens.size() && magnitude >= kTens[count - 1]) {
            ++count;
        }
        char* at = room(count) + count;
        size_ += count;
        while (magnitude >= 100U) {
            const unsigned pair = (magnitude % 100U) * 2U;
            magnitude /= 100U;
            at -= 2;
            at[0] = kPairs[pair];
            at[1] = kPairs[pair + 1];
        }
        if (magnitude >= 10U) {
            at[-2] = kPairs[magnitude * 2U];
            at[-1] = kPairs[magnitude * 2U + 1];
        } else {
            at[-1] = static_cast<char>('0' + magnitude);
        }
    }

    // "%g" of a value from 1e-4 up to 999999.x in its fixed form, without the general
    // conversion: false when the rounding is too near a tie to be sure of, or carries into a
    // seventh digit, or the value is out of that range.
    bool put_six_digits(double value) {
        constexpr unsigned kLow = 100000;
        constexpr unsigned kLimit = 1000000;
        constexpr std::size_t kDigits = 6;
        constexpr double kTieMargin = 1e-6;
        const double magnitude = std::fabs(value);
        if (!(magnitude >= 1e-4 && magnitude < static_cast<double>(kLimit))) {
            return false;
        }
        // Whole digits from 6 (1e5 and more) down to -3 (below 1e-3), the leading zeros after
        // the point counted negative: the decade, compared from the commonest values down.
        constexpr std::array<double, 10> kDecade = {1e5, 1e4,  1e3,  1e2,  1e1,
                                                    1e0, 1e-1, 1e-2, 1e-3, 0.0};
        // 10^0 .. 10^9: the factor that brings a value of each decade to six whole digits.
        constexpr std::array<double, 10> kScale = {1e0, 1e1, 1e2, 1e3, 1e4,
                                                   1e5, 1e6, 1e7, 1e8, 1e9};
        std::size_t decimals = 0;
        while (magnitude < kDecade[decimals]) {
            ++decimals;
        }
        // One rounding in the product: exact to about 1e-10 below a million, so only a fraction
        // near one half is in doubt.
        const double scaled = magnitude * kScale[decimals];
        const double floor = std::floor(scaled);
        const double fraction = scaled - floor;
        if (std::fabs(fraction - 0.5) < kTieMargin) {
            return false;
        }
        const unsigned rounded = static_cast<unsigned>(floor) + (fraction > 0.5 ? 1U : 0U);
        if (rounded < kLow || rounded >= kLimit) {
            return false;
        }
        // The six digits, then as many of them before the point as the decade has, a zero
        // and the leading zeros of the fraction for values below 1, the rest without its
        // trailing zeros.
        std::array<char, kDigits> digits{};
        unsigned rest = rounded;
        for (std::size_t at = kDigits; at > 0; at -= 2) {
            const unsigned pair = (rest % 100U) * 2U;
            rest /= 100U;
            digits[at - 1] = kPairs[pair + 1];
            digits[at - 2] = kPairs[pair];
        }
        std::size_t shown = decimals;
        while (shown > 0 && digits[kDigits - 1 - (decimals - shown)] == '0') {
            --shown;
        }
        if (value < 0) {
            *this << '-';
        }
        const std::size_t whole = decimals < kDigits ? kDigits - decimals : 0;
        if (whole > 0) {
            *this << std::string_view(digits.data(), whole);
        } else {
            *this << '0';
        }
        if (shown == 0) {
            return true;
        }
        *this << '.';
        if (decimals > kDigits) {
            put_zeros(decimals - kDigits);
        }
        *this << std::string_view(digits.data() + whole, shown - (decimals - (kDigits - whole)));
        return true;
    }

    void put_zeros(std::size_t count) {
        std::memset(room(count), '0', count);
        size_ += count;
    }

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
