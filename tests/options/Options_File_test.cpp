#include "options/Options_File.h"

#include "model/Qx_Status.h"
#include "options/UI3_Desktop_Options.h"
#include "tests/options/Option_Test_Support.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

class Options_File : public testing::Test {
protected:
    Scratch_Dir dir;
    std::string path = dir.file("KALVEX.OPT");

    // A saved file from a desktop record whose every stream differs from the defaults.
    void save_changed() {
        UI3_Desktop_Options desktop;
        desktop.reserved_flag = true;
        desktop.projects[0].path = "/models/a.TLM";
        desktop.user_options().auto_save = true;
        desktop.user_options().auto_save_interval = 600;
        ASSERT_EQ(save_options_file(desktop, path), qx_status::no_error);
    }
    std::map<std::string, std::vector<std::uint8_t>> saved_streams() {
        std::map<std::string, std::vector<std::uint8_t>> streams;
        for (const std::string& name : streams_seen_by_gsf(path)) {
            if (name != "Db_If_OLE Internal0") {
                streams[name] = stream_bytes(path, name);
            }
        }
        return streams;
    }
};

TEST_F(Options_File, MissingOrEmptyFileLoadsNothing) {
    UI3_Desktop_Options desktop;
    desktop.user_options().auto_save = true;
    desktop.user_options().auto_save_interval = 900;
    EXPECT_EQ(load_options_file(desktop, path), qx_status::not_project_file);
    EXPECT_FALSE(std::filesystem::exists(path)); // loading never creates the file
    ASSERT_TRUE(write_file_bytes(path, ""));
    EXPECT_EQ(load_program_options(desktop, path), qx_status::not_project_file);
    EXPECT_FALSE(desktop.user_options().auto_save);
    EXPECT_EQ(desktop.user_options().auto_save_interval, 300);
}

TEST_F(Options_File, SaveThenLoadGivesTheRecordsBack) {
    const std::string nested = dir.file("config/kalvex/KALVEX.OPT");
    UI3_Desktop_Options saved;
    saved.projects[1].path = "/models/b.TLM";
    ASSERT_TRUE(saved.projects[1].add_window(3, 42, false));
    saved.user_options().prompt_for_name = false;
    ASSERT_EQ(save_options_file(saved, nested), qx_status::no_error);

    UI3_Desktop_Options loaded;
    ASSERT_EQ(load_options_file(loaded, nested), qx_status::no_error);
    EXPECT_EQ(loaded.make_block(), saved.make_block());
    EXPECT_EQ(loaded.user_options().make_block(), saved.user_options().make_block());
}

TEST_F(Options_File, SecondReaderListsEveryStream) {
    save_changed();
    std::vector<std::string> names = streams_seen_by_gsf(path);
    std::sort(names.begin(), names.end());
    const std::vector<std::string> expected = {"Db_If_OLE Internal0", "UI3_Desktop_Options",
                                               "UI3_User_Options"};
    EXPECT_EQ(names, expected);
}

TEST_F(Options_File, WrongVersionLoadsNothingAtAll) {
    save_changed();
    auto streams = saved_streams();
    put_le32(streams["UI3_Desktop_Options"], 0, 3);
    std::filesystem::remove(path);
    write_streams(path, streams);

    UI3_Desktop_Options desktop;
    EXPECT_EQ(load_program_options(desktop, path), qx_status::wrong_version);
    EXPECT_EQ(desktop.make_block(), UI3_Desktop_Options().make_block());
    EXPECT_EQ(desktop.user_options().make_block(), UI3_User_Options().make_block());
}

TEST_F(Options_File, MissingUserStreamAnswersThree) {
    save_changed();
    auto streams = saved_streams();
    streams.erase("UI3_User_Options");
    std::filesystem::remove(path);
    write_streams(path, streams);

    UI3_Desktop_Options desktop;
    desktop.user_options().auto_save = true;
    EXPECT_EQ(load_program_options(desktop, path), qx_status::file_not_found);
    EXPECT_EQ(desktop.projects[0].path, "/models/a.TLM");
    EXPECT_FALSE(desktop.user_options().auto_save);
}

