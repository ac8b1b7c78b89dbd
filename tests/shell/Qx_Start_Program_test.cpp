/*
 * Checks two parts of program start: joining the command line arguments into one name, and telling
 * whether a copy is already running. The joining tests build a C argument array as main would
 * receive it. The instance tests point XDG_RUNTIME_DIR at a scratch folder, so they share nothing
 * with a copy that uses the real one.
 */
#include "shell/Qx_Start_Program.h"

#include "shell/Qx_Single_Instance.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The program name takes index 0 and a null closes the array, as in main; the null is not counted,
// hence the size less one. The array only points into args, which must outlive the call.
std::string joined(const std::vector<std::string>& args) {
    std::vector<const char*> argv{"kalvex70"};
    for (const std::string& a : args) {
        argv.push_back(a.c_str());
    }
    argv.push_back(nullptr);
    return join_startup_arguments(static_cast<int>(argv.size() - 1), argv.data());
}

struct Join_Case {
    const char* name;
    std::vector<std::string> args;
    std::string expected;
};

TEST(Startup_Name, joins_arguments_up_to_the_first_with_a_dot) {
    const std::vector<Join_Case> cases = {
        {"no arguments", {}, ""},
        {"one without a dot", {"plant"}, "plant"},
        {"split path and an extra",
         {"/home/my", "models/plant.tlm", "extra"},
         "/home/my models/plant.tlm"},
        {"first already has a dot", {"a.tlm", "b"}, "a.tlm"},
        {"dot in a folder stops at once", {"/my.dir/x", "y.tlm"}, "/my.dir/x"},
        {"no dot anywhere joins all", {"a", "b", "c"}, "a b c"},
        {"case is kept", {"/Models/Plant.TLM"}, "/Models/Plant.TLM"},
    };
    for (const Join_Case& c : cases) {
        EXPECT_EQ(joined(c.args), c.expected) << c.name;
    }
}

// The two long parts and the space between them make 200 + 1 + 204 = 405 characters. The single
// names show the edge: 255 stay whole, 256 lose one.
TEST(Startup_Name, is_cut_to_255_characters) {
    const std::string long_part(200, 'a');
    EXPECT_EQ(joined({long_part, long_part + ".tlm"}).size(), 255U);
    EXPECT_EQ(joined({std::string(255, 'b')}), std::string(255, 'b'));
    EXPECT_EQ(joined({std::string(256, 'c')}), std::string(255, 'c'));
}

TEST(Single_Instance, a_second_copy_finds_the_first_and_wakes_it) {
    const Scratch_Dir dir = Scratch_Dir::near_root();
    const Scoped_Env runtime("XDG_RUNTIME_DIR", dir.path());

    int woken = 0;
    {
        Qx_Single_Instance first("kx_test_frame");
        ASSERT_EQ(first.acquire(), Qx_Single_Instance::Result::first);
        first.listen([&woken] { ++woken; });
        {
            Qx_Single_Instance second("kx_test_frame");
            EXPECT_EQ(second.acquire(), Qx_Single_Instance::Result::running);
        }
        // The callback runs from Qt's event loop, which nothing else turns here. The bound of 100
        // rounds makes a lost wake-up fail the check below instead of hanging the test.
        for (int i = 0; i < 100 && woken == 0; ++i) {
            QCoreApplication::processEvents();
        }
        EXPECT_EQ(woken, 1);
        first.stop_listening();
    }
    // The lock goes with the first copy: the next start is first again.
    Qx_Single_Instance later("kx_test_frame");
    EXPECT_EQ(later.acquire(), Qx_Single_Instance::Result::first);
}

// One copy per display: a start on another display runs; one on the same display finds the
// copy there.
TEST(Single_Instance, each_display_has_its_own_copy) {
    const Scratch_Dir dir = Scratch_Dir::near_root();
    const Scoped_Env runtime("XDG_RUNTIME_DIR", dir.path());
    Scoped_Env display("DISPLAY", ":7");
    // All three objects live to the end of the test, so the :7 lock is still held when the third
    // one asks for it.
    Qx_Single_Instance on_seven("kx_test_frame");
    ASSERT_EQ(on_seven.acquire(), Qx_Single_Instance::Result::first);
    display.set("localhost:10.0");
    Qx_Single_Instance on_ten("kx_test_frame");
    EXPECT_EQ(on_ten.acquire(), Qx_Single_Instance::Result::first);
    display.set(":7");
    Qx_Single_Instance again_on_seven("kx_test_frame");
    EXPECT_EQ(again_on_seven.acquire(), Qx_Single_Instance::Result::running);
}

} // namespace
