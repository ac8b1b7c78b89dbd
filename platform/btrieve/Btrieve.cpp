#include "platform/btrieve/Btrieve.h"

#include "platform/common/Fault_Point.h"
#include "platform/common/File_Lock.h"
#include "platform/common/Huge_Block.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <memory>
#include <span>
#include <string>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace {

// Marks a file as one of ours: "KX7B".
constexpr int application_id = 0x4B583742;
// The byte that openers lock; far past any data, clear of SQLite's own lock bytes.
constexpr off_t lock_offset = 0x7FFFFFF0;
constexpr std::uint32_t position_magic = 0x42545250; // "PRTB"
constexpr std::size_t creation_record_length_at = 0;
constexpr std::size_t creation_flags_at = 10;
// Page cache of one opener, in KiB (a negative cache_size): room for a large project's whole
// working copy, so that a walk over every record reads each page from the file once.
constexpr int page_cache_kib = 32768;
// The most record bytes one opener keeps copies of (see Open_File::copies): every record of the
// largest model users have (some 34 MB for 207,381 components) with room for the records a
// write after the read makes.
constexpr std::size_t copy_budget = 48u << 20;
// Record bytes an opener changes before its transaction is committed on the way, so that what
// it holds to write again (Open_File::pending) stays small.
constexpr std::size_t pending_budget = 16u << 20;

struct Statement_Deleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Statement_Deleter>;

// Copies of records by key. Their bytes lie one after another in blocks, in the order they were
// kept, and a table indexed by key finds them: keys are handed out one after the other, so the
// table stays dense, and records made together are read from neighbouring memory. Keys past
// key_reach are not copied. The bytes of a copy forgotten or replaced stay in their block until
// the blocks run out; the live copies are then moved into new blocks if as many bytes were
// left behind as are live, so that the bytes moved are paid for by as many written, and
// otherwise nothing more is copied until that holds. Blocks and the key table come from, and go
// back to, spares shared by the openers, so that a file opened after another one was closed fills
// memory already had (as small allocations given back to the heap would be).
// The key table stays the store's own rather than the model's id map (which the platform
// cannot use): a slot per key of the record file up to key_reach, mapped once and shared with
// the next opener, fits the file's keys and its openers as no general table would.
class Record_Copies {
public:
    struct Unmap_Block {
        void operator()(std::uint8_t* block) const;
    };
    using Block = std::unique_ptr<std::uint8_t, Unmap_Block>;

    struct Slot {
        std::uint8_t* bytes = nullptr;
        std::uint32_t length = 0;
    };
    struct Unmap_Slots {
        void operator()(Slot* slots) const;
    };
    // The slots of keys 0 to key_reach - 1, mapped at once and never grown: the kernel gives
    // the mapping as zeros (empty slots) and backs a page only when a slot on it is first
    // written, so a table holds the memory of the keys reached, and no growth copies it.
    using Slot_Table = std::unique_ptr<Slot[], Unmap_Slots>;

    // What closed openers left for the next ones: blocks, and one key table with every slot
    // empty.
    struct Spares {
        std::vector<Block> blocks;
        Slot_Table slots;
    };

    Record_Copies() = default;
    Record_Copies(const Record_Copies&) = delete;
    Record_Copies& operator=(const Record_Copies&) = delete;

    void use_spares(Spares* spare) { spare_ = spare; }

    // The copy of k, or null.
    const std::uint8_t* find(std::uint32_t k, std::size_t& length) const {
        if (k >= slot_count_ || slots_[k].bytes == nullptr) {
            return nullptr;
        }
        length = slots_[k].length;
        return slots_[k].bytes;
    }

    // Keeps a copy of the record unless it would pass copy_budget; the earlier copy goes. A
    // record written again at its length (a field of its fixed part changed) takes its copy's
    // place, so that the blocks do not grow with every save of the same record.
    void keep(std::uint32_t k, const void* data, std::size_t length) {
        if (k < slot_count_ && slots_[k].bytes != nullptr && slots_[k].length == length) {
            std::memmove(slots_[k].bytes, data, length);
            return;
        }
        forget(k);
        if (k >= key_reach || length > block_size) {
            return;
        }
        if (!slots_ && !take_slots()) {
            return; // a copy is only a shortcut
        }
        // Making room may pack the copies and, when that fails, drop them with their table.
        if (((blocks_.empty() || room_ < length) && !make_room(length)) || !slots_) {
            return;
        }
        slot_count_ = std::max<std::size_t>(slot_count_, std::size_t{k} + 1);
        std::uint8_t* at = blocks_.back().get() + (block_size - room_);
        if (length > 0) {
            std::memcpy(at, data, length);
        }
        room_ -= length;
        slots_[k] = Slot{at, static_cast<std::uint32_t>(length)};
        live_ += length;
    }

    void forget(std::uint32_t k) {
        if (k < slot_count_ && slots_[k].bytes != nullptr) {
            live_ -= slots_[k].length;
            left_ += slots_[k].length;
            slots_[k] = Slot{};
        }
    }

