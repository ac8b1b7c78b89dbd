/*
 * Lets the user rebuild a diagram filter from whole decomposition trees. References travel from
 * the caller's filter into the right list on opening, and from there back into the filter on OK. A
 * second set of references to the incoming diagrams is kept aside until the dialog ends, and
 * restores the filter on any ending but OK. Both list boxes mirror their Qx_List line by line,
 * which is what lets a line number serve as an index.
 */
#include "dialogs/Get_Diagram_Dialog.h"

#include "idef3/Qx3_Filters.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Defs.h"
#include "shell/Qx_Help_Topic.h"

#include <algorithm>
#include <cassert>
#include <vector>

Get_Diagram_Dialog::Get_Diagram_Dialog(Qx_List& filter, int kind, Qx3_Project& project,
                                       TWindow* parent, unsigned help_id, int resource_id)
    : TDialog(parent, resource_id), kind_(kind), help_id_(help_id), project_(project),
      filter_(filter), all_diagrams_(std::make_unique<Qx_List>(true)),
      shown_(std::make_unique<Qx_List>(true)) {
    assert(filter.owns_items());
    on_notify(kAllListId, LBN_SELCHANGE, [this] { show_selected_trees(); });
    on_command(kHelpId, [this] { show_help_topic(this, help_id_); });
    on_message(WM_ENTER_KEY, [this](WPARAM, LPARAM) -> LRESULT {
        CmOk();
        return 1;
    });
}

// Covers endings that reach neither CmOk nor CmCancel. After CmCancel the call does nothing,
// because saved_ is already null.
Get_Diagram_Dialog::~Get_Diagram_Dialog() {
    if (!confirmed_) {
        give_back_incoming();
    }
}

bool Get_Diagram_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    const bool flows = kind_ == kProcessFlows;
    SetCaption(flows ? "Filter Process Uses" : "Filter Object-State Uses");
    SetDlgItemText(kAllLabelId, flows ? "All Scenarios" : "All Top-Level OSTNs");
    SetDlgItemText(kShownLabelId,
                   flows ? "Selected Process Flow Diagrams" : "Selected OSTN Diagrams");
    if (flows) {
        all_diagrams_->take_all(project_.list_all_process_flows());
    } else {
        all_diagrams_->take_all(project_.list_all_ostns());
    }
    if (filter_.count() > 0) {
        // The copy has to come before take_all, which empties the filter.
        saved_ = filter_.copy_with_references();
        shown_->take_all(filter_);
    }
    all_diagrams_->retain_if(is_top_level_diagram, nullptr);
    TListBox* shown = list_box(kShownListId);
    TListBox* all = list_box(kAllListId);
    for (int i = 0; i < shown_->count(); ++i) {
        shown->AddString(shown_->item_at(i)->name_text().c_str());
    }
    for (int i = 0; i < all_diagrams_->count(); ++i) {
        all->AddString(all_diagrams_->item_at(i)->name_text().c_str());
    }
    all->SetFocus();
    return true;
}

// Rebuilds the right list from nothing at each selection change on the left, so the incoming
// filter's diagrams disappear from it unless a selected tree contains them.
void Get_Diagram_Dialog::show_selected_trees() {
    shown_->clear();
    std::vector<int> lines = list_box(kAllListId)->GetSelIndexes();
    // Sorted so that the trees follow the order of the left list, whatever order the selection is
    // reported in.
    std::sort(lines.begin(), lines.end());
    for (const int line : lines) {
        const Qx_Component* top = all_diagrams_->item_at(line);
        if (top == nullptr) {
            continue;
        }
        if (kind_ == kProcessFlows) {
            Qx_Ref<Qx3_Process_Flow> flow = project_.load_process_flow(top->id());
            if (flow == nullptr) {
                continue;
            }
            // A copy of the reference goes into the list, which leaves flow usable for gathering
            // its decompositions on the next line.
            shown_->append(Qx_Ref<Qx3_Process_Flow>(flow));
            shown_->take_all(list_decomposition_flows(*flow));
        } else {
            Qx_Ref<Qx3_OSTN> ostn = project_.load_ostn(top->id());
            if (ostn == nullptr) {
                continue;
            }
            shown_->append(Qx_Ref<Qx3_OSTN>(ostn));
            shown_->take_all(list_decomposition_ostns(*ostn));
        }
    }
    TListBox* shown = list_box(kShownListId);
    shown->ClearList();
    for (int i = 0; i < shown_->count(); ++i) {
        shown->AddString(shown_->item_at(i)->name_text().c_str());
    }
}

void Get_Diagram_Dialog::CmOk() {
    std::vector<int> lines = list_box(kShownListId)->GetSelIndexes();
    std::sort(lines.begin(), lines.end());
    // The filter still holds nothing: the incoming diagrams went to the right list.
    filter_.clear();
    // With no line selected the whole right list becomes the filter; if that list is empty, so is
    // the filter.
    if (lines.empty()) {
        filter_.take_all(*shown_);
    } else {
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (*line < shown_->count()) {
                filter_.insert_at(shown_->remove_at(*line), 0);
            }
        }
    }
    confirmed_ = true;
    saved_.reset();
    CloseWindow(IDOK);
}

void Get_Diagram_Dialog::CmCancel() {
    give_back_incoming();
    TDialog::CmCancel();
}

// A null saved_ after an empty start needs no work: nothing but CmOk puts diagrams into the
// filter, so it is still empty.
void Get_Diagram_Dialog::give_back_incoming() {
    if (!saved_) {
        return;
    }
    filter_.clear();
    filter_.take_all(*saved_);
    saved_.reset();
}
