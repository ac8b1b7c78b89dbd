// One top-level scenario, and one decomposition per decomposed occurrence, go to the plan: a
// Choose fact decides, else the user in the chooser; the others are withdrawn with their trees.
#include "bridge/Fw_User.h"
#include "bridge/to_plan/Plan_Translation.h"
#include "platform/common/Ascii_Case.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace fw {
namespace {

// One Scenario row as the choice needs it. The number identifies the row when it is withdrawn; the
// name is what facts, the chooser and the chosen name are matched against, so candidates sharing a
// name are kept or withdrawn together.
struct Candidate {
    std::int32_t num = 0;
    std::string name;
    // A Null name never counts as different from the chosen one.
    bool name_is_null = false;
};

// Fills `out` with the Scenario rows of the project that meet `condition`. The condition is
// appended straight after the project clause, so it has to begin with " and"; `parameters` supply
// the values for its question marks. After a failure `out` may hold only the rows read so far.
ado::Status read_candidates(const std::string& condition, std::vector<Candidate>& out,
                            std::vector<ado::Variant> parameters = {}) {
    out.clear();
    ado::Recordset rows;
    if (const ado::Status status =
            open_interim(rows, "Select * from Scenario where " + project_clause() + condition,
                         std::move(parameters));
        status != ado::ok) {
        return status;
    }
    for (; !rows.Eof();) {
        Candidate candidate;
        ado::Variant name;
        ado::Status status = field_number(rows, "Num", candidate.num);
        if (status == ado::ok) {
            status = rows.get("Name", name);
        }
        if (status == ado::ok) {
            candidate.name_is_null = name.is_null();
            // A Null name becomes empty text here, which is why the flag above is stored
            // separately: afterwards the two cases could no longer be told apart.
            candidate.name = name.text_or_empty();
            out.push_back(std::move(candidate));
            status = rows.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return rows.Close();
}

// The sizes are compared first because std::equal is given no end for `b` and would read past it
// if `b` were shorter.
bool equal_without_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii::lower(x) == ascii::lower(y);
           });
}

