/*
 * Checks the dialogs in which costs are entered: a list of discrete values, the cost of a process
 * or diagram, the cost of an object, and the cost of an object's use. They differ in when they
 * store: the value list changes its caller's values at once, even if it is cancelled, while the
 * process dialog holds back all edits, those of the dialogs it opens included, until its own OK.
 * The tests script each dialog, run it, and compare the record with what was expected. Scripts for
 * inner dialogs are registered before the outer one runs, because they open within that run.
 */
#include "costing/ui/Cost_Entry_Dialogs.h"

#include "costing/Qx3_Object_Data.h"
#include "costing/Qx3_Object_Use_Data.h"
#include "costing/Qx3_Process_Data.h"
#include "costing/ui/Cost_Distribution_Dialogs.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/support/User_Locale.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class Cost_Entry : public ::testing::Test {
protected:
    // Asks the driver for its final check first, so that anything it adds to the list is reported
    // too. Tests of the derived fixture are covered as well.
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    static void grab(TDialog& dialog, const std::string& name) {
        if (dialog.widget() != nullptr) {
            std::filesystem::create_directories("screenshots");
            (void)dialog.widget()->grab().save(
                QString::fromStdString("screenshots/" + name + ".png"));
        }
    }
    // A missing list box ends the loop before it starts and gives an empty result, so a wrong id
    // fails in the comparison.
    static std::vector<std::string> lines(TDialog& d, int id) {
        std::vector<std::string> result;
        TListBox* list = d.list_box(id);
        for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
            result.push_back(list->GetString(i));
        }
        return result;
    }
    // Does not check for a missing button; the id has to exist in the dialog.
    static bool checked(TDialog& d, int id) { return d.button(id)->GetCheck() == BF_CHECKED; }

    // Declared before the driver so that it exists as long as the driver's callback can write to
    // it.
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// One step on a value list: a line selected (-1: none) and a value created, or a delete.
TEST_F(Cost_Entry, DiscreteListOperations) {
    using D = Discrete_Dialog;
    const std::string duplicate = "A duplicate value exists in the current list.";
    const std::string not_positive = "Value cannot be less than or equal to zero.";
    const std::string non_numeric = "A non-numeric character was found in the new value.";
    const std::string none_selected = "No item selected.";
    // A null create text stands for pressing Delete. The list after the step is the caller's whole
    // vector, while the selection is counted in shown lines; the two differ once a value is
    // hidden.
    struct Case {
        const char* name;
        std::vector<double> start;
        int select;
        const char* create; // null: delete
        std::string message;
        std::vector<double> after;
        int selected_after;
    };
    std::vector<double> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    std::vector<double> eleven = ten;
    eleven.insert(eleven.begin() + 9, 9.5);
    const Case cases[] = {
        {"insert before the selection", {0.5, 1.5, 2.5}, 1, "1.0", "", {0.5, 1.0, 1.5, 2.5}, 1},
        {"duplicate", {0.5, 1.5, 2.5}, 1, "1.5", duplicate, {0.5, 1.5, 2.5}, 1},
        {"nothing selected inserts at the head", {0.5}, -1, "3", "", {3, 0.5}, 0},
        {"growth past ten", ten, 9, "9.5", "", eleven, 9},
        {"zero refused", {0.5}, 0, "0", not_positive, {0.5}, 0},
        {"minus refused", {0.5}, 0, "-1", non_numeric, {0.5}, 0},
        {"delete first", {0.5, 1.5, 2.5}, 0, nullptr, "", {1.5, 2.5}, 0},
        {"delete last", {0.5, 1.5, 2.5}, 2, nullptr, "", {0.5, 1.5}, 1},
        {"delete only", {0.5}, 0, nullptr, "", {}, -1},
        {"delete without a selection", {0.5}, -1, nullptr, none_selected, {0.5}, -1},
        // Values of 0 and below are not listed but keep their places.
        {"hidden zero kept by delete", {0.0, 2.0}, 0, nullptr, "", {0.0}, -1},
        {"hidden zero kept by create", {0.0, 2.0}, 0, "1", "", {0.0, 1.0, 2.0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values = c.start;
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "Pump Time Distribution Arguments");
            // Set through the list box itself, so that -1 can clear the selection.
            d.list_box(D::kListId)->SetSelIndex(c.select);
            if (!c.message.empty()) {
                p.expect_message(c.message, IDOK);
            }
            if (c.create != nullptr) {
                p.type(D::kValueId, c.create);
                p.click(D::kCreateId);
            } else {
                p.click(D::kDeleteId);
            }
            EXPECT_EQ(d.list_box(D::kListId)->GetSelIndex(), c.selected_after);
            std::vector<std::string> shown;
            for (const double v : c.after) {
                if (v > 0) {
                    shown.push_back(D::line_text(v));
                }
            }
            EXPECT_EQ(lines(d, D::kListId), shown);
            // Each case writes the same picture, so the one that remains is from the last case.
            grab(d, "dialog_612");
            p.click(IDCANCEL);
        });
        EXPECT_EQ(run_and_delete_dialog(
                      std::make_unique<D>(values, nullptr, "Pump Time Distribution Arguments")),
                  IDCANCEL);
        // Cancel does not undo what Create and Delete did.
        EXPECT_EQ(values, c.after);
    }
    EXPECT_EQ(D::line_text(0.5), "0.500000");
    EXPECT_EQ(D::line_text(123456789.25), "123456789.250000");
}

