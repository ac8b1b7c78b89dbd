#include "resources/Res_Dialog_Template.h"

#include <algorithm>
#include <array>

namespace {

using K = Res_Control_Kind;

// A new dialog is its control list and one line in kDialogs (ids ascending).
constexpr std::array kOneLine = std::to_array<Res_Control>({
    {106, K::static_text, "Input Line"},
    {105, K::edit, ""},
    {1, K::default_button, "OK"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "&Help"},
});

// Labels the program never reaches by id carry negative ids, unique within their dialog.
constexpr std::array kRetrieveStatus = std::to_array<Res_Control>({
    {-1, K::static_text, "Number of errors:"},
    {149, K::static_text, "0"},
    {-2, K::static_text, "Line Number\t Error Message"},
    {111, K::list_box, ""},
    {1, K::default_button, "&OK"},
    {139, K::push_button, "&Print"},
    {138, K::push_button, "Printer &Setup"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kJobStatus = std::to_array<Res_Control>({
    {-1, K::group_box, "Current Operation:"},
    {153, K::static_text, ""},
    {154, K::static_text, "Line #:"},
    {155, K::static_text, "0"},
    {-2, K::static_text, "Errors:"},
    {156, K::static_text, "0"},
    {103, K::push_button, "Stop"},
});

constexpr std::array kMessages = std::to_array<Res_Control>({
    {111, K::list_box, ""},
    {123, K::default_button, "&Done"},
    {105, K::push_button, "&Edit"},
    {121, K::push_button, "De&lete"},
    {139, K::push_button, "&Print"},
    {138, K::push_button, "Printer &Setup"},
    {231, K::push_button, "&Help"},
});

constexpr std::array kMergeDescList = std::to_array<Res_Control>({
    {-1, K::static_text, "Element List:"},
    {111, K::list_box, ""},
    {105, K::push_button, "&Edit"},
    {123, K::default_button, "&Done"},
    {231, K::push_button, "Help"},
});

constexpr std::array kMergeDescription = std::to_array<Res_Control>({
    {-1, K::static_text, "Element:"},
    {106, K::static_text, ""},
    {-2, K::static_text, "Current Description:"},
    {219, K::multiline_edit, ""},
    {-3, K::static_text, "Incoming Description:"},
    {220, K::multiline_edit, ""},
    {221, K::push_button, "Use &Current"},
    {222, K::push_button, "Use &Incoming"},
    {223, K::push_button, "&Merge"},
    {2, K::push_button, "Cancel"},
    {231, K::push_button, "Help"},
});

// The splash panel shown while the program starts, and the About box.
constexpr std::array kSplash = std::to_array<Res_Control>({
    {-1, K::static_text, "Kalvex70"},
    {-2, K::static_text, "IDEF3 process modelling"},
    {-3, K::static_text, "Version 7.0"},
});

constexpr std::array kAbout = std::to_array<Res_Control>({
    {-1, K::static_text, "Kalvex70"},
    {-2, K::static_text, "IDEF3 process modelling"},
    {-3, K::static_text, "Version 7.0"},
    {1, K::default_button, "OK"},
});

constexpr std::array kDialogs = std::to_array<Res_Dialog>({
    {282, "Input Line", kOneLine},
    {286, "Retrieve Status", kRetrieveStatus},
    {288, "Job Status", kJobStatus},
    {289, "Messages", kMessages},
    {295, "Merge Description List", kMergeDescList},
    {296, "Merge Description Dialog", kMergeDescription},
    {301, "Kalvex", kSplash},
    {302, "About Kalvex", kAbout},
});

constexpr bool ids_ascending() {
    for (std::size_t i = 1; i < kDialogs.size(); ++i) {
        if (kDialogs[i - 1].id >= kDialogs[i].id) {
            return false;
        }
    }
    return true;
}
static_assert(ids_ascending(), "dialog ids must be ascending and unique");

} // namespace

const Res_Dialog* find_dialog_template(int id) {
    const auto* it = std::lower_bound(kDialogs.begin(), kDialogs.end(), id,
                                      [](const Res_Dialog& d, int key) { return d.id < key; });
    if (it == kDialogs.end() || it->id != id) {
        return nullptr;
    }
    return &*it;
}

std::span<const Res_Dialog> all_dialog_templates() {
    return kDialogs;
}
