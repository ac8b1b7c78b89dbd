/*
 * Runs the reader of each dialect over a sample text and looks at what it leaves behind. A reader
 * gets the project, the stream, a status and an info object by reference. Items of the dialect's
 * own pools end up as unknowns in the info, while generic ones such as notes and sources go into
 * the pools of the project. Because the results live outside the reader, they can be examined
 * after it is gone.
 */
#include "neutral_text/Qx_Import_Dialect.h"

#include "model/Qx_Import_Info.h"
#include "model/Qx_Import_Msg.h"
#include "model/Qx_Pool.h"
#include "tests/neutral_text/Dump_Fixture.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Make_Reader = std::function<std::unique_ptr<Qx_Import_Text>(Qx_Project&, std::istream&,
                                                                  Qx_Job_Status&, Qx_Import_Info&)>;

// Wraps the construction of one reader type in a common signature, so that a table row can carry
// the dialect to use and Dialect_Run::read need not know it.
template <class T> Make_Reader maker() {
    return [](Qx_Project& project, std::istream& in, Qx_Job_Status& status,
              Qx_Import_Info& info) -> std::unique_ptr<Qx_Import_Text> {
        return std::make_unique<T>(project, in, status, info);
    };
}

// Owns what a reader writes to, so it has to outlive the read. Each test takes a new one for each
// text, which keeps pools and messages of different texts apart.
struct Dialect_Run {
    std::unique_ptr<Qx3_Project> project = make_dump_project();
    Qx_Import_Info info;
    Recording_Status status;

    void read(const Make_Reader& make, const std::string& fixture) {
        // Binary mode passes the line ends to the reader exactly as they are in the file.
        std::ifstream in(fixture_path("dialects/" + fixture), std::ios::binary);
        // A failed ASSERT leaves only this method; the calling test goes on and sees a run without
        // results.
        ASSERT_TRUE(in.is_open()) << fixture;
        const auto reader = make(*project, in, status, info);
        (void)reader->run();
    }
    // "label:name" of each Unknown, in list order.
    std::vector<std::string> unknowns() const {
        // The label tells which pool of the dialect an unknown came from, so two pools with equal
        // names in them would still be told apart.
        std::vector<std::string> out;
        for (int i = 0; i < info.unknowns.count(); ++i) {
            out.push_back(info.unknowns.item_at(i)->label() + ":" +
                          info.unknowns.item_at(i)->name());
        }
        return out;
    }
    std::vector<std::string> names(Qx_Pool& pool) const {
        std::vector<std::string> out;
        const auto items = pool.make_item_list(true, nullptr);
        for (int i = 0; i < items->count(); ++i) {
            out.push_back(items->item_at(i)->name());
        }
        return out;
    }
};

TEST(Import_Dialect, EachDialectBringsItsPoolsAsUnknowns) {
    struct Row {
        const char* fixture;
        Make_Reader make;
        std::vector<std::string> unknowns; // in name order
    };
    // The unknowns of all pools of a text come as one list sorted by name, not pool by pool: "Open
    // when low" of the rules stands between "Leftover" and "Pressure".
    const Row rows[] = {
        {"qx0.txt", maker<Qx_Import_Qx0>(), {"Concept:Order", "Activity:Take order"}},
        {"brivon.txt", maker<Qx_Import_Qx1>(), {"Entity:Customer", "Attribute:Customer number"}},
        {"tellum.txt",
         maker<Qx_Import_Qx3>(),
         {"Process:Assemble", "State:Loaded", "Object:Pallet"}},
        {"qx4.txt",
         maker<Qx_Import_Qx4>(),
         {"Class:Account", "Behavior:Debit", "Defined Type:Money"}},
        {"zent.txt",
         maker<Qx_Import_Zent>(),
         {"Unknown:Leftover", "Rule:Open when low", "Attribute:Pressure", "Element:Valve"}},
    };
    for (const Row& row : rows) {
        // A new run per row, since unknowns and messages would otherwise add up from one dialect
        // to the next.
        Dialect_Run run;
        run.read(row.make, row.fixture);
        EXPECT_EQ(run.unknowns(), row.unknowns) << row.fixture;
        EXPECT_EQ(run.info.messages.count(), 0) << row.fixture;
        // Property pools are not read by the dialects.
        EXPECT_TRUE(run.names(run.project->property_pool()).empty()) << row.fixture;
    }
}

TEST(Import_Dialect, GenericBlocksGoIntoTheProjectsPools) {
    Dialect_Run run;
    run.read(maker<Qx_Import_Qx0>(), "qx0.txt");
    EXPECT_EQ(run.names(run.project->note_pool()), std::vector<std::string>{"Check with sales"});
    EXPECT_EQ(run.project->name(), "Orders");
    // Index 1 is "Take order", as the list is sorted by name and "Order" comes first. Another
    // unknown in the sample could shift it.
    Qx_Unknown* activity = run.info.unknowns.item_at(1);
    ASSERT_NE(activity, nullptr);
    EXPECT_EQ(activity->creator(), "RB");
    // The note is both in the pool, checked above, and linked to the activity.
    EXPECT_EQ(activity->note_ids().used(), 1);

    Dialect_Run tellum;
    tellum.read(maker<Qx_Import_Qx3>(), "tellum.txt");
    EXPECT_EQ(tellum.names(tellum.project->source_pool()), std::vector<std::string>{"Shop manual"});
    // The sample brings a source but no note, so the note pool has to stay empty.
    EXPECT_TRUE(tellum.names(tellum.project->note_pool()).empty());
}

TEST(Import_Dialect, ATextOfAnotherKindChangesNothing) {
    Dialect_Run run;
    // The text belongs to another dialect, so this reader finds no header it knows. It has to stop
    // with that one message before it touches the project or the unknowns.
    run.read(maker<Qx_Import_Zent>(), "qx0.txt");
    ASSERT_EQ(run.info.messages.count(), 1);
    EXPECT_EQ(run.info.messages.head()->item->code(), Qx_Import_Text::msg_no_header);
    EXPECT_EQ(run.info.unknowns.count(), 0);
    EXPECT_TRUE(run.names(run.project->note_pool()).empty());
}

TEST(Import_Dialect, BehaviorPoolShowsItsTitle) {
    // Keeps every title in turn, as the test looks for one that others may follow. The base is
    // still called so that its own recording goes on, and each text is copied into a string, so
    // nothing depends on the pointer after the call.
    struct Title_Status : Recording_Status {
        std::vector<std::string> seen;
        void set_operation(const char* text) override {
            Recording_Status::set_operation(text);
            seen.emplace_back(text);
        }
    };
    Dialect_Run run;
    Title_Status titles;
    std::ifstream in(fixture_path("dialects/qx4.txt"), std::ios::binary);
    // Built directly instead of through Dialect_Run::read, which would pass its own status and not
    // this one.
    Qx_Import_Qx4 reader(*run.project, in, titles, run.info);
    (void)reader.run();
    // Only the presence of the title counts, not its place among the others.
    EXPECT_NE(std::find(titles.seen.begin(), titles.seen.end(), "Generic Feature Pool"),
              titles.seen.end());
}

} // namespace
