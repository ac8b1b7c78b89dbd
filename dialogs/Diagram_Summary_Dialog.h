#pragma once

#include "platform/ui/TDialog.h"

#include <string>

class Qx3_Diagram;

// "Diagram Summary" (419): name, creator, revision number and review status of one process
// flow or OSTN, with the editors of its purpose, viewpoint, context, description,
// elaboration, notes, sources and attachments. The four fields are written by OK, and only
// where they differ; the dialog then ends with OK when one was written, else with Cancel.
// There is no empty-name check: a diagram may be given an empty name here. The texts and
// lists opened from the buttons are stored by their editors at once, whatever OK or Cancel
// does afterwards; a Purpose, Viewpoint or Context text is made (and the diagram marked
// modified) the first time its button is pressed.
//
// The diagram belongs to the caller and must outlive the dialog.
class Diagram_Summary_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 419;
    static constexpr int kParentId = 951;
    static constexpr int kNumberId = 172;
    static constexpr int kNameId = 112;
    static constexpr int kCreatorId = 113;
    static constexpr int kRevisionId = 158;
    static constexpr int kReviewStatusId = 111;
    static constexpr int kPurposeId = 160;
    static constexpr int kViewpointId = 161;
    static constexpr int kContextId = 162;
    static constexpr int kDescriptionId = 115;
    static constexpr int kElaborationId = 328;
    static constexpr int kNotesId = 116;
    static constexpr int kSourcesId = 117;
    static constexpr int kAttachmentId = 1450;
    static constexpr int kHelpId = 231;
    static constexpr unsigned kHelpContext = 379;
    static constexpr int kNameLimit = 50;
    static constexpr int kCreatorLimit = 50;
    static constexpr int kRevisionLimit = 10;

    // An empty caption keeps the template's.
    Diagram_Summary_Dialog(Qx3_Diagram& diagram, TWindow* parent, std::string caption,
                           int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::string parent_element_label() const;
    void edit_diagram_text(int button);
    void edit_description();
    void edit_elaboration();
    void refresh_status_bar() const;

    Qx3_Diagram& diagram_;
    std::string caption_;
};
