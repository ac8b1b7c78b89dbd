#pragma once

#include "platform/ado/Ado_Err.h"

#include <functional>
#include <string>
#include <string_view>

class TWindow;

namespace fw {

// The file choice behind every "..." button of the conversion windows: the file dialog with
// the button's filter and title (it takes names of files that do not exist yet), the chosen
// name without surrounding blanks, the three-letter type test (letter case aside) with
// "Incorrect File Type" on a mismatch, then the button's action. The mouse pointer the
// choice found is back on every way out. An action's failure goes to on_failure.
using File_Action = std::function<ado::Status(const std::string& name)>;
void choose_file(TWindow* owner, std::string_view filter, std::string_view title,
                 std::string_view extension, const File_Action& action,
                 const std::function<void()>& on_failure);

// Blanks removed from both ends.
std::string trim_blanks(std::string_view text);

} // namespace fw
