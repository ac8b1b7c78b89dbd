#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// The record-set layer registers its driver in the settings folder; the tests give it a
// scratch one for the whole program, as the driver manager reads its lists once per process.
class Settings_Folder : public ::testing::Environment {
public:
    void SetUp() override {
        folder_ = std::make_unique<Scratch_Dir>();
        config_ = std::make_unique<Scoped_Env>("XDG_CONFIG_HOME", folder_->path());
    }
    void TearDown() override {
        config_.reset();
        folder_.reset();
    }

private:
    std::unique_ptr<Scratch_Dir> folder_;
    std::unique_ptr<Scoped_Env> config_;
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new Settings_Folder);

} // namespace
