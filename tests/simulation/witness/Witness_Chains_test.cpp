/*
 * Checks the IF chains that choose a cycle time or a labour rule by part type, both for a machine
 * with one use and for a location shared by two. Each test builds the flow, generates it, notes
 * how long the text already is, and compares only what the chain writer adds after that point. The
 * order of part types and uses is the generator's own, so expectations are assembled from the
 * run's lists rather than fixed in advance. A cycle flag of 1 selects the form ending in RETURN
 * xref, and 0 the labour form ending in a semicolon.
 */
#include "tests/simulation/witness/Witness_Fixture.h"
#include "tests/simulation/witness/Witness_Section_Run.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using namespace witness_test;

// Holds plain pointers without copying the text, so the strings must outlive it; the tests use
// literals.
struct Part_Data {
    const char* name;
    const char* cycle;
    const char* labour;
};

// Work (no location: a default machine) carries the parts given; the chain's branches follow
// the generator's order of part types, which the expectation reads from it.
struct Chain_Model : Witness_Model {
    Qx3_Uob_Use* work = nullptr;
    explicit Chain_Model(const std::vector<Part_Data>& parts) {
        // The address is kept so that chain_of can find the machine's record by the id of Work
        // after the generation.
        work = &use("Work");
        for (const Part_Data& p : parts) {
            Qx3_Object& part = object(p.name, entity_kind);
            edit_use<Sim_Entity>(place(*work, part), [&p](Sim_Entity& record) {
                record.cycle_time = p.cycle;
                record.labor_rule = p.labour;
            });
        }
    }
};

// Generates the model and returns only the text of its type chain. The aliases of the part types
// are appended to order in the generator's sequence; the vector is not cleared, so callers pass an
// empty one.
std::string chain_of(Chain_Model& model, int cycle, std::vector<std::string>& order) {
    Section_Run run(model);
    run.generate();
    std::ostringstream& out = run.text;
    for (int i = 0; i < run.ctx.entity_object_ids.used(); ++i) {
        order.push_back(run.lookups.find_entity_record(run.ctx.entity_object_ids[i])->alias());
    }
    const Sim_Widget* machine = run.lookups.find_sim_record(model.work->id());
    const std::size_t from = out.str().size();
    // The cast is unchecked: Work must have a record, and that record must be a Sim_Machine.
    run.chains.write_type_chain(*static_cast<const Sim_Machine*>(machine), cycle);
    // Sends the line still being put together, so that it is part of the text cut out below.
    run.line.send();
    return out.str().substr(from);
}

TEST(Witness_Chains, MachineFormByPartType) {
    const std::vector<Part_Data> parts = {{"A", "5.0", ""}, {"B", "", "Crew#1"}, {"C", "2.5", ""}};
    // For each part, the first value is the line expected in the cycle form and the second the one
    // in the labour form.
    const std::map<std::string, std::pair<std::string, std::string>> values = {
        {"A", {"xref=5.0", "None"}}, {"B", {"xref=8.0", "Crew#1"}}, {"C", {"xref=2.5", "None"}}};
    for (int cycle : {1, 0}) {
        Chain_Model model(parts);
        std::vector<std::string> order;
        const std::string chain = chain_of(model, cycle, order);
        // Must hold before the loop, which reads order at 0, 1 and 2.
        ASSERT_EQ(order.size(), 3U);
        std::string expected;
        // The last type gets a bare ELSE without its name. With the order A, B, C the cycle form
        // tests A for 5.0, then B for 8.0, and leaves 2.5 to the ELSE.
        for (std::size_t i = 0; i < 3; ++i) {
            expected += i == 0   ? "    IF Type=" + order[i] + "\n"
                        : i == 2 ? std::string("    ELSE\n")
                                 : "    ELSEIF Type=" + order[i] + "\n";
            const auto& value = values.at(order[i]);
            expected += "      " + (cycle != 0 ? value.first : value.second) + "\n";
        }
        expected += cycle != 0 ? "    ENDIF\n    RETURN xref\n" : "    ENDIF;\n";
        EXPECT_EQ(chain, expected) << cycle;
    }
}

