#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// The MPX file being read, line by line, with the place of every failure: the whole file is
// held and line() is the line in hand. A line ends at CR LF, CR or LF. A line longer than
// max_line_length answers err_overflow where it is read; reading past the last line answers
// err_input_past_end, naming what was expected there.
class Mpx_File {
public:
    static constexpr std::size_t max_line_length = 32767;
    // Far above any plan; a larger file is refused before it is read (err_overflow).
    static constexpr std::uintmax_t max_file_size = 64U * 1024U * 1024U;

    // Reads the file; err_path_not_found or err_permission_denied, naming it, when it cannot.
    [[nodiscard]] ado::Status open(const std::string& path);
    // The same over text in memory (the name only appears in messages).
    void open_text(std::string text, std::string name);
    // Back before the first line, as closing and opening the file again does.
    void rewind();

    const std::string& name() const { return name_; }
    const std::string& line() const { return line_; }
    // The 1-based number of line(); 0 before the first read.
    long line_number() const { return line_number_; }
    // "<file>, line <n>": where the line in hand stands, for messages.
    std::string place() const { return name_ + ", line " + std::to_string(line_number_); }
    // No further line to read (the line in hand may still be unhandled).
    bool at_end() const { return position_ >= text_.size(); }

    [[nodiscard]] ado::Status next_line(std::string_view expected);

    // The separator of the file's items: a comma until the first line names another.
    char separator() const { return separator_; }
    void set_separator(char separator) { separator_ = separator; }

    // The record number of the line in hand: the text before its first separator when that is a
    // whole number, else 0 (notes continuation lines, empty lines). A number past the 16-bit
    // range answers err_overflow.
    [[nodiscard]] ado::Status record_number(std::int16_t& out) const;

    // Raises a failure at the line in hand: "<file>, line <n>, record <r>: <what>" (the record
    // left out when the line has none).
    [[nodiscard]] ado::Status fail(ado::Status number, std::string_view what) const;

private:
    std::string name_;
    std::string text_;
    std::size_t position_ = 0;
    std::string line_;
    long line_number_ = 0;
    char separator_ = ',';
};

} // namespace fw
