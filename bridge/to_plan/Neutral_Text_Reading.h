#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/common/Bounded_Line_Reader.h"
#include "platform/common/Neutral_Text_Limits.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace fw {

// The read cursor over the neutral text the model-to-plan conversion reads: current_line is
// the line last read, and every failure names the file, the line and what was expected there.
//
// A line ends at CR, with or without a following LF; an LF alone belongs to the line. Reading
// past the last line answers err_input_past_end. The file is read a block at a time within the
// limits of both programs' readers (neutral_text_limits): a line longer than the longest they
// take, a file larger than the largest, and lines gathered into one text longer than
// max_block_length answer err_overflow where they are met, naming the limit; nothing of the
// file is held beyond the block in hand, the current line and the texts gathered.
class Neutral_Text_Reading {
public:
    static constexpr std::size_t max_block_length = 4 * neutral_text_limits::max_line_length;

    Neutral_Text_Reading();

    // Opens the file; err_path_not_found or err_permission_denied when it cannot be read,
    // err_overflow when it is larger than the limit.
    [[nodiscard]] ado::Status open(const std::string& path);
    // The same over text already in memory (the path only names it in messages).
    void open_text(std::string text, std::string name);

    const std::string& current_line() const { return current_line_; }
    // The 1-based number of current_line in the file; 0 before the first read.
    long line_number() const { return line_number_; }
    // No line is left; may read the next block to know.
    bool at_end() { return lines_.at_end(); }

    // Reads the next line into current_line; `expected` says what the caller looks for, for
    // the message when the file ends.
    [[nodiscard]] ado::Status next_line(std::string_view expected);
    // Reads lines until current_line equals text (current_line itself is tested first).
    [[nodiscard]] ado::Status skip_to_line(std::string_view text);
    // skip_to_line(opening), then gathers the lines up to the closing line, each followed by
    // CR LF; current_line is left on the closing line. An opener right before its closer gives
    // the empty text.
    [[nodiscard]] ado::Status collect_block(std::string_view opening, std::string_view closing,
                                            std::string& out);
    // Reads on from the current line and gathers the lines up to closing, each followed by
    // CR LF; current_line is left on the closing line.
    [[nodiscard]] ado::Status gather_lines(std::string_view closing, std::string& out);

    // Raises a failure at the current line: "<file>, line <n>: <what>".
    [[nodiscard]] ado::Status fail(ado::Status number, std::string_view what) const;
    // Places the current failure, raised elsewhere (the database's), at the current line,
    // unless its text already names a place in this file; answers number.
    [[nodiscard]] ado::Status locate(ado::Status number) const;
    // The same at an earlier line, for a value found in a block already gathered.
    [[nodiscard]] ado::Status fail_at(long line, ado::Status number, std::string_view what) const;
    // A 16-bit number read from text of the current line: err_type_mismatch or err_overflow
    // naming the field.
    [[nodiscard]] ado::Status to_int16(std::string_view text, std::string_view field,
                                       std::int16_t& out) const;
    // A double read from text of `line` (the current line unless given).
    [[nodiscard]] ado::Status to_double(std::string_view text, std::string_view field, double& out,
                                        long line = 0) const;

private:
    std::string name_;
    Bounded_Line_Reader lines_;
    std::string current_line_;
    long line_number_ = 0;
};

// The value of a line: the text after the first pair of blanks at or after the 1-based start
// position, at most length characters; empty when there is no such pair or the start lies
// beyond the line. Not trimmed.
std::string line_value(std::string_view line, std::size_t start, std::size_t length);

} // namespace fw
