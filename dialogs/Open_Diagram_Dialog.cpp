/*
 * Offers the project's top-level scenarios or OSTNs, lets the user create another by name, and
 * hands the selected diagram to the caller. Existing and newly made diagrams go into one owning
 * list whose order matches the list box, so a line number finds its diagram. Creation can start
 * from the button, from Enter in the name edit, or from OK when a typed name has not been used
 * yet. Most controls are looked up with a null check, so a resource may lack them.
 */
#include "dialogs/Open_Diagram_Dialog.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <string>

namespace {

constexpr const char* kNameEmpty = "Name field cannot be empty.";
constexpr const char* kNoItem = "No item selected.";
constexpr const char* kCreateQuestion = "Create the element shown in the Name field?";

// A parent use id of 0 marks a diagram that decomposes nothing; components that are not diagrams
// are dropped as well.
bool top_level(const Qx_Component* component, const void* /*unused*/) {
    const auto* diagram = element_as<Qx3_Diagram>(component);
    return diagram != nullptr && diagram->parent_use_id() == 0;
}

} // namespace

Open_Diagram_Dialog::Open_Diagram_Dialog(Qx_Ref<Qx3_Diagram>* chosen, std::int32_t kind,
                                         Qx3_Project& project, TWindow* parent, int resource_id,
                                         unsigned help_id, std::int32_t* new_window)
    : TDialog(parent, resource_id), chosen_(chosen), project_(project),
      diagrams_(std::make_unique<Qx_TList<Qx3_Diagram>>(true)), kind_(kind), help_id_(help_id),
      new_window_(new_window) {
    if (chosen_ != nullptr) {
        *chosen_ = nullptr;
    }
    on_command(CM_HELP, [this] { show_help_topic(this, help_id_); });
    on_command(kCreateId, [this] { create_new(); });
    on_notify(kListId, LBN_DBLCLK, [this] { CmOk(); });
    // Enter creates a diagram only while the name edit has the focus; otherwise 0 is returned and
    // nothing is done here.
    on_message(WM_ENTER_KEY, [this](WPARAM, LPARAM) -> LRESULT {
        TEdit* name = edit(kNameId);
        if (name == nullptr || !name->HasFocus()) {
            return 0;
        }
        create_new();
        return 1;
    });
}

// The owning list gives back the references of the diagrams not handed out.
Open_Diagram_Dialog::~Open_Diagram_Dialog() = default;

// Diagram number 12 named Assembly gives the line "12  Assembly". Each call must be paired with an
// entry at the same position in diagrams_.
void Open_Diagram_Dialog::add_line(const Qx3_Diagram& diagram) {
    if (TListBox* list = list_box(kListId)) {
        const std::string line = std::to_string(diagram.number()) + "  " + diagram.name_text();
        list->AddString(line.c_str());
    }
}

bool Open_Diagram_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    if (TEdit* name = edit(kNameId)) {
        name->LimitText(kNameLimit);
    }
    if (kind_ == kScenarios) {
        diagrams_->take_all(project_.list_all_process_flows());
    } else {
        diagrams_->take_all(project_.list_all_ostns());
    }
    // Filtering comes before the lines are added, so the list box never holds a line for a dropped
    // diagram.
    diagrams_->retain_if(top_level, nullptr);
    for (int i = 0; i < diagrams_->count(); ++i) {
        add_line(*diagrams_->item_at(i));
    }
    if (TListBox* list = list_box(kListId)) {
        list->SetSelIndex(0);
    }
    const char* title = kind_ == kScenarios ? "Scenarios" : "OSTNs";
    // Just this resource has its caption replaced; the others keep their own, while the label is
    // set wherever it exists.
    if (ResourceId() == kDiagramsId) {
        SetCaption(title);
    }
    if (TStatic* label = static_text(kLabelId)) {
        label->SetText(title);
    }
    if (edit(kNameId) != nullptr) {
        FocusCtl(kNameId);
    }
    // Opening in the existing window is the default choice.
    if (TButton* existing = button(kExistingWindowId)) {
        existing->SetCheck(1);
    }
    if (TButton* fresh = button(kNewWindowId)) {
        fresh->SetCheck(0);
    }
    return true;
}

// Makes a diagram of the dialog's kind from the name edit and selects its line, so that a
// following OK opens it. False means that nothing was added.
bool Open_Diagram_Dialog::create_new() {
    TEdit* name_edit = edit(kNameId);
    if (name_edit == nullptr) {
        return false;
    }
    const std::string name = name_edit->GetText();
    // The name stays in the edit after creation. Without clearing the modified flag, the next OK
    // would ask to create the same element again.
    name_edit->ClearModify();
    if (name.empty()) {
        ui_driver().message_box(this, kNameEmpty, "Info", MB_ICONINFORMATION);
        return false;
    }
    Qx_Ref<Qx3_Diagram> made;
    if (kind_ == kScenarios) {
        Qx_Ref<Qx3_Process_Flow> flow = project_.create_process_flow(name.c_str());
        // The new diagram is given no parent use, in keeping with a list of top-level diagrams.
        if (flow != nullptr) {
            flow->set_parent_uob_use(nullptr);
        }
        made = std::move(flow);
    } else {
        Qx_Ref<Qx3_OSTN> ostn = project_.create_ostn(name.c_str());
        if (ostn != nullptr) {
            ostn->set_parent_state_use(nullptr);
        }
        made = std::move(ostn);
    }
    if (made == nullptr) {
        show_error_code(status_code(project_.status()));
        return false;
    }
    // The line is added first because the move on the next line leaves made empty.
    add_line(*made);
    diagrams_->append(std::move(made));
    if (TListBox* list = list_box(kListId)) {
        list->SetSelIndex(list->GetCount() - 1);
    }
    FocusCtl(kNameId);
    name_edit->SelectAll();
    return true;
}

// A typed name that is still marked modified brings up the question first. Cancel returns to the
// dialog, No goes on with the selected line, and Yes creates the diagram before going on.
void Open_Diagram_Dialog::CmOk() {
    if (TEdit* name = edit(kNameId);
        name != nullptr && name->GetTextLen() > 0 && name->IsModified()) {
        const int answer = ui_driver().message_box(this, kCreateQuestion, "Question",
                                                   MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return;
        }
        if (answer == IDYES) {
            create_new();
        }
    }
    const TListBox* list = list_box(kListId);
    // Read after the question, so a diagram just created, whose line is now selected, is the one
    // opened.
    const int index = list == nullptr ? -1 : list->GetSelIndex();
    // The window choice is written before the selection is checked, so it can change even when OK
    // is then refused. With neither button checked it keeps the caller's value.
    if (TButton* existing = button(kExistingWindowId); existing != nullptr && new_window_) {
        if (existing->GetCheck() != 0) {
            *new_window_ = 0;
        } else if (const TButton* fresh = button(kNewWindowId); fresh && fresh->GetCheck() != 0) {
            *new_window_ = 1;
        }
    }
    if (index < 0 || index >= diagrams_->count()) {
        ui_driver().message_box(this, kNoItem, "Info", MB_ICONINFORMATION);
        return;
    }
    // The reference passes from the owning list to the caller, so destroying the dialog does not
    // release the chosen diagram. Without a destination it is released on return.
    Qx_Ref<Qx3_Diagram> chosen = Qx_Ref<Qx3_Diagram>::adopt(diagrams_->remove_at(index));
    if (chosen_ != nullptr) {
        *chosen_ = std::move(chosen);
    }
    CloseWindow(IDOK);
}
