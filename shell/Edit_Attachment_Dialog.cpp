/*
 * Runs the dialogs that edit the attachment lines of a component's property part or of the
 * project. The list dialog reads the lines once into its own list, and adding, modifying and
 * deleting change that list and the list box side by side. Rows and lines are matched by text, not
 * by index, because their orders drift apart after the first change. Modify opens the single-line
 * dialog, which checks the text and passes it back through a caller's optional. The owner gets the
 * lines back when the list dialog is closed with OK.
 */
#include "shell/Edit_Attachment_Dialog.h"

#include "model/Qx_Attachment_Lines.h"
#include "model/Qx_Component.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Status.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/UI_Attach_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Open_File_Info.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <new>

namespace {

constexpr unsigned kProjectText = 1000;
constexpr unsigned kEmptyName = 1007;
constexpr unsigned kRemoveQuestion = 1191;
constexpr unsigned kAttachedFilesFilter = 1464;
constexpr unsigned kOutOfMemoryText = 836;
// The status whose text asks for a URL scheme.
constexpr int kInvalidUrl = 25;
constexpr const char* kAnyFile = "*.*";
constexpr const char* kAnyExtension = "*";

// Sort callback that answers through result. A missing string on either side compares as equal,
// and the order is reduced to its sign, so an order of 5 becomes 1 and one of -3 becomes -1.
void compare_lines(int& result, const std::string* a, const std::string* b) {
    if (a == nullptr || b == nullptr) {
        result = 0;
        return;
    }
    const int order = compare_text_nocase(*a, *b);
    result = order < 0 ? -1 : (order > 0 ? 1 : 0);
}

// Measures each row in the list's own font, so the result is a pixel width that fits what is
// drawn. It is 0 for an empty list or one without a widget.
int widest_line(const TListBox& list) {
    if (list.widget() == nullptr) {
        return 0;
    }
    const QFontMetrics metrics(list.widget()->font());
    int widest = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        widest = std::max(
            widest, metrics.horizontalAdvance(QString::fromLatin1(list.GetString(i).c_str())));
    }
    return widest;
}

// The folder part of a text without its trailing separator; empty when it names none.
std::string start_folder_of(const std::string& text) {
    std::string folder = folder_of(text);
    // pop_back on an empty string is undefined, and a bare file name gets here with no folder. The
    // empty result then makes choose_attachment_file leave the initial directory unset.
    if (!folder.empty()) {
        folder.pop_back();
    }
    return folder;
}

} // namespace

// --- Attachment_Owner

std::unique_ptr<W_TList<std::string>> Attachment_Owner::read_lines() const {
    // The project is tested first here, in write_lines and in label, so reading and writing reach
    // the same owner. With neither pointer set the answer is null, which the list dialog handles
    // as having no lines.
    if (project != nullptr) {
        return project->attachment_lines(true);
    }
    return part == nullptr ? nullptr : part->attachment_lines(true);
}

void Attachment_Owner::write_lines(const W_TList<std::string>& lines) const {
    if (project != nullptr) {
        project->set_attachment_lines(lines);
    } else if (part != nullptr) {
        part->set_attachment_lines(lines);
    }
}

std::string Attachment_Owner::label() const {
    if (project != nullptr) {
        return res_std_string(kProjectText) + " " + project->name();
    }
    // A part that is not attached to a component has nothing to name, so the label is left empty.
    if (part == nullptr || part->owner() == nullptr) {
        return {};
    }
    return part->owner()->kind_text() + " " + part->owner()->name_text();
}

std::optional<std::string> choose_attachment_file(TWindow* parent, const std::string& folder) {
    // The nothrow form answers null when memory runs out, which is what lets the check below show
    // a message.
    const std::unique_ptr<Open_File_Info> info(new (std::nothrow) Open_File_Info(parent));
    if (info == nullptr) {
        message_box_ids(parent, kOutOfMemoryText, res_caption::error, MB_OK | MB_ICONINFORMATION);
        return std::nullopt;
    }
    info->set_filter(load_res_string(kAttachedFilesFilter));
    info->set_file_name(kAnyFile);
    info->set_default_ext(kAnyExtension);
    if (!folder.empty()) {
        info->set_initial_dir(folder);
    }
    // Asks the system dialog to accept only files that exist, so a picked path needs no further
    // check in add_file.
    info->flags = OFN_FILEMUSTEXIST;
    if (!info->show_open()) {
        return std::nullopt;
    }
    return info->file_name();
}