    void clear() {
        slots_.reset();
        slot_count_ = 0;
        blocks_.clear();
        room_ = 0;
        live_ = 0;
        left_ = 0;
    }

    // Drops the copies, their blocks to the spare ones while those are fewer than a budget's,
    // their key table, emptied, to the spare one when there is none.
    void release() {
        give_back(blocks_);
        if (spare_ != nullptr && !spare_->slots && slots_) {
            std::fill_n(slots_.get(), slot_count_, Slot{});
            spare_->slots = std::move(slots_);
        }
        clear();
    }

    // A record is at most 65,535 bytes long, so every record fits a block. A block is one huge
    // page of the processor: copies fill memory never touched before (the first read of a
    // large text writes every record, tens of MB).
    static constexpr std::size_t block_size = huge_block::size;
    static constexpr std::size_t block_limit = copy_budget / block_size;

    // Adds a spare block, or else a new one, to blocks; false when none can be had.
    static bool add_block(Spares* spare, std::vector<Block>& blocks) {
        try {
            if (spare != nullptr && !spare->blocks.empty()) {
                blocks.push_back(std::move(spare->blocks.back()));
                spare->blocks.pop_back();
                return true;
            }
            Block block(huge_block::map());
            if (!block) {
                return false;
            }
            blocks.push_back(std::move(block));
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }

    // Hands blocks to the spare ones while those are fewer than a budget's.
    static void give_back(Spares* spare, std::vector<Block>& blocks) {
        if (spare == nullptr) {
            return;
        }
        for (Block& block : blocks) {
            if (spare->blocks.size() >= block_limit) {
                return;
            }
            try {
                spare->blocks.push_back(std::move(block));
            } catch (const std::bad_alloc&) {
                return;
            }
        }
    }

private:
    // Enough for a project of a million components; a table of 16 MB at most.
    static constexpr std::size_t key_reach = std::size_t{1} << 20;

    // A key table, the spare one when there is one; false when none can be had.
    bool take_slots() {
        if (spare_ != nullptr && spare_->slots) {
            slots_ = std::move(spare_->slots);
            return true;
        }
        void* const mapped = ::mmap(nullptr, key_reach * sizeof(Slot), PROT_READ | PROT_WRITE,
                                    MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (mapped == MAP_FAILED) {
            return false;
        }
        // The slots of a large first write are written in key order: a huge page at a time
        // rather than a fault for every 4 KB.
        huge_block::offer(mapped, key_reach * sizeof(Slot));
        slots_.reset(static_cast<Slot*>(mapped));
        return true;
    }

    // A block with length bytes free at its end; false when none can be had.
    bool make_room(std::size_t length) {
        if (blocks_.size() >= block_limit) {
            if (left_ < live_) {
                return false;
            }
            pack();
            if (!blocks_.empty() && room_ >= length) {
                return true;
            }
            if (blocks_.size() >= block_limit) {
                return false;
            }
        }
        return add_block(blocks_);
    }

    bool add_block(std::vector<Block>& blocks) {
        if (!add_block(spare_, blocks)) {
            return false;
        }
        room_ = block_size;
        return true;
    }

    void give_back(std::vector<Block>& blocks) { give_back(spare_, blocks); }

    // Moves the live copies into new blocks, in key order; when those cannot be had, the copies
    // all go.
    void pack() {
        std::vector<Block> packed;
        room_ = 0;
        for (Slot& slot : std::span(slots_.get(), slot_count_)) {
            if (slot.bytes == nullptr) {
                continue;
            }
            if (room_ < slot.length && !add_block(packed)) {
                clear();
                return;
            }
            std::uint8_t* at = packed.back().get() + (block_size - room_);
            if (slot.length > 0) {
                std::memcpy(at, slot.bytes, slot.length);
            }
            room_ -= slot.length;
            slot.bytes = at;
        }
        give_back(blocks_);
        blocks_ = std::move(packed);
        left_ = 0;
    }

    Slot_Table slots_;
    // One past the largest key a copy was kept for since the table was taken.
    std::size_t slot_count_ = 0;
    std::vector<Block> blocks_;
    Spares* spare_ = nullptr;
    // Free bytes at the end of the last block.
    std::size_t room_ = 0;
    std::size_t live_ = 0;
    // Bytes of copies forgotten that are still in the blocks.
    std::size_t left_ = 0;
};

void Record_Copies::Unmap_Block::operator()(std::uint8_t* block) const {
    huge_block::unmap(block);
}

void Record_Copies::Unmap_Slots::operator()(Slot* slots) const {
    ::munmap(slots, key_reach * sizeof(Slot));
}

// The changes an opener made since its last commit, in the order made: the key of each and,
// for an Insert, the record's bytes, kept one after another in blocks of the record copies'
// kind (fresh memory faulted in a huge page at a time), so that a change costs a copy and no
// allocation of its own. At a commit or close the blocks go to the spares that the record
// copies share, and the next changes take them from there.
class Change_Log {
public:
    void use_spares(Record_Copies::Spares* spare) { spare_ = spare; }

    struct Change {
        std::uint32_t key;
        std::uint32_t length;
        const std::uint8_t* bytes; // null for a Delete
    };

    // Room for entries more changes, of length bytes in all; false when there is no memory for
    // them.
    bool make_room(std::size_t length, std::size_t entries = 1) {
        try {
            if (changes_.capacity() - changes_.size() < entries) {
                changes_.reserve(std::max<std::size_t>(2 * changes_.capacity(), 1024));
            }
            if (length > 0 && room_ < length) {
                if (in_use_ == blocks_.size() && !Record_Copies::add_block(spare_, blocks_)) {
                    return false;
                }
                ++in_use_;
                room_ = Record_Copies::block_size;
            }
        } catch (const std::bad_alloc&) {
            return false;
        }
        return true;
    }
    // Each after make_room.
    void inserted(std::uint32_t k, const void* data, std::size_t length) {
        std::uint8_t* at = blocks_[in_use_ - 1].get() + (Record_Copies::block_size - room_);
        std::memcpy(at, data, length);
        room_ -= length;
        byte_count_ += length;
        changes_.push_back(Change{k, static_cast<std::uint32_t>(length), at});
        indexed_ = false;
    }
    void deleted(std::uint32_t k) {
        changes_.push_back(Change{k, 0, nullptr});
        indexed_ = false;
    }
    // An Update, kept as the Delete and the Insert it stands for (how a replay makes it again);
    // after make_room (length, 2).
    void replaced(std::uint32_t k, const void* data, std::size_t length) {
        deleted(k);
        inserted(k, data, length);
    }
    // Takes back the last change when it is the Delete of k: the first half of a replacement
    // whose Insert was refused.
    void take_back_delete_of(std::uint32_t k) {
        if (!changes_.empty() && changes_.back().bytes == nullptr && changes_.back().key == k) {
            changes_.pop_back();
            indexed_ = false;
        }
    }
    void clear() {
        changes_.clear();
        in_use_ = 0;
        room_ = 0;
        byte_count_ = 0;
        last_.clear();
        indexed_ = false;
    }
    // Clears the log and hands its blocks to the spares.
    void release() {
        clear();
        Record_Copies::give_back(spare_, blocks_);
        blocks_.clear();
    }

    bool empty() const { return changes_.empty(); }
    std::size_t byte_count() const { return byte_count_; }
    const std::vector<Change>& changes() const { return changes_; }

    // The last change of k, or null: how a file that holds none of them would read. The index
    // is made on the first ask after a change (a full disk's rare case).
    const Change* last_change_of(std::uint32_t k) {
        if (!indexed_) {
            last_.clear();
            for (std::size_t i = 0; i < changes_.size(); ++i) {
                last_[changes_[i].key] = i;
            }
            indexed_ = true;
        }
        const auto found = last_.find(k);
        return found == last_.end() ? nullptr : &changes_[found->second];
    }

private:
    std::vector<Change> changes_;
    std::vector<Record_Copies::Block> blocks_;
    Record_Copies::Spares* spare_ = nullptr;
    // Blocks holding bytes of changes; free bytes at the end of the last of them.
    std::size_t in_use_ = 0;
    std::size_t room_ = 0;
    std::size_t byte_count_ = 0;
    std::unordered_map<std::uint32_t, std::size_t> last_;
    bool indexed_ = false;
};

// One opener's view of a file.
struct Open_File {
    sqlite3* db = nullptr;
    // Inside a transaction records are read through one blob handle moved from row to row: its
    // cursor stays open, so a read is a seek and a copy. It is closed before every change (a
    // change may expire it) and before the transaction ends.
    sqlite3_blob* blob = nullptr;
    Statement get;
    Statement insert;
    Statement remove;
    Statement update;
    File_Lock lock;
    bool read_only = false;
    // An accelerated or exclusive opener, which reads inside a transaction from open to close.
    bool reads_in_transaction = false;
    bool in_transaction = false;
    // Something was written in the open transaction, which then has to be committed at close
    // (an accelerated or exclusive opener holds one from its open, only to read in).
    bool changed = false;
    bool positioned = false;
    std::uint32_t current_key = 0;
    std::uint32_t record_length = 0;
    // Records read or written inside the transaction, by key. While it is open nobody else can
    // commit a change, so a copy stays what the file holds for this opener until the opener itself
    // deletes the record (the copy goes) or a change fails (all go: the transaction may have
    // been rolled back); they end with the transaction, at close. A read answered from a copy
    // skips SQLite's seek, a thousand instructions and more. At most copy_budget bytes are
    // kept; records read after that come from the file every time.
    Record_Copies copies;
    // Inside the transaction, a key no record has above it, once learnt: a Get Equal past it is
    // answered key_not_found without a look-up, as every new record's first write asks. Only
    // the opener's own inserts can raise it meanwhile; it is forgotten whenever a change fails.
    Statement largest;
    bool bound_known = false;
    std::uint32_t key_bound = 0;
    // Every change accepted since the last commit. SQLite may roll the whole transaction back
    // by itself when a later statement is refused (a full disk does it); the changes accepted
    // before it are then made again from here, in order and in a transaction of their own,
    // before the opener's next change and before its close, and are read from here meanwhile.
    // An accepted change is so never undone by another one's refusal.
    Change_Log pending;
    // The file holds none of pending: SQLite rolled their transaction back.
    bool pending_lost = false;

    Open_File() = default;
    Open_File(const Open_File&) = delete;
    Open_File& operator=(const Open_File&) = delete;
    ~Open_File() {
        sqlite3_blob_close(blob);
        get.reset();
        largest.reset();
        insert.reset();
        remove.reset();
        update.reset();
        if (db != nullptr) {
            sqlite3_close(db);
        }
    }
};

struct Manager {
    int users = 0;
    std::uint32_t next_slot = 1;
    std::map<std::uint32_t, std::unique_ptr<Open_File>> files;
    // The file found last (calls come in runs on one file); slots are never reused, so only
    // closing the file or stopping the manager forgets it.
    std::uint32_t last_slot = 0;
    Open_File* last_file = nullptr;
    // Blocks and a key table of record copies of files closed, for the next files to fill.
    Record_Copies::Spares spare_copies;

    void forget_last() {
        last_slot = 0;
        last_file = nullptr;
    }
};

Manager& manager() {
    static Manager m;
    return m;
}

// What the position block holds: a marker and the slot of the open file.
struct Position {
    std::uint32_t magic;
    std::uint32_t slot;
};

std::uint32_t read_u32(const void* p) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    return static_cast<std::uint32_t>(b[0]) | static_cast<std::uint32_t>(b[1]) << 8 |
           static_cast<std::uint32_t>(b[2]) << 16 | static_cast<std::uint32_t>(b[3]) << 24;
}

std::uint16_t read_u16(const std::uint8_t* b) {
    return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

Open_File* file_of(const void* position_block) {
    Position pos{};
    std::memcpy(&pos, position_block, sizeof pos);
    if (pos.magic != position_magic) {
        return nullptr;
    }
    Manager& m = manager();
    if (m.last_file != nullptr && pos.slot == m.last_slot) {
        return m.last_file;
    }
    auto it = m.files.find(pos.slot);
    if (it == m.files.end()) {
        return nullptr;
    }
    m.last_slot = pos.slot;
    m.last_file = it->second.get();
    return m.last_file;
}

std::string path_from_key(const void* key, std::uint8_t key_length) {
    const auto* text = static_cast<const char*>(key);
    return std::string(text, ::strnlen(text, key_length));
}

bool exec(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

Statement prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* s = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &s, nullptr) != SQLITE_OK) {
        sqlite3_finalize(s);
        return nullptr;
    }
    return Statement(s);
}

