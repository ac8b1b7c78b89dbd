/*
 * Gives the model tests a project that runs without real files, along with ways to make it fail
 * and to check what it wrote. A factory creates the store and moves it into the project, which
 * passes file calls on to it; the memory variant also hands back a plain pointer, so a test can
 * set failures and read counters. Open files are working copies under a handle, and saving copies
 * them to a path. Expected record bytes are put together separately and compared with the stored
 * ones.
 */
#pragma once

#include "model/Database_Interface.h"
#include "model/Db_If_Bt_Win.h"
#include "model/Qx_Project.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Time_Stamp.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// A concrete project for the model tests (and the benchmark): format numbers of its own,
// the long or short header layout, files opened and saved through the record store in the
// locked mode. It installs a fixed clock, 9:07:05 on 14 March 2001.
class Test_Project : public Qx_Project {
public:
    static constexpr int test_major = 1;
    static constexpr int test_minor = 20;

    // Fields run from second up to year, the same order Bytes::stamp takes them in.
    static Qx_Time_Stamp fixed_now() { return {5, 7, 9, 14, 3, 2001}; }

    // The clock is installed while the base's argument is evaluated, so it is already fixed when
    // the Qx_Project constructor runs. The short name limit can only be set afterwards, in the
    // body.
    Test_Project(std::unique_ptr<Database_Interface> store, Qx_Status& status,
                 int minor = test_minor, bool short_names = false)
        : Qx_Project(install_clock(std::move(store)), status), minor_(minor) {
        if (short_names) {
            set_max_name_length(short_name_limit);
        }
    }

    int major_version() const override { return test_major; }
    int minor_version() const override { return minor_; }

    using Qx_Project::check_header;
    using Qx_Project::set_status;

protected:
    Qx_Status open_database_file(std::string_view path) override {
        int handle = 0;
        const Qx_Status code = store().open_file(path, file_spec, handle, db_mode_locked);
        // A failed open records handle 0, so no handle from an earlier file stays in use.
        set_file_handle(succeeded(code) ? handle : 0);
        return code;
    }
    Qx_Status save_database_file(std::string_view path, bool make_backup) override {
        return store().save_file_as(path, file_handle(), make_backup, db_mode_locked);
    }
    // Follows the current name limit, so a project switched to short names also gets the short
    // header size.
    std::size_t header_record_size() const override {
        return max_name_length() == long_name_limit ? long_header_size : short_header_size;
    }
    // The base fills the header first and the numbers are stamped last, so they stand whatever the
    // base put at those offsets. The short form below works the same way.
    void write_header_long(std::span<std::uint8_t> header) const override {
        Qx_Project::write_header_long(header);
        stamp_numbers(header);
    }
    void write_header_short(std::span<std::uint8_t> header) const override {
        Qx_Project::write_header_short(header);
        stamp_numbers(header);
    }

private:
    // Static because it runs before the base is constructed; it passes the store through unchanged
    // and is called for its side effect on the clock.
    static std::unique_ptr<Database_Interface>
    install_clock(std::unique_ptr<Database_Interface> s) {
        Qx_Time_Stamp::set_now_source(&fixed_now);
        return s;
    }
    void stamp_numbers(std::span<std::uint8_t> header) const {
        qx_record::put_u32(header, Qx_Component::major_offset, test_major);
        qx_record::put_u32(header, Qx_Component::minor_offset, static_cast<std::uint32_t>(minor_));
    }

    int minor_;
};

// A record store in memory that counts writes and fails on request: a key whose writes (or
// deletes) answer a status, a largest record (longer ones answer record_too_large), and a save
// that can be refused.
// Files saved under a path are kept in `disk` and opened again from there.
class Memory_Store : public Database_Interface {
public:
    using Records = std::map<std::uint32_t, std::vector<std::uint8_t>>;

    std::map<std::string, Records> disk;
    // Writes asked for by key, refused ones included.
    std::map<std::uint32_t, int> writes;
    // A key listed here gets its status back and nothing is stored; erase the entry to let writes
    // through again. failing_deletes does the same for deletes.
    std::map<std::uint32_t, Qx_Status> failing_keys;
    std::map<std::uint32_t, Qx_Status> failing_deletes;
    // A record of exactly this size is still accepted.
    std::size_t max_record = 65535;
    int saves = 0;
    // Reads by record key.
    std::map<std::uint32_t, int> reads;
    // The keys of every delete asked for, in order, refused ones included.
    std::vector<std::uint32_t> deletes;
    // Record writes asked for in all, and how many of them came before the last keep_changes.
    int write_count = 0;
    int written_at_keep = 0;
    int keeps = 0;

