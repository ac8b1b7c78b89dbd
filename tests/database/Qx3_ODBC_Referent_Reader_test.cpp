/*
 * Checks how the referent reader turns a stored type word into a referent type code, inside the
 * services that the shared import fixture sets up.
 */
#include "database/Qx3_ODBC_Referent_Reader.h"

#include "database/Qx3_ODBC_Display_Reader.h"
#include "tests/database/Shop_Import_Fixture.h"

#include <gtest/gtest.h>

namespace {

using Referent_Section = Db_Import;

TEST_F(Referent_Section, type_words_match_by_prefix_without_case_and_say_what_they_miss) {
    // "Call" is too short for either of the two longer call keywords, so it gets 0, as
    // "Informational" does, but together with a 7.
    const std::vector<Word_Case> referent_types = {
        {"Informational", "", 0, {}},     {"goto", "", 1, {}},  {"Call and Wait", "", 2, {}},
        {"CALL AND CONTINUE", "", 3, {}}, {"Call", "", 0, {7}}, {"Gone", "", 0, {7}},
    };
    with_services([&](Qx_ODBC_Tables& tables, Qx3_Import_Context& cx) {
        Qx3_ODBC_Display_Reader display(tables, cx);
        Qx3_ODBC_Referent_Reader referents(tables, cx, status, display);
        check_words(referent_types, [&](const Word_Case& row) {
            return referents.referent_type_from_text(row.first);
        });
    });
}

} // namespace
