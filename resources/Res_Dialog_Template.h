#pragma once

#include <span>

// Kinds of controls a dialog template can hold. The window layer lays the controls out
// from the template alone: everything except push buttons is stacked top to bottom in
// template order (a static directly followed by an edit or a combo box shares its row);
// push buttons form a row along the bottom, right-aligned, in template order.
enum class Res_Control_Kind {
    static_text,
    edit,
    multiline_edit,
    push_button,
    default_button,
    check_box,
    radio_button,
    list_box,
    combo_box,
    group_box,
};

// Style bits of a control; unused bits are ignored by kinds they do not apply to.
namespace res_style {
inline constexpr unsigned none = 0;
inline constexpr unsigned group = 1U << 0;          // radio button that starts a new group
inline constexpr unsigned multiple_sel = 1U << 1;   // list box: every click toggles
inline constexpr unsigned extended_sel = 1U << 2;   // list box: shift and control extend
inline constexpr unsigned owner_draw = 1U << 3;     // list or combo box drawn by the program
inline constexpr unsigned sorted = 1U << 4;         // list or combo box keeps its texts sorted
inline constexpr unsigned drop_down_list = 1U << 5; // combo box without an edit field
inline constexpr unsigned read_only = 1U << 6;      // edit that shows but does not take input
inline constexpr unsigned hidden = 1U << 7;         // created invisible
inline constexpr unsigned disabled = 1U << 8;       // created disabled
} // namespace res_style

struct Res_Control {
    int id;
    Res_Control_Kind kind;
    const char* label; // Windows-1252; "&" marks the mnemonic
    unsigned style = res_style::none;
};

struct Res_Dialog {
    int id;
    const char* caption;
    std::span<const Res_Control> controls;
};

// The template of a dialog resource; null when there is none of that id.
const Res_Dialog* find_dialog_template(int id);

// Every registered template in ascending id order.
std::span<const Res_Dialog> all_dialog_templates();
