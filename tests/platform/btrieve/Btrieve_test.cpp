#include "platform/btrieve/Btrieve.h"

#include "platform/common/Fault_Point.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::uint8_t key_length = 255;

struct Opener {
    std::uint8_t position[btr_position_block_size] = {};

    int open(const std::string& path, std::int8_t mode) {
        std::vector<char> key(path.begin(), path.end());
        key.push_back('\0');
        return BTRCALL(B_OPEN, position, nullptr, nullptr, key.data(), key_length, mode);
    }
    int close() { return BTRCALL(B_CLOSE, position, nullptr, nullptr, nullptr, 0, 0); }
    int insert(std::vector<std::uint8_t> record) {
        auto length = static_cast<std::uint16_t>(record.size());
        std::uint8_t key[4] = {};
        return BTRCALL(B_INSERT, position, record.data(), &length, key, key_length, 0);
    }
    int get(std::uint32_t id, std::vector<std::uint8_t>& buffer) {
        auto length = static_cast<std::uint16_t>(buffer.size());
        std::uint8_t key[4];
        std::memcpy(key, &id, 4);
        const int status =
            BTRCALL(B_GET_EQUAL, position, buffer.data(), &length, key, key_length, 0);
        buffer.resize(length);
        return status;
    }
    int remove() { return BTRCALL(B_DELETE, position, nullptr, nullptr, nullptr, 0, 0); }
    int update(std::vector<std::uint8_t> record) {
        auto length = static_cast<std::uint16_t>(record.size());
        std::uint8_t key[4] = {};
        return BTRCALL(B_UPDATE, position, record.data(), &length, key, key_length, 0);
    }
    int commit() { return BTRCALL(B_COMMIT, position, nullptr, nullptr, nullptr, 0, 0); }
};

std::vector<std::uint8_t> record(std::uint32_t id, std::size_t size) {
    std::vector<std::uint8_t> r(size, static_cast<std::uint8_t>(id));
    std::memcpy(r.data(), &id, 4);
    return r;
}

int create(const std::string& path, std::uint16_t record_length = 63) {
    std::array<std::uint8_t, btr_creation_block_size> block{};
    block[0] = static_cast<std::uint8_t>(record_length);
    block[10] = 0x45;
    block[11] = 0x04;
    std::uint16_t length = block.size();
    std::uint8_t position[btr_position_block_size] = {};
    std::vector<char> key(path.begin(), path.end());
    key.push_back('\0');
    return BTRCALL(B_CREATE, position, block.data(), &length, key.data(), key_length, 0);
}

class Btrieve : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(WBTRVINIT("/m:60 /p:4096"), btr_status::ok); }
    void TearDown() override { WBTRVSTOP(); }
    Scratch_Dir dir;
};

TEST_F(Btrieve, RecordsComeBackByKeyAndLongOnesStillPosition) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    Opener f;
    ASSERT_EQ(f.open(path, btr_open_accelerated), btr_status::ok);
    EXPECT_EQ(f.insert(record(7, 63)), btr_status::ok);
    EXPECT_EQ(f.insert(record(7, 80)), btr_status::duplicate_key);
    EXPECT_EQ(f.insert(record(8, 62)), btr_status::data_buffer_too_short);
    EXPECT_EQ(f.insert(record(9, 5000)), btr_status::ok);

    std::vector<std::uint8_t> small(256);
    EXPECT_EQ(f.get(9, small), btr_status::data_buffer_too_short);
    EXPECT_EQ(small.size(), 256u);
    EXPECT_EQ(f.remove(), btr_status::ok);
    std::vector<std::uint8_t> big(8192);
    EXPECT_EQ(f.get(9, big), btr_status::key_not_found);
    EXPECT_EQ(f.remove(), btr_status::invalid_positioning);
    EXPECT_EQ(f.get(7, big), btr_status::ok);
    EXPECT_EQ(big, record(7, 63));
    EXPECT_EQ(f.close(), btr_status::ok);
    EXPECT_EQ(f.close(), btr_status::file_not_open);
    EXPECT_EQ(f.get(7, big), btr_status::file_not_open);

    // Changes are in the file once it is closed.
    Opener again;
    ASSERT_EQ(again.open(path, btr_open_read_only), btr_status::ok);
    big.resize(100);
    EXPECT_EQ(again.get(7, big), btr_status::ok);
    EXPECT_EQ(again.insert(record(10, 63)), btr_status::access_denied);
    EXPECT_EQ(again.close(), btr_status::ok);
}

