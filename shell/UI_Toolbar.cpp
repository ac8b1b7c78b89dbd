/*
 * Holds a fixed table of toolbar buttons and tracks which of them are on the bar, in what order
 * and in which state. Each table record has an entry in buttons_, while on_bar_ lists indexes into
 * it from left to right. Showing and hiding edit on_bar_, then changed calls layout, which
 * rebuilds the Qt widgets from that list if auto_layout is set. Pressed states live in the
 * entries, so they outlast both rebuilding and hiding. A click enters through button_pressed,
 * which updates the states and then marks the active child window.
 */
#include "shell/UI_Toolbar.h"

#include "model/Qx_Resource_Text.h"
#include "platform/ui/TFrameWindow.h"
#include "resources/Res_Icons.h"
#include "shell/UI_Child_Window.h"

#include <QAction>
#include <QIcon>
#include <QSizePolicy>
#include <QToolBar>
#include <QWidget>

#include <array>
#include <string>

namespace {

// Command, glyph, group, position, set, type, hint text.
constexpr std::array kButtons = std::to_array<Ribbon_Button_Record>({
    {350, 1015, 5, 2, 1, 0, 1636},     {352, 1016, 5, 6, 1, 0, 1637},
    {516, 1056, 10, 2, 3, 0, 3776},    {512, 1052, 10, 4, 3, 0, 3777},
    {513, 1053, 10, 6, 3, 0, 3778},    {517, 1054, 10, 8, 3, 0, 3779},
    {518, 1055, 10, 2, 4, 0, 3780},    {519, 1058, 10, 4, 4, 0, 3781},
    {511, 1059, 10, 10, 6, 0, 3782},   {520, 1072, 10, 12, 5, 0, 3783},
    {521, 1057, 10, 14, 259, 0, 3784}, {522, 1051, 30, 4, 259, 0, 3785},
    {358, 1010, 30, 8, 232, 0, 1652},  {523, 1079, 40, 10, 259, 2, 3786},
    {342, 1014, -1, -2, 9, 2, 1639},   {351, 1017, 5, 4, 1, 0, 1635},
    {353, 1019, 5, 8, 1, 0, 1638},     {354, 1067, 20, 2, 6, 1, 1641},
    {356, 1073, 20, 4, 6, 1, 1642},    {355, 1074, 20, 6, 6, 1, 1643},
    {514, 1063, 40, 2, 6, 0, 1644},    {515, 1064, 40, 4, 6, 0, 1645},
    {357, 1011, 30, 6, 232, 0, 1646},  {340, 1012, 35, 2, 233, 0, 1647},
    {341, 1013, 35, 4, 233, 0, 1648},  {524, 1062, 40, 6, 11, 0, 3789},
    {525, 1061, 40, 8, 11, 0, 3790},   {344, 1069, 35, 6, 234, 0, 1649},
    {345, 1070, 35, 8, 234, 0, 1650},  {526, 1065, 45, 2, 9, 0, 3791},
    {527, 1066, 45, 4, 9, 0, 3792},    {528, 1067, 45, 6, 9, 0, 3793},
    {529, 1068, 45, 8, 9, 0, 3794},    {260, 1041, -1, -5, 259, 2, 3795},
    {261, 1039, -1, -4, 259, 2, 3787}, {262, 1040, -1, -3, 259, 2, 3788},
    {317, 1018, -1, -1, 13, 0, 1640},  {0, 0, 0, 0, 0, 0, 0},
});

// Toolbar pictures are drawn on a 16-pixel grid; at this size (and twice it on a screen of
// double density) their lines fall on whole pixels.
constexpr int kGlyphSize = 16;
// set_button_state finds a command's action by this property, so the name must match the one the
// actions carry.
const char* const kCommandProperty = "kx_command";

// The picture of a button: the desktop theme's standard picture where the resources name
// one and the theme has it, else the picture drawn for this program.
QIcon glyph_icon(const Ribbon_Button_Record& record) {
    const Res_Toolbar_Icon* icon = find_toolbar_icon(record.command);
    if (icon == nullptr) {
        return QIcon();
    }
    QIcon drawn(QString::fromStdString(res_icon_path(*icon)));
    if (icon->theme_name == nullptr) {
        return drawn;
    }
    // The drawn picture is the fallback, used when the current theme lacks the named one.
    return QIcon::fromTheme(QString::fromLatin1(icon->theme_name), drawn);
}

} // namespace

// An index past the end answers the closing all-zero record, so the reference is valid for any
// index.
const Ribbon_Button_Record& ribbon_button_record(std::size_t index) {
    return index < kButtons.size() ? kButtons[index] : kButtons.back();
}

