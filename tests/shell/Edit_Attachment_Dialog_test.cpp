/*
 * Scripts the attachment dialogs, the project summary and the about box, then compares what their
 * controls showed with what the project holds afterwards. A test first queues its dialog steps and
 * file-chooser answers with the driver, then makes the call that opens the dialog; the steps run
 * inside that call. Dialogs opened from other dialogs get their scripts queued up front as well.
 * Attachments are kept as one text with a line for each, so most tests seed that text, run the
 * dialog and read the text back.
 */
#include "shell/Edit_Attachment_Dialog.h"

#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "options/UI_Attach_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/TControl.h"
#include "shell/Project_Summary_Dialog.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/shell/Pool_Test_Support.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;
// Compared with the message box text as a whole, so the two blanks between the sentences matter.
constexpr const char* kInvalidUrl =
    "URL is invalid.  URL must begin with \"http:\", \"ftp:\", \"mailto:\", etc.";
constexpr const char* kNotFound = "Input path invalid or File not found.";

// Gives each test a project named Plant holding one process named Assemble, a scratch folder with
// two small files, and a document opener that records requests instead of launching anything. The
// dialogs' owner labels, "Process Assemble" and "Project Plant", come from these names.
class Attachment_Dialogs : public Pool_Dialog_Test {
protected:
    // The base set-up goes first because the lines below it already use the project. A failed file
    // write ends the set-up, and gtest then skips the test body but still runs TearDown.
    void SetUp() override {
        Pool_Dialog_Test::SetUp();
        ASSERT_TRUE(write_file_bytes(dir.file("plan.doc"), "p"));
        ASSERT_TRUE(write_file_bytes(dir.file("notes.txt"), "n"));
        set_document_opener([this](const std::string& what) {
            opened.push_back(what);
            return 0;
        });
        project->set_name("Plant");
        item = project->create_uob("Assemble");
        // Add File is expected to start in this folder; Browse in the single-attachment dialog is
        // not.
        user_options().attach_options().default_directory = dir.path();
    }
    void TearDown() override {
        // The opener's lambda holds a pointer to this fixture, so it must be unhooked before the
        // fixture is destroyed. The item is released and the option folder emptied before the base
        // class tears down its own part.
        set_document_opener(nullptr);
        item = {};
        user_options().attach_options().default_directory.clear();
        Pool_Dialog_Test::TearDown();
    }

    // Valid only between SetUp and TearDown, as TearDown empties the reference it follows.
    Qx_Property_Mixin& part() { return *item; }
    // Replaces the whole attachment text, so the argument must hold every line wanted, each ended
    // by a newline.
    void set_text(const std::string& text) {
        part().value_glossary_for(attachment_property_name())->replace_text(text);
    }
    std::string stored_text() {
        const Qx_Ref<Qx_Glossary> glossary = part().find_value_glossary(attachment_property_name());
        return glossary ? glossary->text() : std::string("<none>");
    }
    bool enabled(Dialog_Player& p, int id) { return p.dialog().control(id)->IsWindowEnabled(); }
    // Queues the steps, then opens the list dialog, which plays them before edit_attachments
    // returns. Steps may therefore capture the test's locals by reference. The bool result is
    // turned into IDOK or IDCANCEL so that tests compare button ids.
    int run_list(std::function<void(Dialog_Player&)> steps) {
        driver.script(Edit_Attachment_Dialog::kResourceId, std::move(steps));
        return edit_attachments(part(), nullptr) ? IDOK : IDCANCEL;
    }

    Scratch_Dir dir;
    Qx_Ref<Qx3_UOB> item;
    // What the opener was asked to open, in order of the requests.
    Lines opened;
};

