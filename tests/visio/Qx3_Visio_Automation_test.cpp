/*
 * Exercises how the program detects Visio, connects to it, checks its version and finds its own
 * stencil file. The application and an armed call failure are process-wide and outlive local
 * handles, so the tests that start Visio begin with end_visio and clear the failure before they
 * finish. The registry is read from below XDG_CONFIG_HOME, which the first test points at scratch
 * directories.
 */
#include "visio/Qx3_Visio_Automation.h"

#include "platform/settings/Win_Registry.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/Visio_Test_Support.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <array>

namespace {

TEST(Qx3_Visio_Automation, InstalledWhenTheRegisteredServerFileExists) {
    Scratch_Dir scratch;
    Scoped_Env config("XDG_CONFIG_HOME", scratch.path());
    EXPECT_FALSE(is_visio_installed()); // no key
    const std::string server = scratch.file("kalvex70");
    ASSERT_TRUE(reg_write_value(Reg_Root::classes_root, visio_server_key, "", server));
    EXPECT_FALSE(is_visio_installed()); // the file is missing
    ASSERT_TRUE(write_file_bytes(server, "program"));
    EXPECT_TRUE(is_visio_installed());
    // Another root, or a named value instead of the default one, is not the registration.
    Scratch_Dir other;
    // A fresh directory drops the valid key written above. The server file still exists, so a
    // false answer can come only from where its path is now registered.
    config.set(other.path());
    ASSERT_TRUE(reg_write_value(Reg_Root::local_machine, visio_server_key, "", server));
    ASSERT_TRUE(reg_write_value(Reg_Root::classes_root, visio_server_key, "Path", server));
    EXPECT_FALSE(is_visio_installed());
}

TEST(Qx3_Visio_Automation, ConnectSaysWhetherItAttachedOrStarted) {
    end_visio();
    visio::Application first;
    EXPECT_EQ(connect_to_visio(first), Visio_Attach::started);
    visio::Application second;
    EXPECT_EQ(connect_to_visio(second), Visio_Attach::attached);
    // With creation set to fail and nothing left running to attach to, both ways of connecting are
    // closed.
    visio::fail_call_at("Application.Create", 1);
    end_visio();
    visio::Application none;
    EXPECT_EQ(connect_to_visio(none), Visio_Attach::none);
    visio::fail_call_at("", 0);
}

TEST(Qx3_Visio_Automation, VersionCheckQuitsOnlyWhatItStarted) {
    end_visio();
    EXPECT_TRUE(is_visio_version_supported());
    EXPECT_FALSE(visio::Application::is_running());

    // An application the user has running keeps its drawings.
    visio::Application running;
    visio::Documents documents;
    visio::Document drawing;
    ASSERT_EQ(visio::Application::create(running), visio::ok);
    ASSERT_EQ(running.documents(documents), visio::ok);
    ASSERT_EQ(documents.add("", drawing), visio::ok);
    EXPECT_TRUE(is_visio_version_supported());
    EXPECT_TRUE(visio::Application::is_running());
    std::int16_t index = 0;
    EXPECT_EQ(drawing.index(index), visio::ok);

    // The application is still running here, so a failed version read must give false without
    // quitting it.
    visio::fail_call_at("Application.Version", 1);
    EXPECT_FALSE(is_visio_version_supported());
    EXPECT_TRUE(visio::Application::is_running());
    visio::fail_call_at("", 0);
    end_visio();
}

TEST(Qx3_Visio_Automation, StencilIsBesideTheRunningProgram) {
    std::array<char, 4096> self{};
    const ssize_t n = readlink("/proc/self/exe", self.data(), self.size() - 1);
    ASSERT_GT(n, 0);
    std::string folder(self.data(), static_cast<std::size_t>(n));
    // Erasing starts one past the last slash, so "/a/b/test" becomes "/a/b/" and the file name can
    // be appended directly.
    folder.erase(folder.rfind('/') + 1);
    EXPECT_EQ(kalvex_stencil_path(), folder + "Kalvex.vss");
}

} // namespace
