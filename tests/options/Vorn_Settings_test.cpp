/*
 * Checks the settings kept in vorn.ini under the config folder, which the fixture redirects to a
 * scratch folder.
 */
#include "options/Vorn_Settings.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class Vorn_Settings : public testing::Test {
protected:
    Scratch_Dir dir;
    // Declared after dir because it needs its path.
    Scoped_Env config_home{"XDG_CONFIG_HOME", dir.path()};
};

TEST_F(Vorn_Settings, MissingKeysReadEmpty) {
    EXPECT_FALSE(has_launch_setting());
    EXPECT_EQ(launch_program_setting(), "");
    EXPECT_EQ(last_export_path(), "");
    EXPECT_FALSE(std::filesystem::exists(dir.file("vorn"))); // reading creates nothing
}

TEST_F(Vorn_Settings, KeysRoundTripThroughTheFile) {
    ASSERT_TRUE(set_last_export_path("/home/u/out/model.txt"));
    EXPECT_EQ(last_export_path(), "/home/u/out/model.txt");
    EXPECT_EQ(read_file_bytes(dir.file("vorn/vorn.ini")),
              "[Vorn]\nLAST_EXPORT=/home/u/out/model.txt\n");

    // Section names match in any case, carriage returns are dropped, and a value is cut at 255
    // characters: 300 are written and 255 come back.
    ASSERT_TRUE(write_file_bytes(
        dir.file("vorn/vorn.ini"),
        "[VORN]\r\nlaunch=/usr/bin/bridge -x\r\nLAST_EXPORT=" + std::string(300, 'p') + "\r\n"));
    EXPECT_TRUE(has_launch_setting());
    EXPECT_EQ(launch_program_setting(), "/usr/bin/bridge -x");
    EXPECT_EQ(last_export_path(), std::string(255, 'p'));
}

} // namespace
