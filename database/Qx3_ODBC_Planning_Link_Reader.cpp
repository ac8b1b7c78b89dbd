// The IDEF3 database reader on a planning database: task links become junctions and
// precedence links. A process use has at most one link in and one out, so a task with several
// finish-to-start successors (predecessors) gets an Async. AND fan-out (fan-in) junction,
// start-to-start and finish-to-finish pairs meet at a Sync. AND junction, and a link into
// another scenario ends at a Call and Wait referent placed beside its origin. Every link is
// made through the model's own link rules.
#include "database/Qx3_ODBC_Planning_Link_Reader.h"

#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_ODBC_Link_Reader.h"
#include "database/Qx3_ODBC_Planning_Reader.h"
#include "database/Qx_ODBC_Tables.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Import_Context.h"

#include <algorithm>
#include <limits>

namespace {

using Pool_Kind = Qx_ODBC_Tables::Pool_Kind;

// Message numbers for add_message. Each reports one record that could not be made; the loops then
// go on with the next record unless the read has stopped.
constexpr int kCannotCreate = 12;
constexpr int kNoSuchItem = 15;
constexpr int kEndMissing = 16;
constexpr int kKeyMissingOrDoubled = 17;
constexpr int kNoReferentTarget = 104;
constexpr int kIllegalLink = 108;
constexpr int kCallAndWait = 2;

constexpr std::string_view kLinkTable = "MSP_LINKS";
// Planned junctions are tagged with these constants and later compared against them, so
// plan_junction should be given the constants and not a literal spelled out again.
constexpr const char* kFanIn = "Qx3_FAN_IN";
constexpr const char* kFanOut = "Qx3_FAN_OUT";
constexpr const char* kSyncAnd = "Qx3_SYNC_AND";
constexpr const char* kAsyncAnd = "Qx3_ASYNC_AND";
// MSP_LINKS.LINK_TYPE
constexpr int kFinishFinish = 0;
// The queries here select only these three link types; rows of any other type add nothing to the
// plan.
constexpr int kFinishStart = 1;
constexpr int kStartStart = 3;

} // namespace

// The condition is pasted directly after the project id, so it must be empty or begin with " AND
// ". The selected columns must keep their order, because link_rows_of reads them by index. Without
// a project version the result is empty.
std::vector<Qx3_ODBC_Planning_Link_Reader::Planning_Link_Row>
Qx3_ODBC_Planning_Link_Reader::planning_link_rows(const std::string& condition, bool positive_uid) {
    const auto plan = tables_.project_version("MSP_PROJECTS");
    if (!plan) {
        return {};
    }
    tables_.new_statement() << "SELECT LINK_UID, LINK_PRED_UID, LINK_SUCC_UID "
                            << "FROM MSP_LINKS WHERE " << (positive_uid ? "LINK_UID > 0 AND " : "")
                            << "PROJ_ID = " << *plan << condition << " ORDER BY LINK_UID";
    return link_rows_of(tables_.run_select(kLinkTable).get());
}

std::vector<Qx3_ODBC_Planning_Link_Reader::Planning_Link_Row>
Qx3_ODBC_Planning_Link_Reader::task_link_rows(std::string_view task_column, std::int32_t task_uid) {
    const auto plan = tables_.project_version("MSP_PROJECTS");
    if (!plan) {
        return {};
    }
    // The statement text does not contain the task uid, so it is the same for every task; the
    // column and uid passed beside it pick out the rows.
    const auto result = planning_.planning_rows(
        kLinkTable,
        "SELECT LINK_UID, LINK_PRED_UID, LINK_SUCC_UID FROM MSP_LINKS WHERE PROJ_ID = " +
            std::to_string(*plan) + " AND LINK_TYPE = " + std::to_string(kFinishStart) +
            " ORDER BY LINK_UID",
        task_column, task_uid);
    return link_rows_of(result.get());
}