TEST_F(Btrieve, OpenRefusesWhatIsNotARecordFile) {
    ASSERT_TRUE(write_file_bytes(dir.file("text"), "just some text, not records\n"));
    ASSERT_TRUE(write_file_bytes(dir.file("empty"), ""));
    struct Case {
        std::string path;
        int status;
    };
    for (const Case& c : {Case{dir.file("missing"), btr_status::file_not_found},
                          Case{dir.file("text"), btr_status::not_a_record_file},
                          Case{dir.file("empty"), btr_status::not_a_record_file},
                          Case{dir.path(), btr_status::not_a_record_file}}) {
        SCOPED_TRACE(c.path);
        Opener f;
        EXPECT_EQ(f.open(c.path, btr_open_accelerated), c.status);
    }
    EXPECT_EQ(create(dir.path() + "/no/such/folder/p.tlm"), btr_status::create_failed);
}

TEST_F(Btrieve, ExclusiveOpenersShutOutEveryoneButReaders) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    Opener holder;
    ASSERT_EQ(holder.open(path, btr_open_exclusive), btr_status::ok);
    Opener other;
    EXPECT_EQ(other.open(path, btr_open_exclusive), btr_status::file_locked);
    EXPECT_EQ(other.open(path, btr_open_accelerated), btr_status::file_locked);
    EXPECT_EQ(other.open(path, btr_open_read_only), btr_status::ok);
    EXPECT_EQ(other.close(), btr_status::ok);

    // The lock holds between processes too.
    const pid_t child = fork();
    if (child == 0) {
        Opener in_child;
        _exit(in_child.open(path, btr_open_accelerated) == btr_status::file_locked ? 0 : 1);
    }
    int wstatus = 0;
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    EXPECT_TRUE(WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0);

    ASSERT_EQ(holder.close(), btr_status::ok);
    EXPECT_EQ(other.open(path, btr_open_exclusive), btr_status::ok);
    EXPECT_EQ(other.close(), btr_status::ok);
}

// An accelerated opener reads inside the transaction it holds until its close.
TEST_F(Btrieve, AcceleratedReaderLeavesTheFileToOtherReadersAndHasNothingToCommit) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    Opener writer;
    ASSERT_EQ(writer.open(path, btr_open_accelerated), btr_status::ok);
    ASSERT_EQ(writer.insert(record(7, 63)), btr_status::ok);
    ASSERT_EQ(writer.close(), btr_status::ok);

    Opener reader;
    ASSERT_EQ(reader.open(path, btr_open_accelerated), btr_status::ok);
    std::vector<std::uint8_t> buffer(100);
    EXPECT_EQ(reader.get(7, buffer), btr_status::ok);
    EXPECT_EQ(buffer, record(7, 63));
    Opener other;
    ASSERT_EQ(other.open(path, btr_open_read_only), btr_status::ok);
    buffer.resize(100);
    EXPECT_EQ(other.get(7, buffer), btr_status::ok);
    EXPECT_EQ(other.close(), btr_status::ok);

    // Only reads: the close commits nothing and cannot fail.
    fault_point::fail_at(1);
    EXPECT_EQ(reader.close(), btr_status::ok);
    EXPECT_TRUE(fault_point::armed());
    fault_point::fail_at(0);
}

