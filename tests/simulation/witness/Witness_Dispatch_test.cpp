/*
 * Runs the generator's sections over small in-memory models and compares the text that chooses,
 * for a machine shared by several uses, which use a part has come for. Dispatch does the common
 * work: it generates once, then fetches the location's uses and one predecessor record per use,
 * which the tests feed to the section writers. Models must be complete before a Dispatch is built,
 * since generation happens in its constructor. All text goes to one growing stream, so each test
 * notes the length first and compares only what follows.
 */
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace witness_test;

// The sections over the model's flow after one generation, with the location's uses and their
// predecessor records.
struct Dispatch {
    Section_Run run;
    // Bound to the text inside run, so run has to stay declared above it: members are initialised
    // in declaration order.
    std::ostringstream& out = run.text;
    std::unique_ptr<W_TList<Sim_Dedicated>> group;
    W_TList<Witness_Poisson> records{true};
    std::string array_element;

    // The order matters: the sections are generated before the lookups are asked, and the group is
    // fetched before its predecessor records are collected from it. Afterwards item j of records
    // belongs to item j of group. A missing array is reported with EXPECT, because ASSERT returns
    // from the function and cannot be used in a constructor; the "?" lets the test run on without
    // reading a null pointer.
    Dispatch(Witness_Model& model, Qx3_Object& location) : run(model) {
        run.generate();
        group = run.lookups.location_uses(location.id());
        run.actions.collect_use_predecessors(*group, records);
        const Sim_Variable* array = run.lookups.predecessor_array();
        EXPECT_NE(array, nullptr);
        // The assignment target as it appears in the output: the array's alias with the location's
        // machine index in brackets, as in var2502(1).
        array_element = (array == nullptr ? std::string("?") : array->alias()) + "(" +
                        std::to_string(run.lookups.machine_index(location.id())) + ")";
    }
    // Writes the test of every use in group order and returns only the text added by this call.
    // The last argument is j shifted by referent_groups; with 0 the first use opens the chain with
    // IF.
    std::string tests(int referent_groups = 0) {
        const std::size_t from = out.str().size();
        const int count = group->count();
        for (int j = 0; j < count; ++j) {
            run.dispatch.write_use_predecessor_test(*group->item_at(j), *records.item_at(j), j,
                                                    count, referent_groups + j);
        }
        return out.str().substr(from);
    }
    // Zero-based position in the group. The number written to the output is one higher, so callers
    // add 1 when they build expected text.
    int position_of(std::uint32_t use_id) const {
        return Witness_Dispatch::index_of_use(*group, use_id);
    }
};

// Drill used by D1 after the machine Saw, D2 after the location Lathe and D3 after nothing.
TEST(Witness_Dispatch, OneTestPerUse) {
    // A batch of 1 gives a plain assignment and a larger batch a loop over its parts, so both
    // forms are run.
    for (std::int32_t batch : {1, 4}) {
        Witness_Model model;
        Qx3_Object& drill = model.object("Drill", location_kind);
        Qx3_Uob_Use& saw = model.use("Saw");
        Qx3_Uob_Use& lathe_use = model.use("Turning");
        model.place(lathe_use, model.object("Lathe", location_kind));
        std::vector<Qx3_Uob_Use*> uses;
        for (const char* name : {"D1", "D2", "D3"}) {
            uses.push_back(&model.use(name));
            // The batch size goes into the record of this one use in its elaboration, and has to
            // be there before the Dispatch below generates.
            model.edit_use<Sim_Dedicated>(model.place(*uses.back(), drill),
                                          [batch](Sim_Dedicated& l) { l.batch_size = batch; });
        }
        model.link(saw, *uses[0]);
        model.link(lathe_use, *uses[1]);
        Dispatch d(model, drill);
        ASSERT_EQ(d.group->count(), 3);
        // Keyed by use id because the test does not assume that the group keeps the order D1, D2,
        // D3. The name None is expected only if D3 is not last, since the last use is written
        // without a name.
        std::map<std::uint32_t, std::string> before = {
            {uses[0]->id(), "Saw"}, {uses[1]->id(), "Lathe"}, {uses[2]->id(), "None"}};
        std::string expected;
        for (int j = 0; j < 3; ++j) {
            const std::uint32_t use = d.group->item_at(j)->element_id;
            // The first use opens with IF, the middle one adds ELSEIF, and the last takes a bare
            // ELSE that catches every other predecessor.
            expected += j == 0   ? "    IF v_pred_n=" + before[use] + "\n"
                        : j == 2 ? std::string("    ELSE\n")
                                 : "    ELSEIF v_pred_n=" + before[use] + "\n";
            const std::string assignment = d.array_element + " = " + std::to_string(j + 1) + "\n";
            // With a batch of 4 the assignment is repeated for ctr_var 1 to 4, so that each part
            // of the batch gets the number; with 1 it stands alone.
            expected += batch == 1
                            ? "      " + assignment
                            : "    FOR ctr_var=1 TO 4\n      Drill(n) AT ctr_var:  " + assignment +
                                  "    NEXT ctr_var\n";
        }
        // One ENDIF closes the whole chain, and it comes from the call for the last use.
        expected += "    ENDIF\n";
        EXPECT_EQ(d.tests(), expected) << batch;
    }
}

