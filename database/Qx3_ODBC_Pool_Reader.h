#pragma once

#include "model/Qx_Ref.h"

#include <cstdint>
#include <string>
#include <string_view>

class Qx3_Elab;
class Qx3_Import_Context;
class Qx3_ODBC_Display_Reader;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_State;
class Qx3_UOB;
class Qx_Import_Name_List;
class Qx_Import_Pair_List;
class Qx_Job_Status;
class Qx_ODBC_Tables;
class Qx_Pool;
class Qx_Pool_Item;

// The pool items of a stored IDEF3 project: the item each element row stands for (known by
// key, combined with or renamed against an item of that name under the import's option), the
// IDEF3 details of processes, objects and object states, and the elaborations with their
// objects, facts, constraints and object uses.
class Qx3_ODBC_Pool_Reader {
public:
    Qx3_ODBC_Pool_Reader(Qx_ODBC_Tables& tables, Qx3_Import_Context& cx, Qx_Job_Status& job_status,
                         Qx3_ODBC_Display_Reader& display)
        : tables_(tables), cx_(cx), job_status_(job_status), display_(display) {}

    // Finds, makes or fills the pool item of one incoming name and key (texts: the element
    // row's creator and label, none on the planning road); the item, or empty.
    Qx_Ref<Qx_Pool_Item> place_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                         const Qx_Import_Name_List& names, std::int32_t key,
                                         std::string name);
    static void add_name_xref(Qx_Import_Name_List& names, std::uint32_t id, const char* text);
    // Notes whether the project had no process before the import.
    void note_empty_project();

    // --- IDEF3 details of pool items
    void read_process_details(Qx3_UOB& process, std::int32_t key);
    std::string read_idef0_reference(std::int32_t key);
    void read_object_details(Qx3_Object& object, std::int32_t key);
    // The first keyword of the table that text begins with sets the object's kind or role;
    // false when none matches.
    static bool apply_object_keyword(Qx3_Object& object, std::string_view text);
    void read_state_constraints(Qx3_State& state, std::int32_t key);

    // --- elaborations and object uses
    void read_elaborations();
    void read_elab_objects(Qx3_Elab& elaboration, std::int32_t key);
    void add_elab_object(Qx3_Elab& elaboration, Qx3_Object& object, std::int32_t object_key);
    void read_object_use_details(Qx3_Object_Use& use, std::int32_t object_key);
    void read_elab_facts(Qx3_Elab& elaboration, std::int32_t key);
    void read_elab_constraints(Qx3_Elab& elaboration, std::int32_t key);

private:
    Qx_Ref<Qx_Pool_Item> make_pool_item(Qx_Pool& pool, const std::string& name);

    // 1 when the project had no process before the import.
    std::uint8_t empty_project_ = 0;

    Qx_ODBC_Tables& tables_;
    Qx3_Import_Context& cx_;
    Qx_Job_Status& job_status_;
    Qx3_ODBC_Display_Reader& display_;
};
