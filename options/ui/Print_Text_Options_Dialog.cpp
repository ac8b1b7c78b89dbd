/*
 * Edits the font, page texts and page numbering of printed text, and supplies check-box and
 * face-combo helpers for print format dialogs. Opening fills the controls from two records reached
 * through the user options, and OK reads the controls back into the same records. The dialog keeps
 * references to both records, so they must outlive it. The helpers that look up a control tolerate
 * a missing one: writing does nothing, and reading gives empty text, an unchecked box or an
 * unchanged face.
 */
#include "options/ui/Print_Text_Options_Dialog.h"

#include "options/UI_Print_Options.h"
#include "options/UI_Print_Text_Options.h"
#include "options/UI_User_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/UI_Font_Chooser.h"

namespace {

// The face list that falls back to the two common faces when none is installed.
constexpr int kFaceList = 1;

// The cut applies whatever the field holds, so the result never exceeds limit characters.
std::string edit_text(const TDialog& dialog, int id, std::size_t limit) {
    const TEdit* field = dialog.edit(id);
    return field == nullptr ? std::string() : field->GetText().substr(0, limit);
}

void show_edit(TDialog& dialog, int id, int limit, const std::string& text) {
    if (TEdit* field = dialog.edit(id)) {
        field->LimitText(limit);
        field->SetText(text.c_str());
    }
}

} // namespace

namespace print_format {

bool is_checked(const TDialog& dialog, int id) {
    const TButton* box = dialog.button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

void set_checked(TDialog& dialog, int id, bool checked) {
    if (TButton* box = dialog.button(id)) {
        box->SetCheck(checked ? BF_CHECKED : BF_UNCHECKED);
    }
}

void show_face(TDialog& dialog, const std::string& current) {
    fill_font_name_combo(dialog, current, kFaceList);
}

void read_face(const TDialog& dialog, std::string& face) {
    const TComboBox* combo = dialog.combo_box(kFontNameCombo);
    // A negative index means that no row is selected, so there is no string to fetch.
    if (combo == nullptr || combo->GetSelIndex() < 0) {
        return;
    }
    face = combo->GetString(combo->GetSelIndex()).substr(0, kFaceLimit);
}

} // namespace print_format

Print_Text_Options_Dialog::Print_Text_Options_Dialog(UI_User_Options& options,
                                                     W_Printer* /*printer*/, TWindow* parent)
    : TDialog(parent, kResourceId), print_(options.print_options()),
      text_(options.print_text_options()) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
}

bool Print_Text_Options_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    fill_font_size_combo(*this, text_.font_size, print_format::kLargestSize, kFontSizeId);
    print_format::show_face(*this, text_.font_name);
    if (TEdit* page = edit(kPageNumberId)) {
        page->LimitText(kPageNumberDigits);
        page->SetUInt(1);
    }
    print_.first_page_number = 1;
    // Any output target other than 0 counts as the word processor.
    const bool word_processor = print_.output_target != 0;
    EnableCtl(kKitFormId, !word_processor);
    EnableCtl(kPageNumberId, !word_processor);
    // With the word processor as target the box is clear whatever the record says, and OK then
    // stores false.
    print_format::set_checked(*this, kKitFormId, !word_processor && text_.inside_kit_form);
    show_edit(*this, kHeaderId, kPageTextLimit, text_.header_text);
    show_edit(*this, kFooterId, kPageTextLimit, text_.footer_text);
    return true;
}

void Print_Text_Options_Dialog::CmOk() {
    text_.header_text = edit_text(*this, kHeaderId, kPageTextLimit);
    text_.footer_text = edit_text(*this, kFooterId, kPageTextLimit);
    text_.inside_kit_form = print_format::is_checked(*this, kKitFormId);
    bool translated = false;
    const unsigned page = GetDlgItemInt(kPageNumberId, &translated);
    // An entry that does not translate to a number, such as an empty one, stores 0 and not the 1
    // shown at opening.
    print_.first_page_number = translated ? static_cast<std::int32_t>(page) : 0;
    text_.font_size = read_font_size_combo(*this, kFontSizeId);
    print_format::read_face(*this, text_.font_name);
    CloseWindow(IDOK);
}
