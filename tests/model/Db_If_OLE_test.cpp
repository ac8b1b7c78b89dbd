/*
 * Exercises a store that keeps numbered records and named streams in compound files, running it
 * against real files in a scratch folder. Opening a path yields a handle with a working copy
 * outside that folder; writes go to the working copy, and the target changes only when
 * save_file_as succeeds. The tests therefore follow an open, write, save, close order and then
 * judge the result from outside, through a second store, a separate compound file reader or the
 * raw bytes. They also pin down numeric answer codes, the record cache, the backup file and what
 * remains after a save that fails partway.
 */
#include "model/Db_If_OLE.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Status.h"
#include "platform/common/Fault_Point.h"
#include "platform/storage/IStorage.h"
#include "tests/support/Compound_File_Reader.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

const Db_File_Spec options_spec{32, 0};
// Holds the save count as four bytes, low byte first. The stream is absent until the first save.
constexpr std::string_view internal_stream = "Db_If_OLE Internal0";

// Copies exactly the characters of the view, so no terminating zero ends up in a record.
std::vector<std::uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

std::vector<std::uint8_t> block(std::size_t size, std::uint8_t fill) {
    return std::vector<std::uint8_t>(size, fill);
}

// Directory iteration has no defined order; the set gives one, so a whole folder can be compared
// with a literal list and an unexpected extra file fails the test. Subfolders are not entered.
std::set<std::string> folder_entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

// Stream names of a compound file as the second reader sees them.
std::set<std::string> streams_seen_by_gsf(const std::string& path) {
    std::set<std::string> names;
    for (const auto& [name, content] : read_compound_file(path)) {
        names.insert(name);
    }
    return names;
}

// GoogleTest builds a new fixture for each test, so each one starts with its own scratch folder
// and its own store. The helpers fold a status code and a result into one value that a single
// expectation can check.
class Ole_Store : public testing::Test {
protected:
    // The store reports construction trouble through start, as a constructor has no return value.
    // A fatal failure here keeps the test body from running on an unusable store.
    void SetUp() override { ASSERT_EQ(start, Qx_Status::no_error); }
    // Runs even when a test body stopped at a failed assertion, so an armed fault cannot reach the
    // next test.
    void TearDown() override { fault_point::fail_at(0); }

    // Returns the handle on success, otherwise the negated status code, so one int carries both.
    // Code 1, for instance, comes back as -1, and a check for a value above 0 is enough to accept
    // the handle.
    int open(const std::string& path) {
        int handle = 0;
        const Qx_Status code = db.open_file(path, options_spec, handle, db_mode_plain);
        return succeeded(code) ? handle : -status_code(code);
    }

    // Drops the length, since the returned vector has its own size. The outcome is in code, which
    // has to be looked at to tell a missing record from an empty result.
    std::vector<std::uint8_t> read(int handle, std::uint32_t key, Qx_Status& code) {
        int length = 0;
        return db.read_record(handle, key, code, length);
    }

    std::vector<std::uint8_t> read_stream(int handle, std::string_view name, Qx_Status& code) {
        int length = 0;
        return db.read_stream(handle, name, code, length);
    }

    // What another program finds in the file: the record of key, or the code it gets.
    static std::string record_in_file(const std::string& path, std::uint32_t key) {
        Qx_Status start_code = Qx_Status::no_error;
        // A second store, separate from db, so handles the test still has open and records it has
        // not saved do not shape the answer.
        Db_If_OLE reader(start_code);
        int handle = 0;
        const Qx_Status open_code = reader.open_file(path, options_spec, handle, db_mode_plain);
        if (!succeeded(open_code)) {
            return "open " + std::to_string(status_code(open_code));
        }
        Qx_Status code = Qx_Status::no_error;
        int length = 0;
        const std::vector<std::uint8_t> data = reader.read_record(handle, key, code, length);
        (void)reader.close_file(handle);
        // Failures carry a prefix, such as "code 3" or "open 7", so they cannot be mistaken for
        // the short record texts the tests compare with.
        return succeeded(code) ? std::string(data.begin(), data.end())
                               : "code " + std::to_string(status_code(code));
    }

