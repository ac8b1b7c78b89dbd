// The frame's Options menu commands of the diagram, node list, matrix, simulation and
// analysis options, with what each does after its dialog.
#include "kalvex/Qx3_Main_Window.h"

#include "idef3/Qx3_Project.h"
#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/ABC_Cost_Opts_Dialog.h"
#include "options/ui/UI3_Diagram_Opts_Dialog.h"
#include "options/ui/UI3_Matrix_Opts_Dialog.h"
#include "options/ui/UI3_Sim_Opts_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Toolbar.h"

#include <memory>

namespace {

namespace option_cmd {
// Runs the option dialogs and brings the frame in line with what they changed. After OK, diagram
// options update the ribbon buttons and refresh the active child, node list options only refresh
// it, and matrix options redraw it. The simulation and analysis dialogs need an open project and
// have no step after them.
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
constexpr std::int32_t swim_lanes = 260;
constexpr std::int32_t presentation_mode = 261;
constexpr std::int32_t custom_display = 262;
} // namespace option_button

} // namespace

// Each dialog is handed over as a unique_ptr, so no handler keeps one after it has run. The first
// three open without a project, since they do not ask for one.
void Qx3_Main_Window::register_option_commands() {
    command(option_cmd::diagram, option_help::diagram, [this] {
        if (run_and_delete_dialog(std::make_unique<UI3_Diagram_Opts_Dialog>(this)) != IDOK) {
            return;
        }
        // Buttons are set before the refresh, and a cancelled dialog reaches neither.
        show_diagram_option_buttons();
        refresh_active_child();
    });
    command(option_cmd::nodelist, option_help::nodelist, [this] {
        if (run_and_delete_dialog(std::make_unique<UI3_Nodelist_Opts_Dialog>(this)) == IDOK) {
            refresh_active_child();
        }
    });
    command(option_cmd::matrix, option_help::matrix, [this] {
        if (run_and_delete_dialog(std::make_unique<UI3_Matrix_Opts_Dialog>(this)) == IDOK) {
            // A redraw is asked for here, where the diagram and node list handlers ask for a
            // refresh.
            redraw_active_child();
        }
    });
    command(option_cmd::simulation, option_help::simulation, [this] {
        // The dialog takes the IDEF3 project by reference, so the pointer is tested first.
        if (Qx3_Project* project3 = idef3_project()) {
            run_and_delete_dialog(std::make_unique<UI3_Sim_Opts_Dialog>(*project3, this));
        }
    });
    command(option_cmd::analysis, option_help::analysis, [this] {
        if (project() != nullptr) {
            run_and_delete_dialog(std::make_unique<ABC_Cost_Opts_Dialog>(this));
        }
    });
}

// Copies three diagram options into the pressed state of their ribbon buttons; the options are the
// source and are not changed here. Without a ribbon there is nothing to set.
void Qx3_Main_Window::show_diagram_option_buttons() {
    if (ribbon_ == nullptr) {
        return;
    }
    const UI3_Diagram_Options& options = user_options().diagram_options();
    ribbon_->set_button_state(option_button::presentation_mode, options.presentation_mode);
    ribbon_->set_button_state(option_button::custom_display, options.custom_display);
    ribbon_->set_button_state(option_button::swim_lanes, options.swim_lanes);
}