    // Keeps nothing: a path first appears in disk when a file is saved under it.
    Qx_Status create_file(std::string_view, const Db_File_Spec&) override {
        return Qx_Status::no_error;
    }
    // A path not on disk opens as an empty file without an error. A known one is copied, so
    // changes stay with the handle until save_file_as.
    Qx_Status open_file(std::string_view path, const Db_File_Spec&, int& out_handle, int) override {
        out_handle = next_handle();
        auto found = disk.find(std::string(path));
        open_[out_handle] = found != disk.end() ? found->second : Records{};
        return Qx_Status::no_error;
    }
    // Replaces whatever was saved under the path with a full copy; the file stays open. A handle
    // that is not open makes at() throw.
    Qx_Status save_file_as(std::string_view path, int handle, bool, int) override {
        ++saves;
        disk[std::string(path)] = open_.at(handle);
        return Qx_Status::no_error;
    }
    // Drops the working copy, so records not saved to a path are gone.
    Qx_Status close_file(int handle) override {
        return open_.erase(handle) == 1 ? Qx_Status::no_error : Qx_Status::not_project_file;
    }
    // Writes are already in place, so this only marks the point: write_count minus written_at_keep
    // gives the writes made since.
    Qx_Status keep_changes(int) override {
        ++keeps;
        written_at_keep = write_count;
        return Qx_Status::no_error;
    }
    std::vector<std::uint8_t> read_record(int handle, std::uint32_t key, Qx_Status& code,
                                          int& length) override {
        // Counted before the lookup, so reads that find no file or no record count as well.
        ++reads[key];
        length = 0;
        auto file = open_.find(handle);
        if (file == open_.end()) {
            code = Qx_Status::not_project_file;
            return {};
        }
        auto record = file->second.find(key);
        if (record == file->second.end()) {
            code = Qx_Status::record_not_found;
            return {};
        }
        code = Qx_Status::no_error;
        return record->second;
    }
    // Insert and update share write_record: inserting under a key in use replaces the record, and
    // updating an absent one creates it.
    Qx_Status insert_record(int handle, std::span<const std::uint8_t> data,
                            std::uint32_t key) override {
        return write_record(handle, data, key);
    }
    // The key is logged before anything can refuse. A forced failure leaves the record in place
    // and wins over record_not_found.
    Qx_Status delete_record(int handle, std::uint32_t key) override {
        deletes.push_back(key);
        auto file = open_.find(handle);
        if (file == open_.end()) {
            return Qx_Status::not_project_file;
        }
        if (auto failing = failing_deletes.find(key); failing != failing_deletes.end()) {
            return failing->second;
        }
        return file->second.erase(key) == 1 ? Qx_Status::no_error : Qx_Status::record_not_found;
    }
    // Counts first, then checks in order: forced status, size, handle. A failing key therefore
    // answers its own status even for an oversized record, and a refused write leaves the old
    // record as it was.
    Qx_Status write_record(int handle, std::span<const std::uint8_t> data,
                           std::uint32_t key) override {
        ++writes[key];
        ++write_count;
        if (auto failing = failing_keys.find(key); failing != failing_keys.end()) {
            return failing->second;
        }
        if (data.size() > max_record) {
            return Qx_Status::record_too_large;
        }
        auto file = open_.find(handle);
        if (file == open_.end()) {
            return Qx_Status::not_project_file;
        }
        file->second[key].assign(data.begin(), data.end());
        return Qx_Status::no_error;
    }
    Qx_Status update_record(int handle, std::span<const std::uint8_t> data,
                            std::uint32_t key) override {
        return write_record(handle, data, key);
    }

    // Direct access for tests: goes past the counters and forced failures. The handle must be
    // open, or at() throws.
    const Records& records(int handle) const { return open_.at(handle); }
    Records& records(int handle) { return open_.at(handle); }

private:
    // Working copies of the open files by handle, apart from the saved ones in disk.
    std::map<int, Records> open_;
};

// Builds expected record bytes field by field, as the record tables give them.
class Bytes {
public:
    // Lowest byte first: 0x01020304 is added as 04 03 02 01.
    Bytes& u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            data_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
        }
        return *this;
    }
    // Adds exactly width bytes, zero filled, and copies at most width - 1 characters so that a
    // zero always ends the field: "Cost" in width 4 becomes "Cos" and a zero. The width must be at
    // least 1, as width - 1 wraps around at 0.
    Bytes& text(const std::string& s, std::size_t width) {
        std::vector<std::uint8_t> field(width, 0);
        std::copy_n(s.begin(), std::min(s.size(), width - 1), field.begin());
        data_.insert(data_.end(), field.begin(), field.end());
        return *this;
    }
    // Adds the characters alone, with neither a length nor a closing zero.
    Bytes& raw(const std::string& s) {
        data_.insert(data_.end(), s.begin(), s.end());
        return *this;
    }
    // Six numbers of four bytes, 24 in all.
    Bytes& stamp(int second, int minute, int hour, int day, int month, int year) {
        return u32(second).u32(minute).u32(hour).u32(day).u32(month).u32(year);
    }
    // The common part: id, class name, major and minor numbers.
    Bytes& common(std::uint32_t id, const std::string& class_name,
                  std::uint32_t minor = Test_Project::test_minor) {
        // Comes to 63 bytes: 4 for the id, 51 for the name and 4 for each number.
        return u32(id).text(class_name, 51).u32(Test_Project::test_major).u32(minor);
    }
    const std::vector<std::uint8_t>& data() const { return data_; }
    std::size_t size() const { return data_.size(); }

private:
    std::vector<std::uint8_t> data_;
};

inline std::unique_ptr<Test_Project> make_memory_project(Memory_Store*& store_out,
                                                         bool short_names = false) {
    auto store = std::make_unique<Memory_Store>();
    // Taken before the move, which leaves the local pointer null. The project owns the store, so
    // store_out must not be used once the project is gone.
    store_out = store.get();
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Test_Project>(std::move(store), status,
                                                  Test_Project::test_minor, short_names);
    return succeeded(status) ? std::move(project) : nullptr;
}

// Uses the real file store in place of the memory one. The store reports its own status, checked
// first so that no project is built on a store that failed to start; null means either step
// failed.
inline std::unique_ptr<Test_Project> make_file_project(int minor = Test_Project::test_minor) {
    Qx_Status code = Qx_Status::no_error;
    auto store = std::make_unique<Db_If_Bt_Win>(code);
    if (!succeeded(code)) {
        return nullptr;
    }
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Test_Project>(std::move(store), status, minor);
    return succeeded(status) ? std::move(project) : nullptr;
}
