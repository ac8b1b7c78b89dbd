/*
 * Keeps the pictures of the toolbar commands in one compile-time table and finds them by command
 * id. find_toolbar_icon searches the table by halving, which works only on ascending ids, so
 * commands_ascending and the static_assert make the compiler check the order. The pointers and the
 * span handed out refer to that constant table and stay valid for the whole run. res_icon_path
 * turns an entry found this way into a file path.
 */
#include "resources/Res_Icons.h"

#include "resources/Res_Paths.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace {

// Command ids ascending. Theme names are those of the desktop's icon naming rules.
constexpr std::array kToolbarIcons = std::to_array<Res_Toolbar_Icon>({
    {260, "icons/toolbar/swim-lanes.svg", nullptr},
    {261, "icons/toolbar/presentation-mode.svg", nullptr},
    {262, "icons/toolbar/custom-display.svg", nullptr},
    {317, "icons/toolbar/help.svg", "help-contents"},
    {340, "icons/toolbar/zoom-in.svg", "zoom-in"},
    {341, "icons/toolbar/zoom-out.svg", "zoom-out"},
    {342, "icons/toolbar/quick-detailing.svg", nullptr},
    {344, "icons/toolbar/grow-font.svg", nullptr},
    {345, "icons/toolbar/shrink-font.svg", nullptr},
    {350, "icons/toolbar/file-new.svg", "document-new"},
    {351, "icons/toolbar/file-open.svg", "document-open"},
    {352, "icons/toolbar/file-save.svg", "document-save"},
    {353, "icons/toolbar/print.svg", "document-print"},
    {354, "icons/toolbar/node-list-mode.svg", nullptr},
    {355, "icons/toolbar/vert-tree-mode.svg", nullptr},
    {356, "icons/toolbar/horz-tree-mode.svg", nullptr},
    {357, "icons/toolbar/edit-element.svg", nullptr},
    {358, "icons/toolbar/remove-element.svg", nullptr},
    {511, "icons/toolbar/add-scenario.svg", nullptr},
    {512, "icons/toolbar/add-fan-out.svg", nullptr},
    {513, "icons/toolbar/add-fan-in.svg", nullptr},
    {514, "icons/toolbar/expand-list.svg", nullptr},
    {515, "icons/toolbar/collapse-list.svg", nullptr},
    {516, "icons/toolbar/add-process.svg", nullptr},
    {517, "icons/toolbar/add-link.svg", nullptr},
    {518, "icons/toolbar/add-object-state.svg", nullptr},
    {519, "icons/toolbar/add-transition-arc.svg", nullptr},
    {520, "icons/toolbar/add-object.svg", nullptr},
    {521, "icons/toolbar/add-referent.svg", nullptr},
    {522, "icons/toolbar/attach-referent.svg", nullptr},
    {523, "icons/toolbar/unattached-items.svg", nullptr},
    {524, "icons/toolbar/parent-diagram.svg", nullptr},
    {525, "icons/toolbar/decomposition-diagram.svg", nullptr},
    {526, "icons/toolbar/scenario-window.svg", nullptr},
    {527, "icons/toolbar/ostn-window.svg", nullptr},
    {528, "icons/toolbar/node-window.svg", nullptr},
    {529, "icons/toolbar/matrix-window.svg", nullptr},
});

constexpr bool commands_ascending() {
    for (std::size_t i = 1; i < kToolbarIcons.size(); ++i) {
        // Using >= rejects a repeated id as well as a falling one: a second 340 after 340 stops
        // the build just as 341 before 340 would.
        if (kToolbarIcons[i - 1].command >= kToolbarIcons[i].command) {
            return false;
        }
    }
    return true;
}
static_assert(commands_ascending(), "toolbar icon commands must be ascending and unique");

} // namespace

const Res_Toolbar_Icon* find_toolbar_icon(std::int32_t command) {
    const auto* it = std::lower_bound(
        kToolbarIcons.begin(), kToolbarIcons.end(), command,
        [](const Res_Toolbar_Icon& icon, std::int32_t key) { return icon.command < key; });
    // lower_bound gives the first id not below the wanted one, so a missing id lands on its
    // successor: 343 stops at 344 and yields null. An id above 529 gives end(), which must be
    // ruled out before it->command is read.
    if (it == kToolbarIcons.end() || it->command != command) {
        return nullptr;
    }
    return &*it;
}

std::span<const Res_Toolbar_Icon> all_toolbar_icons() {
    return kToolbarIcons;
}

std::string res_icon_path(const Res_Toolbar_Icon& icon) {
    // The folder is asked for on each call, so the table holds only relative names.
    return res_folder() + "/" + icon.file;
}
