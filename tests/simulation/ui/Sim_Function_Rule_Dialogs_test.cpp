/*
 * Runs the dialogs that define functions, resource rules, match rules, exit rules and resource
 * costs, and checks the controls as well as the string or record that receives the result. Most
 * tests loop over a table: each row queues a script, runs the dialog and compares the outcome. The
 * fixtures build on one another, from a project with flows, through a list of two resources, to a
 * runner for the cost dialog. Some rows share a record or the resource list, so their order or a
 * reset matters. The exit rule tests write the record to the project first and read it back
 * afterwards, so they see what was really stored.
 */
#include "simulation/ui/Sim_Edit_Cost_Dialog.h"
#include "simulation/ui/Sim_Function_Dialog.h"
#include "simulation/ui/Sim_Rule_Dialogs.h"

#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"

namespace {

using namespace sim_dialog_test;

// Adds nothing to the base fixture; it gives these tests a suite name of their own.
class Function_Dialog : public Sim_Dialog_Test {};

TEST_F(Function_Dialog, BuildsTheTextOfTheChosenKind) {
    using D = Sim_Function_Dialog;
    // Each refusal stands for one press of OK that must show that message and leave the dialog
    // open. The answer is the button that finally closes it, and built is the caller's string
    // afterwards.
    struct Case {
        const char* name;
        int kind;          // -1: leave the first line
        const char* typed; // null: keep the defaults
        std::vector<std::string> refusals;
        int answer;
        std::string built;
    };
    const std::string empty = "The Function Arguments slot cannot be empty.";
    // A named kind puts its name before the arguments, which are not checked: kind 12 with "(1, 2"
    // gives "Triangle(1, 2" without a closing bracket. Constants and the user-defined kind give
    // the typed text alone.
    const Case cases[] = {
        {"constant as typed", -1, "12.5", {}, IDOK, "12.5"},
        {"constant default", -1, nullptr, {}, IDOK, "8.0"},
        {"named kind with its defaults", 9, nullptr, {}, IDOK, "Normal(5.0, 2.0, 1)"},
        {"arguments taken unchecked", 12, "(1, 2", {}, IDOK, "Triangle(1, 2"},
        {"user-defined needs a text", 15, nullptr, {empty}, IDCANCEL, ""},
        {"user-defined as typed", 15, "SHIFT_LEN(3)", {}, IDOK, "SHIFT_LEN(3)"},
        {"cut at 99 characters", 0, "*", {}, IDOK, std::string(99, '7')},
        {"cancel", 9, nullptr, {}, IDCANCEL, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stands in for the "*" of a row: 150 characters, of which 99 must remain.
        const std::string long_text(150, '7');
        // Not empty at the start, so the rows that end with Cancel show that the old text is gone
        // even then.
        std::string built = "left over";
        driver.script(D::kResourceId, [&](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "Define Function");
            TListBox* kinds = d.list_box(D::kKindListId);
            ASSERT_EQ(kinds->GetCount(), 16);
            EXPECT_EQ(kinds->GetString(7), "Lognorml");
            EXPECT_EQ(kinds->GetString(15), "User-Defined");
            // Rows with kind -1 rely on this start: the first kind is selected and the arguments
            // hold 8.0.
            EXPECT_EQ(kinds->GetSelIndex(), 0);
            EXPECT_EQ(d.GetDlgItemText(D::kArgumentsId), "8.0");
            grab(d, "dialog_512");
            if (c.kind >= 0) {
                p.select(D::kKindListId, c.kind);
            }
            // Choosing the user-defined kind clears the arguments, which is why OK is refused when
            // nothing is typed after it.
            if (c.kind == 15) {
                EXPECT_EQ(d.GetDlgItemText(D::kArgumentsId), "");
            }
            if (c.typed != nullptr) {
                p.type(D::kArgumentsId, std::string(c.typed) == "*" ? long_text.c_str() : c.typed);
            }
            for (const std::string& m : c.refusals) {
                // The message box opens during the click, so its answer must be queued before it.
                p.expect_message(m, IDOK);
                p.click(IDOK);
                EXPECT_FALSE(d.IsEnded());
            }
            p.click(c.answer);
        });
        // 256 leaves room for every row, so the cut at 99 characters comes from the dialog itself
        // and not from this size.
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(built, 256, nullptr)), c.answer);
        EXPECT_EQ(built, c.built);
    }
}

TEST_F(Function_Dialog, OutputIsCutToItsBuffer) {
    std::string built;
    driver.script(Sim_Function_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(Sim_Function_Dialog::kKindListId, 9);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Sim_Function_Dialog>(built, 8, nullptr)),
              IDOK);
    // The size of 8 leaves 7 characters of "Normal(5.0, 2.0, 1)".
    EXPECT_EQ(built, "Normal(");
}

