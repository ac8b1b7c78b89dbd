/*
 * Gives pool items their common behaviour and adds, in the simple kind, a list of the ids of the
 * components that use the item. That list decides is_used, is stored behind the base class's own
 * variable part, and is turned into loaded components by users(), on which both deletion and the
 * usage messages rest. The link has two sides, as the user refers to the item and the item keeps
 * the user's id, so a deletion has to undo the user's side as well.
 */
#include "model/Qx_Pool_Item.h"

#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

namespace {

// The start of every usage line.
constexpr unsigned attached_to_text_id = 26065;

} // namespace

std::unique_ptr<Qx_Message> make_message(std::uint32_t component_id, const char* text) {
    auto message = std::make_unique<Qx_Message>();
    message->component_id = component_id;
    message->number = 0;
    message->text = text != nullptr ? text : "";
    message->kind = 0;
    return message;
}

Qx_Pool_Item::Qx_Pool_Item(Qx_Project* project, std::uint32_t id)
    : Qx_Named_Component(project, id) {}

Qx_Pool_Item::~Qx_Pool_Item() = default;

std::string_view Qx_Pool_Item::class_name() const {
    return type_name;
}

bool Qx_Pool_Item::is_a(std::string_view name) const {
    return name == type_name || Qx_Named_Component::is_a(name);
}

void Qx_Pool_Item::copy_from(Qx_Pool_Item& other) {
    merge_info_from(other);
    assign_label(other.label().c_str());
    assign_creator(other.creator().c_str());
    project()->mark_modified(this);
}

// Null, not an empty list, is the answer of a kind without usage lines, so a caller has to test
// for it.
std::unique_ptr<W_TList<Qx_Message>> Qx_Pool_Item::attached_to_messages() const {
    return nullptr;
}

// The project flags a new item as modified itself, right after this call.
void Qx_Pool_Item::set_initial_texts(const char* name) {
    set_texts(name, nullptr, project()->creator().c_str());
}

Qx_Simple_Pool_Item::Qx_Simple_Pool_Item(Qx_Project* project, std::uint32_t id)
    : Qx_Pool_Item(project, id) {}

Qx_Simple_Pool_Item::~Qx_Simple_Pool_Item() = default;

std::string_view Qx_Simple_Pool_Item::class_name() const {
    return type_name;
}

bool Qx_Simple_Pool_Item::is_a(std::string_view name) const {
    return name == type_name || Qx_Pool_Item::is_a(name);
}

// The base deletion runs first, so a failure returns with the users still linked.
Qx_Status Qx_Simple_Pool_Item::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx_Info_Component::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    // This list is a copy with its own references, so detach_from_user may change the ids while
    // the loop runs. Each user is marked so that its record is written again without the link.
    const std::unique_ptr<Qx_List> list = users();
    Qx_List_Iterator walk(*list);
    while (!walk.at_end()) {
        Qx_Component* user = walk.next_item();
        detach_from_user(user);
        project()->mark_modified(user);
    }
    return Qx_Status::no_error;
}

// The base's layout is named explicitly because the override below already counts this field. The
// offset is 284 in the short layout (288 less 4) and 489 in the long one (493 less 4).
std::size_t Qx_Simple_Pool_Item::user_count_offset() const {
    return Qx_Named_Component::fixed_part_layout().end;
}

// The base reads its own ids first and answers where they end, which is where the user ids start.
// Its negative answer is caught before the cast could turn it into a huge position.
long Qx_Simple_Pool_Item::read_variable_part(std::span<const std::uint8_t> record,
                                             std::size_t position) {
    const long at = Qx_Info_Component::read_variable_part(record, position);
    std::uint32_t users_stored = 0;
    if (at < 0 || !qx_record::get_u32(record, user_count_offset(), users_stored)) {
        return -1;
    }
    return qx_record::get_ids(record, static_cast<std::size_t>(at), users_stored, user_ids_);
}

std::size_t Qx_Simple_Pool_Item::write_variable_part(std::span<std::uint8_t> record,
                                                     std::size_t position) const {
    position = Qx_Info_Component::write_variable_part(record, position);
    return qx_record::put_ids(record, position, user_ids_);
}

std::size_t Qx_Simple_Pool_Item::variable_part_size() const {
    return Qx_Info_Component::variable_part_size() +
           qx_record::u32_size * static_cast<std::size_t>(user_ids_.used());
}

void Qx_Simple_Pool_Item::clear_relations() {
    Qx_Info_Component::clear_relations();
    user_ids_.clear();
}

struct Qx_Simple_Pool_Item::Fixed_Fields {
    using S = Qx_Simple_Pool_Item;
    static constexpr Qx_Record_Field short_table[] = {
        qx_record::count_of<S, &S::user_ids_>(short_fixed_size),
    };
    static_assert(qx_record::packed(short_table, short_fixed_size, short_items_fixed_size));

    static constexpr Qx_Record_Field long_table[] = {
        qx_record::count_of<S, &S::user_ids_>(long_fixed_size),
    };
    static_assert(qx_record::packed(long_table, long_fixed_size, long_items_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Simple_Pool_Item::short_fixed_part{
    &Qx_Named_Component::short_fixed_part, Fixed_Fields::short_table, short_items_fixed_size};
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Simple_Pool_Item::long_fixed_part{
    &Qx_Named_Component::long_fixed_part, Fixed_Fields::long_table, long_items_fixed_size};

const Qx_Record_Layout& Qx_Simple_Pool_Item::fixed_part_layout() const {
    return long_layout() ? long_fixed_part : short_fixed_part;
}

bool Qx_Simple_Pool_Item::is_used() const {
    return user_ids_.used() > 0;
}

// An id is kept once. With 7 and 9 stored, adding 9 finds index 1 and answers 2, leaving the array
// as it is.
int Qx_Simple_Pool_Item::add_user(std::uint32_t component_id) {
    const int at = user_ids_.index_of(component_id, true);
    if (at >= 0) {
        return at + 1;
    }
    return user_ids_.add(component_id);
}

void Qx_Simple_Pool_Item::remove_user(std::uint32_t component_id) {
    user_ids_.remove_value(component_id, true);
}

// An id that does not load is skipped, so the list can be shorter than user_ids_, and is_used can
// be true while this list is empty.
std::unique_ptr<Qx_List> Qx_Simple_Pool_Item::users() const {
    auto list = std::make_unique<Qx_List>(true);
    for (int i = 0; i < user_ids_.used(); ++i) {
        Qx_Ref<Qx_Component> user = project()->load_component(user_ids_[i]);
        if (user) {
            list->append(std::move(user));
        }
    }
    return list;
}

std::unique_ptr<W_TList<Qx_Message>> Qx_Simple_Pool_Item::usage_messages(bool spare) const {
    auto messages = std::make_unique<W_TList<Qx_Message>>(true);
    const std::unique_ptr<Qx_List> list = users();
    Qx_List_Iterator walk(*list);
    while (!walk.at_end()) {
        const Qx_Component* user = walk.next_item();
        const std::string text = res_std_string(attached_to_text_id) +
                                 (spare ? user->spare_text_and_name() : user->kind_and_name());
        // release hands the message over to the list, which was made as an owning one.
        messages->append(make_message(user->id(), text.c_str()).release());
    }
    return messages;
}

std::unique_ptr<W_TList<Qx_Message>> Qx_Simple_Pool_Item::attached_to_messages_short() const {
    return usage_messages(false);
}

std::unique_ptr<W_TList<Qx_Message>> Qx_Simple_Pool_Item::attached_to_messages() const {
    return usage_messages(true);
}
