/*
 * Runs the junction logic dialogs with a scripted user and checks the machine record that is left
 * in the project. A test builds a flow around a junction, stores a record where it needs a
 * starting point, queues scripts by dialog resource ID and then runs the dialog; nested and
 * following dialogs take the further scripts. The scripts have to be queued first, because the run
 * returns only once the dialog has ended. Results are read back through fresh records, so the
 * tests judge what was written to the project and not what a dialog object holds.
 */
#include "simulation/ui/Sim_Junction_Dialogs.h"

#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/ui/Sim_Routing_Dialogs.h"
#include "simulation/ui/Sim_Rule_Dialogs.h"
#include "tests/simulation/Sim_Test_Support.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"

namespace {

using namespace sim_dialog_test;

class Junction_Dialogs : public Sim_Dialog_Test {
protected:
    // Reads the whole record, changes the rule alone and writes it back, which gives the junction
    // stored text. From then on stored_rule no longer answers -1, even when the rule is 0.
    void store_rule(Qx3_Junction& j, std::int32_t rule) {
        auto machine = read_junction_single_machine(j);
        machine->routing_rule = rule;
        machine->write_to_project(*project);
    }
    // The routing rule stored for the junction; -1 without text, -2 for another machine kind.
    static std::int32_t stored_rule(Qx3_Junction& j) {
        // The text is looked at before any record is read, because the rule number in a record
        // could not tell a junction with nothing stored from one that was given that rule.
        if (sim_test::stored_text(j) == "<none>") {
            return -1;
        }
        auto machine = read_junction_sim_machine(j);
        // The cast below is unchecked, so the class has to be tested first. A junction turned into
        // an AND by its dialog holds another machine class and ends here.
        if (!machine->is_a("Sim_Single_Mach")) {
            return -2;
        }
        return static_cast<Sim_Single_Mach&>(*machine).routing_rule;
    }
};

// How each OR junction opens, what choosing a button stores and which dialog follows.
TEST_F(Junction_Dialogs, OrDialogFollowsFanTargetAndStoredRule) {
    using D = Sim_OR_Dialog;
    // These two values are what stored_rule returns for the same states, so rule_after can be
    // compared with its result directly. Real rules in the table are not negative and cannot
    // collide with them.
    constexpr int none = -1;
    constexpr int and_machine = -2;
    struct Case {
        const char* name;
        Qx3_Junction_Fan fan;
        // The value handed to Witness_Target for the case. On a new fan-in it decides what the
        // special button means: with 0 it reads "Special" and stores rule 2, with 3 it reads "OR"
        // and stores rule 5.
        std::int32_t target;
        int stored; // routing rule stored first; none: no text
        int shown;  // the button checked on opening
        const char* special_text;
        int choice;
        int next_dialog; // the dialog that follows OK; 0: none
        // Not used when next_dialog is 0, as in the two rows that choose Wait.
        int next_answer; // how the script leaves it
        int rule_after;  // the stored rule afterwards
    };
    // The third row traced: a fan-in with target 0 and no text opens with XOR checked. Choosing
    // Special and OK stores rule 2, the XOR dialog follows with its general button checked, and
    // cancelling that one leaves rule 2 in place. So the OR dialog stores its own choice before
    // the next dialog answers, while choosing XOR stores nothing by itself: a stored 4 is still 4
    // afterwards.
    const Case cases[] = {
        {"new fan-in opens XOR; XOR cancelled keeps no text", fan_in, 3, none, D::kXorId, "OR",
         D::kXorId, Sim_Single_Dialog::kResourceId, IDCANCEL, none},
        {"new fan-out opens XOR", fan_out, 3, none, D::kXorId, "Special", D::kXorId,
         Sim_Single_Dialog::kResourceId, IDCANCEL, none},
        {"fan-in 6.1 Special stores general, XOR follows", fan_in, 0, none, D::kXorId, "Special",
         D::kSpecialId, Sim_Single_Dialog::kResourceId, IDCANCEL, 2},
        {"fan-in later OR stores the match rule", fan_in, 3, none, D::kXorId, "OR", D::kSpecialId,
         Build_Or_Rule_Dialog::kResourceId, IDCANCEL, 5},
        {"fan-out Special opens the general logic; Cancel keeps rule 2", fan_out, 3, none,
         D::kXorId, "Special", D::kSpecialId, Sim_General_Dialog::kResourceId, IDCANCEL, 2},
        {"fan-in Wait stores rule 4, nothing follows", fan_in, 3, none, D::kXorId, "OR", D::kWaitId,
         0, 0, 4},
        {"stored match rule shows OR", fan_in, 2, 5, D::kSpecialId, "OR", D::kXorId,
         Sim_Single_Dialog::kResourceId, IDCANCEL, 5},
        {"stored general on a later fan-in shows XOR", fan_in, 3, 2, D::kXorId, "OR", D::kXorId,
         Sim_Single_Dialog::kResourceId, IDCANCEL, 2},
        {"stored general on a fan-out shows Special", fan_out, 3, 2, D::kSpecialId, "Special",
         D::kXorId, Sim_Single_Dialog::kResourceId, IDCANCEL, 2},
        {"stored general with 6.1 shows Special", fan_in, 0, 2, D::kSpecialId, "Special",
         D::kWaitId, 0, 0, 4},
        {"stored wait shows Wait; XOR keeps the rule", fan_in, 3, 4, D::kWaitId, "OR", D::kXorId,
         Sim_Single_Dialog::kResourceId, IDCANCEL, 4},
        {"AND on a fan-in runs the assembly dialog", fan_in, 3, none, D::kXorId, "OR", D::kAndId,
         Sim_Assembly_Dialog::kResourceId, IDOK, and_machine},
        {"AND on a fan-out cancelled leaves the junction", fan_out, 3, none, D::kXorId, "Special",
         D::kAndId, Sim_Production_Dialog::kResourceId, IDCANCEL, none},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A named local, so it lives to the end of the iteration and spans the opening of the
        // dialog, its OK and the reading back.
        const Witness_Target target(c.target);
        Qx3_Junction& j = *make_flow(c.fan, or_type).junction;
        if (c.stored != none) {
            store_rule(j, c.stored);
        }
        // The script holds the case by reference. That works because the dialog runs, and the
        // script with it, before this iteration ends.
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "Edit OR Logic");
            EXPECT_TRUE(checked(d, c.shown));
            EXPECT_EQ(d.GetDlgItemText(D::kSpecialId), c.special_text);
            EXPECT_EQ(d.control(D::kWaitId)->IsWindowEnabled(), c.fan == fan_in);
            grab(d, "dialog_513");
            p.click(c.choice);
            p.click(IDOK);
        });
        if (c.next_dialog != 0) {
            driver.script(c.next_dialog, [&c](Dialog_Player& p) {
                // True for the rows where rule 2 is already in the project when the XOR dialog
                // opens, either stored beforehand or just written by the OR dialog. It shows that
                // the second dialog reads the stored record.
                if (c.next_dialog == Sim_Single_Dialog::kResourceId && c.rule_after == 2) {
                    EXPECT_TRUE(checked(p.dialog(), Sim_Single_Dialog::kGeneralId));
                }
                p.click(c.next_answer);
            });
        }
        // The list of dialogs run keeps growing over the cases, so each case counts the
        // difference: 2 with a following dialog, 1 for Wait.
        const std::size_t before = driver.dialogs_run().size();
        // The OR dialog answers IDOK even in the rows where the dialog after it is cancelled.
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(j, nullptr)), IDOK);
        EXPECT_EQ(driver.dialogs_run().size() - before, c.next_dialog != 0 ? 2U : 1U);
        EXPECT_EQ(stored_rule(j), c.rule_after);
    }
}