// A null result gives an empty list, which callers treat like a plan without such links.
std::vector<Qx3_ODBC_Planning_Link_Reader::Planning_Link_Row>
Qx3_ODBC_Planning_Link_Reader::link_rows_of(const ODBC_Result* result) {
    std::vector<Planning_Link_Row> rows;
    for (std::size_t row = 0; result != nullptr && row < result->row_count(); ++row) {
        const auto uid = tables_.cell_text(*result, kLinkTable, row, 0);
        const auto pred = tables_.cell_text(*result, kLinkTable, row, 1);
        const auto succ = tables_.cell_text(*result, kLinkTable, row, 2);
        // One unreadable cell drops the whole list, not just its row. A shortened list could make
        // a task with two successors look as if it had one, and the fan junction would be missed.
        if (!uid || !pred || !succ) {
            return {};
        }
        rows.push_back({key_from_text(*uid), key_from_text(*pred), key_from_text(*succ)});
    }
    return rows;
}

// Only records the junction. The model object is made at the end of read_planning_junctions, so
// later passes can still change its kind.
void Qx3_ODBC_Planning_Link_Reader::plan_junction(std::int32_t key, std::int32_t scenario_key,
                                                  const char* fan, const char* kind) {
    planning_.planning_work.junctions.push_back(msproj_junction{key, scenario_key, fan, kind});
}

// Each planned link gets a key of its own, by which it can later be discarded and under which the
// finished link is registered.
void Qx3_ODBC_Planning_Link_Reader::plan_link(std::int32_t from_key, std::int32_t to_key) {
    planning_.planning_work.new_links.push_back(
        msproj_new_link{planning_.next_planning_key(), from_key, to_key});
}

// The sync passes use this because several pairs can share one sync junction and would otherwise
// plan the same link again.
void Qx3_ODBC_Planning_Link_Reader::plan_link_once(std::int32_t from_key, std::int32_t to_key) {
    if (!has_new_link(from_key, to_key)) {
        plan_link(from_key, to_key);
    }
}

// ---------------------------------------------------------------------------------------
// Planning the junctions and links

void Qx3_ODBC_Planning_Link_Reader::read_planning_junctions() {
    job_status_.set_operation("Junction List");
    tables_.show_counts();
    // Nothing to join without tasks.
    if (planning_.planning_work.tasks.empty()) {
        return;
    }
    // The order of these five passes matters. The fan passes mark the task links they replace,
    // keep_precedence_links then plans only those left over, and the sync passes rework the links
    // planned so far. Junctions are created last, since a sync pass may still turn an Async. AND
    // junction into a Sync. AND one.
    make_fan_out_junctions();
    make_fan_in_junctions();
    keep_precedence_links();
    make_start_sync_junctions();
    make_finish_sync_junctions();
    for (const msproj_junction& record : planning_.planning_work.junctions) {
        if (tables_.read_stopped()) {
            return;
        }
        // The scenario key is translated into the id of the diagram made for it. If there is none,
        // the junction is reported and skipped, and its key stays unregistered.
        const std::uint32_t id = cx_.diagram_pairs.new_id_for(record.scenario_key);
        const Qx_Ref<Qx3_Process_Flow> flow = id != 0 ? cx_.project.load_process_flow(id) : nullptr;
        if (!flow) {
            tables_.add_message(kNoSuchItem, nullptr, 1);
        } else if (const Qx_Ref<Qx3_Junction> junction = cx_.project.create_junction(
                       *flow, record.fan == kFanOut ? Qx3_Junction::fan_out : Qx3_Junction::fan_in,
                       record.kind == kSyncAnd ? Qx3_Junction_Type::sync_and
                                               : Qx3_Junction_Type::async_and)) {
            // Registering the key lets the links planned to or from this junction be resolved to
            // the element just made.
            cx_.element_pairs.add(junction->id(), record.key);
            junction->mark_imported();
        }
        tables_.next_record();
    }
}

