#pragma once

#include "database/Qx_ODBC_Project_Rows.h"

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

// The work records of one planning-database import. They live only while the import runs;
// every key below is a key of this import (a process use's key is the key base plus its
// task's TASK_UID), paired with a component id in one of the importer's cross-reference lists
// once its element is made.

// A summary task: one per outline number that has subtasks.
struct msproj_parent_info {
    std::string outline_number;
    std::string task_name;
    // TASK_UID, then the key of the summary task's process use once the key base is known.
    std::int32_t use_key = 0;
    // Key of its decomposition scenario; 0 until its first subtask is met.
    std::int32_t scenario_key = 0;
};

struct msproj_task_info {
    std::int32_t task_uid = 0;
    std::int32_t key_base = 0;
    // The scenario that holds the task's process use.
    std::int32_t scenario_key = 0;
};

// One resource row of the plan, or the plan's entity (the last record).
struct msproj_resource {
    std::int32_t key = 0;
    std::int32_t key_base = 0;
    // 1-based place in the resource rows; 0 for the entity.
    std::int32_t position = 0;
    // The row's RES_UID, by which assignments name it; 0 for the entity.
    std::int32_t res_uid = 0;
    bool entity = false;
    std::string name;
};

struct msproj_junction {
    std::int32_t key = 0;
    std::int32_t scenario_key = 0;
    std::string fan;  // "Qx3_FAN_IN" or "Qx3_FAN_OUT"
    std::string kind; // "Qx3_SYNC_AND" or "Qx3_ASYNC_AND"
};

struct msproj_new_link {
    std::int32_t key = 0;
    std::int32_t from_key = 0;
    std::int32_t to_key = 0;
};

// A Call and Wait referent that stands, in the origin's scenario, for a link's destination
// in another scenario.
struct msproj_dummy_refer {
    std::uint32_t diagram_id = 0;
    std::int32_t key = 0;
    std::int32_t target_key = 0;
    std::int32_t referent_type = 2;
};

// The work lists, appended at the tail and walked from the head. A discarded key is only ever
// asked about, so the two discard lists are sets.
struct Msproj_Work {
    std::vector<msproj_parent_info> parents;
    std::vector<msproj_task_info> tasks;
    // The TASK_UIDs of the tasks above: a link that names any other task has no use to join.
    std::set<std::int32_t> task_uids;
    std::vector<msproj_resource> resources;
    std::vector<msproj_junction> junctions;
    std::set<std::int32_t> discarded_task_links;
    std::set<std::int32_t> discarded_new_links;
    std::vector<msproj_new_link> new_links;
    std::vector<msproj_new_link> referent_links;
    std::vector<msproj_dummy_refer> dummy_referents;
    // The whole-plan reads the per-task look-ups pick their rows from, by statement.
    std::map<std::string, Qx_ODBC_Project_Rows::Table, std::less<>> reads;
};