TEST_F(Attachment_Dialogs, lines_show_sorted_and_added_ones_go_to_the_end_and_the_head) {
    set_text("b.txt\nA.txt\nc.txt\n");
    EXPECT_EQ(run_list([&](Dialog_Player& p) {
                  EXPECT_EQ(p.dialog().GetCaption(), "Attachment Information");
                  EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Attachment_Dialog::kOwnerLabelId),
                            "Process Assemble");
                  // The stored order b, A, c is not what the list shows: lines are sorted on
                  // loading.
                  EXPECT_EQ(list_lines(p.dialog(), 111), (Lines{"A.txt", "b.txt", "c.txt"}));
                  EXPECT_EQ(p.dialog().list_box(111)->GetSelIndex(), 0);
                  p.type(Edit_Attachment_Dialog::kUrlId, "http://example.org/a");
                  p.click(Edit_Attachment_Dialog::kAddUrlId);
                  p.type(Edit_Attachment_Dialog::kUrlId, "http://example.org/a");
                  p.click(Edit_Attachment_Dialog::kAddUrlId); // the same line twice
                  // A successful Add URL leaves the typed text in the field.
                  EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Attachment_Dialog::kUrlId),
                            "http://example.org/a");
                  EXPECT_EQ(list_lines(p.dialog(), 111),
                            (Lines{"A.txt", "b.txt", "c.txt", "http://example.org/a",
                                   "http://example.org/a"}));
                  // Three loaded lines and two added ones make index 4 the last, so the newest
                  // line is the selected one.
                  EXPECT_EQ(p.dialog().list_box(111)->GetSelIndex(), 4);
                  save_dialog_picture(p.dialog(), "attachment_information.png");
                  p.click(IDOK);
              }),
              IDOK);
    // The store and the list box differ in order. Added lines go before the others, and the loaded
    // lines are written back sorted, so the original b, A, c becomes A, b, c.
    EXPECT_EQ(stored_text(), "http://example.org/a\nhttp://example.org/a\nA.txt\nb.txt\nc.txt\n");
}

TEST_F(Attachment_Dialogs, urls_with_a_blank_first_are_ignored_and_others_refused) {
    EXPECT_EQ(run_list([&](Dialog_Player& p) {
                  // With no attachments there is no line to act on, so these three buttons start
                  // disabled.
                  for (const int id :
                       {Edit_Attachment_Dialog::kModifyId, Edit_Attachment_Dialog::kDeleteId,
                        Edit_Attachment_Dialog::kRunId}) {
                      EXPECT_FALSE(enabled(p, id)) << id;
                  }
                  // Neither this text nor the empty one below it has a message queued for it: the
                  // click just does nothing. Only the third attempt is answered with the message
                  // box.
                  p.type(Edit_Attachment_Dialog::kUrlId, " http://example.org");
                  p.click(Edit_Attachment_Dialog::kAddUrlId);
                  p.type(Edit_Attachment_Dialog::kUrlId, "");
                  p.click(Edit_Attachment_Dialog::kAddUrlId);
                  p.expect_message(kInvalidUrl, IDOK);
                  // The scheme is matched with case, so a URL in capitals is refused even though
                  // "http:" is a listed beginning.
                  p.type(Edit_Attachment_Dialog::kUrlId, "HTTP://EXAMPLE.ORG");
                  p.click(Edit_Attachment_Dialog::kAddUrlId);
                  EXPECT_TRUE(list_lines(p.dialog(), 111).empty());
                  p.click(IDCANCEL);
              }),
              IDCANCEL);
    // Opening made the empty record, which Cancel leaves.
    EXPECT_EQ(stored_text(), "");
}

TEST_F(Attachment_Dialogs, add_file_starts_in_the_option_folder_and_cancel_writes_nothing) {
    set_text("old.txt\n");
    // The chooser's answers are used in the order they are queued: the first click gets the file,
    // the second gets nullopt, which stands for a cancelled chooser.
    driver.answer_file(dir.file("plan.doc"));
    driver.answer_file(std::nullopt);
    EXPECT_EQ(run_list([&](Dialog_Player& p) {
                  p.click(Edit_Attachment_Dialog::kAddFileId);
                  p.click(Edit_Attachment_Dialog::kAddFileId); // cancelled
                  // The chosen file is added with its full path, and the cancelled second click
                  // adds no line.
                  EXPECT_EQ(list_lines(p.dialog(), 111), (Lines{"old.txt", dir.file("plan.doc")}));
                  EXPECT_EQ(p.dialog().list_box(111)->GetSelIndex(), 1);
                  p.click(IDCANCEL);
              }),
              IDCANCEL);
    // A cancelled chooser still counts as a request, hence two.
    ASSERT_EQ(driver.file_requests().size(), 2U);
    const File_Dialog_Request& request = driver.file_requests()[0];
    EXPECT_FALSE(request.save);
    EXPECT_EQ(request.initial_dir, dir.path());
    EXPECT_TRUE(request.must_exist);
    EXPECT_EQ(request.default_ext, "*");
    // The added path lived only in the dialog, so Cancel leaves the stored text as it was.
    EXPECT_EQ(stored_text(), "old.txt\n");
}

