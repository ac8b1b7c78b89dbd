/*
 * Keeps the ids of one kind of project item in a single ordered array and turns them into loaded
 * items on request. The shared code here walks ids_ and calls load_item, for which each concrete
 * pool picks the project call of its own kind. The array is also the pool's stored form, a count
 * in the fixed part with the ids behind it. create_item does not touch ids_ itself: the project
 * calls add_item when it registers a new item and remove_item when it deletes one.
 */
#include "model/Qx_Pool.h"

#include "model/Qx_Constraint.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Removal_Batch.h"
#include "model/Qx_Selection_Info.h"
#include "model/Qx_Source.h"
#include "model/Qx_Status.h"
#include "model/Qx_Unknown.h"

#include <new>

Qx_Pool::Qx_Pool(Qx_Project* project, std::uint32_t id) : Qx_Component(project, id) {}

Qx_Pool::~Qx_Pool() = default;

// type_name is resolved here to the base's own constant, so a derived pool that does not override
// this also answers "Qx_Pool"; class_name is what tells the pools apart.
std::string Qx_Pool::name_text() const {
    return std::string(type_name);
}

std::string Qx_Pool::kind_text() const {
    return "Pool";
}

std::string_view Qx_Pool::class_name() const {
    return type_name;
}

bool Qx_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx_Component::is_a(name);
}

Qx_Status Qx_Pool::delete_record(Database_Interface& /*store*/, int /*handle*/) {
    return Qx_Status::record_mismatch;
}

void Qx_Pool::clear_relations() {
    ids_.clear();
}

// A record too short for the count gives -1 before ids_ is touched. With a count of 3, the ids
// take 12 bytes from position on, and the answer is that of get_ids.
long Qx_Pool::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    std::uint32_t count = 0;
    if (!qx_record::get_u32(record, count_offset, count)) {
        return -1;
    }
    return qx_record::get_ids(record, position, count, ids_);
}

std::size_t Qx_Pool::write_variable_part(std::span<std::uint8_t> record,
                                         std::size_t position) const {
    return qx_record::put_ids(record, position, ids_);
}

// Covers the ids only. Three ids give 12 bytes, which with the fixed 67 make a record of 79.
std::size_t Qx_Pool::variable_part_size() const {
    return qx_record::u32_size * static_cast<std::size_t>(ids_.used());
}