// Takes (or, for read-only openers, only tests nothing) the opener's lock on the file.
int take_lock(Open_File& file, const std::string& path, std::int8_t mode) {
    if (mode == btr_open_read_only) {
        return btr_status::ok;
    }
    file.lock = File_Lock::open(path.c_str(), O_RDWR);
    if (!file.lock.is_open()) {
        return errno == EACCES ? btr_status::access_denied : btr_status::io_error;
    }
    const auto kind = mode == btr_open_exclusive ? file_lock::Kind::write : file_lock::Kind::read;
    if (!file.lock.take(kind, file_lock::byte_at(lock_offset))) {
        return btr_status::file_locked;
    }
    return btr_status::ok;
}

int check_record_file(Open_File& file) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(file.db, "PRAGMA application_id", -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return btr_status::not_a_record_file;
    }
    Statement s(raw);
    if (sqlite3_step(s.get()) != SQLITE_ROW || sqlite3_column_int(s.get(), 0) != application_id) {
        return btr_status::not_a_record_file;
    }
    s = prepare(file.db, "SELECT record_length FROM btr_file");
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW) {
        return btr_status::not_a_record_file;
    }
    file.record_length = static_cast<std::uint32_t>(sqlite3_column_int64(s.get(), 0));
    exec(file.db, ("PRAGMA cache_size = -" + std::to_string(page_cache_kib)).c_str());
    file.get = prepare(file.db, "SELECT data FROM btr_rec WHERE k = ?1");
    file.insert = prepare(file.db, "INSERT INTO btr_rec(k, data) VALUES (?1, ?2)");
    file.remove = prepare(file.db, "DELETE FROM btr_rec WHERE k = ?1");
    file.update = prepare(file.db, "UPDATE btr_rec SET data = ?2 WHERE k = ?1");
    file.largest = prepare(file.db, "SELECT max(k) FROM btr_rec");
    return file.get && file.insert && file.remove && file.update && file.largest
               ? btr_status::ok
               : btr_status::not_a_record_file;
}

