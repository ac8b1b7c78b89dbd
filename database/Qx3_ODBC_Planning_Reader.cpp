// The IDEF3 database reader on a planning database: the driver, the scenarios of the task
// outline, the process uses with their decompositions, and the resources and assignments that
// become object kinds and object uses carrying simulation information.
//
// Rows are read in key order (TASK_UID, RES_UID, LINK_UID), so the model made from a plan does
// not depend on the order the database keeps its rows in.
#include "database/Qx3_ODBC_Planning_Reader.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Diagram_Reader.h"
#include "database/Qx3_ODBC_Display_Reader.h"
#include "database/Qx3_ODBC_Pool_Reader.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"
#include "neutral_text/Qx3_Import_Info.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace {

using Pool_Kind = Qx_ODBC_Tables::Pool_Kind;

constexpr int kNoSuchItem = 15;

// The statements below spell these table names out again in their FROM clauses, so a change of a
// table name has to be made in both places.
constexpr std::string_view kTaskTable = "MSP_TASKS";
constexpr std::string_view kResourceTable = "MSP_RESOURCES";
constexpr std::string_view kAssignmentTable = "MSP_ASSIGNMENTS";
constexpr std::string_view kSimulationUse = "@Simulation Information";
constexpr std::string_view kLineBreak = "\r\n";
// TASK_DUR counts tenths of a minute; a working day has 8 hours.
constexpr std::int64_t kDurationPerDay = 4800;

// The outline query's columns.
namespace outline_col {
// These positions follow the SELECT list of outline_query in read_planning_scenarios. Reordering
// that list without them would read a level as an outline number.
constexpr std::size_t uid = 0;
// 1 is the task's name, which the outline walk does not need.
constexpr std::size_t number = 2;
constexpr std::size_t level = 3;
} // namespace outline_col

// The outline number of the parent: everything before the last '.'; empty without one.
std::string parent_outline(const std::string& number) {
    // "1.2.3" gives "1.2" and "1.2" gives "1". A number without a dot, such as "4", has no parent
    // and gives the empty string.
    const std::size_t dot = number.rfind('.');
    return dot == std::string::npos ? std::string() : number.substr(0, dot);
}

} // namespace

// The counter is tested before it is raised, so it cannot overflow. Once at the maximum it stays
// there, and later calls give 0 as well. From a counter of 40 the call returns 41.
std::int32_t Qx3_ODBC_Planning_Reader::next_planning_key() {
    if (planning_key_counter == std::numeric_limits<std::int32_t>::max()) {
        return 0;
    }
    return ++planning_key_counter;
}

// All tasks are given the same base in read_planning_process_uses, so the first one can speak for
// the whole plan. The answer is of use only after that step has run.
std::int32_t Qx3_ODBC_Planning_Reader::planning_key_base() const {
    return planning_work.tasks.empty() ? 0 : planning_work.tasks.front().key_base;
}

std::int32_t Qx3_ODBC_Planning_Reader::planning_task_key(std::int32_t task_uid) const {
    // A task the plan does not hold has no key: key base + its TASK_UID may be the key of a
    // junction, link or referent drawn above the use keys.
    if (planning_work.task_uids.count(task_uid) == 0) {
        return 0;
    }
    // The sum is made in 64 bits so that a large base cannot wrap around. Base 64 and TASK_UID 5
    // give 69; base 2147483647 and TASK_UID 1 give 2147483648, which is out of range and becomes
    // 0.
    const std::int64_t key = std::int64_t{planning_key_base()} + task_uid;
    return key > 0 && key <= std::numeric_limits<std::int32_t>::max()
               ? static_cast<std::int32_t>(key)
               : 0;
}

