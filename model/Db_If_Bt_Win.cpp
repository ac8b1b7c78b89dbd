#include "model/Db_If_Bt_Win.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Status.h"
#include "platform/btrieve/Btrieve.h"
#include "platform/common/Made_Files.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <utility>

namespace {

constexpr char manager_options[] = "/m:60 /p:4096";
constexpr std::uint8_t key_buffer_length = 255;
constexpr std::size_t scratch_size = 256;
constexpr std::size_t max_path = 255;

// The creation block of a record file: one unique 4-byte unsigned key at the record's start.
constexpr std::uint16_t page_size = 2048;
constexpr std::uint16_t file_flags = 0x0444;
constexpr std::uint16_t variable_records = 0x0001;
constexpr std::uint16_t key_flags_extended = 0x0100;
constexpr std::uint8_t key_type_unsigned = 14;

void put_u16(std::uint8_t* p, std::uint16_t v) {
    p[0] = static_cast<std::uint8_t>(v);
    p[1] = static_cast<std::uint8_t>(v >> 8);
}

std::array<std::uint8_t, btr_creation_block_size> creation_block(const Db_File_Spec& file_spec) {
    std::array<std::uint8_t, btr_creation_block_size> b{};
    put_u16(&b[0], static_cast<std::uint16_t>(file_spec.record_length));
    put_u16(&b[2], page_size);
    put_u16(&b[4], 1); // number of keys
    put_u16(&b[10], file_spec.variable_length != 0 ? file_flags | variable_records : file_flags);
    put_u16(&b[14], 2);
    put_u16(&b[16], 1); // key position: the record's first byte
    put_u16(&b[18], btr_key_size);
    put_u16(&b[20], key_flags_extended);
    b[26] = key_type_unsigned;
    return b;
}

std::array<char, max_path + 1> key_path(const std::string& path) {
    std::array<char, max_path + 1> key{};
    std::strncpy(key.data(), path.c_str(), max_path);
    return key;
}

} // namespace

struct Db_If_Bt_Win::Block {
    int handle = 0;
    int partner = 0;
    int mode = 0;
    std::uint8_t position[btr_position_block_size] = {};
    std::uint16_t data_length = 0;
    std::uint8_t key[btr_key_size] = {};
    std::uint8_t scratch[scratch_size] = {};
    std::string file_path;
    std::string working_path;
    Db_File_Spec file_spec;
    bool open = false;
    // In db_mode_locked: another running copy held the named file when this one tried to lock
    // it; the bytes it had then (at the open or the last save); and whether the user said that
    // the next save may replace the file all the same when those bytes changed meanwhile.
    bool held_elsewhere = false;
    File_Print named_print;
    bool replace_changed = false;
    // Kept from read to read, so that reading a record allocates only what it answers.
    std::vector<std::uint8_t> read_buffer;

    void set_key(std::uint32_t id) {
        key[0] = static_cast<std::uint8_t>(id);
        key[1] = static_cast<std::uint8_t>(id >> 8);
        key[2] = static_cast<std::uint8_t>(id >> 16);
        key[3] = static_cast<std::uint8_t>(id >> 24);
    }
};

Db_If_Bt_Win::Db_If_Bt_Win(Qx_Status& out_code) {
    const int status = WBTRVINIT(manager_options);
    started_ = status == btr_status::ok || status == btr_status::already_started;
    out_code = started_ ? Qx_Status::no_error : Qx_Status::db_manager_not_loaded;
}

Db_If_Bt_Win::~Db_If_Bt_Win() {
    while (!blocks_.empty()) {
        Block* block = blocks_.front().get();
        if (block->open) {
            call(B_CLOSE, *block, nullptr, nullptr, nullptr, 0);
        }
        if (!block->working_path.empty()) {
            remove_file(block->working_path);
        }
        drop_block(block);
    }
    if (started_) {
        WBTRVSTOP();
    }
}

Db_If_Bt_Win::Block* Db_If_Bt_Win::find_block(int handle) const {
    for (const std::unique_ptr<Block>& block : blocks_) {
        if (block->handle == handle) {
            return block.get();
        }
    }
    return nullptr;
}