// The first candidate, in order, that a fact "Choose <name>" names becomes the chosen one.
ado::Status search_choose_facts(const std::vector<Candidate>& candidates, bool& decided) {
    decided = false;
    ado::Recordset facts;
    if (const ado::Status status =
            open_interim(facts, "select * from Fact_Pool where " + project_clause());
        status != ado::ok) {
        return status;
    }
    // The fact names are all gathered before any comparison because the order of the candidates
    // decides, not that of the facts. With candidates A and B and the facts "Choose B" and "choose
    // a", the result is A.
    std::vector<std::string> names;
    for (; !facts.Eof();) {
        std::string name;
        ado::Status status = field_text(facts, "Name", name);
        if (status == ado::ok) {
            names.push_back(std::move(name));
            status = facts.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    for (const Candidate& candidate : candidates) {
        const std::string wanted = "Choose " + candidate.name;
        const bool named = std::any_of(names.begin(), names.end(), [&](const std::string& name) {
            return equal_without_case(name, wanted);
        });
        if (named) {
            // The candidate's own spelling is stored, not the fact's: the fact is matched without
            // regard to case, but exclude_others compares exactly and would otherwise withdraw the
            // very scenario that was named.
            translation_state().chosen_scenario_name = candidate.name;
            decided = true;
            return facts.Close();
        }
    }
    return facts.Close();
}

// The chooser; `decided` false when it was closed without a choice.
ado::Status ask_user(std::string_view headline, std::string_view request,
                     const std::vector<Candidate>& candidates, bool& decided) {
    std::vector<std::string> names;
    for (const Candidate& candidate : candidates) {
        names.push_back(candidate.name);
    }
    std::string picked;
    if (const ado::Status status = user().choose_from_list(headline, request, names, picked);
        status != ado::ok) {
        return status;
    }
    // An empty answer counts as no choice and leaves the chosen name from an earlier group in
    // place, which exclude_others may then still apply.
    decided = !picked.empty();
    if (decided) {
        translation_state().chosen_scenario_name = picked;
    }
    return ado::ok;
}

// Withdraws the candidates not named like the chosen one. A group nobody decided is filtered by
// the name an earlier choice left only when that keeps one of its candidates; otherwise all stay.
ado::Status exclude_others(const std::vector<Candidate>& candidates, bool decided) {
    // This name is shared translation state and outlives the group it was chosen for, so an
    // undecided group sees the last choice made by a fact or the user.
    const std::string& chosen = translation_state().chosen_scenario_name;
    const auto kept = [&](const Candidate& candidate) {
        return candidate.name_is_null || candidate.name == chosen;
    };
    // Suppose "Base" was chosen earlier and this group is undecided. A group of "Base" and "Fast"
    // loses "Fast", while a group of "Slow" and "Fast" matches nothing and stays whole. A
    // candidate with a Null name counts as kept too, so its presence is enough for the filter to
    // run.
    if (!decided && std::none_of(candidates.begin(), candidates.end(), kept)) {
        return ado::ok;
    }
    for (const Candidate& candidate : candidates) {
        if (kept(candidate)) {
            continue;
        }
        if (const ado::Status status = exclude_scenario_tree(candidate.num); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// Settles the scenarios without a parent. Facts are tried first, and the user is asked only if
// none of them names a candidate.
ado::Status choose_top_level() {
    std::vector<Candidate> candidates;
    // A failure and a group of fewer than two leave by the same return. In the second case the
    // status is ok, so the caller goes on, and the chosen name is untouched.
    if (const ado::Status status = read_candidates(" and Parent_Num = 0", candidates);
        status != ado::ok || candidates.size() < 2) {
        return status;
    }
    bool decided = false;
    if (const ado::Status status = search_choose_facts(candidates, decided); status != ado::ok) {
        return status;
    }
    if (!decided) {
        if (const ado::Status status =
                ask_user("Multiple scenarios found.",
                         "Please select the scenario to translate:", candidates, decided);
            status != ado::ok) {
            return status;
        }
    }
    return exclude_others(candidates, decided);
}

// The decomposed occurrence of a group: `found`, its send flag and its name for the headline.
struct Decomposed {
    bool found = false;
    bool sent = true;
    std::string label;
};

// Looks up the occurrence whose Use_Num is the group's parent number and uses only the first row.
// Without a row, `out` keeps its defaults apart from `found`.
ado::Status read_decomposed(std::int32_t parent, Decomposed& out) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim(rows,
                                                "Select * from Activity_in_Scenario where " +
                                                    project_clause() + " and Use_Num = ?",
                                                {ado::Variant(parent)});
        status != ado::ok) {
        return status;
    }
    out.found = !rows.Eof();
    if (!out.found) {
        return rows.Close();
    }
    ado::Variant send;
    std::string name;
    ado::Status status = rows.get("Send_to_Project", send);
    if (status == ado::ok) {
        status = field_text(rows, "Name", name);
    }
    // An occurrence without a name is shown by its number, so the headline still tells the user
    // which one is meant.
    if (status == ado::ok && name.empty()) {
        status = field_text(rows, "Num", name);
    }
    // A Null send flag leaves this at 1 and so counts as sent; otherwise any value but 0 does.
    std::int32_t flag = 1;
    if (status == ado::ok && !send.is_null()) {
        status = send.to_int32(flag);
    }
    if (status != ado::ok) {
        return status;
    }
    out.sent = flag != 0;
    out.label = name;
    return rows.Close();
}

// Settles the decompositions of one occurrence. Only scenarios still marked for sending are read,
// so those withdrawn by an earlier choice no longer count towards the group.
ado::Status choose_decomposition(std::int32_t parent) {
    std::vector<Candidate> candidates;
    if (const ado::Status status = read_candidates(" and send_to_project = 1 and parent_num = ?",
                                                   candidates, {ado::Variant(parent)});
        status != ado::ok || candidates.size() < 2) {
        return status;
    }
    bool decided = false;
    Decomposed decomposed;
    ado::Status status = search_choose_facts(candidates, decided);
    if (status == ado::ok) {
        status = read_decomposed(parent, decomposed);
    }
    if (status != ado::ok) {
        return status;
    }
    // An occurrence that is not sent needs no decomposition, so the whole group is withdrawn, even
    // if a fact named one of its members.
    if (decomposed.found && !decomposed.sent) {
        for (const Candidate& candidate : candidates) {
            if (const ado::Status excluded = exclude_scenario_tree(candidate.num);
                excluded != ado::ok) {
                return excluded;
            }
        }
        return ado::ok;
    }
    // Parent 0 also arrives here when several top-level scenarios are still marked for sending. If
    // no occurrence has that number, the user is not asked a second time and exclude_others
    // decides from the facts or the earlier name.
    if (decomposed.found && !decided) {
        status = ask_user("Multiple decompositions found for " + decomposed.label + ".",
                          "Please select the decomposition to use:", candidates, decided);
    }
    return status == ado::ok ? exclude_others(candidates, decided) : status;
}

} // namespace

// The top level has to be settled first: withdrawing a scenario clears the flags throughout its
// tree, so decompositions beneath it drop out before anyone is asked about them.
ado::Status choose_scenarios_and_decompositions() {
    if (const ado::Status status = choose_top_level(); status != ado::ok) {
        return status;
    }
    // The groups as the scenarios stood before any decomposition was chosen: a scenario
    // withdrawn meanwhile still has its turn, and then finds its group too small.
    ado::Recordset parents;
    if (const ado::Status status =
            open_interim(parents, "Select * from Scenario where " + project_clause() +
                                      " and send_to_project = 1");
        status != ado::ok) {
        return status;
    }
    // A parent is listed once for each of its scenarios. With three decompositions it appears
    // three times; once the first turn has left a single one marked, the other two turns return at
    // once.
    std::vector<std::int32_t> parent_nums;
    for (; !parents.Eof();) {
        std::int32_t parent = 0;
        ado::Status status = field_number(parents, "Parent_Num", parent);
        if (status == ado::ok) {
            parent_nums.push_back(parent);
            status = parents.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    if (const ado::Status status = parents.Close(); status != ado::ok) {
        return status;
    }
    for (const std::int32_t parent : parent_nums) {
        if (const ado::Status status = choose_decomposition(parent); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// Clears the send flag of a scenario, of its occurrences and of everything decomposed beneath
// them. It works through a growing list instead of recursing: if 5 leads to 7 and 8, and 7 to 9,
// the list becomes 5, 7, 8, 9.
ado::Status exclude_scenario_tree(std::int32_t scenario_num) {
    std::vector<std::int32_t> list{scenario_num};
    // Numbers already listed are not added again, so the loop ends even if the scenarios refer to
    // each other in a circle.
    std::set<std::int32_t> listed{scenario_num};
    // The list grows inside the loop, so it is walked by index with its size read anew each time;
    // iterators would not survive a push_back that reallocates.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const ado::Variant scenario(list[i]);
        ado::Recordset occurrences;
        if (const ado::Status status = open_interim(occurrences,
                                                    "Select * from activity_in_scenario where " +
                                                        project_clause() + " and scenario_num = ?",
                                                    {scenario});
            status != ado::ok) {
            return status;
        }
        for (; !occurrences.Eof();) {
            std::int32_t use = 0;
            std::vector<Candidate> below;
            ado::Status status = field_number(occurrences, "Use_Num", use);
            if (status == ado::ok) {
                // The decompositions are taken whatever their send flag, unlike in
                // choose_decomposition, so marked scenarios below one already withdrawn are still
                // reached.
                status = read_candidates(" and Parent_num = " + std::to_string(use), below);
            }
            for (const Candidate& child : below) {
                if (listed.insert(child.num).second) {
                    list.push_back(child.num);
                }
            }
            if (status == ado::ok) {
                // The flag belongs to the current row, so it has to be stored before MoveNext.
                status = store_field(occurrences, "send_to_project", ado::Variant(std::int16_t{0}));
            }
            if (status == ado::ok) {
                status = occurrences.MoveNext();
            }
            if (status != ado::ok) {
                return status;
            }
        }
        if (const ado::Status status = occurrences.Close(); status != ado::ok) {
            return status;
        }
        ado::Recordset row;
        if (const ado::Status status = open_interim(
                row, "Select * from Scenario where " + project_clause() + " and num = ?",
                {scenario});
            status != ado::ok) {
            return status;
        }
        // A number without a Scenario row is passed over and is not an error.
        if (!row.Eof()) {
            if (const ado::Status status =
                    store_field(row, "Send_To_Project", ado::Variant(std::int16_t{0}));
                status != ado::ok) {
                return status;
            }
        }
        if (const ado::Status status = row.Close(); status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

} // namespace fw
