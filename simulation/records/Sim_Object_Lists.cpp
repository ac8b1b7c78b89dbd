/*
 * Builds simulation records from the objects, occurrences and junctions of a project and gathers
 * them into owning lists. A record starts from the object's kind, takes the object's id and name,
 * then has the object's text read into it; for an occurrence, the occurrence's ids and text are
 * laid over that. The project, flow and element builders are loops over these two readers, and the
 * builders for one class filter the project list. A cache can stand in for repeated reading of an
 * object's text and hands out copies, so callers may change what they get.
 */
#include "simulation/records/Sim_Object_Lists.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "platform/common/Ascii_Case.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <cctype>
#include <new>
#include <string_view>

namespace {

constexpr std::int32_t location_kind = 7;
constexpr std::int32_t resource_kind = 8;
constexpr std::int32_t queue_kind = 9;
constexpr std::int32_t transport_kind = 10;
constexpr std::int32_t logical_kind = 11;
// Compared only in list_entity_objects. record_for_kind reaches entities through its default case,
// so an object of kind 3 gets an entity record yet is not listed there as an entity object.
constexpr std::int32_t entity_kind = 6;

// Gives the cases of record_for_kind one return type. A null from a failed allocation stays null
// and is passed on to the caller.
template <class T> std::unique_ptr<Sim_Object> make(T* record) {
    return std::unique_ptr<Sim_Object>(record);
}

std::unique_ptr<Sim_Object> record_for_kind(std::int32_t kind, Qx_Project* project) {
    switch (kind) {
    case location_kind:
        return make(new (std::nothrow) Sim_Dedicated(project));
    case resource_kind:
        return make(new (std::nothrow) Sim_Shared());
    case queue_kind:
        return make(new (std::nothrow) Sim_Queue());
    case transport_kind:
        return make(new (std::nothrow) Sim_Transport());
    case logical_kind:
        return make(new (std::nothrow) Sim_Logical());
    default:
        return make(new (std::nothrow) Sim_Entity(project));
    }
}

std::unique_ptr<W_TList<Sim_Object>> new_list() {
    return std::unique_ptr<W_TList<Sim_Object>>(new (std::nothrow) W_TList<Sim_Object>(true));
}

// A null record is dropped here, so one that could not be made leaves a shorter list rather than
// an empty place in it.
void append_record(W_TList<Sim_Object>& list, std::unique_ptr<Sim_Object> record) {
    if (record) {
        append_owned(list, std::move(record));
    }
}

// Reads the records of the whole project and keeps those of class Kind, so asking for a few queues
// costs as much as reading the full list.
template <class Kind>
std::unique_ptr<W_TList<Sim_Object>> project_records_of(Qx3_Project& project,
                                                        Sim_Object_Cache* cache = nullptr) {
    auto all = read_project_sim_objects(project, cache);
    auto result = new_list();
    if (!all || !result) {
        return nullptr;
    }
    while (all->count() > 0) {
        // Removing the item makes this pointer its sole owner: a match moves on to result, and any
        // other record is destroyed at the end of the turn.
        std::unique_ptr<Sim_Object> record(all->remove_at(0));
        if (is_widget<Kind>(record.get())) {
            append_owned(*result, std::move(record));
        }
    }
    return result;
}

// The object's own record, from the cache when there is one.
std::unique_ptr<Sim_Object> object_record(Qx3_Object& object, Sim_Object_Cache* cache) {
    return cache != nullptr ? cache->record_of(object) : read_object_sim_info(object);
}

} // namespace

std::unique_ptr<Sim_Object> Sim_Object_Cache::record_of(Qx3_Object& object) {
    // Inserts an empty slot when the id is new and otherwise finds the stored record, so one
    // lookup serves both cases and made tells them apart.
    auto [entry, made] = records_.try_emplace(object.id());
    if (made) {
        entry->second = read_object_sim_info(object);
    }
    if (!entry->second) {
        records_.erase(entry); // no memory for it this time: tried again at the next read
        return nullptr;
    }
    // Callers go on to change the record, for example by giving it an occurrence's ids and text.
    // The copy keeps the stored one as the object's text left it.
    return entry->second->copy_record();
}

// Compares byte by byte in lower case, and by length when one alias begins the other: "Bolt" and
// "bolts" agree over 4 characters, then 4 < 5 gives -1. The result is 0 only for equal length and
// equal letters.
int compare_aliases(const Sim_Widget& a, const Sim_Widget& b) {
    const std::string& left = a.alias();
    const std::string& right = b.alias();
    const std::size_t n = std::min(left.size(), right.size());
    for (std::size_t i = 0; i < n; ++i) {
        // The cast keeps bytes above 127 from turning negative where char is signed, which would
        // sort them before the ASCII letters.
        const int l = static_cast<unsigned char>(ascii::lower(left[i]));
        const int r = static_cast<unsigned char>(ascii::lower(right[i]));
        if (l != r) {
            return l < r ? -1 : 1;
        }
    }
    return left.size() == right.size() ? 0 : (left.size() < right.size() ? -1 : 1);
}

