// The branch path selection: the paths that PathAt facts do not keep are withdrawn, the
// decompositions of withdrawn occurrences with them; then the scenario choice, and the task
// numbers of what is left.
#include "bridge/to_plan/Interim_Db.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "bridge/to_plan/Scenario_Reading.h"
#include "platform/ado/Vb_Text.h"

#include <limits>
#include <set>

namespace fw {
namespace {

// The highest value the 16-bit Project_ID can take, 32767; number_tasks counts up to it and no
// further.
constexpr std::int32_t last_task_number = std::numeric_limits<std::int16_t>::max();

// The scenario's condition, its number a parameter (scenario_value()) so that the query text
// stays one shape over the whole conversion.
std::string scenario_clause() {
    // Its placeholder comes before those a caller adds, so scenario_value() has to be the first
    // value in the list and the caller's own values follow in query order.
    return project_clause() + " and scenario_num = ?";
}

ado::Variant scenario_value() {
    // Read afresh at each call, so current_scenario_num must be set before any query built on
    // scenario_clause() is opened.
    return ado::Variant(translation_state().current_scenario_num);
}

// Finds the scenario's process occurrence `use`; `rows` is left on it when found.
ado::Status find_occurrence(ado::Recordset& rows, std::int32_t use, bool& found) {
    if (const ado::Status status = open_interim(rows,
                                                "Select * from activity_in_scenario where " +
                                                    scenario_clause() + " and Use_Num = ?",
                                                {scenario_value(), ado::Variant(use)});
        status != ado::ok) {
        return status;
    }
    // The set stays open on success, found or not: withdraw() writes through the row it stands on,
    // and closing it is left to the caller.
    found = !rows.Eof();
    return ado::ok;
}

ado::Status is_scenario_junction(std::int32_t num, bool& found) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim(
            rows, "Select * from junctions_in_scenario where " + scenario_clause() + " and Num = ?",
            {scenario_value(), ado::Variant(num)});
        status != ado::ok) {
        return status;
    }
    found = !rows.Eof();
    return rows.Close();
}

// Queues a withdrawn occurrence for the walk (Processed 1) unless it was walked already.
ado::Status withdraw(ado::Recordset& occurrence, std::int32_t use,
                     const std::set<std::int32_t>& walked) {
    // Without this test a ring such as 5 to 6 to 5 would put 5 back in the queue after each round,
    // and walk_withdrawn_occurrences() would never finish. Nothing is lost by returning here, as a
    // walked occurrence has already been through the queue.
    if (walked.count(use) != 0) {
        return ado::ok;
    }
    if (const ado::Status status = occurrence.set("Processed", ado::Variant(std::int16_t{1}));
        status != ado::ok) {
        return status;
    }
    return store_field(occurrence, "Send_to_Project", ado::Variant(std::int16_t{0}));
}

// A link's destination on a path not kept: an occurrence of the scenario is withdrawn; a
// junction other than the stop junction starts a planning task walk.
ado::Status follow_destination(std::int32_t destination, const std::set<std::int32_t>& walked) {
    ado::Recordset occurrence;
    // The link's number alone does not tell what it points at here, so it is tried as an
    // occurrence first and as a junction only when no occurrence of the current scenario has it.
    bool found = false;
    if (const ado::Status status = find_occurrence(occurrence, destination, found);
        status != ado::ok) {
        return status;
    }
    if (found) {
        const ado::Status status = withdraw(occurrence, destination, walked);
        return status == ado::ok ? occurrence.Close() : status;
    }
    if (const ado::Status status = occurrence.Close(); status != ado::ok) {
        return status;
    }
    // The walk ends here: the stop junction and what lies behind it are not withdrawn by way of
    // this link. The number is the one find_stop_junction() stored for the junction being handled.
    if (destination == translation_state().stop_junction_num) {
        return ado::ok;
    }
    // A number that is neither an occurrence nor a junction of this scenario ends the path with
    // ok, not with an error.
    if (const ado::Status status = is_scenario_junction(destination, found);
        status != ado::ok || !found) {
        return status;
    }
    // From a junction on, the walk clears the send flag in MSP_TASKS rows and puts no occurrence
    // in the Processed queue.
    return unmark_downstream_tasks(destination);
}

