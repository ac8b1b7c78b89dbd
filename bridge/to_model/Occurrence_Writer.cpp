/*
 * Writes the process occurrences of one scenario from an open set of task rows and collects the
 * junctions and links between them. A row that belongs to the wanted parent takes one of two
 * forms: with a process number above zero it is written from its stored values and object rows,
 * otherwise as a bare block numbered by TASK_UID. The same pass fills lists.scenario_tasks and
 * adds the fan-in and fan-out junctions; the single links are then made from that list. Failures
 * gather in the Section_Writer, whose ok() ends the loops. conversion_state() supplies the
 * connection and the project id.
 */
#include "bridge/to_model/Occurrence_Writer.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_model/Planning_Links.h"
#include "bridge/to_model/Section_Writer.h"
#include "bridge/to_model/Working_Lists.h"
#include "platform/ado/Recordset.h"

namespace fw {
namespace {

bool column_above_zero(Section_Writer& out, ado::Recordset& set, const char* column) {
    // A set without the column counts as not above zero, so its absence is no error and the task
    // takes the made-up form.
    if (has_column(set, column) != 1) {
        return false;
    }
    const ado::Variant read = out.value(set, column);
    bool above = false;
    // A failed read or comparison also answers false, with the failure kept in out.
    return out.ok() && out.check(read.greater_than_zero(above)) && above;
}

// The resource made from the model object, first row; the set stays open for the caller.
void open_resource(Section_Writer& out, ado::Recordset& resource, const ado::Variant& object) {
    const Conversion_State& state = conversion_state();
    out.open(resource, "Select * from MSP_RESOURCES where Qx3_OBJ_HEX = ? and Proj_ID = ?",
             {object, ado::Variant(state.project_id)}, state.connection);
}

bool resource_kind_is(Section_Writer& out, ado::Recordset& resource, const char* kind) {
    // The failure test precedes Eof because the query may not have opened. A missing row, a Null
    // type and a type in other letter case all answer false.
    if (!out.ok() || resource.Eof()) {
        return false;
    }
    const ado::Variant read = out.value(resource, "Qx3_OBJ_Kalvex_Type");
    return out.ok() && !read.is_null() && read.text_or_empty() == kind;
}

// The task's scenario and occurrence numbers as the interim rows hold them. A Null fails the
// scenario, as a query lacking its value would.
std::vector<ado::Variant> occurrence_keys(Section_Writer& out, ado::Recordset& task) {
    // The order scenario, occurrence, project must match the question marks of the queries that
    // take these keys: Scenario_Num, Activity_Num, Msp_ProjID.
    std::vector<ado::Variant> keys;
    for (const char* column : {"Qx3_SCENARIO_HEX", "Qx3_PROCOCC_HEX"}) {
        const ado::Variant read = out.value(task, column);
        std::int32_t number = 0;
        out.check(read.to_int32(number));
        keys.emplace_back(number);
    }
    keys.emplace_back(conversion_state().project_id);
    return keys;
}

// Builds the rule in two steps: the stored Labor_Rule of a decomposed activity, then one term per
// shared resource that the project brought back. When neither step finds anything the result is
// empty text.
std::string labour_rule(Section_Writer& out, ado::Recordset& task, ado::Recordset& occurrence) {
    const Conversion_State& state = conversion_state();
    std::string rule;
    ado::Recordset decomposition;
    out.open(decomposition, "Select * from Scenario where Parent_Num = ? and Msp_ProjID = ?",
             {out.value(occurrence, "Activity_Num"), ado::Variant(state.project_id)},
             state.connection);
    // A row here means that some scenario has this activity as its parent. Without one the stored
    // rule is passed over, even when it holds text.
    if (out.ok() && !decomposition.Eof()) {
        const ado::Variant kept = out.value(occurrence, "Labor_Rule");
        if (!kept.is_null() && kept.text_or_empty() != "None") {
            rule = kept.text_or_empty();
        }
    }
    ado::Recordset returned;
    out.open(returned,
             "Select * from Object_in_Activity_in_Scenario where Scenario_Num = ? and "
             "Activity_Num = ? and Brought_from_Project = 1 and Msp_ProjID = ?",
             occurrence_keys(out, task), state.connection);
    while (out.ok() && !returned.Eof()) {
        ado::Recordset resource;
        open_resource(out, resource, out.value(returned, "Object_Occ_Num"));
        // Resources of another kind are skipped. Alias Welder with Qty 2 gives Welder#2; after a
        // kept rule Crane#1 the result is "Crane#1 AND Welder#2".
        if (resource_kind_is(out, resource, "Shared Resource")) {
            const std::string term = out.value(resource, "Qx3_OBJ_Alias").text_or_empty() + "#" +
                                     out.value(returned, "Qty").text_or_empty();
            rule = rule.empty() ? term : rule + " AND " + term;
        }
        out.check(returned.MoveNext());
    }
    return rule;
}

// Needs both rows: the cycle time belongs to the task, while the labor rule starts from the object
// row. A Null duration is written as 1.0.
void write_entity_text(Section_Writer& out, ado::Recordset& task, ado::Recordset& occurrence) {
    out.line("Sim_Entity");
    const ado::Variant duration = out.value(task, "Qx3_PROCOCC_DURATION");
    out.line(duration.is_null() ? std::string("Cycle-Time:  1.0")
                                : "Cycle-Time:  " + duration.text_or_empty());
    out.line("Labor-Rule:  " + labour_rule(out, task, occurrence));
    out.line("End  Sim_Entity");
}

// Writes the same frame for an object of whatever kind and fills the glossary for an "Entity"
// alone. The set must stay on its row until the block ends, because the labor rule reads
// Activity_Num and Labor_Rule from it.
void write_object_occurrences(Section_Writer& out, ado::Recordset& task) {
    ado::Recordset occurrences;
    out.open(occurrences,
             "Select * from Object_in_Activity_in_Scenario where Scenario_Num = ? and "
             "Activity_Num = ? and Msp_ProjID = ?",
             occurrence_keys(out, task), conversion_state().connection);
    while (out.ok() && !occurrences.Eof()) {
        out.labelled("        Object-Occurrence  ", occurrences, "Object_Occ_Num");
        out.empty_line();
        out.line("          Property List");
        out.line("            Property");
        out.line("              Name:  @Simulation Information");
        out.line("              Glossary");
        ado::Recordset resource;
        open_resource(out, resource, out.value(occurrences, "Object_Occ_Num"));
        if (resource_kind_is(out, resource, "Entity")) {
            write_entity_text(out, task, occurrences);
        }
        out.line("              End  Glossary");
        out.line("            End  Property");
        out.line("          End  Property List");
        out.line("        End  Object-Occurrence");
        out.check(occurrences.MoveNext());
    }
}

// Takes the heading numbers from the task's stored process and occurrence columns and fills the
// object, fact and constraint lists between their frame lines.
void write_kept_occurrence(Section_Writer& out, ado::Recordset& task) {
    out.line("  Process  " + out.value(task, "Qx3_PROC_HEX").text_or_empty() + "  #" +
             out.value(task, "Qx3_PROCOCC_HEX").text_or_empty());
    out.labelled("    Name:  ", task, "TASK_NAME");
    out.labelled("    ID:  ", task, "TASK_UID");
    out.labelled("    IDEF0 Ref:  ", task, "Qx3_PROCOCC_REF");
    out.labelled("    User Placement Column:  ", task, "Qx3_PROCOCC_COLUMN");
    out.labelled("    User Placement ROW:  ", task, "Qx3_PROCOCC_ROW");
    out.line("    Elaboration");
    out.line("      Object Occurrence List");
    write_object_occurrences(out, task);
    out.line("      End  Object Occurrence List");
    out.line("      Fact List");
    out.value_line(task, "Qx3_PROCOCC_FACT_LIST");
    out.line("      End  Fact List");
    out.line("      Constraint List");
    out.value_line(task, "Qx3_PROCOCC_Constraint_LIST");
    out.line("      End  Constraint List");
    out.line("    End  Elaboration");
    out.line("  End  Process ");
}

// A task without a stored process has no numbers of its own, so its uid serves as both process and
// occurrence number: uid 17 gives "Process  17  #17". The three lists stay empty, but their frame
// lines are still written.
void write_made_up_occurrence(Section_Writer& out, ado::Recordset& task) {
    const std::string uid = out.value(task, "TASK_UID").text_or_empty();
    out.line("  Process  " + uid + "  #" + uid);
    out.labelled("  Name:  ", task, "TASK_NAME");
    for (const char* text :
         {"    ID:  1", "    IDEF0 Ref:  ", "    Elaboration", "      Object Occurrence List",
          "      End  Object Occurrence List", "      Fact List", "      End  Fact List",
          "      Constraint List", "      End  Constraint List", "    End  Elaboration",
          "  End  Process "}) {
        out.line(text);
    }
}

void write_process_occurrence(Section_Writer& out, ado::Recordset& task) {
    out.empty_line();
    // A Qx3_PROC_HEX of 5 leads to the stored form, 0 or a missing column to the made-up one.
    if (column_above_zero(out, task, "Qx3_PROC_HEX")) {
        write_kept_occurrence(out, task);
    } else {
        write_made_up_occurrence(out, task);
    }
}

bool belongs(Section_Writer& out, ado::Recordset& task, const std::string& parent_outline) {
    // The parent "0" skips the outline test, so a task at any depth belongs and its outline number
    // is not even read.
    if (parent_outline == "0") {
        return true;
    }
    const std::string outline = out.value(task, "TASK_OUTLINE_NUM").text_or_empty();
    return out.ok() && parent_outline_of(outline) == parent_outline;
}

} // namespace

std::string parent_outline_of(const std::string& outline) {
    // Searching from the end drops just the last level: in "12.4.10" the point is found at index
    // 4, and the first four characters "12.4" remain.
    const std::size_t point = outline.rfind('.');
    return point == std::string::npos ? outline : outline.substr(0, point);
}

void write_process_occurrences(Section_Writer& out, ado::Recordset& tasks,
                               const std::string& parent_outline, Working_Lists& lists) {
    // Puts the set on its first row wherever the caller left it. If either move fails, the
    // function returns with nothing written and lists unchanged.
    if (!out.check(tasks.MoveLast()) || !out.check(tasks.MoveFirst())) {
        return;
    }
    out.line("Process Occurrence List");
    while (out.ok() && !tasks.Eof()) {
        if (belongs(out, tasks, parent_outline)) {
            write_process_occurrence(out, tasks);
            const std::int32_t uid = out.number(tasks, "TASK_UID");
            // A uid that could not be read must not enter the list, since links are made from its
            // entries below.
            if (out.ok()) {
                lists.scenario_tasks.push_back(uid);
            }
            add_fan_in_junction(out, uid, lists);
            add_fan_out_junction(out, uid, lists);
        }
        out.check(tasks.MoveNext());
    }
    out.line("End  Process Occurrence List");
    // Waits for the end of the pass, when the scenario's tasks are all listed. The pass appends to
    // the list without clearing it, so the caller must not hand in one that still holds another
    // scenario's tasks, or those would be linked here too.
    for (const std::int32_t task : lists.scenario_tasks) {
        if (!out.ok()) {
            return;
        }
        add_single_link(out, task, lists);
    }
    // These two steps take no task but work on lists as a whole, so they run once, after the steps
    // made per task.
    add_start_to_start_junctions(out, lists);
    analyse_finish_to_finish_links(out, lists);
}

} // namespace fw
