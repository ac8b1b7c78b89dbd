/*
 * Plays the export target dialog against a manager whose project file, template and driver search
 * are set by the test. A test makes its databases in a scratch folder, scripts the clicks, typed
 * texts and expected messages, and calls run(). The dialog hands the choice to the manager, which
 * outlives it, so the test can then ask the manager for its connection, source name and path.
 * Registered sources live in a file shared with other tests, so list positions are looked up or
 * the list is refilled instead of being assumed.
 */
#include "database/ui/Export_Database_Dialog.h"

#include "Odbcstre/Odbcstrm.h"
#include "database/ui/UI3_ODBC_Output_Manager.h"
#include "platform/codepage/Cp1252.h"
#include "platform/odbc/Odbc_Driver_Registry.h"
#include "platform/odbc/Odbc_Installer.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/database/Export_Fixture.h"
#include "tests/support/Replaced_File_Checks.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace {

// The source the manager registers for itself when the target is given as a database file. It must
// match the manager's own name exactly, since registered() compares whole lines.
constexpr const char* kOwnSource = "Kalvex 32-bit Database Export";

// The manager as the dialog sees it, with the project's file, the template and the driver
// search set by the test.
class Target_Manager : public UI3_ODBC_Output_Manager {
public:
    // Sets the template at once, so a new database can be made without further setup; a test that
    // needs another template calls set_template_file() again afterwards.
    Target_Manager(Qx_Project& project, std::string project_file, bool has_driver)
        : UI3_ODBC_Output_Manager(project, nullptr, nullptr),
          project_file_(std::move(project_file)), has_driver_(has_driver) {
        set_template_file(KX_TEMPLATE_DATABASE);
    }
    std::string project_file() const override { return project_file_; }
    // With has_driver false the search comes back empty, as on a machine without the driver;
    // otherwise the real search runs.
    std::optional<std::string> find_access_driver() const override {
        return has_driver_ ? UI3_ODBC_Output_Manager::find_access_driver() : std::nullopt;
    }

private:
    std::string project_file_;
    bool has_driver_;
};

// Reads the registry file afresh on each call, so it sees what the manager has just added or
// removed. Only a whole section line such as "[Kx Named Target]" counts, not a name that merely
// begins the same way. A file that cannot be opened gives false.
bool registered(const std::string& name) {
    std::ifstream in(odbc_registry::user_data_source_file());
    std::string line;
    while (std::getline(in, line)) {
        if (line == "[" + name + "]") {
            return true;
        }
    }
    return false;
}

// Reads in binary, so that two databases can be compared byte for byte. A file that cannot be
// opened gives an empty string, not an error.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Gives the position of the first entry with exactly this text, or -1 if there is none. Callers
// must check for -1 before selecting.
int index_of(const TComboBox& list, const std::string& text) {
    for (int i = 0; i < list.GetCount(); ++i) {
        if (list.GetString(i) == text) {
            return i;
        }
    }
    return -1;
}

class Target_Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        odbc_test::folder();
        project = make_tricky_project();
        ASSERT_NE(project, nullptr);
    }
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // The dialog is deleted before this returns, but the manager belongs to the test, so the
    // choice made in the dialog can still be read from it.
    int run(Target_Manager& manager) {
        return run_and_delete_dialog(std::make_unique<Export_Database_Dialog>(nullptr, manager));
    }
    // Only a path: the file itself is not created here. Its folder is what counts, as the place
    // where a database typed as a bare name is made.
    std::string project_file() const { return scratch.file("model.TLM"); }

    // Must stay ahead of driver, whose callback appends to it, so that it exists for as long as
    // the driver can report.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::unique_ptr<Qx3_Project> project;
    Scratch_Dir scratch;
};

