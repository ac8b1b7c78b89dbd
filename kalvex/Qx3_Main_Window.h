#pragma once

#include "kalvex/Frame_Command_Context.h"
#include "kalvex/UI3_Specific_Support.h"
#include "shell/Qx_Main_Window.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class Qx_List;
class Qx3_Diagram;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx_Component;
class UI_Project_Output_Manager;
class UI_Toolbar;

// What the frame shows for one state: the menu bar, accelerators, F1 context and the toolbar
// sets, for no project, a project without an active child, and each kind of child window.
struct Qx3_Window_State {
    std::int32_t window_kind; // no_project_state, project_state, or a child-window kind
    int menu_id;
    int accel_id;
    unsigned help_context;
    std::span<const std::int32_t> shown_sets;
    std::span<const std::int32_t> hidden_sets;
    std::int32_t single_button; // 0: none
    bool single_shown;          // shown, else removed
    std::span<const std::int32_t> button_states;
    bool batch_layout; // the toolbar is laid out once at the end
};

// A command of the frame's table and its help context (0: none).
struct Qx3_Command {
    unsigned id;
    unsigned help_context;
};

// The IDEF3 main frame: it makes the status bar, the toolbar and the menus, switches menu
// bar, accelerators, help context and toolbar sets with the kind of the active child window,
// and makes IDEF3 projects.
class Qx3_Main_Window : public Qx_Main_Window {
public:
    static constexpr unsigned title_text_id = 1225;
    static constexpr std::int32_t no_project_state = -1;
    static constexpr std::int32_t project_state = 0;
    static constexpr unsigned launch_program = 258;
    static constexpr unsigned toolbar_font_face_text = 1655;
    static constexpr unsigned toolbar_font_size_text = 1656;

    Qx3_Main_Window();

    void SetupWindow() override;
    void CommandEnable(TCommandEnabler& enabler) override;

    static std::span<const Qx3_Window_State> window_states();
    static const Qx3_Window_State* window_state(std::int32_t kind);
    static std::span<const Qx3_Command> command_table();

    void show_scenario_state();
    void show_ostn_state();
    void show_nodelist_state();
    void show_matrix_state();
    // The frame's answer to 0x48C: the state of the kind now active.
    void child_activated(std::int32_t kind);
    int menu_id() const { return menu_id_; }
    int accel_id() const { return accel_id_; }

    // Neutral text export of the whole model (238) and import into the open project (239);
    // without a project they do nothing.
    void export_text();
    void import_text();

    // The open project; null without one.
    Qx3_Project* idef3_project() const;
    // The program's printer, which Printer Setup (230) sets up.
    W_Printer& printer() { return support_.printer(); }
    // The neutral text export manager of an output kind over the open project; null without
    // a project.
    std::unique_ptr<UI_Project_Output_Manager> create_output_manager(std::uint32_t kind);
    // The absolute folder the converter plug-ins are loaded from; the program's "plugins"
    // folder unless set.
    void set_plugin_folder(std::string folder) { plugin_folder_ = std::move(folder); }
    // Launch Program (258) and the Tools entries (270 to 279) start their command lines with
    // the starter: the program-start call unless a test sets its own (answering that call's
    // codes, 32 and above when the program started).
    using Program_Starter = std::function<int(std::string_view)>;
    void set_program_starter(Program_Starter starter);

protected:
    void print_model() override {}
    bool drop_project_on_save_error() override { return false; }
    void new_model_diagram() override {}
    void open_child_window(int kind, std::uint32_t id) override;
    void set_class_icon() override;
    std::unique_ptr<Qx_Project> create_project(Qx_Status& out_status) override;
    UI_Project_Import create_input_manager() override;
    void show_no_project_state() override;
    void show_project_state() override;
    void show_opened_project(bool after_open) override;

private:
    void apply_state(const Qx3_Window_State& state);
    void drop_launch_entry();
    void run_launch_program();
    void build_tools_menu();
    void register_pool_commands3();
    int start_line(std::string_view line);
    void register_idef3_commands();
    // Replaces the table's placeholders of export and import with the real handlers.
    void register_text_commands();