    // A saved options file at name holding record 1 = text.
    std::string make_file(const std::string& name, std::string_view text) {
        std::string path = dir.file(name);
        const int handle = open(path);
        // ASSERT macros need a function returning void, so these checks are EXPECT and the helper
        // carries on to return the path even after a failure.
        EXPECT_GT(handle, 0);
        EXPECT_EQ(db.insert_record(handle, bytes(text), 1), Qx_Status::no_error);
        // Without this save the record would exist only in the working copy and be gone after
        // close_file.
        EXPECT_EQ(db.save_file_as(path, handle, false, db_mode_plain), Qx_Status::no_error);
        EXPECT_EQ(db.close_file(handle), Qx_Status::no_error);
        return path;
    }

    // Declaration order matters: start must exist before db, whose constructor receives it, and
    // dir must outlive db, so the folder goes away only after the store has been destroyed.
    Scratch_Dir dir;
    Qx_Status start = Qx_Status::no_error;
    Db_If_OLE db{start};
};

// Fixes the numeric answers of the interface, one row per case. The same mistake can have
// different answers: key 0 gives 13 when writing or deleting but 1 when reading, and an empty
// stream name behaves likewise.
TEST_F(Ole_Store, AnswersItsCodes) {
    write_file_bytes(dir.file("notes.txt"), "not a compound file");
    const int handle = open(dir.file("KALVEX.OPT"));
    ASSERT_GT(handle, 0);
    // An empty stream can be stored, and reading it answers 12, which keeps it distinct from a
    // missing stream, which answers 3.
    ASSERT_EQ(db.write_stream(handle, {}, "Empty"), Qx_Status::no_error);
    // Only one handle has been opened, so this number belongs to no open file.
    const int unknown = handle + 10;
    const auto data = bytes("abc");
    Qx_Status code = Qx_Status::no_error;

    struct Row {
        const char* what;
        int answer;
        int expected;
    };
    // All calls run in the order written, while the array is being filled and before the first
    // comparison. In the rows that read, the comma operator makes the call set code first and then
    // yields it. The overlong name has 32 characters, one more than a compound file allows.
    const Row rows[] = {
        {"close unknown handle", status_code(db.close_file(unknown)), 1},
        {"save unknown handle", status_code(db.save_file_as(dir.file("x.opt"), unknown, false, 0)),
         1},
        {"insert unknown handle", status_code(db.insert_record(unknown, data, 5)), 1},
        {"update unknown handle", status_code(db.update_record(unknown, data, 5)), 1},
        {"write unknown handle", status_code(db.write_record(unknown, data, 5)), 1},
        {"delete unknown handle", status_code(db.delete_record(unknown, 5)), 1},
        {"write_stream unknown handle", status_code(db.write_stream(unknown, data, "S")), 1},
        {"read unknown handle", status_code((read(unknown, 5, code), code)), 1},
        {"read_stream unknown handle", status_code((read_stream(unknown, "S", code), code)), 1},
        {"insert key 0", status_code(db.insert_record(handle, data, 0)), 13},
        {"update key 0", status_code(db.update_record(handle, data, 0)), 13},
        {"write key 0", status_code(db.write_record(handle, data, 0)), 13},
        {"delete key 0", status_code(db.delete_record(handle, 0)), 13},
        {"read key 0", status_code((read(handle, 0, code), code)), 1},
        {"write_stream empty name", status_code(db.write_stream(handle, data, "")), 13},
        {"read_stream empty name", status_code((read_stream(handle, "", code), code)), 1},
        {"read_stream missing stream", status_code((read_stream(handle, "Nothing", code), code)),
         3},
        {"read missing record", status_code((read(handle, 77, code), code)), 3},
        {"update missing record", status_code(db.update_record(handle, data, 77)), 3},
        {"delete missing record", status_code(db.delete_record(handle, 77)), 3},
        {"read_stream empty stream", status_code((read_stream(handle, "Empty", code), code)), 12},
        {"write_stream name too long",
         status_code(db.write_stream(handle, data, "A name longer than thirty-one ch")), 16},
        {"open a text file", open(dir.file("notes.txt")), -1},
        {"save over a text file",
         status_code(db.save_file_as(dir.file("notes.txt"), handle, false, db_mode_plain)), 7},
        {"save into a missing folder",
         status_code(db.save_file_as(dir.file("gone/KALVEX.OPT"), handle, false, db_mode_plain)),
         3},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(row.answer, row.expected) << row.what;
    }
    // Neither the refused open nor the refused save may have altered the text file.
    EXPECT_EQ(read_file_bytes(dir.file("notes.txt")), "not a compound file");
    EXPECT_EQ(read_stream(handle, "Empty", code), std::vector<std::uint8_t>{});
}

