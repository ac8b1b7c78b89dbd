#pragma once

#include "model/W_TList.h"
#include "reports/Html_Tag_Writer.h"
#include "reports/Qx_Text_Formatter.h"
#include "reports/Table_Of_Contents.h"

#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

class Report_File;

// A report as simple HTML pages beside the file the user chose:
// - the body page, a new file "child<n>.htm" (n the first free number in lower-case
//   hexadecimal, the file created exclusively), titled "Contents of " + the report title and
//   starting with a "Model Index" link back to the chosen file; everything the report writes
//   goes there, one paragraph or heading per line;
// - the chosen file itself, written only when the report asks for its table of contents and
//   entries were recorded: a nested ordered list of links into the body page.
// Pages end their lines in CR LF. Running headers and footers are dropped. Pages count from 0.
//
// Block state: a paragraph or heading is open from the operation that opens it to the next
// close; the pending alignment, the emphasis and the phrase size belong to that block and are
// cleared with it.
class Html_Text_Formatter : public Qx_Text_Formatter {
public:
    struct Url_Lookup_Struct {
        int sequence = 0;
        std::string url;
    };

    static constexpr int html_base_size = 12;
    static constexpr int big_above = 12;
    static constexpr int small_below = 10;

    // path: the file the user chose; its folder receives the body page.
    Html_Text_Formatter(const std::string& path, std::string_view title);
    // Closes the open page when close was not called.
    ~Html_Text_Formatter() override;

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
    int base_font_size() const override { return html_base_size; }
    int count_text_lines(std::string_view text) const override;
    bool is_page_empty() const override { return line_count_ == lines_at_page_break_; }
    bool needs_page_break(int title_lines, int sub_title_lines, int body_lines) override;
    void write_text(std::string_view text, bool end_line) override;
    void write_blank_line() override;
    void write_table_of_contents() override;
    void add_toc_entry(std::string_view text, int level, bool also_write) override;
    void leave_blank_space() override;

    // Registers the page of an entry made with page -1 under the entry's sequence number.
    void add_url_lookup(int sequence, std::string_view url);

    // The entry's anchor: text, "_", page, "_", sequence, every byte other than an ASCII
    // letter, digit or "_" replaced by "_".
    static std::string anchor_name(const TOC_Entry& entry);

    const std::string& folder() const { return folder_; }
    const std::string& main_file_name() const { return main_name_; }
    const std::string& body_file_name() const { return body_name_; }
    const Table_Of_Contents& table_of_contents() const { return contents_; }

    // A page could not be created or something could not be written so far.
    bool failed() const;
    // Finishes and closes the open page; 0, 3 when a page could not be created, 5 when
    // something could not be written. A second call answers the same.
    [[nodiscard]] int close();

protected:
    // For the publishing formatter, which adds entries of pages of their own.
    Html_Tag_Writer& tag_writer() { return writer_; }
    Table_Of_Contents& contents() { return contents_; }
    const W_TList<Url_Lookup_Struct>& url_lookups() const { return url_lookups_; }
    bool block_open() const { return paragraph_open_ || heading_open_; }
    void close_block();

private:
    void use_heading(int level);
    void open_paragraph();
    void open_tags();
    void close_tags();
    void finish_page();
    void write_contents_list();
    std::string lookup_url(int sequence) const;

    std::unique_ptr<Report_File> page_;
    // Where writes go while no page is open: nowhere.
    std::ostream lost_{nullptr};
    Html_Tag_Writer writer_{&lost_};
    Table_Of_Contents contents_;
    W_TList<Url_Lookup_Struct> url_lookups_{true};
    std::string folder_;
    std::string main_name_;
    std::string body_name_;
    std::string title_;
    int phrase_size_ = Html_Tag_Writer::phrase_none;
    int alignment_code_ = Html_Tag_Writer::align_none;
    std::uint32_t emphasis_ = 0;
    bool paragraph_open_ = false;
    bool heading_open_ = false;
    bool suppressed_ = false;
    int line_count_ = 0;
    int page_number_ = 0;
    int lines_at_page_break_ = 0;
    int status_ = 0;
    bool closed_ = false;
};