// Gives the tests two resources in a fixed order: index 0 is Crew with the cost 12, index 1 is
// Drill with a function as its cost. Scripts select them by these indexes.
class Rule_Dialogs : public Sim_Dialog_Test {
protected:
    void SetUp() override {
        Sim_Dialog_Test::SetUp();
        for (const char* alias : {"Crew", "Drill"}) {
            auto resource = std::make_unique<Sim_Shared>();
            resource->set_alias(alias);
            resource->cost = std::string(alias) == "Crew" ? "12" : "Uniform(1, 2, 1)";
            append_owned(resources, std::move(resource));
        }
    }
    // A dialog with an edit 105 that the builders fill.
    std::unique_ptr<TDialog> host() {
        auto dialog = std::make_unique<TDialog>(nullptr, 282);
        EXPECT_TRUE(dialog->Create());
        // A marker text: it must survive a cancelled builder and be replaced by an accepted one.
        dialog->SetDlgItemText(105, "before");
        return dialog;
    }
    W_TList<Sim_Shared> resources{true};
};

// A step of a rule-builder script: select a resource (index), type a quantity, press a
// button.
struct Rule_Step {
    int select;           // -1: keep
    const char* quantity; // null: keep
    int button;
};

TEST_F(Rule_Dialogs, ResourceRuleBuilderSequences) {
    using D = Build_Labor_Rule_Dialog;
    struct Case {
        const char* name;
        std::vector<Rule_Step> steps;
        int messages; // "No item selected." boxes expected
        int answer;
        const char* edit_after;
    };
    // Use appends the selected resource and its quantity, where an empty quantity or 0 counts as
    // 1. And and Or append only the operator once the rule has a term, but on an empty rule they
    // add a term as Use does. In the first row, Use gives "Crew#2", And adds the operator, and Use
    // with an empty quantity adds "Drill#1". Two uses in a row are joined without a separator, and
    // a rule left empty is returned as None.
    const Case cases[] = {
        {"use, and, use with empty quantity",
         {{0, "2", D::kUseId}, {-1, nullptr, D::kAndId}, {1, "", D::kUseId}},
         0,
         IDOK,
         "Crew#2 AND Drill#1"},
        {"or with quantity 0",
         {{0, nullptr, D::kUseId}, {-1, nullptr, D::kOrId}, {1, "0", D::kUseId}},
         0,
         IDOK,
         "Crew#1 OR Drill#1"},
        {"and first acts as use", {{1, "3", D::kAndId}}, 0, IDOK, "Drill#3"},
        {"use twice joins the terms",
         {{0, nullptr, D::kUseId}, {-1, nullptr, D::kUseId}},
         0,
         IDOK,
         "Crew#1Crew#1"},
        {"empty rule is None", {}, 0, IDOK, "None"},
        {"nothing selected", {{-1, nullptr, D::kUseId}, {-1, nullptr, D::kOrId}}, 2, IDOK, "None"},
        {"cancel leaves the edit", {{0, nullptr, D::kUseId}}, 0, IDCANCEL, "before"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "Resource Rule Builder");
            EXPECT_EQ(lines_of(d, D::kResourcesId), (std::vector<std::string>{"Crew", "Drill"}));
            EXPECT_EQ(d.GetDlgItemText(D::kQuantityId), "1");
            EXPECT_EQ(d.GetDlgItemText(D::kRuleId), "");
            grab(d, "dialog_528");
            // All expected boxes are queued before the steps, because each one opens inside a
            // click.
            for (int i = 0; i < c.messages; ++i) {
                p.expect_message("No item selected.", IDOK);
            }
            for (const Rule_Step& step : c.steps) {
                if (step.select >= 0) {
                    p.select(D::kResourcesId, step.select);
                }
                if (step.quantity != nullptr) {
                    p.type(D::kQuantityId, step.quantity);
                }
                p.click(step.button);
            }
            p.click(c.answer);
        });
        // A new host for each row, so the edit holds the marker text again.
        auto dialog = host();
        // The return value is 1 for OK and 0 for Cancel, and only OK changes the edit.
        EXPECT_EQ(build_labor_rule_for_item(*dialog, 105, resources), c.answer == IDOK ? 1 : 0);
        EXPECT_EQ(dialog->GetDlgItemText(105), c.edit_after);
    }
}

TEST_F(Rule_Dialogs, RuleIsCutToTheCallersBuffer) {
    using D = Build_Labor_Rule_Dialog;
    std::string rule = "x";
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kResourcesId, 1);
        p.click(D::kUseId);
        // "Drill#1" has 7 characters, but a size of 7 leaves room for 6, so the quantity is lost.
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kRuleId), "Drill#");
        // The rule is already full, so the operator adds nothing and the text stays as it was.
        p.click(D::kOrId);
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kRuleId), "Drill#");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(resources, rule, 7, nullptr)), IDOK);
    EXPECT_EQ(rule, "Drill#");
}

