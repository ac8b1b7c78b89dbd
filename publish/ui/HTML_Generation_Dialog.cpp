/*
 * Moves the HTML options between the record behind options_ and the dialog's controls.
 * EvInitDialog copies the record into the controls once; from then on the controls hold the
 * working state, and the browse handlers change only edit fields. CmOk reads the controls into
 * locals, checks them, and copies the locals to the record only if refuse was not called during
 * that press. The style sheet and help project fields follow their check boxes through
 * update_enabling, which runs after filling and on each click of those boxes.
 */
#include "publish/ui/HTML_Generation_Dialog.h"

#include "options/UI3_HTML_Options.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Help_Topic.h"

namespace {

constexpr const char* warning_title = "Warning";
constexpr const char* style_sheet_file_name = "*.css";
// Descriptions and patterns alternate, separated by semicolons: two pairs here, one for style
// sheets and one for any file.
constexpr const char* style_sheet_filter = "Style File Format(*.css);*.css;Any File(*.*);*.*";

} // namespace

// The record is held by reference and written on OK, so it has to outlive the dialog.
HTML_Generation_Dialog::HTML_Generation_Dialog(TWindow* parent, UI3_HTML_Options& options)
    : TDialog(parent, kResourceId), options_(options) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kBrowseFolderId, [this] { browse_output_folder(); });
    on_command(kBrowseIndexSheetId, [this] { browse_index_style_sheet(); });
    on_command(kBrowseModelSheetId, [this] { browse_model_style_sheet(); });
    // One handler serves the three boxes because update_enabling reads them all again and does not
    // need to know which was clicked.
    for (const int id : {kIndexSheetOnId, kModelSheetOnId, kHelpProjectOnId}) {
        on_command(static_cast<unsigned>(id), [this] { update_enabling(); });
    }
}

bool HTML_Generation_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    for (const int id : {kTargetPathId, kIndexSheetId, kModelSheetId}) {
        edit(id)->LimitText(kPathLimit);
    }
    for (const int id : {kStartPageId, kEmailId, kHelpProjectNameId}) {
        edit(id)->LimitText(kNameLimit);
    }
    SetDlgItemText(kTargetPathId, options_.target_folder.c_str());
    SetDlgItemText(kStartPageId, options_.start_page.c_str());
    SetDlgItemText(kEmailId, options_.email.c_str());
    SetDlgItemText(kIndexSheetId, options_.index_style_sheet.c_str());
    SetDlgItemText(kModelSheetId, options_.model_style_sheet.c_str());
    SetDlgItemText(kHelpProjectNameId, options_.help_project_name.c_str());

    set_checked(options_.page_extension_html == 0 ? kHtmId : kHtmlId, true);
    // Any stored value other than 1 or 2 shows as no frames: a stored 5 selects that button, and
    // the next accepted OK writes back 0.
    set_checked(options_.frames == 1   ? kTwoFramesId
                : options_.frames == 2 ? kThreeFramesId
                                       : kNoFramesId,
                true);
    set_checked(options_.feedback_scope ? kIndexOnlyId : kAllPagesId, true);
    // Here the fallback is the pull-down list: a stored 7 selects it and is written back as 2.
    set_checked(options_.pool_list_style == 0   ? kNoPoolItemsId
                : options_.pool_list_style == 1 ? kStaticListId
                                                : kPullDownId,
                true);
    set_checked(kEmailSubjectId, options_.email_subject);
    set_checked(kIndexSheetOnId, options_.index_style_sheet_on);
    set_checked(kModelSheetOnId, options_.model_style_sheet_on);
    set_checked(kHelpProjectOnId, options_.help_project_on);
    set_checked(kPrinterResolutionId, options_.printer_resolution);
    // Has to follow the set_checked calls, since the enabling is worked out from the boxes and not
    // from the record.
    update_enabling();
    return true;
}

// Disabling a field does not clear it, so its text is still there when the box is ticked again,
// and CmOk reads it either way.
void HTML_Generation_Dialog::update_enabling() {
    const bool index_sheet = is_checked(kIndexSheetOnId);
    EnableCtl(kIndexSheetId, index_sheet);
    EnableCtl(kBrowseIndexSheetId, index_sheet);
    const bool model_sheet = is_checked(kModelSheetOnId);
    EnableCtl(kModelSheetId, model_sheet);
    EnableCtl(kBrowseModelSheetId, model_sheet);
    EnableCtl(kHelpProjectNameId, is_checked(kHelpProjectOnId));
}

void HTML_Generation_Dialog::browse_output_folder() {
    Folder_Request request;
    // The request carries the folder both ways: it starts from the text in the field, and the
    // field is replaced only when the browser reports success.
    request.folder = GetDlgItemText(kTargetPathId);
    if (BrowseForFolder(this, request)) {
        SetDlgItemText(kTargetPathId, request.folder.c_str());
    }
}

void HTML_Generation_Dialog::browse_index_style_sheet() {
    browse_style_sheet(kIndexSheetId);
}

