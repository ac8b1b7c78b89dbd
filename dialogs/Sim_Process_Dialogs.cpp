/*
 * Runs two nested dialogs over the simulation records of one process occurrence. The outer one
 * reads and owns the records, derives from them a list of entities and a location state, and fills
 * its two lists and enables its controls from these. Edits change the records in memory, and its
 * OK writes them to the project. The inner one works on the same record list by reference, so the
 * outer one rebuilds its derived pointers when the inner one closes. In both dialogs a list line's
 * index is also the record's index, so lines and records must change together.
 */
#include "dialogs/Sim_Process_Dialogs.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Select_Objects_Dialog.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Simulation_Defaults.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget_Kind.h"
#include "simulation/ui/Sim_Attribute_Dialogs.h"
#include "simulation/ui/Sim_Edit_Cost_Dialog.h"
#include "simulation/ui/Sim_Function_Dialog.h"
#include "simulation/ui/Sim_Object_Dialogs.h"
#include "simulation/ui/Sim_Rule_Dialogs.h"
#include "simulation/ui/Sim_Type_Change_Dialogs.h"
#include "views/UI_Font_Maker.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>
#include <array>
#include <vector>

namespace {

// Windows-style captions and fallback texts. The last two also replace an emptied edit field: a
// blank time is stored as 0.0 and a blank rule as None.
constexpr const char* caption_prefix = "Sim. Info For:  ";
constexpr const char* no_location_text = "[None]";
constexpr const char* conflict_text = "[Conflict]";
constexpr const char* empty_time = "0.0";
constexpr const char* empty_rule = "None";

// Entity lines: alias and value columns, and their buffers.
constexpr std::size_t entity_alias_shown = 24;
// With the alias at 24 characters, the colon and the tab, a full entity line is 24 + 1 + 1 + 74 =
// 100 characters before its tab is expanded.
constexpr std::size_t entity_value_shown = 74;
constexpr std::array<std::int32_t, 2> entity_tab_stops = {26, 102};
constexpr std::size_t time_line_size = 250;
constexpr std::size_t rule_line_size = 100;
// Object lines: type, alias and object name columns.
constexpr std::size_t type_word_shown = 29;
// The heading goes through the same stops as the lines, so changing them moves both together.
constexpr std::array<std::int32_t, 2> object_tab_stops = {15, 40};
constexpr std::size_t object_line_size = 100;

// The text cut to a line buffer of size characters (terminator included), its tabs expanded.
std::string tab_line(const std::string& text, std::size_t size,
                     const std::array<std::int32_t, 2>& stops, const Char_Width_Table& widths) {
    // The buffer starts zeroed and at most size - 1 characters are copied, so a terminator always
    // remains. A size of 100 keeps 99 characters. The cut comes before the tabs are expanded.
    std::vector<char> buffer(size, '\0');
    text.copy(buffer.data(), size - 1);
    expand_tabs(buffer.data(), buffer.size(), widths, stops.data(), stops.size());
    return std::string(buffer.data());
}

// Shared by the time and rule lines, which differ in the value shown and in the buffer size. The
// shortened text is for display; the record keeps its full value.
std::string entity_line(const Sim_Entity& entity, const std::string& value, std::size_t size,
                        const Char_Width_Table& widths) {
    const std::string text =
        sim_cut(entity.alias(), entity_alias_shown) + ":\t" + sim_cut(value, entity_value_shown);
    return tab_line(text, size, entity_tab_stops, widths);
}

// Whether the entity's first attribute, the one that stands for all, is Variable.
bool first_attribute_variable(const Sim_Entity& entity) {
    // A null first item counts as not Variable, so an entity without one does not by itself enable
    // the attribute values button.
    const Sim_Attribute* first = entity.attributes.item_at(0);
    return first != nullptr && first->attribute_type == Sim_Attribute::variable_attribute;
}

// Measures with the list's own font, in pixels, because character counts say nothing about width
// in a proportional font. Without a widget there is no font to ask, and the width is 0. An empty
// list gives 0 too.
int widest_line(const TListBox& list) {
    if (list.widget() == nullptr) {
        return 0;
    }
    const QFontMetrics metrics(list.widget()->font());
    int widest = 0;
    for (int i = 0; i < list.GetCount(); ++i) {
        widest = std::max(
            widest, metrics.horizontalAdvance(QString::fromLatin1(list.GetString(i).c_str())));
    }
    return widest;
}

} // namespace