// Records read or written inside a transaction are answered from memory afterwards: what the
// opener deletes or writes anew must come back as the file now holds it, short buffers must
// still be answered as the file answers them, and nothing read outside a transaction or before
// a close may hide another opener's later change.
TEST_F(Btrieve, KeptRecordsFollowTheOpenersChangesAndEndWithItsTransaction) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    Opener f;
    ASSERT_EQ(f.open(path, btr_open_accelerated), btr_status::ok);
    ASSERT_EQ(f.insert(record(7, 63)), btr_status::ok);
    ASSERT_EQ(f.insert(record(8, 300)), btr_status::ok);
    std::vector<std::uint8_t> buffer(100);
    ASSERT_EQ(f.get(7, buffer), btr_status::ok);
    EXPECT_EQ(buffer, record(7, 63));

    // Written anew under the same key: the new bytes, twice (the second from memory).
    ASSERT_EQ(f.remove(), btr_status::ok);
    buffer.resize(100);
    EXPECT_EQ(f.get(7, buffer), btr_status::key_not_found);
    std::vector<std::uint8_t> changed = record(7, 70);
    changed[40] = 0xEE;
    ASSERT_EQ(f.insert(changed), btr_status::ok);
    for (int pass = 0; pass < 2; ++pass) {
        buffer.resize(100);
        EXPECT_EQ(f.get(7, buffer), btr_status::ok);
        EXPECT_EQ(buffer, changed);
    }

    // A record longer than the buffer: filled, answered 22 and positioned, read after read.
    const std::vector<std::uint8_t> long_record = record(8, 300);
    for (int pass = 0; pass < 2; ++pass) {
        buffer.resize(100);
        EXPECT_EQ(f.get(8, buffer), btr_status::data_buffer_too_short);
        EXPECT_TRUE(std::equal(buffer.begin(), buffer.end(), long_record.begin()));
    }
    EXPECT_EQ(f.remove(), btr_status::ok);
    buffer.resize(400);
    EXPECT_EQ(f.get(8, buffer), btr_status::key_not_found);
    ASSERT_EQ(f.close(), btr_status::ok);

    // A normal opener reads outside a transaction, so it sees what another opener commits
    // between its reads; and a reopened file reads what was committed after its last close.
    Opener normal;
    ASSERT_EQ(normal.open(path, btr_open_normal), btr_status::ok);
    Opener later;
    ASSERT_EQ(later.open(path, btr_open_accelerated), btr_status::ok);
    buffer.resize(100);
    ASSERT_EQ(later.get(7, buffer), btr_status::ok);
    ASSERT_EQ(later.close(), btr_status::ok);
    buffer.resize(100);
    ASSERT_EQ(normal.get(7, buffer), btr_status::ok);
    EXPECT_EQ(buffer, changed);
    Opener writer;
    ASSERT_EQ(writer.open(path, btr_open_accelerated), btr_status::ok);
    buffer.resize(100);
    ASSERT_EQ(writer.get(7, buffer), btr_status::ok);
    ASSERT_EQ(writer.remove(), btr_status::ok);
    ASSERT_EQ(writer.insert(record(7, 90)), btr_status::ok);
    ASSERT_EQ(writer.close(), btr_status::ok);
    buffer.resize(100);
    EXPECT_EQ(normal.get(7, buffer), btr_status::ok);
    EXPECT_EQ(buffer, record(7, 90));
    EXPECT_EQ(normal.close(), btr_status::ok);
    ASSERT_EQ(later.open(path, btr_open_accelerated), btr_status::ok);
    buffer.resize(100);
    EXPECT_EQ(later.get(7, buffer), btr_status::ok);
    EXPECT_EQ(buffer, record(7, 90));
    EXPECT_EQ(later.close(), btr_status::ok);
}

