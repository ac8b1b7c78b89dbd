// Sync. AND junctions become relations of one anchor occurrence's task: a fan-in junction's
// other entering occurrences finish with it (FF), a fan-out junction's other leaving
// occurrences start with it (SS).
#include "bridge/to_plan/Plan_Translation.h"
#include "bridge/to_plan/Plan_Writer.h"

#include <algorithm>
#include <vector>

namespace fw {
namespace {

// What differs between the two junction kinds, so that the same functions serve both. For a link
// from 3 to fan-in junction 10, the near column holds 10 and the far column 3; for fan-out the two
// columns change places.
struct Direction {
    std::string_view cardinality;
    // The junction's end of its links, and the far end.
    std::string_view near_column;
    std::string_view far_column;
    // The column of the anchor's row that receives the relations, and below it the suffix put
    // after each task number in that list.
    std::string_view list_column;
    std::string_view suffix;
};

constexpr Direction fan_in{"Fan In", "destination_num", "Origin_Num", "FFRels", "FF"};
constexpr Direction fan_out{"Fan Out", "origin_num", "Destination_Num", "SSRels", "SS"};

// The query must have exactly one "?", which takes the number. found is set only once the query
// has been opened.
ado::Status has_rows(const std::string& query, std::int32_t number, bool& found) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim(rows, query, {ado::Variant(number)});
        status != ado::ok) {
        return status;
    }
    found = !rows.Eof();
    return rows.Close();
}

