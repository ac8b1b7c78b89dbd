#include "simulation/witness/Witness_Lines.h"

#include "model/Qx_Resource_Text.h"

#include <strings.h>

#include <algorithm>

namespace {

// indent() answers a tail of these blanks, which no later call changes.
constexpr char indent_tails[Witness_Lines::max_indent + 1] = "          ";

// A line that a Notes block would take for its end: "END", blanks, "Notes", in any case.
bool reads_as_notes_end(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(start);
    if (line.size() < 3 || strncasecmp(line.data(), "END", 3) != 0) {
        return false;
    }
    line.remove_prefix(3);
    const std::size_t word = line.find_first_not_of(" \t");
    if (word == 0 || word == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(word);
    return line.size() >= 5 && strncasecmp(line.data(), "Notes", 5) == 0;
}

} // namespace

const char* Witness_Lines::indent(int count) {
    return indent_tails + (max_indent - std::clamp(count, 1, max_indent));
}

void Witness_Lines::write_empty_line_here() {
    out() << end_line();
}

std::size_t Witness_Lines::write_witness_line(std::string_view text, std::size_t position) {
    std::size_t end = position;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n') {
        ++end;
    }
    out() << text.substr(position, end - position);
    if (end == text.size()) {
        return end;
    }
    out() << end_line();
    const char first = text[end];
    ++end;
    if (end < text.size() && (text[end] == '\r' || text[end] == '\n') && text[end] != first) {
        ++end;
    }
    return end;
}

void Witness_Lines::write_text_lines(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        position = write_witness_line(text, position);
    }
    out().send();
}

std::string Witness_Lines::statement_text(std::string_view text) {
    std::string result(text);
    std::replace_if(
        result.begin(), result.end(), [](char c) { return c == '\r' || c == '\n' || c == ';'; },
        ' ');
    return result;
}

int Witness_Lines::write_comment(unsigned text_id, int indentation, int enabled, int blank_before) {
    if (enabled == 0) {
        return 0;
    }
    if (blank_before != 0) {
        write_empty_line_here();
    }
    write_line(indentation, load_res_string(text_id));
    return 0;
}

void Witness_Lines::write_notes(std::string_view text) {
    write_line(2, "Notes:");
    write_note_text(text);
    out() << end_line();
    write_line(2, "END Notes");
}

void Witness_Lines::write_note_text(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = text.find_first_of("\r\n", position);
        const std::string_view line = text.substr(
            position, end == std::string_view::npos ? std::string_view::npos : end - position);
        if (reads_as_notes_end(line)) {
            out() << '!';
        }
        position = write_witness_line(text, position);
    }
}
