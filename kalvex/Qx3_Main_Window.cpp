/*
 * Runs the IDEF3 main frame: it registers the commands, makes projects and their import and export
 * managers, and keeps menu, toolbar and help in step with the active window. The constructor
 * registers handlers and collects the Tools entries; SetupWindow then builds the status bar and
 * toolbar and applies the first state. After that, activation messages arrive in child_activated,
 * which picks a row of kStates, and apply_state carries it out. The open project is reached
 * through idef3_project, which relies on the address create_project noted.
 */
#include "kalvex/Qx3_Main_Window.h"

#include "kalvex/Qx3_Add_Ons.h"
#include "kalvex/Qx3_Launch_Program.h"

#include "dialogs/Process_Pool_Dialog.h"
#include "dialogs/UI3_Spell_Check.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/ui/UI3_Project_Input_Manager.h"
#include "neutral_text/ui/UI3_Project_Output_Manager.h"
#include "options/UI3_User_Options.h"
#include "options/Vorn_Settings.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Defs.h"
#include "reports/ui/UI_Printer_Setup.h"
#include "resources/Res_Paths.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Child_Window.h"
#include "shell/UI_Output_Manager.h"
#include "shell/UI_Project_Input_Manager.h"
#include "shell/UI_Status_Bar.h"
#include "shell/UI_Toolbar.h"

#include <QAction>
#include <QApplication>
#include <QIcon>
#include <QWidget>

#include <array>