// Appends to ends without clearing it, in the order the links are returned; parallel links give
// the same end more than once.
ado::Status far_ends(const Direction& direction, std::int32_t junction,
                     std::vector<std::int32_t>& ends) {
    ado::Recordset links;
    if (const ado::Status status = open_interim(
            links,
            "Select Origin_Num, Destination_Num from Links_in_Scenario where " + project_clause() +
                " and " + std::string(direction.near_column) + " = ?",
            {ado::Variant(junction)});
        status != ado::ok) {
        return status;
    }
    for (; !links.Eof();) {
        std::int32_t end = 0;
        ado::Status status = field_number(links, direction.far_column, end);
        if (status == ado::ok) {
            ends.push_back(end);
            status = links.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return links.Close();
}

// The junction's far ends, each followed back through "Async. AND" junctions of one link on
// the far side: such a junction only splits (or passes on) one occurrence's flow, so the
// occurrence behind it is the one that meets the Sync. AND junction. A plan coming back puts
// them in front of a task whose finish also leads elsewhere.
ado::Status far_occurrence_ends(const Direction& direction, std::int32_t junction,
                                std::vector<std::int32_t>& ends) {
    if (const ado::Status status = far_ends(direction, junction, ends); status != ado::ok) {
        return status;
    }
    const bool in = direction.cardinality == fan_in.cardinality;
    // By reference, because following an end back replaces it in the caller's list.
    for (std::int32_t& end : ends) {
        // The numbers already passed on this path. In a ring of Async. AND junctions, such as 7 to
        // 8 and back to 7, the second meeting with 7 ends the walk.
        std::vector<std::int32_t> seen{junction};
        for (;;) {
            bool splits = false;
            if (const ado::Status status =
                    has_rows("Select Num from junctions_in_Scenario where " + project_clause() +
                                 " and Num = ? and Type = 'Async. AND'",
                             end, splits);
                status != ado::ok) {
                return status;
            }
            // The walk normally ends here, at the first number that is not an Async. AND junction.
            if (!splits || std::find(seen.begin(), seen.end(), end) != seen.end()) {
                break;
            }
            seen.push_back(end);
            std::vector<std::int32_t> behind;
            // Goes on in the same direction as the caller. With links 4 to 7 and 7 to 10, fan-in
            // junction 10 first gives end 7; if 7 is an Async. AND junction with that one entering
            // link, the end becomes 4.
            if (const ado::Status status = far_ends(in ? fan_in : fan_out, end, behind);
                status != ado::ok) {
                return status;
            }
            // With no link or several on the far side there is no single occurrence behind the
            // junction. The end then keeps the junction's number, and translate_junction passes
            // over it when no occurrence has that number.
            if (behind.size() != 1) {
                break;
            }
            end = behind.front();
        }
    }
    return ado::ok;
}

// Tells occurrences from junctions among the far ends, since a link's end holds just a number.
ado::Status is_occurrence(std::int32_t use, bool& found) {
    return has_rows("Select Use_Num from Activity_in_Scenario where " + project_clause() +
                        " and Use_num = ?",
                    use, found);
}

// An occurrence can anchor unless its first link on the far side touches a Sync. AND junction.
ado::Status can_anchor(const Direction& direction, std::int32_t occurrence, bool& anchor) {
    const bool in = direction.cardinality == fan_in.cardinality;
    ado::Recordset neighbours;
    if (const ado::Status status = open_interim(
            neighbours,
            "Select Origin_Num, Destination_Num from Links_in_Scenario where " + project_clause() +
                " and " + (in ? "Destination_num" : "origin_num") + " = ?",
            {ado::Variant(occurrence)});
        status != ado::ok) {
        return status;
    }
    // Holds unless a Sync. AND junction is found: an occurrence without a link on that side can
    // anchor, and so can one whose neighbour is not a junction.
    anchor = true;
    if (neighbours.Eof()) {
        return neighbours.Close();
    }
    // Only the first row is looked at; the query sets no order, so with several links the row that
    // comes first decides.
    std::int32_t neighbour = 0;
    if (const ado::Status status =
            field_number(neighbours, in ? "Origin_Num" : "Destination_Num", neighbour);
        status != ado::ok) {
        return status;
    }
    ado::Recordset junction;
    if (const ado::Status status = open_interim(junction,
                                                "Select Type from junctions_in_Scenario where " +
                                                    project_clause() + " and Num = ?",
                                                {ado::Variant(neighbour)});
        status != ado::ok) {
        return status;
    }
    if (!junction.Eof()) {
        std::string type;
        if (const ado::Status status = field_text(junction, "Type", type); status != ado::ok) {
            return status;
        }
        anchor = type != "Sync. AND";
    }
    if (const ado::Status status = junction.Close(); status != ado::ok) {
        return status;
    }
    return neighbours.Close();
}

// Picks one anchor among the junction's far ends and writes the tasks of the others into its
// relation list. For fan-in ends 3, 5 and 8 with anchor 3, and Project_ID 12 and 14 for the other
// two, FFRels of occurrence 3 becomes "12FF, 14FF". The Project_ID values must have been assigned
// before, as the list is built from them.
ado::Status translate_junction(const Direction& direction, std::int32_t junction) {
    std::vector<std::int32_t> ends;
    if (const ado::Status status = far_occurrence_ends(direction, junction, ends);
        status != ado::ok) {
        return status;
    }
    std::int32_t anchor = 0;
    // The first end that is an occurrence and can anchor is taken, so the order of the links
    // decides among several candidates.
    for (const std::int32_t end : ends) {
        bool occurrence = false;
        bool anchors = false;
        ado::Status status = is_occurrence(end, occurrence);
        if (status == ado::ok && occurrence) {
            status = can_anchor(direction, end, anchors);
        }
        if (status != ado::ok) {
            return status;
        }
        if (anchors) {
            anchor = end;
            break;
        }
    }
    // 0 stands for no anchor found; the junction then adds no relation, which is not an error.
    if (anchor == 0) {
        return ado::ok;
    }
    std::string list;
    for (const std::int32_t end : ends) {
        // Compared by number, so an anchor that appears several times among the ends is left out
        // each time and gets no relation to itself.
        if (end == anchor) {
            continue;
        }
        ado::Recordset row;
        if (const ado::Status status = open_interim(row,
                                                    "Select Project_ID from Activity_in_Scenario "
                                                    "where " +
                                                        project_clause() + " and Use_num = ?",
                                                    {ado::Variant(end)});
            status != ado::ok) {
            return status;
        }
        // An end that is no occurrence, such as a junction where the walk back stopped, has no row
        // here and is left out of the list.
        if (row.Eof()) {
            if (const ado::Status status = row.Close(); status != ado::ok) {
                return status;
            }
            continue;
        }
        std::string task;
        if (const ado::Status status = field_text(row, "Project_ID", task); status != ado::ok) {
            return status;
        }
        list += (list.empty() ? "" : ", ") + task + std::string(direction.suffix);
    }
    // Happens when the anchor is the only occurrence among the ends; its row is then left
    // untouched.
    if (list.empty()) {
        return ado::ok;
    }
    ado::Recordset row;
    if (const ado::Status status = open_interim(row,
                                                "Select " + std::string(direction.list_column) +
                                                    " from Activity_in_Scenario Where " +
                                                    project_clause() + " AND Use_num = ?",
                                                {ado::Variant(anchor)});
        status != ado::ok) {
        return status;
    }
    if (row.Eof()) {
        return row.Close();
    }
    if (const ado::Status status = store_field(row, direction.list_column, ado::Variant(list));
        status != ado::ok) {
        return status;
    }
    return row.Close();
}

// The set of junctions stays open while each one is translated. That does not disturb the loop,
// because translate_junction writes to Activity_in_Scenario and only reads the junctions. The
// first failure ends the pass, and relations stored for earlier junctions are not taken back here.
ado::Status translate_sync_and(const Direction& direction) {
    ado::Recordset junctions;
    if (const ado::Status status = open_interim(
            junctions, "Select * from junctions_in_scenario where " + project_clause() +
                           " and cardinality = '" + std::string(direction.cardinality) +
                           "' and Type = 'Sync. AND'");
        status != ado::ok) {
        return status;
    }
    for (; !junctions.Eof();) {
        std::int32_t num = 0;
        ado::Status status = field_number(junctions, "Num", num);
        if (status == ado::ok) {
            status = translate_junction(direction, num);
        }
        if (status == ado::ok) {
            status = junctions.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return junctions.Close();
}

} // namespace

// Writes only FFRels, and its counterpart below only SSRels. Neither reads the other's column, so
// the two can run in either order.
ado::Status translate_fan_in_sync_and() {
    return translate_sync_and(fan_in);
}

ado::Status translate_fan_out_sync_and() {
    return translate_sync_and(fan_out);
}

} // namespace fw
