/*
 * Checks the input and output rule lines written for machines, locations and assemblies, depending
 * on what stands before and after them in the flow. Each test builds a model, then constructs
 * Rules, which runs one whole generation so that the records can be looked up, and finally calls a
 * rule writer on one record and compares the text. Models and records must be finished before
 * Rules is constructed, because the generation runs in its constructor.
 */
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

namespace {

using namespace witness_test;

// The sections over the model's flow after one generation; the tests call the rule writers.
struct Rules {
    Section_Run run;
    // The generation runs here, so links and record edits made afterwards are not part of what it
    // leaves for the lookups.
    Rules(Witness_Model& model, std::int32_t version) : run(model, version) { run.generate(); }
    // Writes the input rule and then the output rule of one element as one text. The null check
    // uses EXPECT with an explicit return, because ASSERT can be used only in functions that
    // return void.
    std::string lines_of(std::uint32_t element_id) {
        const Sim_Widget* record = run.lookups.find_sim_record(element_id);
        EXPECT_NE(record, nullptr);
        if (record == nullptr) {
            return "";
        }
        return run.written_by([&] {
            run.rules.write_input_rule(*record);
            run.rules.write_output_rule(*record);
        });
    }
    // For calling a writer directly with chosen arguments. Several calls in one function come back
    // as one text, in the order they were made.
    std::string written(const std::function<void(Witness_Rules&)>& write) {
        return run.written_by([&] { write(run.rules); });
    }
};

// Reads the junction's machine, changes it and writes it back; the last step is what puts the
// change into the project for the generation to read. A failed ASSERT leaves this helper but not
// the test that called it.
void set_machine(Witness_Model& model, Qx3_Junction& junction,
                 const std::function<void(Sim_Machine&)>& change) {
    auto machine = read_junction_sim_machine(junction);
    ASSERT_TRUE(machine);
    change(*machine);
    machine->write_to_project(*model.project);
}

// Puts a location on the use and then edits the record of that placement, so the object must be
// placed first. The location's name is the one the rules show, as in Lathe(1).
Qx3_Object_Use& located(Witness_Model& model, Qx3_Uob_Use& use, const char* name,
                        const std::function<void(Sim_Dedicated&)>& change) {
    Qx3_Object_Use& placed = model.place(use, model.object(name, location_kind));
    model.edit_use<Sim_Dedicated>(placed, change);
    return placed;
}

TEST(Witness_Rules, MachinesPullFromQueuesAndPushOnward) {
    Witness_Model model;
    Qx3_Uob_Use& start = model.use("Start");
    Qx3_Uob_Use& tray = model.use("Tray");
    model.place(tray, model.object("Inbox", queue_kind));
    Qx3_Uob_Use& drill = model.use("Drill");
    Qx3_Uob_Use& polish = model.use("Polish");
    model.link(start, tray);
    model.link(tray, drill);
    model.link(drill, polish);
    Rules rules(model, 2);
    // Start has no predecessor and gets a buffer of its own to draw from. Tray holds a queue, so
    // its neighbours name the queue, Inbox, and not the use.
    EXPECT_EQ(rules.lines_of(start.id()),
              "  Input Rule:Buffer(1000);\n  Output Rule:PUSH TO  Inbox;\n");
    EXPECT_EQ(rules.lines_of(drill.id()),
              "  Input Rule:PULL FROM  Inbox;\n  Output Rule:PUSH TO  Polish;\n");
    // Polish waits because Drill, a machine, pushes to it; with no successor it ships.
    EXPECT_EQ(rules.lines_of(polish.id()), "  Input Rule:Wait;\n  Output Rule:PUSH TO  SHIP;\n");
    // Inside a multi-cycle location's cycle lines no buffer stands in for a missing predecessor.
    EXPECT_EQ(rules.written([&](Witness_Rules& g) { g.write_pull_rule(start.id(), 0); }), "Wait");
    // A component that does not load.
    EXPECT_EQ(rules.written([](Witness_Rules& g) {
        g.write_pull_rule(987654, 1);
        g.write_push_rule(987654);
    }),
              "Wait");
}

TEST(Witness_Rules, LocationInputByBufferKind) {
    struct Case {
        const char* name;
        std::int32_t buffer;
        int before; // 0 nothing, 1 a queue, 2 a machine
        const char* input;
    };
    // A non-dedicated location ignores its capacity of 12 and uses 1000 at the start. A dedicated
    // one uses 12 at the start, pulls from a queue before it, and after a machine has an empty
    // rule. For a shared one the predecessor makes no difference: both cases give Buffer(12).
    const Case cases[] = {
        {"non-dedicated at the start", 0, 0, "  Input Rule:Buffer(1000);\n"},
        {"non-dedicated after a queue", 0, 1, "  Input Rule:PULL FROM  Q1;\n"},
        {"non-dedicated after a machine", 0, 2, "  Input Rule:Wait;\n"},
        {"dedicated at the start", 1, 0, "  Input Rule:Buffer(12);\n"},
        {"dedicated after a queue", 1, 1, "  Input Rule:PULL FROM  Q1;\n"},
        {"dedicated after a machine", 1, 2, "  Input Rule:;\n"},
        {"shared after a queue", 2, 1, "  Input Rule:Buffer(12);\n"},
        {"shared after a machine", 2, 2, "  Input Rule:Buffer(12);\n"},
    };
    for (const Case& c : cases) {
        Witness_Model model;
        Qx3_Uob_Use& press = model.use("Press");
        located(model, press, "Press", [&c](Sim_Dedicated& l) {
            l.buffer_kind = c.buffer;
            l.capacity = 12;
        });
        if (c.before != 0) {
            Qx3_Uob_Use& before = model.use("Before");
            // The queue object is what makes the predecessor a queue. Without it the use is an
            // ordinary machine, which pushes its parts on.
            if (c.before == 1) {
                model.place(before, model.object("Q1", queue_kind));
            }
            model.link(before, press);
        }
        Rules rules(model, 2);
        const Sim_Widget* record = rules.run.lookups.find_sim_record(press.id());
        ASSERT_NE(record, nullptr) << c.name;
        if (c.buffer == 2) {
            // A shared buffer of its own stands before the location while the run lasts; the
            // rule reads the same whatever came before.
            EXPECT_EQ(record->alias(), "Press") << c.name;
        }
        EXPECT_EQ(rules.written([record](Witness_Rules& g) { g.write_input_rule(*record); }),
                  c.input)
            << c.name;
    }
}

TEST(Witness_Rules, OutputBySuccessor) {
    struct Case {
        const char* name;
        int after; // 0 none, 1 pulling fan-in, 2 waiting fan-in, 3 location of 3 dedicated,
                   // 4 location of 3 non-dedicated, 5 location of 1 dedicated, 6 assembly
        std::int32_t exit_rule;
        const char* output;
    };
    // One side of a link moves the part. Where the fan-in pulls or the assembly collects its
    // inputs, Press waits; where the fan-in waits, Press pushes to it. Three dedicated lathes are
    // addressed one by one, whereas a non-dedicated location, or a single lathe, goes by its bare
    // name. The exit rule counts when nothing follows: 0 ships, 1 scraps, 2 wastes.
    const Case cases[] = {
        {"end ships", 0, 0, "  Output Rule:PUSH TO  SHIP;\n"},
        {"end scraps", 0, 1, "  Output Rule:PUSH TO  SCRAP;\n"},
        {"end wastes", 0, 2, "  Output Rule:PUSH TO  WASTE;\n"},
        {"pulling fan-in", 1, 0, "  Output Rule:Wait;\n"},
        {"waiting fan-in", 2, 0, "  Output Rule:PUSH TO  J1;\n"},
        {"dedicated location of three", 3, 0,
         "  Output Rule:SEQUENCE/NEXT Lathe(1),Lathe(2),Lathe(3);\n"},
        {"non-dedicated location of three", 4, 0, "  Output Rule:PUSH TO  Lathe;\n"},
        {"dedicated location of one", 5, 0, "  Output Rule:PUSH TO  Lathe;\n"},
        {"assembly", 6, 0, "  Output Rule:Wait;\n"},
    };
    for (const Case& c : cases) {
        Witness_Model model;
        Qx3_Uob_Use& press = model.use("Press");
        located(model, press, "Press", [&c](Sim_Dedicated& l) { l.exit_rule = c.exit_rule; });
        if (c.after == 1 || c.after == 2 || c.after == 6) {
            Qx3_Uob_Use& other = model.use("Other");
            Qx3_Uob_Use& third = model.use("Third");
            Qx3_Junction& join = model.junction(Qx3_Junction::fan_in,
                                                c.after == 6 ? Qx3_Junction_Type::sync_and
                                                             : Qx3_Junction_Type::exclusive_or);
            model.link(press, join);
            model.link(other, join);
            model.link(third, join);
            // The assembly must be left out: its record is a Sim_Assembly_Mach, and the unchecked
            // cast below holds just for the exclusive-or junction's Sim_Single_Mach.
            if (c.after != 6) {
                set_machine(model, join, [&c](Sim_Machine& m) {
                    static_cast<Sim_Single_Mach&>(m).routing_rule =
                        c.after == 1 ? Sim_Single_Mach::rule_probabilities
                                     : Sim_Single_Mach::rule_wait;
                });
            }
        } else if (c.after >= 3) {
            Qx3_Uob_Use& lathe = model.use("Lathe");
            located(model, lathe, "Lathe", [&c](Sim_Dedicated& l) {
                // Cases 3 and 4 differ in the buffer kind alone and cases 3 and 5 in the quantity
                // alone, so each pair shows the effect of one setting on the rule.
                l.quantity = c.after == 5 ? 1 : 3;
                l.buffer_kind = c.after == 4 ? 0 : 1;
            });
            model.link(press, lathe);
        }
        Rules rules(model, 2);
        const Sim_Widget* record = rules.run.lookups.find_sim_record(press.id());
        ASSERT_NE(record, nullptr) << c.name;
        EXPECT_EQ(rules.written([record](Witness_Rules& g) { g.write_output_rule(*record); }),
                  c.output)
            << c.name;
    }
}

// Inputs A, B, C of an AND fan-in; one of them may be an informational referent, which has no
// WITNESS element.
TEST(Witness_Rules, AssemblyInputsByMachineTypeAndTarget) {
    struct Case {
        const char* name;
        std::int32_t version;
        std::int32_t type;
        int missing; // 0 none, 2 the second input, 3 the third
        const char* input;
    };
    // The version picks the wording for the assembly type: 0 gives a sequence, 1 a match joined
    // with AND, 2 a match with commas. The wait and next types give a sequence in the versions
    // tried here.
    const Case cases[] = {
        {"6.1 assembly", 0, 0, 0, "  Input Rule:SEQUENCE/WAIT A,B,C;\n"},
        {"7 assembly", 1, 0, 0, "  Input Rule:MATCH/ANY A AND B AND C;\n"},
        {"9 assembly", 2, 0, 0, "  Input Rule:MATCH/ANY A,B,C;\n"},
        {"7 wait", 1, 1, 0, "  Input Rule:SEQUENCE/WAIT A,B,C;\n"},
        {"9 next", 2, 2, 0, "  Input Rule:SEQUENCE/NEXT A,B,C;\n"},
        {"no element in the middle", 2, 0, 2, "  Input Rule:MATCH/ANY A,C;\n"},
        {"no element at the end", 2, 0, 3, "  Input Rule:MATCH/ANY A,B,;\n"},
    };
    for (const Case& c : cases) {
        Witness_Model model;
        Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        // Counts from 1 to agree with missing, so that 0 matches no input. With missing = 2, B is
        // linked to a referent and the referent to the junction.
        int number = 1;
        for (const char* name : {"A", "B", "C"}) {
            Qx3_Uob_Use& use = model.use(name);
            if (number == c.missing) {
                Qx3_Referent& note = model.referent(use, 0);
                model.link(use, note);
                model.link(note, join);
            } else {
                model.link(use, join);
            }
            ++number;
        }
        model.link(join, model.use("Out"));
        set_machine(model, join, [&c](Sim_Machine& m) {
            static_cast<Sim_Assembly_Mach&>(m).machine_type = c.type;
        });
        Rules rules(model, c.version);
        const Sim_Widget* record = rules.run.lookups.find_sim_record(join.id());
        ASSERT_NE(record, nullptr) << c.name;
        // Confirms that the junction was given an assembly record, so that a wrong kind of record
        // is reported as such and not as a difference in the rule text.
        ASSERT_TRUE(record->is_a("Sim_Assembly_Mach")) << c.name;
        EXPECT_EQ(rules.written([record](Witness_Rules& g) { g.write_input_rule(*record); }),
                  c.input)
            << c.name;
    }
}

TEST(Witness_Rules, AssemblyAtTheStartTakesABuffer) {
    Witness_Model model;
    // An AND fan-in with a successor but no inputs: there is nothing to match, so it draws from a
    // buffer like any other first element.
    Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
    model.link(join, model.use("Out"));
    Rules rules(model, 2);
    const Sim_Widget* record = rules.run.lookups.find_sim_record(join.id());
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(rules.written([record](Witness_Rules& g) { g.write_input_rule(*record); }),
              "  Input Rule:Buffer(1000);\n");
}

} // namespace
