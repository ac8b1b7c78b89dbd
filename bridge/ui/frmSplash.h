#pragma once

#include "platform/ui/TDialog.h"

namespace fw {

// The start-up picture: the program's name on its colours; the frame shows it for a second.
class frmSplash : public TDialog {
public:
    explicit frmSplash(TWindow* parent);
    bool EvInitDialog() override;
};

// The about box: the program's picture and text, "Tech. Support" (help topic 382) and OK.
class frmAbout : public TDialog {
public:
    explicit frmAbout(TWindow* parent);
    bool EvInitDialog() override;
};

} // namespace fw
