/*
 * Takes a project through a drawing file and back. The text reader fills a project, generation
 * draws each process flow and then each OSTN into one shared document, and the last step reads a
 * drawing and imports it into the trip's own run. Generation starts and finishes with no
 * application running, so the import works from the saved file alone.
 */
#include "tests/visio/Visio_Round_Trip_Support.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_List.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "options/UI3_Visio_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/views/Display_Fixture.h"
#include "tests/visio/Visio_Test_Support.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Visio_Import_Map.h"

#include <sstream>

namespace {

template <class Diagram>
void generate(Qx3_Project& project, Diagram& diagram, bool ostn, UI3_Visio_Options& options,
              const UI3_Diagram_Options& diagram_options) {
    // Routing and building come before the extraction, which takes its records from the built
    // display. When the extraction answers false, nothing is generated for that diagram.
    Drawn_Diagram drawn(project, diagram, diagram_options);
    drawn.route_and_build();
    Qx3_Vs_Diagram drawing;
    drawing.page_number = static_cast<std::int32_t>(diagram.id());
    set_vs_name(drawing.page_name, diagram.name_text());
    gdi::Record_Dc dc(caps_at(96));
    if (drawn.display->extract_visio_records(drawing, dc, ostn)) {
        generate_visio_diagram(options, drawing, "", visio_generate_call);
    }
}

} // namespace

void read_text_into(Qx3_Project& project, const std::string& text) {
    std::istringstream in(text);
    Qx_Job_Status status;
    Qx3_Import_Info session;
    Qx3_Import_Qx3 reader(project, in, status, session);
    (void)reader.run();
}

void generate_all(Qx3_Project& project, const std::string& path, const std::string& stencil,
                  const UI3_Diagram_Options& diagram_options) {
    end_visio();
    UI3_Visio_Options options;
    options.stencil_file = stencil;
    options.save_mode = UI3_Visio_Options::one_document;
    options.generation_target = path;
    const auto flows = project.list_all_process_flows();
    for (Qx_List_Iterator it(*flows); !it.at_end(); it.next_item()) {
        generate(project, *static_cast<Qx3_Process_Flow*>(it.current_item()), false, options,
                 diagram_options);
    }
    const auto ostns = project.list_all_ostns();
    for (Qx_List_Iterator it(*ostns); !it.at_end(); it.next_item()) {
        generate(project, *static_cast<Qx3_OSTN*>(it.current_item()), true, options,
                 diagram_options);
    }
    // In one-document mode the diagrams share a document, so it is saved once, after both loops
    // and with the same options, and before the application is ended.
    save_shared_document(options);
    end_visio();
}

void read_and_import(const std::string& path, Round_Trip& trip, std::int32_t option) {
    UI3_Visio_Options options;
    options.import_file = path;
    Visio_Import_Map map;
    set_default_import_pairs(map);
    // Clears what an earlier read left in the trip. The import runs whatever the status is, so a
    // caller checks trip.status before trusting the project.
    trip.doc = Qx3_Vs_Doc{};
    trip.status = read_visio_document(options, map, trip.doc, trip.failure);
    trip.run.import(trip.doc, option);
}
