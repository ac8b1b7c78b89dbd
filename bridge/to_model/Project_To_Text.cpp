/*
 * Writes one planning project as neutral text, section by section, into the output file of the
 * shared conversion state. The element counters are started first because the sections draw on
 * them, and whether the numbers ran out is checked after the scenarios but before the file is
 * closed. A failing section only marks the text as incomplete and lets the next one follow,
 * whereas a failure of the driver's own steps ends the run at once.
 */
#include "bridge/to_model/Project_To_Text.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Other_Pools.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_model/Planning_Pools.h"
#include "bridge/to_model/Scenario_Writer.h"
#include "bridge/to_model/Section_Writer.h"
#include "platform/ado/Recordset.h"

#include <algorithm>

namespace fw {
namespace {

// The two blanks at the end belong to the line and are written with it.
constexpr std::string_view header_line = "Tellum Neutral Text; Version:2.20;  ";
constexpr std::string_view default_creator = "Ferrowind version 3.0";

// A project without a row still gets the complete frame of labels, with empty values and the
// default creator, so the section has the same shape either way.
void write_summary_lines(Section_Writer& out, ado::Recordset& project) {
    const bool found = !project.Eof();
    out.line(header_line);
    out.line("Project Summary");
    if (found) {
        out.labelled("  Creator: ", project, "PROJ_PROP_AUTHOR");
        out.labelled("  Used At: ", project, "PROJ_PROP_COMPANY");
        out.labelled("  Project: ", project, "PROJ_NAME");
        out.labelled("  Date Created: ", project, "PROJ_CREATION_DATE");
        out.labelled("  Last Modified: ", project, "PROJ_LAST_SAVED");
        out.free_text(project, "  Description", "PROJ_PROP_SUBJECT", "  End  Description", true);
    } else {
        out.line("  Creator: " + std::string(default_creator));
        out.line("  Used At: ");
        out.line("  Project: ");
        out.line("  Date Created: ");
        out.line("  Last Modified: ");
        out.line("  Description");
        out.line("  End  Description");
    }
    out.line("End  Project Summary");
    out.empty_line();
}

void write_properties_lines(Section_Writer& out, ado::Recordset& project) {
    out.line("Project Properties");
    out.empty_line();
    out.line("  Property List");
    std::string body;
    // The column need not exist in the table, so it is looked for before it is read. Without it
    // the body stays empty, and one empty line is still written between the list's two frame
    // lines.
    if (has_column(project, "Qx3_PROJ_PROPERTY_LIST") == 1) {
        body = out.value(project, "Qx3_PROJ_PROPERTY_LIST").text_or_empty();
    }
    out.line(body);
    out.line("  End  Property List");
    out.line("End  Project Properties");
    out.empty_line();
}

// The first element number lies above every task's number: the task count when the TASK_UIDs
// run without gaps from 1, the largest TASK_UID when they have gaps.
ado::Status first_element_number(std::int32_t& number) {
    Conversion_State& state = conversion_state();
    std::int16_t count = 0;
    if (const ado::Status status = count_planning_tasks(count); status != ado::ok) {
        return status;
    }
    ado::Recordset largest;
    if (const ado::Status status = largest.Open(
            "SELECT MAX(TASK_UID) AS LARGEST FROM [MSP_TASKS] WHERE TASK_UID > 0 AND PROJ_ID = ?",
            {ado::Variant(state.project_id)}, state.connection, ado::adOpenStatic);
        status != ado::ok) {
        return status;
    }
    ado::Variant value;
    if (const ado::Status status = largest.get("LARGEST", value); status != ado::ok) {
        return status;
    }
    std::int32_t uid = 0;
    // MAX over no rows answers Null; uid then stays 0 and the task count alone decides.
    if (!value.is_null()) {
        if (const ado::Status status = value.to_int32(uid); status != ado::ok) {
            return status;
        }
    }
    // Three tasks with the UIDs 1, 2 and 5 give count 3 and uid 5, so the number is 5 and
    // element_number_task is 5 as well. With a count of 4 and a largest UID of 3, the number is 4
    // and element_number_task is 0.
    number = std::max<std::int32_t>(count, uid);
    state.element_number_task = uid >= count ? uid : 0;
    return largest.Close();
}

// A failure of the driver's own steps.
bool driver_failed() {
    // The answer is the constant false, so that a caller can show the failure and leave in one
    // return statement.
    show_failure();
    return false;
}

} // namespace

ado::Status start_conversion_counters() {
    Conversion_State& state = conversion_state();
    state.scenario_counter = 0;
    // A failure text left from an earlier run would make drop_text_when_numbers_ran_out throw away
    // this run's text.
    state.number_failure.clear();
    return first_element_number(state.next_element_number);
}

bool drop_text_when_numbers_ran_out() {
    Conversion_State& state = conversion_state();
    if (state.number_failure.empty()) {
        return false;
    }
    // The text would link to elements it does not hold: none is left behind.
    state.output_file.discard();
    (void)ado::raise(ado::err_overflow, state.number_failure);
    // Comes after the raise, which makes the number failure the current error for the report to
    // show.
    report_error();
    return true;
}

ado::Status write_project_summary() {
    Conversion_State& state = conversion_state();
    Section_Writer out(state.output_file);
    ado::Recordset project;
    out.open(project,
             "SELECT * FROM [MSP_PROJECTS] WHERE [PROJ_ID] = " + std::to_string(state.project_id),
             state.connection);
    // When the query could not be opened neither part is written, and finish_section answers the
    // failure.
    if (out.ok()) {
        write_summary_lines(out, project);
        write_properties_lines(out, project);
    }
    return finish_section(out);
}

bool write_planning_neutral_text() {
    Conversion_State& state = conversion_state();
    if (start_conversion_counters() != ado::ok) {
        return driver_failed();
    }
    // A section cut short by the database is shown where it happened and the next one still
    // follows; the text then answers failure but is kept for the user to read. Only a text
    // whose lines could not all be written leaves the file as it was.
    bool whole = true;
    // The call stands to the left of &&, so each section runs even when an earlier one has failed.
    // With `whole` first, the short circuit would skip all sections after a failure.
    whole = write_project_summary() == ado::ok && whole;
    whole = write_process_pool() == ado::ok && whole;
    whole = write_object_pool() == ado::ok && whole;
    whole = write_other_pools(state.connection) == ado::ok && whole;
    if (state.output_file.print("Scenario List") != ado::ok) {
        return driver_failed();
    }
    if (const ado::Status status = write_scenarios(0, "0", 1); status != ado::ok) {
        whole = false;
    }
    // Has to come before the closing frame line and close(): the text is discarded here and must
    // not be completed first.
    if (drop_text_when_numbers_ran_out()) {
        return false;
    }
    if (state.output_file.print("End  Scenario List") != ado::ok) {
        return driver_failed();
    }
    if (state.output_file.close() != ado::ok) {
        return driver_failed();
    }
    // The text is complete and closed by now, so the result of closing the connection does not
    // change the answer.
    if (state.connection) {
        (void)state.connection->Close();
    }
    state.connection.reset();
    return whole;
}

} // namespace fw