TEST_F(Target_Dialog, each_choice_enables_its_own_fields) {
    using D = Export_Database_Dialog;
    // One radio button with the controls that must be usable after it is clicked and those that
    // must not.
    struct Case {
        const char* name;
        int radio;
        std::vector<int> enabled;
        std::vector<int> disabled;
    };
    const std::vector<Case> cases = {
        {"data source",
         D::kDataSourceRadio,
         {IDOK, D::kSourceList},
         {D::kPathEdit, D::kBrowse, D::kNewPathEdit, D::kBrowseNew}},
        {"existing database",
         D::kDatabaseRadio,
         {IDOK, D::kPathEdit, D::kBrowse},
         {D::kSourceList, D::kNewPathEdit, D::kBrowseNew}},
        {"new database",
         D::kNewDatabaseRadio,
         {IDOK, D::kNewPathEdit, D::kBrowseNew},
         {D::kSourceList, D::kPathEdit, D::kBrowse}},
    };
    Target_Manager manager(*project, project_file(), true);
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        // The cast gives the list one element type: IDOK is brought to int like the control ids
        // beside it, since a braced list in a range for cannot mix types.
        for (const int id : {static_cast<int>(IDOK), D::kSourceList, D::kBrowse, D::kBrowseNew}) {
            EXPECT_FALSE(p.dialog().control(id)->IsWindowEnabled()) << "at first: " << id;
        }
        // All choices are made in the same open dialog, so each click must also switch off what
        // the one before switched on. The source list, for example, is enabled by the first case
        // and must be disabled again by the second.
        for (const Case& c : cases) {
            p.click(c.radio);
            for (const int id : c.enabled) {
                EXPECT_TRUE(p.dialog().control(id)->IsWindowEnabled()) << c.name << " " << id;
            }
            for (const int id : c.disabled) {
                EXPECT_FALSE(p.dialog().control(id)->IsWindowEnabled()) << c.name << " " << id;
            }
        }
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(manager), IDCANCEL);
}

// A data source chosen without a selection keeps the dialog; no choice at all is told.
TEST_F(Target_Dialog, ok_without_a_choice_keeps_the_dialog) {
    Target_Manager manager(*project, project_file(), true);
    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        // OK is disabled until a radio button is chosen. Enabling it by hand is the way to reach
        // the answer for no choice at all.
        p.dialog().control(IDOK)->EnableWindow(true);
        p.expect_message("Please select target database", IDOK);
        p.click(IDOK);
        p.click(Export_Database_Dialog::kDataSourceRadio);
        // The radio button selects the first source by itself, so the list is emptied to leave the
        // choice without a selection. No message is expected for the next click; the dialog just
        // has to be still there for Cancel.
        p.dialog().combo_box(Export_Database_Dialog::kSourceList)->ClearList();
        p.click(IDOK);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(manager), IDCANCEL);
    EXPECT_FALSE(manager.connected());
}

// The data sources this program registers for one import or export are left behind only by a
// run cut short, over a file of that run: they are not offered, and the sources that are
// connect. (Other tests of this program leave sources over their own removed files, so only
// the ones made here are tried.)
TEST_F(Target_Dialog, every_data_source_offered_connects) {
    // The "gone" folder is not created, so these sources point to a file that does not exist, as
    // after a run whose files were removed.
    const std::string gone = scratch.file("gone/run.mdb");
    const std::vector<std::string> leftovers = {"Kalvex 32-bit Database Import",
                                                "MSPROJECT 2000 Database Import", kOwnSource};
    for (const std::string& leftover : leftovers) {
        ASSERT_TRUE(odbc_test::add_sqlite_source(leftover, gone)) << leftover;
    }
    const std::vector<std::string> made = {"Kx Kept Target", "Kx Other Target"};
    for (const std::string& name : made) {
        const std::string database = scratch.file(name + ".mdb");
        ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
        ASSERT_TRUE(odbc_test::add_sqlite_source(name, database));
    }

    // Filled by a first dialog that is only read and cancelled; the positions are used again below
    // to select in later dialogs.
    std::vector<std::string> offered;
    {
        // The inner block ends this manager before others are made, so whatever it registered
        // cannot affect the connections tried below.
        Target_Manager manager(*project, project_file(), true);
        driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
            const TComboBox* list = p.dialog().combo_box(Export_Database_Dialog::kSourceList);
            for (int i = 0; i < list->GetCount(); ++i) {
                offered.push_back(list->GetString(i));
            }
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run(manager), IDCANCEL);
    }
    for (std::size_t i = 0; i < offered.size(); ++i) {
        EXPECT_EQ(std::count(leftovers.begin(), leftovers.end(), offered[i]), 0) << offered[i];
        // Sources from elsewhere are skipped only after the check above, so none of the leftovers
        // can pass unnoticed.
        if (std::count(made.begin(), made.end(), offered[i]) == 0) {
            continue;
        }
        // Each source gets a new manager, so has_connection() speaks for this source and not for
        // an earlier success.
        Target_Manager manager(*project, project_file(), true);
        driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
            p.click(Export_Database_Dialog::kDataSourceRadio);
            // The same position is used as in the first dialog, which relies on the list being
            // filled in the same order each time. The name check after the run would show a shift.
            p.select_combo(Export_Database_Dialog::kSourceList, static_cast<int>(i));
            p.click(IDOK);
        });
        EXPECT_EQ(run(manager), IDOK);
        EXPECT_TRUE(manager.has_connection()) << offered[i];
        EXPECT_EQ(manager.data_source_name(), offered[i]);
    }
    for (const std::string& name : made) {
        // The loop above looks only at what was offered, so it would pass on an empty list. This
        // makes sure that both good sources were in it, and only once each.
        EXPECT_EQ(std::count(offered.begin(), offered.end(), name), 1) << name;
    }
    for (const std::string& leftover : leftovers) {
        std::string list = "DSN=" + leftover;
        // An attribute list ends with an empty string: the first null closes "DSN=..." and the
        // second closes the list. They are appended by count because a null inside a literal would
        // end it early.
        list.append(2, '\0');
        EXPECT_TRUE(odbc_installer::SQLConfigDataSource(
            nullptr, ODBC_REMOVE_DSN, "Microsoft Access Driver (*.mdb)", list.c_str()));
    }
}