std::unique_ptr<ODBC_Result> Qx3_ODBC_Planning_Reader::planning_rows(std::string_view table,
                                                                     const std::string& statement,
                                                                     std::string_view column,
                                                                     std::int32_t value) {
    // The statement's own text is the cache key. The plan number is part of that text, so two
    // plans do not share a read, and two look-ups share one only when their statements agree to
    // the letter.
    auto read = planning_work.reads.find(statement);
    if (read == planning_work.reads.end()) {
        tables_.new_statement() << statement;
        std::shared_ptr<const ODBC_Result> whole = tables_.run_select(table);
        if (!whole) {
            return nullptr;
        }
        read = planning_work.reads.emplace(statement, Qx_ODBC_Project_Rows::Table(whole)).first;
    }
    // The statement lists column, so the read has it (whatever case the database gives it).
    auto rows = read->second.matching(column, std::to_string(value));
    // A value without rows gives a result with no rows, not null. Callers rely on the difference:
    // null means that the read failed, while an empty result is a task without assignments.
    return ODBC_Result::rows_of(read->second.whole(),
                                rows ? std::move(*rows) : std::vector<std::size_t>{});
}

// ---------------------------------------------------------------------------------------
// Scenarios of the outline

void Qx3_ODBC_Planning_Reader::read_planning_scenarios() {
    job_status_.set_operation("Scenario List");
    tables_.show_counts();
    // The outline is read twice. The first pass collects the summary tasks, the statements in
    // between fetch their names, and the second pass gives each task its scenario. The parents
    // must be complete before the second pass, because a task is matched to its scenario through
    // them.
    const auto plan = tables_.project_version("MSP_PROJECTS");
    if (!plan) {
        return;
    }
    const auto outline_query =
        [this, &plan] {
            tables_.new_statement()
                << "SELECT TASK_UID, TASK_NAME, TASK_OUTLINE_NUM, TASK_OUTLINE_LEVEL "
                << "FROM MSP_TASKS WHERE TASK_UID > 0 AND PROJ_ID = " << *plan
                << " ORDER BY TASK_UID";
            return tables_.run_select(kTaskTable);
        };
    auto& parents = planning_work.parents;
    // Summary tasks: one record per outline number that has subtasks.
    {
        const auto result = outline_query();
        if (!result) {
            return;
        }
        // For tasks "1", "1.1" and "1.2" the first is skipped as level 1, "1.1" adds the parent
        // "1", and "1.2" finds that parent already listed. A cell that cannot be read ends the
        // whole step.
        for (std::size_t row = 0; row < result->row_count(); ++row) {
            const auto number = tables_.cell_text(*result, kTaskTable, row, outline_col::number);
            const auto level = tables_.cell_text(*result, kTaskTable, row, outline_col::level);
            if (!number || !level) {
                return;
            }
            if (Qx3_ODBC_Display_Reader::display_number(*level) <= 1) {
                continue;
            }
            const std::string parent = parent_outline(*number);
            if (std::none_of(parents.begin(), parents.end(), [&](const msproj_parent_info& p) {
                    return p.outline_number == parent;
                })) {
                parents.push_back(msproj_parent_info{parent, {}, 0, 0});
            }
        }
    }
    // Their names and task ids; the last row of an outline number wins.
    for (msproj_parent_info& parent : parents) {
        tables_.new_statement() << "SELECT TASK_NAME, TASK_UID "
                                << "FROM MSP_TASKS WHERE TASK_UID > 0 AND PROJ_ID = " << *plan
                                << " AND TASK_OUTLINE_NUM = " << odbc_text{parent.outline_number}
                                << " ORDER BY TASK_UID";
        const auto result = tables_.run_select(kTaskTable);
        if (!result) {
            return;
        }
        for (std::size_t row = 0; row < result->row_count(); ++row) {
            const auto name = tables_.cell_text(*result, kTaskTable, row, 0);
            const auto uid = tables_.cell_text(*result, kTaskTable, row, 1);
            if (!name || !uid) {
                return;
            }
            parent.task_name = *name;
            // For now use_key holds the plain TASK_UID. The key base is not known until all
            // scenario keys are given out, so read_planning_process_uses turns it into a real use
            // key later. A parent without a row of its own keeps 0.
            parent.use_key = key_from_text(*uid);
            parent.scenario_key = 0;
        }
    }
    // A counter of 30 becomes 60, and the top scenario then gets key 61. Above 1073741823 doubling
    // would overflow, so the counter goes straight to the maximum and next_planning_key answers 0
    // from there on.
    planning_key_counter = planning_key_counter > std::numeric_limits<std::int32_t>::max() / 2
                               ? std::numeric_limits<std::int32_t>::max()
                               : planning_key_counter * 2;
    const auto result = outline_query();
    if (!result) {
        return;
    }
    // The key of the top scenario is taken before those of the summary tasks, so it is the lowest
    // scenario key, and it is used up even when the plan has no tasks.
    const std::int32_t top_key = next_planning_key();
    for (std::size_t row = 0; row < result->row_count() && !tables_.read_stopped(); ++row) {
        // The top scenario is made with the first row, so a plan without tasks gets no scenario at
        // all.
        if (row == 0) {
            make_planning_scenario(top_key, tables_.project_name(), true);
        }
        const auto uid = tables_.cell_text(*result, kTaskTable, row, outline_col::uid);
        const auto number = tables_.cell_text(*result, kTaskTable, row, outline_col::number);
        const auto level = tables_.cell_text(*result, kTaskTable, row, outline_col::level);
        if (!uid || !number || !level) {
            return;
        }
        // Each task starts out in the top scenario. Only a task below level 1 is moved, further
        // down, to the scenario of its summary task.
        msproj_task_info task{key_from_text(*uid), 0, top_key};
        if (Qx3_ODBC_Display_Reader::display_number(*level) <= 1) {
            planning_work.tasks.push_back(task);
            planning_work.task_uids.insert(task.task_uid);
            continue;
        }
        const std::string parent_number = parent_outline(*number);
        const auto parent =
            std::find_if(parents.begin(), parents.end(), [&](const msproj_parent_info& p) {
                return p.outline_number == parent_number;
            });
        // A task whose parent was not collected in the first pass is left out of both tasks and
        // task_uids. It gets no process use, and planning_task_key answers 0 for it.
        if (parent == parents.end()) {
            continue;
        }
        // A scenario key of 0 means that none was given yet. The first subtask of a summary task
        // takes a new key and its siblings share it, so "1.1" and "1.2" land in the same scenario.
        if (parent->scenario_key == 0) {
            parent->scenario_key = next_planning_key();
        }
        task.scenario_key = parent->scenario_key;
        planning_work.tasks.push_back(task);
        // The set must hold the same tasks as the list, because planning_task_key asks the set
        // whether a TASK_UID belongs to the plan.
        planning_work.task_uids.insert(task.task_uid);
        make_planning_scenario(parent->scenario_key, parent->task_name, false);
    }
}

