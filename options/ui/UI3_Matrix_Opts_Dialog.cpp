/*
 * Runs two option dialogs, one for the matrix and one for the node list, each split into a generic
 * base and a subclass that adds its own controls. Opening copies the options record into the
 * controls, and OK reads the controls back, checks the numbers and closes only if they are in
 * range. The matrix dialog also keeps a list of pointers to colours inside the record, parallel to
 * the lines of its list box, and draws a sample from the current control values. The helpers at
 * the top give both dialogs the same reading of numbers and font names.
 */
#include "options/ui/UI3_Matrix_Opts_Dialog.h"

#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_Matrix_Options.h"
#include "options/UI3_Nodelist_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Font_Chooser.h"
#include "views/UI_Font_Maker.h"

#include <array>

namespace {

constexpr unsigned kSampleText = 1167;
constexpr std::size_t kFaceBufferSize = 33;
// The names of the code colours, in the order of the record (there is no 6780).
constexpr std::array<unsigned, UI3_Matrix_Options::code_color_count> kColorNames = {
    6776, 6777, 6778, 6779, 6781, 6782, 6783, 6784, 6785, 6786};

// Both ends count as inside: for the label widths 3 and 75 pass, 2 and 76 do not.
bool in_range(std::int32_t value, std::int32_t low, std::int32_t high) {
    return value >= low && value <= high;
}

// The number an edit holds as the dialogs read it: 0 for an empty or non-numeric text.
std::int32_t edit_number(const TDialog& dialog, int id) {
    // The value arrives unsigned, so anything above INT32_MAX is turned into 0 before the cast
    // could make it negative. Zero lies below both minimums used here, 3 and 5, so unreadable text
    // ends in the same range message as a number that is too small.
    bool translated = false;
    const unsigned value = dialog.GetDlgItemInt(id, &translated);
    if (!translated || value > static_cast<unsigned>(INT32_MAX)) {
        return 0;
    }
    return static_cast<std::int32_t>(value);
}

void info(TWindow* owner, unsigned text_id) {
    message_box_ids(owner, text_id, res_caption::info, MB_OK | MB_ICONINFORMATION);
}

// Copies the selected face into face when one is selected.
void read_face(const TDialog& dialog, std::string& face) {
    // The buffer starts zeroed, so if no name is written into it the first character stays '\0'
    // and face keeps its former value.
    std::array<char, kFaceBufferSize> buffer{};
    read_font_name_combo(dialog, buffer.data(), buffer.size());
    if (buffer[0] != '\0') {
        face = buffer.data();
    }
}

} // namespace

// ---- UI_Matrix_Opts_Dialog ----

UI_Matrix_Opts_Dialog::UI_Matrix_Opts_Dialog(UI_Matrix_Options& options, TWindow* parent,
                                             int resource_id)
    : TDialog(parent, resource_id), options_(options) {
    // A double click on a colour does the same as the button. Changing face or size only redraws
    // the sample; the record gets the font on OK.
    on_command(kChooseColorId, [this] { choose_color(); });
    on_notify(kColorListId, LBN_SELCHANGE, [this] { color_selected(); });
    on_notify(kColorListId, LBN_DBLCLK, [this] { choose_color(); });
    for (const int id : {kFaceId, kSizeId}) {
        on_notify(static_cast<unsigned>(id), CBN_SELCHANGE, [this] { repaint_sample(); });
    }
}

// add_colors has to run before selected_color is asked, because it fills the pointer list and
// selects a line. Without a selection current_color_ stays 0, which is black.
bool UI_Matrix_Opts_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    for (const auto& [id, value] : {std::pair{kTopLabelId, options_.top_label_chars},
                                    std::pair{kSideLabelId, options_.side_label_chars}}) {
        if (TEdit* field = edit(id)) {
            // Three characters still let the user type 999, so CmOk has to check the range as
            // well.
            field->LimitText(label_chars_limit);
            field->SetUInt(static_cast<unsigned>(value));
        }
    }
    fill_font_name_combo(*this, options_.font_name, 1);
    fill_font_size_combo(*this, options_.font_size, largest_font_size, kSizeId);
    add_colors();
    if (const std::int32_t* color = selected_color()) {
        current_color_ = static_cast<gdi::Color_Ref>(*color);
    }
    show_extra_options();
    return result;
}

// The list box index is used directly as the index into colors_, so the two must keep the same
// order and length. The result points at the colour in the options record, and writing through it
// changes the option. It is null when there is no list box or no selection.
std::int32_t* UI_Matrix_Opts_Dialog::selected_color() const {
    const TListBox* list = list_box(kColorListId);
    const int index = list == nullptr ? -1 : list->GetSelIndex();
    return index < 0 ? nullptr : colors_.item_at(index);
}

// With nothing selected the sample keeps the last colour.
void UI_Matrix_Opts_Dialog::color_selected() {
    if (const std::int32_t* color = selected_color()) {
        current_color_ = static_cast<gdi::Color_Ref>(*color);
    }
    repaint_sample();
}

void UI_Matrix_Opts_Dialog::choose_color() {
    std::int32_t* color = selected_color();
    if (color == nullptr) {
        return;
    }
    // The chooser works on a copy, so the record changes only when choose_colour returns true.
    Win_Colour chosen = static_cast<Win_Colour>(*color);
    if (!choose_colour(chosen, this)) {
        return;
    }
    *color = static_cast<std::int32_t>(chosen);
    current_color_ = chosen;
    repaint_sample();
}

