/*
 * Runs the verification dialogs without a user. A test first queues what the scripted driver shall
 * do in a dialog, then calls the code that opens it, and afterwards looks at the results window,
 * the printed lines or the stored choice. Verification goes through verify_simulation_model, and
 * open_verification_results gives the window it left, or null when there is none. Each test also
 * checks that the project is not marked modified, so the set-up clears that mark last.
 */
#include "simulation/ui/Sim_Verification_Dialogs.h"

#include "shell/Message_Print_Service.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Validator.h"

#include "tests/shell/Recording_Support.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"
#include <algorithm>

namespace {

using namespace sim_dialog_test;

constexpr const char* no_station = "This process does not have a queue or location assigned.";
constexpr const char* nothing_checked =
    "At least one option must be selected to perform the validation.";
// The box ids are not one run of numbers, so the tests loop over this list. Each box starts
// checked, and a click therefore clears it.
constexpr std::array<int, 8> all_boxes = {545, 546, 547, 548, 549, 550, 566, 952};
constexpr int stations_box = 545;
constexpr int aliases_box = 548;

class Print_Log : public Message_Print_Service {
public:
    // One object plays both roles: formatter() hands back the job itself, so style changes and
    // text land in one log in the order they were made. The log belongs to Print_Log, which must
    // outlive its jobs.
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
    bool ask_print_options(TWindow*) override { return true; }
    std::unique_ptr<Message_Print_Job> start_job(TWindow*) override {
        return std::make_unique<Job>(printed);
    }
    void printer_setup(TWindow*) override {}

    std::vector<std::string> printed;
};

class Verification : public Sim_Dialog_Test {
protected:
    void SetUp() override {
        Sim_Dialog_Test::SetUp();
        flow = &make_flow(fan_out, xor_type, {"Weld"});
        // Building the flow may mark the project; clearing the mark here lets a later check speak
        // of the verification alone.
        project->set_project_modified(false);
    }
    void TearDown() override {
        close_verification_results();
        Sim_Dialog_Test::TearDown();
    }
    // The verification options keep only the given boxes checked, then OK.
    void check_only(std::vector<int> boxes) {
        // The list is captured by value because the script runs only when the dialog opens, after
        // this method has returned. With {545} the loop clicks the other seven boxes and leaves
        // 545 checked.
        driver.script(Sim_Validation_Dialog::kResourceId, [boxes](Dialog_Player& p) {
            for (int id : all_boxes) {
                EXPECT_TRUE(checked(p.dialog(), id)) << id;
                if (std::find(boxes.begin(), boxes.end(), id) == boxes.end()) {
                    p.click(id);
                }
            }
            p.click(IDOK);
        });
    }

    Branch_Flow* flow = nullptr;
    Print_Log printer;
    // Holds the address of printer, so it is declared after it and destroyed before it.
    Recording_Support program{&printer};
};

// With no box checked OK is refused and the dialog stays; Cancel runs nothing.
TEST_F(Verification, NoCheckIsRefusedAndCancelRunsNothing) {
    driver.script(Sim_Validation_Dialog::kResourceId, [](Dialog_Player& p) {
        for (int id : all_boxes) {
            p.click(id);
        }
        // The message has to be queued before the click on OK that raises it.
        p.expect_message(nothing_checked, IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        lay_out(p.dialog());
        grab(p.dialog(), "dialog_549");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(verify_simulation_model(nullptr, *flow->flow), 0);
    EXPECT_EQ(open_verification_results(), nullptr);
    EXPECT_FALSE(project->is_project_modified());
}

// The problems are listed as "<element>: <text>" in the order found; the list and its print
// stay as they were when the elements named are gone.
TEST_F(Verification, ResultsNameTheElementsAndKeepTheirLines) {
    check_only({stations_box});
    // The answer is 1 here with two problems and also 1 for the diagram without any, so it tells
    // that the checks ran, not how many problems they found.
    EXPECT_EQ(verify_simulation_model(nullptr, *flow->flow), 1);
    EXPECT_FALSE(project->is_project_modified());
    Sim_Valid_Msg_Dialog* results = open_verification_results();
    ASSERT_NE(results, nullptr);
    // The validator meets the flow's elements newest first.
    const std::vector<std::string> expected = {std::string("Weld: ") + no_station,
                                               std::string("Start: ") + no_station};
    EXPECT_EQ(results->GetCaption(), "Verification Results");
    EXPECT_EQ(lines_of(*results, Messages_Dialog::kListId), expected);
    EXPECT_EQ(results->list_box(Messages_Dialog::kListId)->GetSelIndex(), 0);
    EXPECT_FALSE(results->control(Messages_Dialog::kEditId)->IsWindowEnabled());
    EXPECT_FALSE(results->control(Messages_Dialog::kDeleteId)->IsWindowVisible());
    lay_out(*results);
    grab(*results, "dialog_289_verification_results");

    // The diagram and every element of it let go: the results read none of them again.
    flow = nullptr;
    flows.clear();
    results->EvCommand(Messages_Dialog::kPrintId, BN_CLICKED);
    // Two style marks, the caption and the two problem lines make five entries, in this order.
    std::vector<std::string> printed = {"<heading>", "Verification Results", "<body>"};
    printed.insert(printed.end(), expected.begin(), expected.end());
    EXPECT_EQ(printer.printed, printed);

    results->EvCommand(Messages_Dialog::kDoneId, BN_CLICKED);
    EXPECT_EQ(open_verification_results(), nullptr);
}

TEST_F(Verification, CleanDiagramAnswersNoProblems) {
    check_only({aliases_box});
    driver.expect_message("No problems detected.", IDOK);
    EXPECT_EQ(verify_simulation_model(nullptr, *flow->flow), 1);
    EXPECT_EQ(open_verification_results(), nullptr);
    EXPECT_FALSE(project->is_project_modified());
}

// The diagrams choice: the caller's choice is checked at start; OK stores the checked one.
TEST_F(Verification, ValidationOptionsStoreTheChoice) {
    using D = Sim_Validation_Options_Dialog;
    struct Case {
        const char* name;
        int preset;
        int click; // 0: none
        int closing;
        int expected;
    };
    const Case cases[] = {
        {"keep active only", D::kActiveOnlyId, 0, IDOK, D::kActiveOnlyId},
        {"choose decomps", D::kActiveOnlyId, D::kWithDecompsId, IDOK, D::kWithDecompsId},
        {"neither", D::kNoChoiceId, 0, IDOK, D::kNoChoiceId},
        {"cancel", D::kActiveOnlyId, D::kWithDecompsId, IDCANCEL, D::kActiveOnlyId},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh variable for each case; the dialog gets its address and writes to it on OK. In
        // the cancel case kWithDecompsId is clicked, yet kActiveOnlyId is still there afterwards.
        int choice = c.preset;
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            EXPECT_EQ(checked(p.dialog(), D::kActiveOnlyId), c.preset == D::kActiveOnlyId);
            if (c.click != 0) {
                p.click(c.click);
            }
            lay_out(p.dialog());
            grab(p.dialog(), "dialog_563");
            p.click(c.closing);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(nullptr, &choice)), c.closing);
        EXPECT_EQ(choice, c.expected);
    }
    EXPECT_FALSE(project->is_project_modified());
}

} // namespace
