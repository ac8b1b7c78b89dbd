#pragma once

#include "platform/ui/TDialog.h"

#include <cstdint>

class Qx3_Project;
class UI3_Sim_Options;

// "Simulation Options" (556): the WITNESS release the generator writes for, how entities are
// shown, IDEF3 symbols, and the buttons of the defaults dialogs (Sim_Opts_Dialogs.h and
// Sim_Process_Opts_Dialog.h). Its own three fields are stored on OK; what a defaults dialog
// stores stays even when this one is then cancelled. The queue defaults learn the release
// chosen here before OK.
class UI3_Sim_Opts_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 556;
    static constexpr unsigned kHelpContext = 2233;
    static constexpr int kWitness61Id = 589;
    static constexpr int kWitness7Id = 590;
    static constexpr int kWitness8Id = 600;
    static constexpr int kWitness9Id = 601;
    static constexpr int kIconId = 194;
    static constexpr int kCountId = 599;
    static constexpr int kIdef3SymbolsId = 441;
    static constexpr int kEntityId = 567;
    static constexpr int kResourceButtonId = 568;
    static constexpr int kLocationId = 569;
    static constexpr int kQueueId = 570;
    static constexpr int kProcessId = 571;

    UI3_Sim_Opts_Dialog(Qx3_Project& project, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

    std::int32_t chosen_version() const { return chosen_version_; }

private:
    bool checked(int id) const;
    void set_checked(int id, bool on);
    std::int32_t checked_version() const;

    UI3_Sim_Options& record_;
    Qx3_Project& project_;
    std::int32_t chosen_version_;
};
