// The writing pass of the model-to-plan conversion: resources, the translations, then every task
// to send in task-number order, each as MPX records and as rows of the planning tables.
#include "bridge/to_plan/Plan_Writer.h"

#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Interim_Row.h"
#include "bridge/to_plan/Mpx_Records.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "platform/ado/Vb_Text.h"
#include "platform/common/Local_Time.h"

#include <algorithm>
#include <ctime>
#include <limits>

namespace fw {
namespace {

// Compared with Kalvex_Type letter for letter, case included: "shared resource" is not a resource
// kind and its object gets no number in number_resources.
constexpr std::string_view resource_kinds[] = {"Shared Resource", "Dedicated Resource",
                                               "Transport"};
constexpr std::int16_t resource_type = -1;
// The MPX resource record spells the two rates itself as "10/h,15/h" in write_resource, so a
// change here has to be made there as well, or file and table disagree.
constexpr std::int16_t standard_rate = 10;
constexpr std::int16_t overtime_rate = 15;
// What the steps of one writing pass share. `mpx` is settled once from the path and decides
// whether `records` is filled; the table rows are written either way.
struct Pass {
    bool mpx = false;
    Mpx_Records records;
    std::int32_t assignment_counter = 0;
};

// Starts with a blank so that it can follow a table name directly; callers narrow it further by
// appending " and ...".
std::string interim_where() {
    return " where " + project_clause();
}

std::string project_number() {
    return std::to_string(interim_state().planning_project_id);
}

ado::Status get(ado::Recordset& rows, std::string_view name, ado::Variant& out) {
    return rows.get(name, out);
}

// Tests before it counts, so the counter never passes 32767: at that value it answers the overflow
// and leaves the counter as it was. This keeps the 16-bit cast of the counter in number_resources
// from cutting anything off.
ado::Status next_16_bit(std::int32_t& counter) {
    if (counter >= std::numeric_limits<std::int16_t>::max()) {
        return ado::raise(ado::err_overflow);
    }
    ++counter;
    return ado::ok;
}

// The month of std::tm counts from 0 and its year from 1900, so tm_mon 0 gives "1" and tm_year 99
// gives "1999". Day and month get no leading zero.
std::string today_text() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    local_time_of(now, local);
    constexpr int first_year = 1900;
    return std::to_string(local.tm_mon + 1) + "/" + std::to_string(local.tm_mday) + "/" +
           std::to_string(local.tm_year + first_year);
}

// Adds the MPX project record only when a file is wanted and the row's Qx3_PROJ_START_DATE is
// Null. A project without a row is no failure: nothing is added and the pass goes on.
ado::Status write_project_record(Pass& pass, const std::string& mpx_path) {
    ado::Recordset project;
    if (const ado::Status status =
            open_interim(project, "select * from MSP_PROJECTS WHERE PROJ_ID = " + project_number());
        status != ado::ok) {
        return status;
    }
    if (project.Eof()) {
        return project.Close();
    }
    ado::Variant start;
    if (const ado::Status status = get(project, "Qx3_PROJ_START_DATE", start); status != ado::ok) {
        return status;
    }
    if (start.is_null() && pass.mpx) {
        const auto today = plan_writer_state().today;
        pass.records.project(mpx_path, today != nullptr ? today() : today_text());
    }
    return project.Close();
}

bool is_resource_kind(std::string_view kind) {
    return std::find(std::begin(resource_kinds), std::end(resource_kinds), kind) !=
           std::end(resource_kinds);
}

// Gives the resource objects the numbers 1, 2, 3 and so on in the order the query returns them;
// the query names no order. Objects of other kinds use up no number and their rows stay untouched.
ado::Status number_resources() {
    ado::Recordset objects;
    if (const ado::Status status =
            open_interim(objects, "select * from Object_Pool" + interim_where());
        status != ado::ok) {
        return status;
    }
    std::int32_t counter = 1;
    for (; !objects.Eof();) {
        std::string kind;
        ado::Status status = field_text(objects, "Kalvex_Type", kind);
        if (status == ado::ok && is_resource_kind(kind)) {
            // Only set here; the store_field call for PID stores the row and with it both fields.
            status = objects.set("Send_to_Project", ado::Variant(std::int16_t{1}));
            if (status == ado::ok) {
                status =
                    store_field(objects, "PID", ado::Variant(static_cast<std::int16_t>(counter)));
            }
            if (status == ado::ok) {
                status = next_16_bit(counter);
            }
        }
        if (status == ado::ok) {
            status = objects.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return objects.Close();
}

// Every object occurrence takes its object's send flag and resource number.
ado::Status mark_object_occurrences() {
    ado::Recordset objects;
    if (const ado::Status status =
            open_interim(objects, "select * from Object_Pool" + interim_where());
        status != ado::ok) {
        return status;
    }
    for (; !objects.Eof();) {
        std::string name;
        // Both values are handed on as read, without conversion, so an object that
        // number_resources passed over gives its occurrences whatever its own row holds.
        ado::Variant send;
        ado::Variant pid;
        ado::Status status = field_text(objects, "Name", name);
        if (status == ado::ok) {
            status = get(objects, "Send_to_Project", send);
        }
        if (status == ado::ok) {
            status = get(objects, "PID", pid);
        }
        // A new record set for each object. The object's name is bound as a parameter, so a quote
        // character in it cannot end the SQL text early.
        ado::Recordset occurrences;
        if (status == ado::ok) {
            status = open_interim(occurrences,
                                  "select * from Object_in_Activity_in_scenario" + interim_where() +
                                      " and Object_Name = ?",
                                  {ado::Variant(name)});
        }
        while (status == ado::ok && !occurrences.Eof()) {
            status = occurrences.set("Send_to_Project", send);
            if (status == ado::ok) {
                status = store_field(occurrences, "PID", pid);
            }
            if (status == ado::ok) {
                status = occurrences.MoveNext();
            }
        }
        if (status == ado::ok) {
            status = occurrences.Close();
        }
        if (status == ado::ok) {
            status = objects.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return objects.Close();
}

// Writes one object twice, as MPX records when a file is wanted and as a row of MSP_RESOURCES. PID
// must have been given by number_resources before, since it becomes the resource's number in both.
ado::Status write_resource(Pass& pass, ado::Recordset& object) {
    // Each pair names the column of MSP_RESOURCES first and the field of Object_Pool it is filled
    // from second.
    constexpr std::pair<std::string_view, std::string_view> copied[] = {
        {"Qx3_OBJ_HEX", "Num"},
        {"Qx3_OBJ_CREATOR", "Creator"},
        {"Qx3_OBJ_DATE_CREATED", "Date_Created"},
        {"Qx3_OBJ_LAST_MODIFIED", "Last_Modified"},
        {"Qx3_OBJ_GLOSSARY", "Glossary"},
        {"Qx3_OBJ_NOTE_LIST", "Note_List"},
        {"Qx3_OBJ_SOURCE_LIST", "Source_List"},
        {"Qx3_OBJ_PROPERTY_LIST", "Property_List"},
        {"Qx3_OBJ_TELLUM_TYPE", "Tellum_Type"},
        {"Qx3_OBJ_KALVEX_TYPE", "Kalvex_Type"},
        {"Qx3_OBJOCC_LIST", "Object_Occ_List"},
        {"Qx3_OBJ_FACT_LIST", "Fact_List"},
        {"Qx3_OBJ_CONSTRAINT_LIST", "Constraint_List"},
        {"Qx3_OBJ_QUANTITY", "Quantity"},
        {"Qx3_OBJ_SEND_TO_PROJECT", "Send_to_Project"},
        {"Qx3_OBJ_BROUGHT_BACK", "Brought_back"},
        {"Qx3_OBJ_ALIAS", "Alias"},
        {"Qx3_OBJ_PID", "PID"},
    };
    ado::Variant pid;
    ado::Variant quantity;
    ado::Variant glossary;
    std::string name;
    ado::Status status = get(object, "PID", pid);
    if (status == ado::ok) {
        status = get(object, "Quantity", quantity);
    }
    if (status == ado::ok) {
        status = get(object, "Glossary", glossary);
    }
    if (status == ado::ok) {
        status = field_text(object, "Name", name);
    }
    if (status != ado::ok) {
        return status;
    }
    const std::string number = pid.text_or_empty();
    // An object without a quantity counts as one unit; RES_MAX_UNITS below follows the same rule,
    // so record and row agree.
    std::string units = "1";
    if (!quantity.is_null()) {
        if (const ado::Status converted = quantity.to_text(units); converted != ado::ok) {
            return converted;
        }
    }
    // Number and name stand twice, just as the row has them as RES_UID and RES_ID, and as RES_NAME
    // and RES_INITIALS. Object 3 named Crane without a quantity begins
    // "50,3,3,Crane,Crane,1,10/h,15/h". The name goes in unquoted, which works because
    // check_object_name refuses names with commas or double quotes.
    if (pass.mpx) {
        pass.records.line("50," + number + "," + number + "," + name + "," + name + "," + units +
                          ",10/h,15/h,,,,,,,,,,,,");
    }
    Interim_Row row;
    row.always("PROJ_ID", ado::Variant(interim_state().planning_project_id));
    row.always("RES_UID", pid);
    row.always("RES_ID", pid);
    row.always("RES_NAME", ado::Variant(name));
    row.always("RES_INITIALS", ado::Variant(name));
    row.always("RES_TYPE", ado::Variant(resource_type));
    row.always("RES_MAX_UNITS", quantity.is_null() ? ado::Variant(std::int16_t{1}) : quantity);
    row.always("RES_STD_RATE", ado::Variant(standard_rate));
    row.always("RES_OVT_RATE", ado::Variant(overtime_rate));
    for (const auto& [column, source] : copied) {
        ado::Variant value;
        if (const ado::Status read = get(object, source, value); read != ado::ok) {
            return read;
        }
        row.always(std::string(column), value);
    }
    // The note and the calendar come after the resource's own record 50 and before the next one,
    // which is how an MPX file ties them to their resource. A Null glossary gives no note record.
    if (pass.mpx) {
        if (!glossary.is_null()) {
            pass.records.note("51", glossary.text_or_empty());
        }
        pass.records.resource_calendar();
    }
    return row.add_to("MSP_RESOURCES");
}

// Relies on the flags set by number_resources; a row whose Send_to_Project is not 1 is left out of
// both file and table.
ado::Status write_resources(Pass& pass) {
    ado::Recordset objects;
    if (const ado::Status status = open_interim(
            objects, "Select * from Object_Pool" + interim_where() + " and Send_to_Project = 1");
        status != ado::ok) {
        return status;
    }
    for (; !objects.Eof();) {
        ado::Status status = write_resource(pass, objects);
        if (status == ado::ok) {
            status = objects.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return objects.Close();
}

} // namespace

// "12,15,18" gives 2, while ",12,15" gives 0 although it holds two commas.
std::int16_t count_commas(std::string_view text) {
    const std::size_t first = text.find(',');
    if (text.empty() || first == std::string_view::npos || first == 0) {
        return 0;
    }
    return static_cast<std::int16_t>(std::count(text.begin(), text.end(), ','));
}

// May be called again: once the connection is dropped, further calls answer ok. It is dropped even
// when Close fails, and that failure is still answered.
ado::Status close_interim_connection() {
    Interim_State& state = interim_state();
    if (!state.interim_connection) {
        return ado::ok;
    }
    const ado::Status status = state.interim_connection->Close();
    state.interim_connection.reset();
    return status;
}

// Runs the steps in a fixed order, each only while the ones before it succeeded. `mpx` is assigned
// at the very end, so after a failure the caller's text is as it was.
ado::Status write_planning_data(const std::string& mpx_path, std::string& mpx) {
    Pass pass;
    pass.mpx = !mpx_path.empty();
    // The counter lives in state that outlasts a conversion; without this a second conversion
    // would go on from the link numbers of the first.
    plan_writer_state().link_uid_counter = 0;
    if (pass.mpx) {
        pass.records.header(plan_writer_state().oem_code_page);
    }
    ado::Status status = write_project_record(pass, mpx_path);
    if (status == ado::ok && pass.mpx) {
        pass.records.resource_fields();
    }
    if (status == ado::ok) {
        // Numbering has to come before mark_object_occurrences, which copies the numbers, and
        // before write_resources, which selects by the flag set here.
        status = number_resources();
    }
    if (status == ado::ok) {
        status = mark_object_occurrences();
    }
    if (status == ado::ok) {
        status = write_resources(pass);
    }
    if (status == ado::ok) {
        status = compute_outline_and_order();
    }
    if (status == ado::ok) {
        status = resolve_branch_junctions();
    }
    if (status == ado::ok) {
        status = translate_fan_out_sync_and();
    }
    if (status == ado::ok) {
        status = translate_fan_in_sync_and();
    }
    if (status == ado::ok && pass.mpx) {
        // The field definitions have to stand in the file before the first task record, so they
        // are added just before write_tasks.
        pass.records.task_fields();
    }
    if (status == ado::ok) {
        // A null pointer tells write_tasks that no MPX file is wanted; the assignment counter
        // starts at 0 with each pass.
        status = write_tasks(pass.mpx ? &pass.records : nullptr, pass.assignment_counter);
    }
    if (status == ado::ok) {
        status = number_outlines();
    }
    if (status == ado::ok) {
        mpx = pass.records.text();
    }
    return status;
}

} // namespace fw
