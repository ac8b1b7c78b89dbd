/*
 * Runs random sequences of junction builders against a scratch database and checks that no
 * precedence between occurrences is lost. Each round copies a template database, fills it with a
 * random acyclic graph of occurrences and junctions, then reads the graph back before and after
 * each builder call and compares the two. Builders take their database, project and scenario from
 * the shared conversion and Mpx state, so the fixture has to set these before the first call. A
 * round ends with the clean-up of pass-through junctions, which must keep the same relations and
 * leave no junction with exactly one link in and one link out.
 */
#include "bridge/to_model/Conversion_State.h"
#include "bridge/to_model/Fan_Junctions.h"
#include "bridge/to_model/Junction_Cleanup.h"
#include "bridge/to_model/Mpx_State.h"
#include "bridge/to_model/Sync_Junctions.h"
#include "bridge/to_plan/Interim_Db.h"
#include "platform/ado/Recordset.h"
#include "tests/bridge/Recording_User.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

// The number ranges must stay apart. Occurrences take 11 to at most 18 and junctions 50 to at most
// 52, so a number alone tells the kind of node.
constexpr int first_occurrence = 11;
constexpr int first_junction = 50;
// Must lie above every number that generate() hands out. At most 11 nodes give 55 pairs, so link
// numbers run from 100 to 154 at the highest, and check() finds the counter already covering them.
constexpr int counter_start = 200;

// Without the environment variable the path is relative to the working directory, so the test then
// has to be started from the directory that holds tests and resources.
std::string template_sql() {
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return std::string(root != nullptr ? root : "tests/fixtures") +
           "/../../resources/bridge/FerrowindTemplate.sql";
}

// The scenario's links and junctions as the test reads them back.
struct Graph {
    // Pairs of origin and destination. A vector rather than a set, so that two links with the same
    // ends both survive the reading and check() can see them.
    std::vector<std::pair<int, int>> links;
    std::map<int, std::pair<std::string, std::string>> junctions;
    std::vector<int> link_numbers;
    int counter = 0;

    // Depth-first walk along the links. The start node is not put in the result unless a cycle
    // leads back to it, so in an acyclic graph a node does not reach itself. A destination is
    // pushed only on its first insertion, which ends the walk even if a builder has made a cycle.
    std::set<int> reached_from(int node) const {
        std::set<int> seen;
        std::vector<int> stack{node};
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            for (const auto& [origin, destination] : links) {
                if (origin == at && seen.insert(destination).second) {
                    stack.push_back(destination);
                }
            }
        }
        return seen;
    }
    bool reaches(int from, int to) const { return reached_from(from).count(to) > 0; }
};

// Fixture that owns the scratch database and points the shared conversion state at it.
class Junction_Property_test : public ::testing::Test {
protected:
    void SetUp() override {
        made_ = scratch_.file("template.mdb");
        // The template is built once by the sqlite3 command-line tool, which must be on the path.
        // Rounds then only copy the resulting file.
        ASSERT_EQ(std::system(("sqlite3 '" + made_ + "' < '" + template_sql() + "'").c_str()), 0);
        fw::conversion_state().project_id = 1;
        fw::mpx_state().current_scenario_num = 1;
    }
    void TearDown() override {
        if (connection_) {
            (void)connection_->Close();
        }
        // The conversion state outlives the fixture, so its reference to the closed connection is
        // dropped here and not left for a later test.
        fw::conversion_state().interim_connection.reset();
        fw::conversion_state().project_id = 0;
    }

    // Must run before generate() in each round: it closes the previous round's connection, opens a
    // new copy of the template and hands that connection to the conversion state.
    void fresh(int round) {
        if (connection_) {
            (void)connection_->Close();
        }
        const std::string db = scratch_.file("round" + std::to_string(round) + ".mdb");
        std::filesystem::copy_file(made_, db, std::filesystem::copy_options::overwrite_existing);
        connection_ = ado::make_connection();
        ASSERT_EQ(connection_->Open(fw::access_connection_text(db)), ado::ok);
        fw::conversion_state().interim_connection = connection_;
        // The single project row carries the number counter that read_graph() later reads without
        // testing for an empty result.
        run("INSERT INTO MSP_PROJECTS (PROJ_ID, Qx3_PROJ_Max_Use_ID) VALUES (1, " +
            std::to_string(counter_start) + ")");
    }

