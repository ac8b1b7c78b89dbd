#include "shell/Qx_Main_Window.h"

#include "model/Qx_Component.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Import_Info.h"
#include "model/Qx_Left_Work.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "options/Options_File.h"
#include "options/Vorn_Settings.h"
#include "platform/codepage/Cp1252.h"
#include "platform/process/Program_Folder.h"
#include "platform/process/Win_Process.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/TGadgetWindow.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "resources/Res_Paths.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Doc_Registration.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Interface.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Job_Status.h"
#include "shell/UI_Pool_Dialog.h"
#include "shell/UI_Project_Input_Manager.h"
#include "shell/UI_Specific_Support.h"
#include "shell/UI_Status_Bar.h"
#include "shell/UI_Toolbar.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>

namespace {

constexpr unsigned kDefaultExtensionId = 1229;
constexpr unsigned kExitTextId = 1082;
constexpr unsigned kRecordTooLargeTextId = 848;
constexpr unsigned kOpenFailedTextId = 1305;
constexpr const char* kRecordTooLargeCaption = "Betrieve Fatal Error";
constexpr int kSplashDialogId = 301;
constexpr int kAboutDialogId = 302;
constexpr const char* kRecentProperty = "kx_recent";
constexpr const char* kContentsPage = "index.html";
// Open pop-up menus closed before a command runs in context-help mode; menus nest less.
constexpr int kMaxMenuDepth = 8;
// For checks: set (not empty), the program ends once its start-up is over, with status 0 when
// the file named on the command line is open in a window and kStartCheckFailed otherwise.
constexpr const char* kQuitWhenOpenVariable = "KALVEX70_QUIT_WHEN_OPEN";
constexpr int kStartCheckFailed = 3;

// Help contexts of the frame's commands in context-help mode.
namespace help_ctx {
constexpr unsigned new_project = 200;
constexpr unsigned open = 201;
constexpr unsigned close = 202;
constexpr unsigned save = 203;
constexpr unsigned save_as = 204;
constexpr unsigned print = 205;
constexpr unsigned exit = 209;
constexpr unsigned recent = 210;
constexpr unsigned tile = 340;
constexpr unsigned cascade = 341;
constexpr unsigned close_all = 342;
constexpr unsigned help = 350;
constexpr unsigned contents = 351;
constexpr unsigned search = 352;
constexpr unsigned about = 359;
constexpr unsigned property_pool = 330;
constexpr unsigned constraint_pool = 331;
constexpr unsigned source_pool = 332;
constexpr unsigned note_pool = 333;
constexpr unsigned unknown_pool = 334;
} // namespace help_ctx

// True when the last part of path has an extension (a dot that does not start the name).
bool has_extension(std::string_view path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t start = slash == std::string_view::npos ? 0 : slash + 1;
    const std::size_t dot = path.find_last_of('.');
    return dot != std::string_view::npos && dot > start;
}

// The name without its extension (the last four characters when it has a three-letter one).
std::string without_extension(const std::string& path) {
    if (!has_extension(path)) {
        return path;
    }
    return path.substr(0, path.find_last_of('.'));
}

} // namespace

// The frame's window: activation relists the recent projects; a close from the window
// manager goes through CanClose like every other close.
class Frame_Event_Filter : public QObject {
public:
    Frame_Event_Filter(QObject* parent, Qx_Main_Window& frame) : QObject(parent), frame_(frame) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == frame_.widget() && event->type() == QEvent::WindowActivate) {
            frame_.controller_.recent().prune();
            frame_.relist_recent_projects();
        }
        if (watched == frame_.widget() && event->type() == QEvent::Close &&
            !frame_.close_confirmed_) {
            event->ignore();
            frame_.PostMessage(WM_CLOSE);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Qx_Main_Window& frame_;
};

Qx_Main_Window::Qx_Main_Window(const char* title, UI_Specific_Support* support)
    : TMDIFrame(title), support_(support), toolkit_(this),
      controller_(*this, toolkit_, desktop_.user_options()) {
    set_specific_support(support);
    publish_desktop_options(&desktop_);
    controller_.set_auto_save_start(win_app::clock().now_ms());
    std::error_code error;
    start_folder_ = std::filesystem::current_path(error).string();
    if (start_folder_.empty() || start_folder_.back() != '/') {
        start_folder_ += '/';
    }
    register_commands();
}

