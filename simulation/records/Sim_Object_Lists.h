#pragma once

#include "model/W_TList.h"
#include "simulation/records/Sim_Object.h"

#include <cstdint>
#include <memory>
#include <unordered_map>

class Qx3_Elab;
class Qx3_Junction;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Uob_Use;
class Sim_Machine;
struct Hex_Pair;
template <class T> class Qx_TList;

// Simulation objects of the model's components. Every factory answers a new record and every
// builder a new owning list, the caller's; null only when memory runs out. Reading never adds
// a property or an elaboration to the model: a component without text gives the defaults.

// The object records of one pass over a model whose objects keep their texts meanwhile (the
// generator's run): each object's text is read once, at its first read, and each read answers
// a copy of that record. Objects made during the pass are read at their first read as well.
class Sim_Object_Cache {
public:
    // A new record as read_object_sim_info makes it; null only without memory.
    std::unique_ptr<Sim_Object> record_of(Qx3_Object& object);

private:
    std::unordered_map<std::uint32_t, std::unique_ptr<Sim_Object>> records_;
};

// With a cache, the factories and builders below take each object's own record from it.

// A record of the object's kind (7 location, 8 resource, 9 queue, 10 transport, 11 logical,
// any other kind an entity): alias from the object's name, then the object's text.
std::unique_ptr<Sim_Object> read_object_sim_info(Qx3_Object& object);
// The used object's record with the occurrence's own text read over it; null when the object
// does not load.
std::unique_ptr<Sim_Object> read_object_use_sim_info(Qx3_Object_Use& use,
                                                     Sim_Object_Cache* cache = nullptr);

// One record per object use of the process use's elaboration, in its order; empty when the
// use has none.
std::unique_ptr<W_TList<Sim_Object>> read_element_sim_objects(Qx3_Uob_Use& use,
                                                              Sim_Object_Cache* cache = nullptr);
// Appends one record per object use of the elaboration.
void read_elab_sim_objects(W_TList<Sim_Object>& list, Qx3_Elab& elaboration,
                           Sim_Object_Cache* cache = nullptr);
// One record per object of the project, objects in name order (case ignored).
std::unique_ptr<W_TList<Sim_Object>> read_project_sim_objects(Qx3_Project& project,
                                                              Sim_Object_Cache* cache = nullptr);
// The records of read_project_sim_objects that are of one class, in its order.
std::unique_ptr<W_TList<Sim_Object>> read_project_sim_entities(Qx3_Project& project,
                                                               Sim_Object_Cache* cache = nullptr);
std::unique_ptr<W_TList<Sim_Object>> read_project_sim_locations(Qx3_Project& project);
std::unique_ptr<W_TList<Sim_Object>> read_project_sim_resources(Qx3_Project& project);
std::unique_ptr<W_TList<Sim_Object>> read_project_sim_queues(Qx3_Project& project);
// The records of the flow's process uses, then the output entities of its junctions other
// than XOR.
std::unique_ptr<W_TList<Sim_Object>> read_flow_sim_objects(Qx3_Process_Flow& flow);
// The objects a junction's production or assembly machine names as output entities.
std::unique_ptr<W_TList<Sim_Object>> read_junction_output_objects(Qx3_Junction& junction);
// Appends the record of the object whose id is pair's second id; nothing when it does not load.
void append_object_sim_info(const Hex_Pair& pair, W_TList<Sim_Object>& list, Qx3_Project& project);
// One machine per junction of the flow, or of every process flow when flow is null.
std::unique_ptr<W_TList<Sim_Machine>> read_junction_sim_machines(Qx3_Project& project,
                                                                 Qx3_Process_Flow* flow);
// The objects of kind Entity, sorted by name (case ignored); an owning list.
std::unique_ptr<Qx_TList<Qx3_Object>> list_entity_objects(Qx3_Project& project);

// Insertion sort by alias, case ignored: an item goes before the first earlier item whose
// alias is not smaller, so of equal aliases the later one ends first.
template <class T> void sort_by_alias(W_TList<T>& list);
// Moves every item of source, from its head, to the end of target.
template <class T> void take_all_items(W_TList<T>& target, W_TList<T>& source) {
    while (source.count() > 0) {
        T* item = source.remove_at(0);
        const int before = target.count();
        target.append(item);
        if (target.count() == before) {
            delete item; // no node for it: the owning source let go of it already
        }
    }
}

int compare_aliases(const Sim_Widget& a, const Sim_Widget& b);

template <class T> void sort_by_alias(W_TList<T>& list) {
    for (int i = 1; i < list.count(); ++i) {
        T* item = list.remove_at(i);
        int j = 0;
        while (j < i) {
            const T* earlier = list.item_at(j);
            if (earlier == nullptr || compare_aliases(*earlier, *item) >= 0) {
                break;
            }
            ++j;
        }
        list.insert_at(item, j);
    }
}