// A key of 0 comes from an exhausted counter and makes no scenario. One that is not the top gets
// only its name here; bind_planning_decomposition ties it to its parent use once that use exists.
void Qx3_ODBC_Planning_Reader::make_planning_scenario(std::int32_t key, const std::string& name,
                                                      bool top) {
    if (key == 0) {
        return;
    }
    const auto flow = diagrams_.new_flow_for_key(key);
    if (!flow) {
        return;
    }
    diagrams_.apply_diagram_name(*flow, name);
    if (top) {
        // A top-level scenario with the next scenario number, and no view.
        flow->set_parent_uob_use(nullptr);
        flow->set_view(0);
    }
    flow->mark_imported();
}

// ---------------------------------------------------------------------------------------
// Process uses

void Qx3_ODBC_Planning_Reader::read_planning_process_uses() {
    job_status_.set_operation("Process Occurrence List");
    tables_.show_counts();
    // The scenario keys are all given out by now, so base + TASK_UID lies above each of them. The
    // base has to be stored in the tasks before the first call of planning_task_key, which reads
    // it back from there.
    const std::int32_t key_base = planning_key_counter;
    for (msproj_task_info& task : planning_work.tasks) {
        task.key_base = key_base;
    }
    // This replaces the TASK_UID kept in use_key with the key of the summary task's use. It must
    // run once only, since a second pass would take the finished key for a TASK_UID. With base 64
    // the parent of TASK_UID 3 changes from 3 to 67.
    for (msproj_parent_info& parent : planning_work.parents) {
        parent.use_key = planning_task_key(parent.use_key);
    }
    // Object uses are placed in bulk: each object aligns its uses once at the end.
    Qx3_Object_Sync_Deferral deferral(cx_.project);
    for (const msproj_task_info& task : planning_work.tasks) {
        if (tables_.halted()) {
            return;
        }
        read_planning_use(task);
        tables_.next_record();
    }
}

