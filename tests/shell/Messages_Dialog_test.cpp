/*
 * Tests the usage message dialog and the retrieve results dialog with scripted input, a recording
 * printer and a recording program strategy. The fixture builds a project in memory, runs a dialog
 * over a list of messages and turns what the driver reports into test failures. Edit requests end
 * up in program.edited and print calls in printer.printed, so a test compares these logs once the
 * dialog has closed. The cases also cover empty and absent lists, a printer that is not there and
 * a program without services. The last test measures the real list widget.
 */
#include "shell/Messages_Dialog.h"

#include "model/Qx_Import_Msg.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Message_Print_Service.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Retrieve_Status_Dialog.h"
#include "tests/model/Test_Project.h"
#include "tests/shell/Recording_Support.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QListWidget>
#include <QScrollBar>

#include <regex>
#include <string>
#include <vector>

namespace {

// Records what is printed, one entry per call.
class Recording_Print_Service : public Message_Print_Service {
public:
    // One object is both the job and its own formatter, so style changes and text land in a single
    // log in the order of the calls. The log belongs to the service and is held by reference, so
    // the service must outlive the job.
    class Job : public Message_Print_Job, public Message_Print_Target {
    public:
        explicit Job(std::vector<std::string>& log) : log_(log) {}
        Message_Print_Target& formatter() override { return *this; }
        void use_section_heading_style() override { log_.push_back("<heading>"); }
        void use_body_style() override { log_.push_back("<body>"); }
        void write_text(const std::string& line) override { log_.push_back(line); }

    private:
        std::vector<std::string>& log_;
    };

    bool ask_print_options(TWindow*) override { return options_ok; }
    // A null job stands for a missing printer, which the dialog reports to the user.
    std::unique_ptr<Message_Print_Job> start_job(TWindow*) override {
        return has_printer ? std::make_unique<Job>(printed) : nullptr;
    }
    void printer_setup(TWindow*) override { printed.push_back("<setup>"); }

    bool options_ok = true;
    bool has_printer = true;
    std::vector<std::string> printed;
};

// Fixes which codes have a text, so the expected lines are known: code 3 gives string 1010,
// "Unable to open the input file.", and 0 means that the code has none.
class Retrieve_Status : public UI_Retrieve_Status_Dialog {
public:
    using UI_Retrieve_Status_Dialog::UI_Retrieve_Status_Dialog;
    // Code 3 has a text; others have none.
    unsigned message_text_id(int code) const override { return code == 3 ? 1010 : 0; }
};

class Messages : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running with a null project.
    void SetUp() override { ASSERT_NE(project, nullptr); }
    void TearDown() override {
        // This comes before the loop, so whatever the check itself adds to failures is reported
        // too.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // Makes one message per id, in the given order, with the text "used by" and the id; no ids
    // give an empty list, not a null one.
    std::unique_ptr<W_TList<Qx_Message>> usage_lines(std::vector<std::uint32_t> ids) {
        auto list = std::make_unique<W_TList<Qx_Message>>(true);
        for (std::uint32_t id : ids) {
            list->append(make_message(id, ("used by " + std::to_string(id)).c_str()).release());
        }
        return list;
    }
    // The list moves into the dialog, so a caller builds a new one for each run. A null list is
    // passed on as it is.
    int run_usage(std::unique_ptr<W_TList<Qx_Message>> list) {
        return run_and_delete_dialog(
            std::make_unique<Usage_Msg_Dialog>(std::move(list), project.get(), nullptr, "Usage"));
    }

    // The order of these members matters. The driver writes into failures, the project's
    // initializer takes store, and program is given the printer's address, so each of them must
    // come after what it uses.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    Memory_Store* store = nullptr;
    std::unique_ptr<Test_Project> project = make_memory_project(store);
    Recording_Print_Service printer;
    Recording_Support program{&printer};
};

TEST_F(Messages, usage_lines_edit_their_component_and_print) {
    // Only the id is kept; the dialog has to find the note again through the project.
    const std::uint32_t id = project->create_note("Budget")->id();
    driver.script(Messages_Dialog::kMessagesId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Usage");
        // Usage lines cannot be deleted, so the button is hidden and not merely greyed.
        EXPECT_FALSE(p.dialog().button(Messages_Dialog::kDeleteId)->IsWindowVisible());
        EXPECT_EQ(p.dialog().list_box(111)->GetSelIndex(), 0);
        p.click(Messages_Dialog::kEditId); // the note opens
        p.select(111, 1);
        p.click(Messages_Dialog::kEditId); // a deleted component: nothing
        p.click(Messages_Dialog::kPrintId);
        p.click(Messages_Dialog::kPrinterSetupId);
        p.click(Messages_Dialog::kDoneId);
    });
    EXPECT_EQ(run_usage(usage_lines({id, 999})), IDOK);
    // Two clicks on Edit leave one entry, since no component has the id 999.
    EXPECT_EQ(program.edited, std::vector<std::string>{"Budget"});
    // A print job writes the heading style, the caption, the body style and then one line per
    // message. The setup entry comes last because its button is clicked after printing.
    EXPECT_EQ(printer.printed, (std::vector<std::string>{"<heading>", "Usage", "<body>",
                                                         "used by " + std::to_string(id),
                                                         "used by 999", "<setup>"}));
}

