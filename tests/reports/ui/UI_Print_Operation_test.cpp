/*
 * Prints through a recorder in place of a real device and checks what reaches it, what the parent
 * window does meanwhile and which messages appear. A test begins a document on a W_Printer, whose
 * job maker hands out a job that forwards to the recorder; text then goes through a formatter, and
 * ending the document enables the parent again. The recorder belongs to the test's own printer
 * object, so its pages, name and end count can be read once the job is gone. The last test takes
 * the same path through the message print service.
 */
#include "reports/ui/UI_Print_Operation.h"

#include "options/UI3_User_Options.h"
#include "options/UI_Print_Text_Options.h"
#include "platform/gdi/Print_Job.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TWindow.h"
#include "platform/ui/Win_Defs.h"
#include "reports/UI_Print_Formatter.h"
#include "reports/W_Printer.h"
#include "reports/ui/UI_Message_Print_Service.h"
#include "reports/ui/UI_Printer_Setup.h"
#include "shell/UI_Job_Status.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A job on a recording printer that outlives it, so a test reads the pages after the
// operation has deleted its job.
class Borrowed_Job final : public gdi::Print_Job {
public:
    explicit Borrowed_Job(gdi::Recording_Printer& target) : target_(target) {}
    int start_doc(std::string_view name) override { return target_.start_doc(name); }
    int start_page() override {
        // The orientation is set on this job, not on the recorder, so it is handed over before the
        // page starts. Without this the recorder could not file the page under the orientation it
        // was turned to.
        target_.set_orientation(orientation());
        return target_.start_page();
    }
    int end_page() override { return target_.end_page(); }
    int end_doc() override { return target_.end_doc(); }
    gdi::Dc* dc() override { return target_.dc(); }

private:
    gdi::Recording_Printer& target_;
};

// The job maker captures this object and points into it, so an instance has to stay where it was
// built for as long as its printer can make jobs.
struct Test_Printer {
    W_Printer printer;
    gdi::Recording_Printer recorder;
    // Stays null until the job maker has run, so a null here shows that no job was even asked for.
    gdi::Recording_Printer* last = nullptr;

    // With false the printer has no print data, which is the state that makes begin_document go to
    // the set-up first.
    explicit Test_Printer(bool with_data = true) {
        if (with_data) {
            printer.set_print_data(Print_Data{"rec", "Recorder", "", Printer_Mode{}});
        }
        printer.set_job_maker([this](const Print_Data&) {
            last = &recorder;
            return std::make_unique<Borrowed_Job>(recorder);
        });
    }
};

constexpr const char* kCannotPrint = "Nothing was printed: the printer could not be started.\n"
                                     "Choose the PDF printer and a file it can write with "
                                     "Printer Setup.";

// The driver's callback writes into failures, so that member is declared first: it is built before
// the driver and destroyed after it.
struct Scripted_Boxes {
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    ~Scripted_Boxes() {
        // Runs before the loop, because whatever it reports arrives through the callback in the
        // list that the loop reads.
        driver.check_done();
        for (const std::string& failure : failures) {
            ADD_FAILURE() << failure;
        }
    }
};

// No printer chosen yet: the set-up is offered first. Cancelled, nothing starts and nothing is
// said; chosen, the job runs on what was chosen.
TEST(UI_Print_Operation, printer_without_print_data_offers_the_set_up_first) {
    Scripted_Boxes boxes;
    TWindow parent(nullptr);
    ASSERT_TRUE(parent.Create());
    Test_Printer p(false);
    int set_ups = 0;
    std::optional<Print_Data> answer;
    // The runner reads answer by reference at each call, so one runner plays both parts: empty
    // means cancelled, and filled in later it means a printer was chosen.
    p.printer.set_setup_runner([&](TWindow*, const std::optional<Print_Data>&) {
        ++set_ups;
        return answer;
    });
    {
        UI_Print_Operation op;
        EXPECT_EQ(op.begin_document(&parent, p.printer), -1);
        EXPECT_TRUE(parent.IsWindowEnabled());
        EXPECT_EQ(op.job(), nullptr);
        EXPECT_EQ(op.job_status(), nullptr);
        EXPECT_EQ(p.last, nullptr);
    }
    answer = Print_Data{"rec", "Recorder", "", Printer_Mode{}};
    {
        UI_Print_Operation op;
        EXPECT_GT(op.begin_document(&parent, p.printer), 0);
        EXPECT_NE(p.last, nullptr);
    }
    // One set-up for each begin_document: the cancelled one left the printer without data, so the
    // second operation had to ask again.
    EXPECT_EQ(set_ups, 2);
    EXPECT_TRUE(boxes.driver.messages_shown().empty());
}

// A printer that cannot start its document ends the job at once and says so: a print never
// ends with nothing written and nothing said.
TEST(UI_Print_Operation, refused_document_ends_the_job_at_once_and_says_so) {
    Scripted_Boxes boxes;
    TWindow parent(nullptr);
    ASSERT_TRUE(parent.Create());
    Test_Printer p;
    p.recorder.fail_doc();
    UI_Print_Operation op;
    // Has to be set before begin_document, since the message is shown inside that call.
    boxes.driver.expect_message(kCannotPrint, IDOK);
    EXPECT_EQ(op.begin_document(&parent, p.printer), -1);
    // No end_document was called, so the refused start itself must leave the parent enabled and
    // the status window gone.
    EXPECT_TRUE(parent.IsWindowEnabled());
    EXPECT_EQ(op.job_status(), nullptr);
}