// Without the setting, the folder the program file lies in (the start folder only when the
// program's own path cannot be read).
const std::string& Qx_Main_Window::install_folder() {
    const std::string setting = install_dir_setting();
    if (!setting.empty()) {
        install_folder_ = setting + "/";
        return install_folder_;
    }
    const std::string program = program_path();
    const std::size_t slash = program.rfind('/');
    install_folder_ = slash == std::string::npos ? start_folder_ : program.substr(0, slash + 1);
    return install_folder_;
}

Qx_Main_Window::~Qx_Main_Window() {
    KillTimer(startup_timer);
    drop_splash();
    if (project() != nullptr) {
        project()->set_edit_observer(nullptr);
    }
    // The windows hold references into the project: they go first.
    destroy_children();
    controller_.discard_project();
    publish_desktop_options(nullptr);
    if (specific_support() == support_) {
        set_specific_support(nullptr);
    }
}

bool Qx_Main_Window::Create() {
    if (!TMDIFrame::Create()) {
        return false;
    }
    widget()->installEventFilter(new Frame_Event_Filter(widget(), *this));
    name_active_child_in_title(true);
    if (toolbar_ == nullptr || ui_status_bar_ == nullptr) {
        show_error_code(status_code(Qx_Status::out_of_memory));
        PostMessage(WM_CLOSE);
        return true;
    }
    PostMessage(frame_msg::startup);
    return true;
}

void Qx_Main_Window::install_status_bar() {
    auto* bar = static_cast<UI_Status_Bar*>(set_status_bar(std::make_unique<UI_Status_Bar>(*this)));
    ui_status_bar_ = bar != nullptr && bar->IsCreated() ? bar : nullptr;
}

void Qx_Main_Window::note_toolbar(TGadgetWindow* bar) {
    toolbar_ = bar != nullptr && bar->IsCreated() ? bar : nullptr;
    button_bar_ = nullptr;
}

void Qx_Main_Window::note_toolbar(UI_Toolbar* bar) {
    note_toolbar(static_cast<TGadgetWindow*>(bar));
    button_bar_ = toolbar_ != nullptr ? bar : nullptr;
}

void Qx_Main_Window::assign_frame_menu(int menu_id, int accel_id) {
    AssignMenu(menu_id);
    AssignAccelerators(accel_id);
    relist_recent_projects();
}

// ---- commands

void Qx_Main_Window::command(unsigned id, unsigned help_context,
                             void (Qx_Main_Window::*handler)()) {
    command(id, help_context, [this, handler] { (this->*handler)(); });
}

void Qx_Main_Window::command(unsigned id, unsigned help_context, std::function<void()> handler) {
    on_command(id, [this, help_context, handler = std::move(handler)] {
        if (context_help_mode_) {
            show_command_help(help_context);
            return;
        }
        handler();
    });
}

void Qx_Main_Window::pool_command(unsigned id, unsigned help_context, Pool_Dialog_Maker make,
                                  std::function<void()> after) {
    command(id, help_context, [this, make = std::move(make), after = std::move(after)] {
        if (project() == nullptr) {
            return;
        }
        run_and_delete_dialog(make(*project()));
        after();
    });
    on_enable(id, [this](TCommandEnabler& e) { e.Enable(project() != nullptr); });
}

namespace {

// Commands that replace, close or write the open project. While a job (an export, an import,
// a save) runs, its reader or writer works on the project and the job's window lets messages
// through, so these are refused until it ends.
bool changes_project(unsigned id) {
    namespace fc = frame_cmd;
    switch (id) {
    case fc::new_project:
    case fc::toolbar_new:
    case fc::open:
    case fc::toolbar_open:
    case fc::close:
    case fc::save:
    case fc::toolbar_save:
    case fc::save_as:
    case fc::exit:
    case fc::close_all:
        return true;
    default:
        return id >= fc::recent_first && id <= fc::recent_last_id;
    }
}

} // namespace

