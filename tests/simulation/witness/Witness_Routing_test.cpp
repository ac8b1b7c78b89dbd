/*
 * Builds small models around one junction, J1, and compares the exact routing lines generated for
 * it. Fan_Out and Fan_In set up the junction and its branches; a test then changes the machine
 * record stored on the junction and calls rules(), which generates a whole file, expects check_wcl
 * to report nothing and cuts out the lines of J1. Edits must come before rules(), because the text
 * is generated at that call. The last test takes another path and hands a bare machine record
 * straight to the routing section.
 */
#include "simulation/records/Sim_Single_Mach.h"
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Models.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace witness_test;

// The rule lines of a machine's detail in a generated file: from its Type line up to its
// actions block.
std::string rules_of(const std::string& text, const std::string& alias) {
    // The search text takes in the closing semicolon and line break, so J1 does not match the
    // detail of J10. A missing alias gives a readable text that fails the comparison and names
    // what was looked for.
    const std::size_t name = text.find("  Name of Machine:" + alias + ";\n");
    if (name == std::string::npos) {
        return "(no detail of " + alias + ")";
    }
    // Both searches start from the name found, so they skip the Type lines of machines written
    // earlier. The Type line must exist, since substr throws when from is npos; without an actions
    // line the result runs to the end of the text.
    const std::size_t from = text.find("  Type:", name);
    const std::size_t to = text.find("  Actions,Finish\n", from);
    return text.substr(from, to - from);
}

// Start -> J1 -> one use per name; J1 a fan-out of the given junction type.
struct Fan_Out {
    // Has to stay the first member: start is initialised from it, and members are initialised in
    // the order of their declaration.
    Witness_Model model{"Routing"};
    Qx3_Uob_Use& start = model.use("Start");
    Qx3_Junction* junction = nullptr;
    std::vector<Qx3_Uob_Use*> branches;

    // Branches are stored and linked in the order of names, so id(0) is the id of the first name.
    // The expected texts rely on this link order wherever the record itself gives no order.
    Fan_Out(Qx3_Junction_Type type, std::vector<const char*> names) {
        junction = &model.junction(Qx3_Junction::fan_out, type);
        model.link(start, *junction);
        for (const char* name : names) {
            branches.push_back(&model.use(name));
            model.link(*junction, *branches.back());
        }
    }
    std::uint32_t id(std::size_t branch) const { return branches[branch]->id(); }
    // Generates afresh at each call, so it shows the junction's record as it stands then. The
    // structure check is an EXPECT, so a complaint from it still lets the caller compare the rule
    // lines.
    std::string rules() {
        const std::string text = model.generate(Qx3_Dump_Witness::witness_9);
        EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>());
        return rules_of(text, "J1");
    }
};

// One use per name -> J1 (a fan-in of the given junction type) -> End.
struct Fan_In {
    Witness_Model model{"Routing"};
    Qx3_Junction* junction = nullptr;
    std::vector<Qx3_Uob_Use*> branches;

    // Takes strings rather than literals because the test of seventeen inputs makes up its names
    // at run time. End is linked last and is the one successor of J1, which is why the expected
    // texts push to End.
    Fan_In(Qx3_Junction_Type type, const std::vector<std::string>& names) {
        junction = &model.junction(Qx3_Junction::fan_in, type);
        for (const std::string& name : names) {
            branches.push_back(&model.use(name.c_str()));
            model.link(*branches.back(), *junction);
        }
        model.link(*junction, model.use("End"));
    }
    std::string rules() {
        const std::string text = model.generate(Qx3_Dump_Witness::witness_9);
        EXPECT_EQ(check_wcl(text, {21, true}), std::vector<std::string>());
        return rules_of(text, "J1");
    }
};

// Replaces the pairs of the record instead of adding to them, so the chain depends on nothing the
// junction held before. The order of pairs matters: it is the order of the conditions written.
void set_probabilities(Witness_Model& model, Qx3_Junction& junction,
                       const std::vector<Probability_Pair>& pairs) {
    edit_junction<Sim_Single_Mach>(model, junction, [&pairs](Sim_Single_Mach& m) {
        m.routing_rule = Sim_Single_Mach::rule_probabilities;
        m.probabilities.clear();
        for (const Probability_Pair& pair : pairs) {
            add_probability(m, pair.element_id, pair.probability);
        }
    });
}

