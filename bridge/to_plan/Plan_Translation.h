#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What of a model read into the interim database goes to the plan: outline levels and order
// keys, the paths that PathAt facts keep, one top-level scenario and one decomposition per
// decomposed occurrence, and the task numbers. Every step works on the rows of
// planning_project_id through interim_connection and answers the first failure (database, a
// number that does not fit) as it comes, or end_program when the user abandons the conversion in
// the chooser; it reports nothing itself.
namespace fw {

// The translation's state that lives from one step, and one conversion, to the next.
struct Translation_State {
    // The scenario whose junctions are being handled.
    std::int16_t current_scenario_num = 0;
    // The junction where the paths of the PathAt junction being handled meet again.
    std::int32_t stop_junction_num = 0;
    // The scenario or decomposition chosen last (by a Choose fact or the chooser); kept from one
    // group of candidates, and one conversion, to the next.
    std::string chosen_scenario_name;
};

Translation_State& translation_state();

// Outline levels and order keys.
[[nodiscard]] ado::Status compute_outline_and_order();
[[nodiscard]] ado::Status assign_scenario_depths();
// Fills a text with leading zeros to five characters; longer texts stay as they are.
void pad_to_five_digits(std::string& text);

// The branch path selection, the scenario choice (which it runs) and the task numbers.
[[nodiscard]] ado::Status resolve_branch_junctions();
// Withdraws the existing planning tasks behind `start_junction` in current_scenario_num, up to
// stop_junction_num; each element is walked once.
[[nodiscard]] ado::Status unmark_downstream_tasks(std::int32_t start_junction);
// The PathAt glossary "Take L12 to J3" and a line break: kept link "12", stop junction "3";
// both empty when the glossary does not give them.
void parse_path_glossary(std::string_view glossary, std::string& kept_link,
                         std::string& stop_junction);

[[nodiscard]] ado::Status choose_scenarios_and_decompositions();
// Withdraws a scenario, its occurrences and, below them, every decomposition; each scenario once.
[[nodiscard]] ado::Status exclude_scenario_tree(std::int32_t scenario_num);

// The translation steps' helpers (Plan_Queries.cpp): a record set of the interim database,
// dynamic and optimistic, with '?' parameters bound in order.
[[nodiscard]] ado::Status open_interim(ado::Recordset& rows, const std::string& query,
                                       std::vector<ado::Variant> parameters = {});
// "Msp_ProjID = <planning_project_id>".
std::string project_clause();
// A value as a whole number; Null reads as 0.
[[nodiscard]] ado::Status value_number(const ado::Variant& value, std::int32_t& out);
// A field as a whole number; Null reads as 0.
[[nodiscard]] ado::Status field_number(ado::Recordset& rows, std::string_view name,
                                       std::int32_t& out);
// A column's value as a condition "column = <whole number>" compares it: Null, text and
// fractions equal no whole number.
std::optional<std::int64_t> compared_number(const ado::Variant& value);
// A text column's value as a condition "column = ?" on the interim tables compares it (their
// text columns compare without regard to the case of A to Z): the value with A to Z in lower
// case; Null equals nothing. The second form folds a text to compare with it.
std::optional<std::string> compared_text(const ado::Variant& value);
std::string folded_text(std::string_view text);
// A field as text; Null reads as the empty text.
[[nodiscard]] ado::Status field_text(ado::Recordset& rows, std::string_view name, std::string& out);
// Sets one field of the current row and stores the row.
[[nodiscard]] ado::Status store_field(ado::Recordset& rows, std::string_view name,
                                      const ado::Variant& value);

} // namespace fw

namespace fw {

// The model-to-plan conversion up to the writing: the neutral text at text_path read into the
// interim database, outline levels and order keys, the branch path selection with the scenario
// choice, and the task numbers, all in one transaction that is committed only when every step
// succeeded. A failure of the reading is reported by the reading; one of the translation with
// report_error_and_end; the chooser's abandonment answers end_program with nothing stored.
[[nodiscard]] ado::Status read_and_translate(const std::string& text_path);

} // namespace fw