std::unique_ptr<Sim_Object> read_object_sim_info(Qx3_Object& object) {
    std::unique_ptr<Sim_Object> record = record_for_kind(object.object_kind(), object.project());
    if (!record) {
        return nullptr;
    }
    // The ids and the name go in before the text is read, so they are the starting values and the
    // alias is the object's name unless the text gives another.
    record->object_id = object.id();
    record->set_owner_id(object.id());
    record->set_alias(object.name_text());
    load_sim_info(*record, object);
    return record;
}

namespace {

// read_object_use_sim_info's record; holder, when not null, is the elaboration the caller has
// loaded the occurrence from.
std::unique_ptr<Sim_Object> read_use_record(Qx3_Project& project, Qx3_Object_Use& use,
                                            const Qx3_Elab* holder, Sim_Object_Cache* cache) {
    // An occurrence that names no object has no kind to choose a record class by, so there is no
    // record for it.
    if (use.object_id() == 0) {
        return nullptr;
    }
    const Qx_Ref<Qx3_Object> object = project.load_object(use.object_id());
    if (!object) {
        return nullptr;
    }
    std::unique_ptr<Sim_Object> record = object_record(*object, cache);
    if (!record) {
        return nullptr;
    }
    // The occurrence's text must be read last: its values are meant to override those the object's
    // own text has already put in the record.
    record->set_from_object_use(use, holder);
    load_sim_info(*record, use);
    return record;
}

} // namespace

std::unique_ptr<Sim_Object> read_object_use_sim_info(Qx3_Object_Use& use, Sim_Object_Cache* cache) {
    Qx3_Project* project = use.project();
    // With no holder to pass on, set_from_object_use looks the elaboration up itself.
    return project == nullptr ? nullptr : read_use_record(*project, use, nullptr, cache);
}

// The occurrences are loaded one at a time by their ids, with no list made of them.
void read_elab_sim_objects(W_TList<Sim_Object>& list, Qx3_Elab& elaboration,
                           Sim_Object_Cache* cache) {
    Qx3_Project* project = elaboration.project();
    if (project == nullptr) {
        return;
    }
    const Id_Array& ids = elaboration.object_use_ids();
    for (int i = 0; i < ids.used(); ++i) {
        const Qx_Ref<Qx3_Object_Use> use = project->load_object_use(ids[i]);
        if (use && use->project() != nullptr) {
            // Passing the elaboration on saves loading it again for each occurrence in the loop.
            // An occurrence whose object does not load adds nothing, so the list can be shorter
            // than the id array.
            append_record(list, read_use_record(*project, *use, &elaboration, cache));
        }
    }
}

std::unique_ptr<W_TList<Sim_Object>> read_element_sim_objects(Qx3_Uob_Use& use,
                                                              Sim_Object_Cache* cache) {
    auto list = new_list();
    Qx3_Project* project = use.project();
    // A list that could not be made goes back as null, while a missing project or elaboration
    // gives an empty list. Callers can tell the two apart.
    if (!list || project == nullptr || use.elaboration_id() == 0) {
        return list;
    }
    // Looked up, never made: a use without elaboration has no objects to read.
    const Qx_Ref<Qx3_Elab> elaboration = project->load_elab(use.elaboration_id());
    if (elaboration) {
        read_elab_sim_objects(*list, *elaboration, cache);
    }
    return list;
}

std::unique_ptr<W_TList<Sim_Object>> read_project_sim_objects(Qx3_Project& project,
                                                              Sim_Object_Cache* cache) {
    auto list = new_list();
    if (!list) {
        return nullptr;
    }
    const auto items = project.object_pool().make_item_list(true, nullptr);
    if (!items) {
        return list;
    }
    // A walk of the nodes: reading the list by position would walk it from its head each time.
    for (W_TNode<Qx_Component>* node = items->nodes().head(); node != nullptr; node = node->next) {
        // Pool items of another class are passed over.
        if (auto* object = element_as<Qx3_Object>(node->item)) {
            append_record(*list, object_record(*object, cache));
        }
    }
    return list;
}

std::unique_ptr<W_TList<Sim_Object>> read_project_sim_entities(Qx3_Project& project,
                                                               Sim_Object_Cache* cache) {
    return project_records_of<Sim_Entity>(project, cache);
}

std::unique_ptr<W_TList<Sim_Object>> read_project_sim_locations(Qx3_Project& project) {
    return project_records_of<Sim_Dedicated>(project);
}

std::unique_ptr<W_TList<Sim_Object>> read_project_sim_resources(Qx3_Project& project) {
    return project_records_of<Sim_Shared>(project);
}