TEST_F(Junction_Dialogs, OrDialogShowsAndAfterAnAndWasConfirmed) {
    Qx3_Junction& j = *make_flow(fan_in, or_type).junction;
    driver.script(Sim_OR_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(Sim_OR_Dialog::kAndId);
        p.click(IDOK);
    });
    driver.script(Sim_Assembly_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDOK); });
    // A second script for the same resource ID. The first run uses up the earlier one, so this one
    // serves the second run, which opens on the assembly record stored by the first.
    driver.script(Sim_OR_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_TRUE(checked(p.dialog(), Sim_OR_Dialog::kAndId));
        p.click(IDCANCEL);
    });
    run_and_delete_dialog(std::make_unique<Sim_OR_Dialog>(j, nullptr));
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<Sim_OR_Dialog>(j, nullptr)), IDCANCEL);
    EXPECT_TRUE(read_junction_sim_machine(j)->is_a("Sim_Assembly_Mach"));
}

TEST_F(Junction_Dialogs, XorDialogShowsTheStoredRuleAndStoresTheCheckedOne) {
    using D = Sim_Single_Dialog;
    struct Case {
        Qx3_Junction_Fan fan;
        std::int32_t stored;
        int shown;
        int click; // 0: none
        std::int32_t rule_after;
    };
    // Read from the rows, 0 is probability, 1 entity, 2 general and 3 sequence. Rules 4 and 5 have
    // no button here and show as sequence, so a plain OK on a stored 4 writes 3. The OR dialog's
    // rule is therefore lost once this dialog is confirmed, but not when it is cancelled.
    const Case cases[] = {
        {fan_out, 0, D::kProbabilityId, 0, 0},
        {fan_out, 1, D::kEntityId, 0, 1},
        {fan_out, 2, D::kGeneralId, D::kSequenceId, 3},
        {fan_out, 3, D::kSequenceId, 0, 3},
        {fan_out, 4, D::kSequenceId, 0, 3},
        {fan_in, 5, D::kSequenceId, D::kGeneralId, 2},
        {fan_in, 3, D::kSequenceId, D::kProbabilityId, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + " -> " + std::to_string(c.rule_after));
        Qx3_Junction& j = *make_flow(c.fan, xor_type).junction;
        store_rule(j, c.stored);
        driver.script(D::kResourceId, [&c](Dialog_Player& p) {
            TDialog& d = p.dialog();
            EXPECT_EQ(d.GetCaption(), "XOR Logic");
            EXPECT_TRUE(checked(d, c.shown));
            EXPECT_EQ(d.control(D::kEntityId)->IsWindowEnabled(), c.fan == fan_out);
            grab(d, "dialog_514");
            if (c.click != 0) {
                p.click(c.click);
            }
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(j, nullptr)), IDOK);
        EXPECT_EQ(stored_rule(j), c.rule_after);
    }
}