// D1 and D2 come after M1 and M2, the two uses of the shared location Mill; D3 after nothing.
TEST(Witness_Dispatch, SharedPredecessorAddsItsArrayElement) {
    Witness_Model model;
    Qx3_Object& drill = model.object("Drill", location_kind);
    Qx3_Object& mill = model.object("Mill", location_kind);
    Qx3_Uob_Use& m1 = model.use("M1");
    Qx3_Uob_Use& m2 = model.use("M2");
    model.place(m1, mill);
    model.place(m2, mill);
    Qx3_Uob_Use& d1 = model.use("D1");
    Qx3_Uob_Use& d2 = model.use("D2");
    Qx3_Uob_Use& d3 = model.use("D3");
    for (Qx3_Uob_Use* use : {&d1, &d2, &d3}) {
        model.place(*use, drill);
    }
    // Both predecessors are placed at Mill, so the machine name alone cannot tell D1's parts from
    // D2's. That is why the tests need a second condition.
    model.link(m1, d1);
    model.link(m2, d2);
    Dispatch d(model, drill);
    const int mill_index = d.run.lookups.machine_index(mill.id());
    ASSERT_GT(mill_index, 0);
    const std::string mill_element =
        d.run.lookups.predecessor_array()->alias() + "(" + std::to_string(mill_index) + ")";
    auto mill_group = d.run.lookups.location_uses(mill.id());
    // The number of a Mill use is its position in Mill's own group plus 1, the same numbering the
    // assignments use for Drill.
    const int m1_number = Witness_Dispatch::index_of_use(*mill_group, m1.id()) + 1;
    const int m2_number = Witness_Dispatch::index_of_use(*mill_group, m2.id()) + 1;
    const std::string text = d.tests();
    // Every test but the last names Mill and the use of Mill it came from.
    for (const auto& [use, number] : {std::pair{&d1, m1_number}, {&d2, m2_number}}) {
        // The use at position 2 is the last of three and gets ELSE, which has no condition to look
        // for.
        if (d.position_of(use->id()) == 2) {
            continue;
        }
        // The line break after the number is part of the search, so that 1 cannot match the start
        // of a longer number such as 12.
        EXPECT_NE(
            text.find("v_pred_n=Mill AND " + mill_element + " = " + std::to_string(number) + "\n"),
            std::string::npos)
            << text;
    }
}