// An Update replaces the record the file is positioned on, at its length or another, and the
// file stays positioned on it; it refuses to run unpositioned, to change the key, to shorten a
// record below the fixed length or to write a read-only file, and a refused one (an injected
// failure) leaves the record as it was. What it wrote is read back inside the transaction, and
// by others once committed.
TEST_F(Btrieve, UpdateReplacesThePositionedRecordUnderItsOwnKey) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    Opener f;
    ASSERT_EQ(f.open(path, btr_open_accelerated), btr_status::ok);
    ASSERT_EQ(f.insert(record(7, 63)), btr_status::ok);
    ASSERT_EQ(f.insert(record(8, 300)), btr_status::ok);
    std::vector<std::uint8_t> buffer(400);
    const auto reads_back = [&](std::uint32_t id, const std::vector<std::uint8_t>& expected) {
        buffer.resize(400);
        return f.get(id, buffer) == btr_status::ok && buffer == expected;
    };

    buffer.resize(400);
    EXPECT_EQ(f.get(9, buffer), btr_status::key_not_found);
    EXPECT_EQ(f.update(record(7, 63)), btr_status::invalid_positioning);
    ASSERT_TRUE(reads_back(7, record(7, 63)));
    EXPECT_EQ(f.update(record(8, 63)), btr_status::key_not_modifiable);
    EXPECT_EQ(f.update(record(7, 40)), btr_status::data_buffer_too_short);
    fault_point::fail_at(1);
    EXPECT_EQ(f.update(record(7, 80)), btr_status::disk_full);
    EXPECT_TRUE(reads_back(7, record(7, 63))) << "a refused update changed the record";
    EXPECT_TRUE(reads_back(8, record(8, 300)));

    // Each version is read back twice: from the copy the opener keeps, then again.
    ASSERT_TRUE(reads_back(7, record(7, 63)));
    std::vector<std::uint8_t> same_length = record(7, 63);
    same_length[20] = 0xAB;
    std::vector<std::uint8_t> longer = record(7, 200);
    longer[150] = 0xCD;
    for (const auto& version : {same_length, longer, record(7, 63)}) {
        EXPECT_EQ(f.update(version), btr_status::ok) << version.size();
        EXPECT_TRUE(reads_back(7, version)) << version.size();
        EXPECT_TRUE(reads_back(7, version)) << version.size();
    }
    EXPECT_TRUE(reads_back(8, record(8, 300)));
    ASSERT_TRUE(reads_back(7, record(7, 63)));
    EXPECT_EQ(f.update(same_length), btr_status::ok) << "positioned after a read";
    EXPECT_EQ(f.update(longer), btr_status::ok) << "positioned after an update";
    ASSERT_EQ(f.commit(), btr_status::ok);

    Opener reader;
    ASSERT_EQ(reader.open(path, btr_open_read_only), btr_status::ok);
    buffer.resize(400);
    EXPECT_EQ(reader.get(7, buffer), btr_status::ok);
    EXPECT_EQ(buffer, longer);
    EXPECT_EQ(reader.update(record(7, 63)), btr_status::access_denied);
    EXPECT_EQ(reader.close(), btr_status::ok);
    EXPECT_EQ(f.close(), btr_status::ok);
}