// Delete asks first; equal lines lose the first one of the line list; Run and a double click
// open the selected line.
TEST_F(Attachment_Dialogs, delete_asks_and_run_opens_the_selected_line) {
    set_text("x.txt\nhttp://e.org\nx.txt\n");
    EXPECT_EQ(run_list([&](Dialog_Player& p) {
                  EXPECT_EQ(list_lines(p.dialog(), 111), (Lines{"http://e.org", "x.txt", "x.txt"}));
                  // Row 0 is the URL after sorting, although it was stored second. Run and the
                  // double click each open it once, which gives the two entries checked at the
                  // end.
                  p.select(111, 0);
                  p.click(Edit_Attachment_Dialog::kRunId);
                  p.double_click(111, 0);
                  p.select(111, 1);
                  // A message has to be announced before the click that raises it.
                  p.expect_message("Input path invalid or File not found.", IDOK);
                  p.click(Edit_Attachment_Dialog::kRunId); // x.txt is missing
                  // Answering No keeps all three lines; the same question answered Yes then
                  // removes one.
                  p.expect_message("Do you really want to remove attachment \nx.txt?", IDNO);
                  p.click(Edit_Attachment_Dialog::kDeleteId);
                  EXPECT_EQ(list_lines(p.dialog(), 111).size(), 3U);
                  p.expect_message("Do you really want to remove attachment \nx.txt?", IDYES);
                  p.click(Edit_Attachment_Dialog::kDeleteId);
                  EXPECT_EQ(list_lines(p.dialog(), 111), (Lines{"http://e.org", "x.txt"}));
                  // After a deletion no line is selected, so the buttons that need one go back to
                  // disabled although two lines remain.
                  EXPECT_FALSE(enabled(p, Edit_Attachment_Dialog::kDeleteId));
                  EXPECT_FALSE(enabled(p, Edit_Attachment_Dialog::kModifyId));
                  EXPECT_FALSE(enabled(p, Edit_Attachment_Dialog::kRunId));
                  p.click(IDOK);
              }),
              IDOK);
    // The missing x.txt was stopped by its message before it reached the opener.
    EXPECT_EQ(opened, (Lines{"http://e.org", "http://e.org"}));
    EXPECT_EQ(stored_text(), "http://e.org\nx.txt\n");
}

// Modify's checks, one row per case: the text typed and what OK does with it.
TEST_F(Attachment_Dialogs, modify_accepts_or_refuses_the_new_text) {
    // The texts are std::string because several rows hold paths built from the scratch folder at
    // run time.
    struct Row {
        const char* name;
        std::string initial;
        std::string typed;
        const char* message; // null: accepted
    };
    const std::string plan = dir.file("plan.doc");
    // A path typed whole, however long (once cut after 50 characters and then not found).
    const std::string drawing = dir.file("plant/drawings/" + std::string(150, 'd') + "/line1.pdf");
    // The folders and the file are really created, so this row can only be refused because of the
    // path's length.
    std::filesystem::create_directories(std::filesystem::path(drawing).parent_path());
    ASSERT_TRUE(write_file_bytes(drawing, "%PDF"));
    // The text the dialog was opened with decides which check applies. A file must become an
    // existing file, so a URL typed over it is looked up as a path and reported as not found; a
    // URL must become another URL, so an existing file typed over it gets the URL message.
    // Unchanged text passes without a look at the disk, which is why gone.txt is accepted. Text
    // after a blank may follow an existing file, as in "plan.doc -r", and stays in the result.
    const std::vector<Row> rows = {
        {"unchanged file that does not exist", "gone.txt", "gone.txt", nullptr},
        {"another existing file", "gone.txt", plan, nullptr},
        {"a long path typed", "gone.txt", drawing, nullptr},
        {"a file that does not exist", plan, dir.file("none.doc"), kNotFound},
        {"a file to a URL", plan, "http://example.org", kNotFound},
        {"a URL to another URL", "http://a.org", "ftp://b.org", nullptr},
        {"a URL to a file", "http://a.org", plan, kInvalidUrl},
        {"a blank after an existing file", plan, plan + " -r", nullptr},
        {"a blank inside a missing file", plan, dir.file("no such.doc"), kNotFound},
        {"empty", plan, "", "Name field cannot be empty."},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        driver.script(Edit_Single_Attachment_Dialog::kResourceId, [&](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), "Modify Attachment");
            EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Single_Attachment_Dialog::kOwnerLabelId),
                      "Process Assemble");
            EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Single_Attachment_Dialog::kTextId),
                      row.initial);
            // Browse picks files, so it is disabled when the attachment is a URL.
            EXPECT_EQ(enabled(p, Edit_Single_Attachment_Dialog::kBrowseId),
                      !has_url_scheme(row.initial));
            p.type(Edit_Single_Attachment_Dialog::kTextId, row.typed.c_str());
            if (row.message != nullptr) {
                p.expect_message(row.message, IDOK);
            }
            p.click(IDOK);
            if (row.message != nullptr) {
                // A refused OK keeps the dialog open with the typed text untouched. The script
                // then has to cancel, or the modal call would not return.
                EXPECT_FALSE(p.dialog().IsEnded());
                EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Single_Attachment_Dialog::kTextId),
                          row.typed);
                p.click(IDCANCEL);
            }
        });
        // Returns the accepted text, or nullopt when the dialog was cancelled. The owner here is
        // the process, with the project pointer left null.
        const std::optional<std::string> result =
            modify_attachment(Attachment_Owner{&part(), nullptr}, row.initial, nullptr);
        if (row.message == nullptr) {
            EXPECT_EQ(result, row.typed);
        } else {
            EXPECT_FALSE(result.has_value());
        }
        // Called inside the loop so that a failure it reports carries the name of this row.
        driver.check_done();
    }
}

