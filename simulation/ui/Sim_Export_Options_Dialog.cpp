/*
 * Shows the caller's scope as a checked radio button and writes the choice back on OK, through a
 * pointer that must stay valid while the dialog runs.
 */
#include "simulation/ui/Sim_Export_Options_Dialog.h"

#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"

Sim_Export_Options_Dialog::Sim_Export_Options_Dialog(TWindow* parent, std::int32_t* scope)
    : TDialog(parent, kResourceId), scope_(scope) {
    on_command(kHelpId, [this] { show_help_topic(this, kHelpTopic); });
}

bool Sim_Export_Options_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    // The scope value is itself the control id; one that matches no button leaves the buttons as
    // they are.
    if (TButton* chosen = button(*scope_)) {
        chosen->SetCheck(1);
    }
    return result;
}

void Sim_Export_Options_Dialog::CmOk() {
    const TButton* active = button(kActiveOnlyId);
    const TButton* expanded = button(kExpandedId);
    if (active != nullptr && active->GetCheck() != 0) {
        *scope_ = kActiveOnlyId;
    } else if (expanded != nullptr && expanded->GetCheck() != 0) {
        *scope_ = kExpandedId;
    } else {
        *scope_ = kNeitherScope;
    }
    TDialog::CmOk();
}
