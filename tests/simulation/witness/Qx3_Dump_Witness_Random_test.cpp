/*
 * Runs generated flows through the WITNESS writer and checks two things: that the text is well
 * formed, and that writing it leaves the project unchanged. Random_Flow does all its work in its
 * constructor: it fills the model with objects, then grows a chain of uses and junction pairs from
 * a moving tail. Model and random generator are held by reference, so each draw moves on the state
 * that the next one uses. The test takes a snapshot between building and generating, and compares
 * it afterwards.
 */
#include "tests/simulation/witness/Project_Snapshot.h"
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Models.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using namespace witness_test;

constexpr Qx3_Junction_Type or_junction = Qx3_Junction_Type::async_or;

// A flow of uses and junction pairs (a fan-out whose branches meet again at a fan-in of the
// same kind), with places, labor, parts and routing data drawn at random.
class Random_Flow {
public:
    // The objects have to exist before the first new_use(), which picks from these lists by fixed
    // index ranges: 0 to 2 for locations and parts, 0 to 1 for queues and resources.
    Random_Flow(Witness_Model& model, std::mt19937& random) : model_(model), random_(random) {
        for (const char* name : {"Lathe", "Press", "Oven"}) {
            locations_.push_back(&model.object(name, location_kind));
        }
        for (const char* name : {"Inbox", "Rack"}) {
            queues_.push_back(&model.object(name, queue_kind));
        }
        for (const char* name : {"Crew", "Fitter"}) {
            resources_.push_back(&model.object(name, resource_kind));
        }
        for (const char* name : {"Bolt", "Nut", "Shaft"}) {
            parts_.push_back(&model.object(name, entity_kind));
        }
        for (Qx3_Object* location : locations_) {
            // Each value is drawn in a statement of its own, which fixes the order of the draws
            // and so the flow a seed leads to.
            const std::int32_t batch = pick(1, 3);
            const std::int32_t quantity = pick(1, 2);
            const std::int32_t buffer = pick(0, 2);
            const bool setup = chance(30);
            model.edit_object<Sim_Dedicated>(*location, [=](Sim_Dedicated& l) {
                l.batch_size = batch;
                l.quantity = quantity;
                l.buffer_kind = buffer;
                // Exactly one of setup and breakdown is allowed, so both kinds of location turn up
                // across the runs.
                l.allow_setup = setup ? 1 : 0;
                l.allow_breakdown = setup ? 0 : 1;
            });
        }
        // The tail is the element that the next segment is linked from. Starting with a use means
        // that a junction pair has something to hang on.
        Qx3_Linkable* tail = &new_use();
        const int segments = pick(2, 7);
        for (int s = 0; s < segments; ++s) {
            if (chance(60)) {
                Qx3_Uob_Use& next = new_use();
                model.link(*tail, next);
                tail = &next;
            } else {
                tail = &junction_pair(*tail);
            }
        }
        model.edit_model([this](Sim_Model& settings) {
            // 0 to 7 covers every combination of the three lowest bits.
            settings.report_flags = static_cast<std::uint32_t>(pick(0, 7));
            settings.add_notes = pick(0, 1);
            for (int g = 1; g <= 3; ++g) {
                settings.graph_at(g).mode = pick(0, 10);
            }
        });
    }

private:
    // Both bounds are inclusive. The standard leaves the algorithm of uniform_int_distribution
    // open, so another library may build other flows from the same seed.
    std::int32_t pick(int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random_);
    }
    bool chance(int percent) { return pick(1, 100) <= percent; }

    // Names run U1, U2 and so on, and are distinct within a flow because the counter only grows. A
    // use gets a location in 45% of cases, a queue in 20% of the remaining 55% (11%), and neither
    // in 44%, never both. Resource and part are drawn independently of that.
    Qx3_Uob_Use& new_use() {
        Qx3_Uob_Use& use = model_.use(("U" + std::to_string(++uses_)).c_str());
        if (chance(45)) {
            model_.place(use, *locations_[static_cast<std::size_t>(pick(0, 2))]);
        } else if (chance(20)) {
            model_.place(use, *queues_[static_cast<std::size_t>(pick(0, 1))]);
        }
        if (chance(25)) {
            model_.place(use, *resources_[static_cast<std::size_t>(pick(0, 1))]);
        }
        if (chance(50)) {
            const std::string cycle = std::to_string(pick(1, 9)) + ".0";
            const std::string labor = chance(50) ? "None" : "Crew";
            model_.edit_use<Sim_Entity>(
                model_.place(use, *parts_[static_cast<std::size_t>(pick(0, 2))]),
                [&](Sim_Entity& part) {
                    part.cycle_time = cycle;
                    part.labor_rule = labor;
                });
        }
        return use;
    }

    // Returns the fan-in, which becomes the caller's new tail. With two branches and an extra use
    // on the second, the links are split to U4 to join, and split to U5 to U6 to join.
    Qx3_Junction& junction_pair(Qx3_Linkable& tail) {
        const Qx3_Junction_Type types[] = {and_junction, xor_junction, or_junction};
        const Qx3_Junction_Type type = types[pick(0, 2)];
        Qx3_Junction& split = model_.junction(Qx3_Junction::fan_out, type);
        Qx3_Junction& join = model_.junction(Qx3_Junction::fan_in, type);
        model_.link(tail, split);
        std::vector<std::uint32_t> branches;
        const int count = pick(2, 3);
        for (int b = 0; b < count; ++b) {
            Qx3_Uob_Use& first = new_use();
            model_.link(split, first);
            branches.push_back(first.id());
            Qx3_Uob_Use* last = &first;
            if (chance(30)) {
                last = &new_use();
                model_.link(first, *last);
            }
            model_.link(*last, join);
        }
        if (type != and_junction) {
            // Only the split has branches to share between; the join passes an empty list and gets
            // a rule without probabilities.
            randomise(split, branches);
            randomise(join, {});
        }
        return join;
    }

    void randomise(Qx3_Junction& junction, const std::vector<std::uint32_t>& branches) {
        const std::int32_t rule = pick(0, 5);
        std::vector<float> shares;
        // The loop ends at the first failed chance, so shares belong to the leading branches and
        // may be missing altogether. They are multiples of 0.25 and need not add up to 1: three
        // branches may draw 1.0 each.
        for (std::size_t b = 0; b < branches.size() && chance(70); ++b) {
            shares.push_back(static_cast<float>(pick(0, 4)) / 4.0f);
        }
        const std::string text = chance(30) ? "A #(1) AND B #(2)" : "";
        const std::int32_t next = pick(0, 1);
        edit_junction<Sim_Single_Mach>(model_, junction, [&](Sim_Single_Mach& m) {
            m.routing_rule = rule;
            m.match_rule = text;
            // Copied as it is into a Notes block, this text would break the file: check_wcl
            // reports the CR, and takes the second line as the end of the block.
            m.general_rule = "rule\r\nEND Notes";
            m.sequence_next = next;
            m.probabilities.clear();
            for (std::size_t b = 0; b < shares.size(); ++b) {
                add_probability(m, branches[b], shares[b]);
            }
        });
    }

    Witness_Model& model_;
    std::mt19937& random_;
    std::vector<Qx3_Object*> locations_;
    std::vector<Qx3_Object*> queues_;
    std::vector<Qx3_Object*> resources_;
    std::vector<Qx3_Object*> parts_;
    int uses_ = 0;
};

