/*
 * Brings a plan file back into a model's text in three stages: load, translate, write. load_plan
 * puts the file's records into the interim tables and translate_plan rebuilds the model from them
 * there, both inside one transaction, so that a failure in either undoes both. write_text then
 * opens the same database through a second connection, after the first is closed, and writes the
 * text section by section. The stages share conversion_state() and mpx_state(): load_plan resets
 * the tally and the lists, later steps add to them, and mpx_left_out_line turns the tally into
 * sentences once the run is over.
 */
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

#include <array>
#include <map>
#include <vector>

namespace fw {
namespace {

// What a merge by the plan's outline writes anew for the uses it brings back.
constexpr std::string_view merge_note =
    "Merged by the plan's outline: each use's reference number becomes its task's ID in the "
    "plan, the simulation data of its object occurrences is written anew, its own properties "
    "(such as its cost data) are not written, and each text block (a purpose, a description, a "
    "glossary) ends with one more empty line.";

// The clearings before the plan is read, in their order; some only when overwriting.
struct Clearing {
    const char* statement;
    // Skipped in a merge, so that the rows the statement would drop stay there for the merge to
    // work on.
    bool overwrite_only;
    // The statement holds exactly one ? and gets the project's number. Without the flag it runs
    // with no parameter, so flag and statement must change together.
    bool by_project;
    // The one row of the file's header text follows.
    bool then_header;
};

// Only the MSP_TASKS statement is limited to the project; the others empty their whole table. A
// merge still empties P_Misc, ProjectRes, ProjectAct and ProjectResReqts, which the header row and
// the body stage fill afresh.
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
    // The mode must be set by now, as load_plan does first: a value left by an earlier conversion
    // would decide which tables are emptied.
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
        // Added straight after the delete, so that P_Misc ends with a single row, that of the file
        // being read.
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
    // Without a numbered resource there is no last row to move to: both counters stay 0 and the
    // recordset is just closed.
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
    // The body stage counts on in 16 bits, so a stored number that does not fit ends the load
    // here. The message takes the text of the columns, as a failed conversion has no number to
    // show: 40000 appears as 40000.
    if (object.to_int16(last_object) != ado::ok || resource.to_int16(last_resource) != ado::ok) {
        return ado::raise(
            ado::err_overflow,
            "The resource counters of project " + std::to_string(conversion_state().project_id) +
                " lie past 32767: its last resource has the number " + resource.text_or_empty() +
                " and the object number " + object.text_or_empty() + ".");
    }
    return resources.Close();
}

// The relations of the plan the model does not get: start-to-finish ones; those whose
// predecessor the plan does not hold; those between tasks under different summary tasks (their
// occurrences lie in different scenarios); and the lags of the others. A task's summary task is
// the nearest earlier task of a smaller level, as its scenario is found.
void tally_relations() {
    // Works on the tasks in file order, in two passes: the first finds each task's summary task,
    // the second compares the summaries at both ends of each relation. With levels 1, 2, 2, 1, 2
    // the summaries are top, 0, 0, top, 3: a relation between the tasks at 1 and 2 stays within
    // one summary, one between those at 2 and 4 does not.
    Mpx_State& state = mpx_state();
    const std::vector<Mpx_Read_Task>& tasks = state.tasks_read;
    // Both markers are negative so that they cannot be mistaken for a task's index. Tasks of level
    // 1 share the first and so count as lying under the same summary; the second marks a task for
    // which no summary was found.
    constexpr std::ptrdiff_t top = -1;
    constexpr std::ptrdiff_t none = -2;
    std::vector<std::ptrdiff_t> summary_of(tasks.size(), none);
    for (std::size_t at = 0; at < tasks.size(); ++at) {
        if (tasks[at].level == 1) {
            summary_of[at] = top;
        } else if (tasks[at].level > 1) {
            // Runs one ahead of the index it looks at, because an unsigned index cannot go below 0
            // to end the loop. A task of level 2 at the very start of the plan has nothing before
            // it and keeps the marker for none.
            for (std::size_t before = at; before > 0; --before) {
                if (tasks[before - 1].level < tasks[at].level) {
                    summary_of[at] = static_cast<std::ptrdiff_t>(before - 1);
                    break;
                }
            }
        }
    }
    // The first task of each ID, as the translation looks predecessors up.
    std::map<std::int32_t, std::size_t> task_of;
    for (std::size_t at = 0; at < tasks.size(); ++at) {
        // try_emplace leaves an ID that is already there alone; a plain assignment would let a
        // later duplicate take its place.
        task_of.try_emplace(tasks[at].id, at);
    }
    Mpx_Tally& tally = state.tally;
    for (std::size_t at = 0; at < tasks.size(); ++at) {
        for (const Mpx_Read_Task::Entry& entry : tasks[at].entries) {
            const auto found = task_of.find(entry.id);
            // The order of the tests gives each relation one count at most. A start-to-finish
            // relation with a lag, or to a missing task, is counted as start-to-finish only, and a
            // lag is counted only for a relation that passed the other tests.
            if (entry.start_to_finish) {
                ++tally.start_to_finish_left_out;
            } else if (found == task_of.end()) {
                ++tally.relations_to_missing_tasks;
            } else if (const std::ptrdiff_t other = summary_of[found->second];
                       other == none || summary_of[at] == none || other != summary_of[at]) {
                // A missing summary at either end counts here too. Without the separate tests for
                // it, two tasks that both lack one would compare as equal and pass as lying under
                // the same summary.
                ++tally.relations_across_summaries;
            } else if (entry.lag) {
                ++tally.lags_left_out;
            }
        }
    }
}

// Merging: the names of the project's uses that went to the plan and did not come back (kept
// as they were), and of the uses whose changed duration no entity occurrence of theirs shows.
ado::Status tally_merge() {
    Mpx_Tally& tally = mpx_state().tally;
    // An overwriting run does not bring uses together with earlier ones, so both lists stay empty
    // and their lines do not appear.
    if (mpx_state().overwrite_mode == 1) {
        return ado::ok;
    }
    // Ordering by rowid gives the names in the order of the table's rows, so that the closing line
    // reads the same for the same data.
    if (const ado::Status status = for_each_interim_row<1>(
            "SELECT TASK_NAME FROM MSP_TASKS WHERE TASK_UID > 0 AND Proj_ID = ? AND "
            "Qx3_PROCOCC_Send_to_Project = 1 AND Qx3_PROCOCC_Brought_Back = 0 ORDER BY rowid",
            {project_value()},
            [&tally](std::array<ado::Variant, 1>& values) {
                tally.uses_kept.push_back(values[0].text_or_empty());
                return ado::ok;
            });
        status != ado::ok) {
        return status;
    }
    for (const auto& [use, name] : tally.durations_changed) {
        bool shown = false;
        // A count gives exactly one row, also when nothing matches, so the row function decides
        // each use once. Only occurrences whose object is an 'Entity' resource of the same project
        // count; a use with other kinds of object alone gives 0 and is listed.
        if (const ado::Status status = for_each_interim_row<1>(
                "SELECT count(*) FROM Object_in_Activity_in_Scenario o WHERE o.Activity_Num = ? "
                "AND o.Msp_ProjID = ? AND EXISTS (SELECT 1 FROM MSP_RESOURCES r WHERE "
                "r.Qx3_OBJ_HEX = o.Object_Occ_Num AND r.Proj_ID = o.Msp_ProjID AND "
                "r.Qx3_OBJ_Kalvex_Type = 'Entity')",
                {ado::Variant(use), project_value()},
                [&shown](std::array<ado::Variant, 1>& values) {
                    bool above = false;
                    const ado::Status read = values[0].greater_than_zero(above);
                    shown = above;
                    return read;
                });
            status != ado::ok) {
            return status;
        }
        if (!shown) {
            tally.durations_without_place.push_back(name);
        }
    }
    return ado::ok;
}

// The order of the steps matters. The state is set before anything reads it, the header is read
// before the tables are cleared, the counters are taken before the body stage numbers new
// resources, and the project row is made sure of after the clearing, which drops it when
// overwriting.
ado::Status load_plan(Mpx_File& file, const std::string& mpx_path, bool merge) {
    Mpx_State& state = mpx_state();
    state.overwrite_mode = merge ? 0 : 1;
    state.mpx_path = mpx_path;
    // The state outlives a conversion, since mpx_left_out_line reads it afterwards. Without this
    // reset, and the clearing of the two lists below, the counts of the previous plan would be
    // added to this one's.
    state.tally = Mpx_Tally();
    state.tally.merged = merge;
    state.tasks_read.clear();
    state.resources_read.clear();
    if (const ado::Status status = open_mpx_file(file, mpx_path); status != ado::ok) {
        return status;
    }
    Mpx_Header header;
    if (const ado::Status status = read_mpx_header(file, header); status != ado::ok) {
        return status;
    }
    // Comes after the header for two reasons: the header's text goes into P_Misc here, and a file
    // whose header cannot be read is turned away before the first delete.
    if (const ado::Status status = clear_planning_tables(header.header_text); status != ado::ok) {
        return status;
    }
    std::int16_t last_object = 0;
    std::int16_t last_resource = 0;
    if (const ado::Status status = resource_counters(last_object, last_resource);
        status != ado::ok) {
        return status;
    }
    // Overwrites the mark on every numbered resource of the project, so that nothing an earlier
    // run left in the column survives. The end of the resources in the body stage relies on these
    // marks to tell which sent resources the plan no longer holds.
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
    // Needs the complete list of tasks, as a relation may name a task that comes later in the
    // file; hence after the body stage and not during it.
    tally_relations();
    if (const ado::Status status = ensure_planning_project_row(header.start_date);
        status != ado::ok) {
        return status;
    }
    return update_id_counters();
}

// The steps build on each other and the first failure ends the run. Tasks become occurrences
// before the outline places them, links and junctions exist before the three junction steps tidy
// them, and tally_merge looks at the result last. A further step needs the same form: no
// parameters and a status as its answer.
ado::Status translate_plan() {
    for (ado::Status (*step)() :
         {map_tasks_to_occurrences, translate_outline_to_scenarios, translate_resource_requirements,
          delete_unlinked_junctions, remove_pass_through_junctions, separate_crossed_fan_junctions,
          tally_merge}) {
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
    // The closing line is printed even when a scenario failed, so the list is ended either way.
    // The scenarios' failure is answered before one of the closing line.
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
    // In ADO a forward-only cursor answers -1 for the record count, which would read here as a
    // missing project; the static cursor asked for above gives the real count.
    found = project.RecordCount() > 0;
    return project.Close();
}

// The neutral text from the interim database through a connection of its own. Every section
// is attempted; the first failure is answered (each was shown where it happened).
ado::Status write_text(const std::string& database) {
    // Carries one status through the whole function instead of returning early, so that every path
    // reaches the end, where the text is closed or dropped and the connection released.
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
        // The items of a braced list are evaluated from left to right, so this list both runs the
        // sections and fixes their order in the text. All of them have run before the loop looks
        // at the first answer; the loop then keeps the earliest failure.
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
        // Asked after all sections, also when one of them failed: a yes replaces that section's
        // failure with the overflow.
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
    // A failure to close the text counts only when everything before it went well; otherwise the
    // earlier failure is answered.
    return status != ado::ok ? status : closed;
}

void close_interim_connection() {
    Conversion_State& state = conversion_state();
    // The pointer is kept and only the connection closed. A later conversion finds it not open and
    // is turned away until the interim database is opened again.
    if (state.interim_connection) {
        (void)state.interim_connection->Close();
    }
}

// A count with its noun, "1 lag", "2 lags".
std::string counted(int count, std::string_view one, std::string_view several) {
    return std::to_string(count) + " " + std::string(count == 1 ? one : several);
}

// "a", "a and b", "a, b and c".
std::string listed(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t at = 0; at < parts.size(); ++at) {
        // The first part is tested before the last, as a single part is both: otherwise a list of
        // one would begin with " and ".
        out += (at == 0 ? "" : at + 1 == parts.size() ? " and " : ", ") + parts[at];
    }
    return out;
}

void add_counted(std::vector<std::string>& parts, int count, std::string_view one,
                 std::string_view several) {
    // A count of 0 adds nothing, so an empty list of parts means that nothing was left out and the
    // whole sentence is dropped.
    if (count > 0) {
        parts.push_back(counted(count, one, several));
    }
}

// "1 use (Pack)", "2 uses (Pack, Store)".
std::string named_uses(const std::vector<std::string>& names) {
    std::string list;
    for (const std::string& name : names) {
        list += (list.empty() ? "" : ", ") + name;
    }
    return counted(static_cast<int>(names.size()), "use", "uses") + " (" + list + ")";
}

// A refused complete run leaves no text begun for it behind.
ado::Status refused(ado::Status status, Mpx_Stage last) {
    // Compares by the order of the stages. A run asked only to load or translate leaves the output
    // file alone.
    if (last >= Mpx_Stage::complete) {
        conversion_state().output_file.discard();
    }
    return status;
}

} // namespace

