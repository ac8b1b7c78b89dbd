#include "model/Db_If_Bt_Win.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Status.h"
#include "platform/btrieve/Btrieve.h"
#include "platform/common/Fault_Point.h"
#include "tests/model/Test_Project.h"
#include "tests/support/Own_Mounts.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const Db_File_Spec project_spec{63, 1};

std::vector<std::uint8_t> record(std::uint32_t id, std::size_t size, std::uint8_t fill = 0) {
    std::vector<std::uint8_t> r(size, fill != 0 ? fill : static_cast<std::uint8_t>(id));
    std::memcpy(r.data(), &id, 4);
    return r;
}

class Store : public testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(start, Qx_Status::no_error); }

    int open(const std::string& path, int mode = db_mode_plain) {
        int handle = 0;
        const Qx_Status code = db.open_file(path, project_spec, handle, mode);
        return succeeded(code) ? handle : -status_code(code);
    }

    std::vector<std::uint8_t> read(int handle, std::uint32_t key, Qx_Status& code) {
        int length = 0;
        return db.read_record(handle, key, code, length);
    }

    // The records of a file as a second store sees them; code of the open when it fails.
    static std::vector<std::uint8_t> read_from_file(const std::string& path, std::uint32_t key,
                                                    Qx_Status& code) {
        Qx_Status start_code = Qx_Status::no_error;
        Db_If_Bt_Win other(start_code);
        int handle = 0;
        code = other.open_file(path, project_spec, handle, db_mode_plain);
        if (code != Qx_Status::no_error) {
            return {};
        }
        int length = 0;
        auto bytes = other.read_record(handle, key, code, length);
        (void)other.close_file(handle);
        return bytes;
    }

    Qx_Status start = Qx_Status::no_error;
    Db_If_Bt_Win db{start};
    Scratch_Dir dir;
};

TEST_F(Store, StatusCodesOfTheRecordManager) {
    struct Case {
        int status;
        int code;
    };
    for (const Case c :
         {Case{0, 0}, Case{2, 10}, Case{4, 8}, Case{12, 3}, Case{18, 5}, Case{19, 16}, Case{20, 15},
          Case{22, 10}, Case{25, 5}, Case{30, 1}, Case{46, 7}, Case{54, 10}, Case{84, 6},
          Case{85, 7}, Case{97, 24}, Case{3, 16}, Case{5, 16}}) {
        EXPECT_EQ(status_code(status_of_record_manager(c.status)), c.code) << "status " << c.status;
    }
}

TEST_F(Store, OpensMissingFilesAsNewAndRefusesForeignOnes) {
    const int handle = open(dir.file("NEW.TLM"));
    ASSERT_GT(handle, 0);
    EXPECT_GT(file_size(dir.file("NEW.TLM")), 0u);
    const std::string working = db.working_path(handle);
    EXPECT_EQ(file_exists(working), 1);
    EXPECT_EQ(db.close_file(handle), Qx_Status::no_error);
    EXPECT_EQ(file_exists(working), 0);
    EXPECT_EQ(db.close_file(handle), Qx_Status::not_project_file);

    ASSERT_TRUE(write_file_bytes(dir.file("notes.txt"), "not a project\n"));
    EXPECT_EQ(open(dir.file("notes.txt")), -status_code(Qx_Status::not_project_file));
    EXPECT_EQ(read_file_bytes(dir.file("notes.txt")), "not a project\n");
    EXPECT_EQ(open(dir.path() + "/no/such/folder/P.TLM"), -status_code(Qx_Status::disk_full));
    EXPECT_EQ(db.block_count(), 0);
}

// A path longer than the record manager's key is refused, never cut to name another file.
TEST_F(Store, PathsPastTheKeyAreRefusedNotCut) {
    const Scratch_Dir short_dir = Scratch_Dir::near_root();
    const std::string folder = short_dir.file(std::string(200, 'f'));
    ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
    const std::string cut = folder + "/P";
    const std::string long_path = cut + std::string(300 - cut.size(), 'x') + ".TLM";
    ASSERT_LT(cut.size(), 255U);
    EXPECT_EQ(open(long_path), -status_code(Qx_Status::file_not_found));
    const int handle = open(short_dir.file("P.TLM"));
    ASSERT_GT(handle, 0);
    EXPECT_EQ(db.save_file_as(long_path, handle, false, 0), Qx_Status::file_not_found);
    EXPECT_EQ(db.close_file(handle), Qx_Status::no_error);
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    EXPECT_EQ(names, std::vector<std::string>{});
}

