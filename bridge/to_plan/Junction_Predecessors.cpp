// Predecessors reached through junctions, and the OEM code page the MPX file names.
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Interim_Row.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "bridge/to_plan/Task_Lookups.h"
#include "platform/settings/Win_Code_Page.h"

#include <limits>
#include <set>
#include <vector>

namespace fw {
namespace {

constexpr std::int16_t ext_edited = -1;

// Hands out the next link UID. The counter is wider than the UID, and the limit is tested before
// it is raised, so the cast cannot lose anything: a counter of 32766 still gives 32767, and the
// call after that fails with an overflow and leaves the counter unchanged.
ado::Status next_link_uid(std::int16_t& uid) {
    std::int32_t& counter = plan_writer_state().link_uid_counter;
    if (counter >= std::numeric_limits<std::int16_t>::max()) {
        return ado::raise(ado::err_overflow);
    }
    uid = static_cast<std::int16_t>(++counter);
    return ado::ok;
}

} // namespace

ado::Status Plan_Rows::add(std::string_view table, const Interim_Row& row) {
    return adder_.add(table, row);
}

// Adds one row to MSP_LINKS, marking the project first if asked to. The UID is drawn before the
// row is added, so a row that fails still uses up its number.
ado::Status Plan_Rows::add_link(std::int32_t predecessor, std::int32_t successor, int link_type,
                                bool mark_project) {
    // The mark does not change once set: the project's row is stored at the first marked link.
    if (mark_project && !project_marked_) {
        ado::Recordset project;
        if (const ado::Status status =
                open_interim(project, "select * from MSP_PROJECTS where PROJ_ID = " +
                                          std::to_string(interim_state().planning_project_id));
            status != ado::ok) {
            return status;
        }
        // A missing project row is not an error: nothing is marked, and the link is added all the
        // same.
        if (!project.Eof()) {
            if (const ado::Status status =
                    store_field(project, "PROJ_EXT_EDITED", ado::Variant(ext_edited));
                status != ado::ok) {
                return status;
            }
        }
        if (const ado::Status status = project.Close(); status != ado::ok) {
            return status;
        }
        // Set only after the recordset has closed without error, so a failed attempt does not
        // count as marked.
        project_marked_ = true;
    }
    std::int16_t uid = 0;
    if (const ado::Status status = next_link_uid(uid); status != ado::ok) {
        return status;
    }
    Interim_Row row;
    row.always("PROJ_ID", ado::Variant(interim_state().planning_project_id));
    row.always("LINK_UID", ado::Variant(uid));
    row.always("LINK_PRED_UID", ado::Variant(predecessor));
    row.always("LINK_SUCC_UID", ado::Variant(successor));
    // The default type is left out of the row; only a differing one is written.
    if (link_type != link_type_default) {
        row.always("LINK_TYPE", ado::Variant(static_cast<std::int16_t>(link_type)));
    }
    row.always("EXT_EDIT_REF_DATA", ado::Variant(std::int16_t{1}));
    return adder_.add("MSP_LINKS", row);
}

ado::Status Plan_Rows::close() {
    return adder_.close();
}

// The one shared state of the plan writer, created at the first call. Callers get a reference, so
// a change such as a raised link counter is seen by all of them.
Plan_Writer_State& plan_writer_state() {
    static Plan_Writer_State state;
    return state;
}

// Asks Windows for the system's OEM code page and keeps it in the shared state. It has to run
// before that value is used.
void read_oem_code_page() {
    plan_writer_state().oem_code_page = GetOEMCP();
}

// Walks backwards from a junction, breadth first, and links each sent task it meets to the given
// task. If J1 is fed by task 4 and junction J2, and J2 by task 9, "4,9," is appended to
// predecessors and two links are added. The string is not cleared first, and each number brings
// its own comma.
ado::Status link_predecessors_through_junctions(const Task_Lookups& lookups, Plan_Rows& rows,
                                                const std::string& junction_id, std::int32_t task,
                                                std::string& predecessors) {
    // The work list holds the junctions to walk, and listed those ever put on it. The starting
    // junction is in both, so a loop leading back to it ends.
    std::vector<std::string> work_list{junction_id};
    std::set<std::string> listed{junction_id};
    // Goes by index with the size read anew each time, because push_back below extends the list
    // and may move its elements.
    for (std::size_t i = 0; i < work_list.size(); ++i) {
        // Copied: the list grows while its entry's links are walked.
        const std::string destination = work_list[i];
        for (const Task_Lookups::Link* link : lookups.links_to(destination)) {
            const std::string kind = link->origin_type.text_or_empty();
            const std::string origin_name = link->origin_name.text_or_empty();
            std::int32_t origin = 0;
            if (const ado::Status status = value_number(link->origin_num, origin);
                status != ado::ok) {
                return status;
            }
            if (kind == "Process-Occurrence") {
                const ado::Variant* sent = lookups.sent_task(origin);
                // A process occurrence without a sent task has nothing to link to, so this link is
                // passed over and the walk goes on.
                if (sent == nullptr) {
                    continue;
                }
                std::int32_t predecessor = 0;
                if (const ado::Status status = value_number(*sent, predecessor);
                    status != ado::ok) {
                    return status;
                }
                predecessors += std::to_string(predecessor) + ",";
                if (const ado::Status status =
                        rows.add_link(predecessor, task, link_type_default, true);
                    status != ado::ok) {
                    return status;
                }
            } else if (kind == "Junction" && listed.count(origin_name) == 0 &&
                       lookups.is_junction(origin_name)) {
                // Noted when it is queued, not when it is walked; otherwise two links from the
                // same junction could queue it twice.
                listed.insert(origin_name);
                work_list.push_back(origin_name);
            }
        }
    }
    return ado::ok;
}

} // namespace fw
