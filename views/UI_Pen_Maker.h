#pragma once

#include "platform/gdi/Gdi_Types.h"

struct Qx_Line_Info;
class Qx_Disp_Link;

// Pens and brushes of the diagram displays, from the display records of boxes and links.

// Dotted for line style 1, dashed for 2, solid for anything else; the record's width and
// colour.
gdi::Pen create_line_pen(const Qx_Line_Info& line);

// The outline of a link's terminator: the link's line pen, always solid.
gdi::Pen create_terminator_pen(const Qx_Disp_Link& link);

// The fill of a link's terminator: the line colour, or the window colour for the open dot (3)
// and open diamond (5), which are drawn hollow.
gdi::Brush create_terminator_brush(const Qx_Disp_Link& link);
