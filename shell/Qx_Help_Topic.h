#pragma once

#include <string>

class TWindow;

// Opens the help page of a help context (resources/help/<context>.html) in the browser.
// Answers a process status (proc_status); callers may ignore it.
int show_help_topic(TWindow* window, unsigned context);

// Opens a help page in the browser. When none can be started (no opener, or it gives up), one
// message names the page's file, and the page is shown in the program's own help window.
// Answers how the browser's start went (proc_status).
int show_help_file(const std::string& page);
