/*
 * Writes text into the shared line buffer and keeps model text from breaking the statement or
 * Notes block it lands in. Free text is cut at its line breaks: one helper finds the break,
 * pass_line_break ends the output line and steps over it, and a last line without a break is left
 * open. Text inside a statement is treated the other way, its breaks and ';' turning into blanks,
 * either straight in the buffer or in a string copy. String-table texts come through a small memo
 * that each section object holds.
 */
#include "simulation/witness/Witness_Lines.h"

#include "model/Qx_Resource_Text.h"
#include "platform/common/Ascii_Case.h"
#include "resources/Res_String_Table.h"
#include "simulation/records/Sim_Widget.h"

#include <algorithm>
#include <charconv>

namespace {

// A line that a Notes block would take for its end: "END", blanks, "Notes", in any case.
bool reads_as_notes_end(std::string_view line) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(start);
    if (!ascii::starts_with(line, "END")) {
        return false;
    }
    line.remove_prefix(3);
    const std::size_t word = line.find_first_not_of(" \t");
    // word is 0 when something other than a blank follows END directly, so "ENDNotes" and "Ending"
    // are ordinary text; npos means that nothing but blanks follow.
    if (word == 0 || word == std::string_view::npos) {
        return false;
    }
    line.remove_prefix(word);
    return ascii::starts_with(line, "Notes");
}

// The first line break at or after position, else the text's end.
std::size_t line_break_at(std::string_view text, std::size_t position) {
    while (position < text.size() && text[position] != '\r' && text[position] != '\n') {
        ++position;
    }
    return position;
}

} // namespace

// The general form with a precision is the one a stream's default float field uses.
Stream_Float::Stream_Float(float value) {
    const auto [end, error] = std::to_chars(text_, text_ + sizeof text_, static_cast<double>(value),
                                            std::chars_format::general, 6);
    // A failed conversion leaves the size at 0, so the number is written as an empty text.
    size_ = error == std::errc() ? static_cast<std::size_t>(end - text_) : 0;
}

Qx_Dump_Text::Line_Buffer& operator<<(Qx_Dump_Text::Line_Buffer& out, Statement_Piece piece) {
    std::string_view text = piece.text;
    // Each of the three characters gives a blank of its own: "a;b" becomes "a b", and a CR LF pair
    // becomes two blanks, as in statement_text.
    for (std::size_t stop = text.find_first_of("\r\n;"); stop != std::string_view::npos;
         stop = text.find_first_of("\r\n;")) {
        out << text.substr(0, stop) << ' ';
        text.remove_prefix(stop + 1);
    }
    return out << text;
}

std::string_view Witness_Lines::alias_or_empty(const Sim_Widget* record) {
    // An empty text that still points somewhere: the line buffer copies from it.
    return record == nullptr ? std::string_view("") : std::string_view(record->alias());
}

std::string_view Witness_Lines::res_text(unsigned text_id) {
    Res_Memo& memo = res_memo_[text_id % res_memo_slots];
    // Id 0 marks an unused slot, so it is looked up every time. Ids that differ by a multiple of 8
    // share a slot and push each other out, 26031 and 26039 for example.
    if (memo.id != text_id || text_id == 0) {
        const char* text = res_string_text(text_id);
        const std::string_view whole = text == nullptr ? std::string_view("") : text;
        // load_res_string's buffer keeps this much of a text.
        memo = {text_id, whole.substr(0, kResStringBufferSize - 1)};
    }
    return memo.text;
}

void Witness_Lines::write_empty_line_here() {
    out() << end_line();
}

std::size_t Witness_Lines::pass_line_break(std::string_view text, std::size_t end) {
    if (end == text.size()) {
        return end;
    }
    out() << end_line();
    const char first = text[end];
    ++end;
    // The second character belongs to the same break only when it differs from the first: CR LF is
    // one line end, LF LF is two, so empty lines survive.
    if (end < text.size() && (text[end] == '\r' || text[end] == '\n') && text[end] != first) {
        ++end;
    }
    return end;
}

std::size_t Witness_Lines::write_witness_line(std::string_view text, std::size_t position) {
    const std::size_t end = line_break_at(text, position);
    out() << text.substr(position, end - position);
    return pass_line_break(text, end);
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
    write_line(indentation, res_text(text_id));
    return 0;
}

void Witness_Lines::write_notes(std::string_view text) {
    write_line(2, "Notes:");
    write_note_text(text);
    // Closes the last line, which write_note_text leaves open, so that END Notes starts a line of
    // its own. A text that is empty or ends in a break gets an empty line here instead.
    out() << end_line();
    write_line(2, "END Notes");
}

void Witness_Lines::write_note_text(std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t end = line_break_at(text, position);
        const std::string_view line = text.substr(position, end - position);
        if (reads_as_notes_end(line)) {
            out() << '!';
        }
        out() << line;
        position = pass_line_break(text, end);
    }
}
