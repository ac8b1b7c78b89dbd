/*
 * Draws a matrix as a table in two phases. Preparation turns the options and the device's
 * resolution into fonts, measures and the range of rows and columns; drawing then places lines,
 * titles, labels, markers and cells from those numbers alone. The device context is held only
 * while draw runs, and the preparation and drawing steps need it. Subclasses replace single steps,
 * above all the range and the colour hooks.
 */
#include "views/Grid_Display.h"

#include "model/Qx_Matrix.h"
#include "options/UI_Matrix_Options.h"
#include "platform/gdi/Dc.h"
#include "views/UI_Font_Maker.h"

#include <algorithm>

namespace {

constexpr unsigned kBandText = gdi::DT_SINGLELINE | gdi::DT_NOPREFIX;
constexpr gdi::Color_Ref kBlack = gdi::rgb(0, 0, 0);

} // namespace

Grid_Display::Grid_Display(Qx_Matrix& matrix, UI_Matrix_Options& options)
    : matrix_(matrix), options_(options) {}

Grid_Display::~Grid_Display() = default;

int Grid_Display::matrix_rows() const {
    return matrix_.rows().count();
}

int Grid_Display::matrix_columns() const {
    return matrix_.columns().count();
}

void Grid_Display::set_corner_title(std::string_view text) {
    // Cuts the title to its first 49 bytes; a shorter text is taken whole.
    corner_title_ = std::string(text.substr(0, title_limit));
}

void Grid_Display::set_header_title(std::string_view text) {
    header_title_ = std::string(text.substr(0, title_limit));
}

gdi::Rect Grid_Display::corner_region() const {
    return {x0_, y0_, x0_ + label_width_, y0_ + header_height_};
}

void Grid_Display::set_text_colour(gdi::Color_Ref colour) {
    // The context is null outside draw, so a colour set then is simply dropped.
    if (colour_on_ && dc_ != nullptr) {
        dc_->set_text_color(colour);
    }
}

void Grid_Display::set_row_colour(int /*row*/) {
    set_text_colour(kBlack);
}

void Grid_Display::set_column_colour(int /*column*/) {
    set_text_colour(kBlack);
}

void Grid_Display::set_cell_colour(std::string_view /*text*/, int /*row*/, int /*column*/) {
    set_text_colour(kBlack);
}

// --- preparing ------------------------------------------------------------------------------

void Grid_Display::draw(gdi::Dc& dc) {
    // The state is saved before prepare because preparing already changes the map mode and the
    // selected font; restoring also drops the fonts, pens and colours chosen while drawing.
    dc.save_dc();
    dc_ = &dc;
    prepare();
    draw_contents();
    dc.restore_dc();
    dc_ = nullptr;
}

// The order matters: the mapping step reads the resolution that the font heights need, the fonts
// must exist before they are measured, and the ranges come last because an override may divide the
// page by the measured row and cell sizes.
void Grid_Display::prepare() {
    set_mapping();
    create_pens();
    create_fonts();
    compute_metrics();
    enable_colour();
    compute_ranges();
}

void Grid_Display::set_mapping() {
    dc_->set_map_mode(gdi::MM_TEXT);
    dpi_x_ = dc_->device_caps(gdi::LOGPIXELSX);
    dpi_y_ = dc_->device_caps(gdi::LOGPIXELSY);
}

void Grid_Display::create_pens() {
    thick_pen_ = gdi::Pen{gdi::PS_SOLID, 2, kBlack};
}

void Grid_Display::create_fonts() {
    gdi::Log_Font log;
    log.height = gdi::font_height_from_points(options_.font_size, dpi_y_);
    log.charset = program_charset();
    log.set_face(options_.font_name);
    normal_font_.log = log;
    bold_font_.log = log;
    bold_font_.log.weight = bold_weight;
    vertical_font_.log = log;
    vertical_font_.log.weight = gdi::FW_NORMAL;
    // Escapement counts tenths of a degree, so 900 turns the text a quarter turn and it reads
    // upwards.
    vertical_font_.log.escapement = vertical_escapement;
    vertical_bold_font_.log = vertical_font_.log;
    vertical_bold_font_.log.weight = bold_weight;
    side_label_chars_ = options_.side_label_chars;
    top_label_chars_ = options_.top_label_chars;
}

