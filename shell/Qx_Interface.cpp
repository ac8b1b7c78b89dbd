/*
 * Run makes this object the current one, builds the frame, hands control to the event loop and
 * keeps its result. The frame reaches back through current() for the start-up file name, so the
 * pointer must be set before the loop delivers the start-up message.
 */
#include "shell/Qx_Interface.h"

#include "platform/ui/Win_App.h"
#include "shell/Qx_Doc_Registration.h"
#include "shell/Qx_Main_Window.h"

#include <QApplication>

#include <algorithm>

namespace {

Qx_Interface* running_application = nullptr;

} // namespace

Qx_Interface::Qx_Interface(const char* name) : name_(name == nullptr ? "" : name) {}

Qx_Interface::~Qx_Interface() {
    main_window_.reset();
    if (running_application == this) {
        running_application = nullptr;
    }
}

void Qx_Interface::set_startup_file_name(const std::string& name) {
    startup_file_name_.fill('\0');
    // One place stays free for the closing zero: a name of 300 characters keeps its first 255.
    const std::size_t n = std::min(name.size(), startup_name_size - 1);
    std::copy_n(name.begin(), n, startup_file_name_.begin());
}

Qx_Interface* Qx_Interface::current() {
    return running_application;
}

void Qx_Interface::register_program(const std::string& program_path) {
    register_document_type(program_path);
}

void Qx_Interface::Run() {
    running_application = this;
    remove_left_registrations();
    main_window_ = make_main_window();
    if (main_window_ == nullptr || !main_window_->Create()) {
        status_ = 1;
        return;
    }
    win_app::set_idle_window(main_window_.get());
    main_window_->ShowWindow(SW_SHOW);
    // The loop ends when the frame's window has closed.
    QApplication::setQuitOnLastWindowClosed(true);
    status_ = win_app::run_event_loop();
    // Withdrawn before the frame is destroyed, so that no idle call is left pointing at a dead
    // window.
    win_app::set_idle_window(nullptr);
    main_window_.reset();
}
