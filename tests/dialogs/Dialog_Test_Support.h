#pragma once

#include "platform/ui/Script_Ui_Driver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A script driver whose failures fail the test; expectations left over fail it too.
class Scripted_Dialog_Test : public ::testing::Test {
protected:
    void TearDown() override {
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }

    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
};

// The lines of a list box of the dialog.
inline std::vector<std::string> list_lines(const TDialog& dialog, int list_id) {
    std::vector<std::string> lines;
    if (const TListBox* list = dialog.list_box(list_id)) {
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
        }
    }
    return lines;
}