// An opener's changes past a budget are committed on the way, so another opener reads them
// before the writer closes; the writer reads everything it wrote, before and after, and its
// close commits the rest.
TEST_F(Btrieve, ChangesPastTheirBudgetReachTheFileOnTheWay) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    constexpr std::uint32_t count = 600;
    constexpr std::size_t size = 60000; // 36 MB in all
    Opener writer;
    ASSERT_EQ(writer.open(path, btr_open_accelerated), btr_status::ok);
    for (std::uint32_t id = 1; id <= count; ++id) {
        ASSERT_EQ(writer.insert(record(id, size)), btr_status::ok);
    }
    Opener reader;
    ASSERT_EQ(reader.open(path, btr_open_read_only), btr_status::ok);
    std::vector<std::uint8_t> buffer(size);
    EXPECT_EQ(reader.get(1, buffer), btr_status::ok);
    EXPECT_EQ(buffer, record(1, size));
    buffer.resize(size);
    EXPECT_EQ(reader.get(count, buffer), btr_status::key_not_found);
    ASSERT_EQ(reader.close(), btr_status::ok);
    for (const std::uint32_t id : {1u, count / 2, count}) {
        buffer.resize(size);
        EXPECT_EQ(writer.get(id, buffer), btr_status::ok) << id;
        EXPECT_EQ(buffer, record(id, size)) << id;
    }
    ASSERT_EQ(writer.close(), btr_status::ok);
    ASSERT_EQ(reader.open(path, btr_open_read_only), btr_status::ok);
    buffer.resize(size);
    EXPECT_EQ(reader.get(count, buffer), btr_status::ok);
    EXPECT_EQ(buffer, record(count, size));
    EXPECT_EQ(reader.close(), btr_status::ok);
}

// A commit puts the opener's changes in the file and leaves it open: a refused one keeps them
// pending for the next, and the opener goes on reading and changing as before.
TEST_F(Btrieve, CommitPutsChangesInTheFileAndKeepsItOpen) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    Opener writer;
    EXPECT_EQ(writer.commit(), btr_status::file_not_open);
    ASSERT_EQ(writer.open(path, btr_open_accelerated), btr_status::ok);
    EXPECT_EQ(writer.commit(), btr_status::ok); // nothing to commit
    ASSERT_EQ(writer.insert(record(1, 63)), btr_status::ok);
    ASSERT_EQ(writer.insert(record(2, 63)), btr_status::ok);
    Opener reader;
    const auto file_has = [&](std::uint32_t id) {
        std::vector<std::uint8_t> buffer(100);
        EXPECT_EQ(reader.open(path, btr_open_read_only), btr_status::ok);
        const bool found = reader.get(id, buffer) == btr_status::ok && buffer == record(id, 63);
        EXPECT_EQ(reader.close(), btr_status::ok);
        return found;
    };
    EXPECT_FALSE(file_has(1));
    fault_point::fail_at(1);
    EXPECT_EQ(writer.commit(), btr_status::io_error);
    EXPECT_FALSE(file_has(2));
    EXPECT_EQ(writer.commit(), btr_status::ok);
    EXPECT_TRUE(file_has(1));
    EXPECT_TRUE(file_has(2));

    std::vector<std::uint8_t> buffer(100);
    ASSERT_EQ(writer.get(2, buffer), btr_status::ok);
    EXPECT_EQ(buffer, record(2, 63));
    ASSERT_EQ(writer.remove(), btr_status::ok);
    ASSERT_EQ(writer.insert(record(3, 63)), btr_status::ok);
    EXPECT_TRUE(file_has(2));
    EXPECT_FALSE(file_has(3));
    ASSERT_EQ(writer.close(), btr_status::ok);
    EXPECT_FALSE(file_has(2));
    EXPECT_TRUE(file_has(3));
}

// The records an opener keeps in memory are written again and again until their room has to be
// packed, some under keys far past those handed out one after the other: every read answers what
// was written last.
TEST_F(Btrieve, KeptRecordsStayRightWhenTheirRoomFillsAndUnderFarKeys) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    Opener f;
    ASSERT_EQ(f.open(path, btr_open_accelerated), btr_status::ok);
    const std::array<std::uint32_t, 5> keys{3, 9, 27, 1u << 22, 0xFFFFFFF0u};
    std::vector<std::uint8_t> buffer;
    // 5 records of 60,000 bytes, 200 times: 60 MB written under 5 keys, 36 MB of them kept.
    constexpr std::size_t size = 60000;
    for (int round = 0; round < 200; ++round) {
        for (const std::uint32_t key : keys) {
            std::vector<std::uint8_t> r = record(key, size);
            r[size - 1] = static_cast<std::uint8_t>(round);
            if (round > 0) {
                buffer.assign(size, 0);
                ASSERT_EQ(f.get(key, buffer), btr_status::ok);
                ASSERT_EQ(buffer[size - 1], static_cast<std::uint8_t>(round - 1)) << key;
                ASSERT_EQ(f.remove(), btr_status::ok);
            }
            ASSERT_EQ(f.insert(r), btr_status::ok);
        }
    }
    for (const std::uint32_t key : keys) {
        std::vector<std::uint8_t> expected = record(key, size);
        expected[size - 1] = 199;
        buffer.assign(size, 0);
        ASSERT_EQ(f.get(key, buffer), btr_status::ok);
        EXPECT_EQ(buffer, expected) << key;
    }
    EXPECT_EQ(f.close(), btr_status::ok);
}

