/*
 * Tests structured storage against real compound files in a scratch folder: creating and opening,
 * sharing, streams, names, and how changes reach the disk. A direct storage collects its changes
 * and writes them back on Commit, Release or destruction, while a transacted one drops whatever
 * was not committed. Results are checked from outside with a separate compound-file reader and a
 * folder listing, so a fault common to the storage's own reading and writing can't hide. Fault
 * points make single steps of a write-back fail on demand.
 */
#include "platform/storage/IStorage.h"

#include "platform/common/Fault_Point.h"
#include "platform/storage/IStream.h"
#include "tests/support/Compound_File_Reader.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr std::uint32_t rw_exclusive = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr std::uint32_t read_exclusive = STGM_READ | STGM_SHARE_EXCLUSIVE;

std::vector<std::uint8_t> bytes_of(std::string_view text) {
    return {text.begin(), text.end()};
}

// With STGM_CREATE an existing stream of that name is replaced. The stream is closed when the
// function returns, which matters because an open stream refuses a second opening.
HRESULT put_stream(IStorage& storage, std::string_view name, std::string_view text) {
    std::unique_ptr<IStream> stream;
    HRESULT hr = storage.CreateStream(name, STGM_CREATE | rw_exclusive, stream);
    if (FAILED(hr)) {
        return hr;
    }
    std::size_t written = 0;
    return stream->Write(bytes_of(text), written);
}

// The "<missing>" text tells a stream that can't be opened from an empty one. At most 4096 bytes
// are read, so a longer stream would come back cut.
std::string get_stream(IStorage& storage, std::string_view name) {
    std::unique_ptr<IStream> stream;
    if (FAILED(storage.OpenStream(name, read_exclusive, stream))) {
        return "<missing>";
    }
    std::vector<std::uint8_t> buffer(4096);
    std::size_t got = 0;
    EXPECT_EQ(stream->Read(buffer, got), S_OK);
    return {buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got)};
}

std::vector<std::string> folder_entries(const std::string& folder) {
    std::vector<std::string> names;
    DIR* dir = opendir(folder.c_str());
    while (dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names.push_back(name);
        }
    }
    closedir(dir);
    // readdir promises no order, so the names are sorted to make comparisons stable.
    std::sort(names.begin(), names.end());
    return names;
}

class Storage_Test : public ::testing::Test {
protected:
    // The fault setting is global; 0 turns it off, so a test that stops halfway can't make the
    // next one fail.
    void TearDown() override { fault_point::fail_at(0); }

    // A compound file holding streams A = "alpha" and "B" = "beta".
    std::string make_sample(const std::string& name = "sample.opt") {
        std::string path = dir.file(name);
        std::unique_ptr<IStorage> storage;
        EXPECT_EQ(StgCreateDocfile(path, STGM_CREATE | rw_exclusive, storage), S_OK);
        EXPECT_EQ(put_stream(*storage, "A", "alpha"), S_OK);
        EXPECT_EQ(put_stream(*storage, "B", "beta"), S_OK);
        // The write-back happens here, so the file is complete by the time the path is returned.
        EXPECT_EQ(storage->Release(), S_OK);
        return path;
    }

    Scratch_Dir dir;
};

TEST_F(Storage_Test, ReleasedDirectStorageIsARealCompoundFile) {
    const std::string path = dir.file("KALVEX.OPT");
    std::unique_ptr<IStorage> storage;
    ASSERT_EQ(StgCreateDocfile(path, STGM_CREATE | rw_exclusive, storage), S_OK);
    ASSERT_EQ(put_stream(*storage, "W_42", "record"), S_OK);
    ASSERT_EQ(put_stream(*storage, "Caf\xE9 Options", ""), S_OK);
    ASSERT_EQ(storage->Release(), S_OK);

    // Names go in as code-page bytes and are stored as Unicode: the single byte E9 comes out of
    // the reader as the UTF-8 pair C3 A9.
    const std::map<std::string, std::string> expected = {{"W_42", "record"},
                                                         {"Caf\xC3\xA9 Options", ""}};
    EXPECT_EQ(read_compound_file(path), expected);
    // No temporary file may remain beside the finished one.
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"KALVEX.OPT"});

    ASSERT_EQ(StgOpenStorage(path, read_exclusive, storage), S_OK);
    std::vector<STATSTG> elements;
    ASSERT_EQ(storage->EnumElements(elements), S_OK);
    ASSERT_EQ(elements.size(), 2u);
    // Elements don't come in order of creation: W_42 was written first but is listed second.
    EXPECT_EQ(elements[0].name, "Caf\xE9 Options");
    EXPECT_EQ(elements[1].name, "W_42");
    EXPECT_EQ(elements[1].cbSize, 6u);
    EXPECT_EQ(get_stream(*storage, "w_42"), "record") << "names compare without case";
}

