/*
 * Writes the process occurrences of one scenario as nested text blocks, reading the planning
 * tables as it goes. Control runs from write_process_occurrence_list to one block per task row and
 * from there to one block per object row; an object of type "Entity" needs further queries for its
 * labor rule. The functions share one Section_Writer, whose ok() is tested before a row is read,
 * so a failure ends the loops. The project id comes from conversion_state() and must be set before
 * the first call. Scenario_Task_Spans outlives a single call, so one pass over the tasks can serve
 * several scenarios.
 */
#include "bridge/to_model/Occurrence_List_Writer.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Section_Writer.h"
#include "platform/ado/Recordset.h"

#include <algorithm>
#include <limits>

namespace fw {
namespace {

// Reads the project id at the time of the call, so a query follows whatever project
// conversion_state() holds at that moment.
ado::Variant project() {
    return ado::Variant(conversion_state().project_id);
}

// The object's MSP_RESOURCES row value of `column` (a column name of this file's own), Null
// without a row. Only that column is read: the row is wide and this runs for every object of
// every occurrence.
ado::Variant resource_value(Section_Writer& out, const ado::Variant& object,
                            std::string_view column, const ado::Connection_Ref& connection) {
    ado::Recordset resource;
    // A column name cannot be bound as a parameter, so it is joined into the text, while object
    // and project are bound. Callers must therefore pass a fixed name, as the literals below do.
    out.open(resource,
             "Select " + std::string(column) +
                 " from MSP_RESOURCES where Qx3_OBJ_HEX = ? and Proj_ID = ?",
             {object, project()}, connection);
    // Null stands for a missing row and for a failed query alike. The failure stays in out, so a
    // caller that must tell the two apart tests out.ok().
    if (!out.ok() || resource.Eof()) {
        return ado::Variant::null();
    }
    return out.value(resource, column);
}

// The kept rule of a decomposed occurrence, then every shared resource the plan assigned to
// the occurrence as alias#quantity, joined by " AND ".
std::string labor_rule(Section_Writer& out, ado::Recordset& row, std::int16_t scenario,
                       std::int16_t occurrence, const ado::Connection_Ref& connection) {
    std::string rule;
    const ado::Variant activity = out.value(row, "Activity_Num");
    const ado::Variant kept = out.value(row, "Labor_Rule");
    ado::Recordset decomposition;
    out.open(decomposition, "Select * from Scenario where Parent_Num = ? and Msp_ProjID = ?",
             {activity, project()}, connection);
    // The kept rule counts only when some scenario has this activity as its parent, and the text
    // "None" is treated like Null. Otherwise the rule starts empty and comes from the assigned
    // resources alone.
    if (out.ok() && !decomposition.Eof() && !kept.is_null() && kept.text_or_empty() != "None") {
        rule = kept.text_or_empty();
    }
    ado::Recordset assigned;
    out.open(assigned,
             "Select * from Object_in_Activity_in_Scenario where Scenario_Num = ? and "
             "Activity_Num = ? and Brought_from_Project = 1 and Msp_ProjID = ?",
             {ado::Variant(scenario), ado::Variant(occurrence), project()}, connection);
    while (out.ok() && !assigned.Eof()) {
        const ado::Variant object = out.value(assigned, "Object_Occ_Num");
        const ado::Variant quantity = out.value(assigned, "Qty");
        // The type is read first, so the second query for the alias runs just for shared
        // resources; an object of another type adds no term.
        if (resource_value(out, object, "Qx3_OBJ_Kalvex_Type", connection).text_or_empty() ==
            "Shared Resource") {
            const std::string term =
                resource_value(out, object, "Qx3_OBJ_Alias", connection).text_or_empty() + "#" +
                quantity.text_or_empty();
            // The joiner goes in only when something precedes the term: a kept rule A#1 with
            // resources B at 2 and C at 1 gives "A#1 AND B#2 AND C#1", without the kept rule "B#2
            // AND C#1".
            rule += rule.empty() ? term : " AND " + term;
        }
        out.check(assigned.MoveNext());
    }
    return rule;
}

// Writes one object block. The property and glossary frame does not depend on the object; the
// Sim_Entity lines inside it depend on the type found in MSP_RESOURCES.
void write_object_occurrence(Section_Writer& out, ado::Recordset& row, std::int16_t scenario,
                             std::int16_t occurrence, const std::optional<std::string>& duration,
                             const ado::Connection_Ref& connection) {
    const ado::Variant object = out.value(row, "Object_Occ_Num");
    out.labelled("        Object-Occurrence  ", object);
    out.empty_line();
    out.line("          Property List");
    out.line("            Property");
    out.line("              Name:  @Simulation Information");
    out.line("              Glossary");
    const ado::Variant type = resource_value(out, object, "Qx3_OBJ_Kalvex_Type", connection);
    // An object without a resource row has a Null type here, which leaves its glossary empty.
    if (out.ok() && !type.is_null() && type.text_or_empty() == "Entity") {
        out.line("Sim_Entity");
        // A missing duration becomes 1.0, while one that is present is passed on as its text, even
        // if that text is empty.
        out.labelled("Cycle-Time:  ", ado::Variant(duration.value_or("1.0")));
        out.labelled("Labor-Rule:  ",
                     ado::Variant(labor_rule(out, row, scenario, occurrence, connection)));
        out.line("End  Sim_Entity");
    }
    out.line("              End  Glossary");
    out.line("            End  Property");
    out.line("          End  Property List");
    out.line("        End  Object-Occurrence");
}

// Drops the whole line, label included, when the value is Null, so a task without a stored column
// or row has no placement line for it.
void optional_line(Section_Writer& out, ado::Recordset& task, const char* label,
                   const char* column) {
    const ado::Variant value = out.value(task, column);
    if (out.ok() && !value.is_null()) {
        out.labelled(label, value);
    }
}

void write_occurrence(Section_Writer& out, ado::Recordset& task, std::int16_t scenario,
                      const ado::Connection_Ref& connection) {
    out.empty_line();
    const ado::Variant process = out.value(task, "Qx3_PROC_HEX");
    const ado::Variant number = out.value(task, "Qx3_PROCOCC_HEX");
    out.line("  Process  " + out.text(process) + "  #" + out.text(number));
    out.labelled("    Name:  ", task, "TASK_Name");
    const ado::Variant id = out.value(task, "Qx3_PROCOCC_ID");
    // A Null ID is replaced by the text 1, so the line carries a value even then.
    out.labelled("    ID:  ", id.is_null() ? ado::Variant(std::string("1")) : id);
    out.labelled("    IDEF0 Ref:  ", task, "Qx3_PROCOCC_Ref");
    optional_line(out, task, "    User Placement Column:  ", "Qx3_PROCOCC_Column");
    optional_line(out, task, "    User Placement Row:  ", "Qx3_PROCOCC_Row");
    out.line("    Elaboration");
    out.line("      Object Occurrence List");
    std::int16_t occurrence = 0;
    // The object queries need the number as an int16. When it does not convert, occurrence keeps
    // its 0, and the out.ok() test further down stops that 0 from being looked up. Testing
    // out.ok() here first keeps an earlier failure from being followed by this message.
    if (out.ok() && number.to_int16(occurrence) != ado::ok) {
        out.check(ado::raise(ado::err_overflow, "The process occurrence number \"" +
                                                    number.text_or_empty() + "\" of scenario " +
                                                    std::to_string(scenario) +
                                                    " is no number from -32768 to 32767."));
    }
    // A Null duration travels on as nullopt and not as empty text, so that the Sim_Entity block
    // can tell the two apart and write its default for Null alone.
    const ado::Variant duration = out.value(task, "Qx3_PROCOCC_Duration");
    if (out.ok()) {
        write_object_occurrences(out, scenario, occurrence,
                                 duration.is_null()
                                     ? std::nullopt
                                     : std::optional<std::string>(duration.text_or_empty()),
                                 connection);
    }
    out.line("      End  Object Occurrence List");
    out.kept_block(task, "      Fact List", "Qx3_PROCOCC_Fact_List", "      End  Fact List");
    out.kept_block(task, "      Constraint List", "Qx3_PROCOCC_Constraint_List",
                   "      End  Constraint List");
    out.line("    End  Elaboration");
    out.line("  End  Process ");
}

} // namespace

// Answers from the map while kept_ reports it current for this connection and project; otherwise
// one pass reads the spans of all scenarios, not just the one asked for.
ado::Status Scenario_Task_Spans::span(Section_Writer& out, std::int16_t scenario,
                                      const ado::Connection_Ref& connection, Span& answer) {
    if (!kept_.current(connection, conversion_state().project_id)) {
        // Both are cleared before the query. Should the pass fail halfway, kept_ is left unmarked
        // and the next call reads again instead of answering from part of the spans.
        kept_.forget();
        spans_.clear();
        // The column is INTEGER: a stored value equals a bound int16 only when it is stored as
        // an integer of that value.
        ado::Recordset rows;
        out.open(rows,
                 "SELECT rowid AS Task_Row, Qx3_Scenario_HEX FROM MSP_TASKS WHERE Proj_ID = ? "
                 "AND typeof(Qx3_Scenario_HEX) = 'integer' AND "
                 "Qx3_Scenario_HEX BETWEEN -32768 AND 32767",
                 {project()}, connection);
        while (out.ok() && !rows.Eof()) {
            double row = 0;
            std::int32_t number = 0;
            // Row ids are held as double, which is exact for whole numbers up to 2 to the power of
            // 53.
            if (out.check(out.value(rows, "Task_Row").to_double(row)) &&
                out.check(out.value(rows, "Qx3_Scenario_HEX").to_int32(number))) {
                // The query lets through -32768 to 32767, so the cast loses nothing. A scenario's
                // first row sets both ends and later rows widen them: rows 12, 7 and 30 give 12 to
                // 12, then 7 to 12, then 7 to 30. No row order is assumed.
                const auto [at, added] =
                    spans_.try_emplace(static_cast<std::int16_t>(number), row, row);
                if (!added) {
                    at->second.first = std::min(at->second.first, row);
                    at->second.second = std::max(at->second.second, row);
                }
            }
            out.check(rows.MoveNext());
        }
        if (!out.ok()) {
            return out.status();
        }
        // Reached only after the whole pass succeeded, so a marked map is a complete one.
        kept_.read(connection, conversion_state().project_id);
    }
    const auto found = spans_.find(scenario);
    // BETWEEN 1 AND 0 matches no row, so a scenario without tasks gets an empty list and not an
    // error.
    answer = found == spans_.end()
                 ? Span{ado::Variant(std::int32_t{1}), ado::Variant(std::int32_t{0})}
                 : Span{ado::Variant(found->second.first), ado::Variant(found->second.second)};
    return ado::ok;
}

void write_process_occurrence_list(Section_Writer& out, std::int16_t scenario,
                                   const ado::Connection_Ref& connection,
                                   Scenario_Task_Spans& spans) {
    Scenario_Task_Spans::Span span;
    // Without a span the function returns before the opening line, leaving the failure in out for
    // the caller.
    if (!out.ok() || spans.span(out, scenario, connection, span) != ado::ok) {
        return;
    }
    // The row ids let SQLite read the scenario's rows alone instead of every task of the
    // project; the unary plus keeps it from choosing the project index instead. The project is
    // bound as an integer, so the plus changes no comparison.
    ado::Recordset tasks;
    out.open(tasks,
             "SELECT * FROM MSP_TASKS where Qx3_Scenario_HEX = ? And +Proj_ID = ? And "
             "rowid BETWEEN ? AND ?",
             {ado::Variant(scenario), project(), span.first, span.last}, connection);
    out.line("Process Occurrence List");
    // out.ok() comes first so that Eof is not asked of a set that failed to open; it also ends the
    // loop after a failed MoveNext.
    while (out.ok() && !tasks.Eof()) {
        write_occurrence(out, tasks, scenario, connection);
        out.check(tasks.MoveNext());
    }
    out.line("End  Process Occurrence List");
    out.empty_line();
}

void write_object_occurrences(Section_Writer& out, std::int16_t scenario, std::int16_t occurrence,
                              const std::optional<std::string>& duration,
                              const ado::Connection_Ref& connection) {
    // An occurrence without objects writes nothing here. The caller's task set stays on its row
    // meanwhile, because the fact and constraint lists are read from it afterwards.
    ado::Recordset rows;
    out.open(rows,
             "Select * from Object_in_Activity_in_Scenario where Scenario_Num = ? and "
             "Activity_Num = ? and Msp_ProjID = ?",
             {ado::Variant(scenario), ado::Variant(occurrence), project()}, connection);
    while (out.ok() && !rows.Eof()) {
        write_object_occurrence(out, rows, scenario, occurrence, duration, connection);
        out.check(rows.MoveNext());
    }
}

} // namespace fw
