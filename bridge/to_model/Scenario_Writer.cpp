/*
 * Writes the scenarios of a task outline by recursion. write_scenarios opens the tasks one level
 * below a parent, writes them as one scenario, then calls itself through write_decompositions for
 * the task rows, one level deeper. The first task of the scenario decides whether the header comes
 * from a SCENARIO row or is made up from a running counter. Each call has its own Section_Writer
 * and recordset, so a failure below does not stop the levels above. The calls share
 * conversion_state(), where number_failure, once set, turns every further call back at its start.
 */
#include "bridge/to_model/Scenario_Writer.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Junction_Link_Writer.h"
#include "bridge/to_model/Occurrence_Writer.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_model/Section_Writer.h"
#include "bridge/to_model/Working_Lists.h"
#include "platform/ado/Recordset.h"

namespace fw {
namespace {

// The values are bound in the order of the '?' marks: level, project, pattern. Level 3 with parent
// "1.2" selects "1.2.1" and "1.2.7" but not "1.3.1"; for the top outline "0" the pattern is left
// out.
void open_level(Section_Writer& out, ado::Recordset& tasks, const std::string& parent_outline,
                std::int32_t level) {
    const Conversion_State& state = conversion_state();
    std::string sql = "SELECT * FROM [MSP_TASKS] WHERE TASK_UID > 0 AND TASK_OUTLINE_LEVEL = ? "
                      "AND [PROJ_ID] = ?";
    std::vector<ado::Variant> parameters{ado::Variant(level), ado::Variant(state.project_id)};
    if (parent_outline != "0") {
        sql += " AND Task_Outline_Num Like ? ESCAPE '\\'";
        parameters.emplace_back(outline_like_pattern(parent_outline));
    }
    out.open(tasks, sql, std::move(parameters), state.connection);
}

// The model scenario number of the current task: its Qx3_SCENARIO_HEX when positive, else 0.
std::int32_t model_scenario(Section_Writer& out, ado::Recordset& task) {
    if (has_column(task, "Qx3_SCENARIO_HEX") != 1) {
        return 0;
    }
    const ado::Variant read = out.value(task, "Qx3_SCENARIO_HEX");
    bool above = false;
    std::int32_t number = 0;
    // A failure gives 0 as well, so write_scenario tests out.ok() before it takes 0 to mean that
    // the task has no model scenario. A positive number beyond 32 bits is such a failure.
    if (!out.check(read.greater_than_zero(above)) || !above || !out.check(read.to_int32(number))) {
        return 0;
    }
    return number;
}

// With a row, a Null column still gets an empty line inside the block; without one the block is
// just its opening and closing lines.
void text_block(Section_Writer& out, ado::Recordset* row, const char* open, const char* column,
                const char* close) {
    if (row != nullptr) {
        out.free_text(*row, open, column, close, true);
        return;
    }
    out.line(open);
    out.line(close);
}

// The blocks both headers share; the interim one fills them from the SCENARIO row.
void header_blocks(Section_Writer& out, ado::Recordset* row) {
    text_block(out, row, "  Purpose", "Purpose", "  End  Purpose");
    text_block(out, row, "  Viewpoint", "Viewpoint", "  End  Viewpoint");
    text_block(out, row, "  Context", "Context", "  End  Context");
    text_block(out, row, "  Description", "Description", "  End  Description");
    out.line("  Elaboration");
    text_block(out, row, "    Object Occurrence List", "Object_Occ_List",
               "    End  Object Occurrence List");
    text_block(out, row, "    Fact List", "Fact_List", "    End  Fact List");
    text_block(out, row, "    Constraint List", "Constraint_List", "    End  Constraint List");
    out.line("  End  Elaboration");
    text_block(out, row, "  Note List", "Note_List", "  End  Note List");
    text_block(out, row, "  Source List", "Source_List", "  End  Source List");
    out.empty_line();
}

void write_interim_header(Section_Writer& out, std::int32_t scenario) {
    const Conversion_State& state = conversion_state();
    ado::Recordset row;
    out.open(row, "SELECT * from SCENARIO where Num = ? AND Msp_ProjID = ?",
             {ado::Variant(scenario), ado::Variant(state.project_id)}, state.connection);
    out.labelled("Scenario  ", row, "Num");
    out.labelled_or(row, "  Name:  ", "Name", "Scenario 1");
    const ado::Variant parent = out.value(row, "Parent_Num");
    // Null and 0 both mean no parent; a value that to_int32 refuses ends the section.
    std::int32_t parent_number = 0;
    if (out.ok() && !parent.is_null() && out.check(parent.to_int32(parent_number)) &&
        parent_number != 0) {
        out.labelled("  Parent:  Process  #", parent);
        // A decomposition the return trip made has no type yet: the one every scenario here has.
        out.labelled_or(row, "  Type:  ", "Type", "Role View");
        out.labelled("  Creator:  ", row, "Creator");
    }
    const ado::Variant id = out.value(row, "ID");
    std::string id_text;
    // A scenario the return trip made for a new summary task has no ID yet: it reads as 1.
    if (out.ok() && (id.is_null() || out.check(id.to_text(id_text)))) {
        out.line("  ID  " + (id_text.empty() || id_text == "0" ? std::string("1") : id_text));
    }
    out.labelled_or(row, "  Revision Number  ", "Revision_Number", "1");
    out.labelled_or(row, "  Review Status:  ", "Review_Status", "Working");
    out.labelled("  Date Created:  ", row, "Date_Created");
    out.labelled("  Last Modified:  ", row, "Last_Modified");
    header_blocks(out, &row);
}

// write_scenario has already raised the counter, and does so for scenarios with a stored header
// too, so made-up numbers can have gaps: a counter of 2 before write_scenario gives "Scenario  3"
// and the name "Scenario #3".
void write_made_up_header(Section_Writer& out, const std::string& parent_outline,
                          std::int32_t parent_task) {
    const std::string counter = std::to_string(conversion_state().scenario_counter);
    out.line("Scenario  " + counter);
    out.line("  Name:  Scenario #" + counter);
    if (parent_outline != "0") {
        out.line("  Parent:  Process  #" + std::to_string(parent_task));
    }
    out.line("  Type:  Role View");
    out.line("  Creator:  ");
    out.line("  ID  1");
    out.line("  Revision Number  1");
    out.line("  Review Status:  Working");
    out.line("  Date Created:  ");
    out.line("  Last Modified:  ");
    header_blocks(out, nullptr);
}

// Moves to the scenario's first task; false when no row lies directly below the parent.
bool find_first_task(Section_Writer& out, ado::Recordset& tasks,
                     const std::string& parent_outline) {
    if (parent_outline == "0") {
        return true;
    }
    while (out.ok() && !tasks.Eof()) {
        if (parent_outline_of(out.value(tasks, "TASK_OUTLINE_NUM").text_or_empty()) ==
            parent_outline) {
            // A failed read yields empty text, which must not pass for a match.
            return out.ok();
        }
        out.check(tasks.MoveNext());
    }
    return false;
}

// The cursor must stand on the scenario's first task, since model_scenario reads it there. The
// occurrences come before the junction and link lists because the same Working_Lists object passes
// from the first to the other two.
void write_scenario(Section_Writer& out, ado::Recordset& tasks, const std::string& parent_outline,
                    std::int32_t parent_task) {
    Conversion_State& state = conversion_state();
    ++state.scenario_counter;
    const std::int32_t scenario = model_scenario(out, tasks);
    if (!out.ok()) {
        return;
    }
    if (scenario > 0) {
        write_interim_header(out, scenario);
    } else {
        write_made_up_header(out, parent_outline, parent_task);
    }
    Working_Lists lists;
    write_process_occurrences(out, tasks, parent_outline, lists);
    if (!state.number_failure.empty()) {
        // A list whose numbers ran out would link to numbers no element has: nothing more is
        // written, and the driver drops the text.
        out.check(ado::raise(ado::err_overflow, state.number_failure));
    }
    if (out.ok()) {
        out.check(tasks.MoveLast());
        out.check(tasks.MoveFirst());
    }
    write_junction_list(out, scenario, lists);
    write_link_list(out, scenario, lists);
    // A made-up scenario has no model number by which to look up referents.
    if (scenario > 0) {
        write_referent_list(out, scenario);
    }
    out.line("End  Scenario");
    out.empty_line();
}

// Every row of the level, with or without subtasks, in the database's order.
ado::Status write_decompositions(Section_Writer& out, ado::Recordset& tasks, std::int32_t level) {
    ado::Status below = ado::ok;
    // Rewinding here makes the walk independent of where write_scenario left the cursor. After a
    // failed scenario the loop does not start, so nothing below it is written.
    out.check(tasks.MoveFirst());
    while (out.ok() && !tasks.Eof()) {
        const std::int32_t task = out.number(tasks, "TASK_UID");
        std::string outline;
        if (out.ok() && out.check(out.value(tasks, "TASK_OUTLINE_NUM").to_text(outline))) {
            // The status is kept aside and not given to out.check, so the next task still gets its
            // turn; for the results ok, overflow, ok the answer is overflow. A task without
            // subtasks finds no rows one level down, which ends the recursion.
            const ado::Status status = write_scenarios(task, outline, level + 1);
            if (below == ado::ok) {
                below = status;
            }
        }
        out.check(tasks.MoveNext());
    }
    return below;
}

} // namespace

// The closing ".%" is added after the escaping so that its '%' stays a wildcard: "1_2" becomes
// "1\_2.%". The escape character must match the ESCAPE clause in open_level.
std::string outline_like_pattern(const std::string& outline) {
    std::string pattern;
    for (const char c : outline) {
        if (c == '%' || c == '_' || c == '\\') {
            pattern += '\\';
        }
        pattern += c;
    }
    return pattern + ".%";
}

ado::Status write_scenarios(std::int32_t parent_task, const std::string& parent_outline,
                            std::int32_t level) {
    if (!conversion_state().number_failure.empty()) {
        return ado::err_overflow;
    }
    Section_Writer out(conversion_state().output_file);
    ado::Recordset tasks;
    open_level(out, tasks, parent_outline, level);
    ado::Status below = ado::ok;
    // RecordCount gives a real count because Section_Writer::open asks for a static cursor; a
    // forward-only one would answer -1.
    if (out.ok() && tasks.RecordCount() >= 1 && find_first_task(out, tasks, parent_outline)) {
        write_scenario(out, tasks, parent_outline, parent_task);
        below = write_decompositions(out, tasks, level);
    }
    if (tasks.is_open()) {
        (void)tasks.Close();
    }
    const ado::Status own = finish_section(out);
    return own != ado::ok ? own : below;
}

} // namespace fw
