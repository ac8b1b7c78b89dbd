#pragma once

#include "model/Qx_Edit_Scope.h"
#include "options/UI3_Desktop_Options.h"
#include "platform/ui/TFrameWindow.h"
#include "platform/ui/Win_App.h"
#include "shell/Old_Project_Info.h"
#include "shell/Qx_Project_Controller.h"
#include "shell/UI_Op_Toolkit.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

class QMenu;
class Qx_Component;
class Qx_Import_Info;
class Qx_Project;
class TDialog;
class TGadgetWindow;
class UI3_User_Options;
class UI_Project_Input_Manager;
class UI_Specific_Support;
class UI_Status_Bar;
class UI_Toolbar;

// One import job of the frame: the record outlives the manager that fills it (members go in
// reverse order).
struct UI_Project_Import {
    std::unique_ptr<Qx_Import_Info> info;
    std::unique_ptr<UI_Project_Input_Manager> manager;
};

// User messages between the frame and its child windows.
namespace frame_msg {
inline constexpr unsigned startup = 0x047B;
inline constexpr unsigned project_changed = 0x047C;
inline constexpr unsigned store_window_record = 0x047E; // answered by add_window_record
inline constexpr unsigned refresh_view = 0x047F;
inline constexpr unsigned component_deleted = 0x0480;
inline constexpr unsigned report_if_match = 0x0481; // wparam: const UI_Window_Record*
inline constexpr unsigned hold_child = 0x0483;
inline constexpr unsigned release_child = 0x0484;
inline constexpr unsigned show_inner_diagram = 0x0486;
inline constexpr unsigned child_activated = 0x048C; // wparam: the window kind, 0 deactivated
} // namespace frame_msg

// Commands of the frame's menus, toolbar and accelerators.
namespace frame_cmd {
inline constexpr unsigned printer_setup = 230;
inline constexpr unsigned print = 231;
inline constexpr unsigned close = 232;
inline constexpr unsigned new_project = 233;
inline constexpr unsigned open = 234;
inline constexpr unsigned save = 235;
inline constexpr unsigned save_as = 236;
inline constexpr unsigned exit = 237;
inline constexpr unsigned recent_hint = 245; // also the first id of the recent-project range
inline constexpr unsigned recent_first = 246;
inline constexpr unsigned recent_last_id = 255;
inline constexpr unsigned property_pool = 285;
inline constexpr unsigned constraint_pool = 286;
inline constexpr unsigned source_pool = 287;
inline constexpr unsigned note_pool = 288;
inline constexpr unsigned unknown_pool = 289;
inline constexpr unsigned help_contents = 305;
inline constexpr unsigned help = 309;
inline constexpr unsigned about = 310;
inline constexpr unsigned help_search = 314;
inline constexpr unsigned toolbar_help = 317;
inline constexpr unsigned toolbar_new = 350;
inline constexpr unsigned toolbar_open = 351;
inline constexpr unsigned toolbar_save = 352;
inline constexpr unsigned toolbar_print = 353;
inline constexpr unsigned cascade = 24361;
inline constexpr unsigned tile_vertical = 24362;
inline constexpr unsigned tile_horizontal = 24363;
inline constexpr unsigned close_all = 24365;
} // namespace frame_cmd

// The generic main frame: it runs the project commands (New, Open, Close, Save, Save As,
// Exit, the recent projects) through its project life cycle (`Qx_Project_Controller`, which
// owns the open project and asks the frame as its host), the start-up sequence with the
// splash panel and the options file, context help, and the services child windows call
// (status bar, refresh, finding and opening child windows). What depends on the modelling
// method it asks of its subclass.
//
// Project flows answer project and record-store statuses: no_error, out_of_memory when an
// object cannot be made, cancelled when the user cancelled (never shown); others are shown by
// their string-table text. Paths keep their letter case; extensions match in either case.
class Qx_Main_Window : public TMDIFrame, protected Qx_Project_Host, protected Qx_Edit_Observer {
public:
    static constexpr int recent_entries = 4;
    static constexpr std::uint64_t startup_wait_ms = 3500;
    static constexpr unsigned startup_timer = 1;
    // Armed by a change of the open project; on its tick the work reaches the working copy.
    static constexpr unsigned keep_timer = 2;
    // How soon a keep that found a command running tries again.
    static constexpr std::uint64_t keep_retry_ms = 250;
    static constexpr unsigned no_project_help_context = 441;
    static constexpr std::size_t file_name_size = 256; // 255 characters and a zero