TEST_F(Store, UnknownHandlesAnswerOne) {
    Qx_Status code = Qx_Status::no_error;
    EXPECT_TRUE(read(42, 1, code).empty());
    EXPECT_EQ(code, Qx_Status::not_project_file);
    const auto r = record(1, 63);
    EXPECT_EQ(db.insert_record(42, r, 1), Qx_Status::not_project_file);
    EXPECT_EQ(db.update_record(42, r, 1), Qx_Status::not_project_file);
    EXPECT_EQ(db.write_record(42, r, 1), Qx_Status::not_project_file);
    EXPECT_EQ(db.delete_record(42, 1), Qx_Status::not_project_file);
    EXPECT_EQ(db.save_file_as(dir.file("X.TLM"), 42, false, 0), Qx_Status::not_project_file);
    EXPECT_EQ(db.close_file(42), Qx_Status::not_project_file);
}

TEST_F(Store, WritesInsertOrReplaceAndDeletesRemove) {
    const int h = open(dir.file("P.TLM"));
    ASSERT_GT(h, 0);
    EXPECT_EQ(db.update_record(h, record(24, 100), 24), Qx_Status::record_not_found);
    EXPECT_EQ(db.write_record(h, record(24, 100), 24), Qx_Status::no_error);
    EXPECT_EQ(db.write_record(h, record(24, 1000, 0xAB), 24), Qx_Status::no_error);
    EXPECT_EQ(db.insert_record(h, record(25, 100), 25), Qx_Status::no_error);
    Qx_Status code = Qx_Status::no_error;
    EXPECT_EQ(read(h, 24, code), record(24, 1000, 0xAB));
    EXPECT_EQ(code, Qx_Status::no_error);

    EXPECT_EQ(db.delete_record(h, 25), Qx_Status::no_error);
    EXPECT_EQ(db.delete_record(h, 24), Qx_Status::no_error);
    EXPECT_EQ(db.delete_record(h, 24), Qx_Status::record_not_found);
    EXPECT_TRUE(read(h, 24, code).empty());
    EXPECT_EQ(code, Qx_Status::record_not_found);
}

// A caller reading record after record into one buffer gets each record whole, a long one
// followed by a short one included; a failed read leaves the buffer empty.
TEST_F(Store, OneBufferReadsRecordAfterRecord) {
    const int h = open(dir.file("P.TLM"));
    ASSERT_GT(h, 0);
    ASSERT_EQ(db.write_record(h, record(1, 5000), 1), Qx_Status::no_error);
    ASSERT_EQ(db.write_record(h, record(2, 70), 2), Qx_Status::no_error);
    std::vector<std::uint8_t> buffer;
    EXPECT_EQ(db.read_record_into(h, 1, buffer), Qx_Status::no_error);
    EXPECT_EQ(buffer, record(1, 5000));
    EXPECT_EQ(db.read_record_into(h, 2, buffer), Qx_Status::no_error);
    EXPECT_EQ(buffer, record(2, 70));
    EXPECT_EQ(db.read_record_into(h, 3, buffer), Qx_Status::record_not_found);
    EXPECT_TRUE(buffer.empty());
    buffer = record(2, 70);
    EXPECT_EQ(db.read_record_into(42, 2, buffer), Qx_Status::not_project_file);
    EXPECT_TRUE(buffer.empty());
}

