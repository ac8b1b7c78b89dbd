#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

// Fonts and painters need an application object; one lives for the whole test run.
class Gui_App_Environment final : public ::testing::Environment {
public:
    void SetUp() override {
        if (!QGuiApplication::instance()) {
            app_ = new QGuiApplication(argc_, argv_);
        }
    }
    void TearDown() override {
        delete app_;
        app_ = nullptr;
    }

private:
    int argc_ = 1;
    char name_[16] = "views_tests";
    char* argv_[2] = {name_, nullptr};
    QGuiApplication* app_ = nullptr;
};

const bool registered = (::testing::AddGlobalTestEnvironment(new Gui_App_Environment), true);

} // namespace
