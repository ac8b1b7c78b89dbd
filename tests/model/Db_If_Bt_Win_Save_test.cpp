// Saving a project file where the file system is not plain: links, pipes, killed saves, the
// leftovers they leave; two running copies of the program on one project file, and the work a
// killed copy leaves. A copy is a process of its own, as the locks between copies are the
// system's.
#include "model/Db_If_Bt_Win.h"

#include "model/Qx_File_Helpers.h"
#include "model/Qx_Left_Work.h"
#include "model/Qx_Status.h"
#include "platform/common/Fault_Point.h"
#include "platform/common/Made_Files.h"
#include "platform/common/Staged_File.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

const Db_File_Spec project_spec{63, 1};

std::vector<std::uint8_t> record(std::uint32_t id, std::uint8_t fill) {
    std::vector<std::uint8_t> r(300, fill);
    std::memcpy(r.data(), &id, 4);
    return r;
}

// The fill byte of record 50 of the project at path as a store of its own reads it; -1 when the
// file does not open or holds no such record.
int version_of(const std::string& path) {
    Qx_Status start = Qx_Status::no_error;
    Db_If_Bt_Win store(start);
    int handle = 0;
    if (store.open_file(path, project_spec, handle, db_mode_plain) != Qx_Status::no_error) {
        return -1;
    }
    Qx_Status code = Qx_Status::no_error;
    int length = 0;
    const auto bytes = store.read_record(handle, 50, code, length);
    (void)store.close_file(handle);
    return code == Qx_Status::no_error && bytes.size() == 300 ? bytes[299] : -1;
}

// Saves version fill of record 50 over path (opening it first; made when missing).
Qx_Status save_version(const std::string& path, std::uint8_t fill, bool backup) {
    Qx_Status start = Qx_Status::no_error;
    Db_If_Bt_Win store(start);
    int h = 0;
    Qx_Status code = store.open_file(path, project_spec, h, db_mode_locked);
    if (code == Qx_Status::no_error) {
        code = store.write_record(h, record(50, fill), 50);
    }
    if (code == Qx_Status::no_error) {
        code = store.save_file_as(path, h, backup, db_mode_locked);
    }
    (void)store.close_file(h);
    return code;
}

// Dates every file in folder an hour back: a sweep takes only files untouched for a while.
void age_files(const std::string& folder) {
    const auto hour_ago = fs::file_time_type::clock::now() - std::chrono::hours(1);
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file() && !entry.is_symlink()) {
            fs::last_write_time(entry.path(), hour_ago);
        }
    }
}

// The names in folder, but for the program's record of the files it made (in the temporary
// folder).
std::set<std::string> names_in(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (!name.starts_with(".kalvex-made-files-")) {
            names.insert(name);
        }
    }
    return names;
}

class Save : public testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(temp);
        env.set(temp);
    }

    Scratch_Dir dir;
    const std::string temp = dir.file("tmp");
    Scoped_Env env{"TMPDIR", dir.path()};
};

// A project reached through a link is saved into the file the link names; the link stays, and
// the backup and the save's copy go beside the file saved.
TEST_F(Save, FollowsALinkToTheFileItNames) {
    fs::create_directories(dir.file("real"));
    fs::create_directories(dir.file("links"));
    const std::string real = dir.file("real/P.TLM");
    ASSERT_EQ(save_version(real, 1, false), Qx_Status::no_error);
    for (const char* link_text : {"../real/P.TLM", "absolute"}) {
        SCOPED_TRACE(link_text);
        const std::string link = dir.file("links/L.TLM");
        fs::remove(link);
        fs::create_symlink(std::strcmp(link_text, "absolute") == 0 ? real : link_text, link);
        const int before = version_of(real);
        ASSERT_EQ(save_version(link, static_cast<std::uint8_t>(before + 1), true),
                  Qx_Status::no_error);
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(version_of(real), before + 1);
        EXPECT_EQ(version_of(dir.file("real/P.BAK")), before);
        EXPECT_EQ(names_in(dir.file("links")), std::set<std::string>{"L.TLM"});
        EXPECT_EQ(names_in(dir.file("real")), (std::set<std::string>{"P.BAK", "P.TLM"}));
    }
}

