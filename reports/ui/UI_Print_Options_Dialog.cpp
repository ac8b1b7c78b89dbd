/*
 * Adds the output choice and the printer buttons to the item-list dialog, and points its storage
 * hooks at the print options of the edited record. The overrides load and store the selection mask
 * and the detail word in those options. store_output_target copies the radio buttons into them,
 * and both OK and the text options button call it before they go on.
 */
#include "reports/ui/UI_Print_Options_Dialog.h"

#include "options/UI3_Print_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Print_Text_Options_Dialog.h"
#include "reports/ui/UI_Printer_Setup.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>

UI_Print_Options_Dialog::UI_Print_Options_Dialog(W_Printer& printer, TWindow* parent,
                                                 std::int32_t context, int resource_id)
    : UI_Dump_Options_Dialog(parent, context, resource_id), printer_(printer) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kPrinterSetupId, [this] { static_cast<void>(run_printer_setup(printer_, this)); });
    on_command(kTextOptionsId, [this] { run_text_options(); });
    on_command(kPrinterId, [this] { enable_controls(); });
    on_command(kWordProcessorId, [this] { enable_controls(); });
}

UI3_Print_Options& UI_Print_Options_Dialog::print_options() const {
    return record_.print_options();
}

void UI_Print_Options_Dialog::store_output_target() {
    print_options().output_target = is_checked(kWordProcessorId) ? 1 : 0;
}

// The target is written before the base class handles OK, so it stays stored even if the base
// keeps the dialog open.
void UI_Print_Options_Dialog::CmOk() {
    store_output_target();
    UI_Dump_Options_Dialog::CmOk();
}

void UI_Print_Options_Dialog::run_text_options() {
    store_output_target();
    run_and_delete_dialog(std::make_unique<Print_Text_Options_Dialog>(record_, &printer_, this));
}

void UI_Print_Options_Dialog::show_options() {
    // A target of 2, for example, checks neither button. OK would then store 0, because
    // store_output_target looks at the word processor button alone.
    set_checked(kPrinterId, print_options().output_target == 0);
    set_checked(kWordProcessorId, print_options().output_target == 1);
}

void UI_Print_Options_Dialog::read_options(std::int32_t& detail) {
    detail = 0;
}

unsigned UI_Print_Options_Dialog::empty_selection_text() const {
    return kNothingToPrintText;
}

std::int32_t UI_Print_Options_Dialog::stored_mask() const {
    return print_options().print_fields;
}

void UI_Print_Options_Dialog::store_mask(std::int32_t mask) {
    print_options().print_fields = mask;
}

void UI_Print_Options_Dialog::store_details(std::int32_t detail) {
    print_options().print_details = detail;
}

void UI_Print_Options_Dialog::enable_controls() {
    EnableCtl(kPrinterSetupId, is_checked(kPrinterId));
}