namespace {

// The help topics of Printer Setup, Launch Program and the Tools entries.
constexpr unsigned printer_setup_help = 206;
constexpr unsigned launch_help = 213;
constexpr unsigned tools_help = 214;
constexpr unsigned spelling = 425;
constexpr unsigned spelling_help = 367;
constexpr const char* tools_menu_text = "Kalvex &Tools";
// The Tools pop-up stands before Attachment Summary in the project's menu bars.
constexpr unsigned tools_anchor = 257;
constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 640;
constexpr const char* kIconFile = "/icons/kalvex70.png";

// Toolbar sets (see the button table of UI_Toolbar).
constexpr std::int32_t kFileSet = 1;
constexpr std::int32_t kHelpSet = 13;

// Toggle buttons whose state follows the options.
constexpr std::int32_t kQuickDetailing = 342;
constexpr std::int32_t kSwimLanes = 260;
constexpr std::int32_t kPresentationMode = 261;
constexpr std::int32_t kCustomDisplay = 262;
constexpr std::int32_t kAddProcess = 516;
constexpr std::int32_t kUnconnected = 523;

// Each shown list and its hidden partner name the same eleven sets between them, so a state
// settles every one of them and nothing carries over from the state before. A set added to one
// pair needs a place in the others too.
constexpr std::array<std::int32_t, 1> kNoProjectShown{13};
constexpr std::array<std::int32_t, 10> kNoProjectHidden{9, 3, 4, 6, 5, 259, 233, 232, 234, 11};
constexpr std::array<std::int32_t, 2> kProjectShown{9, 13};
constexpr std::array<std::int32_t, 9> kProjectHidden{3, 4, 6, 5, 259, 233, 232, 234, 11};
constexpr std::array<std::int32_t, 8> kScenarioShown{9, 3, 259, 233, 232, 234, 11, 13};
constexpr std::array<std::int32_t, 3> kScenarioHidden{4, 6, 5};
constexpr std::array<std::int32_t, 8> kOstnShown{9, 4, 259, 233, 232, 234, 11, 13};
constexpr std::array<std::int32_t, 3> kOstnHidden{3, 6, 5};
constexpr std::array<std::int32_t, 5> kNodelistShown{9, 6, 232, 234, 13};
constexpr std::array<std::int32_t, 6> kNodelistHidden{3, 4, 5, 259, 233, 11};
constexpr std::array<std::int32_t, 5> kMatrixShown{9, 5, 234, 11, 13};
constexpr std::array<std::int32_t, 6> kMatrixHidden{3, 4, 6, 259, 233, 232};
// These buttons take their down state from the options when the state is applied. The OSTN list
// leaves out 260, the button that its row hides.
constexpr std::array<std::int32_t, 5> kScenarioStates{342, 261, 262, 260, 523};
constexpr std::array<std::int32_t, 4> kOstnStates{342, 261, 262, 523};
constexpr std::array<std::int32_t, 1> kQuickDetailingState{342};
constexpr std::span<const std::int32_t> kNone{};

namespace text_cmd {
constexpr unsigned export_text = 238;
constexpr unsigned import_text = 239;
constexpr unsigned export_help = 207;
constexpr unsigned import_help = 208;
constexpr std::uint32_t whole_model = 1;
constexpr std::int32_t new_items_to_bottom = 1;
constexpr const char* import_succeeded = "The import operation was successful; no errors reported.";
} // namespace text_cmd

// Each row describes one frame state for apply_state to carry out. The rows hold spans over the
// arrays above, which live as long as the program, so pointers and spans into the table stay valid
// for callers.
constexpr std::array kStates = std::to_array<Qx3_Window_State>({
    {Qx3_Main_Window::no_project_state, 1000, 1005, 441, kNoProjectShown, kNoProjectHidden, 0,
     false, kNone, true},
    {Qx3_Main_Window::project_state, 1001, 1006, 440, kProjectShown, kProjectHidden, 0, false,
     kNone, true},
    {window_kind::scenario, 1050, 1060, 2404, kScenarioShown, kScenarioHidden, 0, false,
     kScenarioStates, false},
    {window_kind::ostn, 1051, 1061, 2401, kOstnShown, kOstnHidden, kSwimLanes, false, kOstnStates,
     true},
    {window_kind::node_list, 1052, 1062, 2402, kNodelistShown, kNodelistHidden, kAddProcess, true,
     kQuickDetailingState, false},
    {window_kind::matrix, 1053, 1063, 2403, kMatrixShown, kMatrixHidden, kAddProcess, true,
     kQuickDetailingState, false},
});

// The help contexts of the frame's own commands. Every one of them has its handler among the
// register_ functions below, which replaces the placeholder that only answers context help.
// Analysis options have no topic of their own and show the options topic of the diagram.
constexpr std::array kCommands = std::to_array<Qx3_Command>({
    {256, 211},  {257, 212},  {238, 207},  {239, 208},  {369, 1120}, {526, 1120}, {372, 1122},
    {527, 1122}, {371, 1121}, {374, 1123}, {375, 1125}, {528, 1125}, {376, 1124}, {529, 1124},
    {419, 363},  {297, 366},  {422, 1101}, {420, 364},  {421, 365},  {424, 363},  {240, 218},
    {241, 219},  {367, 219},  {361, 1105}, {362, 1106}, {364, 1108}, {366, 1109}, {365, 1110},
});

} // namespace

std::span<const Qx3_Window_State> Qx3_Main_Window::window_states() {
    return kStates;
}

// Gives null for a kind without a row, such as the two tree layouts. The functions that apply a
// state dereference the answer untested, so every kind they pass must keep its row in kStates.
const Qx3_Window_State* Qx3_Main_Window::window_state(std::int32_t kind) {
    for (const Qx3_Window_State& state : kStates) {
        if (state.window_kind == kind) {
            return &state;
        }
    }
    return nullptr;
}

std::span<const Qx3_Command> Qx3_Main_Window::command_table() {
    return kCommands;
}

Qx3_Main_Window::Qx3_Main_Window()
    : Qx_Main_Window(load_res_string(title_text_id), &support_),
      plugin_folder_(UI3_Project_Input_Manager::default_plugin_folder()) {
    support_.set_frame(*this);
    // The answer is stored: the enabler and drop_launch_entry both use it rather than ask the
    // settings again.
    launch_available_ = has_launch_setting();
    register_idef3_commands();
}

