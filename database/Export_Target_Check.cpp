/*
 * Names the target of an export, finds out which projects it already stores and deletes one of
 * them. The offered list and the start-up clean-up take their names from the same
 * run_source_names(), so a source hidden from the user is one the clean-up is asked about. The
 * database functions share the caller's stream and follow one order: reset the statement, write
 * the text closed by std::ends, execute, then take the result. An empty optional means the
 * statement failed, while an empty list or false means it ran and found nothing.
 */
#include "database/Export_Target_Check.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Import_Source_Check.h"
#include "model/Qx_Resource_Text.h"
#include "platform/common/Ascii_Case.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Run_Sources.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <limits>
#include <memory>

namespace {

constexpr std::string_view kDefaultExtension = ".mdb";
constexpr unsigned kExportSource = 1680;

// The driver manager finds a data source by its name whatever the letters' case.
bool same_source(std::string_view a, std::string_view b) {
    // The sizes are compared first because this form of std::equal takes no end for b and would
    // read past a shorter one.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return ascii::lower(x) == ascii::lower(y);
           });
}

// The column pair each table always fills for its own row. Names are fixed words of the
// schema, never taken from outside.
constexpr std::array<Stored_Project_Table, 68> kStoredTables = {{
    {"Project", "Project_Name", "Project_Version"},
    {"Kalvex_Element", "Project_Name", "Project_Version"},
    {"Process", "Project_Name", "Project_Version"},
    {"Object_State", "Project_Name", "Project_Version"},
    {"OS_Constraint", "Project_Name", "Project_Version"},
    {"Object_Pool_Item", "Project_Name", "Project_Version"},
    {"Note_", "Project_Name", "Project_Version"},
    {"Source", "Project_Name", "Project_Version"},
    {"Unknown", "Project_Name", "Project_Version"},
    {"Property", "Project_Name", "Project_Version"},
    {"Data_Type_used_in_Proj", "Project_Name", "Project_Version"},
    {"Pool_Level_Process_Object", "Obj_Pool_Project_Name", "Obj_Pool_Project_Version"},
    {"Element_Note", "for_Project_Name", "for_Project_Version"},
    {"Element_Source", "Project_Name", "Project_Version"},
    {"Scenario_Diagram", "Proj_Name", "Proj_Ver"},
    {"OSTN_Diagram", "Proj_Name", "Proj_Ver"},
    {"Child_PFD", "is_a_Project_Name", "is_a_Project_Version"},
    {"OSTN_Child_Diagram", "OSTN_DgmProject_Name", "OSTN_DgmProject_Ver"},
    {"Process_Use", "is_Project_Name", "is_Project_Ver"},
    {"Object_State_Use", "Project_Name", "Project_Version"},
    {"Junction", "Project_Name", "Project_Version"},
    {"Referent", "Project_Name", "Project_Version"},
    {"Ref_In_Scenario", "Ref_Project_Name", "Ref_Project_Version"},
    {"Ref_In_OSTN", "Ref_Project_Name", "Ref_Project_Version"},
    {"Referenced_Kalvex_Element", "ref_by_Project_Name", "ref_by_Project_Version"},
    {"Attachable_Referent", "referent_Project_Name", "referent_Project_Version"},
    {"Ref_atch_to_Process_Use", "Attch_RefProject_Name", "Attch_RefProject_Version"},
    {"Ref_atch_to_Link", "Attch_RefProject_Name", "Attch_RefProject_Version"},
    {"Ref_atch_to_Junction", "Attch_RefProject_Name", "Attch_RefProject_Version"},
    {"Ref_atch_to_Transition_Arc", "Attch_RefProject_Name", "Attch_RefProject_Version"},
    {"Link", "is_Project_Name", "is_Project_Version"},
    {"Transition_Arc", "Project_Name", "Project_Version"},
    {"Description", "Project_Name", "Project_Version"},
    {"Element_Elaboration", "is_an_Project_Name", "is_an_Project_Version"},
    {"Object_used_in_Elab", "Elem_Elab_Project_Name", "Elem_Elab_Project_Version"},
    {"Statement_used_in_Elab", "Elem_Elab_Project_Name", "Elem_Elab_Project_Version"},
    {"Fact_used_in_Elab", "Elem_Elab_Project_Name", "Elem_Elab_Project_Version"},
    {"Constraint_used_in_Elab", "Elem_Elab_Project_Name", "Elem_Elab_Project_Version"},
    {"Object_Use", "Project_Name", "Project_Version"},
    {"Property_of_Element", "EL_Project_Name", "EL_Project_Version"},
    {"Statement", "Project_Name", "Project_Version"},
    {"Fact", "Project_Name", "Project_Version"},
    {"\"Constraint\"", "Project_Name", "Project_Version"},
    {"Object_Object", "Obj_Pool_Project_Name", "Obj_Pool_Project_Version"},
    {"Link_Object", "Obj_Pool_Project_Name", "Obj_Pool_Project_Version"},
    {"Junction_Object", "Obj_Pool_Project_Name", "Obj_Pool_Project_Version"},
    {"OSTN_Diagram_Object", "Obj_Pool_Project_Name", "Obj_Pool_Project_Version"},
    {"Scenario_Diagram_Object", "Obj_Pool_Project_Name", "Obj_Pool_Project_Version"},
    {"Entity", "Project_Name", "Project_Version"},
    {"Att_of_Witness_Entity", "Project_Name", "Project_Version"},
    {"Location", "Project_Name", "Project_Version"},
    {"Setup", "Project_Name", "Project_Version"},
    {"Breakdown", "Project_Name", "Project_Version"},
    {"Resource", "Project_Name", "Project_Version"},
    {"Queue", "Project_Name", "Project_Version"},
    {"Transport", "Project_Name", "Project_Version"},
    {"Logical_", "Project_Name", "Project_Version"},
    {"Location_Use", "Project_Name", "Project_Version"},
    {"Resource_Use", "Project_Name", "Project_Version"},
    {"Queue_Use", "Project_Name", "Project_Version"},
    {"Entity_Use", "Project_Name", "Project_Version"},
    {"Att_Val_Chg_Wit_Enty_Proc_Use", "proc_use_Proj_Name", "proc_use_Proj_Ver"},
    {"Attached_File", "Project_Name", "Project_Version"},
    {"Attached_File_in_Project", "Project_Name", "Project_Version"},
    {"Swim_Lane_CDI", "Project_Name", "Project_Version"},
    {"Swim_Lane_Vert_CDI", "Project_Name", "Project_Version"},
    {"Linkable_CDI", "Project_Name", "Project_Version"},
    {"Link_CDI", "Project_Name", "Project_Version"},
}};

} // namespace

