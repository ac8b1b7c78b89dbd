/*
 * Reads a neutral text line by line within fixed size limits and keeps the current line with its
 * number. After open or open_text there is no current line yet; next_line fetches one, and
 * skip_to_line, collect_block and gather_lines are built on it. The block functions stop on the
 * closing line, which then is the current line. Errors found while reading go through fail_at,
 * which puts the name and the line number in front, and come back as a status for the caller to
 * pass on.
 */
#include "bridge/to_plan/Neutral_Text_Reading.h"

#include "platform/ado/Variant.h"
#include "platform/common/System_Error_Text.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace fw {

Neutral_Text_Reading::Neutral_Text_Reading()
    : lines_(neutral_text_limits::max_line_length, neutral_text_limits::max_file_size) {}

// The name and position are reset before the file is tried, so later messages refer to this path
// and not to one opened earlier.
ado::Status Neutral_Text_Reading::open(const std::string& path) {
    name_ = path;
    current_line_.clear();
    line_number_ = 0;
    switch (lines_.open(path)) {
    case Bounded_Line_Reader::Status::ok:
        return ado::ok;
    case Bounded_Line_Reader::Status::file_too_large:
        return ado::raise(ado::err_overflow,
                          path + " holds " + std::to_string(lines_.refused_size()) +
                              " bytes; a neutral text may hold at most " +
                              std::to_string(neutral_text_limits::max_file_size) + ".");
    // Only a refused access is told apart; any other failure to open is reported as a path not
    // found.
    default: {
        const ado::Status number =
            lines_.error() == EACCES ? ado::err_permission_denied : ado::err_path_not_found;
        return ado::raise(number, std::string(ado::description_of(number)) + ": " + path);
    }
    }
}

// Reads from a string instead of a file; the given name takes the place of the path in messages.
void Neutral_Text_Reading::open_text(std::string text, std::string name) {
    lines_.open_text(std::move(text));
    name_ = std::move(name);
    current_line_.clear();
    line_number_ = 0;
}

ado::Status Neutral_Text_Reading::next_line(std::string_view expected) {
    const Bounded_Line_Reader::Status status = lines_.next_line(current_line_);
    // Tested before the line number is updated, so the message names the last line that was read.
    // The expected text is used only for this case.
    if (status == Bounded_Line_Reader::Status::end) {
        return fail(ado::err_input_past_end,
                    "the file ends here; expected " + std::string(expected) + ".");
    }
    line_number_ = lines_.line_count();
    switch (status) {
    case Bounded_Line_Reader::Status::ok:
        return ado::ok;
    case Bounded_Line_Reader::Status::line_too_long:
        return fail(ado::err_overflow, "the line is longer than " +
                                           std::to_string(neutral_text_limits::max_line_length) +
                                           " characters; the text was read no further.");
    case Bounded_Line_Reader::Status::file_too_large:
        return fail(ado::err_overflow, "the file holds more than " +
                                           std::to_string(neutral_text_limits::max_file_size) +
                                           " bytes; the text was read no further.");
    default:
        return fail(ado::err_device_io,
                    "the file cannot be read: " + system_error_text(lines_.error()));
    }
}

// Looks at the current line first and does not move if it already matches. The comparison covers
// the whole line, leading blanks included.
ado::Status Neutral_Text_Reading::skip_to_line(std::string_view text) {
    const std::string expected = "the line \"" + std::string(text) + "\"";
    while (current_line_ != text) {
        if (const ado::Status status = next_line(expected); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// Lines before the opening line are dropped, and neither the opening nor the closing line gets
// into out.
ado::Status Neutral_Text_Reading::collect_block(std::string_view opening, std::string_view closing,
                                                std::string& out) {
    out.clear();
    if (const ado::Status status = skip_to_line(opening); status != ado::ok) {
        return status;
    }
    return gather_lines(closing, out);
}

// Gathers the lines after the current one, up to the closing line. The lines "A" and "B" give "A",
// CR LF, "B", CR LF; if the closing line follows at once, out stays empty.
ado::Status Neutral_Text_Reading::gather_lines(std::string_view closing, std::string& out) {
    out.clear();
    const std::string expected = "the line \"" + std::string(closing) + "\"";
    // Remembered so that a block that is too long is reported at its first line and not where the
    // limit was passed.
    const long first = line_number_ + 1;
    if (const ado::Status status = next_line(expected); status != ado::ok) {
        return status;
    }
    while (current_line_ != closing) {
        // The 2 stands for the CR LF about to be added. Testing before appending keeps out from
        // ever exceeding the limit; a block of exactly that length is accepted.
        if (out.size() + current_line_.size() + 2 > max_block_length) {
            out.clear();
            return fail_at(first, ado::err_overflow,
                           "the lines from here up to \"" + std::string(closing) +
                               "\" are longer than " + std::to_string(max_block_length) +
                               " characters.");
        }
        out += current_line_;
        out += "\r\n";
        if (const ado::Status status = next_line(expected); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

ado::Status Neutral_Text_Reading::fail(ado::Status number, std::string_view what) const {
    return fail_at(line_number_, number, what);
}

// Adds the file and line to an error raised elsewhere. A description that already begins with them
// is left alone, so passing an error through twice does not repeat the place.
ado::Status Neutral_Text_Reading::locate(ado::Status number) const {
    const std::string description = ado::err().description;
    if (description.starts_with(name_ + ", line ")) {
        return number;
    }
    return fail(number, description);
}

ado::Status Neutral_Text_Reading::fail_at(long line, ado::Status number,
                                          std::string_view what) const {
    return ado::raise(number, name_ + ", line " + std::to_string(line) + ": " + std::string(what));
}

ado::Status Neutral_Text_Reading::to_int16(std::string_view text, std::string_view field,
                                           std::int16_t& out) const {
    const ado::Status status = ado::Variant(std::string(text)).to_int16(out);
    if (status == ado::ok) {
        return status;
    }
    // The two wordings complete the same sentence: "40000" is too large for the link number, or
    // "abc" is not a number; expected the link number.
    const std::string what =
        status == ado::err_overflow ? "\" is too large for " : "\" is not a number; expected ";
    return fail(status, "\"" + std::string(text) + what + std::string(field) + ".");
}

ado::Status Neutral_Text_Reading::to_double(std::string_view text, std::string_view field,
                                            double& out, long line) const {
    if (ado::Variant(std::string(text)).to_double(out) == ado::ok) {
        return ado::ok;
    }
    // A line of 0 stands for the current line; a caller whose value came from an earlier line
    // passes that line's number.
    return fail_at(line == 0 ? line_number_ : line, ado::err_type_mismatch,
                   "\"" + std::string(text) + "\" is not a number; expected " + std::string(field) +
                       ".");
}

// Returns up to length characters after the first double blank at or beyond start, which counts
// from 1. For "    ID  77" and start 5 the pair is found at index 6, and the value "77" begins at
// index 8. A start of 0 or beyond the line, or a line without such a pair, gives an empty string
// and no error.
std::string line_value(std::string_view line, std::size_t start, std::size_t length) {
    if (start < 1 || start > line.size()) {
        return {};
    }
    const std::size_t pair = line.find("  ", start - 1);
    if (pair == std::string_view::npos) {
        return {};
    }
    return std::string(line.substr(pair + 2, length));
}

} // namespace fw
