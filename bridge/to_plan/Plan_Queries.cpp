/*
 * Gives the translation steps a common way to query the interim database, read its fields and
 * write them back. Queries run on the connection held in interim_state, and project_clause limits
 * them to its current project, so both must be set beforehand. Null fields are read as 0 or as
 * empty text. compared_number and compared_text instead answer nullopt for null, so that a missing
 * value stays distinct from 0 or an empty text.
 */
#include "bridge/to_plan/Plan_Translation.h"

#include "bridge/to_plan/Interim_Db.h"

#include <cmath>

namespace fw {

Translation_State& translation_state() {
    static Translation_State state;
    return state;
}

ado::Status open_interim(ado::Recordset& rows, const std::string& query,
                         std::vector<ado::Variant> parameters) {
    // The set must allow changes, since store_field updates rows of sets opened here.
    return rows.Open(query, std::move(parameters), interim_state().interim_connection,
                     ado::adOpenDynamic, ado::adLockOptimistic);
}

std::string project_clause() {
    return "Msp_ProjID = " + std::to_string(interim_state().planning_project_id);
}

ado::Status value_number(const ado::Variant& value, std::int32_t& out) {
    if (value.is_null() || value.is_empty()) {
        out = 0;
        return ado::ok;
    }
    return value.to_int32(out);
}

ado::Status field_number(ado::Recordset& rows, std::string_view name, std::int32_t& out) {
    ado::Variant value;
    if (const ado::Status status = rows.get(name, value); status != ado::ok) {
        return status;
    }
    return value_number(value, out);
}

std::optional<std::int64_t> compared_number(const ado::Variant& value) {
    switch (value.type()) {
    case ado::Variant_Type::int16:
    case ado::Variant_Type::int32:
    case ado::Variant_Type::float64: {
        double number = 0;
        // 2.0 is compared as 2, while 2.5 has no whole number to compare and gives nullopt.
        if (value.to_double(number) != ado::ok || std::floor(number) != number) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(number);
    }
    default:
        return std::nullopt;
    }
}

std::string folded_text(std::string_view text) {
    std::string folded(text);
    for (char& c : folded) {
        // Folds the ASCII letters alone; other bytes, such as those of accented letters, stay as
        // they are.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return folded;
}

std::optional<std::string> compared_text(const ado::Variant& value) {
    if (value.is_null() || value.is_empty()) {
        return std::nullopt;
    }
    return folded_text(value.text_or_empty());
}

ado::Status field_text(ado::Recordset& rows, std::string_view name, std::string& out) {
    ado::Variant value;
    if (const ado::Status status = rows.get(name, value); status != ado::ok) {
        return status;
    }
    out = value.text_or_empty();
    return ado::ok;
}

ado::Status store_field(ado::Recordset& rows, std::string_view name, const ado::Variant& value) {
    if (const ado::Status status = rows.set(name, value); status != ado::ok) {
        return status;
    }
    // Update also writes fields that were set on the same row earlier, which store_place uses for
    // the outline.
    return rows.Update();
}

} // namespace fw