TEST(Witness_Chains, OneTypeAndNoTypes) {
    {
        Chain_Model model({{"A", "3.0", "Crew#2"}});
        std::vector<std::string> order;
        // A single type is still tested by an IF of its own; it does not shrink to an ELSE or to a
        // bare assignment.
        EXPECT_EQ(chain_of(model, 1, order),
                  "    IF Type=A\n      xref=3.0\n    ENDIF\n    RETURN xref\n");
    }
    {
        Chain_Model model({});
        std::vector<std::string> order;
        // Without part types there is no IF at all. The default is written with spaces around the
        // equals sign and followed by an empty line, unlike the xref=8.0 inside a chain.
        EXPECT_EQ(chain_of(model, 1, order), "xref = 8.0\n\n    RETURN xref\n");
    }
    {
        // A labour rule is expected before the ';': without part types it is None.
        Chain_Model model({});
        std::vector<std::string> order;
        EXPECT_EQ(chain_of(model, 0, order), "None;\n");
    }
}

// Lathe used by U1 and U2 (one part type A, cycle 4.0 at U1 only); the array tests the use.
TEST(Witness_Chains, SharedLocationForm) {
    Witness_Model model;
    Qx3_Object& lathe = model.object("Lathe", location_kind);
    Qx3_Object& a = model.object("A", entity_kind);
    Qx3_Uob_Use& u1 = model.use("U1");
    Qx3_Uob_Use& u2 = model.use("U2");
    Qx3_Junction& split = model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
    model.link(model.use("Start"), split);
    model.link(split, u1);
    model.link(split, u2);
    model.place(u1, lathe);
    model.place(u2, lathe);
    // Only U1 carries the part. U2 still gets a branch for type A, with the default 8.0.
    model.edit_use<Sim_Entity>(model.place(u1, a), [](Sim_Entity& p) { p.cycle_time = "4.0"; });
    Section_Run run(model);
    run.generate();
    std::ostringstream& out = run.text;
    auto group = run.lookups.location_uses(lathe.id());
    ASSERT_EQ(group->count(), 2);
    const Sim_Variable* array = run.lookups.predecessor_array();
    ASSERT_NE(array, nullptr);
    const std::string p =
        array->alias() + "(" + std::to_string(run.lookups.machine_index(lathe.id())) + ")";
    // The group decides which use is number 1, so the two values change places if U2 comes first.
    const std::string first = group->item_at(0)->element_id == u1.id() ? "xref=4.0" : "xref=8.0";
    const std::string second = group->item_at(0)->element_id == u1.id() ? "xref=8.0" : "xref=4.0";
    std::size_t from = out.str().size();
    // One type at two uses makes two branches: the first tests both the array and the type, the
    // second is the ELSE.
    run.chains.write_shared_location_type_chain(array, *group, 1);
    EXPECT_EQ(out.str().substr(from), "    IF " + p + " = 1 AND Type=A\n      " + first +
                                          "\n    ELSE\n      " + second +
                                          "\n    ENDIF\n    RETURN xref\n");
    from = out.str().size();
    // Without an array the test of the use is left out and only the type remains. Neither use sets
    // a labour rule, so both branches say None.
    run.chains.write_shared_location_type_chain(nullptr, *group, 0);
    EXPECT_EQ(out.str().substr(from),
              "    IF Type=A\n      None\n    ELSE\n      None\n    ENDIF;\n");
}

