#pragma once

#include "options/ui/UI_Dump_Options_Dialog.h"
#include "resources/dialog_ids/UI_Print_Options_Dialog_Ids.h"

class UI3_Print_Options;
class W_Printer;

// The item-list dialogs that ask what to print: the list fills print_fields, and the output
// radio buttons choose the printer (183) or the word processor (182) as output_target.
// "Printer Setup" (138), enabled only while the printer is chosen, runs the printer's set-up;
// "Text" / "Text Options" (137) stores the output choice first and then runs "Print Text
// Options", so both stay when this dialog is cancelled afterwards.
class UI_Print_Options_Dialog : public UI_Dump_Options_Dialog {
public:
    static constexpr unsigned kHelpContext = 386;
    static constexpr int kWordProcessorId = ui_print_options_ids::kWordProcessorId;
    static constexpr int kPrinterId = ui_print_options_ids::kPrinterId;
    static constexpr int kTextOptionsId = ui_print_options_ids::kTextOptionsId;
    static constexpr int kPrinterSetupId = ui_print_options_ids::kPrinterSetupId;
    static constexpr unsigned kNothingToPrintText = 1028;

    // printer is the opener's and outlives the dialog.
    UI_Print_Options_Dialog(W_Printer& printer, TWindow* parent, std::int32_t context,
                            int resource_id);

    void CmOk() override;

    W_Printer& printer() const { return printer_; }

protected:
    void show_options() override;
    void read_options(std::int32_t& detail) override;
    unsigned empty_selection_text() const override;
    std::int32_t stored_mask() const override;
    void store_mask(std::int32_t mask) override;
    void store_details(std::int32_t detail) override;
    void enable_controls() override;

    UI3_Print_Options& print_options() const;
    // output_target from the radio buttons: 1 for the word processor, else 0.
    void store_output_target();

private:
    void run_text_options();

    W_Printer& printer_;
};
