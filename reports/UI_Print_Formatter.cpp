/*
 * Lays report text out on a print job's device context, page by page. write_text opens a page if
 * none is open, fit_text cuts the text into pieces, and place_line draws each piece, moving to a
 * new page when the foot is reached. Two style states work side by side: current_ picks the font
 * and its width table, while paragraph_ holds indents, spacing and alignment. x_ and y_ carry the
 * position from one call to the next. A page call of the job that fails sets aborted_, which stops
 * the layout loops.
 */
#include "reports/UI_Print_Formatter.h"

#include "model/Qx_Project.h"
#include "model/Qx_Time_Stamp.h"
#include "options/UI_Print_Options.h"
#include "options/UI_Print_Text_Options.h"
#include "options/UI_User_Options.h"
#include "platform/gdi/Print_Job.h"
#include "reports/UI_Kit1_Cover.h"
#include "reports/UI_Kit_Form.h"
#include "reports/W_Printer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

namespace {

// The page text's project name (&N) of a project that has none yet.
constexpr const char* kUntitledProject = "Untitled";
// In inches, like the other spacings and indents; to_y turns it into device units when a line is
// placed.
constexpr float heading_space = 0.125F;

bool is_white(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}

} // namespace

UI_Print_Formatter::UI_Print_Formatter(gdi::Print_Job& job, UI_User_Options& options,
                                       Qx_Project* project, W_Printer* printer)
    : job_(job), dc_(job.dc()), options_(options), project_(project), printer_(printer) {
    const UI_Print_Text_Options& text = options_.print_text_options();
    kit_form_on_ = text.inside_kit_form;
    page_number_ = options_.print_options().first_page_number;
    orientation_at_start_ = printer_ != nullptr ? printer_->orientation() : job_.orientation();
    face_ = text.font_name;
    const int size = text.font_size;
    using S = Qx_Text_Style;
    styles_[body] = UI_Print_Text_Style(size, 0);
    styles_[bold_style] = UI_Print_Text_Style(size, S::bold);
    styles_[sub_title] = UI_Print_Text_Style(size + 2, S::bold);
    styles_[title] = UI_Print_Text_Style(size + 4, S::bold);
    styles_[section_heading] = UI_Print_Text_Style(size + 4, S::bold);
    styles_[section_heading].alignment = S::align_centred;
    for (const Style_Index index : {sub_title, title, section_heading}) {
        styles_[index].space_before = heading_space;
        styles_[index].space_after = heading_space;
    }
    // The fonts are realized before body is copied to custom, so custom starts with a usable font
    // and width table. realize_styles itself stops short of custom.
    realize_styles();
    styles_[custom] = styles_[body];
    paragraph_ = styles_[body];
    kit_form_ = std::make_unique<UI_Kit_Form>(*dc_, project_, std::string_view());
    measure_page();
}

// The last page has no following page to close it, so it is closed here while the job still
// exists.
UI_Print_Formatter::~UI_Print_Formatter() {
    end_page();
}

// The new form starts without the diagram and project set on the old one, so they must be set
// again. The page number needs no such care, as start_page sets it for each form it draws.
void UI_Print_Formatter::replace_kit_form(std::unique_ptr<UI_Kit_Form> form) {
    kit_form_ = std::move(form);
}

void UI_Print_Formatter::realize_styles() {
    for (int i = 0; i < custom; ++i) {
        styles_[i].realize_font(*dc_, face_);
    }
}

// Margins are one inch at the left, top and bottom and three quarters of an inch at the right. At
// 600 dpi and a width of 5100 units, text runs from 600 to 5100 - 3 * 150 = 4650.
void UI_Print_Formatter::measure_page() {
    dpi_x_ = std::max(1, dc_->device_caps(gdi::LOGPIXELSX));
    dpi_y_ = std::max(1, dc_->device_caps(gdi::LOGPIXELSY));
    left_margin_ = dpi_x_;
    top_margin_ = dpi_y_;
    right_limit_ = dc_->device_caps(gdi::HORZRES) - 3 * (dpi_x_ / 4);
    bottom_limit_ = dc_->device_caps(gdi::VERTRES) - dpi_y_;
    tab_width_units_ = to_x(tab_width());
}

