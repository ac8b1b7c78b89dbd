/*
 * Plays scripted input into the set-up and breakdown dialogs and checks which fields a mode
 * enables, what OK refuses and what the record holds afterwards. The runs start from a_setup or
 * a_breakdown, whose distinct values tell a kept field from a rewritten one. A message has to be
 * announced to the player before the click that raises it, and a refused OK leaves the dialog
 * open, so those scripts end with Cancel. The percentage rule is also tested directly, without a
 * dialog.
 */
#include "simulation/ui/Sim_Setup_Dialogs.h"

#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Setup_Struct.h"
#include "simulation/ui/Sim_Rule_Dialogs.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"

namespace {

using namespace sim_dialog_test;

constexpr const char* ops_text = "The Ops Between value must be strictly greater than 1.";
constexpr const char* percentage_text =
    "Setup life left must be specified as a percentage between 0.0 and 99.9";
// The kind that makes an object count as a resource for the rule controls.
constexpr std::int32_t resource_kind = 8;

using Setup_Dialogs = Sim_Dialog_Test;

// The id must belong to a control of this dialog, because the result is used without a null check.
bool enabled(TDialog& d, int id) {
    return d.control(id)->IsWindowEnabled();
}

// The counts 3 and 4 are what the cases expect back when a mode leaves them alone; they differ, so
// a mix-up of the two fields would show.
Sim_Setup_Struct a_setup(std::int32_t mode) {
    Sim_Setup_Struct setup;
    setup.mode = mode;
    setup.operations_before = 3;
    setup.operations_between = 4;
    setup.setup_time = "10";
    setup.labor_rule = "Crew#1";
    setup.description = "Change tools";
    return setup;
}

// Each mode keeps or takes the operation counts; Number of Operations refuses a count
// between set-ups below 1.
TEST_F(Setup_Dialogs, SetupModesKeepOrTakeTheCounts) {
    using D = Sim_Setup_Dialog;
    struct Case {
        const char* name;
        std::int32_t mode_before;
        int click;           // 0: none
        const char* before;  // typed into "Ops Before First"; null: nothing typed
        const char* between; // typed into "Ops Between"; null: nothing typed
        bool refused;
        std::int32_t mode_after;
        // Here "before" names the "Ops Before First" count and "after" the time of the check: this
        // is that count once the dialog has ended. The next field is the same for "Ops Between".
        std::int32_t before_after;
        std::int32_t between_after;
    };
    // Mode 0 is part change, 1 value change and 2 operations. The counts are taken when OK finds
    // operations chosen: "" and "two" give no count of at least 1 and are refused, while "1"
    // passes. The count before the first set-up has no such check, so "x" is stored as 0. The last
    // case leaves mode 2, and its 3 and 4 stay.
    const Case cases[] = {
        {"part change keeps the counts", 0, 0, nullptr, nullptr, false, 0, 3, 4},
        {"value change keeps the counts", 0, D::kValueChangeId, nullptr, nullptr, false, 1, 3, 4},
        {"operations with an empty count is refused", 0, D::kOperationsId, "0", "", true, 0, 3, 4},
        {"operations with letters is refused", 1, D::kOperationsId, "0", "two", true, 1, 3, 4},
        {"operations with 1 between and 0 before", 0, D::kOperationsId, "0", "1", false, 2, 0, 1},
        {"before may be no number", 0, D::kOperationsId, "x", "12", false, 2, 0, 12},
        {"leaving operations keeps the old counts", 2, D::kPartChangeId, nullptr, nullptr, false, 0,
         3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sim_Setup_Struct setup = a_setup(c.mode_before);
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            // On opening, the stored mode decides: the count fields can be used only in mode 2.
            EXPECT_EQ(enabled(d, D::kOpsBetweenId), c.mode_before == 2);
            EXPECT_EQ(enabled(d, D::kOpsBeforeId), c.mode_before == 2);
            if (c.click != 0) {
                p.click(c.click);
            }
            // After the click the field follows the Operations button in both directions: going
            // from mode 0 to 2 turns it on, going from 2 to 0 turns it off.
            EXPECT_EQ(enabled(d, D::kOpsBetweenId), checked(d, D::kOperationsId));
            if (c.before != nullptr) {
                p.type(D::kOpsBeforeId, c.before);
            }
            if (c.between != nullptr) {
                p.type(D::kOpsBetweenId, c.between);
            }
            // The set-up time is typed in every case, so a refused one also shows that a good
            // value in another field is not stored.
            p.type(D::kSetupTimeId, "Normal(5, 1)");
            if (c.refused) {
                p.expect_message(ops_text, IDOK);
            }
            p.click(IDOK);
            if (c.refused) {
                p.click(IDCANCEL);
            }
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*project, setup, nullptr)),
                  c.refused ? IDCANCEL : IDOK);
        EXPECT_EQ(setup.mode, c.mode_after);
        EXPECT_EQ(setup.operations_before, c.before_after);
        EXPECT_EQ(setup.operations_between, c.between_after);
        // A refused case still has the "10" of a_setup, so the counts are checked before this text
        // is written.
        EXPECT_EQ(setup.setup_time, c.refused ? "10" : "Normal(5, 1)");
        EXPECT_EQ(setup.description, "Change tools");
    }
}

