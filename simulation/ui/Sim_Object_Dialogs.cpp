/*
 * Edits simulation object records through dialogs chosen by the record's class.
 * open_sim_object_dialog sends a visitor to the record, which builds the matching dialog, and then
 * runs it. The shared base binds the icon and help buttons and fills the alias edit. A subclass
 * extends EvInitDialog to copy its record into the controls, and the OK handler reads them back,
 * tests them and writes the record before TDialog::CmOk ends the dialog. A refused OK returns
 * before that call, so the dialog stays open and the values in the controls are not stored.
 */
#include "simulation/ui/Sim_Object_Dialogs.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Comp_Dialog.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/ui/Icon_Select_Dialog.h"
#include "simulation/ui/Sim_Attribute_Dialogs.h"
#include "simulation/ui/Sim_Dialog_Support.h"
#include "simulation/ui/Sim_Function_Dialog.h"
#include "simulation/ui/Sim_Setup_Dialogs.h"
#include "simulation/ui/Sim_Type_Change_Dialogs.h"

namespace {

// Process uses and junctions that no link enters: referents and fed elements cannot be where
// entities arrive.
bool arrival_candidate(const Qx_Component* component, const void* /*argument*/) {
    const auto* element = element_as<Qx3_Linkable>(component);
    // The null test must come first, since a component that is no linkable leaves nothing for the
    // other two tests to read. In a flow of three process uses linked in a row, only the first
    // passes, because the other two each have an incoming link.
    return element != nullptr && !is_element<Qx3_Referent>(element) &&
           element->incoming_link_ids().used() == 0;
}

} // namespace

// ---- Sim_Object_Dialog ----

Sim_Object_Dialog::Sim_Object_Dialog(Qx3_Project& project, Sim_Object& record, TWindow* parent,
                                     int resource_id, unsigned help_context)
    : TDialog(parent, resource_id), project_(project), record_(record) {
    on_command(kIconId, [this] { choose_icon(); });
    // help_context is captured by value: it is a constructor parameter and is gone by the time the
    // button is pressed.
    on_command(res_button::help, [this, help_context] { show_help_topic(this, help_context); });
}

bool Sim_Object_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    if (TEdit* alias = edit(kAliasId)) {
        alias->LimitText(static_cast<int>(Sim_Widget::alias_limit));
        alias->SetText(record_.alias().c_str());
    }
    return result;
}

// An id of 0 means the record stands for the object itself, not for one use of it. The subclasses
// ask this to disable controls and to skip range checks that concern an occurrence only.
bool Sim_Object_Dialog::has_occurrence() const {
    return record_.object_use_id != 0;
}

std::string Sim_Object_Dialog::alias_text() const {
    // The cut applies the same limit as the edit, so the stored alias keeps to it whatever the
    // control holds.
    return sim_cut(GetDlgItemText(kAliasId), Sim_Widget::alias_limit);
}

std::int32_t Sim_Object_Dialog::number_in(int id) const {
    // The edits take number_limit digits, so every number they hold fits.
    return static_cast<std::int32_t>(GetDlgItemInt(id, nullptr));
}

void Sim_Object_Dialog::set_number(int id, std::int32_t value) {
    SetDlgItemInt(id, static_cast<unsigned>(value));
}