TEST_F(Messages, empty_lists_missing_lists_and_missing_printers) {
    driver.script(Messages_Dialog::kMessagesId, [this](Dialog_Player& p) {
        EXPECT_FALSE(p.dialog().button(Messages_Dialog::kEditId)->IsWindowEnabled());
        // Print is clicked three times: without a printer it gives a message, with the options
        // declined it does nothing, and with both in order it prints. Only the third click reaches
        // the log.
        printer.has_printer = false;
        p.expect_message("No printer available.", IDOK);
        p.click(Messages_Dialog::kPrintId);
        printer.has_printer = true;
        printer.options_ok = false;
        p.click(Messages_Dialog::kPrintId);
        printer.options_ok = true;
        p.click(Messages_Dialog::kPrintId);
        p.click(Messages_Dialog::kDoneId);
    });
    EXPECT_EQ(run_usage(usage_lines({})), IDOK);
    // An empty list still prints its heading; no lines follow the body style.
    EXPECT_EQ(printer.printed, (std::vector<std::string>{"<heading>", "Usage", "<body>"}));

    driver.expect_message("Out of memory.", IDOK);
    // The dialog has already ended when the script gets its turn, so the script only confirms
    // that.
    driver.script(Messages_Dialog::kMessagesId,
                  [](Dialog_Player& p) { EXPECT_TRUE(p.dialog().IsEnded()); });
    EXPECT_EQ(run_usage(nullptr), IDCANCEL);
}

