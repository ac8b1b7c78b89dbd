#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

class Qx_Component;
class Qx_Import_Info;
class Qx_Project;
class Qx_Unknown;
class TWindow;
class UI_Project_Input_Manager;
class UI_Project_Output_Manager;
template <class T> class Qx_TList;

// A text formatter as the message and results dialogs print through it: a heading style, a
// body style, and lines of text.
class Message_Print_Target {
public:
    virtual ~Message_Print_Target() = default;
    virtual void use_section_heading_style() = 0;
    virtual void use_body_style() = 0;
    virtual void write_text(const std::string& line) = 0;
};

// One print job of a message list: asks the print-text options, then hands out the formatter
// for the job's pages. Ended when it is destroyed.
class Message_Print_Job {
public:
    virtual ~Message_Print_Job() = default;
    virtual Message_Print_Target& formatter() = 0;
};

// Where printing of message lists starts. `ask_print_options` runs the print-text options
// dialog (false when the user cancels); `start_job` answers null when no printer is there.
class Message_Print_Service {
public:
    virtual ~Message_Print_Service() = default;
    [[nodiscard]] virtual bool ask_print_options(TWindow* owner) = 0;
    virtual std::unique_ptr<Message_Print_Job> start_job(TWindow* owner) = 0;
    virtual void printer_setup(TWindow* owner) = 0;
};

// The program-specific services the generic shell classes reach through the program's
// strategy object, which fills the others once it exists. An empty entry stands for a program
// without that service: nothing is edited, moved or remembered, and printing finds no
// printer.
struct UI_Shell_Hooks {
    // Remembers the path of the last text export (ini key "LAST_EXPORT" of section "VORN");
    // set from the start to the settings file.
    std::function<void(const std::string& path)> write_last_export;
    // Opens the editing dialog of a component over owner.
    std::function<void(Qx_Component& component, TWindow* owner)> edit_component;
    // Lets the user move new Unknowns into the pools where they belong.
    std::function<void(Qx_TList<Qx_Unknown>& unknowns, Qx_Project& project, TWindow* owner)>
        move_pool_items;
    Message_Print_Service* print_service = nullptr;
    // The modelling method's neutral text managers, installed by their library, which sits
    // above the shell: the export manager of an output kind (no diagram), and the project
    // input manager over an import record. Either answers null for a project or record not
    // of the method's own kind; while empty the frame has no text export, import or
    // conversion of foreign files.
    std::function<std::unique_ptr<UI_Project_Output_Manager>(Qx_Project& project, TWindow* owner,
                                                             std::uint32_t kind)>
        make_text_output_manager;
    std::function<std::unique_ptr<UI_Project_Input_Manager>(Qx_Project& project, TWindow* owner,
                                                            Qx_Import_Info& info)>
        make_text_input_manager;
};

UI_Shell_Hooks& ui_shell_hooks();
