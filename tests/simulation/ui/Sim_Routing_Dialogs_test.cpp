/*
 * Plays scripted input into the dialogs that edit how a junction routes work: by probability, by
 * sequence, by entity and by a general rule. Each test builds a branching flow, reads a
 * Sim_Single_Mach from its junction, queues a script on the driver and then runs the dialog, which
 * plays that script. The script has to be queued first, because the run returns just the id that
 * ended the dialog. The record outlives the dialog, so the expectations after a run show what was
 * written on opening, at a Set click or at OK.
 */
#include "simulation/ui/Sim_Routing_Dialogs.h"

#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"
#include "tests/support/User_Locale.h"

namespace {

using namespace sim_dialog_test;

// Adds helpers that flatten a record's lists into vectors, so that a test can compare ids, values
// and their order in one expectation.
class Routing_Dialogs : public Sim_Dialog_Test {
protected:
    // The pairs come out in stored order, which need not be the order of the branches in the
    // dialog.
    std::vector<std::pair<std::uint32_t, float>> shares(const Sim_Single_Mach& m) {
        std::vector<std::pair<std::uint32_t, float>> result;
        // next_item both advances and ends the loop: a null pointer stops it, so the for statement
        // has no step of its own.
        for (W_TList_Iterator<Probability_Pair> it(m.probabilities);
             Probability_Pair* p = it.next_item();) {
            result.emplace_back(p->element_id, p->probability);
        }
        return result;
    }
    // The widths go in between construction and run, because the run takes the dialog over and
    // deletes it. The result is the id that ended the dialog, IDOK or IDCANCEL.
    int run_probability(Qx3_Junction& j, Sim_Single_Mach& m) {
        auto dialog = std::make_unique<Sim_Probability_Dialog>(j, m, nullptr);
        dialog->set_char_widths(unit_widths());
        return run_and_delete_dialog(std::move(dialog));
    }
    // Returns the ids just as stored, including one that matches no branch any more.
    static std::vector<std::uint32_t> sequence_of(const Sim_Single_Mach& m) {
        std::vector<std::uint32_t> ids;
        for (int i = 0; i < m.sequence.used(); ++i) {
            ids.push_back(m.sequence.item_at(i));
        }
        return ids;
    }
};

// Three branches open at 1/3 each, listed as 0.333333. Adding the listed texts would give
// 0.999999, so the total of 1 shows that it is not built from them.
TEST_F(Routing_Dialogs, ProbabilitiesOpenWithEqualSharesKeptWithoutASet) {
    using D = Sim_Probability_Dialog;
    Branch_Flow& f = make_flow(fan_out, xor_type, {"B", "C", "E"});
    auto machine = read_junction_single_machine(*f.junction);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Edit Probability");
        EXPECT_EQ(lines_of(d, D::kListId),
                  (std::vector<std::string>{"B 0.333333", "C 0.333333", "E 0.333333"}));
        EXPECT_EQ(d.list_box(D::kListId)->GetSelIndex(), 0);
        EXPECT_EQ(d.GetDlgItemText(D::kTotalId), "1");
        EXPECT_EQ(d.GetDlgItemText(D::kValueId), "0.1");
        grab(d, "dialog_509");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run_probability(*f.junction, *machine), IDCANCEL);
    // The shares put in on opening stay, even after Cancel.
    ASSERT_EQ(shares(*machine).size(), 3U);
    // The third pair belongs to E, so the opening shares are stored in the order of the listed
    // lines.
    EXPECT_EQ(shares(*machine)[2].first, f.id_of("E"));
}

