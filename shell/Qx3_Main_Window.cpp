/*
 * The frame's visible parts are built here on top of the base window's set-up, and the menu,
 * accelerator keys and help context are switched as a project opens or closes. The base class
 * drives this through overrides: it asks for new projects and calls the state methods. The bars
 * made in SetupWindow are recorded in the base, whose Create goes on to the start-up message only
 * when both exist.
 */
#include "shell/Qx3_Main_Window.h"

#include "model/Qx_Project.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/TGadgetWindow.h"
#include "resources/Res_Paths.h"
#include "shell/Qx3_Project_Maker.h"
#include "shell/UI_Status_Bar.h"

#include <QApplication>
#include <QIcon>
#include <QWidget>
#include <QStyle>

namespace {

constexpr int kDefaultWidth = 900;
constexpr int kDefaultHeight = 640;
constexpr const char* kIconFile = "/icons/kalvex70.png";

QIcon standard_icon(QStyle::StandardPixmap which) {
    return QApplication::style() == nullptr ? QIcon() : QApplication::style()->standardIcon(which);
}

} // namespace

// Members are constructed after the base, so support_ is no more than an address while the base
// constructor runs: it may be stored there but not used.
Qx3_Main_Window::Qx3_Main_Window() : Qx_Main_Window(load_res_string(title_text_id), &support_) {}

void Qx3_Main_Window::SetupWindow() {
    Qx_Main_Window::SetupWindow();
    widget()->resize(kDefaultWidth, kDefaultHeight);
    install_status_bar();
    auto bar = std::make_unique<TGadgetWindow>(*this);
    TGadgetWindow* made = add_gadget_bar(std::move(bar));
    if (made != nullptr && made->IsCreated()) {
        made->add_button(frame_cmd::toolbar_new, standard_icon(QStyle::SP_FileIcon),
                         "Create a new project.");
        made->add_button(frame_cmd::toolbar_open, standard_icon(QStyle::SP_DialogOpenButton),
                         "Open an existing project.");
        made->add_button(frame_cmd::toolbar_save, standard_icon(QStyle::SP_DialogSaveButton),
                         "Save the project.");
        made->add_separator();
        made->add_button(frame_cmd::toolbar_help, standard_icon(QStyle::SP_DialogHelpButton),
                         "Help on the current task.");
    }
    // Called even when the bar failed: note_toolbar then stores null, which makes Create show the
    // out-of-memory error and post WM_CLOSE.
    note_toolbar(made);
    set_class_icon();
    assign_frame_menu(no_project_menu, no_project_keys);
}

void Qx3_Main_Window::set_class_icon() {
    const QIcon icon(QString::fromStdString(res_folder() + kIconFile));
    if (!icon.isNull() && widget() != nullptr) {
        widget()->setWindowIcon(icon);
        // The application's icon serves windows that set none of their own.
        QApplication::setWindowIcon(icon);
    }
}

std::unique_ptr<Qx_Project> Qx3_Main_Window::create_project(int& out_status) {
    return make_idef3_project(out_status);
}

void Qx3_Main_Window::show_no_project_state() {
    assign_frame_menu(no_project_menu, no_project_keys);
    set_help_context(no_project_help_context);
    // update_status_bar covers only the file name, the modified mark and the hint, so the view and
    // selection texts are reset here.
    if (UI_Status_Bar* bar = status_bar()) {
        bar->set_view_text(nullptr);
        bar->set_selection_text(nullptr);
    }
}

void Qx3_Main_Window::show_project_state() {
    // assign_frame_menu also lists the recent projects again, since their entries live in the menu
    // being replaced.
    assign_frame_menu(project_menu, project_keys);
    set_help_context(project_help_context);
}

// Reopening a recent project passes false, the other callers true; both need the same refresh,
// which also arms the keep timer when the project is modified.
void Qx3_Main_Window::show_opened_project(bool /*after_open*/) {
    update_status_bar();
}
