/*
 * Checks the import options dialog, which opens in one of three layouts chosen by resource id and
 * edits the shared dump options record. The fixture seeds that record, a test queues a script for
 * a layout, and run opens the dialog with the same id. The scripts check which buttons and fields
 * are usable; the record is examined after the run. Between them the tests cover the format list,
 * the conflict modes and the rules for the rename text.
 */
#include "options/ui/UI3_Retrieve_Options_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Dump_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using D = UI3_Retrieve_Options_Dialog;
constexpr const char* kNoRenameText =
    "A string for prepending or appending must be specified for renaming.";

class Import_Options : public ::testing::Test {
protected:
    // The record outlives the test, so the fields are set afresh here. Format 5 is not among the
    // values the format test expects, so a run that stored nothing would show.
    void SetUp() override {
        options.name_conflict_mode = 0;
        options.id_conflict_mode = 0;
        options.input_format = 5;
        options.from_save_file = true;
        options.import_selected_diagram = false;
        options.rename_by_appending = true;
        options.rename_text = "_";
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // The id must match the one the script was queued under; without an argument it is the text
    // layout.
    int run(int resource_id = D::kTextImportId) {
        return run_and_delete_dialog(std::make_unique<D>(nullptr, resource_id));
    }

    // A reference to the live record, not a copy, so what the dialog stores is visible here at
    // once.
    UI3_Dump_Options& options = user_options().dump_options();
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

bool checked(TDialog& dialog, int id) {
    return dialog.button(id)->GetCheck() == BF_CHECKED;
}

TEST_F(Import_Options, every_layout_opens_on_the_first_format_and_stores_the_choice) {
    struct Row {
        int resource_id;
        int entry; // -1: left as opened
        std::int32_t format;
    };
    // List position and stored format differ: entry 0 stores 3, entry 3 stores 4 and entry 4
    // stores 6. Neighbouring rows expect different formats, so a value left from the previous run
    // cannot pass.
    const Row rows[] = {
        {D::kTextImportId, -1, 3},   {D::kTextImportId, 1, 1},    {D::kDatabaseImportId, 2, 2},
        {D::kDrawingImportId, 3, 4}, {D::kDrawingImportId, 4, 6},
    };
    for (const Row& row : rows) {
        driver.script(row.resource_id, [&row](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "Import Options");
            const TComboBox* formats = p.dialog().combo_box(D::kFormatId);
            ASSERT_EQ(formats->GetCount(), 5);
            // The list opens on entry 0 whatever format the record holds, here first 5 and then
            // the value stored by the row before.
            EXPECT_EQ(formats->GetSelIndex(), 0);
            EXPECT_EQ(formats->GetString(0), "Tellum / Kalvex");
            EXPECT_EQ(formats->GetString(4), "Skarn");
            if (row.entry >= 0) {
                p.select_combo(D::kFormatId, row.entry);
            }
            p.click(IDOK);
        });
        EXPECT_EQ(run(row.resource_id), IDOK);
        EXPECT_EQ(options.input_format, row.format) << row.resource_id << " " << row.entry;
        EXPECT_FALSE(options.from_save_file);
        EXPECT_FALSE(options.import_selected_diagram);
    }
}

TEST_F(Import_Options, opening_shows_the_record_and_ok_stores_the_buttons) {
    // The two groups number their modes differently: display is 3 for name conflicts but 1 for id
    // conflicts, while 0 is rename or renumber in both.
    options.name_conflict_mode = 3;
    options.id_conflict_mode = 1;
    options.rename_by_appending = false;
    options.import_selected_diagram = true;
    options.rename_text = "old";
    driver.script(D::kTextImportId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, D::kDisplayNameConflictsId));
        EXPECT_TRUE(checked(d, D::kDisplayIdConflictsId));
        EXPECT_TRUE(checked(d, D::kPrependingId));
        // The layouts have no save-file box, so one diagram cannot be chosen.
        EXPECT_TRUE(checked(d, D::kEntireProjectId));
        EXPECT_FALSE(d.control(D::kSelectedDiagramId)->IsWindowEnabled());
        EXPECT_EQ(d.GetDlgItemText(D::kRenameTextId), "old");
        for (const int id : {D::kPrependingId, D::kAppendingId, D::kRenameTextId}) {
            EXPECT_FALSE(d.control(id)->IsWindowEnabled()) << id;
        }
        // Choosing to rename comes first, since the affix buttons and the text field are disabled
        // while name conflicts are merely displayed.
        p.click(D::kRenameIncomingId);
        EXPECT_TRUE(d.control(D::kRenameTextId)->IsWindowEnabled());
        p.click(D::kAppendingId);
        p.click(D::kRenumberIncomingId);
        p.type(D::kRenameTextId, "-new");
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(options.name_conflict_mode, 0);
    EXPECT_EQ(options.id_conflict_mode, 0);
    EXPECT_TRUE(options.rename_by_appending);
    // The record held true, but OK stores the state of the buttons, where the entire project was
    // checked.
    EXPECT_FALSE(options.import_selected_diagram);
    EXPECT_EQ(options.rename_text, "-new");
}

TEST_F(Import_Options, renaming_needs_a_text_but_combining_does_not) {
    driver.script(D::kDatabaseImportId, [](Dialog_Player& p) {
        // The seeded mode 0 opens on renaming, so emptying the text is enough to have OK refused.
        p.type(D::kRenameTextId, "");
        p.click(D::kPrependingId);
        p.expect_message(kNoRenameText, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(D::kDatabaseImportId), IDCANCEL);
    // The refused OK had already stored the side of the affix, not the text.
    EXPECT_FALSE(options.rename_by_appending);
    EXPECT_EQ(options.rename_text, "_");
    // Still the seeded 5: the refused OK stopped before storing a format.
    EXPECT_EQ(options.input_format, 5);

    driver.script(D::kDatabaseImportId, [](Dialog_Player& p) {
        p.type(D::kRenameTextId, "");
        p.click(D::kCombineId);
        EXPECT_FALSE(p.dialog().control(D::kRenameTextId)->IsWindowEnabled());
        p.click(IDOK);
    });
    EXPECT_EQ(run(D::kDatabaseImportId), IDOK);
    EXPECT_EQ(options.name_conflict_mode, 1);
    // When combining, an empty text field is accepted but not stored, so the earlier text
    // survives.
    EXPECT_EQ(options.rename_text, "_");
}

TEST_F(Import_Options, the_rename_text_holds_fifty_characters) {
    const std::string fifty(50, 'x');
    driver.script(D::kDrawingImportId, [&fifty](Dialog_Player& p) {
        // 51 characters are typed; the field keeps the first 50 and drops the final y.
        p.type(D::kRenameTextId, (fifty + "y").c_str());
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kRenameTextId), fifty);
        p.click(IDOK);
    });
    EXPECT_EQ(run(D::kDrawingImportId), IDOK);
    EXPECT_EQ(options.rename_text, fifty);
}

TEST_F(Import_Options, an_ignore_mode_from_the_file_checks_nothing_and_becomes_display) {
    // Mode 2 has no button in the name conflict group, so none is checked, and OK with none
    // checked stores 3.
    options.name_conflict_mode = 2;
    driver.script(D::kTextImportId, [](Dialog_Player& p) {
        for (const int id : {D::kRenameIncomingId, D::kCombineId, D::kDisplayNameConflictsId}) {
            EXPECT_FALSE(checked(p.dialog(), id)) << id;
        }
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(options.name_conflict_mode, 3);
}

} // namespace
