/*
 * Plays scripted users against the HTML options dialog and the launch dialog, and checks what they
 * show, store and open. A test queues a script under the dialog's resource id and then runs the
 * dialog, which plays the script while it is open; the script must therefore be queued before the
 * run. Afterwards the test looks at the exit code, the shared options record and the list of
 * opened documents. The fixture replaces the document opener, so no browser starts, and gathers
 * the driver's complaints until the test ends.
 */
#include "publish/ui/HTML_Generation_Dialog.h"
#include "publish/ui/HTML_Launch_Dialog.h"

#include "options/UI3_HTML_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using G = HTML_Generation_Dialog;
using L = HTML_Launch_Dialog;

// Saves a picture of the dialog under the working directory. The size is adjusted first so that
// the picture takes in the laid-out content. The result of save() is dropped, so a picture that
// cannot be written does not fail the test.
void grab(TDialog& dialog, const std::string& name) {
    std::filesystem::create_directories("screenshots");
    dialog.widget()->adjustSize();
    (void)dialog.widget()->grab().save(QString::fromStdString("screenshots/" + name + ".png"));
}

// Any state other than BF_CHECKED counts as not checked.
bool checked(TDialog& d, int id) {
    return d.button(id)->GetCheck() == BF_CHECKED;
}

// Both dialogs work on the one options member, so what a test sets before a run is what the dialog
// shows, and what OK stores can be read there after it.
class HTML_Dialogs : public ::testing::Test {
protected:
    void SetUp() override {
        // The path is recorded before the result is returned, so a failed opening is listed too.
        // opener_result is read at the time of the call, which lets a test change it between two
        // runs.
        set_document_opener([this](const std::string& path) {
            opened.push_back(path);
            return opener_result;
        });
        // The tests compare against these three values; other members keep the defaults of the
        // record unless a test sets them.
        options.target_folder = "/srv/site";
        options.index_style_sheet = "/styles/old.css";
        options.help_project_name = "Guide";
    }
    void TearDown() override {
        // The opener holds a pointer to this fixture and must be cleared before the fixture goes
        // away.
        set_document_opener(nullptr);
        // This comes before the loop so that anything it reports through the failure callback is
        // already in the list and becomes a test failure.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // Each call builds a new dialog over the same record and returns its exit code, such as IDOK
    // or IDCANCEL.
    int run_options() { return run_and_delete_dialog(std::make_unique<G>(nullptr, options)); }
    int run_launch() { return run_and_delete_dialog(std::make_unique<L>(nullptr, options)); }

    UI3_HTML_Options options;
    std::vector<std::string> opened;
    int opener_result = proc_status::ok;
    std::vector<std::string> failures;
    // Declared after failures because its callback appends to that list: members are destroyed in
    // reverse order, so the list outlives the driver.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(HTML_Dialogs, opening_shows_the_record_and_the_enabling_rule_follows_the_boxes) {
    // Each value selects one button checked below: frames 1 is the two-frame choice, list style 1
    // the static list, extension 1 ".html", and a true feedback scope the index pages only.
    options.frames = 1;
    options.pool_list_style = 1;
    options.page_extension_html = 1;
    options.email = "me@x.org";
    options.feedback_scope = true;
    options.index_style_sheet_on = true;
    options.help_project_on = false;
    options.printer_resolution = false;
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        grab(d, "dialog_641");
        EXPECT_EQ(d.GetCaption(), "Generate HTML Options");
        EXPECT_EQ(d.GetDlgItemText(G::kTargetPathId), "/srv/site");
        // Neither the fixture nor this test sets the start page, so "index" is the default of the
        // record.
        EXPECT_EQ(d.GetDlgItemText(G::kStartPageId), "index");
        EXPECT_EQ(d.GetDlgItemText(G::kEmailId), "me@x.org");
        EXPECT_EQ(d.GetDlgItemText(G::kIndexSheetId), "/styles/old.css");
        EXPECT_EQ(d.GetDlgItemText(G::kHelpProjectNameId), "Guide");
        for (const int id : {G::kHtmlId, G::kTwoFramesId, G::kIndexOnlyId, G::kStaticListId,
                             G::kEmailSubjectId, G::kIndexSheetOnId}) {
            EXPECT_TRUE(checked(d, id)) << id;
        }
        // The other button of a pair must be off as well, which a check of the selected buttons
        // alone would not show.
        for (const int id : {G::kHtmId, G::kThreeFramesId, G::kAllPagesId, G::kModelSheetOnId,
                             G::kHelpProjectOnId, G::kPrinterResolutionId}) {
            EXPECT_FALSE(checked(d, id)) << id;
        }
        struct Row {
            int box;
            std::vector<int> follows;
        };
        const Row rows[] = {
            {G::kIndexSheetOnId, {G::kIndexSheetId, G::kBrowseIndexSheetId}},
            {G::kModelSheetOnId, {G::kModelSheetId, G::kBrowseModelSheetId}},
            {G::kHelpProjectOnId, {G::kHelpProjectNameId}},
        };
        for (const Row& row : rows) {
            // Two rounds see each box in both states: the first checks the fields against the
            // opening state and clicks, the second checks the opposite state and clicks the box
            // back.
            for (int round = 0; round < 2; ++round) {
                const bool on = checked(d, row.box);
                for (const int id : row.follows) {
                    EXPECT_EQ(d.control(id)->IsWindowEnabled(), on) << id;
                }
                p.click(row.box);
            }
        }
        EXPECT_TRUE(d.control(G::kEmailId)->IsWindowEnabled());
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_options(), IDCANCEL);
    // The record must come through a cancelled dialog as it went in.
    EXPECT_EQ(options.frames, 1);
}