std::unique_ptr<W_TList<Sim_Object>> read_project_sim_queues(Qx3_Project& project) {
    return project_records_of<Sim_Queue>(project);
}

// Only the pair's second id is used, and the record is read from the object alone, without a cache
// or an occurrence.
void append_object_sim_info(const Hex_Pair& pair, W_TList<Sim_Object>& list, Qx3_Project& project) {
    const Qx_Ref<Qx3_Object> object = project.load_object(pair.second_id);
    if (object) {
        append_record(list, read_object_sim_info(*object));
    }
}

std::unique_ptr<W_TList<Sim_Object>> read_junction_output_objects(Qx3_Junction& junction) {
    auto list = new_list();
    Qx3_Project* project = junction.project();
    if (!list || project == nullptr) {
        return list;
    }
    const std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(junction);
    if (!machine) {
        return list;
    }
    if (const auto* production = widget_as<Sim_Production_Mach>(machine.get())) {
        for (W_TNode<Hex_Pair>* node = production->output_list.head(); node != nullptr;
             node = node->next) {
            // Both halves of the pair must be set: a pair of 12 and 0 names no entity and is
            // skipped.
            if (node->item->first_id != 0 && node->item->second_id != 0) {
                append_object_sim_info(*node->item, *list, *project);
            }
        }
    } else if (const auto* assembly = widget_as<Sim_Assembly_Mach>(machine.get())) {
        // An output entity of 0 is the machine's default setting and adds no record. A machine
        // that is neither production nor assembly leaves the list empty.
        if (assembly->output_entity != 0) {
            append_object_sim_info(Hex_Pair{junction.id(), assembly->output_entity}, *list,
                                   *project);
        }
    }
    return list;
}

// Nothing is merged: an object used in two process uses of the flow appears twice, once for each
// occurrence.
std::unique_ptr<W_TList<Sim_Object>> read_flow_sim_objects(Qx3_Process_Flow& flow) {
    auto list = new_list();
    if (!list) {
        return nullptr;
    }
    if (const auto uses = flow.uob_uses()) {
        for (int i = 0; i < uses->count(); ++i) {
            if (auto records = read_element_sim_objects(*uses->item_at(i))) {
                // The items move over and leave records empty, so its destruction at the end of
                // the turn does not delete what list now holds.
                take_all_items(*list, *records);
            }
        }
    }
    if (const auto junctions = flow.junctions()) {
        for (int i = 0; i < junctions->count(); ++i) {
            Qx3_Junction& junction = *junctions->item_at(i);
            if (junction.type() == Qx3_Junction_Type::exclusive_or) {
                continue;
            }
            if (auto records = read_junction_output_objects(junction)) {
                take_all_items(*list, *records);
            }
        }
    }
    return list;
}

std::unique_ptr<W_TList<Sim_Machine>> read_junction_sim_machines(Qx3_Project& project,
                                                                 Qx3_Process_Flow* flow) {
    std::unique_ptr<W_TList<Sim_Machine>> machines(new (std::nothrow) W_TList<Sim_Machine>(true));
    if (!machines) {
        return nullptr;
    }
    // Shared by the one-flow and whole-project cases. The loop condition also covers a junction
    // list that could not be had, and a junction without a machine record adds nothing.
    const auto add_flow = [&machines](const Qx3_Process_Flow& one) {
        const auto junctions = one.junctions();
        for (int i = 0; junctions && i < junctions->count(); ++i) {
            if (auto machine = read_junction_sim_machine(*junctions->item_at(i))) {
                append_owned(*machines, std::move(machine));
            }
        }
    };
    if (flow != nullptr) {
        add_flow(*flow);
        return machines;
    }
    if (const auto flows = project.list_all_process_flows()) {
        for (int i = 0; i < flows->count(); ++i) {
            add_flow(*flows->item_at(i));
        }
    }
    return machines;
}

std::unique_ptr<Qx_TList<Qx3_Object>> list_entity_objects(Qx3_Project& project) {
    std::unique_ptr<Qx_TList<Qx3_Object>> result(new (std::nothrow) Qx_TList<Qx3_Object>(true));
    if (!result) {
        return nullptr;
    }
    // This list is asked for with false, unlike in read_project_sim_objects, as the order is made
    // by the sort at the end, after the other kinds have been dropped.
    auto items = project.object_pool().make_item_list(false, nullptr);
    if (!items) {
        return result;
    }
    while (items->count() > 0) {
        Qx_Pool_Item* item = items->remove_at(0);
        auto* object = element_as<Qx3_Object>(item);
        if (object != nullptr && object->object_kind() == entity_kind) {
            result->append(object);
        } else if (items->owns_items()) {
            // An item removed from an owning list brings that list's reference with it. A kept
            // object passes it on to result; a rejected one must give it up here, or it would
            // never be released.
            Qx_Ref<Qx_Pool_Item>::adopt(item).reset();
        }
    }
    result->sort(&compare_component_names);
    return result;
}
