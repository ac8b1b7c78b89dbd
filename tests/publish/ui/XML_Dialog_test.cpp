/*
 * Drives the XML options dialog with scripted clicks and typed text, then checks what it leaves in
 * the options record. A test first registers a script for the dialog's resource id, then calls
 * run(), which shows a dialog built on the fixture's record and answers the code that closed it.
 * The script checks the dialog while it is open, and the lines after run() check the record.
 * Failures the driver reports are gathered in a list and become test failures at tear-down.
 */
#include "publish/ui/XML_Generation_Dialog.h"

#include "options/UI3_XML_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using X = XML_Generation_Dialog;

// Pictures go to a folder under the working directory. The result of save is dropped, so a picture
// that cannot be written does not fail the test.
void grab(TDialog& dialog, const std::string& name) {
    std::filesystem::create_directories("screenshots");
    dialog.widget()->adjustSize();
    (void)dialog.widget()->grab().save(QString::fromStdString("screenshots/" + name + ".png"));
}

class XML_Dialog : public ::testing::Test {
protected:
    void SetUp() override {
        // The opener only records the path, so help starts no viewer during a test. It captures
        // this, which is why TearDown takes it out again before the fixture is gone.
        set_document_opener([this](const std::string& path) {
            opened.push_back(path);
            return proc_status::ok;
        });
        options.target_path = "/srv/xml";
        options.file_name = "model";
    }
    void TearDown() override {
        set_document_opener(nullptr);
        // Comes before the loop, so that whatever check_done reports through the driver's callback
        // still reaches the test result.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    int run() { return run_and_delete_dialog(std::make_unique<X>(nullptr, options)); }

    UI3_XML_Options options;
    std::vector<std::string> opened;
    std::vector<std::string> failures;
    // Declared after failures, which its callback fills, so that the driver is destroyed first.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(XML_Dialog, opening_shows_the_record_with_the_extension) {
    driver.script(X::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        grab(d, "dialog_642");
        EXPECT_EQ(d.GetCaption(), "Generate XML Options");
        EXPECT_EQ(d.GetDlgItemText(X::kTargetPathId), "/srv/xml");
        EXPECT_EQ(d.GetDlgItemText(X::kFileNameId), "model.xml");
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(options.target_path, "/srv/xml");
    // The extension is shown but not stored: model appears as model.xml, and an untouched OK
    // stores model again.
    EXPECT_EQ(options.file_name, "model");

    options.file_name.clear();
    driver.script(X::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(X::kFileNameId), ".xml");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
}

// One trailing .xml in lower case is cut and nothing more: a.xml.xml keeps its first .xml,
// plan.XML stays whole, and .xml alone stores an empty name.
TEST_F(XML_Dialog, the_file_name_rule) {
    struct Row {
        const char* typed;
        const char* stored;
    };
    const Row rows[] = {
        {"plan.xml", "plan"}, {"plan.XML", "plan.XML"},   {"a.xml.xml", "a.xml"},
        {".xml", ""},         {"report", "report"},       {"x.xml.bak", "x.xml.bak"},
        {"xml", "xml"},       {"my plan.xml", "my plan"},
    };
    for (const Row& row : rows) {
        driver.script(X::kResourceId, [&row](Dialog_Player& p) {
            p.type(X::kTargetPathId, "/srv/other");
            p.type(X::kFileNameId, row.typed);
            p.click(IDOK);
        });
        EXPECT_EQ(run(), IDOK) << row.typed;
        EXPECT_EQ(options.file_name, row.stored) << row.typed;
        EXPECT_EQ(options.target_path, "/srv/other") << row.typed;
    }
}

TEST_F(XML_Dialog, ok_with_empty_fields_warns_for_each_and_stays_open) {
    struct Row {
        const char* name;
        const char* target;
        const char* file;
        std::vector<std::string> boxes;
        // With both fields empty the focus ends on the file name, the field warned about last.
        int focused;
    };
    const Row rows[] = {
        {"both empty", "", "", {"Target Path Empty", "XML File field empty"}, X::kFileNameId},
        {"no folder", "", "a.xml", {"Target Path Empty"}, X::kTargetPathId},
        {"no name", "/srv/new", "", {"XML File field empty"}, X::kFileNameId},
    };
    for (const Row& row : rows) {
        driver.script(X::kResourceId, [&row](Dialog_Player& p) {
            p.type(X::kTargetPathId, row.target);
            p.type(X::kFileNameId, row.file);
            // The answers are queued before the click, because the boxes come up while OK is being
            // handled.
            for (const std::string& box : row.boxes) {
                p.expect_message(box, IDOK);
            }
            p.click(IDOK);
            EXPECT_FALSE(p.dialog().IsEnded()) << row.name;
            EXPECT_TRUE(p.dialog().control(row.focused)->HasFocus()) << row.name;
            // OK left the dialog open, so the script has to close it for run() to return.
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run(), IDCANCEL) << row.name;
        // The refused OK copied nothing, so the next row starts from the same record.
        EXPECT_EQ(options.target_path, "/srv/xml") << row.name;
        EXPECT_EQ(options.file_name, "model") << row.name;
    }
}

TEST_F(XML_Dialog, cancel_leaves_the_record) {
    driver.script(X::kResourceId, [](Dialog_Player& p) {
        p.type(X::kTargetPathId, "/srv/elsewhere");
        p.type(X::kFileNameId, "other.xml");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    EXPECT_EQ(options.target_path, "/srv/xml");
    EXPECT_EQ(options.file_name, "model");
}

TEST_F(XML_Dialog, the_folder_chooser_fills_the_path_and_a_cancel_keeps_it) {
    // The answers are used in order: the first Browse gets a folder, the second gets nullopt,
    // which stands for a cancelled chooser.
    driver.answer_folder(std::string("/home/ada/xml"));
    driver.answer_folder(std::nullopt);
    driver.script(X::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        p.click(X::kBrowseFolderId);
        EXPECT_EQ(d.GetDlgItemText(X::kTargetPathId), "/home/ada/xml");
        p.click(X::kBrowseFolderId);
        EXPECT_EQ(d.GetDlgItemText(X::kTargetPathId), "/home/ada/xml");
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(options.target_path, "/home/ada/xml");
    ASSERT_EQ(driver.folder_requests().size(), 2U);
    EXPECT_EQ(driver.folder_requests()[0].folder, "/srv/xml");
    // The chooser opens at what the field shows at that moment, here the folder the first Browse
    // filled in.
    EXPECT_EQ(driver.folder_requests()[1].folder, "/home/ada/xml");
}

TEST_F(XML_Dialog, help_shows_its_topic) {
    driver.script(X::kResourceId, [](Dialog_Player& p) {
        p.click(static_cast<int>(CM_HELP));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
    ASSERT_EQ(opened.size(), 1U);
    // Only the tail is compared, which leaves the folder in front of it open.
    EXPECT_TRUE(opened[0].ends_with("/help/2262.html")) << opened[0];
}

} // namespace
