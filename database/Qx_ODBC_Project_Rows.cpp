/*
 * Answers look-ups from table rows already held in memory. A caller first asks find for a table
 * under its project columns and, on null, reads the table and hands it to keep; matching then
 * gives row positions, not copies of rows. Column positions and value indexes are built when a
 * look-up first needs them and stay with the table.
 */
#include "database/Qx_ODBC_Project_Rows.h"

#include "Odbcstre/ODBC_Result.h"
#include "platform/common/Ascii_Case.h"

#include <cctype>
#include <utility>

namespace {

bool same_name(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii::lower(a[i]) != ascii::lower(b[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

Qx_ODBC_Project_Rows::Table::Table(std::shared_ptr<const ODBC_Result> whole)
    : whole_(std::move(whole)) {}

// Remembers failures too: a name the table lacks is stored as an empty position, so the labels are
// not searched again. Of labels equal but for case, the first wins.
std::optional<std::size_t> Qx_ODBC_Project_Rows::Table::column_position(std::string_view column) {
    if (const auto known = positions_.find(column); known != positions_.end()) {
        return known->second;
    }
    std::optional<std::size_t> position;
    const auto& labels = whole_->labels();
    for (std::size_t i = 0; i < labels.size() && !position; ++i) {
        if (same_name(labels[i].name, column)) {
            position = i;
        }
    }
    positions_.emplace(std::string(column), position);
    return position;
}

// Nothing means the column does not exist, an empty list that no row holds the value; select_rows
// falls back to a statement only for the first.
std::optional<std::vector<std::size_t>>
Qx_ODBC_Project_Rows::Table::matching(std::string_view column, std::string_view value) {
    const auto position = column_position(column);
    if (!position) {
        return std::nullopt;
    }
    auto [index, made] = indexes_.try_emplace(*position);
    if (made) {
        // Rows are added in ascending order, so each list of positions is sorted. select_rows
        // relies on that for its binary search.
        for (std::size_t row = 0; row < whole_->row_count(); ++row) {
            // NULL and empty cells stay out of the index, in keeping with the early return for an
            // empty value below.
            if (const auto cell = whole_->value_at(row, *position); cell && !cell->empty()) {
                index->second[*cell].push_back(row);
            }
        }
    }
    if (value.empty()) {
        return std::vector<std::size_t>{};
    }
    const auto found = index->second.find(value);
    return found == index->second.end() ? std::vector<std::size_t>{} : found->second;
}

// The pointer leads into the map's own node and stays good while other tables are added.
Qx_ODBC_Project_Rows::Table* Qx_ODBC_Project_Rows::find(std::string_view table,
                                                        std::string_view name_column,
                                                        std::string_view version_column) {
    const auto found =
        tables_.find(std::array<std::string_view, 3>{table, name_column, version_column});
    return found == tables_.end() ? nullptr : &found->second;
}

// A table already kept under the same three names is replaced, along with its indexes.
Qx_ODBC_Project_Rows::Table& Qx_ODBC_Project_Rows::keep(std::string_view table,
                                                        std::string_view name_column,
                                                        std::string_view version_column,
                                                        std::shared_ptr<const ODBC_Result> whole) {
    return tables_
        .insert_or_assign(
            Key{std::string(table), std::string(name_column), std::string(version_column)},
            Table(std::move(whole)))
        .first->second;
}
