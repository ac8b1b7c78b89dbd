#include "platform/process/Program_Folder.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

namespace {

// The program's own file and folder: the folder is absolute and ends with '/', the file is
// this test program under its build name, and it is the very file the system runs.
TEST(Program_Folder, names_the_running_program_and_its_folder) {
    const std::string folder = program_folder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder.front(), '/');
    EXPECT_EQ(folder.back(), '/');
    const std::string path = program_path();
    EXPECT_EQ(path, folder + "kx_platform_process_tests");
    struct stat running {};
    struct stat named {};
    ASSERT_EQ(::stat("/proc/self/exe", &running), 0);
    ASSERT_EQ(::stat(path.c_str(), &named), 0);
    EXPECT_EQ(running.st_ino, named.st_ino);
    EXPECT_EQ(running.st_dev, named.st_dev);
}

} // namespace