std::span<const Ribbon_Button_Record> ribbon_button_table() {
    // Leaves out the closing zero record, so loops over the table meet real buttons only.
    return {kButtons.data(), kButtons.size() - 1};
}

// Negative groups come after all others, and among themselves only the position counts: command
// 260 at -5 precedes 317 at -1. Elsewhere the group decides first, then the position, so group 5,
// position 8 precedes group 10, position 2.
bool ribbon_precedes(const Ribbon_Button_Record& a, const Ribbon_Button_Record& b) {
    if (b.group < 0) {
        return a.group >= 0 || a.position < b.position;
    }
    return a.group >= 0 && (a.group < b.group || (a.group == b.group && a.position < b.position));
}

UI_Toolbar::UI_Toolbar(TMDIFrame& frame) : TGadgetWindow(frame), frame_(frame) {
    // Entries point into the constant table, which outlives the toolbar. They follow the table's
    // order, and on_bar_ refers to them by index, so buttons_ must not be reordered while buttons
    // are shown.
    for (const Ribbon_Button_Record& record : ribbon_button_table()) {
        buttons_.push_back(Entry{&record});
    }
}

QWidget* UI_Toolbar::make_widget(QWidget* parent_widget) {
    QWidget* made = TGadgetWindow::make_widget(parent_widget);
    if (auto* bar = qobject_cast<QToolBar*>(made)) {
        bar->setObjectName(QStringLiteral("ribbon"));
        bar->setIconSize(QSize(kGlyphSize, kGlyphSize));
    }
    return made;
}

// Searches all buttons, shown or not; null means the table has no such command.
UI_Toolbar::Entry* UI_Toolbar::find_entry(std::int32_t command) {
    for (Entry& entry : buttons_) {
        if (entry.record->command == command) {
            return &entry;
        }
    }
    return nullptr;
}

const UI_Toolbar::Entry* UI_Toolbar::find_entry(std::int32_t command) const {
    for (const Entry& entry : buttons_) {
        if (entry.record->command == command) {
            return &entry;
        }
    }
    return nullptr;
}

bool UI_Toolbar::on_bar(std::int32_t command) const {
    for (std::size_t index : on_bar_) {
        if (buttons_[index].record->command == command) {
            return true;
        }
    }
    return false;
}

// After the last shown button that precedes the new one, walking from the left; equal
// places keep the order of insertion.
void UI_Toolbar::insert(std::size_t entry) {
    const Ribbon_Button_Record& added = *buttons_[entry].record;
    std::size_t at = 0;
    bool remembered = false;
    for (std::size_t i = 0; i < on_bar_.size(); ++i) {
        if (!ribbon_precedes(*buttons_[on_bar_[i]].record, added)) {
            break;
        }
        at = i + 1;
        remembered = true;
    }
    if (!remembered) {
        at = on_bar_.empty() ? 0 : on_bar_.size();
    }
    on_bar_.insert(on_bar_.begin() + static_cast<std::ptrdiff_t>(at), entry);
}

// With auto_layout off the widgets stay as they are until layout is called, which lets several
// changes share one rebuild.
void UI_Toolbar::changed() {
    if (auto_layout) {
        layout();
    }
}

// Buttons already on the bar are skipped, so showing a set twice adds no duplicates. The bar is
// rebuilt once, after the whole set is in.
void UI_Toolbar::show_button_set(std::int32_t set) {
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].record->button_set == set && !on_bar(buttons_[i].record->command)) {
            insert(i);
        }
    }
    changed();
}

// Removes indexes only; the entries keep their pressed state, and layout restores it when the set
// is shown again.
void UI_Toolbar::hide_button_set(std::int32_t set) {
    std::erase_if(on_bar_,
                  [&](std::size_t index) { return buttons_[index].record->button_set == set; });
    changed();
}

// A command already shown or not in the table changes nothing and causes no rebuild.
void UI_Toolbar::show_button(std::int32_t command) {
    if (on_bar(command)) {
        return;
    }
    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        if (buttons_[i].record->command == command) {
            insert(i);
            changed();
            return;
        }
    }
}

void UI_Toolbar::hide_button(std::int32_t command) {
    if (!on_bar(command)) {
        return;
    }
    std::erase_if(on_bar_,
                  [&](std::size_t index) { return buttons_[index].record->command == command; });
    changed();
}

