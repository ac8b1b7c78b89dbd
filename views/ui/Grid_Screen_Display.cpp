/*
 * Paints a matrix as a grid in a scrolling client area and turns points there back into rows and
 * columns. The scroll bars count whole rows and columns, and compute_ranges combines them with the
 * client size into the visible range that drawing uses. The layout is fixed: a label column and
 * one more cell-wide column stand left of the data, a header and one more row above it.
 * Backgrounds are filled before lines and texts, so each rectangle must leave the line positions
 * free.
 */
#include "views/ui/Grid_Screen_Display.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/UOB_Object_Matrix.h"
#include "model/Qx_Matrix.h"
#include "options/UI3_Matrix_Options.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/TClient_Area.h"

#include <algorithm>

Grid_Screen_Display::Grid_Screen_Display(TClient_Area& client, Qx_Matrix& matrix,
                                         UI_Matrix_Options& options)
    : Grid_Display(matrix, options), client_(client) {}

void Grid_Screen_Display::compute_ranges() {
    const gdi::Rect area = client_.GetClientRect();
    const int first_row = client_.GetScrollPos(SB_VERT);
    const int first_column = client_.GetScrollPos(SB_HORZ);
    // Counts the rows that fit whole. With a bottom of 310, origin 0, header 60 and row height 20
    // this is 230 / 20 = 11. The inner max keeps a small window from giving a negative count, the
    // divisor's max prevents division by zero.
    const int rows = std::max(0, area.bottom - origin_y() - header_height() - row_height()) /
                     std::max(1, row_height());
    const int columns = std::max(0, area.right - origin_x() - label_width() - cell_width()) /
                        std::max(1, cell_width());
    set_counts(rows, columns);
    // The range holds one row more than the count, for the partly visible one: scrolled to 5 with
    // 11 whole rows it is 5 to 16, cut at the last matrix row. An empty matrix ends at -1, so
    // loops over the range do not run.
    set_row_range(first_row, std::min(first_row + rows, matrix_rows() - 1));
    set_column_range(first_column, std::min(first_column + columns, matrix_columns() - 1));
}

void Grid_Screen_Display::paint_background(int left, int top, int right, int bottom) {
    dc()->rectangle(left, top, right, bottom);
}

// Fills one row's band in pieces that spare the vertical lines. With origin 0, label 100 and cell
// 30 they span 1 to 98, 101 to 128, then 131 to 160 for the first data column.
void Grid_Screen_Display::paint_row_backgrounds(int top, int bottom) {
    const int x0 = origin_x();
    const int label = label_width();
    const int cell = cell_width();
    paint_background(x0 + 1, top, x0 + label - 2, bottom);
    paint_background(x0 + label + 1, top, x0 + label + cell - 2, bottom);
    for (int m = 0; m <= column_count(); ++m) {
        paint_background(x0 + label + cell + 1 + m * cell, top, x0 + label + 2 * cell + m * cell,
                         bottom);
    }
}

// The backgrounds go first, with the context's brush and no outline, so the lines stay.
void Grid_Screen_Display::draw_grid_lines() {
    gdi::Dc& context = *dc();
    const gdi::Pen old = context.select_pen(gdi::stock_pen(gdi::NULL_PEN));
    const int x0 = origin_x();
    const int y0 = origin_y();
    const int label = label_width();
    const int header = header_height();
    const int cell = cell_width();
    const int row = row_height();
    paint_background(x0 + 1, y0 + header, x0 + label - 2, y0 + header + row);
    // The bound is inclusive to cover the partly visible row as well; the column loops do the
    // same.
    for (int n = 0; n <= row_count(); ++n) {
        const int top = y0 + header + row * (n + 1) + 1;
        const int bottom = y0 + header + row * (n + 2);
        paint_background(x0 + 1, top, x0 + label - 2, bottom);
        paint_background(x0 + label + 1, top, x0 + label + cell - 2, bottom);
    }
    paint_background(x0 + label + 1, y0, x0 + label + cell - 1, y0 + header);
    for (int n = 0; n <= column_count(); ++n) {
        const int left = x0 + label + cell * (n + 1) + 1;
        const int right = x0 + label + cell * (n + 2) - 1;
        paint_background(left, y0, right, y0 + header);
        paint_background(left, y0 + header + 2, right, y0 + header + row);
    }
    for (int n = 0; n <= row_count(); ++n) {
        for (int m = 0; m <= column_count(); ++m) {
            paint_background(x0 + label + cell + 1 + m * cell, y0 + header + row + 1 + n * row,
                             x0 + label + 2 * cell + m * cell, y0 + header + 2 * row + n * row);
        }
    }
    // The former pen must be back before the lines are drawn, or draw_common_lines would start
    // with the null pen.
    context.select_pen(old);
    draw_common_lines();
}

