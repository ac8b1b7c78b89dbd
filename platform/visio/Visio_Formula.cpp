#include "platform/visio/Visio_Formula.h"

#include "platform/visio/Visio_Data.h"

#include <charconv>
#include <cmath>
#include <string>

namespace visio {
namespace {

constexpr int kMaxDepth = 64;

class Parser {
public:
    Parser(std::string_view text, const Sheet& sheet) : text_(text), sheet_(sheet) {}

    bool parse(double& out) {
        double value = 0;
        if (!expression(value, 0)) {
            return false;
        }
        skip_blanks();
        if (pos_ != text_.size() || !std::isfinite(value)) {
            return false;
        }
        out = value;
        return true;
    }

private:
    void skip_blanks() {
        while (pos_ < text_.size() && text_[pos_] == ' ') {
            ++pos_;
        }
    }

    bool take(char c) {
        skip_blanks();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    bool expression(double& out, int depth) {
        if (!term(out, depth)) {
            return false;
        }
        for (;;) {
            double rhs = 0;
            if (take('+')) {
                if (!term(rhs, depth)) {
                    return false;
                }
                out += rhs;
            } else if (take('-')) {
                if (!term(rhs, depth)) {
                    return false;
                }
                out -= rhs;
            } else {
                return true;
            }
        }
    }

    bool term(double& out, int depth) {
        if (!factor(out, depth)) {
            return false;
        }
        for (;;) {
            double rhs = 0;
            if (take('*')) {
                if (!factor(rhs, depth)) {
                    return false;
                }
                out *= rhs;
            } else if (take('/')) {
                if (!factor(rhs, depth) || rhs == 0) {
                    return false;
                }
                out /= rhs;
            } else {
                return true;
            }
        }
    }

    bool factor(double& out, int depth) {
        if (depth > kMaxDepth) {
            return false;
        }
        skip_blanks();
        if (take('-')) {
            if (!factor(out, depth + 1)) {
                return false;
            }
            out = -out;
            return true;
        }
        if (take('(')) {
            return expression(out, depth + 1) && take(')');
        }
        if (pos_ >= text_.size()) {
            return false;
        }
        const char c = text_[pos_];
        if ((c >= '0' && c <= '9') || c == '.') {
            return number(out);
        }
        return name(out, depth);
    }

    bool number(double& out) {
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        const auto [end, error] = std::from_chars(first, last, out, std::chars_format::general);
        if (error != std::errc()) {
            return false;
        }
        pos_ += static_cast<std::size_t>(end - first);
        return true;
    }

    bool name(double& out, int depth) {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && ((text_[pos_] >= 'A' && text_[pos_] <= 'Z') ||
                                       (text_[pos_] >= 'a' && text_[pos_] <= 'z') ||
                                       (text_[pos_] >= '0' && text_[pos_] <= '9'))) {
            ++pos_;
        }
        const std::string_view word = text_.substr(start, pos_ - start);
        if (word.empty()) {
            return false;
        }
        if (word == "GUARD") {
            return take('(') && expression(out, depth + 1) && take(')');
        }
        Cell_Id id{};
        if (!cell_id_of(word, id) || !sheet_has(sheet_.kind, id)) {
            return false;
        }
        out = sheet_.cells[static_cast<std::size_t>(id)].value;
        return true;
    }

    std::string_view text_;
    const Sheet& sheet_;
    std::size_t pos_ = 0;
};

} // namespace

bool evaluate_formula(std::string_view formula, const Sheet& sheet, double& out) {
    return Parser(formula, sheet).parse(out);
}

} // namespace visio