void Qx3_Main_Window::register_idef3_commands() {
    // This loop has to run before the register_ calls below, since a later handler for the same id
    // takes the place of an earlier one.
    for (const Qx3_Command& command : kCommands) {
        const unsigned context = command.help_context;
        on_command(command.id, [this, context] {
            if (context_help_mode()) {
                show_command_help(context);
            }
        });
    }
    register_text_commands();
    register_attachment_commands();
    register_exchange_commands();
    register_option_commands();
    command(launch_program, launch_help, [this] { run_launch_program(); });
    on_enable(launch_program, [this](TCommandEnabler& e) { e.Enable(launch_available_); });
    // Fills tools_items_, which apply_state reads, so it must run before SetupWindow applies the
    // first state.
    build_tools_menu();
    register_pool_commands3();
    // The active window is repainted however the dialog ended: a whole-project check may have
    // changed descriptions it shows.
    command(spelling, spelling_help, [this] {
        UI3_Spellchk_Opts_Dialog dialog(idef3_project(), this);
        (void)dialog.Execute();
        redraw_active_child();
    });
    command(frame_cmd::printer_setup, printer_setup_help,
            [this] { run_printer_setup(support_.printer(), this); });
    register_print_commands();
    on_message(frame_msg::child_activated, [this](WPARAM wparam, LPARAM) -> LRESULT {
        child_activated(static_cast<std::int32_t>(wparam));
        return 0;
    });
    register_window_commands();
    register_generate_commands();
}

// The base call comes first because widget() is used right after it. The no-project state comes
// last: apply_state would skip the toolbar and status bar work if either were still absent.
void Qx3_Main_Window::SetupWindow() {
    Qx_Main_Window::SetupWindow();
    widget()->resize(kDefaultWidth, kDefaultHeight);
    install_status_bar();
    auto bar = std::make_unique<UI_Toolbar>(*this);
    // The frame takes ownership of the bar, so a plain pointer is kept for later use. It goes into
    // ribbon_ only when the bar was really created, and the methods that use ribbon_ later test it
    // for null.
    UI_Toolbar* made = bar.get();
    add_gadget_bar(std::move(bar));
    if (made->IsCreated()) {
        ribbon_ = made;
        ribbon_->show_button_set(kFileSet);
        ribbon_->show_button_set(kHelpSet);
    }
    note_toolbar(ribbon_);
    set_class_icon();
    show_no_project_state();
}

// A toggle button's look follows the toolbar's own state, whichever window answers the
// command's enabler.
void Qx3_Main_Window::CommandEnable(TCommandEnabler& enabler) {
    Qx_Main_Window::CommandEnable(enabler);
    const auto id = static_cast<std::int32_t>(enabler.GetId());
    if (ribbon_ != nullptr && ribbon_->is_state_button(id)) {
        // The enabled flag is saved and put back around SetCheck, so that just the check mark
        // follows the toolbar and the base class's answer on enabling stands.
        const bool enabled = enabler.enabled();
        enabler.SetCheck(ribbon_->button_down(id));
        enabler.Enable(enabled);
    }
}

void Qx3_Main_Window::set_class_icon() {
    const QIcon icon(QString::fromStdString(res_folder() + kIconFile));
    if (!icon.isNull() && widget() != nullptr) {
        widget()->setWindowIcon(icon);
        QApplication::setWindowIcon(icon);
    }
}

std::unique_ptr<Qx_Project> Qx3_Main_Window::create_project(Qx_Status& out_status) {
    std::unique_ptr<Qx3_Project> made = make_idef3_project(out_status);
    // Noted before the caller takes ownership, and null when nothing was made; this pointer does
    // not own the project.
    last_made_ = made.get();
    return made;
}

