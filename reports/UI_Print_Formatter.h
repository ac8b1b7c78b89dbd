#pragma once

#include "reports/Qx_Text_Formatter.h"
#include "reports/Qx_Text_Style.h"
#include "reports/Table_Of_Contents.h"
#include "reports/UI_Print_Text_Style.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace gdi {
class Dc;
class Print_Job;
} // namespace gdi
class Qx_Component;
class Qx_Project;
class UI_Kit_Form;
class UI_User_Options;
class W_Printer;

// The report formatter of the printer. It lays text out itself on the job's device context:
// widths come from the styles' tables, lines break at white space, pages start lazily with
// the first output and end on overflow, and every page starts with the running header and
// footer or with the kit form. Positions are device units; y == 0 means nothing is placed on
// the page yet, x == 0 means at the line start.
class UI_Print_Formatter : public Qx_Text_Formatter {
public:
    // The job must be in its document (its context exists) for the formatter's lifetime.
    UI_Print_Formatter(gdi::Print_Job& job, UI_User_Options& options, Qx_Project* project,
                       W_Printer* printer);
    ~UI_Print_Formatter() override;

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
    void begin_header() override { in_header_block_ = true; }
    void end_header() override { in_header_block_ = false; }
    void begin_footer() override { in_header_block_ = true; }
    void end_footer() override { in_header_block_ = false; }
    int line_count() const override { return line_count_; }
    int page_number() const override { return page_number_; }
    int base_font_size() const override;
    int count_text_lines(std::string_view text) const override;
    bool is_page_empty() const override { return !page_open_; }
    bool needs_page_break(int title_lines, int sub_title_lines, int body_lines) override;
    void write_text(std::string_view text, bool end_line) override;
    void write_blank_line() override;
    void write_table_of_contents() override;
    void add_toc_entry(std::string_view text, int level, bool also_write) override;
    void leave_blank_space() override;
    bool supports_graphics(int kind, Qx_Component* component) override;
    void insert_graphics(int kind, Qx_Component* component, std::string_view toc_text,
                         int toc_level) override;
    void set_page_diagram(Qx3_Diagram* diagram) override;
    void set_page_project(Qx_Project* project) override;

    // Page control and the readable state the print displays draw with.
    void start_page();
    void end_page();
    // Turns the page back to the orientation the formatter was made with.
    void restore_orientation();
    gdi::Dc& dc() const { return *dc_; }
    bool is_aborted() const { return aborted_; }
    bool uses_kit_form() const { return kit_form_on_; }
    void set_kit_form_on(bool on) { kit_form_on_ = on; }
    int left_margin() const { return left_margin_; }
    int top_margin() const { return top_margin_; }
    int right_limit() const { return right_limit_; }
    int bottom_limit() const { return bottom_limit_; }
    int x() const { return x_; }
    int y() const { return y_; }
    void set_page_subject(Qx_Component* subject) { page_subject_ = subject; }
    UI_Kit_Form& kit_form() { return *kit_form_; }
    const Table_Of_Contents& table_of_contents() const { return toc_; }

    // Header and footer template expansion: &D date, &N project name, &P page, &T date and
    // time, any letter case; at most 80 characters.
    std::string expand_page_text(std::string_view text) const;
    static std::string roman_numeral(int number);
    // Bytes of the next piece of `text` that fit `width` with the current style.
    int fit_text(std::string_view text, int width) const;

protected:
    void replace_kit_form(std::unique_ptr<UI_Kit_Form> form);
    UI_User_Options& options() const { return options_; }
    Qx_Project* project() const { return project_; }

private:
    static constexpr std::size_t piece_capacity = 511;
    static constexpr std::size_t page_text_limit = 80;

    enum Style_Index { body, bold_style, sub_title, title, section_heading, custom, style_count };

    void measure_page();
    void realize_styles();
    void set_page_orientation();
    int line_start() const;
    int right_edge() const;
    int line_top() const;
    gdi::Rect line_rect() const;
    void lay_out_text(std::string_view text);
    void place_line(std::string_view piece);
    void new_line();
    void draw_page_header();
    void draw_page_footer();
    void write_toc_line(const TOC_Entry& entry, int right);
    const UI_Print_Text_Style& current() const { return styles_[current_]; }
    void select_named(Style_Index index);
    int to_x(float inches) const { return static_cast<int>(inches * static_cast<float>(dpi_x_)); }
    int to_y(float inches) const { return static_cast<int>(inches * static_cast<float>(dpi_y_)); }

    gdi::Print_Job& job_;
    gdi::Dc* dc_;
    UI_User_Options& options_;
    Qx_Project* project_;
    W_Printer* printer_;
    std::unique_ptr<UI_Kit_Form> kit_form_;
    Qx_Component* page_subject_ = nullptr;
    Table_Of_Contents toc_;
    std::array<UI_Print_Text_Style, style_count> styles_;
    Style_Index current_ = body;
    Qx_Text_Style paragraph_;
    std::string face_;
    int left_margin_ = 0;
    int right_limit_ = 0;
    int top_margin_ = 0;
    int bottom_limit_ = 0;
    int dpi_x_ = 1;
    int dpi_y_ = 1;
    int line_count_ = 0;
    int page_number_ = 1;
    int orientation_at_start_ = 1;
    int y_ = 0;
    int x_ = 0;
    int tab_width_units_ = 0;
    bool aborted_ = false;
    bool page_open_ = false;
    bool kit_form_on_ = false;
    bool roman_pages_ = false;
    bool in_header_block_ = false;
    bool first_line_ = true;
    bool headers_on_ = true;
    bool measured_on_page_ = false;
};
