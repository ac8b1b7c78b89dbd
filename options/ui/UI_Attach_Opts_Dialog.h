#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Attach_Opts_Dialog_Ids.h"

class UI_Attach_Options;

// "Attachment Options" (298): the folder the open dialog of Add File starts in. The field
// shows the stored folder as it was written, or the current folder when none is stored; the
// program's current folder is never changed, so relative attachments keep resolving where
// they did. "..." browses for a folder. OK stores an existing folder of at most 50
// characters; an empty field or another folder keeps the dialog open.
class UI_Attach_Opts_Dialog : public TDialog {
public:
    static constexpr int kDirectoryId = ui_attach_opts_ids::kDirectoryId;
    static constexpr int kBrowseId = ui_attach_opts_ids::kBrowseId;
    static constexpr int kDirectoryLimit = 50;
    static constexpr unsigned kHelpContext = 400;

    UI_Attach_Opts_Dialog(TWindow* parent, int resource_id);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void browse();

    UI_Attach_Options& record_;
};

class UI3_Attach_Opts_Dialog : public UI_Attach_Opts_Dialog {
public:
    static constexpr int kResourceId = ui3_attach_opts_ids::kResourceId;

    explicit UI3_Attach_Opts_Dialog(TWindow* parent) : UI_Attach_Opts_Dialog(parent, kResourceId) {}
};