// Every project the frame holds comes from create_project, so the open one is the last one
// made whenever the two addresses agree.
Qx3_Project* Qx3_Main_Window::idef3_project() const {
    // When the frame still holds an older project while another has been made, the addresses
    // differ and the answer is null, not the wrong project.
    return project() != nullptr && project() == last_made_ ? last_made_ : nullptr;
}

UI_Project_Import Qx3_Main_Window::create_input_manager() {
    Qx3_Project* project3 = idef3_project();
    if (project3 == nullptr) {
        return {};
    }
    // The manager is given the info by reference. Moving the unique_ptr into the result leaves the
    // object where it is, so that reference stays good as long as the returned struct keeps the
    // info.
    auto info = std::make_unique<Qx3_Import_Info>();
    auto manager =
        std::make_unique<UI3_Project_Input_Manager>(*project3, this, *info, plugin_folder_);
    return {std::move(info), std::move(manager)};
}

std::unique_ptr<UI_Project_Output_Manager>
Qx3_Main_Window::create_output_manager(std::uint32_t kind) {
    Qx3_Project* project3 = idef3_project();
    if (project3 == nullptr) {
        return nullptr;
    }
    return std::make_unique<UI3_Project_Output_Manager>(*project3, this, kind, nullptr, false);
}

// The four IDEF3 pools; after the dialog the active child shows the pool's changes.
void Qx3_Main_Window::register_pool_commands3() {
    const auto refresh = [this] {
        refresh_active_child();
        update_status_bar();
    };
    // The frame makes every project it opens as an IDEF3 project.
    const auto project3 = [this](Qx_Project& /*open*/) -> Qx3_Project& { return *idef3_project(); };
    // The lambdas take project3 by copy, since the handlers outlive this function. project3
    // dereferences idef3_project untested, so these commands must run only with an open project.
    pool_command(
        415, 1220,
        [this, project3](Qx_Project& p) {
            return std::make_unique<Process_Pool_Dialog>(project3(p), this,
                                                         &support_.merge_chooser());
        },
        refresh);
    pool_command(
        416, 1221,
        [this, project3](Qx_Project& p) {
            return std::make_unique<Object_Pool_Dialog>(project3(p), this,
                                                        &support_.merge_chooser());
        },
        refresh);
    pool_command(
        417, 1223,
        [this, project3](Qx_Project& p) {
            return std::make_unique<State_Pool_Dialog>(project3(p), this);
        },
        refresh);
    pool_command(
        418, 1222,
        [this, project3](Qx_Project& p) {
            return std::make_unique<Fact_Pool_Dialog>(project3(p), this);
        },
        refresh);
}

// An empty starter puts start_line back on win_exec.
void Qx3_Main_Window::set_program_starter(Program_Starter starter) {
    starter_ = std::move(starter);
}

void Qx3_Main_Window::run_launch_program() {
    // launch_program decides when each step runs. The start step goes through start_line, so a
    // replaced starter covers this command as well as the Tools entries.
    Launch_Steps steps;
    steps.close_project = [this] { return close_project(); };
    steps.minimise = [this] { ShowWindow(SW_SHOWMINIMIZED); };
    steps.start = [this](std::string_view line) { return start_line(line); };
    steps.exit = [this] { dispatch_command(frame_cmd::exit, kCommandFromMenu); };
    ::launch_program(this, launch_program_setting(), last_export_path(), steps);
}

// The add-ons listed at start-up; each Tools entry reads the registry again when chosen.
void Qx3_Main_Window::build_tools_menu() {
    std::vector<registryKeyEntry> entries;
    read_add_on_entries(entries);
    // Entries past the tenth get no menu item, because the command range 270 to 279 has no number
    // for them.
    for (std::size_t i = 0; i < entries.size() && i < max_add_on_entries; ++i) {
        tools_items_.push_back({first_add_on_command + static_cast<unsigned>(i), entries[i].name});
    }
    // All ten commands are registered whatever the registry held. With three add-ons, 270 to 272
    // are enabled and 273 to 279 stay disabled.
    for (std::size_t i = 0; i < max_add_on_entries; ++i) {
        const auto id = first_add_on_command + static_cast<unsigned>(i);
        command(id, tools_help, [this, id] {
            run_add_on(this, id, [this](std::string_view line) { return start_line(line); });
        });
        on_enable(id, [this, i](TCommandEnabler& e) { e.Enable(i < tools_items_.size()); });
    }
}

