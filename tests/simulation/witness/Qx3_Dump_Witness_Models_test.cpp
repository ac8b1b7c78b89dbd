#include "neutral_text/Qx3_Dump_Qx3.h"
#include "tests/simulation/witness/Project_Snapshot.h"
#include "tests/simulation/witness/Wcl_Structure.h"
#include "tests/simulation/witness/Witness_Models.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace witness_test;

struct Model_Case {
    const char* name;
    void (*build)(Witness_Model&);
};

const Model_Case model_cases[] = {
    {"two_uses", build_two_uses},
    {"xor_fan_out", build_xor_fan_out},
    {"and_junctions", build_and_junctions},
    {"shared_locations", build_shared_locations},
};

TEST(Witness_Models, WholeFilesMatchTheirGoldensAtBothTargets) {
    for (const Model_Case& m : model_cases) {
        for (const std::int32_t version :
             {Qx3_Dump_Witness::witness_6, Qx3_Dump_Witness::witness_9}) {
            const std::string file = std::string(m.name) +
                                     (version == Qx3_Dump_Witness::witness_6 ? "_w61" : "_w9") +
                                     ".wcl";
            Witness_Model model("Small Model");
            m.build(model);
            const std::string text = model.generate(version);
            EXPECT_EQ(text, fixture(file)) << file;
            EXPECT_EQ(check_wcl(text, {version == Qx3_Dump_Witness::witness_9 ? 21U : 8U, true}),
                      std::vector<std::string>())
                << file;
        }
    }
}

TEST(Witness_Models, SharedLocationsAsASubFile) {
    Witness_Model model("Small Model");
    build_shared_locations(model);
    const std::string text = model.generate(Qx3_Dump_Witness::witness_9, 0, "/opt/kalvex");
    EXPECT_EQ(text, fixture("shared_locations_sub_w9.wcl"));
    EXPECT_EQ(check_wcl(text, {21, false}), std::vector<std::string>());
}

TEST(Witness_Models, ARunLeavesTheProjectAsItWas) {
    for (const Model_Case& m : model_cases) {
        Witness_Model model("Small Model");
        m.build(model);
        const Project_Snapshot before(model);
        const std::string first = model.generate(Qx3_Dump_Witness::witness_9);
        EXPECT_TRUE(Project_Snapshot(model) == before) << m.name;
        EXPECT_EQ(model.generate(Qx3_Dump_Witness::witness_9), first) << m.name;
    }
}

Qx_Time_Stamp run_clock() {
    return {1, 2, 3, 4, 5, 2002};
}

// The whole project as neutral text.
std::string project_text(Qx3_Project& project) {
    std::ostringstream out;
    Qx_Job_Status status;
    Qx3_Dump_Qx3 writer(project, out, status);
    (void)writer.run();
    return out.str();
}

// What a run leaves behind, taken from the generator as it was before its temporary components
// stayed out of the record store: the project's neutral text (a clock of its own during the run
// shows every component the run stamped), its id counter, and its modified mark, which the run
// sets when it made temporary components. The last case makes none.
TEST(Witness_Models, ARunLeavesTheProjectTextIdCounterAndMarkAsBefore) {
    struct Case {
        const char* name;
        void (*build)(Witness_Model&);
        std::uint32_t last_id;
        bool modified;
    };
    const Case cases[] = {
        {"and_junctions", build_and_junctions, 50, true},
        {"dummies_and_buffer", build_dummies_and_buffer, 78, true},
        {"shared_locations", build_shared_locations, 84, false},
    };
    for (const Case& c : cases) {
        Witness_Model model("Small Model");
        c.build(model);
        model.project->set_project_modified(false);
        const Qx_Time_Stamp::Now_Source before = Qx_Time_Stamp::set_now_source(&run_clock);
        model.generate(Qx3_Dump_Witness::witness_9);
        const bool modified = model.project->is_project_modified();
        const std::uint32_t last_id = model.project->last_id();
        const std::string text = project_text(*model.project);
        Qx_Time_Stamp::set_now_source(before);
        EXPECT_EQ(text, fixture(std::string(c.name) + "_project_after.txt")) << c.name;
        EXPECT_EQ(last_id, c.last_id) << c.name;
        EXPECT_EQ(modified, c.modified) << c.name;
    }
}

// The run's temporary components never reach the record store: nothing with an id the run took
// is written, read or left there.
TEST(Witness_Models, TemporaryComponentsStayOutOfTheRecordStore) {
    for (void (*build)(Witness_Model&) : {build_and_junctions, build_dummies_and_buffer}) {
        Witness_Model model("Small Model");
        build(model);
        const std::uint32_t first_made = model.project->last_id() + 1;
        model.store->writes.clear();
        model.store->reads.clear();
        model.generate(Qx3_Dump_Witness::witness_9);
        ASSERT_GT(model.project->last_id(), first_made);
        for (const auto* counts : {&model.store->writes, &model.store->reads}) {
            for (const auto& [key, count] : *counts) {
                EXPECT_LT(key, first_made) << count;
            }
        }
        for (std::uint32_t id = first_made; id <= model.project->last_id(); ++id) {
            Qx_Status status = Qx_Status::no_error;
            int length = 0;
            (void)model.store->read_record(model.project->file_handle(), id, status, length);
            EXPECT_EQ(status, Qx_Status::record_not_found) << id;
        }
    }
}

// The checker sees the blocks inside a machine's detail: a cycle block left open, and an IF
// chain opened after a rule or labor label and never closed.
TEST(Witness_Models, CheckerFindsBrokenMachineBlocks) {
    const std::string good = fixture("shared_locations_w9.wcl");
    const auto without = [&good](const std::string& piece) {
        std::string text = good;
        const std::size_t at = text.find(piece);
        EXPECT_NE(at, std::string::npos) << piece;
        return at == std::string::npos ? text : text.erase(at, piece.size());
    };
    struct Case {
        const char* name;
        std::string text;
        const char* fault;
    };
    const Case cases[] = {
        {"cycle block", without("  END CYCLE_DETAIL\n"), "CYCLE_DETAIL left open"},
        {"labor chain", without("    ENDIF;\n  END\n  Input Rule:Wait;\n  Cycle Number:2;"),
         "IF left open"},
        {"poisson output", without("      PUSH TO  SHIP\n    ENDIF;\n"), "IF left open"},
    };
    for (const Case& c : cases) {
        const auto faults = check_wcl(c.text, {21, true});
        const bool found = std::any_of(faults.begin(), faults.end(), [&c](const std::string& f) {
            return f.find(c.fault) != std::string::npos;
        });
        EXPECT_TRUE(found) << c.name;
    }
}

} // namespace