// Every length the store accepts reads back whole; the read buffer grows from 4 KB in 1 KB
// steps and its last step stops at the largest length the record calls carry.
TEST_F(Store, RecordSizesUpToTheLimitReadBack) {
    const int h = open(dir.file("P.TLM"));
    ASSERT_GT(h, 0);
    struct Case {
        std::uint32_t id;
        std::size_t size;
        int buffer_tried;
    };
    for (const Case c : {Case{1, 63, 4096}, Case{2, 4096, 4096}, Case{3, 5000, 5120},
                         Case{4, 64512, 64512}, Case{5, 64513, 65535}, Case{6, 65535, 65535}}) {
        SCOPED_TRACE(c.size);
        ASSERT_EQ(db.write_record(h, record(c.id, c.size), c.id), Qx_Status::no_error);
        Qx_Status code = Qx_Status::no_error;
        int length = 0;
        EXPECT_EQ(db.read_record(h, c.id, code, length), record(c.id, c.size));
        EXPECT_EQ(code, Qx_Status::no_error);
        EXPECT_EQ(length, c.buffer_tried);
    }
    EXPECT_EQ(db.insert_record(h, record(7, 65536), 7), Qx_Status::record_too_large);
    EXPECT_EQ(db.write_record(h, record(6, 65536), 6), Qx_Status::record_too_large);
    Qx_Status code = Qx_Status::no_error;
    EXPECT_EQ(read(h, 6, code).size(), 65535u);
    // The buffer kept from the long reads answers a short record at its own length.
    EXPECT_EQ(read(h, 1, code), record(1, 63));
}

TEST_F(Store, SaveKeepsABackupAndLeavesNoTemporaries) {
    struct Case {
        const char* name;
        const char* backup;
    };
    for (const Case c : {Case{"Plant.TLM", "Plant.BAK"}, Case{"plant", "plant.BAK"}}) {
        SCOPED_TRACE(c.name);
        Scratch_Dir folder;
        const std::string path = folder.file(c.name);
        const int h = open(path);
        ASSERT_GT(h, 0);
        ASSERT_EQ(db.write_record(h, record(24, 70, 1), 24), Qx_Status::no_error);
        ASSERT_EQ(db.save_file_as(path, h, true, 0), Qx_Status::no_error);
        ASSERT_EQ(db.write_record(h, record(24, 70, 2), 24), Qx_Status::no_error);
        ASSERT_EQ(db.save_file_as(path, h, true, 0), Qx_Status::no_error);
        ASSERT_EQ(db.close_file(h), Qx_Status::no_error);

        Qx_Status code = Qx_Status::no_error;
        EXPECT_EQ(read_from_file(path, 24, code), record(24, 70, 2));
        EXPECT_EQ(read_from_file(folder.file(c.backup), 24, code), record(24, 70, 1));
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(folder.path())) {
            names.push_back(e.path().filename().string());
        }
        EXPECT_EQ(names.size(), 2u);
    }
}

TEST_F(Store, SaveAsMovesTheFileAndItsLock) {
    const std::string first = dir.file("A.TLM");
    const std::string second = dir.file("B.TLM");
    const int h = open(first, db_mode_locked);
    ASSERT_GT(h, 0);
    ASSERT_EQ(db.write_record(h, record(30, 90), 30), Qx_Status::no_error);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(db.save_file_as(second, h, false, db_mode_locked), Qx_Status::no_error);
    }
    // One block for the file and one for its lock, however often it was saved.
    EXPECT_EQ(db.block_count(), 2);
    Qx_Status code = Qx_Status::no_error;
    EXPECT_EQ(read_from_file(second, 30, code), record(30, 90));
    EXPECT_TRUE(read_from_file(first, 30, code).empty());

    // The old name is free again, the new one is held.
    Qx_Status other_start = Qx_Status::no_error;
    Db_If_Bt_Win other(other_start);
    int oh = 0;
    ASSERT_EQ(other.open_file(first, project_spec, oh, db_mode_locked), Qx_Status::no_error);
    EXPECT_EQ(other.save_file_as(first, oh, false, db_mode_locked), Qx_Status::no_error);
    EXPECT_EQ(other.save_file_as(second, oh, false, db_mode_locked), Qx_Status::database_locked);
    EXPECT_EQ(db.close_file(h), Qx_Status::no_error);
    EXPECT_EQ(db.block_count(), 0);
}