TEST(Witness_Routing, ProbabilityChains) {
    {
        Fan_Out f(xor_junction, {"A", "B", "C"});
        // The limits are running sums: A gets 0.25, B gets 0.25 + 0.25 = 0.5, and C, the last,
        // needs no limit and becomes the ELSE.
        set_probabilities(f.model, *f.junction,
                          {{f.id(0), 0.25f}, {f.id(1), 0.25f}, {f.id(2), 0.5f}});
        EXPECT_EQ(f.rules(), "  Type:Single;\n"
                             "  Input Rule:Wait;\n"
                             "  Output Rule:\n"
                             "    IF rand_var(1) < 0.25\n"
                             "      PUSH TO  A\n"
                             "    ELSEIF rand_var(1) < 0.5\n"
                             "      PUSH TO  B\n"
                             "    ELSE\n"
                             "      PUSH TO  C\n"
                             "    ENDIF;\n");
    }
    {
        // Two pairs of the same count, one naming an element that is no branch any more:
        // nothing says which branch it meant, so the shares are made equal.
        Fan_Out f(xor_junction, {"A", "B"});
        Qx3_Uob_Use& gone = f.model.use("Gone");
        // The stored 0.9 for A is given up together with the pair for Gone: two branches share
        // equally, so the one limit is 1 / 2 = 0.5.
        set_probabilities(f.model, *f.junction, {{f.id(0), 0.9f}, {gone.id(), 0.1f}});
        EXPECT_EQ(f.rules(), "  Type:Single;\n"
                             "  Input Rule:Wait;\n"
                             "  Output Rule:\n"
                             "    IF rand_var(1) < 0.5\n"
                             "      PUSH TO  A\n"
                             "    ELSE\n"
                             "      PUSH TO  B\n"
                             "    ENDIF;\n");
    }
    {
        Fan_In f(xor_junction, {"A", "B"});
        // The pairs name B before A, and the chain follows the pairs, not the links: B is tested
        // against 0.3 and A takes the ELSE. For a fan-in the chain pulls, and the output rule is
        // written ahead of it.
        set_probabilities(f.model, *f.junction,
                          {{f.branches[1]->id(), 0.3f}, {f.branches[0]->id(), 0.7f}});
        EXPECT_EQ(f.rules(), "  Type:Single;\n"
                             "  Output Rule:PUSH TO  End;\n"
                             "  Input Rule:\n"
                             "    IF rand_var(1) < 0.3\n"
                             "      PULL FROM  B\n"
                             "    ELSE\n"
                             "      PULL FROM  A\n"
                             "    ENDIF;\n");
    }
}

// Switches the junction to the match rule and leaves its batch limits as they are. An empty text
// asks for the generated combinations; any other text stands in for them, if there is more than
// one input.
void set_match(Witness_Model& model, Qx3_Junction& junction, const char* text) {
    edit_junction<Sim_Single_Mach>(model, junction, [text](Sim_Single_Mach& m) {
        m.routing_rule = Sim_Single_Mach::rule_match;
        m.match_rule = text;
    });
}

