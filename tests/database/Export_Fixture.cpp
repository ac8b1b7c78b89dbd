/*
 * Builds a small project with awkward texts, exports it through ODBC, and reads the result back as
 * strings that tests can compare. The project is made in two stages: the shared pool items first,
 * then the diagrams that place and link them. An export either runs whole through the dump writer
 * or goes table by table through a session that holds one transaction open. Results can be read
 * over the ODBC connection or straight from the SQLite file, and the second form uses the same
 * line layout that the stored dumps are filtered by. The table lists choose which rows such a
 * comparison covers, and their order decides the order of the dumped text.
 */
#include "tests/database/Export_Fixture.h"

#include "Odbcstre/ODBC_Result.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Time_Stamp.h"
#include "model/Qx_Unknown.h"
#include "model/Qx_Virtual_Property.h"
#include "tests/model/Test_Project.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

// Installed as the time source for Qx_Time_Stamp, so a stamp taken from it has the same value on
// each run and exported rows can be compared with stored text.
Qx_Time_Stamp fixed_now() {
    return {7, 5, 9, 7, 3, 2001};
}

// The type, value and description are packed into the property's own description glossary by way
// of a temporary Qx_Virtual_Property. The name is taken from the property itself, so the two
// cannot differ.
void define_property(Qx_Property& property, const char* type, const char* value,
                     const char* description) {
    Qx_Virtual_Property flat;
    flat.set_name(property.name().c_str());
    flat.set_type(type);
    flat.set_value(value);
    flat.set_description(description);
    flat.write_into_glossary(property.description(), true);
}

// Takes the reference as an rvalue so that the result of a getter can be passed directly; the
// glossary is dereferenced unchecked, so it must not be null.
void set_glossary(Qx_Ref<Qx_Glossary>&& glossary, const char* text) {
    glossary->replace_text(text);
}

