// Two running copies of the program on one project file, and the work a killed copy leaves.
// Each copy is a process of its own, as the locks between copies are the system's.
#include "model/Db_If_Bt_Win.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Left_Work.h"
#include "model/Qx_Status.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const Db_File_Spec project_spec{63, 1};
constexpr std::uint32_t kKey = 50;

std::vector<std::uint8_t> record(std::uint8_t fill) {
    std::vector<std::uint8_t> r(300, fill);
    std::memcpy(r.data(), &kKey, 4);
    return r;
}

// The fill byte of the record at the project at path as a store of its own reads it; -1 when
// the file does not open or holds no such record.
int version_of(const std::string& path) {
    Qx_Status start = Qx_Status::no_error;
    Db_If_Bt_Win store(start);
    int handle = 0;
    if (store.open_file(path, project_spec, handle, db_mode_plain) != Qx_Status::no_error) {
        return -1;
    }
    Qx_Status code = Qx_Status::no_error;
    int length = 0;
    const auto bytes = store.read_record(handle, kKey, code, length);
    (void)store.close_file(handle);
    return code == Qx_Status::no_error && bytes.size() == 300 ? bytes[299] : -1;
}

// One copy of the program in a child process, steered one step at a time through pipes.
class Other_Copy {
public:
    // The child opens path in a store of its own and writes version fill (nothing for 0); then
    // waits.
    Other_Copy(const std::string& path, std::uint8_t fill) {
        int to[2];
        int from[2];
        if (pipe(to) != 0 || pipe(from) != 0) {
            return;
        }
        pid_ = fork();
        if (pid_ == 0) {
            close(to[1]);
            close(from[0]);
            run_child(path, fill, to[0], from[1]);
        }
        close(to[0]);
        close(from[1]);
        to_ = to[1];
        from_ = from[0];
    }
    Other_Copy(const Other_Copy&) = delete;
    Other_Copy& operator=(const Other_Copy&) = delete;
    ~Other_Copy() {
        if (to_ >= 0) {
            close(to_);
        }
        if (from_ >= 0) {
            close(from_);
        }
        finish();
    }

    // The child's answer to its last step: 'k' done, 'f' failed.
    char answer() {
        char c = 0;
        return read(from_, &c, 1) == 1 ? c : 'x';
    }
    // 's': save and close the project, then end; 'q': keep its changes in the working copy
    // and be killed.
    void order(char step) { (void)!write(to_, &step, 1); }
    int finish() {
        int wstatus = 0;
        if (pid_ > 0 && waitpid(pid_, &wstatus, 0) == pid_) {
            pid_ = 0;
            return wstatus;
        }
        return -1;
    }

private:
    [[noreturn]] static void run_child(const std::string& path, std::uint8_t fill, int in,
                                       int out) {
        Qx_Status start = Qx_Status::no_error;
        Db_If_Bt_Win store(start);
        int h = 0;
        const bool opened =
            store.open_file(path, project_spec, h, db_mode_locked) == Qx_Status::no_error &&
            (fill == 0 || store.write_record(h, record(fill), kKey) == Qx_Status::no_error);
        const char ready = opened ? 'k' : 'f';
        (void)!write(out, &ready, 1);
        char step = 0;
        if (read(in, &step, 1) == 1 && step == 's') {
            const bool saved =
                store.save_file_as(path, h, true, db_mode_locked) == Qx_Status::no_error &&
                store.close_file(h) == Qx_Status::no_error;
            const char done = saved ? 'k' : 'f';
            (void)!write(out, &done, 1);
            _exit(0);
        }
        if (step == 'q' && store.keep_changes(h) == Qx_Status::no_error) {
            raise(SIGKILL);
        }
        _exit(1);
    }

    pid_t pid_ = -1;
    int to_ = -1;
    int from_ = -1;
};

class Copies : public testing::Test {
protected:
    void SetUp() override { fs::create_directories(temp); }

    Scratch_Dir dir;
    const std::string temp = dir.file("tmp");
    Scoped_Env env{"TMPDIR", temp};
    const std::string path = dir.file("P.TLM");
};