TEST_F(Storage_Test, SameContentGivesTheSameBytes) {
    // Nothing that changes between runs, such as a time or the file's own name, may find its way
    // into the bytes.
    EXPECT_EQ(read_file_bytes(make_sample("one.opt")), read_file_bytes(make_sample("two.opt")));
}

TEST_F(Storage_Test, OpenAnswersThePlatformCodes) {
    write_file_bytes(dir.file("notes.txt"), "plain text, not a compound file");
    write_file_bytes(dir.file("empty.opt"), "");
    write_file_bytes(dir.file("torn.opt"),
                     std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + "rest is garbage");
    struct Row {
        const char* name;
        HRESULT open;
        HRESULT is_storage;
    };
    // "torn.opt" begins with the compound-file signature and goes on with garbage.
    // StgIsStorageFile therefore accepts it, and only opening it finds the damage. Files without
    // the signature, the empty one included, count as existing files of another kind. A missing
    // folder gives the same code as a missing file.
    const Row rows[] = {
        {"missing.opt", STG_E_FILENOTFOUND, STG_E_FILENOTFOUND},
        {"notes.txt", STG_E_FILEALREADYEXISTS, S_FALSE},
        {"empty.opt", STG_E_FILEALREADYEXISTS, S_FALSE},
        {"torn.opt", STG_E_DOCFILECORRUPT, S_OK},
        {"no/such/folder.opt", STG_E_FILENOTFOUND, STG_E_FILENOTFOUND},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<IStorage> storage;
        EXPECT_EQ(StgOpenStorage(dir.file(row.name), rw_exclusive, storage), row.open);
        // A failed open must not hand out an object.
        EXPECT_EQ(storage, nullptr);
        EXPECT_EQ(StgIsStorageFile(dir.file(row.name)), row.is_storage);
    }
    EXPECT_EQ(StgIsStorageFile(make_sample()), S_OK);
}

TEST_F(Storage_Test, ExclusiveHolderDeniesOthersEvenAfterWritingBack) {
    const std::string path = make_sample();
    std::unique_ptr<IStorage> holder;
    ASSERT_EQ(StgOpenStorage(path, rw_exclusive, holder), S_OK);
    ASSERT_EQ(put_stream(*holder, "C", "gamma"), S_OK);
    // A write-back renames a new file over the old one, so a lock tied to the old file alone would
    // stop protecting the path from here on. The openings below prove that the holder still keeps
    // it.
    ASSERT_EQ(holder->Commit(STGC_DEFAULT), S_OK);

    const std::uint32_t modes[] = {rw_exclusive, read_exclusive, STGM_READ | STGM_SHARE_DENY_WRITE,
                                   STGM_READ | STGM_SHARE_DENY_NONE};
    for (const std::uint32_t mode : modes) {
        std::unique_ptr<IStorage> other;
        EXPECT_EQ(StgOpenStorage(path, mode, other), STG_E_ACCESSDENIED) << mode;
    }
    std::unique_ptr<IStorage> creator;
    // STGM_CREATE gives no right to replace a file that someone else holds.
    EXPECT_EQ(StgCreateDocfile(path, STGM_CREATE | rw_exclusive, creator), STG_E_ACCESSDENIED);

    // Giving up the storage frees the path, and the next opener sees the committed stream.
    EXPECT_EQ(holder->Release(), S_OK);
    std::unique_ptr<IStorage> other;
    ASSERT_EQ(StgOpenStorage(path, rw_exclusive, other), S_OK);
    EXPECT_EQ(get_stream(*other, "C"), "gamma");
}

TEST_F(Storage_Test, ReadersShareButKeepAnExclusiveOpenerOut) {
    const std::string path = make_sample();
    std::unique_ptr<IStorage> first;
    std::unique_ptr<IStorage> second;
    ASSERT_EQ(StgOpenStorage(path, STGM_READ | STGM_SHARE_DENY_WRITE, first), S_OK);
    ASSERT_EQ(StgOpenStorage(path, STGM_READ | STGM_SHARE_DENY_WRITE, second), S_OK);
    std::unique_ptr<IStorage> writer;
    // Both readers deny writing to others, so an opener that wants to write, and to be alone, is
    // turned away.
    EXPECT_EQ(StgOpenStorage(path, rw_exclusive, writer), STG_E_ACCESSDENIED);
    // Here the storage's own read mode refuses the change; sharing has no part in it.
    EXPECT_EQ(put_stream(*first, "C", "x"), STG_E_ACCESSDENIED) << "opened for reading";
}

