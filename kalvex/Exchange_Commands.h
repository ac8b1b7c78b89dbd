#pragma once

#include "kalvex/Frame_Command_Context.h"

#include <functional>

class Qx3_Diagram;
class Qx_Main_Window;

// The frame's commands that move the model to and from a database or a drawing. The imports
// run with presentation mode off and new elements in a new row; the user's diagram options
// come back on every way out.
namespace exchange_commands {

// Writes the open project into a database; frame gives the project's file.
void database_export(const Frame_Command_Context& context, Qx_Main_Window& frame);
// Reads a project stored in a database into the open project.
void database_import(const Frame_Command_Context& context);
// Reads a plan of a planning database into the open project.
void planning_import(const Frame_Command_Context& context);
// False, after saying why, when drawings cannot be read on this machine.
bool visio_available();
// Reads a Visio drawing into the open project; the first page's new diagram, when it is of
// the page's kind, goes to open_diagram. Answers the import's result (9 cancelled, 3 drawing
// not read, 0 done).
int visio_import(const Frame_Command_Context& context,
                 const std::function<void(Qx3_Diagram&)>& open_diagram);

} // namespace exchange_commands
