#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/One_Line_Dialog_Ids.h"

#include <string>

// One line of text under a prompt (dialog 282): static 106 shows the prompt, which is also
// the caption; edit 105 takes at most max_length characters; OK (1), Cancel (2), Help (231).
// OK with an empty line explains itself and keeps the dialog open. The caller's text is
// shown at the start and receives the entry only when the dialog ends with OK.
class One_Line_Dialog : public TDialog {
public:
    static constexpr int kResourceId = one_line_ids::kResourceId;
    static constexpr int kPromptId = one_line_ids::kPromptId;
    static constexpr int kEditId = one_line_ids::kEditId;
    static constexpr int kHelpId = one_line_ids::kHelpId;
    static constexpr unsigned kHelpContext = 421;

    One_Line_Dialog(std::string& text, const char* prompt, TWindow* parent, int max_length);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    std::string& text_;
    std::string prompt_;
    int max_length_;
};