// Modify in the list replaces the line in its place and puts the result at the head.
TEST_F(Attachment_Dialogs, modify_keeps_the_place_in_the_list_and_moves_the_line_to_the_head) {
    set_text("a.txt\nb.txt\nc.txt\n");
    const std::string plan = dir.file("plan.doc");
    // Queued before the list dialog opens, because the Modify click starts this dialog while the
    // list's own script is still running.
    driver.script(Edit_Single_Attachment_Dialog::kResourceId, [&](Dialog_Player& p) {
        p.type(Edit_Single_Attachment_Dialog::kTextId, plan.c_str());
        p.click(IDOK);
    });
    EXPECT_EQ(run_list([&](Dialog_Player& p) {
                  p.select(111, 1);
                  p.click(Edit_Attachment_Dialog::kModifyId);
                  // The list box shows the new path where b.txt was, at index 1, and keeps it
                  // selected.
                  EXPECT_EQ(list_lines(p.dialog(), 111), (Lines{"a.txt", plan, "c.txt"}));
                  EXPECT_EQ(p.dialog().list_box(111)->GetSelIndex(), 1);
                  p.click(IDOK);
              }),
              IDOK);
    // The stored text puts the same path first: the list shows a, plan, c while the text holds
    // plan, a, c.
    EXPECT_EQ(stored_text(), plan + "\na.txt\nc.txt\n");
}

// The typing limit does not cut a longer text the dialog is given or browses to; Browse starts
// in the folder of the text it was opened with, or nowhere for a bare name.
TEST_F(Attachment_Dialogs, browse_starts_in_the_attachments_folder) {
    // The file name alone is 64 characters long, before the folder is added.
    const std::string long_name = dir.file(std::string(60, 'n') + ".doc");
    ASSERT_TRUE(write_file_bytes(long_name, "l"));
    // One answer for each pass of the loop below: the first pass picks the long name, the second
    // cancels the chooser.
    driver.answer_file(long_name);
    driver.answer_file(std::nullopt);
    // The strings in the braced list live until the loop ends, so the scripts can capture the loop
    // variable by reference.
    for (const std::string& initial : {dir.file("plan.doc"), std::string("plan.doc")}) {
        driver.script(Edit_Single_Attachment_Dialog::kResourceId, [&](Dialog_Player& p) {
            p.click(Edit_Single_Attachment_Dialog::kBrowseId);
            // The bare name takes the cancelled chooser: its text must stay as it was, and the
            // script leaves with Cancel, so this pass gives no result.
            if (initial == "plan.doc") {
                EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Single_Attachment_Dialog::kTextId),
                          initial);
                p.click(IDCANCEL);
                return;
            }
            EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Single_Attachment_Dialog::kTextId), long_name);
            save_dialog_picture(p.dialog(), "modify_attachment.png");
            p.click(IDOK);
        });
        // The project is the owner this time and the process pointer is null, the reverse of the
        // other tests.
        const auto result =
            modify_attachment(Attachment_Owner{nullptr, project.get()}, initial, nullptr);
        EXPECT_EQ(result.has_value(), initial != "plan.doc");
    }
    ASSERT_EQ(driver.file_requests().size(), 2U);
    EXPECT_EQ(driver.file_requests()[0].initial_dir, dir.path());
    // A bare name has no folder, and the default folder set in SetUp is not used in its place.
    EXPECT_EQ(driver.file_requests()[1].initial_dir, "");
}

