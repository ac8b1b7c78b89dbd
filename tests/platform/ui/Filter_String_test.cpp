#include "platform/ui/Ui_Driver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Ui_Driver, FilterStrings) {
    EXPECT_EQ(qt_filter_of("Project Files (*.tlm)|*.tlm|All Files (*.*)|*.*|"),
              "Project Files (*.tlm);;All Files (*)");
    EXPECT_EQ(qt_filter_of(std::string("Text\0*.txt;*.dmp\0", 18)), "Text (*.txt *.dmp)");
}

} // namespace
