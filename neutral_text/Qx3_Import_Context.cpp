/*
 * Answers naming questions for an import into a project: what a name becomes with the session's
 * affix, and which item of another pool already has a given name. The second answer rests on the
 * name lists, so it knows only what they hold at the call. A separate test tells whether a project
 * is still empty.
 */
#include "neutral_text/Qx3_Import_Context.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Pool_Item.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <array>
#include <utility>

Qx3_Import_Context::Qx3_Import_Context(Qx3_Project& into, Qx3_Import_Info& import_session)
    : project(into), session(import_session), pool_names(into) {}

// With the affix "_2", "Weld" becomes "Weld_2" if appending is set and "_2Weld" if not.
std::string Qx3_Import_Context::affixed_name(std::string_view name) const {
    const std::string& affix = session.rename_affix;
    return session.appending != 0 ? std::string(name) + affix : affix + std::string(name);
}

Qx_Ref<Qx_Pool_Item> Qx3_Import_Context::find_name_in_other_pools(const Qx_Pool& pool,
                                                                  std::string_view name) {
    std::array<const Qx_Import_Name_List*, 2> others{};
    // Pools are compared by address, so pool must be the project's own object.
    if (&pool == &project.uob_pool()) {
        others = {&state_names, &object_names};
    } else if (&pool == &project.object_pool()) {
        others = {&state_names, &process_names};
    } else if (&pool == &project.state_pool()) {
        others = {&object_names, &process_names};
    } else {
        return nullptr;
    }
    for (const Qx_Import_Name_List* names : others) {
        const Qx_Name_XRef* entry = names->find(name);
        if (entry == nullptr) {
            continue;
        }
        Qx_Ref<Qx_Component> component = project.load_component(entry->id);
        // An entry that does not lead to a pool item ends the search; the second list is not
        // tried.
        if (!is_element<Qx_Pool_Item>(component.get())) {
            return nullptr;
        }
        return ref_cast<Qx_Pool_Item>(std::move(component));
    }
    return nullptr;
}

bool holds_no_model(const Qx3_Project& project) {
    const std::array<const Qx_Pool*, 9> pools{
        &project.uob_pool(),    &project.object_pool(),   &project.state_pool(),
        &project.fact_pool(),   &project.property_pool(), &project.constraint_pool(),
        &project.source_pool(), &project.note_pool(),     &project.unknown_pool()};
    for (const Qx_Pool* pool : pools) {
        if (pool->ids().used() != 0) {
            return false;
        }
    }
    // The cast needs the Qx3_Table values to run from 0 to table_count - 1.
    for (int table = 0; table < Qx3_Project::table_count; ++table) {
        if (project.table(static_cast<Qx3_Table>(table)).ids().used() != 0) {
            return false;
        }
    }
    return true;
}