// Generated flows with random simulation data: every file is well formed, and the project is
// left as it was.
TEST(Witness_Random, GeneratedFlowsGiveWellFormedFilesAndLeaveTheProject) {
    // One generator serves all runs, so a failing run can only be repeated by going through the
    // runs before it.
    std::mt19937 random(20261214);
    for (int run = 0; run < 300; ++run) {
        Witness_Model model("Random Flow");
        Random_Flow flow(model, random);
        // Version repeats every 3 runs and the main-file flag every 4, so 12 runs in a row meet
        // every pairing of version and run % 4.
        const std::int32_t version = static_cast<std::int32_t>(run % 3);
        const Project_Snapshot before(model);
        const std::string text = model.generate(version, run % 4 == 0 ? 0 : 1);
        // The rules have to mirror the arguments given to generate(): the name limit follows the
        // version, and the header checks follow the main-file flag.
        EXPECT_EQ(
            check_wcl(text, {version == Qx3_Dump_Witness::witness_9 ? 21U : 8U, run % 4 != 0}),
            std::vector<std::string>())
            << "run " << run << "\n"
            << text;
        EXPECT_TRUE(Project_Snapshot(model) == before) << "run " << run;
        // Stops at the first bad run, since each failure prints a whole file.
        if (HasFailure()) {
            return;
        }
    }
}

} // namespace
