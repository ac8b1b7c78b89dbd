/*
 * Ties a component to its notes, sources, uses and description, and moves these and the name texts
 * to and from its stored record. Links to notes and sources are two-way: the component keeps the
 * item's id and the item keeps the component as a user, so both sides must change together. In the
 * record, a fixed part holds stamps, numbers and list counts, and the id lists follow in a
 * variable part whose lengths come from those counts. Named components add three texts, in one of
 * two layouts that the project chooses.
 */
#include "model/Qx_Info_Component.h"

#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_List.h"
#include "model/Qx_Note.h"
#include "model/Qx_Project.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Status.h"

#include <utility>

namespace {

// Each offset is the previous one plus the width of its field: 63 + 24 = 87, 87 + 24 = 111, then
// steps of 4 up to 127 + 4 = 131, where the name begins.
constexpr std::size_t created_offset = 63;
constexpr std::size_t modified_offset = 87;
constexpr std::size_t mark_offset = 111;
constexpr std::size_t description_offset = 115;
constexpr std::size_t note_count_offset = 119;
constexpr std::size_t source_count_offset = 123;
constexpr std::size_t use_count_offset = 127;

// The name starts at 131 in both layouts. Its width is 182 - 131 = 51 in the short one and 387 -
// 131 = 256 in the long one, which moves the label and creator back.
constexpr std::size_t name_offset = 131;
constexpr std::size_t short_label_offset = 182;
constexpr std::size_t short_creator_offset = 233;
constexpr std::size_t long_label_offset = 387;
constexpr std::size_t long_creator_offset = 438;

} // namespace

// A null text keeps the current name, while an empty one clears it.
void Qx_Name_Mixin::assign_name(const char* text) {
    if (text != nullptr) {
        name_ = text;
    }
}

void Qx_Name_Mixin::assign_label(const char* text) {
    if (text != nullptr) {
        label_ = text;
    }
}

void Qx_Name_Mixin::assign_creator(const char* text) {
    // Unlike the name and label, the creator also ignores an empty text, so only put_back_texts
    // can empty it.
    if (text != nullptr && *text != '\0') {
        creator_ = text;
    }
}

void Qx_Name_Mixin::put_back_texts(std::string name, std::string label, std::string creator) {
    name_ = std::move(name);
    label_ = std::move(label);
    creator_ = std::move(creator);
}

Qx_Info_Component::Qx_Info_Component(Qx_Project* project, std::uint32_t id)
    : Qx_Component(project, id), Qx_Property_Mixin(this) {}

Qx_Info_Component::~Qx_Info_Component() = default;

std::string_view Qx_Info_Component::class_name() const {
    return type_name;
}

bool Qx_Info_Component::is_a(std::string_view name) const {
    // The mixin is a second base outside the Qx_Component chain, so its name has to be checked
    // separately.
    return name == type_name || Qx_Component::is_a(name) || name == Qx_Property_Mixin::type_name;
}

// The result is untyped, so the caller must cast it to exactly the class it asked for. The mixin
// part lies at another address within the object and therefore answers for itself.
void* Qx_Info_Component::as_class(std::string_view name) {
    if (name == type_name) {
        return this;
    }
    return Qx_Property_Mixin::as_class(name);
}

Qx_Status Qx_Info_Component::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx_Component::delete_record(store, handle);
    // If the base fails to delete the record, the description and all links stay as they were.
    if (status != Qx_Status::no_error) {
        return status;
    }
    delete_glossary(description_id_);
    // Notes and sources can have other users, so they are only detached, whereas the description
    // is deleted with its component.
    detach_from_items(note_ids_);
    detach_from_items(source_ids_);
    delete_uses();
    return Qx_Status::no_error;
}

long Qx_Info_Component::read_variable_part(std::span<const std::uint8_t> record,
                                           std::size_t position) {
    std::uint32_t notes = 0;
    std::uint32_t sources = 0;
    std::uint32_t uses = 0;
    // The counts sit in the fixed part of the same record and must be known before the lists can
    // be read.
    if (!qx_record::get_u32(record, note_count_offset, notes) ||
        !qx_record::get_u32(record, source_count_offset, sources) ||
        !qx_record::get_u32(record, use_count_offset, uses)) {
        return -1;
    }
    // Each call returns the position after its list, or a negative value that skips the remaining
    // reads and is passed on. The order of notes, sources and uses must match write_variable_part.
    long at = qx_record::get_ids(record, position, notes, note_ids_);
    if (at >= 0) {
        at = qx_record::get_ids(record, static_cast<std::size_t>(at), sources, source_ids_);
    }
    if (at >= 0) {
        at = qx_record::get_ids(record, static_cast<std::size_t>(at), uses, use_ids());
    }
    return at;
}

