/*
 * Copies the leading cells of one result row into strings for the section readers, in column
 * order.
 */
#include "database/Qx3_ODBC_Section.h"

#include "Odbcstre/ODBC_Result.h"

#include <utility>

std::optional<std::vector<std::string>> Qx3_ODBC_Section::row_texts(const ODBC_Result& result,
                                                                    std::string_view table,
                                                                    std::size_t row,
                                                                    std::size_t count) {
    std::vector<std::string> cells;
    cells.reserve(count);
    for (std::size_t column = 0; column < count; ++column) {
        auto text = cell_text(result, table, row, column);
        // One missing cell discards the cells already copied, so a caller gets count strings or
        // nothing.
        if (!text) {
            return std::nullopt;
        }
        cells.push_back(std::move(*text));
    }
    return cells;
}
