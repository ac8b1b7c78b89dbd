/*
 * Checks profile (.ini) reads and writes and the registry calls against real files. The fixture
 * points XDG_CONFIG_HOME at a scratch folder, so each call that names "vorn.ini" lands in its
 * "vorn" subfolder and leaves the user's own settings alone. A test either plants the file's bytes
 * and looks values up, or writes through the API and compares the file byte for byte. Lookups
 * ignore case in sections, keys and registry paths, while listings return the spelling that was
 * stored.
 */
#include "platform/settings/Win_Profile.h"
#include "platform/settings/Win_Registry.h"

#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class Settings : public ::testing::Test {
protected:
    void SetUp() override { std::filesystem::create_directories(scratch.file("vorn")); }

    // The result is built from the returned length, not up to the first NUL, so the NUL-separated
    // lists that a null section or key gives survive whole. The size passed on must not exceed the
    // 64 bytes of the local buffer.
    std::string get(const char* section, const char* key, const char* def, unsigned size = 64) {
        char buffer[64] = {};
        const unsigned n = GetPrivateProfileString(section, key, def, buffer, size, "vorn.ini");
        return std::string(buffer, n);
    }

    Scratch_Dir scratch;
    // Must stay declared after scratch: members are built in declaration order, and this one needs
    // the scratch path.
    Scoped_Env config_home{"XDG_CONFIG_HOME", scratch.path()};
};

TEST_F(Settings, write_creates_folder_and_file_under_config_home) {
    // SetUp has already made the folder; removing it forces the write to create both folder and
    // file.
    std::filesystem::remove_all(scratch.file("vorn"));
    EXPECT_EQ(settings_folder(), scratch.path() + "/vorn");
    ASSERT_TRUE(WritePrivateProfileString("VORN", "Launch", "/usr/bin/true", "vorn.ini"));
    EXPECT_EQ(read_file_bytes(scratch.file("vorn/vorn.ini")), "[VORN]\nLaunch=/usr/bin/true\n");
}

TEST_F(Settings, lookups_as_a_table) {
    ASSERT_TRUE(write_file_bytes(scratch.file("vorn/vorn.ini"),
                                 "; comment\r\n[Vorn]\r\n Launch = a b \r\nQuoted=\" x \"\r\n"
                                 "Empty=\r\n\r\n[KALVEX_7_N]\r\ninstall_dir=/opt/k\r\n"));
    struct Case {
        const char* section;
        const char* key;
        const char* def;
        unsigned size;
        const char* want;
    };
    // Blanks around a key or value are trimmed, while one pair of quotes is stripped and protects
    // the blanks inside. An entry that is present but empty beats the default, the default loses
    // its trailing blanks, and a null default counts as empty. Size 4 leaves three characters and
    // the terminator, so "/opt/k" comes back as "/op".
    const Case cases[] = {
        {"VORN", "LAUNCH", "d", 64, "a b"},
        {"vorn", "Quoted", "d", 64, " x "},
        {"VORN", "Empty", "d", 64, ""},
        {"VORN", "Missing", "dflt  ", 64, "dflt"},
        {"VORN", "Missing", nullptr, 64, ""},
        {"Nowhere", "Launch", "d", 64, "d"},
        {"kalvex_7_n", "install_dir", "", 4, "/op"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.section) + "/" + c.key);
        EXPECT_EQ(get(c.section, c.key, c.def, c.size), c.want);
    }
    // A null key lists the section's keys, each with its NUL: 7 + 7 + 6 = 20 characters counted.
    EXPECT_EQ(get("VORN", nullptr, "", 64), std::string("Launch\0Quoted\0Empty\0", 20));
    EXPECT_EQ(get(nullptr, nullptr, "", 64), std::string("Vorn\0KALVEX_7_N\0", 16));
    // A list cut short keeps room for two closing NULs: size 8 leaves 6 characters, "Vorn", its
    // NUL and "K".
    EXPECT_EQ(get(nullptr, nullptr, "", 8), std::string("Vorn\0KALV", 6));
    EXPECT_EQ(GetPrivateProfileString("VORN", "Launch", "", nullptr, 10, "vorn.ini"), 0U);
    // Text that doesn't start as a number yields the caller's default.
    EXPECT_EQ(GetPrivateProfileInt("KALVEX_7_N", "install_dir", 7, "vorn.ini"), 7);
}

