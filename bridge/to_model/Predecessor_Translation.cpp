/*
 * Turns the predecessor text of selected ProjectAct rows into links and junctions of the current
 * scenario. process_selected_predecessors opens the rows, translate_selected_rows walks them, and
 * translate_predecessors skips tasks without an occurrence in the scenario, then branches on the
 * number of entries: none may drop an old incoming link, one is translated directly, several are
 * split by relation. A finish-to-start pair is linked only after connected() finds no existing
 * path, and a plain link is tried before junctions. Origin, destination and the gathered
 * predecessors travel in fan_state(), so they are set before the fan functions run. A failure ends
 * the walk and is returned as the status.
 */
#include "bridge/to_model/Predecessor_Translation.h"

#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Fan_Junctions.h"
#include "bridge/to_model/Junction_Rows.h"
#include "bridge/to_model/Junction_Walks.h"
#include "bridge/to_model/Kept_Read.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Row_Fields.h"
#include "bridge/to_model/Sync_Junctions.h"
#include "bridge/to_model/Task_Mapping.h"
#include "platform/ado/Recordset.h"
#include "platform/common/Ascii_Case.h"

#include <cctype>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

namespace fw {
namespace {

// The end type the plain links of this step carry for an occurrence.
constexpr std::string_view precedence_occurrence_end = "Process-Occurrence ";

// Substring search that upper-cases the entry only, so the code must be passed in capitals. "7ss"
// matches "SS" at position 1; an entry shorter than the code never enters the loop and answers
// false.
bool holds(std::string_view entry, std::string_view code) {
    for (std::size_t at = 0; at + code.size() <= entry.size(); ++at) {
        bool same = true;
        for (std::size_t i = 0; i < code.size() && same; ++i) {
            same = ascii::upper(entry[at + i]) == code[i];
        }
        if (same) {
            return true;
        }
    }
    return false;
}

// Reads the global at each call, so a query or row built from it follows whichever scenario is
// current at that moment.
ado::Variant scenario_value() {
    return ado::Variant(mpx_state().current_scenario_num);
}

// Wraps leading_task_id so that a number too large for the int16 id stops the translation with an
// error naming the task and the entry. An entry without digits is no error: it yields id 0.
ado::Status task_id(const Plan_Task& task, std::string_view entry, std::int16_t& id) {
    if (leading_task_id(entry, id)) {
        return ado::ok;
    }
    return ado::raise(ado::err_overflow, "Task " + std::to_string(task.pid) + " (" + task.name +
                                             ") names a predecessor past 32767: \"" +
                                             std::string(entry) + "\".");
}

// The occurrence numbers that MSP_TASKS rows of the project carry, by scenario, each with
// whether one of those rows is a task row (TASK_UID > 0). Read in one pass and kept while
// MSP_TASKS and the project stay as they were, whatever scenario is being filled. Both columns
// are INTEGER, so a stored value equals a bound int16 only when it is stored as an integer of
// that value: only those rows are read, and the look-up answers what a query matching the
// scenario and the number against bound values would.
class Scenario_Occurrences {
public:
    ado::Status refresh() {
        // Without a connection the query below fails as the per-number one did.
        if (kept_.current(conversion_state().interim_connection, conversion_state().project_id)) {
            return ado::ok;
        }
        // Forgetting comes before the read, so a read that fails halfway does not leave the
        // earlier kept mark standing over a partly filled map.
        kept_.forget();
        task_rows_.clear();
        if (const ado::Status status = for_each_interim_row<3>(
                "Select Qx3_Scenario_HEX, Qx3_PROCOCC_HEX, CASE WHEN TASK_UID > 0 THEN 1 ELSE 0 "
                "END from MSP_TASKS Where Proj_ID = ? and "
                "typeof(Qx3_Scenario_HEX) = 'integer' and "
                "Qx3_Scenario_HEX BETWEEN -32768 AND 32767 and "
                "typeof(Qx3_PROCOCC_HEX) = 'integer' and "
                "Qx3_PROCOCC_HEX BETWEEN -32768 AND 32767",
                {project_value()},
                [this](std::array<ado::Variant, 3>& values) {
                    // The narrowing to int16 below loses nothing, because the query has already
                    // limited both numbers to -32768..32767.
                    std::int32_t numbers[3] = {};
                    for (int column = 0; column < 3; ++column) {
                        if (const ado::Status converted = values[column].to_int32(numbers[column]);
                            converted != ado::ok) {
                            return converted;
                        }
                    }
                    // Several rows can carry the same scenario and number. The first access
                    // creates the entry as false, which already records that a row exists, and the
                    // OR turns it true once one of them is a task row: flags 0, 1, 0 end as true
                    // whatever their order.
                    task_rows_[key(static_cast<std::int16_t>(numbers[0]),
                                   static_cast<std::int16_t>(numbers[1]))] |= numbers[2] != 0;
                    return ado::ok;
                });
            status != ado::ok) {
            return status;
        }
        // Reached only when the whole read succeeded; from here on the map is reused until kept_
        // reports a change.
        kept_.read(conversion_state().interim_connection, conversion_state().project_id);
        return ado::ok;
    }