// Each row enters faulty values, expects its messages in the order listed, and then cancels.
TEST_F(HTML_Dialogs, ok_checks_every_field_in_order_and_stays_open_on_a_fault) {
    struct Row {
        const char* name;
        std::function<void(Dialog_Player&)> enter;
        std::vector<std::string> boxes;
    };
    const Row rows[] = {
        {"both texts empty",
         [](Dialog_Player& p) {
             p.type(G::kTargetPathId, "");
             p.type(G::kStartPageId, "");
         },
         {"Target Path Empty", "Start Page Empty"}},
        {"a start page with an extension",
         [](Dialog_Player& p) { p.type(G::kStartPageId, "index.htm"); },
         {"No File extensions, please"}},
        {"an address without a scope",
         [](Dialog_Player& p) {
             p.type(G::kEmailId, "me@x.org");
             // The buttons are cleared directly because a click on a radio button selects it, so
             // clicks could not bring about a group with nothing chosen.
             p.dialog().button(G::kIndexOnlyId)->SetCheck(BF_UNCHECKED);
             p.dialog().button(G::kAllPagesId)->SetCheck(BF_UNCHECKED);
         },
         {"EMAIL OPTION NOT SELECTED"}},
        {"a help project without a name",
         [](Dialog_Player& p) { p.type(G::kHelpProjectNameId, ""); },
         {"HTML Help Project Name is empty"}},
        {"everything at once",
         [](Dialog_Player& p) {
             // One OK click has to report all three faults, so the checks go on after the first.
             // The start page yields one message, either for being empty or for having an
             // extension.
             p.type(G::kTargetPathId, "");
             p.type(G::kStartPageId, "a.b");
             p.type(G::kHelpProjectNameId, "");
         },
         {"Target Path Empty", "No File extensions, please", "HTML Help Project Name is empty"}},
    };
    for (const Row& row : rows) {
        // Since no row may change the record, this copy is both the expected result and the
        // starting point of the next row.
        const UI3_HTML_Options before = options;
        driver.script(G::kResourceId, [&row](Dialog_Player& p) {
            row.enter(p);
            for (const std::string& box : row.boxes) {
                // The answers are queued ahead of the click because the message boxes appear while
                // the click is still being handled.
                p.expect_message(box, IDOK);
            }
            p.click(IDOK);
            // A rejected OK must leave the dialog open. The Cancel after it is what ends the run
            // and gives the IDCANCEL expected below.
            EXPECT_FALSE(p.dialog().IsEnded()) << row.name;
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run_options(), IDCANCEL) << row.name;
        EXPECT_EQ(options.target_folder, before.target_folder) << row.name;
        EXPECT_EQ(options.start_page, before.start_page) << row.name;
        EXPECT_EQ(options.email, before.email) << row.name;
    }
}

// Each row fills in the dialog, accepts it with OK and looks at the record once the dialog has
// closed.
TEST_F(HTML_Dialogs, ok_stores_the_fields_by_the_rules) {
    struct Row {
        const char* name;
        std::function<void(Dialog_Player&)> enter;
        std::function<void(const UI3_HTML_Options&)> check;
    };
    const Row rows[] = {
        {"no address: index pages only, with a subject, whatever the buttons show",
         [](Dialog_Player& p) {
             p.type(G::kEmailId, "");
             p.click(G::kAllPagesId);
             // A click toggles the box, so it is clicked only when checked; it ends up off
             // whatever the default is. The record must still say true, since without an address
             // the buttons do not count.
             if (checked(p.dialog(), G::kEmailSubjectId)) {
                 p.click(G::kEmailSubjectId);
             }
         },
         [](const UI3_HTML_Options& o) {
             EXPECT_TRUE(o.feedback_scope);
             EXPECT_TRUE(o.email_subject);
         }},
        {"an address with every page and no subject",
         [](Dialog_Player& p) {
             p.type(G::kEmailId, "me@x.org");
             p.click(G::kAllPagesId);
             p.click(G::kEmailSubjectId);
         },
         [](const UI3_HTML_Options& o) {
             EXPECT_EQ(o.email, "me@x.org");
             EXPECT_FALSE(o.feedback_scope);
             EXPECT_FALSE(o.email_subject);
         }},
        {"a cleared style-sheet path keeps the stored one",
         [](Dialog_Player& p) {
             // The box is switched on first because the path field is enabled only then. The
             // cleared path is not stored: the record keeps "/styles/old.css" and still has the
             // sheet switched on.
             p.click(G::kIndexSheetOnId);
             p.type(G::kIndexSheetId, "");
             p.click(G::kModelSheetOnId);
             p.type(G::kModelSheetId, "/styles/model.css");
         },
         [](const UI3_HTML_Options& o) {
             EXPECT_TRUE(o.index_style_sheet_on);
             EXPECT_EQ(o.index_style_sheet, "/styles/old.css");
             EXPECT_TRUE(o.model_style_sheet_on);
             EXPECT_EQ(o.model_style_sheet, "/styles/model.css");
         }},
        {"a help name typed while Generate is off is not stored",
         [](Dialog_Player& p) {
             // This click switches the help project off and so disables the name field, which is
             // why the text is then set directly instead of typed. The stored name must stay
             // "Guide".
             p.click(G::kHelpProjectOnId);
             p.dialog().SetDlgItemText(G::kHelpProjectNameId, "Other");
         },
         [](const UI3_HTML_Options& o) {
             EXPECT_FALSE(o.help_project_on);
             EXPECT_EQ(o.help_project_name, "Guide");
         }},
        {"the choices of the radio groups",
         [](Dialog_Player& p) {
             p.type(G::kTargetPathId, "/srv/other");
             p.type(G::kStartPageId, "start");
             p.click(G::kHtmlId);
             p.click(G::kNoFramesId);
             p.click(G::kNoPoolItemsId);
             // The box starts checked from the default record, so one click stores false.
             p.click(G::kPrinterResolutionId);
         },
         [](const UI3_HTML_Options& o) {
             EXPECT_EQ(o.target_folder, "/srv/other");
             EXPECT_EQ(o.start_page, "start");
             EXPECT_EQ(o.page_extension_html, 1);
             EXPECT_EQ(o.frames, 0);
             EXPECT_EQ(o.pool_list_style, 0);
             EXPECT_FALSE(o.printer_resolution);
         }},
    };
    for (const Row& row : rows) {
        // OK writes into the record, so without a new one the choices of one row would carry over
        // into the next. The values from SetUp are then put back, as the rows rely on them.
        options = UI3_HTML_Options();
        options.target_folder = "/srv/site";
        options.index_style_sheet = "/styles/old.css";
        options.help_project_name = "Guide";
        driver.script(G::kResourceId, [&row](Dialog_Player& p) {
            row.enter(p);
            p.click(IDOK);
        });
        EXPECT_EQ(run_options(), IDOK) << row.name;
        row.check(options);
    }
}

TEST_F(HTML_Dialogs, the_browse_buttons_fill_their_fields_and_a_cancel_keeps_them) {
    // Answers are used in the order queued: a path and then a cancel, for folders and for files
    // alike. The first file answer goes to the index sheet and the second to the model sheet.
    driver.answer_folder(std::string("/home/ada/site"));
    driver.answer_folder(std::nullopt);
    driver.answer_file(std::string("/styles/new.css"));
    driver.answer_file(std::nullopt);
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        p.click(G::kBrowseFolderId);
        EXPECT_EQ(d.GetDlgItemText(G::kTargetPathId), "/home/ada/site");
        p.click(G::kBrowseFolderId);
        EXPECT_EQ(d.GetDlgItemText(G::kTargetPathId), "/home/ada/site");
        // A browse button is enabled only while its box is checked, so the box is clicked first.
        p.click(G::kIndexSheetOnId);
        p.click(G::kBrowseIndexSheetId);
        EXPECT_EQ(d.GetDlgItemText(G::kIndexSheetId), "/styles/new.css");
        p.click(G::kModelSheetOnId);
        p.click(G::kBrowseModelSheetId);
        // No model sheet was stored, so the field was empty before the cancelled request and has
        // to be empty after it.
        EXPECT_EQ(d.GetDlgItemText(G::kModelSheetId), "");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_options(), IDCANCEL);
    // The cancelled request counts too, hence two. The folder request must start from the target
    // path that the dialog was showing.
    ASSERT_EQ(driver.file_requests().size(), 2U);
    EXPECT_EQ(driver.file_requests()[0].file_name, "*.css");
    EXPECT_EQ(driver.folder_requests().front().folder, "/srv/site");
}

