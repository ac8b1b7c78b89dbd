/*
 * Keeps one in-memory copy of the current scenario's links and one of its junctions, and answers
 * look-ups from them instead of querying the tables again. A look-up first refreshes its copy if
 * the table, connection, project or scenario has changed. A change goes to the table first and is
 * then applied to the copy, provided the copy was current just before the write; otherwise the
 * copy is dropped and read again later. New rows take their numbers from a Use_Counter, which the
 * caller has to read before the first row and store after the last. Builder_Transaction brackets
 * such a run of changes so that they are committed or rolled back together.
 */
#include "bridge/to_model/Junction_Rows.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Kept_Read.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "platform/ado/Recordset.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

namespace fw {
namespace {

// The last number the counter can hand out, 32767.
constexpr std::int16_t max_use_number = std::numeric_limits<std::int16_t>::max();

// Taken from the shared state at the moment of the call, so the same query text serves whichever
// scenario is being filled.
ado::Variant scenario_value() {
    return ado::Variant(mpx_state().current_scenario_num);
}

std::string project_text() {
    return std::to_string(conversion_state().project_id);
}

// Converts a stored value and, on failure, keeps the conversion's status code but replaces the
// message with one that names the scenario, the project, the column and the stored text.
ado::Status number_of(const ado::Variant& value, std::string_view column, std::string_view what,
                      std::int16_t& out) {
    const ado::Status status = value.to_int16(out);
    if (status == ado::ok) {
        return status;
    }
    return ado::raise(status, std::string(what) + " of scenario " +
                                  std::to_string(mpx_state().current_scenario_num) +
                                  " of project " + project_text() + " has no 16-bit " +
                                  std::string(column) + " (\"" + value.text_or_empty() + "\").");
}

// A number column's value as the key a bound int16 can equal: a stored whole number that fits.
std::optional<std::int16_t> bound_key(const ado::Variant& value) {
    const std::optional<std::int32_t> number = stored_whole_number(value);
    // The range is tested before the cast because a value such as 40000 would otherwise wrap to
    // -25536 and match a look-up for a different node. Without a key the row can still be found
    // through its other columns.
    if (!number || *number < std::numeric_limits<std::int16_t>::min() ||
        *number > std::numeric_limits<std::int16_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int16_t>(*number);
}

// The links of the scenario being filled, in row order, read in one pass and kept while
// Links_in_Scenario stays as it was through the connection, the scenario and the project too.
// This file's own writes are applied to the kept rows when nothing else changed the table since
// they were read; any other change makes the next look-up read them again. A look-up answers
// the first row, in row order, that a query matching the same columns against bound int16
// values would, its numbers read as 16-bit ones.
class Scenario_Links {
public:
    // Holds the raw values beside their keys. Matching uses the keys, while link_of converts the
    // raw values again, so that an unusable number is reported with its stored text instead of
    // being skipped silently.
    struct Stored {
        ado::Variant num;
        ado::Variant origin;
        ado::Variant destination;
        std::optional<std::int16_t> num_key;
        std::optional<std::int16_t> origin_key;
        std::optional<std::int16_t> destination_key;
    };

    ado::Status refresh() {
        if (current()) {
            return ado::ok;
        }
        // The copy is marked as unread before it is emptied. If the query fails halfway, the rows
        // gathered so far are not taken for the whole table by the next look-up.
        kept_.forget();
        rows_.clear();
        if (const ado::Status status = for_each_interim_row<3>(
                "Select Num, Origin_Num, Destination_Num from Links_in_Scenario Where "
                "Scenario_Num = ? and Msp_ProjID = ?",
                {scenario_value(), project_value()},
                [this](std::array<ado::Variant, 3>& values) {
                    rows_.push_back(
                        keyed(std::move(values[0]), std::move(values[1]), std::move(values[2])));
                    return ado::ok;
                });
            status != ado::ok) {
            return status;
        }
        // Reached only when the whole pass succeeded. The copy is tied to the connection, project
        // and scenario it was read for, the same three that current() compares.
        kept_.read(conversion_state().interim_connection, conversion_state().project_id,
                   mpx_state().current_scenario_num);
        return ado::ok;
    }

    // The first kept row whose given keys equal the given numbers.
    const Stored* first(std::optional<std::int16_t> num, std::optional<std::int16_t> origin,
                        std::optional<std::int16_t> destination) const {
        // The pointer handed out leads into rows_, so it holds only until the next refresh or
        // noted write. Callers turn it into a Link_Row at once.
        const auto found = find(num, origin, destination);
        return found == rows_.end() ? nullptr : &*found;
    }

    bool current() const {
        return kept_.current(conversion_state().interim_connection, conversion_state().project_id,
                             mpx_state().current_scenario_num);
    }

    // A link added by this file: a new row comes last in row order.
    void note_added(bool was_current, ado::Status status, const Link_Row& link) {
        if (applies(was_current, status)) {
            rows_.push_back(keyed(ado::Variant(link.num), ado::Variant(link.origin),
                                  ado::Variant(link.destination)));
            // Records the table change just made as already contained in the copy; without this
            // the file's own write would look like a foreign one and force a new read.
            kept_.noted();
        }
    }

    // The row open_link stood on, deleted.
    void note_deleted(bool was_current, ado::Status status, const Link_Row& link) {
        if (applies(was_current, status)) {
            const auto found = find(link.num, link.origin, link.destination);
            // The table had the row but the copy does not, so the two disagree. The copy is given
            // up rather than marked as up to date.
            if (found == rows_.end()) {
                kept_.forget();
                return;
            }
            // Erasing keeps the remaining rows in their order, which first() relies on to answer
            // the same row as a query.
            rows_.erase(found);
            kept_.noted();
        }
    }

    // One end of the row open_link stood on, moved to `number`.
    void note_moved(bool was_current, ado::Status status, const Link_Row& link, std::int16_t number,
                    bool origin) {
        if (applies(was_current, status)) {
            // `link` still carries the numbers from before the move, so the row is looked up by
            // its old ends. It is then changed in place, which keeps its position in row order,
            // and its keys are rebuilt with the value; a stale key would let look-ups find the
            // link at the node it has left.
            const auto found = find(link.num, link.origin, link.destination);
            if (found == rows_.end()) {
                kept_.forget();
                return;
            }
            (origin ? found->origin : found->destination) = ado::Variant(number);
            *found = keyed(std::move(found->num), std::move(found->origin),
                           std::move(found->destination));
            kept_.noted();
        }
    }

private:
    static Stored keyed(ado::Variant num, ado::Variant origin, ado::Variant destination) {
        Stored row;
        // The keys are worked out first, because the moves below leave the parameters without a
        // dependable value.
        row.num_key = bound_key(num);
        row.origin_key = bound_key(origin);
        row.destination_key = bound_key(destination);
        row.num = std::move(num);
        row.origin = std::move(origin);
        row.destination = std::move(destination);
        return row;
    }

    std::vector<Stored>::iterator find(std::optional<std::int16_t> num,
                                       std::optional<std::int16_t> origin,
                                       std::optional<std::int16_t> destination) {
        return std::find_if(rows_.begin(), rows_.end(), [&](const Stored& row) {
            return matches(row.num_key, num) && matches(row.origin_key, origin) &&
                   matches(row.destination_key, destination);
        });
    }
    std::vector<Stored>::const_iterator find(std::optional<std::int16_t> num,
                                             std::optional<std::int16_t> origin,
                                             std::optional<std::int16_t> destination) const {
        // The non-const search changes nothing in the object, so both overloads can share it; the
        // iterator becomes a const one on return.
        return const_cast<Scenario_Links*>(this)->find(num, origin, destination);
    }

    // An unasked column matches any row; an asked one only a stored integer of that value.
    static bool matches(std::optional<std::int16_t> stored, std::optional<std::int16_t> asked) {
        // With 5 asked, a stored 5 matches, while a stored 6 or a row without a key does not. With
        // nothing asked, all three match.
        return !asked || (stored && *stored == *asked);
    }

    // Decides whether a write may be patched into the copy. A copy that was already out of date
    // cannot be mended by one more change, and after a failed write it is not known what the table
    // holds, so both cases drop it.
    bool applies(bool was_current, ado::Status status) {
        if (!was_current || status != ado::ok) {
            kept_.forget();
            return false;
        }
        return true;
    }

    // Kept in the order the query delivered the rows. Look-ups scan from the front, so among
    // several matching links the earliest one answers.
    std::vector<Stored> rows_;
    Kept_Read kept_{"links_in_scenario"};
};

// A function-local static, created at first use and kept until the program ends. Look-ups and
// writes must go through this one object, or a write noted in one copy would be missed by another.
Scenario_Links& scenario_links() {
    static Scenario_Links links;
    return links;
}

// The kept row's numbers, each of which must be a 16-bit number; none when there is no row.
ado::Status link_of(const Scenario_Links::Stored* row, std::optional<Link_Row>& out) {
    out.reset();
    if (row == nullptr) {
        return ado::ok;
    }
    // Filled as a local and handed over only after all three numbers converted, so a failure
    // leaves `out` empty rather than half filled.
    Link_Row link;
    ado::Status status = number_of(row->num, "Num", "A link", link.num);
    if (status == ado::ok) {
        status = number_of(row->origin, "Origin_Num", "A link", link.origin);
    }
    if (status == ado::ok) {
        status = number_of(row->destination, "Destination_Num", "A link", link.destination);
    }
    if (status == ado::ok) {
        out = link;
    }
    return status;
}

// The first link of the scenario whose `end` is the node.
ado::Status first_link(bool origin_end, std::int16_t node, std::optional<Link_Row>& out) {
    out.reset();
    Scenario_Links& links = scenario_links();
    if (const ado::Status status = links.refresh(); status != ado::ok) {
        return status;
    }
    // One end is asked and the other two columns stay open: for node 7, origin_end picks the first
    // row with origin 7, otherwise the first with destination 7.
    return link_of(origin_end ? links.first(std::nullopt, node, std::nullopt)
                              : links.first(std::nullopt, std::nullopt, node),
                   out);
}

// Opens the one link row and stands on it.
ado::Status open_link(ado::Recordset& rows, const Link_Row& link) {
    if (const ado::Status status = open_interim_rows(
            rows,
            "Select * from Links_in_Scenario Where Scenario_Num = ? AND Num = ? AND "
            "Origin_Num = ? AND Destination_Num = ? and Msp_ProjID = ?",
            {scenario_value(), ado::Variant(link.num), ado::Variant(link.origin),
             ado::Variant(link.destination), project_value()});
        status != ado::ok) {
        return status;
    }
    // The row is sought by its number and both ends. If the link was moved or deleted after the
    // caller read it, nothing matches and the call fails here instead of changing a link that now
    // runs elsewhere.
    if (rows.Eof()) {
        return ado::raise(ado::err_no_current_record,
                          "Link " + std::to_string(link.num) + " of scenario " +
                              std::to_string(mpx_state().current_scenario_num) + " is gone.");
    }
    return ado::ok;
}

// Classifies a node by looking its number up among the scenario's junctions; a number not found
// there counts as a process occurrence. A junction therefore has to be added before links to it
// are written. The view handed out refers to a constant, so it outlives the call.
ado::Status end_type(std::int16_t number, std::string_view& type) {
    bool junction = false;
    if (const ado::Status status = is_junction_in_scenario(number, junction); status != ado::ok) {
        return status;
    }
    type = junction ? junction_end : occurrence_end;
    return ado::ok;
}

// Builds the column names from `prefix`: "Origin" gives Origin_Num, Origin_Type and Origin_Name,
// and "Destination" the matching three. The new end's kind is settled before the row is opened, so
// a failing look-up leaves the link as it was.
ado::Status write_end(const Link_Row& link, std::int16_t number, std::string_view prefix) {
    std::string_view type;
    if (const ado::Status status = end_type(number, type); status != ado::ok) {
        return status;
    }
    ado::Recordset rows;
    if (const ado::Status status = open_link(rows, link); status != ado::ok) {
        return status;
    }
    // Number, type and name are set in one go, so the row does not keep the type or name of the
    // node it pointed to before.
    Row_Fields fields;
    fields.value(std::string(prefix) + "_Num", ado::Variant(number))
        .value(std::string(prefix) + "_Type", ado::Variant(std::string(type)))
        .value(std::string(prefix) + "_Name", ado::Variant(std::string()));
    if (const ado::Status status = fields.set_on(rows); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

ado::Status move_end(const Link_Row& link, std::int16_t number, std::string_view prefix) {
    Scenario_Links& links = scenario_links();
    // Has to be asked before the write. Afterwards the table has changed, and the copy would look
    // out of date because of this very write.
    const bool was_current = links.current();
    const ado::Status status = write_end(link, number, prefix);
    links.note_moved(was_current, status, link, number, prefix == "Origin");
    return status;
}

// Opens the row that holds the use counter, for both reading and storing it. A missing row is
// turned into an error here, so callers can use the recordset without testing Eof themselves.
ado::Status project_row(ado::Recordset& rows) {
    if (const ado::Status status = open_interim_rows(
            rows, "Select * from MSP_PROJECTS Where Proj_ID = ?", {project_value()});
        status != ado::ok) {
        return status;
    }
    if (rows.Eof()) {
        return ado::raise(ado::err_no_current_record,
                          "Project " + project_text() + " has no row in MSP_PROJECTS.");
    }
    return ado::ok;
}

// The junctions of the scenario being filled, by number, read in one pass and kept while
// Junctions_in_Scenario stays as it was through the connection, the scenario and the project
// too. This file's own writes are applied to the kept rows when nothing else changed the table
// since they were read; any other change makes the next look-up read them again. Num is
// INTEGER, so a stored value equals a bound int16 only when it is stored as an integer of that
// value: only those rows are read, and the first row of a number in row order answers, as a
// query for the number would.
class Scenario_Junctions {
public:
    ado::Status refresh() {
        if (current()) {
            return ado::ok;
        }
        kept_.forget();
        rows_.clear();
        // The query already limits Num to integers in the 16-bit range, so rows with other numbers
        // are left out instead of making the read fail.
        if (const ado::Status status = for_each_interim_row<3>(
                "Select Num, Cardinality, Type from Junctions_in_Scenario Where Scenario_Num = ? "
                "and Msp_ProjID = ? and typeof(Num) = 'integer' and Num BETWEEN -32768 AND 32767",
                {scenario_value(), project_value()},
                [this](std::array<ado::Variant, 3>& values) {
                    std::int16_t number = 0;
                    const ado::Status converted = values[0].to_int16(number);
                    if (converted == ado::ok) {
                        // emplace does nothing when the number is already present, which is how
                        // the first row of a duplicated number stays the one that answers.
                        rows_.emplace(number, Junction_Row{number, values[1].text_or_empty(),
                                                           values[2].text_or_empty()});
                    }
                    return converted;
                });
            status != ado::ok) {
            return status;
        }
        kept_.read(conversion_state().interim_connection, conversion_state().project_id,
                   mpx_state().current_scenario_num);
        return ado::ok;
    }

    // Returns a copy of the row, so the caller's result is unaffected when the map is later
    // changed or read again.
    std::optional<Junction_Row> find(std::int16_t number) const {
        const auto found = rows_.find(number);
        if (found == rows_.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    // Whether the kept rows are those of the table now; asked before a write of this file,
    // whose outcome note_added or note_type then applies.
    bool current() const {
        return kept_.current(conversion_state().interim_connection, conversion_state().project_id,
                             mpx_state().current_scenario_num);
    }

    // A junction added by this file, when the rows were current before the write (`was_current`)
    // and it succeeded; otherwise they are read again at the next look-up.
    void note_added(bool was_current, ado::Status status, const Junction_Row& junction) {
        if (!was_current || status != ado::ok) {
            kept_.forget();
            return;
        }
        // If the number is already in the copy, the earlier row stays, in line with the rule that
        // the first row answers.
        rows_.emplace(junction.num, junction);
        kept_.noted();
    }

    // The type of every row of the number set by this file, on the same terms.
    void note_type(bool was_current, ado::Status status, std::int16_t number,
                   std::string_view type) {
        if (!was_current || status != ado::ok) {
            kept_.forget();
            return;
        }
        // An UPDATE that matches no row is no error in SQL, so a number absent from the copy is
        // simply passed over here, unlike a missing link, which makes the link copy be dropped.
        if (const auto found = rows_.find(number); found != rows_.end()) {
            found->second.type = std::string(type);
        }
        kept_.noted();
    }

private:
    std::unordered_map<std::int16_t, Junction_Row> rows_;
    Kept_Read kept_{"junctions_in_scenario"};
};

Scenario_Junctions& scenario_junctions() {
    static Scenario_Junctions junctions;
    return junctions;
}

} // namespace

// When the look-up fails, `answer` is false as well, so the status has to be checked before false
// is read as "not a junction".
ado::Status is_junction_in_scenario(std::int16_t number, bool& answer) {
    std::optional<Junction_Row> junction;
    const ado::Status status = find_junction(number, junction);
    answer = junction.has_value();
    return status;
}

ado::Status first_link_from(std::int16_t node, std::optional<Link_Row>& out) {
    return first_link(true, node, out);
}

ado::Status first_link_into(std::int16_t node, std::optional<Link_Row>& out) {
    return first_link(false, node, out);
}

// Direction matters: a link from 4 to 9 is not found when asking from 9 to 4. If several links
// join the two ends, the first in row order is given.
ado::Status link_between(std::int16_t origin, std::int16_t destination,
                         std::optional<Link_Row>& out) {
    out.reset();
    Scenario_Links& links = scenario_links();
    if (const ado::Status status = links.refresh(); status != ado::ok) {
        return status;
    }
    return link_of(links.first(std::nullopt, origin, destination), out);
}

// An empty `out` with an ok status means that the scenario has no such junction; on a failure
// `out` is empty too, but the status tells the two apart.
ado::Status find_junction(std::int16_t number, std::optional<Junction_Row>& out) {
    out.reset();
    Scenario_Junctions& junctions = scenario_junctions();
    if (const ado::Status status = junctions.refresh(); status != ado::ok) {
        return status;
    }
    out = junctions.find(number);
    return ado::ok;
}

ado::Status delete_link(const Link_Row& link) {
    Scenario_Links& links = scenario_links();
    const bool was_current = links.current();
    ado::Recordset rows;
    ado::Status status = open_link(rows, link);
    if (status == ado::ok) {
        status = rows.Delete();
    }
    if (status == ado::ok) {
        status = rows.Close();
    }
    // Receives the outcome of the whole sequence, so a failure in opening, deleting or closing
    // drops the copy, and the row leaves the copy only when all three steps succeeded.
    links.note_deleted(was_current, status, link);
    return status;
}

ado::Status move_link_destination(const Link_Row& link, std::int16_t destination) {
    return move_end(link, destination, "Destination");
}

ado::Status move_link_origin(const Link_Row& link, std::int16_t origin) {
    return move_end(link, origin, "Origin");
}

// Changes the type with a single UPDATE, which reaches all rows of that number in the scenario,
// and then brings the kept junction into line.
ado::Status set_junction_type(std::int16_t number, std::string_view type) {
    Scenario_Junctions& junctions = scenario_junctions();
    const bool was_current = junctions.current();
    const ado::Status status = execute_interim(
        "UPDATE Junctions_in_Scenario SET Type = ? WHERE Scenario_Num = ? AND "
        "Num = ? AND Msp_ProjID = ?",
        {ado::Variant(std::string(type)), scenario_value(), ado::Variant(number), project_value()});
    junctions.note_type(was_current, status, number, type);
    return status;
}

ado::Status Use_Counter::read() {
    ado::Recordset rows;
    if (const ado::Status status = project_row(rows); status != ado::ok) {
        return status;
    }
    ado::Variant value;
    if (const ado::Status status = rows.get("Qx3_PROJ_max_Use_Id", value); status != ado::ok) {
        return status;
    }
    // Null is tested ahead of the conversion so that an unset counter gets its own message instead
    // of the one about a number that does not fit.
    if (value.is_null()) {
        return ado::raise(ado::err_invalid_use_of_null,
                          "Project " + project_text() + " has no use counter (it is Null).");
    }
    if (const ado::Status status = value.to_int16(value_); status != ado::ok) {
        return ado::raise(status, "The use counter of project " + project_text() + ", " +
                                      value.text_or_empty() + ", is no 16-bit number.");
    }
    return rows.Close();
}

ado::Status Use_Counter::next(std::int16_t& number) {
    // Tested before the increment, since the step past 32767 does not fit in 16 bits. With the
    // counter at 32766 the call hands out 32767; the following call fails and leaves both the
    // counter and `number` unchanged.
    if (value_ >= max_use_number) {
        return ado::raise(ado::err_overflow, "The use counter of project " + project_text() +
                                                 " would pass 32767: no number is left for a "
                                                 "junction or a link.");
    }
    number = ++value_;
    return ado::ok;
}

// Numbers handed out by next() exist only in memory until this runs. If it were left out after
// rows had been added, a later read() would start from the old value and give the same numbers out
// again.
ado::Status Use_Counter::store() const {
    ado::Recordset rows;
    if (const ado::Status status = project_row(rows); status != ado::ok) {
        return status;
    }
    Row_Fields counter;
    counter.value("Qx3_PROJ_Max_Use_ID", ado::Variant(value_));
    if (const ado::Status status = counter.set_on(rows); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

ado::Status add_junction(Use_Counter& counter, std::string_view cardinality, std::string_view type,
                         std::int16_t& number) {
    // The number is taken before the row is written and is not given back if the insert fails; the
    // counter in memory has then moved on by one.
    if (const ado::Status status = counter.next(number); status != ado::ok) {
        return status;
    }
    Row_Fields junction;
    junction.value("Scenario_Num", scenario_value())
        .value("Num", ado::Variant(number))
        .text("Cardinality", cardinality)
        .text("Type", type)
        .value("Msp_ProjID", project_value());
    Scenario_Junctions& junctions = scenario_junctions();
    const bool was_current = junctions.current();
    const ado::Status status =
        add_interim_row("Select * from Junctions_in_Scenario Where Scenario_Num = ? and "
                        "Msp_ProjID = ?",
                        {scenario_value(), project_value()}, junction);
    junctions.note_added(was_current, status,
                         Junction_Row{number, std::string(cardinality), std::string(type)});
    return status;
}

ado::Status add_link(Use_Counter& counter, std::int16_t origin, std::int16_t destination) {
    std::optional<Link_Row> existing;
    // Covers two exits at once: a failed look-up passes its error up, and a link already present
    // returns ok. Neither touches the counter.
    if (const ado::Status status = link_between(origin, destination, existing);
        status != ado::ok || existing) {
        return status;
    }
    std::string_view origin_type;
    std::string_view destination_type;
    // Both ends are classified before a number is drawn, so a failure here uses none up.
    if (const ado::Status status = end_type(origin, origin_type); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = end_type(destination, destination_type); status != ado::ok) {
        return status;
    }
    std::int16_t number = 0;
    if (const ado::Status status = counter.next(number); status != ado::ok) {
        return status;
    }
    Row_Fields link;
    link.value("Scenario_Num", scenario_value())
        .value("Num", ado::Variant(number))
        .value("Origin_Num", ado::Variant(origin))
        .value("Destination_Num", ado::Variant(destination))
        .text("Origin_Type", origin_type)
        .text("Destination_Type", destination_type)
        .value("Msp_ProjID", project_value());
    Scenario_Links& links = scenario_links();
    // Asked after the look-ups above, which may have refreshed the copy, and directly before the
    // insert, so that it describes the state this write starts from.
    const bool was_current = links.current();
    const ado::Status status =
        add_interim_row("Select * from Links_in_Scenario Where Scenario_Num = ? and Msp_ProjID = ?",
                        {scenario_value(), project_value()}, link);
    links.note_added(was_current, status, Link_Row{number, origin, destination});
    return status;
}

// Starts a transaction only on an open connection that has none running. In the other cases own_
// stays null, and the object neither commits nor rolls back anything.
Builder_Transaction::Builder_Transaction() {
    ado::Connection* connection = conversion_state().interim_connection.get();
    if (connection == nullptr || !connection->is_open() || connection->in_transaction()) {
        return;
    }
    begun_ = connection->BeginTrans();
    // A constructor cannot return a status, so a failed start is kept in begun_, and finish()
    // answers it in place of the builder's own result.
    if (begun_ == ado::ok) {
        own_ = connection;
    }
}

// Rolls back when own_ is still set, which is the case if finish() was never reached, as on an
// early return, or was given a failed status.
Builder_Transaction::~Builder_Transaction() {
    if (own_ != nullptr) {
        (void)own_->RollbackTrans();
    }
}

ado::Status Builder_Transaction::finish(ado::Status status) {
    if (begun_ != ado::ok) {
        return begun_;
    }
    // On a failure own_ is left set on purpose, so the rollback follows when the object goes out
    // of scope. Inside someone else's transaction the status just passes through.
    if (status != ado::ok || own_ == nullptr) {
        return status;
    }
    ado::Connection* connection = own_;
    // Given up before the commit, because the destructor rolls back whatever own_ still points to.
    own_ = nullptr;
    return connection->CommitTrans();
}

} // namespace fw