void Grid_Display::compute_metrics() {
    dc_->select_font(normal_font_);
    widths_ = dc_->char_widths();
    const gdi::Text_Metric tm = dc_->text_metrics();
    // The unit lies midway between the average and the widest character: widths 6 and 14 give 10,
    // so 20 label characters reserve 200 units.
    char_unit_ = (tm.ave_char_width + tm.max_char_width) >> 1;
    text_height_ = tm.height;
    x0_ = 0;
    y0_ = 0;
    label_width_ = char_unit_ * side_label_chars_;
    header_height_ = char_unit_ * top_label_chars_;
    // Leaves half a character unit free on each side of the centred mark.
    cell_width_ = width_of(matrix_.cell_mark()) + char_unit_;
    // Adds twice the external leading, or half the text height when the font has none: a height of
    // 16 gives 20 with a leading of 2, and 24 with a leading of 0.
    row_height_ = tm.height + (tm.external_leading != 0 ? 2 * tm.external_leading : tm.height >> 1);
}

int Grid_Display::width_of(std::string_view text) const {
    int width = 0;
    for (const char c : text) {
        // A plain char may be signed; without the cast, a character above 127 could index before
        // the table.
        width += widths_[static_cast<unsigned char>(c)];
    }
    return width;
}

void Grid_Display::compute_ranges() {
    row_count_ = matrix_rows();
    column_count_ = matrix_columns();
    first_row_ = 0;
    first_column_ = 0;
    // An empty matrix gives a last index of -1, so the drawing loops run zero times.
    last_row_ = row_count_ - 1;
    last_column_ = column_count_ - 1;
}

// --- drawing --------------------------------------------------------------------------------

void Grid_Display::draw_contents() {
    dc_->select_font(normal_font_);
    // Lines go first, so that texts drawn later lie over them.
    draw_grid_lines();
    draw_corner();
    draw_titles();
    for (int row = first_row_; row <= last_row_; ++row) {
        draw_row_texts(row);
    }
    for (int column = first_column_; column <= last_column_; ++column) {
        draw_column_texts(column);
    }
    for (int row = first_row_; row <= last_row_; ++row) {
        for (int column = first_column_; column <= last_column_; ++column) {
            draw_cell(row, column);
        }
    }
}

void Grid_Display::draw_titles() {
    const int x0 = x0_;
    const int y0 = y0_;
    if (!header_title_.empty()) {
        dc_->select_font(vertical_bold_font_);
        // The text is rotated, so its height runs across the column: a cell width of 30 and a text
        // height of 16 leave 7 units on each side. The title stands over the marker column and
        // starts one text height above the bottom of the header band.
        dc_->text_out(x0 + label_width_ + (cell_width_ - text_height_) / 2,
                      y0 + header_height_ - text_height_, header_title_);
    }
    if (!corner_title_.empty()) {
        dc_->select_font(bold_font_);
        // Despite its name, this title lies below the corner, where the label column meets the
        // marker row.
        gdi::Rect band{x0 + char_unit_, y0 + header_height_, x0 + label_width_ - char_unit_,
                       y0 + header_height_ + row_height_};
        dc_->draw_text(corner_title_, band, kBandText | gdi::DT_CENTER);
    }
    // Row, cell and marker texts select no font themselves, so the normal one must be back before
    // they are drawn.
    dc_->select_font(normal_font_);
}

void Grid_Display::draw_band_text(std::string_view text, gdi::Rect band, unsigned align) {
    // The single-line text starts at the top of its band, so moving the whole band down centres
    // it: a row of 24 and a text of 16 give a shift of 4. Both edges move, which keeps the band's
    // height.
    const int shift = (row_height_ - text_height_) / 2;
    band.top += shift;
    band.bottom += shift;
    dc_->draw_text(text, band, kBandText | align);
}