    // With task_rows_only a number found solely on rows whose TASK_UID is not above 0 answers
    // false; without it the mere presence of the key is enough.
    bool holds(std::int16_t scenario, std::int16_t use, bool task_rows_only) const {
        const auto found = task_rows_.find(key(scenario, use));
        return found != task_rows_.end() && (!task_rows_only || found->second);
    }

private:
    // Scenario in the upper 16 bits, occurrence in the lower: scenario 1 with use 5 gives 65541.
    // Both go through uint16 first, since a negative use such as -1 would otherwise sign-extend
    // and overwrite the scenario bits.
    static std::uint32_t key(std::int16_t scenario, std::int16_t use) {
        return static_cast<std::uint32_t>(static_cast<std::uint16_t>(scenario)) << 16U |
               static_cast<std::uint16_t>(use);
    }

    Kept_Read kept_{"msp_tasks"};
    // No entry means no row carries the pair, false means only rows that are not tasks, true means
    // at least one task row.
    std::unordered_map<std::uint32_t, bool> task_rows_;
};

// Whether the predecessor's occurrence lies in the scenario being filled.
ado::Status occurrence_in_scenario(std::int16_t use, bool task_rows_only, bool& answer) {
    static Scenario_Occurrences occurrences;
    if (const ado::Status status = occurrences.refresh(); status != ado::ok) {
        return status;
    }
    answer = occurrences.holds(mpx_state().current_scenario_num, use, task_rows_only);
    return ado::ok;
}

// 1 when the model already leads origin into destination: directly, or through OR or AND
// junctions.
ado::Status connected(std::int16_t origin, std::int16_t destination, std::int16_t& answer) {
    // The probes run in turn and stop at the first that answers non-zero or fails, so the junction
    // walks are made only for pairs without a direct link.
    if (const ado::Status status = link_exists(origin, destination, answer);
        status != ado::ok || answer != 0) {
        return status;
    }
    if (const ado::Status status = feeds_through_or_junctions(origin, destination, answer);
        status != ado::ok || answer != 0) {
        return status;
    }
    return feeds_through_and_junctions(origin, destination, answer);
}

// Tries a plain link first, which succeeds only when neither end is in use yet. Otherwise the link
// is built with junctions, after the destination's incoming links have been removed if clear_first
// is set. Callers check connected() beforehand, because nothing here looks for an existing path.
ado::Status link_or_join(std::int16_t origin, std::int16_t destination, bool clear_first) {
    std::int16_t added = 0;
    if (const ado::Status status = add_direct_link(origin, destination, added);
        status != ado::ok || added != 0) {
        return status;
    }
    if (clear_first) {
        if (const ado::Status status = remove_links_into(destination); status != ado::ok) {
            return status;
        }
    }
    return add_link_with_junctions(origin, destination);
}

ado::Status links_into(ado::Recordset& rows, std::int16_t node) {
    return open_interim_rows(rows,
                             "Select * from Links_in_Scenario Where Scenario_Num = ? and "
                             "Destination_Num = ? and Msp_ProjID = ?",
                             {scenario_value(), ado::Variant(node), project_value()});
}

// Translates the predecessors of every row of an opened set (status: the opening's) and marks
// each processed.
ado::Status translate_selected_rows(ado::Recordset& rows, ado::Status status) {
    // The opening's status is the loop's starting value, so a failed opening skips the loop and is
    // returned as it is. The caller passes the recordset by reference and opens it in the second
    // argument; both are evaluated before this body runs.
    while (status == ado::ok && !rows.Eof()) {
        Plan_Task task;
        status = read_plan_task(rows, task);
        if (status == ado::ok) {
            status = translate_predecessors(task);
        }
        // The mark is written only after the translation succeeded, and before MoveNext, while the
        // row is still the current one. A task that translate_predecessors skips with ok is marked
        // as well.
        if (status == ado::ok) {
            Row_Fields processed;
            processed.value("Processed", ado::Variant(std::int16_t{1}));
            status = processed.set_on(rows);
        }
        if (status == ado::ok) {
            status = rows.MoveNext();
        }
    }
    return status == ado::ok ? rows.Close() : status;
}

} // namespace

// Finish-to-start is what remains when no other code is found, so "7", "7FS+2d" and an empty entry
// all end there. In "7FS" the pairs are "7F" and "FS", neither of which is SS, FF or SF.
Relation relation_of(std::string_view entry) {
    if (holds(entry, "SS")) {
        return Relation::start_to_start;
    }
    if (holds(entry, "FF")) {
        return Relation::finish_to_finish;
    }
    if (holds(entry, "SF")) {
        return Relation::start_to_finish;
    }
    return Relation::finish_to_start;
}

// The result selects the branch in translate_predecessors. "7,9SS,12" has two commas and gives 3;
// "7," gives 2, its second entry being empty.
int count_predecessors(std::string_view list) {
    if (list.empty()) {
        return 0;
    }
    const std::size_t first = list.find(',');
    if (first == std::string_view::npos || first == 0) {
        return 1;
    }
    int count = 1;
    // Starts on the comma already found, so that one is counted in the first round; count begins
    // at 1 for the entry before it.
    for (std::size_t at = first; at != std::string_view::npos; at = list.find(',', at + 1)) {
        ++count;
    }
    return count;
}

// On a false answer id stays 0, as it is assigned only once the digits are read. "  12FS+3d" skips
// two blanks, reads 1 and then 12, and stops at F.
bool leading_task_id(std::string_view entry, std::int16_t& id) {
    id = 0;
    std::size_t at = 0;
    while (at < entry.size() && entry[at] == ' ') {
        ++at;
    }
    int value = 0;
    for (; at < entry.size() && std::isdigit(static_cast<unsigned char>(entry[at])) != 0; ++at) {
        value = value * 10 + (entry[at] - '0');
        // Tested after each digit, so value never exceeds 327679 and the int cannot overflow
        // however long the number is.
        if (value > 32767) {
            return false;
        }
    }
    id = static_cast<std::int16_t>(value);
    return true;
}

ado::Status link_exists(std::int16_t origin, std::int16_t destination, std::int16_t& answer) {
    std::optional<Link_Row> link;
    const ado::Status status = link_between(origin, destination, link);
    // Set even when the look-up failed, so the status has to be checked before the answer is used.
    answer = link ? 1 : 0;
    return status;
}

// Both ends must be free: an origin that already has a successor or a destination that already has
// a predecessor needs a junction, which is left to the caller. An ok status with added 0 means
// exactly that case.
ado::Status add_direct_link(std::int16_t origin, std::int16_t destination, std::int16_t& added) {
    added = 0;
    std::optional<Link_Row> existing;
    if (const ado::Status status = first_link_from(origin, existing);
        status != ado::ok || existing) {
        return status;
    }
    if (const ado::Status status = first_link_into(destination, existing);
        status != ado::ok || existing) {
        return status;
    }
    // The new number is stored back in the counter before the row is added, so a failed insert
    // uses up a number instead of leaving one that could be handed out twice.
    Use_Counter counter;
    std::int16_t number = 0;
    ado::Status status = counter.read();
    if (status == ado::ok) {
        status = counter.next(number);
    }
    if (status == ado::ok) {
        status = counter.store();
    }
    if (status != ado::ok) {
        return status;
    }
    Row_Fields link;
    link.value("Scenario_Num", scenario_value())
        .value("Num", ado::Variant(number))
        .value("Origin_Num", ado::Variant(origin))
        .text("Origin_Type", precedence_occurrence_end)
        .value("Destination_Num", ado::Variant(destination))
        .text("Destination_Type", precedence_occurrence_end)
        .text("Type", "Precedence")
        .value("Msp_ProjID", project_value());
    if (status = add_interim_row(
            "Select * from Links_in_Scenario Where Scenario_Num = ? and Msp_ProjID = ?",
            {scenario_value(), project_value()}, link);
        status == ado::ok) {
        added = 1;
    }
    return status;
}

ado::Status remove_links_into(std::int16_t node) {
    ado::Recordset rows;
    ado::Status status = links_into(rows, node);
    while (status == ado::ok && !rows.Eof()) {
        ado::Variant origin;
        std::int16_t from = 0;
        status = rows.get("Origin_Num", origin);
        if (status == ado::ok) {
            status =
                small_number(origin, "The origin of a link into " + std::to_string(node), from);
        }
        // An origin that is no junction, hence no row found, counts as an ordinary link and is
        // deleted; only a junction of type sync_and keeps its link.
        std::optional<Junction_Row> junction;
        if (status == ado::ok) {
            status = find_junction(from, junction);
        }
        if (status == ado::ok && (!junction || junction->type != sync_and)) {
            status = rows.Delete();
        }
        if (status == ado::ok) {
            status = rows.MoveNext();
        }
    }
    return status == ado::ok ? rows.Close() : status;
}

// Looks at the first entering link only. A task with use 0 has no occurrence to clean up.
ado::Status remove_stale_incoming_link(std::int16_t use) {
    if (use == 0) {
        return ado::ok;
    }
    ado::Recordset into_task;
    if (const ado::Status status = links_into(into_task, use);
        status != ado::ok || into_task.Eof()) {
        return status == ado::ok ? into_task.Close() : status;
    }
    ado::Variant origin_type;
    ado::Variant origin;
    ado::Status status = into_task.get("Origin_Type", origin_type);
    if (status == ado::ok) {
        status = into_task.get("Origin_Num", origin);
    }
    if (status != ado::ok) {
        return status;
    }
    // A link from a junction needs one more look, at what enters that junction; a link from any
    // other origin type goes straight to the deletion below.
    if (origin_type.text_or_empty() == junction_end) {
        std::int16_t junction = 0;
        if (status =
                small_number(origin, "The origin of a link into " + std::to_string(use), junction);
            status != ado::ok) {
            return status;
        }
        ado::Recordset into_junction;
        if (status = links_into(into_junction, junction); status != ado::ok) {
            return status;
        }
        // Example: if occurrence 4 leads into junction 9 and 9 into this task, 9 is fed and its
        // link to the task is deleted. If nothing enters 9, the link stays.
        const bool fed = !into_junction.Eof();
        if (status = into_junction.Close(); status != ado::ok || !fed) {
            return status == ado::ok ? into_task.Close() : status;
        }
    }
    if (status = into_task.Delete(); status != ado::ok) {
        return status;
    }
    return into_task.Close();
}

// Relations other than finish-to-start leave through the switch. The finish-to-start path goes on
// only if the predecessor's occurrence has a task row in the scenario and no path to the task
// exists yet.
ado::Status translate_single_predecessor(const Plan_Task& task) {
    // Origin and destination are recorded in the shared state as well as copied to locals, so the
    // values used below do not depend on what the called functions do to that state.
    Fan_State& fan = fan_state();
    fan.link_destination_num = task.use;
    std::int16_t id = 0;
    if (const ado::Status status = task_id(task, task.predecessor, id); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = use_num_of_task(id, fan.link_origin_num); status != ado::ok) {
        return status;
    }
    const std::int16_t origin = fan.link_origin_num;
    const std::int16_t destination = fan.link_destination_num;
    switch (relation_of(task.predecessor)) {
    case Relation::start_to_start:
        return add_start_to_start_junction(origin, destination);
    case Relation::finish_to_finish:
        return add_finish_to_finish_link(origin, destination);
    case Relation::start_to_finish:
        return ado::ok;
    case Relation::finish_to_start:
        break;
    }
    bool in_scenario = false;
    if (const ado::Status status = occurrence_in_scenario(origin, true, in_scenario);
        status != ado::ok || !in_scenario) {
        return status;
    }
    std::int16_t joined = 0;
    if (origin > 0 && destination > 0) {
        if (const ado::Status status = connected(origin, destination, joined); status != ado::ok) {
            return status;
        }
    }
    // Clears the links into the task if a plain link is impossible: this task has a single
    // predecessor, so its other incoming links, those from sync_and junctions excepted, give way
    // to the new one.
    return joined != 0 ? ado::ok : link_or_join(origin, destination, true);
}

// Walks the list once, building start-to-start and finish-to-finish junctions on the way, so these
// already exist if a later entry fails. The vector holds planning ids until the second loop
// replaces them with use numbers.
ado::Status read_fs_predecessors(const Plan_Task& task,
                                 std::vector<std::int16_t>& fs_predecessors) {
    fs_predecessors.clear();
    const std::string_view list = task.predecessor;
    std::size_t start = 0;
    for (bool last = false; !last;) {
        // The search begins one past the start of the entry. In "7,9SS,12" the commas are found at
        // 1 and 5, giving the entries "7", "9SS" and "12". After a trailing comma, as in "7,",
        // start equals the list's size and the last entry is empty, with id 0.
        const std::size_t comma =
            start + 1 <= list.size() ? list.find(',', start + 1) : std::string_view::npos;
        last = comma == std::string_view::npos;
        const std::string_view entry =
            last ? list.substr(std::min(start, list.size())) : list.substr(start, comma - start);
        start = last ? start : comma + 1;
        std::int16_t id = 0;
        if (const ado::Status status = task_id(task, entry, id); status != ado::ok) {
            return status;
        }
        ado::Status status = ado::ok;
        switch (relation_of(entry)) {
        case Relation::start_to_start:
            status = add_start_to_start_junction_by_pid(task.pid, id);
            break;
        case Relation::finish_to_finish:
            status = add_finish_to_finish_junction_by_pid(task.pid, id);
            break;
        case Relation::start_to_finish:
            break;
        case Relation::finish_to_start:
            fs_predecessors.push_back(id);
            break;
        }
        if (status != ado::ok) {
            return status;
        }
    }
    // Runs after the split because the by-pid junction calls above take planning ids, while
    // linking needs use numbers. If it fails, the vector mixes both kinds and must not be used.
    for (std::int16_t& entry : fs_predecessors) {
        if (const ado::Status status = use_num_of_task(entry, entry); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

ado::Status select_open_predecessors(const Plan_Task& task,
                                     const std::vector<std::int16_t>& fs_predecessors) {
    Fan_State& fan = fan_state();
    // Emptied first, since the state outlives a single task and would otherwise carry over the
    // previous task's members.
    fan.fan_members.clear();
    fan.link_destination_num = task.use;
    for (const std::int16_t entry : fs_predecessors) {
        fan.link_origin_num = entry;
        bool in_scenario = false;
        // Passes false, so any MSP_TASKS row with this number counts here, whereas the
        // single-predecessor path asks for a task row.
        if (const ado::Status status = occurrence_in_scenario(entry, false, in_scenario);
            status != ado::ok) {
            return status;
        }
        if (!in_scenario) {
            continue;
        }
        std::int16_t joined = 0;
        if (const ado::Status status = connected(entry, fan.link_destination_num, joined);
            status != ado::ok) {
            return status;
        }
        // Use 0 stands for a predecessor without an occurrence and never joins the fan; one that
        // already leads into the task is left out so that it is not linked twice.
        if (entry != 0 && joined == 0) {
            fan.fan_members.push_back(entry);
        }
    }
    return ado::ok;
}

// What happens depends on how many finish-to-start predecessors remain open, not on the length of
// the list: "7,9SS" with 7 still open leaves one member and takes the plain path without a fan.
ado::Status translate_multiple_predecessors(const Plan_Task& task) {
    std::vector<std::int16_t> fs_predecessors;
    if (const ado::Status status = read_fs_predecessors(task, fs_predecessors); status != ado::ok) {
        return status;
    }
    if (const ado::Status status = select_open_predecessors(task, fs_predecessors);
        status != ado::ok) {
        return status;
    }
    Fan_State& fan = fan_state();
    if (fan.fan_members.empty()) {
        return ado::ok;
    }
    if (fan.fan_members.size() == 1) {
        fan.link_origin_num = fan.fan_members.front();
        fan.link_destination_num = task.use;
        // Does not clear the links into the task, because other predecessors from the same list
        // may already be connected through them.
        return link_or_join(fan.link_origin_num, fan.link_destination_num, false);
    }
    // The fan is inserted before its members are linked. link_fan_members takes no arguments, so
    // fan_members must still hold the selection made above.
    if (const ado::Status status = insert_fan_in_async_and(task.use); status != ado::ok) {
        return status;
    }
    return link_fan_members();
}

ado::Status translate_predecessors(const Plan_Task& task) {
    // A task whose Text1 names no occurrence of the scenario was not brought back: links to it
    // would end nowhere.
    bool mapped = false;
    if (const ado::Status status = occurrence_in_scenario(task.use, true, mapped);
        status != ado::ok || !mapped) {
        return status;
    }
    switch (count_predecessors(task.predecessor)) {
    case 0:
        return remove_stale_incoming_link(task.use);
    case 1:
        return translate_single_predecessor(task);
    default:
        return translate_multiple_predecessors(task);
    }
}

// A single UPDATE sets both values, so marks from an earlier run are reset too. A null Outline
// fails the comparison and falls to 0.
ado::Status mark_top_level_tasks() {
    return execute_interim(
        "UPDATE ProjectAct SET Processed = CASE WHEN Outline <= 1 THEN 1 ELSE 0 END "
        "WHERE Msp_ProjID = ?",
        {project_value()});
}

ado::Status process_selected_predecessors() {
    ado::Recordset rows;
    return translate_selected_rows(
        rows, open_interim_rows(rows,
                                "Select * from ProjectAct where SelectedForProcessing = 1 and "
                                "Msp_ProjID = ?" +
                                    std::string(task_order),
                                {project_value()}));
}

ado::Status process_selected_predecessors(const ado::Variant& first_row,
                                          const ado::Variant& last_row) {
    // The row ids let SQLite read the group's rows alone instead of every task of the project;
    // the unary plus keeps it from choosing the project index instead. The project is bound as
    // an integer, so the plus changes no comparison.
    ado::Recordset rows;
    return translate_selected_rows(
        rows, open_interim_rows(rows,
                                "Select * from ProjectAct where SelectedForProcessing = 1 and "
                                "+Msp_ProjID = ? and rowid BETWEEN ? AND ?" +
                                    std::string(task_order),
                                {project_value(), first_row, last_row}));
}

} // namespace fw
