// The kind of an id is the first container, in the fixed search order, whose id array lists
// it. The project answers that from an index; these tests hold it to the plain search.
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Status.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Pairs with table_classes entry by entry: the class at index i is what the table at index i
// holds. The two must be reordered or extended together. The order is itself under test, because
// an id listed in two tables belongs to the earlier one.
const Qx3_Table table_order[] = {Qx3_Table::ostns,      Qx3_Table::pflows,    Qx3_Table::referents,
                                 Qx3_Table::uob_uses,   Qx3_Table::junctions, Qx3_Table::state_uses,
                                 Qx3_Table::trans_arcs, Qx3_Table::pf_links,  Qx3_Table::elabs,
                                 Qx3_Table::obj_uses};

const std::string_view table_classes[] = {
    "Qx3_OSTN",      "Qx3_Process_Flow",   "Qx3_Referent", "Qx3_Uob_Use", "Qx3_Junction",
    "Qx3_State_Use", "Qx3_Transition_Arc", "Qx3_PF_Link",  "Qx3_Elab",    "Qx3_Object_Use"};

// The class the plain search decides for id among the IDEF3 containers, if any.
std::optional<std::string_view> searched_kind(const Qx3_Project& project, std::uint32_t id) {
    // The pools are asked before the tables, so an id held by both is decided here. pool_classes
    // runs parallel to this array.
    const Qx_Pool* pools[] = {&project.uob_pool(), &project.object_pool(), &project.state_pool(),
                              &project.fact_pool()};
    const std::string_view pool_classes[] = {"Qx3_UOB", "Qx3_Object", "Qx3_State", "Qx3_Fact"};
    for (std::size_t i = 0; i < 4; ++i) {
        if (pools[i]->contains(id)) {
            return pool_classes[i];
        }
    }
    // The bound is written out, so it has to grow with table_order and table_classes; an entry
    // past it would simply not be searched.
    for (std::size_t i = 0; i < 10; ++i) {
        if (project.table(table_order[i]).contains(id)) {
            return table_classes[i];
        }
    }
    return std::nullopt;
}

void expect_index_matches_search(Qx3_Project& project) {
    // Runs over the numbers up to the last used id rather than over known components, so gaps left
    // by deletions are compared too.
    for (std::uint32_t id = 1; id <= project.last_used_id(); ++id) {
        const auto expected = searched_kind(project, id);
        Qx_Ref<Qx_Component> found = project.load_component(id);
        if (!expected) {
            // Generic containers only (the note pool among them), or none.
            EXPECT_TRUE(!found || !found->is_a("Qx3_Linkable")) << id;
            continue;
        }
        // A failed ASSERT leaves only this helper; the calling test carries on with its next step.
        ASSERT_TRUE(found) << id;
        EXPECT_EQ(found->class_name(), *expected) << id;
    }
}

// Fills many of the containers, then deletes a junction, a flow use and a state use, so the index
// has to drop entries as well as gain them. It returns void because ASSERT needs that.
void build_model(Qx3_Project& project) {
    Fan_Flow first(project);
    Fan_Flow second(project);
    Qx_Ref<Qx3_OSTN> ostn = project.create_ostn("O");
    Qx_Ref<Qx3_State> state = project.create_state("S");
    Qx_Ref<Qx3_State_Use> a = project.create_state_use(*state, *ostn, false);
    Qx_Ref<Qx3_State_Use> b = project.create_state_use(*state, *ostn, false);
    project.create_transition_arc(*ostn, *a, *b).reset();
    Qx_Ref<Qx3_Object> object = project.create_object("Ob");
    Qx_Ref<Qx3_Elab> elab = first.uses[0]->elaboration();
    elab->add_object(*object);
    project.create_fact("fact").reset();
    project.create_note("note").reset();
    ASSERT_EQ(project.delete_component(first.fan_in.get()), Qx_Status::no_error);
    ASSERT_EQ(project.delete_component(second.uses[2].get()), Qx_Status::no_error);
    ASSERT_EQ(project.delete_component(a.get()), Qx_Status::no_error);
}