// Ignores commands that are not on the bar, so a hidden button keeps the state it had. Other
// buttons are not touched; raising the rest of an exclusive run is left to button_pressed.
void UI_Toolbar::set_button_state(std::int32_t command, bool down) {
    Entry* entry = find_entry(command);
    if (entry == nullptr || !on_bar(command)) {
        return;
    }
    // Stored before the widget is looked at, so a state set while there is no tool bar still
    // reaches the action at the next layout.
    entry->down = down;
    if (auto* bar = qobject_cast<QToolBar*>(widget())) {
        for (QAction* action : bar->actions()) {
            if (action->property(kCommandProperty).toInt() == command) {
                action->setChecked(down);
            }
        }
    }
}

// Answers the stored state, also for a button that is hidden at the moment; false for an unknown
// command.
bool UI_Toolbar::button_down(std::int32_t command) const {
    const Entry* entry = find_entry(command);
    return entry != nullptr && entry->down;
}

bool UI_Toolbar::is_state_button(std::int32_t command) const {
    const Entry* entry = find_entry(command);
    return entry != nullptr && (entry->record->type == ribbon_type::exclusive ||
                                entry->record->type == ribbon_type::toggle);
}

std::vector<std::int32_t> UI_Toolbar::shown_commands() const {
    std::vector<std::int32_t> out;
    out.reserve(on_bar_.size());
    for (std::size_t index : on_bar_) {
        out.push_back(buttons_[index].record->command);
    }
    return out;
}

// Builds the bar's widgets again: a separator between groups, and a stretch before the
// right-aligned block of negative groups.
void UI_Toolbar::layout() {
    gaps_ = 0;
    auto* bar = qobject_cast<QToolBar*>(widget());
    if (bar == nullptr) {
        return;
    }
    // The bar is emptied first, because the loop below adds every shown button anew.
    remove_all();
    const Ribbon_Button_Record* previous = nullptr;
    for (std::size_t index : on_bar_) {
        const Entry& entry = buttons_[index];
        const Ribbon_Button_Record& record = *entry.record;
        if (previous != nullptr && previous->group != record.group) {
            // Only the step from a normal group to a negative one gets the stretch, which pushes
            // what follows to the right edge. Groups 5, 5, 10, -1 give one separator, then one
            // stretch, and gaps_ ends at 1.
            if (previous->group >= 0 && record.group < 0) {
                auto* stretch = new QWidget(bar);
                stretch->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
                bar->addWidget(stretch);
            } else {
                add_separator();
                ++gaps_;
            }
        }
        const std::string hint = res_std_string(static_cast<unsigned>(record.hint_id));
        add_button(static_cast<unsigned>(record.command), glyph_icon(record), hint.c_str());
        // The button just added is taken to be the bar's last action, so nothing may be added
        // between these two lines.
        QAction* action = bar->actions().back();
        if (is_state_button(record.command)) {
            action->setCheckable(true);
            // The action is new and starts unchecked, so the remembered state has to be put back.
            action->setChecked(entry.down);
        }
        previous = &record;
    }
}

// Step 1 of a click: an exclusive button goes down and the others of its run on the bar go
// up; a toggle flips; then the active child learns that the command comes from the bar.
void UI_Toolbar::button_pressed(unsigned command) {
    const auto id = static_cast<std::int32_t>(command);
    Entry* entry = find_entry(id);
    if (entry != nullptr && entry->record->type == ribbon_type::toggle) {
        set_button_state(id, !entry->down);
    } else if (entry != nullptr && entry->record->type == ribbon_type::exclusive) {
        std::size_t at = 0;
        while (at < on_bar_.size() && buttons_[on_bar_[at]].record->command != id) {
            ++at;
        }
        // Takes a place on the bar, not an index into buttons_.
        auto is_exclusive = [&](std::size_t i) {
            return buttons_[on_bar_[i]].record->type == ribbon_type::exclusive;
        };
        // Walks left to the start of the run. A run ends at a button of another type; groups are
        // not compared, so exclusive buttons of adjoining groups would form one run.
        std::size_t first = at;
        while (first > 0 && is_exclusive(first - 1)) {
            --first;
        }
        // Pressing the middle one of three adjacent exclusive buttons sets up, down, up. Pressing
        // one that is already down leaves it down, even if Qt has just unchecked its action.
        for (std::size_t i = first; i < on_bar_.size() && is_exclusive(i); ++i) {
            set_button_state(buttons_[on_bar_[i]].record->command, i == at);
        }
    }
    // The frame answers its active child as a plain window.
    if (auto* child = dynamic_cast<UI_Child_Window*>(frame_.GetActiveChild())) {
        child->mark_toolbar_command();
    }
}