TEST_F(Cost_Entry, EnterCreatesOnlyFromTheValueEdit) {
    using D = Discrete_Dialog;
    std::vector<double> values = {2};
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.type(D::kValueId, "4");
        // The focus is still in the value edit after typing, so Enter acts as Create and the
        // dialog stays open. No line is selected, which puts 4 at the head, before 2.
        p.press_enter();
        EXPECT_FALSE(p.dialog().IsEnded());
        EXPECT_EQ(lines(p.dialog(), D::kListId),
                  (std::vector<std::string>{"4.000000", "2.000000"}));
        // With the focus elsewhere Enter presses the default button.
        p.dialog().FocusCtl(D::kListId);
        p.press_enter();
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(values, nullptr, "Values")), IDOK);
    EXPECT_EQ(values, (std::vector<double>{4, 2}));
}

// Adds a process record in which each quantity has another kind and each class has a set value, so
// that a mix-up between time, cost and value shows. The driver and the final check come from the
// base.
class Process_Cost : public Cost_Entry {
protected:
    Process_Cost() {
        record.set_kind(quantity_time, dist_normal);
        record.set_kind(quantity_cost, dist_constant);
        record.set_kind(quantity_value, dist_uniform);
        Qx3_Dist_Params& time = record.params(quantity_time);
        time.normal_mean = 10;
        time.normal_std_dev = 2.5;
        time.normal_minimum = 0;
        time.normal_maximum = 1000000;
        record.params(quantity_cost).constant = 12.5;
        record.params(quantity_value).uniform_lower = 1;
        record.params(quantity_value).uniform_upper = 3;
        // The kind of this quantity is uniform, so the list is dormant; it has to turn up once the
        // kind is switched to discrete.
        record.discrete_values(quantity_value) = {7};
        record.set_activity_level(Qx3_Process_Data::secondary);
        // Not one of the known classes, which the dialog has to show as unknown.
        record.set_value_class(9);
        record.set_discretion(Qx3_Process_Data::discretionary);
        // Taken last, after all the settings above, or the later comparison would fail against a
        // half-filled record.
        before = text_of(record);
    }
    // Comparing the written text covers everything the record writes out, without naming the
    // fields one by one.
    static std::string text_of(const Qx3_Process_Data& r) {
        std::ostringstream out;
        r.write_text(out);
        return out.str();
    }
    int run(const std::string& title = Process_Cost_Dialog::process_title) {
        return run_and_delete_dialog(
            std::make_unique<Process_Cost_Dialog>("Pump", record, nullptr, title));
    }
    Qx3_Process_Data record{77};
    std::string before;
};