int Qx3_Main_Window::start_line(std::string_view line) {
    return starter_ ? starter_(line) : win_exec(line);
}

void Qx3_Main_Window::drop_launch_entry() {
    if (launch_available_) {
        return;
    }
    // Has to follow each menu assignment, because the entry is hidden on the menu now in place. A
    // menu without the entry gives no action and is left alone.
    if (QAction* action = menu_action(launch_program)) {
        action->setVisible(false);
    }
}

// Carries out one row of kStates: menu and accelerators first, then what depends on the new menu,
// then the toolbar sets, the single button, the toggle states and, for the two states without a
// child window, the status bar panes.
void Qx3_Main_Window::apply_state(const Qx3_Window_State& state) {
    assign_frame_menu(state.menu_id, state.accel_id);
    menu_id_ = state.menu_id;
    accel_id_ = state.accel_id;
    drop_launch_entry();
    // The pop-up goes into the menu just assigned, so this is repeated for each state; the
    // no-project menu does without it.
    if (state.window_kind != no_project_state && !tools_items_.empty()) {
        insert_popup(tools_anchor, tools_menu_text, tools_items_);
    }
    set_help_context(state.help_context);
    // Meant for the no-project and project rows, which rests on both numbers lying at or below
    // project_state and every window kind lying above it.
    const bool project_level = state.window_kind <= project_state;
    UI_Status_Bar* bar = status_bar();
    // Menus and help are already in place here, so a frame without a toolbar still follows the
    // state. The status bar matters only to project-level states, which write to it below.
    if (ribbon_ == nullptr || (project_level && bar == nullptr)) {
        return;
    }
    // Automatic layout is held off while several sets change, and one layout call at the end
    // arranges the result. Rows without batch_layout leave auto_layout as it is.
    if (state.batch_layout) {
        ribbon_->auto_layout = false;
    }
    for (std::int32_t set : state.shown_sets) {
        ribbon_->show_button_set(set);
    }
    for (std::int32_t set : state.hidden_sets) {
        ribbon_->hide_button_set(set);
    }
    // Zero means no single button. Coming after the sets, this setting wins over whatever a set
    // did to the same button: the OSTN row shows set 259 and then hides button 260.
    if (state.single_button != 0) {
        if (state.single_shown) {
            ribbon_->show_button(state.single_button);
        } else {
            ribbon_->hide_button(state.single_button);
        }
    }
    UI3_User_Options& options = user_options();
    const UI3_Diagram_Options& diagram = options.diagram_options();
    // Toggle looks are copied from the options each time, so a button agrees with them even if
    // they changed while another window was active. A command without a case here would be shown
    // up.
    for (std::int32_t command : state.button_states) {
        bool down = false;
        switch (command) {
        case kQuickDetailing:
            down = options.quick_detailing;
            break;
        case kPresentationMode:
            down = diagram.presentation_mode;
            break;
        case kCustomDisplay:
            down = diagram.custom_display;
            break;
        case kSwimLanes:
            down = diagram.swim_lanes;
            break;
        case kUnconnected:
            down = diagram.show_unconnected;
            break;
        default:
            break;
        }
        ribbon_->set_button_state(command, down);
    }
    if (state.batch_layout) {
        ribbon_->auto_layout = true;
        ribbon_->layout();
    }
    // No child window is left to own the view and selection texts, so they are cleared.
    if (project_level) {
        bar->set_view_text(nullptr);
        bar->set_selection_text(nullptr);
        update_status_bar();
    }
}

