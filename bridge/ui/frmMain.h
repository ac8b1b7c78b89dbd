#pragma once

#include "bridge/ui/Fw_Form_Support.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/TFrameWindow.h"

#include <cstdint>
#include <memory>

namespace fw {

// Ferrowind's frame: the two conversion windows as its children (each at most once; asking
// again brings it to the front), the application paths and about boxes, help and the
// maker's home page.
class frmMain : public TMDIFrame {
public:
    frmMain();

    // Shows the frame, the splash for a second, and sets the help file.
    void start_up();

    // The conversion windows; each is made anew when it was closed.
    void show_idef3_to_project();
    void show_project_to_idef3();
    // The open conversion window of a form id, or null.
    TDialog* open_form(int form_id) const;

private:
    void show_form(int form_id);
    void show_paths();
    void show_about();
    void open_home_page();
    void help_for_active();

    std::unique_ptr<TDialog> paths_;
    std::unique_ptr<TDialog> about_;
    // What the conversion windows do when they end the program.
    Event_Loop_End program_end_;
};

// The maker's home page, which "&Vorn Homepage" opens.
inline constexpr const char* home_page = "https://www.vorn.example/";

} // namespace fw
