#pragma once

#include "database/Msproj_Records.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class ODBC_Result;
class Qx3_Elab;
class Qx3_Import_Context;
class Qx3_ODBC_Diagram_Reader;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_Uob_Use;
class Qx_Job_Status;
class Qx_ODBC_Tables;

// A planning database read as an IDEF3 project: the scenarios of the task outline, the process
// uses with their decompositions, and the resources and assignments that become object kinds
// and object uses carrying simulation information. Every statement is restricted to the chosen
// plan, whose PROJ_ID is printed from its number; text values are bound. The junctions and
// links of the plan have a reader of their own, which shares this one's work.
class Qx3_ODBC_Planning_Reader {
public:
    Qx3_ODBC_Planning_Reader(Qx_ODBC_Tables& tables, Qx3_Import_Context& cx,
                             Qx_Job_Status& job_status, Qx3_ODBC_Diagram_Reader& diagrams)
        : tables_(tables), cx_(cx), job_status_(job_status), diagrams_(diagrams) {}

    void read_planning_scenarios();
    void read_planning_process_uses();
    void complete_planning_use(Qx3_Uob_Use& use, std::int32_t use_key, std::int32_t task_uid);
    void bind_planning_decomposition(Qx3_Uob_Use& use, std::int32_t use_key);
    void read_planning_resource_kinds(Qx3_Object& object, std::int32_t key);
    void read_planning_assignments(Qx3_Elab& elaboration, std::int32_t task_uid);
    void add_planning_object_use(Qx3_Elab& elaboration, Qx3_Object& object, std::int32_t task_uid,
                                 bool is_entity);
    void write_planning_simulation_info(Qx3_Object_Use& use, std::int32_t task_uid, bool is_entity);
    // The entity's block: cycle time in whole working days and the labor rule of the task.
    std::string planning_entity_text(std::int32_t task_uid);
    // The resource record an assignment's RES_UID names (never the entity); null when none.
    const msproj_resource* resource_for_uid(std::int32_t res_uid) const;
    const msproj_resource* planning_entity() const;
    // The rows of the plan a per-task look-up asks for, picked from one read of statement:
    // those whose column holds value's text. The statement is the look-up's own without the
    // condition on column and keeps its ORDER BY columns, so the rows of one value, picked in
    // the read's order, come in the look-up's order. It is read the first
    // time it is asked for; when that read fails (its message given) the answer is null and
    // the next look-up reads again, as the next per-task statement would have.
    std::unique_ptr<ODBC_Result> planning_rows(std::string_view table, const std::string& statement,
                                               std::string_view column, std::int32_t value);

    // --- keys of the running import
    // The next key of the running import; 0 (which names nothing) once the keys ran out.
    std::int32_t next_planning_key();
    // key base + TASK_UID, or 0 past the key range.
    std::int32_t planning_task_key(std::int32_t task_uid) const;
    std::int32_t planning_key_base() const;

    // The work of the running planning import; empty outside it.
    Msproj_Work planning_work;
    std::int32_t planning_key_counter = 0;

private:
    void make_planning_scenario(std::int32_t key, const std::string& name, bool top);
    void read_planning_use(const msproj_task_info& task);

    Qx_ODBC_Tables& tables_;
    Qx3_Import_Context& cx_;
    Qx_Job_Status& job_status_;
    Qx3_ODBC_Diagram_Reader& diagrams_;
};