// Takes face and size from the combo boxes rather than the record, so the sample shows choices
// that are not stored yet. The device context gets its old mode, colour and font back at the end;
// the font must be deselected before the local one goes out of scope.
void UI_Matrix_Opts_Dialog::paint_sample(gdi::Dc& dc, const gdi::Rect& frame) const {
    const TComboBox* faces = combo_box(kFaceId);
    const std::string face = faces == nullptr ? std::string() : faces->GetText();
    const gdi::Font font = create_point_font(dc, read_font_size_combo(*this, kSizeId), face, 0);
    const gdi::Font old_font = dc.select_font(font);
    const gdi::Color_Ref old_color = dc.set_text_color(current_color_);
    const int old_mode = dc.set_bk_mode(gdi::TRANSPARENT);
    gdi::Rect box = frame;
    dc.draw_text(load_res_string(kSampleText), box,
                 gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    dc.set_bk_mode(old_mode);
    dc.set_text_color(old_color);
    dc.select_font(old_font);
}

void UI_Matrix_Opts_Dialog::Paint(gdi::Dc& dc, bool /*erase*/, const gdi::Rect& /*rect*/) {
    const gdi::Rect frame = control_rect(kSampleId);
    if (!frame.is_empty()) {
        paint_sample(dc, frame);
    }
}

void UI_Matrix_Opts_Dialog::repaint_sample() {
    // Erasing the background matters because the text is drawn transparently; otherwise the old
    // sample would show through the new one.
    InvalidateRect(control_rect(kSampleId), true);
}

// Both widths are read and judged before the message appears, so one message covers both. With top
// 80 and side 20, side is stored, top keeps its old value, and the font is not touched.
void UI_Matrix_Opts_Dialog::CmOk() {
    const std::int32_t top = edit_number(*this, kTopLabelId);
    const std::int32_t side = edit_number(*this, kSideLabelId);
    const bool top_ok = in_range(top, min_label_chars, max_label_chars);
    const bool side_ok = in_range(side, min_label_chars, max_label_chars);
    if (top_ok) {
        options_.top_label_chars = top;
    }
    if (side_ok) {
        options_.side_label_chars = side;
    }
    if (!top_ok || !side_ok) {
        info(this, kLabelRangeText);
        return;
    }
    options_.font_size = read_font_size_combo(*this, kSizeId);
    read_face(*this, options_.font_name);
    // The widths and the font are already in the record here, so a subclass that returns false
    // keeps the dialog open but does not undo them.
    if (!store_extra_options()) {
        return;
    }
    CloseWindow(IDOK);
}

// ---- UI3_Matrix_Opts_Dialog ----

UI3_Matrix_Opts_Dialog::UI3_Matrix_Opts_Dialog(TWindow* parent, int resource_id)
    : UI_Matrix_Opts_Dialog(user_options().matrix_options(), parent, resource_id),
      options_(user_options().matrix_options()) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

void UI3_Matrix_Opts_Dialog::add_colors() {
    TListBox* list = list_box(kColorListId);
    for (std::size_t i = 0; i < kColorNames.size(); ++i) {
        colors().insert_at(&options_.code_colors[i], colors().count());
        if (list != nullptr) {
            list->AddString(load_res_string(kColorNames[i]));
        }
    }
    if (list != nullptr) {
        // EvInitDialog relies on this selection to find the first sample colour.
        list->SetSelIndex(0);
    }
}

// ---- UI_Nodelist_Opts_Dialog ----

UI_Nodelist_Opts_Dialog::UI_Nodelist_Opts_Dialog(UI_Nodelist_Options& options, TWindow* parent,
                                                 int resource_id)
    : TDialog(parent, resource_id), options_(options) {}

// A button that the dialog resource does not contain reads as unchecked.
bool UI_Nodelist_Opts_Dialog::checked(int id) const {
    const TButton* b = button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void UI_Nodelist_Opts_Dialog::set_checked(int id, bool on) {
    if (TButton* b = button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

bool UI_Nodelist_Opts_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    SetCaption(load_res_string(kCaptionText));
    set_checked(kIconsId, options_.display_icons);
    SetDlgItemInt(kNodeCharsId, static_cast<unsigned>(options_.max_node_chars));
    fill_font_name_combo(*this, options_.font_name, 1);
    fill_font_size_combo(*this, options_.font_size, largest_font_size, kSizeId);
    return result;
}

// An entry of 300 brings up the message and leaves max_node_chars at its old value, with the
// dialog still open.
void UI_Nodelist_Opts_Dialog::CmOk() {
    options_.display_icons = checked(kIconsId);
    options_.font_size = read_font_size_combo(*this, kSizeId);
    read_face(*this, options_.font_name);
    const std::int32_t chars = edit_number(*this, kNodeCharsId);
    if (!in_range(chars, min_node_chars, max_node_chars)) {
        info(this, kNodeRangeText);
        return;
    }
    options_.max_node_chars = chars;
    CloseWindow(IDOK);
}

// ---- UI3_Nodelist_Opts_Dialog ----

UI3_Nodelist_Opts_Dialog::UI3_Nodelist_Opts_Dialog(TWindow* parent, int resource_id)
    : UI_Nodelist_Opts_Dialog(user_options().nodelist_options(), parent, resource_id),
      options_(user_options().nodelist_options()) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool UI3_Nodelist_Opts_Dialog::EvInitDialog() {
    const bool result = UI_Nodelist_Opts_Dialog::EvInitDialog();
    // Checks just the button that matches the stored order, after the base class has set up its
    // controls.
    set_checked(options_.sort_alphabetical ? kAlphabeticalId : kPrecedenceId, true);
    return result;
}

// The order is read first because the base CmOk may close the dialog. It therefore stays stored
// even when the base refuses the number of characters.
void UI3_Nodelist_Opts_Dialog::CmOk() {
    options_.sort_alphabetical = checked(kAlphabeticalId);
    UI_Nodelist_Opts_Dialog::CmOk();
}
