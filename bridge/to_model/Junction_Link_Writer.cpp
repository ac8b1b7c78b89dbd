/*
 * Writes the junction, link and referent blocks of one scenario into the neutral text, either from
 * stored database rows or from the computed working lists. Everything goes out through the
 * Section_Writer, whose ok() carries a failure from step to step and ends the row loops. A stored
 * link is written only after link_ends_share_scenario has compared the scenarios of its two ends.
 * That comparison uses two maps kept from call to call, which are read again once the connection,
 * the project or one of their tables has changed.
 */
#include "bridge/to_model/Junction_Link_Writer.h"

#include "bridge/Fw_User.h"
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Kept_Read.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_model/Row_Fields.h"
#include "bridge/to_model/Section_Writer.h"
#include "bridge/to_model/Working_Lists.h"
#include "platform/ado/Recordset.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace fw {
namespace {

// Shared by stored junctions and stored links. The outer frame is written whatever the three list
// columns of the row hold.
void write_elaboration(Section_Writer& out, ado::Recordset& set) {
    out.line("  Elaboration");
    out.kept_block(set, "    Object Occurrence List", "Object_Occ_List",
                   "    End  Object Occurrence List");
    out.kept_block(set, "    Fact List", "Fact_List", "    End  Fact List");
    out.kept_block(set, "    Constraint List", "Constraint_List", "    End  Constraint List");
    out.line("  End  Elaboration");
}

// The calls stand in the order of the lines in the text, so moving one moves its line. The set
// must stand on the row to write; it is not advanced here.
void write_stored_junction(Section_Writer& out, ado::Recordset& set) {
    out.empty_line();
    out.labelled("Junction  ", set, "Num");
    out.labelled_or(set, "  ID  ", "ID", "J1");
    out.labelled("  Cardinality:  ", set, "Cardinality");
    out.labelled("  Type:  ", set, "Type");
    out.labelled("  Date Created:  ", set, "Date_Created");
    out.labelled("  Last Modified:  ", set, "Last_Modified");
    for (const auto& [label, column] : {std::pair{"  User Placement Column:  ", "Column"},
                                        std::pair{"  User Placement Row:  ", "Row"}}) {
        // The value is read first so that a null leaves the whole line out. A computed junction
        // differs: it writes both placement lines with -1.
        const ado::Variant read = out.value(set, column);
        if (out.ok() && !read.is_null()) {
            out.labelled(label, read);
        }
    }
    out.free_text(set, "  Glossary", "Glossary", "  End  Glossary", false);
    write_elaboration(out, set);
    out.kept_block(set, "  Note List", "Note_List", "  End  Note List");
    out.empty_line();
    out.kept_block(set, "Property List", "Property_List", "End  Property List");
    out.line("End  Junction");
}

// Number, ID, cardinality and type come from the entry; the rest is fixed text. Each list is an
// opening line followed at once by its closing line, so the block has its full frame with nothing
// inside.
void write_computed_junction(Section_Writer& out, const Junction_Entry& entry) {
    out.line("Junction " + std::to_string(entry.number));
    out.line("ID " + entry.id_text);
    out.line("Cardinality:  " + entry.cardinality);
    out.line("Type:  " + entry.junction_type);
    for (const char* text :
         {"Date Created:", "Last Modified:", "User Placement Column:  -1",
          "User Placement Row:  -1", "glossary", "End  Glossary", "Elaboration",
          "  Object Occurrence List", "  End  Object Occurrence List", "  Fact List",
          "  End  Fact List", "  Constraint List", "  End  Constraint List", "End  Elaboration",
          "Note List", "End  Note List", "Property List", "End  Property List", "End  Junction"}) {
        out.line(text);
    }
}

void write_stored_link(Section_Writer& out, ado::Recordset& set) {
    out.labelled("Link  ", set, "Num");
    out.labelled("  Origin  #", set, "Origin_Num");
    out.labelled("  Destination  #", set, "Destination_Num");
    out.labelled_or(set, "  ID  ", "ID", "1");
    out.labelled_or(set, "  Type:  ", "Type", "Precedence");
    out.free_text(set, "  Glossary", "Glossary", "  End  Glossary", false);
    write_elaboration(out, set);
    out.empty_line();
    out.kept_block(set, "Property List", "Property_List", "End  Property List");
    out.line("End  Link");
}

// Only the number and the two ends vary. The ID 1 and the type Precedence match the fallback texts
// that write_stored_link passes for those two fields.
void write_computed_link(Section_Writer& out, const Link_Entry& entry) {
    out.line("Link " + std::to_string(entry.number));
    out.line("  Origin  #" + std::to_string(entry.origin));
    out.line("  Destination  #" + std::to_string(entry.destination));
    for (const char* text :
         {"  id 1", "  Type:  Precedence", "  glossary", "  End  Glossary", "  Elaboration",
          "    Object Occurrence List", "    End  Object Occurrence List", "    Fact List",
          "    End  Fact List", "    Constraint List", "    End  Constraint List",
          "  End  Elaboration", "Property List", "End  Property List", "End  Link"}) {
        out.line(text);
    }
}

// The stored rows of one scenario of the project, in the database's order.
void open_stored(Section_Writer& out, ado::Recordset& set, const char* table,
                 std::int32_t scenario) {
    // The table name is pasted into the SQL, so it must be a name fixed in the code. The result of
    // opening is not returned: callers ask out.ok() before they touch the set.
    const Conversion_State& state = conversion_state();
    out.open(set,
             std::string("Select * from ") + table + " where Scenario_Num = ? and Msp_ProjID = ?",
             {ado::Variant(scenario), ado::Variant(state.project_id)}, state.connection);
}

// The scenario column of every task and every stored junction of the project, by the number
// a link end names, read in one pass each and kept while neither table changes through the
// connection (the writing of the text is the connection's one user). Only whole numbers in the
// int32 range can equal a bound end number; the first row of a number in row order answers,
// as a query for it would.
class End_Scenarios {
public:
    // The kept rows, read again when the connection, the project or either table moved on.
    ado::Status refresh(const ado::Connection_Ref& connection, std::int32_t project) {
        if (kept_.current(connection, project)) {
            return ado::ok;
        }
        // The old mark is dropped before reading and a new one set only after both tables were
        // read. A failure in between thus leaves the maps unmarked, and the next call reads them
        // again.
        kept_.forget();
        if (const ado::Status status =
                read(connection, project,
                     "SELECT Qx3_PROCOCC_HEX, Qx3_Scenario_HEX FROM MSP_TASKS WHERE Proj_ID = ?",
                     "Qx3_PROCOCC_HEX", tasks_);
            status != ado::ok) {
            return status;
        }
        if (const ado::Status status =
                read(connection, project,
                     "SELECT Num, Scenario_num FROM Junctions_in_Scenario WHERE Msp_ProjID = ?",
                     "Num", junctions_);
            status != ado::ok) {
            return status;
        }
        kept_.read(connection, project);
        return ado::ok;
    }