TEST_F(Settings, write_replaces_removes_and_keeps_other_lines) {
    ASSERT_TRUE(write_file_bytes(scratch.file("vorn/vorn.ini"), "[A]\nx=1\ny=2\n\n[B]\nz=3\n"));
    // The replaced line takes the new spelling "X". The added key goes after the section's last
    // entry but before the blank line, a null value drops one key, and a null key drops the whole
    // section. The blank line above [B] counts as part of [A] and stays.
    ASSERT_TRUE(WritePrivateProfileString("a", "X", "10", "vorn.ini"));
    ASSERT_TRUE(WritePrivateProfileString("A", "w", "4", "vorn.ini"));
    ASSERT_TRUE(WritePrivateProfileString("A", "y", nullptr, "vorn.ini"));
    ASSERT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, "vorn.ini"));
    EXPECT_EQ(read_file_bytes(scratch.file("vorn/vorn.ini")), "[A]\nX=10\nw=4\n\n");
    EXPECT_EQ(GetPrivateProfileInt("A", "x", 0, "vorn.ini"), 10);
}

// A control character in a section, key or value would let the text add lines of its own (a
// project named "x\n[Vorn]\nLaunch=..." planting a Launch entry): nothing is written, and the
// file stays byte for byte; blanks, '=' and high-bit characters in a value stay writable.
TEST_F(Settings, control_characters_are_refused_and_nothing_is_written) {
    const std::string before = "[Kalvex Database Export]\nProject Name=Plant A\n";
    ASSERT_TRUE(write_file_bytes(scratch.file("vorn/vorn.ini"), before));
    struct Case {
        const char* name;
        const char* section;
        const char* key;
        const char* value;
    };
    const Case refused[] = {
        {"line feed in a value", "Kalvex Database Export", "Project Name",
         "x\n[Vorn]\nLaunch=/usr/bin/xterm"},
        {"carriage return in a value", "Kalvex Database Export", "Project Name", "x\r[Vorn]"},
        {"tab in a value", "Kalvex Database Export", "Project Name", "a\tb"},
        {"delete in a value", "Kalvex Database Export", "Project Name", "a\x7f"},
        {"line feed in a key", "Vorn", "x\nLaunch", "/usr/bin/xterm"},
        {"line feed in a section", "A]\n[Vorn", "Launch", "/usr/bin/xterm"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(write_profile_string(c.section, c.key, c.value, "vorn.ini"),
                  Profile_Write::refused);
        EXPECT_FALSE(WritePrivateProfileString(c.section, c.key, c.value, "vorn.ini"));
        EXPECT_EQ(read_file_bytes(scratch.file("vorn/vorn.ini")), before);
    }
    // The section doesn't exist yet, so it is added behind the existing one, which the order of
    // the listing below confirms.
    EXPECT_EQ(write_profile_string("Vorn", "Launch", "quopla \"a=b\" \xe9t\xe9", "vorn.ini"),
              Profile_Write::written);
    EXPECT_EQ(profile_sections("vorn.ini"),
              (std::vector<std::string>{"Kalvex Database Export", "Vorn"}));
}

TEST_F(Settings, registry_values_and_subkeys) {
    std::string value;
    EXPECT_FALSE(
        reg_read_value(Reg_Root::classes_root, "Kalvex7\\shell\\open\\command", "", value));
    ASSERT_TRUE(reg_write_value(Reg_Root::classes_root, "Kalvex7\\shell\\open\\command", "",
                                " /opt/k/kalvex70 \"%1\""));
    ASSERT_TRUE(reg_write_value(Reg_Root::local_machine, "Software\\Vorn\\Addons\\One", "Path",
                                "/opt/one"));
    ASSERT_TRUE(reg_write_value(Reg_Root::local_machine, "Software\\Vorn\\Addons\\Two", "Path",
                                "/opt/two"));
    // A value name may not contain '=', although the text of a value may.
    EXPECT_FALSE(reg_write_value(Reg_Root::local_machine, "Software", "a=b", "x"));
    ASSERT_TRUE(reg_read_value(Reg_Root::classes_root, "KALVEX7\\Shell\\Open\\Command", "", value));
    // The leading blank and the quotes come back untouched, unlike in a plain profile lookup,
    // which would trim them.
    EXPECT_EQ(value, " /opt/k/kalvex70 \"%1\"");
    // Lists just the direct children of the path, not the values held beneath them.
    EXPECT_EQ(reg_subkeys(Reg_Root::local_machine, "software\\vorn\\addons"),
              (std::vector<std::string>{"One", "Two"}));
    EXPECT_EQ(reg_value_names(Reg_Root::local_machine, "Software\\Vorn\\Addons\\One"),
              (std::vector<std::string>{"Path"}));
    // The same path under another root stays absent: roots don't share keys.
    EXPECT_FALSE(
        reg_read_value(Reg_Root::current_user, "Kalvex7\\shell\\open\\command", "", value));
}

} // namespace
