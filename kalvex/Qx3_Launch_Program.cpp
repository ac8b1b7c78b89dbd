/*
 * Hands over from this program to an external one in steps that can each stop the launch: the
 * program part must exist, the user must agree, and the project must close. Only then is the frame
 * minimised and the whole entry, arguments included, started. The start code decides the end:
 * success exits this program, failure is put into words in a message box.
 */
#include "kalvex/Qx3_Launch_Program.h"

#include "model/Qx_File_Helpers.h"
#include "platform/common/Ascii_Case.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int first_started_code = 32;
constexpr std::string_view bridge_program = "quopla";

// Only the entry's letters are lowered, so bridge_program must stay in lower case. The length test
// comes first because std::equal reads as many characters of the entry as the bridge name has.
bool begins_with_bridge(std::string_view entry) {
    if (entry.size() < bridge_program.size()) {
        return false;
    }
    return std::equal(bridge_program.begin(), bridge_program.end(), entry.begin(),
                      [](char want, char have) { return want == ascii::lower(have); });
}

} // namespace

std::string launch_program_part(std::string_view entry) {
    // With no blank, find gives npos and the entry is returned whole; an entry starting with a
    // blank gives an empty part, which launch_program refuses.
    return std::string(entry.substr(0, entry.find(' ')));
}

std::string launch_confirmation_text(std::string_view entry, std::string_view last_export) {
    std::string text = "Do you wish to close this project and launch the following program?\n\n"
                       "Ferrowind Bridge (Quopla) ";
    if (begins_with_bridge(entry)) {
        text.append("\n\n").append(entry);
    } else if (!last_export.empty()) {
        text.append("with Kalvex text file: \n").append(last_export);
    }
    // The text above names the bridge whatever the entry holds; the entry may have been
    // written by anyone who could write the settings, so the box also names what Yes starts.
    text.append("\n\nProgram: ").append(launch_program_part(entry));
    return text;
}

std::string launch_failure_text(int code) {
    std::string reason;
    switch (code) {
    case 0:
    case 8:
        reason = "System is out of memory.";
        break;
    case 2:
        reason = "Invalid file specified, or a DLL is missing.";
        break;
    case 3:
        reason = "Invalid path specified.\n\nCheck LAUNCH entry in VORN.INI file.";
        break;
    case 5:
        reason = "File sharing or network protection error.";
        break;
    case 11:
    case 12:
    case 13:
    case 14:
        reason = "File specified is not an valid executable file.\n\n"
                 "Check LAUNCH entry in VORN.INI file.";
        break;
    case 20:
        reason = "Invalid or corrupt DLL file.";
        break;
    default:
        // Codes without a text of their own are shown as numbers, so 31 gives "Windows error code
        // = 31".
        reason = "Windows error code = " + std::to_string(code);
        break;
    }
    return "Unable to launch program.\n\n\n\n" + reason;
}

void launch_program(TWindow* owner, std::string_view entry, std::string_view last_export,
                    const Launch_Steps& steps) {
    const std::string program = launch_program_part(entry);
    // A folder is accepted as well as a file.
    if (program.empty() || (file_exists(program) == 0 && directory_exists(program) == 0)) {
        MessageBox(owner, ("Unable to launch the program: \n\n" + program).c_str(),
                   "Program Launch Error", MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    if (MessageBox(owner, launch_confirmation_text(entry, last_export).c_str(),
                   "Confirm Program Launch", MB_YESNO | MB_ICONQUESTION) != IDYES) {
        return;
    }
    if (!succeeded(steps.close_project())) {
        return;
    }
    steps.minimise();
    const int code = steps.start(entry);
    // 32 itself counts as started; 31 falls through to the failure message.
    if (code >= first_started_code) {
        steps.exit();
        return;
    }
    MessageBox(owner, launch_failure_text(code).c_str(), "Launch External Program Error",
               MB_OK | MB_ICONEXCLAMATION);
}