TEST(Witness_Routing, MatchRules) {
    struct Case {
        const char* name;
        std::vector<std::string> inputs;
        const char* match_rule;
        const char* rules;
    };
    // Generated combinations run from all inputs down to single ones. Three inputs give 1 + 3 + 3
    // = 7 alternatives, two give 1 + 2 = 3. In a user text the inner semicolon becomes a blank, as
    // it would end the statement early, and one is put at the end. With a single input there is
    // nothing to match, so the rule is Wait even though a text is stored.
    const Case cases[] = {
        {"two",
         {"A", "B"},
         "",
         "  Type:Batch;\n  *Batch min:1;\n  *Batch max:2;\n"
         "  Input Rule: MATCH/ANY (A #(1) AND B #(1) )\n"
         "          OR A #(1) OR B #(1) ;\n"
         "  Output Rule:PUSH TO  End;\n"},
        {"three",
         {"A", "B", "C"},
         "",
         "  Type:Batch;\n  *Batch min:1;\n  *Batch max:3;\n"
         "  Input Rule: MATCH/ANY (A #(1) AND B #(1) AND C #(1) )\n"
         "          OR (A #(1) AND B #(1) )\n"
         "          OR (A #(1) AND C #(1) )\n"
         "          OR (B #(1) AND C #(1) )\n"
         "          OR A #(1) OR B #(1) OR C #(1) ;\n"
         "  Output Rule:PUSH TO  End;\n"},
        {"user text",
         {"A", "B"},
         "A #(2); B #(1)",
         "  Type:Batch;\n  *Batch min:1;\n  *Batch max:2;\n"
         "!User defined Match rule follows.\n"
         "  Input Rule: MATCH/ANY A #(2)  B #(1);\n"
         "  Output Rule:PUSH TO  End;\n"},
        {"one input",
         {"A"},
         "A #(3)",
         "  Type:Batch;\n  *Batch min:1;\n  *Batch max:1;\n"
         "  Input Rule: Wait;\n"
         "  Output Rule:PUSH TO  End;\n"},
    };
    for (const Case& c : cases) {
        // A new model for each case, so no record or name carries over from the case before.
        Fan_In f(Qx3_Junction_Type::async_or, c.inputs);
        set_match(f.model, *f.junction, c.match_rule);
        EXPECT_EQ(f.rules(), c.rules) << c.name;
    }
}

// Past sixteen inputs the combinations would outgrow the mask: each input is offered alone.
TEST(Witness_Routing, MatchRuleOfSeventeenInputs) {
    std::vector<std::string> names;
    std::string alone = "  Input Rule: MATCH/ANY ";
    for (int i = 1; i <= 17; ++i) {
        names.push_back("P" + std::to_string(i));
        // Builds the expected list: i = 1 adds "P1 #(1)" and i = 2 adds " OR P2 #(1)". Listing
        // every combination of seventeen inputs would take 2^17 - 1 = 131071 alternatives.
        alone += (i > 1 ? " OR P" : "P") + std::to_string(i) + " #(1)";
    }
    Fan_In f(Qx3_Junction_Type::async_or, names);
    set_match(f.model, *f.junction, "");
    EXPECT_EQ(f.rules(), "  Type:Batch;\n  *Batch min:1;\n  *Batch max:17;\n" + alone +
                             " ;\n  Output Rule:PUSH TO  End;\n");
}

// An informational referent in front of the junction stands for no WITNESS element: it is no
// part of any combination.
TEST(Witness_Routing, MatchRuleLeavesOutAnInputWithoutElement) {
    Fan_In f(Qx3_Junction_Type::async_or, {"A", "B"});
    Qx3_Uob_Use& c = f.model.use("C");
    // C reaches J1 through the referent, so the junction has three incoming links while two of
    // them, A and B, lead to elements that can be named in the rule.
    Qx3_Referent& note = f.model.referent(c, 0);
    f.model.link(c, note);
    f.model.link(note, *f.junction);
    edit_junction<Sim_Single_Mach>(f.model, *f.junction, [](Sim_Single_Mach& m) {
        m.routing_rule = Sim_Single_Mach::rule_match;
        // The limits show up in the Batch lines alone. The list of alternatives is not cut down to
        // them: with a minimum of 2, A and B are still offered singly.
        m.match_min = 2;
        m.match_max = 2;
    });
    EXPECT_EQ(f.rules(), "  Type:Batch;\n  *Batch min:2;\n  *Batch max:2;\n"
                         "  Input Rule: MATCH/ANY (A #(1) AND B #(1) )\n"
                         "          OR A #(1) OR B #(1) ;\n"
                         "  Output Rule:PUSH TO  End;\n");
}