// Two scenarios, one use decomposed twice, junctions of every type and both fans, referents of
// every type attached to a use, a link, a junction, an arc and to nothing, an OSTN with a
// decomposition and arcs, elaborations, property uses and descriptions.
void add_diagrams(Qx3_Project& p, Qx3_UOB& assemble, Qx3_UOB& check, Qx3_Object& pallet,
                  Qx3_State& open, Qx3_Fact& fact, Qx_Constraint& limit, Qx_Property& colour) {
    set_glossary(assemble.description(), "Puts parts' pieces together; --");
    Qx_Ref<Qx_Property_Use> use_colour = p.create_property_use_for(assemble, "Colour's", &colour);
    // The hex escape stands last in the literal on purpose of syntax: a hex digit right after it,
    // such as 'b', would be read as part of the escape.
    set_glossary(use_colour->value_glossary(), "Blue's \xE9");
    set_glossary(assemble.value_glossary_for("@Simulation Information"), "Entity");

    Qx_Ref<Qx3_Process_Flow> main = p.create_process_flow("Main 'S'; --");
    // A flow without a parent use is a scenario; main and other are the two. The flows further
    // down that name a parent are decompositions instead.
    main->set_parent_uob_use(nullptr);
    set_glossary(main->obtain_purpose(), "Purpose's text");
    main->set_review_status(2);
    main->set_revision_number(7);
    Qx_Ref<Qx3_Uob_Use> first = p.create_uob_use(assemble, *main, false);
    Qx_Ref<Qx3_Uob_Use> second = p.create_uob_use(check, *main, false);
    set_glossary(first->description(), "First use \xDF");
    // This property use hangs on a placed use, while the one above hangs on the pool UOB; both
    // refer to the same property. No value text is set here.
    Qx_Ref<Qx_Property_Use> use_value = p.create_property_use_for(*second, "Colour's", &colour);
    Qx_Ref<Qx3_Junction> fan =
        p.create_junction(*main, Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
    Qx_Ref<Qx3_Junction> join =
        p.create_junction(*main, Qx3_Junction::fan_in, Qx3_Junction_Type::exclusive_or);
    // The three links form one path: first, fan, second, join. Each end must exist before its link
    // is created, which is why the uses and junctions come first.
    Qx_Ref<Qx3_PF_Link> to_fan = p.create_pf_link(*main, *first, *fan);
    Qx_Ref<Qx3_PF_Link> to_second = p.create_pf_link(*main, *fan, *second);
    Qx_Ref<Qx3_PF_Link> to_join = p.create_pf_link(*main, *second, *join);
    // Only this link has its type changed and gets a note; the other two stay as create_pf_link
    // made them.
    to_second->set_link_type(Qx3_Link_Type::object_flow);
    set_glossary(to_second->get_or_create_glossary(), "Link's note");
    // Across the four referents of this diagram the last argument takes the values 2, 3, 0 and 1,
    // so each value occurs once. The targets differ as well: an object, then UOBs.
    Qx_Ref<Qx3_Referent> at_use = p.create_referent(*main, &pallet, 2);
    (void)at_use->attach_to(*second);
    Qx_Ref<Qx3_Referent> at_link = p.create_referent(*main, &check, 3);
    (void)at_link->attach_to(*to_join);
    Qx_Ref<Qx3_Referent> at_junction = p.create_referent(*main, &assemble, 0);
    (void)at_junction->attach_to(*fan);
    // Never attached, which gives the export a referent that belongs to a diagram but to no
    // element in it.
    Qx_Ref<Qx3_Referent> loose = p.create_referent(*main, &check, 1);
    {
        // Elaborates the placed use, with an object, a fact and a constraint. The pool UOB
        // assemble has an elaboration of its own, filled in make_tricky_project with the object
        // alone.
        Qx_Ref<Qx3_Elab> elab = first->elaboration();
        elab->add_object(pallet);
        elab->add_fact(fact);
        elab->attach(&limit);
    }

    Qx_Ref<Qx3_Process_Flow> detail = p.create_process_flow("Detail \xE4");
    // Both detail and alternative name first as their parent, so one use has two decompositions.
    // They are told apart by view, 5 and 2, and the later one created has the lower number.
    detail->set_parent_uob_use(first.get());
    detail->set_view(5);
    Qx_Ref<Qx3_Uob_Use> inner = p.create_uob_use(check, *detail, false);
    Qx_Ref<Qx3_Process_Flow> alternative = p.create_process_flow("Alternative");
    alternative->set_parent_uob_use(first.get());
    alternative->set_view(2);
    Qx_Ref<Qx3_Uob_Use> alt_use = p.create_uob_use(assemble, *alternative, false);

    Qx_Ref<Qx3_Process_Flow> other = p.create_process_flow("Other");
    other->set_parent_uob_use(nullptr);
    Qx_Ref<Qx3_Uob_Use> lone = p.create_uob_use(check, *other, false);
    // Adds the three junction types that main lacks: sync_and and exclusive_or are placed there,
    // so together the five types are covered. Here sync_or becomes a fan-out and the two async
    // types become fan-ins. None of them is linked to anything.
    for (const Qx3_Junction_Type type :
         {Qx3_Junction_Type::async_and, Qx3_Junction_Type::async_or, Qx3_Junction_Type::sync_or}) {
        const Qx3_Junction_Fan side =
            type == Qx3_Junction_Type::sync_or ? Qx3_Junction::fan_out : Qx3_Junction::fan_in;
        (void)p.create_junction(*other, side, type);
    }

    // Made here and not by the caller, and left without a state number, unlike open, which has 3.
    Qx_Ref<Qx3_State> closed = p.create_state("Closed 'c'");
    Qx_Ref<Qx3_OSTN> net = p.create_ostn("Door net");
    Qx_Ref<Qx3_State_Use> was_open = p.create_state_use(open, *net, false);
    Qx_Ref<Qx3_State_Use> now_closed = p.create_state_use(*closed, *net, false);
    Qx_Ref<Qx3_Transition_Arc> arc = p.create_transition_arc(*net, *was_open, *now_closed);
    Qx_Ref<Qx3_Referent> at_arc = p.create_referent(*net, closed.get(), 0);
    (void)at_arc->attach_to(*arc);
    Qx_Ref<Qx3_OSTN> inside = p.create_ostn("Inside");
    // Makes the second net a decomposition of the use now_closed. The state open is placed in both
    // nets, so one pool state has two uses.
    inside->set_parent_state_use(now_closed.get());
    (void)p.create_state_use(open, *inside, false);
}

} // namespace

