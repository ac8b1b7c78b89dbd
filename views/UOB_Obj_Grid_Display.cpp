/*
 * Colours the process-by-object grid and draws its legend, for whichever display variant is in
 * use. The row, column and cell hooks turn a row summary or an object's kind into an index of the
 * options' colour table, and the colour found there becomes the text colour. The legend looks up
 * the same table, so grid and key change together. For a printout, a local matrix is built from
 * the flow and reloaded before the print variant draws it.
 */
#include "views/UOB_Obj_Grid_Display.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "idef3/UOB_Object_Matrix.h"
#include "options/UI3_Matrix_Options.h"
#include "platform/gdi/Dc.h"
#include "reports/UI_Print_Formatter.h"

#include <array>
#include <string_view>

namespace {

constexpr std::string_view kCornerTitle = "Processes";
constexpr std::string_view kHeaderTitle = "Objects";
constexpr std::string_view kLegendTitle = "Legend:";

struct Legend_Line {
    std::string_view text;
    int colour;
};

// Entries hold table indexes, not colours, so draw_corner looks them up afresh on each drawing.
// The array order is the order from top to bottom.
constexpr std::array<Legend_Line, 8> kLegend = {{
    {"E = Entity", UOB_Obj_Grid_Display::entity_colour},
    {"L = Location", UOB_Obj_Grid_Display::location_colour},
    {"Q = Queue", UOB_Obj_Grid_Display::queue_colour},
    {"S = Resource", UOB_Obj_Grid_Display::resource_colour},
    {"T = Transport", UOB_Obj_Grid_Display::transport_colour},
    {"l = Logical", UOB_Obj_Grid_Display::logical_colour},
    {"? = Conflict", UOB_Obj_Grid_Display::conflict_colour},
    {"- = Default", UOB_Obj_Grid_Display::default_colour},
}};

constexpr gdi::Color_Ref kBlack = gdi::rgb(0, 0, 0);

} // namespace

UOB_Obj_Grid_Display::UOB_Obj_Grid_Display(UOB_Object_Matrix& matrix, UI3_Matrix_Options& options)
    : Grid_Display(matrix, options), uob_matrix_(matrix), colours_(options) {}

gdi::Color_Ref UOB_Obj_Grid_Display::colour(int index) const {
    // A negative index would become a huge unsigned one in this cast, so set_column_colour tests
    // for the -1 of kind_colour before it calls here.
    return static_cast<gdi::Color_Ref>(colours_.code_colors.at(static_cast<std::size_t>(index)));
}

int UOB_Obj_Grid_Display::kind_colour(int kind) {
    switch (kind) {
    case UOB_Object_Matrix::entity_kind:
        return entity_colour;
    case UOB_Object_Matrix::location_kind:
        return location_colour;
    case UOB_Object_Matrix::queue_kind:
        return queue_colour;
    case UOB_Object_Matrix::resource_kind:
        return resource_colour;
    case UOB_Object_Matrix::transport_kind:
        return transport_colour;
    case UOB_Object_Matrix::logical_kind:
        return logical_colour;
    default:
        return -1;
    }
}

void UOB_Obj_Grid_Display::set_row_colour(int row) {
    const Qx_Component* component = uob_matrix_.rows().item_at(row);
    if (!is_element<Qx3_Uob_Use>(component)) {
        set_text_colour(kBlack);
        return;
    }
    const std::string_view summary = uob_matrix_.row_summary(row);
    // Stays for every summary other than the three below. The whole string is compared, so a
    // longer text that merely starts with "L" keeps the default too.
    int index = default_colour;
    if (summary == "L") {
        index = location_row_colour;
    } else if (summary == "Q") {
        index = queue_row_colour;
    } else if (summary == "?") {
        index = conflict_colour;
    }
    set_text_colour(colour(index));
}

void UOB_Obj_Grid_Display::set_column_colour(int column) {
    const auto* object = element_as<Qx3_Object>(uob_matrix_.columns().item_at(column));
    if (object == nullptr) {
        set_text_colour(kBlack);
        return;
    }
    const int index = kind_colour(object->object_kind());
    if (index >= 0) {
        set_text_colour(colour(index));
    }
}

void UOB_Obj_Grid_Display::set_cell_colour(std::string_view /*text*/, int /*row*/, int column) {
    set_column_colour(column);
}

void UOB_Obj_Grid_Display::draw_corner() {
    gdi::Dc& context = *dc();
    context.save_dc();
    // The title and eight entries need nine text heights, 144 pixels at a height of 16. In a lower
    // corner the clip cuts off the last lines instead of letting them run into the grid.
    context.intersect_clip_rect(corner_region());
    const int left = origin_x() + char_unit();
    const int right = origin_x() + label_width() - char_unit();
    int top = origin_y();
    constexpr unsigned kLine = gdi::DT_SINGLELINE | gdi::DT_NOPREFIX;
    context.select_font(bold_font());
    gdi::Rect line{left, top, right, top + text_height()};
    context.draw_text(kLegendTitle, line, kLine | gdi::DT_CENTER);
    context.select_font(normal_font());
    for (const Legend_Line& entry : kLegend) {
        top += text_height();
        set_text_colour(colour(entry.colour));
        line = gdi::Rect{left, top, right, top + text_height()};
        context.draw_text(entry.text, line, kLine | gdi::DT_LEFT);
    }
    context.restore_dc();
}

// Grid_Display is a virtual base, so this most derived class constructs it; the Grid_Display
// initializer in UOB_Obj_Grid_Display's own constructor is skipped here.
UOB_Obj_Grid_Print_Display::UOB_Obj_Grid_Print_Display(UOB_Object_Matrix& matrix,
                                                       UI_Print_Formatter& formatter,
                                                       UI3_Matrix_Options& options)
    : Grid_Display(matrix, options), Grid_Print_Display(matrix, formatter, options),
      UOB_Obj_Grid_Display(matrix, options) {}

void print_matrix_graphics(UI_Print_Formatter& formatter, Qx3_Process_Flow& flow,
                           UI3_Matrix_Options& options) {
    // The display keeps a reference to this local matrix, so the matrix is declared first and
    // destroyed last.
    UOB_Object_Matrix matrix(flow);
    matrix.reload();
    UOB_Obj_Grid_Print_Display display(matrix, formatter, options);
    display.set_corner_title(kCornerTitle);
    display.set_header_title(kHeaderTitle);
    display.draw(formatter.dc());
}
