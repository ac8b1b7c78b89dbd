/*
 * Exercises the options file as a whole, from a desktop record to disk and back. Several tests
 * follow one path: the fixture saves a changed desktop record, reads the streams out of the file,
 * drops or alters one, writes the file again and loads it into a new record. Results are judged by
 * comparing the blocks of sixteen records by stream name, with a changed record and an untouched
 * one as the two references. The last tests need no file: they cover which user options the
 * program answers with and how recent projects and their window layouts are kept.
 */
#include "options/Options_File.h"

#include "model/Qx_Status.h"
#include "options/UI3_Desktop_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/common/Fault_Point.h"
#include "tests/options/Option_Test_Support.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

// Every record of a desktop record by stream name, as blocks.
std::map<std::string, std::vector<std::uint8_t>> record_blocks(UI3_Desktop_Options& desktop) {
    UI3_User_Options& set = desktop.user_options();
    // The order has no effect, since the map sorts by name. A record missing from this list would
    // be compared by none of the tests that rely on record_blocks.
    const UI_Options_Base* records[] = {&desktop,
                                        &set.sim_options(),
                                        &set.cost_options(),
                                        &set.html_options(),
                                        &set.xml_options(),
                                        &set.visio_options(),
                                        &set.svg_options(),
                                        &set.print_text_options(),
                                        &set.print_options(),
                                        &set.diagram_options(),
                                        &set.matrix_options(),
                                        &set.nodelist_options(),
                                        &set.dump_options(),
                                        &set.attach_options(),
                                        &set.pool_options(),
                                        &set};
    std::map<std::string, std::vector<std::uint8_t>> blocks;
    for (const UI_Options_Base* record : records) {
        // The class name is also the stream name. Two records with the same name would share one
        // entry, and the count of 17 in SecondReaderListsEveryStream would no longer hold.
        blocks[record->class_name()] = record->make_block();
    }
    return blocks;
}

// A desktop record in which every record differs from its defaults.
void change_every_record(UI3_Desktop_Options& desktop) {
    UI3_User_Options& set = desktop.user_options();
    // Each record listed in record_blocks gets at least one change. A record left at its defaults
    // would look the same whether its stream was loaded or skipped, so the missing and truncated
    // stream tests would prove nothing about it.
    desktop.reserved_flag = true;
    desktop.projects[0].path = "/models/a.TLM";
    set.auto_save = true;
    set.auto_save_interval = 600;
    set.sim_options().witness_version = 1;
    set.cost_options().time_discrete_values = {1.5, 0.0, 2.5};
    set.html_options().start_page = "start";
    set.xml_options().file_name = "model";
    set.visio_options().save_mode = UI3_Visio_Options::do_not_save;
    set.svg_options().naming_mode = UI3_SVG_Options::name_by_prefix_and_id;
    set.print_text_options().footer_text = "p. &p";
    set.print_options().output_target = 1;
    set.diagram_options().zoom = 0.5F;
    set.matrix_options().font_size = 12;
    set.nodelist_options().sort_alphabetical = true;
    set.dump_options().rename_text = "_X";
    set.attach_options().default_directory = "/att";
    set.pool_options().filter_on = true;
}

class Options_File : public testing::Test {
protected:
    // Must stay above path, whose initialiser calls dir.file: members are built in the order they
    // are declared.
    Scratch_Dir dir;
    std::string path = dir.file("KALVEX.OPT");

    // A saved file from a desktop record whose every stream differs from the defaults.
    void save_changed() {
        change_every_record(changed);
        ASSERT_EQ(save_options_file(changed, path), Qx_Status::no_error);
    }
    // Rewrites the file with the streams given.
    void rewrite(const std::map<std::string, std::vector<std::uint8_t>>& streams) {
        // The old file goes first, so a stream left out of the map cannot survive from it.
        std::filesystem::remove(path);
        write_streams(path, streams);
    }
    UI3_Desktop_Options changed;
    // No test changes this record, so its blocks stand for the defaults.
    UI3_Desktop_Options fresh;
    std::map<std::string, std::vector<std::uint8_t>> saved_streams() {
        std::map<std::string, std::vector<std::uint8_t>> streams;
        for (const std::string& name : streams_seen_by_gsf(path)) {
            // The store's own stream is left out because write_streams supplies one itself.
            if (name != "Db_If_OLE Internal0") {
                streams[name] = stream_bytes(path, name);
            }
        }
        return streams;
    }
};