TEST_F(Rule_Dialogs, MatchRuleChangesOnlyWhenItsEditWasModified) {
    using D = Build_Or_Rule_Dialog;
    Branch_Flow& f = make_flow(fan_in, or_type);
    // All rows edit this one record, so each starts from the values the row before it left.
    // Reordering them changes the expected results.
    auto machine = read_junction_single_machine(*f.junction);
    machine->match_rule = "old";
    machine->match_min = 2;
    struct Case {
        const char* rule; // null: untouched
        const char* minimum;
        const char* maximum;
        int answer;
        const char* rule_after;
        std::int32_t min_after;
        std::int32_t max_after;
    };
    // Row by row: an untouched rule stays "old" while the limits become 3 and 9; an empty or
    // non-numeric limit is stored as 0; Cancel keeps everything; and typing an empty text clears
    // the rule, unlike leaving the edit alone.
    const Case cases[] = {
        {nullptr, "3", "9", IDOK, "old", 3, 9},
        {"ATTRIBUTE = 1", "", "x", IDOK, "ATTRIBUTE = 1", 0, 0},
        {"", "4", "4", IDCANCEL, "ATTRIBUTE = 1", 0, 0},
        {"", "4", "4", IDOK, "", 4, 4},
    };
    for (const Case& c : cases) {
        driver.script(D::kResourceId, [&c, &machine](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetDlgItemText(D::kRuleId), machine->match_rule);
            // A minimum of 0 is shown as an empty edit, as the third row sees after the second has
            // stored 0.
            EXPECT_EQ(d.GetDlgItemText(D::kMinimumId),
                      machine->match_min == 0 ? "" : std::to_string(machine->match_min));
            grab(d, "dialog_560");
            if (c.rule != nullptr) {
                // Typing counts as a modification even if the text is empty; a null row skips it
                // and so keeps the stored rule.
                p.type(D::kRuleId, c.rule);
            }
            p.type(D::kMinimumId, c.minimum);
            p.type(D::kMaximumId, c.maximum);
            p.click(c.answer);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*machine, nullptr)), c.answer);
        EXPECT_EQ(machine->match_rule, c.rule_after);
        EXPECT_EQ(machine->match_min, c.min_after);
        EXPECT_EQ(machine->match_max, c.max_after);
    }
}

TEST_F(Rule_Dialogs, ExitRuleOfAMachine) {
    using D = Sim_Exit_Rule_Dialog;
    struct Case {
        std::int32_t stored;
        int shown; // 0: neither button
        int click;
        int answer;
        std::int32_t after;
    };
    // A stored waste rule checks neither button, and OK without a choice then stores ship. In the
    // last row Ship is clicked, but Cancel leaves scrap in the project.
    const Case cases[] = {
        {Sim_Machine::exit_waste, 0, 0, IDOK, Sim_Machine::exit_ship},
        {Sim_Machine::exit_ship, D::kShipId, D::kScrapId, IDOK, Sim_Machine::exit_scrap},
        {Sim_Machine::exit_scrap, D::kScrapId, D::kShipId, IDCANCEL, Sim_Machine::exit_scrap},
    };
    for (const Case& c : cases) {
        // A new junction for each row, so no exit rule is carried over from the row before.
        Branch_Flow& f = make_flow(fan_out, xor_type);
        auto machine = read_junction_single_machine(*f.junction);
        machine->exit_rule = c.stored;
        // The starting rule must be in the project, because the check at the end reads a new
        // record from there. Without this write, the Cancel row would not find scrap.
        machine->write_to_project(*project);
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(checked(d, D::kShipId), c.shown == D::kShipId);
            EXPECT_EQ(checked(d, D::kScrapId), c.shown == D::kScrapId);
            grab(d, "dialog_562");
            if (c.click != 0) {
                p.click(c.click);
            }
            p.click(c.answer);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*machine, *project, nullptr)),
                  c.answer);
        // Reads the junction again instead of looking at machine, which proves that the dialog's
        // change reached the project.
        EXPECT_EQ(read_junction_single_machine(*f.junction)->exit_rule, c.after);
    }
}

