#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Recordset.h"
#include "platform/ado/Variant.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Statements of the return trip on the interim database (conversion_state().interim_connection):
// record sets opened with a dynamic cursor and optimistic locking, every value bound as a
// parameter, never joined into the statement's text.
namespace fw {

// The fields of one row to add or change, in order; text() leaves an empty text out, as every
// column of the planning tables is written only when it has a value.
class Row_Fields {
public:
    Row_Fields& text(std::string name, std::string_view value);
    Row_Fields& value(std::string name, ado::Variant value);

    // Adds the row through `rows` (open on its table) and stores it.
    [[nodiscard]] ado::Status add_to(ado::Recordset& rows) const;
    // Sets the fields on the current row of `rows` and stores it.
    [[nodiscard]] ado::Status set_on(ado::Recordset& rows) const;

private:
    std::vector<std::pair<std::string, ado::Variant>> fields_;
};

[[nodiscard]] ado::Status open_interim_rows(ado::Recordset& rows, std::string_view sql,
                                            std::vector<ado::Variant> parameters = {});
// Runs a statement that answers no rows.
[[nodiscard]] ado::Status execute_interim(std::string_view sql,
                                          std::vector<ado::Variant> parameters = {});
// Opens the query and adds the row to it.
[[nodiscard]] ado::Status
add_interim_row(std::string_view sql, std::vector<ado::Variant> parameters, const Row_Fields& row);

// Reads the first values.size() columns of the current row of `rows` into `values`, in order,
// up to the first that fails.
[[nodiscard]] ado::Status get_columns(ado::Recordset& rows, std::span<ado::Variant> values);

// Runs the query and hands each row of its answer, in order, to `take` as the values of its
// first `Columns` columns; stops at the first failure, of the read or of `take`.
template <std::size_t Columns, class Take>
[[nodiscard]] ado::Status for_each_interim_row(std::string_view sql,
                                               std::vector<ado::Variant> parameters, Take take) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(rows, sql, std::move(parameters));
        status != ado::ok) {
        return status;
    }
    for (; !rows.Eof(); (void)rows.MoveNext()) {
        std::array<ado::Variant, Columns> values;
        if (const ado::Status status = get_columns(rows, values); status != ado::ok) {
            return status;
        }
        if (const ado::Status status = take(values); status != ado::ok) {
            return status;
        }
    }
    return rows.Close();
}

// The planning project of the conversion as a bound value.
ado::Variant project_value();

// A value read from an INTEGER column as the key a bound whole number can equal: only a value
// stored as a whole number equals one, and only one of that value. Null, text and reals have none.
std::optional<std::int32_t> stored_whole_number(const ado::Variant& value);

} // namespace fw