// Replaces the links leaving a task with several successors. If task 5 precedes 6 and 7, a
// junction J is planned with the links J to 6, J to 7 and 5 to J, and both task links are marked
// as discarded.
void Qx3_ODBC_Planning_Link_Reader::make_fan_out_junctions() {
    const std::vector<msproj_task_info> tasks = planning_.planning_work.tasks;
    for (const msproj_task_info& task : tasks) {
        const auto rows = task_link_rows("LINK_PRED_UID", task.task_uid);
        // One successor needs no junction; its link is left for keep_precedence_links.
        if (rows.size() < 2 || tables_.read_stopped()) {
            continue;
        }
        const std::int32_t junction = planning_.next_planning_key();
        plan_junction(junction, task.scenario_key, kFanOut, kAsyncAnd);
        for (const Planning_Link_Row& row : rows) {
            planning_.planning_work.discarded_task_links.insert(row.link_uid);
            plan_link(junction, planning_.planning_task_key(row.succ_uid));
        }
        // All the rows share the same predecessor, the task itself, so the first one is enough to
        // name it.
        plan_link(planning_.planning_task_key(rows.front().pred_uid), junction);
    }
}

// Mirrors the fan-out pass for predecessors. If tasks 3 and 4 both precede 5, a junction J is
// planned with the links 3 to J, 4 to J and J to 5.
void Qx3_ODBC_Planning_Link_Reader::make_fan_in_junctions() {
    const std::vector<msproj_task_info> tasks = planning_.planning_work.tasks;
    for (const msproj_task_info& task : tasks) {
        const auto rows = task_link_rows("LINK_SUCC_UID", task.task_uid);
        if (rows.size() < 2 || tables_.read_stopped()) {
            continue;
        }
        const std::int32_t junction = planning_.next_planning_key();
        plan_junction(junction, task.scenario_key, kFanIn, kAsyncAnd);
        for (const Planning_Link_Row& row : rows) {
            planning_.planning_work.discarded_task_links.insert(row.link_uid);
            plan_link(planning_.planning_task_key(row.pred_uid), junction);
        }
        plan_link(junction, planning_.planning_task_key(rows.front().succ_uid));
    }
}

// Plans a direct link for each finish-to-start row with a positive uid that no fan junction has
// taken over. It has to run after both fan passes, which fill the discarded set, and before the
// sync passes, which search the planned links.
void Qx3_ODBC_Planning_Link_Reader::keep_precedence_links() {
    const auto rows = planning_link_rows(" AND LINK_TYPE = " + std::to_string(kFinishStart), true);
    for (const Planning_Link_Row& row : rows) {
        if (planning_.planning_work.discarded_task_links.count(row.link_uid) == 0) {
            plan_link(planning_.planning_task_key(row.pred_uid),
                      planning_.planning_task_key(row.succ_uid));
        }
    }
}

// Puts a Sync. AND fan-out junction in front of each pair of tasks that start together. With a
// planned link A to p and a pair p and s, the link A to p is discarded and A to J, J to p and J to
// s are planned. If a second pair p and t follows, J is found again through its link to p, and
// only J to t is added.
void Qx3_ODBC_Planning_Link_Reader::make_start_sync_junctions() {
    const auto rows = planning_link_rows(" AND LINK_TYPE = " + std::to_string(kStartStart));
    for (const Planning_Link_Row& row : rows) {
        const std::int32_t p = planning_.planning_task_key(row.pred_uid);
        const std::int32_t s = planning_.planning_task_key(row.succ_uid);
        // Zero stands for none in all three: no junction to reuse yet, and nothing found that
        // leads into p or into s.
        std::int32_t sync = 0;
        std::int32_t feeder_p = 0;
        std::int32_t feeder_s = 0;
        // The links are copied: nothing is added while they are examined.
        for (const msproj_new_link& link :
             std::vector<msproj_new_link>(planning_.planning_work.new_links)) {
            // Key 0 (a task the plan does not hold) names no link's end.
            if (link.to_key == 0 || (link.to_key != p && link.to_key != s)) {
                continue;
            }
            // A fan-out junction already leading to p or s is turned into the sync junction and
            // its link is kept. Planning a second junction would give the task another link in.
            if (make_fan_out_sync(link.from_key)) {
                sync = link.from_key;
                continue;
            }
            (link.to_key == p ? feeder_p : feeder_s) = link.from_key;
            // The link into the task is dropped because its origin will lead into the sync
            // junction instead. It is only marked by key and stays in new_links, so later scans
            // still see it.
            planning_.planning_work.discarded_new_links.insert(link.key);
        }
        if (sync == 0) {
            sync = planning_.next_planning_key();
            plan_junction(sync, scenario_key_of(p), kFanOut, kSyncAnd);
        }
        // Two different origins must be joined before the sync junction. With A to p and B to s,
        // the plan becomes A to K, B to K, K to J, J to p and J to s, where K is an Async. AND
        // fan-in. If both have the same origin, the next branch links it to J once.
        if (feeder_p != 0 && feeder_s != 0 && feeder_p != feeder_s) {
            const std::int32_t join = planning_.next_planning_key();
            plan_junction(join, scenario_key_of(p), kFanIn, kAsyncAnd);
            plan_link_once(feeder_p, join);
            plan_link_once(feeder_s, join);
            plan_link_once(join, sync);
        } else if (feeder_p != 0) {
            plan_link_once(feeder_p, sync);
        } else if (feeder_s != 0) {
            plan_link_once(feeder_s, sync);
        }
        plan_link_once(sync, p);
        plan_link_once(sync, s);
    }
}

