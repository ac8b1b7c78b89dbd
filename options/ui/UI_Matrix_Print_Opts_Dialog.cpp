/*
 * This dialog edits the matrix print options in place: options_ refers to the live object, so
 * there is no working copy and values change only in CmOk. Opening copies the options into the
 * controls; OK validates the two label widths first and reads the kit form, size and face only
 * when both pass.
 */
#include "options/ui/UI_Matrix_Print_Opts_Dialog.h"

#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_Matrix_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Print_Text_Options_Dialog.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Font_Chooser.h"

#include <utility>

namespace {
constexpr unsigned kLabelRangeText = 1166;
} // namespace

UI_Matrix_Print_Opts_Dialog::UI_Matrix_Print_Opts_Dialog(TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), options_(user_options().matrix_options()) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
}

bool UI_Matrix_Print_Opts_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    for (const auto& [id, value] : {std::pair{kTopLabelId, options_.top_label_chars},
                                    std::pair{kSideLabelId, options_.side_label_chars}}) {
        if (TEdit* field = edit(id)) {
            // Three digits still allow 76 to 999, so the range is checked again at OK.
            field->LimitText(kLabelDigits);
        }
        SetDlgItemInt(id, static_cast<unsigned>(value));
    }
    print_format::set_checked(*this, kKitFormId, options_.print_inside_kit_form);
    print_format::show_face(*this, options_.font_name);
    fill_font_size_combo(*this, options_.font_size, print_format::kLargestSize, kFontSizeId);
    return true;
}

// An empty or non-numeric field fails to translate and is refused like a width out of range; field
// is then left alone.
bool UI_Matrix_Print_Opts_Dialog::store_label(int id, std::int32_t& field) const {
    bool translated = false;
    const unsigned value = GetDlgItemInt(id, &translated);
    if (!translated || value < kMinLabel || value > kMaxLabel) {
        return false;
    }
    field = static_cast<std::int32_t>(value);
    return true;
}

void UI_Matrix_Print_Opts_Dialog::CmOk() {
    // Both calls run before either result is tested, so one good width is stored even when the
    // other fails: with 40 and 80 entered, 40 is kept, 80 is refused and the dialog stays open.
    const bool top = store_label(kTopLabelId, options_.top_label_chars);
    const bool side = store_label(kSideLabelId, options_.side_label_chars);
    if (!top || !side) {
        message_box_ids(this, kLabelRangeText, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    options_.print_inside_kit_form = print_format::is_checked(*this, kKitFormId);
    options_.font_size = read_font_size_combo(*this, kFontSizeId);
    print_format::read_face(*this, options_.font_name);
    CloseWindow(IDOK);
}