TEST_F(Junction_Dialogs, AliasIsCheckedAndMadeLegal) {
    using D = Sim_Single_Dialog;
    Qx3_Junction& j = *make_flow(fan_out, xor_type).junction;
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().GetDlgItemText(D::kAliasId), "J1");
        p.type(D::kAliasId, "");
        // The message has to be announced before the click, since it appears while the click is
        // being handled. The refused OK leaves the dialog open, and the same run goes on with a
        // better name.
        p.expect_message("Name field cannot be empty.", IDOK);
        p.click(IDOK);
        EXPECT_FALSE(p.dialog().IsEnded());
        // What a user pastes past the edit's limit is longer than the alias rule keeps.
        p.dialog().edit(D::kAliasId)->LimitText(0);
        p.type(D::kAliasId, "Paint shop, line two & three");
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(j, nullptr)), IDOK);
    // Every space and the comma become one underscore each, and the name is cut after 21
    // characters. The cut falls just before the ampersand, which is why the result ends in an
    // underscore.
    EXPECT_EQ(read_junction_single_machine(j)->alias(), "Paint_shop__line_two_");
}

TEST_F(Junction_Dialogs, DetailLogicChangesAreStoredByOkOnly) {
    using D = Sim_Single_Dialog;
    Branch_Flow& f = make_flow(fan_out, xor_type, {"B", "C", "E"});
    Qx3_Junction& j = *f.junction;
    // Both rounds move the entry at index 2 up, on the same junction. If Cancel drops the first
    // move, the second starts from B, C, E and gives B, E, C. Had Cancel stored it, index 2 would
    // then be C and the second move would bring back B, C, E, so the final order tells the two
    // apart.
    for (const int answer : {IDCANCEL, IDOK}) {
        driver.script(D::kResourceId, [answer](Dialog_Player& p) {
            p.click(D::kDetailId);
            p.click(answer);
        });
        driver.script(Sim_Sequence_Dialog::kResourceId, [](Dialog_Player& p) {
            p.select(Sim_Sequence_Dialog::kListId, 2);
            p.click(Sim_Sequence_Dialog::kUpId);
            p.click(IDOK);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(j, nullptr)), answer);
    }
    const auto machine = read_junction_single_machine(j);
    ASSERT_EQ(machine->sequence.used(), 3);
    EXPECT_EQ(machine->sequence.item_at(0), f.id_of("B"));
    EXPECT_EQ(machine->sequence.item_at(1), f.id_of("E"));
    EXPECT_EQ(machine->sequence.item_at(2), f.id_of("C"));
}