void Db_If_Bt_Win::drop_block(Block* block) {
    const auto at =
        std::find_if(blocks_.begin(), blocks_.end(),
                     [block](const std::unique_ptr<Block>& b) { return b.get() == block; });
    if (at != blocks_.end()) {
        blocks_.erase(at);
    }
}

bool Db_If_Bt_Win::add_block(std::unique_ptr<Block>& block) {
    try {
        blocks_.push_back(std::move(block));
    } catch (const std::bad_alloc&) {
        return false;
    }
    return true;
}

int Db_If_Bt_Win::call(int operation, Block& block, void* data, std::uint16_t* length, void* key,
                       int key_number) {
    return BTRCALL(static_cast<std::uint16_t>(operation), block.position, data, length, key,
                   key_buffer_length, static_cast<std::int8_t>(key_number));
}

int Db_If_Bt_Win::open_path(Block& block, const std::string& path, int key_number) {
    std::memset(block.position, 0, sizeof block.position);
    auto key = key_path(path);
    const int status = call(B_OPEN, block, nullptr, nullptr, key.data(), key_number);
    block.open = status == btr_status::ok;
    return status;
}

// The working copy stays closed after a save whose reopen failed; the next operation on the
// file tries again, so one failed reopen does not strand the user's work.
Db_If_Bt_Win::Block* Db_If_Bt_Win::ready_block(int handle, Qx_Status& code) {
    Block* block = find_block(handle);
    code = Qx_Status::no_error;
    if (block == nullptr) {
        code = Qx_Status::not_project_file;
        return nullptr;
    }
    if (!block->open) {
        const int status = open_path(*block, block->working_path, btr_open_accelerated);
        if (status != btr_status::ok) {
            code = status_of_record_manager(status);
            return nullptr;
        }
    }
    return block;
}

std::string Db_If_Bt_Win::working_path(int handle) const {
    const Block* block = find_block(handle);
    return block == nullptr ? std::string() : block->working_path;
}

Qx_Status Db_If_Bt_Win::create_file(std::string_view path, const Db_File_Spec& file_spec) {
    auto block = creation_block(file_spec);
    auto key = key_path(std::string(path));
    std::uint16_t length = btr_creation_block_size;
    std::uint8_t scratch_position[btr_position_block_size] = {};
    const Qx_Status code = status_of_record_manager(BTRCALL(
        B_CREATE, scratch_position, block.data(), &length, key.data(), key_buffer_length, 0));
    // A temporary file of ours made again under its name is held again.
    hold_again(path);
    return code;
}

int Db_If_Bt_Win::remove_leftovers(std::string_view folder) {
    return remove_leftover_files(folder, btr_companion_suffix);
}

// Holds the named file of owner exclusively through a lock block of its own. Whether the lock
// was had shows in the lock block's open flag: another running copy may hold the file.
Qx_Status Db_If_Bt_Win::lock_named_file(Block& owner) {
    auto made = std::unique_ptr<Block>(new (std::nothrow) Block);
    if (!made) {
        return Qx_Status::out_of_memory;
    }
    Block* const lock = made.get();
    lock->handle = next_handle();
    lock->mode = db_mode_locked;
    lock->file_spec = owner.file_spec;
    lock->file_path = owner.file_path;
    if (!add_block(made)) {
        return Qx_Status::out_of_memory;
    }
    const int status = open_path(*lock, lock->file_path, btr_open_exclusive);
    owner.held_elsewhere = status == btr_status::file_locked || status == btr_status::access_denied;
    owner.named_print = file_print(owner.file_path);
    owner.partner = lock->handle;
    return Qx_Status::no_error;
}

bool Db_If_Bt_Win::open_elsewhere(int handle) const {
    const Block* block = find_block(handle);
    return block != nullptr && block->held_elsewhere;
}

Qx_Status Db_If_Bt_Win::keep_changes(int handle) {
    Block* block = find_block(handle);
    if (block == nullptr) {
        return Qx_Status::not_project_file;
    }
    if (!block->open) {
        return Qx_Status::no_error;
    }
    return status_of_record_manager(call(B_COMMIT, *block, nullptr, nullptr, nullptr, 0));
}