// Without resources the rule controls are disabled and the rule is kept; with one the rule
// builder is offered the project's resources.
TEST_F(Setup_Dialogs, RuleBuilderNeedsResources) {
    using D = Sim_Setup_Dialog;
    Sim_Setup_Struct setup = a_setup(0);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        for (const int id : {D::kBuildRuleId, D::kRuleId, D::kRuleLabelId}) {
            EXPECT_FALSE(enabled(d, id)) << id;
        }
        EXPECT_EQ(d.GetDlgItemText(D::kRuleId), "Crew#1");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*project, setup, nullptr)), IDOK);
    EXPECT_EQ(setup.labor_rule, "Crew#1");

    Qx_Ref<Qx3_Object> crew = project->create_object("Welders");
    // The object counts as a resource through its kind, so the kind must be set before the second
    // dialog opens.
    sim_test::set_object_kind(*crew, resource_kind);
    // Two scripts are queued because one dialog opens the other: the click on the build button
    // starts the rule dialog, whose own script plays before this one goes on to OK.
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_TRUE(enabled(p.dialog(), D::kBuildRuleId));
        p.click(D::kBuildRuleId);
        p.click(IDOK);
    });
    driver.script(Build_Labor_Rule_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(lines_of(p.dialog(), Build_Labor_Rule_Dialog::kResourcesId),
                  (std::vector<std::string>{"Welders"}));
        p.select(Build_Labor_Rule_Dialog::kResourcesId, 0);
        p.click(Build_Labor_Rule_Dialog::kUseId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*project, setup, nullptr)), IDOK);
    // Searching backwards from position 0 can match only at the very start, so this checks the
    // beginning of the rule and leaves open what follows the name.
    EXPECT_EQ(setup.labor_rule.rfind("Welders", 0), 0U) << setup.labor_rule;
}

