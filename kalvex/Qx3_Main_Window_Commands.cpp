// The frame's menu wiring of the model commands: attachments, the project summary, About,
// the program, quick-detailing and Options menu dialogs, Print, the database, planning and
// Visio exchanges and File > Generate. The commands themselves are the free functions of
// kalvex/*_Commands.h; the frame gives them the project, the options and itself as parent.
#include "kalvex/Qx3_Main_Window.h"

#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_Project.h"
#include "kalvex/Exchange_Commands.h"
#include "kalvex/Generate_Commands.h"
#include "kalvex/Print_Commands.h"
#include "model/Qx_List.h"
#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/ABC_Cost_Opts_Dialog.h"
#include "options/ui/Misc_Options_Dialog.h"
#include "options/ui/UI3_Diagram_Opts_Dialog.h"
#include "options/ui/UI3_Matrix_Opts_Dialog.h"
#include "options/ui/UI3_Sim_Opts_Dialog.h"
#include "options/ui/UI_Attach_Opts_Dialog.h"
#include "platform/process/Program_Folder.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Attach_Msg_Dialog.h"
#include "shell/Project_Summary_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Toolbar.h"

#include <memory>

namespace {

namespace attach_cmd {
constexpr unsigned verify = 256;
constexpr unsigned summary = 257;
constexpr unsigned options = 297;
constexpr unsigned project_summary = 267;
constexpr unsigned program_options = 295;
constexpr unsigned quick_options = 296;
// Command id and toolbar button id in one: show_quick_detailing passes it to set_button_state.
constexpr unsigned quick_toggle = 342;
} // namespace attach_cmd

namespace attach_help {
constexpr unsigned verify = 211;
constexpr unsigned summary = 212;
constexpr unsigned options = 366;
constexpr unsigned project_summary = 215;
constexpr unsigned program_options = 361;
constexpr unsigned quick_options = 362;
constexpr unsigned about = 359;
} // namespace attach_help

namespace option_cmd {
constexpr unsigned diagram = 419;
constexpr unsigned nodelist = 420;
constexpr unsigned matrix = 421;
constexpr unsigned simulation = 422;
constexpr unsigned analysis = 424;
} // namespace option_cmd

namespace option_help {
constexpr unsigned diagram = 363;
constexpr unsigned nodelist = 364;
constexpr unsigned matrix = 365;
constexpr unsigned simulation = 1101;
constexpr unsigned analysis = 363;
} // namespace option_help

namespace option_button {
// These three are toolbar button ids for show_diagram_option_buttons, separate from the command
// ids in option_cmd.
constexpr std::int32_t swim_lanes = 260;
constexpr std::int32_t presentation_mode = 261;
constexpr std::int32_t custom_display = 262;
} // namespace option_button

constexpr unsigned kPrintHelp = 205;

namespace exchange_cmd {
constexpr unsigned database_export = 240;
constexpr unsigned database_import = 241;
constexpr unsigned planning_import = 367;
constexpr unsigned visio_import = 366;
constexpr unsigned database_export_help = 218;
constexpr unsigned database_import_help = 219;
constexpr unsigned visio_import_help = 1109;
} // namespace exchange_cmd

namespace generate_cmd {
constexpr unsigned html = 361;
constexpr unsigned xml = 362;
constexpr unsigned visio = 364;
constexpr unsigned svg = 365;
constexpr unsigned html_help = 1105;
constexpr unsigned xml_help = 1106;
constexpr unsigned visio_help = 1108;
constexpr unsigned svg_help = 1110;
} // namespace generate_cmd

} // namespace

// The gathering itself is left to attachable_components, which takes a project reference; the case
// without a project is therefore settled here with an empty list, never with null.
std::unique_ptr<Qx_List> Qx3_Main_Window::list_attachable_components() const {
    Qx3_Project* project3 = idef3_project();
    if (project3 == nullptr) {
        return std::make_unique<Qx_List>(true);
    }
    return attachable_components(*project3);
}

