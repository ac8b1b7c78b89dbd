// The template every interim and target database is copied from, read by sqlite3 (not through
// the record sets the conversions use): each column the readers, the translation and the
// planning writers name is there under its own spelling and takes what they store in it.
#include "tests/bridge/Bridge_Test_Files.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

// What a column must take.
enum class Kind {
    // A numeric text becomes a whole number.
    whole,
    // A numeric text becomes a double.
    real,
    // A numeric text becomes a number, whole or double.
    number,
    // "" stays "" (not Null), digits stay text, a text past 64000 characters is kept whole, and
    // "Ab" equals "aB", as the desktop database compared.
    text,
};

struct Table_Columns {
    const char* table;
    Kind kind;
    std::vector<const char*> columns;
};

// Written from what the conversions store, not from the schema file.
const std::vector<Table_Columns> named_columns = {
    {"MSP_PROJECTS",
     Kind::whole,
     {"PROJ_ID", "PROJ_OPT_DEF_FIX_COST_ACCRUAL", "Qx3_PROJ_Max_Use_ID", "Qx3_PROJ_Max_Act_ID"}},
    {"MSP_PROJECTS", Kind::number, {"PROJ_OPT_DEF_OVT_RATE", "PROJ_OPT_DEF_STD_RATE"}},
    {"MSP_PROJECTS",
     Kind::text,
     {"PROJ_NAME", "PROJ_PROP_AUTHOR", "PROJ_PROP_COMPANY", "PROJ_CREATION_DATE", "PROJ_LAST_SAVED",
      "PROJ_PROP_SUBJECT", "Qx3_PROJ_PROPERTY_LIST", "PROJ_DATA_SOURCE", "PROJ_OPT_DEF_START_TIME",
      "Qx3_PROJ_START_DATE"}},
    {"MSP_TASKS",
     Kind::whole,
     {"PROJ_ID", "TASK_UID", "Qx3_PROCOCC_HEX", "Qx3_PROC_HEX", "Qx3_SCENARIO_HEX",
      "Qx3_PROCOCC_ID", "Qx3_PROCOCC_SEND_TO_PROJECT", "Qx3_PROCOCC_PROCESSED",
      "Qx3_PROCOCC_OUTLINE", "Qx3_PROCOCC_PID", "Qx3_PROCOCC_Brought_Back"}},
    {"MSP_TASKS",
     Kind::text,
     {"Qx3_PROCOCC_REF", "Qx3_PROCOCC_FACT_LIST", "Qx3_PROCOCC_CONSTRAINT_LIST",
      "Qx3_PROCOCC_DURATION", "Qx3_PROCOCC_LABOR_RULE", "Qx3_PROCOCC_P_ORDER", "Qx3_PROCOCC_COLUMN",
      "Qx3_PROCOCC_ROW", "Qx3_PROCOCC_SSRELS", "Qx3_PROCOCC_FFRELS"}},
    {"MSP_RESOURCES",
     Kind::whole,
     {"PROJ_ID", "RES_UID", "Qx3_OBJ_HEX", "Qx3_OBJ_SEND_TO_PROJECT", "Qx3_OBJ_BROUGHT_BACK",
      "Qx3_OBJ_PID"}},
    {"MSP_RESOURCES", Kind::real, {"Qx3_OBJ_QUANTITY"}},
    {"MSP_RESOURCES",
     Kind::text,
     {"Qx3_OBJ_CREATOR", "Qx3_OBJ_DATE_CREATED", "Qx3_OBJ_LAST_MODIFIED", "Qx3_OBJ_GLOSSARY",
      "Qx3_OBJ_NOTE_LIST", "Qx3_OBJ_SOURCE_LIST", "Qx3_OBJ_PROPERTY_LIST", "Qx3_OBJ_TELLUM_TYPE",
      "Qx3_OBJ_KALVEX_TYPE", "Qx3_OBJOCC_LIST", "Qx3_OBJ_FACT_LIST", "Qx3_OBJ_CONSTRAINT_LIST",
      "Qx3_OBJ_ALIAS"}},
    {"MSP_ASSIGNMENTS", Kind::whole, {"PROJ_ID"}},
    {"MSP_LINKS", Kind::whole, {"PROJ_ID", "LINK_TYPE"}},
    {"Activity_Pool", Kind::whole, {"Num", "Msp_ProjID", "ID"}},
    {"Activity_Pool",
     Kind::text,
     {"Name", "Creator", "Date_Created", "Last_Modified", "Glossary", "Note_List", "Source_List",
      "Property_List", "Ref", "Object_Occ_List", "Fact_List", "Constraint_list"}},
    {"Object_Pool", Kind::whole, {"Num", "Msp_ProjID", "Send_to_Project", "PID", "Brought_back"}},
    {"Object_Pool", Kind::real, {"Quantity"}},
    {"Object_Pool",
     Kind::text,
     {"Name", "Creator", "Date_Created", "Last_Modified", "Glossary", "Note_List", "Source_List",
      "Property_List", "Alias", "Tellum_Type", "Kalvex_Type", "Object_Occ_List", "Fact_List",
      "Constraint_List"}},
    {"Fact_Pool", Kind::whole, {"Num", "Msp_ProjID"}},
    {"Fact_Pool",
     Kind::text,
     {"Name", "Creator", "Date_Created", "Last_Modified", "Glossary", "Note_List", "Source_List",
      "Property_List"}},
    {"Misc", Kind::whole, {"Msp_ProjID"}},
    {"Misc",
     Kind::text,
     {"State_Pool", "Property_Pool", "Constraint_Pool", "Note_Pool", "Source_Pool",
      "Unknown_Pool"}},
    {"Scenario",
     Kind::whole,
     {"Num", "Msp_ProjID", "Parent_Num", "ID", "Project_Order", "Send_to_Project"}},
    {"Scenario", Kind::real, {"Revision_Number"}},
    {"Scenario",
     Kind::text,
     {"Name", "Parent", "Type", "Creator", "Review_Status", "Date_Created", "Last_Modified",
      "Purpose", "Viewpoint", "Context", "Description", "Object_Occ_List", "Fact_List",
      "Constraint_List", "Note_List", "Source_List", "Referent_List", "Decomp_rightmost"}},
    {"Activity_in_Scenario",
     Kind::whole,
     {"Use_Num", "Msp_ProjID", "Scenario_Num", "Process_Num", "ID", "outline", "Project_ID",
      "Send_to_Project", "Processed", "Brought_back"}},
    {"Activity_in_Scenario", Kind::number, {"Num"}},
    {"Activity_in_Scenario",
     Kind::text,
     {"Name", "Ref", "Column", "Row", "Duration", "Labor_Rule", "Fact_List", "Constraint_List",
      "P_Order", "FFRels", "SSRels"}},
    {"Object_in_Activity_in_Scenario",
     Kind::whole,
     {"Msp_ProjID", "Scenario_Num", "Activity_Num", "Object_Occ_Num", "Send_to_Project", "PID"}},
    {"Object_in_Activity_in_Scenario", Kind::text, {"Object_Name", "Labor_Rule", "Property_List"}},
    {"Junctions_in_Scenario", Kind::whole, {"Num", "Msp_ProjID", "Scenario_Num", "Processed"}},
    {"Junctions_in_Scenario",
     Kind::text,
     {"ID", "Cardinality", "Type", "Date_Created", "Last_Modified", "Column", "Row", "Glossary",
      "Object_Occ_List", "Fact_List", "Constraint_List", "Note_List", "Property_List"}},
    {"Facts_in_Junction", Kind::whole, {"Msp_ProjID", "Scenario_Num", "Junction_Num", "Fact_Num"}},
    {"Facts_in_Junction", Kind::text, {"Junction_ID", "Fact_Name"}},
    {"Links_in_Scenario",
     Kind::whole,
     {"Num", "Msp_ProjID", "Scenario_Num", "ID", "Origin_Num", "Destination_Num"}},
    {"Links_in_Scenario",
     Kind::text,
     {"Type", "Origin_Type", "Destination_Type", "Origin_Name", "Destination_Name", "Glossary",
      "Object_Occ_List", "Fact_List", "Constraint_List", "Property_List"}},
    {"OSTN_List", Kind::whole, {"Msp_ProjID"}},
    {"OSTN_List", Kind::text, {"OSTN_List"}},
};