void Db_If_Bt_Win::allow_replacing_changed(int handle) {
    if (Block* block = find_block(handle)) {
        block->replace_changed = true;
    }
}

// A save over the file this copy opened or last saved finds the bytes it had then, unless the
// user said otherwise: another copy of the program or another program may have saved its own
// work there meanwhile, which this save would silently replace.
bool Db_If_Bt_Win::target_unchanged(Block& block, const std::string& target, Qx_Status& answer) {
    const bool allowed = std::exchange(block.replace_changed, false);
    if (block.mode != db_mode_locked || !same_path(target, block.file_path) || allowed ||
        same_bytes(block.named_print, target)) {
        return true;
    }
    answer = Qx_Status::changed_since_opened;
    return false;
}

void Db_If_Bt_Win::release_lock(Block& owner) {
    Block* lock = find_block(owner.partner);
    owner.partner = 0;
    if (lock == nullptr) {
        return;
    }
    if (lock->open) {
        call(B_CLOSE, *lock, nullptr, nullptr, nullptr, 0);
    }
    drop_block(lock);
}

Qx_Status Db_If_Bt_Win::open_file(std::string_view path, const Db_File_Spec& file_spec,
                                  int& out_handle, int mode) {
    // The record manager keeps a file's path in a key of max_path characters; a longer one,
    // cut there, would name another file.
    if (path.size() > max_path) {
        return Qx_Status::file_not_found;
    }
    const std::string named(path);
    if (file_size(named) == 0) {
        if (const Qx_Status code = create_file(named, file_spec); !succeeded(code)) {
            return code;
        }
    }
    auto block = std::unique_ptr<Block>(new (std::nothrow) Block);
    if (!block) {
        return Qx_Status::out_of_memory;
    }
    block->handle = next_handle();
    out_handle = block->handle;
    block->mode = mode;
    block->file_spec = file_spec;
    block->file_path = named;
    block->working_path = make_temp_file_name(named);
    if (block->working_path.empty()) {
        return Qx_Status::disk_full;
    }
    // Until the table holds the block, leaving takes back every step taken: the open of the
    // working copy, the lock block and the working copy itself.
    struct Undo {
        Undo(Db_If_Bt_Win& owner, Block& made) : store(owner), block(made) {}
        Undo(const Undo&) = delete;
        Undo& operator=(const Undo&) = delete;
        ~Undo() {
            if (kept) {
                return;
            }
            if (block.open) {
                store.call(B_CLOSE, block, nullptr, nullptr, nullptr, 0);
            }
            store.release_lock(block);
            remove_file(block.working_path);
        }
        Db_If_Bt_Win& store;
        Block& block;
        bool kept = false;
    } undo(*this, *block);

    // The named file is only checked and copied here, so it is opened read-only: a copy of
    // the file held by another running program can still be opened and worked on.
    int status = open_path(*block, named, btr_open_read_only);
    if (status == btr_status::ok) {
        call(B_CLOSE, *block, nullptr, nullptr, nullptr, 0);
        block->open = false;
        // A copy cut short says nothing of the file copied: a full temporary folder is a
        // full disk, not a damaged project.
        if (copy_file(block->working_path, named) != 0) {
            return write_failure_status(errno);
        }
        if (mode == db_mode_locked && !succeeded(lock_named_file(*block))) {
            return Qx_Status::out_of_memory;
        }
        status = open_path(*block, block->working_path, btr_open_accelerated);
    }
    if (status != btr_status::ok) {
        const Qx_Status code = status_of_record_manager(status);
        return code == Qx_Status::checksum_failed ? Qx_Status::not_project_file : code;
    }
    if (!add_block(block)) {
        return Qx_Status::out_of_memory;
    }
    undo.kept = true;
    return Qx_Status::no_error;
}

bool Db_If_Bt_Win::target_available(const Block& block, const std::string& target,
                                    Qx_Status& answer) {
    // Our own file is ours to replace only while we hold it; otherwise it is tested like any
    // other target, so a second copy of the program cannot save over the holder's file.
    if (same_path(target, block.file_path)) {
        const Block* lock = find_block(block.partner);
        if (lock != nullptr && lock->open) {
            return true;
        }
    }
    if (file_size(target) == 0) {
        return true;
    }
    Block probe;
    const int status = open_path(probe, target, btr_open_accelerated);
    if (status == btr_status::ok) {
        call(B_CLOSE, probe, nullptr, nullptr, nullptr, 0);
        return true;
    }
    if (status == btr_status::access_denied || status == btr_status::file_locked) {
        answer = Qx_Status::database_locked;
        return false;
    }
    return true;
}

