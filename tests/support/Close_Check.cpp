#include "model/Qx_Project.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

// A project that closes while a component is still referenced fails the running test (the
// one whose fixture or body made the project), naming the ids left.
void fail_running_test(const std::vector<std::uint32_t>& referenced_ids) {
    std::string ids;
    for (const std::uint32_t id : referenced_ids) {
        ids += ' ' + std::to_string(id);
    }
    ADD_FAILURE() << "a project closed with components still referenced, ids:" << ids;
}

// Linked into every test program (kx_add_test) and set before the first test.
class Close_Check_Environment : public ::testing::Environment {
public:
    void SetUp() override { Qx_Project::set_close_check(&fail_running_test); }
    void TearDown() override { Qx_Project::set_close_check(nullptr); }
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Close_Check_Environment);

} // namespace