// A click on OK while the list is dropped down only closes the list: the choice must already
// stand on a source, never on nothing.
TEST_F(Target_Dialog, the_data_source_choice_starts_on_the_first_source) {
    const std::string database = scratch.file("first.mdb");
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
    ASSERT_TRUE(odbc_test::add_sqlite_source("Kx First Target", database));
    Target_Manager manager(*project, project_file(), true);
    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        TComboBox* list = p.dialog().combo_box(Export_Database_Dialog::kSourceList);
        EXPECT_LT(list->GetSelIndex(), 0) << "nothing stands chosen before the radio button";
        // Other tests of this program leave sources over their removed files: the list is
        // made to hold this test's own, first.
        list->ClearList();
        // Put in first, so that position 0 is a source that connects. The second entry is not
        // registered here; it shows that the choice falls on the first of several.
        list->AddString("Kx First Target");
        list->AddString("Kx Never Chosen");
        // There is no selection by the script after this click: OK must work with what the radio
        // button itself selected.
        p.click(Export_Database_Dialog::kDataSourceRadio);
        EXPECT_EQ(list->GetSelIndex(), 0);
        p.click(IDOK);
    });
    EXPECT_EQ(run(manager), IDOK);
    EXPECT_TRUE(manager.has_connection());
    EXPECT_EQ(manager.data_source_name(), "Kx First Target");
}

TEST_F(Target_Dialog, an_existing_database_is_checked_and_opened_through_its_own_source) {
    const std::string database = scratch.file("target.mdb");
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
    // Stays a path without a file, for the attempt that must be refused.
    const std::string missing = scratch.file("missing.mdb");
    {
        // The manager lives only in this block, because its end is part of the test: the source
        // must be registered while it lives and gone after it.
        Target_Manager manager(*project, project_file(), true);
        driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
            p.click(Export_Database_Dialog::kDatabaseRadio);
            // Three attempts in one dialog: an empty path, then a file that is not there, then a
            // real one. The first two must leave the dialog open, or the later steps would have
            // nothing to act on.
            p.expect_message("Database name not specified.", IDOK);
            p.click(IDOK);
            p.type(Export_Database_Dialog::kPathEdit, missing.c_str());
            // Messages are in code page 1252 while paths are UTF-8, so the expected path is
            // converted before it is compared.
            p.expect_message(cp1252::from_file_name(missing), IDOK);
            p.click(IDOK);
            p.type(Export_Database_Dialog::kPathEdit, database.c_str());
            p.click(IDOK);
        });
        EXPECT_EQ(run(manager), IDOK);
        EXPECT_TRUE(manager.has_connection());
        EXPECT_TRUE(registered(kOwnSource));
        EXPECT_EQ(manager.target_type(), "DATABASE");
        EXPECT_EQ(manager.data_source_name(), kOwnSource);
        EXPECT_EQ(manager.database_path(), database);
    }
    EXPECT_FALSE(registered(kOwnSource)) << "the manager removes its own data source";
}

