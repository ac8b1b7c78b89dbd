#pragma once

#include <string>

// The program's own window for help pages, for when no browser can be started: a plain text
// browser over the page that follows its links to the other pages of the same folder (links
// out of it go to the desktop). One window per program, reused and raised for the next page.
// Answers false when the page cannot be read.
bool show_help_window(const std::string& page);
