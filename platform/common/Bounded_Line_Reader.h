#pragma once

#include "platform/common/Unique_Fd.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The lines of a text file read through one block of fixed size, so that neither a file of any
// size nor a line of any length is ever held whole: at most the block and the line in hand,
// which is refused once it passes max_line. A line ends at CR, with or without a following LF;
// an LF alone belongs to the line, and so does every other byte (NUL included). The size of a
// regular file is checked when it is opened; the bytes read are counted too, so a pipe or a
// file that grows is refused at the line where it passes max_size.
class Bounded_Line_Reader {
public:
    enum class Status {
        ok,
        // No line is left (the file is empty, or its last line was read).
        end,
        // The line passes max_line; the rest of the file is not read.
        line_too_long,
        // The file passes max_size; the rest of it is not read.
        file_too_large,
        // The file cannot be opened or read; error() says why.
        unreadable,
    };

    Bounded_Line_Reader(std::size_t max_line, std::uintmax_t max_size)
        : max_line_(max_line), max_size_(max_size) {}

    // Opens the file; unreadable or file_too_large (nothing read) when it cannot be taken.
    [[nodiscard]] Status open(const std::string& path);
    // The same over text in memory, the limits applied alike.
    void open_text(std::string text);

    // The next line, its end not included, into line; the number of lines read rises by one
    // unless the answer is end or unreadable.
    [[nodiscard]] Status next_line(std::string& line);
    // No further line: the block is refilled first when it is used up, so this may read.
    [[nodiscard]] bool at_end();

    // The lines read so far, the refused one included.
    long line_count() const { return line_count_; }
    // The errno of the last failure to open or read.
    int error() const { return error_; }
    // The size of the regular file refused when it was opened.
    std::uintmax_t refused_size() const { return refused_size_; }

private:
    // Reads the next block into block_; false at the end of the file, and when the read fails
    // or the bytes pass max_size (failure_ then says which).
    bool refill();
    void reset();

    std::size_t max_line_;
    std::uintmax_t max_size_;
    std::optional<Unique_Fd> fd_;
    // The unread bytes are [at_, block_.size()).
    std::string block_;
    std::size_t at_ = 0;
    std::uintmax_t bytes_read_ = 0;
    long line_count_ = 0;
    int error_ = 0;
    std::uintmax_t refused_size_ = 0;
    // Once set, every later read answers it; told_ once a read has.
    Status failure_ = Status::ok;
    bool told_ = false;
};