// A button the dialog does not have counts as unchecked, so callers need no null test of their
// own.
bool Sim_Object_Dialog::checked(int id) const {
    const TButton* b = button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

// Setting a check this way sends no click and leaves the other radio buttons of a group as they
// are. The EvInitDialog methods therefore check one radio button per group and adjust dependent
// controls themselves.
void Sim_Object_Dialog::set_checked(int id, bool on) {
    if (TButton* b = button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

void Sim_Object_Dialog::info(unsigned text_id) {
    sim_info_message(this, text_id);
}

void Sim_Object_Dialog::alias_only_ok() {
    const std::string alias = alias_text();
    if (alias.empty()) {
        info(sim_name_empty);
        return;
    }
    record_.set_alias(alias);
    TDialog::CmOk();
}

void Sim_Object_Dialog::choose_icon() {
    // Icon Select works on this local copy, so ending it with anything but OK leaves the record's
    // icon as it was.
    std::int32_t icon = record_.icon();
    if (run_and_delete_dialog(std::make_unique<Icon_Select_Dialog>(&icon, this)) == IDOK) {
        record_.set_icon(icon);
    }
}

// ---- Sim_Entity_Dialog ----

Sim_Entity_Dialog::Sim_Entity_Dialog(Qx3_Project& project, Sim_Entity& entity, TWindow* parent)
    : Sim_Object_Dialog(project, entity, parent, kResourceId, kHelpContext), entity_(entity) {
    on_command(kActiveId, [this] { set_active(); });
    on_command(kPassiveId, [this] { set_passive(); });
    on_command(kSetPointId, [this] { set_arrival_point(); });
    on_command(kLotFunctionId, [this] { define_sim_function_for_item(*this, kLotSizeId); });
    on_command(kTimeFunctionId, [this] { define_sim_function_for_item(*this, kArrivalTimeId); });
    // this->project() is needed in the lambda, because the plain name would mean the constructor's
    // parameter, which is not captured.
    on_command(kAttributesId, [this] {
        run_and_delete_dialog(
            std::make_unique<Set_Attributes_Dialog>(entity_, this->project(), this));
    });
}

bool Sim_Entity_Dialog::EvInitDialog() {
    const bool result = Sim_Object_Dialog::EvInitDialog();
    for (const int id : {kArrivalTimeId, kLotSizeId}) {
        if (TEdit* e = edit(id)) {
            e->LimitText(text_limit);
        }
    }
    SetDlgItemText(kArrivalTimeId, entity_.arrival_time.c_str());
    SetDlgItemText(kLotSizeId, entity_.lot_size.c_str());
    // The radio button has to be checked before show_arrival_point runs below, because that method
    // reads kPassiveId to decide whether the arrival point may stay.
    if (entity_.mode == Sim_Entity::passive) {
        set_checked(kPassiveId, true);
        set_passive();
    } else {
        set_checked(kActiveId, true);
        set_active();
    }
    show_arrival_point();
    if (!has_occurrence()) {
        EnableCtl(kSetPointId, false);
    }
    return result;
}

// Only controls are disabled here; the entity keeps its arrival point until CmOk. Clicking Passive
// and then Active again before OK therefore loses nothing. The lot size stays editable, as it is
// stored in both modes.
void Sim_Entity_Dialog::set_passive() {
    for (const int id :
         {kArrivalTimeId, kTimeLabelId, kSetPointId, kPointLabelId, kTimeFunctionId}) {
        EnableCtl(id, false);
    }
}

void Sim_Entity_Dialog::set_active() {
    for (const int id : {kArrivalTimeId, kTimeLabelId, kTimeFunctionId}) {
        EnableCtl(id, true);
    }
    // Going back to Active must not enable the arrival point controls without an occurrence, since
    // arrival_point_candidates then has no list to offer.
    EnableCtl(kSetPointId, has_occurrence());
    EnableCtl(kPointLabelId, has_occurrence());
}

void Sim_Entity_Dialog::show_arrival_point() {
    // A passive entity, an id of 0 and an id that no longer loads all fall through to the default
    // mark and the reset to 0. Only a component that loads returns early with its name shown.
    if (!checked(kPassiveId) && entity_.arrival_point_id != 0) {
        const Qx_Ref<Qx_Component> point = project().load_component(entity_.arrival_point_id);
        if (point) {
            SetDlgItemText(kPointNameId, point->name_text().c_str());
            return;
        }
    }
    SetDlgItemText(kPointNameId, sim_string(sim_default_entity_mark).c_str());
    entity_.arrival_point_id = 0;
}

std::unique_ptr<Qx_List> arrival_point_candidates(Qx3_Project& project, const Sim_Entity& entity) {
    // Both ids are needed: the occurrence makes an arrival point meaningful, and the element leads
    // to the diagram whose elements are offered.
    if (entity.object_use_id == 0 || entity.element_id == 0) {
        return nullptr;
    }
    const Qx_Ref<Qx3_Linkable> element = project.load_linkable(entity.element_id);
    if (!element) {
        return nullptr;
    }
    const Qx_Ref<Qx3_Diagram> diagram = element->diagram();
    if (!is_element<Qx3_Process_Flow>(diagram.get())) {
        return nullptr;
    }
    // Null and empty differ for the caller: null means no choice can be offered, while a flow in
    // which each element has an incoming link gives an empty list.
    std::unique_ptr<Qx_List> candidates = diagram->linkables(false);
    if (candidates) {
        candidates->retain_if(arrival_candidate, nullptr);
    }
    return candidates;
}

void Sim_Entity_Dialog::set_arrival_point() {
    // The list must live until the chosen id has been read, because chosen points at a component
    // taken from it. With no list the selection is skipped and only the shown name is refreshed.
    const std::unique_ptr<Qx_List> candidates = arrival_point_candidates(project(), entity_);
    if (candidates) {
        Qx_Component* chosen = nullptr;
        const std::string title = sim_string(sim_select_arrival_point);
        if (run_and_delete_dialog(std::make_unique<Select_Comp_Dialog>(
                *candidates, chosen, &project(), this, title.c_str())) == IDOK) {
            // OK without a chosen component stores 0, which show_arrival_point then displays as
            // the default mark. The id goes into the entity here, not in CmOk.
            entity_.arrival_point_id = chosen == nullptr ? 0 : chosen->id();
        }
    }
    show_arrival_point();
}

// Only the alias can refuse the OK; lot size and arrival time are stored as text without a check
// of their content.
void Sim_Entity_Dialog::CmOk() {
    const std::string alias = alias_text();
    if (alias.empty()) {
        info(sim_name_empty);
        return;
    }
    entity_.set_alias(alias);
    entity_.lot_size = sim_cut(GetDlgItemText(kLotSizeId), text_limit);
    if (checked(kActiveId)) {
        entity_.mode = Sim_Entity::active;
        entity_.arrival_time = sim_cut(GetDlgItemText(kArrivalTimeId), text_limit);
    } else {
        // The arrival time is not read in this branch, so a passive entity keeps the time it had,
        // while its arrival point is reset.
        entity_.mode = Sim_Entity::passive;
        entity_.arrival_point_id = 0;
    }
    TDialog::CmOk();
}

// ---- Sim_Dedicated_Dialog ----

Sim_Dedicated_Dialog::Sim_Dedicated_Dialog(Qx3_Project& project, Sim_Dedicated& location,
                                           TWindow* parent)
    : Sim_Object_Dialog(project, location, parent, kResourceId, kHelpContext), location_(location) {
    // The rules button follows its check box at each click; EvInitDialog sets the same pairing
    // from the record when the dialog opens.
    on_command(kNeedsSetupId, [this] { EnableCtl(kSetupRulesId, checked(kNeedsSetupId)); });
    on_command(kBreakdownsId, [this] { EnableCtl(kBreakdownRulesId, checked(kBreakdownsId)); });
    on_command(kCostFunctionId, [this] { define_sim_function_for_item(*this, kCostId); });
    // The nested dialog is given the record's own setup, not a copy held by this dialog, so CmOk
    // has nothing to copy for it; the breakdown button works the same way.
    on_command(kSetupRulesId, [this] {
        run_and_delete_dialog(
            std::make_unique<Sim_Setup_Dialog>(this->project(), location_.setup, this));
    });
    on_command(kBreakdownRulesId, [this] {
        run_and_delete_dialog(
            std::make_unique<Sim_Breakdown_Dialog>(this->project(), location_.breakdown, this));
    });
}

bool Sim_Dedicated_Dialog::EvInitDialog() {
    const bool result = Sim_Object_Dialog::EvInitDialog();
    for (const int id : {kQuantityId, kBatchSizeId, kBufferSizeId}) {
        if (TEdit* e = edit(id)) {
            e->LimitText(number_limit);
        }
    }
    if (TEdit* cost = edit(kCostId)) {
        cost->LimitText(text_limit);
    }
    set_number(kQuantityId, location_.quantity);
    set_number(kBatchSizeId, location_.batch_size);
    set_number(kBufferSizeId, location_.capacity);
    // A kind that is neither dedicated nor shared is shown as no buffer, and a later OK then
    // stores it as non_dedicated_buffer.
    const std::int32_t kind = location_.buffer_kind;
    set_checked(kind == Sim_Dedicated::dedicated_buffer ? kDedicatedBufferId
                : kind == Sim_Dedicated::shared_buffer  ? kSharedBufferId
                                                        : kNoBufferId,
                true);
    SetDlgItemText(kCostId, location_.cost.c_str());
    set_checked(kNeedsSetupId, location_.allow_setup != 0);
    EnableCtl(kSetupRulesId, location_.allow_setup != 0);
    set_checked(kBreakdownsId, location_.allow_breakdown != 0);
    EnableCtl(kBreakdownRulesId, location_.allow_breakdown != 0);
    // The disabled cost edit still holds the record's text, so CmOk can read it back and store it
    // without a special case.
    if (!has_occurrence()) {
        for (const int id : {kCostId, kCostFunctionId, kCostGroupId}) {
            EnableCtl(id, false);
        }
    }
    return result;
}

void Sim_Dedicated_Dialog::CmOk() {
    const std::string alias = alias_text();
    const std::int32_t batch_size = number_in(kBatchSizeId);
    const std::int32_t quantity = number_in(kQuantityId);
    const std::int32_t buffer_size = number_in(kBufferSizeId);
    // Every failing check speaks, in this order.
    bool refused = false;
    // A shared buffer needs more than one location, and this holds with or without an occurrence.
    // With quantity 1, the shared buffer checked, an empty alias and, for an occurrence, batch
    // size 0, three messages appear one after another.
    if (quantity == 1 && checked(kSharedBufferId)) {
        info(sim_shared_buffer_quantity);
        refused = true;
    }
    if (alias.empty()) {
        info(sim_name_empty);
        refused = true;
    }
    if (has_occurrence()) {
        // Quantity is tested only when the batch size passes: with both at 0 the user sees the
        // batch size message alone, and the quantity message at the next OK.
        if (batch_size < 1) {
            info(sim_batch_size_low);
            refused = true;
        } else if (quantity < 1) {
            info(sim_quantity_low);
            refused = true;
        }
    }
    if (refused) {
        return;
    }
    location_.set_alias(alias);
    location_.batch_size = batch_size;
    location_.quantity = quantity;
    location_.capacity = buffer_size;
    location_.allow_setup = checked(kNeedsSetupId) ? 1 : 0;
    location_.allow_breakdown = checked(kBreakdownsId) ? 1 : 0;
    location_.cost = sim_cut(GetDlgItemText(kCostId), text_limit);
    // With neither of the two buffer buttons checked the kind becomes non_dedicated_buffer, so
    // kNoBufferId itself need not be read.
    location_.buffer_kind = checked(kDedicatedBufferId) ? Sim_Dedicated::dedicated_buffer
                            : checked(kSharedBufferId)  ? Sim_Dedicated::shared_buffer
                                                        : Sim_Dedicated::non_dedicated_buffer;
    TDialog::CmOk();
}

// ---- Sim_Shared_Dialog ----

Sim_Shared_Dialog::Sim_Shared_Dialog(Qx3_Project& project, Sim_Shared& resource, TWindow* parent)
    : Sim_Object_Dialog(project, resource, parent, kResourceId, kHelpContext), resource_(resource) {
}

bool Sim_Shared_Dialog::EvInitDialog() {
    const bool result = Sim_Object_Dialog::EvInitDialog();
    if (TEdit* quantity = edit(kQuantityId)) {
        quantity->LimitText(number_limit);
    }
    if (TEdit* cost = edit(kCostId)) {
        cost->LimitText(cost_limit);
    }
    set_number(kQuantityId, resource_.quantity);
    SetDlgItemText(kCostId, resource_.cost.c_str());
    return result;
}

// The checks run in the order alias, cost, quantity and stop at the first failure, so one OK gives
// at most one message. Unlike the location dialog, the lower limit of 1 for the quantity applies
// without an occurrence too.
void Sim_Shared_Dialog::CmOk() {
    const std::string alias = alias_text();
    const std::string cost = sim_cut(GetDlgItemText(kCostId), cost_limit);
    const std::int32_t quantity = number_in(kQuantityId);
    if (alias.empty()) {
        info(sim_name_empty);
        return;
    }
    if (cost.empty()) {
        info(sim_cost_empty);
        return;
    }
    if (quantity < 1) {
        info(sim_quantity_low);
        return;
    }
    resource_.set_alias(alias);
    resource_.cost = cost;
    resource_.quantity = quantity;
    TDialog::CmOk();
}

// ---- Sim_Queue_Dialog ----

Sim_Queue_Dialog::Sim_Queue_Dialog(Qx3_Project& project, Sim_Queue& queue, TWindow* parent)
    : Sim_Object_Dialog(project, queue, parent, kResourceId, kHelpContext), queue_(queue) {
    on_command(kDelayId, [this] {
        run_and_delete_dialog(
            std::make_unique<Sim_Queue_Delay_Dialog>(this->project(), queue_, this));
    });
}

bool Sim_Queue_Dialog::EvInitDialog() {
    const bool result = Sim_Object_Dialog::EvInitDialog();
    for (const int id : {kCapacityId, kQuantityId}) {
        if (TEdit* e = edit(id)) {
            e->LimitText(number_limit);
        }
    }
    // Without an occurrence the number edits stay empty and neither order button is checked. CmOk
    // relies on the same test to leave those fields alone; the delay button remains usable.
    if (!has_occurrence()) {
        for (const int id : {kCapacityLabelId, kQuantityLabelId, kOrderGroupId, kFrontId, kRearId,
                             kQuantityId, kCapacityId}) {
            EnableCtl(id, false);
        }
        return result;
    }
    set_number(kQuantityId, queue_.quantity);
    set_number(kCapacityId, queue_.capacity);
    // An input order other than front is shown as rear, matching how CmOk stores it.
    set_checked(queue_.input_order == Sim_Queue::front ? kFrontId : kRearId, true);
    return result;
}

void Sim_Queue_Dialog::CmOk() {
    const std::string alias = alias_text();
    if (alias.empty()) {
        info(sim_name_empty);
        return;
    }
    const std::int32_t quantity = number_in(kQuantityId);
    const std::int32_t capacity = number_in(kCapacityId);
    // Without an occurrence the empty edits read as 0, so these checks would refuse each OK if
    // they were not skipped.
    if (has_occurrence()) {
        if (quantity < 1) {
            info(sim_quantity_low);
            return;
        }
        if (capacity == 0) {
            info(sim_capacity_low);
            return;
        }
    }
    queue_.set_alias(alias);
    // This guard keeps the zeros read from the unfilled edits out of the record; only the alias is
    // stored then.
    if (has_occurrence()) {
        queue_.quantity = quantity;
        queue_.capacity = capacity;
        queue_.input_order = checked(kFrontId) ? Sim_Queue::front : Sim_Queue::rear;
    }
    TDialog::CmOk();
}

// ---- transport and logical objects ----

Sim_Transport_Dialog::Sim_Transport_Dialog(Qx3_Project& project, Sim_Object& transport,
                                           TWindow* parent)
    : Sim_Object_Dialog(project, transport, parent, kResourceId, kHelpContext) {}

Sim_Logical_Dialog::Sim_Logical_Dialog(Qx3_Project& project, Sim_Object& logical, TWindow* parent)
    : Sim_Object_Dialog(project, logical, parent, kResourceId, kHelpContext) {}

// ---- the table ----

namespace {

// Makes the editing dialog of the record's kind; none for records that are not objects.
class Object_Dialog_Maker final : public Sim_Kind_Visitor {
public:
    // The using declaration below keeps the base's other visit overloads visible, which the
    // overrides here would otherwise hide. Each override only builds the dialog; running it is
    // left to open_sim_object_dialog.
    Object_Dialog_Maker(Qx3_Project& project, TWindow* parent)
        : project_(project), parent_(parent) {}

    using Sim_Kind_Visitor::visit;
    void visit(Sim_Entity& record) override {
        dialog = std::make_unique<Sim_Entity_Dialog>(project_, record, parent_);
    }
    void visit(Sim_Dedicated& record) override {
        dialog = std::make_unique<Sim_Dedicated_Dialog>(project_, record, parent_);
    }
    void visit(Sim_Shared& record) override {
        dialog = std::make_unique<Sim_Shared_Dialog>(project_, record, parent_);
    }
    void visit(Sim_Queue& record) override {
        dialog = std::make_unique<Sim_Queue_Dialog>(project_, record, parent_);
    }
    void visit(Sim_Transport& record) override {
        dialog = std::make_unique<Sim_Transport_Dialog>(project_, record, parent_);
    }
    void visit(Sim_Logical& record) override {
        dialog = std::make_unique<Sim_Logical_Dialog>(project_, record, parent_);
    }

    // Stays null unless one of the overrides above ran, which is how the caller recognises a
    // record without a dialog.
    std::unique_ptr<TDialog> dialog;

private:
    Qx3_Project& project_;
    TWindow* parent_;
};

} // namespace

int open_sim_object_dialog(Qx3_Project& project, Sim_Widget& record, TWindow* parent) {
    Object_Dialog_Maker maker(project, parent);
    record.accept(maker);
    // Answering IDCANCEL lets callers treat a record without a dialog like a cancelled edit, with
    // nothing to store.
    if (!maker.dialog) {
        return IDCANCEL;
    }
    return run_and_delete_dialog(std::move(maker.dialog));
}
