#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class odbcstream;
class Qx_Import_Info;

// The checks of a database import's source and project choice, apart from the dialogs that
// ask for them.

// True when the data source connects and lists a table of exactly that name, taken in the
// identifier case the server keeps (a server that folds unquoted names to lower case lists
// "kalvex_element" for the schema's Kalvex_Element).
[[nodiscard]] bool has_expected_table(const std::string& data_source, std::string_view table);

// The table a source of each kind must hold and the name of the import's own data source.
std::string_view expected_table(bool planning);
std::string_view temporary_source_name(bool planning);

// One stored project as the project list shows it: name, version (or PROJ_ID) and format
// texts as the database gives them.
struct Stored_Project {
    std::string name;
    std::string version;
    std::string format;
    std::string list_line() const { return name + ", version: " + version; }
};

// The stored projects in the database's order; nothing when the statement fails.
std::optional<std::vector<Stored_Project>> list_stored_projects(odbcstream& stream, bool planning);

enum class Project_Choice {
    chosen,       // name, version and format are in the session
    no_project,   // "No Project in Database!": the choice ends as cancelled
    no_selection, // "Select a Project!"
    name_error,   // "Project Name Error!"
    version_error // "Project Version Error!"
};
// The box text of each outcome other than chosen.
const char* project_choice_text(Project_Choice choice);

// Checks the chosen row (selection: its index, nothing when none) and, when it passes, stores
// name, version and format in the import session. A version must be a whole number of at
// least 1.
[[nodiscard]] Project_Choice choose_stored_project(const std::vector<Stored_Project>& projects,
                                                   std::optional<std::size_t> selection,
                                                   bool planning, Qx_Import_Info& session);
