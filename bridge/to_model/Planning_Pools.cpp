/*
 * Writes the Process Pool and the Object Pool of the model text from the planning tables MSP_TASKS
 * and MSP_RESOURCES. A row with a positive Qx3_PROC_HEX or Qx3_OBJ_HEX gets its kept model details
 * back; another row gets the same headings with mostly empty contents. Both layouts list their
 * headings in the same order, so a change to one belongs in the other. Output goes through a
 * Section_Writer on conversion_state().output_file, which also remembers a failure: the row loops
 * stop on it and finish_section gives the result.
 */
#include "bridge/to_model/Planning_Pools.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_model/Section_Writer.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Vb_Text.h"

namespace fw {
namespace {

// A text block inside an element: its opening line, the column's text, its closing line.
void block(Section_Writer& out, std::string_view open, ado::Recordset& set, std::string_view column,
           std::string_view close) {
    out.line(open);
    out.value_line(set, column);
    out.line(close);
}

// Keeps a block's opening and closing lines where there is no text to put between them, so the
// element keeps its structure.
void empty_block(Section_Writer& out, std::string_view open, std::string_view close) {
    out.line(open);
    out.line(close);
}

// A "value > 0" test on a column; false after a failure.
bool positive(Section_Writer& out, ado::Recordset& set, std::string_view column) {
    // The false after a failure looks like a plain no, so callers have to ask out.ok() before they
    // act on it.
    const ado::Variant read = out.value(set, column);
    bool answer = false;
    return out.check(read.greater_than_zero(answer)) && answer;
}

// A column's number as the query text takes it.
std::string number_of(Section_Writer& out, ado::Recordset& set, std::string_view column) {
    double number = 0;
    out.check(out.value(set, column).to_double(number));
    return vb_text::number_text(number);
}

// Joins two sources: the name and the display id come from the planning task, so changes made in
// the plan show up, while the number and the other details come from the interim row.
void write_kept_process(Section_Writer& out, ado::Recordset& task, ado::Recordset& kept) {
    // The interim row is read before anything of the task is written: without it the task
    // writes nothing.
    const std::string number = out.text(out.value(kept, "NUM"));
    if (!out.ok()) {
        return;
    }
    out.line("Process  " + number);
    out.labelled("  Name:  ", task, "TASK_NAME");
    out.labelled("  Creator:  ", kept, "CREATOR");
    out.labelled("  Date Created:  ", kept, "Date_Created");
    out.labelled("  Last Modified:  ", kept, "Last_Modified");
    out.free_text(kept, "  Glossary", "GLOSSARY", "  End  Glossary", true);
    block(out, "  Note List", kept, "Note_List", "  End  Note List");
    block(out, "  Source List", kept, "Source_List", "  End  Source List");
    block(out, "  Property List", kept, "Property_List", "  End  Property List");
    out.labelled("  ID:  ", task, "TASK_ID");
    out.labelled("  IDEF0 Ref:  ", kept, "ID");
    out.line("  Elaboration");
    block(out, "    Object Occurrence List", kept, "Object_Occ_List",
          "    End  Object Occurrence List");
    block(out, "    Fact List", kept, "Fact_List", "    End  Fact List");
    block(out, "    Constraint List", kept, "Constraint_List", "    End  Constraint List");
    out.line("  End  Elaboration");
    out.line("End  Process " + number);
    out.empty_line();
}

// TASK_UID serves as the process number here, and of the details just the name and the display id
// are filled in.
void write_planning_process(Section_Writer& out, ado::Recordset& task) {
    const std::string number = out.text(out.value(task, "TASK_UID"));
    out.line("Process  " + number);
    out.labelled("  Name:  ", task, "TASK_NAME");
    out.line("  Creator:  ");
    out.line("  Date Created:  ");
    out.line("  Last Modified:  ");
    empty_block(out, "  Glossary", "  End  Glossary");
    empty_block(out, "  Note List", "  End  Note List");
    empty_block(out, "  Source List", "  End  Source List");
    empty_block(out, "  Property List", "  End  Property List");
    // The planning task's display id is the table's second column.
    out.labelled("  ID:  ", out.value(task, 1));
    out.line("  IDEF0 Ref:  ");
    out.line("  Elaboration");
    empty_block(out, "    Object Occurrence List", "    End  Object Occurrence List");
    empty_block(out, "    Fact List", "    End  Fact List");
    empty_block(out, "    Constraint List", "    End  Constraint List");
    out.line("  End  Elaboration");
    out.line("End  Process " + number);
    out.empty_line();
}

void write_process(Section_Writer& out, ado::Recordset& task) {
    // The column test comes first, because && then keeps positive() from asking for a column the
    // table may lack. A value of 12 leads to the interim row, a 0 to the planning layout.
    const bool kept = has_column(task, "Qx3_PROC_HEX") == 1 && positive(out, task, "Qx3_PROC_HEX");
    // Without this check a failed read would count as "not kept" and go on to the planning layout.
    if (!out.ok()) {
        return;
    }
    if (!kept) {
        write_planning_process(out, task);
        return;
    }
    // The numbers are bound as the texts a query would have joined: against these INTEGER
    // columns SQLite reads a bound text as it reads the same number written into the query,
    // and one prepared statement serves every task.
    ado::Recordset interim;
    // Both keys are needed: the process number is looked up within the task's own project.
    out.open(interim, "SELECT * FROM [ACTIVITY_POOL] WHERE NUM = ? AND MSP_PROJID = ?",
             {ado::Variant(number_of(out, task, "Qx3_PROC_HEX")),
              ado::Variant(number_of(out, task, "PROJ_ID"))},
             conversion_state().connection);
    if (out.ok()) {
        write_kept_process(out, task, interim);
        (void)interim.Close();
    }
}

// The two "  Type:  " lines: the column's value, or the default when it is Null.
void type_line(Section_Writer& out, ado::Recordset& set, std::string_view column,
               std::string_view fallback) {
    // The two lines carry the same label and are told apart by order alone, the Tellum type first
    // and the Kalvex type second. The fallback stands in for Null.
    const ado::Variant read = out.value(set, column);
    if (read.is_null()) {
        out.line("  Type:  " + std::string(fallback));
    } else {
        out.labelled("  Type:  ", read);
    }
}

// The list's opening and closing lines are written even when no property follows. Null units mean
// no property, while 0 units still give one.
void write_resource_properties(Section_Writer& out, ado::Recordset& resource) {
    out.line("  Property List");
    const ado::Variant units = out.value(resource, "RES_MAX_UNITS");
    if (out.ok() && !units.is_null()) {
        double quantity = 0;
        bool shared = false;
        // Both reads have to succeed before anything of the property is written; && also skips the
        // RES_TYPE read when the units fail.
        if (out.check(units.to_double(quantity)) &&
            out.check(out.value(resource, "RES_TYPE").to_bool(shared))) {
            write_simulation_property(out, quantity, shared);
        }
    }
    out.line("  End  Property List");
}

// Unlike a process, a kept object needs no second query: its details sit in the resource row's own
// Qx3_OBJ columns. Its name and simulation property are built from the planning columns, so they
// follow the plan's current values.
void write_kept_resource(Section_Writer& out, ado::Recordset& resource) {
    const std::string number = out.text(out.value(resource, "Qx3_OBJ_HEX"));
    out.line("Object  " + number);
    out.labelled("  Name:  ", resource, "RES_NAME");
    out.labelled("  Creator:  ", resource, "Qx3_OBJ_CREATOR");
    out.labelled("  Date Created:  ", resource, "Qx3_OBJ_DATE_CREATED");
    out.labelled("  Last Modified:  ", resource, "Qx3_OBJ_LAST_MODIFIED");
    out.free_text(resource, "  Glossary", "Qx3_OBJ_GLOSSARY", "  End  Glossary", true);
    block(out, "  Note List", resource, "Qx3_OBJ_NOTE_LIST", "  End  Note List");
    block(out, "  Source List", resource, "Qx3_OBJ_SOURCE_LIST", "  End  Source List");
    write_resource_properties(out, resource);
    type_line(out, resource, "Qx3_OBJ_Tellum_Type", "Agent");
    type_line(out, resource, "Qx3_OBJ_Kalvex_Type", "Shared Resource");
    out.line("  Elaboration");
    block(out, "    Object Occurrence List", resource, "Qx3_OBJOCC_LIST",
          "    End  Object Occurrence List");
    block(out, "    Fact List", resource, "Qx3_OBJ_FACT_LIST", "    End  Fact List");
    block(out, "    Constraint List", resource, "Qx3_OBJ_CONSTRAINT_LIST",
          "    End  Constraint List");
    out.line("  End  Elaboration");
    out.line("End  Object " + number);
    out.empty_line();
}

// RES_UID serves as the object number. The two fixed type lines equal the fallbacks that the other
// two object writers pass to type_line, so a changed default has to be changed in all three.
void write_planning_resource(Section_Writer& out, ado::Recordset& resource) {
    const std::string number = out.text(out.value(resource, "RES_UID"));
    out.line("Object  " + number);
    out.labelled("  Name:  ", resource, "RES_NAME");
    out.line("  Creator:  ");
    out.line("  Date Created:  ");
    out.line("  Last Modified:  ");
    empty_block(out, "  Glossary", "  End  Glossary");
    empty_block(out, "  Note List", "  End  Note List");
    empty_block(out, "  Source List", "  End  Source List");
    write_resource_properties(out, resource);
    out.line("  Type:  Agent");
    out.line("  Type:  Shared Resource");
    out.line("  Elaboration");
    empty_block(out, "    Object Occurrence List", "    End  Object Occurrence List");
    empty_block(out, "    Fact List", "    End  Fact List");
    empty_block(out, "    Constraint List", "    End  Constraint List");
    out.line("  End  Elaboration");
    out.line("End  Object " + number);
    out.empty_line();
}

// The Object_Pool row is the single source, with no resource behind it. There are thus no units to
// build a simulation property from, and the property list stays empty.
void write_unsent_object(Section_Writer& out, ado::Recordset& object) {
    const std::string number = out.text(out.value(object, "NUM"));
    out.line("Object  " + number);
    out.labelled("  Name:  ", object, "Name");
    out.labelled("  Creator:  ", object, "Creator");
    out.labelled("  Date Created:  ", object, "DATE_CREATED");
    out.labelled("  Last Modified:  ", object, "LAST_MODIFIED");
    out.free_text(object, "  Glossary", "GLOSSARY", "  End  Glossary", true);
    empty_block(out, "  Note List", "  End  Note List");
    empty_block(out, "  Source List", "  End  Source List");
    empty_block(out, "  Property List", "  End  Property List");
    type_line(out, object, "Tellum_Type", "Agent");
    type_line(out, object, "Kalvex_Type", "Shared Resource");
    out.line("  Elaboration");
    block(out, "    Object Occurrence List", object, "OBJect_OCC_LIST",
          "    End  Object Occurrence List");
    block(out, "    Fact List", object, "FACT_LIST", "    End  Fact List");
    block(out, "    Constraint List", object, "CONSTRAINT_LIST", "    End  Constraint List");
    out.line("  End  Elaboration");
    out.line("End  Object " + number);
    out.empty_line();
}

// The model's objects that never became resources of this project.
void write_unsent_objects(Section_Writer& out) {
    Conversion_State& state = conversion_state();
    ado::Recordset objects;
    out.open(objects,
             "SELECT * FROM [Object_Pool] WHERE SEND_TO_PROJECT = 0 AND MSP_PROJID = " +
                 std::to_string(state.project_id),
             state.connection);
    // A count of 0 or less ends the work before any column is looked at. The pool's heading and
    // end line belong to the caller, so nothing is left open.
    if (!out.ok() || objects.RecordCount() <= 0) {
        return;
    }
    // The columns are the same for all rows, so one test is enough. Without a column spelled
    // exactly Num no object is written, and rows whose Num is not above 0 are passed over.
    const bool numbered = has_column(objects, "Num") == 1;
    for (; out.ok() && !objects.Eof(); out.check(objects.MoveNext())) {
        if (numbered && positive(out, objects, "Num")) {
            write_unsent_object(out, objects);
        }
    }
}

} // namespace

// A project without tasks gets no Process Pool at all rather than an empty one, since the heading
// waits until a first row is known.
ado::Status write_process_pool() {
    Conversion_State& state = conversion_state();
    Section_Writer out(state.output_file);
    ado::Recordset tasks;
    out.open(tasks,
             "SELECT * FROM [MSP_TASKS] WHERE TASK_UID > 0 AND [PROJ_ID] = " +
                 std::to_string(state.project_id),
             state.connection);
    if (!out.ok() || tasks.Eof()) {
        return finish_section(out);
    }
    out.empty_line();
    out.line("Process Pool");
    // MoveNext's status goes through out.check, so a failed move stops the loop at its next test.
    for (; out.ok() && !tasks.Eof(); out.check(tasks.MoveNext())) {
        write_process(out, tasks);
    }
    out.empty_line();
    out.line("End  Process Pool");
    return finish_section(out);
}

// Objects come from two tables: the resources first, then the model's unsent objects. Without any
// resource it returns before the heading, and the unsent objects are not looked at either.
ado::Status write_object_pool() {
    Conversion_State& state = conversion_state();
    Section_Writer out(state.output_file);
    ado::Recordset resources;
    out.open(resources,
             "SELECT * FROM [MSP_RESOURCES] WHERE RES_UID > 0 AND [PROJ_ID] = " +
                 std::to_string(state.project_id),
             state.connection);
    if (!out.ok() || resources.Eof()) {
        return finish_section(out);
    }
    bool from_model = false;
    out.empty_line();
    out.line("Object Pool");
    const bool has_kept = has_column(resources, "Qx3_OBJ_HEX") == 1;
    for (; out.ok() && !resources.Eof(); out.check(resources.MoveNext())) {
        // positive() also gives false on a failure, so the else branch asks out.ok() before it
        // takes the row as a plain resource.
        if (has_kept && positive(out, resources, "Qx3_OBJ_HEX")) {
            from_model = true;
            write_kept_resource(out, resources);
        } else if (out.ok()) {
            write_planning_resource(out, resources);
        }
    }
    // One kept resource is enough. A plan with none does not query Object_Pool here, so this step
    // does not need that table for it.
    if (from_model) {
        write_unsent_objects(out);
    }
    out.empty_line();
    out.line("End  Object Pool");
    return finish_section(out);
}

// The simulation text is the property's glossary; its lines start at the margin although the lines
// around them are indented. Quantity 3 with shared true gives a Sim_Shared part with quantity 3;
// with shared false that part is left out and the quantity is not used.
void write_simulation_property(Section_Writer& out, double quantity, bool shared) {
    out.line("    Property");
    out.line("      Name:  @Simulation Information");
    out.line("      Glossary");
    out.line("Sim_Widget");
    out.line("Icon:  1");
    out.line("End  Sim_Widget");
    if (shared) {
        out.line("Sim_Shared");
        out.line("Quantity:  " + vb_text::number_text(quantity));
        out.line("End Sim_Shared");
    }
    out.line("      End  Glossary");
    out.line("    End  Property");
}

} // namespace fw