// Returns null when the project reports a failed status, so callers must test the result before
// using it. Pool items are created before add_diagrams runs, because the diagrams take them by
// reference.
std::unique_ptr<Qx3_Project> make_tricky_project() {
    // Must come before the project is constructed, so that stamps taken during construction are
    // fixed too. The setting is not undone here and stays in force after the return.
    Qx_Time_Stamp::set_now_source(&fixed_now);
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    if (!succeeded(status)) {
        return nullptr;
    }
    Qx3_Project& p = *project;
    p.set_name("Tom's Plant; --\xE4");
    p.set_creator("Ann O'Neil");
    p.set_used_at("Halle -- \xDF");
    p.get_or_create_description()->replace_text("Plan: 'x'; -- \xE9");

    Qx_Ref<Qx_Source> source = p.create_source("Src 'A'");
    // If this text were pasted into a quoted SQL value, its quote and bracket would close the
    // value and the rest would run as a statement of its own. Bound as data, it must come back
    // unchanged.
    Qx_Ref<Qx_Note> note = p.create_note("Note'); DROP TABLE Project; --");
    Qx_Ref<Qx_Note> remark = p.create_note("Remark \xE9");
    // Notes are chained: note holds remark, and remark holds source. Both note and source are
    // attached again below, note to the fact and to assemble, source to assemble, so shared items
    // are covered as well.
    note->add_note(remark.get());
    remark->add_source(source.get());
    Qx_Ref<Qx_Unknown> unknown = p.create_unknown("Unknown \xE4");

    // The four properties cover the combinations of type and value: both set, type only, neither,
    // and a type name that itself holds quotes and a non-ASCII letter. Colour's and Weight share
    // the type Integer, so a type used twice occurs.
    Qx_Ref<Qx_Property> colour = p.create_property("Colour's");
    define_property(*colour, "Integer", "Red's", "The shop's colour; --");
    Qx_Ref<Qx_Property> weight = p.create_property("Weight");
    define_property(*weight, "Integer", "", "");
    Qx_Ref<Qx_Property> bare = p.create_property("Bare");
    define_property(*bare, "", "", "");
    Qx_Ref<Qx_Property> quoted_type = p.create_property("Odd type");
    define_property(*quoted_type, "Text 'q' \xDF", "x", "");

    Qx_Ref<Qx3_Fact> fact = p.create_fact("Parts' fact");
    fact->add_note(note.get());
    Qx_Ref<Qx_Constraint> limit = p.create_constraint("Limit; --");

    Qx_Ref<Qx3_Object> pallet = p.create_object("Pallet 'P'");
    pallet->set_kind(9);
    pallet->set_role(1);
    pallet->set_texts("Pallet 'P'", "Label \xE4", "Creator; --");

    Qx_Ref<Qx3_UOB> assemble = p.create_uob("Assemble; --");
    // Numbers run against creation order: assemble is created first with 2, check second with 1.
    // Output ordered by number therefore differs from output ordered by creation.
    assemble->set_uob_number(2);
    assemble->set_idef0_ref("A1'");
    assemble->add_note(note.get());
    assemble->add_source(source.get());
    {
        Qx_Ref<Qx3_Elab> elab = assemble->elaboration();
        elab->add_object(*pallet);
    }
    Qx_Ref<Qx3_UOB> check = p.create_uob("Check");
    check->set_uob_number(1);

    Qx_Ref<Qx3_State> open = p.create_state("Open");
    open->set_state_number(3);
    // The same constraint serves as entry and exit constraint, so the two relations have to be
    // told apart by something other than the constraint.
    open->add_entry_constraint(*limit);
    open->add_exit_constraint(*limit);

    add_diagrams(p, *assemble, *check, *pallet, *open, *fact, *limit, *colour);
    return project;
}