void close_blob(Open_File& file) {
    sqlite3_blob_close(file.blob);
    file.blob = nullptr;
}

// Get Equal answered from the copy of a record, as the file would answer it.
int get_from_copy(const std::uint8_t* copy, std::size_t length, void* data,
                  std::uint16_t* data_length) {
    const std::size_t room = *data_length;
    const std::size_t copied = length < room ? length : room;
    if (copied > 0) {
        std::memcpy(data, copy, copied);
    }
    *data_length = static_cast<std::uint16_t>(copied);
    return length > room ? btr_status::data_buffer_too_short : btr_status::ok;
}

bool begin_transaction(Open_File& file) {
    if (!file.in_transaction) {
        file.in_transaction = exec(file.db, "BEGIN");
    }
    return file.in_transaction;
}

// The status of a refused change: a full disk is one whatever the file it met (the file, its
// journal, a spill of the page cache or a commit).
int status_of_refusal(int rc) {
    return rc == SQLITE_FULL ? btr_status::disk_full : btr_status::io_error;
}

void forget_changes_kept(Open_File& file) {
    file.copies.clear();
    file.bound_known = false;
}

// After a refused statement or commit the opener's state is SQLite's: when SQLite ended the
// transaction, the changes accepted in it are no longer in the file but only in pending.
void follow_sqlite(Open_File& file) {
    forget_changes_kept(file);
    if (file.in_transaction && sqlite3_get_autocommit(file.db) != 0) {
        file.in_transaction = false;
        file.pending_lost = file.changed && !file.pending.empty();
        file.changed = false;
    }
}

