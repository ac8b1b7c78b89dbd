/*
 * Two dialogs that edit the attributes of simulation entities. The first adds, replaces and
 * deletes the attributes of one entity, keeping them in alias order and all of one kind, fixed or
 * variable. The second takes the entities whose attributes are variable and records for each
 * attribute a value to set and whether it is set at the start or the end. Both work on the record
 * objects as the buttons are pressed, and the second writes its entities to the project on OK.
 * List box lines are added in the order of the record lists, so a selected line serves as an index
 * into the records.
 */
#include "simulation/ui/Sim_Attribute_Dialogs.h"

#include "idef3/Qx3_Project.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "platform/common/Ascii_Case.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Attribute_Checks.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Variable.h"
#include "views/UI_Font_Maker.h"

#include <array>
#include <cctype>
#include <initializer_list>
#include <vector>

namespace {

// When the witness_version option has this value, the type box offers no string entry.
constexpr std::int32_t witness_6_1 = 0;
// List lines are built in buffers of these sizes, the terminator included.
constexpr std::size_t attribute_line_size = 240;
constexpr std::size_t entity_line_size = 100;
// One stop for each tab: a line of three columns holds two tabs, a settings line of four columns
// holds three.
constexpr std::array<std::int32_t, 2> attribute_stops = {7, 13};
constexpr std::array<std::int32_t, 3> settings_stops = {8, 14, 21};
// The index is an attribute's value_type and also its line in the type box, because
// build_attribute stores the box's selection index as the type. An entry can be left out of the
// box without shifting the others only if it is the last.
constexpr std::array<const char*, 4> type_words = {"Integer", "Real", "Name", "String"};

// A type outside the table gives an empty word, so its column in the list stays blank.
std::string type_word(std::int32_t value_type) {
    if (value_type < 0 || static_cast<std::size_t>(value_type) >= type_words.size()) {
        return {};
    }
    return type_words[static_cast<std::size_t>(value_type)];
}

// Columns joined by tabs, cut to the line buffer, the tabs then expanded to the stops.
template <std::size_t N>
std::string tab_line(std::initializer_list<std::string> columns,
                     const std::array<std::int32_t, N>& stops, const Char_Width_Table& widths) {
    std::string line;
    bool first = true;
    for (const std::string& column : columns) {
        if (!first) {
            line += '\t';
        }
        first = false;
        line += column;
    }
    // std::string::copy adds no terminator. The buffer starts as all zeros and at most 239
    // characters are copied, so the last byte remains as the end of the string.
    std::vector<char> buffer(attribute_line_size, '\0');
    line.copy(buffer.data(), attribute_line_size - 1);
    expand_tabs(buffer.data(), buffer.size(), widths, stops.data(), stops.size());
    return std::string(buffer.data());
}

bool same_ignoring_case(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii::lower(a[i]) != ascii::lower(b[i])) {
            return false;
        }
    }
    return true;
}