Qx_Status Db_If_Bt_Win::save_file_as(std::string_view path, int handle, bool make_backup,
                                     int mode) {
    Block* block = find_block(handle);
    if (block == nullptr) {
        return Qx_Status::not_project_file;
    }
    if (path.size() > max_path) {
        return Qx_Status::file_not_found;
    }
    const std::string target(path);
    block->mode = mode;
    if (const Qx_Status refused = write_refusal(target); !succeeded(refused)) {
        return refused;
    }
    // The file written: through a link, the file it names, as every writer of a user's file
    // does. A pipe, a device or a folder under the name is nothing a project can replace.
    const std::string file = file_saved_over(target);
    if (file.empty()) {
        return Qx_Status::database_locked;
    }
    Qx_Status answer = Qx_Status::no_error;
    if (!target_available(*block, target, answer) || !target_unchanged(*block, target, answer)) {
        return answer;
    }
    if (block->open) {
        if (const int status = call(B_CLOSE, *block, nullptr, nullptr, nullptr, 0);
            status != btr_status::ok) {
            return status_of_record_manager(status);
        }
        block->open = false;
    }

    Qx_Status saved = Qx_Status::no_error;
    remove_leftovers(folder_of(file));
    const std::string copy = make_save_copy_name(folder_of(file));
    if (copy.empty()) {
        saved = write_failure_status(errno);
    } else if (copy_file(copy, block->working_path) != 0) {
        saved = write_failure_status(errno);
        remove_file(copy);
    } else {
        release_lock(*block);
        saved = replace_file_with(copy, file, make_backup);
        if (succeeded(saved) && !same_path(target, block->file_path)) {
            block->file_path = target;
            made_files::set_source(block->working_path, target);
        }
        if (mode == db_mode_locked) {
            (void)lock_named_file(*block); // saved; only the guard against another copy is lost
        }
    }

    const int reopened = open_path(*block, block->working_path, btr_open_accelerated);
    return !succeeded(saved) ? saved : status_of_record_manager(reopened);
}

Qx_Status Db_If_Bt_Win::close_file(int handle) {
    Block* block = find_block(handle);
    if (block == nullptr) {
        return Qx_Status::not_project_file;
    }
    if (block->open) {
        if (call(B_CLOSE, *block, nullptr, nullptr, nullptr, 0) != btr_status::ok) {
            // The record manager keeps the file as it is; so does its working copy.
            drop_block(block);
            return Qx_Status::not_project_file;
        }
    }
    release_lock(*block);
    remove_file(block->working_path);
    drop_block(block);
    return Qx_Status::no_error;
}

Qx_Status Db_If_Bt_Win::read_into_block(Block& block, std::uint32_t key, int& out_length) {
    block.set_key(key);
    std::vector<std::uint8_t>& buffer = block.read_buffer;
    int size = read_buffer_start;
    for (;;) {
        out_length = size;
        if (buffer.size() < static_cast<std::size_t>(size)) {
            try {
                buffer.resize(static_cast<std::size_t>(size));
            } catch (const std::bad_alloc&) {
                return Qx_Status::out_of_memory;
            }
        }
        assert(size <= max_record_length && "the record calls carry a 16-bit length");
        block.data_length = static_cast<std::uint16_t>(size);
        int status = call(B_GET_EQUAL, block, buffer.data(), &block.data_length, block.key, 0);
        // The last step is cut to the largest length the record calls carry, so every record
        // the store accepted can be read back.
        if (status == btr_status::data_buffer_too_short && size < max_record_length) {
            size = std::min(size + read_buffer_step, max_record_length);
            continue;
        }
        if (status == btr_status::variable_page_error) {
            status = btr_status::ok;
        }
        return status_of_record_manager(status);
    }
}