void Qx_Main_Window::register_commands() {
    namespace fc = frame_cmd;
    command(fc::new_project, help_ctx::new_project, &Qx_Main_Window::cm_new);
    command(fc::toolbar_new, help_ctx::new_project, &Qx_Main_Window::cm_new);
    command(fc::open, help_ctx::open, &Qx_Main_Window::cm_open);
    command(fc::toolbar_open, help_ctx::open, &Qx_Main_Window::cm_open);
    command(fc::close, help_ctx::close, &Qx_Main_Window::cm_close);
    command(fc::save, help_ctx::save, &Qx_Main_Window::cm_save);
    command(fc::toolbar_save, help_ctx::save, &Qx_Main_Window::cm_save);
    command(fc::save_as, help_ctx::save_as, &Qx_Main_Window::cm_save_as);
    command(fc::exit, help_ctx::exit, &Qx_Main_Window::cm_exit);
    command(fc::print, help_ctx::print, &Qx_Main_Window::cm_print);
    command(fc::toolbar_print, help_ctx::print, &Qx_Main_Window::cm_print);
    command(fc::about, help_ctx::about, &Qx_Main_Window::cm_about);
    register_pool_commands();
    command(fc::help, help_ctx::help, &Qx_Main_Window::cm_help);
    command(fc::toolbar_help, help_ctx::help, &Qx_Main_Window::cm_help);
    command(fc::help_contents, help_ctx::contents, &Qx_Main_Window::cm_contents);
    command(fc::help_search, help_ctx::search, &Qx_Main_Window::cm_search);
    command(fc::cascade, help_ctx::cascade, &Qx_Main_Window::cm_cascade);
    command(fc::tile_vertical, help_ctx::tile, &Qx_Main_Window::cm_tile_vertical);
    command(fc::tile_horizontal, help_ctx::tile, &Qx_Main_Window::cm_tile_horizontal);
    command(fc::close_all, help_ctx::close_all, &Qx_Main_Window::cm_close_all);
    for (int n = 1; n <= recent_entries; ++n) {
        on_command(fc::recent_first + static_cast<unsigned>(n - 1), [this, n] {
            if (context_help_mode_) {
                show_command_help(help_ctx::recent);
                return;
            }
            reopen_recent_project(n);
        });
    }
    for (unsigned id :
         {fc::print, fc::toolbar_print, fc::save, fc::toolbar_save, fc::save_as, fc::close}) {
        on_enable(id, [this](TCommandEnabler& e) {
            e.Enable(project() != nullptr && !UI_Job_Status::job_in_progress());
        });
    }
    for (unsigned id :
         {fc::new_project, fc::toolbar_new, fc::open, fc::toolbar_open, fc::exit, fc::close_all}) {
        on_enable(id, [](TCommandEnabler& e) { e.Enable(!UI_Job_Status::job_in_progress()); });
    }
    on_message(frame_msg::startup, [this](WPARAM, LPARAM) -> LRESULT {
        startup_message();
        return 0;
    });
    on_message(frame_msg::project_changed, [this](WPARAM, LPARAM) -> LRESULT {
        update_status_bar();
        return 0;
    });
}

LRESULT Qx_Main_Window::HandleMessage(unsigned msg, WPARAM wparam, LPARAM lparam) {
    if (msg != WM_COMMAND) {
        return TMDIFrame::HandleMessage(msg, wparam, lparam);
    }
    const bool outer = in_command_message_;
    in_command_message_ = true;
    const LRESULT result = TMDIFrame::HandleMessage(msg, wparam, lparam);
    in_command_message_ = outer;
    return result;
}

// The keyboard hook hands F1 to the active window as its Help button (231) directly, not as
// a command message; in the frame 231 is Print, so F1 is told apart by that route.
bool Qx_Main_Window::EvCommand(unsigned id, unsigned notify) {
    if (id == CM_HELP && !in_command_message_) {
        f1_pressed();
        return true;
    }
    if (changes_project(id) && UI_Job_Status::job_in_progress()) {
        return true;
    }
    if (TMDIFrame::EvCommand(id, notify)) {
        return true;
    }
    // A key of the accelerator table runs the command its menu item runs.
    return notify == kCommandFromAccelerator && TMDIFrame::EvCommand(id, kCommandFromMenu);
}

