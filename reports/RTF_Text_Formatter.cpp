/*
 * Writes a report as RTF by passing the formatter operations on to an RTF_Generator over the
 * caller's stream. Construction writes the document start, font table and style sheet; the report
 * then selects styles and writes text, and close adds the final brace. Line and page counts are
 * kept here, and contents entries gather with their page numbers until write_table_of_contents
 * writes them out. Page layout is left to the program that opens the document, so count_text_lines
 * answers 1 and needs_page_break false for any input.
 */
#include "reports/RTF_Text_Formatter.h"

#include "model/Qx_Status.h"
#include "reports/Qx_Text_Style.h"

#include <ostream>

namespace {

constexpr std::string_view default_prefix = "Vorn";
constexpr std::string_view contents_heading = "Table of Contents";
constexpr int large_bold_step = 4;
constexpr int medium_bold_step = 2;
constexpr float heading_space_before = 0.2F;
constexpr float heading_space_after = 0.125F;
constexpr float sub_title_space = 0.125F;

} // namespace

RTF_Text_Formatter::RTF_Text_Formatter(std::ostream& out, const char* prefix, std::string_view face,
                                       int base_size)
    : generator_(out), prefix_(prefix != nullptr ? prefix : "") {
    base_size_ = base_size;
    generator_.document_start();
    // Must come before the style sheet, whose entries carry this font number.
    font_number_ = generator_.font_table(face);
    write_style_sheet();
}

// The stream must still exist here, since closing may write to it. The status is dropped, so a
// caller that wants it calls close first.
RTF_Text_Formatter::~RTF_Text_Formatter() {
    (void)close();
}

// Five styles from one working record, each entry written from the record as it stands
// after its step.
void RTF_Text_Formatter::write_style_sheet() {
    const std::string prefix(prefix_.empty() ? default_prefix : std::string_view(prefix_));
    const auto name = [&prefix](std::string_view style) {
        return prefix + " " + std::string(style);
    };
    // With base size 10 the entries get 10, 10, 12, 14 and 14 points. Whatever a step sets stays
    // for the later ones: bold from the second entry on, and the title's spacing in the section
    // heading.
    Qx_Text_Style style;
    style.font_number = font_number_;
    style.font_size = base_size_;
    generator_.begin_style_sheet();
    body_style_ = generator_.style_entry(style, 0, 0, name("Body Style"));
    style.emphasis = Qx_Text_Style::bold;
    bold_style_ = generator_.style_entry(style, body_style_, body_style_, name("Bold Style"));
    style.font_size = base_size_ + medium_bold_step;
    style.space_before = sub_title_space;
    style.space_after = sub_title_space;
    sub_title_style_ = generator_.style_entry(style, body_style_, body_style_, name("Sub-Title"));
    style.font_size = base_size_ + large_bold_step;
    style.space_before = heading_space_before;
    style.space_after = heading_space_after;
    title_style_ = generator_.style_entry(style, body_style_, body_style_, name("Title"));
    style.alignment = Qx_Text_Style::align_centred;
    section_heading_style_ =
        generator_.style_entry(style, body_style_, body_style_, name("Section Heading"));
    generator_.end_style_sheet();
}

// The reset clears the previous paragraph's format before the style's words go out. With base size
// 10 and font 0 the sub-title starts "\pard\plain\s3\f0\fs24\b\ql".
void RTF_Text_Formatter::use_named_style(int number) {
    generator_.paragraph_reset();
    generator_.style_number(number);
}

void RTF_Text_Formatter::use_section_heading_style() {
    use_named_style(section_heading_style_);
}

void RTF_Text_Formatter::use_title_style() {
    use_named_style(title_style_);
}

void RTF_Text_Formatter::use_sub_title_style() {
    use_named_style(sub_title_style_);
}

void RTF_Text_Formatter::use_bold_style() {
    use_named_style(bold_style_);
}

void RTF_Text_Formatter::use_body_style() {
    use_named_style(body_style_);
}

void RTF_Text_Formatter::use_style(const Qx_Text_Style& style) {
    generator_.paragraph_reset();
    generator_.style_words(style);
}

// "\plain" drops the font and size as well, so both are written again after it: base size 10 and
// font 0 give "\plain\f0\fs28\b".
void RTF_Text_Formatter::use_large_bold() {
    generator_.character_words(0);
    generator_.font(font_number_);
    generator_.size(base_size_ + large_bold_step);
    generator_.character_words(Qx_Text_Style::bold);
}

void RTF_Text_Formatter::use_medium_bold() {
    generator_.character_words(0);
    generator_.font(font_number_);
    generator_.size(base_size_ + medium_bold_step);
    generator_.character_words(Qx_Text_Style::bold);
}

void RTF_Text_Formatter::use_bold() {
    generator_.character_words(0);
    generator_.font(font_number_);
    generator_.size(base_size_);
    generator_.character_words(Qx_Text_Style::bold);
}

void RTF_Text_Formatter::use_plain() {
    generator_.character_words(0);
    generator_.font(font_number_);
    generator_.size(base_size_);
}