    // The scenario value of a task of that number, else of a junction, else null.
    const ado::Variant* find(std::int32_t end) const {
        // Tasks are asked first, so a task hides a stored junction of the same number. The pointer
        // leads into the maps and must not be kept across a refresh, which clears them.
        if (const auto task = tasks_.find(end); task != tasks_.end()) {
            return &task->second;
        }
        if (const auto junction = junctions_.find(end); junction != junctions_.end()) {
            return &junction->second;
        }
        return nullptr;
    }

private:
    static ado::Status read(const ado::Connection_Ref& connection, std::int32_t project,
                            const std::string& sql, const char* key,
                            std::unordered_map<std::int32_t, ado::Variant>& out) {
        out.clear();
        ado::Recordset rows;
        // The type and range conditions keep nulls, text and oversized numbers out, so one odd key
        // cannot stop the whole read. The row order matters too, because the first row of a number
        // is the one kept below. The column name in key is part of the SQL and must be fixed in
        // the code.
        if (const ado::Status status =
                rows.Open(sql + " AND typeof(" + key + ") = 'integer' AND " + key +
                              " BETWEEN -2147483648 AND 2147483647 ORDER BY rowid",
                          {ado::Variant(project)}, connection, ado::adOpenStatic);
            status != ado::ok) {
            return status;
        }
        for (; !rows.Eof(); (void)rows.MoveNext()) {
            ado::Variant values[2];
            if (const ado::Status status = get_columns(rows, values); status != ado::ok) {
                return status;
            }
            std::int32_t end = 0;
            if (const ado::Status status = values[0].to_int32(end); status != ado::ok) {
                return status;
            }
            // emplace does not overwrite an existing key. If number 7 comes first with scenario 2
            // and later with scenario 3, find(7) gives 2; an assignment here would turn that into
            // 3.
            out.emplace(end, std::move(values[1]));
        }
        return rows.Close();
    }