void HTML_Generation_Dialog::browse_model_style_sheet() {
    browse_style_sheet(kModelSheetId);
}

void HTML_Generation_Dialog::browse_style_sheet(int edit_id) {
    Open_File_Info info(this);
    // The file box starts from the pattern, not from the path now in the field; if it is
    // cancelled, that path stays.
    info.set_file_name(style_sheet_file_name);
    info.set_filter(style_sheet_filter);
    if (info.show_open()) {
        SetDlgItemText(edit_id, info.file_name().c_str());
    }
}

// Does not stop the caller: CmOk goes on to its next check, so one press can show several boxes,
// and the focus ends on the field of the last fault that moved it.
void HTML_Generation_Dialog::refuse(const char* text) {
    static_cast<void>(MessageBox(nullptr, text, warning_title, MB_OK | MB_ICONWARNING));
    refused_ = true;
}

void HTML_Generation_Dialog::CmOk() {
    // Cleared on each press; otherwise a refusal from an earlier OK would keep the dialog open
    // after the fields were corrected.
    refused_ = false;
    const std::string target = GetDlgItemText(kTargetPathId);
    if (target.empty()) {
        refuse("Target Path Empty");
        FocusCtl(kTargetPathId);
    }
    const std::string start = GetDlgItemText(kStartPageId);
    if (start.empty()) {
        refuse("Start Page Empty");
        // The extension comes from the .htm/.html buttons and is appended to this name later, so
        // "index.html" is refused where "index" passes.
        FocusCtl(kStartPageId);
    } else if (start.find('.') != std::string::npos) {
        refuse("No File extensions, please");
        FocusCtl(kStartPageId);
    }
    const std::int32_t extension = is_checked(kHtmId) ? 0 : 1;
    const std::string email = GetDlgItemText(kEmailId);
    // Without an address there is no feedback link: the stored scope and subject then say
    // "index pages only, with a subject" whatever the buttons show.
    bool index_only = true;
    bool subject = true;
    // The two scope buttons count only when there is an address; with an empty field, neither
    // being checked is no fault.
    if (!email.empty()) {
        if (is_checked(kIndexOnlyId)) {
            index_only = true;
        } else if (is_checked(kAllPagesId)) {
            index_only = false;
        } else {
            refuse("EMAIL OPTION NOT SELECTED");
        }
        subject = is_checked(kEmailSubjectId);
    }
    // The inverse of the mapping in EvInitDialog: 1 for two frames, 2 for three, and 0 when
    // neither button is checked.
    const std::int32_t frames = is_checked(kTwoFramesId) ? 1 : is_checked(kThreeFramesId) ? 2 : 0;
    const std::int32_t pool_list_style = is_checked(kNoPoolItemsId) ? 0
                                         : is_checked(kPullDownId)  ? 2
                                                                    : 1;
    const bool index_sheet_on = is_checked(kIndexSheetOnId);
    const bool model_sheet_on = is_checked(kModelSheetOnId);
    const bool help_on = is_checked(kHelpProjectOnId);
    const bool printer = is_checked(kPrinterResolutionId);
    const std::string index_sheet = GetDlgItemText(kIndexSheetId);
    const std::string model_sheet = GetDlgItemText(kModelSheetId);
    const std::string help_name = GetDlgItemText(kHelpProjectNameId);
    if (help_on && help_name.empty()) {
        refuse("HTML Help Project Name is empty");
        FocusCtl(kHelpProjectNameId);
    }
    // The record has not been touched up to here, so a refused OK leaves all stored options as
    // they were, including those whose fields were valid.
    if (refused_) {
        return;
    }
    options_.target_folder = target;
    options_.start_page = start;
    options_.email = email;
    options_.page_extension_html = extension;
    options_.frames = frames;
    options_.feedback_scope = index_only;
    options_.email_subject = subject;
    options_.pool_list_style = pool_list_style;
    options_.index_style_sheet_on = index_sheet_on;
    options_.model_style_sheet_on = model_sheet_on;
    // An emptied path field keeps the path stored before.
    if (!index_sheet.empty()) {
        options_.index_style_sheet = index_sheet;
    }
    if (!model_sheet.empty()) {
        options_.model_style_sheet = model_sheet;
    }
    options_.help_project_on = help_on;
    options_.printer_resolution = printer;
    // A name edited while the help project is switched off is dropped, and the stored one stays.
    if (help_on && !help_name.empty()) {
        options_.help_project_name = help_name;
    }
    CloseWindow(IDOK);
}

bool HTML_Generation_Dialog::is_checked(int id) const {
    // A missing button reads as unchecked, as does any state other than BF_CHECKED.
    const TButton* box = button(id);
    return box != nullptr && box->GetCheck() == BF_CHECKED;
}

void HTML_Generation_Dialog::set_checked(int id, bool checked) {
    if (TButton* box = button(id)) {
        box->SetCheck(checked ? BF_CHECKED : BF_UNCHECKED);
    }
}
