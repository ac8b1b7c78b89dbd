#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Retrieve_Status_Dialog_Ids.h"

#include <string>

class Message_Print_Target;
class Qx_Import_Msg;

// The results of reading a text (dialog 286): the number of messages and one line per
// message, "<line>:", blanks to the first tab position (four widths of "A") and the text
// of its code. Subclasses give the codes their texts.
class UI_Retrieve_Status_Dialog : public TDialog {
public:
    static constexpr int kResourceId = ui_retrieve_status_ids::kResourceId;
    static constexpr int kCountId = ui_retrieve_status_ids::kCountId;
    static constexpr int kListId = ui_retrieve_status_ids::kListId;
    static constexpr int kPrintId = ui_retrieve_status_ids::kPrintId;
    static constexpr int kPrinterSetupId = ui_retrieve_status_ids::kPrinterSetupId;
    static constexpr unsigned kHelpContext = 423;
    static constexpr std::size_t kLineLimit = 120;

    // results: the reader's messages, not owned.
    UI_Retrieve_Status_Dialog(const W_TList<Qx_Import_Msg>& results, TWindow* parent);

    bool EvInitDialog() override;

    // The string-table id of a message code's text; 0 for none.
    virtual unsigned message_text_id(int code) const = 0;
    // Heading style, "Results of Retrieve-from-Text", body style, the list lines.
    virtual void print_report(Message_Print_Target& out);

private:
    std::string result_line(const Qx_Import_Msg& message) const;

    const W_TList<Qx_Import_Msg>& results_;
};
