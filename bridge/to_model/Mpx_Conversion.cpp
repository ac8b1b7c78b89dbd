#include "bridge/to_model/Mpx_Conversion.h"

#include "bridge/Fw_User.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Junction_Cleanup.h"
#include "bridge/to_model/Junction_Pairing.h"
#include "bridge/to_model/Junction_Walks.h"
#include "bridge/to_model/Mpx_Body_Reader.h"
#include "bridge/to_model/Mpx_File.h"
#include "bridge/to_model/Mpx_Reading.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Other_Pools.h"
#include "bridge/to_model/Outline_Translation.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_model/Planning_Pools.h"
#include "bridge/to_model/Project_Counters.h"
#include "bridge/to_model/Project_To_Text.h"
#include "bridge/to_model/Resource_Requirements.h"
#include "bridge/to_model/Row_Fields.h"
#include "bridge/to_model/Scenario_List_Writer.h"
#include "bridge/to_model/Scenario_Writer.h"
#include "bridge/to_model/Task_Mapping.h"
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Recordset.h"

namespace fw {
namespace {

// The clearings before the plan is read, in their order; some only when overwriting.
struct Clearing {
    const char* statement;
    bool overwrite_only;
    bool by_project;
    // The one row of the file's header text follows.
    bool then_header;
};

constexpr Clearing clearings[] = {
    {"DELETE FROM MSP_PROJECTS", true, false, false},
    {"DELETE FROM MSP_TASKS WHERE Proj_ID = ? AND TASK_UID > 0", true, true, false},
    {"DELETE FROM P_Misc", false, false, true},
    {"DELETE FROM ProjectRes", false, false, false},
    {"DELETE FROM Activity_Pool", true, false, false},
    {"DELETE FROM ProjectAct", false, false, false},
    {"DELETE FROM ProjectResReqts", false, false, false},
};

ado::Status clear_planning_tables(const std::string& header_text) {
    const bool overwrite = mpx_state().overwrite_mode == 1;
    for (const Clearing& clearing : clearings) {
        if (clearing.overwrite_only && !overwrite) {
            continue;
        }
        std::vector<ado::Variant> parameters;
        if (clearing.by_project) {
            parameters.push_back(project_value());
        }
        if (const ado::Status status = execute_interim(clearing.statement, parameters);
            status != ado::ok) {
            return status;
        }
        if (clearing.then_header) {
            Row_Fields misc;
            misc.text("Header", header_text).value("Msp_ProjID", project_value());
            if (const ado::Status status = add_interim_row("SELECT * FROM P_Misc", {}, misc);
                status != ado::ok) {
                return status;
            }
        }
    }
    return ado::ok;
}

// The last model-object and resource numbers of the project's resources: those of the last
// row with a model-object number, 0 without one.
ado::Status resource_counters(std::int16_t& last_object, std::int16_t& last_resource) {
    last_object = 0;
    last_resource = 0;
    ado::Recordset resources;
    if (const ado::Status status = open_interim_rows(
            resources, "SELECT * FROM MSP_RESOURCES where Qx3_OBJ_HEX > 0 and Proj_ID = ?",
            {project_value()});
        status != ado::ok) {
        return status;
    }
    if (resources.Eof() || resources.Bof()) {
        return resources.Close();
    }
    if (const ado::Status status = resources.MoveLast(); status != ado::ok) {
        return status;
    }
    ado::Variant object;
    ado::Variant resource;
    ado::Status status = resources.get("Qx3_OBJ_HEX", object);
    if (status == ado::ok) {
        status = resources.get("RES_UID", resource);
    }
    if (status != ado::ok) {
        return status;
    }
    if (object.to_int16(last_object) != ado::ok || resource.to_int16(last_resource) != ado::ok) {
        return ado::raise(
            ado::err_overflow,
            "The resource counters of project " + std::to_string(conversion_state().project_id) +
                " lie past 32767: its last resource has the number " + resource.text_or_empty() +
                " and the object number " + object.text_or_empty() + ".");
    }
    return resources.Close();
}

ado::Status load_plan(Mpx_File& file, const std::string& mpx_path, bool merge) {
    Mpx_State& state = mpx_state();
    state.overwrite_mode = merge ? 0 : 1;
    state.mpx_path = mpx_path;
    state.start_to_finish_left_out = 0;
    state.lags_left_out = 0;
    if (const ado::Status status = open_mpx_file(file, mpx_path); status != ado::ok) {
        return status;
    }
    Mpx_Header header;
    if (const ado::Status status = read_mpx_header(file, header); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = clear_planning_tables(header.header_text); status != ado::ok) {
        return status;
    }
    std::int16_t last_object = 0;
    std::int16_t last_resource = 0;
    if (const ado::Status status = resource_counters(last_object, last_resource);
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = execute_interim(
            "UPDATE MSP_RESOURCES SET Qx3_OBJ_Brought_Back = Qx3_OBJ_Send_To_Project "
            "WHERE Proj_ID = ? AND RES_UID > 0",
            {project_value()});
        status != ado::ok) {
        return status;
    }
    Mpx_Body_Reader body(file, last_object, last_resource);
    if (const ado::Status status = body.read(); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = ensure_planning_project_row(header.start_date);
        status != ado::ok) {
        return status;
    }
    return update_id_counters();
}

ado::Status translate_plan() {
    for (ado::Status (*step)() : {map_tasks_to_occurrences, translate_outline_to_scenarios,
                                  translate_resource_requirements, delete_unlinked_junctions,
                                  remove_pass_through_junctions, separate_crossed_fan_junctions}) {
        if (const ado::Status status = step(); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// The scenarios as the plan's outline orders them, between the list's own lines.
ado::Status write_scenarios_by_outline() {
    Fw_Text_File& out = conversion_state().output_file;
    if (const ado::Status status = out.print("Scenario List"); status != ado::ok) {
        return status;
    }
    const ado::Status written = write_scenarios(0, "0", 1);
    const ado::Status closing = out.print("End  Scenario List");
    return written != ado::ok ? written : closing;
}

// Whether the writer connection sees the project's row.
ado::Status has_project_row(bool& found) {
    Conversion_State& state = conversion_state();
    ado::Recordset project;
    if (const ado::Status status =
            project.Open("SELECT PROJ_ID, PROJ_NAME FROM [MSP_PROJECTS] Where PROJ_ID = ?",
                         {ado::Variant(state.project_id)}, state.connection, ado::adOpenStatic);
        status != ado::ok) {
        return status;
    }
    found = project.RecordCount() > 0;
    return project.Close();
}

// The neutral text from the interim database through a connection of its own. Every section
// is attempted; the first failure is answered (each was shown where it happened).
ado::Status write_text(const std::string& database) {
    Conversion_State& state = conversion_state();
    state.connection = ado::make_connection();
    ado::Status status = state.connection->Open(access_connection_text(database));
    // The connection is closed below, which drops what it kept.
    state.connection->keep_prepared(true);
    bool found = false;
    if (status == ado::ok) {
        status = has_project_row(found);
    }
    if (status == ado::ok && !found) {
        user().message_box("Database has no Project", program_title, mb_ok | mb_icon_critical);
        status = ado::raise(ado::err_no_current_record,
                            "Database has no Project " + std::to_string(state.project_id) + ".");
    }
    if (status == ado::ok) {
        status = start_conversion_counters();
        if (status != ado::ok) {
            show_failure();
        }
    }
    if (status == ado::ok) {
        const ado::Status sections[] = {
            write_project_summary(),
            write_process_pool(),
            write_object_pool(),
            write_other_pools(state.connection),
            mpx_state().overwrite_mode == 1 ? write_scenario_list(state.connection)
                                            : write_scenarios_by_outline(),
        };
        for (const ado::Status section : sections) {
            if (status == ado::ok) {
                status = section;
            }
        }
        if (drop_text_when_numbers_ran_out()) {
            status = ado::err_overflow;
        }
    }
    // A failed conversion's text is dropped: the file at the path stays as it was.
    ado::Status closed = ado::ok;
    if (status == ado::ok) {
        closed = state.output_file.close();
    } else {
        state.output_file.discard();
    }
    if (state.connection) {
        (void)state.connection->Close();
    }
    state.connection.reset();
    return status != ado::ok ? status : closed;
}

void close_interim_connection() {
    Conversion_State& state = conversion_state();
    if (state.interim_connection) {
        (void)state.interim_connection->Close();
    }
}

// A count with its noun, "1 lag", "2 lags".
std::string counted(int count, std::string_view one, std::string_view several) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : several);
}

// A refused complete run leaves no text begun for it behind.
ado::Status refused(ado::Status status, Mpx_Stage last) {
    if (last >= Mpx_Stage::complete) {
        conversion_state().output_file.discard();
    }
    return status;
}

} // namespace

std::string mpx_left_out_line() {
    const Mpx_State& state = mpx_state();
    std::string parts;
    if (state.start_to_finish_left_out > 0) {
        parts = counted(state.start_to_finish_left_out, "start-to-finish relation",
                        "start-to-finish relations");
    }
    if (state.lags_left_out > 0) {
        parts += (parts.empty() ? "" : " and ") + counted(state.lags_left_out, "lag", "lags");
    }
    if (parts.empty()) {
        return parts;
    }
    return "Left out, as the model cannot hold them: " + parts + ".";
}

ado::Status convert_mpx_to_neutral_text(const std::string& mpx_path, bool merge, Mpx_Stage last) {
    Conversion_State& state = conversion_state();
    if (!state.interim_connection || !state.interim_connection->is_open()) {
        (void)ado::raise(ado::err_object_not_set,
                         "The interim database is not open for the conversion of " + mpx_path +
                             ".");
        user().message_box(ado::err().description, program_title, mb_ok);
        return refused(ado::err_object_not_set, last);
    }
    ado::Status status = ado::ok;
    {
        const ado::Kept_Statements kept(state.interim_connection);
        ado::Transaction transaction(*state.interim_connection);
        status = transaction.status();
        Mpx_File file;
        if (status == ado::ok) {
            status = load_plan(file, mpx_path, merge);
        }
        if (status == ado::ok && last >= Mpx_Stage::translate) {
            status = translate_plan();
        }
        if (status == ado::ok) {
            status = transaction.commit();
        }
    }
    if (status == ado::ok && last >= Mpx_Stage::complete) {
        const std::string database = state.interim_connection->DefaultDatabase();
        close_interim_connection();
        // Each failure was shown where it happened.
        return write_text(database);
    }
    if (status == ado::ok) {
        return status;
    }
    if (status != end_program) {
        user().message_box(ado::err().description, program_title, mb_ok);
    }
    close_interim_connection();
    return refused(status, last);
}

} // namespace fw