namespace {

// The names of the data sources an import or export registers for its run.
std::array<std::string_view, 3> run_source_names() {
    // The array holds views, not copies: two point at literals and the third at the text
    // load_res_string returned. A null text is turned into an empty name, since a string_view must
    // not be built from a null pointer.
    const char* export_source = load_res_string(kExportSource);
    return {temporary_source_name(false), temporary_source_name(true),
            export_source != nullptr ? export_source : ""};
}

} // namespace

std::vector<std::string> offered_data_sources() {
    const std::array<std::string_view, 3> own = run_source_names();
    std::vector<std::string> offered;
    for (std::string& name : odbc_registry::data_source_names()) {
        // A name is dropped when it matches any of the three in any letter case, so "KALVEX 32-BIT
        // DATABASE IMPORT" is withheld too.
        if (std::none_of(own.begin(), own.end(),
                         [&](std::string_view o) { return same_source(name, o); })) {
            // The name is moved out of the list being walked, so it must not be read after this.
            offered.push_back(std::move(name));
        }
    }
    return offered;
}

int remove_ended_run_sources() {
    const std::array<std::string_view, 3> own = run_source_names();
    return odbc_run_sources::remove_ended_runs(own);
}

// With "plant" typed and a project file "/data/line.x", rfind gives 5, the folder part is "/data/"
// and the result is "/data/plant.mdb".
std::string new_database_path(std::string_view typed, std::string_view project_file) {
    // A typed folder ends the work here, before the extension step, so "/out/plant" comes back
    // without ".mdb".
    if (typed.find('/') != std::string_view::npos) {
        return std::string(typed);
    }
    std::string path;
    const std::size_t folder_end = project_file.rfind('/');
    if (folder_end != std::string_view::npos) {
        path = std::string(project_file.substr(0, folder_end + 1));
    }
    path += typed;
    // Any dot in the name counts as a typed extension: "plant.v2" stays as it is.
    if (typed.find('.') == std::string_view::npos) {
        path += kDefaultExtension;
    }
    return path;
}