void Grid_Screen_Display::redraw_row(gdi::Dc& dc, int row) {
    // The inherited drawing methods use the stored context, so it is set for this call only and
    // cleared at the end. save_dc and restore_dc undo what prepare and the font selection change.
    set_dc(&dc);
    dc.save_dc();
    prepare();
    dc.select_font(normal_font());
    // Matches the band tops in draw_grid_lines: with origin 0, header 60, row height 20 and first
    // row 5, row 7 starts at 60 + 20 + 40 + 1 = 121.
    const int top =
        origin_y() + header_height() + row_height() + (row - first_row()) * row_height() + 1;
    const gdi::Pen old = dc.select_pen(gdi::stock_pen(gdi::NULL_PEN));
    paint_row_backgrounds(top, top - 1 + row_height());
    dc.select_pen(old);
    if (row >= first_row() && row <= last_row()) {
        draw_row_texts(row);
        for (int column = first_column(); column <= last_column(); ++column) {
            draw_cell(row, column);
        }
    }
    dc.restore_dc();
    set_dc(nullptr);
}

// On the thick line that bounds the first data row (offset 0) the point is taken as the
// first visible row, not row 0, which may be scrolled out of view.
void Grid_Screen_Display::cell_at(gdi::Point point, int& row, int& column) const {
    // Measured from the top of the data. If that is at 80, rows are 20 high and the bar is at 5, y
    // = 125 gives 45 / 20 + 5 = row 7. Above the data the row is the negative pixel distance, not
    // an index. There is no upper limit, so callers must compare with the matrix size; columns
    // work alike.
    const int dy = point.y - (origin_y() + header_height() + row_height());
    if (dy > 0) {
        row = dy / std::max(1, row_height()) + client_.GetScrollPos(SB_VERT);
    } else if (dy == 0) {
        row = client_.GetScrollPos(SB_VERT);
    } else {
        row = dy;
    }
    const int dx = point.x - (origin_x() + label_width() + cell_width());
    if (dx > 0) {
        column = dx / std::max(1, cell_width()) + client_.GetScrollPos(SB_HORZ);
    } else if (dx == 0) {
        column = client_.GetScrollPos(SB_HORZ);
    } else {
        column = dx;
    }
}

// The opposite way to cell_at, across the full client width. It reads the scroll bar itself, so it
// does not depend on an earlier compute_ranges.
gdi::Rect Grid_Screen_Display::row_band(int row) const {
    const int top = origin_y() + header_height() + row_height() +
                    (row - client_.GetScrollPos(SB_VERT)) * row_height();
    return {0, top, client_.GetClientRect().right, top + row_height()};
}

// Grid_Display is a shared virtual base, so this most derived class must construct it; the
// initialiser for it in Grid_Screen_Display is passed over here.
UOB_Obj_Grid_Screen_Display::UOB_Obj_Grid_Screen_Display(TClient_Area& client,
                                                         UOB_Object_Matrix& matrix,
                                                         UI3_Matrix_Options& options)
    : Grid_Display(matrix, options), Grid_Screen_Display(client, matrix, options),
      UOB_Obj_Grid_Display(matrix, options) {}