    // Names the tables behind the two queries in refresh. If a query there starts to read another
    // table, its name belongs here too, or changes to it would go unnoticed.
    Kept_Read kept_{"msp_tasks", "junctions_in_scenario"};
    std::unordered_map<std::int32_t, ado::Variant> tasks_;
    std::unordered_map<std::int32_t, ado::Variant> junctions_;
};

// The model scenario of a link end, or nothing when neither a task nor a stored junction of
// the project has that number.
ado::Status scenario_of(const End_Scenarios& ends, std::int32_t end,
                        std::optional<std::int32_t>& scenario) {
    // Tells two cases apart: an end that is not found clears the result and is ok, while a
    // scenario value that does not convert to a number returns its failure status.
    const ado::Variant* value = ends.find(end);
    if (value == nullptr) {
        scenario.reset();
        return ado::ok;
    }
    std::int32_t number = 0;
    if (const ado::Status status = value->to_int32(number); status != ado::ok) {
        return status;
    }
    scenario = number;
    return ado::ok;
}

} // namespace

void write_stored_junctions(Section_Writer& out, std::int32_t scenario) {
    ado::Recordset set;
    open_stored(out, set, "Junctions_in_Scenario", scenario);
    // If opening failed, ok() is already false and the set is not looked at. A failed MoveNext
    // goes into the writer through check, which ends the loop the same way.
    while (out.ok() && !set.Eof()) {
        write_stored_junction(out, set);
        out.check(set.MoveNext());
    }
}

void write_stored_links(Section_Writer& out, std::int32_t scenario) {
    ado::Recordset set;
    open_stored(out, set, "Links_in_Scenario", scenario);
    while (out.ok() && !set.Eof()) {
        const std::int32_t origin = out.number(set, "Origin_Num");
        const std::int32_t destination = out.number(set, "Destination_Num");
        // ok() is asked first so that ends which could not be read are not looked up. A link from
        // a task in scenario 2 to a junction in scenario 3 is left out. A failed lookup also
        // answers 0: its message is shown, this link is skipped and the loop goes on, because the
        // writer itself is not told.
        if (out.ok() && link_ends_share_scenario(origin, destination) == 1) {
            write_stored_link(out, set);
        }
        out.check(set.MoveNext());
    }
}

void write_junction_list(Section_Writer& out, std::int32_t scenario, const Working_Lists& lists) {
    out.line("Junction List");
    // The framing lines around this choice are written in both cases, so a scenario without
    // junctions still gets an empty list.
    if (scenario > 0) {
        write_stored_junctions(out, scenario);
    } else {
        for (const Junction_Entry& entry : lists.junctions) {
            write_computed_junction(out, entry);
        }
    }
    out.line("End  Junction List");
}

void write_link_list(Section_Writer& out, std::int32_t scenario, const Working_Lists& lists) {
    out.empty_line();
    out.line("Link List");
    if (scenario > 0) {
        write_stored_links(out, scenario);
    } else {
        for (const Link_Entry& entry : lists.links) {
            // Deleted links stay in the working list with their state set, so each reader of the
            // list has to pass over them as done here.
            if (entry.state != deleted_link) {
                write_computed_link(out, entry);
            }
        }
    }
    out.line("End  Link List");
}

void write_referent_list(Section_Writer& out, std::int32_t scenario) {
    const Conversion_State& state = conversion_state();
    int answer = 0;
    // Without the table the block is missing altogether, framing lines included, unlike the
    // junction and link lists. A failed check ends here as well and stays recorded in the writer.
    if (!out.check(has_table(state.connection, "Scenario", answer)) || answer != 1) {
        return;
    }
    ado::Recordset set;
    out.open(set, "SELECT * FROM SCENARIO WHERE NUM = ? AND Msp_ProjID = ?",
             {ado::Variant(scenario), ado::Variant(state.project_id)}, state.connection);
    // There is no loop: only the row the set opens on supplies the referents.
    out.line("Referent List");
    out.value_line_unless_null(set, "Referent_List");
    out.line("End  Referent List");
}

std::int16_t link_ends_share_scenario(std::int32_t origin, std::int32_t destination) {
    // Kept across calls, so a list of many links costs one read of each table and not a query for
    // every end. It is shared by all callers, and refresh must run before each lookup.
    static End_Scenarios ends;
    const Conversion_State& state = conversion_state();
    std::optional<std::int32_t> from;
    std::optional<std::int32_t> to;
    ado::Status status = ends.refresh(state.connection, state.project_id);
    if (status == ado::ok) {
        status = scenario_of(ends, origin, from);
    }
    // An origin found nowhere already settles the answer, so the destination is not looked up and
    // stays empty.
    if (status == ado::ok && from) {
        status = scenario_of(ends, destination, to);
    }
    if (status != ado::ok) {
        user().message_box(ado::err().description, "", mb_ok);
        return 0;
    }
    // Both ends must have been found: two unknown ends would otherwise compare as equal and pass.
    // Scenarios 2 and 2 give 1, while 2 and 3 give 0.
    return from && to && *from == *to ? 1 : 0;
}

} // namespace fw