// Calls are counted only while the current operation equals stop_during, since the increment comes
// last in the condition. With stop_at_count 3, the third matching call sets abort. The count
// starts at 1, so the default of 0 does not stop a job, and it is not reset between operations or
// when the object is reused.
void Stopping_Status::set_counts(int line_count, int error_count) {
    Qx_Job_Status::set_counts(line_count, error_count);
    if (!stop_during.empty() && operation == stop_during && ++count_calls_ == stop_at_count) {
        abort = 1;
    }
}

void Stopping_Status::set_operation(const char* text) {
    Qx_Job_Status::set_operation(text);
    // The base class gets the null too, but it is not recorded, because a std::string must not be
    // built from a null pointer.
    if (text != nullptr) {
        operations.emplace_back(text);
    }
}

// The returned value is built before the locals go, and they go in reverse order: writer, stream,
// connection. The toolkit belongs to the caller and outlives them, so it can be inspected
// afterwards.
std::optional<TXOdbcStm> export_project(Qx3_Project& project, const std::string& dsn,
                                        std::int32_t version, Qx_Job_Status& status,
                                        Recording_Toolkit& toolkit) {
    ODBC_Class connection(dsn.c_str(), toolkit);
    if (connection.connected() == 0) {
        // A failed connection is reported in the same form as a failed statement, so an empty
        // result means that the writer ran and reported no failure.
        return TXOdbcStm("not connected");
    }
    odbcstream stream(connection);
    Qx3_Dump_ODBC writer(project, stream, status, version);
    writer.write();
    return writer.failure();
}

// A failed connection gives an empty list, just as a table without rows does; a failed query gives
// a single marker row instead.
std::vector<std::string> sorted_rows(const std::string& dsn, const std::string& table) {
    Recording_Toolkit toolkit;
    ODBC_Class connection(dsn.c_str(), toolkit);
    std::vector<std::string> rows;
    if (connection.connected() == 0) {
        return rows;
    }
    // CONSTRAINT is a reserved word in SQL, so the table of that name has to be quoted as an
    // identifier.
    const std::string name = table == "Constraint" ? "\"Constraint\"" : table;
    ODBC_Result result;
    if (connection.fetch_text(result, "SELECT * FROM " + name) == 0) {
        rows.emplace_back("<no such table>");
        return rows;
    }
    for (std::size_t r = 0; r < result.row_count(); ++r) {
        std::string row;
        for (std::size_t c = 0; c < result.column_count(); ++c) {
            // Cells 1, Pallet and 9 become "1|Pallet|9"; the separator goes before each cell but
            // the first.
            row += (c == 0 ? "" : "|") + std::string(*result.value_at(r, c));
        }
        rows.push_back(row);
    }
    // The order is by characters, not by number: "10|a" comes before "2|a". That is enough for
    // comparing two lists sorted the same way.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// A row reads like Project(1,'Tom''s Plant',NULL). If the query cannot be prepared, for instance
// because the table does not exist, the statement stays null, the loop is skipped and the result
// is empty.
std::string sqlite_dump(const std::string& database, const std::string& table) {
    sqlite3* db = nullptr;
    std::ostringstream out;
    // Opening read-only keeps SQLite from creating an empty database when the file is missing.
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite normally hands out a handle even when opening fails, and it has to be closed all
        // the same.
        sqlite3_close(db);
        return "<cannot open>";
    }
    sqlite3_stmt* rows = nullptr;
    sqlite3_prepare_v2(db, ("SELECT * FROM " + table + " ORDER BY rowid").c_str(), -1, &rows,
                       nullptr);
    while (rows != nullptr && sqlite3_step(rows) == SQLITE_ROW) {
        out << table << '(';
        for (int c = 0; c < sqlite3_column_count(rows); ++c) {
            out << (c == 0 ? "" : ",");
            // The type is asked for before the value is fetched, because sqlite3_column_text may
            // convert the value, after which the reported type is undefined.
            if (sqlite3_column_type(rows, c) == SQLITE_NULL) {
                out << "NULL";
            } else if (sqlite3_column_type(rows, c) == SQLITE_INTEGER) {
                out << sqlite3_column_int64(rows, c);
            } else {
                // Whatever is neither null nor an integer ends up here, so a real number such as
                // 1.5 is written in quotes as '1.5'.
                const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(rows, c)));
                out << '\'';
                for (const char ch : text) {
                    out << (ch == '\'' ? "''" : std::string(1, ch));
                }
                out << '\'';
            }
        }
        out << ")\n";
    }
    // The statement must go before the connection: sqlite3_close refuses to close while a
    // statement is still open. Finalizing a null statement does nothing.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return out.str();
}