// A name that holds neither a regular file nor nothing is not saved over: "Database locked.",
// and what is there stays, links included.
TEST_F(Save, RefusesTargetsThatAreNotFiles) {
    const std::string fifo = dir.file("pipe.TLM");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directories(dir.file("folder.TLM"));
    fs::create_symlink(fifo, dir.file("to_pipe.TLM"));
    fs::create_symlink("/dev/null", dir.file("to_null.TLM"));
    const std::string project = dir.file("P.TLM");
    ASSERT_EQ(save_version(project, 1, false), Qx_Status::no_error);

    Qx_Status start = Qx_Status::no_error;
    Db_If_Bt_Win store(start);
    int h = 0;
    ASSERT_EQ(store.open_file(project, project_spec, h, db_mode_locked), Qx_Status::no_error);
    for (const char* name : {"pipe.TLM", "folder.TLM", "to_pipe.TLM", "to_null.TLM"}) {
        SCOPED_TRACE(name);
        for (const bool backup : {false, true}) {
            EXPECT_EQ(store.save_file_as(dir.file(name), h, backup, db_mode_locked),
                      Qx_Status::database_locked);
        }
    }
    (void)store.close_file(h);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir.file("folder.TLM")));
    EXPECT_TRUE(fs::is_empty(dir.file("folder.TLM")));
    EXPECT_EQ(fs::read_symlink(dir.file("to_pipe.TLM")), fifo);
    EXPECT_EQ(fs::read_symlink(dir.file("to_null.TLM")), "/dev/null");
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    EXPECT_EQ(names_in(dir.path()), (std::set<std::string>{"P.TLM", "folder.TLM", "pipe.TLM", "tmp",
                                                           "to_null.TLM", "to_pipe.TLM"}));
}

constexpr int kKilled = 99;

// What a killed child was doing: opening the project (making its working copy), saving it
// with a backup, or keeping an edit in its working copy.
enum class Job { open, save, keep };

// A child process does job on the project at path (holding version 1, a backup of version 0),
// its edit being version 2, and is killed at its step-th file operation; answers the child's
// exit code (0: it finished).
int killed_at(const std::string& path, Job job, int step) {
    const pid_t child = fork();
    if (child == 0) {
        fault_point::on_fire() = [] { _exit(kKilled); };
        Qx_Status start = Qx_Status::no_error;
        Db_If_Bt_Win store(start);
        int h = 0;
        if (job == Job::open) {
            fault_point::fail_at(step);
        }
        if (store.open_file(path, project_spec, h, db_mode_locked) != Qx_Status::no_error ||
            store.write_record(h, record(50, 2), 50) != Qx_Status::no_error) {
            _exit(200);
        }
        if (job != Job::open) {
            fault_point::fail_at(step);
        }
        const Qx_Status done = job == Job::save ? store.save_file_as(path, h, true, db_mode_locked)
                               : job == Job::keep ? store.keep_changes(h)
                                                  : Qx_Status::no_error;
        // Not killed: the job ran out of file operations before the step came.
        _exit(done == Qx_Status::no_error ? 0 : 201);
    }
    int wstatus = 0;
    if (waitpid(child, &wstatus, 0) != child || !WIFEXITED(wstatus)) {
        return -1;
    }
    return WEXITSTATUS(wstatus);
}

// The program's files in folder that the record of made files does not name (a record
// manager's companion goes with the file it belongs to): what no sweep would ever remove.
std::set<std::string> unrecorded(const std::string& folder, const std::set<std::string>& others) {
    std::set<std::string> recorded;
    for (const made_files::Entry& entry : made_files::entries()) {
        recorded.insert(fs::path(entry.path).filename());
        recorded.insert(fs::path(entry.path).filename().string() + "-journal");
    }
    std::set<std::string> left;
    for (const std::string& name : names_in(folder)) {
        if (!others.contains(name) && !recorded.contains(name)) {
            left.insert(name);
        }
    }
    return left;
}