void Qx3_ODBC_Planning_Reader::read_planning_use(const msproj_task_info& task) {
    const std::int32_t use_key = planning_task_key(task.task_uid);
    // Later keys (junctions, links, referents) lie above every use key, whatever the order
    // of the task rows and whether the use could be made.
    planning_key_counter = std::max(planning_key_counter, use_key);
    // Processes are paired under the plain TASK_UID, while their uses are paired under base +
    // TASK_UID. The two keys are not interchangeable.
    const Qx_Ref<Qx_Pool_Item> process =
        tables_.find_component_by_key(cx_.process_pairs, task.task_uid);
    const std::uint32_t flow_id = cx_.diagram_pairs.new_id_for(task.scenario_key);
    const Qx_Ref<Qx_Component> diagram =
        flow_id != 0 ? cx_.project.load_component(flow_id) : nullptr;
    auto* uob = element_as<Qx3_UOB>(process.get());
    auto* flow = element_as<Qx3_Process_Flow>(diagram.get());
    // The test for a use key of 0 also protects the decomposition: a parent without a key holds 0
    // too, and bind_planning_decomposition would take it for a match. The message is given and the
    // next task goes on.
    if (uob == nullptr || flow == nullptr || use_key == 0) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
        return;
    }
    const Qx_Ref<Qx3_Uob_Use> use = cx_.project.create_uob_use(*uob, *flow, true);
    if (!use) {
        return;
    }
    cx_.element_pairs.add(use->id(), use_key);
    complete_planning_use(*use, use_key, task.task_uid);
}

void Qx3_ODBC_Planning_Reader::complete_planning_use(Qx3_Uob_Use& use, std::int32_t use_key,
                                                     std::int32_t task_uid) {
    // The decomposition is bound whether or not the use has an elaboration. Only the assignments
    // need one, as the object uses are added to it.
    bind_planning_decomposition(use, use_key);
    if (const Qx_Ref<Qx3_Elab> elaboration = use.elaboration()) {
        read_planning_assignments(*elaboration, task_uid);
    }
}

void Qx3_ODBC_Planning_Reader::bind_planning_decomposition(Qx3_Uob_Use& use, std::int32_t use_key) {
    const auto& parents = planning_work.parents;
    // Only a summary task has a parent record with its use key. Its use then becomes the parent of
    // the scenario that holds its subtasks; a task without subtasks matches no record and nothing
    // is bound.
    const auto parent =
        std::find_if(parents.begin(), parents.end(),
                     [use_key](const msproj_parent_info& p) { return p.use_key == use_key; });
    if (parent == parents.end()) {
        return;
    }
    const std::uint32_t id = cx_.diagram_pairs.new_id_for(parent->scenario_key);
    if (const Qx_Ref<Qx3_Process_Flow> flow =
            id != 0 ? cx_.project.load_process_flow(id) : nullptr) {
        flow->set_parent_uob_use(&use);
    }
}

// ---------------------------------------------------------------------------------------
// Resources and assignments

const msproj_resource* Qx3_ODBC_Planning_Reader::resource_for_uid(std::int32_t res_uid) const {
    for (const msproj_resource& resource : planning_work.resources) {
        if (!resource.entity && resource.res_uid == res_uid) {
            return &resource;
        }
    }
    return nullptr;
}

// Only the last record is looked at, so the entity has to be appended after all resources. The
// pointer leads into planning_work.resources and must not be kept across a change of that list.
const msproj_resource* Qx3_ODBC_Planning_Reader::planning_entity() const {
    const auto& resources = planning_work.resources;
    return !resources.empty() && resources.back().entity ? &resources.back() : nullptr;
}