// Built on the first call and kept until the program ends, so the reference stays valid. The order
// counts for dump_tables, which follows the list, but not for golden_rows, which keeps the file's
// order; for the two texts to match, the list must follow the file.
const std::vector<std::string>& pool_step_tables() {
    static const std::vector<std::string> tables = {"Project",
                                                    "Kalvex_Element",
                                                    "Process",
                                                    "Object_State",
                                                    "OS_Constraint",
                                                    "Object_Pool_Item",
                                                    "Note_",
                                                    "Source",
                                                    "Unknown",
                                                    "Property",
                                                    "Data_Type",
                                                    "Data_Type_used_in_Proj",
                                                    "Pool_Level_Process_Object",
                                                    "Element_Note",
                                                    "Element_Source"};
    return tables;
}

const std::vector<std::string>& element_step_tables() {
    static const std::vector<std::string> tables = {"Scenario_Diagram",
                                                    "OSTN_Diagram",
                                                    "Child_PFD",
                                                    "OSTN_Child_Diagram",
                                                    "Process_Use",
                                                    "Object_State_Use",
                                                    "Junction",
                                                    "Referent",
                                                    "Ref_In_Scenario",
                                                    "Ref_In_OSTN",
                                                    "Referenced_Kalvex_Element",
                                                    "Attachable_Referent",
                                                    "Ref_atch_to_Process_Use",
                                                    "Ref_atch_to_Link",
                                                    "Ref_atch_to_Junction",
                                                    "Ref_atch_to_Transition_Arc",
                                                    "Link",
                                                    "Transition_Arc",
                                                    "Description",
                                                    "Element_Elaboration",
                                                    "Object_used_in_Elab",
                                                    "Statement_used_in_Elab",
                                                    "Fact_used_in_Elab",
                                                    "Constraint_used_in_Elab",
                                                    "Object_Use",
                                                    "Property_of_Element",
                                                    "Statement",
                                                    "Fact",
                                                    "Constraint"};
    return tables;
}

// The counter is shared by all names and makes each data source name unique within the process:
// copies named a and then b become "Kx a 1" and "Kx b 2".
Template_Copy::Template_Copy(const std::string& name) {
    static int copies = 0;
    dsn = "Kx " + name + " " + std::to_string(++copies);
    database = scratch.file("export.mdb");
    // The data source is registered only once the file has been copied; made is true only if both
    // steps worked.
    made = odbc_test::copy_file(KX_TEMPLATE_DATABASE, database) &&
           odbc_test::add_sqlite_source(dsn, database);
}

// Members are constructed in the order the class declares them: toolkit, connection, stream, ctx.
// Each one uses an earlier one, so that order must not be changed.
Export_Session::Export_Session(Qx3_Project& project, const std::string& dsn, std::int32_t version,
                               Qx_Job_Status& status)
    : connection(dsn.c_str(), toolkit), stream(connection), ctx(project, stream, status, version) {
    // No transaction is begun without a connection, and open_ records that there is one to end.
    open_ = connection.connected() != 0 && connection.begin_transaction() != 0;
}

