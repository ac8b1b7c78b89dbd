/*
 * Plays the save dialog, which asks for the name and version to store a project under, against a
 * target that already holds three stored projects. SetUp fills that target through the real export
 * and one plain insert, then opens the connection and stream the dialog works on. The tests build
 * the dialog themselves, script it and call run(), then compare the project, the dialog's version
 * and the rows left in the target. Driver failures are collected on the way and raised in
 * TearDown.
 */
#include "database/ui/Dlg_Save_Dbase.h"

#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/ODBC_Result.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Export_Target_Check.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/database/Export_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <algorithm>

namespace {

constexpr const char* kOverwrite = "The Project already exists! Do you wish to overwrite?";

// A target that holds the project under versions 1 and 7, and another project.
class Name_Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        static int made = 0;
        dsn = "Kx Name Dialog " + std::to_string(++made);
        database = scratch.file("target.mdb");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(dsn, database));
        // From here on, settings looked up under XDG_CONFIG_HOME fall in the scratch folder, so
        // the exports below do not depend on the user's own configuration.
        settings = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", scratch.path());
        project = make_tricky_project();
        ASSERT_NE(project, nullptr);
        // The same project goes in twice, so versions 1 and 7 have equal numbers of rows; the
        // overwrite test counts on that. An empty result from export_project means that it
        // succeeded.
        for (const std::int32_t version : {1, 7}) {
            Stopping_Status status;
            ASSERT_FALSE(export_project(*project, dsn, version, status, toolkit).has_value());
        }
        connection = std::make_unique<ODBC_Class>(dsn.c_str(), toolkit);
        ASSERT_EQ(connection->connected(), 1);
        // This project has a row in the Project table alone, which is enough for the dialog to
        // list it.
        ASSERT_EQ(connection->execute("INSERT INTO Project (Project_Name, Project_Version) "
                                      "VALUES ('Other', 3)"),
                  1);
        stream = std::make_unique<odbcstream>(*connection);
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // The dialog stays with the caller and is not deleted here, so version() can still be read
    // after it has closed.
    int run(Dlg_Save_Dbase& dialog) { return dialog.Execute(); }

    // Declared before driver because the driver's callback appends to it; connection likewise
    // stands before stream, which is built on it.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Scratch_Dir scratch;
    std::string dsn;
    std::string database;
    std::unique_ptr<Scoped_Env> settings;
    std::unique_ptr<Qx3_Project> project;
    Recording_Toolkit toolkit;
    std::unique_ptr<ODBC_Class> connection;
    std::unique_ptr<odbcstream> stream;
};

TEST_F(Name_Dialog, lists_the_stored_projects_and_a_selection_fills_the_name) {
    // The dialog proposes the version after the stored one: 4 stored here gives "5" in the edit
    // field below.
    Dlg_Save_Dbase::set_stored_version(*project, 4);
    Dlg_Save_Dbase dialog(nullptr, *project, *stream);
    driver.script(Dlg_Save_Dbase::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Dlg_Save_Dbase::kNameEdit), project->name());
        EXPECT_EQ(p.dialog().GetDlgItemText(Dlg_Save_Dbase::kVersionEdit), "5");
        const TListBox* list = p.dialog().list_box(Dlg_Save_Dbase::kListId);
        ASSERT_NE(list, nullptr);
        // In the database's order.
        std::vector<std::string> lines;
        // The list order is not fixed, so the position of the other project is noted while
        // reading, before the lines are sorted for the comparison.
        int other = -1;
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
            other = lines.back() == "Other Version 3" ? i : other;
        }
        std::sort(lines.begin(), lines.end());
        // Both sides must be in sorted order, so this holds only while the project's own name
        // sorts after "Other".
        EXPECT_EQ(lines,
                  (std::vector<std::string>{"Other Version 3", project->name() + " Version 1",
                                            project->name() + " Version 7"}));
        ASSERT_GE(other, 0);
        p.select(Dlg_Save_Dbase::kListId, other);
        EXPECT_EQ(p.dialog().GetDlgItemText(Dlg_Save_Dbase::kNameEdit), "Other");
        // A selection takes over the name alone: the version stays at the proposed 5 and does not
        // become the 3 of the selected line.
        EXPECT_EQ(p.dialog().GetDlgItemText(Dlg_Save_Dbase::kVersionEdit), "5");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(dialog), IDCANCEL);
    EXPECT_NE(project->name(), "Other") << "only OK renames the project";
}