// The key is the record's import key, not its RES_UID. The entity is settled from the record
// alone, as it is not looked up in the resource table. Each keyword call sets one thing: the first
// the object's kind, the second its role.
void Qx3_ODBC_Planning_Reader::read_planning_resource_kinds(Qx3_Object& object, std::int32_t key) {
    const auto& resources = planning_work.resources;
    const auto record = std::find_if(resources.begin(), resources.end(),
                                     [key](const msproj_resource& r) { return r.key == key; });
    if (record == resources.end()) {
        return;
    }
    if (record->entity) {
        Qx3_ODBC_Pool_Reader::apply_object_keyword(object, "Entity");
        Qx3_ODBC_Pool_Reader::apply_object_keyword(object, "Agent");
        return;
    }
    const auto plan = tables_.project_version("MSP_PROJECTS");
    if (!plan) {
        return;
    }
    tables_.new_statement() << "SELECT RES_UID "
                            << "FROM MSP_RESOURCES WHERE RES_UID = " << record->res_uid
                            << " AND PROJ_ID = " << *plan;
    const auto result = tables_.run_select(kResourceTable);
    if (!result) {
        return;
    }
    // Exactly one row confirms the resource. No row leaves the object as it was without a message,
    // and several rows give a message because the RES_UID is ambiguous.
    if (result->row_count() == 1) {
        Qx3_ODBC_Pool_Reader::apply_object_keyword(object, "Shared Resource");
        Qx3_ODBC_Pool_Reader::apply_object_keyword(object, "Agent");
    } else if (result->row_count() > 1) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
    }
}

void Qx3_ODBC_Planning_Reader::read_planning_assignments(Qx3_Elab& elaboration,
                                                         std::int32_t task_uid) {
    const auto plan = tables_.project_version("MSP_PROJECTS");
    // Without an entity record no object uses are made for the task, not even for its assigned
    // resources.
    const msproj_resource* entity = planning_entity();
    if (!plan || entity == nullptr) {
        return;
    }
    // The statement names no task, so the assignments of the whole plan are read for the first
    // task and later tasks only pick their rows from that read.
    const auto result = planning_rows(
        kAssignmentTable,
        "SELECT RES_UID, TASK_UID FROM MSP_ASSIGNMENTS WHERE PROJ_ID = " + std::to_string(*plan) +
            " ORDER BY TASK_UID, RES_UID",
        "TASK_UID", task_uid);
    if (!result) {
        return;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        const auto uid = tables_.cell_text(*result, kAssignmentTable, row, 0);
        if (!uid) {
            return;
        }
        const msproj_resource* resource = resource_for_uid(key_from_text(*uid));
        if (resource == nullptr) {
            tables_.add_message(kNoSuchItem, nullptr, 1);
            continue;
        }
        const Qx_Ref<Qx_Pool_Item> object =
            tables_.find_component_by_key(cx_.object_pairs, resource->key);
        if (auto* found = element_as<Qx3_Object>(object.get())) {
            add_planning_object_use(elaboration, *found, task_uid, false);
        }
        tables_.next_record();
    }
    // The entity is added after the assigned resources and apart from the loop, so a task without
    // any assignment still gets its entity use.
    const Qx_Ref<Qx_Pool_Item> object =
        tables_.find_component_by_key(cx_.object_pairs, entity->key);
    if (auto* found = element_as<Qx3_Object>(object.get())) {
        add_planning_object_use(elaboration, *found, task_uid, true);
    }
    tables_.next_record();
}

void Qx3_ODBC_Planning_Reader::add_planning_object_use(Qx3_Elab& elaboration, Qx3_Object& object,
                                                       std::int32_t task_uid, bool is_entity) {
    const std::uint32_t id = elaboration.add_object(object);
    if (const Qx_Ref<Qx3_Object_Use> use = id != 0 ? cx_.project.load_object_use(id) : nullptr) {
        write_planning_simulation_info(*use, task_uid, is_entity);
    }
}