// Ends a transaction that commit() has not ended, while the connection member is still alive. It
// does not call flush_rows.
Export_Session::~Export_Session() {
    if (open_) {
        (void)connection.end_transaction();
    }
}

// Rows are flushed first so that they run inside the transaction. The flush result is kept aside
// so that the transaction ends even when the flush failed; the answer is then false. Clearing
// open_ stops the destructor from ending it again, and makes a second commit() answer false.
bool Export_Session::commit() {
    const bool flushed = ctx.flush_rows();
    const bool committed = open_ && connection.end_transaction() != 0;
    open_ = false;
    return flushed && committed;
}

std::string golden_rows(const std::string& file, const std::vector<std::string>& tables) {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    // Binary mode keeps the bytes as they are in the file. If the file cannot be opened, the loop
    // reads nothing and the result is empty.
    std::ifstream in(std::string(root != nullptr ? root : "") + "/database/" + file,
                     std::ios::binary);
    std::string rows;
    std::string line;
    while (std::getline(in, line)) {
        // The table name is the text before the first bracket, compared as a whole: a line
        // "Source(4,'x')" yields "Source", and asking for Source does not pick up Element_Source
        // lines.
        const std::string table = line.substr(0, line.find('('));
        if (std::find(tables.begin(), tables.end(), table) != tables.end()) {
            rows += line + "\n";
        }
    }
    return rows;
}

// Needs no separator, as each dumped row already ends with a line break. Each table opens and
// closes the database anew.
std::string dump_tables(const std::string& database, const std::vector<std::string>& tables) {
    std::string all;
    for (const std::string& table : tables) {
        all += sqlite_dump(database, table);
    }
    return all;
}

// The names are laid out in pairs but read row by row: Entity, Att_of_Witness_Entity, Location,
// Setup and so on.
const std::vector<std::string>& simulation_tables() {
    static const std::vector<std::string> tables = {
        "Entity",       "Att_of_Witness_Entity",
        "Location",     "Setup",
        "Breakdown",    "Resource",
        "Queue",        "Transport",
        "Logical_",     "Location_Use",
        "Resource_Use", "Queue_Use",
        "Entity_Use",   "Att_Val_Chg_Wit_Enty_Proc_Use"};
    return tables;
}

// Pool_Level_Process_Object is also in pool_step_tables, so a dump over both lists holds its rows
// twice.
const std::vector<std::string>& link_and_display_tables() {
    static const std::vector<std::string> tables = {"Attached_File_in_Project",
                                                    "Attached_File",
                                                    "Pool_Level_Process_Object",
                                                    "Object_Object",
                                                    "Link_Object",
                                                    "Junction_Object",
                                                    "OSTN_Diagram_Object",
                                                    "Scenario_Diagram_Object",
                                                    "Linkable_CDI",
                                                    "Link_CDI",
                                                    "Swim_Lane_CDI",
                                                    "Swim_Lane_Vert_CDI"};
    return tables;
}

// The schema file as single statements: comment lines dropped, split at semicolons.
std::vector<std::string> schema_statements() {
    std::ifstream in(KX_SCHEMA_FILE);
    std::string line;
    std::string text;
    while (std::getline(in, line)) {
        // Drops a line only when the dashes are its first two characters; an indented or trailing
        // comment stays in the text.
        if (line.rfind("--", 0) != 0) {
            text += line + "\n";
        }
    }
    std::vector<std::string> statements;
    std::istringstream parts(text);
    std::string statement;
    while (std::getline(parts, statement, ';')) {
        // Skips pieces made only of blanks and line breaks, such as the one after the last
        // semicolon. From "A;\nB;\n" come "A" and "\nB": the semicolons are gone, but the leading
        // line break stays.
        if (statement.find_first_not_of(" \n") != std::string::npos) {
            statements.push_back(statement);
        }
    }
    return statements;
}