TEST_F(Process_Cost, OpensWithKindsSummariesAndClasses) {
    using D = Process_Cost_Dialog;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Process Cost / Value");
        EXPECT_EQ(d.GetDlgItemText(D::kNameId), "Pump");
        TComboBox* time = d.combo_box(D::kTimeKindId);
        ASSERT_EQ(time->GetCount(), 6);
        EXPECT_EQ(time->GetString(1), "Discrete");
        EXPECT_EQ(time->GetString(5), "Uniform");
        // The kinds are listed alphabetically, with the constant at 0, the normal at 3 and the
        // uniform at 5. This index is what the select_combo calls in the tests below use.
        EXPECT_EQ(time->GetSelIndex(), 3);
        EXPECT_EQ(d.combo_box(D::kCostKindId)->GetSelIndex(), 0);
        EXPECT_EQ(d.combo_box(D::kValueKindId)->GetSelIndex(), 5);
        // The summaries use short number formatting, so the maximum of 1000000 reads 1e+06, unlike
        // the six decimals in the entry fields.
        EXPECT_EQ(d.GetDlgItemText(D::kTimeSummaryId), " mean: 10 std dev: 2.5 min: 0 max: 1e+06");
        EXPECT_EQ(d.GetDlgItemText(D::kCostSummaryId), " value: 12.5");
        EXPECT_EQ(d.GetDlgItemText(D::kValueSummaryId), " ll: 1 ul: 3");
        EXPECT_TRUE(checked(d, D::kSecondaryId));
        EXPECT_TRUE(checked(d, D::kValueUnknownId));
        EXPECT_TRUE(checked(d, D::kDiscretionaryId));
        grab(d, "dialog_600");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(), IDCANCEL);
}

TEST_F(Process_Cost, KindSummariesFollowTheChoiceAndCancelKeepsTheRecord) {
    using D = Process_Cost_Dialog;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        // Kinds other than the stored constant have no parameters yet and show zeros. The discrete
        // kind shows a hint to its button, as a list does not fit into the summary.
        const std::pair<int, const char*> shown[] = {
            {0, " value: 12.5"},
            {1, " See 'Set Cost' \n"},
            {2, " lambda: 0 min: 0 max: 0"},
            {4, " mode: 0 ll: 0 ul: 0"},
        };
        for (const auto& [kind, text] : shown) {
            p.select_combo(D::kCostKindId, kind);
            EXPECT_EQ(d.GetDlgItemText(D::kCostSummaryId), text) << kind;
        }
        p.select_combo(D::kTimeKindId, 1);
        EXPECT_EQ(d.GetDlgItemText(D::kTimeSummaryId), " See 'Set Duration' \n");
        p.click(D::kSetTimeId); // the discrete values of time
        // The button opens the dialog of the kind now selected, not of the stored one. The loop
        // above ended on 4, so the triangle opens.
        p.click(D::kSetCostId); // the triangle of cost
        p.click(D::kNonDiscretionaryId);
        p.click(IDCANCEL);
    });
    driver.script(Discrete_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Pump Time Distribution Arguments");
        p.type(Discrete_Dialog::kValueId, "5");
        // Create changes the list it was given at once, so the process dialog must have passed a
        // copy; otherwise the 5 would reach the record in spite of the final Cancel.
        p.click(Discrete_Dialog::kCreateId);
        p.click(IDOK);
    });
    driver.script(Triangle_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(797, "9");
        p.type(798, "1");
        p.type(796, "5");
        p.click(IDOK);
    });
    EXPECT_EQ(run(), IDCANCEL);
    // Kinds, lists, parameters and classes were all touched, and not one of them may show in the
    // written record.
    EXPECT_EQ(text_of(record), before);
}