// A bare name becomes a file of that name in the project's folder, with the extension mdb;
// an existing one is overwritten only after Yes.
TEST_F(Target_Dialog, a_new_database_is_made_from_the_template) {
    const std::string made = scratch.file("Plant.mdb");
    {
        std::ofstream old(made, std::ios::binary);
        // Recognisable content, so the checks can tell a file left alone from one replaced by the
        // template.
        old << "not a database";
    }
    Target_Manager manager(*project, project_file(), true);
    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kNewDatabaseRadio);
        p.expect_message("Database name not specified.", IDOK);
        p.click(IDOK);
        // The bare name is completed from the project file: "Plant" beside model.TLM becomes
        // Plant.mdb in the scratch folder, the path in made.
        p.type(Export_Database_Dialog::kNewPathEdit, "Plant");
        p.expect_message(cp1252::from_file_name(made) +
                             "\nThis Database already exists. Do you want to overwrite it?",
                         IDNO);
        p.click(IDOK);
        // The completed path is written back to the field even when the overwrite is refused, so
        // the second OK below starts from the full path.
        EXPECT_EQ(p.dialog().GetDlgItemText(Export_Database_Dialog::kNewPathEdit), made);
        EXPECT_EQ(contents(made), "not a database") << "refused: the file is left alone";
        p.expect_message(cp1252::from_file_name(made) +
                             "\nThis Database already exists. Do you want to overwrite it?",
                         IDYES);
        p.click(IDOK);
    });
    EXPECT_EQ(run(manager), IDOK);
    EXPECT_EQ(contents(made), contents(KX_TEMPLATE_DATABASE));
    EXPECT_TRUE(manager.has_connection());
    EXPECT_EQ(manager.database_path(), made);
}

// A new database typed as a name in any script is made under that name.
TEST_F(Target_Dialog, a_new_database_takes_a_name_in_any_script) {
    // The literal is cut after \xBC because a hex escape takes in every hex digit that follows:
    // "\xBCb" would be read as one longer escape. The bytes are UTF-8.
    const std::string folder = scratch.file("Projekte f\xC3\xBCr \xC3\x9C"
                                            "berpr\xC3\xBC"
                                            "fung \xE6\x97\xA5\xE6\x9C\xAC");
    // The name is passed as UTF-8 explicitly, so it is not read in another narrow encoding.
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(folder)));
    const std::string made = folder + "/zur\xC3\xBC"
                                      "ck \xC3\xA9.mdb";
    // An older file under the name brings up the overwrite question, which is where the shown form
    // of the name can be checked.
    ASSERT_TRUE(write_file_bytes(made, "an older one"));
    Target_Manager manager(*project, project_file(), true);
    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kNewDatabaseRadio);
        p.type(Export_Database_Dialog::kNewPathEdit, made.c_str());
        // The name in the code page of the messages; what it lacks shows as '?'.
        const std::string shown = cp1252::from_file_name(scratch.path()) + "/Projekte f\xFCr \xDC"
                                                                           "berpr\xFC"
                                                                           "fung ?"
                                                                           "?/zur\xFC"
                                                                           "ck \xE9.mdb";
        p.expect_message(shown + "\nThis Database already exists. Do you want to overwrite it?",
                         IDYES);
        p.click(IDOK);
    });
    EXPECT_EQ(run(manager), IDOK);
    EXPECT_EQ(contents(made), contents(KX_TEMPLATE_DATABASE));
    EXPECT_EQ(manager.database_path(), made);
}