// F1 on a highlighted menu item asks for that command's help: the item is chosen in
// context-help mode and its handler shows the topic instead of running.
void Qx_Main_Window::f1_pressed() {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    QAction* action = menu == nullptr ? nullptr : menu->activeAction();
    if (action != nullptr && action->menu() == nullptr && !action->isSeparator()) {
        context_help_mode_ = true;
        for (int depth = 0; depth < kMaxMenuDepth; ++depth) {
            QWidget* popup = QApplication::activePopupWidget();
            if (popup == nullptr) {
                break;
            }
            popup->close();
        }
        action->trigger();
        return;
    }
    dispatch_command(frame_cmd::help, kCommandFromAccelerator);
}

void Qx_Main_Window::cm_new() {
    (void)controller_.new_project(); // the flow has shown any failure
}

void Qx_Main_Window::cm_open() {
    Open_File_Info info(this);
    info.flags |= OFN_FILEMUSTEXIST;
    if (info.show_open() && succeeded(close_project())) {
        (void)open_project_file(info.file_name()); // the flow has shown any failure
    }
    show_opened_project(true);
}

void Qx_Main_Window::cm_close() {
    (void)close_project(); // the flow has shown any failure
}

void Qx_Main_Window::cm_save() {
    controller_.save_command();
}

void Qx_Main_Window::cm_save_as() {
    controller_.save_as_command();
}

// The five generic pools; each needs an open project.
void Qx_Main_Window::register_pool_commands() {
    namespace fc = frame_cmd;
    const auto refresh = [this] { refresh_active_child(); };
    pool_command(
        fc::property_pool, help_ctx::property_pool,
        [this](Qx_Project& p) { return std::make_unique<Property_Pool_Dialog>(p, this); }, refresh);
    pool_command(
        fc::constraint_pool, help_ctx::constraint_pool,
        [this](Qx_Project& p) { return std::make_unique<Constraint_Pool_Dialog>(p, this); },
        refresh);
    pool_command(
        fc::source_pool, help_ctx::source_pool,
        [this](Qx_Project& p) { return std::make_unique<Source_Pool_Dialog>(p, this); }, refresh);
    pool_command(
        fc::note_pool, help_ctx::note_pool,
        [this](Qx_Project& p) { return std::make_unique<Note_Pool_Dialog>(p, this); }, refresh);
    pool_command(
        fc::unknown_pool, help_ctx::unknown_pool,
        [this](Qx_Project& p) { return std::make_unique<Unknown_Pool_Dialog>(p, this); },
        [this] { update_status_bar(); });
}

void Qx_Main_Window::cm_exit() {
    CloseWindow(0);
}

void Qx_Main_Window::cm_print() {
    if (project() != nullptr) {
        print_model();
    }
}

void Qx_Main_Window::cm_about() {
    run_and_delete_dialog(std::make_unique<TDialog>(this, kAboutDialogId));
}

void Qx_Main_Window::cm_help() {
    show_command_help(help_context_);
}

void Qx_Main_Window::cm_contents() {
    show_contents();
}

void Qx_Main_Window::cm_search() {
    show_help_search();
}

void Qx_Main_Window::cm_cascade() {
    CascadeChildren();
}

void Qx_Main_Window::cm_tile_vertical() {
    TileChildren(MDITILE_VERTICAL);
}

void Qx_Main_Window::cm_tile_horizontal() {
    TileChildren(MDITILE_HORIZONTAL);
}

void Qx_Main_Window::cm_close_all() {
    CloseChildren();
}

// ---- start-up

namespace {

// A splash is a frameless panel in the middle of the screen the frame is on.
void show_as_splash(QWidget& panel) {
    panel.setWindowFlags(Qt::SplashScreen | Qt::FramelessWindowHint);
    panel.adjustSize();
    if (const QScreen* screen = panel.screen()) {
        QRect frame = panel.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        panel.move(frame.topLeft());
    }
    panel.show();
}

} // namespace