    // ASSERT_EQ needs a function returning void, which is why the statements go through this
    // helper. A failure leaves only this helper; the caller carries on.
    void run(const std::string& sql) {
        ASSERT_EQ(connection_->Execute(sql), ado::ok) << sql << ": " << ado::err().description;
    }

    // Occurrences, junctions of every kind and acyclic links among them: nodes are ranked, and
    // a link only runs from a lower rank to a higher one.
    std::vector<int> generate(std::mt19937& random) {
        // Gives 5 to 8 occurrences, and below 0 to 3 junctions, so a round may have no junction at
        // all.
        const int occurrences = 5 + static_cast<int>(random() % 4);
        const int junctions = static_cast<int>(random() % 4);
        std::vector<int> ranked;
        std::vector<int> nodes;
        for (int i = 0; i < occurrences; ++i) {
            nodes.push_back(first_occurrence + i);
        }
        const char* cardinalities[] = {"Fan In", "Fan Out"};
        const char* types[] = {"Sync. AND", "Async. AND", "XOR"};
        for (int i = 0; i < junctions; ++i) {
            const int number = first_junction + i;
            run("INSERT INTO Junctions_in_Scenario (Scenario_Num, Num, Cardinality, Type, "
                "Msp_ProjID) VALUES (1, " +
                std::to_string(number) + ", '" + cardinalities[random() % 2] + "', '" +
                types[random() % 3] + "', 1)");
            nodes.push_back(number);
        }
        ranked = nodes;
        // Only the copy is shuffled. Link direction follows the shuffled rank and not the number,
        // so with the order 12, 50, 11 a link may run from 12 to 11. The unshuffled list keeps the
        // occurrences in front, where they are picked out again below.
        std::shuffle(ranked.begin(), ranked.end(), random);
        int link = 100;
        for (std::size_t i = 0; i < ranked.size(); ++i) {
            for (std::size_t j = i + 1; j < ranked.size(); ++j) {
                // About one forward pair in four gets a link. Each pair is visited once, so the
                // generated graph has no two links with the same ends.
                if (random() % 4 != 0) {
                    continue;
                }
                const auto kind = [](int n) {
                    return n >= first_junction ? "Junction" : "Process-Occurrence";
                };
                run("INSERT INTO Links_in_Scenario (Scenario_Num, Num, Origin_Num, "
                    "Destination_Num, Origin_Type, Destination_Type, Msp_ProjID) VALUES (1, " +
                    std::to_string(link++) + ", " + std::to_string(ranked[i]) + ", " +
                    std::to_string(ranked[j]) + ", '" + kind(ranked[i]) + "', '" + kind(ranked[j]) +
                    "', 1)");
            }
        }
        std::vector<int> occurrence_numbers(nodes.begin(), nodes.begin() + occurrences);
        for (const int occurrence : occurrence_numbers) {
            // The PID is the occurrence number less 10, so occurrence 11 has PID 1. The calls to
            // the by-PID builders in the test subtract the same 10, and the two must change
            // together.
            run("INSERT INTO ProjectAct (PID, Msp_ProjID, Text1) VALUES (" +
                std::to_string(occurrence - 10) + ", 1, " + std::to_string(occurrence) + ")");
        }
        return occurrence_numbers;
    }