TEST_F(Options_File, MissingOrEmptyFileLoadsNothing) {
    UI3_Desktop_Options desktop;
    // Both values differ from the defaults (off and 300), so that the reset checked at the end is
    // visible.
    desktop.user_options().auto_save = true;
    desktop.user_options().auto_save_interval = 900;
    EXPECT_EQ(load_options_file(desktop, path), Qx_Status::not_project_file);
    EXPECT_FALSE(std::filesystem::exists(path)); // loading never creates the file
    ASSERT_TRUE(write_file_bytes(path, ""));
    // An empty file gets the same answer as a missing one. load_program_options also puts the user
    // options back to their defaults when the load fails: 900 becomes 300.
    EXPECT_EQ(load_program_options(desktop, path), Qx_Status::not_project_file);
    EXPECT_FALSE(desktop.user_options().auto_save);
    EXPECT_EQ(desktop.user_options().auto_save_interval, 300);
}

TEST_F(Options_File, SaveThenLoadGivesTheRecordsBack) {
    const std::string nested = dir.file("config/kalvex/KALVEX.OPT");
    UI3_Desktop_Options saved;
    saved.projects[1].path = "/models/b.TLM";
    ASSERT_TRUE(saved.projects[1].add_window(3, 42, false));
    saved.user_options().prompt_for_name = false;
    // Fills projects[0] and leaves projects[1] as set above, so two different projects go through
    // the file.
    change_every_record(saved);
    ASSERT_EQ(save_options_file(saved, nested), Qx_Status::no_error);

    UI3_Desktop_Options loaded;
    ASSERT_EQ(load_options_file(loaded, nested), Qx_Status::no_error);
    EXPECT_EQ(record_blocks(loaded), record_blocks(saved));
    // Checked on the field itself, because a value that make_block left out would be absent from
    // both sides of the comparison above.
    EXPECT_EQ(loaded.projects[1].windows[0].component_id, 42);
}

TEST_F(Options_File, SecondReaderListsEveryStream) {
    save_changed();
    std::vector<std::string> names = streams_seen_by_gsf(path);
    std::sort(names.begin(), names.end());
    std::vector<std::string> expected = {"Db_If_OLE Internal0"};
    for (const auto& [name, block] : record_blocks(fresh)) {
        expected.push_back(name);
    }
    std::sort(expected.begin(), expected.end());
    // Sixteen records and the store's own stream.
    EXPECT_EQ(expected.size(), 17U);
    EXPECT_EQ(names, expected);
}

TEST_F(Options_File, WrongVersionLoadsNothingAtAll) {
    save_changed();
    auto streams = saved_streams();
    // Overwrites the first four bytes of the desktop block, where the version is. The other
    // fifteen streams stay valid, so the comparison below shows that a wrong version here keeps
    // them from loading too.
    put_le32(streams["UI3_Desktop_Options"], 0, 3);
    rewrite(streams);

    UI3_Desktop_Options desktop;
    EXPECT_EQ(load_program_options(desktop, path), Qx_Status::wrong_version);
    EXPECT_EQ(record_blocks(desktop), record_blocks(fresh));
}

TEST_F(Options_File, MissingLeafStreamKeepsOnlyThatRecord) {
    save_changed();
    auto streams = saved_streams();
    streams.erase("UI3_Matrix_Options");
    rewrite(streams);

    UI3_Desktop_Options desktop;
    EXPECT_EQ(load_options_file(desktop, path), Qx_Status::no_error);
    auto expected = record_blocks(changed);
    // A missing leaf stream is no error: that record stays at its defaults and the other fifteen
    // come from the file.
    expected["UI3_Matrix_Options"] = fresh.user_options().matrix_options().make_block();
    EXPECT_EQ(record_blocks(desktop), expected);
}

TEST_F(Options_File, MissingUserStreamAnswersThree) {
    save_changed();
    auto streams = saved_streams();
    streams.erase("UI3_User_Options");
    rewrite(streams);

    UI3_Desktop_Options desktop;
    // The flag is on both here and in the saved file, so finding it off afterwards can only mean
    // that the record was put back to its defaults. The project path shows that the desktop stream
    // was still loaded.
    desktop.user_options().auto_save = true;
    EXPECT_EQ(load_program_options(desktop, path), Qx_Status::file_not_found);
    EXPECT_EQ(desktop.projects[0].path, "/models/a.TLM");
    EXPECT_FALSE(desktop.user_options().auto_save);
}

// Each stream cut short in turn: its record keeps its defaults and every other record loads.
// The store hands each stream over in a buffer of exactly its length, so a record reading
// past it shows under the address sanitizer.
TEST_F(Options_File, TruncatedStreamKeepsThatRecordsDefaults) {
    save_changed();
    const auto saved = saved_streams();
    for (const auto& [name, block] : saved) {
        SCOPED_TRACE(name);
        auto streams = saved;
        // One byte short is enough for the record to refuse its stream.
        streams[name].resize(block.size() - 1);
        rewrite(streams);
        UI3_Desktop_Options desktop;
        const Qx_Status code = load_options_file(desktop, path);
        auto expected = record_blocks(changed);
        // The desktop record is the exception: when its own stream is refused, none of the others
        // are loaded. A short user stream is reported as well but does not stop the rest, and a
        // short leaf stream is not reported at all.
        if (name == "UI3_Desktop_Options") {
            EXPECT_EQ(code, Qx_Status::record_mismatch);
            expected = record_blocks(fresh);
        } else {
            EXPECT_EQ(code, name == "UI3_User_Options" ? Qx_Status::record_mismatch
                                                       : Qx_Status::no_error);
            expected[name] = record_blocks(fresh)[name];
        }
        EXPECT_EQ(record_blocks(desktop), expected);
    }
}