TEST_F(Storage_Test, TransactedChangesReachTheFileOnlyOnCommit) {
    const std::string path = make_sample();
    std::unique_ptr<IStorage> storage;
    ASSERT_EQ(StgOpenStorage(path, STGM_TRANSACTED | rw_exclusive, storage), S_OK);
    ASSERT_EQ(storage->DestroyElement("A"), S_OK);
    // Released without Commit, so the removal is dropped and "A" is still in the file.
    EXPECT_EQ(storage->Release(), S_OK);
    EXPECT_EQ(read_compound_file(path).count("A"), 1u);

    ASSERT_EQ(StgOpenStorage(path, STGM_TRANSACTED | rw_exclusive, storage), S_OK);
    ASSERT_EQ(storage->DestroyElement("A"), S_OK);
    EXPECT_EQ(storage->Commit(STGC_DEFAULT), S_OK);
    EXPECT_EQ(storage->Release(), S_OK);
    EXPECT_EQ(read_compound_file(path), (std::map<std::string, std::string>{{"B", "beta"}}));
}

TEST_F(Storage_Test, FailedWriteBackLeavesTheFileAndKeepsTheChanges) {
    const std::string path = make_sample();
    const std::string before = read_file_bytes(path);
    std::unique_ptr<IStorage> storage;
    ASSERT_EQ(StgOpenStorage(path, rw_exclusive, storage), S_OK);
    ASSERT_EQ(put_stream(*storage, "A", std::string(5000, 'z')), S_OK);

    // Starts as a failure so that the loop is entered at all.
    HRESULT hr = STG_E_WRITEFAULT;
    int step = 1;
    // Each round makes a later step of the commit fail, until the chosen step lies beyond the last
    // one and the commit succeeds. The same changes are committed each time, so a failed attempt
    // must not lose them. The limit of 50 stops a commit that never gets through.
    for (; FAILED(hr) && step < 50; ++step) {
        fault_point::fail_at(step);
        hr = storage->Commit(STGC_DEFAULT);
        // Switched off before the checks, so that only the commit can hit the fault.
        fault_point::fail_at(0);
        if (FAILED(hr)) {
            EXPECT_EQ(hr, STG_E_WRITEFAULT) << "step " << step;
            // The old file must survive byte for byte, whichever step failed.
            EXPECT_EQ(read_file_bytes(path), before) << "step " << step;
            EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"sample.opt"});
        }
    }
    ASSERT_EQ(hr, S_OK);
    EXPECT_GT(step, 3) << "the temporary, the write, the flush and the rename each fail";
    EXPECT_EQ(storage->Release(), S_OK);
    // Read with the separate reader because 5000 bytes are more than get_stream takes in.
    EXPECT_EQ(read_compound_file(path).at("A"), std::string(5000, 'z'));
    EXPECT_EQ(folder_entries(dir.path()), std::vector<std::string>{"sample.opt"});
}

TEST_F(Storage_Test, CreateOverAnExistingFile) {
    const std::string path = make_sample();
    std::unique_ptr<IStorage> storage;
    // Without STGM_CREATE or STGM_CONVERT an existing file is left alone.
    EXPECT_EQ(StgCreateDocfile(path, rw_exclusive, storage), STG_E_FILEALREADYEXISTS);
    // Creating needs write access, so a read-only mode is turned down as a flag error.
    EXPECT_EQ(StgCreateDocfile(path, STGM_READ | STGM_CREATE | STGM_SHARE_EXCLUSIVE, storage),
              STG_E_INVALIDFLAG);

    write_file_bytes(path, "old bytes");
    // The old bytes are kept as a stream named CONTENTS. The answer is a success code other than
    // S_OK, so a caller that compares with S_OK would take it for a failure.
    ASSERT_EQ(StgCreateDocfile(path, STGM_CONVERT | rw_exclusive, storage), STG_S_CONVERTED);
    // Destroying the object without calling Release writes the file too.
    storage.reset();
    EXPECT_EQ(read_compound_file(path),
              (std::map<std::string, std::string>{{"CONTENTS", "old bytes"}}));

    ASSERT_EQ(StgCreateDocfile(path, STGM_CREATE | rw_exclusive, storage), S_OK);
    storage.reset();
    // Creating over the converted file drops its stream, and a storage with no elements is still a
    // valid compound file.
    EXPECT_TRUE(read_compound_file(path).empty());
    EXPECT_EQ(StgIsStorageFile(path), S_OK);
}

