// The project and its component cache against the record store alone: make 20,000 notes,
// save the project, reopen it in a new project and load every note through its pool; the
// reference writes the same records straight into the record store, saves, reopens and reads
// each one back. The figures compare the two in the same run.

#include "model/Db_If_Bt_Win.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Ref.h"
#include "tests/model/Test_Project.h"

#include <benchmark/benchmark.h>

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

std::string note_name(int i) {
    return "Note " + std::to_string(i);
}

void project_round_trip(benchmark::State& state) {
    const int count = component_count();
    for (auto _ : state) {
        const std::string path = make_temp_file_name();
        {
            auto project = make_file_project();
            for (int i = 0; i < count; ++i) {
                Qx_Ref<Qx_Note>::adopt(project->create_note(note_name(i).c_str())).reset();
            }
            if (project->save_file(path, false) != 0) {
                state.SkipWithError("save failed");
            }
        }
        {
            auto project = make_file_project();
            if (project->open_file(path) != 0) {
                state.SkipWithError("open failed");
            }
            Qx_Pool& pool = project->note_pool();
            int loaded = 0;
            for (int i = 0; i < pool.ids().used(); ++i) {
                const auto item = Qx_Ref<Qx_Pool_Item>::adopt(pool.load_item_at(i));
                loaded += item ? 1 : 0;
            }
            if (loaded != count) {
                state.SkipWithError("not every note loaded");
            }
            benchmark::DoNotOptimize(loaded);
        }
        (void)remove_file(path);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

// The records the project writes for the notes, made once: a note record with its id set.
std::vector<std::uint8_t> note_record() {
    Memory_Store* store = nullptr;
    auto project = make_memory_project(store);
    std::vector<std::uint8_t> bytes;
    {
        auto note = Qx_Ref<Qx_Note>::adopt(project->create_note(note_name(full_count).c_str()));
        (void)project->save_component(note.get());
        bytes = store->records(project->file_handle()).at(note->id());
    }
    return bytes;
}

void record_store_round_trip(benchmark::State& state) {
    const int count = component_count();
    const std::vector<std::uint8_t> prototype = note_record();
    for (auto _ : state) {
        const std::string path = make_temp_file_name();
        std::vector<std::uint8_t> record = prototype;
        {
            int code = 0;
            Db_If_Bt_Win store(code);
            int handle = 0;
            code = store.open_file(path, Qx_Project::file_spec, handle, db_mode_locked);
            for (int i = 0; i < count && code == 0; ++i) {
                qx_record::put_u32(record, 0, first_id + static_cast<std::uint32_t>(i));
                code = store.write_record(handle, record, first_id + static_cast<std::uint32_t>(i));
            }
            if (code != 0 || store.save_file_as(path, handle, false, db_mode_locked) != 0) {
                state.SkipWithError("raw save failed");
            }
            (void)store.close_file(handle);
        }
        {
            int code = 0;
            Db_If_Bt_Win store(code);
            int handle = 0;
            code = store.open_file(path, Qx_Project::file_spec, handle, db_mode_locked);
            std::size_t bytes = 0;
            for (int i = 0; i < count && code == 0; ++i) {
                int length = 0;
                bytes +=
                    store
                        .read_record(handle, first_id + static_cast<std::uint32_t>(i), code, length)
                        .size();
            }
            if (code != 0) {
                state.SkipWithError("raw read failed");
            }
            benchmark::DoNotOptimize(bytes);
            (void)store.close_file(handle);
        }
        (void)remove_file(path);
    }
    state.SetItemsProcessed(state.iterations() * count);
}

} // namespace

BENCHMARK(record_store_round_trip)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(project_round_trip)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