// Whatever moment an open, a save with a backup or a keep of the working copy is killed at, the
// project's name holds the old or the new project, every file the killed copy made is named in
// the record of made files, and the next save into that folder and the next start leave
// nothing of it behind; the user's own files of the program's names stay.
TEST_F(Save, AKilledCopyLeavesOnlyRecordedFilesAndNeverLosesTheProject) {
    const std::set<std::string> users{"Qx_0.TMP", "Qx_2.TMP", "Qx_Ab12cZ.tmp"};
    for (const Job job : {Job::open, Job::save, Job::keep}) {
        int step = 1;
        for (;; ++step) {
            SCOPED_TRACE(testing::Message()
                         << "job " << static_cast<int>(job) << ", killed at step " << step);
            const std::string folder = dir.file("run" + std::to_string(static_cast<int>(job)) +
                                                "_" + std::to_string(step));
            fs::create_directories(folder);
            const std::string path = folder + "/P.TLM";
            ASSERT_EQ(save_version(path, 0, false), Qx_Status::no_error);
            ASSERT_EQ(save_version(path, 1, true), Qx_Status::no_error);
            for (const std::string& name : users) {
                ASSERT_TRUE(write_file_bytes(folder + "/" + name, "mine\n"));
                ASSERT_TRUE(write_file_bytes(temp + "/" + name, "mine\n"));
            }
            const int exit_code = killed_at(path, job, step);
            ASSERT_TRUE(exit_code == 0 || exit_code == kKilled) << exit_code;

            std::set<std::string> project_files = users;
            project_files.insert({"P.TLM", "P.BAK"});
            EXPECT_EQ(unrecorded(folder, project_files), std::set<std::string>{});
            EXPECT_EQ(unrecorded(temp, users), std::set<std::string>{});
            const int saved = version_of(path);
            EXPECT_TRUE(saved == 1 || saved == 2) << saved;
            const int backup = version_of(folder + "/P.BAK");
            EXPECT_TRUE(backup == 0 || backup == 1) << backup;

            age_files(folder);
            age_files(temp);
            ASSERT_EQ(save_version(path, 3, true), Qx_Status::no_error);
            EXPECT_EQ(version_of(path), 3);
            for (const Qx_Left_Work& work : sweep_at_start()) {
                EXPECT_EQ(work.copied_from, path);
                EXPECT_TRUE(remove_left_work(work));
            }
            EXPECT_EQ(names_in(folder), project_files);
            EXPECT_EQ(names_in(temp), users);
            for (const std::string& name : users) {
                EXPECT_EQ(read_file_bytes(folder + "/" + name), "mine\n") << name;
                fs::remove(temp + "/" + name);
            }
            if (exit_code == 0) {
                break;
            }
        }
        // The keep is one commit; an open and a save are many steps.
        EXPECT_GT(step, job == Job::keep ? 1 : 10);
        std::printf("job %d: %d file operations\n", static_cast<int>(job), step - 1);
    }
}

// What a child process makes as a running copy of the program would: a save's copy beside the
// project, a working copy of it and an export's staged file, held until the child ends (it is
// killed, as it were: nothing of its own is removed). Answers the three names as the child
// wrote them, once they are made; the child ends when to_child is closed.
std::vector<std::string> run_other_copy(const std::string& folder, const std::string& project,
                                        int to_child[2], pid_t& child) {
    int from_child[2];
    if (pipe(to_child) != 0 || pipe(from_child) != 0) {
        return {};
    }
    child = fork();
    if (child == 0) {
        close(to_child[1]);
        close(from_child[0]);
        const std::string copy = make_save_copy_name(folder + "/");
        const std::string working = make_temp_file_name(project);
        auto staged = Staged_File::create(folder + "/x.txt");
        const bool made = !copy.empty() && !working.empty() && staged != nullptr &&
                          copy_file(copy, project) == 0 && copy_file(working, project) == 0 &&
                          staged->write("half an export");
        const std::string names =
            made ? copy + "\n" + working + "\n" + staged->path() + "\n" : std::string("\n");
        if (write(from_child[1], names.data(), names.size()) !=
            static_cast<ssize_t>(names.size())) {
            _exit(1);
        }
        char done = 0;
        (void)read(to_child[0], &done, 1);
        _exit(0);
    }
    close(to_child[0]);
    close(from_child[1]);
    std::string text(4096, '\0');
    const ssize_t got = read(from_child[0], text.data(), text.size());
    close(from_child[0]);
    text.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    std::vector<std::string> names;
    for (std::size_t at = 0, end = text.find('\n'); end != std::string::npos;
         at = end + 1, end = text.find('\n', at)) {
        if (end > at) {
            names.push_back(fs::path(text.substr(at, end - at)).filename());
        }
    }
    return names;
}