TEST(Witness_Routing, EntityConditions) {
    struct Case {
        const char* name;
        // Pairs by branch position (-1: a use that is no branch) and part (0 Bolt, 1 Nut,
        // 2 Default, 3 a part no use carries).
        std::vector<std::pair<int, int>> pairs;
        const char* output;
    };
    // The pair for the default part is dropped from a chain, and the last pair left becomes the
    // ELSE, so Nut is not tested by name. A pair whose part does not arrive at the junction is
    // dropped too; with none left, everything goes to the first branch, Drill. A destination that
    // is no branch any more is replaced by Drill, while its part is kept.
    const Case cases[] = {
        {"chain without the default part",
         {{0, 0}, {1, 1}, {2, 2}},
         "  Output Rule:    IF  Type=Bolt\n"
         "      PUSH TO  Drill\n"
         "    ELSE\n"
         "      PUSH TO  Paint\n"
         "    ENDIF;\n"},
        {"one pair naming a part", {{1, 0}}, "  Output Rule:    PUSH TO  Paint;\n"},
        {"no pair left", {{1, 3}}, "  Output Rule:    PUSH TO  Drill;\n"},
        {"destination no branch any more",
         {{-1, 0}, {2, 1}},
         "  Output Rule:    IF  Type=Bolt\n"
         "      PUSH TO  Drill\n"
         "    ELSE\n"
         "      PUSH TO  Pack\n"
         "    ENDIF;\n"},
    };
    for (const Case& c : cases) {
        Fan_Out f(xor_junction, {"Drill", "Paint", "Pack"});
        Qx3_Object& bolt = f.model.object("Bolt", entity_kind);
        Qx3_Object& nut = f.model.object("Nut", entity_kind);
        // Spare is made but placed on no use, so it is a known part that does not come through
        // Start. Bolt and Nut are placed there and do.
        Qx3_Object& spare = f.model.object("Spare", entity_kind);
        f.model.place(f.start, bolt);
        f.model.place(f.start, nut);
        // In the model but not linked to J1: its id belongs to a real use and still names no
        // branch.
        Qx3_Uob_Use& elsewhere = f.model.use("Elsewhere");
        // Indexed by the second number of a case's pair; the id 0 at index 2 stands for the
        // default part.
        const std::uint32_t parts[] = {bolt.id(), nut.id(), 0, spare.id()};
        edit_junction<Sim_Single_Mach>(f.model, *f.junction, [&](Sim_Single_Mach& m) {
            m.routing_rule = Sim_Single_Mach::rule_entity_condition;
            m.entity_conditions.clear();
            for (const auto& [branch, part] : c.pairs) {
                // A pair holds the destination first and the part second. The sign is tested
                // before the cast, since -1 as a size_t would index far outside the branches.
                m.entity_conditions.append(new Hex_Pair{
                    branch < 0 ? elsewhere.id() : f.id(static_cast<std::size_t>(branch)),
                    parts[part]});
            }
        });
        EXPECT_EQ(f.rules(), std::string("  Type:Single;\n  Input Rule:Wait;\n") + c.output)
            << c.name;
    }
}

TEST(Witness_Routing, Sequences) {
    {
        // Stored as Drill, Paint; the branches are now Paint and Pack.
        Fan_Out f(xor_junction, {"Paint", "Pack"});
        Qx3_Uob_Use& drill = f.model.use("Drill");
        // The stored order is brought in line with the branches: Drill is dropped, Paint keeps its
        // place, and Pack, which the list does not hold, is added at the end. A sequence_next of 1
        // gives SEQUENCE/NEXT, 0 gives SEQUENCE/WAIT.
        edit_junction<Sim_Single_Mach>(f.model, *f.junction, [&](Sim_Single_Mach& m) {
            m.routing_rule = Sim_Single_Mach::rule_sequence;
            m.sequence_next = 1;
            m.sequence.clear();
            (void)m.sequence.add(drill.id());
            (void)m.sequence.add(f.id(0));
        });
        EXPECT_EQ(f.rules(), "  Type:Single;\n  Input Rule:Wait;\n"
                             "  Output Rule:SEQUENCE/NEXT Paint,Pack;\n");
    }
    {
        Fan_In f(xor_junction, {"A", "B", "C"});
        edit_junction<Sim_Single_Mach>(f.model, *f.junction, [](Sim_Single_Mach& m) {
            m.routing_rule = Sim_Single_Mach::rule_sequence;
            m.sequence_next = 0;
            // With an empty list the branches are taken in link order: A, B, C.
            m.sequence.clear();
        });
        EXPECT_EQ(f.rules(), "  Type:Single;\n  Output Rule:PUSH TO  End;\n"
                             "  Input Rule:SEQUENCE/WAIT A,B,C;\n");
    }
    {
        Fan_In f(xor_junction, {"A", "B"});
        edit_junction<Sim_Single_Mach>(f.model, *f.junction, [](Sim_Single_Mach& m) {
            // The wait rule puts the input line before the output line, the reverse of the other
            // fan-in rules tested here.
            m.routing_rule = Sim_Single_Mach::rule_wait;
        });
        EXPECT_EQ(f.rules(), "  Type:Single;\n  Input Rule:  Wait;\n  Output Rule:PUSH TO  End;\n");
    }
}

