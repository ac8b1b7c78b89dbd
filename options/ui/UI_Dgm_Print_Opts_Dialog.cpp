/*
 * Copies the printing choices between the diagram options and the dialog's controls. EvInitDialog
 * loads each control from the record, and CmOk reads them all back before closing, so the record
 * is not touched in between. The squeeze box is the one control that acts on others while the
 * dialog is open. The derived dialog adds the print order around the same two steps.
 */
#include "options/ui/UI_Dgm_Print_Opts_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Print_Text_Options_Dialog.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/UI_Font_Chooser.h"

using print_format::is_checked;
using print_format::set_checked;

UI_Dgm_Print_Opts_Dialog::UI_Dgm_Print_Opts_Dialog(TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), options_(user_options().diagram_options()) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kSqueezeId, [this] { enable_min_font(); });
}

bool UI_Dgm_Print_Opts_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    fill_font_size_combo(*this, options_.print_min_font_size, print_format::kLargestSize,
                         kMinSizeId);
    fill_font_size_combo(*this, options_.print_max_font_size, print_format::kLargestSize,
                         kMaxSizeId);
    print_format::show_face(*this, options_.screen_font_name);
    set_checked(*this, kKitFormId, options_.print_inside_kit_form);
    set_checked(*this, kSqueezeId, options_.squeeze_onto_page);
    // Must follow the line that sets the squeeze box, because the enabling reads the box and not
    // the option.
    enable_min_font();
    return true;
}

void UI_Dgm_Print_Opts_Dialog::CmOk() {
    options_.print_inside_kit_form = is_checked(*this, kKitFormId);
    options_.squeeze_onto_page = is_checked(*this, kSqueezeId);
    // The minimum size is read back even while squeezing has its combo disabled.
    options_.print_min_font_size = read_font_size_combo(*this, kMinSizeId);
    options_.print_max_font_size = read_font_size_combo(*this, kMaxSizeId);
    print_format::read_face(*this, options_.screen_font_name);
    CloseWindow(IDOK);
}

void UI_Dgm_Print_Opts_Dialog::enable_min_font() {
    const bool free_size = !is_checked(*this, kSqueezeId);
    EnableCtl(kMinSizeId, free_size);
    EnableCtl(kMinLabelId, free_size);
}

// Both references come from the same user_options().diagram_options() accessor; this one has the
// derived type, through which the print order is read and written.
UI3_Dgm_Print_Opts_Dialog::UI3_Dgm_Print_Opts_Dialog(TWindow* parent, int resource_id)
    : UI_Dgm_Print_Opts_Dialog(parent, resource_id), options3_(user_options().diagram_options()) {}

bool UI3_Dgm_Print_Opts_Dialog::EvInitDialog() {
    UI_Dgm_Print_Opts_Dialog::EvInitDialog();
    set_checked(*this, kAlphabeticalId, options3_.decomp_print_order == 0);
    set_checked(*this, kPrecedenceId, options3_.decomp_print_order == 1);
    return true;
}

void UI3_Dgm_Print_Opts_Dialog::CmOk() {
    if (is_checked(*this, kAlphabeticalId)) {
        options3_.decomp_print_order = 0;
    } else if (is_checked(*this, kPrecedenceId)) {
        options3_.decomp_print_order = 1;
    }
    // The base step comes last because it closes the window, and the order buttons have to be read
    // before that.
    UI_Dgm_Print_Opts_Dialog::CmOk();
}