// A button that does not exist counts as not checked.
bool button_checked(const TDialog& dialog, int id) {
    const TButton* b = dialog.button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void check_button(TDialog& dialog, int id, bool on) {
    if (TButton* b = dialog.button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

} // namespace

// ---- Set_Attributes_Dialog ----

Set_Attributes_Dialog::Set_Attributes_Dialog(Sim_Entity& entity, Qx3_Project& project,
                                             TWindow* parent)
    : TDialog(parent, kResourceId), entity_(entity), project_(project) {
    on_notify(kListId, LBN_SELCHANGE, [this] { selection_changed(); });
    on_command(kNewId, [this] { new_attribute(); });
    on_command(kUpdateId, [this] { update_attribute(); });
    on_command(kDeleteId, [this] { delete_attribute(); });
    on_command(kFixedId, [this] { kind_clicked(Sim_Attribute::fixed_attribute); });
    on_command(kVariableId, [this] { kind_clicked(Sim_Attribute::variable_attribute); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Set_Attributes_Dialog::checked(int id) const {
    return button_checked(*this, id);
}

void Set_Attributes_Dialog::set_checked(int id, bool on) {
    check_button(*this, id, on);
}

bool Set_Attributes_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    // The widths must be measured before fill_list, whose lines are expanded with this table.
    widths_.measure(*this);
    if (TEdit* name = edit(kNameId)) {
        name->LimitText(static_cast<int>(attribute_name_limit));
    }
    if (TEdit* value = edit(kValueId)) {
        value->LimitText(value_limit);
    }
    if (TComboBox* types = combo_box(kTypeId)) {
        const bool with_string = user_options().sim_options().witness_version != witness_6_1;
        for (std::size_t i = 0; i < type_words.size(); ++i) {
            if (i != Sim_Variable::string_value || with_string) {
                types->AddString(type_words[i]);
            }
        }
        types->SetSelIndex(0);
    }
    fill_list();
    return result;
}

std::string Set_Attributes_Dialog::line_text(const Sim_Attribute& attribute) const {
    return tab_line({attribute.alias(), type_word(attribute.value_type), attribute.initial_value},
                    attribute_stops, widths_.table());
}

// Rebuilds the lines from entity_.attributes and selects the first. Update and delete use the
// selected line as a position in that list, so each change to the list has to be followed by this
// call.
void Set_Attributes_Dialog::fill_list() {
    TListBox* list = list_box(kListId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    for (W_TList_Iterator<Sim_Attribute> it(entity_.attributes);
         Sim_Attribute* a = it.next_item();) {
        list->AddString(line_text(*a).c_str());
    }
    list->SetSelIndex(0);
    const Sim_Attribute* first = entity_.attributes.item_at(0);
    // Without attributes the kind defaults to fixed, and the name and value fields are left as
    // they are.
    if (first == nullptr) {
        set_checked(kFixedId, true);
        set_checked(kVariableId, false);
        return;
    }
    show_attribute(*first);
    // The first attribute speaks for all: kind_clicked gives every attribute the same kind, and
    // build_attribute takes the kind of a new one from these buttons.
    const bool variable = first->attribute_type == Sim_Attribute::variable_attribute;
    set_checked(kVariableId, variable);
    set_checked(kFixedId, !variable);
}

void Set_Attributes_Dialog::show_attribute(const Sim_Attribute& attribute) {
    SetDlgItemText(kNameId, attribute.alias().c_str());
    SetDlgItemText(kValueId, attribute.initial_value.c_str());
    if (TComboBox* types = combo_box(kTypeId)) {
        const std::int32_t type = attribute.value_type;
        // A type the box does not offer leaves nothing selected: type 3 with three entries gives
        // -1. value_type_chosen then refuses new and update until the user picks one.
        types->SetSelIndex(type >= 0 && type < types->GetCount() ? type : -1);
    }
}

void Set_Attributes_Dialog::selection_changed() {
    TListBox* list = list_box(kListId);
    const Sim_Attribute* selected =
        list == nullptr ? nullptr : entity_.attributes.item_at(list->GetSelIndex());
    if (selected != nullptr) {
        show_attribute(*selected);
    }
}

// Has to be asked before build_attribute, which stores the selection index unchecked and would
// take -1 as a type.
bool Set_Attributes_Dialog::value_type_chosen() {
    const TComboBox* types = combo_box(kTypeId);
    if (types != nullptr && types->GetSelIndex() >= 0) {
        return true;
    }
    sim_info_message(this, sim_attribute_no_type);
    return false;
}

// Makes a new attribute from the fields without touching the list, or returns null after telling
// the user why. The first error found is kept and the later checks are skipped, so one failure
// gives one message from here: a conflict or a bad value is reported on the spot, an empty field
// at the end.
std::unique_ptr<Sim_Attribute> Set_Attributes_Dialog::build_attribute() {
    auto attribute = std::make_unique<Sim_Attribute>();
    const TComboBox* types = combo_box(kTypeId);
    attribute->value_type = types == nullptr ? 0 : types->GetSelIndex();
    Build_Error error = Build_Error::none;
    const std::string name = GetDlgItemText(kNameId);
    if (name.empty()) {
        error = Build_Error::empty_field;
    } else {
        const std::string normal = normalised_attribute_name(name);
        // Compared in normalised form and without regard to case, so two aliases that differ only
        // in case count as the same attribute.
        const Sim_Attribute* same = entity_.attributes.find_first_if(
            [&normal](const Sim_Attribute* a) { return same_ignoring_case(a->alias(), normal); });
        if (attribute_type_conflicts(name, attribute->value_type, project_) || same != nullptr) {
            sim_info_message(this, sim_attribute_conflict);
            error = Build_Error::conflict;
        } else {
            attribute->set_alias(normal);
        }
    }
    attribute->attribute_type =
        checked(kFixedId) ? Sim_Attribute::fixed_attribute : Sim_Attribute::variable_attribute;
    // These two start out neutral here; Set_Attribute_Values_Dialog is where the user fills them
    // in.
    attribute->set_value_at = Sim_Attribute::at_beginning;
    attribute->set_value_to.clear();
    std::string value = GetDlgItemText(kValueId);
    if (value.empty() && error == Build_Error::none) {
        error = Build_Error::empty_field;
    }
    if (error == Build_Error::none) {
        // Any result but 0 means the value does not suit the chosen type. No process flow is known
        // in this dialog, so null is passed for it.
        if (validate_sim_value(value, attribute->value_type, project_, nullptr) != 0) {
            sim_info_message(this, sim_attribute_invalid);
            error = Build_Error::invalid_value;
        } else {
            attribute->initial_value = value;
        }
    }
    if (error == Build_Error::empty_field) {
        sim_info_message(this, sim_edit_fields_empty);
    }
    return error == Build_Error::none ? std::move(attribute) : nullptr;
}

// Puts the attribute before the first one that does not sort below it, or at the end when there is
// none. In alphabetical order, D added to A, C, E passes A and C and stops at E with position 2.
int Set_Attributes_Dialog::insert_in_order(std::unique_ptr<Sim_Attribute> attribute) {
    int position = 0;
    for (W_TList_Iterator<Sim_Attribute> it(entity_.attributes); Sim_Attribute* a = it.next_item();
         ++position) {
        if (compare_aliases(*a, *attribute) >= 0) {
            break;
        }
    }
    const int before = entity_.attributes.count();
    entity_.attributes.insert_at(attribute.get(), position);
    // The list takes a raw pointer. Ownership is given up only once the count shows that the list
    // holds the attribute; otherwise the unique_ptr still deletes it.
    if (entity_.attributes.count() != before) {
        (void)attribute.release();
    }
    return position;
}

void Set_Attributes_Dialog::new_attribute() {
    if (!value_type_chosen()) {
        return;
    }
    std::unique_ptr<Sim_Attribute> attribute = build_attribute();
    if (!attribute) {
        return;
    }
    insert_in_order(std::move(attribute));
    // The refresh selects the first line again and shows that attribute in the fields.
    fill_list();
}

void Set_Attributes_Dialog::update_attribute() {
    TListBox* list = list_box(kListId);
    const int line = list == nullptr ? -1 : list->GetSelIndex();
    if (line < 0 || line >= entity_.attributes.count()) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    if (!value_type_chosen()) {
        return;
    }
    // The old attribute has to leave the list before the new one is built, or an update that keeps
    // the name would be refused as a duplicate of itself.
    std::unique_ptr<Sim_Attribute> old(entity_.attributes.remove_at(line));
    std::unique_ptr<Sim_Attribute> attribute = build_attribute();
    if (!attribute) {
        // The fields were rejected, so the old attribute goes back to its place in the order. The
        // list box was not changed and needs no refresh.
        insert_in_order(std::move(old));
        return;
    }
    // The unique_ptr is empty after the move, but the object lives on in the list, so this
    // reference can still be used below.
    const Sim_Attribute& shown = *attribute;
    insert_in_order(std::move(attribute));
    fill_list();
    list->SetSelIndex(line);
    // fill_list has put the first attribute into the fields; this shows the updated one again.
    show_attribute(shown);
}

void Set_Attributes_Dialog::delete_attribute() {
    TListBox* list = list_box(kListId);
    const int line = list == nullptr ? -1 : list->GetSelIndex();
    if (line < 0 || line >= entity_.attributes.count()) {
        sim_info_message(this, sim_no_item_selected);
        return;
    }
    // Taking the attribute out hands its ownership over, and it is deleted when this method
    // returns.
    const std::unique_ptr<Sim_Attribute> gone(entity_.attributes.remove_at(line));
    // Cleared here because fill_list writes these fields only when an attribute is left to show.
    SetDlgItemText(kNameId, "");
    SetDlgItemText(kValueId, "");
    if (TComboBox* types = combo_box(kTypeId)) {
        types->SetSelIndex(0);
    }
    fill_list();
}

// The kind belongs to the entity as a whole, so a change rewrites every attribute. The user is
// asked first only when there are attributes to rewrite; with an empty list the buttons alone
// decide the kind of the next new one.
void Set_Attributes_Dialog::kind_clicked(std::int32_t kind) {
    const bool to_fixed = kind == Sim_Attribute::fixed_attribute;
    const int clicked = to_fixed ? kFixedId : kVariableId;
    const int other = to_fixed ? kVariableId : kFixedId;
    if (entity_.attributes.count() > 0 &&
        message_box_ids(this, sim_attribute_kind_question, sim_info_caption,
                        MB_YESNO | MB_ICONQUESTION) != IDYES) {
        set_checked(other, true);
        set_checked(clicked, false);
        return;
    }
    for (W_TList_Iterator<Sim_Attribute> it(entity_.attributes);
         Sim_Attribute* a = it.next_item();) {
        a->attribute_type = kind;
    }
    set_checked(other, false);
}

// ---- Set_Attribute_Values_Dialog ----

Set_Attribute_Values_Dialog::Set_Attribute_Values_Dialog(W_TList<Sim_Entity>& entities,
                                                         Qx3_Process_Flow* flow,
                                                         Qx3_Project& project, TWindow* parent)
    : TDialog(parent, kResourceId), flow_(flow), project_(project) {
    for (W_TList_Iterator<Sim_Entity> it(entities); Sim_Entity* entity = it.next_item();) {
        const Sim_Attribute* first = entity->attributes.item_at(0);
        // Checking the first attribute is enough, since the other dialog keeps all attributes of
        // an entity the same kind. Entities without attributes are left out, so every entity taken
        // has at least one.
        if (first != nullptr && first->attribute_type == Sim_Attribute::variable_attribute) {
            entities_.append(entity);
        }
    }
    on_notify(kEntitiesId, LBN_SELCHANGE, [this] {
        if (Sim_Entity* entity = selected_entity()) {
            show_entity(*entity);
        }
    });
    on_notify(kAttributesId, LBN_SELCHANGE, [this] { attribute_changed(); });
    on_command(kSetId, [this] { set_value(); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

bool Set_Attribute_Values_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    widths_.measure(*this);
    if (TEdit* value = edit(kValueId)) {
        value->LimitText(value_limit);
    }
    check_button(*this, kBeginningId, true);
    TListBox* list = list_box(kEntitiesId);
    if (list == nullptr) {
        return result;
    }
    for (W_TList_Iterator<Sim_Entity> it(entities_); Sim_Entity* entity = it.next_item();) {
        list->AddString(sim_cut(entity->alias(), entity_line_size - 1).c_str());
    }
    list->SetSelIndex(0);
    // Selecting a line from code sends no LBN_SELCHANGE, so the first entity has to be shown
    // directly.
    if (Sim_Entity* first = entities_.item_at(0)) {
        show_entity(*first);
    }
    return result;
}

Sim_Entity* Set_Attribute_Values_Dialog::selected_entity() const {
    const TListBox* list = list_box(kEntitiesId);
    return list == nullptr ? nullptr : entities_.item_at(list->GetSelIndex());
}

// Looks up both selections afresh on each call; null when either list box is missing or no
// attribute belongs to the selected line.
Sim_Attribute* Set_Attribute_Values_Dialog::selected_attribute() const {
    const Sim_Entity* entity = selected_entity();
    const TListBox* list = list_box(kAttributesId);
    if (entity == nullptr || list == nullptr) {
        return nullptr;
    }
    return entity->attributes.item_at(list->GetSelIndex());
}

// Fills the attribute list of the newly selected entity, selects its first attribute, sets the
// start and end buttons from it and then rebuilds the settings list.
void Set_Attribute_Values_Dialog::show_entity(Sim_Entity& entity) {
    TListBox* list = list_box(kAttributesId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    for (W_TList_Iterator<Sim_Attribute> it(entity.attributes);
         Sim_Attribute* a = it.next_item();) {
        list->AddString(a->alias().c_str());
    }
    list->SetSelIndex(0);
    const Sim_Attribute* first = entity.attributes.item_at(0);
    if (first == nullptr) {
        return;
    }
    check_button(*this, kBeginningId, first->set_value_at == Sim_Attribute::at_beginning);
    check_button(*this, kEndId, first->set_value_at != Sim_Attribute::at_beginning);
    fill_settings(entity);
}

std::string Set_Attribute_Values_Dialog::settings_line(const Sim_Entity& entity,
                                                       const Sim_Attribute& attribute) const {
    // Any moment other than at_beginning reads as the end, the same test that sets the two
    // buttons.
    const char* when = attribute.set_value_at != Sim_Attribute::at_beginning ? "End" : "Start";
    return tab_line({entity.alias(), attribute.alias(), attribute.set_value_to, when},
                    settings_stops, widths_.table());
}

// Shows the attributes of this one entity, including those that have no value to set yet.
void Set_Attribute_Values_Dialog::fill_settings(const Sim_Entity& entity) {
    TListBox* list = list_box(kSettingsId);
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    for (W_TList_Iterator<Sim_Attribute> it(entity.attributes);
         Sim_Attribute* a = it.next_item();) {
        list->AddString(settings_line(entity, *a).c_str());
    }
}

void Set_Attribute_Values_Dialog::attribute_changed() {
    const Sim_Attribute* attribute = selected_attribute();
    if (attribute == nullptr) {
        return;
    }
    SetDlgItemText(kValueId, attribute->set_value_to.c_str());
    check_button(*this, kBeginningId, attribute->set_value_at == Sim_Attribute::at_beginning);
    check_button(*this, kEndId, attribute->set_value_at != Sim_Attribute::at_beginning);
}

void Set_Attribute_Values_Dialog::set_value() {
    Sim_Entity* entity = selected_entity();
    Sim_Attribute* attribute = selected_attribute();
    if (entity == nullptr || attribute == nullptr) {
        return;
    }
    // Cut before the checks, so the text that is validated is exactly the text that is stored.
    std::string value = sim_cut(GetDlgItemText(kValueId), value_read_limit);
    if (value.empty()) {
        sim_info_message(this, sim_name_empty);
        return;
    }
    // Unlike in the first dialog the process flow is passed along. A rejected value leaves the
    // attribute as it was.
    if (validate_sim_value(value, attribute->value_type, project_, flow_) != 0) {
        sim_info_message(this, sim_attribute_invalid);
        return;
    }
    attribute->set_value_to = value;
    attribute->set_value_at =
        button_checked(*this, kBeginningId) ? Sim_Attribute::at_beginning : Sim_Attribute::at_end;
    // Only the settings list is rebuilt, so the selected entity and attribute stay selected for
    // the next value.
    fill_settings(*entity);
}

// Until here the values stand only in the record objects. Every listed entity is written, changed
// or not, before the base class handles OK.
void Set_Attribute_Values_Dialog::CmOk() {
    for (W_TList_Iterator<Sim_Entity> it(entities_); Sim_Entity* entity = it.next_item();) {
        entity->write_to_project(project_);
    }
    TDialog::CmOk();
}
