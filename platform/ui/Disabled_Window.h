#pragma once

#include "platform/ui/TWindow.h"

// Keeps a window disabled while a job that must not be interrupted by input to it runs, and
// enables it again however the job ends. A null window is left alone.
class Disabled_Window {
public:
    explicit Disabled_Window(TWindow* window) : window_(window) {
        if (window_ != nullptr) {
            window_->EnableWindow(false);
        }
    }
    ~Disabled_Window() {
        if (window_ != nullptr) {
            window_->EnableWindow(true);
        }
    }
    Disabled_Window(const Disabled_Window&) = delete;
    Disabled_Window& operator=(const Disabled_Window&) = delete;

private:
    TWindow* window_;
};