// ---- styles --------------------------------------------------------------------------------

void UI_Print_Formatter::select_named(Style_Index index) {
    current_ = index;
    // The whole paragraph format is replaced, so alignment, indents and spacing set earlier are
    // lost; set them after choosing the style.
    paragraph_ = styles_[index];
}

void UI_Print_Formatter::use_section_heading_style() {
    select_named(section_heading);
}
void UI_Print_Formatter::use_title_style() {
    select_named(title);
}
void UI_Print_Formatter::use_sub_title_style() {
    select_named(sub_title);
}
void UI_Print_Formatter::use_bold_style() {
    select_named(bold_style);
}
void UI_Print_Formatter::use_body_style() {
    select_named(body);
}

void UI_Print_Formatter::use_style(const Qx_Text_Style& style) {
    use_character_format(style);
    paragraph_ = styles_[custom];
}

// Unlike use_title_style, this and the next three change only the font; the paragraph's alignment,
// indents and spacing stay, so they can be used in the middle of a line.
void UI_Print_Formatter::use_large_bold() {
    current_ = title;
}
void UI_Print_Formatter::use_medium_bold() {
    current_ = sub_title;
}
void UI_Print_Formatter::use_bold() {
    current_ = bold_style;
}
void UI_Print_Formatter::use_plain() {
    current_ = body;
}

void UI_Print_Formatter::use_character_format(const Qx_Text_Style& style) {
    UI_Print_Text_Style& target = styles_[custom];
    target.copy_format(style);
    // A size of 0 means the style names none, so the user's base size applies. It must be filled
    // in before the font is realized.
    if (target.font_size == 0) {
        target.font_size = base_font_size();
    }
    target.realize_font(*dc_, face_);
    current_ = custom;
}

void UI_Print_Formatter::set_tab_width(float inches) {
    Qx_Text_Formatter::set_tab_width(inches);
    tab_width_units_ = to_x(inches);
}

void UI_Print_Formatter::set_alignment(int alignment) {
    paragraph_.alignment = static_cast<std::uint32_t>(alignment);
}

// The values are inches. The first-line indent is added to the left one, so a negative value makes
// a hanging indent.
void UI_Print_Formatter::set_indents(float left, float first_line, float right) {
    paragraph_.left_indent = left;
    paragraph_.first_line_indent = first_line;
    paragraph_.right_indent = right;
}

void UI_Print_Formatter::set_indents_in_tabs(int left, int first_line, int right) {
    const float tab = tab_width();
    set_indents(static_cast<float>(left) * tab, static_cast<float>(first_line) * tab,
                static_cast<float>(right) * tab);
}

void UI_Print_Formatter::set_spacing(float before, float after, float /*line*/) {
    paragraph_.space_before = before;
    paragraph_.space_after = after;
}

int UI_Print_Formatter::base_font_size() const {
    return options_.print_text_options().font_size;
}

// ---- pages ---------------------------------------------------------------------------------

void UI_Print_Formatter::set_page_orientation() {
    if (printer_ == nullptr) {
        return;
    }
    // The kit form is designed for a landscape page, so it overrides the orientation the formatter
    // was made with.
    if (kit_form_on_) {
        if (printer_->orientation() != gdi::DMORIENT_LANDSCAPE) {
            printer_->set_orientation(gdi::DMORIENT_LANDSCAPE);
        }
        printer_->reset_job(job_);
        return;
    }
    restore_orientation();
}

void UI_Print_Formatter::restore_orientation() {
    if (printer_ == nullptr) {
        return;
    }
    if (printer_->orientation() != orientation_at_start_) {
        printer_->set_orientation(orientation_at_start_);
    }
    printer_->reset_job(job_);
}