TEST_F(Messages, results_lines_carry_line_numbers_blanks_and_texts) {
    W_TList<Qx_Import_Msg> results(true);
    // The last argument is the line number shown in front of the text. Code 3 has a text of its
    // own, so "Note Pool" does not appear in the line.
    results.append(new Qx_Import_Msg(3, "Note Pool", 1, 7));
    // Neither the code nor the message has a text here, which leaves just the number, the colon
    // and blanks.
    results.append(new Qx_Import_Msg(99, nullptr, 1, 12));
    // Nine digits check that a long line number is neither cut nor run into the text.
    results.append(new Qx_Import_Msg(3, nullptr, 1, 123456789));
    // A code without a text that carries its own (a database read that stopped).
    results.append(new Qx_Import_Msg(0, "Table MSP_TASKS: column TASK_UID is missing.", 1, 5));
    driver.script(UI_Retrieve_Status_Dialog::kResourceId, [](Dialog_Player& p) {
        // Control 149 shows how many messages there are.
        EXPECT_EQ(p.dialog().GetDlgItemText(149), "4");
        const TListBox* list = p.dialog().list_box(111);
        ASSERT_EQ(list->GetCount(), 4);
        // regex_match has to match the whole line, so nothing may follow the text, while " +"
        // leaves the width of the padding open.
        EXPECT_TRUE(std::regex_match(list->GetString(0),
                                     std::regex("7: +Unable to open the input file\\.")));
        EXPECT_TRUE(std::regex_match(list->GetString(1), std::regex("12: +")));
        EXPECT_TRUE(std::regex_match(list->GetString(2),
                                     std::regex("123456789: +Unable to open the input file\\.")));
        EXPECT_TRUE(std::regex_match(
            list->GetString(3), std::regex("5: +Table MSP_TASKS: column TASK_UID is missing\\.")));
        p.click(UI_Retrieve_Status_Dialog::kPrintId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Retrieve_Status>(results, nullptr)), IDOK);
    // Seven entries are heading style, title, body style and four messages, so the title is at
    // index 1 and the first message at index 3.
    ASSERT_EQ(printer.printed.size(), 7U);
    EXPECT_EQ(printer.printed[1], "Results of Retrieve-from-Text");
    EXPECT_EQ(printer.printed[3].substr(0, 2), "7:");
}

// A program without editors or a printer, or no program strategy at all: the buttons that
// would reach them are greyed, in the messages and in the results dialog.
TEST_F(Messages, services_the_program_lacks_are_greyed) {
    W_TList<Qx_Import_Msg> results(true);
    results.append(new Qx_Import_Msg(3, "Note Pool", 1, 7));
    for (const bool has_program : {true, false}) {
        Recording_Support bare;
        // The null is set after bare has been constructed, so the second pass runs with no
        // strategy at all.
        if (!has_program) {
            set_specific_support(nullptr);
        }
        const auto greyed = [](Dialog_Player& p, std::initializer_list<int> ids) {
            for (int id : ids) {
                EXPECT_FALSE(p.dialog().button(id)->IsWindowEnabled()) << id;
            }
            // Done is clicked here as well, or the dialog under test would not be closed by its
            // script.
            p.click(Messages_Dialog::kDoneId);
        };
        // Capturing by reference is fine because the script is played by run_usage in the same
        // pass, while greyed still exists.
        driver.script(Messages_Dialog::kMessagesId, [&](Dialog_Player& p) {
            greyed(p, {Messages_Dialog::kEditId, Messages_Dialog::kPrintId,
                       Messages_Dialog::kPrinterSetupId});
        });
        EXPECT_EQ(run_usage(usage_lines({1})), IDOK);
        driver.script(UI_Retrieve_Status_Dialog::kResourceId, [&](Dialog_Player& p) {
            for (int id : {UI_Retrieve_Status_Dialog::kPrintId,
                           UI_Retrieve_Status_Dialog::kPrinterSetupId}) {
                EXPECT_FALSE(p.dialog().button(id)->IsWindowEnabled()) << id;
            }
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<Retrieve_Status>(results, nullptr)), IDOK);
    }
    // The fixture's own program and printer must not have been reached in either pass.
    EXPECT_TRUE(program.edited.empty());
    EXPECT_TRUE(printer.printed.empty());
}

} // namespace

namespace {

// A scenario's name longer than the list is wide is shown whole: its line is not cut or
// shortened, and the list scrolls across to its end.
TEST_F(Messages, a_usage_line_longer_than_the_list_scrolls_to_its_end) {
    const std::string line = "Appears in scenario 'Receive, inspect, store and issue the parts "
                             "of the cabinet to the assembly line, second shift, night crew'";
    // The list is built by hand because usage_lines can only make its short fixed text.
    auto list = std::make_unique<W_TList<Qx_Message>>(true);
    list->append(make_message(1, line.c_str()).release());
    driver.script(Messages_Dialog::kMessagesId, [&line](Dialog_Player& p) {
        QWidget* window = p.dialog().widget();
        // The sizes below mean something only once the window is shown and its layout events have
        // been processed.
        window->show();
        QApplication::processEvents();
        auto* view = qobject_cast<QListWidget*>(p.dialog().list_box(111)->widget());
        ASSERT_NE(view, nullptr);
        const int text = view->fontMetrics().horizontalAdvance(QString::fromLatin1(line.c_str()));
        // If the text fitted into the list, the checks below would pass without showing anything,
        // so this stops the script first.
        ASSERT_GT(text, view->viewport()->width()) << "the line must be wider than the list";
        EXPECT_EQ(view->item(0)->text().toStdString(), line);
        EXPECT_GE(view->visualItemRect(view->item(0)).width(), text) << "the line is cut";
        EXPECT_TRUE(view->horizontalScrollBar()->isVisible());
        // The largest scroll offset plus the visible width is the rightmost point that can be
        // reached. With a text of 700 pixels and a view of 400, the offset must go up to at least
        // 300.
        EXPECT_GE(view->horizontalScrollBar()->maximum() + view->viewport()->width(), text);
        window->hide();
        p.click(Messages_Dialog::kDoneId);
    });
    EXPECT_EQ(run_usage(std::move(list)), IDOK);
}

} // namespace
