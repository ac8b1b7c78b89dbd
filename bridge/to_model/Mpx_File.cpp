/*
 * Holds a whole MPX text in memory and hands it out line by line, so that a second pass needs no
 * further reading from disk. open fills the text through open_text, next_line moves the line in
 * hand forward, and record_number and fail both judge that line by the text before its first
 * separator. The file's separator therefore has to be set before record numbers are asked for.
 */
#include "bridge/to_model/Mpx_File.h"

#include "bridge/to_model/Mpx_Fields.h"

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>

namespace fw {
namespace {

// A line without a separator gives an empty text, so a line holding only "60" counts as having no
// record number.
std::string_view record_text(std::string_view line, char separator) {
    const std::size_t comma = line.find(separator);
    return comma == std::string_view::npos ? std::string_view() : line.substr(0, comma);
}

} // namespace

ado::Status Mpx_File::open(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const ado::Status number =
            errno == EACCES ? ado::err_permission_denied : ado::err_path_not_found;
        return ado::raise(number, std::string(ado::description_of(number)) + ": " + path);
    }
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (!error && size > max_file_size) {
        return ado::raise(ado::err_overflow, path + " holds " + std::to_string(size) +
                                                 " bytes; an MPX file may hold at most " +
                                                 std::to_string(max_file_size) + ".");
    }
    std::ostringstream content;
    content << file.rdbuf();
    open_text(content.str(), path);
    return ado::ok;
}

void Mpx_File::open_text(std::string text, std::string name) {
    text_ = std::move(text);
    name_ = std::move(name);
    // A new text starts again with the comma, while rewind leaves the separator alone, so a second
    // pass keeps the one found in the first.
    separator_ = ',';
    rewind();
}

void Mpx_File::rewind() {
    position_ = 0;
    line_.clear();
    line_number_ = 0;
}

ado::Status Mpx_File::next_line(std::string_view expected) {
    if (at_end()) {
        return fail(ado::err_input_past_end,
                    "the file ends here; expected " + std::string(expected) + ".");
    }
    const std::size_t end = text_.find_first_of("\r\n", position_);
    const std::size_t stop = end == std::string::npos ? text_.size() : end;
    // Counted before the length check, so that the refusal names the long line and not the one
    // before it.
    ++line_number_;
    if (stop - position_ > max_line_length) {
        line_.clear();
        // With the position at the end, a caller that reads on gets err_input_past_end instead of
        // the rest of the long line.
        position_ = text_.size();
        return ado::raise(ado::err_overflow, name_ + ", line " + std::to_string(line_number_) +
                                                 ": the line is longer than " +
                                                 std::to_string(max_line_length) + " characters.");
    }
    line_.assign(text_, position_, stop - position_);
    position_ = stop;
    // CR LF is passed as one line end, but LF LF leaves an empty line between, which is counted
    // too.
    if (position_ < text_.size() && text_[position_] == '\r') {
        ++position_;
    }
    if (position_ < text_.size() && text_[position_] == '\n') {
        ++position_;
    }
    return ado::ok;
}

ado::Status Mpx_File::record_number(std::int16_t& out) const {
    out = 0;
    const Plain_Integer number =
        plain_integer(record_text(line_, separator_), std::numeric_limits<std::int16_t>::max());
    if (!number.integer) {
        return ado::ok;
    }
    if (!number.fits || number.value < std::numeric_limits<std::int16_t>::min()) {
        return fail(ado::err_overflow, "the record number is past 32767.");
    }
    out = static_cast<std::int16_t>(number.value);
    return ado::ok;
}

ado::Status Mpx_File::fail(ado::Status number, std::string_view what) const {
    std::string place = this->place();
    const std::string_view record = record_text(line_, separator_);
    // The bound is wider than in record_number, so a record number refused there, such as 40000,
    // still appears in the message.
    if (!record.empty() && plain_integer(record, std::numeric_limits<std::int32_t>::max()).fits) {
        place += ", record " + std::string(record);
    }
    return ado::raise(number, place + ": " + std::string(what));
}

} // namespace fw
