/*
 * Exercises a picture cache keyed by path: get_bitmap loads a picture on the first ask and counts
 * later asks, and use_count gives that count, or -1 for a path not held. When the cache is full,
 * the picture with the fewest repeat asks goes, the earliest loaded first among equals. Pictures
 * are real PNG files written to a scratch directory.
 */
#include "views/UI_Bitmap_Set.h"

#include "tests/support/Scratch_Dir.h"

#include <QImage>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string write_picture(const Scratch_Dir& dir, const std::string& name, int width) {
    QImage image(width, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    const std::string path = dir.file(name);
    // EXPECT, not ASSERT, because a fatal assertion can only be used in a function returning void.
    EXPECT_TRUE(image.save(QString::fromStdString(path), "PNG"));
    return path;
}

TEST(UI_Bitmap_Set, paths_match_ignoring_case_and_count_repeat_asks) {
    Scratch_Dir dir;
    const std::string path = write_picture(dir, "pic.png", 3);
    UI_Bitmap_Set set;
    EXPECT_EQ(set.get_bitmap(path).width(), 3);
    EXPECT_EQ(set.use_count(path), 0);
    std::string upper = path;
    // Only the last seven characters, the file name, change case. Where file names are
    // case-sensitive no such file exists, so the picture has to come from the cache.
    upper.replace(upper.size() - 7, 7, "PIC.PNG");
    EXPECT_EQ(set.get_bitmap(upper).width(), 3);
    EXPECT_EQ(set.size(), 1U);
    EXPECT_EQ(set.use_count(path), 1);
}

TEST(UI_Bitmap_Set, unreadable_pictures_are_not_cached) {
    Scratch_Dir dir;
    ASSERT_TRUE(write_file_bytes(dir.file("junk.png"), "not a picture"));
    UI_Bitmap_Set set;
    EXPECT_TRUE(set.get_bitmap(dir.file("missing.png")).is_null());
    EXPECT_TRUE(set.get_bitmap(dir.file("junk.png")).is_null());
    EXPECT_EQ(set.size(), 0U);
}

TEST(UI_Bitmap_Set, twelfth_picture_evicts_the_least_asked_for) {
    Scratch_Dir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 12; ++i) {
        // Widths start at 1 because a QImage of width 0 is null and could not be saved.
        paths.push_back(write_picture(dir, "p" + std::to_string(i) + ".png", i + 1));
    }
    UI_Bitmap_Set set;
    for (int i = 0; i < 12; ++i) {
        EXPECT_FALSE(set.get_bitmap(paths[i]).is_null());
        // The extra ask lifts picture 2 to a count of 1 while the others stay at 0, which later
        // protects it.
        if (i == 2) {
            EXPECT_FALSE(set.get_bitmap(paths[i]).is_null());
        }
        EXPECT_EQ(set.size(), std::min<std::size_t>(i + 1, UI_Bitmap_Set::capacity)) << i;
    }
    EXPECT_EQ(set.use_count(paths[0]), -1); // loaded first with no repeat ask
    for (int i = 1; i < 12; ++i) {
        EXPECT_GE(set.use_count(paths[i]), 0) << i;
    }
    EXPECT_EQ(set.use_count(paths[2]), 1);

    // A thirteenth evicts the earliest of the unasked, and the repeated one stays.
    const std::string extra = write_picture(dir, "extra.png", 20);
    EXPECT_FALSE(set.get_bitmap(extra).is_null());
    // Pictures 1 and 3 to 11 tie at 0, so load order decides and picture 1 goes.
    EXPECT_EQ(set.use_count(paths[1]), -1);
    EXPECT_EQ(set.use_count(paths[2]), 1);

    set.reset();
    EXPECT_EQ(set.size(), 0U);
    EXPECT_EQ(set.use_count(paths[2]), -1);
}

} // namespace
