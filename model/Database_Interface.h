#pragma once

#include "model/Qx_Status.h"

#include <cassert>
#include <climits>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

// The shape of a record file: the fixed record length every record has at least, and whether
// records may be longer. Projects use (63, 1); a fresh open block holds (32, 0).
struct Db_File_Spec {
    std::uint32_t record_length = 32;
    std::uint32_t variable_length = 0;
};

// Open modes. The record-store back end compares with db_mode_locked only: in that mode it
// also holds the named file, so another running copy cannot save over it.
inline constexpr int db_mode_plain = 0;
inline constexpr int db_mode_locked = 2;

// The record store behind a project file or the options file. Every open file is worked on
// through a private working copy; the named file changes only when it is saved. Records are
// byte blocks keyed by a u32 id. Every operation answers a Qx_Status.
class Database_Interface {
public:
    Database_Interface() = default;
    Database_Interface(const Database_Interface&) = delete;
    Database_Interface& operator=(const Database_Interface&) = delete;
    virtual ~Database_Interface() = default;

    virtual Qx_Status create_file(std::string_view path, const Db_File_Spec& file_spec) = 0;
    // Opens path (creating an empty file when it is missing or empty) through a working copy;
    // out_handle is the number later calls name it by.
    virtual Qx_Status open_file(std::string_view path, const Db_File_Spec& file_spec,
                                int& out_handle, int mode) = 0;
    // Writes the working copy over path, keeping the old file under ".BAK" when asked. A save
    // that fails at any step leaves the file that was at path as it was.
    virtual Qx_Status save_file_as(std::string_view path, int handle, bool make_backup,
                                   int mode) = 0;
    virtual Qx_Status close_file(int handle) = 0;
    // Whether another running copy of the program held the file when this one opened it (a
    // store that locks its files only). The file is worked on here all the same.
    [[nodiscard]] virtual bool open_elsewhere(int /*handle*/) const { return false; }
    // The next save over the handle's own file may replace it although its bytes changed since
    // it was opened or last saved here (a store that checks that only; it answers
    // changed_since_opened otherwise).
    virtual void allow_replacing_changed(int /*handle*/) {}
    // Makes the records written so far part of the working copy's file, so that they outlive a
    // program that is killed (a store that holds them back until then only).
    virtual Qx_Status keep_changes(int /*handle*/) { return Qx_Status::no_error; }
    virtual Qx_Status reserved_op() { return Qx_Status::no_error; }

    // The whole record of key; empty with out_code set when it cannot be had. out_length
    // reports the size of the last read buffer tried, not the record's length.
    [[nodiscard]] virtual std::vector<std::uint8_t>
    read_record(int handle, std::uint32_t key, Qx_Status& out_code, int& out_length) = 0;
    // The whole record of key into buffer, which holds it and nothing else when the answer is
    // no_error and is empty otherwise. A caller reading record after record keeps one buffer, whose
    // storage a store may then reuse.
    virtual Qx_Status read_record_into(int handle, std::uint32_t key,
                                       std::vector<std::uint8_t>& buffer) {
        Qx_Status code = Qx_Status::no_error;
        int length = 0;
        buffer = read_record(handle, key, code, length);
        return code;
    }
    virtual Qx_Status insert_record(int handle, std::span<const std::uint8_t> data,
                                    std::uint32_t key) = 0;
    virtual Qx_Status delete_record(int handle, std::uint32_t key) = 0;
    // Replaces the record of key, or inserts it when there is none.
    virtual Qx_Status write_record(int handle, std::span<const std::uint8_t> data,
                                   std::uint32_t key) = 0;
    virtual Qx_Status update_record(int handle, std::span<const std::uint8_t> data,
                                    std::uint32_t key) = 0;

protected:
    // Handles are 1, 2, 3, ... within one interface object and never reused.
    int next_handle() {
        assert(last_handle_ < INT_MAX && "a handle would be reused");
        return ++last_handle_;
    }

private:
    int last_handle_ = 0;
};
