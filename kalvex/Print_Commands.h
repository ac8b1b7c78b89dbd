#pragma once

#include "kalvex/Frame_Command_Context.h"

class Qx_Main_Window;
class TMDIChild;
class W_Printer;

namespace print_commands {

// Print (231, 353) from the frame, by the active child window: a matrix window prints its
// shown flow; a node window its current node's diagram, or the project; a diagram window its
// diagram with the frame as the main window (pictures for the RTF file); any other window, or
// none, the project without pictures.
void print_active(const Frame_Command_Context& context, W_Printer& printer, TMDIChild* active,
                  Qx_Main_Window& frame);

} // namespace print_commands
