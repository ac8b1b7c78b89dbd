#pragma once

#include "views/Grid_Display.h"
#include "views/Grid_Print_Display.h"

class Qx3_Process_Flow;
class UI3_Matrix_Options;
class UI_Print_Formatter;
class UOB_Object_Matrix;

// The process-by-object matrix's colour coding and legend, for either variant. Rows take the
// colour of their location and queue count (default, one location, one queue, conflict),
// column labels, markers and cells the colour of their object's simulation kind; an object of
// another kind leaves the colour as the text before it set it. The legend fills the top-left
// corner of the header band.
class UOB_Obj_Grid_Display : public virtual Grid_Display {
public:
    // Indexes into the options' ten colours.
    static constexpr int default_colour = 0;
    static constexpr int location_row_colour = 1;
    static constexpr int queue_row_colour = 2;
    static constexpr int conflict_colour = 3;
    static constexpr int entity_colour = 4;
    static constexpr int location_colour = 5;
    static constexpr int queue_colour = 6;
    static constexpr int resource_colour = 7;
    static constexpr int transport_colour = 8;
    static constexpr int logical_colour = 9;

    UOB_Obj_Grid_Display(UOB_Object_Matrix& matrix, UI3_Matrix_Options& options);

    void set_row_colour(int row) override;
    void set_column_colour(int column) override;
    void set_cell_colour(std::string_view text, int row, int column) override;
    void draw_corner() override;

    // The colour index of an object kind; -1 for a kind without one.
    static int kind_colour(int kind);
    gdi::Color_Ref colour(int index) const;

private:
    UOB_Object_Matrix& uob_matrix_;
    UI3_Matrix_Options& colours_;
};

class UOB_Obj_Grid_Print_Display : public Grid_Print_Display, public UOB_Obj_Grid_Display {
public:
    UOB_Obj_Grid_Print_Display(UOB_Object_Matrix& matrix, UI_Print_Formatter& formatter,
                               UI3_Matrix_Options& options);
};

// The matrix pages of a printout: the flow's process-by-object matrix, titled as the window
// titles it, printed on the formatter.
void print_matrix_graphics(UI_Print_Formatter& formatter, Qx3_Process_Flow& flow,
                           UI3_Matrix_Options& options);