void Qx_Main_Window::startup_message() {
    startup_began_ms_ = win_app::clock().now_ms();
    open_startup_file();
    EnableWindow(false);
    splash_ = std::make_unique<TDialog>(this, kSplashDialogId);
    if (!startup_file_given_ && splash_->Create()) {
        show_as_splash(*splash_->widget());
    }
    // The wait runs on a timer, so paint and other messages keep arriving meanwhile.
    SetTimer(startup_timer, static_cast<unsigned>(startup_wait_));
}

void Qx_Main_Window::EvTimer(unsigned timer_id) {
    if (timer_id == keep_timer) {
        keep_timer_ticked();
        return;
    }
    if (timer_id != startup_timer) {
        TMDIFrame::EvTimer(timer_id);
        return;
    }
    KillTimer(startup_timer);
    const std::uint64_t waited = win_app::clock().now_ms() - startup_began_ms_;
    if (waited < startup_wait_) {
        // Early by the timer's rounding: wait out the rest.
        SetTimer(startup_timer, static_cast<unsigned>(startup_wait_ - waited));
        return;
    }
    finish_startup();
}

void Qx_Main_Window::finish_startup() {
    EnableWindow(true);
    drop_splash();
    load_options();
    const std::vector<Qx_Left_Work> left = sweep_at_start();
    const auto offer_left_work = [this, &left] {
        return std::any_of(left.begin(), left.end(), [this](const auto& work) {
            return succeeded(controller_.offer_left_work(work));
        });
    };
    if (!startup_file_given_) {
        show_no_project_state();
        if (offer_left_work()) {
            show_opened_project(true);
        } else if (user_options().auto_create_project) {
            auto_create_project();
        }
    } else {
        // The file named at the start is open (or was told why not) before the offer.
        show_opened_project(true);
        if (offer_left_work()) {
            show_opened_project(true);
        }
    }
    update_status_bar();
    startup_finished_ = true;
    if (const char* check = std::getenv(kQuitWhenOpenVariable);
        check != nullptr && check[0] != '\0') {
        const bool open =
            startup_file_given_ && project() != nullptr && !children_top_first().empty();
        QCoreApplication::exit(open ? 0 : kStartCheckFailed);
    }
}

void Qx_Main_Window::drop_splash() {
    if (splash_ == nullptr) {
        return;
    }
    splash_->CloseWindow(IDOK);
    splash_.reset();
}

std::string Qx_Main_Window::startup_file_name() const {
    const Qx_Interface* app = Qx_Interface::current();
    return app == nullptr ? std::string() : std::string(app->startup_file_name());
}

int Qx_Main_Window::open_startup_file() {
    std::string name = startup_file_name();
    if (name.empty()) {
        return 0;
    }
    startup_file_given_ = true;
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos && slash + 1 == name.size()) {
        return 0; // a folder, no file name
    }
    if (!has_extension(name)) {
        name += load_res_string(kDefaultExtensionId);
    }
    return succeeded(open_project_file(name)) ? 1 : 0;
}

void Qx_Main_Window::auto_create_project() {
    if (succeeded(controller_.auto_create_project())) {
        new_model_diagram();
    }
    update_status_bar();
}

// ---- project life cycle

Qx_Status Qx_Main_Window::close_project() {
    return controller_.close_project();
}

Qx_Status Qx_Main_Window::save_project() {
    return controller_.save_project();
}

Qx_Status Qx_Main_Window::save_project_as() {
    return controller_.save_project_as();
}

Qx_Status Qx_Main_Window::open_project_file(const std::string& path) {
    return controller_.open_file(path, startup_file_given_);
}

void Qx_Main_Window::tear_down_project() {
    controller_.tear_down_project();
}

// ---- what the life cycle asks of the frame

bool Qx_Main_Window::choose_save_path(std::string& path) {
    Open_File_Info info(this);
    if (!info.show_save()) {
        return false;
    }
    path = info.file_name();
    return true;
}

void Qx_Main_Window::show_status(Qx_Status status) {
    if (status == Qx_Status::record_too_large) {
        const std::string text = load_res_string(kRecordTooLargeTextId);
        MessageBox(nullptr, text.c_str(), kRecordTooLargeCaption, MB_OK);
        return;
    }
    show_error_code(status_code(status));
}

