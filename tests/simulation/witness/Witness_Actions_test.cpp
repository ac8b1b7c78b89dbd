/*
 * Checks, character by character, the text of the actions blocks written for buffers, machines,
 * junctions and shared locations. A test builds a small flow in a Witness_Model, edits its
 * records, and then constructs a Ran, whose constructor runs the generation. After that it asks
 * for the text of one element by id, or passes a callback that drives the actions writer directly.
 * The edits come first because the writer works on the records the generation looked up or copied.
 * Some cases use hand-made machine or predecessor records where a flow would not give the exact
 * values wanted.
 */
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

namespace {

using namespace witness_test;

// This line is expected directly after Add in each complete actions block, so the expected strings
// share it here. The shared location chain is written without it.
constexpr const char* kMark = "    !identifies the predecessor for each machine occurrence.\n";

// The sections over the model's flow after one generation; the tests call the actions writer.
struct Ran {
    // Constructed from the model before the constructor body runs, so generate() already works on
    // this model's flow.
    Section_Run run;
    explicit Ran(Witness_Model& model) : run(model) { run.generate(); }
    // Finds the generated record for an element id and returns the text of its actions. A missing
    // record is reported by EXPECT_NE, which does not end the function, so the null test below is
    // still needed to avoid dereferencing it. The empty string returned then makes the caller's
    // comparison fail as well. ASSERT_NE cannot be used here because it needs a function returning
    // void.
    std::string actions_of(std::uint32_t element_id) {
        Sim_Widget* record = run.lookups.find_sim_record(element_id);
        EXPECT_NE(record, nullptr);
        return record == nullptr
                   ? ""
                   : written([record](Witness_Actions& g) { g.write_element_actions(*record); });
    }
    // Adapts a callback that takes the writer to the parameterless one written_by expects. The
    // text returned is that of the callback alone, which lets tests compare it whole although the
    // generation has already written its own sections.
    std::string written(const std::function<void(Witness_Actions&)>& write) {
        return run.written_by([&] { write(run.actions); });
    }
};

TEST(Witness_Actions, BufferAndLocationsByBatchSize) {
    struct Case {
        std::int32_t batch;
        const char* lines;
    };
    // Batch sizes 0 and 1 give the same single assignment. From 5 parts on the list, the
    // assignment is wrapped in a loop that reaches each part of the batch by position, here 1 TO
    // 5.
    const Case cases[] = {
        {0, "    v_pred_n=Drill\n"},
        {1, "    v_pred_n=Drill\n"},
        {5, "    FOR ctr_var=1 TO 5\n      Drill(n) AT ctr_var:v_pred_n=Drill\n    NEXT ctr_var\n"},
    };
    for (const Case& c : cases) {
        Witness_Model model;
        Qx3_Uob_Use& tray = model.use("Tray");
        model.place(tray, model.object("Inbox", queue_kind));
        Qx3_Uob_Use& drill = model.use("Drilling");
        // The batch size belongs to the record of this one placement, Drilling at Drill, and not
        // to the location object itself.
        model.edit_use<Sim_Dedicated>(model.place(drill, model.object("Drill", location_kind)),
                                      [&c](Sim_Dedicated& l) { l.batch_size = c.batch; });
        model.link(tray, drill);
        Ran ran(model);
        // The buffer's block runs on In and names the queue object Inbox, not the use Tray. It
        // must be the same for all three batch sizes, since only the machine's record changes.
        EXPECT_EQ(ran.actions_of(tray.id()), std::string("  Actions,In\n  Add\n") + kMark +
                                                 "    v_pred_n=Inbox\n  END Actions\n");
        EXPECT_EQ(ran.actions_of(drill.id()),
                  std::string("  Actions,Finish\n  Add\n") + kMark + c.lines + "  END Actions\n")
            << c.batch;
    }
}

// Drilling changes Blank into Bore; a pair naming Press (a location, no part) is dropped.
// Blank carries variable attributes set at the end; Bore's first attribute is Fixed.
TEST(Witness_Actions, TypeChangesAndAttributeSettings) {
    Witness_Model model;
    Qx3_Uob_Use& drill = model.use("Drilling");
    Qx3_Object& blank = model.object("Blank", entity_kind);
    Qx3_Object& bore = model.object("Bore", entity_kind);
    Qx3_Object& press = model.object("Press", location_kind);
    // Makes one attribute from its alias, type, value and the moment it is set. The pointer goes
    // straight into a part's attribute list, and the test keeps no copy of it.
    const auto attribute = [](const char* name, std::int32_t type, const char* value,
                              std::int32_t at) {
        auto* a = new Sim_Attribute;
        a->set_alias(name);
        a->attribute_type = type;
        a->set_value_to = value;
        a->set_value_at = at;
        return a;
    };
    // Only Depth reaches the expected text. Start shares its type but has set_value_at 0 instead
    // of 1, and no line is expected for it.
    model.edit_use<Sim_Entity>(model.place(drill, blank), [&](Sim_Entity& part) {
        part.attributes.append(attribute("Depth", Sim_Attribute::variable_attribute, "4", 1));
        part.attributes.append(attribute("Width", Sim_Attribute::variable_attribute, "", 1));
        part.attributes.append(attribute("Start", Sim_Attribute::variable_attribute, "1", 0));
    });
    // Hole has the same type and moment as Depth, yet no IF Type=Bore block is expected. The Fixed
    // attribute standing first in the list makes the difference, so the order of these two appends
    // matters.
    model.edit_use<Sim_Entity>(model.place(drill, bore), [&](Sim_Entity& part) {
        part.attributes.append(attribute("Size", Sim_Attribute::fixed_attribute, "2", 1));
        part.attributes.append(attribute("Hole", Sim_Attribute::variable_attribute, "9", 1));
    });
    Qx3_Object& drill_location = model.object("Drill", location_kind);
    // Each pair reads from the first id to the second, so the pair of Blank and Bore becomes
    // CHANGE Blank, Bore.
    model.edit_use<Sim_Dedicated>(model.place(drill, drill_location), [&](Sim_Dedicated& l) {
        l.output_list.append(new Hex_Pair{blank.id(), bore.id()});
        l.output_list.append(new Hex_Pair{press.id(), bore.id()});
    });
    Ran ran(model);
    // The attribute block has to stand before the CHANGE line: it tests for Type=Blank, which
    // would no longer hold once the part had become Bore.
    EXPECT_EQ(ran.actions_of(drill.id()),
              std::string("  Actions,Finish\n  Add\n") + kMark +
                  "    v_pred_n=Drill\n"
                  "      IF Type=Blank\n"
                  "        Depth = 4\n"
                  "      ENDIF\n"
                  "    !determines change of entity type at a Kalvex UOB use.\n"
                  "    CHANGE Blank, Bore\n"
                  "  END Actions\n");
    // The generation's copy keeps the pair it wrote; the pair without a part is gone.
    EXPECT_EQ(ran.run.lookups.find_location(drill_location.id())->output_list.count(), 1);
}

// Replaces the output pairs of a junction's production machine in the project. It must be called
// before a Ran is built, so that the generation reads the new pairs. The function returns void
// because ASSERT_NE requires it, and a failed assertion leaves only this helper, not the calling
// test.
void set_production(Witness_Model& model, Qx3_Junction& junction,
                    const std::vector<Hex_Pair>& pairs) {
    auto machine = read_junction_sim_machine(junction);
    auto* production = dynamic_cast<Sim_Production_Mach*>(machine.get());
    ASSERT_NE(production, nullptr);
    // Whatever pairs the record was read with are removed, so the list holds exactly those passed
    // in, in their order.
    production->output_list.clear();
    for (const Hex_Pair& pair : pairs) {
        production->output_list.append(new Hex_Pair(pair));
    }
    // The changes so far are only in the record read above; this call puts them into the project
    // the generation works from.
    production->write_to_project(*model.project);
}

TEST(Witness_Actions, ProductionOutputChanges) {
    // With one branch there is a single IF and no var2500 line. With three, the branches follow M,
    // each also stores its own number in var2500(1), and the last is a plain ELSE rather than a
    // test for M = 3.
    for (int branches : {1, 3}) {
        Witness_Model model;
        Qx3_Uob_Use& start = model.use("Start");
        Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::sync_and);
        model.link(start, split);
        std::vector<Hex_Pair> pairs;
        const char* names[] = {"Left", "Mid", "Right"};
        for (int i = 0; i < branches; ++i) {
            Qx3_Uob_Use& use = model.use(names[i]);
            model.link(split, use);
            Qx3_Object& part = model.object((std::string(names[i]) + "Part").c_str(), entity_kind);
            // Ties the use behind this branch to the part it should receive. For i = 1 that is the
            // use Mid and the part MidPart, expected under M = 2, since M counts from 1.
            pairs.push_back({use.id(), part.id()});
        }
        set_production(model, split, pairs);
        Ran ran(model);
        const std::string expected =
            branches == 1
                ? std::string("  Actions,Finish\n  Add\n") + kMark +
                      "    v_pred_n=J1\n"
                      "    !determines output entity type at a Kalvex junction.\n"
                      "    IF M = 1\n      CHANGE ALL,LeftPart\n    ENDIF\n  END Actions\n"
                : std::string("  Actions,Finish\n  Add\n") + kMark +
                      "    v_pred_n=J1\n"
                      "    !determines output entity type at a Kalvex junction.\n"
                      "    IF M = 1\n      CHANGE ALL,LeftPart\n      var2500(1) = 1\n"
                      "    ELSEIF M = 2\n      CHANGE ALL,MidPart\n      var2500(1) = 2\n"
                      "    ELSE\n      CHANGE ALL,RightPart\n      var2500(1) = 3\n"
                      "    ENDIF\n  END Actions\n";
        EXPECT_EQ(ran.actions_of(split.id()), expected) << branches;
    }
}