// A condition that holds when the column took what its kind asks; every probe row is added
// with only this column set, and `c` stands for the column.
std::string probe(const std::string& table, const std::string& c, Kind kind) {
    const std::string added = "INSERT INTO " + table + " (" + c + ") VALUES ";
    const std::string last = " FROM " + table + " WHERE rowid = last_insert_rowid()";
    switch (kind) {
    case Kind::whole:
        return added + "('42');\nSELECT typeof(" + c + ") = 'integer' AND " + c + " = 42" + last;
    case Kind::real:
        return added + "('3.25');\nSELECT typeof(" + c + ") = 'real' AND " + c + " = 3.25" + last;
    case Kind::number:
        return added + "('15');\nSELECT typeof(" + c + ") IN ('integer', 'real') AND " + c +
               " = 15" + last;
    case Kind::text:
        break;
    }
    // 70000 characters: longer than any pool block the readers store.
    return added + "('Ab'), (''), ('0012'), (replace(hex(zeroblob(35000)), '0', 'x'));\nSELECT " +
           "(SELECT count(*) FROM " + table + " WHERE " + c + " = 'aB') = 1 AND (SELECT count(*) " +
           "FROM " + table + " WHERE " + c + " = '' AND typeof(" + c + ") = 'text') = 1 AND " +
           "(SELECT count(*) FROM " + table + " WHERE " + c + " = '0012' AND typeof(" + c +
           ") = 'text') = 1 AND (SELECT max(length(" + c + ")) FROM " + table + ") = 70000";
}