TEST(Witness_Routing, ProductionAndAssembly) {
    {
        Fan_Out f(and_junction, {"A", "B", "C"});
        Qx3_Uob_Use& elsewhere = f.model.use("Elsewhere");
        // Outputs are reconciled like a sequence: Elsewhere is no branch and is dropped, C keeps
        // its first place, and A and B follow in link order, giving C,A,B.
        edit_junction<Sim_Production_Mach>(f.model, *f.junction, [&](Sim_Production_Mach& m) {
            m.output_list.clear();
            m.output_list.append(new Hex_Pair{elsewhere.id(), 0});
            m.output_list.append(new Hex_Pair{f.id(2), 0});
        });
        EXPECT_EQ(f.rules(), "  Type:Production;\n  *Part type:Same;\n  *Production Qty:2;\n"
                             "  Input Rule:Wait;\n  Output Rule:SEQUENCE/WAIT  C,A,B;\n");
    }
    // The machine type decides the element's type as well as its rule: an assembly takes its two
    // inputs as one match with a quantity of 2, while the waiting type is written as a Single
    // machine that takes them in turn.
    for (const std::int32_t type :
         {Sim_Assembly_Mach::type_assembly, Sim_Assembly_Mach::type_wait}) {
        Fan_In f(and_junction, {"A", "B"});
        edit_junction<Sim_Assembly_Mach>(f.model, *f.junction,
                                         [type](Sim_Assembly_Mach& m) { m.machine_type = type; });
        EXPECT_EQ(f.rules(),
                  type == Sim_Assembly_Mach::type_assembly
                      ? "  Type:Assembly;\n  *Assembly Qty:2;\n"
                        "  Input Rule:MATCH/ANY A,B;\n  Output Rule:PUSH TO  End;\n"
                      : "  Type:Single;\n"
                        "  Input Rule:SEQUENCE/WAIT A,B;\n  Output Rule:PUSH TO  End;\n");
    }
}

// A record whose junction is gone keeps its empty list: both rule lines are still ended.
TEST(Witness_Routing, ProbabilityRuleWithoutPairsEndsItsLine) {
    Witness_Model model;
    Section_Run run(model);
    for (const std::int32_t fan : {1, 0}) {
        // The facts claim two branches although the record holds no pairs, so the writer cannot
        // count on finding a pair for each branch.
        Sim_Element_Facts facts;
        facts.fan_out = fan;
        facts.branch_count = 2;
        Sim_Single_Mach machine(facts);
        machine.fan_out = fan;
        machine.routing_rule = Sim_Single_Mach::rule_probabilities;
        // Shows up for the fan-out, where the exit rule fills the output line that has no chain to
        // hold. The fan-in's output line stays empty and is closed with a bare semicolon.
        machine.exit_rule = Sim_Machine::exit_scrap;
        EXPECT_EQ(run.written_by([&] { run.routing.write_routing_rule(machine); }),
                  fan == 1 ? "  Input Rule:Wait;\n  Output Rule:PUSH TO SCRAP;\n"
                           : "  Output Rule:;\n  Input Rule:Wait;\n");
    }
}

} // namespace