// The mirror image for tasks that finish together: links leaving p or s are examined, and a Sync.
// AND fan-in junction is placed behind the pair. It runs after the start pass and sees its links,
// so a follower may itself be a start sync junction.
void Qx3_ODBC_Planning_Link_Reader::make_finish_sync_junctions() {
    const auto rows = planning_link_rows(" AND LINK_TYPE = " + std::to_string(kFinishFinish));
    for (const Planning_Link_Row& row : rows) {
        const std::int32_t p = planning_.planning_task_key(row.pred_uid);
        const std::int32_t s = planning_.planning_task_key(row.succ_uid);
        std::int32_t sync = 0;
        std::int32_t follower_p = 0;
        std::int32_t follower_s = 0;
        for (const msproj_new_link& link :
             std::vector<msproj_new_link>(planning_.planning_work.new_links)) {
            if (link.from_key == 0 || (link.from_key != p && link.from_key != s)) {
                continue;
            }
            // A fan-in junction that p or s already leads to is reused as the sync junction, and
            // the link to it is kept.
            if (make_fan_in_sync(link.to_key)) {
                sync = link.to_key;
                continue;
            }
            (link.from_key == p ? follower_p : follower_s) = link.to_key;
            planning_.planning_work.discarded_new_links.insert(link.key);
        }
        if (sync == 0) {
            sync = planning_.next_planning_key();
            plan_junction(sync, scenario_key_of(p), kFanIn, kSyncAnd);
        }
        // Two different followers are split again behind the sync junction. With p to X and s to
        // Y, the plan becomes p to J, s to J, J to K, K to X and K to Y, where K is an Async. AND
        // fan-out.
        if (follower_p != 0 && follower_s != 0 && follower_p != follower_s) {
            const std::int32_t split = planning_.next_planning_key();
            plan_junction(split, scenario_key_of(p), kFanOut, kAsyncAnd);
            plan_link_once(split, follower_p);
            plan_link_once(split, follower_s);
            plan_link_once(sync, split);
        } else if (follower_p != 0) {
            plan_link_once(sync, follower_p);
        } else if (follower_s != 0) {
            plan_link_once(sync, follower_s);
        }
        plan_link_once(p, sync);
        plan_link_once(s, sync);
    }
}

// Both a test and a change: if the key belongs to a planned fan-out junction, its kind becomes
// Sync. AND and the result is true. A task's key or a fan-in junction leaves the plan untouched
// and gives false.
bool Qx3_ODBC_Planning_Link_Reader::make_fan_out_sync(std::int32_t key) {
    for (msproj_junction& junction : planning_.planning_work.junctions) {
        if (junction.key == key && junction.fan == kFanOut) {
            junction.kind = kSyncAnd;
            return true;
        }
    }
    return false;
}

// The same for fan-in junctions. A fan-out junction with this key is not changed.
bool Qx3_ODBC_Planning_Link_Reader::make_fan_in_sync(std::int32_t key) {
    for (msproj_junction& junction : planning_.planning_work.junctions) {
        if (junction.key == key && junction.fan == kFanIn) {
            junction.kind = kSyncAnd;
            return true;
        }
    }
    return false;
}

