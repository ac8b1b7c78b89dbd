#include <QApplication>

#include <gtest/gtest.h>

namespace {

// One offscreen application for the whole test program, made before the first test.
class Qt_Environment : public ::testing::Environment {
public:
    void SetUp() override {
        static int argc = 1;
        static char name[] = "kx_tests";
        static char* argv[] = {name, nullptr};
        if (QApplication::instance() == nullptr) {
            app_ = new QApplication(argc, argv);
        }
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    QApplication* app_ = nullptr;
};

const auto* const kEnvironment = ::testing::AddGlobalTestEnvironment(new Qt_Environment);

} // namespace