// The copy that opened a project first holds it: another process can open it and work on it,
// but its save to that path answers "Database locked." and both files stay as they were.
TEST_F(Store, AnotherProcessCannotSaveOverAHeldFile) {
    const std::string path = dir.file("SHARED.TLM");
    const int h = open(path, db_mode_locked);
    ASSERT_GT(h, 0);
    ASSERT_EQ(db.write_record(h, record(40, 80, 4), 40), Qx_Status::no_error);
    ASSERT_EQ(db.save_file_as(path, h, false, db_mode_locked), Qx_Status::no_error);
    const std::string before = read_file_bytes(path);

    const pid_t child = fork();
    if (child == 0) {
        int result = 10;
        {
            // Scoped so the store deletes its working copy before the child exits.
            Qx_Status c = Qx_Status::no_error;
            Db_If_Bt_Win second(c);
            int sh = 0;
            if (second.open_file(path, project_spec, sh, db_mode_locked) == Qx_Status::no_error &&
                second.write_record(sh, record(40, 80, 9), 40) == Qx_Status::no_error) {
                result = status_code(second.save_file_as(path, sh, true, db_mode_locked));
            }
        }
        _exit(result);
    }
    int wstatus = 0;
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    ASSERT_TRUE(WIFEXITED(wstatus));
    EXPECT_EQ(WEXITSTATUS(wstatus), status_code(Qx_Status::database_locked));
    EXPECT_EQ(read_file_bytes(path), before);
    EXPECT_EQ(file_exists(dir.file("SHARED.BAK")), 0);

    // Once the holder has closed it, the same save goes through.
    ASSERT_EQ(db.close_file(h), Qx_Status::no_error);
    Qx_Status c = Qx_Status::no_error;
    Db_If_Bt_Win second(c);
    int sh = 0;
    ASSERT_EQ(second.open_file(path, project_spec, sh, db_mode_locked), Qx_Status::no_error);
    EXPECT_EQ(second.save_file_as(path, sh, false, db_mode_locked), Qx_Status::no_error);
}

// Waits for child; its exit code, or -1 when it did not exit.
int exit_code_of(pid_t child) {
    int wstatus = 0;
    if (waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) {
        return -1;
    }
    return WEXITSTATUS(wstatus);
}

// The code of a save the child process makes: it opens path, writes a record of
// record_size bytes and saves over path. Before that, `prepare` runs in the child (dropping
// privileges or mounting; it may make the file elsewhere and say where); its non-zero answer
// is the child's exit code. The child also checks that the file it could not save over is
// unchanged (255 when it changed), since a file in the child's own mounts cannot be read by
// the parent.
int save_in_child(std::string path, std::size_t record_size, int (*prepare)(std::string&)) {
    const pid_t child = fork();
    if (child == 0) {
        if (const int refused = prepare(path); refused != 0) {
            _exit(refused);
        }
        const std::string before = read_file_bytes(path);
        int result = 200;
        {
            // Scoped so the store deletes its working copy before the child exits.
            Qx_Status c = Qx_Status::no_error;
            Db_If_Bt_Win store(c);
            int h = 0;
            if (store.open_file(path, project_spec, h, db_mode_plain) == Qx_Status::no_error &&
                store.write_record(h, record(50, record_size, 7), 50) == Qx_Status::no_error) {
                result = status_code(store.save_file_as(path, h, true, db_mode_plain));
            }
        }
        _exit(result != status_code(Qx_Status::no_error) && read_file_bytes(path) != before
                  ? 255
                  : result);
    }
    return exit_code_of(child);
}

constexpr int kSkipped = 77;

// Under CI every case runs: one that cannot (no privileges to mount) fails there.
bool must_run_everything() {
    const char* ci = std::getenv("CI");
    return ci != nullptr && *ci != '\0';
}
constexpr uid_t kNobody = 65534;

// A saved project at path, made by a store of its own; 0, or 201 when it cannot be made.
int make_saved_project(const std::string& path) {
    Qx_Status c = Qx_Status::no_error;
    Db_If_Bt_Win store(c);
    int h = 0;
    if (store.open_file(path, project_spec, h, db_mode_plain) != Qx_Status::no_error ||
        store.save_file_as(path, h, false, db_mode_plain) != Qx_Status::no_error) {
        return 201;
    }
    (void)store.close_file(h);
    return 0;
}

