#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/HTML_Generation_Dialog_Ids.h"

#include <string>

class UI3_HTML_Options;

// "Generate HTML Options" (641) over the HTML options record. OK checks every field, in
// order, showing one "Warning" box per fault, and stays open when one was found; otherwise it
// stores the fields and ends with OK. Cancel leaves the record as it was.
class HTML_Generation_Dialog : public TDialog {
public:
    static constexpr int kResourceId = html_generation_ids::kResourceId;
    static constexpr int kTargetPathId = html_generation_ids::kTargetPathId;
    static constexpr int kBrowseFolderId = html_generation_ids::kBrowseFolderId;
    static constexpr int kStartPageId = html_generation_ids::kStartPageId;
    static constexpr int kHtmId = html_generation_ids::kHtmId;
    static constexpr int kHtmlId = html_generation_ids::kHtmlId;
    static constexpr int kNoFramesId = html_generation_ids::kNoFramesId;
    static constexpr int kTwoFramesId = html_generation_ids::kTwoFramesId;
    static constexpr int kThreeFramesId = html_generation_ids::kThreeFramesId;
    static constexpr int kEmailId = html_generation_ids::kEmailId;
    static constexpr int kIndexOnlyId = html_generation_ids::kIndexOnlyId;
    static constexpr int kAllPagesId = html_generation_ids::kAllPagesId;
    static constexpr int kEmailSubjectId = html_generation_ids::kEmailSubjectId;
    static constexpr int kNoPoolItemsId = html_generation_ids::kNoPoolItemsId;
    static constexpr int kStaticListId = html_generation_ids::kStaticListId;
    static constexpr int kPullDownId = html_generation_ids::kPullDownId;
    static constexpr int kIndexSheetOnId = html_generation_ids::kIndexSheetOnId;
    static constexpr int kIndexSheetId = html_generation_ids::kIndexSheetId;
    static constexpr int kBrowseIndexSheetId = html_generation_ids::kBrowseIndexSheetId;
    static constexpr int kModelSheetOnId = html_generation_ids::kModelSheetOnId;
    static constexpr int kModelSheetId = html_generation_ids::kModelSheetId;
    static constexpr int kBrowseModelSheetId = html_generation_ids::kBrowseModelSheetId;
    static constexpr int kHelpProjectOnId = html_generation_ids::kHelpProjectOnId;
    static constexpr int kHelpProjectNameId = html_generation_ids::kHelpProjectNameId;
    static constexpr int kPrinterResolutionId = html_generation_ids::kPrinterResolutionId;
    static constexpr unsigned kHelpContext = 2261;
    static constexpr int kPathLimit = 255;
    static constexpr int kNameLimit = 50;

    HTML_Generation_Dialog(TWindow* parent, UI3_HTML_Options& options);

    bool EvInitDialog() override;
    void CmOk() override;

    // 896 and 897 follow 895, 899 and 900 follow 898, 323 follows 901.
    void update_enabling();
    void browse_output_folder();
    void browse_index_style_sheet();
    void browse_model_style_sheet();

private:
    void browse_style_sheet(int edit_id);
    bool is_checked(int id) const;
    void set_checked(int id, bool checked);
    // A "Warning" box with OK; refused_ records that OK must not end the dialog.
    void refuse(const char* text);

    UI3_HTML_Options& options_;
    bool refused_ = false;
};
