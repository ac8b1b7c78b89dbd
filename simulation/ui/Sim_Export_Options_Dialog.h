#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Sim_Export_Options_Dialog_Ids.h"

#include <cstdint>

// "Export Simulation Options" (dialog 554): which diagrams a simulation build writes. The
// caller's export scope holds the id of the chosen radio button; it is checked at opening and
// written by OK only (385 or 433, 386 when neither is checked).
class Sim_Export_Options_Dialog : public TDialog {
public:
    static constexpr int kResourceId = sim_export_options_ids::kResourceId;
    static constexpr int kActiveOnlyId = sim_export_options_ids::kActiveOnlyId;
    static constexpr int kExpandedId = sim_export_options_ids::kExpandedId;
    static constexpr int kHelpId = sim_export_options_ids::kHelpId;
    static constexpr std::int32_t kNeitherScope = 386;
    static constexpr unsigned kHelpTopic = 2231;

    Sim_Export_Options_Dialog(TWindow* parent, std::int32_t* scope);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::int32_t* scope_;
};
