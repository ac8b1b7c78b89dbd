#pragma once

#include "model/Qx_Status.h"

#include <functional>
#include <string>
#include <string_view>

class TWindow;

// Launch Program: hands the user over to the program the settings' "Launch" entry names.
// The frame supplies the steps that touch it; tests replace the start.
struct Launch_Steps {
    // Closes the open project (with its save prompt); no_error when it was closed.
    std::function<Qx_Status()> close_project;
    std::function<void()> minimise;
    // Starts a command line; answers the program-start codes (32 and above: started).
    std::function<int(std::string_view)> start;
    // Ends the program as File > Exit does.
    std::function<void()> exit;
};

// The entry's program part: what comes before its first blank.
std::string launch_program_part(std::string_view entry);
// The question put before launching, naming the entry or the last exported text, and then
// the program the entry starts.
std::string launch_confirmation_text(std::string_view entry, std::string_view last_export);
// The message for a start that failed with code (below 32).
std::string launch_failure_text(int code);

// Runs the command over owner: checks the program part exists, asks, closes the project,
// minimises, starts the whole entry and exits when it started. A project that stays open
// (a cancelled save prompt or a failed save) stops the launch.
void launch_program(TWindow* owner, std::string_view entry, std::string_view last_export,
                    const Launch_Steps& steps);
