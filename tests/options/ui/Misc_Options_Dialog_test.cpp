/*
 * Plays scripted users through the program, quick detailing, clipboard and attachment dialogs and
 * checks what reaches the shared user options. Most tests are tables: each row sets the options,
 * queues a script, runs the dialog and compares the stored values. The scripts refer to the
 * current row, so they have to play before the loop moves on, which they do inside the run call.
 * Attachment tests also change the process's current folder, since that dialog falls back to it,
 * and put it back afterwards.
 */
#include "options/ui/Misc_Options_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Attach_Options.h"
#include "options/ui/UI_Attach_Opts_Dialog.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

class Option_Dialogs : public ::testing::Test {
protected:
    // Only a copy is taken and nothing is reset, so each test must set the options it relies on.
    void SetUp() override { saved = user_options(); }
    void TearDown() override {
        user_options() = saved;
        // Has to come before the loop below, which reports what the callback has collected.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    static bool checked(TDialog& dialog, int id) {
        return dialog.button(id)->GetCheck() == BF_CHECKED;
    }
    static bool enabled(TDialog& dialog, int id) { return dialog.control(id)->IsWindowEnabled(); }
    static void picture(TDialog& dialog, const char* file) {
        dialog.widget()->adjustSize();
        EXPECT_TRUE(dialog.widget()->grab().save(file)) << file;
    }

    // Refers to the shared record and is no copy. The clipboard and attachment dialogs are given
    // no record, yet their results are read through this reference.
    UI3_User_Options& options = user_options();
    UI3_User_Options saved;
    std::vector<std::string> failures;
    // Declared after failures, which its callback writes to.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

using Misc = Misc_Options_Dialog;
using Quick = Quick_Options_Dialog;

// The interval is shown in whole minutes and stored in seconds, never below one minute.
TEST_F(Option_Dialogs, auto_save_interval_shown_and_stored) {
    struct Row {
        const char* name;
        std::int32_t seconds;
        const char* shown;
        const char* typed; // null: left as shown
        std::int32_t stored;
    };
    // Seconds are divided by 60 without rounding, so 90 shows as 1 and is stored as 60 even if
    // nobody touches the field. Typed text is cut to four characters before it is read: 12345
    // becomes 1234, and 1234 times 60 is 74040. Text without leading digits counts as 0 and is
    // raised to one minute. A stored 0 shows the default of 5 minutes.
    const std::vector<Row> rows = {
        {"unset interval", 0, "5", nullptr, 300},
        {"remainder dropped", 90, "1", nullptr, 60},
        {"minutes typed", 300, "5", "7", 420},
        {"only four characters read", 300, "5", "12345", 74040},
        {"leading digits", 300, "5", "3 min", 180},
        {"not a number", 300, "5", "soon", 60},
        {"empty", 300, "5", "", 60},
        {"zero", 300, "5", "0", 60},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        options.auto_save = true;
        options.auto_save_interval = row.seconds;
        driver.script(Misc::kResourceId, [&](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(Misc::kIntervalId), row.shown);
            if (row.typed != nullptr) {
                p.type(Misc::kIntervalId, row.typed);
            }
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<Misc>(options, nullptr)), IDOK);
        EXPECT_EQ(options.auto_save_interval, row.stored);
    }
}

TEST_F(Option_Dialogs, program_options_flags_and_the_interval_field) {
    options.backup_on_save = true;
    options.auto_create_project = false;
    options.auto_save = false;
    options.check_xml_characters = true;
    // Shown as 10 minutes and stored as 600 again, since it has no remainder to lose.
    options.auto_save_interval = 600;
    driver.script(Misc::kResourceId, [&](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Program Options");
        EXPECT_TRUE(checked(p.dialog(), Misc::kBackupId));
        EXPECT_FALSE(checked(p.dialog(), Misc::kAutoCreateId));
        EXPECT_TRUE(checked(p.dialog(), Misc::kCheckXmlId));
        // The interval can be edited only while auto save is ticked; the click below enables the
        // field at once, without closing the dialog.
        EXPECT_FALSE(enabled(p.dialog(), Misc::kIntervalId));
        p.click(Misc::kAutoSaveId);
        EXPECT_TRUE(enabled(p.dialog(), Misc::kIntervalId));
        p.click(Misc::kBackupId);
        p.click(Misc::kAutoCreateId);
        p.click(Misc::kCheckXmlId);
        picture(p.dialog(), "program_options.png");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Misc>(options, nullptr)), IDOK);
    EXPECT_FALSE(options.backup_on_save);
    EXPECT_TRUE(options.auto_create_project);
    EXPECT_TRUE(options.auto_save);
    EXPECT_FALSE(options.check_xml_characters);
    EXPECT_EQ(options.auto_save_interval, 600);

    // Cancel must drop both edits: auto save would otherwise be off and the interval 540.
    driver.script(Misc::kResourceId, [&](Dialog_Player& p) {
        p.click(Misc::kAutoSaveId);
        p.type(Misc::kIntervalId, "9");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Misc>(options, nullptr)), IDCANCEL);
    EXPECT_TRUE(options.auto_save);
    EXPECT_EQ(options.auto_save_interval, 600);
}

