/*
 * Checks the resource tables through their lookups: strings by id, dialog templates by id and the
 * path of a help page.
 */
#include "resources/Res_Dialog_Template.h"
#include "resources/Res_Paths.h"
#include "resources/Res_String_Table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

TEST(Res_Tables, string_lookup_finds_entries_and_refuses_gaps) {
    EXPECT_STREQ(res_string_text(831), "Database locked.");
    EXPECT_EQ(res_string_text(833), nullptr);
    EXPECT_EQ(res_string_text(0), nullptr);
    // Above the range of a signed 32-bit int, so an id must not be narrowed on its way to the
    // lookup.
    EXPECT_EQ(res_string_text(4000000000U), nullptr);
    for (const Res_String& s : res_string_table()) {
        EXPECT_EQ(res_string_text(s.id), s.text) << s.id;
    }
}

TEST(Res_Tables, every_dialog_template_has_unique_control_ids) {
    for (const Res_Dialog& dialog : all_dialog_templates()) {
        SCOPED_TRACE(dialog.id);
        // Compares addresses: of two templates sharing an id, one would fail here.
        EXPECT_EQ(find_dialog_template(dialog.id), &dialog);
        std::set<int> ids;
        for (const Res_Control& control : dialog.controls) {
            EXPECT_TRUE(ids.insert(control.id).second) << "control " << control.id;
        }
    }
    EXPECT_EQ(find_dialog_template(-1), nullptr);
}

TEST(Res_Tables, help_page_of_the_input_line_exists) {
    EXPECT_TRUE(std::filesystem::exists(res_help_page(421))) << res_help_page(421);
}

} // namespace
