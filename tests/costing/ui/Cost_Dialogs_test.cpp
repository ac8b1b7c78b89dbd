/*
 * Runs the costing option, report, summary and message dialogs from scripts and checks what they
 * show and what they hand back. A test builds a small project in memory, registers a script under
 * a dialog's resource id, and then runs the dialog; the script plays inside that run, so scripts
 * and expected message boxes have to be registered beforehand. Complaints from the driver are
 * collected in a list, which the fixture turns into test failures at the end. The last test goes
 * through the whole analysis command, from the options to the stored totals and the CSV file.
 */
#include "costing/ui/Cost_Result_Dialogs.h"
#include "costing/ui/UI_Cost_Analysis_Host.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Property_Use.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/costing/Cost_Report_Fixture.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A missing list box gives an empty result, the same as a list without lines, so a wrong id shows
// up as a failed comparison and not as a null access.
std::vector<std::string> lines_of(const TDialog& dialog, int id) {
    std::vector<std::string> lines;
    if (const TListBox* list = dialog.list_box(id)) {
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
        }
    }
    return lines;
}

class Cost_Dialogs : public ::testing::Test {
protected:
    // A fatal failure here keeps the test body from running, which matters because the tests
    // dereference the project without checking it.
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_TRUE(project);
    }
    // check_done comes before the loop so that anything it reports through the driver's callback
    // is still turned into a failure.
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // Keeps a picture of the dialog as the test saw it.
    static void grab(TDialog& dialog, const std::string& name) {
        // Without a widget there is nothing to picture and the step is skipped. The result of the
        // save is dropped on purpose, so an image that can't be written does not fail the test.
        if (dialog.widget() != nullptr) {
            std::filesystem::create_directories("screenshots");
            (void)dialog.widget()->grab().save(
                QString::fromStdString("screenshots/" + name + ".png"));
        }
    }

    // Handed to make_idef3_memory_project in SetUp; the fixture never deletes it.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    // Must stay declared before the driver, whose callback writes to it: members are built in this
    // order and destroyed in reverse, so the list outlives the driver.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(Cost_Dialogs, OptionsRefuseBadCountsAndPassOnlyCheckedPaths) {
    std::string report;
    std::string csv;
    unsigned runs = 0;
    bool view = true;
    driver.script(ABC_Cost_Options::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Perform Analysis Options");
        EXPECT_EQ(d.GetDlgItemText(ABC_Cost_Options::kRunsId), "1") << "0 runs shows 1";
        EXPECT_EQ(d.button(ABC_Cost_Options::kViewId)->GetCheck(), BF_CHECKED);
        // Only the path is typed and its format box is left alone, so OK must not hand this path
        // over. The CSV path below has its box clicked and is handed over.
        p.type(ABC_Cost_Options::kReportPathId, "/tmp/not-checked.txt");
        p.click(ABC_Cost_Options::kCsvFormatId);
        p.type(ABC_Cost_Options::kCsvPathId, "/tmp/checked.csv");
        p.click(ABC_Cost_Options::kViewId);
        grab(d, "dialog_604");
        // Each refused text leaves the dialog open, so one run can try all four. Zero and blank
        // have their own messages, while the minus sign of -3 and the letter in 1e2 both count as
        // non-numeric characters.
        for (const char* refused : {"0", "", "-3", "1e2"}) {
            p.type(ABC_Cost_Options::kRunsId, refused);
            // The message has to be expected before the click, because the box opens while OK is
            // being handled.
            p.expect_message(std::string(refused).empty() ? "Value field cannot be empty."
                             : std::string(refused) == "0"
                                 ? "Value cannot be less than or equal to zero."
                                 : "A non-numeric character was found in the new value.",
                             IDOK);
            p.click(IDOK);
            EXPECT_FALSE(d.IsEnded()) << refused;
        }
        // A decimal point passes the check, and the run count then loses its fraction: 2.5 is
        // stored as 2.
        p.type(ABC_Cost_Options::kRunsId, "2.5");
        p.click(IDOK);
    });
    EXPECT_EQ(
        run_and_delete_dialog(std::make_unique<ABC_Cost_Options>(report, csv, runs, view, nullptr)),
        IDOK);
    // The dialog writes into the caller's four variables, so they can be read after it has been
    // deleted.
    EXPECT_EQ(report, "") << "Text Format unchecked";
    EXPECT_EQ(csv, "/tmp/checked.csv");
    EXPECT_EQ(runs, 2u);
    EXPECT_FALSE(view);
}

