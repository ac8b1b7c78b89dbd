#pragma once

#include "shell/Message_Print_Service.h"

#include <functional>

class Qx_Project;
class TWindow;
class UI_User_Options;
class W_Printer;

// Printing of the message, usage and results lists: each job is a print job on the program's
// printer with the printer formatter over it, headed and footed by the print text options.
class UI_Message_Print_Service : public Message_Print_Service {
public:
    // Answers the project the pages are headed with (may answer null).
    using Project_Source = std::function<Qx_Project*()>;
    // Runs the print-text options dialog; false when cancelled. Without one the current
    // options are used as they are.
    using Options_Asker = std::function<bool(TWindow* owner)>;

    UI_Message_Print_Service(W_Printer& printer, UI_User_Options& options,
                             Project_Source project = {}, Options_Asker asker = {});

    [[nodiscard]] bool ask_print_options(TWindow* owner) override;
    std::unique_ptr<Message_Print_Job> start_job(TWindow* owner) override;
    void printer_setup(TWindow* owner) override;

private:
    W_Printer& printer_;
    UI_User_Options& options_;
    Project_Source project_;
    Options_Asker asker_;
};
