/*
 * Sets up the state that the sections of one run share and answers a few questions about it. A run
 * counts as stopped when the job status asks for it or when a refusal text has been stored. The
 * layout is computed lazily: a change of the flow sets a flag, and the next request for the layout
 * clears it and routes once.
 */
#include "simulation/witness/Witness_Context.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Virtual_Property.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Variable.h"

namespace {

// The install folder as the LOAD_ICONS line needs it, or empty when it cannot be used.
std::string usable_icon_folder(std::string_view folder) {
    // A line break would split the LOAD_ICONS line, so such a folder is dropped whole.
    if (folder.find_first_of("\r\n") != std::string_view::npos) {
        return {};
    }
    std::string result(folder);
    // Either kind of slash counts as an ending: "icons" becomes "icons/" and "icons/" stays. An
    // empty folder stays empty instead of turning into "/".
    if (!result.empty() && result.back() != '/' && result.back() != '\\') {
        result.push_back('/');
    }
    return result;
}

} // namespace

Witness_Context::Witness_Context(Qx3_Process_Flow& diagram, Qx_Dump_Text::Line_Buffer& out_line,
                                 Qx_Output& writer, Qx_Job_Status& job_status,
                                 std::int32_t main_file, std::string_view install_folder,
                                 std::int32_t target, std::int32_t parts_display)
    : line(out_line), output(writer), status(job_status), qx3_project(diagram.project()),
      flow(&diagram), router(&diagram), is_main_file(main_file),
      icon_folder(usable_icon_folder(install_folder)), version_code(target),
      entity_display(parts_display) {}

// Defined here because the header only declares Sim_Model, and unique_ptr needs the complete type
// to delete it.
Witness_Context::~Witness_Context() = default;

bool Witness_Context::aborted() const {
    return status.abort != 0 || !refusal.empty();
}

void Witness_Context::refuse(std::string text) {
    if (refusal.empty()) {
        refusal = std::move(text);
    }
}

const Qx3_PF_Router& Witness_Context::routed_flow() {
    if (route_pending) {
        route_pending = false;
        router.route();
    }
    return router;
}

bool Witness_Context::kept_objects_current() const {
    return project_objects_read && temp_object_ids.used() == 0;
}