void Qx_Main_Window::show_open_failure(const std::string& path, Qx_Status status) {
    const std::string text = "\"" + path + "\" " + load_res_string(kOpenFailedTextId) + "\n\n" +
                             error_code_text(status_code(status));
    MessageBox(nullptr, text.c_str(), load_res_string(res_caption::error), MB_OK | MB_ICONERROR);
}

void Qx_Main_Window::close_project_windows(UI_Project_Info* layout) {
    layout_ = layout;
    if (layout_ != nullptr) {
        for (TMDIChild* child : children_top_first()) {
            child->SendMessage(frame_msg::store_window_record);
        }
    }
    layout_ = nullptr;
    CloseChildren();
    help_context_ = no_project_help_context;
}

void Qx_Main_Window::show_project(bool open) {
    if (open) {
        project()->set_edit_observer(this);
        show_project_state();
    } else {
        show_no_project_state();
    }
}

void Qx_Main_Window::show_file_state() {
    update_status_bar();
}

void Qx_Main_Window::components_edited(Qx_Project& project,
                                       std::span<Qx_Component* const> /*components*/) {
    if (ui_status_bar_ != nullptr &&
        ui_status_bar_->shows_modified() != project.is_project_modified()) {
        update_status_bar();
    }
    arm_keep(Qx_Project_Controller::keep_delay_ms);
}

void Qx_Main_Window::show_busy(bool busy) {
    if (busy) {
        wait_cursor_.emplace();
    } else {
        wait_cursor_.reset();
    }
}

Qx_Status Qx_Main_Window::convert_file(const std::string& path, bool report_success,
                                       Qx_Status previous_error) {
    const UI_Project_Import import = create_input_manager();
    if (import.info == nullptr || import.manager == nullptr) {
        return previous_error;
    }
    return succeeded(import.manager->import_or_convert(path, report_success))
               ? Qx_Status::no_error
               : Qx_Status::cancelled;
}

UI_Project_Import Qx_Main_Window::create_input_manager() {
    return {};
}

// ---- keeping the work, auto-save and closing

// The first change after a keep arms the timer; later ones ride on it, so work goes to the
// working copy at most keep_delay_ms after a change however long the changes go on.
void Qx_Main_Window::arm_keep(std::uint64_t delay_ms) {
    if (keep_armed_ || project() == nullptr || !project()->is_project_modified()) {
        return;
    }
    keep_armed_ = true;
    SetTimer(keep_timer, static_cast<unsigned>(delay_ms));
}

void Qx_Main_Window::keep_timer_ticked() {
    KillTimer(keep_timer);
    keep_armed_ = false;
    if (!between_commands()) {
        arm_keep(keep_retry_ms);
        return;
    }
    controller_.keep_work();
}

// A timer also ticks inside the loops a command runs (a dialog, a message box, a job's status
// window, a drag): none of those may see the work kept half-way.
bool Qx_Main_Window::between_commands() const {
    return startup_finished_ && !in_command_message_ && !UI_Job_Status::job_in_progress() &&
           QApplication::activeModalWidget() == nullptr &&
           QApplication::activePopupWidget() == nullptr &&
           QApplication::mouseButtons() == Qt::NoButton &&
           (project() == nullptr || project()->edit_scope() == nullptr);
}

bool Qx_Main_Window::IdleAction(long idle_count) {
    if (startup_finished_) {
        controller_.idle(win_app::clock().now_ms(), UI_Job_Status::job_in_progress());
        keep_changed_options();
    }
    return TMDIFrame::IdleAction(idle_count);
}

bool Qx_Main_Window::CanClose() {
    if (UI_Job_Status::job_in_progress() || !succeeded(close_project())) {
        return false;
    }
    if (!TMDIFrame::CanClose()) {
        return false;
    }
    // Options not loaded yet (closed during the start-up wait) would overwrite the file
    // with defaults.
    if (startup_finished_) {
        save_options();
    }
    close_help();
    close_confirmed_ = true;
    return true;
}

// ---- services

UI3_User_Options& Qx_Main_Window::user_options() {
    return desktop_.user_options();
}

