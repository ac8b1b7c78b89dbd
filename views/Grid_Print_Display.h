#pragma once

#include "views/Grid_Display.h"

class UI_Print_Formatter;

// A matrix on paper: the table split into pages, across the columns first and then down the
// rows, each page between the formatter's start and end of page and clipped to the printable
// region. Every page repeats the header band and the label column. A page holds at least one
// row and one column even when the labels alone fill it, so the page loop always advances;
// an empty matrix prints one page of headers. Printing stops after the page on which the job
// was stopped.
class Grid_Print_Display : public virtual Grid_Display {
public:
    Grid_Print_Display(Qx_Matrix& matrix, UI_Print_Formatter& formatter,
                       UI_Matrix_Options& options);

    void draw(gdi::Dc& dc) override;
    void compute_ranges() override;

    int rows_per_page() const { return rows_per_page_; }
    int columns_per_page() const { return columns_per_page_; }
    // The printable region: an eighth of an inch at the left, three eighths at the right,
    // three quarters at top and bottom.
    gdi::Rect print_region() const;

private:
    void print_pages();

    UI_Print_Formatter& formatter_;
    int rows_per_page_ = 1;
    int columns_per_page_ = 1;
};