TEST_F(Options_File, TruncatedStreamsKeepTheDefaults) {
    save_changed();
    struct Case {
        const char* stream;
        int status;
    };
    for (const Case c : {Case{"UI3_Desktop_Options", qx_status::record_mismatch},
                         Case{"UI3_User_Options", qx_status::record_mismatch}}) {
        SCOPED_TRACE(c.stream);
        auto streams = saved_streams();
        streams[c.stream].resize(streams[c.stream].size() / 2);
        std::filesystem::remove(path);
        write_streams(path, streams);
        UI3_Desktop_Options desktop;
        EXPECT_EQ(load_options_file(desktop, path), c.status);
        EXPECT_EQ(desktop.user_options().make_block(), UI3_User_Options().make_block());
    }
}

TEST_F(Options_File, ForeignFileIsNeitherReadNorOverwritten) {
    const std::string foreign = "these are not options";
    ASSERT_TRUE(write_file_bytes(path, foreign));
    UI3_Desktop_Options desktop;
    EXPECT_EQ(load_options_file(desktop, path), qx_status::not_project_file);
    EXPECT_EQ(save_options_file(desktop, path), qx_status::not_project_file);
    EXPECT_EQ(read_file_bytes(path), foreign);
}

TEST_F(Options_File, PathFollowsTheConfigFolder) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    const std::string kept = old != nullptr ? old : "";
    setenv("XDG_CONFIG_HOME", dir.path().c_str(), 1);
    EXPECT_EQ(options_file_path(), dir.path() + "/kalvex/KALVEX.OPT");
    setenv("XDG_CONFIG_HOME", "relative", 1);
    const char* home = std::getenv("HOME");
    EXPECT_EQ(options_file_path(),
              std::string(home != nullptr ? home : "") + "/.config/kalvex/KALVEX.OPT");
    if (old != nullptr) {
        setenv("XDG_CONFIG_HOME", kept.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}

TEST(Program_Options, UserOptionsAnswerWithOrWithoutAFrame) {
    UI3_User_Options& fallback = user_options();
    EXPECT_EQ(&fallback, &desktop_options().user_options());
    UI3_Desktop_Options frame_record;
    publish_desktop_options(&frame_record);
    EXPECT_EQ(&user_options(), &frame_record.user_options());
    publish_desktop_options(nullptr);
    EXPECT_EQ(&user_options(), &fallback);
}

TEST(Recent_Projects, FrameHandOffKeepsUnfilledEntries) {
    UI3_Desktop_Options desktop;
    for (int i = 0; i < UI_Desktop_Options::project_count; ++i) {
        desktop.projects[i].path = "/old/" + std::to_string(i);
    }
    std::vector<UI_Project_Info> recent(2);
    recent[0].path = "/new/0";
    recent[1].path = "/new/1";
    desktop.store_recent_projects(recent);
    const std::vector<std::string> expected = {"/new/0", "/new/1", "/old/2", "/old/3", "/old/4"};
    for (int i = 0; i < UI_Desktop_Options::project_count; ++i) {
        EXPECT_EQ(desktop.projects[i].path, expected[i]);
    }
}

TEST(Recent_Projects, LayoutTakesTenWindowsAndReopensLastFirst) {
    UI_Project_Info entry;
    entry.windows[4].window_kind = 9; // left from an earlier layout
    entry.begin_layout("/models/a.TLM");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(entry.add_window(i, 100 + i, i == 10));
    }
    EXPECT_FALSE(entry.add_window(11, 111, true));
    entry.windows[2].window_kind = 0;
    const std::vector<const UI_Window_Record*> order = entry.reopen_order();
    ASSERT_EQ(order.size(), 9U);
    EXPECT_EQ(order.front()->component_id, 110);
    EXPECT_TRUE(order.front()->maximised);
    EXPECT_EQ(order.back()->component_id, 101);
    EXPECT_FALSE(order.back()->maximised);
    EXPECT_EQ(entry.path, "/models/a.TLM");
}

} // namespace
