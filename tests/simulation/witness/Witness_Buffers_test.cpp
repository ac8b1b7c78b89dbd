/*
 * Compares the detail lines for set-ups, breakdowns and buffer delays with stored fixture texts,
 * for both target versions. The records are filled by hand and passed one at a time to the buffers
 * writer of a Writer, whose stream collects the lines. Versions, records and modes are looped over
 * in a fixed order, because the collected text is compared as one string and must follow the
 * fixture's sequence.
 */
#include "simulation/records/Sim_Setup_Struct.h"
#include "simulation/witness/Witness_Version.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

using namespace witness_test;

namespace {

// The sections over a model's flow, with nothing generated: the detail writers are called one
// by one.
struct Writer {
    explicit Writer(Witness_Model& model, std::int32_t version) : run(model, version) {}
    Section_Run run;
    // Bound to the text inside run, so run has to be declared first: members are initialised in
    // the order of their declaration.
    std::ostringstream& out = run.text;
};

TEST(Witness_Setup, BlocksOverEveryModeAndBothTargets) {
    Witness_Model model;
    Sim_Setup_Struct part_change;
    part_change.mode = Sim_Setup_Struct::part_change;
    part_change.setup_time = "5.0";
    part_change.description = "";
    part_change.labor_rule = "None";
    // The records are built by copying and then changing fields, so a field not assigned again
    // keeps the source's value. A change to part_change therefore also reaches value_change and
    // operations.
    Sim_Setup_Struct value_change = part_change;
    value_change.mode = Sim_Setup_Struct::value_change;
    value_change.setup_time = "NORMAL(3,1)";
    value_change.description = "Change the paint colours!";
    value_change.labor_rule = "ne";
    Sim_Setup_Struct operations = part_change;
    operations.mode = Sim_Setup_Struct::by_operations;
    operations.operations_before = 0;
    operations.operations_between = 100;
    operations.setup_time = "8.0";
    // The semicolon and the line break are there on purpose, as is the semicolon in a repair time
    // below; the fixture fixes how such text comes out.
    operations.description = "Clean;\nSTOP";
    operations.labor_rule = "Fitter OR Painter";

    Sim_Breakdown_Struct busy;
    busy.mode = Sim_Breakdown_Struct::busy_time;
    busy.down_time = "80.0";
    busy.repair_time = "40.0";
    busy.setup_after = 1;
    busy.setup_pct_left = "90.0";
    busy.labor_rule = "Fitter";
    Sim_Breakdown_Struct by_operations = busy;
    by_operations.mode = Sim_Breakdown_Struct::by_operations;
    by_operations.operations_between = 10;
    by_operations.repair_time = "4.0;END";
    by_operations.setup_after = 0;
    by_operations.labor_rule = "None";
    // Copied from by_operations, so it keeps setup_after 0 and the 10 operations between, while
    // its mode and times are replaced.
    Sim_Breakdown_Struct available = by_operations;
    available.mode = Sim_Breakdown_Struct::available_time;
    available.down_time = "NEGEXP(50)";
    available.repair_time = "5.0";
    available.labor_rule = "ne";

    std::string all;
    std::string setups_at[2];
    for (const std::int32_t version : {witness_version::witness_9, witness_version::witness_6}) {
        Writer w(model, version);
        for (const Sim_Setup_Struct* setup : {&part_change, &value_change, &operations}) {
            w.run.buffers.write_setup_detail(*setup);
        }
        // Slot 0 holds the witness_9 text and slot 1 the witness_6 text, for the comparison after
        // the loop.
        setups_at[version == witness_version::witness_6 ? 1 : 0] = w.out.str();
        // The set-ups enter the compared text once only. The fixture thus holds the set-ups, then
        // the breakdowns for witness_9, then the breakdowns for witness_6.
        if (version == witness_version::witness_9) {
            all += w.out.str();
        }
        // Empties the stream so that the breakdown text does not repeat the set-ups already saved.
        w.out.str("");
        for (const Sim_Breakdown_Struct* breakdown : {&busy, &by_operations, &available}) {
            w.run.buffers.write_breakdown_detail(*breakdown);
        }
        all += w.out.str();
    }
    EXPECT_EQ(all, fixture("setup_breakdown.txt"));
    EXPECT_EQ(setups_at[0], setups_at[1]) << "set-ups do not depend on the target";
}

TEST(Witness_Buffers, DelayLinesByTargetAndMode) {
    Witness_Model model;
    std::string all;
    // Here witness_6 comes first, the reverse of the set-up test. Two versions with four modes
    // give eight writes in the fixture.
    for (const std::int32_t version : {witness_version::witness_6, witness_version::witness_9}) {
        Writer w(model, version);
        for (const std::int32_t mode : {Sim_Queue::no_delay, Sim_Queue::min_delay,
                                        Sim_Queue::max_delay, Sim_Queue::both_delays}) {
            Sim_Queue queue;
            // Both times are filled in for each mode, so the four queues differ by delay_mode
            // alone.
            queue.delay_mode = mode;
            queue.min_delay_time = "2.0";
            queue.max_delay_time = "UNIFORM(5,9);X";
            w.run.buffers.write_buffer_delay(queue);
        }
        all += w.out.str();
    }
    EXPECT_EQ(all, fixture("buffer_delays.txt"));
}

} // namespace
