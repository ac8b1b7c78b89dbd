#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Project_Summary_Dialog_Ids.h"

class Qx_Project;

// "Project Summary" (254): the project's name, creator and "Used At" text, stored by OK (each
// only when changed, an empty name included). Description and Attachments run their editors,
// which store at once whatever the summary does afterwards; Cancel leaves the three texts.
class Project_Summary_Dialog : public TDialog {
public:
    static constexpr int kResourceId = project_summary_ids::kResourceId;
    static constexpr int kNameId = project_summary_ids::kNameId;
    static constexpr int kCreatorId = project_summary_ids::kCreatorId;
    static constexpr int kUsedAtId = project_summary_ids::kUsedAtId;
    static constexpr int kDescriptionId = project_summary_ids::kDescriptionId;
    static constexpr int kAttachmentsId = project_summary_ids::kAttachmentsId;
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
    static constexpr int kResourceId = about_ids::kResourceId;
    static constexpr unsigned kTechSupportHelpContext = 382;

    explicit About_Dialog(TWindow* parent);
};
