/*
 * The node list print options are shown and stored directly on the live object behind options_,
 * with no copy in between. EvInitDialog fills the controls from it, and CmOk writes them back and
 * closes.
 */
#include "options/ui/UI_Node_Print_Opts_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Nodelist_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Print_Text_Options_Dialog.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/UI_Font_Chooser.h"

using print_format::is_checked;
using print_format::set_checked;

UI_Node_Print_Opts_Dialog::UI_Node_Print_Opts_Dialog(TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), options_(user_options().nodelist_options()) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
}

bool UI_Node_Print_Opts_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    set_checked(*this, kIconsId, options_.print_icons);
    set_checked(*this, kTrianglesId, options_.print_triangles);
    set_checked(*this, kKitFormId, options_.print_inside_kit_form);
    print_format::show_face(*this, options_.font_name);
    fill_font_size_combo(*this, options_.font_size, print_format::kLargestSize, kFontSizeId);
    return true;
}

// No value here can keep the dialog open, unlike the matrix dialog's label widths. Until this runs
// the options are untouched, so closing the dialog any other way needs no undo.
void UI_Node_Print_Opts_Dialog::CmOk() {
    options_.print_icons = is_checked(*this, kIconsId);
    options_.print_triangles = is_checked(*this, kTrianglesId);
    options_.print_inside_kit_form = is_checked(*this, kKitFormId);
    options_.font_size = read_font_size_combo(*this, kFontSizeId);
    print_format::read_face(*this, options_.font_name);
    CloseWindow(IDOK);
}