// Handlers look up the project and the options when they run, so nothing has to be registered
// again when another project is opened. The dialogs that edit options go on to
// keep_confirmed_options after OK and skip it after any other answer.
void Qx3_Main_Window::register_attachment_commands() {
    command(attach_cmd::verify, attach_help::verify, [this] {
        if (project() != nullptr) {
            verify_attachments(list_attachable_components(), *project(), this);
        }
    });
    command(attach_cmd::summary, attach_help::summary, [this] {
        if (project() != nullptr) {
            attachment_summary(list_attachable_components(), *project(), this);
        }
    });
    command(attach_cmd::options, attach_help::options, [this] {
        if (run_and_delete_dialog(std::make_unique<UI3_Attach_Opts_Dialog>(this)) == IDOK) {
            keep_confirmed_options();
        }
    });
    // The enabler below greys the entry without a project, and the handler tests again before it
    // dereferences the project.
    command(attach_cmd::project_summary, attach_help::project_summary, [this] {
        if (project() == nullptr) {
            return;
        }
        run_and_delete_dialog(std::make_unique<Project_Summary_Dialog>(*project(), this));
        update_status_bar();
    });
    on_enable(attach_cmd::project_summary,
              [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    command(frame_cmd::about, attach_help::about,
            [this] { run_and_delete_dialog(std::make_unique<About_Dialog>(this)); });
    command(attach_cmd::program_options, attach_help::program_options, [this] {
        if (run_and_delete_dialog(std::make_unique<Misc_Options_Dialog>(user_options(), this)) ==
            IDOK) {
            keep_confirmed_options();
        }
    });
    command(attach_cmd::quick_options, attach_help::quick_options, [this] {
        if (run_and_delete_dialog(std::make_unique<Quick_Options_Dialog>(user_options(), this)) ==
            IDOK) {
            keep_confirmed_options();
            show_quick_detailing();
        }
    });
    // The toggle has no help topic: in context-help mode it switches all the same.
    on_command(attach_cmd::quick_toggle, [this] {
        // Flip first, show second: show_quick_detailing copies the option's current value to the
        // button, so it has to see the new one.
        user_options().quick_detailing = !user_options().quick_detailing;
        show_quick_detailing();
    });
}

void Qx3_Main_Window::show_quick_detailing() {
    // Without a toolbar there is nothing to set; the option alone carries the value.
    if (ribbon_ != nullptr) {
        ribbon_->set_button_state(static_cast<std::int32_t>(attach_cmd::quick_toggle),
                                  user_options().quick_detailing);
    }
}

// What follows OK depends on what the options affect: diagram options reach the toolbar buttons
// and the active child, node list options the active child, and matrix options just have the
// active child redrawn. Simulation and analysis do nothing further in the frame.
void Qx3_Main_Window::register_option_commands() {
    command(option_cmd::diagram, option_help::diagram, [this] {
        // Any answer but OK leaves the buttons and the active child as they are.
        if (run_and_delete_dialog(std::make_unique<UI3_Diagram_Opts_Dialog>(this)) != IDOK) {
            return;
        }
        keep_confirmed_options();
        show_diagram_option_buttons();
        refresh_active_child();
    });
    command(option_cmd::nodelist, option_help::nodelist, [this] {
        if (run_and_delete_dialog(std::make_unique<UI3_Nodelist_Opts_Dialog>(this)) == IDOK) {
            keep_confirmed_options();
            refresh_active_child();
        }
    });
    command(option_cmd::matrix, option_help::matrix, [this] {
        if (run_and_delete_dialog(std::make_unique<UI3_Matrix_Opts_Dialog>(this)) == IDOK) {
            keep_confirmed_options();
            redraw_active_child();
        }
    });
    command(option_cmd::simulation, option_help::simulation, [this] {
        // The dialog works on the IDEF3 project itself and takes it by reference, so the command
        // does nothing without one.
        if (Qx3_Project* project3 = idef3_project()) {
            run_and_delete_dialog(std::make_unique<UI3_Sim_Opts_Dialog>(*project3, this));
        }
    });
    command(option_cmd::analysis, option_help::analysis, [this] {
        // The dialog is given the frame alone, yet it is shown just when a project is open.
        if (project() != nullptr) {
            run_and_delete_dialog(std::make_unique<ABC_Cost_Opts_Dialog>(this));
        }
    });
}

// The buttons are set from the stored options, not toggled, so calling this again with unchanged
// options changes nothing.
void Qx3_Main_Window::show_diagram_option_buttons() {
    if (ribbon_ == nullptr) {
        return;
    }
    const UI3_Diagram_Options& options = user_options().diagram_options();
    ribbon_->set_button_state(option_button::presentation_mode, options.presentation_mode);
    ribbon_->set_button_state(option_button::custom_display, options.custom_display);
    ribbon_->set_button_state(option_button::swim_lanes, options.swim_lanes);
}

// An empty optional is how the commands learn that no project is open, which lets them test and
// use the context in one if. It is built anew for every command, so the project and the file name
// are those of that moment.
std::optional<Frame_Command_Context> Qx3_Main_Window::command_context() {
    Qx3_Project* open = idef3_project();
    if (open == nullptr) {
        return std::nullopt;
    }
    return Frame_Command_Context{*open, user_options(), *this, file_name()};
}

// Print from a matrix or node window prints what it shows; from any other window as before.
void Qx3_Main_Window::register_print_commands() {
    // Menu and toolbar printing have separate ids but share the handler, the help topic and the
    // enabling rule.
    for (const unsigned id : {frame_cmd::print, frame_cmd::toolbar_print}) {
        command(id, kPrintHelp, [this] {
            if (const auto context = command_context()) {
                // The active child is asked for when the command runs, so the window in front at
                // that time decides what is printed.
                print_commands::print_active(*context, printer(), GetActiveChild(), *this);
            }
        });
        on_enable(id, [this](TCommandEnabler& e) {
            // Both conditions must hold: with a project open but a job still in progress, printing
            // is disabled.
            e.Enable(idef3_project() != nullptr && !UI_Job_Status::job_in_progress());
        });
    }
}

// The database commands are enabled through the command table; without a project they do
// nothing.
void Qx3_Main_Window::register_exchange_commands() {
    command(exchange_cmd::database_import, exchange_cmd::database_import_help,
            [this] { import_database(); });
    // Planning import has no help topic of its own and shows that of the database import, 219.
    command(exchange_cmd::planning_import, exchange_cmd::database_import_help,
            [this] { import_planning_database(); });
    command(exchange_cmd::database_export, exchange_cmd::database_export_help,
            [this] { database_export(); });
}

// The status bar is updated after the export, but the active child is not refreshed as it is after
// the imports.
void Qx3_Main_Window::database_export() {
    if (const auto context = command_context()) {
        exchange_commands::database_export(*context, *this);
        update_status_bar();
    }
}

// The import writes into the open project, so the status bar and the active child are brought up
// to date afterwards. This happens whatever the import came to, as no result is examined.
void Qx3_Main_Window::import_database() {
    if (const auto context = command_context()) {
        exchange_commands::database_import(*context);
        update_status_bar();
        refresh_active_child();
    }
}

void Qx3_Main_Window::import_planning_database() {
    if (const auto context = command_context()) {
        exchange_commands::planning_import(*context);
        update_status_bar();
        refresh_active_child();
    }
}

// A result of -1 is kept for the two early exits, where neither the status bar nor the child is
// touched. Once the import has run, both are updated for every result: a drawing that could not be
// read gives 3, and the updates still come before 3 is returned.
int Qx3_Main_Window::import_visio() {
    if (!exchange_commands::visio_available()) {
        return -1;
    }
    const auto context = command_context();
    if (!context) {
        return -1;
    }
    // The import receives window opening as a callback, so new diagrams get their windows through
    // this frame.
    const int result = exchange_commands::visio_import(
        *context, [this](Qx3_Diagram& diagram) { open_diagram_in_new_window(diagram); });
    update_status_bar();
    refresh_active_child();
    return result;
}

void Qx3_Main_Window::register_generate_commands() {
    command(generate_cmd::html, generate_cmd::html_help, [this] { generate_html(); });
    command(generate_cmd::xml, generate_cmd::xml_help, [this] { generate_xml(); });
    command(generate_cmd::visio, generate_cmd::visio_help, [this] { generate_visio(); });
    command(generate_cmd::svg, generate_cmd::svg_help, [this] { generate_svg(); });
    // The menu handler drops the result of import_visio; it matters to direct callers.
    command(exchange_cmd::visio_import, exchange_cmd::visio_import_help,
            [this] { import_visio(); });
}

// An empty program_folder_ counts as not set, so setting an empty folder brings the default back.
// A set folder is returned unchanged, and whoever sets it must include the trailing "/".
std::string Qx3_Main_Window::program_folder() const {
    if (!program_folder_.empty()) {
        return program_folder_;
    }
    // The leading :: is needed: without it the name would find this method, which would call
    // itself without end.
    return ::program_folder();
}

// HTML takes the printer as well as the program folder, whereas XML takes the folder and SVG needs
// neither.
void Qx3_Main_Window::generate_html() {
    if (const auto context = command_context()) {
        generate_commands::generate_html(*context, support_.printer(), program_folder());
    }
}

void Qx3_Main_Window::generate_xml() {
    if (const auto context = command_context()) {
        generate_commands::generate_xml(*context, program_folder());
    }
}

void Qx3_Main_Window::generate_svg() {
    if (const auto context = command_context()) {
        generate_commands::generate_svg(*context);
    }
}

void Qx3_Main_Window::generate_visio() {
    // Visio is checked before the project, as in import_visio, so without Visio the command ends
    // before a context is built.
    if (!generate_commands::visio_available()) {
        return;
    }
    if (const auto context = command_context()) {
        generate_commands::generate_visio(*context, program_folder());
    }
}
