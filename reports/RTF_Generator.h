#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

class Qx_Text_Style;
struct TOC_Entry;

// The control words of the small part of Rich Text Format the reports use: a font table,
// a style sheet, paragraph and character formatting, page breaks, header and footer groups,
// the page-number field and the contents lines. Each operation writes exactly its words; a
// newline is "\n", which the caller's text-mode stream ends as CR LF.
//
// Lengths are inches written in twips: the single-precision product with 1440, truncated.
// Font sizes are points written in half-points.
class RTF_Generator {
public:
    static constexpr float twips_per_inch = 1440.0F;

    // out is borrowed and must outlive the generator.
    explicit RTF_Generator(std::ostream& out);
    RTF_Generator(const RTF_Generator&) = delete;
    RTF_Generator& operator=(const RTF_Generator&) = delete;
    virtual ~RTF_Generator();

    static int twips(float inches);

    std::ostream& out() const { return out_; }

    void document_start();
    // A table of the one font face; answers the font's number.
    int font_table(std::string_view face);
    void begin_style_sheet();
    // One entry from the record as it stands; its words are kept under the answered number.
    int style_entry(const Qx_Text_Style& style, int based_on, int next, std::string_view name);
    void end_style_sheet();

    void paragraph_reset();
    void paragraph_end();
    void page_break();
    void tab();
    void page_number_field();
    void header_start();
    void footer_start();
    void group_end();

    // "\s" and the number, then the words of the style kept under that number.
    void style_number(int number);
    void style_words(const Qx_Text_Style& style);
    void font(int number);
    void size(int points);
    void alignment_words(std::uint32_t alignment);
    void border_words(std::uint32_t borders);
    // An empty set writes "\plain".
    void character_words(std::uint32_t emphasis);
    // word is one of "\fi", "\li", "\ri", "\sb", "\sa", "\sl".
    void measure(std::string_view word, float inches);
    void default_tab(float inches);

    // A newline, then the text: tab as "\tab ", a CR or LF (a CR LF or LF CR pair once) as
    // "\par" and a newline, braces and backslashes escaped, every other byte as it is.
    void text(std::string_view text);
    // A newline, then unless text is null the text unchanged and a newline.
    void raw(const char* text);
    // One line of the table of contents: the text at its level's indent, a dotted tab to the
    // page label at 5.5 inches; top entries in bold.
    void contents_line(const TOC_Entry& entry);

private:
    std::ostream& out_;
    // The words of style n are item n - 1.
    std::vector<std::string> style_texts_;
    int next_font_ = 0;
    int next_style_ = 1;
};
