#pragma once

#include "model/Qx_Output.h"
#include "model/Qx_Ref.h"

#include <algorithm>
#include <charconv>
#include <concepts>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

class Qx_Component;
class Qx_Glossary;
class Qx_Info_Component;
class Qx_List;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property_Mixin;
class Qx_Property_Use;
class Qx_Time_Stamp;
template <class T> class Qx_TList;
class Text_Mode_Buf;

// The base of the tagged-text writers: the line services of the neutral text and the frame of
// a whole-text write (header, project summary, project properties, the five generic pools).
//
// Line forms (n blanks of indentation first, parts separated by two blanks):
//   tag                      End  tag                  key:  value
//   word  id                 End  word  id             word  id  (name)   /   id  (name)
// A free text is its tag, the text cut at each line break (CR LF, LF CR, CR or LF) into
// unindented lines, then End  tag; an empty text gives one empty line. Text from the model
// never becomes structure: a line break in a one-line value is written as a blank, and a free
// text's line that would read as its block's end line is guarded (Free_Text_Guard.h).
//
// Every list or component handed to a service is the writer's to release: the owning lists
// are deleted and the glossaries released once written. The writers count no errors and
// gather no messages.
//
// A whole-text write (write()) holds what it reads from the record store until it ends
// (Qx_Load_Hold), so a component met again is not read again; a writer of diagrams holds what
// each diagram family reads only while the family is written (Qx3_Dump_Qx3), so that the
// cache never holds the whole model. The components it creates are written at their release
// as usual.
//
// Every line of a whole-text write ends with end_line() and no piece of it holds a line feed:
// names and keys go through one_line, free texts are cut at their breaks. So when the stream
// writes through a Text_Mode_Buf, write() makes each line end CR LF itself and the lines are
// handed on unconverted (Line_Buffer::end_lines_in), the file's bytes the same either way.
class Qx_Dump_Text : public Qx_Output {
public:
    Qx_Dump_Text(Qx_Project& project, std::ostream& out, Qx_Job_Status& status);
    ~Qx_Dump_Text() override;

    // Operation "Project Summary", then the header, then the body.
    void write() override;

public:
    // The line in progress. Pieces are gathered here and reach the stream as one write when the
    // line is ended (out() << end_line()), so a line costs one stream call instead of one per
    // piece. Integers are written in decimal, time stamps in the form of Qx_Time_Stamp.
    //
    // While whole blocks are kept, a line end only ends the line: the lines of a block (a pool
    // item, a diagram) reach the stream together, with one flush, at end_block(), and in pieces
    // of about block_limit bytes when a block is longer.
    class Line_Buffer {
    public:
        explicit Line_Buffer(std::ostream& out) : out_(out) {}

        // The pieces are appended always inline: a literal's length is then known where it is
        // written, and its copy is a move or two rather than a call.
        [[gnu::always_inline]] Line_Buffer& operator<<(std::string_view text) {
            std::memcpy(room(text.size()), text.data(), text.size());
            size_ += text.size();
            return *this;
        }
        [[gnu::always_inline]] Line_Buffer& operator<<(const char* text) {
            return *this << std::string_view(text);
        }
        [[gnu::always_inline]] Line_Buffer& operator<<(const std::string& text) {
            return *this << std::string_view(text);
        }
        [[gnu::always_inline]] Line_Buffer& operator<<(char c) {
            *room(1) = c;
            ++size_;
            return *this;
        }
        template <std::integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>)
            [[gnu::always_inline]] Line_Buffer&
            operator<<(T value) {
            char* const at = room(max_digits);
            size_ += static_cast<std::size_t>(std::to_chars(at, at + max_digits, value).ptr - at);
            return *this;
        }
        Line_Buffer& operator<<(const Qx_Time_Stamp& stamp);
        // A one-line value that came from a model or another program (a name, a creator): a
        // line break in it is written as a blank, so it cannot end the line and open a line
        // of its own that the reader would take as a key or a block.
        Line_Buffer& one_line(std::string_view text);
        // count blanks of indentation (none for count <= 0), without a string made for them.
        [[gnu::always_inline]] Line_Buffer& indent(int count) {
            if (count <= 0) {
                return *this;
            }
            const auto blanks = static_cast<std::size_t>(count);
            char* const at = room(std::max(blanks, blank_run.size()));
            // The usual indentation is a few blanks: a whole run is copied, only count kept.
            if (blanks <= blank_run.size()) {
                std::memcpy(at, blank_run.data(), blank_run.size());
            } else {
                std::memset(at, ' ', blanks);
            }
            size_ += blanks;
            return *this;
        }
        // The line end (Qx_Output::line_end) ends the line; while whole blocks are kept that
        // is all it does, and the line goes with its block. Any other manipulator is applied
        // to the stream after the gathered text is sent.
        [[gnu::always_inline]] Line_Buffer& operator<<(Manipulator end) {
            if (end != &Qx_Output::line_end) {
                return apply(end);
            }
            if (crlf_ != nullptr) {
                char* const at = room(2);
                at[0] = '\r';
                at[1] = '\n';
                size_ += 2;
            } else {
                *room(1) = '\n';
                ++size_;
            }
            if (!keep_blocks_ || size_ >= block_limit) {
                pass_line_end();
            }
            return *this;
        }
        // Sends what is gathered without ending the line.
        void send();
        // Sends what is gathered and flushes the stream.
        void flush();
        void keep_blocks(bool keep) { keep_blocks_ = keep; }
        // With a target (the stream's own buffer, the stream tied to no other), each line
        // ends in CR LF here and the text goes to the target as it is, instead of through
        // the stream to be converted there; null goes back to line feeds and the stream.
        // Only for pieces without line feeds; what is gathered is sent first.
        void end_lines_in(Text_Mode_Buf* target);