    // Takes a full snapshot from the database, so the comparison rests on what was stored and not
    // on what a builder reports.
    Graph read_graph() {
        Graph graph;
        ado::Recordset links;
        EXPECT_EQ(links.Open("SELECT Num, Origin_Num, Destination_Num FROM Links_in_Scenario",
                             connection_, ado::adOpenStatic),
                  ado::ok);
        for (; !links.Eof(); (void)links.MoveNext()) {
            ado::Variant num;
            ado::Variant origin;
            ado::Variant destination;
            (void)links.get(0, num);
            (void)links.get(1, origin);
            (void)links.get(2, destination);
            std::int32_t n = 0;
            std::int32_t o = 0;
            std::int32_t d = 0;
            EXPECT_EQ(num.to_int32(n), ado::ok);
            EXPECT_EQ(origin.to_int32(o), ado::ok);
            EXPECT_EQ(destination.to_int32(d), ado::ok);
            graph.links.emplace_back(o, d);
            graph.link_numbers.push_back(n);
        }
        ado::Recordset junctions;
        EXPECT_EQ(junctions.Open("SELECT Num, Cardinality, Type FROM Junctions_in_Scenario",
                                 connection_, ado::adOpenStatic),
                  ado::ok);
        for (; !junctions.Eof(); (void)junctions.MoveNext()) {
            ado::Variant num;
            ado::Variant cardinality;
            ado::Variant type;
            (void)junctions.get(0, num);
            (void)junctions.get(1, cardinality);
            (void)junctions.get(2, type);
            std::int32_t n = 0;
            EXPECT_EQ(num.to_int32(n), ado::ok);
            graph.junctions[n] = {cardinality.text_or_empty(), type.text_or_empty()};
        }
        ado::Recordset project;
        EXPECT_EQ(project.Open("SELECT Qx3_PROJ_Max_Use_ID FROM MSP_PROJECTS", connection_,
                               ado::adOpenStatic),
                  ado::ok);
        ado::Variant counter;
        (void)project.get(0, counter);
        std::int32_t value = 0;
        EXPECT_EQ(counter.to_int32(value), ado::ok);
        graph.counter = value;
        return graph;
    }

    // Every end is a node of the scenario, no two links share both ends, the counter covers
    // every number, and whatever preceded an occurrence before still does.
    void check(const Graph& before, const Graph& after, const std::vector<int>& occurrences,
               const std::string& what) {
        // The set holds ends without link numbers, so a second link between the same nodes fails
        // even under a number of its own.
        std::set<std::pair<int, int>> ends;
        for (const auto& link : after.links) {
            for (const int end : {link.first, link.second}) {
                // The list of occurrences is the one made at generation, while junctions come from
                // the new snapshot. A link left behind by a removed junction therefore fails here.
                const bool occurrence =
                    std::find(occurrences.begin(), occurrences.end(), end) != occurrences.end();
                EXPECT_TRUE(occurrence || after.junctions.count(end) > 0)
                    << what << ": link end " << end;
            }
            EXPECT_TRUE(ends.insert(link).second)
                << what << ": two links from " << link.first << " to " << link.second;
        }
        for (const int number : after.link_numbers) {
            EXPECT_LE(number, after.counter) << what;
        }
        for (const auto& [number, kind] : after.junctions) {
            EXPECT_LE(number, after.counter) << what;
        }
        // Compares in one direction only: new relations are allowed, lost ones are not. Junctions
        // are left out of the comparison, so a path may be rerouted through other junctions or
        // lose one, as long as the occurrences at its ends stay connected.
        for (const int from : occurrences) {
            const std::set<int> was = before.reached_from(from);
            const std::set<int> is = after.reached_from(from);
            for (const int to : occurrences) {
                if (was.count(to) > 0) {
                    EXPECT_GT(is.count(to), 0U)
                        << what << ": " << from << " no longer precedes " << to;
                }
            }
        }
    }

    // Declared before the connection, so it is destroyed after it.
    Scratch_Dir scratch_;
    std::string made_;
    ado::Connection_Ref connection_;
    Recording_User user_;
};

