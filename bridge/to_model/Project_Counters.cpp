#include "bridge/to_model/Project_Counters.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <algorithm>

namespace fw {
namespace {

// The largest number of a column over the project's rows, 0 without rows; `rows_sql` decides
// whether there are rows, `max_sql` gives the maximum as its first column.
ado::Status largest(std::string_view rows_sql, std::string_view max_sql, std::string_view what,
                    std::int16_t& out) {
    out = 0;
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(rows, rows_sql, {project_value()});
        status != ado::ok) {
        return status;
    }
    if (rows.Eof()) {
        return rows.Close();
    }
    ado::Recordset maximum;
    if (const ado::Status status = open_interim_rows(maximum, max_sql, {project_value()});
        status != ado::ok) {
        return status;
    }
    ado::Variant value;
    if (const ado::Status status = maximum.get(0, value); status != ado::ok) {
        return status;
    }
    const std::string project = std::to_string(conversion_state().project_id);
    if (value.is_null()) {
        return ado::raise(ado::err_invalid_use_of_null,
                          "Project " + project + " has " + std::string(what) +
                              " rows, but none of them carries a number.");
    }
    if (const ado::Status status = value.to_int16(out); status != ado::ok) {
        return ado::raise(status, "The largest " + std::string(what) + " number of project " +
                                      project + ", " + value.text_or_empty() +
                                      ", lies past 32767.");
    }
    return ado::ok;
}

} // namespace

ado::Status ensure_planning_project_row(const std::string& start_date) {
    ado::Recordset project;
    if (const ado::Status status = open_interim_rows(
            project, "SELECT * FROM MSP_Projects Where Proj_ID = ?", {project_value()});
        status != ado::ok) {
        return status;
    }
    Row_Fields row;
    if (project.Eof()) {
        row.value("Proj_ID", project_value())
            .text("PROJ_PROP_AUTHOR", "Ferrowind")
            .value("Qx3_PROJ_Max_Use_Id", std::int16_t{0})
            .value("Qx3_PROJ_Max_Act_Id", std::int16_t{0})
            .text("Qx3_PROJ_Start_Date", start_date);
        if (const ado::Status status = row.add_to(project); status != ado::ok) {
            return status;
        }
    } else if (!start_date.empty()) {
        row.text("Qx3_PROJ_Start_Date", start_date);
        if (const ado::Status status = row.set_on(project); status != ado::ok) {
            return status;
        }
    }
    return project.Close();
}

ado::Status update_id_counters() {
    std::int16_t processes = 0;
    std::int16_t uses = 0;
    std::int16_t links = 0;
    std::int16_t junctions = 0;
    ado::Status status = largest(
        "SELECT * FROM Activity_Pool Where Msp_ProjID = ?",
        "SELECT Max(Num) as Max_ID FROM Activity_Pool where Msp_ProjID = ?", "process", processes);
    if (status == ado::ok) {
        status = largest("SELECT * FROM MSP_TASKS where TASK_UID > 0 AND Proj_ID = ?",
                         "SELECT Max(Qx3_PROCOCC_HEX) as Max_ID FROM MSP_TASKS where Proj_ID = ?",
                         "process occurrence", uses);
    }
    if (status == ado::ok) {
        status = largest("SELECT * FROM Links_in_Scenario where Msp_ProjID = ?",
                         "SELECT Max(Num) as Max_ID FROM Links_in_Scenario where Msp_ProjID = ?",
                         "link", links);
    }
    if (status == ado::ok) {
        status =
            largest("SELECT * FROM Junctions_in_Scenario where Msp_ProjID = ?",
                    "SELECT Max(Num) as Max_ID FROM Junctions_in_Scenario where Msp_ProjID = ?",
                    "junction", junctions);
    }
    if (status != ado::ok) {
        return status;
    }
    uses = std::max({uses, links, junctions});
    ado::Recordset project;
    if (status = open_interim_rows(project, "SELECT * FROM MSP_PROJECTS where Proj_ID = ?",
                                   {project_value()});
        status != ado::ok) {
        return status;
    }
    Row_Fields counters;
    if (project.Eof()) {
        if (status = project.AddNew(); status != ado::ok) {
            return status;
        }
        counters.value("Proj_ID", project_value());
    }
    counters.value("Qx3_PROJ_Max_Use_ID", uses).value("Qx3_PROJ_Max_Act_ID", processes);
    if (status = counters.set_on(project); status != ado::ok) {
        return status;
    }
    return project.Close();
}

} // namespace fw