// Runs statement s of key k (with the record's bytes for an Insert) and resets it; SQLite's
// answer. Both values are bound before every step and the statement is reset after it, so the
// bytes, bound as they lie, are never read once the step is over.
int step_change(sqlite3_stmt* s, std::uint32_t k, const void* data = nullptr,
                std::size_t length = 0) {
    sqlite3_bind_int64(s, 1, k);
    if (data != nullptr) {
        sqlite3_bind_blob(s, 2, data, static_cast<int>(length), SQLITE_STATIC);
    }
    const int rc = sqlite3_step(s);
    sqlite3_reset(s);
    return rc;
}

// Makes pending again after SQLite rolled it back, in a new transaction: the file is as it was
// before the first of them, so each goes in as it went the first time.
int replay_pending(Open_File& file) {
    if (!begin_transaction(file)) {
        return btr_status::io_error;
    }
    file.changed = true;
    for (const Change_Log::Change& change : file.pending.changes()) {
        const int rc = change.bytes != nullptr
                           ? step_change(file.insert.get(), change.key, change.bytes, change.length)
                           : step_change(file.remove.get(), change.key);
        if (rc != SQLITE_DONE) {
            // What went in again goes out with the rest: the next try starts from the file.
            // A ROLLBACK refused leaves nothing better to do.
            if (sqlite3_get_autocommit(file.db) == 0) {
                exec(file.db, "ROLLBACK");
            }
            follow_sqlite(file);
            file.pending_lost = true;
            return status_of_refusal(rc);
        }
    }
    file.pending_lost = false;
    return btr_status::ok;
}

int begin_write(Open_File& file) {
    close_blob(file);
    if (file.pending_lost) {
        if (const int status = replay_pending(file); status != btr_status::ok) {
            return status;
        }
    }
    if (!begin_transaction(file)) {
        return btr_status::io_error;
    }
    file.changed = true;
    return btr_status::ok;
}

// Commits the opener's changes; on success nothing is pending any more.
int commit(Open_File& file) {
    close_blob(file);
    const int rc = fault_point::hit() ? SQLITE_IOERR
                                      : sqlite3_exec(file.db, "COMMIT", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        follow_sqlite(file);
        return status_of_refusal(rc);
    }
    file.in_transaction = false;
    file.changed = false;
    // Its blocks, touched already, go to the spares, where the record copies find them when
    // they next grow instead of faulting in memory of their own.
    file.pending.release();
    return btr_status::ok;
}

// An Insert of k was refused: when SQLite rolled back with it the Delete that made room for
// it (a record is replaced by a Delete and an Insert), the record replaced stays as it was.
void keep_replaced(Open_File& file, std::uint32_t k) {
    if (file.pending_lost) {
        file.pending.take_back_delete_of(k);
        file.pending_lost = !file.pending.empty();
    }
}

// How often others committed changes to the file as its opener sees it (PRAGMA data_version);
// -1 when SQLite does not say.
std::int64_t others_commits(Open_File& file) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(file.db, "PRAGMA data_version", -1, &raw, nullptr) != SQLITE_OK) {
        sqlite3_finalize(raw);
        return -1;
    }
    Statement s(raw);
    return sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : -1;
}

// Commits the changes pending and begins the next transaction at once, holding the file for
// changes as the opener held it before: the records it kept stay right unless another opener
// committed in between. A refused commit keeps them pending.
int commit_and_go_on(Open_File& file) {
    const std::int64_t before = others_commits(file);
    if (const int status = commit(file); status != btr_status::ok) {
        return status;
    }
    file.in_transaction = exec(file.db, "BEGIN IMMEDIATE");
    if (!file.in_transaction || before < 0 || others_commits(file) != before) {
        forget_changes_kept(file);
    }
    if (!file.in_transaction && file.reads_in_transaction) {
        (void)begin_transaction(file); // a read outside one answers the same
    }
    return btr_status::ok;
}