// Open, open, save and quit the first, save the second: the second copy is told that the
// file is open elsewhere, is refused while the first holds it, and then is asked before it
// replaces the first's saved work; only when the user says so does it overwrite.
TEST_F(Copies, TheSecondCopyNeverSavesOverTheFirstsWorkUnasked) {
    Qx_Status start = Qx_Status::no_error;
    {
        Db_If_Bt_Win maker(start);
        int h = 0;
        ASSERT_EQ(maker.open_file(path, project_spec, h, db_mode_locked), Qx_Status::no_error);
        ASSERT_EQ(maker.write_record(h, record(1), kKey), Qx_Status::no_error);
        ASSERT_EQ(maker.save_file_as(path, h, false, db_mode_locked), Qx_Status::no_error);
        EXPECT_FALSE(maker.open_elsewhere(h));
    }
    Other_Copy first(path, 7);
    ASSERT_EQ(first.answer(), 'k');

    Db_If_Bt_Win second(start);
    int h = 0;
    ASSERT_EQ(second.open_file(path, project_spec, h, db_mode_locked), Qx_Status::no_error);
    EXPECT_TRUE(second.open_elsewhere(h));
    ASSERT_EQ(second.write_record(h, record(9), kKey), Qx_Status::no_error);
    EXPECT_EQ(second.save_file_as(path, h, true, db_mode_locked), Qx_Status::database_locked);
    EXPECT_EQ(version_of(path), 1);

    first.order('s');
    ASSERT_EQ(first.answer(), 'k');
    ASSERT_EQ(first.finish(), 0);
    EXPECT_EQ(version_of(path), 7);

    // Asked (changed_since_opened), and nothing changes until the user answers.
    EXPECT_EQ(second.save_file_as(path, h, true, db_mode_locked), Qx_Status::changed_since_opened);
    EXPECT_EQ(second.save_file_as(path, h, true, db_mode_locked), Qx_Status::changed_since_opened);
    EXPECT_EQ(version_of(path), 7);
    // Overwritten once the user says so, the first's work kept in the backup.
    second.allow_replacing_changed(h);
    EXPECT_EQ(second.save_file_as(path, h, true, db_mode_locked), Qx_Status::no_error);
    EXPECT_EQ(version_of(path), 9);
    EXPECT_EQ(version_of(dir.file("P.BAK")), 7);
    EXPECT_FALSE(second.open_elsewhere(h));
    // Its own save is what it knows now; a file rewritten with the same bytes is no change.
    EXPECT_EQ(second.save_file_as(path, h, false, db_mode_locked), Qx_Status::no_error);
    const std::string bytes = read_file_bytes(path);
    ASSERT_TRUE(write_file_bytes(path, bytes));
    fs::last_write_time(path, fs::file_time_type::clock::now() + std::chrono::seconds(5));
    EXPECT_EQ(second.save_file_as(path, h, false, db_mode_locked), Qx_Status::no_error);
    (void)second.close_file(h);
}

// A copy killed after an edit leaves its working copy with that edit: the next start offers it
// (naming the project), keeps it until the user declines, and only then removes it. A killed
// copy without an unsaved edit leaves nothing to offer, and its working copy goes.
TEST_F(Copies, AKilledCopysUnsavedWorkIsOfferedNotDeleted) {
    {
        Qx_Status start = Qx_Status::no_error;
        Db_If_Bt_Win maker(start);
        int h = 0;
        ASSERT_EQ(maker.open_file(path, project_spec, h, db_mode_locked), Qx_Status::no_error);
        ASSERT_EQ(maker.write_record(h, record(1), kKey), Qx_Status::no_error);
        ASSERT_EQ(maker.save_file_as(path, h, false, db_mode_locked), Qx_Status::no_error);
    }
    const std::string unedited = dir.file("U.TLM");
    fs::copy_file(path, unedited);
    {
        Other_Copy killed(unedited, 0);
        ASSERT_EQ(killed.answer(), 'k');
        killed.order('q');
        const int wstatus = killed.finish();
        ASSERT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGKILL);
    }
    {
        Other_Copy killed(path, 5);
        ASSERT_EQ(killed.answer(), 'k');
        killed.order('q');
        const int wstatus = killed.finish();
        ASSERT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGKILL);
    }
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(temp)) {
        if (entry.is_regular_file()) {
            fs::last_write_time(entry.path(), hour_ago);
        }
    }

    for (int start = 0; start < 2; ++start) {
        const std::vector<Qx_Left_Work> left = sweep_at_start();
        ASSERT_EQ(left.size(), 1U) << "start " << start;
        EXPECT_EQ(left[0].copied_from, path);
        EXPECT_FALSE(left[0].untitled);
        EXPECT_GT(left[0].changed, 0);
        ASSERT_TRUE(fs::exists(left[0].working_copy));
        EXPECT_EQ(version_of(left[0].working_copy), 5);
    }
    EXPECT_EQ(version_of(path), 1);
    const std::vector<Qx_Left_Work> left = sweep_at_start();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_TRUE(remove_left_work(left[0]));
    EXPECT_FALSE(fs::exists(left[0].working_copy));
    EXPECT_TRUE(sweep_at_start().empty());
    for (const auto& entry : fs::directory_iterator(temp)) {
        EXPECT_TRUE(entry.path().filename().string().starts_with(".kalvex-made-files-"))
            << entry.path();
    }
    EXPECT_EQ(version_of(path), 1);
    EXPECT_EQ(version_of(unedited), 1);
}

} // namespace