void Qx_Main_Window::update_status_bar() {
    if (ui_status_bar_ == nullptr) {
        return;
    }
    const std::string& name = file_name();
    ui_status_bar_->set_file_text(name.empty() ? nullptr : name.c_str());
    ui_status_bar_->set_modified(project() != nullptr && project()->is_project_modified());
    SetHintText(nullptr);
    // Told of a change by a window or a dialog, or after a command: work to keep, when modified.
    arm_keep(Qx_Project_Controller::keep_delay_ms);
}

void Qx_Main_Window::refresh_active_child() {
    if (TMDIChild* child = GetActiveChild()) {
        child->SendMessage(frame_msg::refresh_view);
    }
}

void Qx_Main_Window::redraw_active_child() {
    if (TMDIChild* child = GetActiveChild(); child != nullptr && child->widget() != nullptr) {
        child->widget()->update();
    }
}

void Qx_Main_Window::show_diagram_window(int kind, std::uint32_t id, std::uint32_t inner_id) {
    if (project() == nullptr) {
        return;
    }
    TMDIChild* open = find_open_window(kind, id);
    if (open == nullptr) {
        open_child_window(kind, inner_id != 0 ? inner_id : id);
        return;
    }
    if (QMdiArea* area = GetClientWindow(); area != nullptr && open->sub_window() != nullptr) {
        area->setActiveSubWindow(open->sub_window());
        open->sub_window()->raise();
    }
    if (inner_id != 0) {
        open->SendMessage(frame_msg::show_inner_diagram, inner_id);
    }
}

TMDIChild* Qx_Main_Window::find_open_window(int kind, std::uint32_t id) {
    found_window_ = nullptr;
    search_key_ = UI_Window_Record{};
    search_key_.window_kind = kind;
    search_key_.component_id = static_cast<std::int32_t>(id);
    for (TMDIChild* child : children_top_first()) {
        child->SendMessage(frame_msg::report_if_match, reinterpret_cast<WPARAM>(&search_key_));
    }
    return found_window_;
}

void Qx_Main_Window::note_found_window(TMDIChild* window, const UI_Window_Record& record) {
    if (record.window_kind == search_key_.window_kind &&
        record.component_id == search_key_.component_id) {
        found_window_ = window;
    }
}

void Qx_Main_Window::add_window_record(const UI_Window_Record& record) {
    if (layout_ != nullptr) {
        layout_->add_window(record.window_kind, record.component_id, record.maximised);
    }
}

void Qx_Main_Window::reopen_window(const UI_Window_Record& record) {
    if (project() == nullptr || record.window_kind == 0) {
        return;
    }
    next_window_.maximised = record.maximised;
    open_child_window(record.window_kind, static_cast<std::uint32_t>(record.component_id));
}

void Qx_Main_Window::note_zoom_state() {
    TMDIChild* child = GetActiveChild();
    next_window_.maximised = child == nullptr || child->IsZoomed();
}

std::vector<TMDIChild*> Qx_Main_Window::children_top_first() const {
    std::vector<TMDIChild*> all = children();
    QMdiArea* area = GetClientWindow();
    if (area == nullptr) {
        return all;
    }
    std::vector<TMDIChild*> ordered;
    const QList<QMdiSubWindow*> stack = area->subWindowList(QMdiArea::StackingOrder);
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
        for (TMDIChild* child : all) {
            if (child->sub_window() == *it) {
                ordered.push_back(child);
            }
        }
    }
    return ordered;
}

// ---- recent projects and the options file

void Qx_Main_Window::reopen_recent_project(int number) {
    UI_Project_Info entry;
    if (succeeded(controller_.reopen_recent(number, entry))) {
        show_project_state();
        for (const UI_Window_Record* record : entry.reopen_order()) {
            reopen_window(*record);
        }
    }
    relist_recent_projects();
    show_opened_project(false);
}

QMenu* Qx_Main_Window::window_list_menu() {
    QMainWindow* window = main_window();
    QMenuBar* bar = window == nullptr ? nullptr : window->menuBar();
    if (bar == nullptr || bar->actions().isEmpty()) {
        return nullptr;
    }
    return bar->actions().front()->menu();
}