// After an accepted change: once the changes pending pass their budget they are committed on
// the way; the change itself stays accepted whatever the commit answers.
void commit_when_pending_grew(Open_File& file) {
    if (file.pending.byte_count() >= pending_budget) {
        commit_and_go_on(file);
    }
}

// Commit: what a close would commit, with the file kept open.
int do_commit(Open_File& file) {
    if (file.pending_lost) {
        if (const int status = replay_pending(file); status != btr_status::ok) {
            return status;
        }
    }
    return file.changed ? commit_and_go_on(file) : btr_status::ok;
}

// Whether k is surely past every record of a file inside its transaction. The bound is learnt on
// the first ask; a transaction SQLite itself ended (after a failure) is never trusted.
bool past_every_record(Open_File& file, std::uint32_t k) {
    if (sqlite3_get_autocommit(file.db) != 0) {
        file.bound_known = false;
        return false;
    }
    if (!file.bound_known) {
        sqlite3_stmt* s = file.largest.get();
        if (sqlite3_step(s) != SQLITE_ROW) {
            sqlite3_reset(s);
            return false;
        }
        file.key_bound = static_cast<std::uint32_t>(sqlite3_column_int64(s, 0));
        sqlite3_reset(s);
        file.bound_known = true;
    }
    return k > file.key_bound;
}

int do_open(void* position_block, const std::string& path, std::int8_t mode) {
    if (fault_point::hit()) {
        return btr_status::io_error;
    }
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0) {
        return btr_status::file_not_found;
    }
    if (!S_ISREG(info.st_mode)) {
        return btr_status::not_a_record_file;
    }
    auto file = std::make_unique<Open_File>();
    file->copies.use_spares(&manager().spare_copies);
    file->pending.use_spares(&manager().spare_copies);
    file->read_only = mode == btr_open_read_only;
    file->reads_in_transaction = mode == btr_open_accelerated || mode == btr_open_exclusive;
    if (const int status = take_lock(*file, path, mode); status != btr_status::ok) {
        return status;
    }
    // A connection is only ever used by the thread that opened it (the manager itself is not
    // shared between threads either), so SQLite's per-connection mutex is left out.
    const int flags =
        (file->read_only ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path.c_str(), &file->db, flags, nullptr) != SQLITE_OK) {
        return btr_status::io_error;
    }
    if (const int status = check_record_file(*file); status != btr_status::ok) {
        return status;
    }
    // Outside a transaction every read would take and drop the file's lock and check the file
    // for changes by others, several system calls a record. An accelerated or exclusive opener
    // reads inside one (deferred) transaction from open to close instead.
    if (file->reads_in_transaction && !begin_transaction(*file)) {
        return btr_status::io_error;
    }
    Manager& m = manager();
    const std::uint32_t slot = m.next_slot++;
    m.files.emplace(slot, std::move(file));
    const Position pos{position_magic, slot};
    std::memset(position_block, 0, btr_position_block_size);
    std::memcpy(position_block, &pos, sizeof pos);
    return btr_status::ok;
}

int do_close(void* position_block) {
    Open_File* file = file_of(position_block);
    if (file == nullptr) {
        return btr_status::file_not_open;
    }
    close_blob(*file);
    // Only a close that still has changes to commit can fail; the file then stays open, its
    // changes pending. A transaction that only read ends with the connection.
    if (file->pending_lost) {
        if (const int status = replay_pending(*file); status != btr_status::ok) {
            return status;
        }
    }
    if (file->changed) {
        // The changes reach the disk only now: a full disk shows here as such.
        if (const int status = commit(*file); status != btr_status::ok) {
            return status;
        }
    }
    file->in_transaction = false;
    file->changed = false;
    Position pos{};
    std::memcpy(&pos, position_block, sizeof pos);
    file->copies.release();
    file->pending.release();
    manager().forget_last();
    manager().files.erase(pos.slot);
    std::memset(position_block, 0, btr_position_block_size);
    return btr_status::ok;
}

int do_create(const std::string& path, const void* data, std::uint16_t length) {
    if (length < btr_creation_block_size || path.empty()) {
        return btr_status::create_failed;
    }
    if (fault_point::hit()) {
        return btr_status::create_failed;
    }
    const auto* block = static_cast<const std::uint8_t*>(data);
    const std::uint16_t record_length = read_u16(block + creation_record_length_at);
    const std::uint16_t flags = read_u16(block + creation_flags_at);
    // An empty file is made a record file where it stands, so it stays the very file that was
    // there (the record of made files knows a file of the program's by its identity).
    struct stat info {};
    const bool in_place =
        ::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
    if (!in_place && ::unlink(path.c_str()) != 0 && errno != ENOENT) {
        return btr_status::create_failed;
    }
    sqlite3* db = nullptr;
    const int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const std::string schema =
        "PRAGMA application_id = " + std::to_string(application_id) +
        ";"
        "BEGIN;"
        "CREATE TABLE btr_file(record_length INTEGER NOT NULL, flags INTEGER NOT NULL);"
        "INSERT INTO btr_file VALUES (" +
        std::to_string(record_length) + ", " + std::to_string(flags) +
        ");"
        "CREATE TABLE btr_rec(k INTEGER PRIMARY KEY, data BLOB NOT NULL);"
        "COMMIT;";
    const bool made = rc == SQLITE_OK && exec(db, schema.c_str());
    sqlite3_close(db);
    if (!made) {
        if (in_place) {
            (void)::truncate(path.c_str(), 0);
        } else {
            ::unlink(path.c_str());
        }
        return btr_status::create_failed;
    }
    return btr_status::ok;
}

