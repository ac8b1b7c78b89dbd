#pragma once

#include "platform/ui/TGadgetWindow.h"

#include <cstdint>
#include <span>
#include <vector>

class TMDIFrame;

// One definition of the compiled-in button table: command id, glyph bitmap id, group,
// position, set, type, hint text id.
struct Ribbon_Button_Record {
    std::int32_t command;
    std::int32_t glyph;
    std::int32_t group;
    std::int32_t position;
    std::int32_t button_set;
    std::int32_t type;
    std::int32_t hint_id;
};

// Button types; any other value works as a command button.
namespace ribbon_type {
inline constexpr std::int32_t command = 0;
inline constexpr std::int32_t exclusive = 1; // one of a run of exclusive buttons is down
inline constexpr std::int32_t toggle = 2;    // each click flips it
} // namespace ribbon_type

// The record at index (from 0); the table ends with a record whose command is 0.
const Ribbon_Button_Record& ribbon_button_record(std::size_t index);
std::span<const Ribbon_Button_Record> ribbon_button_table();

// True when button a stands before button b on the bar. Groups order the bar from the left;
// negative groups form the block aligned to the right end, ordered by position.
bool ribbon_precedes(const Ribbon_Button_Record& a, const Ribbon_Button_Record& b);

// The program's toolbar: every button of the table is listed; the frame shows and hides
// whole sets (and single buttons) as the active window changes. Buttons keep the table's
// order rule on the bar, with a gap between groups and the negative groups at the right end.
// Toggle and exclusive buttons keep their down state while they are off the bar.
class UI_Toolbar : public TGadgetWindow {
public:
    static constexpr int hint_delay_ms = 300;

    explicit UI_Toolbar(TMDIFrame& frame);

    void show_button_set(std::int32_t set);
    void hide_button_set(std::int32_t set);
    void show_button(std::int32_t command);
    void hide_button(std::int32_t command);
    // Down (pressed) or up; nothing for a command that is not on the bar or not a button.
    void set_button_state(std::int32_t command, bool down);
    bool button_down(std::int32_t command) const;
    // Types of the commands listed by the table; command buttons answer false.
    bool is_state_button(std::int32_t command) const;
    // The commands on the bar, left to right.
    std::vector<std::int32_t> shown_commands() const;
    bool on_bar(std::int32_t command) const;

    // When true, every show or hide lays the bar out at its end; the frame clears it around a
    // batch of changes and calls layout once.
    bool auto_layout = true;
    void layout();
    // The command id of every gap (group change) and the right-aligned block, for tests:
    // how many separators and whether the block is pushed to the right end.
    int gap_count() const { return gaps_; }

protected:
    QWidget* make_widget(QWidget* parent_widget) override;
    void button_pressed(unsigned command) override;

private:
    struct Entry {
        const Ribbon_Button_Record* record;
        bool down = false;
    };
    void insert(std::size_t entry);
    void changed();
    Entry* find_entry(std::int32_t command);
    const Entry* find_entry(std::int32_t command) const;

    TMDIFrame& frame_;
    std::vector<Entry> buttons_;      // every button of the table, in table order
    std::vector<std::size_t> on_bar_; // indices into buttons_, in bar order
    int gaps_ = 0;
};