// The summary's texts go to the project only on OK; its description and attachments are
// stored by their own dialogs and stay after Cancel.
TEST_F(Attachment_Dialogs, project_summary_fields_and_sub_dialogs) {
    project->set_creator("Ann");
    project->set_used_at("Works");
    // Opened by the Description button of the summary below; control 105 takes the text.
    driver.script(251, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Project Description");
        p.type(105, "What the plant makes.");
        p.click(IDOK);
    });
    driver.script(Edit_Attachment_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Edit_Attachment_Dialog::kOwnerLabelId),
                  "Project Plant");
        p.type(Edit_Attachment_Dialog::kUrlId, "http://plant.example");
        p.click(Edit_Attachment_Dialog::kAddUrlId);
        p.click(IDOK);
    });
    // The outer dialog. Its two button clicks run the scripts queued above to their end before the
    // next step goes on.
    driver.script(Project_Summary_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(Project_Summary_Dialog::kNameId), "Plant");
        EXPECT_EQ(p.dialog().GetDlgItemText(Project_Summary_Dialog::kCreatorId), "Ann");
        EXPECT_EQ(p.dialog().GetDlgItemText(Project_Summary_Dialog::kUsedAtId), "Works");
        // Typed so that Cancel has something to discard; the project must still be called Plant
        // afterwards.
        p.type(Project_Summary_Dialog::kNameId, "Changed");
        p.click(Project_Summary_Dialog::kDescriptionId);
        p.click(Project_Summary_Dialog::kAttachmentsId);
        save_dialog_picture(p.dialog(), "project_summary.png");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Project_Summary_Dialog>(*project, nullptr)),
              IDCANCEL);
    EXPECT_EQ(project->name(), "Plant");
    // Both sub-dialogs ended with OK, so their results are in the project even though the summary
    // itself was cancelled.
    const Qx_Ref<Qx_Glossary> description = project->load_description();
    ASSERT_TRUE(description);
    EXPECT_EQ(description->text(), "What the plant makes.");
    auto lines = project->attachment_lines(false);
    ASSERT_EQ(lines->count(), 1);
    EXPECT_EQ(*lines->item_at(0), "http://plant.example");
}

TEST_F(Attachment_Dialogs, project_summary_ok_stores_what_changed) {
    struct Row {
        const char* name;
        // Null means the field is not touched, while "" means it is emptied.
        const char* typed_name;
        const char* typed_used_at;
        std::string name_after;
        std::string used_at_after;
    };
    const std::vector<Row> rows = {
        {"only the used-at text", nullptr, "Plant two", "Plant", "Plant two"},
        {"an empty name", "", nullptr, "", "Works"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, since OK in the row before has changed the project: the first leaves
        // "Plant two" as the used-at text.
        project->set_name("Plant");
        project->set_creator("Ann");
        project->set_used_at("Works");
        driver.script(Project_Summary_Dialog::kResourceId, [&](Dialog_Player& p) {
            if (row.typed_name != nullptr) {
                p.type(Project_Summary_Dialog::kNameId, row.typed_name);
            }
            if (row.typed_used_at != nullptr) {
                p.type(Project_Summary_Dialog::kUsedAtId, row.typed_used_at);
            }
            p.click(IDOK);
        });
        EXPECT_EQ(
            run_and_delete_dialog(std::make_unique<Project_Summary_Dialog>(*project, nullptr)),
            IDOK);
        // An empty name is accepted and stored here, unlike in the other editors, which refuse it
        // with a message.
        EXPECT_EQ(project->name(), row.name_after);
        EXPECT_EQ(project->used_at(), row.used_at_after);
        EXPECT_EQ(project->creator(), "Ann");
    }
}

TEST_F(Attachment_Dialogs, about_box_shows_the_version_and_tech_support_topic) {
    driver.script(About_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "About Kalvex");
        save_dialog_picture(p.dialog(), "about.png");
        // Help goes through the same document opener, so the topic ends up in the fixture's list
        // and no viewer starts.
        p.click(CM_HELP);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<About_Dialog>(nullptr)), IDOK);
    ASSERT_EQ(opened.size(), 1U);
    // Only the topic's file name is checked, as the folder before it depends on where the test
    // runs.
    EXPECT_NE(opened[0].find("382.html"), std::string::npos) << opened[0];
}

} // namespace
