#pragma once

#include "platform/ui/TDialog.h"

class Qx_Project;

// "Project Summary" (254): the project's name, creator and "Used At" text, stored by OK (each
// only when changed, an empty name included). Description and Attachments run their editors,
// which store at once whatever the summary does afterwards; Cancel leaves the three texts.
class Project_Summary_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 254;
    static constexpr int kNameId = 112;
    static constexpr int kCreatorId = 113;
    static constexpr int kUsedAtId = 114;
    static constexpr int kDescriptionId = 115;
    static constexpr int kAttachmentsId = 1450;
    static constexpr int kTextLimit = 50;
    static constexpr unsigned kHelpContext = 373;
    static constexpr unsigned kDescriptionCaption = 1465;

    Project_Summary_Dialog(Qx_Project& project, TWindow* parent);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Qx_Project& project_;
};

// "About Kalvex" (302): the program's name and version; "Tech. Support..." shows its topic.
class About_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 302;
    static constexpr unsigned kTechSupportHelpContext = 382;

    explicit About_Dialog(TWindow* parent);
};
