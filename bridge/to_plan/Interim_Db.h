#pragma once

#include "platform/ado/Ado_Err.h"
#include "platform/ado/Connection.h"

#include <cstdint>
#include <string>

namespace fw {

// The model-to-plan conversion's shared state (its forms set it; the readers and writers use
// it).
struct Interim_State {
    // The one open connection to the interim database.
    ado::Connection_Ref interim_connection;
    // The id this conversion's rows are stored under; 0: none assigned, nothing is stored.
    std::int16_t planning_project_id = 0;
    // True: the database is new or is to be emptied; false: the conversion appends.
    bool overwrite_database = false;
    // The interim database path as typed on the form.
    std::string data_source_path;
};

Interim_State& interim_state();

// Opens interim_connection on the database at path and, when overwrite_database is true,
// deletes every row of MSP_PROJECTS and of the interim tables (Activity_in_Scenario,
// Object_in_Activity_in_Scenario and the other planning tables keep theirs). Failures go to
// the caller.
[[nodiscard]] ado::Status clear_interim_tables(const std::string& path);

// True when the file opens as a planning database with readable MSP_TASKS, MSP_RESOURCES and
// MSP_Projects tables; false on any failure, without a message.
bool is_msp_database(const std::string& path);

// "Driver={Microsoft Access Driver (*.mdb)};DBQ=" and the path.
std::string access_connection_text(const std::string& path);

} // namespace fw
