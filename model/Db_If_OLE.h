#pragma once

#include "model/Database_Interface.h"
#include "model/W_TList.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The record store on compound files; it serves the options file. Every record is a stream of
// the root storage named "W_" and its key in decimal (W_42); the stream "Db_If_OLE Internal0"
// holds the number of saves as a little-endian u32. Other streams are named by their callers
// and written and read whole with write_stream and read_stream. Like the project store it
// works on a private working copy and changes the named file only when saved. Records of at
// most max_cached_length bytes are kept in a small cache and read from the storage once.
class Db_If_OLE : public Database_Interface {
public:
    static constexpr int max_cached_length = 1024;
    static constexpr int cache_bucket_count = 256;
    static constexpr std::string_view internal_stream_name = "Db_If_OLE Internal0";

    // out_code: no_error, or db_manager_not_loaded when the storage library cannot be had.
    explicit Db_If_OLE(Qx_Status& out_code);
    ~Db_If_OLE() override;

    Qx_Status create_file(std::string_view path, const Db_File_Spec& file_spec) override;
    Qx_Status open_file(std::string_view path, const Db_File_Spec& file_spec, int& out_handle,
                        int mode) override;
    Qx_Status save_file_as(std::string_view path, int handle, bool make_backup, int mode) override;
    Qx_Status close_file(int handle) override;
    // Answers not_project_file (out_code) for an unknown handle or key 0; a cached record without
    // touching the storage; otherwise read_stream of the key's stream.
    [[nodiscard]] std::vector<std::uint8_t>
    read_record(int handle, std::uint32_t key, Qx_Status& out_code, int& out_length) override;
    Qx_Status insert_record(int handle, std::span<const std::uint8_t> data,
                            std::uint32_t key) override;
    Qx_Status delete_record(int handle, std::uint32_t key) override;
    Qx_Status write_record(int handle, std::span<const std::uint8_t> data,
                           std::uint32_t key) override;
    // file_not_found when the key has no stream yet.
    Qx_Status update_record(int handle, std::span<const std::uint8_t> data,
                            std::uint32_t key) override;

    // Makes the stream of name hold exactly data (created when missing). Answers the mapped
    // result, not_project_file for an unknown handle, record_mismatch for an empty name. The record
    // cache is not involved.
    Qx_Status write_stream(int handle, std::span<const std::uint8_t> data, std::string_view name);
    // The whole stream of name; out_length the bytes read. out_code: not_project_file for an
    // unknown handle or an empty name, the mapped result of the open or read (file_not_found:
    // no such stream), out_of_memory for an empty stream (the answer is then empty).
    [[nodiscard]] std::vector<std::uint8_t> read_stream(int handle, std::string_view name,
                                                        Qx_Status& out_code, int& out_length);

    // The working copy of an open handle; empty for an unknown one. For diagnostics and tests.
    std::string working_path(int handle) const;

private:
    struct Memory_Record;
    struct Database_Struct;

    Database_Struct* find_file(int handle) const;
    void remember_record(Database_Struct& file, std::uint32_t key,
                         std::span<const std::uint8_t> data);
    void forget_record(Database_Struct& file, std::uint32_t key);
    enum class Stream_Open { existing, replace, existing_or_new };
    // The storage result of making the stream of name hold exactly data.
    static std::int32_t put_stream(Database_Struct& file, std::string_view name,
                                   std::span<const std::uint8_t> data, Stream_Open how);
    void write_save_count(Database_Struct& file);

    W_TList<Database_Struct> open_files_; // newest first
};
