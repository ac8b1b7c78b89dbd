/*
 * Turns cell formulas into numbers in two stages. Translator reads the text by recursive descent
 * and emits steps in postfix order; run then applies those steps to a stack of doubles, taking
 * cell values from the sheet it is given. A translation holds cell ids and no cell values, so one
 * serves every sheet that uses the same text, and translated keeps it per thread. evaluate_formula
 * joins the stages and writes its result only when both succeed.
 */
#include "platform/visio/Visio_Formula.h"

#include "platform/common/Text_Hash.h"
#include "platform/visio/Visio_Data.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace visio {
namespace {

// Bounds the recursion, and so the call stack: each parenthesis, GUARD or unary minus goes one
// level down. 64 nested parentheses still read, 65 do not.
constexpr int kMaxDepth = 64;
// Formulas kept translated at most; past it the table starts again.
constexpr std::size_t kMaxKeptFormulas = 4096;

// A formula translated into the steps of its evaluation, in the order in which reading it left
// to right evaluates it: operands pushed, operators applied to the top of a stack.
enum class Op : std::uint8_t { number, cell, negate, add, subtract, multiply, divide };

struct Step {
    Op op = Op::number;
    Cell_Id cell{};
    double number = 0;
};

// Width*0.5 becomes cell, number, multiply with a stack of 2; 1+2*3 becomes 1, 2, 3, multiply, add
// with a stack of 3.
struct Program {
    bool valid = false; // false for a formula that does not read as one
    std::vector<Step> steps;
    std::size_t stack = 0; // the most operands held at once
};

// Reads a formula: decimal numbers, cell names, + - * /, unary minus, parentheses and GUARD(x).
// Which cells a sheet has, divisions by zero and results that are not finite are for the
// evaluation to find.
class Translator {
public:
    explicit Translator(std::string_view text) : text_(text) {}

    Program translate() {
        Program program;
        if (!expression(0)) {
            return program;
        }
        skip_blanks();
        // Text left over makes the formula invalid: in 2Width the number ends before the W and
        // nothing takes the rest.
        program.valid = pos_ == text_.size();
        if (program.valid) {
            program.steps = std::move(steps_);
            program.stack = most_held_;
        }
        return program;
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

    void push(Step step) {
        ++held_;
        most_held_ = std::max(most_held_, held_);
        steps_.push_back(step);
    }

    // Two operands give one result, so a binary operator lowers the count by one; negate replaces
    // its operand in place.
    void apply(Op op) {
        if (op != Op::negate) {
            --held_;
        }
        steps_.push_back({op, {}, 0});
    }

    bool expression(int depth) {
        if (!term(depth)) {
            return false;
        }
        // Applying each operator as soon as its right side is read groups from the left: 8-2-1 is
        // 5, not 7.
        for (;;) {
            if (take('+')) {
                if (!term(depth)) {
                    return false;
                }
                apply(Op::add);
            } else if (take('-')) {
                if (!term(depth)) {
                    return false;
                }
                apply(Op::subtract);
            } else {
                return true;
            }
        }
    }

    bool term(int depth) {
        if (!factor(depth)) {
            return false;
        }
        for (;;) {
            if (take('*')) {
                if (!factor(depth)) {
                    return false;
                }
                apply(Op::multiply);
            } else if (take('/')) {
                if (!factor(depth)) {
                    return false;
                }
                apply(Op::divide);
            } else {
                return true;
            }
        }
    }

    bool factor(int depth) {
        if (depth > kMaxDepth) {
            return false;
        }
        skip_blanks();
        // The minus takes a single factor, so it binds tighter than * and may follow an operator,
        // as in 2*-3. A leading plus is not read.
        if (take('-')) {
            if (!factor(depth + 1)) {
                return false;
            }
            apply(Op::negate);
            return true;
        }
        if (take('(')) {
            return expression(depth + 1) && take(')');
        }
        if (pos_ >= text_.size()) {
            return false;
        }
        const char c = text_[pos_];
        if ((c >= '0' && c <= '9') || c == '.') {
            return number();
        }
        return name(depth);
    }

    bool number() {
        const char* first = text_.data() + pos_;
        const char* last = text_.data() + text_.size();
        double value = 0;
        // from_chars ignores the locale, so the separator is a dot everywhere. It takes an
        // exponent, 1e3 being 1000, and answers an error for a number beyond the range of double,
        // which rejects the formula.
        const auto [end, error] = std::from_chars(first, last, value, std::chars_format::general);
        if (error != std::errc()) {
            return false;
        }
        pos_ += static_cast<std::size_t>(end - first);
        push({Op::number, {}, value});
        return true;
    }

    bool name(int depth) {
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
        // GUARD adds no step of its own: the steps of its argument already leave the value on the
        // stack.
        if (word == "GUARD") {
            return take('(') && expression(depth + 1) && take(')');
        }
        Cell_Id id{};
        if (!cell_id_of(word, id)) {
            return false;
        }
        push({Op::cell, id, 0});
        return true;
    }

    std::string_view text_;
    std::size_t pos_ = 0;
    std::vector<Step> steps_;
    std::size_t held_ = 0;
    std::size_t most_held_ = 0;
};

bool run(const Program& program, const Sheet& sheet, double& out) {
    thread_local std::vector<double> stack;
    // Kept between calls and never shrunk, so a program needing no more room than an earlier one
    // on this thread allocates nothing.
    stack.resize(std::max(stack.size(), program.stack));
    std::size_t top = 0; // operands held; stack[top - 1] is the last
    for (const Step& step : program.steps) {
        switch (step.op) {
        case Op::number:
            stack[top++] = step.number;
            break;
        case Op::cell:
            // PageWidth, say, is a known name and translates, but a shape has no such cell, so its
            // formula fails here.
            if (!sheet_has(sheet.kind, step.cell)) {
                return false;
            }
            stack[top++] = sheet.cells[static_cast<std::size_t>(step.cell)].value;
            break;
        case Op::negate:
            stack[top - 1] = -stack[top - 1];
            break;
        case Op::add:
            --top;
            stack[top - 1] += stack[top];
            break;
        case Op::subtract:
            // The right operand is on top: for 8-2 the 2 is taken off and the 8 becomes 6.
            --top;
            stack[top - 1] -= stack[top];
            break;
        case Op::multiply:
            --top;
            stack[top - 1] *= stack[top];
            break;
        case Op::divide:
            --top;
            if (stack[top] == 0) {
                return false;
            }
            stack[top - 1] /= stack[top];
            break;
        }
    }
    if (top != 1 || !std::isfinite(stack[0])) {
        return false;
    }
    out = stack[0];
    return true;
}

// Sheets are recalculated after every cell set, with the same few formulas each time: each is
// read once and kept translated.
const Program& translated(std::string_view formula) {
    thread_local Text_Map<Program> kept;
    const auto found = kept.find(formula);
    if (found != kept.end()) {
        return found->second;
    }
    // Invalid formulas are kept too, so their text is not read again. Clearing ends the life of
    // references handed out before, so a caller must be done with one before the next call.
    if (kept.size() >= kMaxKeptFormulas) {
        kept.clear();
    }
    return kept.emplace(std::string(formula), Translator(formula).translate()).first->second;
}

} // namespace

bool evaluate_formula(std::string_view formula, const Sheet& sheet, double& out) {
    const Program& program = translated(formula);
    return program.valid && run(program, sheet, out);
}

} // namespace visio
