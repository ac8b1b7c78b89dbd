/*
 * Checks how the diagram reader turns fan and junction words into stored codes, and which message
 * number an unknown word leaves behind.
 */
#include "database/Qx3_ODBC_Diagram_Reader.h"

#include "database/Qx3_ODBC_Display_Reader.h"
#include "idef3/Qx3_Junction.h"
#include "model/Qx_Stored_Code.h"
#include "tests/database/Shop_Import_Fixture.h"

#include <gtest/gtest.h>

namespace {

using Diagram_Section = Db_Import;

TEST_F(Diagram_Section, junction_words_match_by_prefix_without_case_and_say_what_they_miss) {
    // Each case gives two words, the code and the expected messages. Leading blanks are skipped,
    // but the inner one counts: "FanIn" falls back to 1 with message 7.
    const std::vector<Word_Case> fans = {
        {"Fan In", "", 0, {}}, {"fan out", "", 1, {}}, {"   FAN IN x", "", 0, {}},
        {"Out", "", 1, {7}},   {"", "", 1, {7}},       {"FanIn", "", 1, {7}},
    };
    // "ORDER" begins with OR and so gives 3 with SYNCHRONOUS; XOR ignores the second word; AND
    // without a timing word falls back to 0 with message 7.
    const std::vector<Word_Case> junctions = {
        {"AND", "ASYNCHRONOUS", 0, {}},
        {"AND", "SYNCHRONOUS", 1, {}},
        {"OR", "ASYNCHRONOUS", 2, {}},
        {"or", "synchronous", 3, {}},
        {"XOR", "", 4, {}},
        {"xor", "whatever", 4, {}},
        {"AND", "", 0, {7}},
        {"ORDER", "SYNCHRONOUS", 3, {}},
        {"NOT", "SYNCHRONOUS", 0, {7}},
    };
    with_services([&](Qx_ODBC_Tables& tables, Qx3_Import_Context& cx) {
        Qx3_ODBC_Display_Reader display(tables, cx);
        Qx3_ODBC_Diagram_Reader diagrams(tables, cx, status, display);
        check_words(fans, [&](const Word_Case& row) {
            return stored_code(diagrams.fan_from_text(row.first));
        });
        check_words(junctions, [&](const Word_Case& row) {
            return stored_code(diagrams.junction_type_from_text(row.first, row.second));
        });
    });
}

} // namespace