TEST(Witness_Dispatch, ReferentTestsComeFirst) {
    Witness_Model model;
    Qx3_Object& drill = model.object("Drill", location_kind);
    Qx3_Uob_Use& d1 = model.use("D1");
    Qx3_Uob_Use& d2 = model.use("D2");
    model.place(d1, drill);
    model.place(d2, drill);
    for (const char* name : {"From1", "From2"}) {
        Qx3_Uob_Use& from = model.use(name);
        // Both jumps point at D1 by a Goto referent, so D1 gets two referent machines while D2
        // gets none.
        Qx3_Referent& jump = model.referent(d1, Qx3_Referent::goto_type);
        model.link(from, jump);
    }
    Dispatch d(model, drill);
    auto machines = d.run.dispatch.referent_machines_for_use(d1.id());
    ASSERT_EQ(machines->count(), 2);
    const std::size_t from = d.out.str().size();
    d.run.dispatch.write_referent_predecessor_tests(
        *machines, *d.group->item_at(d.position_of(d1.id())), d.position_of(d1.id()), false);
    const std::string value = d.array_element + " = " + std::to_string(d.position_of(d1.id()) + 1);
    // Each referent machine has its own test, yet both assign D1's number. No ENDIF follows,
    // because the tests of the uses carry on the same chain. The names are read from the list, so
    // the test does not depend on how they are made up.
    EXPECT_EQ(d.out.str().substr(from),
              "    IF v_pred_n=" + machines->item_at(0)->alias() + "\n      " + value +
                  "\n    ELSEIF v_pred_n=" + machines->item_at(1)->alias() + "\n      " + value +
                  "\n");
    // A use without referents gives an empty list, which can be counted without a null check.
    EXPECT_EQ(d.run.dispatch.referent_machines_for_use(d2.id())->count(), 0);
}

TEST(Witness_Dispatch, CycleTimeFunctionBlock) {
    Witness_Model model;
    Qx3_Object& drill = model.object("Drill", location_kind);
    Qx3_Uob_Use& d1 = model.use("D1");
    Qx3_Uob_Use& d2 = model.use("D2");
    model.place(d1, drill);
    model.place(d2, drill);
    Dispatch d(model, drill);
    const Sim_Function* function = d.run.lookups.find_function(drill.id());
    ASSERT_NE(function, nullptr);
    const std::size_t from = d.out.str().size();
    d.run.chains.write_cycle_time_function(*d.group);
    const std::string f = function->alias();
    const std::string text = d.out.str().substr(from);
    // Only the head is compared word for word, up to the first predecessor comment. Were that
    // comment absent, find would return npos, substr would give the whole text and the comparison
    // would fail.
    EXPECT_EQ(text.substr(0, text.find("    !determines")),
              "  !calculates the cycle time of the above machine.\n  " + f +
                  "\n  Name of function:" + f +
                  ";\n  Type:Real;\n  Parameters:0\n"
                  "  Actions, Execute\n  Add\n");
    EXPECT_NE(text.find("    RETURN xref\n  END Actions\n  END " + f + "\n\n"), std::string::npos);
    // A location object without a function gets nothing.
    W_TList<Sim_Dedicated> empty(false);
    const std::size_t after = d.out.str().size();
    d.run.chains.write_cycle_time_function(empty);
    EXPECT_EQ(d.out.str().size(), after);
}

} // namespace

namespace {

// The pieces of a poisson machine's detail put together as the detail writer will: the
// structural checker finds every IF closed by ENDIF and every FOR by NEXT, and misses none.
TEST(Witness_Dispatch, CheckerBalancesIfAndFor) {
    Witness_Model model;
    Qx3_Object& drill = model.object("Drill", location_kind);
    Qx3_Object& part = model.object("Blank", entity_kind);
    for (const char* name : {"D1", "D2", "D3"}) {
        Qx3_Uob_Use& use = model.use(name);
        model.edit_use<Sim_Dedicated>(model.place(use, drill),
                                      [](Sim_Dedicated& l) { l.batch_size = 3; });
        model.place(use, part);
    }
    model.link(model.use("Saw"), model.use("D0"));
    Dispatch d(model, drill);
    const std::size_t from = d.out.str().size();
    // The DETAIL frame is written by hand around the pieces, so that the checker sees a whole
    // section and not loose actions.
    d.out << "DETAIL\nSELECT\n  Drill\n  Actions,Start\n  Add\n";
    d.tests();
    d.run.actions.write_element_actions(*d.group->item_at(0));
    // Sent before the test writes to the stream itself, so that nothing the line writer may still
    // hold lands behind END Drill.
    d.run.line.send();
    d.out << "  END Drill\n";
    d.run.chains.write_cycle_time_function(*d.group);
    d.out << "END SELECT\nEND DETAIL\n";
    const std::string detail = d.out.str().substr(from);
    // Only the declarations are kept from the generated text; the detail put together above takes
    // the place of what followed them.
    const std::string head = through_define(d.out.str().substr(0, from));
    EXPECT_EQ(check_wcl(head + detail, {21, true}), std::vector<std::string>()) << detail;
    // Taking out one closing line must make the checker complain, which shows that the empty
    // result above means something. If the line were not in the text at all, erase would throw on
    // npos and the test would fail too.
    for (const std::string& cut : {std::string("    ENDIF\n"), std::string("    NEXT ctr_var\n")}) {
        std::string broken = detail;
        broken.erase(broken.find(cut), cut.size());
        EXPECT_FALSE(check_wcl(head + broken, {21, true}).empty()) << cut;
    }
}

} // namespace