// Root writes wherever it likes: the permission cases run as nobody, on a project of the
// child's own that nobody can reach whatever the temporary folder is (one only root may enter,
// say): a fresh file system over /tmp in the child's own mounts, open to everyone as /tmp is,
// serves as the temporary folder. The project lies in a folder there that nobody may not write
// to, or is itself a file nobody may not write to.
int saved_for_nobody(std::string& path, bool folder_read_only) {
    if (geteuid() != 0) {
        return kSkipped;
    }
    if (unshare(CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", "/tmp", "tmpfs", 0, "size=1m,mode=1777") != 0 ||
        setenv("TMPDIR", "/tmp", 1) != 0) {
        return kSkipped;
    }
    const std::string folder = "/tmp/project";
    path = folder + "/P.TLM";
    if (::mkdir(folder.c_str(), 0777) != 0 || ::chmod(folder.c_str(), 0777) != 0) {
        return 202;
    }
    if (const int made = make_saved_project(path); made != 0) {
        return made;
    }
    const bool refused =
        folder_read_only ? ::chmod(folder.c_str(), 0755) != 0 : ::chmod(path.c_str(), 0444) != 0;
    if (refused || setgid(kNobody) != 0 || setuid(kNobody) != 0) {
        return 203;
    }
    return 0;
}

// A small file system of the child's own at folder (its mounts its own too); false when the
// child may not mount.
bool mount_small(const std::string& folder, const char* size) {
    const std::string options = std::string("size=") + size;
    return make_mounts_private() &&
           mount("tmpfs", folder.c_str(), "tmpfs", 0, options.c_str()) == 0;
}

// Fills what is left of the file system of folder, to its last byte, with a file named filler;
// its path.
std::string fill_folder(const std::string& folder) {
    const std::string path = folder + "/filler";
    std::FILE* filler = std::fopen(path.c_str(), "wb");
    const std::vector<char> block(4096, 'x');
    while (filler != nullptr &&
           std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    if (filler != nullptr) {
        (void)std::fclose(filler);
    }
    // What the stream held back is written byte by byte, up to the last one.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND);
    while (fd >= 0 && ::write(fd, "x", 1) == 1) {
    }
    if (fd >= 0) {
        ::close(fd);
    }
    return path;
}

// A small file system of the child's own holding a saved project: made read-only, or filled.
int mount_small_fs(const std::string& path, bool read_only) {
    const std::string folder = folder_of(path);
    if (!mount_small(folder, "256k")) {
        return kSkipped;
    }
    if (const int made = make_saved_project(path); made != 0) {
        return made;
    }
    if (read_only) {
        return mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0
                   ? 0
                   : kSkipped;
    }
    // Fill what is left, so the save's copy finds no room.
    fill_folder(folder);
    return 0;
}

// A small temporary folder of the child's own beside path (its folder "tmp"), where working
// copies are made; empty when the child may not mount.
std::string own_temp_folder(const std::string& path, const char* size) {
    const std::string folder = folder_of(path) + "tmp";
    if (!mount_small(folder, size) || setenv("TMPDIR", folder.c_str(), 1) != 0) {
        return {};
    }
    return folder;
}

// A small, full temporary folder of the child's own, where the working copy is made: the save's
// records then have no room to reach it.
int mount_small_temp_folder(std::string& path) {
    return own_temp_folder(path, "64k").empty() ? kSkipped : 0;
}

// Runs body in a child process (its mounts its own); the child's answer, or -1.
template <class Body> int in_child(Body body) {
    const pid_t child = fork();
    if (child == 0) {
        _exit(body());
    }
    return exit_code_of(child);
}

// Whether a child's case could not run here (no mounts); under CI, where every case must run,
// that fails the test.
bool cannot_run(int code) {
    if (code != kSkipped) {
        return false;
    }
    EXPECT_FALSE(must_run_everything()) << "no mounts here";
    return true;
}

// Each refused save names its cause, and the file on disk stays as it was.
TEST_F(Store, SaveFailuresNameTheirCause) {
    std::filesystem::create_directories(dir.file("mnt_ro"));
    std::filesystem::create_directories(dir.file("mnt_full"));
    std::filesystem::create_directories(dir.file("full_temp/tmp"));
    const std::string beside_full_temp = dir.file("full_temp/P.TLM");
    ASSERT_EQ(make_saved_project(beside_full_temp), 0);
    const std::string full_temp_before = read_file_bytes(beside_full_temp);

    struct Row {
        const char* what;
        std::string path;
        std::size_t record_size;
        int (*prepare)(std::string&);
        Qx_Status expected;
    };
    const Row rows[] = {
        {"folder without write permission", "", 80,
         [](std::string& p) { return saved_for_nobody(p, true); }, Qx_Status::read_only},
        {"file without write permission", "", 80,
         [](std::string& p) { return saved_for_nobody(p, false); }, Qx_Status::read_only},
        {"read-only file system", dir.file("mnt_ro/P.TLM"), 80,
         [](std::string& p) { return mount_small_fs(p, true); }, Qx_Status::read_only},
        {"full disk", dir.file("mnt_full/P.TLM"), 60000,
         [](std::string& p) { return mount_small_fs(p, false); }, Qx_Status::disk_full},
        {"full temporary folder", beside_full_temp, 60000, mount_small_temp_folder,
         Qx_Status::disk_full},
    };
    for (const Row& row : rows) {
        const int code = save_in_child(row.path, row.record_size, row.prepare);
        if (code == kSkipped) {
            std::printf("skipped: %s (no privileges or mounts here)\n", row.what);
            continue;
        }
        EXPECT_EQ(code, status_code(row.expected)) << row.what;
    }
    EXPECT_EQ(read_file_bytes(beside_full_temp), full_temp_before);
}

// A project of records 1 to count, each record_size bytes long with the fill of its id, saved
// at path; 0, or 201 when it cannot be made.
int make_project_of(const std::string& path, std::uint32_t count, std::size_t record_size) {
    Qx_Status c = Qx_Status::no_error;
    Db_If_Bt_Win store(c);
    int h = 0;
    if (store.open_file(path, project_spec, h, db_mode_plain) != Qx_Status::no_error) {
        return 201;
    }
    for (std::uint32_t id = 1; id <= count; ++id) {
        if (store.write_record(h, record(id, record_size), id) != Qx_Status::no_error) {
            return 201;
        }
    }
    const Qx_Status saved = store.save_file_as(path, h, false, db_mode_plain);
    (void)store.close_file(h);
    return saved == Qx_Status::no_error ? 0 : 201;
}

// What a child answers when a step goes other than expected: the step's number, its code on
// stderr.
int failed_step(int step, Qx_Status code) {
    std::fprintf(stderr, "step %d answered %d\n", step, status_code(code));
    return step;
}

constexpr std::uint32_t far_records = 300;
constexpr std::size_t far_record_size = 200;

// The child of AFullDiskRefusesOneChangeAndUndoesNoEarlierOne: records far apart lie on pages
// of their own, so each change after the filling needs room of its own in the journal.
int refuse_on_a_full_temporary_folder(const std::string& path) {
    const std::string temp = own_temp_folder(path, "512k");
    if (temp.empty()) {
        return kSkipped;
    }
    Qx_Status c = Qx_Status::no_error;
    Db_If_Bt_Win store(c);
    int h = 0;
    Qx_Status code = store.open_file(path, project_spec, h, db_mode_locked);
    if (code != Qx_Status::no_error) {
        return failed_step(1, code);
    }
    const auto edited = record(10, far_record_size, 0xA1);
    if (code = store.write_record(h, edited, 10); code != Qx_Status::no_error) {
        return failed_step(2, code);
    }
    if (code = store.delete_record(h, 20); code != Qx_Status::no_error) {
        return failed_step(3, code);
    }
    const std::string filler = fill_folder(temp);
    // A replacement whose journal write finds the disk's last byte, and a delete.
    if (code = store.write_record(h, record(290, far_record_size, 0xB2), 290);
        code != Qx_Status::disk_full) {
        return failed_step(4, code);
    }
    if (code = store.delete_record(h, 150); code != Qx_Status::disk_full) {
        return failed_step(5, code);
    }
    int length = 0;
    if (store.read_record(h, 10, code, length) != edited) {
        return failed_step(6, code);
    }
    std::vector<std::uint8_t> deleted;
    if (code = store.read_record_into(h, 20, deleted); code != Qx_Status::record_not_found) {
        return failed_step(7, code);
    }
    // While the disk is full, a save answers so and keeps everything.
    if (code = store.save_file_as(path, h, false, db_mode_locked); code != Qx_Status::disk_full) {
        return failed_step(8, code);
    }
    ::unlink(filler.c_str());
    if (code = store.save_file_as(path, h, false, db_mode_locked); code != Qx_Status::no_error) {
        return failed_step(9, code);
    }
    if (code = store.close_file(h); code != Qx_Status::no_error) {
        return failed_step(10, code);
    }
    Qx_Status start_code = Qx_Status::no_error;
    Db_If_Bt_Win reopened(start_code);
    if (code = reopened.open_file(path, project_spec, h, db_mode_plain);
        code != Qx_Status::no_error) {
        return failed_step(11, code);
    }
    const bool holds_the_accepted_changes =
        reopened.read_record(h, 10, code, length) == edited &&
        reopened.read_record(h, 20, code, length).empty() &&
        reopened.read_record(h, 290, code, length) == record(290, far_record_size) &&
        reopened.read_record(h, 150, code, length) == record(150, far_record_size);
    (void)reopened.close_file(h);
    return holds_the_accepted_changes ? 0 : 12;
}

// The working copy's folder fills after the project was opened: each change refused fails
// alone, "Disk full.", every change accepted before it stays, and once room is made the save
// holds them all and the project reopens.
TEST_F(Store, AFullDiskRefusesOneChangeAndUndoesNoEarlierOne) {
    std::filesystem::create_directories(dir.file("tmp"));
    const std::string path = dir.file("P.TLM");
    ASSERT_EQ(make_project_of(path, far_records, far_record_size), 0);
    const int code = in_child([&] { return refuse_on_a_full_temporary_folder(path); });
    if (cannot_run(code)) {
        GTEST_SKIP() << "no mounts here";
    }
    EXPECT_EQ(code, 0) << "the step that went wrong";
}

// Opening a project while the temporary folder is full: the copy into the working copy finds
// no room, which is a full disk, not a damaged project.
TEST_F(Store, AnOpenWithAFullTemporaryFolderAnswersDiskFull) {
    std::filesystem::create_directories(dir.file("tmp"));
    const std::string path = dir.file("P.TLM");
    ASSERT_EQ(make_project_of(path, far_records, far_record_size), 0);
    const int code = in_child([&] {
        const std::string temp = own_temp_folder(path, "64k");
        if (temp.empty()) {
            return kSkipped;
        }
        fill_folder(temp);
        Qx_Status c = Qx_Status::no_error;
        Db_If_Bt_Win store(c);
        int h = 0;
        return status_code(store.open_file(path, project_spec, h, db_mode_locked));
    });
    if (cannot_run(code)) {
        GTEST_SKIP() << "no mounts here";
    }
    EXPECT_EQ(code, status_code(Qx_Status::disk_full));
}

constexpr int project_notes = 300;

// The child of AFullDiskRefusesADeleteAndTheSaveKeepsTheEditBeforeIt: a project of many notes
// opened, its first note deleted, the temporary folder filled, the last note's delete refused,
// the room made again and the project saved and reopened.
int delete_notes_on_a_full_temporary_folder(const std::string& path) {
    const std::string temp = own_temp_folder(path, "512k");
    if (temp.empty()) {
        return kSkipped;
    }
    std::uint32_t first = 0;
    std::uint32_t last = 0;
    {
        auto project = make_file_project();
        if (!project || project->open_file(path) != Qx_Status::no_error) {
            return failed_step(1, project ? project->status() : Qx_Status::out_of_memory);
        }
        const auto& ids = project->note_pool().ids();
        first = ids.item_at(0);
        last = ids.item_at(ids.used() - 1);
        if (Qx_Status code = project->delete_component(project->load_note(first).get());
            code != Qx_Status::no_error) {
            return failed_step(2, code);
        }
        const std::string filler = fill_folder(temp);
        Qx_Ref<Qx_Note> refused = project->load_note(last);
        if (Qx_Status code = project->delete_component(refused.get());
            code != Qx_Status::disk_full) {
            return failed_step(3, code);
        }
        if (refused->is_deleted() || !project->note_pool().contains(last)) {
            return 4;
        }
        ::unlink(filler.c_str());
        if (Qx_Status code = project->save_file(path, false); code != Qx_Status::no_error) {
            return failed_step(5, code);
        }
    }
    auto reopened = make_file_project();
    if (!reopened || reopened->open_file(path) != Qx_Status::no_error) {
        return failed_step(6, reopened ? reopened->status() : Qx_Status::out_of_memory);
    }
    const Qx_Pool& notes = reopened->note_pool();
    const bool as_edited = !notes.contains(first) && notes.contains(last) &&
                           notes.ids().used() == project_notes - 1 && reopened->load_note(last);
    return as_edited ? 0 : 7;
}

// A user's edit made before the disk filled is saved once room is made again; the delete the
// full disk refused is not, and the project reopens.
TEST_F(Store, AFullDiskRefusesADeleteAndTheSaveKeepsTheEditBeforeIt) {
    std::filesystem::create_directories(dir.file("tmp"));
    const std::string path = dir.file("P.TLM");
    {
        auto project = make_file_project();
        ASSERT_NE(project, nullptr);
        for (int i = 0; i < project_notes; ++i) {
            ASSERT_TRUE(project->create_note(("note " + std::to_string(i)).c_str()));
        }
        ASSERT_EQ(project->save_file(path, false), Qx_Status::no_error);
    }
    const int code = in_child([&] { return delete_notes_on_a_full_temporary_folder(path); });
    if (cannot_run(code)) {
        GTEST_SKIP() << "no mounts here";
    }
    EXPECT_EQ(code, 0) << "the step that went wrong";
}

// A save that fails at any of its steps leaves the named file as it was, readable, and the
// store still working; stepping the failure point on, the save finally succeeds.
TEST_F(Store, InterruptedSavesNeverHarmTheFile) {
    for (const int mode : {db_mode_plain, db_mode_locked}) {
        for (const bool backup : {false, true}) {
            int n = 1;
            for (;; ++n) {
                SCOPED_TRACE(testing::Message()
                             << "mode " << mode << " backup " << backup << " failure at " << n);
                Scratch_Dir folder;
                const std::string path = folder.file("P.TLM");
                const int h = open(path, mode);
                ASSERT_GT(h, 0);
                ASSERT_EQ(db.write_record(h, record(50, 300, 1), 50), Qx_Status::no_error);
                ASSERT_EQ(db.save_file_as(path, h, backup, mode), Qx_Status::no_error);
                ASSERT_EQ(db.write_record(h, record(50, 300, 2), 50), Qx_Status::no_error);

                fault_point::fail_at(n);
                const Qx_Status code = db.save_file_as(path, h, backup, mode);
                const bool fired = !fault_point::armed();
                fault_point::fail_at(0);
                // The file is whole: the old version, or the new one when only the reopen of
                // the working copy after the copy failed.
                Qx_Status read_code = Qx_Status::no_error;
                const auto on_disk = read_from_file(path, 50, read_code);
                EXPECT_EQ(read_code, Qx_Status::no_error);
                if (code == Qx_Status::no_error) {
                    EXPECT_EQ(on_disk, record(50, 300, 2));
                } else {
                    EXPECT_TRUE(on_disk == record(50, 300, 1) || on_disk == record(50, 300, 2));
                }
                // Whatever happened, the work is still in the working copy and a retry saves it.
                Qx_Status own_code = Qx_Status::no_error;
                EXPECT_EQ(read(h, 50, own_code), record(50, 300, 2));
                EXPECT_EQ(db.save_file_as(path, h, backup, mode), Qx_Status::no_error);
                EXPECT_EQ(read_from_file(path, 50, read_code), record(50, 300, 2));
                EXPECT_EQ(db.close_file(h), Qx_Status::no_error);
                if (!fired) {
                    EXPECT_EQ(code, Qx_Status::no_error);
                    break;
                }
            }
            EXPECT_GT(n, 3);
        }
    }
}

TEST_F(Store, FailedOpensLeaveNoWorkingFiles) {
    const std::string path = dir.file("P.TLM");
    const int h = open(path);
    ASSERT_GT(h, 0);
    ASSERT_EQ(db.write_record(h, record(60, 100), 60), Qx_Status::no_error);
    ASSERT_EQ(db.save_file_as(path, h, false, 0), Qx_Status::no_error);
    ASSERT_EQ(db.close_file(h), Qx_Status::no_error);
    const std::string before = read_file_bytes(path);
    for (int n = 1;; ++n) {
        SCOPED_TRACE(n);
        fault_point::fail_at(n);
        int handle = 0;
        const Qx_Status code = db.open_file(path, project_spec, handle, db_mode_locked);
        const bool fired = !fault_point::armed();
        fault_point::fail_at(0);
        EXPECT_EQ(read_file_bytes(path), before);
        if (code == Qx_Status::no_error) {
            ASSERT_EQ(db.close_file(handle), Qx_Status::no_error);
            if (!fired) {
                break;
            }
            continue;
        }
        EXPECT_EQ(db.block_count(), 0);
    }
}

} // namespace
