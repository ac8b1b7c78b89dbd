#pragma once

#include "reports/W_Printer.h"

class TWindow;

// Runs the set-up over `parent` (the printer's set-up runner, Qt's print dialog without one)
// and keeps what was chosen as the printer's print data; the printer is unchanged when the
// user cancels. Answers whether something was chosen.
bool run_printer_setup(W_Printer& printer, TWindow* parent);
