// Mutated records of an IDEF3 project, deterministic from a fixed seed, through every reader of
// the project file's IDEF3 records and its header: nothing may read outside the record (the
// suite runs under the sanitizers) and each record reader answers no error, a version error or
// a record mismatch (the header also "not a project file" or a missing record), and the peeks of
// a glossary's text, a property use's name and value and an elaboration's relations agree with
// full reads. Mutated swim lane
// texts read without fault and what they write reads back to itself.
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_Status.h"
#include "tests/fuzz/Idef3_Record_Readers.h"
#include "tests/fuzz/Swim_Lane_Readers.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t corpus_seed = 20010314;
constexpr int mutation_count = 1000;

// Every record of a saved project holding one of each kind: a flow with uses, junctions, links
// and a referent, an elaboration with an object use, an OSTN with state uses and an arc.
std::vector<std::vector<std::uint8_t>> saved_records() {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    EXPECT_NE(project, nullptr);
    if (!project) {
        return {};
    }
    std::vector<std::vector<std::uint8_t>> records;
    {
        Fan_Flow flow(*project);
        Qx_Ref<Qx3_Object> object = project->create_object("Tray");
        Qx_Ref<Qx3_Elab> elaboration = flow.uses[0]->elaboration();
        Qx_Ref<Qx3_Object_Use> object_use = project->create_object_use(*object, *elaboration);
        Qx_Ref<Qx3_Referent> referent =
            project->create_referent(*flow.flow, flow.uob.get(), Qx3_Referent::goto_type);
        (void)referent->attach_to(*flow.uses[1]);
        Qx_Ref<Qx3_Fact> fact = project->create_fact("Trays are stacked");
        elaboration->add_fact(*fact);
        Qx_Ref<Qx3_State> state = project->create_state("Full");
        Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Tray life");
        ostn->set_parent_state_use(nullptr);
        Qx_Ref<Qx3_State_Use> first = project->create_state_use(*state, *ostn, false);
        Qx_Ref<Qx3_State_Use> second = project->create_state_use(*state, *ostn, false);
        Qx_Ref<Qx3_Transition_Arc> arc = project->create_transition_arc(*ostn, *first, *second);
        EXPECT_EQ(project->save_file("corpus.TLM", false), Qx_Status::no_error);
        for (const auto& [key, bytes] : store->records(project->file_handle())) {
            records.push_back(bytes);
        }
    }
    return records;
}

std::vector<std::uint8_t> mutated(std::vector<std::uint8_t> bytes, std::mt19937& random) {
    const auto pick = [&random](std::size_t n) { return n == 0 ? 0 : random() % n; };
    const int mutations = 1 + static_cast<int>(pick(4));
    for (int m = 0; m < mutations; ++m) {
        switch (pick(5)) {
        case 0:
            if (!bytes.empty()) {
                bytes[pick(bytes.size())] ^= static_cast<std::uint8_t>(1 + pick(255));
            }
            break;
        case 1:
            if (bytes.size() >= 8) {
                const std::uint32_t values[] = {0, 1, 0x7FFFFFFF, 0xFFFFFFFF, 300, 16384};
                qx_record::put_u32(bytes, pick(bytes.size() - 4), values[pick(6)]);
            }
            break;
        case 2:
            bytes.resize(pick(bytes.size() + 1));
            break;
        case 3:
            bytes.resize(bytes.size() + 1 + pick(16), static_cast<std::uint8_t>(pick(256)));
            break;
        default:
            if (bytes.size() > 4) {
                const std::size_t from = pick(bytes.size());
                std::fill(bytes.begin() + static_cast<long>(from),
                          bytes.begin() + static_cast<long>(std::min(bytes.size(), from + 60)),
                          0xFF);
            }
            break;
        }
    }
    return bytes;
}

TEST(Qx3_Record_Corpus, MutatedRecordsAreReadSafely) {
    const std::vector<std::vector<std::uint8_t>> seeds = saved_records();
    ASSERT_GE(seeds.size(), 15U);
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    const std::set<Qx_Status> allowed = {Qx_Status::no_error, Qx_Status::wrong_version,
                                         Qx_Status::record_mismatch};
    // Every unmutated record is read by the reader of its own class.
    int read_clean = 0;
    for (const auto& seed : seeds) {
        for (const auto& reader : idef3_record_readers::all()) {
            if (record_readers::read_with(*project, reader, seed, false) == Qx_Status::no_error) {
                ++read_clean;
            }
        }
    }
    EXPECT_GE(read_clean, 12);
    for (const auto& seed : seeds) {
        EXPECT_TRUE(idef3_record_readers::peeks_agree(*project, seed));
    }
    std::mt19937 random(corpus_seed);
    for (int round = 0; round < mutation_count; ++round) {
        const std::vector<std::uint8_t> bytes = mutated(seeds[random() % seeds.size()], random);
        for (const auto& reader : idef3_record_readers::all()) {
            for (const bool stamp : {false, true}) {
                const Qx_Status status = record_readers::read_with(*project, reader, bytes, stamp);
                ASSERT_TRUE(allowed.count(status) != 0)
                    << "round " << round << " " << reader.class_name << " answered "
                    << status_code(status);
            }
        }
        ASSERT_TRUE(idef3_record_readers::peeks_agree(*project, bytes)) << "round " << round;
        // A header read goes on to the pools and tables it names, which this empty store lacks.
        const Qx_Status header = idef3_record_readers::read_as_header(bytes);
        ASSERT_TRUE(allowed.count(header) != 0 || header == Qx_Status::not_project_file ||
                    header == Qx_Status::record_not_found)
            << "round " << round << " header answered " << status_code(header);
    }
}

const char* const lane_tokens[] = {"\n",
                                   "\r\n",
                                   ":",
                                   "  ",
                                   "End ",
                                   "End  Qx3_Swim_Lane\n",
                                   "Qx3_Swim_Lane\n",
                                   "Lane Height:  ",
                                   "-1",
                                   "251",
                                   "4294967296",
                                   "Yes",
                                   "No",
                                   "Qx_Line_Info\n",
                                   "Qx_Font_Info\n",
                                   "Label:  "};

TEST(Qx3_Record_Corpus, MutatedSwimLaneTextsReadBackToThemselves) {
    W_TList<Qx3_Swim_Lane> lanes(true);
    lanes.append(new Qx3_Swim_Lane("Assembly", 2, false));
    lanes.append(new Qx3_Swim_Lane("Paint shop", 300, false));
    Qx3_Swim_Lane_Wrapper wrapper(1, nullptr);
    wrapper.set_lanes(&lanes);
    std::ostringstream written;
    wrapper.write_text(written);
    const std::string seed = written.str();
    ASSERT_FALSE(seed.empty());
    std::mt19937 random(corpus_seed);
    for (int round = 0; round < mutation_count; ++round) {
        std::string text = seed;
        const int mutations = 1 + static_cast<int>(random() % 4);
        for (int m = 0; m < mutations; ++m) {
            const std::size_t at = text.empty() ? 0 : random() % text.size();
            switch (random() % 3) {
            case 0:
                text.insert(at, lane_tokens[random() % std::size(lane_tokens)]);
                break;
            case 1:
                text.erase(at, random() % 40);
                break;
            default:
                if (!text.empty()) {
                    text[at] = static_cast<char>(random() % 256);
                }
                break;
            }
        }
        for (const auto& reader : swim_lane_readers::all()) {
            const std::string first = reader.read_and_write(text);
            ASSERT_EQ(reader.read_and_write(first), first)
                << "round " << round << " " << reader.name;
        }
    }
}

} // namespace
