#include "shell/Qx_Help_Topic.h"

#include "platform/process/Win_Process.h"
#include "resources/Res_Paths.h"

#include <sys/stat.h>

int show_help_topic(TWindow* /*window*/, unsigned context) {
    const std::string page = res_help_page(context);
    struct stat info {};
    if (stat(page.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return proc_status::not_found;
    }
    return open_document(page);
}
