/*
 * Edits three simulation settings of the user options and opens further dialogs for the defaults
 * of entities, resources, locations, queues and processes. The settings go from the record to the
 * buttons on opening and back on OK. The release is also tracked in chosen_version_ at every
 * click, because the queue dialog depends on it before anything is stored.
 */
#include "options/ui/UI3_Sim_Opts_Dialog.h"

#include "options/Options_File.h"
#include "options/UI3_Sim_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Sim_Opts_Dialogs.h"
#include "options/ui/Sim_Process_Opts_Dialog.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>

namespace {

// Must equal the code that checked_version returns for the first release button.
constexpr std::int32_t kWitness61 = 0;

} // namespace

// chosen_version_ starts from the stored release, so the queue button works before any release
// button is clicked.
UI3_Sim_Opts_Dialog::UI3_Sim_Opts_Dialog(Qx3_Project& project, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), record_(user_options().sim_options()), project_(project),
      chosen_version_(record_.witness_version) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
    for (const int id : {kWitness61Id, kWitness7Id, kWitness8Id, kWitness9Id}) {
        on_command(static_cast<unsigned>(id), [this] { chosen_version_ = checked_version(); });
    }
    on_command(kEntityId,
               [this] { run_and_delete_dialog(std::make_unique<Sim_Entity_Opts_Dialog>(this)); });
    on_command(kResourceButtonId,
               [this] { run_and_delete_dialog(std::make_unique<Sim_Shared_Opts_Dialog>(this)); });
    on_command(kLocationId, [this] {
        run_and_delete_dialog(std::make_unique<Sim_Dedicated_Opts_Dialog>(project_, this));
    });
    // chosen_version_ is read when the button is clicked, not when the handler is set up. After a
    // click on the second release button it is 1, and the queue dialog gets true.
    on_command(kQueueId, [this] {
        run_and_delete_dialog(
            std::make_unique<Sim_Queue_Opts_Dialog>(this, chosen_version_ != kWitness61));
    });
    on_command(kProcessId, [this] {
        run_and_delete_dialog(std::make_unique<Sim_Process_Opts_Dialog>(project_, this));
    });
}

bool UI3_Sim_Opts_Dialog::checked(int id) const {
    const TButton* b = button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void UI3_Sim_Opts_Dialog::set_checked(int id, bool on) {
    if (TButton* b = button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

// Code 3 is also the result when none of the buttons is checked.
std::int32_t UI3_Sim_Opts_Dialog::checked_version() const {
    if (checked(kWitness61Id)) {
        return 0;
    }
    if (checked(kWitness7Id)) {
        return 1;
    }
    return checked(kWitness8Id) ? 2 : 3;
}

bool UI3_Sim_Opts_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    const std::int32_t version = record_.witness_version;
    // A stored value outside 0 to 2 checks the last button, so a record holding 5 becomes 3 after
    // OK.
    set_checked(version == 0   ? kWitness61Id
                : version == 1 ? kWitness7Id
                : version == 2 ? kWitness8Id
                               : kWitness9Id,
                true);
    // Only exactly 1 counts as on for both flags; OK then writes back plain 0 or 1.
    const bool icons = record_.entities_as_icons == 1;
    set_checked(kIconId, icons);
    set_checked(kCountId, !icons);
    set_checked(kIdef3SymbolsId, record_.use_idef3_symbols == 1);
    return result;
}

// Reads the release from the buttons again instead of using chosen_version_.
void UI3_Sim_Opts_Dialog::CmOk() {
    record_.witness_version = checked_version();
    record_.entities_as_icons = checked(kIconId) ? 1 : 0;
    record_.use_idef3_symbols = checked(kIdef3SymbolsId) ? 1 : 0;
    CloseWindow(IDOK);
}