// Calls the check directly with texts around its bounds and with characters it does not take.
TEST(Setup_Percentage, RangeCharactersAndEmptiness) {
    struct Case {
        const char* text;
        bool valid;
    };
    // The upper bound is 99.9 itself, as 99.95 fails although it is below 100. "-0" fails although
    // its value is 0, so a minus sign is refused as such, while a plus sign passes. Digits may be
    // missing on one side of the point, but blanks, letters and exponents are refused.
    const Case cases[] = {
        {"0", true},   {"0.0", true},  {"99.9", true}, {"100", false}, {"99.95", false},
        {"+5", true},  {"-5", false},  {"-0", false},  {"5a", false},  {"", false},
        {" 5", false}, {"1e1", false}, {"50.", true},  {".5", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(valid_setup_percentage(c.text), c.valid) << '"' << c.text << '"';
    }
}

// With setup_after at 0 the "Setup Required" box opens unchecked, so the 50 is shown in a disabled
// field.
Sim_Breakdown_Struct a_breakdown() {
    Sim_Breakdown_Struct breakdown;
    breakdown.mode = Sim_Breakdown_Struct::busy_time;
    breakdown.setup_after = 0;
    breakdown.setup_pct_left = "50";
    breakdown.operations_between = 7;
    breakdown.down_time = "NegExp(100)";
    breakdown.repair_time = "8";
    breakdown.labor_rule = "None";
    return breakdown;
}

// The percentage is read only while "Setup Required" is checked, and is stored as typed.
TEST_F(Setup_Dialogs, BreakdownPercentageAroundItsBounds) {
    using D = Sim_Breakdown_Dialog;
    struct Case {
        const char* typed; // null: nothing typed
        bool setup_required;
        bool refused;
        const char* stored;
    };
    // Refused rows expect the 50 of a_breakdown. With the box unchecked "" and "abc" pass OK and
    // the 50 stays as well, because the text is not read. "99.99" is cut to "99.9" while it is
    // typed and so lies within the bounds.
    const Case cases[] = {
        {"99.9", true, false, "99.9"},  {"100", true, true, "50"},   {"-5", true, true, "50"},
        {"+5", true, false, "+5"},      {"0.0", true, false, "0.0"}, {"5%", true, true, "50"},
        {"", true, true, "50"},         {"", false, false, "50"},    {"abc", false, false, "50"},
        {"99.99", true, false, "99.9"}, // the edit takes four characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + (c.setup_required ? " required" : " not required"));
        Sim_Breakdown_Struct breakdown = a_breakdown();
        // The box opens in the opposite state to the one the case needs, and the single click in
        // the script then brings it there.
        breakdown.setup_after = c.setup_required ? 0 : 1;
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetDlgItemText(D::kPercentId), "50");
            // The order of click and typing differs so that the field is enabled while it is typed
            // into: a required percentage is enabled by the click first, the other is typed before
            // the click disables it.
            if (c.setup_required) {
                p.click(D::kSetupRequiredId);
                p.type(D::kPercentId, c.typed);
            } else {
                p.type(D::kPercentId, c.typed);
                p.click(D::kSetupRequiredId);
            }
            EXPECT_EQ(enabled(d, D::kPercentId), c.setup_required);
            if (c.refused) {
                p.expect_message(percentage_text, IDOK);
            }
            p.click(IDOK);
            if (c.refused) {
                EXPECT_FALSE(d.IsEnded());
                p.click(IDCANCEL);
            }
        });
        run_and_delete_dialog(std::make_unique<D>(*project, breakdown, nullptr));
        EXPECT_EQ(breakdown.setup_pct_left, c.stored);
        // Cancel keeps the opening state and an accepted OK stores the clicked one. "100" required
        // opens at 0 and stays 0, "+5" required goes from 0 to 1, and "abc" not required goes from
        // 1 to 0.
        EXPECT_EQ(breakdown.setup_after,
                  c.refused ? (c.setup_required ? 0 : 1) : (c.setup_required ? 1 : 0));
    }
}

// In the Operations mode the time between breakdowns is disabled but kept; a count of 0 is
// taken; the repair time stays enabled in every mode.
TEST_F(Setup_Dialogs, BreakdownModesEnableTheirFields) {
    using D = Sim_Breakdown_Dialog;
    Sim_Breakdown_Struct breakdown = a_breakdown();
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, D::kBusyTimeId));
        EXPECT_FALSE(enabled(d, D::kOpsBetweenId));
        EXPECT_TRUE(enabled(d, D::kBetweenId));
        EXPECT_FALSE(enabled(d, D::kPercentId));
        p.click(D::kOperationsId);
        EXPECT_TRUE(enabled(d, D::kOpsBetweenId));
        EXPECT_FALSE(enabled(d, D::kBetweenId));
        EXPECT_FALSE(enabled(d, D::kBetweenFunctionId));
        EXPECT_TRUE(enabled(d, D::kRepairId));
        // The stored count was there while the field was disabled; the mode click enables it
        // without clearing it.
        EXPECT_EQ(d.GetDlgItemText(D::kOpsBetweenId), "7");
        p.type(D::kOpsBetweenId, "0");
        p.type(D::kRepairId, "Uniform(2, 4)");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*project, breakdown, nullptr)), IDOK);
    EXPECT_EQ(breakdown.mode, Sim_Breakdown_Struct::by_operations);
    EXPECT_EQ(breakdown.operations_between, 0);
    // The text of the disabled field goes through OK unchanged.
    EXPECT_EQ(breakdown.down_time, "NegExp(100)");
    EXPECT_EQ(breakdown.repair_time, "Uniform(2, 4)");

    // The second run opens on the record that the first one changed, so it starts in the
    // Operations mode.
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, D::kOperationsId));
        EXPECT_FALSE(enabled(d, D::kBetweenLabelId));
        p.click(D::kAvailableTimeId);
        EXPECT_TRUE(enabled(d, D::kBetweenId));
        p.type(D::kBetweenId, "20");
        lay_out(d);
        grab(d, "dialog_507");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*project, breakdown, nullptr)), IDCANCEL);
    // Cancel drops both the switch to available time and the typed 20.
    EXPECT_EQ(breakdown.mode, Sim_Breakdown_Struct::by_operations);
    EXPECT_EQ(breakdown.down_time, "NegExp(100)");
}

} // namespace