void Qx3_Main_Window::show_no_project_state() {
    apply_state(*window_state(no_project_state));
}

void Qx3_Main_Window::show_project_state() {
    apply_state(*window_state(project_state));
}

void Qx3_Main_Window::show_scenario_state() {
    apply_state(*window_state(window_kind::scenario));
}

void Qx3_Main_Window::show_ostn_state() {
    apply_state(*window_state(window_kind::ostn));
}

void Qx3_Main_Window::show_nodelist_state() {
    apply_state(*window_state(window_kind::node_list));
}

void Qx3_Main_Window::show_matrix_state() {
    apply_state(*window_state(window_kind::matrix));
}

// The tree layouts of a node list are node lists too: they take its menus and buttons.
void Qx3_Main_Window::child_activated(std::int32_t kind) {
    switch (kind) {
    case window_kind::scenario:
        show_scenario_state();
        break;
    case window_kind::ostn:
        show_ostn_state();
        break;
    case window_kind::node_list:
    case window_kind::vertical_tree:
    case window_kind::horizontal_tree:
        show_nodelist_state();
        break;
    case window_kind::matrix:
        show_matrix_state();
        break;
    default:
        // A child deactivated because another was activated: the other's kind follows, and it
        // has written its view pane already, which the project state would clear.
        if (GetActiveChild() != nullptr) {
            break;
        }
        if (project() != nullptr) {
            show_project_state();
        } else {
            show_no_project_state();
        }
        break;
    }
}

// After every open attempt, the project's process flows are shown: the node window comes to
// the front, or opens. Without a project (the attempt failed) nothing opens.
void Qx3_Main_Window::show_opened_project(bool /*after_open*/) {
    // Named so that the wait cursor lasts until the function returns.
    const Wait_Cursor wait;
    show_process_flow_nodelist();
    update_status_bar();
}

// ---- neutral text export and import

void Qx3_Main_Window::register_text_commands() {
    command(text_cmd::export_text, text_cmd::export_help, [this] { export_text(); });
    command(text_cmd::import_text, text_cmd::import_help, [this] { import_text(); });
    for (unsigned id : {text_cmd::export_text, text_cmd::import_text}) {
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
    }
}

void Qx3_Main_Window::export_text() {
    if (const std::unique_ptr<UI_Project_Output_Manager> manager =
            create_output_manager(text_cmd::whole_model)) {
        manager->run_export();
    }
    update_status_bar();
    redraw_active_child();
}

void Qx3_Main_Window::import_text() {
    UI_Project_Import import = create_input_manager();
    if (import.manager == nullptr) {
        return;
    }
    {
        Wait_Cursor wait;
        // New items land at the bottom of an open diagram, whatever presentation mode the user
        // works in; both settings are the user's again afterwards.
        UI3_Diagram_Options& diagram = user_options().diagram_options();
        // diagram is a reference into the live options, so both values must be copied before they
        // are overwritten.
        const bool presentation_mode = diagram.presentation_mode;
        const std::int32_t new_item_mode = diagram.new_item_mode;
        diagram.presentation_mode = false;
        diagram.new_item_mode = text_cmd::new_items_to_bottom;
        // A read that left messages has shown them in its results box; it is no success.
        if (succeeded(import.manager->run_import()) && import.info->messages.count() == 0) {
            ui_driver().message_box(this, text_cmd::import_succeeded, "Info",
                                    MB_OK | MB_ICONINFORMATION);
        }
        // The settings are put back whether or not the import succeeded, and before the refresh
        // below, so the active window is drawn in the user's own mode.
        diagram.presentation_mode = presentation_mode;
        diagram.new_item_mode = new_item_mode;
        import.manager.reset();
    }
    update_status_bar();
    refresh_active_child();
}
