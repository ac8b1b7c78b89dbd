/*
 * Runs a statement with '?' parameters in fixed stages: it checks the connection, takes a kept
 * statement of the same text or prepares a new one, binds the values in order, executes, and tells
 * the connection which table changed. The statement belongs to this run alone until Give_Back
 * returns it to the connection. A stage that fails ends the run with the status it raised.
 */
#include "platform/ado/Command.h"

#include "platform/ado/Ado_Text.h"
#include "platform/ado/Db_Fault.h"
#include "platform/ado/Odbc_Call.h"
#include "platform/ado/Query_Shape.h"

#include <memory>
#include <string>

namespace ado {

Parameter Command::CreateParameter(std::string name, DataTypeEnum type,
                                   ParameterDirectionEnum direction, long size, Variant value) {
    return Parameter{std::move(name), type, direction, size, std::move(value)};
}

Status Command::Execute(long* records_affected) {
    if (!ActiveConnection) {
        return raise(err_object_not_set);
    }
    if (!ActiveConnection->is_open()) {
        return raise(err_object_closed);
    }
    Connection& connection = *ActiveConnection;
    // Comes before take_prepared, so a CREATE, DROP or ALTER does not itself run on a statement
    // kept from before it.
    connection.note_schema_change(CommandText);
    std::unique_ptr<odbc_call::Statement> kept = connection.take_prepared(CommandText);
    if (!kept) {
        kept = std::make_unique<odbc_call::Statement>();
        if (const Status status = kept->allocate(static_cast<SQLHDBC>(connection.handle()));
            status != ok) {
            return status;
        }
        const std::string text = ado_text::utf8_from_cp1252(CommandText);
        if (!SQL_SUCCEEDED(SQLPrepare(kept->get(),
                                      reinterpret_cast<SQLCHAR*>(const_cast<char*>(text.c_str())),
                                      SQL_NTS))) {
            return odbc_call::raise_diag(SQL_HANDLE_STMT, kept->get(),
                                         "The command could not be prepared.");
        }
        // Reached only after a successful prepare; a statement left unmarked is dropped by
        // give_back instead of kept.
        connection.mark_kept(*kept, CommandText);
    }
    // Back to the connection on every way out, after the bound values' last use.
    struct Give_Back {
        // Holds references, so it must be declared after `kept`: it is then destroyed first, while
        // the pointer is still there to move.
        Connection& connection;
        std::unique_ptr<odbc_call::Statement>& statement;
        ~Give_Back() { connection.give_back(std::move(statement)); }
    } const give_back{connection, kept};
    const odbc_call::Statement& statement = *kept;
    odbc_call::Parameters bound;
    int number = 0;
    for (const Parameter& parameter : Parameters) {
        // A declared size of 0 still passes 1, since bind reads 0 as "not a binary parameter".
        const SQLULEN binary_size =
            parameter.type == adVarBinary ? static_cast<SQLULEN>(std::max(1L, parameter.size)) : 0;
        if (const Status status =
                bound.bind(statement.get(), ++number, parameter.value, binary_size);
            status != ok) {
            return status;
        }
    }
    if (db_fault::hit()) {
        return raise(err_database, "The command failed (injected).");
    }
    const SQLRETURN rc = SQLExecute(statement.get());
    // Record sets of other tables need not read their rows again; a text whose one written
    // table is not plain to see may have changed any.
    if (const std::string written = query_shape::written_table(CommandText); !written.empty()) {
        ActiveConnection->touch(written);
    } else {
        ActiveConnection->touch_all();
    }
    // SQL_NO_DATA counts as success: ODBC 3 gives it for an UPDATE or DELETE that matched no row.
    // The tables were touched before this test, so a failed run also makes record sets read again.
    if (!SQL_SUCCEEDED(rc) && rc != SQL_NO_DATA) {
        return odbc_call::raise_diag(SQL_HANDLE_STMT, statement.get(), "The command failed.");
    }
    if (records_affected != nullptr) {
        SQLLEN count = 0;
        SQLRowCount(statement.get(), &count);
        *records_affected = static_cast<long>(count);
    }
    return ok;
}

} // namespace ado
