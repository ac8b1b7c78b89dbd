#include "database/Qx3_ODBC_Link_Writer.h"

#include "database/Qx3_ODBC_Diagram_Writer.h"
#include "database/Qx3_ODBC_Element_Writer.h"
#include "tests/database/Export_Fixture.h"
#include "tests/database/Sim_Model.h"

#include <gtest/gtest.h>

namespace {

// The diagrams first, as the export writes them: they give each process use the elaboration
// that holds its object uses.
void write_relations(Qx3_Project& project, const std::string& dsn, std::int32_t version,
                     Stopping_Status& status) {
    Export_Session session(project, dsn, version, status);
    Qx3_ODBC_Element_Writer elements(session.ctx);
    Qx3_ODBC_Diagram_Writer diagrams(session.ctx, elements);
    Qx3_ODBC_Link_Writer links(session.ctx, elements);
    diagrams.write_diagrams();
    links.write_links();
    links.write_object_links();
    links.write_referents();
    links.write_object_uses();
    EXPECT_TRUE(session.commit());
}

// Links and arcs, the referents' relations and the object uses: the rows of the reviewed dump,
// for two versions in one database, each step under its operation.
TEST(Qx3_ODBC_Link_Writer, links_referents_and_object_uses_match_the_reviewed_dump) {
    const std::vector<std::string> tables = {"Ref_In_Scenario",
                                             "Ref_In_OSTN",
                                             "Referenced_Kalvex_Element",
                                             "Attachable_Referent",
                                             "Ref_atch_to_Process_Use",
                                             "Ref_atch_to_Link",
                                             "Ref_atch_to_Junction",
                                             "Ref_atch_to_Transition_Arc",
                                             "Link",
                                             "Transition_Arc",
                                             "Object_Use"};
    Template_Copy copy("Link Writer");
    ASSERT_TRUE(copy.made);
    auto project = make_tricky_project();
    ASSERT_NE(project, nullptr);
    for (const std::int32_t version : {1, 2}) {
        Stopping_Status status;
        write_relations(*project, copy.dsn, version, status);
        EXPECT_EQ(status.operations,
                  (std::vector<std::string>{"Scenario List", "OSTN List", "Links",
                                            "Element Objects", "Referents", "Object Uses"}));
    }
    EXPECT_EQ(dump_tables(copy.database, tables),
              golden_rows("tricky_two_versions_elements.txt", tables));
    EXPECT_TRUE(sorted_rows(copy.dsn, "Process").empty());
}

// Which element's elaboration each object belongs to; an object without one gets one here.
TEST(Qx3_ODBC_Link_Writer, object_links_match_the_reviewed_dump) {
    const std::vector<std::string> tables = {"Object_Object", "Link_Object", "Junction_Object",
                                             "OSTN_Diagram_Object", "Scenario_Diagram_Object"};
    Template_Copy copy("Link Writer");
    ASSERT_TRUE(copy.made);
    sim_fixture::Sim_Fixture_Model model;
    Stopping_Status status;
    write_relations(*model.project, copy.dsn, 2, status);
    EXPECT_EQ(dump_tables(copy.database, tables), golden_rows("sim_export_display.txt", tables));
}

} // namespace