struct Qx_Pool::Fixed_Fields {
    static constexpr Qx_Record_Field table[] = {
        qx_record::count_of<Qx_Pool, &Qx_Pool::ids_>(count_offset),
    };
    static_assert(qx_record::packed(table, common_part_size, pool_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx_Pool::fixed_part{&Qx_Component::fixed_part, Fixed_Fields::table,
                                                     pool_fixed_size};

const Qx_Record_Layout& Qx_Pool::fixed_part_layout() const {
    return fixed_part;
}

void Qx_Pool::add_item(const Qx_Component& item) {
    ids_.add(item.id());
}

// Without a project there is no batch to go through, so the id leaves the array at once; otherwise
// the batch is given the array and the id to take out.
void Qx_Pool::remove_item(const Qx_Component& item) {
    if (project() == nullptr) {
        ids_.remove_value(item.id(), true);
        return;
    }
    Qx_Removal_Batch::take_out(*project(), ids_, item.id());
}

// An id of 0 marks an empty slot and must not reach load_item, which would try to read a record
// under that number.
Qx_Ref<Qx_Pool_Item> Qx_Pool::load_item_at(int index) {
    const std::uint32_t id = ids_.item_at(index);
    return id == 0 ? nullptr : load_item(id);
}

Qx_Status Qx_Pool::delete_flagged_items() {
    Qx_Status status = Qx_Status::no_error;
    // The list is a snapshot with a reference to each item, so deletions may change ids_ during
    // the walk, and a deleted item stays alive until the list goes.
    const std::unique_ptr<Qx_TList<Qx_Pool_Item>> list = make_item_list(false, nullptr);
    Qx_List_Iterator walk(*list);
    while (!walk.at_end() && status == Qx_Status::no_error) {
        auto* item = static_cast<Qx_Pool_Item*>(walk.next_item());
        if (item->mark() != 0) {
            status = project()->delete_component(item);
        }
    }
    return status;
}

std::unique_ptr<Qx_TList<Qx_Pool_Item>> Qx_Pool::make_item_list(bool sorted, Qx_Compare compare) {
    auto list = std::make_unique<Qx_TList<Qx_Pool_Item>>(true);
    // Going from the last slot down and inserting each item at the front keeps pool order: slots
    // 2, 1, 0 end up as 0, 1, 2. An item that cannot be loaded is left out, so the list can be
    // shorter than used().
    for (int i = ids_.used() - 1; i >= 0; --i) {
        Qx_Ref<Qx_Pool_Item> item = load_item_at(i);
        if (item) {
            list->insert_at(std::move(item), 0);
        }
    }
    if (sorted && compare != nullptr) {
        list->sort(compare);
    } else if (sorted) {
        list->sort_by_name();
    }
    return list;
}

std::unique_ptr<W_TList<Qx_Name_XRef>> Qx_Pool::make_name_xref_list(bool sorted) {
    auto xrefs = std::make_unique<W_TList<Qx_Name_XRef>>(true);
    const std::unique_ptr<Qx_TList<Qx_Pool_Item>> items = make_item_list(sorted, nullptr);
    Qx_List_Iterator walk(*items);
    while (!walk.at_end()) {
        const Qx_Component* item = walk.next_item();
        // A failed allocation ends the walk, and the entries made so far are still answered.
        auto* xref = new (std::nothrow) Qx_Name_XRef;
        if (xref == nullptr) {
            break;
        }
        const std::string name = item->name_text();
        copy_string_bounded(xref->name, name.c_str(), Qx_Name_XRef::name_width);
        xref->id = item->id();
        xrefs->append(xref);
    }
    return xrefs;
}

Qx_Property_Pool::~Qx_Property_Pool() = default;

std::string_view Qx_Property_Pool::class_name() const {
    return type_name;
}

bool Qx_Property_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx_Pool::is_a(name);
}

// The project must be set: unlike remove_item, loading and creating have no path without one.
Qx_Ref<Qx_Pool_Item> Qx_Property_Pool::load_item(std::uint32_t id) {
    return project()->load_property(id);
}

Qx_Ref<Qx_Pool_Item> Qx_Property_Pool::create_item(const char* name) {
    return project()->create_property(name);
}

Qx_Constraint_Pool::~Qx_Constraint_Pool() = default;

std::string_view Qx_Constraint_Pool::class_name() const {
    return type_name;
}

bool Qx_Constraint_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx_Pool::is_a(name);
}

Qx_Ref<Qx_Pool_Item> Qx_Constraint_Pool::load_item(std::uint32_t id) {
    return project()->load_constraint(id);
}

Qx_Ref<Qx_Pool_Item> Qx_Constraint_Pool::create_item(const char* name) {
    return project()->create_constraint(name);
}

Qx_Source_Pool::~Qx_Source_Pool() = default;

std::string_view Qx_Source_Pool::class_name() const {
    return type_name;
}

bool Qx_Source_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx_Pool::is_a(name);
}

Qx_Ref<Qx_Pool_Item> Qx_Source_Pool::load_item(std::uint32_t id) {
    return project()->load_source(id);
}

Qx_Ref<Qx_Pool_Item> Qx_Source_Pool::create_item(const char* name) {
    return project()->create_source(name);
}

Qx_Note_Pool::~Qx_Note_Pool() = default;

std::string_view Qx_Note_Pool::class_name() const {
    return type_name;
}

bool Qx_Note_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx_Pool::is_a(name);
}

Qx_Ref<Qx_Pool_Item> Qx_Note_Pool::load_item(std::uint32_t id) {
    return project()->load_note(id);
}

Qx_Ref<Qx_Pool_Item> Qx_Note_Pool::create_item(const char* name) {
    return project()->create_note(name);
}

Qx_Unknown_Pool::~Qx_Unknown_Pool() = default;

std::string_view Qx_Unknown_Pool::class_name() const {
    return type_name;
}

bool Qx_Unknown_Pool::is_a(std::string_view name) const {
    return name == type_name || Qx_Pool::is_a(name);
}

Qx_Ref<Qx_Pool_Item> Qx_Unknown_Pool::load_item(std::uint32_t id) {
    return project()->load_unknown(id);
}

Qx_Ref<Qx_Pool_Item> Qx_Unknown_Pool::create_item(const char* name) {
    return project()->create_unknown(name);
}
