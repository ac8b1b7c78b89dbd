/*
 * Opens, empties and probes Access databases for the conversion to a plan. clear_interim_tables
 * leaves its connection open in the shared state, where the row writers pick it up, so it has to
 * succeed before rows are added. The probe uses a connection of its own and leaves the shared one
 * alone.
 */
#include "bridge/to_plan/Interim_Db.h"

#include "platform/ado/Recordset.h"

#include <array>

namespace fw {
namespace {

// Emptied in this order when a database is overwritten.
constexpr std::array<const char*, 10> emptied_tables = {
    "MSP_PROJECTS", "Activity_Pool",         "Object_Pool",       "Fact_Pool",         "Misc",
    "Scenario",     "Junctions_in_Scenario", "Facts_in_Junction", "Links_in_Scenario", "OSTN_List"};

ado::Status delete_every_row(const ado::Connection_Ref& connection, const std::string& table) {
    ado::Recordset rows;
    // Asks for a cursor and lock that allow changes, since ADO's default lock is read-only and
    // Delete would fail.
    if (const ado::Status status = rows.Open("select * from " + table, connection,
                                             ado::adOpenDynamic, ado::adLockOptimistic);
        status != ado::ok) {
        return status;
    }
    while (!rows.Eof()) {
        if (const ado::Status status = rows.Delete(); status != ado::ok) {
            return status;
        }
        // In ADO a deleted row stays the current one until the set is moved, so each Delete needs
        // its own step on.
        if (const ado::Status status = rows.MoveNext(); status != ado::ok) {
            return status;
        }
    }
    return rows.Close();
}

} // namespace

Interim_State& interim_state() {
    // Created at the first call and kept until the program ends, so all callers share one object.
    static Interim_State state;
    return state;
}

std::string access_connection_text(const std::string& path) {
    return "Driver={Microsoft Access Driver (*.mdb)};DBQ=" + path;
}

ado::Status clear_interim_tables(const std::string& path) {
    Interim_State& state = interim_state();
    state.interim_connection = ado::make_connection();
    if (const ado::Status status = state.interim_connection->Open(access_connection_text(path));
        status != ado::ok) {
        return status;
    }
    // When appending, the open connection is all that is needed and the stored rows stay.
    if (!state.overwrite_database) {
        return ado::ok;
    }
    for (const char* table : emptied_tables) {
        if (const ado::Status status = delete_every_row(state.interim_connection, table);
            status != ado::ok) {
            return status;
        }
    }
    return ado::ok;
}

bool is_msp_database(const std::string& path) {
    auto connection = ado::make_connection();
    if (connection->Open(access_connection_text(path)) != ado::ok) {
        return false;
    }
    for (const char* query :
         {"select * from MSP_TASKS", "select * from MSP_RESOURCES", "select * from MSP_Projects"}) {
        ado::Recordset rows;
        // No row is read; that the query opens is the whole test.
        if (rows.Open(query, connection) != ado::ok) {
            return false;
        }
    }
    return connection->Close() == ado::ok;
}

} // namespace fw
