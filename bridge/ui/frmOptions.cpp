/*
 * Lists the registered start commands of Kalvex, Microsoft Project 2000 and Microsoft Project 98.
 * They are looked up once, when the window opens, and the buttons just close it or open the help.
 */
#include "bridge/ui/frmOptions.h"

#include "bridge/Fw_Help.h"
#include "bridge/Fw_Launch.h"
#include "bridge/ui/Fw_Form_Support.h"
#include "resources/bridge/Fw_Forms.h"

#include <string>

namespace fw {
namespace {

namespace ids = fw_form::options_form;
constexpr unsigned long help_context = 4001;

// An empty command means the lookup found nothing, and the line then says so instead of staying
// blank.
std::string found_or_not(std::string_view key) {
    const std::string command = shell_open_command(key);
    return command.empty() ? std::string("not installed.") : command;
}

} // namespace

frmOptions::frmOptions(TWindow* parent) : TDialog(parent, *find_fw_form(fw_form::options)) {
    on_command(ids::cmdOK, [this] { CloseWindow(IDOK); });
    // The paths are only shown: Cancel and the close box leave them as they were.
    on_command(ids::cmdCancel, [this] { CloseWindow(IDCANCEL); });
    on_command(ids::cmdHelp4, [] { show_help(hh_help_context, help_context); });
}

bool frmOptions::EvInitDialog() {
    TListBox* list = list_box(ids::listPaths);
    // Headings and values alternate, two lines for each program, with the value indented by 17 or
    // 18 spaces. A further program needs both lines, in this order.
    const std::string lines[] = {
        "Vorn Kalvex7 Path: ",    std::string(18, ' ') + found_or_not(kalvex_open_key),
        "MS Project 2000 Path: ", std::string(17, ' ') + found_or_not(project_2000_open_key),
        "MS Project 98 Path: ",   std::string(17, ' ') + found_or_not(project_98_open_key),
    };
    for (const std::string& line : lines) {
        list->AddString(line.c_str());
    }
    return true;
}

} // namespace fw