// Help must leave each dialog open, as the script still cancels it afterwards. Only the end of the
// path is compared, so the place of the help folder does not matter.
TEST_F(HTML_Dialogs, help_shows_its_topic) {
    driver.script(G::kResourceId, [](Dialog_Player& p) {
        p.click(static_cast<int>(CM_HELP));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_options(), IDCANCEL);
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        p.click(static_cast<int>(CM_HELP));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_launch(), IDCANCEL);
    ASSERT_EQ(opened.size(), 2U);
    EXPECT_TRUE(opened[0].ends_with("/help/2261.html")) << opened[0];
    EXPECT_TRUE(opened[1].ends_with("/help/2270.html")) << opened[1];
}

TEST_F(HTML_Dialogs, launch_with_the_help_project_on_stays_open_and_compiles) {
    Scratch_Dir scratch;
    // A real folder is needed here because the compile button depends on whether the project file
    // exists in the target folder.
    options.target_folder = scratch.path();
    options.help_project_on = true;
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        grab(p.dialog(), "dialog_654");
        EXPECT_EQ(p.dialog().GetCaption(), "Generate HTML Options");
        EXPECT_TRUE(p.dialog().control(L::kCompileId)->IsWindowEnabled());
        p.click(L::kLaunchId);
        // With the help project on, launching keeps the dialog open, so the compile button can
        // still be used.
        EXPECT_FALSE(p.dialog().IsEnded());
        // No ".hhp" file: nothing happens.
        p.click(L::kCompileId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_launch(), IDCANCEL);
    // Only the launch reached the opener; the compile click without a project file left no entry.
    EXPECT_EQ(opened, std::vector<std::string>{scratch.path() + "/index.htm"});

    // The file name is the stored project name, "Guide", with ".hhp" added.
    ASSERT_TRUE(write_file_bytes(scratch.file("Guide.hhp"), "[OPTIONS]\r\n"));
    opened.clear();
    // From here the opener reports failure for both buttons. Each has its own message, and both
    // paths are still recorded, in the order of the clicks.
    opener_result = proc_status::not_found;
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        p.expect_message("Cannot find Microsoft HTML Help Workshop.", IDOK);
        p.click(L::kCompileId);
        p.expect_message("Cannot Launch the Default Browser.", IDOK);
        p.click(L::kLaunchId);
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_launch(), IDCANCEL);
    EXPECT_EQ(opened, (std::vector<std::string>{scratch.path() + "/Guide.hhp",
                                                scratch.path() + "/index.htm"}));
}

TEST_F(HTML_Dialogs, launch_without_the_help_project_ends_the_dialog) {
    options.help_project_on = false;
    options.page_extension_html = 1;
    options.start_page = "home";
    driver.script(L::kResourceId, [](Dialog_Player& p) {
        EXPECT_FALSE(p.dialog().control(L::kCompileId)->IsWindowEnabled());
        p.click(L::kLaunchId);
        // The launch itself ends the dialog, so this script has no Cancel click.
        EXPECT_TRUE(p.dialog().IsEnded());
    });
    // The exit code is IDCANCEL although the page was opened, so a caller cannot tell a launch
    // from a cancel by it.
    EXPECT_EQ(run_launch(), IDCANCEL);
    // The path is built from target folder, start page and extension: "/srv/site", "home" and
    // ".html", the last because page_extension_html is 1.
    EXPECT_EQ(opened, std::vector<std::string>{"/srv/site/home.html"});
}

} // namespace
