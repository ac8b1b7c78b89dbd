// How often a read writes each record. A read into a project that holds no model yet builds
// the model in memory and writes its records a diagram at a time, each once unless a later part
// of the text changes it again; what a stopped read finished is written all the same. The
// record store counts its writes by key.
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Pool.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "tests/model/Test_Project.h"
#include "tests/neutral_text/Dump_Fixture.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The project's text as a file holds it.
std::string text_of(Qx3_Project& project) {
    std::stringbuf bytes;
    {
        Text_Mode_Buf crlf(bytes);
        std::ostream out(&crlf);
        Qx_Job_Status job;
        Qx3_Dump_Qx3 writer(project, out, job);
        (void)writer.run();
        out.flush();
    }
    return bytes.str();
}

// The text of the manufacturing example with that many production lines.
std::string plant_text(int lines) {
    Qx_Status status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> project = make_idef3_project(status);
    if (!project) {
        return {};
    }
    example_models::build_manufacturing(*project, lines);
    return text_of(*project);
}

// Every id the project lists in its pools and id tables.
std::vector<std::uint32_t> listed_ids(const Qx3_Project& project) {
    std::vector<std::uint32_t> ids;
    const auto take = [&ids](const Id_Array& list) {
        for (int i = 0; i < list.used(); ++i) {
            ids.push_back(list[i]);
        }
    };
    const std::array<const Qx_Pool*, 9> pools{
        &project.uob_pool(),    &project.object_pool(),   &project.state_pool(),
        &project.fact_pool(),   &project.property_pool(), &project.constraint_pool(),
        &project.source_pool(), &project.note_pool(),     &project.unknown_pool()};
    for (const Qx_Pool* pool : pools) {
        take(pool->ids());
    }
    for (int table = 0; table < Qx3_Project::table_count; ++table) {
        take(project.table(static_cast<Qx3_Table>(table)).ids());
    }
    return ids;
}

struct Counted_Read {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    Recording_Status status;

    Counted_Read() {
        auto owned = std::make_unique<Memory_Store>();
        store = owned.get();
        Qx_Status code = Qx_Status::no_error;
        project = std::make_unique<Qx3_Project>(std::move(owned), code);
        if (!succeeded(code)) {
            project.reset();
        }
    }
    void read(const std::string& text) {
        store->writes.clear();
        std::istringstream in(text);
        Qx3_Import_Info session;
        Qx3_Import_Qx3 reader(*project, in, status, session);
        (void)reader.run();
    }
};

// Read whole and stopped inside the scenarios: whatever the read made is in the record store,
// written as its diagram ends and again only when a later part of the text changes it (a use
// that a decomposition names as its parent, an object's or object use's simulation record
// remapped at the end), and nothing of it stays referenced; the read ends with what it wrote
// committed to the working copy, so that the next write has none of it left to commit.
TEST(Qx3_Import_Record_Writes, AReadIntoANewProjectWritesEachRecordOnceAPart) {
    const std::string text = plant_text(3);
    ASSERT_FALSE(text.empty());
    struct Case {
        const char* what;
        int stop_at_count; // 0: read to the end
    };
    std::size_t whole_count = 0;
    for (const Case& c : {Case{"whole", 0}, Case{"stopped", 2}}) {
        SCOPED_TRACE(c.what);
        Counted_Read run;
        ASSERT_NE(run.project, nullptr);
        if (c.stop_at_count != 0) {
            run.status.stop_during = "Scenario List";
            run.status.stop_at_count = c.stop_at_count;
        }
        run.read(text);
        EXPECT_TRUE(run.project->referenced_ids().empty());
        EXPECT_EQ(run.store->keeps, 1);
        EXPECT_EQ(run.store->written_at_keep, run.store->write_count);
        const std::vector<std::uint32_t> ids = listed_ids(*run.project);
        ASSERT_FALSE(ids.empty());
        const auto& records = run.store->records(run.project->file_handle());
        for (const std::uint32_t id : ids) {
            EXPECT_EQ(records.count(id), 1U) << "no record for listed id " << id;
        }
        std::size_t rewritten = 0;
        for (const auto& [key, count] : run.store->writes) {
            EXPECT_LE(count, 2) << "record " << key << " written " << count << " times";
            rewritten += count > 1 ? 1 : 0;
        }
        EXPECT_LT(rewritten * 10, ids.size()) << "most records are written once";
        // A junction's simulation record, the text's or its default one, is made as its
        // diagram ends: the junction is not read back and written again at the end.
        const Id_Array& junctions = run.project->table(Qx3_Table::junctions).ids();
        if (c.stop_at_count == 0) {
            EXPECT_GT(junctions.used(), 0);
        }
        for (int i = 0; i < junctions.used(); ++i) {
            const auto written = run.store->writes.find(junctions[i]);
            ASSERT_NE(written, run.store->writes.end()) << "junction " << junctions[i];
            EXPECT_EQ(written->second, 1) << "junction " << junctions[i];
        }
        EXPECT_GE(run.store->writes.size(), ids.size());
        if (c.stop_at_count == 0) {
            whole_count = ids.size();
        } else {
            EXPECT_LT(ids.size(), whole_count) << "the stop came after the end";
        }
    }
}

