/*
 * Keeps one text in the value glossary of a project property use: writing may create the use and
 * glossary, reading only looks for them. When either handle comes back empty, the write ends
 * without a report.
 */
#include "model/Qx_Simulation_Defaults.h"

#include "model/Qx_Glossary.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"

namespace {

// The leading '@' makes is_not_hidden_property_use filter this use out.
constexpr std::string_view record_name = "@Simulation Defaults";

} // namespace

void set_simulation_defaults(Qx_Project& project, std::string_view text) {
    const Qx_Ref<Qx_Property_Use> use = project.find_or_add_project_use(record_name);
    if (!use) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = use->value_glossary();
    if (glossary) {
        glossary->replace_text(text);
    }
}

std::string simulation_defaults(Qx_Project& project) {
    const Qx_Ref<Qx_Property_Use> use = project.find_project_use(record_name);
    if (!use) {
        return {};
    }
    const Qx_Ref<Qx_Glossary> glossary = use->find_value_glossary();
    return glossary ? glossary->text() : std::string();
}