TEST_F(Junction_Dialogs, FanInAndBoxesShowOneRuleAndAssemblyGreysThem) {
    using D = Sim_Assembly_Dialog;
    Qx3_Junction& j = *make_flow(fan_in, and_type).junction;
    {
        auto machine = read_junction_assembly_machine(j);
        machine->machine_type = Sim_Assembly_Mach::type_wait;
        // An ID that leads to no entity must not stop the dialog: it opens with "Default"
        // selected, and OK then stores 0 in place of the dead ID.
        machine->output_entity = 999999; // no entity object any more
        machine->write_to_project(*project);
    }
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Fan-In AND Logic");
        EXPECT_TRUE(checked(d, D::kSingleId));
        EXPECT_TRUE(checked(d, D::kWaitRuleId));
        EXPECT_FALSE(checked(d, D::kNextRuleId));
        TComboBox* output = d.combo_box(D::kOutputEntityId);
        // "Default" comes first and the three entities follow, so Gear is at index 2. The count is
        // asserted because the lines after it read fixed indexes.
        ASSERT_EQ(output->GetCount(), 4);
        EXPECT_EQ(output->GetString(0), "Default");
        EXPECT_EQ(output->GetString(1), "Bolt");
        EXPECT_EQ(output->GetString(3), "nut");
        EXPECT_EQ(output->GetSelIndex(), 0);
        grab(d, "dialog_516");
        // The two boxes act as a pair. Clicking the checked one clears it and checks the other, so
        // there is no state with both or neither set.
        p.click(D::kWaitRuleId);
        EXPECT_FALSE(checked(d, D::kWaitRuleId));
        EXPECT_TRUE(checked(d, D::kNextRuleId));
        p.click(D::kNextRuleId);
        EXPECT_TRUE(checked(d, D::kWaitRuleId));
        p.click(D::kAssemblyId);
        EXPECT_FALSE(d.control(D::kWaitRuleId)->IsWindowEnabled());
        EXPECT_FALSE(d.control(D::kNextRuleId)->IsWindowEnabled());
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(j, nullptr)), IDOK);
    auto stored = read_junction_assembly_machine(j);
    EXPECT_EQ(stored->machine_type, Sim_Assembly_Mach::type_assembly);
    EXPECT_EQ(stored->output_entity, 0U);

    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_TRUE(checked(d, D::kAssemblyId));
        p.click(D::kSingleId);
        EXPECT_TRUE(d.control(D::kNextRuleId)->IsWindowEnabled());
        // The assembly type stored by the first run carries no choice between the two rules. Going
        // back to the single type enables the boxes again, and this click decides that type_next
        // is stored.
        p.click(D::kNextRuleId);
        p.select_combo(D::kOutputEntityId, 2);
        p.click(IDOK);
    });
    EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(j, nullptr)), IDOK);
    stored = read_junction_assembly_machine(j);
    EXPECT_EQ(stored->machine_type, Sim_Assembly_Mach::type_next);
    EXPECT_EQ(stored->output_entity, entity("Gear").id());
}

