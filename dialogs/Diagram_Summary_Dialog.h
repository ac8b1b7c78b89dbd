#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Diagram_Summary_Dialog_Ids.h"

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
    static constexpr int kResourceId = diagram_summary_ids::kResourceId;
    static constexpr int kParentId = diagram_summary_ids::kParentId;
    static constexpr int kNumberId = diagram_summary_ids::kNumberId;
    static constexpr int kNameId = diagram_summary_ids::kNameId;
    static constexpr int kCreatorId = diagram_summary_ids::kCreatorId;
    static constexpr int kRevisionId = diagram_summary_ids::kRevisionId;
    static constexpr int kReviewStatusId = diagram_summary_ids::kReviewStatusId;
    static constexpr int kPurposeId = diagram_summary_ids::kPurposeId;
    static constexpr int kViewpointId = diagram_summary_ids::kViewpointId;
    static constexpr int kContextId = diagram_summary_ids::kContextId;
    static constexpr int kDescriptionId = diagram_summary_ids::kDescriptionId;
    static constexpr int kElaborationId = diagram_summary_ids::kElaborationId;
    static constexpr int kNotesId = diagram_summary_ids::kNotesId;
    static constexpr int kSourcesId = diagram_summary_ids::kSourcesId;
    static constexpr int kAttachmentId = diagram_summary_ids::kAttachmentId;
    static constexpr int kHelpId = diagram_summary_ids::kHelpId;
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