// Searches every planned link, including those marked as discarded, since marking removes nothing
// from the list.
bool Qx3_ODBC_Planning_Link_Reader::has_new_link(std::int32_t from_key, std::int32_t to_key) const {
    return std::any_of(planning_.planning_work.new_links.begin(),
                       planning_.planning_work.new_links.end(), [&](const msproj_new_link& link) {
                           return link.from_key == from_key && link.to_key == to_key;
                       });
}

// Looks among the planned junctions first and then among the tasks. The result is 0 when the key
// belongs to neither.
std::int32_t Qx3_ODBC_Planning_Link_Reader::scenario_key_of(std::int32_t key) const {
    for (const msproj_junction& junction : planning_.planning_work.junctions) {
        if (junction.key == key) {
            return junction.scenario_key;
        }
    }
    // A task's key is its uid plus the key base, so with a base of 1000 the key 1005 gives uid 5.
    // The subtraction is done in 64 bits so that it cannot overflow.
    const std::int64_t uid = std::int64_t{key} - planning_.planning_key_base();
    for (const msproj_task_info& task : planning_.planning_work.tasks) {
        if (task.task_uid == uid) {
            return task.scenario_key;
        }
    }
    return 0;
}

// ---------------------------------------------------------------------------------------
// Making the links and referents

void Qx3_ODBC_Planning_Link_Reader::read_planning_links() {
    // Needs the plan and the registered junctions from read_planning_junctions. Links that cannot
    // be drawn inside one diagram are only queued here: make_planning_referents must run next, and
    // read_planning_referent_links after it.
    job_status_.set_operation("Link List");
    tables_.show_counts();
    for (const msproj_new_link& link : planning_.planning_work.new_links) {
        if (tables_.read_stopped()) {
            return;
        }
        // The sync passes have already planned replacements for these links.
        if (planning_.planning_work.discarded_new_links.count(link.key) != 0) {
            continue;
        }
        const Qx_Ref<Qx3_Linkable> origin = links_.linkable_for_key(link.from_key);
        const Qx_Ref<Qx3_Linkable> destination = links_.linkable_for_key(link.to_key);
        // A link whose origin was never made has nowhere to start.
        if (!origin) {
            continue;
        }
        const std::uint32_t origin_flow = origin->diagram_id();
        // Only when both ends lie in the same diagram can the link be made directly.
        if (destination && origin_flow != 0 && origin_flow == destination->diagram_id()) {
            const Qx_Ref<Qx3_Process_Flow> flow = cx_.project.load_process_flow(origin_flow);
            if (!flow) {
                tables_.add_message(kEndMissing, nullptr, 1);
            } else if (link.key == 0 || cx_.element_pairs.contains(link.key)) {
                // A link needs a key that is neither 0 nor already registered, since each key may
                // stand for one element only.
                tables_.add_message(kKeyMissingOrDoubled, nullptr, 1);
            } else {
                make_planning_link(*flow, *origin, *destination, link.key, "Precedence");
                tables_.next_record();
            }
        } else if (origin_flow != 0) {
            // The destination is in another diagram or was not found. For a link from 11 to 25, a
            // referent r is queued in the diagram of 11 with 25 as its target, along with a link
            // from 11 to r. A destination that does not exist is reported when the referent is
            // made.
            const std::int32_t referent = planning_.next_planning_key();
            planning_.planning_work.dummy_referents.push_back(
                msproj_dummy_refer{origin_flow, referent, link.to_key, kCallAndWait});
            planning_.planning_work.referent_links.push_back(
                msproj_new_link{planning_.next_planning_key(), link.from_key, referent});
        } else if (destination) {
            // The origin exists but is in no diagram, so there is nowhere to draw even a referent.
            tables_.add_message(kEndMissing, nullptr, 1);
        }
    }
}

