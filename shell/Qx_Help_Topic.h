#pragma once

class TWindow;

// Opens the help page of a help context (resources/help/<context>.html) in the browser.
// Answers a process status (proc_status); callers may ignore it.
int show_help_topic(TWindow* window, unsigned context);
