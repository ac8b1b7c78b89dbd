/*
 * Carries out the reads and writes on the interim database for the return trip. Row_Fields gathers
 * names and values first and touches the database only in add_to or set_on, so one list can be
 * built in steps and then stored as a single change. The free functions take the connection and
 * the project id from conversion_state() at each call, which must therefore be set beforehand.
 */
#include "bridge/to_model/Row_Fields.h"

#include "bridge/to_model/Conversion_State.h"
#include "platform/ado/Command.h"
#include "platform/ado/Recordset.h"

namespace fw {

Row_Fields& Row_Fields::text(std::string name, std::string_view value) {
    // On an existing row, leaving the field out means that the column keeps its old content; an
    // empty text cannot clear it. value() has no such test and passes on a Null too.
    if (!value.empty()) {
        fields_.emplace_back(std::move(name), ado::Variant(std::string(value)));
    }
    return *this;
}

Row_Fields& Row_Fields::value(std::string name, ado::Variant value) {
    fields_.emplace_back(std::move(name), std::move(value));
    return *this;
}

ado::Status Row_Fields::add_to(ado::Recordset& rows) const {
    if (const ado::Status status = rows.AddNew(); status != ado::ok) {
        return status;
    }
    return set_on(rows);
}

ado::Status Row_Fields::set_on(ado::Recordset& rows) const {
    for (const auto& [name, value] : fields_) {
        if (const ado::Status status = rows.set(name, value); status != ado::ok) {
            // One refused field drops the whole pending change, including a row begun by AddNew,
            // so no partly filled row is stored.
            rows.CancelUpdate();
            return status;
        }
    }
    return rows.Update();
}

ado::Status open_interim_rows(ado::Recordset& rows, std::string_view sql,
                              std::vector<ado::Variant> parameters) {
    return rows.Open(sql, std::move(parameters), conversion_state().interim_connection,
                     ado::adOpenDynamic, ado::adLockOptimistic);
}

ado::Status execute_interim(std::string_view sql, std::vector<ado::Variant> parameters) {
    ado::Command command;
    command.ActiveConnection = conversion_state().interim_connection;
    command.CommandText = std::string(sql);
    for (ado::Variant& value : parameters) {
        // The parameters have no names and are matched by position: the first value belongs to the
        // first question mark of the statement.
        command.Parameters.push_back(ado::Command::CreateParameter(
            {}, ado::adVarChar, ado::adParamInput, 0, std::move(value)));
    }
    return command.Execute();
}

ado::Status add_interim_row(std::string_view sql, std::vector<ado::Variant> parameters,
                            const Row_Fields& row) {
    ado::Recordset rows;
    if (const ado::Status status = open_interim_rows(rows, sql, std::move(parameters));
        status != ado::ok) {
        return status;
    }
    if (const ado::Status status = row.add_to(rows); status != ado::ok) {
        return status;
    }
    return rows.Close();
}

ado::Status get_columns(ado::Recordset& rows, std::span<ado::Variant> values) {
    for (std::size_t column = 0; column < values.size(); ++column) {
        // When a column fails, the values before it are already filled and the rest are untouched.
        if (const ado::Status status = rows.get(static_cast<int>(column), values[column]);
            status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

ado::Variant project_value() {
    return ado::Variant(conversion_state().project_id);
}

std::optional<std::int32_t> stored_whole_number(const ado::Variant& value) {
    std::int32_t number = 0;
    // The stored type is tested before the conversion, so the text "7" yields no key, whatever
    // to_int32 would make of it.
    if ((value.type() == ado::Variant_Type::int16 || value.type() == ado::Variant_Type::int32) &&
        value.to_int32(number) == ado::ok) {
        return number;
    }
    return std::nullopt;
}

} // namespace fw