// Several storage results share one project code, so the mapping cannot be reversed: too many open
// files and insufficient memory both become 12. STG_S_CONVERTED shows that a success result other
// than S_OK must also map to 0.
TEST_F(Ole_Store, StorageResultsMapToProjectCodes) {
    struct Row {
        HRESULT result;
        int code;
    };
    const Row rows[] = {
        {S_OK, 0},
        {STG_S_CONVERTED, 0},
        {STG_E_FILENOTFOUND, 3},
        {STG_E_TOOMANYOPENFILES, 12},
        {STG_E_ACCESSDENIED, 7},
        {STG_E_INSUFFICIENTMEMORY, 12},
        {STG_E_WRITEFAULT, 10},
        {STG_E_READFAULT, 10},
        {STG_E_FILEALREADYEXISTS, 7},
        {STG_E_MEDIUMFULL, 5},
        {STG_E_INVALIDNAME, 16},
        {STG_E_DOCFILECORRUPT, 16},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(status_code(status_of_storage(row.result)), row.code) << std::hex << row.result;
    }
}

TEST_F(Ole_Store, AFileAnotherProgramHoldsCanBeNeitherOpenedNorSavedOver) {
    const std::string own = make_file("own.opt", "mine");
    const std::string held = make_file("held.opt", "theirs");
    std::unique_ptr<IStorage> other;
    ASSERT_EQ(StgOpenStorage(held, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, other), S_OK);
    // Taken while the other holder is already open, so only changes made by the store's own
    // attempts can show up in the comparison.
    const std::string held_before = read_file_bytes(held);

    EXPECT_EQ(open(held), -status_code(Qx_Status::database_locked));
    const int handle = open(own);
    ASSERT_GT(handle, 0);
    // Asks for a backup as well, so a refused save must stop before it leaves a backup file
    // behind.
    EXPECT_EQ(db.save_file_as(held, handle, true, db_mode_plain), Qx_Status::database_locked);
    other.reset();
    EXPECT_EQ(read_file_bytes(held), held_before);
    // The handle on own.opt is still open here, yet the folder lists just the two files: working
    // copies live elsewhere, and the refused save left no temporary file.
    EXPECT_EQ(folder_entries(dir.path()), (std::set<std::string>{"own.opt", "held.opt"}));
}

// Opening a missing path creates the compound file on disk at once, next to a separate working
// copy that lasts until close_file.
TEST_F(Ole_Store, OpeningAMissingPathCreatesACompoundFileNeverSaved) {
    const std::string path = dir.file("KALVEX.OPT");
    const int handle = open(path);
    ASSERT_GT(handle, 0);
    EXPECT_EQ(StgIsStorageFile(path), S_OK);
    // Asked for before closing, because the handle no longer identifies a file afterwards.
    const std::string working = db.working_path(handle);
    EXPECT_EQ(file_exists(working), 1);
    Qx_Status code = Qx_Status::no_error;
    EXPECT_TRUE(read_stream(handle, internal_stream, code).empty());
    EXPECT_EQ(code, Qx_Status::file_not_found) << "save count 0: nothing stored yet";

    EXPECT_EQ(db.close_file(handle), Qx_Status::no_error);
    EXPECT_EQ(db.close_file(handle), Qx_Status::not_project_file);
    EXPECT_EQ(file_exists(working), 0);
}