TEST_F(Rule_Dialogs, ExitRuleOfAWasteLocationIsStoredAsShip) {
    Branch_Flow& f = make_flow(fan_out, xor_type);
    constexpr std::int32_t location_kind = 7;
    // In a fan-out flow the first use is the process Start, made before the branches. The location
    // is placed there.
    sim_test::Placed_Object place(*project, *f.uses[0], "Oven", location_kind);
    auto record = read_object_use_sim_info(*place.use);
    // The casts below are valid only for this record type, so the test stops here if it is another
    // one.
    ASSERT_TRUE(record->is_a("Sim_Dedicated"));
    static_cast<Sim_Dedicated&>(*record).exit_rule = Sim_Machine::exit_waste;
    record->write_to_project(*project);
    driver.script(Sim_Exit_Rule_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    EXPECT_EQ(
        run_and_delete_dialog(std::make_unique<Sim_Exit_Rule_Dialog>(*record, *project, nullptr)),
        IDOK);
    // A second read from the project, so the result doesn't depend on the record the dialog worked
    // on.
    auto stored = read_object_use_sim_info(*place.use);
    EXPECT_EQ(static_cast<Sim_Dedicated&>(*stored).exit_rule, Sim_Machine::exit_ship);
}

// Reuses the two resources of the rule tests. With unit widths the tab stop can be counted in
// characters.
class Cost_Dialog : public Rule_Dialogs {
protected:
    int run() {
        auto dialog = std::make_unique<Sim_Edit_Cost_Dialog>(resources, nullptr);
        dialog->set_char_widths(unit_widths());
        return run_and_delete_dialog(std::move(dialog));
    }
};

TEST_F(Cost_Dialog, LinesShowAliasAndCostAtTheTabStop) {
    using D = Sim_Edit_Cost_Dialog;
    // The alias has 23 characters and is cut to 19 in the list. The colon and one blank follow, so
    // its cost starts after 21 characters, in the same column as Crew's.
    resources.item_at(1)->set_alias("Overhead_crane_number_2");
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Resource Costs");
        EXPECT_EQ(lines_of(d, D::kListId),
                  (std::vector<std::string>{"Crew:                12",
                                            "Overhead_crane_numb: Uniform(1, 2, 1)"}));
        // The edit opens with 10 and not with a listed cost; it takes over a resource's cost when
        // that line is selected.
        EXPECT_EQ(d.GetDlgItemText(D::kCostId), "10");
        grab(d, "dialog_524");
        p.select(D::kListId, 1);
        EXPECT_EQ(d.GetDlgItemText(D::kCostId), "Uniform(1, 2, 1)");
        // Nothing was assigned, so Done ends the dialog with IDCANCEL.
        p.click(res_button::done);
    });
    EXPECT_EQ(run(), IDCANCEL);
}

TEST_F(Cost_Dialog, DoneAnswersOkOnlyAfterAnAssign) {
    using D = Sim_Edit_Cost_Dialog;
    struct Case {
        const char* name;
        std::function<void(Dialog_Player&)> steps;
        int result;
        std::string crew_cost;
    };
    // The first two rows select no line and still change Crew, because the first line is selected
    // when the dialog opens. An assignment makes Done answer IDOK, and a built function counts as
    // one if a line is selected.
    const Case cases[] = {
        {"empty text assigns 0.0",
         [](Dialog_Player& p) {
             p.type(D::kCostId, "");
             p.click(D::kAssignId);
             EXPECT_EQ(lines_of(p.dialog(), D::kListId)[0], "Crew:                0.0");
         },
         IDOK, "0.0"},
        {"built function assigned at once", [](Dialog_Player& p) { p.click(D::kBuildId); }, IDOK,
         "Normal(5.0, 2.0, 1)"},
        {"built function without a line only fills the edit",
         [](Dialog_Player& p) {
             // Without a selected line, Build has no resource to assign to and fills only the
             // edit. Assign then shows the message and stores nothing, so Crew keeps 12 and Done
             // answers IDCANCEL.
             p.dialog().list_box(D::kListId)->SetSelIndex(-1);
             p.click(D::kBuildId);
             EXPECT_EQ(p.dialog().GetDlgItemText(D::kCostId), "Normal(5.0, 2.0, 1)");
             p.expect_message("No item selected.", IDOK);
             p.click(D::kAssignId);
         },
         IDCANCEL, "12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows share the resource list, so the cost is reset; otherwise the last row would
        // find the function that the row before it assigned.
        resources.item_at(0)->cost = "12";
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            c.steps(p);
            p.click(res_button::done);
        });
        // The row's name decides whether the nested function dialog gets a script. A row that
        // clicks Build must have "built" in its name, and other rows must not.
        if (std::string(c.name).find("built") != std::string::npos) {
            driver.script(Sim_Function_Dialog::kResourceId, [](Dialog_Player& p) {
                // Kind 9 with its default arguments gives "Normal(5.0, 2.0, 1)", the text that the
                // rows expect in the edit or as the cost.
                p.select(Sim_Function_Dialog::kKindListId, 9);
                p.click(IDOK);
            });
        }
        EXPECT_EQ(run(), c.result);
        EXPECT_EQ(resources.item_at(0)->cost, c.crew_cost);
    }
}

} // namespace
