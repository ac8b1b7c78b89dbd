#pragma once

#include "kalvex/Frame_Command_Context.h"

#include <string>

class W_Printer;

// The File > Generate commands of the main frame. Each runs its options dialog, then the
// generator under a job status, and shows a file it could not write in place of its success
// text. program_folder (with its trailing "/") holds the files shipped beside the program.
namespace generate_commands {

// The options, the diagram pictures (at printer's resolution when the options ask for it),
// the site, the launch dialog.
void generate_html(const Frame_Command_Context& context, const W_Printer& printer,
                   const std::string& program_folder);
// The options, the document, the DTD and the renderer beside it, the renderer page, the offer
// to open it.
void generate_xml(const Frame_Command_Context& context, const std::string& program_folder);
// The chosen diagrams and the ones nested below them, a file each.
void generate_svg(const Frame_Command_Context& context);
// False, after saying why, when drawings cannot be made on this machine.
bool visio_available();
// The chosen diagrams and the ones nested below them as drawings, saved by the saving choice
// (one shared drawing, a file each, or none).
void generate_visio(const Frame_Command_Context& context, const std::string& program_folder);

} // namespace generate_commands
