/*
 * Adds referents to a diagram through two groups of buttons and one list of elements. The referent
 * type decides which element buttons are enabled, the checked element button decides what fills
 * the list, and the selected line is read back as an index into elements_. A click on a referent
 * type therefore runs the whole chain, enabling and then filling, while a click on an element type
 * only refills. Creating a referent leaves buttons and list as they are, so several can be made in
 * a row.
 */
#include "dialogs/Create_Ref_Dialog.h"

#include "dialogs/Element_Editor_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"

#include <string>

namespace {

constexpr const char* kNoDestination = "A destination must be selected.";
constexpr const char* kReferentCreated = "The referent was successfully created.";

std::string element_line(const Qx_Component& element) {
    // Pool items are tested first, then diagrams; a diagram numbered 12 and named Order shows its
    // number, two spaces and its name. What is left gets the general element label.
    if (is_element<Qx_Pool_Item>(&element)) {
        return format_pool_item_label(element);
    }
    if (const auto* diagram = element_as<Qx3_Diagram>(&element)) {
        return std::to_string(diagram->number()) + "  " + diagram->name_text();
    }
    return format_element_label(element);
}

} // namespace

Create_Ref_Dialog::Create_Ref_Dialog(Qx3_Diagram& diagram, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), diagram_(diagram), project_(*diagram.project()),
      in_ostn_(is_element<Qx3_OSTN>(&diagram)), elements_(std::make_unique<Qx_List>(true)) {
    // Both loops rely on the button ids of each group being consecutive.
    for (int id = kInformationalId; id <= kCallAndContinueId; ++id) {
        on_command(static_cast<unsigned>(id), [this, id] { referent_type_clicked(id); });
    }
    for (int id = kProcessId; id <= kJunctionId; ++id) {
        on_command(static_cast<unsigned>(id), [this, id] { element_type_clicked(id); });
    }
    on_command(kCreateId, [this] { create_referent(); });
    on_notify(kListId, LBN_DBLCLK, [this] { create_referent(); });
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

Create_Ref_Dialog::~Create_Ref_Dialog() = default;

bool Create_Ref_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    element_button_ = kProcessId;
    referent_button_ = kInformationalId;
    // The buttons are checked before the rules run, because enable_element_buttons looks at the
    // checks.
    button(element_button_)->SetCheck(BF_CHECKED);
    button(referent_button_)->SetCheck(BF_CHECKED);
    enable_element_buttons();
    fill_list();
    return true;
}

void Create_Ref_Dialog::referent_type_clicked(int id) {
    referent_button_ = id;
    enable_element_buttons();
    fill_list();
}

void Create_Ref_Dialog::element_type_clicked(int id) {
    element_button_ = id;
    fill_list();
}

void Create_Ref_Dialog::enable_element_buttons() {
    const bool is_goto = referent_button_ == kGotoId;
    const bool informational = referent_button_ == kInformationalId;
    // With Goto in an OSTN all four of these are off, leaving scenario and OSTN. Those two have no
    // rule here, so scenario can serve as the fallback below.
    const std::pair<int, bool> rules[] = {
        {kJunctionId, is_goto && !in_ostn_},
        {kProcessId, !(is_goto && in_ostn_)},
        {kNoteId, informational},
        {kObjectId, informational},
    };
    bool unchecked = false;
    for (const auto& [id, enable] : rules) {
        TButton* type_button = button(id);
        if (!enable && type_button->GetCheck() == BF_CHECKED) {
            type_button->SetCheck(BF_UNCHECKED);
            unchecked = true;
        }
        EnableCtl(id, enable);
    }
    // Switching from Informational with Note checked to Goto, for instance, lands on Scenario.
    // element_button_ must change here, before the caller's fill_list reads it.
    if (unchecked) {
        element_button_ = kScenarioId;
        button(kScenarioId)->SetCheck(BF_CHECKED);
    }
}

void Create_Ref_Dialog::fill_list() {
    // elements_ is emptied together with the box, so a case that adds nothing shows an empty list.
    elements_->clear();
    list_box(kListId)->ClearList();
    auto* flow = element_as<Qx3_Process_Flow>(&diagram_);
    switch (element_button_) {
    case kProcessId:
        // Goto in a process flow offers that flow's own uses, sorted by UOB number; otherwise the
        // list comes from the project's pool.
        if (referent_button_ == kGotoId && flow != nullptr) {
            std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses = flow->uob_uses();
            sort_uob_uses(*uses, compare_uses_by_uob_number);
            elements_->take_all(*uses);
        } else {
            elements_->take_all(project_.uob_pool().make_item_list(true, nullptr));
        }
        break;
    case kObjectId:
        elements_->take_all(project_.object_pool().make_item_list(true, nullptr));
        break;
    case kNoteId:
        elements_->take_all(project_.note_pool().make_item_list(true, nullptr));
        break;
    case kScenarioId:
        elements_->take_all(project_.list_process_flows(true));
        break;
    case kOstnId:
        elements_->take_all(project_.list_ostns(true));
        break;
    case kJunctionId:
        if (flow != nullptr) {
            elements_->take_all(flow->junctions());
        }
        break;
    default:
        break;
    }
    TListBox* box = list_box(kListId);
    for (int i = 0; i < elements_->count(); ++i) {
        box->AddString(element_line(*elements_->item_at(i)).c_str());
    }
}

void Create_Ref_Dialog::create_referent() {
    const int line = list_box(kListId)->GetSelIndex();
    // No selection gives a negative line, which must not reach item_at.
    Qx_Component* element = line < 0 ? nullptr : elements_->item_at(line);
    if (element == nullptr) {
        element_info_message(this, kNoDestination);
        return;
    }
    // The type is the button's distance from the first one: Informational gives 0, and a button
    // whose id is two higher gives 2.
    const int type = referent_button_ - kInformationalId;
    Qx_Ref<Qx3_Referent> referent = project_.create_referent(diagram_, element, type);
    if (!referent) {
        show_creation_failure(project_);
        return;
    }
    referent.reset();
    element_info_message(this, kReferentCreated);
}