// Failures injected at every disk operation of a save in turn: until the save succeeds, the
// file on disk is exactly the one saved before.
TEST_F(Options_File, FailedSaveLeavesThePreviousFile) {
    // A fault injected at the working copy's removal leaves that copy behind: it goes to the
    // scratch folder, not the machine's temporary folder.
    Scoped_Env temp_folder("TMPDIR", dir.path());
    save_changed();
    const std::string before = read_file_bytes(path);
    // Any value other than no_error will do; it only lets the loop start.
    Qx_Status code = Qx_Status::db_manager_error;
    int failed_saves = 0;
    // The fault moves one operation further on each pass, and the loop ends at the first save that
    // reports success. The limit of 200 keeps a save that never succeeds from running on; the
    // assertion after the loop then fails.
    for (int n = 1; n < 200 && code != Qx_Status::no_error; ++n) {
        fault_point::fail_at(n);
        code = save_options_file(fresh, path);
        // Switched off before the file is read back, so that the fault can only hit the save.
        fault_point::fail_at(0);
        if (code != Qx_Status::no_error) {
            ++failed_saves;
            ASSERT_EQ(read_file_bytes(path), before) << "failure at operation " << n;
        }
    }
    ASSERT_EQ(code, Qx_Status::no_error);
    // Without this the test would pass even if no fault ever reached the save, since the first
    // pass would succeed at once.
    EXPECT_GT(failed_saves, 2);
    UI3_Desktop_Options loaded;
    ASSERT_EQ(load_options_file(loaded, path), Qx_Status::no_error);
    EXPECT_EQ(record_blocks(loaded), record_blocks(fresh));
}

TEST_F(Options_File, ForeignFileIsNeitherReadNorOverwritten) {
    const std::string foreign = "these are not options";
    ASSERT_TRUE(write_file_bytes(path, foreign));
    UI3_Desktop_Options desktop;
    EXPECT_EQ(load_options_file(desktop, path), Qx_Status::not_project_file);
    // The save is refused as well as the load, and the file keeps its bytes.
    EXPECT_EQ(save_options_file(desktop, path), Qx_Status::not_project_file);
    EXPECT_EQ(read_file_bytes(path), foreign);
}

TEST_F(Options_File, PathFollowsTheConfigFolder) {
    Scoped_Env config_home("XDG_CONFIG_HOME", dir.path());
    EXPECT_EQ(options_file_path(), dir.path() + "/kalvex/KALVEX.OPT");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules ask, and the path
    // falls back to .config under HOME.
    config_home.set("relative");
    const char* home = std::getenv("HOME");
    EXPECT_EQ(options_file_path(),
              std::string(home != nullptr ? home : "") + "/.config/kalvex/KALVEX.OPT");
}

TEST(Program_Options, UserOptionsAnswerWithOrWithoutAFrame) {
    UI3_User_Options& fallback = user_options();
    EXPECT_EQ(&fallback, &desktop_options().user_options());
    UI3_Desktop_Options frame_record;
    publish_desktop_options(&frame_record);
    EXPECT_EQ(&user_options(), &frame_record.user_options());
    // Withdraws the pointer before frame_record goes out of scope; otherwise user_options() would
    // answer from a destroyed record. The same fallback object, with its address unchanged,
    // answers again.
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
    // Two recent projects replace entries 0 and 1, and entries 2 to 4 keep their old paths. The
    // list needs one string for each of the project_count entries, five here.
    const std::vector<std::string> expected = {"/new/0", "/new/1", "/old/2", "/old/3", "/old/4"};
    for (int i = 0; i < UI_Desktop_Options::project_count; ++i) {
        EXPECT_EQ(desktop.projects[i].path, expected[i]);
    }
}

TEST(Recent_Projects, LayoutTakesTenWindowsAndReopensLastFirst) {
    UI_Project_Info entry;
    // begin_layout has to discard this entry, so that it does not count against the ten windows
    // added below.
    entry.windows[4].window_kind = 9; // left from an earlier layout
    entry.begin_layout("/models/a.TLM");
    for (int i = 1; i <= 10; ++i) {
        EXPECT_TRUE(entry.add_window(i, 100 + i, i == 10));
    }
    EXPECT_FALSE(entry.add_window(11, 111, true));
    // Kind 0 marks an empty slot, which reopen_order passes over: ten windows less one gives nine.
    // The order runs from the last window added (110) back to the first (101).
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