ado::Status follow_links_from(std::int32_t origin, const std::set<std::int32_t>& walked) {
    ado::Recordset links;
    // The query names only the project and the origin. The scenario comes in through the lookups
    // of follow_destination(), so a destination that the current scenario lacks has no effect.
    if (const ado::Status status = open_interim(links,
                                                "Select * from links_in_scenario where " +
                                                    project_clause() + " and origin_num = ?",
                                                {ado::Variant(origin)});
        status != ado::ok) {
        return status;
    }
    for (; !links.Eof();) {
        std::int32_t destination = 0;
        ado::Status status = field_number(links, "Destination_Num", destination);
        if (status == ado::ok) {
            status = follow_destination(destination, walked);
        }
        if (status == ado::ok) {
            status = links.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return links.Close();
}

// Walks on from the queued occurrences until none is left; an occurrence met again (a ring of
// links) is not queued a second time.
ado::Status walk_withdrawn_occurrences() {
    std::set<std::int32_t> walked;
    // The queue is the Processed = 1 rows themselves, and the query is opened anew each round
    // because following links may add to it. With links 5 to 6 to 7 and 5 queued, round one takes
    // 5 and queues 6, round two takes 6 and queues 7, round three takes 7, and round four finds no
    // row and ends.
    for (;;) {
        ado::Recordset queued;
        if (const ado::Status status = open_interim(queued,
                                                    "Select * from Activity_in_Scenario where " +
                                                        scenario_clause() + " and Processed = 1",
                                                    {scenario_value()});
            status != ado::ok) {
            return status;
        }
        if (queued.Eof()) {
            return queued.Close();
        }
        std::int32_t use = 0;
        ado::Status status = field_number(queued, "Use_Num", use);
        if (status == ado::ok) {
            // Takes the occurrence off the queue. If the flag stayed at 1, the next round's query
            // would find this row again.
            status = store_field(queued, "Processed", ado::Variant(std::int16_t{0}));
        }
        if (status != ado::ok) {
            return status;
        }
        // Entered before its links are followed, so that an occurrence linked to itself is not
        // queued again.
        walked.insert(use);
        if (const ado::Status followed = follow_links_from(use, walked); followed != ado::ok) {
            return followed;
        }
    }
}

// The kept link and stop junction texts of a junction's deciding fact, when it is a PathAt
// fact with a glossary that gives them.
ado::Status path_choice(std::int32_t junction, std::string& kept_link, std::string& stop) {
    ado::Recordset facts;
    // Only the first row by Fact_num decides; further facts of the junction are not looked at.
    if (const ado::Status status =
            open_interim(facts,
                         "Select * from facts_in_junction where " + scenario_clause() +
                             " and Junction_Num = ? order by Fact_num ",
                         {scenario_value(), ado::Variant(junction)});
        status != ado::ok) {
        return status;
    }
    if (facts.Eof()) {
        return facts.Close();
    }
    std::string name;
    std::int32_t fact = 0;
    ado::Status status = field_text(facts, "Fact_Name", name);
    if (status == ado::ok) {
        status = field_number(facts, "Fact_Num", fact);
    }
    // Any other fact ends here with ok and both texts untouched. They are empty in
    // handle_next_path_junction(), so the junction keeps all its paths.
    if (status != ado::ok || !contains_ignoring_case(name, "PathAt")) {
        return status;
    }
    ado::Recordset pool;
    if (const ado::Status opened =
            open_interim(pool, "Select * from Fact_Pool where " + project_clause() + " and Num = ?",
                         {ado::Variant(fact)});
        opened != ado::ok) {
        return opened;
    }
    if (pool.Eof()) {
        return pool.Close();
    }
    std::string glossary;
    if (const ado::Status read = field_text(pool, "Glossary", glossary); read != ado::ok) {
        return read;
    }
    parse_path_glossary(glossary, kept_link, stop);
    return ado::ok;
}

// The stop junction's Num; `found` false when the scenario has no junction of that ID.
ado::Status find_stop_junction(const std::string& stop, bool& found) {
    ado::Recordset rows;
    // The glossary text comes without its leading letter, whereas the ID has one: "12" is looked
    // up as "J12".
    if (const ado::Status status = open_interim(
            rows, "Select * from junctions_in_scenario where " + scenario_clause() + " and ID = ?",
            {scenario_value(), ado::Variant("J" + stop)});
        status != ado::ok) {
        return status;
    }
    found = !rows.Eof();
    if (!found) {
        return rows.Close();
    }
    std::int32_t num = 0;
    if (const ado::Status status = field_number(rows, "Num", num); status != ado::ok) {
        return status;
    }
    // Left in the shared state for follow_destination() and unmark_downstream_tasks(), which both
    // end their walks at it. When no junction is found the former number stays, but the caller
    // then withdraws nothing, so it is not used.
    translation_state().stop_junction_num = num;
    return rows.Close();
}

ado::Status withdraw_paths_not_kept(std::int32_t junction, const std::string& kept_link) {
    ado::Recordset links;
    if (const ado::Status status = open_interim(links,
                                                "Select * from links_in_scenario where " +
                                                    project_clause() + " and origin_num = ?",
                                                {ado::Variant(junction)});
        status != ado::ok) {
        return status;
    }
    for (; !links.Eof();) {
        std::string id;
        std::int32_t destination = 0;
        ado::Status status = field_text(links, "ID", id);
        if (status == ado::ok) {
            status = field_number(links, "Destination_Num", destination);
        }
        // IDs are compared as text, so "07" and "7" are different links. A link without an ID
        // cannot be compared and its path stays. With "3" kept, links "3", "4" and one without an
        // ID leave only the path of "4" to be withdrawn.
        if (status == ado::ok && !id.empty() && id != kept_link) {
            // Each path starts with nothing walked, and its queue is worked off before the next
            // link is read. An occurrence that two withdrawn paths reach is therefore walked once
            // for each, which writes the same flag values again.
            status = follow_destination(destination, {});
            if (status == ado::ok) {
                status = walk_withdrawn_occurrences();
            }
        }
        if (status == ado::ok) {
            status = links.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return links.Close();
}

// Handles the first path junction of current_scenario_num not handled yet; `found` false when
// none is left.
ado::Status handle_next_path_junction(bool& found) {
    ado::Recordset junctions;
    // Only fan-out junctions of the three listed types offer a choice of paths. The processed = 0
    // condition is what moves the caller's loop on, since every call opens this query again and
    // takes its first row.
    if (const ado::Status status =
            open_interim(junctions,
                         "Select * from junctions_in_scenario where " + scenario_clause() +
                             " and processed = 0 and cardinality = 'Fan Out' and Type in ('XOR', "
                             "'Async. OR', 'Sync. OR')",
                         {scenario_value()});
        status != ado::ok) {
        return status;
    }
    found = !junctions.Eof();
    if (!found) {
        return junctions.Close();
    }
    std::int32_t junction = 0;
    std::string kept_link;
    std::string stop;
    ado::Status status = field_number(junctions, "Num", junction);
    if (status == ado::ok) {
        status = path_choice(junction, kept_link, stop);
    }
    // Both texts must be numbers. A kept link without a stop junction is not enough, because the
    // walks would have no place to end.
    const bool chosen =
        status == ado::ok && vb_text::is_numeric(kept_link) && vb_text::is_numeric(stop);
    bool stop_found = false;
    if (chosen) {
        status = find_stop_junction(stop, stop_found);
    }
    // A stop junction the scenario lacks leaves the junction with all its paths, as a glossary
    // without numbers does.
    if (status == ado::ok && stop_found) {
        status = withdraw_paths_not_kept(junction, kept_link);
    }
    if (status == ado::ok) {
        // Set even when no path was chosen or the stop junction is absent. Otherwise the next call
        // would find the same junction, and the loop in resolve_branch_junctions() would not end.
        status = store_field(junctions, "Processed", ado::Variant(std::int16_t{1}));
    }
    return status == ado::ok ? junctions.Close() : status;
}

// Withdraws every occurrence of a decomposition whose decomposed occurrence is not sent.
ado::Status withdraw_scenario_occurrences(std::int32_t scenario) {
    ado::Recordset occurrences;
    // The scenario comes as an argument and not through scenario_value(), because
    // resolve_branch_junctions() sets current_scenario_num only after this check and it still
    // names an earlier scenario.
    if (const ado::Status status = open_interim(occurrences,
                                                "Select * from activity_in_scenario where " +
                                                    project_clause() + " and scenario_num = ?",
                                                {ado::Variant(scenario)});
        status != ado::ok) {
        return status;
    }
    for (; !occurrences.Eof();) {
        ado::Status status =
            store_field(occurrences, "Send_to_Project", ado::Variant(std::int16_t{0}));
        if (status == ado::ok) {
            status = occurrences.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return occurrences.Close();
}

// Whether the scenario's junctions are handled: a decomposition of an occurrence that is not
// there is passed over, one of an occurrence not sent is withdrawn.
ado::Status decomposition_is_sent(std::int32_t scenario, std::int32_t parent, bool& handled) {
    handled = true;
    // Parent number 0 means that the scenario decomposes no occurrence, so there is no send flag
    // to ask and its junctions are handled.
    if (parent == 0) {
        return ado::ok;
    }
    ado::Recordset decomposed;
    if (const ado::Status status = open_interim(decomposed,
                                                "Select * from Activity_in_Scenario where " +
                                                    project_clause() + " and Use_Num = ?",
                                                {ado::Variant(parent)});
        status != ado::ok) {
        return status;
    }
    if (decomposed.Eof()) {
        // With no decomposed occurrence to read a flag from, the scenario's junctions are left
        // alone and its own occurrences keep their flags.
        handled = false;
        return decomposed.Close();
    }
    ado::Variant send;
    if (const ado::Status status = decomposed.get("Send_to_Project", send); status != ado::ok) {
        return status;
    }
    // A null flag counts as sent: only a stored 0 withdraws the decomposition.
    std::int32_t sent = 1;
    if (!send.is_null()) {
        if (const ado::Status status = send.to_int32(sent); status != ado::ok) {
            return status;
        }
    }
    if (sent != 0) {
        return decomposed.Close();
    }
    handled = false;
    return withdraw_scenario_occurrences(scenario);
}

// Numbers the sent occurrences 1, 2, 3 and so on by P_Order, over all scenarios of the project.
// Withdrawn rows leave no gap: if the rows with P_Order 10, 20 and 30 have the middle one
// withdrawn, the other two get 1 and 2. Rows not sent are not written, so their Project_ID stays
// as it was.
ado::Status number_tasks() {
    ado::Recordset sent;
    if (const ado::Status status =
            open_interim(sent, "Select * from Activity_in_Scenario where " + project_clause() +
                                   " and Send_to_Project = 1 order by P_Order");
        status != ado::ok) {
        return status;
    }
    std::int32_t task = 0;
    for (; !sent.Eof();) {
        // Tested before the increment, so 32767 rows are numbered and one more raises the overflow
        // error. Without it the cast to 16 bits would give a wrong number. The rows numbered up to
        // then have already been stored.
        if (task == last_task_number) {
            return ado::raise(ado::err_overflow);
        }
        ++task;
        ado::Status status =
            store_field(sent, "Project_ID", ado::Variant(static_cast<std::int16_t>(task)));
        if (status == ado::ok) {
            status = sent.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return sent.Close();
}

} // namespace

// Reads the second and the fourth blank-separated words, each without its first character,
// whatever that character is. In "Keep L12 to J7\r\n" the blanks are at 4, 8 and 11 and the line
// break at 14, which gives "12" from position 6 and "7" from position 13. The fourth word must be
// ended by "\r\n"; without one the stop text stays empty although the kept link is already set.
void parse_path_glossary(std::string_view glossary, std::string& kept_link,
                         std::string& stop_junction) {
    // Cleared first, so that each early return leaves empty texts and not those of an earlier
    // call.
    kept_link.clear();
    stop_junction.clear();
    const std::size_t a = glossary.find(' ');
    if (a == std::string_view::npos) {
        return;
    }
    const std::size_t b = glossary.find(' ', a + 1);
    // Two blanks in a row leave the token empty: no text, so all paths stay.
    if (b == std::string_view::npos || b < a + 2) {
        return;
    }
    kept_link = std::string(glossary.substr(a + 2, b - a - 2));
    const std::size_t c = glossary.find(' ', b + 1);
    if (c == std::string_view::npos) {
        return;
    }
    const std::size_t d = glossary.find("\r\n", c + 1);
    // The same guard as for the first word: with d at c + 1 the unsigned length d - c - 2 would
    // wrap to the largest value, and substr would take all the rest of the text.
    if (d == std::string_view::npos || d < c + 2) {
        return;
    }
    stop_junction = std::string(glossary.substr(c + 2, d - c - 2));
}

// Walks breadth-first from the junction through the current scenario's links and clears the send
// flag of each planning task it reaches. current_scenario_num and stop_junction_num must be set
// beforehand. If 100 links to 5 and 6 and both link to stop junction 101, the work list becomes
// 100, 5, 6; tasks 5 and 6 are unmarked and the links of 101 are not read.
ado::Status unmark_downstream_tasks(std::int32_t start_junction) {
    const Translation_State& state = translation_state();
    std::vector<std::int32_t> work_list{start_junction};
    // Everything put in the work list is entered here too, so an element reached by two paths or
    // by a ring is worked on once and the walk ends.
    std::set<std::int32_t> listed{start_junction};
    const ado::Variant scenario(std::int32_t{state.current_scenario_num});
    // Goes by index because the body appends to the list: push_back may move the elements, which
    // would leave iterators of a range loop dangling.
    for (std::size_t i = 0; i < work_list.size(); ++i) {
        ado::Recordset links;
        if (const ado::Status status =
                open_interim(links,
                             "Select * from Links_in_Scenario where " + project_clause() +
                                 " and Scenario_Num = ? and origin_Num = ?",
                             {scenario, ado::Variant(work_list[i])});
            status != ado::ok) {
            return status;
        }
        for (; !links.Eof();) {
            std::string kind;
            std::int32_t destination = 0;
            ado::Status status = field_text(links, "Destination_Type", kind);
            if (status == ado::ok) {
                status = field_number(links, "Destination_Num", destination);
            }
            const bool new_element = listed.count(destination) == 0;
            if (status == ado::ok && new_element && kind == "Process-Occurrence") {
                ado::Recordset task;
                status = open_interim(task,
                                      "Select * from MSP_TASKS where Proj_ID = " +
                                          std::to_string(interim_state().planning_project_id) +
                                          " and Qx3_SCENARIO_HEX = ? and Qx3_PROCOCC_HEX = ?",
                                      {scenario, ado::Variant(destination)});
                // Only an occurrence with a planning task row is followed further. One without a
                // row is not listed, and the walk does not go on to its links.
                if (status == ado::ok && !task.Eof()) {
                    status = store_field(task, "Qx3_PROCOCC_SEND_TO_PROJECT",
                                         ado::Variant(std::int16_t{0}));
                    listed.insert(destination);
                    work_list.push_back(destination);
                }
                if (status == ado::ok) {
                    status = task.Close();
                }
            } else if (status == ado::ok && new_element && kind == "Junction" &&
                       destination != state.stop_junction_num) {
                listed.insert(destination);
                work_list.push_back(destination);
            }
            if (status == ado::ok) {
                status = links.MoveNext();
            }
            if (status != ado::ok) {
                return status;
            }
        }
        if (const ado::Status status = links.Close(); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// Works scenario by scenario, and the first failure ends the whole run with its status. What was
// stored up to then is not undone here.
ado::Status resolve_branch_junctions() {
    ado::Recordset scenarios;
    if (const ado::Status status =
            open_interim(scenarios, "Select * from Scenario where " + project_clause());
        status != ado::ok) {
        return status;
    }
    for (; !scenarios.Eof();) {
        std::int32_t num = 0;
        std::int32_t parent = 0;
        bool handled = false;
        ado::Status status = field_number(scenarios, "Num", num);
        if (status == ado::ok) {
            status = field_number(scenarios, "Parent_Num", parent);
        }
        if (status == ado::ok) {
            status = decomposition_is_sent(num, parent, handled);
        }
        if (status == ado::ok && handled) {
            // Has to come before the loop, as the queries of handle_next_path_junction() and of
            // all it calls read the scenario from here.
            translation_state().current_scenario_num = static_cast<std::int16_t>(num);
            // Each call handles one junction; found starts as true only to let the first call
            // happen.
            for (bool found = true; status == ado::ok && found;) {
                status = handle_next_path_junction(found);
            }
        }
        if (status == ado::ok) {
            status = scenarios.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    if (const ado::Status status = scenarios.Close(); status != ado::ok) {
        return status;
    }
    // Comes after the paths of all scenarios have been gone through. The numbering has to be last,
    // because it counts the rows whose Send_to_Project is 1 at that moment.
    if (const ado::Status status = choose_scenarios_and_decompositions(); status != ado::ok) {
        return status;
    }
    return number_tasks();
}

} // namespace fw
