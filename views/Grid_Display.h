#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <array>
#include <string>
#include <string_view>

namespace gdi {
class Dc;
}
class Qx_Matrix;
class UI_Matrix_Options;

// The drawing of a matrix as a table: rotated column labels in a header band at the top, row
// labels at the left, a marker row and a marker column between labels and cells, grid lines
// and two titles. Coordinates are device units under MM_TEXT.
//
// Geometry (x0, y0 the origin; L label width, H header height, C cell width, R row height):
// the label column is [x0, x0 + L), the marker column [x0 + L, x0 + L + C), column j starts
// at x0 + L + C + (j - first column) * C; the header band is [y0, y0 + H), the marker row
// [y0 + H, y0 + H + R), row i starts at y0 + H + R + (i - first row) * R.
//
// The variants (screen, print) derive virtually, so that a colour-coding subclass combines
// with either and all share one Grid_Display part. The matrix options are read at each use.
class Grid_Display {
public:
    static constexpr std::size_t title_limit = 49;
    static constexpr int bold_weight = 700;
    static constexpr int vertical_escapement = 900;

    Grid_Display(Qx_Matrix& matrix, UI_Matrix_Options& options);
    Grid_Display(const Grid_Display&) = delete;
    Grid_Display& operator=(const Grid_Display&) = delete;
    virtual ~Grid_Display();

    virtual void draw(gdi::Dc& dc);
    virtual void draw_contents();
    virtual void prepare();
    virtual void set_mapping();
    virtual void create_pens();
    virtual void create_fonts();
    virtual void compute_metrics();
    virtual void enable_colour() { colour_on_ = true; }
    virtual void draw_grid_lines();
    virtual void compute_ranges();
    // Hook for the top-left corner of the header band.
    virtual void draw_corner() {}
    virtual void set_row_colour(int row);
    virtual void set_column_colour(int column);
    virtual void set_cell_colour(std::string_view text, int row, int column);

    void set_corner_title(std::string_view text);
    void set_header_title(std::string_view text);
    // The top-left corner of the header band: the origin over the label width and the
    // header height.
    gdi::Rect corner_region() const;
    // SetTextColor, only while the colour flag is set.
    void set_text_colour(gdi::Color_Ref colour);

    // --- measures and ranges of the last preparation
    int origin_x() const { return x0_; }
    int origin_y() const { return y0_; }
    int label_width() const { return label_width_; }
    int header_height() const { return header_height_; }
    int cell_width() const { return cell_width_; }
    int row_height() const { return row_height_; }
    int char_unit() const { return char_unit_; }
    int text_height() const { return text_height_; }
    int row_count() const { return row_count_; }
    int column_count() const { return column_count_; }
    int first_row() const { return first_row_; }
    int last_row() const { return last_row_; }
    int first_column() const { return first_column_; }
    int last_column() const { return last_column_; }
    Qx_Matrix& matrix() const { return matrix_; }
    UI_Matrix_Options& options() const { return options_; }

protected:
    gdi::Dc* dc() const { return dc_; }
    void set_dc(gdi::Dc* dc) { dc_ = dc; }
    int matrix_rows() const;
    int matrix_columns() const;
    int dpi_x() const { return dpi_x_; }
    int dpi_y() const { return dpi_y_; }
    const gdi::Font& normal_font() const { return normal_font_; }
    const gdi::Font& bold_font() const { return bold_font_; }
    const gdi::Pen& thick_pen() const { return thick_pen_; }
    void set_origin(int x, int y) {
        x0_ = x;
        y0_ = y;
    }
    void set_counts(int rows, int columns) {
        row_count_ = rows;
        column_count_ = columns;
    }
    void set_row_range(int first, int last) {
        first_row_ = first;
        last_row_ = last;
    }
    void set_column_range(int first, int last) {
        first_column_ = first;
        last_column_ = last;
    }
    // The lines every variant draws (after the screen variant's backgrounds).
    void draw_common_lines();
    void draw_row_texts(int row);
    void draw_column_texts(int column);
    void draw_cell(int row, int column);
    // Top of a matrix row's band (the row must be in the drawn range).
    int row_top(int row) const {
        return y0_ + header_height_ + row_height_ * (row - first_row_ + 1);
    }
    int column_left(int column) const {
        return x0_ + label_width_ + cell_width_ * (column - first_column_ + 1);
    }

private:
    void draw_titles();
    // A one-row text: moved down by (R - T) / 2 within the band.
    void draw_band_text(std::string_view text, gdi::Rect band, unsigned align);
    int width_of(std::string_view text) const;

    Qx_Matrix& matrix_;
    UI_Matrix_Options& options_;
    gdi::Dc* dc_ = nullptr;
    gdi::Pen thick_pen_;
    gdi::Font normal_font_;
    gdi::Font bold_font_;
    gdi::Font vertical_font_;
    gdi::Font vertical_bold_font_;
    std::array<int, 256> widths_{};
    int x0_ = 0;
    int y0_ = 0;
    int label_width_ = 0;
    int header_height_ = 0;
    int cell_width_ = 0;
    int row_height_ = 0;
    int char_unit_ = 0;
    int text_height_ = 0;
    int dpi_x_ = 0;
    int dpi_y_ = 0;
    int row_count_ = 0;
    int column_count_ = 0;
    int first_row_ = 0;
    int last_row_ = -1;
    int first_column_ = 0;
    int last_column_ = -1;
    int side_label_chars_ = 0;
    int top_label_chars_ = 0;
    bool colour_on_ = false;
    std::string corner_title_;
    std::string header_title_;
};
