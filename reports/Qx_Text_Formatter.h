#pragma once

#include <string_view>

class Qx_Component;
class Qx_Project;
class Qx_Text_Style;
class Qx3_Diagram;

// The one output every report is written against; the report never knows the medium. Style
// selections change what is written next; text goes out through write_text, and a line ends
// only when an operation says so. Lengths are inches.
//
// The virtual operations stand in this order in every back end (builders and the publishing
// formatter rely on it). Write failures never interrupt a report: a back end keeps a failed
// state that its creator reads when the report is done (failed, and the back end's close).
class Qx_Text_Formatter {
public:
    // Graphics kinds of supports_graphics and insert_graphics.
    static constexpr int graphics_diagram = 1;        // a Qx3_Diagram
    static constexpr int graphics_indented_nodes = 2; // the project's process flows
    static constexpr int graphics_vertical_tree = 3;
    static constexpr int graphics_horizontal_tree = 4;
    static constexpr int graphics_matrix = 5; // a Qx3_Process_Flow
    static constexpr int graphics_cover_sheet = 6;

    static constexpr float default_tab_width = 0.5F;

    Qx_Text_Formatter() = default;
    Qx_Text_Formatter(const Qx_Text_Formatter&) = delete;
    Qx_Text_Formatter& operator=(const Qx_Text_Formatter&) = delete;
    virtual ~Qx_Text_Formatter();

    // 1-5: paragraph and characters in a named style.
    virtual void use_section_heading_style() = 0;
    virtual void use_title_style() = 0;
    virtual void use_sub_title_style() = 0;
    virtual void use_bold_style() = 0;
    virtual void use_body_style() = 0;
    // 6: paragraph and character format of the record.
    virtual void use_style(const Qx_Text_Style& style) = 0;
    // 7-10: characters only, at the base size + 4, + 2, + 0; plain at the base size.
    virtual void use_large_bold() = 0;
    virtual void use_medium_bold() = 0;
    virtual void use_bold() = 0;
    virtual void use_plain() = 0;
    // 11: character format of the record.
    virtual void use_character_format(const Qx_Text_Style& style) = 0;
    // 12
    virtual void set_tab_width(float inches);
    // 13-16: the paragraph that follows.
    virtual void set_alignment(int alignment) = 0;
    virtual void set_indents(float left, float first_line, float right) = 0;
    virtual void set_indents_in_tabs(int left, int first_line, int right) = 0;
    virtual void set_spacing(float before, float after, float line) = 0;
    // 17: page break; the page number advances.
    virtual void new_page() = 0;
    // 18, 19
    virtual void write_tab() = 0;
    virtual void write_page_number() = 0;
    // 20-23: bracket the running header and footer text.
    virtual void begin_header() = 0;
    virtual void end_header() = 0;
    virtual void begin_footer() = 0;
    virtual void end_footer() = 0;
    // 24-29
    virtual int line_count() const = 0;
    virtual int page_number() const = 0;
    virtual int base_font_size() const = 0;
    virtual int count_text_lines(std::string_view text) const = 0;
    // Nothing has been written since the last page break.
    virtual bool is_page_empty() const = 0;
    // A block of that many lines would not fit on the current page.
    virtual bool needs_page_break(int title_lines, int sub_title_lines, int body_lines) = 0;
    // 30: the text in the current format, then the line ends when asked.
    virtual void write_text(std::string_view text, bool end_line) = 0;
    // 31: the text unformatted and unescaped; null writes no text. The base writes nothing.
    virtual void write_raw(const char* text, bool end_line);
    // 32, 33
    virtual void write_blank_line() = 0;
    virtual void write_table_of_contents() = 0;
    // 34: records an entry at the current page; also_write writes the text as a line.
    virtual void add_toc_entry(std::string_view text, int level, bool also_write) = 0;
    // 35: a larger vertical gap.
    virtual void leave_blank_space() = 0;
    // 36-39: graphics and the page form. The base supports no graphics and writes nothing.
    virtual bool supports_graphics(int kind, Qx_Component* component);
    virtual void insert_graphics(int kind, Qx_Component* component, std::string_view toc_text,
                                 int toc_level);
    virtual void set_page_diagram(Qx3_Diagram* diagram);
    virtual void set_page_project(Qx_Project* project);

    float tab_width() const { return tab_width_; }

private:
    float tab_width_ = default_tab_width;
};