TEST_F(Junction_Property_test, BuildersAndCleanUpKeepEveryRelation) {
    constexpr int rounds = 20;
    constexpr int calls = 10;
    int made = 0;
    for (int round = 0; round < rounds; ++round) {
        // The seed depends only on the round, so a failing round named in a message can be run
        // again with the same draws.
        std::mt19937 random(static_cast<unsigned>(round) + 1);
        fresh(round);
        const std::vector<int> occurrences = generate(random);
        for (int call = 0; call < calls; ++call) {
            // Read anew for each call, since the builders of one round work on the same database
            // and each starts from what the earlier ones left.
            const Graph before = read_graph();
            // Two occurrences neither of which precedes the other; the first may precede the
            // second for a plain link.
            const int a = occurrences[random() % occurrences.size()];
            const int b = occurrences[random() % occurrences.size()];
            // Drawn before the pair is tested, so a skipped call uses as many random numbers as
            // one that runs.
            const int builder = static_cast<int>(random() % 6);
            const bool unordered = !before.reaches(a, b) && !before.reaches(b, a);
            // If b already precedes a, a link from a to b would close a cycle. Builder 0 may still
            // run where a precedes b; the others need a pair without any order.
            if (a == b || before.reaches(b, a) || (builder != 0 && !unordered)) {
                continue;
            }
            const std::string what = "round " + std::to_string(round) + ", builder " +
                                     std::to_string(builder) + " on " + std::to_string(a) +
                                     " and " + std::to_string(b);
            ado::Status status = ado::ok;
            const auto a16 = static_cast<std::int16_t>(a);
            const auto b16 = static_cast<std::int16_t>(b);
            switch (builder) {
            case 0:
                status = fw::add_link_with_junctions(a16, b16);
                break;
            case 1:
                status = fw::add_start_to_start_junction(a16, b16);
                break;
            case 2:
                status = fw::add_start_to_start_junction_by_pid(static_cast<std::int16_t>(a - 10),
                                                                static_cast<std::int16_t>(b - 10));
                break;
            case 3:
                status = fw::add_finish_to_finish_link(a16, b16);
                break;
            case 4:
                status = fw::add_finish_to_finish_junction_by_pid(
                    static_cast<std::int16_t>(a - 10), static_cast<std::int16_t>(b - 10));
                break;
            default:
                // Builder 5 works in two steps: the fan-in is inserted at b first, then a is set
                // as the only fan member and linked. The second step is skipped if the first
                // fails, so the assertion below reports the first error.
                status = fw::insert_fan_in_async_and(b16);
                if (status == ado::ok) {
                    fw::fan_state().fan_members = {a16};
                    status = fw::link_fan_members();
                }
                break;
            }
            ASSERT_EQ(status, ado::ok) << what << ": " << ado::err().description;
            ++made;
            const Graph after = read_graph();
            check(before, after, occurrences, what);
            // Only these two are expected to make a precede b. The start-to-start and
            // finish-to-finish builders are held just to the general checks.
            if (builder == 0 || builder == 5) {
                EXPECT_TRUE(after.reaches(a, b)) << what;
            }
        }
        // Snapshot after all builder calls, so that any relation lost from here on is put down to
        // the clean-up.
        const Graph built = read_graph();
        ASSERT_EQ(fw::remove_pass_through_junctions(), ado::ok) << ado::err().description;
        const Graph cleaned = read_graph();
        check(built, cleaned, occurrences, "clean-up of round " + std::to_string(round));
        for (const auto& [number, kind] : cleaned.junctions) {
            int in = 0;
            int out = 0;
            for (const auto& [origin, destination] : cleaned.links) {
                in += destination == number ? 1 : 0;
                out += origin == number ? 1 : 0;
            }
            // Junctions with no link on one side, or several, may remain; only the exact case of
            // one in and one out must be gone.
            EXPECT_FALSE(in == 1 && out == 1)
                << "round " << round << ": junction " << number << " only passes through";
        }
    }
    // The generated pairs must leave enough calls to mean something.
    EXPECT_GE(made, rounds * 2);
    std::printf("%d builder calls\n", made);
}

} // namespace