// Shares set for B, C and E in turn, then OK: accepted within 0.001 of 1, else refused.
TEST_F(Routing_Dialogs, ProbabilityRangeAndTotalAreCheckedAtBothEdges) {
    using D = Sim_Probability_Dialog;
    // One text for each of the three branches, and the outcome. Refused rows leave stored empty,
    // because they are compared with the opening shares instead.
    struct Case {
        const char* name;
        std::vector<const char*> values;
        std::vector<std::string> refusals; // messages, in order
        bool accepted;
        std::vector<float> stored;
    };
    const std::string range = "Individual probabilities must be in a range from 0 to 1.0.";
    const std::string total = "Probabilities do not add up to 1.0.";
    // The sums decide: 0.5 + 0.25 + 0.2499 = 0.9999 is 0.0001 off and passes, while 0.95 and 1.002
    // miss 1 by more than 0.001. In the row outside the range 1.01 and -0.01 are refused at Set,
    // so two shares stay at 1/3 and the total is 1/3 + 1/3 + 0.5 = 1.1667, which OK then refuses.
    // Text that does not begin with a number, such as "x1", counts as 0.
    const Case cases[] = {
        {"exact", {"0.5", "0.25", "0.25"}, {}, true, {0.5f, 0.25f, 0.25f}},
        {"just under", {"0.5", "0.25", "0.2499"}, {}, true, {0.5f, 0.25f, 0.2499f}},
        {"too low", {"0.5", "0.25", "0.2"}, {total}, false, {}},
        {"too high", {"0.5", "0.25", "0.252"}, {total}, false, {}},
        {"edges of the range", {"1", "0", "0"}, {}, true, {1.0f, 0.0f, 0.0f}},
        {"outside the range", {"1.01", "-0.01", "0.5"}, {range, range, total}, false, {}},
        {"text is zero", {"1", "abc", "x1"}, {}, true, {1.0f, 0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own flow and record, so shares stored by an accepted case cannot
        // reach the next one.
        Branch_Flow& f = make_flow(fan_out, xor_type, {"B", "C", "E"});
        auto machine = read_junction_single_machine(*f.junction);
        driver.script(D::kResourceId, [&](Dialog_Player& p) {
            // All messages are announced before the first click. The range messages answer Set
            // clicks and the total message answers OK, so their order in the list matters.
            for (const std::string& message : c.refusals) {
                p.expect_message(message, IDOK);
            }
            // Set applies the typed text to the selected line, hence select, type and Set in this
            // order.
            for (int i = 0; i < 3; ++i) {
                p.select(D::kListId, i);
                p.type(D::kValueId, c.values[static_cast<std::size_t>(i)]);
                p.click(D::kSetId);
            }
            p.click(IDOK);
            EXPECT_EQ(p.dialog().IsEnded(), c.accepted);
            // A refused OK leaves the dialog open, so the script has to end it with Cancel.
            if (!c.accepted) {
                p.click(IDCANCEL);
            }
        });
        EXPECT_EQ(run_probability(*f.junction, *machine), c.accepted ? IDOK : IDCANCEL);
        const auto stored = shares(*machine);
        if (c.accepted) {
            ASSERT_EQ(stored.size(), 3U);
            for (std::size_t i = 0; i < 3; ++i) {
                EXPECT_FLOAT_EQ(stored[i].second, c.stored[i]);
            }
        } else {
            // Still the equal shares of the opening.
            ASSERT_EQ(stored.size(), 3U);
            // In the "too low" case Set had taken 0.5 for this branch, yet the record still holds
            // 1/3. Set changes what the dialog holds, and the record follows at an accepted OK.
            EXPECT_NEAR(stored[0].second, 1.0f / 3, 1e-6);
        }
    }
}

// Under a user's locale with a decimal comma the shares are typed and shown with a point, as
// everywhere else.
TEST_F(Routing_Dialogs, SharesAreTypedAndShownAlikeUnderEveryLocale) {
    using D = Sim_Probability_Dialog;
    for (const char* name : comma_locales) {
        // The locale has to be in force before the dialog reads or formats a number. A parser that
        // followed a comma locale would stop at the point and read "0.25" as 0.
        KX_USE_LOCALE(user, name);
        SCOPED_TRACE(name);
        Branch_Flow& f = make_flow(fan_out, xor_type, {"B", "C"});
        auto machine = read_junction_single_machine(*f.junction);
        driver.script(D::kResourceId, [](Dialog_Player& p) {
            for (int i = 0; i < 2; ++i) {
                p.select(D::kListId, i);
                p.type(D::kValueId, i == 0 ? "0.25" : "0.75");
                p.click(D::kSetId);
            }
            EXPECT_EQ(lines_of(p.dialog(), D::kListId),
                      (std::vector<std::string>{"B 0.25", "C 0.75"}));
            p.click(IDOK);
        });
        EXPECT_EQ(run_probability(*f.junction, *machine), IDOK);
        const auto stored = shares(*machine);
        ASSERT_EQ(stored.size(), 2U);
        // 0.25 and 0.75 are exact in binary floating point, so plain equality is enough here.
        EXPECT_EQ(stored[0].second, 0.25f);
        EXPECT_EQ(stored[1].second, 0.75f);
    }
}

// The pairs are stored as C, B and E is linked afterwards, so it has no pair. The dialog lists the
// branches in their own order and shows 0 for the one without a pair.
TEST_F(Routing_Dialogs, ABranchAddedAfterStoringShowsZeroAndIsStoredAfterASet) {
    using D = Sim_Probability_Dialog;
    Branch_Flow& f = make_flow(fan_out, xor_type, {"B", "C"});
    auto machine = read_junction_single_machine(*f.junction);
    append_owned(machine->probabilities,
                 std::make_unique<Probability_Pair>(Probability_Pair{f.id_of("C"), 0.5f}));
    append_owned(machine->probabilities,
                 std::make_unique<Probability_Pair>(Probability_Pair{f.id_of("B"), 0.5f}));
    f.link(*project, *f.junction, f.use(*project, "E"));
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(lines_of(p.dialog(), D::kListId),
                  (std::vector<std::string>{"B 0.5", "C 0.5", "E 0"}));
        p.select(D::kListId, 0);
        // B is set to the 0.5 it already has, so the total stays 0.5 + 0.5 + 0 = 1. What changes
        // below therefore comes from storing the list and not from a new number.
        p.type(D::kValueId, "0.5");
        p.click(D::kSetId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_probability(*f.junction, *machine), IDOK);
    const auto stored = shares(*machine);
    ASSERT_EQ(stored.size(), 3U);
    // B was second in the stored list and is now first: storing rebuilds the pairs in branch order
    // and gives E a pair with 0.
    EXPECT_EQ(stored[0], std::make_pair(f.id_of("B"), 0.5f));
    EXPECT_EQ(stored[2], std::make_pair(f.id_of("E"), 0.0f));
}

TEST_F(Routing_Dialogs, DialogsWithoutBranchesCloseAtOnce) {
    Branch_Flow& f = make_flow(fan_out, xor_type, {});
    auto machine = read_junction_single_machine(*f.junction);
    for (const int id : {Sim_Probability_Dialog::kResourceId, Sim_Sequence_Dialog::kResourceId}) {
        // This script fails the test if it is played at all, which proves that the dialog ends
        // before it takes input.
        driver.script(id, [](Dialog_Player& p) { p.fail("should have closed"); });
        // The message is announced on the driver itself, since no script runs here that could
        // announce it.
        driver.expect_message("No items available.", IDOK);
    }
    EXPECT_EQ(run_probability(*f.junction, *machine), IDCANCEL);
    EXPECT_EQ(run_and_delete_dialog(
                  std::make_unique<Sim_Sequence_Dialog>(*f.junction, *machine, nullptr)),
              IDCANCEL);
    // With no branch to share between, opening the probability dialog adds no pairs either.
    EXPECT_EQ(machine->probabilities.count(), 0);
}

// The stored order is E, 424242, B. The dialog leaves out the id without a branch, keeps the order
// of the others and puts C, which has no stored place, at the end: E, B, C.
TEST_F(Routing_Dialogs, SequenceIsRebuiltFromStoredIdsWithNewBranchesAfter) {
    using D = Sim_Sequence_Dialog;
    Branch_Flow& f = make_flow(fan_out, xor_type, {"B", "C", "E"});
    auto machine = read_junction_single_machine(*f.junction);
    machine->sequence.clear();
    (void)machine->sequence.add(f.id_of("E"));
    (void)machine->sequence.add(424242); // no branch any more
    (void)machine->sequence.add(f.id_of("B"));
    // A value of 1 opens with the Next button checked; the Wait click in the second run turns it
    // into 0.
    machine->sequence_next = 1;
    const std::vector<std::string> shown = {"1:  E", "2:  B", "3:  C"};

    // Confirming without a change leaves the stored list as it was.
    driver.script(D::kResourceId, [&shown](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Edit Sequence");
        EXPECT_EQ(lines_of(d, D::kListId), shown);
        EXPECT_TRUE(checked(d, D::kNextId));
        grab(d, "dialog_517");
        p.click(D::kUpId); // the first line does not move
        EXPECT_EQ(lines_of(d, D::kListId), shown);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*f.junction, *machine, nullptr)), IDOK);
    // The id without a branch is still there and C is missing, although the dialog showed three
    // lines: what is shown is not written back by OK alone.
    EXPECT_EQ(sequence_of(*machine),
              (std::vector<std::uint32_t>{f.id_of("E"), 424242, f.id_of("B")}));

    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        p.select(D::kListId, 2);
        p.click(D::kDownId); // the last line does not move
        // C moves from index 2 to 1, the lines are numbered anew and the selection moves with C.
        p.click(D::kUpId);
        EXPECT_EQ(lines_of(d, D::kListId), (std::vector<std::string>{"1:  E", "2:  C", "3:  B"}));
        EXPECT_EQ(d.list_box(D::kListId)->GetSelIndex(), 1);
        // An index of -1 clears the selection, which leaves Down without a line to move.
        d.list_box(D::kListId)->SetSelIndex(-1);
        p.expect_message("No item selected.", IDOK);
        p.click(D::kDownId);
        p.click(D::kWaitId);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*f.junction, *machine, nullptr)), IDOK);
    // After a real move the whole list is written from the lines shown, so 424242 disappears and C
    // gets its place.
    EXPECT_EQ(sequence_of(*machine),
              (std::vector<std::uint32_t>{f.id_of("E"), f.id_of("C"), f.id_of("B")}));
    EXPECT_EQ(machine->sequence_next, 0);
}