// The count belongs to the file, not to the session: two saves store 2, and one more after
// reopening stores 3 instead of starting again at 1.
TEST_F(Ole_Store, SavesAreCountedInTheFile) {
    const std::string path = dir.file("KALVEX.OPT");
    const int handle = open(path);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(db.save_file_as(path, handle, false, db_mode_plain), Qx_Status::no_error);
    ASSERT_EQ(db.save_file_as(path, handle, false, db_mode_plain), Qx_Status::no_error);
    ASSERT_EQ(db.close_file(handle), Qx_Status::no_error);

    const int again = open(path);
    ASSERT_GT(again, 0);
    Qx_Status code = Qx_Status::no_error;
    EXPECT_EQ(read_stream(again, internal_stream, code), (std::vector<std::uint8_t>{2, 0, 0, 0}));
    ASSERT_EQ(db.save_file_as(path, again, false, db_mode_plain), Qx_Status::no_error);
    // Read through the open handle, so the new count must be visible there too without reopening.
    EXPECT_EQ(read_stream(again, internal_stream, code), (std::vector<std::uint8_t>{3, 0, 0, 0}));
}

TEST_F(Ole_Store, ASavedFileListsItsStreamsToAnotherReader) {
    const std::string path = dir.file("KALVEX.OPT");
    const int handle = open(path);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(db.write_record(handle, bytes("record"), 42), Qx_Status::no_error);
    ASSERT_EQ(db.write_stream(handle, block(64, 7), "UI3_Diagram_Options"), Qx_Status::no_error);
    ASSERT_EQ(db.save_file_as(path, handle, false, db_mode_plain), Qx_Status::no_error);

    // A record is stored as a stream named "W_" plus its decimal key, so key 42 becomes "W_42".
    // Comparing the full set also rules out stray streams.
    EXPECT_EQ(streams_seen_by_gsf(path),
              (std::set<std::string>{"Db_If_OLE Internal0", "UI3_Diagram_Options", "W_42"}));
}

// A shorter write must cut the stream down. If it only overwrote the start, "Opt" would keep 90
// old bytes after its 10 new ones, and record 9 would keep 500 after its 1500. Reopening the file
// makes the check apply to what was saved.
TEST_F(Ole_Store, AStreamHoldsExactlyWhatWasWrittenLast) {
    const std::string path = dir.file("KALVEX.OPT");
    const int handle = open(path);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(db.write_stream(handle, block(100, 1), "Opt"), Qx_Status::no_error);
    ASSERT_EQ(db.write_stream(handle, block(10, 2), "Opt"), Qx_Status::no_error);
    ASSERT_EQ(db.write_record(handle, block(2000, 3), 9), Qx_Status::no_error);
    ASSERT_EQ(db.write_record(handle, block(1500, 4), 9), Qx_Status::no_error);
    ASSERT_EQ(db.save_file_as(path, handle, false, db_mode_plain), Qx_Status::no_error);
    ASSERT_EQ(db.close_file(handle), Qx_Status::no_error);

    const int again = open(path);
    ASSERT_GT(again, 0);
    Qx_Status code = Qx_Status::no_error;
    int length = 0;
    EXPECT_EQ(db.read_stream(again, "Opt", code, length), block(10, 2));
    EXPECT_EQ(length, 10);
    EXPECT_EQ(read(again, 9, code), block(1500, 4));
}

