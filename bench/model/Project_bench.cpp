// The project and its component cache against the record store alone: make 20,000 pool items
// (spread over the five pools, as a pool record holds at most about 16,000 ids), save the
// project, reopen it in a new project and load every item through its pool; the reference
// writes the same records straight into the record store, saves, reopens and reads each one
// back. The figures compare the two in the same run.

#include "model/Db_If_Bt_Win.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int full_count = 20000;
constexpr int smoke_count = 50;
constexpr std::uint32_t first_id = 10;

int component_count() {
    return std::getenv("KX_BENCH_SMOKE") != nullptr ? smoke_count : full_count;
}

constexpr std::size_t pool_count = 5;

std::string item_name(int i) {
    return "Item " + std::to_string(i);
}

std::array<Qx_Pool*, pool_count> pools_of(Qx_Project& project) {
    return {&project.property_pool(), &project.constraint_pool(), &project.source_pool(),
            &project.note_pool(), &project.unknown_pool()};
}

void project_round_trip(benchmark::State& state) {
    const int count = component_count();
    for (auto _ : state) {
        const std::string path = make_temp_file_name();
        {
            auto project = make_file_project();
            const auto pools = pools_of(*project);
            for (int i = 0; i < count; ++i) {
                pools[static_cast<std::size_t>(i) % pool_count]
                    ->create_item(item_name(i).c_str())
                    .reset();
            }
            if (!succeeded(project->save_file(path, false))) {
                state.SkipWithError("save failed");
            }
        }
        {
            auto project = make_file_project();
            if (!succeeded(project->open_file(path))) {
                state.SkipWithError("open failed");
            }
            int loaded = 0;
            for (Qx_Pool* pool : pools_of(*project)) {
                for (int i = 0; i < pool->ids().used(); ++i) {
                    const Qx_Ref<Qx_Pool_Item> item = pool->load_item_at(i);
                    loaded += item ? 1 : 0;
                }
            }
            if (loaded != count) {
                state.SkipWithError("not every item loaded");
            }
            benchmark::DoNotOptimize(loaded);
        }
        remove_file(path);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The records the project writes for its items, one of each pool's class, made once; the
// reference sets the id of each copy it writes.
std::array<std::vector<std::uint8_t>, pool_count> item_records() {
    Memory_Store* store = nullptr;
    auto project = make_memory_project(store);
    std::array<std::vector<std::uint8_t>, pool_count> records;
    const auto pools = pools_of(*project);
    for (std::size_t k = 0; k < pool_count; ++k) {
        Qx_Ref<Qx_Pool_Item> item = pools[k]->create_item(item_name(full_count).c_str());
        (void)project->save_component(item.get());
        records[k] = store->records(project->file_handle()).at(item->id());
    }
    return records;
}

void record_store_round_trip(benchmark::State& state) {
    const int count = component_count();
    const auto prototypes = item_records();
    for (auto _ : state) {
        const std::string path = make_temp_file_name();
        {
            Qx_Status code = Qx_Status::no_error;
            Db_If_Bt_Win store(code);
            int handle = 0;
            code = store.open_file(path, Qx_Project::file_spec, handle, db_mode_locked);
            for (int i = 0; i < count && succeeded(code); ++i) {
                std::vector<std::uint8_t> record =
                    prototypes[static_cast<std::size_t>(i) % pool_count];
                qx_record::put_u32(record, 0, first_id + static_cast<std::uint32_t>(i));
                code = store.write_record(handle, record, first_id + static_cast<std::uint32_t>(i));
            }
            if (!succeeded(code) ||
                !succeeded(store.save_file_as(path, handle, false, db_mode_locked))) {
                state.SkipWithError("raw save failed");
            }
            (void)store.close_file(handle);
        }
        {
            Qx_Status code = Qx_Status::no_error;
            Db_If_Bt_Win store(code);
            int handle = 0;
            code = store.open_file(path, Qx_Project::file_spec, handle, db_mode_locked);
            std::size_t bytes = 0;
            for (int i = 0; i < count && succeeded(code); ++i) {
                int length = 0;
                bytes +=
                    store
                        .read_record(handle, first_id + static_cast<std::uint32_t>(i), code, length)
                        .size();
            }
            if (!succeeded(code)) {
                state.SkipWithError("raw read failed");
            }
            benchmark::DoNotOptimize(bytes);
            (void)store.close_file(handle);
        }
        remove_file(path);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(record_store_round_trip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(project_round_trip)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