class Production_Dialog : public Junction_Dialogs {
protected:
    // The widths are set between construction and the run, because the run takes over ownership
    // and the local pointer is empty afterwards.
    int run(Qx3_Junction& j) {
        auto dialog = std::make_unique<Sim_Production_Dialog>(j, nullptr);
        dialog->set_char_widths(unit_widths());
        return run_and_delete_dialog(std::move(dialog));
    }
    // Copies the pairs by value, since the record and its list are released when this function
    // returns. Their order is kept, and the tests index into it.
    std::vector<Hex_Pair> stored_pairs(Qx3_Junction& j) {
        std::vector<Hex_Pair> pairs;
        auto machine = read_junction_production_machine(j);
        for (W_TList_Iterator<Hex_Pair> it(machine->output_list); Hex_Pair* p = it.next_item();) {
            pairs.push_back(*p);
        }
        return pairs;
    }
};

TEST_F(Production_Dialog, OkWithoutAChangeKeepsTheList) {
    using D = Sim_Production_Dialog;
    Branch_Flow& f = make_flow(fan_out, and_type, {"Drill", "C"});
    {
        auto machine = read_junction_production_machine(*f.junction);
        // A pair for an element that is no branch and one for Drill.
        append_owned(machine->output_list, std::make_unique<Hex_Pair>(Hex_Pair{424242, 7}));
        // In a pair first_id is the destination's element and second_id the entity assigned to it.
        append_owned(machine->output_list,
                     std::make_unique<Hex_Pair>(Hex_Pair{f.id_of("Drill"), entity("nut").id()}));
        machine->write_to_project(*project);
    }
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        TDialog& d = p.dialog();
        EXPECT_EQ(d.GetCaption(), "Fan-Out AND Logic");
        // The pair for 424242 gets no line because no branch matches it, and C, which has no pair,
        // is shown with the default.
        EXPECT_EQ(lines_of(d, D::kDestinationsId),
                  (std::vector<std::string>{"Drill nut", "C [Default]"}));
        EXPECT_EQ(d.list_box(D::kDestinationsId)->GetSelIndex(), LB_ERR);
        EXPECT_EQ(d.combo_box(D::kEntitiesId)->GetSelIndex(), 0);
        grab(d, "dialog_515");
        // Nothing is selected on opening, so Change can only complain. It must not count as a
        // change either, as the list is expected back untouched.
        p.expect_message("No item selected.", IDOK);
        p.click(D::kChangeId);
        p.click(IDOK);
    });
    EXPECT_EQ(run(*f.junction), IDOK);
    const auto pairs = stored_pairs(*f.junction);
    ASSERT_EQ(pairs.size(), 2U);
    // The stray pair still in first place is the proof that OK did not rebuild the list. A rebuilt
    // one would also have two pairs, but for Drill and C.
    EXPECT_EQ(pairs[0].first_id, 424242U);
    EXPECT_EQ(pairs[1].second_id, entity("nut").id());
}

