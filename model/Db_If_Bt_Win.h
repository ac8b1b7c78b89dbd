#pragma once

#include "model/Database_Interface.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The record store of project files, on the keyed record manager. Records go to a private
// working copy; the named file changes only when saved. In db_mode_locked the store also holds
// the named file exclusively, so that another running copy of the program can open it but not
// save over it (it answers database_locked).
class Db_If_Bt_Win : public Database_Interface {
public:
    // Records are read with one buffer of this size in the common case, growing by
    // read_buffer_step for longer ones.
    static constexpr int read_buffer_start = 4096;
    static constexpr int read_buffer_step = 1024;
    // The record calls carry a 16-bit length.
    static constexpr int max_record_length = 65535;

    // out_code: no_error, or db_manager_not_loaded when the record manager cannot be started.
    explicit Db_If_Bt_Win(Qx_Status& out_code);
    ~Db_If_Bt_Win() override;

    Qx_Status create_file(std::string_view path, const Db_File_Spec& file_spec) override;
    Qx_Status open_file(std::string_view path, const Db_File_Spec& file_spec, int& out_handle,
                        int mode) override;
    Qx_Status save_file_as(std::string_view path, int handle, bool make_backup, int mode) override;
    Qx_Status close_file(int handle) override;
    [[nodiscard]] std::vector<std::uint8_t>
    read_record(int handle, std::uint32_t key, Qx_Status& out_code, int& out_length) override;
    Qx_Status read_record_into(int handle, std::uint32_t key,
                               std::vector<std::uint8_t>& buffer) override;
    Qx_Status insert_record(int handle, std::span<const std::uint8_t> data,
                            std::uint32_t key) override;
    Qx_Status delete_record(int handle, std::uint32_t key) override;
    Qx_Status write_record(int handle, std::span<const std::uint8_t> data,
                           std::uint32_t key) override;
    Qx_Status update_record(int handle, std::span<const std::uint8_t> data,
                            std::uint32_t key) override;

    // Removes from folder what killed copies of the program left of their working copies and
    // of their saves' copies (remove_leftover_files); a save does it in its target's folder,
    // the program's start in the temporary folder. Answers how many files went.
    static int remove_leftovers(std::string_view folder);

    // In db_mode_locked: whether another running copy held the named file when this one opened
    // (or last saved) it. This copy works on its own working copy all the same.
    [[nodiscard]] bool open_elsewhere(int handle) const override;
    // The next save over the handle's own file replaces it even when its bytes changed since it
    // was opened or last saved (the user was asked); without it, such a save answers
    // changed_since_opened and changes nothing.
    void allow_replacing_changed(int handle) override;
    // Commits what was written to the working copy since it was opened or last kept; the copy
    // stays open, with the records the record manager keeps in memory.
    Qx_Status keep_changes(int handle) override;

    // The working copy of an open handle; empty for an unknown one. For diagnostics and tests.
    std::string working_path(int handle) const;
    // Open-file blocks in use (lock blocks included).
    int block_count() const { return static_cast<int>(blocks_.size()); }

private:
    struct Block;

    Block* find_block(int handle) const;
    Block* ready_block(int handle, Qx_Status& code);
    void drop_block(Block* block);
    // Puts block in the table; false (block kept by the caller) when there is no room.
    bool add_block(std::unique_ptr<Block>& block);
    int call(int operation, Block& block, void* data, std::uint16_t* length, void* key,
             int key_number);
    int open_path(Block& block, const std::string& path, int key_number);
    int get_equal_scratch(Block& block, std::uint32_t key);
    // Reads the record of key into the block's read buffer (its first data_length bytes).
    Qx_Status read_into_block(Block& block, std::uint32_t key, int& out_length);
    Qx_Status lock_named_file(Block& owner);
    void release_lock(Block& owner);
    bool target_available(const Block& block, const std::string& target, Qx_Status& answer);
    bool target_unchanged(Block& block, const std::string& target, Qx_Status& answer);

    // The open files and their lock blocks, in the order they were added.
    std::vector<std::unique_ptr<Block>> blocks_;
    bool started_ = false;
};
