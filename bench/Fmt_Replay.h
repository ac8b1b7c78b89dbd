#pragma once

#include <fmt/format.h>

#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The floor a writer is measured against: the writer's own output, parsed once (untimed) into
// literal runs and number fields, then made again by {fmt} from those fields, as a program that
// had the same fields in hand would make it. Every run of digits is an integer field (unless it
// starts with a zero or is too long for 64 bits, then it stays literal text), and an integer
// followed by '.' and digits is a fixed-point field of that many decimals when {fmt} gives back
// exactly those characters. Whoever times format() checks same_as() on the original first.
class Fmt_Replay {
public:
    explicit Fmt_Replay(std::string_view text) {
        std::size_t literal_start = 0;
        std::size_t at = 0;
        while (at < text.size()) {
            if (!is_digit(text[at])) {
                ++at;
                continue;
            }
            std::size_t end = at;
            while (end < text.size() && is_digit(text[end])) {
                ++end;
            }
            const std::string_view digits = text.substr(at, end - at);
            std::uint64_t whole = 0;
            if ((digits.size() > 1 && digits[0] == '0') || digits.size() > max_integer_digits) {
                at = end;
                continue;
            }
            (void)std::from_chars(digits.data(), digits.data() + digits.size(), whole);
            add_literal(text.substr(literal_start, at - literal_start));
            std::size_t fraction_end = end;
            if (end + 1 < text.size() && text[end] == '.' && is_digit(text[end + 1])) {
                fraction_end = end + 1;
                while (fraction_end < text.size() && is_digit(text[fraction_end])) {
                    ++fraction_end;
                }
            }
            if (fraction_end > end && add_decimal(text.substr(at, fraction_end - at),
                                                  static_cast<int>(fraction_end - end - 1))) {
                at = fraction_end;
            } else {
                pieces_.push_back({Kind::integer, 0, 0, 0, whole, 0.0});
                at = end;
            }
            literal_start = at;
        }
        add_literal(text.substr(literal_start));
    }

    // The timed part: the whole text into out, from the fields.
    void format(fmt::memory_buffer& out) const {
        out.clear();
        auto sink = std::back_inserter(out);
        for (const Piece& piece : pieces_) {
            switch (piece.kind) {
            case Kind::literal:
                out.append(literals_.data() + piece.offset,
                           literals_.data() + piece.offset + piece.size);
                break;
            case Kind::integer:
                fmt::format_to(sink, "{}", piece.integer);
                break;
            case Kind::decimal:
                fmt::format_to(sink, "{:.{}f}", piece.decimal, piece.precision);
                break;
            }
        }
    }

    bool same_as(std::string_view text) const {
        fmt::memory_buffer out;
        format(out);
        return std::string_view(out.data(), out.size()) == text;
    }

    std::size_t fields() const { return pieces_.size(); }

private:
    static constexpr std::size_t max_integer_digits = 18;
    enum class Kind : std::uint8_t { literal, integer, decimal };
    struct Piece {
        Kind kind;
        int precision;
        std::uint32_t offset;
        std::uint32_t size;
        std::uint64_t integer;
        double decimal;
    };

    static bool is_digit(char c) { return c >= '0' && c <= '9'; }

    void add_literal(std::string_view text) {
        if (text.empty()) {
            return;
        }
        pieces_.push_back({Kind::literal, 0, static_cast<std::uint32_t>(literals_.size()),
                           static_cast<std::uint32_t>(text.size()), 0, 0.0});
        literals_.append(text);
    }

    bool add_decimal(std::string_view text, int precision) {
        double value = 0.0;
        (void)std::from_chars(text.data(), text.data() + text.size(), value);
        if (fmt::format("{:.{}f}", value, precision) != text) {
            return false;
        }
        pieces_.push_back({Kind::decimal, precision, 0, 0, 0, value});
        return true;
    }

    std::string literals_;
    std::vector<Piece> pieces_;
};
