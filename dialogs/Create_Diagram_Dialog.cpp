/*
 * Asks for a name and a parent and makes the diagram that decomposes this parent: a process flow
 * under a process use, an OSTN under a state use. The list gets one line per candidate in the
 * caller's order, so the selected line is directly the index that OK hands to create_under. The
 * new diagram goes back through the caller's handle, which the constructor clears first.
 */
#include "dialogs/Create_Diagram_Dialog.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <utility>

namespace {

constexpr const char* kNoCandidates = "No available base items for diagram.";
constexpr const char* kEmptyName = "Name field cannot be empty.";
constexpr const char* kNoParent = "A parent item must be selected.";
// Longest list line, in characters of the string; longer labels are cut.
constexpr std::size_t kLineLimit = 99;

// The label of a candidate's process or state; a candidate without one keeps an empty line,
// so that line i still stands for candidate i.
std::string candidate_label(Qx_Component* candidate) {
    Qx_Ref<Qx_Component> item;
    if (auto* use = element_as<Qx3_Uob_Use>(candidate)) {
        item = use->uob();
    } else if (auto* state_use = element_as<Qx3_State_Use>(candidate)) {
        item = state_use->state();
    }
    std::string label = item ? format_pool_item_label(*item) : std::string();
    if (label.size() > kLineLimit) {
        label.resize(kLineLimit);
    }
    return label;
}

} // namespace

// The handle, the candidate list and the project are kept by reference and must outlive the
// dialog; the title is moved into the dialog.
Create_Diagram_Dialog::Create_Diagram_Dialog(Qx_Ref<Qx3_Diagram>& created, const Qx_List& parents,
                                             Qx3_Project& project, TWindow* parent,
                                             unsigned help_context, std::string title,
                                             int resource_id)
    : TDialog(parent, resource_id), created_(created), parents_(parents), project_(project),
      help_context_(help_context), title_(std::move(title)) {
    created_.reset();
    on_command(kHelpId, [this] { show_help_topic(this, help_context_); });
}

bool Create_Diagram_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    SetCaption(title_.c_str());
    if (TEdit* name = edit(kNameId)) {
        name->LimitText(kNameLimit);
    }
    if (parents_.count() == 0) {
        ui_driver().message_box(this, kNoCandidates, "Info", MB_ICONINFORMATION);
        // Posted and not closed directly, so that the initialisation finishes before the close is
        // handled.
        PostMessage(WM_CLOSE);
        return true;
    }
    if (TListBox* list = list_box(kParentsId)) {
        for (int i = 0; i < parents_.count(); ++i) {
            list->AddString(candidate_label(parents_.item_at(i)).c_str());
        }
        list->SetSelIndex(0);
    }
    return true;
}

void Create_Diagram_Dialog::CmOk() {
    const std::string name = GetDlgItemText(kNameId);
    if (name.empty()) {
        ui_driver().message_box(this, kEmptyName, "Info", MB_ICONINFORMATION);
        return;
    }
    const TListBox* list = list_box(kParentsId);
    // A missing list control counts as no selection. Unlike in the decomposition dialog there is
    // no leading text line, so index 0 is already the first candidate.
    const int index = list == nullptr ? -1 : list->GetSelIndex();
    if (index < 0 || index >= parents_.count()) {
        ui_driver().message_box(this, kNoParent, "Info", MB_ICONINFORMATION);
        return;
    }
    // May come back empty when nothing could be made. The dialog ends with OK all the same, so the
    // caller has to test the handle.
    created_ = create_under(index, name);
    CloseWindow(IDOK);
}

// A refusal of the project is shown before the dialog ends, so that the caller's silence
// (it opens nothing) is explained.
Qx_Ref<Qx3_Diagram> Create_Diagram_Dialog::create_under(int index, const std::string& name) {
    // The class of the candidate decides the kind of diagram.
    Qx_Component* parent = parents_.item_at(index);
    Qx_Ref<Qx3_Diagram> made;
    if (auto* use = element_as<Qx3_Uob_Use>(parent)) {
        Qx_Ref<Qx3_Process_Flow> flow = project_.create_process_flow(name.c_str());
        // The parent is set only on a diagram that was made; an empty handle is passed on to the
        // common check below.
        if (flow != nullptr) {
            flow->set_parent_uob_use(use);
        }
        // Moved into the general handle, so one check after the branches covers both kinds of
        // diagram.
        made = std::move(flow);
    } else if (auto* state_use = element_as<Qx3_State_Use>(parent)) {
        Qx_Ref<Qx3_OSTN> ostn = project_.create_ostn(name.c_str());
        if (ostn != nullptr) {
            ostn->set_parent_state_use(state_use);
        }
        made = std::move(ostn);
    } else {
        // Left before the status check, since the project was not asked to make anything.
        return nullptr;
    }
    if (made == nullptr) {
        show_error_code(status_code(project_.status()));
    }
    return made;
}