void Qx_Main_Window::relist_recent_projects() {
    QMenu* file = window_list_menu();
    if (file == nullptr) {
        return;
    }
    // The list sits between the separator above it and the one above Exit.
    QAction* exit_action = menu_action(frame_cmd::exit);
    for (QAction* action : file->actions()) {
        if (action->property(kRecentProperty).toBool()) {
            file->removeAction(action);
            delete action;
        }
    }
    if (exit_action != nullptr) {
        file->removeAction(exit_action);
    }
    bool listed = false;
    for (int n = 1; n <= recent_entries; ++n) {
        const char* path = controller_.recent().entry(n);
        if (path == nullptr) {
            break;
        }
        const unsigned id = frame_cmd::recent_first + static_cast<unsigned>(n - 1);
        QAction* item = file->addAction(cp1252::to_qstring(Old_Project_Info::menu_label(path, n)));
        item->setProperty(kRecentProperty, true);
        QObject::connect(item, &QAction::triggered,
                         [this, id] { dispatch_command(id, kCommandFromMenu); });
        QObject::connect(item, &QAction::hovered,
                         [this] { SetHintText(load_res_string(frame_cmd::recent_hint)); });
        listed = true;
    }
    if (listed) {
        file->addSeparator()->setProperty(kRecentProperty, true);
    }
    if (exit_action != nullptr) {
        file->addAction(exit_action);
    } else {
        QAction* item = file->addAction(cp1252::to_qstring(load_res_string(kExitTextId)));
        QObject::connect(item, &QAction::triggered,
                         [this] { dispatch_command(frame_cmd::exit, kCommandFromMenu); });
    }
}

void Qx_Main_Window::load_options() {
    if (succeeded(load_program_options(desktop_, options_file_path()))) {
        for (int n = 1; n <= recent_entries; ++n) {
            controller_.recent().set_entry(desktop_.projects[static_cast<std::size_t>(n - 1)], n);
        }
        relist_recent_projects();
    }
    // What the file holds (or, missing, stands for): only a change is written.
    store_recent_projects();
    written_options_ = options_image(desktop_);
}

void Qx_Main_Window::store_recent_projects() {
    std::vector<UI_Project_Info> entries;
    for (int n = 1; n <= recent_entries; ++n) {
        if (const UI_Project_Info* entry = controller_.recent().record(n)) {
            entries.push_back(*entry);
        }
    }
    desktop_.store_recent_projects(entries);
}

void Qx_Main_Window::save_options() {
    store_recent_projects();
    written_options_ = options_image(desktop_);
    (void)save_options_file(desktop_, options_file_path());
}

void Qx_Main_Window::keep_confirmed_options() {
    // Before the start-up has loaded them, the options held are the defaults.
    if (startup_finished_) {
        save_options();
    }
}

// The options file follows every change of an option or of the recent projects between
// commands, written whole as at the frame's close, so a killed program loses none. An image
// that failed to be written is not tried again until it changes once more.
void Qx_Main_Window::keep_changed_options() {
    if (!startup_finished_ || !between_commands()) {
        return;
    }
    store_recent_projects();
    if (options_image(desktop_) != written_options_) {
        save_options();
    }
}

// ---- help

void Qx_Main_Window::show_help_page(unsigned context) {
    show_help_topic(this, context);
}

void Qx_Main_Window::show_command_help(unsigned context) {
    context_help_mode_ = false;
    show_help_page(context);
}

void Qx_Main_Window::show_contents() {
    show_help_file(res_folder() + "/help/" + kContentsPage);
}

// The help pages are plain pages without a search engine; their contents page lists every
// topic.
void Qx_Main_Window::show_help_search() {
    show_contents();
}

// Help pages open in the browser, which keeps them as long as the user wants; nothing is
// left for the program to close.
void Qx_Main_Window::close_help() {}

// A project's own help lives beside its file, as <name>.html.
void Qx_Main_Window::show_model_help(std::uint32_t component_id) {
    context_help_mode_ = false;
    Qx_Project* open = project();
    if (open == nullptr) {
        return;
    }
    if (!open->load_component(component_id)) {
        return;
    }
    const std::string page = without_extension(file_name()) + ".html";
    if (file_exists(page) != 0) {
        show_help_file(page);
        return;
    }
    show_help_page(help_context_);
}
