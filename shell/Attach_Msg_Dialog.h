#pragma once

#include "model/Qx_Pool_Item.h"
#include "model/W_TList.h"
#include "resources/dialog_ids/Attach_Msg_Dialog_Ids.h"
#include "shell/Messages_Dialog.h"

#include <memory>
#include <string>

class Qx_List;
class Qx_Project;

// A line of the verification or the summary. Its component id is the "@Attachment
// Information" property use that holds the attachment; it also keeps the attachment line
// itself, so Edit and Run act on that very line even when another line of the same owner
// contains it.
class Attach_Message : public Qx_Message {
public:
    std::string line;
};

// The results of Verify Attachments and Attachment Summary (299): Edit changes the selected
// message's attachment through "Modify Attachment" and writes the owner's lines at once, Run
// opens it; Run is greyed in the verification results. Owns its message list; without one it
// reports "Out of memory." and closes itself.
class Attach_Msg_Dialog : public Messages_Dialog {
public:
    static constexpr int kResourceId = attach_msg_ids::kResourceId;
    static constexpr int kRunId = attach_msg_ids::kRunId;
    static constexpr unsigned kHelpContext = 432;
    static constexpr unsigned kVerifyTitle = 26011;
    static constexpr unsigned kSummaryTitle = 26012;

    Attach_Msg_Dialog(std::unique_ptr<W_TList<Qx_Message>> messages, Qx_Project* project,
                      TWindow* parent, const char* title);

    bool EvInitDialog() override;
    void delete_message(int index) override;
    int message_count() const override;
    Qx_Message* message_at(int index) const override;

private:
    struct Found;
    // The owner and attachment of the selected message; false when any of them is missing.
    bool find_selected(Found& found);
    void edit();
    void run();

    std::unique_ptr<W_TList<Qx_Message>> messages_;
};

// The texts of the result lines. owner_text is "Project" and the project's name, or a
// component's kind and name text joined by a blank.
std::string verification_text(const std::string& line, const std::string& owner_text,
                              bool component);
std::string summary_text(const std::string& line, const std::string& owner_text);

// Both take an owning list of components (released and deleted here) and check or list the
// project's attachments, then each component's in list order; every owner without an
// attachment record is given an empty one. Their results go to message boxes or the
// results dialog owned by main_window; without a main window nothing is shown.
//
// The verification reports every line that is not empty, not a URL and not found by the
// file system as written (relative to the current folder, wildcards not expanded).
void verify_attachments(std::unique_ptr<Qx_List> components, Qx_Project& project,
                        TWindow* main_window);
// The summary lists every line that is not empty.
void attachment_summary(std::unique_ptr<Qx_List> components, Qx_Project& project,
                        TWindow* main_window);