TEST_F(Storage_Test, StreamsHoldWhatWasWrittenLast) {
    std::unique_ptr<IStorage> storage;
    ASSERT_EQ(StgOpenStorage(make_sample(), rw_exclusive, storage), S_OK);
    std::unique_ptr<IStream> stream;
    ASSERT_EQ(storage->OpenStream("A", rw_exclusive, stream), S_OK);
    std::unique_ptr<IStream> again;
    // An open stream is exclusive even within its own storage: it can be neither opened again nor
    // destroyed until it is closed.
    EXPECT_EQ(storage->OpenStream("A", rw_exclusive, again), STG_E_ACCESSDENIED);
    EXPECT_EQ(storage->DestroyElement("A"), STG_E_ACCESSDENIED);

    std::size_t count = 0;
    // Overwrites the start of "alpha", giving "ALpha", so the size stays 5.
    ASSERT_EQ(stream->Write(bytes_of("AL"), count), S_OK);
    STATSTG stat;
    ASSERT_EQ(stream->Stat(stat, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(stat.cbSize, 5u) << "a shorter write keeps the tail";
    EXPECT_EQ(stat.name, "A");
    ASSERT_EQ(stream->SetSize(2), S_OK);
    std::uint64_t position = 0;
    // The size is 2 now, so this lands at 2 + 4 = 6, past the end, which is allowed. Writing one
    // byte there makes the size 7 and fills positions 2 to 5 with zeros.
    ASSERT_EQ(stream->Seek(4, STREAM_SEEK_END, position), S_OK);
    ASSERT_EQ(stream->Write(bytes_of("!"), count), S_OK);
    // From position 7 this would reach -1; a position before the start is refused.
    EXPECT_EQ(stream->Seek(-8, STREAM_SEEK_CUR, position), STG_E_INVALIDFUNCTION);
    // Closes the stream, as get_stream couldn't open it otherwise.
    stream.reset();
    EXPECT_EQ(get_stream(*storage, "A"), std::string("AL\0\0\0\0!", 7));

    ASSERT_EQ(storage->OpenStream("B", read_exclusive, stream), S_OK);
    EXPECT_EQ(stream->Write(bytes_of("x"), count), STG_E_ACCESSDENIED);
    // The storage goes while a stream of it is still open. The stream object lives on, but its
    // calls answer STG_E_REVERTED.
    EXPECT_EQ(storage->Release(), S_OK);
    std::vector<std::uint8_t> buffer(4);
    EXPECT_EQ(stream->Read(buffer, count), STG_E_REVERTED);
}

TEST_F(Storage_Test, NamesFollowThePlatformRules) {
    std::unique_ptr<IStorage> storage;
    ASSERT_EQ(StgOpenStorage(make_sample(), rw_exclusive, storage), S_OK);
    std::unique_ptr<IStream> stream;
    const std::string longest(stg_max_name_length, 'n');
    // The limit itself is still allowed; one character more is not.
    EXPECT_EQ(storage->CreateStream(longest, rw_exclusive, stream), S_OK);
    stream.reset();
    EXPECT_EQ(storage->CreateStream(longest + "n", rw_exclusive, stream), STG_E_INVALIDNAME);
    EXPECT_EQ(storage->CreateStream("", rw_exclusive, stream), STG_E_INVALIDNAME);
    EXPECT_EQ(storage->CreateStream("a/b", rw_exclusive, stream), STG_E_INVALIDNAME);
    // Clashes with the sample's "A", because names compare without case.
    EXPECT_EQ(storage->CreateStream("a", rw_exclusive, stream), STG_E_FILEALREADYEXISTS);
    // A stream must be opened with STGM_SHARE_EXCLUSIVE. The refused call creates nothing, as the
    // two lookups of "C" below show.
    EXPECT_EQ(storage->CreateStream("C", STGM_READWRITE, stream), STG_E_INVALIDFLAG);
    EXPECT_EQ(storage->OpenStream("C", rw_exclusive, stream), STG_E_FILENOTFOUND);
    EXPECT_EQ(storage->DestroyElement("C"), STG_E_FILENOTFOUND);
}

} // namespace
