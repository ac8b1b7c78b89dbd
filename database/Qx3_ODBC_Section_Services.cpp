/*
 * Gives section readers that hold the table reader by reference the leading cells of a row.
 */
#include "database/Qx3_ODBC_Section_Services.h"

#include "database/Qx_ODBC_Import.h"

#include <utility>

std::optional<std::vector<std::string>> row_texts(Qx_ODBC_Import& tables, const ODBC_Result& result,
                                                  std::string_view table, std::size_t row,
                                                  std::size_t count) {
    std::vector<std::string> cells;
    cells.reserve(count);
    for (std::size_t column = 0; column < count; ++column) {
        auto text = tables.cell_text(result, table, row, column);
        // Cells already copied are dropped here; a returned vector therefore has exactly count
        // strings.
        if (!text) {
            return std::nullopt;
        }
        cells.push_back(std::move(*text));
    }
    return cells;
}