// Makes the queued referents and registers each under its key. That key is the far end of the
// matching referent link, so this has to finish before read_planning_referent_links.
void Qx3_ODBC_Planning_Link_Reader::make_planning_referents() {
    job_status_.set_operation("Referent List");
    tables_.show_counts();
    for (const msproj_dummy_refer& record : planning_.planning_work.dummy_referents) {
        if (tables_.read_stopped()) {
            return;
        }
        const Qx_Ref<Qx3_Process_Flow> flow =
            record.diagram_id != 0 ? cx_.project.load_process_flow(record.diagram_id) : nullptr;
        if (!flow) {
            tables_.add_message(kNoSuchItem, nullptr, 1);
        } else if (record.key == 0 || cx_.element_pairs.contains(record.key)) {
            tables_.add_message(kKeyMissingOrDoubled, nullptr, 1);
        } else {
            std::uint32_t id = 0;
            // The target key may belong to any of these lists and the first match wins, so an
            // element is preferred over a diagram, process, object or note with the same key.
            for (const Qx_Import_Pair_List* list :
                 {&cx_.element_pairs, &cx_.diagram_pairs, &cx_.process_pairs, &cx_.object_pairs,
                  &tables_.pairs(Pool_Kind::note)}) {
                if ((id = list->new_id_for(record.target_key)) != 0) {
                    break;
                }
            }
            const Qx_Ref<Qx_Component> target = id != 0 ? cx_.project.load_component(id) : nullptr;
            if (!target) {
                tables_.add_message(kNoReferentTarget, nullptr, 1);
            } else if (const Qx_Ref<Qx3_Referent> referent =
                           cx_.project.create_referent(*flow, target.get(), record.referent_type)) {
                cx_.element_pairs.add(referent->id(), record.key);
                referent->mark_imported();
            }
        }
        // Each record counts as read here, even when it only produced a message;
        // read_planning_links counts only the links it tried to make.
        tables_.next_record();
    }
}

void Qx3_ODBC_Planning_Link_Reader::read_planning_referent_links() {
    job_status_.set_operation("Link List");
    tables_.show_counts();
    for (const msproj_new_link& link : planning_.planning_work.referent_links) {
        if (tables_.read_stopped()) {
            return;
        }
        const Qx_Ref<Qx3_Linkable> origin = links_.linkable_for_key(link.from_key);
        const Qx_Ref<Qx3_Linkable> referent = links_.linkable_for_key(link.to_key);
        const std::uint32_t flow_id = origin ? origin->diagram_id() : 0;
        // The flow is loaded only if both ends exist and share a diagram. A flow that is not null
        // therefore also proves that origin and referent can be dereferenced below. A referent
        // that could not be made ends up as a missing end.
        const Qx_Ref<Qx3_Process_Flow> flow =
            referent && flow_id != 0 && flow_id == referent->diagram_id()
                ? cx_.project.load_process_flow(flow_id)
                : nullptr;
        if (!flow) {
            tables_.add_message(kEndMissing, nullptr, 1);
        } else if (link.key == 0 || cx_.element_pairs.contains(link.key)) {
            tables_.add_message(kKeyMissingOrDoubled, nullptr, 1);
        } else {
            make_planning_link(*flow, *origin, *referent, link.key, "Precedence");
            tables_.next_record();
        }
    }
}

// Makes one link and registers it under its key. Both callers have already refused key 0 and keys
// in use, and have checked that both ends lie in the given scenario.
void Qx3_ODBC_Planning_Link_Reader::make_planning_link(Qx3_Process_Flow& scenario,
                                                       Qx3_Linkable& origin,
                                                       Qx3_Linkable& destination, std::int32_t key,
                                                       std::string_view type_name) {
    // Zero means the model accepted the link; any other value means its rules refused it, and
    // nothing is registered.
    if (origin.link_to(destination, scenario) != 0) {
        tables_.add_message(kIllegalLink, nullptr, 1);
        return;
    }
    // link_to returns only a code, so the new link has to be looked up from its origin.
    const Qx_Ref<Qx3_Link> link = origin.find_link_to(destination);
    if (!link) {
        tables_.add_message(kCannotCreate, nullptr, 1);
        return;
    }
    // The link type is set together with the registration, so a key that is already paired leaves
    // both the pair and the type as they are.
    if (!cx_.element_pairs.contains(key)) {
        cx_.element_pairs.add(link->id(), key);
        link->set_link_type(links_.link_type_from_text(type_name));
    }
    link->mark_imported();
}
