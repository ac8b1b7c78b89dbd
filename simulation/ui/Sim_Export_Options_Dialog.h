#pragma once

#include "platform/ui/TDialog.h"

#include <cstdint>

// "Export Simulation Options" (dialog 554): which diagrams a simulation build writes. The
// caller's export scope holds the id of the chosen radio button; it is checked at opening and
// written by OK only (385 or 433, 386 when neither is checked).
class Sim_Export_Options_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 554;
    static constexpr int kActiveOnlyId = 385;
    static constexpr int kExpandedId = 433;
    static constexpr int kHelpId = 231;
    static constexpr std::int32_t kNeitherScope = 386;
    static constexpr unsigned kHelpTopic = 2231;

    Sim_Export_Options_Dialog(TWindow* parent, std::int32_t* scope);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::int32_t* scope_;
};
