#include "bridge/to_plan/Neutral_Text_Reading.h"

#include "platform/ado/Variant.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <sstream>

namespace fw {

ado::Status Neutral_Text_Reading::open(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        const ado::Status number =
            errno == EACCES ? ado::err_permission_denied : ado::err_path_not_found;
        return ado::raise(number, std::string(ado::description_of(number)) + ": " + path);
    }
    // One read of the size the file has; whatever follows (a file that grew meanwhile, a stream
    // without a size) is copied as it comes.
    std::string content;
    file.seekg(0, std::ios::end);
    const std::streamoff size = file.tellg();
    file.seekg(0, std::ios::beg);
    if (size > 0 && file) {
        content.resize(static_cast<std::size_t>(size));
        file.read(content.data(), size);
        content.resize(static_cast<std::size_t>(file.gcount()));
    }
    file.clear();
    std::ostringstream rest;
    rest << file.rdbuf();
    content += rest.str();
    open_text(std::move(content), path);
    return ado::ok;
}

void Neutral_Text_Reading::open_text(std::string text, std::string name) {
    text_ = std::move(text);
    name_ = std::move(name);
    position_ = 0;
    current_line_.clear();
    line_number_ = 0;
}

ado::Status Neutral_Text_Reading::next_line(std::string_view expected) {
    if (at_end()) {
        return fail(ado::err_input_past_end,
                    "the file ends here; expected " + std::string(expected) + ".");
    }
    const std::size_t end = text_.find('\r', position_);
    const std::size_t stop = end == std::string::npos ? text_.size() : end;
    current_line_.assign(text_, position_, stop - position_);
    position_ = stop;
    if (position_ < text_.size()) {
        ++position_;
        if (position_ < text_.size() && text_[position_] == '\n') {
            ++position_;
        }
    }
    ++line_number_;
    return ado::ok;
}

ado::Status Neutral_Text_Reading::skip_to_line(std::string_view text) {
    const std::string expected = "the line \"" + std::string(text) + "\"";
    while (current_line_ != text) {
        if (const ado::Status status = next_line(expected); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

ado::Status Neutral_Text_Reading::collect_block(std::string_view opening, std::string_view closing,
                                                std::string& out) {
    out.clear();
    if (const ado::Status status = skip_to_line(opening); status != ado::ok) {
        return status;
    }
    const std::string expected = "the line \"" + std::string(closing) + "\"";
    if (const ado::Status status = next_line(expected); status != ado::ok) {
        return status;
    }
    while (current_line_ != closing) {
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
    const std::string what =
        status == ado::err_overflow ? "\" is too large for " : "\" is not a number; expected ";
    return fail(status, "\"" + std::string(text) + what + std::string(field) + ".");
}

ado::Status Neutral_Text_Reading::to_double(std::string_view text, std::string_view field,
                                            double& out, long line) const {
    if (ado::Variant(std::string(text)).to_double(out) == ado::ok) {
        return ado::ok;
    }
    return fail_at(line == 0 ? line_number_ : line, ado::err_type_mismatch,
                   "\"" + std::string(text) + "\" is not a number; expected " + std::string(field) +
                       ".");
}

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
