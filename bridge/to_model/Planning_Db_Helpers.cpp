/*
 * Checks a planning database before conversion, counts its tasks, looks up tables and columns, and
 * shows failures to the user. The check handles its own messages and returns a plain bool, while
 * the count and the table lookup show nothing and hand back a status. Both message routines read
 * the current failure from ado::err(), so they have to run before another failure replaces it.
 */
#include "bridge/to_model/Planning_Db_Helpers.h"

#include "bridge/Fw_User.h"
#include "bridge/to_model/Conversion_State.h"
#include "platform/ado/Recordset.h"

#include <limits>

namespace fw {
namespace {

constexpr std::string_view empty_project_message =
    "Project id or project name is empty.  Please check table MSP_PROJECTS.";
constexpr std::string_view no_project_message =
    "Database has no Project or no task_outline_num value.";
constexpr std::string_view file_open_message =
    "The selected file may be already open for editing.  Please close it and retry.";

// Shows the failure through both message routines and returns false, so the check can leave with a
// single return.
bool failed_check() {
    show_failure();
    report_error();
    return false;
}

// Fills the list; answers false (having said why) at the first project without name or id.
bool list_projects(ado::Recordset& projects, Project_List_Control& list, bool& failed) {
    list.enable();
    list.clear();
    for (; !projects.Eof();) {
        ado::Variant id;
        ado::Variant name;
        // `failed` tells the two false answers apart: true means a database failure not yet shown,
        // false means the box about the empty field has already appeared.
        if (projects.get("PROJ_ID", id) != ado::ok || projects.get("PROJ_NAME", name) != ado::ok) {
            failed = true;
            return false;
        }
        if (id.text_or_empty().empty() || name.text_or_empty().empty()) {
            user().message_box(empty_project_message, program_title, mb_ok);
            return false;
        }
        std::int32_t data = 0;
        if (id.to_int32(data) != ado::ok) {
            failed = true;
            return false;
        }
        // Items are added row by row, so a bad row further on leaves the earlier projects in the
        // list.
        list.add_item(name.text_or_empty(), data);
        if (projects.MoveNext() != ado::ok) {
            failed = true;
            return false;
        }
    }
    return true;
}

} // namespace

bool check_planning_project(const ado::Connection_Ref& connection, Project_List_Control& list) {
    ado::Recordset projects;
    if (projects.Open("SELECT PROJ_ID, PROJ_NAME FROM [MSP_PROJECTS]", connection,
                      ado::adOpenStatic) != ado::ok) {
        return failed_check();
    }
    // Without a project the list is neither enabled nor cleared; the message at the end covers
    // this case and a Null outline number alike.
    bool answer = !projects.Eof();
    if (answer) {
        bool failed = false;
        if (!list_projects(projects, list, failed)) {
            return failed ? failed_check() : false;
        }
        ado::Recordset tasks;
        if (tasks.Open("Select Task_UID, TASK_OUTLINE_NUM FROM [MSP_TASKS] Where Task_UID > 0",
                       connection, ado::adOpenStatic) != ado::ok) {
            return failed_check();
        }
        ado::Variant outline;
        if (tasks.get("TASK_OUTLINE_NUM", outline) != ado::ok) {
            return failed_check();
        }
        answer = !outline.is_null();
    }
    if (!answer) {
        user().message_box(no_project_message, program_title, mb_ok | mb_icon_critical);
    }
    return answer;
}

// count is written only on success. 32767 rows still fit; 32768 answer err_overflow before the
// narrowing cast is reached.
ado::Status count_planning_tasks(std::int16_t& count) {
    Conversion_State& state = conversion_state();
    ado::Recordset tasks;
    const std::string sql = "SELECT * FROM [MSP_TASKS] WHERE TASK_UID > 0 AND PROJ_ID = " +
                            std::to_string(state.project_id);
    if (const ado::Status status =
            tasks.Open(sql, state.connection, ado::adOpenStatic, ado::adLockReadOnly);
        status != ado::ok) {
        return status;
    }
    const long rows = tasks.RecordCount();
    (void)tasks.Close();
    if (rows > std::numeric_limits<std::int16_t>::max()) {
        return ado::raise(ado::err_overflow);
    }
    count = static_cast<std::int16_t>(rows);
    return ado::ok;
}

// Looks at the result's field list, not at its rows. Callers use it before they read a column that
// the table may lack.
int has_column(const ado::Recordset& set, std::string_view name) {
    for (int i = 0; i < set.field_count(); ++i) {
        if (set.field_name(i) == name) {
            return 1;
        }
    }
    return 0;
}

ado::Status has_table(const ado::Connection_Ref& connection, std::string_view name, int& answer) {
    // Set first so that a failure leaves a defined 0; the status alone tells that from an absent
    // table.
    answer = 0;
    if (!connection) {
        return ado::raise(ado::err_object_not_set);
    }
    ado::Recordset tables;
    if (const ado::Status status = connection->OpenSchema(ado::adSchemaTables, tables);
        status != ado::ok) {
        return status;
    }
    while (!tables.Eof()) {
        ado::Variant table_name;
        if (const ado::Status status = tables.get("TABLE_NAME", table_name); status != ado::ok) {
            return status;
        }
        if (table_name.text_or_empty() == name) {
            answer = 1;
            // Leaves the loop, not the function, so the schema rows are still closed below.
            break;
        }
        if (const ado::Status status = tables.MoveNext(); status != ado::ok) {
            return status;
        }
    }
    return tables.Close();
}

void report_error() {
    user().beep();
    const ado::Err_Info& failure = ado::err();
    user().message_box(failure.description + "\r\n", "Error", mb_ok | mb_icon_exclamation);
    if (failure.number == ado::err_permission_denied) {
        user().message_box(file_open_message, program_title, mb_ok);
    }
}

void show_failure() {
    user().message_box(ado::err().description, program_title, mb_ok);
}

} // namespace fw
