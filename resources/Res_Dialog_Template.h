#pragma once

#include <span>

// Kinds of controls a dialog template can hold. The window layer lays the controls out
// from the template alone, in a grid per frame (the dialog, or a group box):
// - a control with a cell takes that row, column and span of its frame's grid;
// - one without takes the next row of its frame, the full width; a static text that starts a
//   row keeps the row's second column for the edit, combo box or static text after it, and
//   a label with a mnemonic becomes that control's buddy;
// - list boxes, multi-line edits and black frames stretch;
// - OK, Cancel, Done and Help stand at the bottom right in the platform's button box; other
//   push buttons outside a group box form a column on the right, in template order.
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
    black_frame,  // an empty framed area its dialog paints; mouse clicks fall through to it
    h_scroll_bar, // a horizontal scroll bar that reports to its dialog as WM_HSCROLL
    tab_control,  // captioned pages (the label holds the captions, "|" between them)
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
inline constexpr unsigned file_name = 1U
                                      << 9; // edit holding a path: any name, as file-system bytes
} // namespace res_style

// A control's rectangle on a form laid out by position, in twips (15 to a pixel): left, top,
// width, height. On a tab page the place is taken from the tab control's top left corner.
struct Res_Place {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A control's place in its frame's grid; row -1 lets the window layer place it.
struct Res_Cell {
    int row = -1;
    int column = 0;
    int row_span = 1;
    int column_span = 1;
};

struct Res_Control {
    int id;
    Res_Control_Kind kind;
    const char* label; // Windows-1252; "&" marks the mnemonic
    unsigned style = res_style::none;
    int frame = 0; // the id of the group box (or tab control) that frames it; 0: the dialog
    Res_Cell cell = {};
    Res_Place place = {}; // forms laid out by position only
    int page = -1;        // the page of the tab control `frame` it stands on; -1: none
};

// Ids of the buttons that stand in the dialog's button box at the bottom right.
namespace res_button {
inline constexpr int ok = 1;
inline constexpr int cancel = 2;
inline constexpr int done = 123;
inline constexpr int help = 231;
} // namespace res_button

struct Res_Dialog {
    int id;
    const char* caption;
    std::span<const Res_Control> controls;
    // A form laid out by position: its inner size in twips, which it keeps (no resizing);
    // every control then stands at its `place` instead of in a grid or the button box.
    int width = 0;
    int height = 0;
};

// The template of a dialog resource; null when there is none of that id.
const Res_Dialog* find_dialog_template(int id);

// Every registered template in ascending id order.
std::span<const Res_Dialog> all_dialog_templates();