std::optional<std::string> modify_attachment(const Attachment_Owner& owner, const std::string& text,
                                             TWindow* parent) {
    // The dialog keeps a reference to this optional and writes it on OK, so it has to live until
    // the dialog has finished running.
    std::optional<std::string> result;
    std::unique_ptr<TDialog> dialog;
    if (owner.project != nullptr) {
        dialog =
            std::make_unique<Edit_Single_Attachment_Dialog>(*owner.project, parent, text, result);
    } else if (owner.part != nullptr) {
        dialog = std::make_unique<Edit_Single_Attachment_Dialog>(*owner.part, parent, text, result);
    }
    if (run_and_delete_dialog(std::move(dialog)) != IDOK) {
        return std::nullopt;
    }
    return result;
}

// True tells how the dialog was closed, not that something changed: OK on untouched lines also
// answers true.
bool edit_attachments(Qx_Property_Mixin& part, TWindow* parent) {
    return run_and_delete_dialog(std::make_unique<Edit_Attachment_Dialog>(part, parent)) == IDOK;
}

bool edit_project_attachments(Qx_Project& project, TWindow* parent) {
    return run_and_delete_dialog(std::make_unique<Edit_Attachment_Dialog>(project, parent)) == IDOK;
}

// --- Edit_Attachment_Dialog

Edit_Attachment_Dialog::Edit_Attachment_Dialog(Qx_Project& project, TWindow* parent,
                                               int resource_id)
    : Edit_Attachment_Dialog(Attachment_Owner{nullptr, &project}, parent, resource_id) {}

Edit_Attachment_Dialog::Edit_Attachment_Dialog(Qx_Property_Mixin& part, TWindow* parent,
                                               int resource_id)
    : Edit_Attachment_Dialog(Attachment_Owner{&part, nullptr}, parent, resource_id) {}

// The public constructors both end here with exactly one owner pointer set. lines_ is read through
// owner_, so owner_ must stay declared before lines_ in the class, as members are initialized in
// declaration order.
Edit_Attachment_Dialog::Edit_Attachment_Dialog(Attachment_Owner owner, TWindow* parent,
                                               int resource_id)
    : TDialog(parent, resource_id), owner_(owner), lines_(owner_.read_lines()) {
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kAddFileId, [this] { add_file(); });
    on_command(kAddUrlId, [this] { add_url(); });
    on_command(kDeleteId, [this] { delete_line(); });
    on_command(kModifyId, [this] { modify(); });
    on_command(kRunId, [this] { run(); });
    on_notify(kListId, LBN_SELCHANGE, [this] { update_buttons(); });
    on_notify(kListId, LBN_DBLCLK, [this] { run(); });
}

bool Edit_Attachment_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    SetDlgItemText(kOwnerLabelId, owner_.label().c_str());
    fill_list();
    TListBox* list = list_box(kListId);
    // The first row is selected before update_buttons runs, because the buttons are enabled from
    // the selection.
    if (list != nullptr && list->GetCount() > 0) {
        list->SetSelIndex(0);
    }
    update_buttons();
    update_extent();
    return true;
}

void Edit_Attachment_Dialog::fill_list() {
    TListBox* list = list_box(kListId);
    if (lines_ == nullptr || list == nullptr) {
        return;
    }
    // This sorts the dialog's own lines, not just the view, so OK writes them back in this order
    // even when nothing was edited.
    lines_->sort(&compare_lines);
    for (W_TNode<std::string>* node = lines_->head(); node != nullptr; node = node->next) {
        list->AddString(node->item == nullptr ? "" : node->item->c_str());
    }
}

// Derives the button states from the current selection alone. Code that changes the selection
// calls this itself afterwards, while the list's selection notification covers changes made by the
// user.
void Edit_Attachment_Dialog::update_buttons() {
    const TListBox* list = list_box(kListId);
    const bool selected = list != nullptr && list->GetSelIndex() >= 0;
    EnableCtl(kAddFileId, true);
    EnableCtl(kAddUrlId, true);
    EnableCtl(kModifyId, selected);
    EnableCtl(kDeleteId, selected);
    EnableCtl(kRunId, selected);
}

