#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class ODBC_Result;
class Qx3_Import_Context;
class Qx3_Linkable;
class Qx3_ODBC_Link_Reader;
class Qx3_ODBC_Planning_Reader;
class Qx3_Process_Flow;
class Qx_Job_Status;
class Qx_ODBC_Tables;

// The task links of a planning database as junctions and precedence links. A process use has
// at most one link in and one out, so a task with several finish-to-start successors
// (predecessors) gets an Async. AND fan-out (fan-in) junction, start-to-start and
// finish-to-finish pairs meet at a Sync. AND junction, and a link into another scenario ends
// at a Call and Wait referent placed beside its origin.
class Qx3_ODBC_Planning_Link_Reader {
public:
    Qx3_ODBC_Planning_Link_Reader(Qx_ODBC_Tables& tables, Qx3_Import_Context& cx,
                                  Qx_Job_Status& job_status, Qx3_ODBC_Link_Reader& links,
                                  Qx3_ODBC_Planning_Reader& planning)
        : tables_(tables), cx_(cx), job_status_(job_status), links_(links), planning_(planning) {}

    void read_planning_junctions();
    void make_fan_out_junctions();
    void make_fan_in_junctions();
    void keep_precedence_links();
    void make_start_sync_junctions();
    void make_finish_sync_junctions();
    bool make_fan_out_sync(std::int32_t key);
    bool make_fan_in_sync(std::int32_t key);
    bool has_new_link(std::int32_t from_key, std::int32_t to_key) const;
    std::int32_t scenario_key_of(std::int32_t key) const;
    void read_planning_links();
    void make_planning_referents();
    void read_planning_referent_links();
    void make_planning_link(Qx3_Process_Flow& scenario, Qx3_Linkable& origin,
                            Qx3_Linkable& destination, std::int32_t key,
                            std::string_view type_name);

private:
    struct Planning_Link_Row {
        std::int32_t link_uid = 0;
        std::int32_t pred_uid = 0;
        std::int32_t succ_uid = 0;
    };
    // The link rows of the plan under the condition after "PROJ_ID = <id>", in LINK_UID order;
    // nothing when the read stopped.
    std::vector<Planning_Link_Row> planning_link_rows(const std::string& condition,
                                                      bool positive_uid = false);
    // The finish-to-start link rows of the plan whose task_column holds task_uid, in LINK_UID
    // order, picked from one read of them all; nothing when the read stopped.
    std::vector<Planning_Link_Row> task_link_rows(std::string_view task_column,
                                                  std::int32_t task_uid);
    std::vector<Planning_Link_Row> link_rows_of(const ODBC_Result* result);
    void plan_junction(std::int32_t key, std::int32_t scenario_key, const char* fan,
                       const char* kind);
    void plan_link(std::int32_t from_key, std::int32_t to_key);
    void plan_link_once(std::int32_t from_key, std::int32_t to_key);

    Qx_ODBC_Tables& tables_;
    Qx3_Import_Context& cx_;
    Qx_Job_Status& job_status_;
    Qx3_ODBC_Link_Reader& links_;
    Qx3_ODBC_Planning_Reader& planning_;
};