// The template copy on a full disk: the database there before stays byte for byte, a new one
// is not begun, and nothing is left beside either.
TEST_F(Target_Dialog, a_template_copy_that_fails_leaves_no_partial_database) {
    const std::string old_file = scratch.file("Plant.mdb");
    const std::string new_file = scratch.file("Fresh.mdb");
    ASSERT_TRUE(write_file_bytes(old_file, "the user's own database"));
    Target_Manager manager(*project, project_file(), true);
    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kNewDatabaseRadio);
        // In force until the script ends, so it covers both copies below, and it is gone before
        // the files are read back.
        const Full_Disk full(1024);
        p.type(Export_Database_Dialog::kNewPathEdit, old_file.c_str());
        // One click brings two messages, and they are queued in the order they appear: first the
        // question, then the failure.
        p.expect_message(cp1252::from_file_name(old_file) +
                             "\nThis Database already exists. Do you want to overwrite it?",
                         IDYES);
        p.expect_message("Unable to create new Kalvex Database.", IDOK);
        p.click(IDOK);
        p.type(Export_Database_Dialog::kNewPathEdit, new_file.c_str());
        p.expect_message("Unable to create new Kalvex Database.", IDOK);
        p.click(IDOK);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(manager), IDCANCEL);
    EXPECT_EQ(read_file_bytes(old_file), "the user's own database");
    // The whole folder is compared, so neither a begun Fresh.mdb nor a temporary copy under any
    // other name can go unseen.
    EXPECT_EQ(folder_entries(scratch.path()), std::set<std::string>{"Plant.mdb"});
}

TEST_F(Target_Dialog, a_missing_template_is_named) {
    Target_Manager manager(*project, project_file(), true);
    // Replaces the template that the manager's constructor set; the folder does not exist, so the
    // file cannot either.
    const std::string template_file = scratch.file("gone/KalxDB32.TTE");
    manager.set_template_file(template_file);
    const std::string target = scratch.file("new.mdb");
    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kNewDatabaseRadio);
        p.type(Export_Database_Dialog::kNewPathEdit, target.c_str());
        p.expect_message(
            cp1252::from_file_name(template_file) + " Template Database does not exist.", IDOK);
        p.click(IDOK);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(manager), IDCANCEL);
    // The target must not be opened or created before the template is known to exist.
    EXPECT_FALSE(std::ifstream(target).good());
}

TEST_F(Target_Dialog, without_the_driver_nothing_is_registered) {
    const std::string database = scratch.file("target.mdb");
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
    // False makes the driver search come back empty; the database itself is good, so the driver is
    // the only thing lacking.
    Target_Manager manager(*project, project_file(), false);
    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kDatabaseRadio);
        p.type(Export_Database_Dialog::kPathEdit, database.c_str());
        p.expect_message("Unable to find an Access ODBC driver on this machine.", IDOK);
        p.click(IDOK);
    });
    // IDOK alone does not mean there is a target: whoever runs the dialog must ask
    // has_connection() as well.
    EXPECT_EQ(run(manager), IDOK) << "the dialog closes; the manager has no connection";
    EXPECT_FALSE(registered(kOwnSource));
    EXPECT_FALSE(manager.has_connection());
}

TEST_F(Target_Dialog, a_data_source_is_taken_by_name) {
    const std::string database = scratch.file("named.mdb");
    ASSERT_TRUE(odbc_test::copy_file(KX_TEMPLATE_DATABASE, database));
    ASSERT_TRUE(odbc_test::add_sqlite_source("Kx Named Target", database));
    Target_Manager manager(*project, project_file(), true);
    driver.script(Export_Database_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.click(Export_Database_Dialog::kDataSourceRadio);
        const TComboBox* list = p.dialog().combo_box(Export_Database_Dialog::kSourceList);
        ASSERT_NE(list, nullptr);
        // Looked up by name because other tests' sources may stand before it in the list.
        const int index = index_of(*list, "Kx Named Target");
        ASSERT_GE(index, 0);
        p.select_combo(Export_Database_Dialog::kSourceList, index);
        p.click(IDOK);
    });
    EXPECT_EQ(run(manager), IDOK);
    // The counterpart of "DATABASE" for a file: the source is the user's own, so the manager
    // registers none of its own, as the last check confirms.
    EXPECT_EQ(manager.target_type(), "DSN");
    EXPECT_EQ(manager.data_source_name(), "Kx Named Target");
    EXPECT_TRUE(manager.has_connection());
    EXPECT_FALSE(registered(kOwnSource));
}

// Not a golden file: the picture is kept beside the test binary for a person to look at.
TEST_F(Target_Dialog, picture) {
    Target_Manager manager(*project, project_file(), true);
    // Built on the stack and shown without a script; events are processed once so that the window
    // is painted before it is captured.
    Export_Database_Dialog dialog(nullptr, manager);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    QApplication::processEvents();
    const QImage picture = snapshot_client_area(&dialog);
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save("Export_Database_Dialog.png"));
    dialog.CmCancel();
}

} // namespace
