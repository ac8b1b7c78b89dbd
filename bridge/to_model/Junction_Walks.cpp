/*
 * Finds out whether an origin reaches a node through a chain of junctions of one logical kind, and
 * deletes junctions that no link touches. The chain is followed backwards from the node, one
 * entering link at a time, until a link is met that does not come from a junction; only there is
 * the origin itself looked for. The clean-up goes through the project's junctions and tests each
 * number against the link ends, which are gathered in one pass and reused while the links table
 * stays unchanged.
 */
#include "bridge/to_model/Junction_Walks.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Junction_Rows.h"
#include "bridge/to_model/Kept_Read.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <cstdint>
#include <optional>
#include <set>
#include <string>

namespace fw {
namespace {

// The first link entering a node with the kinds of its ends.
struct Entering_Link {
    std::int16_t origin = 0;
    bool from_junction = false;
    bool into_junction = false;
};

// Asks the table directly, because the end types stored in the link row are needed and Link_Row
// carries only numbers. An ok status with an empty `out` means that nothing enters the node.
ado::Status first_entering(std::int16_t node, std::optional<Entering_Link>& out) {
    out.reset();
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(
            rows,
            "Select * from Links_in_Scenario Where Scenario_Num = ? AND Destination_Num = ? and "
            "Msp_ProjID = ?",
            {ado::Variant(mpx_state().current_scenario_num), ado::Variant(node), project_value()});
        status != ado::ok) {
        return status;
    }
    if (rows.Eof()) {
        return rows.Close();
    }
    ado::Variant origin;
    ado::Variant origin_type;
    ado::Variant destination_type;
    ado::Status status = rows.get("Origin_Num", origin);
    if (status == ado::ok) {
        status = rows.get("Origin_Type", origin_type);
    }
    if (status == ado::ok) {
        status = rows.get("Destination_Type", destination_type);
    }
    if (status != ado::ok) {
        return status;
    }
    Entering_Link link;
    if (origin.is_null() || origin.to_int16(link.origin) != ado::ok) {
        return ado::raise(ado::err_overflow,
                          "A link into " + std::to_string(node) + " of scenario " +
                              std::to_string(mpx_state().current_scenario_num) +
                              " has no 16-bit origin (\"" + origin.text_or_empty() + "\").");
    }
    // A Null origin type counts as a junction, so the walk then tries to go on through that
    // origin. The destination type gets no such exception.
    link.from_junction = origin_type.is_null() || origin_type.text_or_empty() == junction_end;
    link.into_junction = destination_type.text_or_empty() == junction_end;
    out = link;
    return rows.Close();
}

// Say 5 leads into AND junction 7 and 7 into node 9. For origin 5 and node 9, the link into 9
// comes from junction 7, whose type contains "AND", so the walk repeats with node 7. That one is
// entered from a non-junction, the link from 5 to 7 exists and ends at a junction, and the answer
// is 1. A plain link from 5 to an occurrence 9 gives 0, since no junction lies between.
ado::Status walk(std::int16_t origin, std::int16_t node, std::string_view word,
                 std::set<std::int16_t>& met, std::int16_t& answer) {
    answer = 0;
    std::optional<Entering_Link> entering;
    if (const ado::Status status = first_entering(node, entering); status != ado::ok || !entering) {
        return status;
    }
    if (!entering->from_junction) {
        // The first entering link only shows that the chain has reached its start; it may belong
        // to another origin. With links from 4 and then 5 into junction 7, asking for origin 5
        // still finds its own link and answers 1.
        std::optional<Link_Row> direct;
        if (const ado::Status status = link_between(origin, node, direct); status != ado::ok) {
            return status;
        }
        answer = direct && entering->into_junction ? 1 : 0;
        return ado::ok;
    }
    std::optional<Junction_Row> junction;
    if (const ado::Status status = find_junction(entering->origin, junction);
        status != ado::ok || !junction) {
        return status;
    }
    // A junction of another kind ends the chain with answer 0. So does one met before: without
    // that test, junctions linked in a circle would make the recursion run on without end.
    if (junction->type.find(word) == std::string::npos || !met.insert(junction->num).second) {
        return ado::ok;
    }
    return walk(origin, junction->num, word, met, answer);
}

// `end` is a column name and has to be joined into the query text, as a name cannot be bound; the
// callers here pass fixed names. The number itself is bound.
ado::Status links_at(std::string_view end, const ado::Variant& number, bool& any) {
    ado::Recordset rows;
    if (const ado::Status status =
            open_interim_rows(rows,
                              "Select Num from Links_in_Scenario Where " + std::string(end) +
                                  " = ? and Msp_ProjID = ?",
                              {number, project_value()});
        status != ado::ok) {
        return status;
    }
    any = !rows.Eof();
    return rows.Close();
}

// The numbers the project's links leave from and lead to, read in one pass and read again when
// Links_in_Scenario changed through the connection since. The columns are INTEGER: a bound
// whole number equals only a value stored as a whole number of that value, so a junction number
// that is no whole number (Null, text, a real) is asked of the table itself.
class Linked_Ends {
public:
    ado::Status linked(const ado::Variant& number, bool& leaving, bool& entering) {
        const std::optional<std::int32_t> key = stored_whole_number(number);
        if (!key) {
            ado::Status status = links_at("Origin_num", number, leaving);
            if (status == ado::ok) {
                status = links_at("Destination_num", number, entering);
            }
            return status;
        }
        if (const ado::Status status = refresh(); status != ado::ok) {
            return status;
        }
        // Both answers come from the same pass over the links, so they describe the same state of
        // the table.
        leaving = origins_.count(*key) != 0;
        entering = destinations_.count(*key) != 0;
        return ado::ok;
    }

private:
    ado::Status refresh() {
        // No scenario is given, because the query below covers the links of the whole project.
        if (kept_.current(conversion_state().interim_connection, conversion_state().project_id)) {
            return ado::ok;
        }
        kept_.forget();
        origins_.clear();
        destinations_.clear();
        if (const ado::Status status = for_each_interim_row<2>(
                "Select Origin_Num, Destination_Num from Links_in_Scenario where Msp_ProjID = ?",
                {project_value()},
                [this](std::array<ado::Variant, 2>& values) {
                    // In the order of the selected columns: column 0 fills the origins and column
                    // 1 the destinations. Values that are no whole number are left out.
                    std::set<std::int32_t>* ends[] = {&origins_, &destinations_};
                    for (int column = 0; column < 2; ++column) {
                        if (const std::optional<std::int32_t> key =
                                stored_whole_number(values[column])) {
                            ends[column]->insert(*key);
                        }
                    }
                    return ado::ok;
                });
            status != ado::ok) {
            return status;
        }
        kept_.read(conversion_state().interim_connection, conversion_state().project_id);
        return ado::ok;
    }