TEST(Witness_Actions, RandVarResetTakesTheNextStream) {
    Witness_Model model;
    model.use("A");
    Ran ran(model);
    // Both machines share these facts, so their blocks name Router as predecessor and differ only
    // by rule_number. Neither belongs to the model; they are handed directly to the writer.
    Sim_Element_Facts facts;
    facts.id = 5;
    facts.name = "Router";
    Sim_Single_Mach none(facts);
    none.routing_rule = Sim_Single_Mach::rule_probabilities;
    none.rule_number = 0;
    Sim_Single_Mach third(facts);
    third.routing_rule = Sim_Single_Mach::rule_probabilities;
    third.rule_number = 3;
    // Read before anything is written, because each reset moves the counter on. If it stood at 7,
    // the two resets below would give Random(7) and Random(8).
    const int stream = ran.run.ctx.next_random_stream;
    // A rule number of 0 writes no reset and must not use up a stream either; otherwise the first
    // reset below would not get the number saved above.
    EXPECT_EQ(ran.written([&](Witness_Actions& g) { g.write_element_actions(none); }),
              std::string("  Actions,Finish\n  Add\n") + kMark +
                  "    v_pred_n=Router\n  END Actions\n");
    // Writing the same machine twice shows that the stream number comes from the run's counter and
    // not from the record. The index in rand_var(3) is the rule number and stays the same.
    EXPECT_EQ(ran.written([&](Witness_Actions& g) {
        g.write_element_actions(third);
        g.write_element_actions(third);
    }),
              std::string("  Actions,Finish\n  Add\n") + kMark +
                  "    v_pred_n=Router\n    !rand_var is reset here for its next use.\n"
                  "    rand_var(3) = Random(" +
                  std::to_string(stream) + ")\n  END Actions\n" + "  Actions,Finish\n  Add\n" +
                  kMark +
                  "    v_pred_n=Router\n    !rand_var is reset here for its next use.\n"
                  "    rand_var(3) = Random(" +
                  std::to_string(stream + 1) + ")\n  END Actions\n");
}

