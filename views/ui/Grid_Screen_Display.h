#pragma once

#include "views/Grid_Display.h"
#include "views/UOB_Obj_Grid_Display.h"

class TClient_Area;

// A matrix in a window: only the rows and columns from the window's scroll positions that
// the client area shows (one partly visible row and column more), cell backgrounds painted
// before the lines, a single row repainted alone, and mouse points mapped to cells.
class Grid_Screen_Display : public virtual Grid_Display {
public:
    Grid_Screen_Display(TClient_Area& client, Qx_Matrix& matrix, UI_Matrix_Options& options);

    void draw_grid_lines() override;
    void compute_ranges() override;

    // Paints the backgrounds and texts of one matrix row on dc, nothing else.
    void redraw_row(gdi::Dc& dc, int row);
    // The matrix row and column under a client point, as measured at the last drawing. Below
    // the marker row a row index (past the end below the last row); on the line that bounds
    // the first data row the first visible row; above it 0 or less. Columns alike.
    void cell_at(gdi::Point point, int& row, int& column) const;
    // The client rectangle of a matrix row's band, the full width of the client area.
    gdi::Rect row_band(int row) const;

protected:
    TClient_Area& client() const { return client_; }

private:
    void paint_background(int left, int top, int right, int bottom);
    void paint_row_backgrounds(int top, int bottom);

    TClient_Area& client_;
};

class UOB_Obj_Grid_Screen_Display : public Grid_Screen_Display, public UOB_Obj_Grid_Display {
public:
    UOB_Obj_Grid_Screen_Display(TClient_Area& client, UOB_Object_Matrix& matrix,
                                UI3_Matrix_Options& options);
};
