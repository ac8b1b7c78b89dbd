/*
 * Lists the process flows that decompose one use, adds new ones and moves the role of objective
 * view between them. EvInitDialog loads the flows into decompositions_ and writes one line for
 * each; from then on the flow list and the list box are changed in pairs, because the selected
 * line number is used directly as an index into the flows. Creating and switching work on the
 * model as well, and both depend on the objective view standing at index 0.
 */
#include "dialogs/Edit_Decomps_Dialog.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"

#include <QWidget>

namespace {

constexpr unsigned kEmptyName = 1007;
constexpr unsigned kNoItemSelected = 1003;
constexpr unsigned kCreateShownName = 1115;

} // namespace

Edit_Decomps_Dialog::Edit_Decomps_Dialog(Qx3_Uob_Use& use, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), use_(use) {
    on_command(kCreateId, [this] { create_decomposition(); });
    on_command(kSwitchViewId, [this] { switch_view(); });
    on_command(kDoneId, [this] { done(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
    on_message(WM_ENTER_KEY, [this](WPARAM, LPARAM) { return enter_key(); });
}

// Defined here, where Qx_TList is a complete type; the header only declares it, which is not
// enough to destroy the unique_ptr member.
Edit_Decomps_Dialog::~Edit_Decomps_Dialog() = default;

// The flow's current view decides the prefix, so a line has to be made again after a switch: a
// flow named Weld reads "$  Weld" as objective view and "  Weld" otherwise.
std::string Edit_Decomps_Dialog::line_of(const Qx3_Process_Flow& flow) {
    std::string line = flow.view() == Qx3_Process_Flow::objective_view ? "$" : "";
    line += "  ";
    line += flow.name();
    return line;
}

bool Edit_Decomps_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    // decompositions_ is null until this point, so decompositions() may be called only after the
    // dialog has been initialised. The objective view comes from a separate call and is put in
    // front of the plain ones.
    decompositions_ = use_.plain_decompositions();
    if (Qx_Ref<Qx3_Process_Flow> view = use_.objective_view()) {
        decompositions_->insert_at(std::move(view), 0);
    }
    edit(kNameId)->LimitText(kNameLimit);
    TListBox* list = list_box(kListId);
    for (int i = 0; i < decompositions_->count(); ++i) {
        list->AddString(line_of(*decompositions_->item_at(i)).c_str());
    }
    if (list->GetCount() > 0) {
        list->SetSelIndex(0);
    } else {
        FocusCtl(kNameId);
    }
    return true;
}

void Edit_Decomps_Dialog::create_decomposition() {
    const std::string name = GetDlgItemText(kNameId);
    if (name.empty()) {
        show_info(this, kEmptyName);
        return;
    }
    Qx3_Project& project = *use_.project();
    Qx_Ref<Qx3_Process_Flow> flow = project.create_process_flow(name.c_str());
    if (!flow) {
        show_creation_failure(project);
        return;
    }
    flow->set_parent_uob_use(&use_);
    list_box(kListId)->AddString(line_of(*flow).c_str());
    // Appended to match the new last line of the box. The line text is made first, because flow
    // gives up its reference here.
    decompositions_->append(std::move(flow));
    TEdit* field = edit(kNameId);
    FocusCtl(kNameId);
    // Selecting the text lets the next name replace it by typing. Clearing the modified mark tells
    // done() that this name has been used, so it does not ask about it.
    field->SelectAll();
    field->ClearModify();
}

void Edit_Decomps_Dialog::release_first() {
    Qx3_Process_Flow* first = decompositions_->item_at(0);
    (void)use_.release_objective_view(*first); // refused for another kind or state: no change
    decompositions_->append(decompositions_->remove_at(0));
    TListBox* list = list_box(kListId);
    list->DeleteString(0);
    list->AddString(line_of(*first).c_str());
}

void Edit_Decomps_Dialog::switch_view() {
    TListBox* list = list_box(kListId);
    int line = list->GetSelIndex();
    if (line < 0 || line >= decompositions_->count()) {
        show_info(this, kNoItemSelected);
        return;
    }
    const std::uint32_t view_id = use_.objective_view_id();
    // Switching the current objective view turns it off: it moves to the end and the selection
    // follows, to index 2 in a list of three.
    if (view_id != 0 && decompositions_->item_at(line)->id() == view_id) {
        release_first();
        list->SetSelIndex(list->GetCount() - 1);
        return;
    }
    if (view_id != 0 && decompositions_->item_at(0)->id() == view_id) {
        release_first();
        --line;
    }
    Qx3_Process_Flow* chosen = decompositions_->item_at(line);
    if (!succeeded(use_.make_objective_view(*chosen))) {
        return;
    }
    decompositions_->insert_at(decompositions_->remove_at(line), 0);
    list->DeleteString(line);
    list->InsertString(line_of(*chosen).c_str(), 0);
    list->SetSelIndex(0);
}

void Edit_Decomps_Dialog::done() {
    const TEdit* field = edit(kNameId);
    // Both tests are needed: a name just used is still in the field but no longer marked as
    // modified. Answering No drops the name and closes.
    if (field->GetTextLen() > 0 && field->IsModified()) {
        const int answer = ui_driver().message_box(this, res_std_string(kCreateShownName),
                                                   "Question", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return;
        }
        if (answer == IDYES) {
            create_decomposition();
        }
    }
    CloseWindow(IDOK);
}

// Enter in the Name field makes the decomposition and is consumed; anywhere else it keeps its
// usual meaning.
LRESULT Edit_Decomps_Dialog::enter_key() {
    const TEdit* field = edit(kNameId);
    // A missing field or widget counts as the focus being elsewhere, so the key is passed on.
    if (field == nullptr || widget() == nullptr || field->widget() == nullptr ||
        widget()->focusWidget() != field->widget()) {
        return 0;
    }
    create_decomposition();
    return 1;
}
