/*
 * Fills the print options dialog for pool items with a short table of fields and gives the base
 * dialog context 0.
 */
#include "reports/ui/UI3_Print_Pool_Options_Dialog.h"

#include <array>

namespace {

struct Pool_Field {
    unsigned text_id;
    std::int32_t mask;
};

// A mask may hold several bits: 0x608 is 0x400 + 0x200 + 0x8, so one row stands for all three
// lists.
constexpr std::array kFields = std::to_array<Pool_Field>({
    {1163, 0x1},   // Creator
    {1083, 0x2},   // Usage
    {1087, 0x4},   // Description
    {1164, 0x608}, // Lists: attached files, notes and sources
    {1165, 0x10},  // Misc.: dates
});

} // namespace

UI3_Print_Pool_Options_Dialog::UI3_Print_Pool_Options_Dialog(W_Printer& printer, TWindow* parent,
                                                             Qx_Component* /*component*/)
    : UI_Print_Options_Dialog(printer, parent, 0, kResourceId) {}

void UI3_Print_Pool_Options_Dialog::add_items() {
    for (const Pool_Field& field : kFields) {
        add_item(field.text_id, field.mask);
    }
}

// Leaves detail exactly as the caller passed it.
void UI3_Print_Pool_Options_Dialog::read_options(std::int32_t& /*detail*/) {}
