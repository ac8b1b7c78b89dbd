#pragma once

#include "platform/ui/TDialog.h"

#include <string>

class UI3_HTML_Options;

// "Generate HTML Options" (641) over the HTML options record. OK checks every field, in
// order, showing one "Warning" box per fault, and stays open when one was found; otherwise it
// stores the fields and ends with OK. Cancel leaves the record as it was.
class HTML_Generation_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 641;
    static constexpr int kTargetPathId = 870;
    static constexpr int kBrowseFolderId = 288;
    static constexpr int kStartPageId = 872;
    static constexpr int kHtmId = 246;
    static constexpr int kHtmlId = 247;
    static constexpr int kNoFramesId = 887;
    static constexpr int kTwoFramesId = 885;
    static constexpr int kThreeFramesId = 886;
    static constexpr int kEmailId = 893;
    static constexpr int kIndexOnlyId = 888;
    static constexpr int kAllPagesId = 889;
    static constexpr int kEmailSubjectId = 894;
    static constexpr int kNoPoolItemsId = 890;
    static constexpr int kStaticListId = 891;
    static constexpr int kPullDownId = 892;
    static constexpr int kIndexSheetOnId = 895;
    static constexpr int kIndexSheetId = 896;
    static constexpr int kBrowseIndexSheetId = 897;
    static constexpr int kModelSheetOnId = 898;
    static constexpr int kModelSheetId = 899;
    static constexpr int kBrowseModelSheetId = 900;
    static constexpr int kHelpProjectOnId = 901;
    static constexpr int kHelpProjectNameId = 323;
    static constexpr int kPrinterResolutionId = 903;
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
