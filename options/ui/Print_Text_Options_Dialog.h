#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Print_Text_Options_Dialog_Ids.h"

#include <cstddef>
#include <string>

class UI_Print_Options;
class UI_Print_Text_Options;
class UI_User_Options;
class W_Printer;

// "Print Text Options" (dialog 271): font, header, footer, kit form and the first page number
// of printed text. Opening sets the print options' first_page_number to 1 at once, so it stays
// 1 after a Cancel; everything else is stored, unchecked, by OK. While the output goes to the
// word processor the kit-form box and the page number are greyed and the box stays clear.
class Print_Text_Options_Dialog : public TDialog {
public:
    static constexpr int kResourceId = print_text_options_ids::kResourceId;
    static constexpr unsigned kHelpContext = 385;
    static constexpr int kKitFormId = print_text_options_ids::kKitFormId;
    static constexpr int kHeaderId = print_text_options_ids::kHeaderId;
    static constexpr int kFooterId = print_text_options_ids::kFooterId;
    static constexpr int kPageNumberId = print_text_options_ids::kPageNumberId;
    static constexpr int kFontSizeId = print_text_options_ids::kFontSizeId;
    static constexpr int kPageNumberDigits = 4;
    static constexpr int kPageTextLimit = 50;

    // The printer is the opener's; the dialog does not use it.
    Print_Text_Options_Dialog(UI_User_Options& options, W_Printer* printer, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    UI_Print_Options& print_;
    UI_Print_Text_Options& text_;
};

// Helpers shared by the print format dialogs.
namespace print_format {
// The largest size the size combos list.
inline constexpr int kLargestSize = 48;
// The longest face name a record keeps.
inline constexpr std::size_t kFaceLimit = 32;

bool is_checked(const TDialog& dialog, int id);
void set_checked(TDialog& dialog, int id, bool checked);
// The face combo (145) filled from the installed families with `current` selected.
void show_face(TDialog& dialog, const std::string& current);
// The selected face into `face` (at most kFaceLimit characters); unchanged without a selection.
void read_face(const TDialog& dialog, std::string& face);
} // namespace print_format