std::string mpx_left_out_line() {
    // Only reads the tally, so it can be asked more than once and answers the same until the next
    // conversion resets it. What was left out is joined into one sentence; everything else gets a
    // line of its own.
    const Mpx_Tally& tally = mpx_state().tally;
    std::vector<std::string> lines;
    std::vector<std::string> parts;
    add_counted(parts, tally.start_to_finish_left_out, "start-to-finish relation",
                "start-to-finish relations");
    add_counted(parts, tally.lags_left_out, "lag", "lags");
    add_counted(parts, tally.relations_across_summaries,
                "relation between tasks under different summary tasks",
                "relations between tasks under different summary tasks");
    add_counted(parts, tally.relations_to_missing_tasks,
                "relation to a task the plan does not hold",
                "relations to tasks the plan does not hold");
    add_counted(parts, tally.assignments_left_out,
                "assignment to a resource the plan does not define",
                "assignments to resources the plan does not define");
    add_counted(parts, tally.assignments_without_units, "assignment without units",
                "assignments without units");
    if (!parts.empty()) {
        lines.push_back("Left out, as the model cannot hold them: " + listed(parts) + ".");
    }
    const auto defaulted = [&lines](int count, std::string_view taken, std::string_view field) {
        if (count > 0) {
            lines.push_back(std::string(taken) + " taken for " +
                            counted(count, "resource", "resources") + ": the file has no " +
                            std::string(field) + ".");
        }
    };
    defaulted(tally.quantities_defaulted, "Quantity 1", "Max Units");
    if (tally.resources_without_name > 0) {
        lines.push_back(counted(tally.resources_without_name, "resource", "resources") +
                        " passed over: the file has no resource Name.");
    }
    if (tally.durations_defaulted > 0) {
        lines.push_back("Duration 0 taken for " +
                        counted(tally.durations_defaulted, "task", "tasks") +
                        ": the file has no Duration.");
    }
    if (tally.tasks_without_predecessors > 0) {
        lines.push_back("No predecessors taken for " +
                        counted(tally.tasks_without_predecessors, "task", "tasks") +
                        ": the file has no Predecessors.");
    }
    if (tally.merged) {
        // emplace_back builds the string in place from the string_view; push_back would not
        // compile, as that conversion is explicit.
        lines.emplace_back(merge_note);
    }
    // Filled by tally_merge only, as is the list of durations without a place, so both are empty
    // after a run that overwrote or stopped at the load stage.
    if (!tally.uses_kept.empty()) {
        lines.push_back("Kept as they were, as the plan no longer holds them: " +
                        named_uses(tally.uses_kept) + ".");
    }
    if (!tally.durations_without_place.empty()) {
        lines.push_back("The model has no place for the changed duration of " +
                        named_uses(tally.durations_without_place) + ".");
    }
    std::string out;
    for (const std::string& line : lines) {
        // The break goes before each line but the first, so the text does not end with one.
        out += (out.empty() ? "" : "\r\n") + line;
    }
    return out;
}

