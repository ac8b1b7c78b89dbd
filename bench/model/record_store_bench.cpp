// The project record store against raw SQLite doing the same work: write 100,000 records of
// 63 to 2,000 bytes, close, reopen, read every record in random order, replace a tenth of
// them, save. The store works through a private working copy and saves by copying it beside
// the target and renaming; the reference writes the file in place in two transactions.
// KX_BENCH_SMOKE=1 shrinks the work to a few hundred records.
#include "model/Db_If_Bt_Win.h"
#include "model/Qx_Status.h"
#include "tests/support/Scratch_Dir.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::size_t full_count = 100000;
constexpr std::size_t smoke_count = 300;
constexpr std::size_t min_size = 63;
constexpr std::size_t max_size = 2000;
constexpr std::uint32_t first_id = 24;
constexpr unsigned seed = 20261213;

// Each record carries its own key in its first bytes, so records needs no separate key list. The
// other two vectors hold keys of those records, which is why a read or replacement of a missing
// key counts as a failure.
struct Workload {
    std::vector<std::vector<std::uint8_t>> records;
    std::vector<std::uint32_t> read_order;
    std::vector<std::uint32_t> replaced;
};

// The id overwrites the first four bytes in the machine's own byte order, so size must be at least
// 4. The key_of function reads it back the same way, and the two have to change together.
std::vector<std::uint8_t> make_record(std::uint32_t id, std::size_t size, std::uint8_t fill) {
    std::vector<std::uint8_t> r(size, fill);
    std::memcpy(r.data(), &id, sizeof id);
    return r;
}

std::uint32_t key_of(const std::vector<std::uint8_t>& record) {
    std::uint32_t id = 0;
    std::memcpy(&id, record.data(), sizeof id);
    return id;
}

// Built on the first call and then shared by both benchmarks, so they handle the same records in
// the same order. Each calls it before its timed loop, which keeps the generation out of the
// figures.
const Workload& workload() {
    static const Workload w = [] {
        Workload made;
        const std::size_t count =
            std::getenv("KX_BENCH_SMOKE") != nullptr ? smoke_count : full_count;
        std::mt19937 random(seed);
        for (std::size_t i = 0; i < count; ++i) {
            // The remainder runs from 0 to 1937, so sizes run from 63 to 2000, both included.
            const std::size_t size = min_size + random() % (max_size - min_size + 1);
            made.records.push_back(make_record(first_id + static_cast<std::uint32_t>(i), size,
                                               static_cast<std::uint8_t>(i)));
            made.read_order.push_back(first_id + static_cast<std::uint32_t>(i));
        }
        std::shuffle(made.read_order.begin(), made.read_order.end(), random);
        // The order is already shuffled, so its first tenth is a random choice of distinct keys:
        // 10,000 of 100,000, or 30 of 300 in a smoke run.
        made.replaced.assign(made.read_order.begin(), made.read_order.begin() + count / 10);
        return made;
    }();
    return w;
}

