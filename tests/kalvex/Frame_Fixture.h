#pragma once

// The IDEF3 frame as the program starts it, with its settings and registry in a scratch folder
// that is also the current folder, dialogs and message boxes played by scripts, and documents
// "opened" into a list instead of a viewer.
#include "kalvex/Qx3_Main_Window.h"

#include "database/ui/Import_Database_Dialog.h"

#include "options/UI3_User_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Frame_Test : public ::testing::Test {
protected:
    void SetUp() override {
        config_home_.emplace("XDG_CONFIG_HOME", dir.path());
        old_dir_ = std::filesystem::current_path();
        std::filesystem::current_path(dir.path());
        win_app::set_clock(&clock);
        set_document_opener([this](const std::string& document) {
            opened.push_back(document);
            return opener_answer;
        });
        frame = std::make_unique<Qx3_Main_Window>();
        options = &frame->desktop().user_options();
        saved_options_ = *options;
        options->auto_create_project = false;
        before_create();
        ASSERT_TRUE(frame->Create());
        win_app::deliver_posted();
        clock.advance(Qx_Main_Window::startup_wait_ms);
        win_app::run_due_timers();
    }
    void TearDown() override {
        if (frame != nullptr) { // a test may have let the frame go already
            *options = saved_options_;
        }
        frame.reset();
        win_app::set_clock(nullptr);
        set_document_opener(nullptr);
        std::filesystem::current_path(old_dir_);
        config_home_.reset();
        driver.check_done();
        for (const std::string& f : failures) {
            ADD_FAILURE() << f;
        }
    }
    // What a test sets in the frame or its options before the frame is created.
    virtual void before_create() {}
    // Plays the database import's first dialog: the data source of that name, then OK.
    void script_data_source(std::string source) {
        driver.script(Import_Database_Dialog::kResourceId, [source](Dialog_Player& p) {
            p.click(Import_Database_Dialog::kDataSourceRadio);
            const TComboBox* list = p.dialog().combo_box(Import_Database_Dialog::kSourceList);
            ASSERT_NE(list, nullptr);
            int index = -1;
            for (int i = 0; i < list->GetCount(); ++i) {
                if (list->GetString(i) == source) {
                    index = i;
                }
            }
            p.select_combo(Import_Database_Dialog::kSourceList, index);
            p.click(IDOK);
        });
    }

    Scratch_Dir dir;
    Manual_Clock clock;
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[this](const std::string& f) { failures.push_back(f); }};
    std::unique_ptr<Qx3_Main_Window> frame;
    UI3_User_Options* options = nullptr;
    std::vector<std::string> opened;
    int opener_answer = 0;

private:
    UI3_User_Options saved_options_;
    std::filesystem::path old_dir_;
    std::optional<Scoped_Env> config_home_;
};
