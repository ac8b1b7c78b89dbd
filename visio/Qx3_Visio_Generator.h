#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class Qx3_Process_Flow;
class UI3_Visio_Options;
struct Qx3_Vs_Diagram;

namespace visio {
class Documents;
class Document;
class Masters;
class Page;
} // namespace visio

// Generation of Visio drawings from the drawing data of IDEF3 diagrams: the driver (attaching
// to the drawing program, the stencil's masters, the target drawing and page, the page's
// cells, the order of drawing, saving). The shapes themselves are Qx3_Visio_Shapes.h.

// Which command generates.
enum Visio_Call_Kind : std::int32_t {
    visio_export_call = 0,   // the diagram window's Export Visio
    visio_generate_call = 1, // the main window's Generate Visio, once per diagram
};

// Draws one diagram as a page (a new drawing, or a new page of the run's shared drawing when
// save_mode is 0 in a Generate Visio run) and saves it by save_mode and call kind: Export Visio
// always saves to export_file; Generate Visio saves to export_file unless save_mode is 0 (the
// shared drawing, saved by save_shared_document) or 4 (left open unsaved). The element records
// of drawing are rewritten in place in page inches, so one filling serves one generation. The
// options' document indexes are kept up to date. No result and no message: a failure before
// the first element quits the drawing program only when this call started it; a failing
// element ends the generation with the partial drawing open and unsaved. The log path is
// accepted for the callers' sake; nothing is written to it.
void generate_visio_diagram(UI3_Visio_Options& options, Qx3_Vs_Diagram& drawing,
                            std::string_view log_path, std::int32_t call_kind);

// Saves the shared drawing of a Generate Visio run in save mode 0 to generation_target; only a
// running drawing program is used, and it is never quit here.
void save_shared_document(UI3_Visio_Options& options);

// The stencil's masters: the open document at stencil_document_index, else the stencil file
// opened (its index then stored).
[[nodiscard]] bool open_stencil_masters(visio::Documents& documents, UI3_Visio_Options& options,
                                        visio::Masters& out);

// A new drawing's first page, or a new page of the shared drawing; target_document_index takes
// the drawing's index.
[[nodiscard]] bool open_target_page(visio::Documents& documents, UI3_Visio_Options& options,
                                    visio::Document& document, visio::Page& page);

// The page's name and size cells (1.2 times the diagram's extent, in whole millimetres).
[[nodiscard]] bool set_up_page(const Qx3_Vs_Diagram& drawing, visio::Page& page);

// The swim lanes a generation leaves out: without presentation mode (and its swim lanes) the
// drawing data carries none. Appends one line per lane of the flow, across then down, as
// "diagram: lane".
void note_lanes_not_drawn(Qx3_Process_Flow& flow, std::vector<std::string>& lines);

// What the closing message adds for those lanes: which they are (at most a screenful, then how
// many more) and how to keep them; empty when there are none.
std::string lanes_not_drawn_text(const std::vector<std::string>& lines);