std::vector<std::uint8_t> Db_If_Bt_Win::read_record(int handle, std::uint32_t key,
                                                    Qx_Status& out_code, int& out_length) {
    Block* block = ready_block(handle, out_code);
    if (block == nullptr) {
        return {};
    }
    out_code = read_into_block(*block, key, out_length);
    if (!succeeded(out_code)) {
        return {};
    }
    const auto begin = block->read_buffer.begin();
    return {begin, begin + block->data_length};
}

Qx_Status Db_If_Bt_Win::read_record_into(int handle, std::uint32_t key,
                                         std::vector<std::uint8_t>& buffer) {
    buffer.clear();
    Qx_Status code = Qx_Status::no_error;
    Block* block = ready_block(handle, code);
    if (block == nullptr) {
        return code;
    }
    int length = 0;
    code = read_into_block(*block, key, length);
    if (!succeeded(code)) {
        return code;
    }
    const auto begin = block->read_buffer.begin();
    try {
        buffer.assign(begin, begin + block->data_length);
    } catch (const std::bad_alloc&) {
        buffer.clear();
        return Qx_Status::out_of_memory;
    }
    return Qx_Status::no_error;
}

Qx_Status Db_If_Bt_Win::insert_record(int handle, std::span<const std::uint8_t> data,
                                      std::uint32_t key) {
    Qx_Status code = Qx_Status::no_error;
    Block* block = ready_block(handle, code);
    if (block == nullptr) {
        return code;
    }
    if (data.size() > static_cast<std::size_t>(max_record_length)) {
        return Qx_Status::record_too_large;
    }
    block->set_key(key);
    block->data_length = static_cast<std::uint16_t>(data.size());
    // The record manager's call takes every buffer as writable, but an insert only reads its
    // data: the caller's bytes go in as they are, uncopied.
    return status_of_record_manager(call(B_INSERT, *block, const_cast<std::uint8_t*>(data.data()),
                                         &block->data_length, block->key, 0));
}

// Positions the file on the record of key through the 256-byte scratch record; a longer record
// answers 22, which positions all the same.
int Db_If_Bt_Win::get_equal_scratch(Block& block, std::uint32_t key) {
    block.set_key(key);
    block.data_length = static_cast<std::uint16_t>(scratch_size);
    const int status = call(B_GET_EQUAL, block, block.scratch, &block.data_length, block.key, 0);
    const bool found = status == btr_status::ok || status == btr_status::data_buffer_too_short ||
                       status == btr_status::variable_page_error;
    return found ? btr_status::ok : status;
}

Qx_Status Db_If_Bt_Win::update_record(int handle, std::span<const std::uint8_t> data,
                                      std::uint32_t key) {
    Qx_Status code = Qx_Status::no_error;
    Block* block = ready_block(handle, code);
    if (block == nullptr) {
        return code;
    }
    if (data.size() > static_cast<std::size_t>(max_record_length)) {
        return Qx_Status::record_too_large;
    }
    if (const int status = get_equal_scratch(*block, key); status != btr_status::ok) {
        return status_of_record_manager(status);
    }
    block->data_length = static_cast<std::uint16_t>(data.size());
    // The call takes every buffer as writable; an update only reads its data.
    return status_of_record_manager(call(B_UPDATE, *block, const_cast<std::uint8_t*>(data.data()),
                                         &block->data_length, block->key, 0));
}

Qx_Status Db_If_Bt_Win::delete_record(int handle, std::uint32_t key) {
    Qx_Status code = Qx_Status::no_error;
    Block* block = ready_block(handle, code);
    if (block == nullptr) {
        return code;
    }
    if (const int status = get_equal_scratch(*block, key); status != btr_status::ok) {
        return status_of_record_manager(status);
    }
    return status_of_record_manager(call(B_DELETE, *block, nullptr, nullptr, nullptr, 0));
}

// Only a record that is not there yet is inserted: any other refusal of the update is the
// answer, where an insert would only find the key taken.
Qx_Status Db_If_Bt_Win::write_record(int handle, std::span<const std::uint8_t> data,
                                     std::uint32_t key) {
    if (const Qx_Status code = update_record(handle, data, key);
        code != Qx_Status::record_not_found) {
        return code;
    }
    return insert_record(handle, data, key);
}