    Qx_Main_Window(const char* title, UI_Specific_Support* support);
    ~Qx_Main_Window() override;

    bool Create() override;
    LRESULT HandleMessage(unsigned msg, WPARAM wparam, LPARAM lparam) override;
    bool EvCommand(unsigned id, unsigned notify) override;
    bool IdleAction(long idle_count) override;
    bool CanClose() override;
    void EvTimer(unsigned timer_id) override;

    // --- project life cycle
    Qx_Status close_project();
    Qx_Status save_project();
    Qx_Status save_project_as();
    // Opens path: an existing file is read (or converted when it is not a project file); a
    // missing one becomes a new empty project of that name, ".TLM" added when it has no
    // extension. On failure no project is open.
    virtual Qx_Status open_project_file(const std::string& path);
    // 1 when the command line named a file and it was opened, else 0.
    virtual int open_startup_file();
    void auto_create_project();
    // Drops the open project without asking, after recording its windows' layout.
    void tear_down_project();

    // --- services
    void update_status_bar();
    void refresh_active_child();
    void redraw_active_child();
    void show_diagram_window(int kind, std::uint32_t id, std::uint32_t inner_id);
    TMDIChild* find_open_window(int kind, std::uint32_t id);
    // Called by a child window asked for its record (store_window_record).
    void add_window_record(const UI_Window_Record& record);
    // Called by a child window that matches the key of report_if_match.
    void note_found_window(TMDIChild* window, const UI_Window_Record& record);
    void reopen_window(const UI_Window_Record& record);
    void note_zoom_state();
    bool next_window_maximised() const { return next_window_.maximised; }
    TGadgetWindow* toolbar() const { return toolbar_; }
    // The tool bar as the program's button bar, whose buttons the windows press and release;
    // null for a frame whose tool bar has no buttons of its own.
    UI_Toolbar* button_bar() const { return button_bar_; }
    UI_Status_Bar* status_bar() const { return ui_status_bar_; }
    UI3_User_Options& user_options();
    UI3_Desktop_Options& desktop() { return desktop_; }
    // The program's install folder with a trailing "/": the settings' "install_dir" when set,
    // else the program's own folder.
    const std::string& install_folder();

    // --- recent projects and the options file
    void load_options();
    void save_options();
    void store_recent_projects();
    void keep_changed_options();
    // Options the user confirmed in a dialog are written at once, so that a session that ends
    // without closing the frame keeps them.
    void keep_confirmed_options();
    void relist_recent_projects();
    void reopen_recent_project(int number);
    const Old_Project_Info& recent() const { return controller_.recent(); }

    // --- help
    void show_command_help(unsigned context);
    void show_contents();
    void show_help_search();
    void close_help();
    void show_model_help(std::uint32_t component_id);
    void set_help_context(unsigned context) { help_context_ = context; }
    unsigned help_context() const { return help_context_; }
    bool context_help_mode() const { return context_help_mode_; }
    void set_context_help_mode(bool on) { context_help_mode_ = on; }

    // --- state
    Qx_Project* project() const { return controller_.project(); }
    const std::string& file_name() const { return controller_.file_name(); }
    bool untitled() const { return controller_.untitled(); }
    bool startup_file_given() const { return startup_file_given_; }
    bool startup_finished() const { return startup_finished_; }

protected:
    // Registers a command that shows its help topic in context-help mode and else runs
    // handler.
    void command(unsigned id, unsigned help_context, std::function<void()> handler);
    // A pool dialog's command: with a project open, runs the dialog make answers over it,
    // then after; greyed without a project.
    using Pool_Dialog_Maker = std::function<std::unique_ptr<TDialog>(Qx_Project&)>;
    void pool_command(unsigned id, unsigned help_context, Pool_Dialog_Maker make,
                      std::function<void()> after);
    // --- what the modelling method decides
    virtual void print_model() = 0;
    bool drop_project_on_save_error() override = 0;
    virtual void new_model_diagram() = 0;
    virtual void open_child_window(int kind, std::uint32_t id) = 0;
    virtual void set_class_icon() = 0;
    // The "&File" pop-up of the menu bar in use; null when there is none.
    virtual QMenu* window_list_menu();
    // A new project with its record store; out_status no_error, or why it failed (null for
    // out_of_memory).
    std::unique_ptr<Qx_Project> create_project(Qx_Status& out_status) override = 0;
    // Converts a file that is not a current project into the open (untitled) project through
    // the project input manager; report_success also asks the user to confirm a known text
    // kind first. Answers no_error; previous_error when no import record or manager can be made
    // (the frame then reports it); or `cancelled` when the conversion failed, was stopped or was
    // declined, since the manager has told the user what there was to tell.
    Qx_Status convert_file(const std::string& path, bool report_success,
                           Qx_Status previous_error) override;
    // An input manager over the open project with the import record it fills; both null
    // without a project. The generic frame has no readers of its own.
    virtual UI_Project_Import create_input_manager();
    virtual void show_no_project_state() = 0;
    virtual void show_project_state() = 0;
    virtual void show_opened_project(bool after_open) = 0;
    // The start-up file name of the running application.
    virtual std::string startup_file_name() const;

