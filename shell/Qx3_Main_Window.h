#pragma once

#include "shell/Qx_Main_Window.h"
#include "shell/UI3_Specific_Support.h"

// The IDEF3 main frame: it makes the status bar, the toolbar and the menus, and IDEF3
// projects. Diagram windows, printing and the pool dialogs join it as they are built; until
// then the operations that need them do nothing.
class Qx3_Main_Window : public Qx_Main_Window {
public:
    static constexpr unsigned title_text_id = 1225;
    static constexpr int no_project_menu = 1000;
    static constexpr int project_menu = 1001;
    static constexpr int no_project_keys = 1005;
    static constexpr int project_keys = 1006;
    static constexpr unsigned project_help_context = 441;

    Qx3_Main_Window();

    void SetupWindow() override;

protected:
    void print_model() override {}
    bool drop_project_on_save_error() override { return false; }
    void new_model_diagram() override {}
    void open_child_window(int /*kind*/, std::uint32_t /*id*/) override {}
    void set_class_icon() override;
    std::unique_ptr<Qx_Project> create_project(int& out_status) override;
    void show_no_project_state() override;
    void show_project_state() override;
    void show_opened_project(bool after_open) override;

private:
    UI3_Specific_Support support_;
};
