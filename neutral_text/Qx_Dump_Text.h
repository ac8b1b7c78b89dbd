#pragma once

#include "model/Qx_Output.h"
#include "model/Qx_Ref.h"

#include <charconv>
#include <concepts>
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
// (Qx_Load_Hold), so a component met again is not read again; the components it creates are
// written at their release as usual.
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

        Line_Buffer& operator<<(std::string_view text) {
            text_.append(text);
            return *this;
        }
        Line_Buffer& operator<<(const char* text) { return *this << std::string_view(text); }
        Line_Buffer& operator<<(const std::string& text) { return *this << std::string_view(text); }
        Line_Buffer& operator<<(char c) {
            text_.push_back(c);
            return *this;
        }
        template <std::integral T>
        requires(!std::same_as<T, char> && !std::same_as<T, bool>) Line_Buffer&
        operator<<(T value) {
            char digits[24];
            const auto result = std::to_chars(digits, digits + sizeof digits, value);
            text_.append(digits, result.ptr);
            return *this;
        }
        Line_Buffer& operator<<(const Qx_Time_Stamp& stamp);
        // A one-line value that came from a model or another program (a name, a creator): a
        // line break in it is written as a blank, so it cannot end the line and open a line
        // of its own that the reader would take as a key or a block.
        Line_Buffer& one_line(std::string_view text);
        // count blanks of indentation (none for count <= 0), without a string made for them.
        Line_Buffer& indent(int count) {
            if (count > 0) {
                text_.append(static_cast<std::size_t>(count), ' ');
            }
            return *this;
        }
        // Sends the gathered text, then applies the manipulator (the line end) to the stream.
        Line_Buffer& operator<<(Manipulator end);
        // Sends what is gathered without ending the line.
        void send();
        // Sends what is gathered and flushes the stream.
        void flush();
        void keep_blocks(bool keep) { keep_blocks_ = keep; }

    private:
        static constexpr std::size_t block_limit = 32768;

        std::ostream& out_;
        std::string text_;
        bool keep_blocks_ = false;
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
    void write_end_line(std::string_view tag, int indent);
    void write_key_text(std::string_view key, std::string_view text, int indent);
    void write_key_int(std::string_view key, long value, int indent);
    void write_key_stamp(std::string_view key, const Qx_Time_Stamp& stamp, int indent);
    void write_tag(std::string_view tag, int indent);
    void write_empty_line();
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
    void write_empty_list(std::string_view tag, int indent);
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
