#pragma once

#include "reports/Qx_Text_Formatter.h"
#include "reports/RTF_Generator.h"
#include "reports/Table_Of_Contents.h"

#include <iosfwd>
#include <string>
#include <string_view>

// A report as one Rich Text Format document on a stream the caller opened (as a text-mode
// file: the document's newlines become CR LF there). The constructor writes the head: the
// font table of one face and a style sheet of five styles named after the prefix ("Vorn" when
// none is given); close, or the destructor, writes the closing brace.
//
// The line and page counters are the formatter's own: pages count the explicit page breaks
// from 1, so the contents show those numbers, not the word processor's pagination.
class RTF_Text_Formatter : public Qx_Text_Formatter {
public:
    static constexpr int default_base_size = 10;
    static constexpr int leave_blank_paragraphs = 15;

    // out is borrowed and must outlive the formatter; prefix may be null.
    RTF_Text_Formatter(std::ostream& out, const char* prefix, std::string_view face, int base_size);
    // Closes the document when close was not called.
    ~RTF_Text_Formatter() override;

    void use_section_heading_style() override;
    void use_title_style() override;
    void use_sub_title_style() override;
    void use_bold_style() override;
    void use_body_style() override;
    void use_style(const Qx_Text_Style& style) override;
    void use_large_bold() override;
    void use_medium_bold() override;
    void use_bold() override;
    void use_plain() override;
    void use_character_format(const Qx_Text_Style& style) override;
    void set_tab_width(float inches) override;
    void set_alignment(int alignment) override;
    void set_indents(float left, float first_line, float right) override;
    void set_indents_in_tabs(int left, int first_line, int right) override;
    void set_spacing(float before, float after, float line) override;
    void new_page() override;
    void write_tab() override;
    void write_page_number() override;
    void begin_header() override;
    void end_header() override;
    void begin_footer() override;
    void end_footer() override;
    int line_count() const override { return line_count_; }
    int page_number() const override { return page_number_; }
    int base_font_size() const override { return base_size_; }
    int count_text_lines(std::string_view text) const override;
    bool is_page_empty() const override { return line_count_ == lines_at_page_break_; }
    bool needs_page_break(int title_lines, int sub_title_lines, int body_lines) override;
    void write_text(std::string_view text, bool end_line) override;
    void write_raw(const char* text, bool end_line) override;
    void write_blank_line() override;
    void write_table_of_contents() override;
    void add_toc_entry(std::string_view text, int level, bool also_write) override;
    void leave_blank_space() override;

    const Table_Of_Contents& table_of_contents() const { return contents_; }
    // The stream has refused something so far.
    bool failed() const;
    // Writes the closing brace (once) and flushes the stream; 0, or 5 (disk full) when the
    // stream refused anything. The caller still closes its file and tests that close.
    [[nodiscard]] int close();

private:
    void use_named_style(int number);
    void end_paragraph_line();
    void write_style_sheet();

    RTF_Generator generator_;
    std::string prefix_;
    int font_number_ = 0;
    int base_size_ = default_base_size;
    int line_count_ = 0;
    int page_number_ = 1;
    int lines_at_page_break_ = 0;
    int section_heading_style_ = 5;
    int title_style_ = 4;
    int sub_title_style_ = 3;
    int bold_style_ = 2;
    int body_style_ = 1;
    Table_Of_Contents contents_;
    bool closed_ = false;
};