TEST_F(Process_Cost, OkStoresKindsParametersListsAndClasses) {
    using D = Process_Cost_Dialog;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Diagram Cost / Value");
        p.click(D::kSetTimeId);
        // The summary is written anew when the inner dialog returns, before anything reaches the
        // record: the deviation went from 2.5 to 3.
        EXPECT_EQ(d.GetDlgItemText(D::kTimeSummaryId), " mean: 10 std dev: 3 min: 0 max: 1e+06");
        p.click(D::kSetCostId);
        p.select_combo(D::kValueKindId, 1);
        p.click(D::kSetValueId);
        p.click(D::kPrimaryId);
        p.click(D::kNonValueAddingId);
        p.click(D::kDiscretionUnknownId);
        p.click(IDOK);
    });
    driver.script(Normal_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Pump Time Distribution Arguments");
        p.type(794, "3");
        p.click(IDOK);
    });
    driver.script(Constant_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Pump Cost Constant");
        p.type(582, "0");
        p.click(IDOK);
    });
    driver.script(Discrete_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Pump Value Distribution Arguments");
        // The list stored beside the uniform parameters appears as soon as the kind is switched.
        EXPECT_EQ(lines(p.dialog(), Discrete_Dialog::kListId),
                  (std::vector<std::string>{"7.000000"}));
        p.type(Discrete_Dialog::kValueId, "8");
        p.click(Discrete_Dialog::kCreateId);
        // Cancelling the value list does not take back the created 8, so the outer OK stores 8 and
        // 7.
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(Process_Cost_Dialog::diagram_title), IDOK);
    EXPECT_EQ(record.params(quantity_time).normal_std_dev, 3);
    EXPECT_EQ(record.params(quantity_cost).constant, 0);
    EXPECT_EQ(record.kind(quantity_value), dist_discrete);
    EXPECT_EQ(record.discrete_values(quantity_value), (std::vector<double>{8, 7}));
    // Switching the kind to discrete leaves the uniform parameters as they were, so switching back
    // would find them again.
    EXPECT_EQ(record.params(quantity_value).uniform_upper, 3);
    EXPECT_EQ(record.activity_level(), Qx3_Process_Data::primary);
    EXPECT_EQ(record.value_class(), Qx3_Process_Data::non_value_adding);
    EXPECT_EQ(record.discretion(), Qx3_Process_Data::unknown_class);
}

TEST_F(Process_Cost, AnEmptyTitleKeepsTheResourceCaption) {
    driver.script(Process_Cost_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetCaption(), "Process Cost / Value");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(""), IDCANCEL);
}

TEST_F(Cost_Entry, ObjectCostStoresChangedValuesAndEndsAsCancelWithoutChange) {
    using D = Object_Cost_Dialog;
    struct Case {
        const char* name;
        const char* typed; // into 760; null: untouched
        int result;
        double consumed;
    };
    // The numbers are compared, not the texts: 123456789.50 equals the stored value, so OK ends as
    // Cancel. There is no check of the characters here, unlike in the distribution dialogs, so
    // "abc" is read as 0, and that counts as a change.
    const Case cases[] = {
        {"unchanged", nullptr, IDCANCEL, 123456789.5},
        {"same number written otherwise", "123456789.50", IDCANCEL, 123456789.5},
        {"changed", "2.25", IDOK, 2.25},
        {"text reads as zero", "abc", IDOK, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Qx3_Object_Data record(5);
        record.cost_per_unit_consumed = 123456789.5;
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "Object Cost / Value");
            EXPECT_EQ(d.GetDlgItemText(D::kNameId), "Valve");
            EXPECT_EQ(d.GetDlgItemText(D::kCostPerTimeId), "1.000000");
            EXPECT_EQ(d.GetDlgItemText(D::kCostPerUnitId), "123456789.500000");
            grab(d, "dialog_602");
            if (c.typed != nullptr) {
                p.type(D::kCostPerUnitId, c.typed);
            }
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>("Valve", record, nullptr)), c.result);
        EXPECT_EQ(record.cost_per_unit_consumed, c.consumed);
        // This field was never typed into and must keep its starting value of 1 in all cases.
        EXPECT_EQ(record.cost_per_unit_time, 1.0);
    }
}