TEST_F(Ole_Store, ShortRecordsAreReadFromTheStorageOnce) {
    struct Row {
        std::size_t size;
        bool cached;
    };
    // The limit is inclusive: 1024 bytes are still cached, 1025 are not.
    const Row rows[] = {{1000, true}, {1024, true}, {1025, false}, {2000, false}};
    const std::string path = dir.file("KALVEX.OPT");
    const int handle = open(path);
    ASSERT_GT(handle, 0);
    std::uint32_t key = 1;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.size);
        // Rows use keys 2 to 5, so no row meets a record or cached copy from an earlier one.
        ++key;
        ASSERT_EQ(db.insert_record(handle, block(row.size, 1), key), Qx_Status::no_error);
        // A save empties the cache, so the next read goes to the storage.
        ASSERT_EQ(db.save_file_as(path, handle, false, db_mode_plain), Qx_Status::no_error);
        Qx_Status code = Qx_Status::no_error;
        ASSERT_EQ(read(handle, key, code), block(row.size, 1));
        // Change the stream behind the cache's back: only a read from the storage sees it.
        const std::string name = "W_" + std::to_string(key);
        // Writing by stream name bypasses the record cache although it hits the same stream. For
        // the 1024 row the next read still returns fill 1 from the cache; for 1025 it returns fill
        // 2 from the storage.
        ASSERT_EQ(db.write_stream(handle, block(row.size, 2), name), Qx_Status::no_error);
        EXPECT_EQ(read(handle, key, code), block(row.size, row.cached ? 1 : 2));
    }
}

// Inserting an existing key replaces the record instead of failing, so insert, update and delete
// must each deal with a copy that is already cached.
TEST_F(Ole_Store, ReplacingARecordLeavesNoStaleCopyInTheCache) {
    const int handle = open(dir.file("KALVEX.OPT"));
    ASSERT_GT(handle, 0);
    Qx_Status code = Qx_Status::no_error;
    ASSERT_EQ(db.insert_record(handle, bytes("first"), 5), Qx_Status::no_error);
    ASSERT_EQ(db.insert_record(handle, bytes("second"), 5), Qx_Status::no_error);
    EXPECT_EQ(read(handle, 5, code), bytes("second"));
    ASSERT_EQ(db.delete_record(handle, 5), Qx_Status::no_error);
    EXPECT_TRUE(read(handle, 5, code).empty());
    EXPECT_EQ(code, Qx_Status::file_not_found);

    ASSERT_EQ(db.insert_record(handle, bytes("short"), 6), Qx_Status::no_error);
    // The new record is too long for the cache, so nothing overwrites the cached short copy. It
    // has to be dropped explicitly, or the next read would return "short".
    ASSERT_EQ(db.insert_record(handle, block(3000, 9), 6), Qx_Status::no_error);
    EXPECT_EQ(read(handle, 6, code), block(3000, 9));
    ASSERT_EQ(db.update_record(handle, bytes("short again"), 6), Qx_Status::no_error);
    // The same move from short to long through update_record; 1100 bytes lie just above the 1024
    // limit.
    ASSERT_EQ(db.update_record(handle, block(1100, 8), 6), Qx_Status::no_error);
    EXPECT_EQ(read(handle, 6, code), block(1100, 8));
}

TEST_F(Ole_Store, SavingToItsOwnPathKeepsTheOldFileAsBackup) {
    const std::string path = make_file("KALVEX.OPT", "old");
    const int handle = open(path);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(db.write_record(handle, bytes("new"), 1), Qx_Status::no_error);
    ASSERT_EQ(db.save_file_as(path, handle, true, db_mode_plain), Qx_Status::no_error);

    // The backup takes the file's name with the extension changed to BAK. An exact match also
    // shows that the save leaves no temporary file.
    EXPECT_EQ(folder_entries(dir.path()), (std::set<std::string>{"KALVEX.OPT", "KALVEX.BAK"}));
    // The handle is still open at this point, so a finished save must leave the file open to other
    // stores.
    EXPECT_EQ(record_in_file(path, 1), "new");
    EXPECT_EQ(record_in_file(dir.file("KALVEX.BAK"), 1), "old");
}

