#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI3_Sim_Opts_Dialog_Ids.h"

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
    static constexpr int kResourceId = ui3_sim_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2233;
    static constexpr int kWitness61Id = ui3_sim_opts_ids::kWitness61Id;
    static constexpr int kWitness7Id = ui3_sim_opts_ids::kWitness7Id;
    static constexpr int kWitness8Id = ui3_sim_opts_ids::kWitness8Id;
    static constexpr int kWitness9Id = ui3_sim_opts_ids::kWitness9Id;
    static constexpr int kIconId = ui3_sim_opts_ids::kIconId;
    static constexpr int kCountId = ui3_sim_opts_ids::kCountId;
    static constexpr int kIdef3SymbolsId = ui3_sim_opts_ids::kIdef3SymbolsId;
    static constexpr int kEntityId = ui3_sim_opts_ids::kEntityId;
    static constexpr int kResourceButtonId = ui3_sim_opts_ids::kResourceButtonId;
    static constexpr int kLocationId = ui3_sim_opts_ids::kLocationId;
    static constexpr int kQueueId = ui3_sim_opts_ids::kQueueId;
    static constexpr int kProcessId = ui3_sim_opts_ids::kProcessId;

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
