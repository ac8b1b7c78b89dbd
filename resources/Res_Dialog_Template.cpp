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

constexpr std::array kDialogs = std::to_array<Res_Dialog>({
    {282, "Input Line", kOneLine},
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