TEST_F(Cost_Dialogs, OptionsCancelStoresNothing) {
    std::string report = "kept";
    std::string csv;
    unsigned runs = 10;
    bool view = true;
    driver.script(ABC_Cost_Options::kResourceId, [](Dialog_Player& p) {
        // The format box and its path are both set, so there is a path and a new run count that
        // Cancel has to discard.
        p.click(ABC_Cost_Options::kReportFormatId);
        p.type(ABC_Cost_Options::kReportPathId, "/tmp/x.txt");
        p.type(ABC_Cost_Options::kRunsId, "4");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(
        run_and_delete_dialog(std::make_unique<ABC_Cost_Options>(report, csv, runs, view, nullptr)),
        IDCANCEL);
    EXPECT_EQ(report, "kept");
    EXPECT_EQ(runs, 10u);
}

// The report dialog over Main: A (process 1) decomposed into Sub; the widths are one unit
// per character, so the totals' values start 20 characters in.
TEST_F(Cost_Dialogs, AnalysisReportListsLabelsResultsAndTotals) {
    Flow_Builder top(*project, "Main");
    top.chain("Assemble Pack");
    Flow_Builder sub(*project, "Sub");
    sub.chain("X");
    // Hangs Sub under the use of Assemble. That is what makes the report list Sub and its X
    // between Assemble and Pack, each decomposition following its parent at once.
    sub.flow().set_parent_uob_use(&static_cast<Qx3_Uob_Use&>(top.at("Assemble")));
    edit_record(*project, top.at("Pack"), [](Qx3_Process_Data& r) {
        // The five places of each result differ, so a value shown in the wrong field is noticed.
        // Time goes to fields 778, 781, 784, 803 and 806 in that order, and cost starts at 779.
        r.calculated(quantity_time) = {1, 2, 3, 4, 5};
        r.calculated(quantity_cost) = {100000000, 12.5, 0, 0, 0};
        r.class_total(Qx3_Process_Data::total_secondary) = {7.25, 9};
    });
    driver.script(Cost_Rollup_Dialog::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Analysis Report");
        EXPECT_EQ(lines_of(d, Cost_Rollup_Dialog::kListId),
                  (std::vector<std::string>{"[Process Flow]  Main", "Assemble   [1.1]",
                                            "[Process Flow]  Sub", "X   [3.1]", "Pack   [2.1]"}));
        EXPECT_EQ(d.GetDlgItemText(Cost_Rollup_Dialog::kLabelId), "[Process Flow]  Main");
        // Rows count from 0, so 4 is Pack, the only element given results here. Selecting it has
        // to refresh the label, the result fields and the totals together.
        p.select(Cost_Rollup_Dialog::kListId, 4);
        EXPECT_EQ(d.GetDlgItemText(Cost_Rollup_Dialog::kLabelId), "Pack   [2.1]");
        EXPECT_EQ(d.GetDlgItemText(778), "1.000000");
        EXPECT_EQ(d.GetDlgItemText(781), "2.000000");
        EXPECT_EQ(d.GetDlgItemText(784), "3.000000");
        EXPECT_EQ(d.GetDlgItemText(803), "4.000000");
        EXPECT_EQ(d.GetDlgItemText(806), "5.000000");
        EXPECT_EQ(d.GetDlgItemText(779), "100000000.000000") << "shown whole";
        EXPECT_EQ(d.GetDlgItemText(782), "12.500000");
        const auto totals = lines_of(d, Cost_Rollup_Dialog::kTotalsId);
        // The checks below index up to 11, so a shorter list has to stop here. The assertion
        // leaves only this script, not the surrounding test.
        ASSERT_EQ(totals.size(), 12u);
        // "Primary (Min):" has 14 characters and gets 6 blanks to reach column 20, while
        // "Secondary (Min):" has 16 and gets 4. "Non-Discretionary (Max):" already has 24, so its
        // value follows directly.
        EXPECT_EQ(totals[0], "Primary (Min):      0.000000");
        EXPECT_EQ(totals[2], "Secondary (Min):    7.250000");
        EXPECT_EQ(totals[3], "Secondary (Max):    9.000000");
        EXPECT_EQ(totals[11], "Non-Discretionary (Max):0.000000")
            << "a label past the stop keeps no blank";
        grab(d, "dialog_605");
        p.click(123);
    });
    auto dialog = std::make_unique<Cost_Rollup_Dialog>(top.flow(), nullptr);
    // Giving every character code the width 1 makes the number of blanks in the totals
    // predictable. The table has to be set before the dialog runs, since the script reads the
    // lines during the run.
    std::array<std::int32_t, Char_Width_Table::code_count> unit{};
    unit.fill(1);
    Char_Width_Table widths;
    widths.set_widths(unit);
    dialog->set_char_widths(widths);
    EXPECT_EQ(run_and_delete_dialog(std::move(dialog)), 123);
}

TEST_F(Cost_Dialogs, AnalysisSummaryOfAUse) {
    Flow_Builder top(*project, "Main");
    top.chain("Assemble");
    auto& use = static_cast<Qx3_Uob_Use&>(top.at("Assemble"));
    // Fills only the last of the five value results, which is the one field 808 shows.
    edit_record(*project, use, [](Qx3_Process_Data& r) { r.calculated(quantity_value)[4] = 3; });
    driver.script(Cost_Summary_Dialog::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Analysis Summary");
        EXPECT_EQ(d.GetDlgItemText(Cost_Summary_Dialog::kLabelId), "Assemble   [1.1]");
        EXPECT_EQ(d.GetDlgItemText(808), "3.000000");
        grab(d, "dialog_614");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Cost_Summary_Dialog>(use, nullptr)), IDOK);
}