// Safe to call before any output, since an open page is left as it is. The orientation is set
// before the job opens the page, and the margins are measured after that, because turning the page
// changes its width and height.
void UI_Print_Formatter::start_page() {
    if (page_open_) {
        return;
    }
    page_open_ = true;
    set_page_orientation();
    if (job_.start_page() > 0) {
        if (!measured_on_page_) {
            // A device may measure only once its first page is open (a PDF writer does):
            // the styles are measured again there, so every page uses the device's widths.
            measured_on_page_ = true;
            realize_styles();
            // realize_styles leaves custom out. When custom is not current it can wait, because
            // use_character_format realizes it again before selecting it.
            if (current_ == custom) {
                styles_[custom].realize_font(*dc_, face_);
            }
        }
        // place_line can come here between two pieces of one text and draws straight afterwards,
        // so the current font must be selected on the new page.
        if (current().font()) {
            dc_->select_font(*current().font());
        }
        measure_page();
    } else {
        aborted_ = true;
    }
    if (kit_form_on_) {
        kit_form_->set_page_number(page_number_);
        kit_form_->draw_form(page_subject_);
    } else if (headers_on_) {
        draw_page_header();
        draw_page_footer();
    }
}

// Resetting y_ makes the next line start at the top margin. x_ is kept, so a line moved to the
// next page by overflow keeps its horizontal position. The number goes up here, so between pages
// it is already that of the coming page.
void UI_Print_Formatter::end_page() {
    if (!page_open_) {
        return;
    }
    page_open_ = false;
    if (job_.end_page() <= 0) {
        aborted_ = true;
    }
    y_ = 0;
    ++page_number_;
}

// The next page opens only with the next output, so repeated calls leave no empty pages.
void UI_Print_Formatter::new_page() {
    end_page();
}

void UI_Print_Formatter::draw_page_header() {
    const gdi::Font previous = dc_->select_font(*styles_[bold_style].font());
    const std::string text = expand_page_text(options_.print_text_options().header_text);
    gdi::Rect rect{left_margin_, top_margin_ >> 1, right_limit_,
                   (top_margin_ >> 1) + current().line_height() + 1};
    dc_->draw_text(text, rect, gdi::DT_RIGHT | gdi::DT_NOPREFIX);
    dc_->select_font(previous);
}

void UI_Print_Formatter::draw_page_footer() {
    const gdi::Font previous = dc_->select_font(*styles_[bold_style].font());
    const std::string text = expand_page_text(options_.print_text_options().footer_text);
    const int h = styles_[body].line_height();
    // The footer lies in the inch below the text area, two body lines under its limit.
    const int top = bottom_limit_ + 2 * h;
    gdi::Rect rect{left_margin_, top, right_limit_, top + h + h / 2};
    dc_->draw_text(text, rect, gdi::DT_CENTER | gdi::DT_NOPREFIX);
    dc_->select_font(previous);
}

std::string UI_Print_Formatter::roman_numeral(int number) {
    if (number > 50) {
        return "l";
    }
    static constexpr std::array<std::pair<int, const char*>, 6> parts{
        {{50, "l"}, {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}}};
    std::string out;
    // Larger values come first, and the subtractive pairs have entries of their own: 19 gives x,
    // then the remaining 9 gives ix, so xix. What is left, at most 3, becomes i's; zero or less
    // gives an empty string.
    for (const auto& [value, letters] : parts) {
        while (number >= value) {
            out += letters;
            number -= value;
        }
    }
    out.append(static_cast<std::size_t>(std::max(0, number)), 'i');
    return out;
}

