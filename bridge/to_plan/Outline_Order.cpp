// Outline levels and order keys of every process occurrence of the conversion: the use numbers
// along the decomposition path, five digits each, sort a decomposition's occurrences right
// after the occurrence they decompose.
#include "bridge/Fw_User.h"
#include "bridge/to_plan/Plan_Translation.h"

#include <algorithm>

namespace fw {
namespace {

// Ten groups of five digits fill the key, which is where the limit of ten levels comes from: 50 /
// 5 = 10.
constexpr std::size_t group_width = 5;
constexpr std::size_t key_width = 50;
// Sorts after each key whose first group is smaller, so occurrences without a place of their own
// come last.
constexpr std::string_view unplaced_key = "99999";
constexpr std::string_view title = "IDEF3 to Project 2000";
constexpr std::string_view use_number_message =
    "Ferrowind curretly handles 99999 UOB IDs.  This file has UOB ID more than 99999 and some "
    "UOBs will be rearranged in the translation.";
constexpr std::string_view level_message =
    "Ferrowind curretly handles 10 levels of hierarchy.  This file has more than 10 levels and "
    "some hierarchy information will be lost in the translation.";

// Changes two fields of the current row with one Update: the outline is merely set here, and
// store_field writes it together with P_Order.
ado::Status store_place(ado::Recordset& occurrence, std::int32_t outline, const std::string& key) {
    if (const ado::Status status = occurrence.set("outline", ado::Variant(outline));
        status != ado::ok) {
        return status;
    }
    return store_field(occurrence, "P_Order", ado::Variant(key));
}

// The occurrences of a top-level scenario: outline 1 and their own use number.
ado::Status place_top_level(ado::Recordset& occurrences) {
    for (; !occurrences.Eof();) {
        std::string use;
        if (const ado::Status status = field_text(occurrences, "Use_Num", use); status != ado::ok) {
            return status;
        }
        // Use number 12 gives the key "00012"; one of six digits, such as 123456, brings a message
        // and the shared key "99999".
        if (use.size() > group_width) {
            user().message_box(use_number_message, title, mb_ok);
            use = unplaced_key;
        }
        pad_to_five_digits(use);
        ado::Status status = store_place(occurrences, 1, use);
        if (status == ado::ok) {
            status = occurrences.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

// The occurrences of a decomposition: one level below the decomposed occurrence, its key
// followed by their own use number. A parent not yet placed (a decomposition of its own
// ancestor) counts as level 0 with an empty key.
ado::Status place_decomposition(ado::Recordset& occurrences, std::int32_t parent_use) {
    // The parent's stored outline and key are the base for the whole decomposition, so one read
    // before the loop is enough.
    ado::Recordset parent;
    if (const ado::Status status = open_interim(parent,
                                                "Select outline, P_Order from "
                                                "Activity_in_Scenario where " +
                                                    project_clause() + " and Use_Num = ?",
                                                {ado::Variant(parent_use)});
        status != ado::ok) {
        return status;
    }
    const bool found = !parent.Eof();
    std::int32_t parent_outline = 0;
    std::string parent_key;
    if (found) {
        ado::Status status = field_number(parent, "outline", parent_outline);
        if (status == ado::ok) {
            status = field_text(parent, "P_Order", parent_key);
        }
        if (status != ado::ok) {
            return status;
        }
    }
    for (; !occurrences.Eof();) {
        std::string use;
        if (const ado::Status status = field_text(occurrences, "Use_Num", use); status != ado::ok) {
            return status;
        }
        // These values stand when no parent row is found, and also when the use number is empty or
        // longer than five digits, in which case the user is told as well.
        std::int32_t outline = 1;
        std::string key(unplaced_key);
        if (found && (use.empty() || use.size() > group_width)) {
            user().message_box(use_number_message, title, mb_ok);
        } else if (found) {
            // With a parent of outline 1 and key "00012", use number 3 gives outline 2 and key
            // "0001200003", which sorts after "00012" and before "00013".
            pad_to_five_digits(use);
            key = parent_key + use;
            outline = parent_outline + 1;
            // A parent key of ten groups has 50 characters, so the child's would have 55. The cut
            // takes off the child's own group: it is left with the parent's key and goes back to
            // outline 1.
            if (key.size() > key_width) {
                user().message_box(level_message, title, mb_ok);
                outline = 1;
                key.resize(key_width);
            }
        }
        ado::Status status = store_place(occurrences, outline, key);
        if (status == ado::ok) {
            status = occurrences.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return parent.Close();
}

} // namespace

// Leading zeros make text order agree with number order: "7" becomes "00007" and sorts before
// "00012". Longer text stays as it is, so the callers test the length first. An empty text becomes
// "00000".
void pad_to_five_digits(std::string& text) {
    if (text.size() < group_width) {
        text.insert(0, group_width - text.size(), '0');
    }
}

ado::Status compute_outline_and_order() {
    if (const ado::Status status = assign_scenario_depths(); status != ado::ok) {
        return status;
    }
    ado::Recordset scenarios;
    // The order of the scenarios matters: place_decomposition reads the key stored for the parent,
    // so the scenario that holds the parent has to come before the one that decomposes it.
    if (const ado::Status status =
            open_interim(scenarios, "Select * from Scenario where " + project_clause() +
                                        " Order By Project_Order");
        status != ado::ok) {
        return status;
    }
    for (; !scenarios.Eof();) {
        std::int32_t num = 0;
        std::int32_t parent = 0;
        ado::Status status = field_number(scenarios, "Num", num);
        if (status == ado::ok) {
            status = field_number(scenarios, "Parent_Num", parent);
        }
        ado::Recordset occurrences;
        if (status == ado::ok) {
            status = open_interim(occurrences,
                                  "Select Use_Num, outline, P_Order from Activity_in_Scenario "
                                  "where " +
                                      project_clause() + " and Scenario_Num = ?",
                                  {ado::Variant(num)});
        }
        if (status == ado::ok) {
            // Parent_Num is 0, or null read as 0, for a top-level scenario; otherwise it is the
            // use number of the occurrence that the scenario decomposes.
            status = parent == 0 ? place_top_level(occurrences)
                                 : place_decomposition(occurrences, parent);
        }
        if (status == ado::ok) {
            status = occurrences.Close();
        }
        if (status == ado::ok) {
            status = scenarios.MoveNext();
        }
        if (status != ado::ok) {
            return status;
        }
    }
    return scenarios.Close();
}

} // namespace fw