TEST(Interim_Db_test, TemplateHasEveryNamedColumnTakingWhatIsStoredThere) {
    Scratch_Dir scratch;
    const std::string db = scratch.file("template.mdb");
    ASSERT_EQ(std::system(("sqlite3 '" + db + "' < '" + fixtures() +
                           "/../../resources/bridge/FerrowindTemplate.sql'")
                              .c_str()),
              0);
    // One line per column: its name, whether table_info lists it under exactly that spelling,
    // and whether the probe held. Each probe's rows are taken back before the next.
    std::string script;
    std::vector<std::string> names;
    for (const Table_Columns& group : named_columns) {
        for (const char* column : group.columns) {
            const std::string name = std::string(group.table) + "." + column;
            names.push_back(name);
            script += "SELECT '" + name + "', (SELECT count(*) FROM pragma_table_info('" +
                      group.table + "') WHERE name = '" + column + "');\n";
            script += "SAVEPOINT probe;\n" + probe(group.table, column, group.kind) +
                      ";\nROLLBACK TO probe;\nRELEASE probe;\n";
        }
    }
    const std::string script_path = scratch.file("probe.sql");
    ASSERT_TRUE(write_file_bytes(script_path, script));
    std::istringstream lines(command_output("sqlite3 '" + db + "' < '" + script_path + "' 2>&1"));
    std::map<std::string, std::string> found;
    std::string line;
    for (std::string name; std::getline(lines, line);) {
        const std::size_t bar = line.find('|');
        if (bar != std::string::npos && line.find('|', bar + 1) == std::string::npos &&
            line.find('.') < bar) {
            name = line.substr(0, bar);
            found[name] = line.substr(bar + 1);
        } else if (!name.empty()) {
            found[name] += "|" + line;
        }
    }
    for (const std::string& name : names) {
        EXPECT_EQ(found[name], "1|1") << name << " (listed|took what is stored)";
    }
}

} // namespace