// The whole dispatch of our own three uses of the shared location Drill: D1 after M1, a use of
// the other shared location Mill, D2 on the second branch of an XOR split, D3 after the buffer
// Tray; plain, with a Goto referent to D1 reached from From1, and with a batch of 3.
TEST(Witness_Dispatch, ThreeUsesAfterBufferBranchAndSharedLocation) {
    struct Variant {
        const char* name;
        bool referent;
        std::int32_t batch;
    };
    for (const Variant& v :
         {Variant{"plain", false, 1}, Variant{"referent", true, 1}, Variant{"batch", false, 3}}) {
        SCOPED_TRACE(v.name);
        Witness_Model model;
        Qx3_Object& drill = model.object("Drill", location_kind);
        Qx3_Object& mill = model.object("Mill", location_kind);
        Qx3_Uob_Use& tray = model.use("Tray");
        model.place(tray, model.object("TrayQ", queue_kind));
        Qx3_Uob_Use& m1 = model.use("M1");
        Qx3_Uob_Use& m2 = model.use("M2");
        model.place(m1, mill);
        model.place(m2, mill);
        Qx3_Uob_Use& start = model.use("Start");
        Qx3_Uob_Use& side = model.use("Side");
        // D2 follows the junction itself, so its test is expected to name J1 and not the process
        // Start before the split.
        Qx3_Junction& split =
            model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
        std::vector<Qx3_Uob_Use*> uses;
        for (const char* name : {"D1", "D2", "D3"}) {
            uses.push_back(&model.use(name));
            model.edit_use<Sim_Dedicated>(model.place(*uses.back(), drill),
                                          [&v](Sim_Dedicated& l) { l.batch_size = v.batch; });
        }
        model.link(m1, *uses[0]);
        model.link(start, split);
        model.link(split, side);
        model.link(split, *uses[1]);
        model.link(tray, *uses[2]);
        if (v.referent) {
            Qx3_Uob_Use& from = model.use("From1");
            model.link(from, model.referent(*uses[0], Qx3_Referent::goto_type));
        }
        Dispatch d(model, drill);
        ASSERT_EQ(d.group->count(), 3);
        // The expected text below has the numbers 1, 2 and 3 written in, so the order of the uses
        // is settled first. With D1 at 0 and D3 at 2, D2 is left with 1.
        ASSERT_EQ(d.position_of(uses[0]->id()), 0);
        ASSERT_EQ(d.position_of(uses[2]->id()), 2);
        const std::size_t from = d.out.str().size();
        d.run.locations.write_poisson_start_actions(*d.group, d.records);
        d.run.line.send();
        const std::string comment =
            "    !determines the predecessor for parts in a poisson machine.\n";
        const auto assign = [&](int value) {
            const std::string assignment = d.array_element + " = " + std::to_string(value) + "\n";
            return v.batch == 1
                       ? "      " + assignment
                       : "    FOR ctr_var=1 TO 3\n      Drill(n) AT ctr_var:  " + assignment +
                             "    NEXT ctr_var\n";
        };
        // With a referent, GotoD1 opens the chain with IF and Mill continues it with ELSEIF; both
        // assign 1, as both lead to D1. The comment is then written twice, once for each group of
        // tests. M2 has no link to Drill, and Mill is expected without an array element. Tray does
        // not appear, since D3 is last and gets ELSE.
        const std::string expected =
            (v.referent ? comment + "    IF v_pred_n=GotoD1\n" + assign(1) : std::string()) +
            comment + (v.referent ? "    ELSEIF" : "    IF") + " v_pred_n=Mill\n" + assign(1) +
            "    ELSEIF v_pred_n=J1\n" + assign(2) + "    ELSE\n" + assign(3) + "    ENDIF\n";
        EXPECT_EQ(d.out.str().substr(from), expected);
    }
}