// An opener in a transaction answers a key past every record without a look-up: what another
// opener committed before the first read, what this one inserts, and far keys must all still be
// found, and keys past them or deleted must not.
TEST_F(Btrieve, KeysPastEveryRecordAreMissingAndEveryRecordIsFound) {
    const std::string path = dir.file("p.tlm");
    ASSERT_EQ(create(path), btr_status::ok);
    Opener f;
    ASSERT_EQ(f.open(path, btr_open_accelerated), btr_status::ok);
    Opener other;
    ASSERT_EQ(other.open(path, btr_open_accelerated), btr_status::ok);
    ASSERT_EQ(other.insert(record(50, 63)), btr_status::ok);
    ASSERT_EQ(other.close(), btr_status::ok);

    struct Step {
        const char* what;
        std::uint32_t insert; // 0: none
        bool remove_found;
        std::uint32_t get;
        int status;
    };
    const Step steps[] = {
        {"another opener's record", 0, false, 50, btr_status::ok},
        {"past it", 0, false, 51, btr_status::key_not_found},
        {"below it, never written", 0, false, 20, btr_status::key_not_found},
        {"an insert past it", 60, false, 60, btr_status::ok},
        {"past the insert", 0, false, 61, btr_status::key_not_found},
        {"between the two", 0, false, 55, btr_status::key_not_found},
        {"the largest deleted", 0, true, 60, btr_status::key_not_found},
        {"a far key", 0xFFFFFFF0u, false, 0xFFFFFFF0u, btr_status::ok},
        {"past the far key", 0, false, 0xFFFFFFFFu, btr_status::key_not_found},
        {"an insert below the largest", 57, false, 57, btr_status::ok},
        {"the first record still", 0, false, 50, btr_status::ok},
    };
    std::vector<std::uint8_t> buffer;
    for (const Step& step : steps) {
        if (step.insert != 0) {
            ASSERT_EQ(f.insert(record(step.insert, 63)), btr_status::ok) << step.what;
        }
        if (step.remove_found) {
            buffer.assign(100, 0);
            ASSERT_EQ(f.get(step.get, buffer), btr_status::ok) << step.what;
            ASSERT_EQ(f.remove(), btr_status::ok) << step.what;
        }
        buffer.assign(100, 0);
        EXPECT_EQ(f.get(step.get, buffer), step.status) << step.what;
        if (step.status == btr_status::ok) {
            EXPECT_EQ(buffer, record(step.get, 63)) << step.what;
        }
    }
    // A missing key leaves the file unpositioned, as a looked-up one does.
    buffer.assign(100, 0);
    ASSERT_EQ(f.get(0xFFFFFFFFu, buffer), btr_status::key_not_found);
    EXPECT_EQ(f.remove(), btr_status::invalid_positioning);
    EXPECT_EQ(f.insert(record(0xFFFFFFF0u, 63)), btr_status::duplicate_key);
    ASSERT_EQ(f.close(), btr_status::ok);

    ASSERT_EQ(f.open(path, btr_open_accelerated), btr_status::ok);
    for (const std::uint32_t key : {50u, 57u, 0xFFFFFFF0u}) {
        buffer.assign(100, 0);
        EXPECT_EQ(f.get(key, buffer), btr_status::ok) << key;
    }
    buffer.assign(100, 0);
    EXPECT_EQ(f.get(60, buffer), btr_status::key_not_found);
    EXPECT_EQ(f.close(), btr_status::ok);
}

