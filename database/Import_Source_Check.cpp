/*
 * Examines a database before an import and records which of its projects to read.
 * has_expected_table opens an ODBC connection of its own and searches the catalog, while
 * list_stored_projects queries through the caller's stream. choose_stored_project then checks the
 * user's pick from that list and writes it into the session, and project_choice_text words the
 * outcome. The planning flag switches between two schemas, so one import must pass the same value
 * at each step.
 */
#include "database/Import_Source_Check.h"

#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx_ODBC_Input.h"
#include "model/Qx_Import_Info.h"
#include "platform/common/Ascii_Case.h"

#include <sql.h>
#include <sqlext.h>

#include <cctype>
#include <limits>
#include <memory>

namespace {

// Room for 255 characters and the terminator. ODBC cuts a longer name to fit.
constexpr std::size_t kTableNameWidth = 256;

// Frees an ODBC handle on scope exit.
struct Handle {
    SQLSMALLINT type;
    // Stays null until an allocation succeeds, so the destructor has nothing to free after a
    // failed one.
    SQLHANDLE handle = SQL_NULL_HANDLE;
    ~Handle() {
        if (handle != SQL_NULL_HANDLE) {
            SQLFreeHandle(type, handle);
        }
    }
};

// Brings the wanted name to the case in which the server stores identifiers: with SQL_IC_UPPER
// "Kalvex_Element" becomes "KALVEX_ELEMENT". Any other setting leaves it unchanged.
std::string in_server_case(std::string_view name, SQLUSMALLINT identifier_case) {
    std::string out(name);
    for (char& c : out) {
        if (identifier_case == SQL_IC_LOWER) {
            c = ascii::lower(c);
        } else if (identifier_case == SQL_IC_UPPER) {
            c = ascii::upper(c);
        }
    }
    return out;
}

} // namespace

std::string_view expected_table(bool planning) {
    return planning ? "MSP_PROJECTS" : "Kalvex_Element";
}

// The export side compares registered sources with these same texts to hide and remove its own, so
// a changed text would no longer match sources registered under the old one.
std::string_view temporary_source_name(bool planning) {
    return planning ? "MSPROJECT 2000 Database Import" : "Kalvex 32-bit Database Import";
}

bool has_expected_table(const std::string& data_source, std::string_view table) {
    // Declared before the connection so that it is destroyed after it; ODBC does not free an
    // environment that still has connections. The version attribute below must also be set before
    // a connection is allocated.
    Handle environment{SQL_HANDLE_ENV};
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &environment.handle)) ||
        !SQL_SUCCEEDED(SQLSetEnvAttr(environment.handle, SQL_ATTR_ODBC_VERSION,
                                     reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        return false;
    }
    Handle connection{SQL_HANDLE_DBC};
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_DBC, environment.handle, &connection.handle))) {
        return false;
    }
    // SQLConnect takes a pointer to non-const characters, hence the copy.
    std::string name = data_source;
    if (!SQL_SUCCEEDED(SQLConnect(connection.handle, reinterpret_cast<SQLCHAR*>(name.data()),
                                  SQL_NTS, nullptr, 0, nullptr, 0))) {
        return false;
    }
    bool found = false;
    {
        // The enclosing block ends the statement handle's life before SQLDisconnect runs; the
        // connection handle itself is freed only after that.
        SQLUSMALLINT identifier_case = SQL_IC_MIXED;
        if (!SQL_SUCCEEDED(SQLGetInfo(connection.handle, SQL_IDENTIFIER_CASE, &identifier_case,
                                      sizeof identifier_case, nullptr))) {
            identifier_case = SQL_IC_MIXED;
        }
        const std::string wanted = in_server_case(table, identifier_case);
        Handle statement{SQL_HANDLE_STMT};
        // The pattern asks for the tables of any name and the type "TABLE" leaves out views; the
        // wanted name is compared here, row by row.
        std::string every = "%";
        std::string type = "TABLE";
        if (SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.handle, &statement.handle)) &&
            SQL_SUCCEEDED(SQLTables(statement.handle, nullptr, 0, nullptr, 0,
                                    reinterpret_cast<SQLCHAR*>(every.data()), SQL_NTS,
                                    reinterpret_cast<SQLCHAR*>(type.data()), SQL_NTS))) {
            SQLCHAR buffer[kTableNameWidth] = {};
            SQLLEN length = 0;
            (void)SQLBindCol(statement.handle, 3, SQL_C_CHAR, buffer, sizeof buffer, &length);
            while (!found && SQL_SUCCEEDED(SQLFetch(statement.handle))) {
                // Column 3 of the catalog result is the table name. The length is tested first
                // because a null name does not fill the buffer, which could still hold the
                // previous row's text.
                found = length != SQL_NULL_DATA && reinterpret_cast<const char*>(buffer) == wanted;
            }
        }
    }
    SQLDisconnect(connection.handle);
    return found;
}

std::optional<std::vector<Stored_Project>> list_stored_projects(odbcstream& stream, bool planning) {
    stream.reset_statement();
    stream << (planning ? "SELECT PROJ_NAME, PROJ_ID FROM MSP_PROJECTS"
                        : "SELECT Project_Name, Project_Version, Qx_Format FROM PROJECT")
           << viewable << std::ends;
    if (!stream.execute_statement()) {
        return std::nullopt;
    }
    const std::unique_ptr<ODBC_Result> result = stream.take_result();
    std::vector<Stored_Project> projects;
    if (result == nullptr) {
        return projects;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        Stored_Project project;
        project.name = std::string(result->value_at(row, 0).value_or(""));
        project.version = std::string(result->value_at(row, 1).value_or(""));
        // The planning query selects only two columns, so its format is the constant "3" and no
        // third cell is read.
        project.format = planning ? "3" : std::string(result->value_at(row, 2).value_or(""));
        projects.push_back(std::move(project));
    }
    return projects;
}

const char* project_choice_text(Project_Choice choice) {
    switch (choice) {
    case Project_Choice::no_project:
        return "No Project in Database!";
    case Project_Choice::no_selection:
        return "Select a Project!";
    case Project_Choice::name_error:
        return "Project Name Error!";
    case Project_Choice::version_error:
        return "Project Version Error!";
    // A valid choice needs no message and falls through to the empty text.
    case Project_Choice::chosen:
        break;
    }
    return "";
}

// The checks run from the list to the chosen row, and the first that fails decides the answer. The
// session is written only after all have passed, so a refused choice leaves its earlier texts in
// place.
Project_Choice choose_stored_project(const std::vector<Stored_Project>& projects,
                                     std::optional<std::size_t> selection, bool planning,
                                     Qx_Import_Info& session) {
    if (projects.empty()) {
        return Project_Choice::no_project;
    }
    // An index at or past the end, such as 3 in a list of three, is treated like no selection.
    if (!selection || *selection >= projects.size()) {
        return Project_Choice::no_selection;
    }
    const Stored_Project& chosen = projects[*selection];
    if (chosen.name.empty()) {
        return Project_Choice::name_error;
    }
    // The version is kept as text, but it must pass cell_number with the bounds 1 and 2147483647.
    if (!cell_number(chosen.version, 1, std::numeric_limits<std::int32_t>::max())) {
        return Project_Choice::version_error;
    }
    session.texts[Qx_ODBC_Tables::project_name_text] = chosen.name;
    session.texts[Qx_ODBC_Tables::project_version_text] = chosen.version;
    session.texts[Qx_ODBC_Tables::project_format_text] = planning ? "3" : chosen.format;
    return Project_Choice::chosen;
}
