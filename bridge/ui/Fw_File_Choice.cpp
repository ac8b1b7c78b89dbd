/*
 * Asks the user for a file, checks the name and passes it to the caller's action. A cancelled
 * dialog, a blank name or a wrong type ends the choice before the action runs, and on_failure is
 * called only when the action itself fails.
 */
#include "bridge/ui/Fw_File_Choice.h"

#include "bridge/Fw_User.h"
#include "platform/common/Ascii_Case.h"
#include "platform/ui/Ui_Driver.h"

#include <cctype>

namespace fw {
namespace {

constexpr int pointer_arrow_hourglass = 13;

bool ends_with_type(const std::string& name, std::string_view extension) {
    // Without this test a name shorter than the extension would put the start of the tail before
    // the name's first character.
    if (name.size() < extension.size()) {
        return false;
    }
    const std::string_view tail(name.data() + name.size() - extension.size(), extension.size());
    for (std::size_t i = 0; i < tail.size(); ++i) {
        if (ascii::lower(tail[i]) != ascii::lower(extension[i])) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string trim_blanks(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) {
        return {};
    }
    const std::size_t last = text.find_last_not_of(' ');
    // For "  a b " first is 2 and last is 4, so three characters remain: "a b". Inner blanks stay.
    return std::string(text.substr(first, last - first + 1));
}

void choose_file(TWindow* owner, std::string_view filter, std::string_view title,
                 std::string_view extension, const File_Action& action,
                 const std::function<void()>& on_failure) {
    // Created before the hourglass is set, so that it takes hold of the earlier pointer.
    Pointer_Guard pointer;
    user().set_mouse_pointer(pointer_arrow_hourglass);
    File_Dialog_Request request;
    // The open dialog, which takes names of files still to be made as well.
    request.save = false;
    request.overwrite_prompt = false;
    request.must_exist = false;
    request.filter = std::string(filter);
    request.title = std::string(title);
    if (!ui_driver().file_dialog(owner, request)) {
        return;
    }
    const std::string name = trim_blanks(request.file_name);
    if (name.empty()) {
        return;
    }
    if (!ends_with_type(name, extension)) {
        user().message_box("Incorrect File Type", "File Selection Error", mb_icon_critical);
        return;
    }
    // on_failure may be empty; calling an empty std::function would throw.
    if (action(name) != ado::ok && on_failure) {
        on_failure();
    }
}

} // namespace fw