// Get Equal inside a transaction, through the opener's blob handle. A missing row (or any
// failure) leaves the handle aborted, so it is closed and opened afresh by the next read.
int get_through_blob(Open_File& file, std::uint32_t k, void* data, std::uint16_t* data_length) {
    const int rc = file.blob == nullptr
                       ? sqlite3_blob_open(file.db, "main", "btr_rec", "data", k, 0, &file.blob)
                       : sqlite3_blob_reopen(file.blob, k);
    if (rc != SQLITE_OK) {
        close_blob(file);
        // SQLite answers a plain error for a row that is not there.
        return rc == SQLITE_ERROR ? btr_status::key_not_found : btr_status::io_error;
    }
    const auto size = static_cast<std::size_t>(sqlite3_blob_bytes(file.blob));
    const std::size_t room = *data_length;
    const std::size_t copied = size < room ? size : room;
    if (copied > 0 &&
        sqlite3_blob_read(file.blob, data, static_cast<int>(copied), 0) != SQLITE_OK) {
        close_blob(file);
        return btr_status::io_error;
    }
    *data_length = static_cast<std::uint16_t>(copied);
    return size > room ? btr_status::data_buffer_too_short : btr_status::ok;
}

// Get Equal of an opener outside a transaction: one statement, reset at once so that it holds
// no lock between calls.
int get_through_statement(Open_File& file, std::uint32_t k, void* data,
                          std::uint16_t* data_length) {
    sqlite3_stmt* s = file.get.get();
    sqlite3_bind_int64(s, 1, k);
    const int rc = sqlite3_step(s);
    if (rc != SQLITE_ROW) {
        sqlite3_reset(s);
        return rc == SQLITE_DONE ? btr_status::key_not_found : btr_status::io_error;
    }
    const auto* bytes = sqlite3_column_blob(s, 0);
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(s, 0));
    const std::size_t room = *data_length;
    const std::size_t copied = size < room ? size : room;
    if (copied > 0) {
        std::memcpy(data, bytes, copied);
    }
    *data_length = static_cast<std::uint16_t>(copied);
    sqlite3_reset(s);
    return size > room ? btr_status::data_buffer_too_short : btr_status::ok;
}

int do_get_equal(Open_File& file, void* data, std::uint16_t* data_length, const void* key) {
    if (fault_point::hit()) {
        return btr_status::io_error;
    }
    const std::uint32_t k = read_u32(key);
    int status = btr_status::ok;
    const Change_Log::Change* lost = file.pending_lost ? file.pending.last_change_of(k) : nullptr;
    if (lost != nullptr) {
        status = lost->bytes != nullptr
                     ? get_from_copy(lost->bytes, lost->length, data, data_length)
                     : btr_status::key_not_found;
    } else if (!file.in_transaction) {
        status = get_through_statement(file, k, data, data_length);
    } else if (std::size_t length = 0; const std::uint8_t* copy = file.copies.find(k, length)) {
        status = get_from_copy(copy, length, data, data_length);
    } else if (past_every_record(file, k)) {
        status = btr_status::key_not_found;
    } else {
        status = get_through_blob(file, k, data, data_length);
        if (status == btr_status::ok) {
            file.copies.keep(k, data, *data_length);
        }
    }
    file.positioned = status == btr_status::ok || status == btr_status::data_buffer_too_short;
    if (file.positioned) {
        file.current_key = k;
    }
    return status;
}

int do_insert(Open_File& file, const void* data, std::uint16_t length, void* key) {
    if (file.read_only) {
        return btr_status::access_denied;
    }
    if (length < btr_key_size || length < file.record_length) {
        return btr_status::data_buffer_too_short;
    }
    if (fault_point::hit()) {
        return btr_status::disk_full;
    }
    if (!file.pending.make_room(length)) {
        return btr_status::unrecoverable; // no memory to keep it safe with
    }
    if (const int status = begin_write(file); status != btr_status::ok) {
        return status;
    }
    const std::uint32_t k = read_u32(data);
    const int rc = step_change(file.insert.get(), k, data, length);
    if (rc == SQLITE_CONSTRAINT) {
        return btr_status::duplicate_key;
    }
    if (rc != SQLITE_DONE) {
        follow_sqlite(file);
        keep_replaced(file, k);
        return status_of_refusal(rc);
    }
    file.pending.inserted(k, data, length);
    file.copies.keep(k, data, length);
    file.key_bound = std::max(file.key_bound, k);
    if (key != nullptr) {
        std::memcpy(key, data, btr_key_size);
    }
    file.positioned = true;
    file.current_key = k;
    commit_when_pending_grew(file);
    return btr_status::ok;
}

