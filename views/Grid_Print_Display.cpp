/*
 * Prints the matrix page by page with the drawing of the base class. Preparation works out how
 * many rows and columns fit on a page; the page loop then moves the drawn range over the matrix
 * and draws the contents once for each page.
 */
#include "views/Grid_Print_Display.h"

#include "options/UI_Matrix_Options.h"
#include "platform/gdi/Dc.h"
#include "reports/UI_Print_Formatter.h"

#include <algorithm>

Grid_Print_Display::Grid_Print_Display(Qx_Matrix& matrix, UI_Print_Formatter& formatter,
                                       UI_Matrix_Options& options)
    : Grid_Display(matrix, options), formatter_(formatter) {}

gdi::Rect Grid_Print_Display::print_region() const {
    const gdi::Dc& context = *dc();
    return {dpi_x() >> 3, (dpi_y() >> 2) * 3,
            context.device_caps(gdi::HORZRES) - (dpi_x() >> 3) * 3,
            context.device_caps(gdi::VERTRES) - (dpi_y() >> 2) * 3};
}

void Grid_Print_Display::compute_ranges() {
    const gdi::Dc& context = *dc();
    const int width = context.device_caps(gdi::HORZRES);
    const int height = context.device_caps(gdi::VERTRES);
    // Inside a kit form the table starts a quarter inch in and gives up a whole inch of width,
    // instead of an eighth and a half.
    const int x = options().print_inside_kit_form ? dpi_x() >> 2 : dpi_x() >> 3;
    const int reserved_width = options().print_inside_kit_form ? dpi_x() : dpi_x() >> 1;
    set_origin(x, (dpi_y() >> 2) * 3);
    // The reserved height is one and a half inches, the top and bottom margins together. At 600
    // dpi, a height of 6600 with a header of 800 and rows of 100 leaves 4800, so 48 rows.
    const int rows =
        (height - header_height() - row_height() - (dpi_y() >> 1) * 3) / std::max(1, row_height());
    const int columns =
        (width - label_width() - cell_width() - reserved_width) / std::max(1, cell_width());
    // Labels that fill the page alone still leave one row and one column per page; fewer
    // would never move the page loop on.
    rows_per_page_ = std::max(1, rows);
    columns_per_page_ = std::max(1, columns);
    // The counts are the page's capacity, so a last page with fewer rows still gets the full grid.
    set_counts(rows_per_page_, columns_per_page_);
}

// A printer may be measured only once a page is open, so the first page is started before
// preparing; the page loop finds it open.
void Grid_Print_Display::draw(gdi::Dc& dc) {
    dc.save_dc();
    set_dc(&dc);
    formatter_.start_page();
    if (!formatter_.is_aborted()) {
        prepare();
        print_pages();
    }
    dc.remove_clip();
    dc.restore_dc();
    set_dc(nullptr);
}

void Grid_Print_Display::print_pages() {
    gdi::Dc& context = *dc();
    const gdi::Rect region = print_region();
    const int rows = matrix_rows();
    const int columns = matrix_columns();
    int first_row = 0;
    do {
        // With 50 rows at 48 a page, the ranges are 0 to 47 and 48 to 49. An empty matrix gives a
        // last row of -1, and the loop body still runs once.
        set_row_range(first_row, std::min(first_row + rows_per_page_ - 1, rows - 1));
        int first_column = 0;
        do {
            set_column_range(first_column,
                             std::min(first_column + columns_per_page_ - 1, columns - 1));
            context.remove_clip();
            formatter_.start_page();
            context.select_clip_rect(region);
            draw_contents();
            formatter_.end_page();
            first_column += columns_per_page_;
        } while (!formatter_.is_aborted() && first_column < columns);
        first_row += rows_per_page_;
    } while (!formatter_.is_aborted() && first_row < rows);
}