// Measures all rows again instead of growing a stored maximum, so the scroll range also shrinks
// when the widest row is deleted or replaced.
void Edit_Attachment_Dialog::update_extent() {
    if (TListBox* list = list_box(kListId)) {
        list->SetHorizontalExtent(widest_line(*list));
    }
}

// The row goes last but the line goes first: adding c to a, b shows a, b, c and leaves the lines
// as c, a, b. A row index therefore must not be used to find a line.
void Edit_Attachment_Dialog::add_line(const std::string& text) {
    if (TListBox* list = list_box(kListId)) {
        list->SetSelIndex(list->AddString(text.c_str()));
    }
    update_buttons();
    if (lines_ != nullptr) {
        lines_->insert_at(new std::string(text), 0);
    }
}

// The list hands back the unlinked string and it is deleted here; deleting null is harmless when
// nothing matched. With duplicates one copy goes, in step with the single row the callers delete.
void Edit_Attachment_Dialog::remove_line(const std::string& text) {
    if (lines_ != nullptr) {
        delete lines_->remove_first_if(
            [&text](const std::string* line) { return line != nullptr && *line == text; });
    }
}

void Edit_Attachment_Dialog::add_file() {
    // Browsing starts in the user's default attachment directory; a cancelled choice adds nothing.
    const UI_Attach_Options& options = user_options().attach_options();
    if (const std::optional<std::string> path =
            choose_attachment_file(this, options.default_directory)) {
        add_line(*path);
    }
    update_extent();
}

void Edit_Attachment_Dialog::add_url() {
    const std::string text = GetDlgItemText(kUrlId);
    // The empty test has to come first, since front() on an empty string is undefined. Text
    // starting with a blank is ignored without a message, unlike text lacking a URL scheme.
    if (text.empty() || text.front() == ' ') {
        return;
    }
    if (!has_url_scheme(text)) {
        show_error_code(kInvalidUrl);
        return;
    }
    add_line(text);
    update_extent();
}

void Edit_Attachment_Dialog::modify() {
    TListBox* list = list_box(kListId);
    // LB_ERR is negative, so a missing list box and a missing selection leave by the same test,
    // and list is not null after it.
    const int selected = list == nullptr ? LB_ERR : list->GetSelIndex();
    if (selected < 0) {
        return;
    }
    // Copied before the row is deleted, because the old text is still needed to find its line.
    const std::string old_text = list->GetString(selected);
    if (const std::optional<std::string> result = modify_attachment(owner_, old_text, this)) {
        // Nothing is touched until the new text has been accepted. The row keeps its place while
        // the line moves to the head: changing b to x in a, b, c shows a, x, c and leaves the
        // lines as x, a, c.
        remove_line(old_text);
        list->DeleteString(selected);
        list->SetSelIndex(list->InsertString(result->c_str(), selected));
        update_buttons();
        if (lines_ != nullptr) {
            lines_->insert_at(new std::string(*result), 0);
        }
    }
    update_extent();
}

void Edit_Attachment_Dialog::delete_line() {
    TListBox* list = list_box(kListId);
    const int selected = list == nullptr ? LB_ERR : list->GetSelIndex();
    if (selected < 0) {
        return;
    }
    const std::string text = list->GetString(selected);
    const std::string question = load_res_string(kRemoveQuestion) + ("\n" + text + "?");
    if (MessageBox(this, question.c_str(), load_res_string(res_caption::confirm),
                   MB_YESNO | MB_ICONQUESTION) == IDYES) {
        remove_line(text);
        list->DeleteString(selected);
        // No neighbouring row takes over the selection, so update_buttons disables Modify, Delete
        // and Run until the user selects again.
        list->SetSelIndex(-1);
        update_buttons();
    }
    update_extent();
}

// Also reached by a double click, which does not depend on the Run button being enabled, so the
// selection is checked here again. A failure is shown by its status code and the dialog stays
// open.
void Edit_Attachment_Dialog::run() {
    const TListBox* list = list_box(kListId);
    if (list == nullptr || list->GetSelIndex() < 0) {
        return;
    }
    const Qx_Status status = run_attachment(list->GetString(list->GetSelIndex()), true);
    if (!succeeded(status)) {
        show_error_code(status_code(status));
    }
}

void Edit_Attachment_Dialog::CmOk() {
    if (lines_ == nullptr) {
        return;
    }
    // The one place where this dialog writes to the owner; up to here the edits live in lines_
    // alone.
    owner_.write_lines(*lines_);
    CloseWindow(IDOK);
}

