/*
 * Tests the list of recently opened projects: its menu labels, its order and limit, and how
 * entries are set, taken out and pruned. Entries are numbered from 1, with the most recent first.
 * The two helpers turn a path into an entry and the list back into paths, so that whole lists can
 * be compared.
 */
#include "shell/Old_Project_Info.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

UI_Project_Info project(const std::string& path) {
    UI_Project_Info info;
    info.begin_layout(path);
    return info;
}

std::vector<std::string> paths(const Old_Project_Info& list) {
    std::vector<std::string> out;
    // Entry numbers run from 1 to the maximum; a null entry is skipped, so gaps do not show in the
    // result.
    for (int n = 1; n <= list.max_entries(); ++n) {
        if (const char* p = list.entry(n)) {
            out.emplace_back(p);
        }
    }
    return out;
}

TEST(Old_Project_Info, menu_labels_number_the_path_without_its_extension) {
    struct Case {
        const char* path;
        int number;
        const char* label;
    };
    // The extension goes in either letter case, but a dot in a directory name or at the start of a
    // file name does not begin an extension.
    const std::vector<Case> cases = {
        {"/models/Plant.TLM", 1, "&1: /models/Plant"},
        {"/models/plant.tlm", 4, "&4: /models/plant"},
        {"/my.dir/plant", 2, "&2: /my.dir/plant"},
        {"/models/.hidden", 3, "&3: /models/.hidden"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Old_Project_Info::menu_label(c.path, c.number), c.label) << c.path;
    }
}

TEST(Old_Project_Info, keeps_the_last_four_most_recent_first_without_repeats) {
    Old_Project_Info list(4);
    for (const char* p : {"/a.TLM", "/b.TLM", "/c.TLM", "/d.TLM", "/e.TLM"}) {
        list.add(project(p));
    }
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/e.TLM", "/d.TLM", "/c.TLM", "/b.TLM"}));
    // Adding a known path moves it to the front: e, d, c, b becomes c, e, d, b, and nothing is
    // dropped.
    list.add(project("/c.TLM"));
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/c.TLM", "/e.TLM", "/d.TLM", "/b.TLM"}));
    // Letter case makes another file here.
    list.add(project("/C.TLM"));
    EXPECT_EQ(paths(list), (std::vector<std::string>{"/C.TLM", "/c.TLM", "/e.TLM", "/d.TLM"}));
}

TEST(Old_Project_Info, take_unlinks_and_bounds_are_kept) {
    // A maximum of 1 is raised to the minimum, which is 2, as entry 3 is ignored below.
    Old_Project_Info list(1);
    EXPECT_EQ(list.max_entries(), Old_Project_Info::min_entries);
    list.set_entry(project("/a.TLM"), 1);
    // An empty path takes up a place and counts in size, yet its entry reads as null.
    list.set_entry(project(""), 2);
    list.set_entry(project("/z.TLM"), 3); // past the maximum: ignored
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(list.entry(2), nullptr);
    EXPECT_EQ(list.entry(0), nullptr);

    UI_Project_Info out;
    EXPECT_FALSE(list.take(2, out)); // the empty entry goes all the same
    EXPECT_EQ(list.size(), 1);
    EXPECT_FALSE(list.take(5, out));
    ASSERT_TRUE(list.take(1, out));
    EXPECT_EQ(out.path, "/a.TLM");
    EXPECT_EQ(list.size(), 0);
}

TEST(Old_Project_Info, prune_drops_entries_whose_file_is_gone) {
    Scratch_Dir dir;
    ASSERT_TRUE(write_file_bytes(dir.file("here.TLM"), "x"));
    Old_Project_Info list(4);
    // This file is never written, so prune must drop its entry and keep the other.
    list.add(project(dir.file("gone.TLM")));
    list.add(project(dir.file("here.TLM")));
    list.prune();
    EXPECT_EQ(paths(list), std::vector<std::string>{dir.file("here.TLM")});
}

} // namespace
