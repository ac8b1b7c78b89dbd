/*
 * The page of a help context is looked up and offered to the browser first, with the program's own
 * help window as the fallback. The status returned describes the browser's start even when the
 * fallback showed the page.
 */
#include "shell/Qx_Help_Topic.h"

#include "platform/process/Win_Process.h"
#include "platform/ui/Help_Window.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "resources/Res_Paths.h"

#include <sys/stat.h>

namespace {

// How long the opener may take to say that no browser could start; one still running then
// has started one.
constexpr int kBrowserVerdictMs = 3000;
constexpr const char* kHelpCaption = "Help";
constexpr const char* kNoBrowser = "The browser could not be started to show the help page";
constexpr const char* kOwnWindow = "The page is shown in the program's own help window.";

} // namespace

int show_help_topic(TWindow* /*window*/, unsigned context) {
    const std::string page = res_help_page(context);
    struct stat info {};
    // A context without a page ends here quietly, with no browser tried and no message; a folder
    // of that name counts as missing too.
    if (stat(page.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return proc_status::not_found;
    }
    return show_help_file(page);
}

int show_help_file(const std::string& page) {
    const int started = open_document_waiting(page, kBrowserVerdictMs);
    if (started == proc_status::ok) {
        return started;
    }
    std::string text = std::string(kNoBrowser) + "\n" + page;
    // The window is tried before the message appears, so that the text can say whether the page is
    // shown there.
    if (show_help_window(page)) {
        text += std::string("\n") + kOwnWindow;
    }
    static_cast<void>(MessageBox(nullptr, text.c_str(), kHelpCaption, MB_OK | MB_ICONINFORMATION));
    return started;
}