// A junction's machine is remapped as its diagram ends, while it is still in memory, unless it
// names an element that no diagram read so far holds: that one waits for the end of the read
// and names the element all the same. The first line's first junction is made to name the
// second line's Load Blank instead of its own Rework.
TEST(Qx3_Import_Record_Writes, AJunctionNamingALaterDiagramIsRemappedAtTheEnd) {
    std::string text = plant_text(2);
    const std::size_t first_flow = text.find("\r\nScenario  ");
    const std::size_t first_use = text.find("    Process  ", first_flow);
    ASSERT_NE(first_use, std::string::npos);
    const std::string process = text.substr(first_use, text.find('#', first_use) - first_use + 1);
    const std::size_t later_use = text.find(process, first_use + 1);
    ASSERT_NE(later_use, std::string::npos);
    const std::size_t number_at = later_use + process.size();
    const std::string number = text.substr(number_at, text.find("\r\n", number_at) - number_at);
    const std::size_t entry = text.find("Probabilities\r\n", first_flow);
    ASSERT_LT(entry, later_use) << "the first line's junction comes before the second line";
    const std::size_t from = text.find(",  ", entry) + 3;
    const std::size_t to = text.find("  (", from);
    ASSERT_EQ(text.substr(to, 10), "  (Rework)");
    text.replace(from, to - from, number);

    Counted_Read run;
    ASSERT_NE(run.project, nullptr);
    run.read(text);
    const std::string written = text_of(*run.project);
    const std::size_t at = written.find("Probabilities\r\n");
    ASSERT_NE(at, std::string::npos);
    const std::string first_entry = written.substr(at, written.find("\r\n", at + 15) - at);
    EXPECT_NE(first_entry.find("(Load Blank)"), std::string::npos) << first_entry;
    EXPECT_TRUE(run.project->referenced_ids().empty());
}

// A project with a model of its own is read into as before: its components are written as the
// read lets them go, so a component the read comes back to is written again; its commit is
// left to the next keep or save.
TEST(Qx3_Import_Record_Writes, AReadIntoAProjectWithAModelWritesAsItGoes) {
    const std::string text = plant_text(1);
    Counted_Read run;
    ASSERT_NE(run.project, nullptr);
    run.read(text);
    const std::size_t before = listed_ids(*run.project).size();
    run.read(text);
    EXPECT_EQ(run.store->keeps, 1);
    EXPECT_TRUE(run.project->referenced_ids().empty());
    EXPECT_GT(listed_ids(*run.project).size(), before);
    int most = 0;
    for (const auto& [key, count] : run.store->writes) {
        most = std::max(most, count);
    }
    EXPECT_GT(most, 1);
}

} // namespace