ado::Status convert_mpx_to_neutral_text(const std::string& mpx_path, bool merge, Mpx_Stage last) {
    Conversion_State& state = conversion_state();
    // raise fills the error whose description the message box shows. This path is also met when a
    // second conversion follows a complete or failed one without the database being opened again,
    // as both close the connection.
    if (!state.interim_connection || !state.interim_connection->is_open()) {
        (void)ado::raise(ado::err_object_not_set,
                         "The interim database is not open for the conversion of " + mpx_path +
                             ".");
        user().message_box(ado::err().description, program_title, mb_ok);
        return refused(ado::err_object_not_set, last);
    }
    ado::Status status = ado::ok;
    {
        // The inner block ends the life of the file, the transaction and the kept statements, in
        // that order, before the connection can be closed below. Leaving it without a commit is
        // what rolls the tables back.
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
            // A commit that fails replaces the status, so the run is handled as failed and no text
            // is written.
            status = transaction.commit();
        }
    }
    if (status == ado::ok && last >= Mpx_Stage::complete) {
        // The database's name is taken while the connection is still open, then the connection is
        // closed, and only then does write_text open its own on the committed tables.
        const std::string database = state.interim_connection->DefaultDatabase();
        close_interim_connection();
        // Each failure was shown where it happened.
        return write_text(database);
    }
    if (status == ado::ok) {
        return status;
    }
    // A refusal has shown its own message where it arose; a second box would repeat it or show an
    // unrelated error text.
    if (status != conversion_refused) {
        user().message_box(ado::err().description, program_title, mb_ok);
    }
    close_interim_connection();
    return refused(status, last);
}

} // namespace fw
