#pragma once

#include "model/Qx_Status.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Element_Editor_Dialog_Ids.h"

#include <string>

class Qx_Pool_Item;

// What the process, object and object-state editors share: Name (112) and Creator (113)
// filled from the pool item, OK that refuses an empty name and writes only the fields that
// differ from the item, Help, and the rule that the dialog ends with OK only when at least
// one field was written (else with Cancel), so that its caller marks the item modified only
// after a real change. Sub-editors opened from the buttons store their changes themselves.
// The item's reference flag has no control and is left as it is.
//
// The item (and the use a subclass keeps) belong to the caller and must outlive the dialog.
class Element_Editor_Dialog : public TDialog {
public:
    static constexpr int kNameId = element_editor_ids::kNameId;
    static constexpr int kCreatorId = element_editor_ids::kCreatorId;
    static constexpr int kHelpId = element_editor_ids::kHelpId;
    static constexpr int kCreatorLimit = 50;
    static constexpr unsigned kEmptyNameText = 1007;

    Element_Editor_Dialog(Qx_Pool_Item& item, TWindow* parent, int resource_id,
                          unsigned help_context);

    bool EvInitDialog() override;
    void CmOk() override;

protected:
    // Writes the subclass's own fields after name and creator, adding one to changes per
    // field written; false keeps the dialog open (what was written stays written).
    virtual bool write_own_fields(int& changes);
    // The message that asks the main window to show the project's changed state.
    void refresh_status_bar() const;

private:
    Qx_Pool_Item& item_;
    // Fields written by every OK press of this run: a press that a subclass stopped (the
    // dialog stays open) has written its fields already, and a later OK must still end
    // with OK so that the caller learns of them.
    int changes_ = 0;
};

// An information box (caption "Info") with a text the string table does not hold.
void element_info_message(TWindow* owner, const std::string& text);
// Deletes a line of a single-selection list box and leaves no line selected, as a list box
// does after its selected line went (the window layer's list moves the selection on).
void delete_list_line(TListBox& box, int line);
// The error box of a status other than no_error (a failed mark after an editor's OK).
void show_failed_status(Qx_Status status);
