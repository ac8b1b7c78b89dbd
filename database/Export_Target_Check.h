#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class odbcstream;

// The checks and statements of a database export's target and project naming, apart from the
// dialogs that ask for them.

// Where a new database file goes: a name typed without any folder is put in the folder of the
// open project's file (the current folder when the project has none), with the extension
// "mdb" when none was typed; a path with a folder is used as typed.
std::string new_database_path(std::string_view typed, std::string_view project_file);

// The registered data sources a user may export to, in the driver manager's order: all but the
// ones this program registers for the time of one import or export, which are left behind
// only by a run that was cut short and point at a file of that run.
std::vector<std::string> offered_data_sources();

// What the program does at its start: removes the data sources that imports and exports of
// killed copies registered for their runs (each names the process that made it, which has
// ended), leaving those of runs still going and every source the user made. Answers how many
// went.
int remove_ended_run_sources();

// The leading signed decimal number of a version text, read as the C library's atol reads it
// (blanks first, then a sign and digits); nothing when there is none, and nothing when it does
// not fit a stored version (a 32-bit number).
std::optional<std::int32_t> version_number(std::string_view text);

// The stored projects of a target, one line each of name and version ("name Version n"), and
// the names alone, in the database's order; nothing when the statement fails.
struct Stored_Project_Row {
    std::string name;
    std::string version;
};
std::optional<std::vector<Stored_Project_Row>> stored_export_projects(odbcstream& stream);

// True when a Project row of that name and version exists; nothing when the statement fails.
std::optional<bool> stored_project_exists(odbcstream& stream, std::string_view name,
                                          std::int32_t version);

// Every table that holds rows of one stored project, with the two columns that name the
// project in each of its rows. Data_Type is shared by the stored projects and not listed.
struct Stored_Project_Table {
    std::string_view table;
    std::string_view name_column;
    std::string_view version_column;
};
std::span<const Stored_Project_Table> stored_project_tables();

// Deletes every row of the stored project from every table of stored_project_tables(), in one
// transaction. Answers false at the first statement the database rejects (the connection has
// shown why); the tables already emptied stay so.
[[nodiscard]] bool delete_stored_project(odbcstream& stream, std::string_view name,
                                         std::int32_t version);