TEST_F(Name_Dialog, names_and_versions_are_checked) {
    struct Case {
        const char* name;
        const char* version;
        const char* message;
    };
    // The version is read as a number from the start of the text. "abc" has no digits, " 00x"
    // reads as 0 like "0" itself, and 99999999999 is beyond the 32-bit maximum of 2147483647; all
    // are refused, and the dialog stays open for the next case.
    const Case cases[] = {
        {"", "2", "Name Error"},
        {"Plant", "", "Version Error"},
        {"Plant", "abc", "Version Error"},
        {"Plant", "0", "Version Error"},
        {"Plant", " 00x", "Version Error"},
        {"Plant", "99999999999", "Version Error"},
    };
    Dlg_Save_Dbase dialog(nullptr, *project, *stream);
    driver.script(Dlg_Save_Dbase::kResourceId, [&](Dialog_Player& p) {
        for (const Case& c : cases) {
            p.dialog().SetDlgItemText(Dlg_Save_Dbase::kNameEdit, c.name);
            p.dialog().SetDlgItemText(Dlg_Save_Dbase::kVersionEdit, c.version);
            p.expect_message(c.message, IDOK);
            p.click(IDOK);
        }
        // A negative number is a version like any other.
        p.dialog().SetDlgItemText(Dlg_Save_Dbase::kNameEdit, "Plant's");
        // Text after the number is dropped, so "-2 drafts" gives version -2. The quote in the name
        // checks that it reaches the project unchanged.
        p.dialog().SetDlgItemText(Dlg_Save_Dbase::kVersionEdit, "-2 drafts");
        p.click(IDOK);
    });
    EXPECT_EQ(run(dialog), IDOK);
    EXPECT_EQ(project->name(), "Plant's");
    EXPECT_EQ(dialog.version(), -2);
    EXPECT_EQ(Dlg_Save_Dbase::stored_version(*project), -2)
        << "the open project keeps the version typed";
}

// "07" is the stored version 7: Cancel keeps the dialog and the rows; OK deletes every row of
// that version, and of no other.
TEST_F(Name_Dialog, an_existing_version_is_overwritten_only_after_ok) {
    const std::string name = project->name();
    // Counts the elements of both stored versions together, before anything is deleted.
    const auto elements_before = sorted_rows(dsn, "Kalvex_Element").size();
    Dlg_Save_Dbase dialog(nullptr, *project, *stream);
    driver.script(Dlg_Save_Dbase::kResourceId, [&](Dialog_Player& p) {
        // The typed text is compared as a number: "07" must meet the stored 7, although the two
        // differ as text.
        p.dialog().SetDlgItemText(Dlg_Save_Dbase::kVersionEdit, "07");
        p.expect_message(kOverwrite, IDCANCEL);
        p.click(IDOK);
        EXPECT_EQ(sorted_rows(dsn, "Kalvex_Element").size(), elements_before);
        p.expect_message(kOverwrite, IDOK);
        p.click(IDOK);
    });
    EXPECT_EQ(run(dialog), IDOK);
    EXPECT_EQ(dialog.version(), 7);
    EXPECT_EQ(project->name(), name);
    // Walks the program's own list of tables with a version column, so a table added to that list
    // is checked here too without a change to the test.
    for (const Stored_Project_Table& table : stored_project_tables()) {
        ODBC_Result count;
        ASSERT_EQ(connection->fetch_text(count, "SELECT COUNT(*) FROM " + std::string(table.table) +
                                                    " WHERE " + std::string(table.version_column) +
                                                    " = 7"),
                  1);
        EXPECT_EQ(*count.value_at(0, 0), "0") << table.table;
    }
    // With n elements in each version the count was 2n before and must be n now, so twice the rest
    // equals the old count. A delete that also took version 1 would leave 0.
    EXPECT_EQ(sorted_rows(dsn, "Kalvex_Element").size() * 2, elements_before);
    EXPECT_EQ(sorted_rows(dsn, "Project").size(), 2U) << "version 1 and Other stay";
    EXPECT_FALSE(sorted_rows(dsn, "Data_Type").empty()) << "shared rows stay";
}

// Not a golden file: the picture is kept beside the test binary for a person to look at.
TEST_F(Name_Dialog, picture) {
    // With version 1 stored, the picture shows the dialog proposing version 2.
    Dlg_Save_Dbase::set_stored_version(*project, 1);
    Dlg_Save_Dbase dialog(nullptr, *project, *stream);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    const QImage picture = snapshot_client_area(&dialog);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save("Dlg_Save_Dbase.png"));
    dialog.CmCancel();
}

} // namespace