// --- UOB_Sim_Info_Dialog

UOB_Sim_Info_Dialog::UOB_Sim_Info_Dialog(Qx3_Uob_Use& use, TWindow* parent)
    : TDialog(parent, kResourceId), use_(use), project_(use.project()) {
    // A selection change copies the entity's value into the edit field, and the Set buttons copy
    // it back into the entity. The Build buttons fill the field through another dialog and then go
    // through the same Set methods.
    on_notify(kTimesId, LBN_SELCHANGE, [this] { times_selection_changed(); });
    on_notify(kRulesId, LBN_SELCHANGE, [this] { rules_selection_changed(); });
    on_command(kSetTimeId, [this] { set_process_time(); });
    on_command(kSetRuleId, [this] { set_resource_rule(); });
    on_command(kBuildFunctionId, [this] { build_function(); });
    on_command(kBuildRuleId, [this] { build_rule(); });
    on_command(kCostingId, [this] { edit_costs(); });
    on_command(kTypeChangeId, [this] { change_entity_types(); });
    on_command(kAttributeValuesId, [this] { set_attribute_values(); });
    on_command(kObjectsId, [this] { edit_objects(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool UOB_Sim_Info_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    // Without a project or readable records there is nothing to show. The close is posted rather
    // than done here, so that it is handled after initialization has returned. The lists stay
    // unfilled on this path, and CmOk answers Cancel for it.
    objects_ = project_ != nullptr ? read_element_sim_objects(use_) : nullptr;
    if (objects_ == nullptr) {
        PostMessage(WM_CLOSE);
        return result;
    }
    // The widths must be measured before the lists are filled, because time_line and rule_line
    // expand their tabs with this table.
    widths_.measure(*this);
    SetCaption((caption_prefix + use_.uob_name()).c_str());
    refresh_from_objects();
    edit(kNewRuleId)->LimitText(text_limit);
    edit(kNewTimeId)->LimitText(text_limit);
    // The fields start with defaults, not with the first entity's values, although the first line
    // is selected. They take an entity's values when times_selection_changed or
    // rules_selection_changed runs.
    SetDlgItemText(kNewRuleId, empty_rule);
    SetDlgItemText(kNewTimeId,
                   Sim_Entity::default_cycle_time(simulation_defaults(*project_)).c_str());
    return result;
}

// The order matters: the lists and the control states are both built from entities_, which
// collect_entities must renew first. The last call also shows the location and enables the
// controls. Run this again after records are removed or replaced, since entities_ and
// location_or_queue_ point into objects_. It needs objects_ to be set.
void UOB_Sim_Info_Dialog::refresh_from_objects() {
    collect_entities();
    fill_process_times();
    fill_resource_rules();
    find_location_or_queue();
}

std::string UOB_Sim_Info_Dialog::time_line(const Sim_Entity& entity) const {
    return entity_line(entity, entity.cycle_time, time_line_size, widths_.table());
}

std::string UOB_Sim_Info_Dialog::rule_line(const Sim_Entity& entity) const {
    return entity_line(entity, entity.labor_rule, rule_line_size, widths_.table());
}

// The pointers are borrowed from objects_, so clearing this list deletes no record. Its order is
// the line order of both list boxes, which is how selected_entity gets from a line to its entity.
void UOB_Sim_Info_Dialog::collect_entities() {
    entities_.clear();
    for (W_TList_Iterator<Sim_Object> it(*objects_); Sim_Object* entry = it.next_item();) {
        if (auto* entity = widget_as<Sim_Entity>(entry)) {
            entities_.append(entity);
        }
    }
}

void UOB_Sim_Info_Dialog::fill_process_times() {
    TListBox* list = list_box(kTimesId);
    list->ClearList();
    for (W_TList_Iterator<Sim_Entity> it(entities_); const Sim_Entity* entity = it.next_item();) {
        list->AddString(time_line(*entity).c_str());
    }
    // Refilling moves the selection to the first line. A caller that wants to keep the user's line
    // must select it again, as set_process_time does.
    list->SetSelIndex(0);
}

void UOB_Sim_Info_Dialog::fill_resource_rules() {
    TListBox* list = list_box(kRulesId);
    list->ClearList();
    for (W_TList_Iterator<Sim_Entity> it(entities_); const Sim_Entity* entity = it.next_item();) {
        list->AddString(rule_line(*entity).c_str());
    }
    list->SetSelIndex(0);
}

// The first location or queue found sets the state, and a second one of either kind turns it into
// conflict for good. One location gives location, one queue gives queue, and two locations give
// conflict just as a location and a queue do. location_or_queue_ keeps the first one found, but
// the text shown uses it in the two unambiguous states alone.
void UOB_Sim_Info_Dialog::find_location_or_queue() {
    location_state_ = no_location;
    location_or_queue_ = nullptr;
    for (W_TList_Iterator<Sim_Object> it(*objects_); const Sim_Object* entry = it.next_item();) {
        const bool is_location = is_widget<Sim_Dedicated>(entry);
        if (!is_location && !is_widget<Sim_Queue>(entry)) {
            continue;
        }
        if (location_state_ == no_location) {
            location_state_ = is_location ? location : queue;
            location_or_queue_ = entry;
        } else {
            location_state_ = conflict;
        }
    }
    show_location_or_queue();
    enable_controls();
}

void UOB_Sim_Info_Dialog::show_location_or_queue() {
    std::string text;
    switch (location_state_) {
    case no_location:
        text = no_location_text;
        break;
    case conflict:
        text = conflict_text;
        break;
    // Covers location and queue. In both, find_location_or_queue has set the pointer, so it can be
    // dereferenced without a test.
    default:
        text = location_or_queue_->alias() + "  [" + location_or_queue_->type_word() + "]";
        break;
    }
    SetDlgItemText(kLocationId, text.c_str());
}

// Times and rules can be edited with no place or with a single location, but not at a queue or in
// a conflict. For example, with one queue, one entity and one resource, costing is the one control
// group enabled here.
void UOB_Sim_Info_Dialog::enable_controls() {
    const int resources_count = resource_count();
    const bool has_entities = entities_.count() > 0;
    const bool placed = location_state_ == no_location || location_state_ == location;
    const bool times = placed && has_entities;
    for (int id :
         {kTimesId, kNewTimeId, kSetTimeId, kBuildFunctionId, kTimesLabelId, kNewTimeLabelId}) {
        EnableCtl(id, times);
    }
    // One entity whose first attribute is Variable is enough to offer the attribute values.
    bool variable = false;
    for (W_TList_Iterator<Sim_Entity> it(entities_); const Sim_Entity* entity = it.next_item();) {
        variable = variable || first_attribute_variable(*entity);
    }
    EnableCtl(kAttributeValuesId, times && variable);
    // Stricter than the times: a process with no location has its times enabled but not its type
    // changes.
    EnableCtl(kTypeChangeId, location_state_ == location && has_entities);
    const bool rules = placed && resources_count > 0 && has_entities;
    for (int id :
         {kRulesId, kNewRuleId, kSetRuleId, kBuildRuleId, kRulesLabelId, kNewRuleLabelId}) {
        EnableCtl(id, rules);
    }
    EnableCtl(kCostingId, resources_count > 0);
}

// Borrows the resources from objects_, so the result must not be used after those records are
// deleted. Callers treat null as a reason to return without opening their dialog.
std::unique_ptr<W_TList<Sim_Shared>> UOB_Sim_Info_Dialog::resources() const {
    if (objects_ == nullptr) {
        return nullptr;
    }
    auto list = std::make_unique<W_TList<Sim_Shared>>(false);
    for (W_TList_Iterator<Sim_Object> it(*objects_); Sim_Object* entry = it.next_item();) {
        if (auto* resource = widget_as<Sim_Shared>(entry)) {
            list->append(resource);
        }
    }
    return list->count() > 0 ? std::move(list) : nullptr;
}

// Counts without building a list. Unlike resources(), it does not test objects_; enable_controls,
// its caller, runs after the records have been read.
int UOB_Sim_Info_Dialog::resource_count() const {
    int count = 0;
    for (W_TList_Iterator<Sim_Object> it(*objects_); const Sim_Object* entry = it.next_item();) {
        count += is_widget<Sim_Shared>(entry) ? 1 : 0;
    }
    return count;
}

// Gives both the entity and its line, since callers need the line to restore the selection after a
// refill. With no list box or no selection, line is negative and the result is null. Both list
// boxes show entities_ in order, so the line is used directly as its index.
Sim_Entity* UOB_Sim_Info_Dialog::selected_entity(int list_id, int* line) const {
    const TListBox* list = list_box(list_id);
    *line = list == nullptr ? LB_ERR : list->GetSelIndex();
    return *line < 0 ? nullptr : entities_.item_at(*line);
}

void UOB_Sim_Info_Dialog::times_selection_changed() {
    int line = LB_ERR;
    const Sim_Entity* entity = selected_entity(kTimesId, &line);
    if (entity == nullptr) {
        return;
    }
    TEdit* time = edit(kNewTimeId);
    // Takes the text from the record, not from the line, which may be cut. Selecting it all lets
    // the user type a new value straight over the old one.
    time->SetText(entity->cycle_time.c_str());
    time->SetFocus();
    time->SelectAll();
}

void UOB_Sim_Info_Dialog::rules_selection_changed() {
    int line = LB_ERR;
    const Sim_Entity* entity = selected_entity(kRulesId, &line);
    if (entity == nullptr) {
        return;
    }
    TEdit* rule = edit(kNewRuleId);
    rule->SetText(entity->labor_rule.c_str());
    rule->SetFocus();
    rule->SelectAll();
}

// Changes the selected entity in memory; the project is written in CmOk. The text is cut to 255
// characters, the same limit as the edit field has.
void UOB_Sim_Info_Dialog::set_process_time() {
    const std::string text = sim_cut(GetDlgItemText(kNewTimeId), text_limit);
    int line = LB_ERR;
    Sim_Entity* entity = selected_entity(kTimesId, &line);
    if (entity == nullptr) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    entity->cycle_time = text.empty() ? std::string(empty_time) : text;
    modified_ = true;
    fill_process_times();
    list_box(kTimesId)->SetSelIndex(line);
}

// The counterpart of set_process_time for the resource rule, with the same limit and the same
// restored selection. An empty field is stored as None.
void UOB_Sim_Info_Dialog::set_resource_rule() {
    const std::string text = sim_cut(GetDlgItemText(kNewRuleId), text_limit);
    int line = LB_ERR;
    Sim_Entity* entity = selected_entity(kRulesId, &line);
    if (entity == nullptr) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    entity->labor_rule = text.empty() ? std::string(empty_rule) : text;
    modified_ = true;
    fill_resource_rules();
    list_box(kRulesId)->SetSelIndex(line);
}

// An answer other than 1 leaves the entity as it was. After a 1 the field is applied at once if a
// line is selected. Testing the selection first avoids the message set_process_time would show;
// without one the text simply stays in the field.
void UOB_Sim_Info_Dialog::build_function() {
    if (define_sim_function_for_item(*this, kNewTimeId) != 1) {
        return;
    }
    int line = LB_ERR;
    if (selected_entity(kTimesId, &line) != nullptr) {
        set_process_time();
    }
}

void UOB_Sim_Info_Dialog::build_rule() {
    // The rule builder gets the list by reference, so it is held here until the builder has
    // returned. With no resources the builder is not opened.
    const std::unique_ptr<W_TList<Sim_Shared>> list = resources();
    if (list == nullptr || build_labor_rule_for_item(*this, kNewRuleId, *list) != 1) {
        return;
    }
    int line = LB_ERR;
    if (selected_entity(kRulesId, &line) != nullptr) {
        set_resource_rule();
    }
}

// Cancelling the cost dialog writes nothing. After IDOK all listed resources are written, and
// modified_ is left alone, so a later OK may still answer Cancel.
void UOB_Sim_Info_Dialog::edit_costs() {
    const std::unique_ptr<W_TList<Sim_Shared>> list = resources();
    if (list == nullptr ||
        run_and_delete_dialog(std::make_unique<Sim_Edit_Cost_Dialog>(*list, this)) != IDOK) {
        return;
    }
    // The costs are the resources' own business: they are stored now, and OK need not.
    for (W_TList_Iterator<Sim_Shared> it(*list); Sim_Shared* resource = it.next_item();) {
        resource->write_to_project(*project_);
    }
}

// Here IDOK just marks the records as modified; they reach the project when CmOk writes them.
void UOB_Sim_Info_Dialog::change_entity_types() {
    if (objects_ != nullptr &&
        run_and_delete_dialog(
            std::make_unique<Sim_Entity_Type_Change_Dialog>(use_, *objects_, this)) == IDOK) {
        modified_ = true;
    }
}

void UOB_Sim_Info_Dialog::set_attribute_values() {
    if (project_ == nullptr) {
        return;
    }
    // The dialog receives a raw pointer, so this reference keeps hold of the flow while the dialog
    // runs. The dialog's answer is ignored and modified_ does not change.
    const Qx_Ref<Qx3_Process_Flow> flow = use_.process_flow();
    run_and_delete_dialog(
        std::make_unique<Set_Attribute_Values_Dialog>(entities_, flow.get(), *project_, this));
}

void UOB_Sim_Info_Dialog::edit_objects() {
    if (objects_ == nullptr) {
        return;
    }
    // The inner dialog gets the owning list itself and may delete records from it. Until the
    // refresh below has run, entities_ and location_or_queue_ may point to records that are gone,
    // so nothing may use them in between.
    if (run_and_delete_dialog(std::make_unique<UOB_Sim_Object_Dialog>(*objects_, use_, this)) ==
        IDOK) {
        modified_ = true;
    }
    // Entries may have been removed or replaced whatever the result.
    refresh_from_objects();
}

void UOB_Sim_Info_Dialog::CmOk() {
    if (!modified_ || objects_ == nullptr) {
        CloseWindow(IDCANCEL);
        return;
    }
    // Writes all kinds of records, not just the entities. project_ needs no test here: objects_ is
    // read only when there is a project, and a null objects_ has already returned above.
    for (W_TList_Iterator<Sim_Object> it(*objects_); Sim_Object* entry = it.next_item();) {
        entry->write_to_project(*project_);
    }
    CloseWindow(IDOK);
}

// --- UOB_Sim_Object_Dialog

UOB_Sim_Object_Dialog::UOB_Sim_Object_Dialog(W_TList<Sim_Object>& objects, Qx3_Uob_Use& use,
                                             TWindow* parent)
    : TDialog(parent, kResourceId), objects_(objects), use_(use), project_(use.project()) {
    // The four record commands go through the wrapper, so their handlers may use project_ without
    // testing it. The wrapper also keeps the horizontal scroll range in step with the lines they
    // change.
    on_command(kAddId, [this] { run_and_set_extent([this] { add_objects(); }); });
    on_command(kRemoveId, [this] { run_and_set_extent([this] { remove_object(); }); });
    on_command(kEditObjectId, [this] { run_and_set_extent([this] { edit_object(); }); });
    on_command(kDetailId, [this] { run_and_set_extent([this] { detail_sim_info(); }); });
    on_command(res_button::done, [this] { CloseWindow(changed_ ? IDOK : IDCANCEL); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool UOB_Sim_Object_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    widths_.measure(*this);
    // The heading's own text holds the tabs. Expanding it with the same stops and widths as the
    // lines puts the titles above their columns, so the widths must be measured first.
    SetDlgItemText(kHeadingId, tab_line(dialog_item_text(*this, kHeadingId), object_line_size,
                                        object_tab_stops, widths_.table())
                                   .c_str());
    fill_list();
    list_box(kListId)->SetSelIndex(0);
    set_extent();
    return result;
}

// Setting the extent here covers handlers that return early as well as those that finish, so none
// of them has to do it.
void UOB_Sim_Object_Dialog::run_and_set_extent(const std::function<void()>& handler) {
    if (project_ != nullptr) {
        handler();
    }
    set_extent();
}

// The type word is cut, but the alias and name are not cut separately; the whole line is held to
// 99 characters before expansion. A 29-character word with its colon and tab takes 31, leaving 68
// for the alias, the second tab and the name. A null type word is shown as empty.
std::string UOB_Sim_Object_Dialog::format_line(const Sim_Object& entry) const {
    const char* word = entry.type_word();
    const std::string text = sim_cut(word != nullptr ? word : "", type_word_shown) + ":\t" +
                             entry.alias() + "\t" +
                             Sim_Widget::component_name(project_, entry.object_id);
    return tab_line(text, object_line_size, object_tab_stops, widths_.table());
}

void UOB_Sim_Object_Dialog::fill_list() {
    TListBox* list = list_box(kListId);
    list->ClearList();
    for (W_TList_Iterator<Sim_Object> it(objects_); const Sim_Object* entry = it.next_item();) {
        list->AddString(format_line(*entry).c_str());
    }
}

// The text is replaced by deleting the line and inserting it at the same index, which keeps line
// and record numbers equal. Deleting the line loses its selection, so it is selected again.
void UOB_Sim_Object_Dialog::replace_line(int line, const Sim_Object& entry) {
    TListBox* list = list_box(kListId);
    list->DeleteString(line);
    list->InsertString(format_line(entry).c_str(), line);
    list->SetSelIndex(line);
}

// A list box does not work out its scroll range from its strings, so the range is set from the
// widest line after each command. It shrinks again when that line is removed.
void UOB_Sim_Object_Dialog::set_extent() {
    TListBox* list = list_box(kListId);
    list->SetHorizontalExtent(widest_line(*list));
}

// Returns a line only if a record exists at the same index, so callers can use
// objects_.item_at(line) without a null test.
int UOB_Sim_Object_Dialog::selected_line() const {
    const TListBox* list = list_box(kListId);
    const int line = list->GetSelIndex();
    return line >= 0 && objects_.item_at(line) != nullptr ? line : LB_ERR;
}

void UOB_Sim_Object_Dialog::add_objects() {
    Qx_Ref<Qx3_Elab> elaboration = use_.elaboration();
    if (!elaboration) {
        return;
    }
    Qx_TList<Qx_Pool_Item> choice(true);
    if (run_and_delete_dialog(std::make_unique<Select_Objects_Dialog>(choice, *project_, this)) !=
        IDOK) {
        return;
    }
    // Each pass takes one item off the front, so the loop ends even when items are skipped. The
    // adopted reference releases the item at the end of the pass. Items that are not objects, and
    // objects the elaboration already has, are passed over.
    while (choice.count() > 0) {
        auto item = Qx_Ref<Qx_Component>::adopt(choice.remove_at(0));
        auto* object = element_as<Qx3_Object>(item.get());
        if (object == nullptr || elaboration->has_object(*object)) {
            continue;
        }
        // The occurrence is created in the project right away, and its record is then read back
        // from there. An id of 0, or an occurrence that cannot be loaded, gives no record and no
        // line.
        const std::uint32_t use_id = elaboration->add_object(*object);
        Qx_Ref<Qx3_Object_Use> object_use =
            use_id != 0 ? project_->load_object_use(use_id) : nullptr;
        std::unique_ptr<Sim_Object> entry =
            object_use ? read_object_use_sim_info(*object_use) : nullptr;
        if (entry == nullptr) {
            continue;
        }
        const std::string line = format_line(*entry);
        // A count that has not grown shows that the list did not take the record. Ownership is
        // released after this test alone, so the record has exactly one owner on either path.
        const int before = objects_.count();
        objects_.append(entry.get());
        if (objects_.count() == before) {
            continue; // no room for it: the entry goes with the unique pointer
        }
        (void)entry.release();
        list_box(kListId)->AddString(line.c_str());
        changed_ = true;
    }
}

void UOB_Sim_Object_Dialog::remove_object() {
    const int line = selected_line();
    if (line == LB_ERR) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    // The object's use goes first: when it cannot, the user is told and the line stays.
    Qx_Ref<Qx3_Object_Use> object_use =
        project_->load_object_use(objects_.item_at(line)->object_use_id);
    // If the occurrence cannot be loaded there is nothing to delete in the project, and just the
    // record and its line are removed.
    if (object_use) {
        const Qx_Status status = delete_whole(*project_, *object_use);
        if (!succeeded(status)) {
            show_error_code(status_code(status));
            return;
        }
    }
    // The list gives up the record and the unique pointer deletes it on return. Record and line
    // are removed at the same index, so later ones move up together.
    std::unique_ptr<Sim_Object> entry(objects_.remove_at(line));
    TListBox* list = list_box(kListId);
    list->DeleteString(line);
    changed_ = true;
    list->SetFocus();
}

void UOB_Sim_Object_Dialog::edit_object() {
    const int line = selected_line();
    // A missing selection and an object that cannot be loaded both end with a null object, and so
    // share one message.
    const Sim_Object* entry = line == LB_ERR ? nullptr : objects_.item_at(line);
    Qx_Ref<Qx3_Object> object =
        entry != nullptr ? project_->load_object(entry->object_id) : nullptr;
    if (!object) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    // The kind is noted before the editor runs, since the editor may change it. The record's type
    // depends on the kind, so a change means the record must be read anew.
    const std::int32_t kind = object->object_kind();
    {
        // The inner block lets go of the occurrence before reread_object may load it again.
        Qx_Ref<Qx3_Object_Use> object_use = project_->load_object_use(entry->object_use_id);
        ::edit_object(*object, this, object_use.get());
    }
    // The line is rebuilt first because the object's name may have changed. This must come before
    // reread_object, which deletes the record that entry points to; entry is not used after that.
    replace_line(line, *entry);
    if (object->object_kind() != kind) {
        reread_object(line);
    }
    list_box(kListId)->SetFocus();
}

// Swaps the record at this line for one read from the project, whose type then fits the object's
// present kind. The old record is deleted on return. If no new one can be read, the line goes as
// well.
void UOB_Sim_Object_Dialog::reread_object(int line) {
    std::unique_ptr<Sim_Object> old(objects_.remove_at(line));
    Qx_Ref<Qx3_Object_Use> object_use = project_->load_object_use(old->object_use_id);
    std::unique_ptr<Sim_Object> fresh =
        object_use ? read_object_use_sim_info(*object_use) : nullptr;
    changed_ = true;
    if (fresh == nullptr) {
        list_box(kListId)->DeleteString(line);
        return;
    }
    objects_.insert_at(fresh.get(), line);
    // Finding another pointer at this index means the insertion failed. The unique pointer then
    // still owns the new record and deletes it, and removing the line keeps list and records equal
    // in length.
    if (objects_.item_at(line) != fresh.get()) {
        list_box(kListId)->DeleteString(line);
        return;
    }
    const Sim_Object& kept = *fresh.release();
    replace_line(line, kept);
}

void UOB_Sim_Object_Dialog::detail_sim_info() {
    const int line = selected_line();
    if (line == LB_ERR) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    Sim_Object& entry = *objects_.item_at(line);
    if (open_sim_object_dialog(*project_, entry, this) == IDOK) {
        changed_ = true;
    }
    // The line is rebuilt whatever the dialog answered, while changed_ is set for IDOK alone. It
    // is this flag that makes Done answer IDOK.
    replace_line(line, entry);
}