    // Makes the bars; a subclass calls these while it sets the frame up.
    void install_status_bar();
    // Takes the toolbar the subclass made (null when it could not be made).
    void note_toolbar(TGadgetWindow* bar);
    void note_toolbar(UI_Toolbar* bar);
    // Switches the menu bar and accelerators and lists the recent projects again.
    void assign_frame_menu(int menu_id, int accel_id);
    // A wait while the splash panel shows; tests shorten it.
    void set_startup_wait(std::uint64_t ms) { startup_wait_ = ms; }

    // --- the life cycle's host
    bool choose_save_path(std::string& path) override;
    void show_status(Qx_Status status) override;
    void show_open_failure(const std::string& path, Qx_Status status) override;
    void close_project_windows(UI_Project_Info* layout) override;
    void show_project(bool open) override;
    void show_file_state() override;
    void show_busy(bool busy) override;
    // --- the open project's edit observer
    // The first edit after a save puts the modified mark up at once.
    void components_edited(Qx_Project& project, std::span<Qx_Component* const> components) override;

private:
    friend class Frame_Event_Filter;
    void register_commands();
    void command(unsigned id, unsigned help_context, void (Qx_Main_Window::*handler)());
    void cm_new();
    void cm_open();
    void cm_close();
    void cm_save();
    void cm_save_as();
    void cm_exit();
    void register_pool_commands();
    void cm_print();
    void cm_about();
    void cm_help();
    void cm_contents();
    void cm_search();
    void cm_cascade();
    void cm_tile_vertical();
    void cm_tile_horizontal();
    void cm_close_all();
    void f1_pressed();
    void startup_message();
    void finish_startup();
    void drop_splash();
    void arm_keep(std::uint64_t delay_ms);
    void keep_timer_ticked();
    bool between_commands() const;
    void delete_backup_leftover() const;
    void show_help_page(unsigned context);
    // The child windows from the topmost down, as the desktop layout records them.
    std::vector<TMDIChild*> children_top_first() const;

    UI_Specific_Support* support_;
    UI3_Desktop_Options desktop_;
    std::string start_folder_;
    std::string install_folder_;
    UI_Op_Toolkit toolkit_;
    Qx_Project_Controller controller_;
    bool context_help_mode_ = false;
    bool startup_file_given_ = false;
    bool startup_finished_ = false;
    bool in_command_message_ = false;
    bool close_confirmed_ = false;
    bool keep_armed_ = false;
    // The options as last written to (or read from) the options file.
    std::vector<std::uint8_t> written_options_;
    std::uint64_t startup_began_ms_ = 0;
    std::uint64_t startup_wait_ = startup_wait_ms;
    unsigned help_context_ = no_project_help_context;
    UI_Status_Bar* ui_status_bar_ = nullptr;
    TGadgetWindow* toolbar_ = nullptr;
    UI_Toolbar* button_bar_ = nullptr;
    std::unique_ptr<TDialog> splash_;
    UI_Window_Record next_window_;
    UI_Project_Info* layout_ = nullptr; // collects window records while a project closes
    UI_Window_Record search_key_;
    TMDIChild* found_window_ = nullptr;
    std::optional<Wait_Cursor> wait_cursor_;
};