TEST(Qx3_Kind_Index, AnswersAsThePlainSearchBeforeAndAfterReopening) {
    // The block ends the first project before the file is opened again, so the second round of
    // answers has to come from what was saved.
    Scratch_Dir dir;
    {
        auto project = make_idef3_file_project();
        build_model(*project);
        expect_index_matches_search(*project);
        ASSERT_EQ(project->save_file(dir.file("k.TLM"), false), Qx_Status::no_error);
    }
    auto reopened = make_idef3_file_project();
    ASSERT_EQ(reopened->open_file(dir.file("k.TLM")), Qx_Status::no_error);
    expect_index_matches_search(*reopened);
}

// Saves a new project with one flow holding a use, then reopens it after patch changed its
// records; answers the reopened project and the use's id.
struct Patched_File {
    // Declared before path, whose initialiser calls dir.file; members are initialised in this
    // order.
    Scratch_Dir dir;
    std::string path = dir.file("p.TLM");
    Memory_Store* store = nullptr;
    std::uint32_t use_id = 0;
    // Tells a refused open from a failed save: both make reopen return null, but a failed save
    // leaves this at no_error.
    Qx_Status status = Qx_Status::no_error;

    template <class Patch> std::unique_ptr<Qx3_Project> reopen(Patch patch) {
        Memory_Store* first_store = nullptr;
        auto project = make_idef3_memory_project(first_store);
        {
            Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
            Qx_Ref<Qx3_UOB> uob = project->create_uob("U");
            Qx_Ref<Qx3_Uob_Use> use = project->create_uob_use(*uob, *flow, false);
            use_id = use->id();
        }
        if (!succeeded(project->save_file(path, false)) || !write_file_bytes(path, "x")) {
            return nullptr;
        }
        // This is a copy, so patch changes neither the first store nor its project.
        auto records = first_store->disk.at(path);
        patch(records);
        auto second = make_idef3_memory_project(store);
        // The patched records have to be in the second store before open_file reads them.
        store->disk[path] = records;
        status = second->open_file(path);
        return succeeded(status) ? std::move(second) : nullptr;
    }
};

constexpr std::uint32_t junctions_table_id = 18;

TEST(Qx3_Kind_Index, AnIdListedTwiceIsFoundWhereEachSearchLooksFirst) {
    Patched_File file;
    // Captures file by reference because use_id is set inside reopen, just before the patch runs.
    // A copy taken here would still hold 0.
    auto project = file.reopen([&file](Memory_Store::Records& records) {
        auto& table = records.at(junctions_table_id);
        table[63] = static_cast<std::uint8_t>(table[63] + 1);
        for (int i = 0; i < 4; ++i) {
            // Appends the id low byte first: 258 would go in as 2, 1, 0, 0.
            table.push_back(static_cast<std::uint8_t>(file.use_id >> (8 * i)));
        }
    });
    ASSERT_NE(project, nullptr);
    // In table_order uob_uses stands before junctions, so the extra listing does not change the
    // answer of this search.
    Qx_Ref<Qx_Component> found = project->load_component(file.use_id);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->class_name(), "Qx3_Uob_Use");
    // The linkable search looks at "Junctions" before "UOB Uses": the record is no junction.
    EXPECT_EQ(project->load_linkable(file.use_id), nullptr);
    EXPECT_EQ(project->status(), Qx_Status::record_mismatch);
}

TEST(Qx3_Kind_Index, AHeaderOfAnotherMinorVersionIsRefused) {
    Patched_File file;
    // Checking the status as well as the null project shows that it was the open that failed, and
    // for its version.
    auto project = file.reopen([](Memory_Store::Records& records) { records.at(1)[59] = 19; });
    EXPECT_EQ(project, nullptr);
    EXPECT_EQ(file.status, Qx_Status::wrong_version);
}

} // namespace