// The Delete and the Insert of a replacement at another length. A refused Insert that SQLite
// rolled back with the Delete leaves the record as it was; one it did not roll back leaves it
// deleted, as a refused Insert after its Delete always did.
int delete_and_insert(Open_File& file, std::uint32_t k, const void* data, std::uint16_t length) {
    int rc = step_change(file.remove.get(), k);
    if (rc != SQLITE_DONE) {
        follow_sqlite(file);
        return status_of_refusal(rc);
    }
    file.pending.deleted(k);
    file.copies.forget(k);
    rc = step_change(file.insert.get(), k, data, length);
    if (rc != SQLITE_DONE) {
        follow_sqlite(file);
        keep_replaced(file, k);
        return status_of_refusal(rc);
    }
    file.pending.inserted(k, data, length);
    return btr_status::ok;
}

// Replaces the record the file is positioned on. A record of the length of the copy kept of it
// is written over it where it lies, in one statement that a refusal leaves undone. Another
// length goes as a Delete and an Insert, as a replacement always went: an UPDATE that changes a
// record's length leaves its page emptier (a project built a line at a time, its records
// growing as they are written again, took 8 % more pages that way).
int do_update(Open_File& file, const void* data, std::uint16_t length) {
    if (file.read_only) {
        return btr_status::access_denied;
    }
    if (!file.positioned) {
        return btr_status::invalid_positioning;
    }
    if (length < btr_key_size || length < file.record_length) {
        return btr_status::data_buffer_too_short;
    }
    const std::uint32_t k = read_u32(data);
    if (k != file.current_key) {
        return btr_status::key_not_modifiable;
    }
    if (fault_point::hit()) {
        return btr_status::disk_full;
    }
    if (!file.pending.make_room(length, 2)) {
        return btr_status::unrecoverable; // no memory to keep it safe with
    }
    if (const int status = begin_write(file); status != btr_status::ok) {
        return status;
    }
    std::size_t kept_length = 0;
    if (file.copies.find(k, kept_length) != nullptr && kept_length == length) {
        const int rc = step_change(file.update.get(), k, data, length);
        if (rc != SQLITE_DONE) {
            file.positioned = false;
            follow_sqlite(file);
            return status_of_refusal(rc);
        }
        if (sqlite3_changes(file.db) == 0) {
            // The record positioned on is not in the file: answered as no position at all.
            file.positioned = false;
            return btr_status::invalid_positioning;
        }
        file.pending.replaced(k, data, length);
    } else if (const int status = delete_and_insert(file, k, data, length);
               status != btr_status::ok) {
        file.positioned = false;
        return status;
    }
    file.copies.keep(k, data, length);
    commit_when_pending_grew(file);
    return btr_status::ok;
}

int do_delete(Open_File& file) {
    if (file.read_only) {
        return btr_status::access_denied;
    }
    if (!file.positioned) {
        return btr_status::invalid_positioning;
    }
    if (fault_point::hit()) {
        return btr_status::io_error;
    }
    if (!file.pending.make_room(0)) {
        return btr_status::unrecoverable; // no memory to keep it safe with
    }
    if (const int status = begin_write(file); status != btr_status::ok) {
        return status;
    }
    const std::uint32_t k = file.current_key;
    const int rc = step_change(file.remove.get(), k);
    file.positioned = false;
    if (rc != SQLITE_DONE) {
        follow_sqlite(file);
        return status_of_refusal(rc);
    }
    file.pending.deleted(k);
    file.copies.forget(k);
    return btr_status::ok;
}

} // namespace

int WBTRVINIT(const char* /*options*/) {
    return manager().users++ == 0 ? btr_status::ok : btr_status::already_started;
}

int WBTRVSTOP() {
    Manager& m = manager();
    if (m.users > 0 && --m.users == 0) {
        m.forget_last();
        m.files.clear();
    }
    return btr_status::ok;
}

int BTRCALL(std::uint16_t operation, void* position_block, void* data, std::uint16_t* data_length,
            void* key, std::uint8_t key_length, std::int8_t key_number) {
    if (manager().users == 0) {
        return btr_status::not_active;
    }
    switch (operation) {
    case B_CREATE:
        return do_create(path_from_key(key, key_length), data, data_length ? *data_length : 0);
    case B_OPEN:
        if (file_of(position_block) != nullptr) {
            return btr_status::invalid_operation;
        }
        return do_open(position_block, path_from_key(key, key_length), key_number);
    case B_CLOSE:
        return do_close(position_block);
    default:
        break;
    }
    Open_File* file = file_of(position_block);
    if (file == nullptr) {
        return btr_status::file_not_open;
    }
    switch (operation) {
    case B_GET_EQUAL:
        return do_get_equal(*file, data, data_length, key);
    case B_INSERT:
        return do_insert(*file, data, data_length ? *data_length : 0, key);
    case B_UPDATE:
        return do_update(*file, data, data_length ? *data_length : 0);
    case B_DELETE:
        return do_delete(*file);
    case B_COMMIT:
        return do_commit(*file);
    default:
        return btr_status::invalid_operation;
    }
}