void record_store(benchmark::State& state) {
    const Workload& w = workload();
    const Db_File_Spec file_spec{63, 1};
    for (auto _ : state) {
        Scratch_Dir dir;
        const std::string path = dir.file("BENCH.TLM");
        Qx_Status started = Qx_Status::no_error;
        Db_If_Bt_Win db(started);
        // Status codes are gathered with a bitwise or, so one failure anywhere leaves code nonzero
        // until the test at the end. The mixed value tells only that something failed, not what.
        int code = status_code(started);
        int h = 0;
        code |= status_code(db.open_file(path, file_spec, h, db_mode_locked));
        for (const auto& r : w.records) {
            code |= status_code(db.write_record(h, r, key_of(r)));
        }
        // The save has to come before the close, because the reads after reopening expect these
        // records in the file at path.
        code |= status_code(db.save_file_as(path, h, false, db_mode_locked));
        code |= status_code(db.close_file(h));

        code |= status_code(db.open_file(path, file_spec, h, db_mode_locked));
        std::size_t bytes = 0;
        for (std::uint32_t id : w.read_order) {
            Qx_Status read_code = Qx_Status::no_error;
            int length = 0;
            bytes += db.read_record(h, id, read_code, length).size();
            code |= status_code(read_code);
        }
        for (std::uint32_t id : w.replaced) {
            // Replacements are 100 bytes whatever the old size, so a record usually shrinks, but
            // one of 63 to 99 bytes grows.
            code |= status_code(db.write_record(h, make_record(id, 100, 0xEE), id));
        }
        code |= status_code(db.save_file_as(path, h, true, db_mode_locked));
        code |= status_code(db.close_file(h));
        if (code != 0) {
            state.SkipWithError("record store failed");
            break;
        }
        benchmark::DoNotOptimize(bytes);
    }
    // An item is one record of the workload. The time covers writing, reading and replacing, yet
    // the reads and replacements add nothing to the count.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.records.size()));
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

void raw_sqlite(benchmark::State& state) {
    const Workload& w = workload();
    for (auto _ : state) {
        Scratch_Dir dir;
        const std::string path = dir.file("BENCH.db");
        bool ok = true;
        sqlite3* db = nullptr;
        sqlite3_stmt* s = nullptr;
        sqlite3_open(path.c_str(), &db);
        // The BEGIN at the end puts all the inserts in one transaction; without it SQLite would
        // commit each insert separately, which is far slower.
        ok &= exec(db, "CREATE TABLE rec(k INTEGER PRIMARY KEY, data BLOB NOT NULL); BEGIN");
        sqlite3_prepare_v2(db, "INSERT INTO rec(k, data) VALUES (?1, ?2)", -1, &s, nullptr);
        for (const auto& r : w.records) {
            sqlite3_bind_int64(s, 1, key_of(r));
            // SQLITE_STATIC makes SQLite use the caller's bytes without copying them, which holds
            // here because the records outlive the statement.
            sqlite3_bind_blob(s, 2, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
            ok &= sqlite3_step(s) == SQLITE_DONE;
            // A statement must be reset before new values can be bound to it, so this ends every
            // pass.
            sqlite3_reset(s);
        }
        // The statement goes before the connection: sqlite3_close refuses to close while a
        // prepared statement is left.
        sqlite3_finalize(s);
        ok &= exec(db, "COMMIT");
        sqlite3_close(db);

        sqlite3_open(path.c_str(), &db);
        sqlite3_prepare_v2(db, "SELECT data FROM rec WHERE k = ?1", -1, &s, nullptr);
        std::size_t bytes = 0;
        for (std::uint32_t id : w.read_order) {
            sqlite3_bind_int64(s, 1, id);
            ok &= sqlite3_step(s) == SQLITE_ROW;
            const auto* blob = static_cast<const std::uint8_t*>(sqlite3_column_blob(s, 0));
            // The column pointer is valid only until the statement is stepped, reset or finalized,
            // so the bytes are copied before the reset below.
            std::vector<std::uint8_t> copy(blob, blob + sqlite3_column_bytes(s, 0));
            bytes += copy.size();
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        ok &= exec(db, "BEGIN");
        sqlite3_prepare_v2(db, "UPDATE rec SET data = ?2 WHERE k = ?1", -1, &s, nullptr);
        for (std::uint32_t id : w.replaced) {
            const auto r = make_record(id, 100, 0xEE);
            sqlite3_bind_int64(s, 1, id);
            // Here r lives for one pass only. The statement keeps the old pointer after the reset,
            // but the next pass binds a new one before stepping, so the old one is not read again.
            sqlite3_bind_blob(s, 2, r.data(), static_cast<int>(r.size()), SQLITE_STATIC);
            ok &= sqlite3_step(s) == SQLITE_DONE;
            sqlite3_reset(s);
        }
        sqlite3_finalize(s);
        ok &= exec(db, "COMMIT");
        sqlite3_close(db);
        if (!ok) {
            state.SkipWithError("raw SQLite failed");
            break;
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(w.records.size()));
}

} // namespace

BENCHMARK(raw_sqlite)->Name("reference/raw_sqlite")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(record_store)->Name("record_store")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_MAIN();