    private:
        static constexpr std::size_t block_limit = 32768;
        // Room for any integer in decimal with its sign.
        static constexpr std::size_t max_digits = 24;
        static constexpr std::string_view blank_run = "                ";

        // At least count bytes of room after the gathered text, which is the first size_
        // bytes of bytes_: a piece is written into the room, then counted.
        [[gnu::always_inline]] char* room(std::size_t count) {
            if (bytes_.size() - size_ < count) {
                grow(count);
            }
            return bytes_.data() + size_;
        }
        // Out of line, so that the inline pieces stay small.
        [[gnu::noinline]] void grow(std::size_t count);
        // A line end just gathered: the whole text goes, flushed when no block is kept.
        void pass_line_end();
        Line_Buffer& apply(Manipulator end);

        // Sends the gathered text to the CR LF target; the stream bad when it refuses some.
        void send_converted();

        std::ostream& out_;
        std::string bytes_;
        std::size_t size_ = 0;
        bool keep_blocks_ = false;
        Text_Mode_Buf* crlf_ = nullptr;
    };

protected:
    // Hides Qx_Output::out: every piece of text goes through the line buffer.
    Line_Buffer& out() { return line_; }

    virtual void write_header() = 0;
    // Summary, properties and pools.
    virtual void write_body();
    // The five generic pools, each only while the job is not stopped.
    virtual void write_pools();
    virtual void write_item_details(Qx_Pool_Item& item);

    // --- line services
    // Always inline: their tags and keys are literals, and a literal's copy is then a move of
    // a length known where it is written.
    [[gnu::always_inline]] void write_end_line(std::string_view tag, int indent) {
        out().indent(indent) << "End  " << tag << end_line();
    }
    [[gnu::always_inline]] void write_key_text(std::string_view key, std::string_view text,
                                               int indent) {
        out().indent(indent) << key << ":  ";
        out().one_line(text) << end_line();
    }
    [[gnu::always_inline]] void write_key_int(std::string_view key, long value, int indent) {
        out().indent(indent) << key << ":  " << value << end_line();
    }
    [[gnu::always_inline]] void write_key_stamp(std::string_view key, const Qx_Time_Stamp& stamp,
                                                int indent) {
        out().indent(indent) << key << ":  " << stamp << end_line();
    }
    [[gnu::always_inline]] void write_tag(std::string_view tag, int indent) {
        out().indent(indent) << tag << end_line();
    }
    [[gnu::always_inline]] void write_empty_line() { out() << end_line(); }
    // Releases glossary; nothing for null.
    void write_free_text(Qx_Ref<Qx_Glossary>&& glossary, std::string_view tag, int indent);
    // Writes text up to its next line break and ends the line there; at the end of the text
    // the line stays open. Answers the position after what was consumed. A piece the reader
    // would take as the end line of the block tagged tag is guarded (Free_Text_Guard.h).
    std::size_t write_text_line(std::string_view text, std::size_t position, std::string_view tag);
    // word  id  (name), or without a word:   id  (name) (two blanks where the word would be).
    void write_reference(const Qx_Component& component, const char* word, int indent);
    void write_reference_list(std::unique_ptr<Qx_List> list, std::string_view tag, int indent);
    // A list block without entries: its tag and its end line.
    [[gnu::always_inline]] void write_empty_list(std::string_view tag, int indent) {
        write_tag(tag, indent);
        write_end_line(tag, indent);
    }
    void write_property_list(std::unique_ptr<Qx_TList<Qx_Property_Use>> list, int indent);
    void write_property_use(Qx_Property_Use& use, int indent);
    void write_info_lists(Qx_Info_Component& component, int indent);
    // The same lists one by one. A component without entries gets its empty list without a
    // list being made (most components have none).
    void write_note_list(Qx_Info_Component& component, int indent);
    void write_source_list(Qx_Info_Component& component, int indent);
    void write_uses_of(Qx_Property_Mixin& component, int indent);

    // --- blocks
    void write_pool(Qx_Pool& pool, std::string_view tag, std::string_view word,
                    unsigned operation_text);
    void write_item_list(std::unique_ptr<Qx_List> items, std::string_view tag,
                         std::string_view word, unsigned operation_text);
    void write_item_body(Qx_Pool_Item& item);
    void write_project_summary();
    void write_project_properties();

    // The job-status operation from the string table.
    void set_operation_text(unsigned text_id);
    // Ends a block of lines: what it wrote reaches the stream, which is flushed.
    void end_block() { line_.flush(); }

private:
    Line_Buffer line_;
};
