/*
 * Plays scripted users through the analysis options dialog and the distribution dialogs it opens,
 * then checks the cost record inside the program-wide user options. A test first queues a script
 * for each dialog by resource id and then runs the main dialog; a nested dialog's script plays
 * while the main script is inside the click that opens it. The dialog edits a working copy, which
 * reaches the record on OK. The fixture saves the user options before a test and restores them
 * afterwards.
 */
#include "options/ui/ABC_Cost_Opts_Dialog.h"

#include "costing/ui/Cost_Distribution_Dialogs.h"
#include "costing/ui/Cost_Entry_Dialogs.h"
#include "options/Options_File.h"
#include "options/UI3_ABC_Cost_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Ui_Helpers.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using D = ABC_Cost_Opts_Dialog;
using O = UI3_ABC_Cost_Options;

// These must match the field ids in Exp_Dialog, which the script types into by number.
constexpr int lambda_id = 799;
constexpr int minimum_id = 779;
constexpr int maximum_id = 785;

class Analysis_Options : public ::testing::Test {
protected:
    void SetUp() override {
        // The options are shared by the whole program, so the full record is copied before the
        // cost part alone is reset to its defaults.
        saved = user_options();
        record() = O();
    }
    void TearDown() override {
        user_options() = saved;
        // Runs before the loop, so that failures it reports through the callback are still listed.
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    static O& record() { return user_options().cost_options(); }
    static bool checked(Dialog_Player& p, int id) {
        return p.dialog().button(id)->GetCheck() == BF_CHECKED;
    }
    static std::string text(Dialog_Player& p, int id) { return p.dialog().GetDlgItemText(id); }
    // The dialog is gone when this returns, so tests look at its controls inside the script and at
    // the record afterwards.
    int run() { return run_and_delete_dialog(std::make_unique<D>(nullptr)); }

    UI3_User_Options saved;
    std::vector<std::string> failures;
    // The callback writes to failures, so the driver is declared after that vector and is
    // destroyed before it.
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

TEST_F(Analysis_Options, fresh_record_opens_constant_and_default_classes) {
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Analysis Options");
        for (const int id : {D::kTimeKindId, D::kCostKindId, D::kValueKindId}) {
            EXPECT_EQ(p.dialog().combo_box(id)->GetSelIndex(), O::constant) << id;
            EXPECT_EQ(p.dialog().combo_box(id)->GetString(5), "Uniform") << id;
        }
        for (const int id : {D::kTimeSummaryId, D::kCostSummaryId, D::kValueSummaryId}) {
            EXPECT_EQ(text(p, id), " value: 0") << id;
        }
        EXPECT_TRUE(checked(p, D::kPrimaryId));
        EXPECT_TRUE(checked(p, D::kValueAddingId));
        EXPECT_TRUE(checked(p, D::kDiscretionaryId));
        // Fits the dialog to its contents before the picture is taken.
        p.dialog().widget()->adjustSize();
        EXPECT_TRUE(p.dialog().widget()->grab().save("analysis_options.png"));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
}

// The summary follows the kind selected, from the working parameters, without Set; OK stores
// the kind with the parameters it already had.
TEST_F(Analysis_Options, kinds_switched_without_set) {
    // The three numbers are in the order time, value, cost: the 7 in third place turns up in the
    // cost summary, and the 2 in second place in the value summary.
    record().normal_mean = {4.5, 0.0, 0.0};
    record().normal_std_dev = {1.25, 0.0, 0.0};
    record().triangle_mode = {0.0, 0.0, 7.0};
    record().uniform_lower = {0.0, 2.0, 0.0};
    record().uniform_upper = {0.0, 1000000.0, 0.0};
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select_combo(D::kTimeKindId, O::normal);
        EXPECT_EQ(text(p, D::kTimeSummaryId), " mean: 4.5 std dev: 1.25 min: 0 max: 0");
        p.select_combo(D::kCostKindId, O::triangle);
        EXPECT_EQ(text(p, D::kCostSummaryId), " mode: 7 ll: 0 ul: 0");
        p.select_combo(D::kValueKindId, O::uniform);
        // Numbers are shown with six significant digits, so 1000000 appears as 1e+06.
        EXPECT_EQ(text(p, D::kValueSummaryId), " ll: 2 ul: 1e+06");
        p.select_combo(D::kValueKindId, O::discrete);
        EXPECT_EQ(text(p, D::kValueSummaryId), " See 'Set Value' ");
        // A detour through another kind. Going back to normal must find the mean and deviation
        // still there, as the stored 4.5 and 1.25 confirm.
        p.select_combo(D::kTimeKindId, O::exponential);
        EXPECT_EQ(text(p, D::kTimeSummaryId), " lambda: 0 min: 0 max: 0");
        p.select_combo(D::kTimeKindId, O::normal);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(record().time_function, O::normal);
    EXPECT_EQ(record().cost_function, O::triangle);
    EXPECT_EQ(record().value_function, O::discrete);
    EXPECT_EQ(record().normal_mean.time, 4.5);
    EXPECT_EQ(record().normal_std_dev.time, 1.25);
}

TEST_F(Analysis_Options, parameters_then_ok_or_cancel) {
    for (const int end : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(end == IDOK ? "OK" : "Cancel");
        // Queued before the main dialog's script although its dialog opens second: scripts are
        // matched by resource id, not by the order of queuing.
        driver.script(Exp_Dialog::kResourceId, [](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetCaption(), " Time Distribution Arguments");
            p.type(lambda_id, "0.5");
            p.type(minimum_id, "1");
            p.type(maximum_id, "9");
            p.click(IDOK);
        });
        driver.script(D::kResourceId, [end](Dialog_Player& p) {
            p.select_combo(D::kTimeKindId, O::exponential);
            p.click(D::kSetTimeId);
            EXPECT_EQ(text(p, D::kTimeSummaryId), " lambda: 0.5 min: 1 max: 9");
            p.click(D::kPriorityUnknownId);
            p.click(D::kNonValueAddingId);
            p.click(D::kDiscretionUnknownId);
            p.click(end);
        });
        EXPECT_EQ(run(), end);
    }
    // The OK pass comes last, so these values are the ones it stored.
    EXPECT_EQ(record().time_function, O::exponential);
    EXPECT_EQ(record().exp_lambda.time, 0.5);
    EXPECT_EQ(record().exp_minimum.time, 1.0);
    EXPECT_EQ(record().exp_maximum.time, 9.0);
    // Setting the time arguments leaves the cost part of the same parameter alone.
    EXPECT_EQ(record().exp_lambda.cost, 0.0);
    EXPECT_EQ(record().process_priority, D::unknown_class);
    EXPECT_EQ(record().process_value_class, 3);
    EXPECT_EQ(record().process_discretion, D::unknown_class);

    // Opening the dialog again shows that the summary and the buttons are filled from the stored
    // record.
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(text(p, D::kTimeSummaryId), " lambda: 0.5 min: 1 max: 9");
        EXPECT_TRUE(checked(p, D::kPriorityUnknownId));
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
}

// A discrete value of 0 is a value: the working copy and the OK keep it, whether or not the
// values were edited (the values dialog itself lists only the positive ones).
TEST_F(Analysis_Options, discrete_zero_is_kept) {
    record().cost_discrete_values = {0.0, 3.0};
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select_combo(D::kCostKindId, O::discrete);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(record().cost_discrete_values, (std::vector<double>{0.0, 3.0}));

    // The second run goes through the values dialog, which does not list the 0. Adding 5 to {0, 3}
    // must give three values, with the 0 still among them once.
    driver.script(Discrete_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), " Cost Distribution Arguments");
        p.type(Discrete_Dialog::kValueId, "5");
        p.click(Discrete_Dialog::kCreateId);
        p.click(IDOK);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        // The kind was stored as discrete by the first run, so the summary already points to the
        // button.
        EXPECT_EQ(text(p, D::kCostSummaryId), " See 'Set Cost' ");
        p.click(D::kSetCostId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(record().cost_function, O::discrete);
    const std::vector<double>& values = record().cost_discrete_values;
    EXPECT_EQ(values.size(), 3U);
    // Counted and not compared as a list, so the test does not depend on where the 0 ends up.
    EXPECT_EQ(std::count(values.begin(), values.end(), 0.0), 1);
    EXPECT_EQ(std::count(values.begin(), values.end(), 5.0), 1);
    EXPECT_TRUE(record().time_discrete_values.empty());
}

TEST_F(Analysis_Options, constant_caption_and_unknown_codes_shown) {
    // 3 is no known priority and 0 no known value class, so both show as unknown, and OK replaces
    // them with unknown_class. The 5 has a button of its own, non-discretionary, and is stored
    // unchanged. The same number can differ by field: 3 is a valid value class, the one for
    // non-value-adding.
    record().process_priority = 3;
    record().process_value_class = 0;
    record().process_discretion = 5;
    driver.script(Constant_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), " Value Constant");
        p.type(582, "12");
        p.click(IDOK);
    });
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_TRUE(checked(p, D::kPriorityUnknownId));
        EXPECT_TRUE(checked(p, D::kValueUnknownId));
        EXPECT_TRUE(checked(p, D::kNonDiscretionaryId));
        p.click(D::kSetValueId);
        // The summary changes as soon as the nested dialog closes, before the main dialog's OK.
        EXPECT_EQ(text(p, D::kValueSummaryId), " value: 12");
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDOK);
    EXPECT_EQ(record().constant_value.value, 12.0);
    EXPECT_EQ(record().process_priority, D::unknown_class);
    EXPECT_EQ(record().process_value_class, D::unknown_class);
    EXPECT_EQ(record().process_discretion, 5);
}

} // namespace
