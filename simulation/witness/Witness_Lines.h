#pragma once

#include "neutral_text/Qx_Dump_Text.h"
#include "simulation/witness/Witness_Context.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

class Sim_Widget;

// A float as a stream writes it by default: six significant digits, the shorter of fixed and
// scientific ("0.5", "0.333333", "1e+07"), formatted in place and written as a text piece.
class Stream_Float {
public:
    explicit Stream_Float(float value);
    operator std::string_view() const { return {text_, size_}; }

private:
    char text_[32];
    std::size_t size_ = 0;
};

// Model text written as Witness_Lines::statement_text makes it (line breaks and ';' as blanks),
// straight into the line, with no string made of it first.
struct Statement_Piece {
    std::string_view text;
};
Qx_Dump_Text::Line_Buffer& operator<<(Qx_Dump_Text::Line_Buffer& out, Statement_Piece piece);

// The line writing every section of the generator shares, and the base of the sections: each
// holds the generation's context; the few sibling sections one calls are given to its
// constructor, each built before the sections that call it. Lines go through the context's
// line buffer and are counted by its output.
class Witness_Lines {
public:
    // The deepest indentation a line is given.
    static constexpr int max_indent = 10;

    explicit Witness_Lines(Witness_Context& context)
        : ctx_(context), line_(context.line), output_(context.output) {}

    // count blanks, count clamped to 1..10: a tail of one run of blanks no call changes.
    static const char* indent(int count) {
        return indent_tails + (max_indent - std::clamp(count, 1, max_indent));
    }
    // Writes text with each CR, LF, CR LF or LF CR as one line end; the last line stays open.
    void write_text_lines(std::string_view text);
    // Writes the text up to its next line break, ends the line there (a line left open at the
    // end of the text) and answers where the next line starts.
    std::size_t write_witness_line(std::string_view text, std::size_t position);
    // Sends what is written of the current line without ending it.
    void send_pending() { out().send(); }
    // Model text made safe inside a statement: line breaks and ';' become blanks, so a name,
    // value or description can neither end the statement nor start another.
    static std::string statement_text(std::string_view text);
    // The record's alias, the empty text without a record.
    static std::string_view alias_or_empty(const Sim_Widget* record);
    // The same text as a piece of a line, written in place.
    static Statement_Piece statement_piece(std::string_view text) { return {text}; }
    // When enabled: an empty line first when blank_before, then the indent and the text of
    // text_id. Answers 0 so a caller can pass it back as its next enabled flag.
    int write_comment(unsigned text_id, int indentation, int enabled, int blank_before);
    // "  Notes:", the text as it is, "  END Notes".
    void write_notes(std::string_view text);
    // Every statement and comment line: the indent (clamped to 1..10), the pieces one after
    // another (texts, characters, integers) as the line buffer appends them, the line end. A
    // line of several pieces is written as they are, with no string made of them first.
    template <class... Pieces> void write_line(int indentation, const Pieces&... pieces) {
        (out().indent(std::clamp(indentation, 1, max_indent)) << ... << pieces) << end_line();
    }
    // Free text inside a Notes block: lines as they are, except that a line reading as the
    // block's end is written as a comment so the block goes on. The last line stays open.
    void write_note_text(std::string_view text);
    void write_empty_line_here();

protected:
    Qx_Dump_Text::Line_Buffer& out() const { return line_; }
    // The string-table text of text_id as load_res_string answers it, without its copy: the
    // table is the program's own and never changes, so a text is looked up again only after
    // another took its slot of the section's memo.
    std::string_view res_text(unsigned text_id);
    Qx_Output::Manipulator end_line() const { return output_.end_line(); }

    Witness_Context& ctx_;

private:
    static constexpr char indent_tails[max_indent + 1] = "          ";
    // A few texts the section's lines repeat, each in the slot its id picks.
    struct Res_Memo {
        unsigned id = 0;
        std::string_view text;
    };
    static constexpr std::size_t res_memo_slots = 8;

    // Ends the line at end, the first line break at or after a line's start (the text's end:
    // the line stays open), and answers where the next line starts.
    std::size_t pass_line_break(std::string_view text, std::size_t end);

    Res_Memo res_memo_[res_memo_slots];
    // The context's output, held here as well: every line goes through them, one load nearer.
    Qx_Dump_Text::Line_Buffer& line_;
    Qx_Output& output_;
};
