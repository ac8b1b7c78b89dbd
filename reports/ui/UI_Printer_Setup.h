#pragma once

#include "reports/W_Printer.h"

#include <functional>
#include <optional>

class TWindow;

// The print set-up dialog: answers the print data the user chose, or nothing when cancelled.
// The program's runner is Qt's print dialog; tests install a scripted one.
using Printer_Setup_Runner = std::function<std::optional<Print_Data>(
    TWindow* parent, const std::optional<Print_Data>& current)>;

// Installs a runner; an empty one restores Qt's dialog.
void set_printer_setup_runner(Printer_Setup_Runner runner);

// Runs the set-up over `parent` and keeps what was chosen as the printer's print data; the
// printer is unchanged when the user cancels. Answers whether something was chosen.
bool run_printer_setup(W_Printer& printer, TWindow* parent);