// The memory of a closed opener's kept records serves the next opener: that one must answer
// its own file's records, never the copies the closed one kept under the same keys.
TEST_F(Btrieve, AnOpenerAnswersItsOwnFileAfterAnotherClosed) {
    const auto marked = [](std::uint32_t key, std::uint8_t mark) {
        std::vector<std::uint8_t> r = record(key, 63);
        r[40] = mark;
        return r;
    };
    const std::string first_path = dir.file("first.tlm");
    const std::string second_path = dir.file("second.tlm");
    ASSERT_EQ(create(first_path), btr_status::ok);
    ASSERT_EQ(create(second_path), btr_status::ok);
    Opener second;
    ASSERT_EQ(second.open(second_path, btr_open_accelerated), btr_status::ok);
    for (std::uint32_t key = 1; key <= 3; ++key) {
        ASSERT_EQ(second.insert(marked(key, 0xBB)), btr_status::ok);
    }
    ASSERT_EQ(second.close(), btr_status::ok);
    Opener first;
    ASSERT_EQ(first.open(first_path, btr_open_accelerated), btr_status::ok);
    std::vector<std::uint8_t> buffer;
    for (std::uint32_t key = 1; key <= 3; ++key) {
        ASSERT_EQ(first.insert(marked(key, 0xAA)), btr_status::ok);
        buffer.assign(100, 0);
        ASSERT_EQ(first.get(key, buffer), btr_status::ok);
    }
    ASSERT_EQ(first.close(), btr_status::ok);

    // Read from the largest key down, so that keys below one kept are asked for too.
    ASSERT_EQ(second.open(second_path, btr_open_accelerated), btr_status::ok);
    for (int pass = 0; pass < 2; ++pass) {
        for (std::uint32_t key = 3; key >= 1; --key) {
            buffer.assign(100, 0);
            ASSERT_EQ(second.get(key, buffer), btr_status::ok) << key;
            EXPECT_EQ(buffer, marked(key, 0xBB)) << "key " << key << ", pass " << pass;
        }
    }
    EXPECT_EQ(second.close(), btr_status::ok);
}

TEST(BtrieveManager, AnswersNotActiveUntilStartedAndCountsUsers) {
    Opener f;
    std::vector<std::uint8_t> buffer(10);
    EXPECT_EQ(f.get(1, buffer), btr_status::not_active);
    EXPECT_EQ(WBTRVINIT(""), btr_status::ok);
    EXPECT_EQ(WBTRVINIT(""), btr_status::already_started);
    WBTRVSTOP();
    EXPECT_EQ(f.get(1, buffer), btr_status::file_not_open);
    WBTRVSTOP();
    EXPECT_EQ(f.get(1, buffer), btr_status::not_active);
}

TEST_F(Btrieve, InjectedFailuresSurfaceAsStatuses) {
    const std::string path = dir.file("p.tlm");
    fault_point::fail_at(1);
    EXPECT_EQ(create(path), btr_status::create_failed);
    ASSERT_EQ(create(path), btr_status::ok);
    Opener f;
    fault_point::fail_at(1);
    EXPECT_EQ(f.open(path, btr_open_accelerated), btr_status::io_error);
    ASSERT_EQ(f.open(path, btr_open_accelerated), btr_status::ok);
    fault_point::fail_at(1);
    EXPECT_EQ(f.insert(record(3, 100)), btr_status::disk_full);
    EXPECT_EQ(f.close(), btr_status::ok);
}

} // namespace