// Ending is repeatable: the first end_document enables the parent and ends the document, the
// second finds no job and leaves the recorder's count at 1.
TEST(UI_Print_Operation, job_disables_its_parent_and_ends_once) {
    TWindow parent(nullptr);
    ASSERT_TRUE(parent.Create());
    Test_Printer p;
    UI_Print_Operation op;
    ASSERT_GT(op.begin_document(&parent, p.printer), 0);
    EXPECT_FALSE(parent.IsWindowEnabled());
    ASSERT_NE(op.job_status(), nullptr);
    EXPECT_EQ(p.last->document_name(), "Kalvex:  ");
    EXPECT_NE(op.dc(), nullptr);
    op.end_document();
    EXPECT_TRUE(parent.IsWindowEnabled());
    op.end_document();
    EXPECT_EQ(p.last->documents_ended(), 1);
    // A stray call after the job: no flag, no error, continue.
    EXPECT_TRUE(UI_Print_Operation::print_abort_procedure(0));
    EXPECT_FALSE(UI_Print_Operation::print_abort_procedure(3));
}

TEST(UI_Print_Operation, stop_fails_the_next_page_and_the_formatter_aborts) {
    TWindow parent(nullptr);
    ASSERT_TRUE(parent.Create());
    Test_Printer p;
    UI3_User_Options options;
    UI_Print_Operation op;
    ASSERT_GT(op.begin_document(&parent, p.printer), 0);
    {
        // The formatter works on the operation's job by reference, so it lives in an inner scope
        // and is gone before end_document deletes that job.
        UI_Print_Formatter f(*op.job(), options, nullptr, &p.printer);
        f.write_text("first page", true);
        // These calls are static and get no operation, yet they see the flag set through op's
        // status window: the running job is reached through shared state.
        EXPECT_TRUE(UI_Print_Operation::print_abort_procedure(0));
        op.job_status()->abort = 1; // the Stop button
        EXPECT_TRUE(UI_Print_Operation::print_job_stopped());
        f.new_page();
        EXPECT_TRUE(f.is_aborted());
        f.write_text("never placed", true);
    }
    op.end_document();
    // Only the page begun before the stop is recorded; new_page got no second one, and the text
    // written after it went nowhere.
    EXPECT_EQ(p.last->pages().size(), 1u);
}

TEST(UI_Print_Operation, kit_form_pages_are_turned_through_the_job) {
    TWindow parent(nullptr);
    ASSERT_TRUE(parent.Create());
    Test_Printer p;
    UI3_User_Options options;
    options.print_text_options().inside_kit_form = true;
    UI_Print_Operation op;
    ASSERT_GT(op.begin_document(&parent, p.printer), 0);
    {
        UI_Print_Formatter f(*op.job(), options, nullptr, &p.printer);
        f.write_text("framed", true);
        f.new_page();
        // Switched off after new_page but before the next write, and the second page must still be
        // recorded as 1. The expected 2 and 1 are the Windows values for landscape and portrait.
        f.set_kit_form_on(false);
        f.write_text("plain", true);
    }
    op.end_document();
    EXPECT_EQ(p.last->page_orientations(), (std::vector<int>{2, 1}));
}

TEST(UI_Message_Print_Service, prints_lines_and_sets_up_the_printer) {
    TWindow parent(nullptr);
    ASSERT_TRUE(parent.Create());
    Test_Printer p;
    UI3_User_Options options;
    options.print_text_options().header_text = "";
    options.print_text_options().footer_text = "";
    UI_Message_Print_Service service(p.printer, options);
    EXPECT_TRUE(service.ask_print_options(&parent));
    {
        // The returned object stands for the whole job: while it lives the parent is disabled, and
        // its destruction at the end of this block ends the document and enables the parent.
        std::unique_ptr<Message_Print_Job> job = service.start_job(&parent);
        ASSERT_TRUE(job);
        EXPECT_FALSE(parent.IsWindowEnabled());
        job->formatter().use_section_heading_style();
        job->formatter().write_text("Messages");
        job->formatter().use_body_style();
        job->formatter().write_text("one");
    }
    EXPECT_TRUE(parent.IsWindowEnabled());
    ASSERT_EQ(p.last->pages().size(), 1u);
    EXPECT_EQ(p.last->documents_ended(), 1);

    // What the runner returns becomes the printer's data, so the landscape mode and the port can
    // be read back from the printer afterwards.
    p.printer.set_setup_runner([](TWindow*, const std::optional<Print_Data>&) {
        return std::optional<Print_Data>(
            Print_Data{"pdf", "PDF", "/tmp/x.pdf", Printer_Mode{0, gdi::DMORIENT_LANDSCAPE}});
    });
    service.printer_setup(&parent);
    EXPECT_EQ(p.printer.orientation(), gdi::DMORIENT_LANDSCAPE);
    p.printer.set_setup_runner(
        [](TWindow*, const std::optional<Print_Data>&) { return std::optional<Print_Data>(); });
    service.printer_setup(&parent);
    EXPECT_EQ(p.printer.print_data()->port, "/tmp/x.pdf"); // cancelled: unchanged

    Test_Printer none(false);
    none.printer.set_setup_runner(
        [](TWindow*, const std::optional<Print_Data>&) { return std::optional<Print_Data>(); });
    UI_Message_Print_Service without(none.printer, options);
    // With no print data and a cancelled set-up there is no job, so callers have to test the
    // result for null.
    EXPECT_EQ(without.start_job(&parent), nullptr);
}

} // namespace