// Makes the save fail at its first step, then its second, and so on, until the armed step lies
// beyond the last one and the save succeeds. Covers both a save over the store's own file with a
// backup and a save over a different file without one.
TEST_F(Ole_Store, ASaveFailingAtAnyStepLeavesTheTargetIntact) {
    struct Row {
        const char* target;
        bool backup;
    };
    const Row rows[] = {{"KALVEX.OPT", true}, {"other.opt", false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        const std::string own = make_file("KALVEX.OPT", "old");
        // Converting to std::string compares the text; two char pointers would be compared by
        // address.
        const std::string target =
            row.target == std::string("KALVEX.OPT") ? own : make_file(row.target, "other");
        const std::string target_before = read_file_bytes(target);
        const std::set<std::string> entries_before = folder_entries(dir.path());
        const int handle = open(own);
        ASSERT_GT(handle, 0);
        ASSERT_EQ(db.write_record(handle, bytes("new"), 1), Qx_Status::no_error);

        Qx_Status answer = Qx_Status::db_manager_error; // none yet
        int step = 1;
        // The bound ends the loop if the save never succeeds, and the assertion after it then
        // reports that.
        for (; answer != Qx_Status::no_error && step < 100; ++step) {
            fault_point::fail_at(step);
            answer = db.save_file_as(target, handle, row.backup, db_mode_plain);
            // Disarmed before the checks, which do file work of their own and must not run into
            // the injected failure.
            fault_point::fail_at(0);
            if (answer == Qx_Status::no_error) {
                break;
            }
            EXPECT_EQ(read_file_bytes(target), target_before) << "step " << step;
            // Catches a leftover temporary file and, in the first row, a backup made by a save
            // that then failed.
            EXPECT_EQ(folder_entries(dir.path()), entries_before) << "step " << step;
            Qx_Status code = Qx_Status::no_error;
            // The unsaved change must survive each failure, since the next round saves again
            // through the same handle.
            EXPECT_EQ(read(handle, 1, code), bytes("new")) << "working copy lost at " << step;
        }
        ASSERT_EQ(answer, Qx_Status::no_error);
        // The break skips the increment, so step is the round that succeeded. A value above 3
        // proves that at least steps 1 to 3 really failed; otherwise the loop could pass without
        // testing any failure.
        EXPECT_GT(step, 3);
        EXPECT_EQ(record_in_file(target, 1), "new");
        ASSERT_EQ(db.close_file(handle), Qx_Status::no_error);
        // Empties the folder, including the backup from the first row, so the next row builds its
        // files from nothing. The names were collected beforehand, so deleting does not disturb a
        // running directory iteration.
        for (const std::string& name : folder_entries(dir.path())) {
            std::filesystem::remove(dir.file(name));
        }
    }
}

// Uses a store of its own in an inner scope, because db lives until the fixture is destroyed. No
// handle is closed, so removing both working copies is left to the destructor.
TEST_F(Ole_Store, DestroyingTheStoreDeletesItsWorkingCopies) {
    std::vector<std::string> working;
    {
        Qx_Status code = Qx_Status::no_error;
        Db_If_OLE store(code);
        for (const char* name : {"a.opt", "b.opt"}) {
            int handle = 0;
            ASSERT_EQ(store.open_file(dir.file(name), options_spec, handle, db_mode_plain),
                      Qx_Status::no_error);
            working.push_back(store.working_path(handle));
            // Confirms the copy existed, without which its absence later would prove nothing.
            EXPECT_EQ(file_exists(working.back()), 1);
        }
    }
    for (const std::string& path : working) {
        EXPECT_EQ(file_exists(path), 0) << path;
    }
}

} // namespace