// "\plain" resets the character format, so an empty emphasis set writes no second one (it
// would drop the size just written).
void RTF_Text_Formatter::use_character_format(const Qx_Text_Style& style) {
    generator_.character_words(0);
    generator_.font(style.font_number);
    if (style.font_size != 0) {
        generator_.size(style.font_size);
    }
    if (style.emphasis != 0) {
        generator_.character_words(style.emphasis);
    }
    // No "\pard" goes out in this method, so the paragraph keeps its indents and spacing.
    generator_.alignment_words(style.alignment);
    generator_.border_words(style.borders);
}

void RTF_Text_Formatter::set_tab_width(float inches) {
    Qx_Text_Formatter::set_tab_width(inches);
    // "\deftab" applies to the whole document, so it is written only while no line has ended; 0.5
    // gives "\deftab720". A later width still takes effect in set_indents_in_tabs, which reads the
    // stored value.
    if (line_count_ == 0) {
        generator_.default_tab(inches);
    }
}

void RTF_Text_Formatter::set_alignment(int alignment) {
    generator_.alignment_words(static_cast<std::uint32_t>(alignment));
}

void RTF_Text_Formatter::set_indents(float left, float first_line, float right) {
    generator_.measure("\\li", left);
    generator_.measure("\\fi", first_line);
    generator_.measure("\\ri", right);
}

// At a tab width of 0.5, the arguments 2, -1, 0 become 1.0, -0.5 and 0 inches, written as
// "\li1440\fi-720\ri0": a hanging first line.
void RTF_Text_Formatter::set_indents_in_tabs(int left, int first_line, int right) {
    const float tab = tab_width();
    set_indents(static_cast<float>(left) * tab, static_cast<float>(first_line) * tab,
                static_cast<float>(right) * tab);
}

void RTF_Text_Formatter::set_spacing(float before, float after, float line) {
    generator_.measure("\\sb", before);
    generator_.measure("\\sa", after);
    generator_.measure("\\sl", line);
}

void RTF_Text_Formatter::new_page() {
    generator_.page_break();
    // While line_count_ still equals this value, no line has ended since the break.
    lines_at_page_break_ = line_count_;
    ++page_number_;
}

void RTF_Text_Formatter::write_tab() {
    generator_.tab();
}

void RTF_Text_Formatter::write_page_number() {
    generator_.page_number_field();
}

void RTF_Text_Formatter::begin_header() {
    generator_.header_start();
}

void RTF_Text_Formatter::end_header() {
    generator_.group_end();
}

void RTF_Text_Formatter::begin_footer() {
    generator_.footer_start();
}

void RTF_Text_Formatter::end_footer() {
    generator_.group_end();
}

int RTF_Text_Formatter::count_text_lines(std::string_view /*text*/) const {
    return 1;
}

bool RTF_Text_Formatter::needs_page_break(int /*title_lines*/, int /*sub_title_lines*/,
                                          int /*body_lines*/) {
    return false;
}

// Lines are counted here only. Line ends inside a text become "\par" in the generator without
// advancing line_count_, so "a\nb" written with end_line counts as one line.
void RTF_Text_Formatter::end_paragraph_line() {
    generator_.paragraph_end();
    ++line_count_;
}

void RTF_Text_Formatter::write_text(std::string_view text, bool end_line) {
    generator_.text(text);
    if (end_line) {
        end_paragraph_line();
    }
}

void RTF_Text_Formatter::write_raw(const char* text, bool end_line) {
    generator_.raw(text);
    if (end_line) {
        end_paragraph_line();
    }
}

void RTF_Text_Formatter::write_blank_line() {
    // Gives the empty paragraph the body's height instead of, say, a heading's. The body style
    // stays selected afterwards, so a caller in another style must select it again.
    use_body_style();
    end_paragraph_line();
}

void RTF_Text_Formatter::leave_blank_space() {
    use_body_style();
    for (int i = 0; i < leave_blank_paragraphs; ++i) {
        end_paragraph_line();
    }
}

void RTF_Text_Formatter::add_toc_entry(std::string_view text, int level, bool also_write) {
    contents_.add_entry(page_number_, text, level);
    if (also_write) {
        write_text(text, true);
    }
}

// The contents come last, on a page of their own numbered 1; entries are kept, so a second
// call writes them all again.
void RTF_Text_Formatter::write_table_of_contents() {
    if (contents_.empty()) {
        return;
    }
    new_page();
    // Has to follow new_page, which advances the number. It is not restored, so entries added
    // later are recorded from page 1 on.
    page_number_ = 1;
    use_section_heading_style();
    write_text(contents_heading, true);
    for (W_TNode<TOC_Entry>* node = contents_.entries().head(); node != nullptr;
         node = node->next) {
        // contents_line writes its own "\par", so only the heading above advances line_count_.
        generator_.contents_line(*node->item);
    }
}

bool RTF_Text_Formatter::failed() const {
    return !generator_.out().good();
}

int RTF_Text_Formatter::close() {
    if (!closed_) {
        // Set before writing, so that a second call, or the destructor after an explicit close,
        // adds no second brace and only reports the status again.
        closed_ = true;
        generator_.out() << '}';
        // Buffered bytes may fail only when they are pushed out, so the flush comes before
        // failed() looks at the stream. Any stream failure is reported as disk_full.
        generator_.out().flush();
    }
    return status_code(failed() ? Qx_Status::disk_full : Qx_Status::no_error);
}
