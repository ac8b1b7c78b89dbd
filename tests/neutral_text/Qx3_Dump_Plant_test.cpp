// The whole-project text of the manufacturing plant, pinned by its size and an FNV-1a hash of
// its bytes: how the writer reads the model back (what it keeps loaded, when it flushes) must
// never change a byte of what it writes. The plant's processes and shared objects (crane,
// buffer, forklift) occur on every production line, so their use lists grow with the plant and
// the writer meets each of them thousands of times.
//
// Each case writes the plant as built, again from the same project (now holding the texts and
// elaborations the first write made), and once more after reading the text into a new project,
// as Save As does after File Open (the read numbers the components anew). The full-size plant
// (100,631 components) runs only when KX_LARGE_TESTS is set; the small twin has the same shape.
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Time_Stamp.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "tests/model/Test_Project.h"
#include "tests/neutral_text/Dump_Fixture.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::unique_ptr<Qx3_Project> new_project() {
    Qx_Status status = Qx_Status::no_error;
    std::unique_ptr<Qx3_Project> project = make_idef3_project(status);
    return succeeded(status) ? std::move(project) : nullptr;
}

std::string file_text(Qx3_Project& project) {
    Qx_Job_Status status;
    return run_to_file_text(
        [&](std::ostream& out) { return std::make_unique<Qx3_Dump_Qx3>(project, out, status); });
}

std::uint64_t fnv1a(const std::string& bytes) {
    std::uint64_t hash = 14695981039346656037ULL;
    for (const char c : bytes) {
        hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    }
    return hash;
}

struct Plant_Case {
    int lines;
    std::uint32_t components;
    std::size_t size;
    std::uint64_t hash;
    // The text written again after reading it into a new project (which numbers anew).
    std::size_t opened_size;
    std::uint64_t opened_hash;
    bool large;
};

class Qx3_Dump_Plant : public testing::TestWithParam<Plant_Case> {
protected:
    void SetUp() override {
        previous_ = Qx_Time_Stamp::set_now_source(&example_models::example_now);
    }
    void TearDown() override { Qx_Time_Stamp::set_now_source(previous_); }

private:
    Qx_Time_Stamp::Now_Source previous_ = nullptr;
};

TEST_P(Qx3_Dump_Plant, TextStaysByteForByte) {
    const Plant_Case& c = GetParam();
    if (c.large && std::getenv("KX_LARGE_TESTS") == nullptr) {
        GTEST_SKIP() << "set KX_LARGE_TESTS=1 for the full-size plant";
    }
    std::string built_text;
    {
        const auto project = new_project();
        ASSERT_NE(project, nullptr);
        const std::uint32_t before = project->last_used_id();
        example_models::build_manufacturing(*project, c.lines);
        built_text = file_text(*project);
        EXPECT_EQ(project->last_used_id() - before, c.components);
        EXPECT_EQ(built_text.size(), c.size);
        EXPECT_EQ(fnv1a(built_text), c.hash);
        EXPECT_TRUE(project->referenced_ids().empty()) << "the write kept references";
        const std::string again = file_text(*project);
        EXPECT_TRUE(again == built_text) << "a second write differs from the first";
    }
    const auto opened = new_project();
    ASSERT_NE(opened, nullptr);
    {
        std::istringstream in(built_text);
        Qx_Job_Status status;
        Qx3_Import_Info session;
        Qx3_Import_Qx3 reader(*opened, in, status, session);
        (void)reader.run();
    }
    const std::string saved_as = file_text(*opened);
    EXPECT_EQ(saved_as.size(), c.opened_size);
    EXPECT_EQ(fnv1a(saved_as), c.opened_hash);
    EXPECT_TRUE(opened->referenced_ids().empty()) << "the write kept references";
}