std::string UI_Print_Formatter::expand_page_text(std::string_view text) const {
    Qx_Time_Stamp now;
    now.set_now();
    std::string out;
    std::size_t produced = 0;
    std::size_t i = 0;
    while (i < text.size() && produced < page_text_limit) {
        const char c = text[i];
        // An ampersand at the very end has no letter after it and is copied as text.
        if (c != '&' || i + 1 >= text.size()) {
            out += c;
            ++produced;
            ++i;
            continue;
        }
        std::string token;
        switch (std::toupper(static_cast<unsigned char>(text[i + 1]))) {
        case 'D':
            token = now.format(false);
            break;
        case 'N':
            // A project without a name yet is headed as what it is.
            token = project_ != nullptr ? project_->name() : std::string();
            if (token.empty()) {
                token = kUntitledProject;
            }
            break;
        case 'P':
            token = roman_pages_ ? roman_numeral(page_number_) : std::to_string(page_number_);
            break;
        case 'T':
            token = now.format(true);
            break;
        default:
            // The ampersand stands alone; the byte after it is read again as text.
            out += '&';
            ++produced;
            ++i;
            continue;
        }
        i += 2;
        // A token is written whole or not at all. With 75 bytes produced, a token of 5 would reach
        // 80 and is left out, but it is still counted, which ends the loop.
        if (produced + token.size() < page_text_limit) {
            out += token;
        }
        produced += token.size();
    }
    return out;
}

// ---- layout --------------------------------------------------------------------------------

int UI_Print_Formatter::line_start() const {
    if (x_ != 0) {
        return x_;
    }
    int start = left_margin_ + to_x(paragraph_.left_indent);
    if (first_line_) {
        start += to_x(paragraph_.first_line_indent);
    }
    return start;
}

int UI_Print_Formatter::right_edge() const {
    return right_limit_ - to_x(paragraph_.right_indent);
}

// Space before a paragraph is dropped at the top of a page; new_line leaves it out in the same
// case, and the two must agree.
int UI_Print_Formatter::line_top() const {
    return y_ == 0 ? top_margin_ : y_ + to_y(paragraph_.space_before);
}

// The extra inch of height does not move the text, which is drawn at the top of the rectangle. It
// makes place_line break the page early: with a line height of 100 at 600 dpi and a limit of 6000,
// a line starting at 5300 or lower goes to the next page.
gdi::Rect UI_Print_Formatter::line_rect() const {
    const int top = line_top();
    return gdi::Rect{line_start(), top, right_edge(), top + current().line_height() + dpi_y_};
}

// Returns a byte count that includes the white space or line feed ending the piece. With 10 units
// per byte and a width of 50, "ab cd efg" stops after "ab cd" at 50, which counts as full, and
// goes back to the space: 3 bytes, so "cd" starts the next line.
int UI_Print_Formatter::fit_text(std::string_view text, int width) const {
    std::size_t i = 0;
    std::size_t last_space = 0;
    int w = 0;
    while (i < text.size() && text[i] != '\0' && w < width) {
        if (is_white(text[i])) {
            last_space = i;
        }
        if (text[i] == '\n') {
            ++i;
            return static_cast<int>(i);
        }
        w += current().width_of(static_cast<unsigned char>(text[i]));
        ++i;
    }
    // A last_space of 0 means no usable break: a word longer than the line is cut where the width
    // is reached.
    if (w >= width && last_space != 0) {
        i = last_space + 1;
    }
    // A line too narrow for anything still takes one byte, so the layout always advances.
    if (i == 0 && !text.empty()) {
        i = 1;
    }
    return static_cast<int>(i);
}

void UI_Print_Formatter::write_text(std::string_view text, bool end_line) {
    // Text between begin_header or begin_footer and its end is dropped, as the running header and
    // footer come from the user's print options.
    if (in_header_block_) {
        return;
    }
    // The page comes before the font is selected, because opening the first page may realize the
    // styles again.
    start_page();
    const gdi::Font previous = dc_->select_font(*current().font());
    lay_out_text(text);
    if (end_line) {
        new_line();
        first_line_ = true;
    }
    dc_->select_font(previous);
}