TEST_F(Option_Dialogs, quick_detailing_keeps_its_choices_while_switched_off) {
    struct Row {
        const char* name;
        bool quick_before;
        bool switch_quick;
        bool quick_after;
        bool menu_after;
        bool prompt_after;
    };
    // Each run starts with keys like toolbar commands and a prompt for the name, and the user
    // picks "menu command" and "don't prompt".
    const std::vector<Row> rows = {
        {"on, choices stored", true, false, true, true, false},
        {"switched off, choices kept", true, true, false, false, true},
        {"switched on, choices stored", false, true, true, true, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        options.quick_detailing = row.quick_before;
        options.keys_as_menu_commands = false;
        options.prompt_for_name = true;
        driver.script(Quick::kResourceId, [&](Dialog_Player& p) {
            EXPECT_TRUE(checked(p.dialog(), Quick::kRibbonId));
            EXPECT_TRUE(checked(p.dialog(), Quick::kPromptId));
            for (const int id :
                 {Quick::kPromptId, Quick::kNoPromptId, Quick::kRibbonId, Quick::kMenuId}) {
                EXPECT_EQ(enabled(p.dialog(), id), row.quick_before) << id;
            }
            // Comes before the choices are clicked, because their buttons are disabled while quick
            // detailing is off.
            if (!row.quick_before) {
                p.click(Quick::kQuickId);
            }
            p.click(Quick::kMenuId);
            p.click(Quick::kNoPromptId);
            // Switches off after the choices have been made, so the test shows that they are
            // dropped and not merely impossible to pick.
            if (row.quick_before && row.switch_quick) {
                p.click(Quick::kQuickId);
                EXPECT_FALSE(enabled(p.dialog(), Quick::kMenuId));
            }
            picture(p.dialog(), "quick_detailing_options.png");
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<Quick>(options, nullptr)), IDOK);
        EXPECT_EQ(options.quick_detailing, row.quick_after);
        EXPECT_EQ(options.keys_as_menu_commands, row.menu_after);
        EXPECT_EQ(options.prompt_for_name, row.prompt_after);
    }
}

TEST_F(Option_Dialogs, clipboard_options_choose_pages_and_scale) {
    struct Row {
        bool one_page;
        bool metric;
        int page_button;
        int scale_button;
    };
    using C = Clipboard_Opts_Dialog;
    const std::vector<Row> rows = {
        {true, true, C::kSinglePageId, C::kMetricId},
        {false, true, C::kMultiPageId, C::kMetricId},
        {true, false, C::kSinglePageId, C::kOneToOneId},
        {false, false, C::kMultiPageId, C::kOneToOneId},
    };
    UI3_Diagram_Options& diagram = options.diagram_options();
    for (const Row& row : rows) {
        // Starts from the opposite of both expected values, so a click that did nothing, or an OK
        // that stored nothing, would fail the row.
        diagram.clipboard_one_page = !row.one_page;
        diagram.clipboard_metric = !row.metric;
        driver.script(C::kResourceId, [&](Dialog_Player& p) {
            EXPECT_FALSE(checked(p.dialog(), row.page_button));
            EXPECT_FALSE(checked(p.dialog(), row.scale_button));
            p.click(row.page_button);
            p.click(row.scale_button);
            picture(p.dialog(), "clipboard_options.png");
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<C>(nullptr)), IDOK);
        EXPECT_EQ(diagram.clipboard_one_page, row.one_page);
        EXPECT_EQ(diagram.clipboard_metric, row.metric);
    }
    // Set explicitly because the last row left it false; Cancel must then keep it true although
    // the other button was clicked.
    diagram.clipboard_one_page = true;
    driver.script(C::kResourceId, [&](Dialog_Player& p) {
        p.click(C::kMultiPageId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<C>(nullptr)), IDCANCEL);
    EXPECT_TRUE(diagram.clipboard_one_page);
}

class Attachment_Options : public Option_Dialogs {
protected:
    // The dialog offers the current folder when nothing is stored: the tests run from a
    // folder of their own, wherever the build is.
    void SetUp() override {
        // Comes first so that the options are already copied if a later assertion ends SetUp
        // early; TearDown still runs then and restores them.
        Option_Dialogs::SetUp();
        char buffer[PATH_MAX];
        ASSERT_NE(::getcwd(buffer, sizeof buffer), nullptr);
        build_folder = buffer;
        ASSERT_EQ(::chdir(dir.path().c_str()), 0);
        // Read back from the system and not taken from dir.path(), because getcwd resolves
        // symbolic links and may spell the folder differently.
        start = current();
        ASSERT_EQ(::mkdir(dir.file("Docs").c_str(), 0700), 0);
    }
    void TearDown() override {
        // Leaves the scratch folder before dir is destroyed, so the process does not stay in a
        // removed folder. EXPECT and not ASSERT, so that the base TearDown runs even if this
        // fails.
        EXPECT_EQ(::chdir(build_folder.c_str()), 0);
        Option_Dialogs::TearDown();
    }
    int run(std::function<void(Dialog_Player&)> steps) {
        driver.script(UI3_Attach_Opts_Dialog::kResourceId, std::move(steps));
        return run_and_delete_dialog(std::make_unique<UI3_Attach_Opts_Dialog>(nullptr));
    }
    // Returns a reference, so tests both set and read the stored folder through it.
    std::string& stored() { return options.attach_options().default_directory; }
    std::string shown(Dialog_Player& p) {
        return p.dialog().GetDlgItemText(UI_Attach_Opts_Dialog::kDirectoryId);
    }
    std::string current() const {
        char buffer[PATH_MAX];
        return ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "";
    }

    // The option record keeps 50 characters of a folder, fewer than a temporary folder may
    // have.
    Scratch_Dir dir = Scratch_Dir::near_root();
    std::string build_folder;
    std::string start;
};

constexpr const char* kInvalidDirectory = "Input directory invalid.";

// Opening never moves the current folder, and shows what is stored as it was written.
TEST_F(Attachment_Options, the_field_shows_the_stored_folder_or_the_current_one) {
    struct Row {
        const char* name;
        std::string stored;
        std::string expect_shown;
    };
    // A stored folder is shown even if it does not exist; the current folder stands in only when
    // nothing is stored.
    const std::vector<Row> rows = {
        {"nothing stored", "", start},
        {"a missing folder", "/no/such/Folder", "/no/such/Folder"},
        {"an existing folder in capitals", dir.file("Docs"), dir.file("Docs")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stored() = row.stored;
        EXPECT_EQ(run([&](Dialog_Player& p) {
                      EXPECT_EQ(p.dialog().GetCaption(), "Attachment Options");
                      EXPECT_EQ(shown(p), row.expect_shown);
                      p.click(IDCANCEL);
                  }),
                  IDCANCEL);
        EXPECT_EQ(current(), start);
        EXPECT_EQ(stored(), row.stored);
    }
}

TEST_F(Attachment_Options, ok_stores_only_an_existing_folder) {
    struct Row {
        const char* name;
        std::string stored;
        std::string typed;   // "-": left as shown
        const char* message; // null: accepted
        std::string stored_after;
    };
    // The name alone has 60 characters, more than the 50 the record keeps. The folder is really
    // created, so its length is the only reason left to refuse it.
    const std::string long_folder = dir.file(std::string(60, 'f'));
    ASSERT_EQ(::mkdir(long_folder.c_str(), 0700), 0);
    ASSERT_TRUE(write_file_bytes(dir.file("plain.txt"), "x"));
    // A missing folder passes if the field is left as stored, but a missing one typed in is
    // refused. The "-" means that nothing is typed, whereas an empty string clears the field and
    // brings up its own message.
    const std::vector<Row> rows = {
        {"the current folder when nothing was stored", "", "-", nullptr, start},
        {"a missing folder left as stored", "/no/such/Folder", "-", nullptr, "/no/such/Folder"},
        {"an existing folder", "", dir.file("Docs"), nullptr, dir.file("Docs")},
        {"another missing folder", dir.file("Docs"), "/no/such/place", kInvalidDirectory,
         dir.file("Docs")},
        {"a file is no folder", "", dir.file("plain.txt"), kInvalidDirectory, ""},
        {"longer than the record holds", "", long_folder, kInvalidDirectory, ""},
        {"empty", dir.file("Docs"), "", "Name field cannot be empty.", dir.file("Docs")},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        stored() = row.stored;
        run([&](Dialog_Player& p) {
            if (row.typed != "-") {
                p.type(UI_Attach_Opts_Dialog::kDirectoryId, row.typed.c_str());
            }
            if (row.message != nullptr) {
                // Queued before the click, because the message appears while OK is being handled.
                p.expect_message(row.message, IDOK);
            }
            p.click(IDOK);
            if (row.message != nullptr) {
                // A refused OK leaves the dialog open, so the script has to cancel to end the run.
                // The stored folder must then be the earlier one.
                EXPECT_FALSE(p.dialog().IsEnded());
                p.click(IDCANCEL);
            }
        });
        EXPECT_EQ(stored(), row.stored_after);
    }
}

TEST_F(Attachment_Options, the_folder_browser_fills_the_field) {
    stored() = dir.file("Docs");
    // Answers are used in the order given: the first browse is cancelled and leaves the field
    // alone, the second fills in the scratch folder.
    driver.answer_folder(std::nullopt);
    driver.answer_folder(dir.path());
    EXPECT_EQ(run([&](Dialog_Player& p) {
                  p.click(UI_Attach_Opts_Dialog::kBrowseId); // cancelled
                  EXPECT_EQ(shown(p), dir.file("Docs"));
                  p.click(UI_Attach_Opts_Dialog::kBrowseId);
                  EXPECT_EQ(shown(p), dir.path());
                  // Needs the full path, since the current folder is the scratch folder and the
                  // picture is meant for the folder the tests were started from.
                  picture(p.dialog(), (build_folder + "/attachment_options.png").c_str());
                  p.click(IDOK);
              }),
              IDOK);
    EXPECT_EQ(stored(), dir.path());
}

} // namespace