// Lathe is used by U1 (after the buffer Tray), U2 (a branch of the fan-out J1) and U3 (after
// U4, a use of the shared location Mill, as is U5, which comes after nothing).
TEST(Witness_Actions, SharedLocationPredecessorsAndChain) {
    Witness_Model model;
    Qx3_Object& lathe = model.object("Lathe", location_kind);
    Qx3_Object& mill = model.object("Mill", location_kind);
    Qx3_Uob_Use& tray = model.use("Tray");
    model.place(tray, model.object("TrayQ", queue_kind));
    Qx3_Uob_Use& u1 = model.use("U1");
    Qx3_Uob_Use& u2 = model.use("U2");
    Qx3_Uob_Use& u3 = model.use("U3");
    Qx3_Uob_Use& u4 = model.use("U4");
    Qx3_Uob_Use& u5 = model.use("U5");
    Qx3_Uob_Use& other = model.use("Other");
    for (Qx3_Uob_Use* use : {&u1, &u2, &u3}) {
        model.place(*use, lathe);
    }
    for (Qx3_Uob_Use* use : {&u4, &u5}) {
        model.place(*use, mill);
    }
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
    model.link(tray, u1);
    model.link(other, split);
    model.link(split, u2);
    // U5 follows the split as well, which gives the fan-out its second branch. U4 is therefore the
    // use of Mill with nothing before it.
    model.link(split, u5);
    model.link(u4, u3);
    Ran ran(model);
    auto group = ran.run.lookups.location_uses(lathe.id());
    ASSERT_EQ(group->count(), 3);
    W_TList<Witness_Poisson> records(true);
    // Fills one record per use in the order of the group; the pairing by index below relies on
    // that.
    ran.run.actions.collect_use_predecessors(*group, records);
    ASSERT_EQ(records.count(), 3);
    // Keyed by use id, so the checks do not depend on the order in which the group lists the uses.
    std::map<std::uint32_t, std::int32_t> unique_by_use;
    for (int i = 0; i < 3; ++i) {
        unique_by_use[group->item_at(i)->element_id] = records.item_at(i)->unique;
    }
    // Dummies stand before the uses while the run lasts; afterwards the predecessors are the
    // flow's own again: TrayQ, J1 and Mill, all different.
    EXPECT_EQ(unique_by_use[u1.id()], 1);
    EXPECT_EQ(unique_by_use[u2.id()], 1);
    EXPECT_EQ(unique_by_use[u3.id()], 1);
    const Sim_Variable* array = ran.run.lookups.predecessor_array();
    ASSERT_NE(array, nullptr);
    // One branch is expected for each of the three uses, the last as ELSE. The bodies are empty
    // because no part types or attributes were given to these uses.
    const std::string chain =
        ran.written([&](Witness_Actions& g) { g.write_shared_location_changes(*group); });
    // The location's subscript in the predecessor array, which must be above 0 for a location that
    // is tracked there.
    const int index = ran.run.lookups.machine_index(lathe.id());
    ASSERT_GT(index, 0);
    const std::string a = array->alias() + "(" + std::to_string(index) + ")";
    EXPECT_EQ(chain, "    IF " + a + " = 1\n    ELSEIF " + a + " = 2\n    ELSE\n    ENDIF\n");
}

