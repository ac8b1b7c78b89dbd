#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Edit_Attachment_Dialog_Ids.h"

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Qx_Project;
class Qx_Property_Mixin;

// Whose attachments a dialog works on: a component's property part or the project, never
// both. The owner outlives the dialog.
struct Attachment_Owner {
    Qx_Property_Mixin* part = nullptr;
    Qx_Project* project = nullptr;

    // Reads the owner's lines, making the empty "@Attachment Information" record when missing;
    // null only when the list cannot be allocated.
    std::unique_ptr<W_TList<std::string>> read_lines() const;
    void write_lines(const W_TList<std::string>& lines) const;
    // "Project" and the project's name, or the owning component's kind and name text.
    std::string label() const;
};

// "Attachment Information" (297): the owner's attachments, sorted ignoring case, with Add
// File, Add URL, Modify, Delete and Run. The lines are read when the dialog is made (which
// leaves an empty attachment record on an owner without one) and written back only by OK:
// first the lines added or modified here, latest first, then the others in sorted order.
// Cancel writes nothing.
class Edit_Attachment_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_attachment_ids::kResourceId;
    static constexpr int kOwnerLabelId = edit_attachment_ids::kOwnerLabelId;
    static constexpr int kListId = edit_attachment_ids::kListId;
    static constexpr int kModifyId = edit_attachment_ids::kModifyId;
    static constexpr int kRunId = edit_attachment_ids::kRunId;
    static constexpr int kDeleteId = edit_attachment_ids::kDeleteId;
    static constexpr int kAddFileId = edit_attachment_ids::kAddFileId;
    static constexpr int kAddUrlId = edit_attachment_ids::kAddUrlId;
    static constexpr int kUrlId = edit_attachment_ids::kUrlId;
    static constexpr unsigned kHelpContext = 380;

    Edit_Attachment_Dialog(Qx_Project& project, TWindow* parent, int resource_id = kResourceId);
    Edit_Attachment_Dialog(Qx_Property_Mixin& part, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

    // The line list as OK would write it, head first; empty without a list.
    std::vector<std::string> pending_lines() const;

private:
    Edit_Attachment_Dialog(Attachment_Owner owner, TWindow* parent, int resource_id);
    void fill_list();
    void update_buttons();
    void update_extent();
    // Shows text at the end of the list box, selected, and puts it at the head of the lines.
    void add_line(const std::string& text);
    // Unlinks the first line equal to text (case counts); nothing when none is.
    void remove_line(const std::string& text);
    void add_file();
    void add_url();
    void modify();
    void delete_line();
    void run();

    Attachment_Owner owner_;
    std::unique_ptr<W_TList<std::string>> lines_;
};

// "Modify Attachment" (300): one attachment text, checked on OK. A URL may become only
// another URL; any other text must name an existing file, whole or up to its last blank.
// The project is not changed; on OK result holds the accepted text, else it stays empty.
class Edit_Single_Attachment_Dialog : public TDialog {
public:
    static constexpr int kResourceId = edit_single_attachment_ids::kResourceId;
    static constexpr int kOwnerLabelId = edit_single_attachment_ids::kOwnerLabelId;
    static constexpr int kTextId = edit_single_attachment_ids::kTextId;
    static constexpr int kBrowseId = edit_single_attachment_ids::kBrowseId;
    // As long a path as the system takes: the attachment line holds any length, and a shorter
    // limit would cut a typed path without a word.
    static constexpr int kTypingLimit = PATH_MAX - 1;
    static constexpr unsigned kHelpContext = 381;

    Edit_Single_Attachment_Dialog(Qx_Project& project, TWindow* parent, std::string initial,
                                  std::optional<std::string>& result,
                                  int resource_id = kResourceId);
    Edit_Single_Attachment_Dialog(Qx_Property_Mixin& part, TWindow* parent, std::string initial,
                                  std::optional<std::string>& result,
                                  int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    Edit_Single_Attachment_Dialog(Attachment_Owner owner, TWindow* parent, std::string initial,
                                  std::optional<std::string>& result, int resource_id);
    void browse();
    // Shows text whole; typing stays limited to kTypingLimit characters unless the text is
    // already longer (a limit below the text's length would cut it).
    void show_text(const std::string& text);

    Attachment_Owner owner_;
    std::string initial_;
    std::optional<std::string>& result_;
};

// Runs "Attachment Information" on a component's property part; true when it ended with OK.
bool edit_attachments(Qx_Property_Mixin& part, TWindow* parent);
bool edit_project_attachments(Qx_Project& project, TWindow* parent);

// Runs "Modify Attachment" on text for owner; the accepted text, or nothing on Cancel.
std::optional<std::string> modify_attachment(const Attachment_Owner& owner, const std::string& text,
                                             TWindow* parent);

// The common open dialog for attached files, starting in folder (none when empty); the chosen
// full path, or nothing. "Out of memory." when its record cannot be made.
std::optional<std::string> choose_attachment_file(TWindow* parent, const std::string& folder);