// The result dialogs only show: looking at elements that carry no cost data leaves them
// without, and the project unmodified.
TEST_F(Cost_Dialogs, ResultDialogsChangeNothing) {
    Flow_Builder top(*project, "Main");
    top.chain("Assemble Pack");
    auto& use = static_cast<Qx3_Uob_Use&>(top.at("Assemble"));
    // Building the flow counts as setup, so the flag is cleared here; whatever sets it afterwards
    // comes from the dialogs.
    project->set_project_modified(false);
    driver.script(Cost_Rollup_Dialog::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        // Row 0 is the flow itself; rows 1 and 2 are Assemble and Pack, neither of which has a
        // cost record. Selecting them makes the dialog look for one.
        for (int row = 1; row < 3; ++row) {
            p.select(Cost_Rollup_Dialog::kListId, row);
            EXPECT_EQ(d.GetDlgItemText(Cost_Rollup_Dialog::kLabelId),
                      lines_of(d, Cost_Rollup_Dialog::kListId)[static_cast<std::size_t>(row)])
                << "a row without cost data still shows its defaults";
        }
        p.click(Cost_Rollup_Dialog::kDoneId);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Cost_Rollup_Dialog>(top.flow(), nullptr)),
              Cost_Rollup_Dialog::kDoneId);
    driver.script(Cost_Summary_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_FALSE(p.dialog().GetDlgItemText(803).empty());
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Cost_Summary_Dialog>(use, nullptr)), IDOK);

    EXPECT_FALSE(project->is_project_modified());
    Qx_Component* const elements[] = {&top.flow(), &top.at("Assemble"), &top.at("Pack")};
    // Checked apart from the modified flag, since a record created just for display could be left
    // on an element without the flag being set.
    for (Qx_Component* element : elements) {
        EXPECT_EQ(Qx3_ABC_Data::property_mixin_of(element)->find_use(Qx3_ABC_Data::property_name),
                  nullptr)
            << element->name_text();
    }
}

TEST_F(Cost_Dialogs, CostingMessagesNameTheirComponents) {
    Flow_Builder top(*project, "Main");
    top.chain("A");
    W_TList<Qx_Message> messages(true);
    // The codes are out of order on purpose: the lines have to come in the order of the list, not
    // of the codes. Code 1 speaks of a process and so gets the id of A, while the others carry the
    // id of the flow.
    const std::int32_t codes[] = {2, 0, 1, 3, 7};
    for (std::int32_t code : codes) {
        auto* m = new Qx_Message;
        m->component_id = code == 1 ? top.at("A").id() : top.flow().id();
        m->number = code;
        messages.append(m);
    }
    driver.script(Messages_Dialog::kMessagesId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Costing Error Messages");
        const auto lines = lines_of(d, Messages_Dialog::kListId);
        ASSERT_EQ(lines.size(), 5u);
        EXPECT_EQ(lines[0], "Main:  The computed cost and/or time of this diagram was zero.");
        // rfind with position 0 tests for a prefix, so only the start of the long messages is
        // fixed here.
        EXPECT_EQ(lines[1].rfind("Main:  Cyclic Decomposition:  A decomposition", 0), 0u);
        EXPECT_EQ(lines[2], "A:  The computed cost and/or time of this process was zero.");
        EXPECT_EQ(lines[3].rfind("Main:  This diagram contains a Fan-Out junction", 0), 0u);
        EXPECT_EQ(lines[4], "Main:  ") << "an unknown code adds nothing";
        grab(d, "dialog_289_costing");
        p.click(123);
    });
    UI_Cost_Analysis_Host host(nullptr);
    host.show_costing_messages(messages, top.flow());
}

// The command as a window runs it: the options, the passes and the
// success box with view off.
TEST_F(Cost_Dialogs, PerformAnalysisThroughTheDialogs) {
    Flow_Builder top(*project, "Main");
    top.chain("A B");
    // The last two arguments are time and cost. The run count of 3 does not change constants, so
    // the flow's cost must be 2 + 4 = 6.
    set_constant(*project, top.at("A"), 1, 2);
    set_constant(*project, top.at("B"), 3, 4);
    Scratch_Dir scratch;
    const std::string csv = scratch.file("run.csv");
    driver.script(ABC_Cost_Options::kResourceId, [&csv](Dialog_Player& p) {
        p.click(ABC_Cost_Options::kCsvFormatId);
        p.type(ABC_Cost_Options::kCsvPathId, csv.c_str());
        p.type(ABC_Cost_Options::kRunsId, "3");
        p.click(ABC_Cost_Options::kViewId);
        p.click(IDOK);
    });
    // Registered before the command starts, because perform_cost_analysis goes through the
    // options, the passes and this box in a single call.
    driver.expect_message("The abc cost analysis was a success.  No errors reported.", IDOK);
    perform_cost_analysis(top.flow(), static_cast<TWindow*>(nullptr));
    EXPECT_EQ(record_of(top.flow())->calculated(quantity_cost)[1], 6);
    EXPECT_EQ(read_file_bytes(csv).rfind("Simulation times, 3\n", 0), 0u);
}

} // namespace
