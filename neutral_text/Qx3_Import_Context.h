#pragma once

#include "model/Qx_Ref.h"
#include "neutral_text/Qx_Import_Pair_List.h"
#include "neutral_text/Qx_Pool_Name_Index.h"

#include <string>
#include <string_view>

class Qx_Pool;
class Qx_Pool_Item;
class Qx3_Import_Info;
class Qx3_Project;

// What one IDEF3 import shares among its section readers, whatever its source (a text or a
// database): the project that receives the items, the session with its options and conflict
// lists, the id pairs that tie the source's numbers or keys to the components made here, the
// names of the items and diagrams the project held before the import, and the one index that
// finds a pool's item by name as the pool grows.
class Qx3_Import_Context {
public:
    Qx3_Import_Context(Qx3_Project& into, Qx3_Import_Info& import_session);
    Qx3_Import_Context(const Qx3_Import_Context&) = delete;
    Qx3_Import_Context& operator=(const Qx3_Import_Context&) = delete;

    // name with the session's affix put after it (appending) or before it.
    std::string affixed_name(std::string_view name) const;
    // The item of that name that another of the process, object and state pools held before
    // the import (states and objects for processes, and so on); empty when none, or for
    // any other pool.
    Qx_Ref<Qx_Pool_Item> find_name_in_other_pools(const Qx_Pool& pool, std::string_view name);

    Qx3_Project& project;
    Qx3_Import_Info& session;

    Qx_Import_Pair_List process_pairs;
    Qx_Import_Pair_List object_pairs;
    Qx_Import_Pair_List state_pairs;
    Qx_Import_Pair_List fact_pairs;
    Qx_Import_Pair_List diagram_pairs;
    Qx_Import_Pair_List element_pairs;

    // Items and diagrams of the project before the import (names cut to the entry's width).
    Qx_Import_Name_List process_names;
    Qx_Import_Name_List object_names;
    Qx_Import_Name_List state_names;
    Qx_Import_Name_List fact_names;
    Qx_Import_Name_List diagram_names;
    // (IDEF0 reference, process id) of the processes read, in the order read.
    Qx_Import_Name_List idef0_refs;

    Qx_Pool_Name_Index pool_names;
};

// No pool item, diagram or element yet: a project just made, which an import may build in
// memory and write once (Qx_Build_Hold).
bool holds_no_model(const Qx3_Project& project);