std::size_t Qx_Info_Component::write_variable_part(std::span<std::uint8_t> record,
                                                   std::size_t position) const {
    position = qx_record::put_ids(record, position, note_ids_);
    position = qx_record::put_ids(record, position, source_ids_);
    return qx_record::put_ids(record, position, use_ids());
}

// Must cover exactly the three lists that write_variable_part puts out: 2 notes, 1 source and 3
// uses take six ids of u32_size each.
std::size_t Qx_Info_Component::variable_part_size() const {
    return qx_record::u32_size *
           static_cast<std::size_t>(note_ids_.used() + source_ids_.used() + use_ids().used());
}

// Empties this component's side only. The items still name it as a user, which is what
// detach_from_items takes care of.
void Qx_Info_Component::clear_relations() {
    note_ids_.clear();
    source_ids_.clear();
    use_ids().clear();
}

// Being nested, this type can name private members of the component in its table.
struct Qx_Info_Component::Fixed_Fields {
    using I = Qx_Info_Component;
    // The uses are reached through a call and not a data member, so the table needs a function it
    // can point to.
    static const Id_Array& uses(const I& component) { return component.use_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::stamp<I, &I::created, &I::set_created>(created_offset),
        qx_record::stamp<I, &I::modified_stamp, &I::set_modified_stamp>(modified_offset),
        qx_record::number<I, &I::mark_>(mark_offset),
        qx_record::number<I, &I::description_id_>(description_offset),
        qx_record::count_of<I, &I::note_ids_>(note_count_offset),
        qx_record::count_of<I, &I::source_ids_>(source_count_offset),
        qx_record::count_of<I, &uses>(use_count_offset),
    };
    // An offset or width that no longer fits between the two sizes stops the build instead of
    // shifting stored data.
    static_assert(qx_record::packed(table, common_part_size, info_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Info_Component::fixed_part{
    &Qx_Component::fixed_part, Fixed_Fields::table, info_fixed_size};

const Qx_Record_Layout& Qx_Info_Component::fixed_part_layout() const {
    return fixed_part;
}

Qx_Ref<Qx_Glossary> Qx_Info_Component::description() {
    return obtain_glossary(description_id_);
}

Qx_Ref<Qx_Glossary> Qx_Info_Component::find_description() const {
    return find_glossary(description_id_);
}

// Returns 0 when the item is newly attached, otherwise its position counted from 1, so that an
// item found at index 0 gives 1 and is not mistaken for a new one. ids must be one of this
// component's own lists.
int Qx_Info_Component::attach_item(Id_Array& ids, Qx_Simple_Pool_Item* item) {
    const int at = ids.index_of(item->id(), true);
    if (at >= 0) {
        return at + 1;
    }
    // Both ends of the link change within one edit scope, and both objects are reported to it.
    Qx_Edit_Scope edit(*project());
    ids.add(item->id());
    item->add_user(id());
    edit.touch(item);
    edit.touch(this);
    return 0;
}

int Qx_Info_Component::detach_item(Id_Array& ids, Qx_Simple_Pool_Item* item) {
    // An item that is not attached is left alone without opening an edit; the result is 0 in
    // either case.
    if (ids.index_of(item->id(), true) < 0) {
        return 0;
    }
    Qx_Edit_Scope edit(*project());
    ids.remove_value(item->id(), true);
    item->remove_user(id());
    edit.touch(item);
    edit.touch(this);
    return 0;
}

int Qx_Info_Component::add_note(Qx_Note* note) {
    return attach_item(note_ids_, note);
}
int Qx_Info_Component::remove_note(Qx_Note* note) {
    return detach_item(note_ids_, note);
}
int Qx_Info_Component::add_source(Qx_Source* source) {
    return attach_item(source_ids_, source);
}
int Qx_Info_Component::remove_source(Qx_Source* source) {
    return detach_item(source_ids_, source);
}

std::unique_ptr<Qx_TList<Qx_Note>> Qx_Info_Component::notes() const {
    auto list = std::make_unique<Qx_TList<Qx_Note>>(true);
    for (int i = 0; i < note_ids_.used(); ++i) {
        Qx_Ref<Qx_Note> note = project()->load_note(note_ids_[i]);
        // An id that does not load is skipped, so the list can be shorter than note_ids_ and its
        // positions need not match.
        if (note) {
            list->append(std::move(note));
        }
    }
    return list;
}

std::unique_ptr<Qx_TList<Qx_Source>> Qx_Info_Component::sources() const {
    auto list = std::make_unique<Qx_TList<Qx_Source>>(true);
    for (int i = 0; i < source_ids_.used(); ++i) {
        Qx_Ref<Qx_Source> source = project()->load_source(source_ids_[i]);
        if (source) {
            list->append(std::move(source));
        }
    }
    return list;
}

void Qx_Info_Component::merge_info_from(Qx_Info_Component& other) {
    // Merging a component into itself would have it read and extend the same lists.
    if (other.id() == id()) {
        return;
    }
    for (int i = 0; i < other.note_ids_.used(); ++i) {
        // The other's ids are looked up in this component's project, so both must belong to the
        // same one. An item already attached here is not added twice, as attach_item checks first.
        const Qx_Ref<Qx_Note> note = project()->load_note(other.note_ids_[i]);
        if (note) {
            add_note(note.get());
        }
    }
    for (int i = 0; i < other.source_ids_.used(); ++i) {
        const Qx_Ref<Qx_Source> source = project()->load_source(other.source_ids_[i]);
        if (source) {
            add_source(source.get());
        }
    }
    // Id 0 means the other has no description, and this component's text is then left as it is.
    if (other.description_id_ != 0) {
        const Qx_Ref<Qx_Glossary> own = description();
        const Qx_Ref<Qx_Glossary> theirs = project()->load_glossary(other.description_id_);
        if (own && theirs) {
            own->copy_text(*theirs);
        }
    }
    copy_uses_from(other);
}

void Qx_Info_Component::detach_from_items(Id_Array& ids) {
    Qx_Edit_Scope edit(*project());
    for (int i = 0; i < ids.used(); ++i) {
        // The ids stay in place during the walk and are cleared together at the end, since
        // removing them one by one would shift the positions. Ids that do not load are dropped as
        // well.
        const Qx_Ref<Qx_Simple_Pool_Item> item = project()->load_simple_pool_item(ids[i]);
        if (item) {
            item->remove_user(id());
            edit.touch(item.get());
        }
    }
    ids.clear();
}

Qx_Named_Component::Qx_Named_Component(Qx_Project* project, std::uint32_t id)
    : Qx_Info_Component(project, id) {}

Qx_Named_Component::~Qx_Named_Component() = default;

std::string Qx_Named_Component::name_text() const {
    return name();
}

std::string_view Qx_Named_Component::class_name() const {
    return type_name;
}

bool Qx_Named_Component::is_a(std::string_view name) const {
    return name == type_name || Qx_Info_Component::is_a(name);
}

// The project decides the layout, so all named components of one project share it, whatever the
// length of their own names.
bool Qx_Named_Component::long_layout() const {
    return project()->max_name_length() == Qx_Project::long_name_limit;
}

// The tables use the assign functions, not the set functions, so that filling in a component from
// its record does not mark it as modified.
struct Qx_Named_Component::Fixed_Fields {
    using N = Qx_Named_Component;
    using M = Qx_Name_Mixin;
    static constexpr std::size_t short_width = qx_record::short_text_width;

    static constexpr Qx_Record_Field short_table[] = {
        qx_record::text<N, &M::name, &M::assign_name>(name_offset, short_width),
        qx_record::text<N, &M::label, &M::assign_label>(short_label_offset, short_width),
        qx_record::text<N, &M::creator, &M::assign_creator>(short_creator_offset, short_width),
    };
    static_assert(qx_record::packed(short_table, info_fixed_size, short_fixed_size));

    // Only the name is widened; label and creator keep the short width.
    static constexpr Qx_Record_Field long_table[] = {
        qx_record::text<N, &M::name, &M::assign_name>(name_offset, qx_record::long_text_width),
        qx_record::text<N, &M::label, &M::assign_label>(long_label_offset, short_width),
        qx_record::text<N, &M::creator, &M::assign_creator>(long_creator_offset, short_width),
    };
    static_assert(qx_record::packed(long_table, info_fixed_size, long_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Named_Component::short_fixed_part{
    &Qx_Info_Component::fixed_part, Fixed_Fields::short_table, short_fixed_size};
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Named_Component::long_fixed_part{
    &Qx_Info_Component::fixed_part, Fixed_Fields::long_table, long_fixed_size};

const Qx_Record_Layout& Qx_Named_Component::fixed_part_layout() const {
    return long_layout() ? long_fixed_part : short_fixed_part;
}

void Qx_Named_Component::set_name(const char* text) {
    assign_name(text);
    project()->mark_modified(this);
}

void Qx_Named_Component::set_label(const char* text) {
    assign_label(text);
    project()->mark_modified(this);
}

void Qx_Named_Component::set_creator(const char* text) {
    assign_creator(text);
    project()->mark_modified(this);
}

// Does not mark the component as modified, unlike the single setters, so a caller that needs this
// must do it itself. Null texts leave their fields unchanged.
void Qx_Named_Component::set_texts(const char* name, const char* label, const char* creator) {
    assign_name(name);
    assign_label(label);
    assign_creator(creator);
}
