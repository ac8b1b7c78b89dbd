#pragma once

#include "shell/UI_Retrieve_Status_Dialog.h"

// The results box of an IDEF3 import (dialog 286): the base's lines with the texts of the
// general reader codes and of the IDEF3 reader's codes. The input managers make it with
// their reader's messages when there are any, run it modally and delete it.
class UI3_Retrieve_Status_Dialog : public UI_Retrieve_Status_Dialog {
public:
    // results: the reader's messages, not owned; they must outlive the dialog.
    UI3_Retrieve_Status_Dialog(const W_TList<Qx_Import_Msg>& results, TWindow* parent);

    // The string-table id of the text of a message code; 0 for a code without text.
    unsigned message_text_id(int code) const override;
};
