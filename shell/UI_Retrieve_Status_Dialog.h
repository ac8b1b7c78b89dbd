#pragma once

#include "model/W_TList.h"
#include "platform/ui/TDialog.h"

#include <string>

class Message_Print_Target;
class Qx_Import_Msg;
class Qx_Project;

// The results of reading a text (dialog 286): the number of messages and one line per
// message, "<line>:", blanks to the first tab position (four widths of "A") and the text
// of its code. Subclasses give the codes their texts.
class UI_Retrieve_Status_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 286;
    static constexpr int kCountId = 149;
    static constexpr int kListId = 111;
    static constexpr int kPrintId = 139;
    static constexpr int kPrinterSetupId = 138;
    static constexpr unsigned kHelpContext = 423;
    static constexpr std::size_t kLineLimit = 120;

    // results: the reader's messages, not owned.
    UI_Retrieve_Status_Dialog(Qx_Project* project, const W_TList<Qx_Import_Msg>& results,
                              TWindow* parent);

    bool EvInitDialog() override;

    // The string-table id of a message code's text; 0 for none.
    virtual unsigned message_text_id(int code) const = 0;
    // Heading style, "Results of Retrieve-from-Text", body style, the list lines.
    virtual void print_report(Message_Print_Target& out);

private:
    std::string result_line(const Qx_Import_Msg& message) const;

    Qx_Project* project_;
    const W_TList<Qx_Import_Msg>& results_;
};