TEST_F(Production_Dialog, OneChangeGivesEveryDestinationAPairInOrder) {
    using D = Sim_Production_Dialog;
    Branch_Flow& f = make_flow(fan_out, and_type, {"B", "C", "E"});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kDestinationsId, 1);
        p.select_combo(D::kEntitiesId, 2);
        p.click(D::kChangeId);
        EXPECT_EQ(lines_of(p.dialog(), D::kDestinationsId)[1], "C Gear");
        EXPECT_EQ(p.dialog().list_box(D::kDestinationsId)->GetSelIndex(), 1);
        p.click(IDOK);
    });
    EXPECT_EQ(run(*f.junction), IDOK);
    const auto pairs = stored_pairs(*f.junction);
    ASSERT_EQ(pairs.size(), 3U);
    const std::uint32_t gear = entity("Gear").id();
    // After one real change the list is written anew with a pair for each destination. Those left
    // on the default get entity 0, so only C carries an ID.
    const std::vector<std::pair<std::uint32_t, std::uint32_t>> expected = {
        {f.id_of("B"), 0}, {f.id_of("C"), gear}, {f.id_of("E"), 0}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(pairs[i].first_id, expected[i].first);
        EXPECT_EQ(pairs[i].second_id, expected[i].second);
    }
}

// The destination table holds every destination, not only the first twenty.
TEST_F(Production_Dialog, ManyDestinationsKeepTheChoiceForTheLast) {
    using D = Sim_Production_Dialog;
    std::vector<std::string> names;
    // Names run from P1 to P25, so list index 24 used below is P25.
    for (int i = 1; i <= 25; ++i) {
        names.push_back("P" + std::to_string(i));
    }
    Branch_Flow& f = make_flow(fan_out, and_type, names);
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        p.select(D::kDestinationsId, 24);
        p.select_combo(D::kEntitiesId, 1);
        p.click(D::kChangeId);
        EXPECT_EQ(lines_of(p.dialog(), D::kDestinationsId)[24], "P25 Bolt");
        p.click(IDOK);
    });
    EXPECT_EQ(run(*f.junction), IDOK);
    const auto pairs = stored_pairs(*f.junction);
    ASSERT_EQ(pairs.size(), 25U);
    EXPECT_EQ(pairs[24].first_id, f.id_of("P25"));
    EXPECT_EQ(pairs[24].second_id, entity("Bolt").id());

    // Opening the dialog again checks the other direction, that a stored pair this far down is
    // found and shown.
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(lines_of(p.dialog(), D::kDestinationsId)[24], "P25 Bolt");
        p.click(IDCANCEL);
    });
    EXPECT_EQ(run(*f.junction), IDCANCEL);
}

TEST_F(Junction_Dialogs, JunctionTableOpensTheDialogOfTypeAndFan) {
    // The raw pointers stay usable because the fixture keeps the flows it makes. For AND the fan
    // picks the dialog, assembly for fan-in and production for fan-out, while the OR dialog serves
    // both directions.
    const std::pair<Qx3_Junction*, int> cases[] = {
        {make_flow(fan_in, or_type).junction.get(), Sim_OR_Dialog::kResourceId},
        {make_flow(fan_out, Qx3_Junction_Type::sync_or).junction.get(), Sim_OR_Dialog::kResourceId},
        {make_flow(fan_in, xor_type).junction.get(), Sim_Single_Dialog::kResourceId},
        {make_flow(fan_in, Qx3_Junction_Type::async_and).junction.get(),
         Sim_Assembly_Dialog::kResourceId},
        {make_flow(fan_out, and_type).junction.get(), Sim_Production_Dialog::kResourceId},
    };
    for (const auto& [j, dialog] : cases) {
        driver.script(dialog, [](Dialog_Player& p) { p.click(IDCANCEL); });
        EXPECT_EQ(edit_junction_logic(*j, nullptr), IDCANCEL);
        // IDCANCEL alone would not tell which dialog was opened, so the last one run is compared
        // as well.
        EXPECT_EQ(driver.dialogs_run().back(), dialog);
    }
}

} // namespace