// Lathe used by U1 and U2 with no, one or three part types, all carried by U1 with their own
// cycle times and labour rules: both forms, with and without the array.
TEST(Witness_Chains, SharedLocationFormOverTypeCounts) {
    const std::vector<Part_Data> all = {
        {"A", "1.0", "Crew"}, {"B", "", "Fitter"}, {"C", "3.0", ""}};
    // The chain has one branch per use and type, so these counts give 0, 2 and 6 branches.
    for (const std::size_t types : {0U, 1U, 3U}) {
        Witness_Model model;
        Qx3_Object& lathe = model.object("Lathe", location_kind);
        Qx3_Uob_Use& u1 = model.use("U1");
        Qx3_Uob_Use& u2 = model.use("U2");
        Qx3_Junction& split =
            model.junction(Qx3_Junction::fan_out, Qx3_Junction_Type::exclusive_or);
        model.link(model.use("Start"), split);
        model.link(split, u1);
        model.link(split, u2);
        model.place(u1, lathe);
        model.place(u2, lathe);
        // Lets the expectation find a part's data by alias, since the generator may list the types
        // in another order than they were added.
        std::map<std::string, Part_Data> by_name;
        for (std::size_t t = 0; t < types; ++t) {
            const Part_Data& p = all[t];
            by_name[p.name] = p;
            model.edit_use<Sim_Entity>(model.place(u1, model.object(p.name, entity_kind)),
                                       [&p](Sim_Entity& record) {
                                           record.cycle_time = p.cycle;
                                           record.labor_rule = p.labour;
                                       });
        }
        Section_Run run(model);
        run.generate();
        std::ostringstream& out = run.text;
        auto group = run.lookups.location_uses(lathe.id());
        ASSERT_EQ(group->count(), 2);
        const Sim_Variable* array = run.lookups.predecessor_array();
        ASSERT_NE(array, nullptr);
        std::vector<std::string> order;
        for (int i = 0; i < run.ctx.entity_object_ids.used(); ++i) {
            order.push_back(run.lookups.find_entity_record(run.ctx.entity_object_ids[i])->alias());
        }
        ASSERT_EQ(order.size(), types);
        const std::string p =
            array->alias() + "(" + std::to_string(run.lookups.machine_index(lathe.id())) + ")";
        for (const bool with_array : {true, false}) {
            for (const int cycle : {1, 0}) {
                std::string expected;
                for (int use = 0; use < 2; ++use) {
                    const bool at_u1 = group->item_at(use)->element_id == u1.id();
                    for (std::size_t t = 0; t < types; ++t) {
                        // True for the final type of the second use only. With three types that is
                        // use = 1 and t = 2, the sixth branch, which becomes the ELSE.
                        const bool last = use == 1 && t + 1 == types;
                        expected += use == 0 && t == 0 ? "    IF"
                                    : last             ? "    ELSE"
                                                       : "    ELSEIF";
                        // The ELSE carries no condition. Other branches test the use number,
                        // counted from 1, when there is an array, and the type in either case.
                        if (!last) {
                            expected += with_array
                                            ? " " + p + " = " + std::to_string(use + 1) + " AND"
                                            : std::string();
                            expected += " Type=" + order[t];
                        }
                        const Part_Data& data = by_name[order[t]];
                        // A part's own values apply at U1 only. At U2, or where the text is empty,
                        // the defaults 8.0 and None are expected.
                        const std::string cycle_time =
                            at_u1 && *data.cycle != 0 ? data.cycle : "8.0";
                        const std::string labour =
                            at_u1 && *data.labour != 0 ? data.labour : "None";
                        expected +=
                            "\n      " + (cycle != 0 ? "xref=" + cycle_time : labour) + "\n";
                    }
                }
                // With no types there is no IF to close. The labour form then needs None before
                // its semicolon, while the cycle form is just a line break and RETURN xref.
                if (types > 0) {
                    expected += "    ENDIF";
                } else if (cycle == 0) {
                    expected += "None";
                }
                expected += cycle != 0 ? "\n    RETURN xref\n" : ";\n";
                const std::size_t from = out.str().size();
                run.chains.write_shared_location_type_chain(with_array ? array : nullptr, *group,
                                                            cycle);
                // Finishes the pending line within this round; otherwise its text could land after
                // the start position taken for the next one.
                run.line.send();
                EXPECT_EQ(out.str().substr(from), expected)
                    << types << " types, array " << with_array << ", cycle " << cycle;
            }
        }
    }
}

} // namespace
