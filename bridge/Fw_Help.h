#pragma once

#include <string>
#include <string_view>

// Ferrowind's help: the help file beside the program ("ferrowind.chm", a folder of pages
// here: "<context>.html" per help context, "index.html" for the contents and "keywords.html"
// for the index), opened in the desktop's browser. Only pages that exist open; a missing
// help file shows nothing, as the viewer does.
namespace fw {

inline constexpr unsigned hh_display_toc = 1;
inline constexpr unsigned hh_display_index = 2;
inline constexpr unsigned hh_help_context = 15;

// The help file every Help button opens; the program folder and "/ferrowind.chm" until set.
std::string help_file();
void set_help_file(std::string path);

// The page of the contents, the index or a context (data) in the help file; empty when the
// command names none or the page is missing.
std::string help_page(unsigned command, unsigned long data = 0);

// Asks the viewer for the contents, the index or a context's page (data); answers whether a
// page was handed to the browser.
bool html_help(unsigned command, unsigned long data = 0);

// The install folder of the settings ("vorn.ini", section "FERROWIND_20_S", key
// "install_dir"): trailing blanks and zero characters removed. When the value differs from
// "Default" and names an existing folder (absolute, no line break), the help file moves
// there; any other value leaves the help file where it was. Answers the value read.
std::string apply_install_folder();

} // namespace fw