void Qx3_ODBC_Planning_Reader::write_planning_simulation_info(Qx3_Object_Use& use,
                                                              std::int32_t task_uid,
                                                              bool is_entity) {
    // The leading '@' marks a hidden property. Qx3_ODBC_Pool_Reader::place_pool_item refuses such
    // names in the property pool, so the two have to agree on this character.
    const std::string name(kSimulationUse);
    const Qx_Ref<Qx_Property_Use> property_use =
        cx_.project.create_property_use_for(use, name.c_str(), nullptr);
    if (!property_use) {
        tables_.add_message(kNoSuchItem, nullptr, 1);
        tables_.next_record();
        return;
    }
    // Only the entity's use carries the simulation block; the use of a resource gets a single line
    // break as its text. If the block could not be built, the glossary text is replaced with an
    // empty one.
    const std::string text = is_entity ? planning_entity_text(task_uid) : std::string(kLineBreak);
    if (const Qx_Ref<Qx_Glossary> glossary = property_use->value_glossary()) {
        glossary->replace_text(text);
    }
    tables_.next_record();
}

// A failed cell or assignment read gives an empty text and not half a block. A task read without
// exactly one row merely leaves out the Cycle-Time line, provided that reading has not stopped.
std::string Qx3_ODBC_Planning_Reader::planning_entity_text(std::int32_t task_uid) {
    const auto plan = tables_.project_version("MSP_PROJECTS");
    if (!plan) {
        return {};
    }
    std::string text = "Sim_Entity" + std::string(kLineBreak);
    if (const auto result = planning_rows(
            kTaskTable,
            "SELECT TASK_DUR, TASK_UID FROM MSP_TASKS WHERE PROJ_ID = " + std::to_string(*plan),
            "TASK_UID", task_uid);
        result && result->row_count() == 1) {
        const auto duration = tables_.cell_text(*result, kTaskTable, 0, 0);
        if (!duration) {
            return {};
        }
        // The division drops the remainder: 9600 gives 2 days, 7200 gives 1, and anything below
        // 4800 gives 0.
        text += "Cycle-Time:  " +
                std::to_string(std::int64_t{Qx3_ODBC_Display_Reader::display_number(*duration)} /
                               kDurationPerDay) +
                std::string(kLineBreak);
    }
    // The condition above treats a failed read and a missing task row alike. This test tells them
    // apart, so that a stopped read does not leave a block that looks complete.
    if (tables_.read_stopped()) {
        return {};
    }
    const auto result =
        planning_rows(kAssignmentTable,
                      "SELECT RES_UID, ASSN_UNITS, TASK_UID FROM MSP_ASSIGNMENTS WHERE PROJ_ID = " +
                          std::to_string(*plan) + " ORDER BY TASK_UID, RES_UID, ASSN_UNITS",
                      "TASK_UID", task_uid);
    if (!result) {
        return {};
    }
    std::string rule;
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        const auto uid = tables_.cell_text(*result, kAssignmentTable, row, 0);
        const auto units = tables_.cell_text(*result, kAssignmentTable, row, 1);
        if (!uid || !units) {
            return {};
        }
        // An assignment to a resource the plan does not list has no part in the rule; its
        // message came with the object uses.
        const msproj_resource* resource = resource_for_uid(key_from_text(*uid));
        if (resource == nullptr) {
            continue;
        }
        // The units are copied as the database's text. Resources Welder with 1 and Fitter with 2
        // give "Welder#1 AND Fitter#2"; testing the rule for empty, not the row number, keeps the
        // " AND " right when leading rows were skipped.
        rule += (rule.empty() ? "" : " AND ") + resource->name + "#" + *units;
    }
    // A task without listed resources gets no Labor-Rule line, only the opening, the cycle time if
    // known, and the closing line.
    if (!rule.empty()) {
        text += "Labor-Rule:  " + rule + std::string(kLineBreak);
    }
    return text + "End  Sim_Entity" + std::string(kLineBreak);
}
