/*
 * Writes seven pools in a fixed order, either with the content kept in the database or as empty
 * frames. write_other_pools chooses between the two by whether the Misc table exists. In the kept
 * form the project's Misc row supplies the bodies of six pools, while the fact pool is built row
 * by row from Fact_Pool. The output goes to conversion_state().output_file and project_id picks
 * the rows, so both must be set before the call.
 */
#include "bridge/to_model/Other_Pools.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Planning_Db_Helpers.h"
#include "bridge/to_model/Section_Writer.h"
#include "platform/ado/Recordset.h"

#include <array>
#include <string_view>

namespace fw {
namespace {

// Pairs a pool's heading with its Misc column. Both views must point to text that outlives them,
// as the string literals below do.
struct Kept_Pool {
    std::string_view name;
    std::string_view column;
};

// This order must agree with the kept form, which writes the state pool, the fact pool and then
// later_pools in turn.
constexpr std::array<std::string_view, 7> pool_names = {
    "State Pool", "Fact Pool",   "Property Pool", "Constraint Pool",
    "Note Pool",  "Source Pool", "Unknown Pool"};

// The pools after the fact pool, each kept whole in one column of the project's Misc row.
constexpr std::array<Kept_Pool, 5> later_pools = {{{"Property Pool", "Property_Pool"},
                                                   {"Constraint Pool", "Constraint_Pool"},
                                                   {"Note Pool", "Note_Pool"},
                                                   {"Source Pool", "Source_Pool"},
                                                   {"Unknown Pool", "Unknown_Pool"}}};

void write_empty_pools(Section_Writer& out) {
    for (std::size_t i = 0; i < pool_names.size(); ++i) {
        out.line(pool_names[i]);
        out.line("End  " + std::string(pool_names[i]));
        // Empty lines go between the pools, six for seven pools; write_other_pools adds those
        // after the last.
        if (i + 1 < pool_names.size()) {
            out.empty_line();
        }
    }
}

// The pool's opening line, its body when the project has a Misc row whose column is not Null,
// the closing line and two empty lines.
void write_kept_pool(Section_Writer& out, ado::Recordset& misc, std::string_view name,
                     std::string_view column) {
    out.line(name);
    // A project without a Misc row still gets the opening and closing lines, with nothing between
    // them.
    if (out.ok() && !misc.Eof()) {
        out.value_line_unless_null(misc, column);
    }
    out.line("End  " + std::string(name));
    out.empty_line();
    out.empty_line();
}

void write_kept_pools(Section_Writer& out, const ado::Connection_Ref& connection) {
    // One row serves six pools, so the set stays open while the fact pool is written between the
    // first and the second of them.
    ado::Recordset misc;
    out.open(misc,
             "SELECT * FROM Misc WHERE MSP_PROJID = " +
                 std::to_string(conversion_state().project_id),
             connection);
    out.empty_line();
    write_kept_pool(out, misc, "State Pool", "State_Pool");
    // The fact pool uses its own Section_Writer on the same output_file. Passing its status to
    // out.check makes a failure there count here too.
    if (out.ok()) {
        out.check(write_fact_pool(connection));
    }
    out.empty_line();
    out.empty_line();
    for (const Kept_Pool& pool : later_pools) {
        write_kept_pool(out, misc, pool.name, pool.column);
    }
}

void write_fact(Section_Writer& out, ado::Recordset& facts) {
    // Read once, because the closing line repeats the number of the opening line.
    const std::string number = out.text(out.value(facts, "Num"));
    out.line("Fact  " + number);
    out.labelled("  Name:  ", facts, "Name");
    out.labelled("  Creator:  ", facts, "Creator");
    out.labelled("  Date Created:  ", facts, "Date_Created");
    out.labelled("  Last Modified:  ", facts, "Last_Modified");
    out.free_text(facts, "  Glossary", "Glossary", "  End  Glossary", false);
    out.line("  Note List");
    out.value_line_unless_null(facts, "Note_List");
    out.line("  End  Note List");
    out.line("  Source List");
    out.value_line_unless_null(facts, "Source_List");
    out.line("  End  Source List");
    out.empty_line();
    out.line("  Property List");
    out.value_line_unless_null(facts, "Property_List");
    out.line("  End  Property List");
    out.line("End  Fact " + number);
    out.empty_line();
}

} // namespace

ado::Status write_other_pools(const ado::Connection_Ref& connection) {
    Section_Writer out(conversion_state().output_file);
    int misc = 0;
    // When the table check itself fails, misc says nothing about the table, so neither form is
    // written.
    if (out.check(has_table(connection, "Misc", misc))) {
        if (misc == 1) {
            write_kept_pools(out, connection);
        } else {
            write_empty_pools(out);
        }
    }
    out.empty_line();
    out.empty_line();
    return finish_section(out);
}

ado::Status write_fact_pool(const ado::Connection_Ref& connection) {
    Section_Writer out(conversion_state().output_file);
    ado::Recordset facts;
    out.open(facts,
             "SELECT * FROM Fact_Pool WHERE Msp_ProjID = " +
                 std::to_string(conversion_state().project_id),
             connection);
    out.empty_line();
    out.line("Fact Pool");
    // The move to the next fact is checked in the loop's step, and out.ok() is tested before Eof,
    // so a failed move ends the loop.
    for (; out.ok() && !facts.Eof(); out.check(facts.MoveNext())) {
        write_fact(out, facts);
    }
    out.line("End  Fact Pool");
    out.empty_line();
    return out.status();
}

} // namespace fw
