#pragma once

#include "views/ui/Diagram3_Win.h"

#include <functional>
#include <utility>

// Puts run in the window's command table under id, behind the help check: while the frame is
// in context-help mode the command leaves it and shows the topic help instead of running.
inline void on_help_command(Diagram3_Win& window, unsigned id, unsigned help,
                            std::function<void()> run) {
    window.on_command(id, [&window, help, run = std::move(run)] {
        if (!window.help_check(help)) {
            run();
        }
    });
}