std::vector<std::string> Edit_Attachment_Dialog::pending_lines() const {
    std::vector<std::string> lines;
    if (lines_ == nullptr) {
        return lines;
    }
    // A node without a string is given as an empty text, the same way fill_list shows it.
    for (W_TNode<std::string>* node = lines_->head(); node != nullptr; node = node->next) {
        lines.push_back(node->item == nullptr ? std::string() : *node->item);
    }
    return lines;
}

// --- Edit_Single_Attachment_Dialog

Edit_Single_Attachment_Dialog::Edit_Single_Attachment_Dialog(Qx_Project& project, TWindow* parent,
                                                             std::string initial,
                                                             std::optional<std::string>& result,
                                                             int resource_id)
    : Edit_Single_Attachment_Dialog(Attachment_Owner{nullptr, &project}, parent, std::move(initial),
                                    result, resource_id) {}

Edit_Single_Attachment_Dialog::Edit_Single_Attachment_Dialog(Qx_Property_Mixin& part,
                                                             TWindow* parent, std::string initial,
                                                             std::optional<std::string>& result,
                                                             int resource_id)
    : Edit_Single_Attachment_Dialog(Attachment_Owner{&part, nullptr}, parent, std::move(initial),
                                    result, resource_id) {}

Edit_Single_Attachment_Dialog::Edit_Single_Attachment_Dialog(Attachment_Owner owner,
                                                             TWindow* parent, std::string initial,
                                                             std::optional<std::string>& result,
                                                             int resource_id)
    : TDialog(parent, resource_id), owner_(owner), initial_(std::move(initial)), result_(result) {
    // Clears whatever the caller's optional held, so a cancelled dialog leaves it empty.
    result_.reset();
    on_command(CM_HELP, [this] { show_help_topic(this, kHelpContext); });
    on_command(kBrowseId, [this] { browse(); });
}

bool Edit_Single_Attachment_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    SetDlgItemText(kOwnerLabelId, owner_.label().c_str());
    show_text(initial_);
    // Browsing yields a file path, which CmOk would refuse in place of a URL, so the button is
    // disabled for one.
    if (has_url_scheme(initial_)) {
        EnableCtl(kBrowseId, false);
    }
    return true;
}

void Edit_Single_Attachment_Dialog::show_text(const std::string& text) {
    TEdit* field = edit(kTextId);
    if (field == nullptr) {
        return;
    }
    // The limit is set before the text so that a long text fits. Where PATH_MAX is 4096, a text of
    // 20 characters gets the limit 4095 and one of 5000 gets 5000.
    field->LimitText(std::max(kTypingLimit, static_cast<int>(text.size())));
    field->SetText(text.c_str());
}

void Edit_Single_Attachment_Dialog::browse() {
    // Starts from the folder of the original text, not from what has been typed since; the chosen
    // path replaces the whole field.
    if (const std::optional<std::string> path =
            choose_attachment_file(this, start_folder_of(initial_))) {
        show_text(*path);
    }
}

void Edit_Single_Attachment_Dialog::CmOk() {
    const std::string text = GetDlgItemText(kTextId);
    if (text.empty()) {
        message_box_ids(this, kEmptyName, res_caption::info, MB_OK | MB_ICONINFORMATION);
        return;
    }
    // Unchanged text is accepted unchecked, so a line whose file has disappeared can still be
    // confirmed. For changed text the original decides the rule: a URL typed over a file line is
    // tested as a file name.
    if (text != initial_) {
        if (has_url_scheme(initial_)) {
            if (!has_url_scheme(text)) {
                show_error_code(kInvalidUrl);
                return;
            }
        } else {
            // A line may carry something after the file name, so "a.doc x" passes if either "a.doc
            // x" or "a.doc" exists. Just the last blank is tried: "a.doc x y" is tested whole and
            // as "a.doc x", not as "a.doc".
            const std::size_t blank = text.find_last_of(' ');
            const std::string before_blank =
                blank == std::string::npos ? text : text.substr(0, blank);
            if (file_exists(text) == 0 && file_exists(before_blank) == 0) {
                show_error_code(status_code(Qx_Status::file_not_found));
                return;
            }
        }
    }
    result_ = text;
    CloseWindow(IDOK);
}