    // --- the child windows over the model (Qx3_Main_Window_Windows.cpp)
public:
    // Open Scenario (369, 526): the Diagrams picker; the chosen scenario's window comes to
    // the front, or a new one opens when asked or when there is none.
    void open_scenario();
    // Open OSTN (372, 527): the Diagrams picker over OSTNs; the chosen OSTN's window comes to
    // the front, or a new one opens. Delete OSTN (374) is delete_diagram(false).
    void open_ostn();
    // A new window of a process flow; false for any other diagram.
    bool open_diagram_in_new_window(Qx3_Diagram& diagram);
    // Delete Scenario (371, flows) and Delete OSTN: pick, confirm, delete; every child window
    // hears of the deletion before the diagram is let go.
    void delete_diagram(bool flows);
    void notify_component_deleted(const Qx_Component& component);
    // Process Flow Nodelist (375, 528): the project's node window comes to the front, or a
    // new one opens; nothing without a project.
    void show_process_flow_nodelist();
    // A new node window on the open project in a layout mode (0 list, 1 vertical tree, 2
    // horizontal tree); nothing without a project.
    void open_process_flow_nodelist(int mode = 0);
    // Process->Object Matrix (376, 529): the Diagrams picker; the chosen flow's matrix window
    // comes to the front, or a new one opens when asked or when there is none.
    void open_matrix();
    // A new matrix window on the flow; false when it could not be made.
    bool open_matrix_window(Qx3_Process_Flow& flow);

private:
    void register_window_commands();
    void open_picked_diagram(bool flows);
    // Opens the node window a window record of kind 52, 53 or 54 names; false for others.
    bool open_node_window_of_kind(int kind);
    // Opens the matrix window a window record of kind 55 names; false for other kinds.
    bool open_matrix_window_of_kind(int kind, std::uint32_t id);

    UI3_Specific_Support support_;
    Qx3_Project* last_made_ = nullptr; // the project create_project made last
    std::string plugin_folder_;
    UI_Toolbar* ribbon_ = nullptr;
    bool launch_available_ = true;
    Program_Starter starter_;
    std::vector<Menu_Command> tools_items_;
    int menu_id_ = 0;
    int accel_id_ = 0;
    std::string program_folder_;

    // ---- the menu wiring of the model commands (Qx3_Main_Window_Commands.cpp); the commands
    // are the free functions of kalvex/*_Commands.h over the command context.
public:
    // What Verify Attachments and Attachment Summary read, as a new owning list: the items of
    // the process, object and object-state pools (each pool by name), every process flow with
    // the elements placed in it, the object uses of each object (by name), every OSTN with its
    // elements. Empty without a project.
    std::unique_ptr<Qx_List> list_attachable_components() const;
    // Database export (240): writes the open project into a database; nothing without one.
    void database_export();
    // Database import (241): reads a project stored in a database into the open project;
    // nothing without one.
    void import_database();
    // Planning import (367): reads a plan of a planning database into the open project;
    // nothing without one.
    void import_planning_database();
    // Import From Visio 2000 (366): reads a Visio drawing into the open project and opens the
    // first page's new diagram in a scenario or OSTN window; the Visio checks first, nothing
    // without a project. Answers the import's result (9 cancelled, 3 drawing not read, 0
    // done), or -1 when no import ran.
    int import_visio();
    // Generate HTML (361), XML (362), SVG (365) and Visio (364).
    void generate_html();
    void generate_xml();
    void generate_svg();
    void generate_visio();
    // The folder "idef3.dtd", "Renderer.jar" and the site's tree template are taken from,
    // with its trailing "/"; the running program's folder unless set.
    void set_program_folder(std::string folder) { program_folder_ = std::move(folder); }
    std::string program_folder() const;

private:
    // The open project, the user options and this frame; none without a project.
    std::optional<Frame_Command_Context> command_context();
    void register_attachment_commands();
    void register_option_commands();
    void register_print_commands();
    void register_exchange_commands();
    void register_generate_commands();
    // Toolbar button 342 shows the quick-detailing option.
    void show_quick_detailing();
    // Toolbar buttons Presentation Mode, Custom Display Mode and Swim Lanes take the states of
    // the diagram options.
    void show_diagram_option_buttons();
};