INSTANTIATE_TEST_SUITE_P(Plants, Qx3_Dump_Plant,
                         testing::Values(Plant_Case{12, 1295, 232281, 3681770081490455588ULL,
                                                    244581, 12077571046487894689ULL, false},
                                         Plant_Case{989, 100631, 18183120, 2037069500002713440ULL,
                                                    19190590, 12467133973125071381ULL, true}),
                         [](const testing::TestParamInfo<Plant_Case>& info) {
                             return "Lines" + std::to_string(info.param.lines);
                         });

// The plant's processes and shared objects are met at every use, each holding thousands of ids
// in its record: a whole-text write reads every record from the store once, and holds no
// component when it is over.
TEST(Qx3_Dump_Plant_Reads, AWholeTextWriteReadsEachRecordOnce) {
    const auto previous = Qx_Time_Stamp::set_now_source(&example_models::example_now);
    auto owned = std::make_unique<Memory_Store>();
    Memory_Store& store = *owned;
    Qx_Status code = Qx_Status::no_error;
    Qx3_Project project(std::move(owned), code);
    ASSERT_TRUE(succeeded(code));
    example_models::build_manufacturing(project, 12);
    // The first write makes the texts and elaborations the text carries; the second only reads.
    const std::string first = file_text(project);
    store.reads.clear();
    const std::string second = file_text(project);
    Qx_Time_Stamp::set_now_source(previous);
    EXPECT_TRUE(second == first);
    std::vector<std::uint32_t> read_again;
    for (const auto& [key, count] : store.reads) {
        if (count > 1) {
            read_again.push_back(key);
        }
    }
    EXPECT_GT(store.reads.size(), 1000U);
    EXPECT_TRUE(read_again.empty())
        << read_again.size() << " records read more than once, the first " << read_again.front()
        << " " << store.reads[read_again.front()] << " times";
    EXPECT_TRUE(project.referenced_ids().empty()) << "the write kept references";
}

// The job status a write shows its counts to after every pool item and diagram: it notes the
// most components the cache held then, for each operation.
class Cache_Watch : public Qx_Job_Status {
public:
    explicit Cache_Watch(const Qx_Project& project) : project_(project) {}

    void set_counts(int line_count, int error_count) override {
        Qx_Job_Status::set_counts(line_count, error_count);
        int& most = most_[operation];
        most = std::max(most, project_.cached_count());
    }
    int most_during(const std::string& operation) const {
        const auto found = most_.find(operation);
        return found == most_.end() ? -1 : found->second;
    }

private:
    const Qx_Project& project_;
    std::map<std::string, int> most_;
};

// The writer streams: while it writes the scenarios the cache holds the pools' items, which
// every diagram uses, and the family being written, not the model (the plant's families are
// alike, so a plant three times as large holds no more than its larger pools).
TEST(Qx3_Dump_Plant_Reads, TheScenariosAreWrittenAFamilyAtATime) {
    const auto previous = Qx_Time_Stamp::set_now_source(&example_models::example_now);
    std::vector<int> most;
    std::vector<std::uint32_t> components;
    for (const int lines : {12, 36}) {
        const auto project = new_project();
        ASSERT_NE(project, nullptr);
        const std::uint32_t before = project->last_used_id();
        example_models::build_manufacturing(*project, lines);
        file_text(*project); // the texts and elaborations the format carries
        Cache_Watch watch(*project);
        std::ostringstream out;
        Qx3_Dump_Qx3 writer(*project, out, watch);
        (void)writer.run();
        most.push_back(watch.most_during("Scenario List"));
        components.push_back(project->last_used_id() - before);
        EXPECT_TRUE(project->referenced_ids().empty()) << "the write kept references";
    }
    Qx_Time_Stamp::set_now_source(previous);
    ASSERT_GT(most[0], 0);
    EXPECT_LT(most[1] - most[0], static_cast<int>(components[1] - components[0]) / 4)
        << "the cache held " << most[0] << " and " << most[1] << " components of " << components[0]
        << " and " << components[1];
}

} // namespace
