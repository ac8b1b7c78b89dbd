/*
 * Checks how the link reader turns a stored type word into a link type code, inside the services
 * that the shared import fixture sets up.
 */
#include "database/Qx3_ODBC_Link_Reader.h"

#include "database/Qx3_ODBC_Display_Reader.h"
#include "idef3/Qx3_Link.h"
#include "model/Qx_Stored_Code.h"
#include "tests/database/Shop_Import_Fixture.h"

#include <gtest/gtest.h>

namespace {

using Link_Section = Db_Import;

TEST_F(Link_Section, type_words_match_by_prefix_without_case_and_say_what_they_miss) {
    // "Relation" stops short of the full keyword "relational", so it gets 1, the code "Precedence"
    // has, together with the 7 that a matching word lacks.
    const std::vector<Word_Case> link_types = {
        {"Precedence", "", 1, {}}, {"object flow", "", 3, {}}, {" relational", "", 2, {}},
        {"Relation", "", 1, {7}},  {"", "", 1, {7}},
    };
    with_services([&](Qx_ODBC_Tables& tables, Qx3_Import_Context& cx) {
        Qx3_ODBC_Display_Reader display(tables, cx);
        Qx3_ODBC_Link_Reader links(tables, cx, status, display);
        check_words(link_types, [&](const Word_Case& row) {
            return stored_code(links.link_type_from_text(row.first));
        });
    });
}

} // namespace