    std::set<std::int32_t> origins_;
    std::set<std::int32_t> destinations_;
    Kept_Read kept_{"links_in_scenario"};
};

} // namespace

ado::Status feeds_through_and_junctions(std::int16_t origin, std::int16_t node,
                                        std::int16_t& answer) {
    // A fresh set for each question, since junctions met on an earlier walk must not cut this one
    // short.
    std::set<std::int16_t> met;
    return walk(origin, node, "AND", met, answer);
}

ado::Status feeds_through_or_junctions(std::int16_t origin, std::int16_t node,
                                       std::int16_t& answer) {
    std::set<std::int16_t> met;
    return walk(origin, node, "OR", met, answer);
}

ado::Status delete_unlinked_junctions() {
    // In other modes nothing is deleted and the call still succeeds.
    if (mpx_state().overwrite_mode != 1) {
        return ado::ok;
    }
    // Lives for the whole loop. Deleting junctions does not change the links table, so the ends
    // read for the first junction can serve the following ones.
    Linked_Ends ends;
    ado::Recordset junctions;
    ado::Status status = open_interim_rows(
        junctions, "Select * from Junctions_in_Scenario where Msp_ProjID = ?", {project_value()});
    while (status == ado::ok && !junctions.Eof()) {
        ado::Variant number;
        bool leaving = false;
        bool entering = false;
        status = junctions.get("Num", number);
        if (status == ado::ok) {
            status = ends.linked(number, leaving, entering);
        }
        // A junction goes only when its number is neither origin nor destination of a link. The
        // links are those of the project, so a link in another scenario with that number keeps it
        // too.
        if (status == ado::ok && !leaving && !entering) {
            status = junctions.Delete();
        }
        // The move is needed after a deletion as well: in ADO a deleted record stays the current
        // one until the cursor moves on.
        if (status == ado::ok) {
            status = junctions.MoveNext();
        }
    }
    return status == ado::ok ? junctions.Close() : status;
}

} // namespace fw
