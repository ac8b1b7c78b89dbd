/*
 * Turns the Scenario rows of the current project into text blocks made of header lines, process
 * occurrences, junctions, referents and links. write_scenario_list runs the query, walks the rows
 * and hands each row's number to the helpers that write the stored lists. One Section_Writer
 * carries the output and the first failure through all these steps, so the plain line calls need
 * no test of their own. A failure ends the loop after the current row, and finish_section reports
 * it at the end.
 */
#include "bridge/to_model/Scenario_List_Writer.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Junction_Link_Writer.h"
#include "bridge/to_model/Occurrence_List_Writer.h"
#include "bridge/to_model/Section_Writer.h"
#include "platform/ado/Recordset.h"

namespace fw {
namespace {

// Null, empty and 0 all count as 0.
bool is_zero(const ado::Variant& value) {
    double number = 0;
    // Text that to_double cannot read is not zero, so an ID such as "A7" is kept as it is.
    return value.is_null() || value.text_or_empty().empty() ||
           (value.to_double(number) == ado::ok && number == 0);
}

} // namespace

void write_scenario_header(Section_Writer& out, ado::Recordset& scenario) {
    out.labelled("Scenario  ", scenario, "Num");
    out.labelled_or(scenario, "  Name:  ", "Name", "Scenario 1");
    const ado::Variant parent = out.value(scenario, "Parent_Num");
    // Parent, type and creator go together: a scenario with no parent number gets none of the
    // three lines.
    if (out.ok() && !is_zero(parent)) {
        out.labelled("  Parent:  Process  #", parent);
        out.line("  Type:  Role View");
        out.line("  Creator:  ");
    }
    const ado::Variant id = out.value(scenario, "ID");
    out.labelled("  ID  ", is_zero(id) ? ado::Variant(std::string("1")) : id);
    out.labelled_or(scenario, "  Revision Number  ", "Revision_Number", "1");
    out.labelled_or(scenario, "  Review Status:  ", "Review_Status", "Working");
    out.labelled("  Date Created:  ", scenario, "Date_Created");
    out.labelled("  Last Modified:  ", scenario, "Last_Modified");
    // The last argument is false, so a Null purpose leaves nothing between the opening and closing
    // lines, while an empty one still gets a line.
    out.free_text(scenario, "  Purpose", "Purpose", "  End  Purpose", false);
    out.free_text(scenario, "  Viewpoint", "Viewpoint", "  End  Viewpoint", false);
    out.free_text(scenario, "  Context", "Context", "  End  Context", false);
    out.free_text(scenario, "  Description", "Description", "  End  Description", false);
    out.line("  Elaboration");
    out.kept_block(scenario, "    Object Occurrence List", "Object_Occ_List",
                   "    End  Object Occurrence List");
    out.kept_block(scenario, "    Fact List", "Fact_List", "    End  Fact List");
    out.kept_block(scenario, "    Constraint List", "Constraint_List", "    End  Constraint List");
    out.line("  End  Elaboration");
    out.kept_block(scenario, "  Note List", "Note_List", "  End  Note List");
    out.kept_block(scenario, "  Source List", "Source_List", "  End  Source List");
    out.empty_line();
}

ado::Status write_scenario_list(const ado::Connection_Ref& connection) {
    Section_Writer out(conversion_state().output_file);
    Scenario_Task_Spans task_spans;
    ado::Recordset scenarios;
    out.open(scenarios, "SELECT * FROM Scenario WHERE Msp_ProjID = ?",
             {ado::Variant(conversion_state().project_id)}, connection);
    out.line("Scenario List");
    out.empty_line();
    while (out.ok() && !scenarios.Eof()) {
        write_scenario_header(out, scenarios);
        const ado::Variant num = out.value(scenarios, "Num");
        std::int16_t scenario = 0;
        // The stored lists are written for a 16-bit number, so Null or a value such as 40000 fails
        // here with its text in the message. Otherwise scenario would stay 0 and the calls below
        // would run for scenario 0.
        if (out.ok() && (num.is_null() || num.to_int16(scenario) != ado::ok)) {
            out.check(ado::raise(
                ado::err_overflow,
                "A scenario of project " + std::to_string(conversion_state().project_id) +
                    " has no number from -32768 to 32767 (\"" + num.text_or_empty() + "\")."));
        }
        if (out.ok()) {
            write_process_occurrence_list(out, scenario, connection, task_spans);
        }
        out.line("Junction List");
        if (out.ok()) {
            write_stored_junctions(out, scenario);
        }
        out.line("End  Junction List");
        out.empty_line();
        out.kept_block(scenarios, "Referent List", "Referent_List", "End  Referent List");
        out.empty_line();
        out.line("Link List");
        if (out.ok()) {
            write_stored_links(out, scenario);
        }
        out.line("End  Link List");
        const ado::Variant rightmost = out.value(scenarios, "Decomp_rightmost");
        if (out.ok() && !rightmost.is_null()) {
            out.labelled("Decomp-rightmost:  ", rightmost);
        }
        out.line("End  Scenario");
        // After a failure the cursor still moves, but check keeps the first failure and the loop
        // test ends the walk.
        out.check(scenarios.MoveNext());
    }
    out.line("End  Scenario List");
    out.empty_line();
    return finish_section(out);
}

} // namespace fw