TEST_F(Routing_Dialogs, EntityDestinationsAreStoredOnlyAfterASet) {
    using D = Sim_Entity_Cond_Dialog;
    Branch_Flow& f = make_flow(fan_out, xor_type, {"B", "C"});
    auto machine = read_junction_single_machine(*f.junction);
    // In these pairs the id of the destination comes first and that of the entity second.
    append_owned(machine->entity_conditions,
                 std::make_unique<Hex_Pair>(Hex_Pair{f.id_of("C"), entity("Gear").id()}));
    const auto script = [](bool set) {
        // The flag is captured by value because the returned script is played after this call has
        // ended.
        return [set](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(lines_of(d, D::kEntitiesId),
                      (std::vector<std::string>{"Bolt", "Gear", "nut"}));
            EXPECT_EQ(lines_of(d, D::kDestinationsId), (std::vector<std::string>{"B", "C"}));
            // Bolt has no pair: the first destination is shown.
            EXPECT_EQ(d.list_box(D::kDestinationsId)->GetSelIndex(), 0);
            p.select(D::kEntitiesId, 1);
            // Selecting Gear brings up its stored destination C at index 1, so the second list
            // follows the first.
            EXPECT_EQ(d.list_box(D::kDestinationsId)->GetSelIndex(), 1);
            grab(d, "dialog_519");
            if (set) {
                p.select(D::kEntitiesId, 2);
                p.select(D::kDestinationsId, 1);
                p.click(D::kSetId);
            }
            p.click(IDOK);
        };
    };
    driver.script(D::kResourceId, script(false));
    // Looking through the entities is no change: without a Set even OK ends with IDCANCEL.
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*f.junction, *machine, nullptr)), IDCANCEL);
    EXPECT_EQ(machine->entity_conditions.count(), 1);

    driver.script(D::kResourceId, script(true));
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*f.junction, *machine, nullptr)), IDOK);
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs;
    for (W_TList_Iterator<Hex_Pair> it(machine->entity_conditions); Hex_Pair* p = it.next_item();) {
        pairs.emplace_back(p->first_id, p->second_id);
    }
    // One Set for nut stores a pair for each listed entity, in list order. Bolt gets B, the first
    // destination shown for it, and Gear keeps C.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {f.id_of("B"), entity("Bolt").id()},
        {f.id_of("C"), entity("Gear").id()},
        {f.id_of("C"), entity("nut").id()}};
    EXPECT_EQ(pairs, expected);
}

// The cases run in order on one record, so each dialog opens on the rule that the case before it
// left.
TEST_F(Routing_Dialogs, GeneralRuleKeepsLineBreaksAndChangesOnlyWhenEdited) {
    using D = Sim_General_Dialog;
    Branch_Flow& f = make_flow(fan_out, xor_type);
    auto machine = read_junction_single_machine(*f.junction);
    machine->general_rule = "old rule";
    struct Case {
        const char* typed; // null: left alone
        const char* stored;
    };
    // Null and "" differ: null leaves the edit alone and keeps "old rule", while "" replaces the
    // two-line rule with an empty one.
    const Case cases[] = {{nullptr, "old rule"},
                          {"by colour\r\nthen by size", "by colour\r\nthen by size"},
                          {"", ""}};
    for (const Case& c : cases) {
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            if (c.typed != nullptr) {
                p.type(D::kDescriptionId, c.typed);
            }
            grab(p.dialog(), "dialog_518");
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(*machine, nullptr)), IDOK);
        EXPECT_EQ(machine->general_rule, c.stored);
    }
}

} // namespace