// Under a user's locale with a decimal comma the dialogs show 2.5 as "2.500000" and take it back
// unchanged: a distribution's OK passes its check, an object's OK changes nothing, and a value
// list's line is the whole number.
TEST_F(Cost_Entry, ValuesRoundTripUnderEveryLocale) {
    for (const char* name : comma_locales) {
        KX_USE_LOCALE(user, name);
        SCOPED_TRACE(name);
        // The fraction is the point of the value: if writing or reading followed the user's
        // decimal comma, 2.5 could not come back unchanged.
        double constant = 2.5;
        driver.script(Constant_Dialog::kResourceId, [](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(582), "2.500000");
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<Constant_Dialog>(constant, nullptr, "C")),
                  IDOK);
        EXPECT_EQ(constant, 2.5);
        Qx3_Object_Data record(5);
        record.cost_per_unit_consumed = 2.5;
        driver.script(Object_Cost_Dialog::kResourceId, [](Dialog_Player& p) {
            EXPECT_EQ(p.dialog().GetDlgItemText(Object_Cost_Dialog::kCostPerUnitId), "2.500000");
            p.click(IDOK);
        });
        // Cancel is the proof here: had the text been read back as 2, the dialog would have seen a
        // change, stored it and ended with OK.
        EXPECT_EQ(
            run_and_delete_dialog(std::make_unique<Object_Cost_Dialog>("Valve", record, nullptr)),
            IDCANCEL);
        EXPECT_EQ(record.cost_per_unit_consumed, 2.5);
        EXPECT_EQ(Discrete_Dialog::line_text(2.5), "2.500000");
    }
}

TEST_F(Cost_Entry, ObjectUseCostShowsAndStoresRoleBasisAndCount) {
    using D = Object_Use_Cost_Dialog;
    struct Case {
        std::int32_t role;
        std::uint8_t basis;
        int shown_role; // 0: none checked
        int click_role;
        int click_basis;
        const char* count;
        std::int32_t role_after;
        std::uint8_t basis_after;
        std::int32_t count_after;
    };
    // Roles 0, 1 and 2 are input, control and output. Role 7 matches no button, so none is
    // checked, and pressing OK without a choice stores the mechanism. The count "x" is read as 0
    // and stored without a message.
    const Case cases[] = {
        {2, 0, D::kOutputId, D::kControlId, D::kPerActivationId, "12", 1, 1, 12},
        {7, 1, 0, 0, 0, "x", Qx3_Object_Use_Data::role_mechanism, 1, 0},
        {0, 0, D::kInputId, 0, 0, "3", 0, 0, 3},
    };
    for (const Case& c : cases) {
        Qx3_Object_Use_Data record(6);
        record.role = c.role;
        record.rate_basis = c.basis;
        record.count = 4;
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "Object-Occurrence Costing");
            EXPECT_EQ(d.GetDlgItemText(D::kCountId), "4");
            // A shown role of 0 equals none of the four ids, so for the unknown role this demands
            // that every button is off.
            for (const int id : {D::kInputId, D::kControlId, D::kOutputId, D::kMechanismId}) {
                EXPECT_EQ(checked(d, id), id == c.shown_role) << id;
            }
            EXPECT_EQ(checked(d, D::kPerActivationId), c.basis != 0);
            grab(d, "dialog_603");
            // Zero means no click, so these rows test what OK makes of the buttons just as the
            // dialog set them.
            if (c.click_role != 0) {
                p.click(c.click_role);
            }
            if (c.click_basis != 0) {
                p.click(c.click_basis);
            }
            p.type(D::kCountId, c.count);
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>("Valve", record, nullptr)), IDOK);
        EXPECT_EQ(record.role, c.role_after);
        EXPECT_EQ(record.rate_basis, c.basis_after);
        EXPECT_EQ(record.count, c.count_after);
    }
}

} // namespace
