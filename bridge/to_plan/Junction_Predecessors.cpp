// Predecessors reached through junctions, and the OEM code page the MPX file names.
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Interim_Row.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "bridge/to_plan/Plan_Writer.h"
#include "platform/settings/Win_Code_Page.h"

#include <limits>
#include <set>
#include <vector>

namespace fw {
namespace {

constexpr std::int16_t ext_edited = -1;

ado::Status next_link_uid(std::int16_t& uid) {
    std::int32_t& counter = plan_writer_state().link_uid_counter;
    if (counter >= std::numeric_limits<std::int16_t>::max()) {
        return ado::raise(ado::err_overflow);
    }
    uid = static_cast<std::int16_t>(++counter);
    return ado::ok;
}

ado::Status add_link_row(std::int32_t predecessor, std::int32_t successor, int link_type) {
    std::int16_t uid = 0;
    if (const ado::Status status = next_link_uid(uid); status != ado::ok) {
        return status;
    }
    Interim_Row row;
    row.always("PROJ_ID", ado::Variant(interim_state().planning_project_id));
    row.always("LINK_UID", ado::Variant(uid));
    row.always("LINK_PRED_UID", ado::Variant(predecessor));
    row.always("LINK_SUCC_UID", ado::Variant(successor));
    if (link_type != link_type_default) {
        row.always("LINK_TYPE", ado::Variant(static_cast<std::int16_t>(link_type)));
    }
    row.always("EXT_EDIT_REF_DATA", ado::Variant(std::int16_t{1}));
    return row.add_to("MSP_LINKS");
}

} // namespace

ado::Status add_plan_link(std::int32_t predecessor, std::int32_t successor, int link_type,
                          bool mark_project) {
    if (!mark_project) {
        return add_link_row(predecessor, successor, link_type);
    }
    ado::Recordset project;
    if (const ado::Status status =
            open_interim(project, "select * from MSP_PROJECTS where PROJ_ID = " +
                                      std::to_string(interim_state().planning_project_id));
        status != ado::ok) {
        return status;
    }
    if (!project.Eof()) {
        if (const ado::Status status =
                store_field(project, "PROJ_EXT_EDITED", ado::Variant(ext_edited));
            status != ado::ok) {
            return status;
        }
    }
    if (const ado::Status status = add_link_row(predecessor, successor, link_type);
        status != ado::ok) {
        return status;
    }
    return project.Close();
}

Plan_Writer_State& plan_writer_state() {
    static Plan_Writer_State state;
    return state;
}

void read_oem_code_page() {
    plan_writer_state().oem_code_page = GetOEMCP();
}

ado::Status link_predecessors_through_junctions(const std::string& junction_id, std::int32_t task,
                                                std::string& predecessors) {
    std::vector<std::string> work_list{junction_id};
    std::set<std::string> listed{junction_id};
    for (std::size_t i = 0; i < work_list.size(); ++i) {
        ado::Recordset links;
        if (const ado::Status status =
                open_interim(links,
                             "Select * from Links_in_Scenario where " + project_clause() +
                                 " and Destination_Name = ?",
                             {ado::Variant(work_list[i])});
            status != ado::ok) {
            return status;
        }
        for (; !links.Eof();) {
            std::string kind;
            std::string origin_name;
            std::int32_t origin = 0;
            ado::Status status = field_text(links, "Origin_Type", kind);
            if (status == ado::ok) {
                status = field_text(links, "Origin_Name", origin_name);
            }
            if (status == ado::ok) {
                status = field_number(links, "Origin_Num", origin);
            }
            if (status == ado::ok && kind == "Process-Occurrence") {
                ado::Recordset sent;
                status = open_interim(
                    sent, "Select * from Activity_in_Scenario where " + project_clause() +
                              " and send_to_project = 1 and use_num = " + std::to_string(origin));
                std::int32_t predecessor = 0;
                if (status == ado::ok && !sent.Eof()) {
                    status = field_number(sent, "Project_ID", predecessor);
                    if (status == ado::ok) {
                        predecessors += std::to_string(predecessor) + ",";
                        status = add_plan_link(predecessor, task, link_type_default, true);
                    }
                }
                if (status == ado::ok) {
                    status = sent.Close();
                }
            } else if (status == ado::ok && kind == "Junction" && listed.count(origin_name) == 0) {
                ado::Recordset junction;
                status = open_interim(junction,
                                      "Select * from Junctions_in_Scenario where " +
                                          project_clause() + " and ID = ?",
                                      {ado::Variant(origin_name)});
                if (status == ado::ok && !junction.Eof()) {
                    listed.insert(origin_name);
                    work_list.push_back(origin_name);
                }
                if (status == ado::ok) {
                    status = junction.Close();
                }
            }
            if (status == ado::ok) {
                status = links.MoveNext();
            }
            if (status != ado::ok) {
                return status;
            }
        }
        if (const ado::Status status = links.Close(); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

} // namespace fw
