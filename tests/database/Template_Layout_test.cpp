// The template database against the positions at which the schema's readers take cells from
// "SELECT *", and the kinds of column the export's value forms need. Read with SQLite itself,
// not through the export's own code.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

namespace {

// A column as SQLite reports it, with the type as the text written in the table's declaration. Its
// position is not stored here but is its index in the table's vector.
struct Column {
    std::string name;
    std::string type;
};

// Maps each table name to its columns in declared order, so a vector index equals the zero-based
// cell position in "SELECT *". If the database cannot be opened the map is empty, and each test
// below then fails on it.
std::map<std::string, std::vector<Column>> read_template() {
    std::map<std::string, std::vector<Column>> tables;
    sqlite3* db = nullptr;
    // Opening read-only makes a missing file an error; the default mode of sqlite3_open would
    // create an empty database in its place.
    if (sqlite3_open_v2(KX_TEMPLATE_DATABASE, &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when opening fails, and it still has to be closed;
        // closing null does nothing.
        sqlite3_close(db);
        return tables;
    }
    sqlite3_stmt* list = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT m.name, p.name, p.type FROM sqlite_master m, "
                       "pragma_table_info(m.name) p WHERE m.type = 'table' ORDER BY m.name, p.cid",
                       -1, &list, nullptr);
    while (sqlite3_step(list) == SQLITE_ROW) {
        // Copies the text into a string at once, because SQLite's pointer is valid only until the
        // next step or finalize.
        const auto text = [&](int i) {
            return std::string(reinterpret_cast<const char*>(sqlite3_column_text(list, i)));
        };
        tables[text(0)].push_back({text(1), text(2)});
    }
    // The statement must be finalized first; sqlite3_close refuses to close a connection that
    // still has one open.
    sqlite3_finalize(list);
    sqlite3_close(db);
    return tables;
}

// Counts the tables that have at least one row in the column query, including any that SQLite
// keeps for itself, such as sqlite_sequence. Adding or removing a table in the template means
// changing this number.
TEST(Template_Layout, holds_every_table_of_the_schema) {
    EXPECT_EQ(read_template().size(), 69U);
}

// Guards against a column being inserted or moved: one added ahead of Project_Name would shift it
// from position 2 to 3, and the name found at 2 would no longer match.
TEST(Template_Layout, columns_stand_where_the_readers_take_them) {
    struct Position {
        const char* table;
        std::size_t position;
        const char* column;
    };
    // Positions count from zero and may have gaps: for Project, 4 to 6 are not listed, so the
    // names there are not checked.
    const Position positions[] = {
        {"Project", 0, "Project_Creator"},
        {"Project", 1, "Project_Description"},
        {"Project", 2, "Project_Name"},
        {"Project", 3, "Project_UsedAt"},
        {"Project", 7, "Qx_Format"},
        {"Kalvex_Element", 0, "Qx_Component_Hexaity"},
        {"Kalvex_Element", 3, "Kalvex_Element_Type"},
        {"Kalvex_Element", 4, "Element_Creator"},
        {"Kalvex_Element", 5, "Element_Label"},
        {"Kalvex_Element", 6, "Element_Name"},
        {"Kalvex_Element", 7, "Element_ID"},
        {"Process", 0, "IDEF0_Reference"},
        {"Object_Pool_Item", 0, "Simulation_Object_Type"},
        {"Object_Pool_Item", 1, "IDEF3_Object_Role"},
        {"OS_Constraint", 0, "OS_Constraint_Type"},
        {"OS_Constraint", 4, "Qx_Component_Hexaity"},
        {"Scenario_Diagram", 1, "Scen_Name"},
        {"Scenario_Diagram", 3, "Context"},
        {"Scenario_Diagram", 4, "Purpose"},
        {"Scenario_Diagram", 5, "Review_Status"},
        {"Scenario_Diagram", 6, "Revision_Number"},
        {"Scenario_Diagram", 7, "Viewpoint"},
        {"Scenario_Diagram", 8, "own_Qx_Comp_Hex"},
        {"Scenario_Diagram", 11, "Qx_Comp_Hex"},
        {"OSTN_Diagram", 1, "Context"},
        {"OSTN_Diagram", 2, "Purpose"},
        {"OSTN_Diagram", 3, "Review_Status"},
        {"OSTN_Diagram", 4, "Revision_Number"},
        {"OSTN_Diagram", 5, "Viewpoint"},
        {"OSTN_Diagram", 9, "Qx_Comp_Hex"},
        {"Child_PFD", 1, "is_a_Qx_Component_Hexaity"},
        {"OSTN_Child_Diagram", 1, "OSTN_DgmQx_Comp_Hex"},
        {"Process_Use", 2, "is_Qx_Component_Hex"},
        {"Process_Use", 5, "has_Qx_Component_Hex"},
        {"Process_Use", 8, "inc_Qx_Component_Hex"},
        {"Junction", 1, "Junction_Fan_Type"},
        {"Junction", 2, "Junc_Plug_Decomp"},
        {"Junction", 3, "Junc_Logic_Type"},
        {"Junction", 5, "Junc_Synch_Type"},
        {"Junction", 6, "Qx_Component_Hexaity"},
        {"Junction", 9, "Scen_DgmQx_Component_Hexaity"},
        {"Object_State_Use", 0, "Qx_Component_Hexaity"},
        {"Object_State_Use", 3, "Obj_StateQx_Component_Hexaity"},
        {"Object_State_Use", 6, "OSTN_DgmQx_Component_Hexaity"},
        {"Referent", 3, "Ref_Type"},
        {"Ref_In_Scenario", 0, "Ref_Qx_Component_Hexaity"},
        {"Ref_In_Scenario", 3, "PFD_Qx_Component_Hexaity"},
        {"Ref_In_OSTN", 0, "Ref_Qx_Component_Hexaity"},
        {"Ref_In_OSTN", 3, "OSTN_Qx_Component_Hexaity"},
        {"Referenced_Kalvex_Element", 0, "ref_by_Qx_Comp_Hex"},
        {"Ref_atch_to_Process_Use", 3, "Proc_UseQx_Comp_Hex"},
        {"Ref_atch_to_Link", 3, "Link_Qx_Component_Hexaity"},
        {"Ref_atch_to_Junction", 3, "JunctionQx_Component_Hexaity"},
        {"Ref_atch_to_Transition_Arc", 3, "Trans_ArcQx_Component_Hexaity"},
        {"Description", 0, "Text_Desc"},
        {"Element_Note", 0, "for_Qx_Component_Hexaity"},
        {"Element_Source", 3, "src_Qx_Component_Hexaity"},
        {"Property_of_Element", 4, "Prop_Value"},
        {"Property_of_Element", 7, "Prop_Qx_Component_Hexaity"},
    };
    const auto tables = read_template();
    for (const Position& p : positions) {
        const auto table = tables.find(p.table);
        // Asserted because the lines below use the iterator and the index; a missing table or a
        // short one ends the test, while a wrong name is recorded and the loop goes on.
        ASSERT_NE(table, tables.end()) << p.table;
        ASSERT_LT(p.position, table->second.size()) << p.table;
        EXPECT_EQ(table->second[p.position].name, p.column) << p.table << " " << p.position;
    }
}

// Quoted values need text columns, bare ones integer columns; long texts have no bound.
TEST(Template_Layout, column_types_follow_the_value_forms) {
    struct Type {
        const char* table;
        const char* column;
        const char* type;
    };
    // Columns are looked up by name here, so their order has no effect on this test.
    const Type types[] = {
        {"Project", "Project_Version", "INTEGER"},
        {"Project", "Qx_Format", "INTEGER"},
        {"Project", "Project_Description", "TEXT"},
        {"Kalvex_Element", "Qx_Component_Hexaity", "TEXT"},
        {"Kalvex_Element", "Element_ID", "TEXT"},
        {"Kalvex_Element", "Project_Version", "INTEGER"},
        {"Process_Use", "Precedence_Sequence", "INTEGER"},
        {"Description", "Text_Desc", "TEXT"},
        {"Attached_File", "File_ID", "INTEGER"},
        {"Link_CDI", "Line_Red", "INTEGER"},
        {"Link_CDI", "Line_Width", "TEXT"},
        {"Constraint", "Constraint", "TEXT"},
        {"Data_Type_used_in_Proj", "Project_Version", "INTEGER"},
    };
    const auto tables = read_template();
    for (const Type& t : types) {
        const auto table = tables.find(t.table);
        ASSERT_NE(table, tables.end()) << t.table;
        // Without this flag a renamed or dropped column would pass unnoticed, since the loop would
        // find nothing to compare.
        bool found = false;
        for (const Column& c : table->second) {
            if (c.name == t.column) {
                found = true;
                // Compares the declared text exactly, so "INT" would fail against "INTEGER"
                // although SQLite gives both the same affinity.
                EXPECT_EQ(c.type, t.type) << t.table << "." << t.column;
            }
        }
        EXPECT_TRUE(found) << t.table << "." << t.column;
    }
}

} // namespace