// Reads digits until the first other character and ignores the rest: " -12b" gives -12 and "3.2"
// gives 3.
std::optional<std::int32_t> version_number(std::string_view text) {
    std::size_t at = 0;
    // The cast matters because the cctype functions are undefined for negative char values.
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t first_digit = at;
    std::int64_t value = 0;
    // One more than the largest 32-bit number, 2147483648, so that the digits of the smallest one,
    // -2147483648, get through the loop before the sign is applied.
    constexpr std::int64_t limit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
    while (at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0) {
        value = value * 10 + (text[at] - '0');
        // Checking after each digit keeps value at or below the limit before the next
        // multiplication, so the 64-bit sum cannot overflow however long the text is.
        if (value > limit) {
            return std::nullopt;
        }
        ++at;
    }
    // Comparing positions rather than the value tells "0", a valid number, from a text without
    // digits such as "-".
    if (at == first_digit) {
        return std::nullopt;
    }
    value = negative ? -value : value;
    // Only the upper end needs a check: 2147483648 without a minus is refused here, and a negated
    // value cannot go below -2147483648.
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::optional<std::vector<Stored_Project_Row>> stored_export_projects(odbcstream& stream) {
    stream.reset_statement();
    stream << "SELECT Project_Name, Project_Version FROM PROJECT" << viewable << std::ends;
    if (!stream.execute_statement()) {
        return std::nullopt;
    }
    const std::unique_ptr<ODBC_Result> result = stream.take_result();
    std::vector<Stored_Project_Row> rows;
    // The statement ran but gave no result object, which is reported as no projects and not as a
    // failure.
    if (result == nullptr) {
        return rows;
    }
    for (std::size_t row = 0; row < result->row_count(); ++row) {
        // A cell without a value becomes an empty string, so the row still appears and the list
        // keeps one entry for each row of the result.
        const auto name = result->value_at(row, 0);
        const auto version = result->value_at(row, 1);
        rows.push_back({name ? std::string(*name) : std::string(),
                        version ? std::string(*version) : std::string()});
    }
    return rows;
}

// Looks for the exact pair of name and version; another version of the same name does not count.
// The name is written through odbc_text, the version as a plain integer.
std::optional<bool> stored_project_exists(odbcstream& stream, std::string_view name,
                                          std::int32_t version) {
    stream.reset_statement();
    stream << "SELECT Project_Name, Project_Version FROM Project WHERE Project_Name = "
           << odbc_text{name} << " AND Project_Version = " << version << viewable << std::ends;
    if (!stream.execute_statement()) {
        return std::nullopt;
    }
    const std::unique_ptr<ODBC_Result> result = stream.take_result();
    // A missing result object counts as no such project.
    return result != nullptr && result->row_count() > 0;
}

// The span refers to a constant with static storage, so it stays valid for the whole run.
std::span<const Stored_Project_Table> stored_project_tables() {
    return kStoredTables;
}

// Builds one DELETE for each entry of kStoredTables, using that table's own column names: for
// Scenario_Diagram and version 3 the condition tests Proj_Name and Proj_Ver = 3. A table missing
// from the list would keep its rows of the project.
bool delete_stored_project(odbcstream& stream, std::string_view name, std::int32_t version) {
    ODBC_Class& connection = stream.connection();
    // The deletes run even when no transaction could be begun; the flag only decides whether there
    // is one to end.
    const bool transaction = connection.begin_transaction() != 0;
    bool deleted = true;
    for (const Stored_Project_Table& table : kStoredTables) {
        stream.reset_statement();
        stream << "DELETE FROM " << table.table << " WHERE " << table.name_column << " = "
               << odbc_text{name} << " AND " << table.version_column << " = " << version
               << non_viewable << std::ends;
        // The first rejected statement stops the loop, so later tables are not touched.
        if (!stream.execute_statement()) {
            deleted = false;
            break;
        }
    }
    stream.reset_statement();
    // This is reached after a rejected statement as well, so a transaction that was begun does not
    // stay open. When ending it fails, the answer is false even though each DELETE was accepted.
    if (transaction && connection.end_transaction() == 0) {
        deleted = false;
    }
    return deleted;
}