void Grid_Display::draw_row_texts(int row) {
    const int top = row_top(row);
    const std::string label(matrix_.row_label(row));
    if (!label.empty()) {
        set_row_colour(row);
        draw_band_text(label,
                       {x0_ + char_unit_, top, x0_ + label_width_ - char_unit_, top + row_height_},
                       gdi::DT_LEFT);
    }
    const std::string marker(matrix_.row_summary(row));
    if (!marker.empty()) {
        set_row_colour(row);
        draw_band_text(
            marker, {x0_ + label_width_, top, x0_ + label_width_ + cell_width_, top + row_height_},
            gdi::DT_CENTER);
    }
}

void Grid_Display::draw_column_texts(int column) {
    const int left = column_left(column);
    const std::string label(matrix_.column_label(column));
    if (!label.empty()) {
        set_column_colour(column);
        dc_->select_font(vertical_font_);
        dc_->text_out(left + (cell_width_ - text_height_) / 2, y0_ + header_height_ - text_height_,
                      label);
        // The marker below and the next texts expect the normal font again.
        dc_->select_font(normal_font_);
    }
    const std::string marker(matrix_.column_summary(column));
    if (!marker.empty()) {
        set_column_colour(column);
        draw_band_text(
            marker,
            {left, y0_ + header_height_, left + cell_width_, y0_ + header_height_ + row_height_},
            gdi::DT_CENTER);
    }
}

void Grid_Display::draw_cell(int row, int column) {
    const std::string text(matrix_.cell_text(row, column));
    if (text.empty()) {
        return;
    }
    set_cell_colour(text, row, column);
    const int left = column_left(column);
    const int top = row_top(row);
    draw_band_text(text, {left, top, left + cell_width_, top + row_height_}, gdi::DT_CENTER);
}

void Grid_Display::draw_grid_lines() {
    draw_common_lines();
}

// Lines run the device's full width and height whatever the size of the matrix.
void Grid_Display::draw_common_lines() {
    gdi::Dc& dc = *dc_;
    const int w = dc.device_caps(gdi::HORZRES);
    const int v = dc.device_caps(gdi::VERTRES);
    const int x0 = x0_;
    const int y0 = y0_;
    const int first_line_y = y0 + header_height_ + row_height_;
    const int first_line_x = x0 + label_width_ + cell_width_;
    for (int n = 0; n <= row_count_; ++n) {
        dc.move_to(x0, first_line_y + n * row_height_);
        dc.line_to(x0 + w, first_line_y + n * row_height_);
    }
    for (int n = 0; n <= column_count_; ++n) {
        dc.move_to(first_line_x + n * cell_width_, y0);
        dc.line_to(first_line_x + n * cell_width_, y0 + v);
    }
    // The marker column's left edge starts below the marker row, and the marker row's top edge
    // starts right of the marker column. The box where the two cross gets a diagonal from its
    // bottom left to its top right instead.
    dc.move_to(x0 + label_width_, first_line_y);
    dc.line_to(x0 + label_width_, first_line_y + v);
    dc.move_to(first_line_x, y0 + header_height_);
    dc.line_to(first_line_x + w, y0 + header_height_);
    dc.move_to(x0 + label_width_, first_line_y);
    dc.line_to(first_line_x, y0 + header_height_);
    // The two lines that part the markers from the cells are drawn again with the thick pen; the
    // stock pen then keeps later lines thin.
    dc.select_pen(thick_pen_);
    dc.move_to(x0, first_line_y);
    dc.line_to(x0 + w, first_line_y);
    dc.move_to(first_line_x, y0);
    dc.line_to(first_line_x, y0 + v);
    dc.select_pen(gdi::stock_pen(gdi::BLACK_PEN));
}