// Only files this program made go, and only once no running copy holds them: at the next save
// or staged write into their folder (save copies, staged files) and at the next start (working
// copies). A user's file stays whatever its name and content, a project copied to a name like
// the program's own included.
TEST_F(Save, LeftoversGoButOthersFilesStay) {
    const std::string path = dir.file("P.TLM");
    ASSERT_EQ(save_version(path, 1, false), Qx_Status::no_error);
    struct User_File {
        const char* name;
        std::string bytes;
    };
    const std::string project = read_file_bytes(path);
    const std::vector<User_File> users_files{
        {"Qx_abc.TMP", project},
        {"Qx_0.TMP", project},
        {"Qx_a.TMP", project},
        {"Qx_1.TMP", ""},
        {"Qx_2.TMP", project.substr(0, 40)},
        {"Qx_3.TMP", "notes of my own\n"},
        {"Qx_4.TMP", std::string(100, '\0')},
        {"Qx_0.TMP.keep", project},
        {"Qx_0.TMP-journal", "my own\n"},
        {"Qx_G.TMP", project},
        {".x.txt.abcdefgh.tmp", "a draft of my own\n"},
        {"tmp/Qx_Ab12cZ.tmp", project},
        {"tmp/Qx_zz99yy.tmp", "someone else's\n"},
    };
    std::set<std::string> kept{"P.TLM", "tmp", "Qx_5.TMP"};
    std::set<std::string> kept_in_temp;
    for (const User_File& file : users_files) {
        ASSERT_TRUE(write_file_bytes(dir.file(file.name), file.bytes)) << file.name;
        const std::string name = file.name;
        (name.starts_with("tmp/") ? kept_in_temp : kept).insert(fs::path(name).filename());
    }
    fs::create_symlink(path, dir.file("Qx_5.TMP"));

    int to_child[2];
    pid_t child = 0;
    const std::vector<std::string> held = run_other_copy(dir.path(), path, to_child, child);
    ASSERT_EQ(held.size(), 3U);

    // The other copy still runs: nothing of its goes, however old.
    age_files(dir.path());
    age_files(temp);
    ASSERT_EQ(save_version(path, 2, true), Qx_Status::no_error);
    ASSERT_EQ(write_file_replacing(dir.file("x.txt"), "an export\n"), 0);
    EXPECT_TRUE(sweep_at_start().empty());
    std::set<std::string> expected = kept;
    expected.insert({"P.BAK", "x.txt", held[0], held[2]});
    EXPECT_EQ(names_in(dir.path()), expected);
    std::set<std::string> expected_in_temp = kept_in_temp;
    expected_in_temp.insert(held[1]);
    EXPECT_EQ(names_in(temp), expected_in_temp);

    // Once it is gone, a fresh leftover still stays a while (its maker may only be slow)...
    close(to_child[1]);
    int wstatus = 0;
    ASSERT_EQ(waitpid(child, &wstatus, 0), child);
    for (const std::string& name : {held[0], held[2]}) {
        fs::last_write_time(dir.file(name), fs::file_time_type::clock::now());
    }
    ASSERT_EQ(write_file_replacing(dir.file("x.txt"), "an export again\n"), 0);
    EXPECT_EQ(names_in(dir.path()), expected);

    // ...and a minute on, the next write into the folder and the next start take its files.
    age_files(dir.path());
    age_files(temp);
    ASSERT_EQ(write_file_replacing(dir.file("x.txt"), "a third export\n"), 0);
    expected.erase(held[0]);
    expected.erase(held[2]);
    EXPECT_EQ(names_in(dir.path()), expected);
    // Its working copy holds version 1, the project version 2 by now: offered, then declined.
    const std::vector<Qx_Left_Work> left = sweep_at_start();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(fs::path(left[0].working_copy).filename(), held[1]);
    EXPECT_TRUE(remove_left_work(left[0]));
    EXPECT_EQ(names_in(temp), kept_in_temp);
    for (const User_File& file : users_files) {
        EXPECT_EQ(read_file_bytes(dir.file(file.name)), file.bytes) << file.name;
    }
    EXPECT_EQ(version_of(path), 2);
}

constexpr std::uint32_t kKey = 50;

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
            (fill == 0 || store.write_record(h, record(kKey, fill), kKey) == Qx_Status::no_error);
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
        ASSERT_EQ(maker.write_record(h, record(kKey, 1), kKey), Qx_Status::no_error);
        ASSERT_EQ(maker.save_file_as(path, h, false, db_mode_locked), Qx_Status::no_error);
        EXPECT_FALSE(maker.open_elsewhere(h));
    }
    Other_Copy first(path, 7);
    ASSERT_EQ(first.answer(), 'k');

    Db_If_Bt_Win second(start);
    int h = 0;
    ASSERT_EQ(second.open_file(path, project_spec, h, db_mode_locked), Qx_Status::no_error);
    EXPECT_TRUE(second.open_elsewhere(h));
    ASSERT_EQ(second.write_record(h, record(kKey, 9), kKey), Qx_Status::no_error);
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
        ASSERT_EQ(maker.write_record(h, record(kKey, 1), kKey), Qx_Status::no_error);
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