TEST(Witness_Actions, SharedPredecessorMarks) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> records; // predecessor, machine
        std::vector<std::int32_t> unique;
    };
    // In the first case machine 10 occurs twice, so both its records lose the mark while machine
    // 11 keeps it. The last two cases show that order counts when the machine is 0: a first record
    // without a predecessor makes the following one shared too, whereas a first record with
    // predecessor 5 does not.
    const Case cases[] = {
        {"same machine twice, a third apart", {{1, 10}, {2, 10}, {3, 11}}, {0, 0, 1}},
        {"no predecessor twice", {{0, 0}, {0, 0}}, {0, 0}},
        {"a predecessor without record after one without predecessor", {{0, 0}, {5, 0}}, {0, 0}},
        {"a predecessor without record starts nothing", {{5, 0}, {6, 0}}, {1, 1}},
    };
    for (const Case& c : cases) {
        W_TList<Witness_Poisson> records(true);
        for (const auto& [predecessor, machine] : c.records) {
            records.append(new Witness_Poisson{predecessor, machine, 1});
        }
        // Changes the records in place, so the marks are read back from the same list afterwards.
        Witness_Actions::mark_shared_predecessors(records);
        std::vector<std::int32_t> unique;
        for (int i = 0; i < records.count(); ++i) {
            unique.push_back(records.item_at(i)->unique);
        }
        EXPECT_EQ(unique, c.unique) << c.name;
    }
}

// An assembly machine turns what it assembles into its output part, when it has one.
TEST(Witness_Actions, AssemblyOutputChange) {
    for (const bool with_output : {true, false}) {
        Witness_Model model;
        Qx3_Junction& join = model.junction(Qx3_Junction::fan_in, Qx3_Junction_Type::sync_and);
        // Two uses lead into the junction and one follows it, which makes it a real fan-in whose
        // machine is read as an assembly machine below.
        model.link(model.use("Frame"), join);
        model.link(model.use("Wheels"), join);
        model.link(join, model.use("Ship"));
        Qx3_Object& bike = model.object("Bike", entity_kind);
        auto machine = read_junction_sim_machine(join);
        auto* assembly = dynamic_cast<Sim_Assembly_Mach*>(machine.get());
        ASSERT_NE(assembly, nullptr);
        // An output entity of 0 means there is none, and the CHANGE ALL line is then expected to
        // be missing while the rest of the block stays the same.
        assembly->output_entity = with_output ? bike.id() : 0;
        assembly->write_to_project(*model.project);
        Ran ran(model);
        EXPECT_EQ(ran.actions_of(join.id()),
                  std::string("  Actions,Finish\n  Add\n") + kMark + "    v_pred_n=J1\n" +
                      (with_output ? "    CHANGE ALL,Bike\n" : "") + "  END Actions\n")
            << with_output;
    }
}

} // namespace