void UI_Print_Formatter::lay_out_text(std::string_view text) {
    const std::size_t n = text.size();
    std::size_t done = 0;
    int last_width = 0;
    while (done < n && !aborted_) {
        const int width = right_edge() - line_start();
        std::size_t count = static_cast<std::size_t>(fit_text(text.substr(done), width));
        if (count == 0) {
            break; // a terminator inside the text ends it
        }
        const std::size_t kept = std::min(count, piece_capacity);
        std::string piece(text.substr(done, kept));
        std::replace_if(
            piece.begin(), piece.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        place_line(piece);
        last_width = current().text_width(piece);
        done += count;
        // Only a piece with text after it ends its line. After the last one x_ stays behind the
        // text, so the next write_text goes on in the same line.
        if (done < n) {
            new_line();
            first_line_ = false;
        }
    }
    if (x_ == 0) {
        x_ = line_start();
    }
    if (n > 0) {
        x_ += last_width;
    }
}

void UI_Print_Formatter::place_line(std::string_view piece) {
    gdi::Rect rect = line_rect();
    if (!page_open_) {
        // The rectangle is computed again after a page break because y_ is back at 0.
        start_page();
    } else if (rect.bottom >= bottom_limit_) {
        end_page();
        start_page();
        rect = line_rect();
    }
    unsigned format = gdi::DT_SINGLELINE | gdi::DT_NOPREFIX;
    if (paragraph_.alignment == Qx_Text_Style::align_centred) {
        format |= gdi::DT_CENTER;
    } else if (paragraph_.alignment == Qx_Text_Style::align_right) {
        format |= gdi::DT_RIGHT;
    }
    dc_->draw_text(piece, rect, format);
}

// Only the current style's height counts, even if the line mixes styles. At 600 dpi with a height
// of 100 and 0.125 inch before and after, the first line moves y_ to 600 + 100 + 75 = 775 and the
// next to 775 + 100 + 75 + 75 = 1025.
void UI_Print_Formatter::new_line() {
    const int after = to_y(paragraph_.space_after);
    const int h = current().line_height();
    if (y_ == 0) {
        y_ = top_margin_ + h + after;
    } else {
        y_ += h + after + to_y(paragraph_.space_before);
    }
    ++line_count_;
    x_ = 0;
}

int UI_Print_Formatter::count_text_lines(std::string_view text) const {
    int lines = 0;
    std::size_t done = 0;
    const int first_width = right_edge() - line_start();
    while (done < text.size()) {
        int width = first_width;
        if (lines > 0) {
            // line_start would still apply x_ or the first-line indent here, which hold for the
            // first line only.
            width = right_edge() - (left_margin_ + to_x(paragraph_.left_indent));
        }
        const auto count = static_cast<std::size_t>(fit_text(text.substr(done), width));
        if (count == 0) {
            break;
        }
        done += count;
        ++lines;
    }
    return lines;
}

void UI_Print_Formatter::write_tab() {
    start_page();
    if (x_ == 0) {
        x_ = line_start();
    }
    if (tab_width_units_ <= 0) {
        x_ = 0;
        return;
    }
    const int q = x_ / tab_width_units_;
    const int r = x_ % tab_width_units_;
    // Stops are counted from the edge of the device area, not the margin. A position less than
    // 1/32 inch past a stop skips one more: at 600 dpi with 300-unit tabs, 700 goes to 900, but
    // 610 goes to 1200.
    x_ = (r < (dpi_x_ >> 5) ? q + 2 : q + 1) * tab_width_units_;
}

void UI_Print_Formatter::write_page_number() {
    write_text(std::to_string(page_number_), false);
}

// In the upper half of the page the answer is no, whatever the block's size. Below it, with a
// limit of 6000 at 600 dpi, y_ at 5000 and body lines of 100, one title taking 280 in all and one
// body line need 5980 and stay; a second body line makes 6080 and asks for a break.
bool UI_Print_Formatter::needs_page_break(int title_lines, int sub_title_lines, int body_lines) {
    if (y_ <= (bottom_limit_ >> 1)) {
        return false;
    }
    const UI_Print_Text_Style& t = styles_[title];
    const UI_Print_Text_Style& s = styles_[sub_title];
    // A line is placed only with an inch free below it (see line_rect): a block that ends
    // in that inch would leave its first lines, a heading say, alone at the foot.
    const int need =
        y_ + dpi_y_ + std::max(1, body_lines) * current().line_height() +
        title_lines * (t.line_height() + to_y(t.space_before) + to_y(t.space_after)) +
        sub_title_lines * (s.line_height() + to_y(s.space_before) + to_y(s.space_after));
    return need >= bottom_limit_;
}

void UI_Print_Formatter::write_blank_line() {
    // Nothing is placed on the page yet, so a blank line would only push the first text down.
    if (y_ == 0) {
        return;
    }
    use_body_style();
    new_line();
}

void UI_Print_Formatter::leave_blank_space() {
    start_page();
    // Skips half of what is left: from 2000 with a limit of 6000 to 4000.
    y_ += (bottom_limit_ - y_) >> 1;
    x_ = 0;
    first_line_ = true;
}

// ---- contents, graphics and the page form --------------------------------------------------

void UI_Print_Formatter::add_toc_entry(std::string_view text, int level, bool also_write) {
    toc_.add_entry(page_number_, text, level);
    if (also_write) {
        write_text(text, true);
    }
}

void UI_Print_Formatter::write_table_of_contents() {
    // Set before the first write, which opens the page and draws its footer with the number.
    roman_pages_ = true;
    set_page_project(project_);
    if (!toc_.empty()) {
        end_page();
        // Must follow end_page, which counts the number up.
        page_number_ = 1;
        use_section_heading_style();
        write_text("Table of Contents", true);
        const int right = right_limit_ - (dpi_x_ >> 1);
        for (W_TNode<TOC_Entry>* node = toc_.entries().head(); node != nullptr && !aborted_;
             node = node->next) {
            write_toc_line(*node->item, right);
        }
    }
    roman_pages_ = false;
}

void UI_Print_Formatter::write_toc_line(const TOC_Entry& entry, int right) {
    if (entry.level == 0) {
        use_bold_style();
    } else {
        use_body_style();
    }
    // Comes after the style is chosen, since that replaces the indents.
    set_indents_in_tabs(entry.level, 0, 0);
    int p = line_start() + current().text_width(entry.text) + 2 * current().width_of(' ');
    std::string line = entry.text + ' ';
    // At least 1, or a font without a width for the dot would keep the loop below running forever.
    // With p at 3000, right at 4000 and dots of 30, 34 dots are added.
    const int dot = std::max(1, current().width_of('.'));
    while (p < right) {
        line += '.';
        p += dot;
    }
    line += ' ';
    write_text(line, false);
    // Setting the position directly lines the page labels up, however far the dots reached.
    x_ = right;
    write_text(entry.page_label, true);
}

bool UI_Print_Formatter::supports_graphics(int kind, Qx_Component* /*component*/) {
    return kind == graphics_cover_sheet;
}

void UI_Print_Formatter::insert_graphics(int kind, Qx_Component* /*component*/,
                                         std::string_view /*toc_text*/, int /*toc_level*/) {
    if (kind != graphics_cover_sheet) {
        return;
    }
    // Closes the page in progress so the cover gets its own; the end_page after drawing sends
    // later text to a fresh page.
    end_page();
    const int saved_orientation = orientation_at_start_;
    const bool saved_kit_form = kit_form_on_;
    orientation_at_start_ = gdi::DMORIENT_LANDSCAPE;
    kit_form_on_ = true;
    headers_on_ = false;
    start_page();
    {
        UI_Kit1_Cover cover(*dc_);
        cover.draw();
    }
    end_page();
    headers_on_ = true;
    // Restored before any later page opens, as start_page reads both to choose the orientation and
    // whether to draw the form.
    kit_form_on_ = saved_kit_form;
    orientation_at_start_ = saved_orientation;
}

void UI_Print_Formatter::set_page_diagram(Qx3_Diagram* diagram) {
    kit_form_->set_page_diagram(diagram);
}

// Changes the form only; &N in the header and footer text keeps using the project given at
// construction.
void UI_Print_Formatter::set_page_project(Qx_Project* project) {
    kit_form_->set_page_project(project);
}
