#pragma once

#include "platform/ui/TDialog.h"

namespace fw {

// "Application Paths": what Ferrowind found of the programs it starts (their registered
// open commands), shown at load in six lines. OK, Cancel and the close box close it, changing
// nothing; Help opens its topic.
class frmOptions : public TDialog {
public:
    explicit frmOptions(TWindow* parent);
    bool EvInitDialog() override;
};

} // namespace fw
