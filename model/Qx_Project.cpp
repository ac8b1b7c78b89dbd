/*
 * Keeps one project open on a database file, with a cache of components by id that are counted by
 * reference. A load answers the cached object or reads its record into a new one; a create lists
 * the new id, caches the object and leaves the writing for later. Giving back the last reference
 * writes a changed component and frees it. The five pools and three id lists, which say what
 * exists and of which kind, are owned outside the cache and written with the header at each save.
 * status_ carries the outcome from one step to the next.
 */
#include "model/Qx_Project.h"

#include "model/Qx_Constraint.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Hex_Record.h"
#include "model/Qx_List.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Status.h"
#include "model/Qx_Unknown.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr int project_props_capacity = 20;
constexpr int id_list_capacity = 250;

// A function-local static gives one slot for the whole process, so a check that is set once
// applies to all projects. Null means none is set.
Qx_Project::Close_Check& close_check_slot() {
    static Qx_Project::Close_Check check = nullptr;
    return check;
}

// Offsets of the header fields after the common part, for each layout.
struct Header_Layout {
    std::size_t name;
    std::size_t name_width;
    std::size_t second;
    std::size_t creator;
    std::size_t used_at;
    std::size_t created;
    std::size_t modified;
    std::size_t ids; // property, constraint, note, source, unknown pools, then "Glossies",
                     // "Prop_Uses", "Project_Props", description id, last id: u32 each
    std::size_t end;
};

// Each offset is the one before plus a width. Here the name takes 256 (63 to 319), three texts
// take 51 each (370, 421, 472), two stamps 24 each (496, 520) and ten ids 4 each, ending at 560.
// In the short layout the name also takes 51, which moves everything behind it down by 205, to an
// end of 355.
constexpr Header_Layout long_layout{63, 256, 319, 370, 421, 472, 496, 520, 560};
constexpr Header_Layout short_layout{63, 51, 114, 165, 216, 267, 291, 315, 355};
constexpr std::size_t header_id_count = 10;

// Only a failed allocation of the object itself turns into null; whatever its constructor throws
// still gets out.
template <class T> std::unique_ptr<T> make_nothrow(Qx_Project* project, std::uint32_t id) {
    return std::unique_ptr<T>(new (std::nothrow) T(project, id));
}

} // namespace

// A constructor cannot return a status, so the outcome goes to both out_status and status_, and
// the caller has to look at it before using the project. The pools and lists draw their ids here;
// reading a file's header replaces these with the stored ones.
Qx_Project::Qx_Project(std::unique_ptr<Database_Interface> store, Qx_Status& out_status)
    : Qx_Mixin(project_id), store_(std::move(store)) {
    stamp_both_now();
    property_pool_ = make_nothrow<Qx_Property_Pool>(this, next_id());
    constraint_pool_ = make_nothrow<Qx_Constraint_Pool>(this, next_id());
    source_pool_ = make_nothrow<Qx_Source_Pool>(this, next_id());
    note_pool_ = make_nothrow<Qx_Note_Pool>(this, next_id());
    unknown_pool_ = make_nothrow<Qx_Unknown_Pool>(this, next_id());
    project_properties_ =
        new_hex_record("Project_Props", project_props_capacity, project_props_capacity);
    property_uses_ = new_hex_record("Prop_Uses", id_list_capacity, id_list_capacity);
    glossaries_ = new_hex_record("Glossies", id_list_capacity, id_list_capacity);
    const bool made = store_ && property_pool_ && constraint_pool_ && source_pool_ && note_pool_ &&
                      unknown_pool_ && project_properties_ && property_uses_ && glossaries_;
    status_ = made ? open_working_database() : Qx_Status::out_of_memory;
    out_status = status_;
}

// No Qx_Ref to a component may outlive the project: the cached objects are deleted below whatever
// their counts. The check or the assertion reports such references first, while the objects still
// exist.
Qx_Project::~Qx_Project() {
    const std::vector<std::uint32_t> referenced = referenced_ids();
    if (!referenced.empty()) {
        if (const Close_Check check = close_check_slot()) {
            check(referenced);
        } else {
            assert(false && "a component is still referenced when its project closes");
        }
    }
    // Left in the cache without a holder are only components whose last write failed (and
    // those a faulty holder forgot).
    std::vector<Qx_Component*> unreferenced;
    // Gathered first and removed afterwards, since taking entries out of the table during the walk
    // could upset the iterator.
    Qx_Hash_Table_Iterator walk(cache_);
    while (Qx_Component* component = walk.next_item()) {
        unreferenced.push_back(component);
    }
    for (Qx_Component* component : unreferenced) {
        cache_.remove(component->id());
        delete component;
    }
    // The store goes first, so that the working file is not removed while the store may still have
    // it open.
    store_.reset();
    if (!working_file_name_.empty()) {
        remove_file(working_file_name_);
    }
}

void Qx_Project::set_close_check(Close_Check check) {
    close_check_slot() = check;
}

std::vector<std::uint32_t> Qx_Project::referenced_ids() const {
    std::vector<std::uint32_t> ids;
    Qx_Hash_Table_Iterator walk(cache_);
    while (const Qx_Component* component = walk.next_item()) {
        if (component->reference_count() >= 1) {
            ids.push_back(component->id());
        }
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// Takes no references, so a pointer from here is good only until its component is released for the
// last time.
std::vector<Qx_Component*> Qx_Project::cached_components() const {
    std::vector<Qx_Component*> components;
    Qx_Hash_Table_Iterator walk(cache_);
    while (Qx_Component* component = walk.next_item()) {
        components.push_back(component);
    }
    return components;
}

// Appends to out without clearing it. These eight are not kept in cache_, so cached_components
// does not answer them.
void Qx_Project::owned_components(std::vector<Qx_Component*>& out) const {
    out.insert(out.end(), {property_pool_.get(), constraint_pool_.get(), source_pool_.get(),
                           note_pool_.get(), unknown_pool_.get(), project_properties_.get(),
                           property_uses_.get(), glossaries_.get()});
}

// A snapshot for restore_own_fields. The last member is left empty here and is not read back
// there.
Qx_Project::Own_Fields Qx_Project::own_fields() const {
    return {name(), label(), creator(), used_at_, created(), modified_stamp(), description_id_, {}};
}

// modified_ is not set here, unlike in set_name and the other text setters; the caller has to see
// to it.
void Qx_Project::restore_own_fields(const Own_Fields& fields) {
    put_back_texts(fields.name, fields.label, fields.creator);
    used_at_ = fields.used_at;
    set_created(fields.created);
    set_modified_stamp(fields.modified);
    description_id_ = fields.description_id;
}

Qx_Status Qx_Project::open_working_database() {
    working_file_name_ = make_temp_file_name();
    if (working_file_name_.empty()) {
        return Qx_Status::disk_full;
    }
    return store_->open_file(working_file_name_, file_spec, file_handle_, db_mode_plain);
}

// --- loading

namespace {

// Hands a component just made and cached to an open build hold, which keeps it until it
// closes, and to an open edit scope, which keeps what an all-or-nothing edit makes.
void keep_made(Qx_Load_Hold* hold, Qx_Edit_Scope* edit, Qx_Component& component) {
    if (hold != nullptr) {
        hold->keep_made(component);
    }
    if (edit != nullptr) {
        edit->component_cached(component);
    }
}

} // namespace

// Null has two meanings, told apart by status_: with no_error the id is not cached and may be
// read; with record_mismatch it is cached but deleted or of another class, and must not be read
// again. load_typed relies on status_ being reset here.
Qx_Ref<Qx_Component> Qx_Project::find_cached_component(std::uint32_t id,
                                                       std::string_view class_name) {
    status_ = Qx_Status::no_error;
    Qx_Component* component = cache_.find(id);
    if (component == nullptr) {
        return nullptr;
    }
    if (!component->is_a(class_name) || component->is_deleted()) {
        status_ = Qx_Status::record_mismatch;
        return nullptr;
    }
    // The reference is added by hand and adopt takes it over, so the count goes up by one, not
    // two.
    component->add_reference();
    return Qx_Ref<Qx_Component>::adopt(component);
}

// A failed read destroys the component with its unique_ptr and leaves the cache as it was. On
// success the cache and the reference count take over ownership, and the hold and the edit scope
// are told only once the object can be found in the cache.
Qx_Ref<Qx_Component> Qx_Project::read_into_cache(std::unique_ptr<Qx_Component> component) {
    if (read_component(component.get()) != Qx_Status::no_error) {
        return nullptr;
    }
    Qx_Component* cached_component = component.release();
    cached_component->add_reference();
    cache_.insert(cached_component);
    if (load_hold_ != nullptr) {
        load_hold_->keep(*cached_component);
    }
    if (edit_scope_ != nullptr) {
        edit_scope_->component_cached(*cached_component);
    }
    return Qx_Ref<Qx_Component>::adopt(cached_component);
}

// Without deferral the component is written and then read back into the same object, so it enters
// the cache as its record has it. A failure at either step destroys it and answers null.
Qx_Ref<Qx_Component> Qx_Project::cache_new_component(std::unique_ptr<Qx_Component> component) {
    if (Qx_Load_Hold::defers_first_writes(*this)) {
        // Not written yet: cached as made, flagged modified, and written when the hold lets it
        // go (or never, when it is deleted meanwhile).
        Qx_Component* cached_component = component.release();
        cached_component->add_reference();
        cached_component->set_modified_flag(true);
        cache_.insert(cached_component);
        load_hold_->keep(*cached_component);
        if (edit_scope_ != nullptr) {
            edit_scope_->component_cached(*cached_component);
        }
        status_ = Qx_Status::no_error;
        return Qx_Ref<Qx_Component>::adopt(cached_component);
    }
    if (save_component(component.get()) != Qx_Status::no_error) {
        return nullptr;
    }
    return read_into_cache(std::move(component));
}

// A cached object is shared, not copied, so all holders of one id change the same object.
// Otherwise an object that knows only its project and id is made, then filled from its record.
template <class T> Qx_Ref<T> Qx_Project::load_typed(std::uint32_t id) {
    if (Qx_Ref<Qx_Component> cached_component = find_cached_component(id, T::type_name)) {
        return ref_cast<T>(std::move(cached_component));
    }
    if (status_ != Qx_Status::no_error) {
        return nullptr;
    }
    std::unique_ptr<T> fresh = make_nothrow<T>(this, id);
    if (!fresh) {
        status_ = Qx_Status::out_of_memory;
        return nullptr;
    }
    return ref_cast<T>(read_into_cache(std::move(fresh)));
}

Qx_Ref<Qx_Note> Qx_Project::load_note(std::uint32_t id) {
    return load_note_of_kind(id);
}
Qx_Ref<Qx_Note> Qx_Project::load_note_of_kind(std::uint32_t id) {
    return load_typed<Qx_Note>(id);
}
Qx_Ref<Qx_Property> Qx_Project::load_property(std::uint32_t id) {
    return load_typed<Qx_Property>(id);
}
Qx_Ref<Qx_Constraint> Qx_Project::load_constraint(std::uint32_t id) {
    return load_typed<Qx_Constraint>(id);
}
Qx_Ref<Qx_Source> Qx_Project::load_source(std::uint32_t id) {
    return load_typed<Qx_Source>(id);
}
Qx_Ref<Qx_Unknown> Qx_Project::load_unknown(std::uint32_t id) {
    return load_typed<Qx_Unknown>(id);
}
Qx_Ref<Qx_Property_Use> Qx_Project::load_property_use(std::uint32_t id) {
    return load_typed<Qx_Property_Use>(id);
}

// 0 is how an unset link such as description_id_ is kept. It answers null without touching
// status_.
Qx_Ref<Qx_Glossary> Qx_Project::load_glossary(std::uint32_t id) {
    return id == 0 ? nullptr : load_typed<Qx_Glossary>(id);
}

// An id does not say what kind it is, so the lists are asked in turn and the first one that has it
// picks the typed load. An id of 0, or one in no list, answers null and leaves status_ unchanged,
// so null alone does not mean a failed read.
Qx_Ref<Qx_Component> Qx_Project::load_component(std::uint32_t id) {
    if (id == 0) {
        return nullptr;
    }
    if (property_pool_->contains(id)) {
        return load_property(id);
    }
    if (constraint_pool_->contains(id)) {
        return load_constraint(id);
    }
    if (source_pool_->contains(id)) {
        return load_source(id);
    }
    if (note_pool_->contains(id)) {
        return load_note(id);
    }
    if (unknown_pool_->contains(id)) {
        return load_unknown(id);
    }
    if (property_uses_->contains(id)) {
        return load_property_use(id);
    }
    if (glossaries_->contains(id)) {
        return load_glossary(id);
    }
    return nullptr;
}

Qx_Ref<Qx_Simple_Pool_Item> Qx_Project::load_simple_pool_item(std::uint32_t id) {
    Qx_Ref<Qx_Component> component = load_component(id);
    if (!component || !component->is_a(Qx_Simple_Pool_Item::type_name)) {
        return nullptr;
    }
    return ref_cast<Qx_Simple_Pool_Item>(std::move(component));
}

Qx_Ref<Qx_Glossary> Qx_Project::load_description() {
    return load_glossary(description_id_);
}

// Creates only when no id is set. A description that is set but fails to load answers null, rather
// than being replaced by a new one.
Qx_Ref<Qx_Glossary> Qx_Project::get_or_create_description() {
    if (description_id_ != 0) {
        return load_glossary(description_id_);
    }
    Qx_Ref<Qx_Glossary> glossary = create_glossary();
    if (glossary) {
        description_id_ = glossary->id();
    }
    return glossary;
}

std::unique_ptr<Qx_TList<Qx_Property_Use>> Qx_Project::make_project_property_list() {
    auto list = std::make_unique<Qx_TList<Qx_Property_Use>>(true);
    const Id_Array& ids = project_properties_->ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Property_Use> use = load_property_use(ids[i]);
        if (use) {
            list->append(std::move(use));
        }
    }
    return list;
}

// Compares the whole name, case included, and answers the first match in list order. Each search
// goes through a newly loaded list of the project's uses.
Qx_Ref<Qx_Property_Use> Qx_Project::find_project_use(std::string_view name) {
    if (name.empty()) {
        return nullptr;
    }
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> uses = make_project_property_list();
    Qx_List_Iterator walk(*uses);
    while (!walk.at_end()) {
        const auto* use = static_cast<const Qx_Property_Use*>(walk.next_item());
        if (use->name() == name) {
            // The list's references end with this function, so the match is loaded again, from the
            // cache, to give the caller one of its own.
            return load_property_use(use->id());
        }
    }
    return nullptr;
}

Qx_Ref<Qx_Property_Use> Qx_Project::find_or_add_project_use(std::string_view name) {
    if (Qx_Ref<Qx_Property_Use> use = find_project_use(name)) {
        return use;
    }
    // create_property_use takes a C string, and a string_view need not end in a null character.
    const std::string text(name);
    return create_property_use(text.c_str());
}

// --- creating

template <class T> Qx_Ref<T> Qx_Project::create_item(const char* name, Qx_Pool& pool) {
    return ref_cast<T>(register_pool_item(make_nothrow<T>(this, next_id()), name, pool));
}

Qx_Ref<Qx_Property> Qx_Project::create_property(const char* name) {
    return create_item<Qx_Property>(name, *property_pool_);
}
Qx_Ref<Qx_Constraint> Qx_Project::create_constraint(const char* name) {
    return create_item<Qx_Constraint>(name, *constraint_pool_);
}
Qx_Ref<Qx_Source> Qx_Project::create_source(const char* name) {
    return create_item<Qx_Source>(name, *source_pool_);
}
Qx_Ref<Qx_Note> Qx_Project::create_note(const char* name) {
    return create_note_of_kind(name);
}
Qx_Ref<Qx_Note> Qx_Project::create_note_of_kind(const char* name) {
    return create_item<Qx_Note>(name, *note_pool_);
}
Qx_Ref<Qx_Unknown> Qx_Project::create_unknown(const char* name) {
    return create_item<Qx_Unknown>(name, *unknown_pool_);
}

// Nothing is written here: the item is listed, cached and flagged, and its first record is written
// when it is released or the project is saved. Until then the cached object is the only copy.
// modified_ is set even when memory runs out.
Qx_Ref<Qx_Pool_Item> Qx_Project::register_pool_item(std::unique_ptr<Qx_Pool_Item> item,
                                                    const char* name, Qx_Pool& pool) {
    modified_ = 1;
    if (!item) {
        status_ = Qx_Status::out_of_memory;
        return nullptr;
    }
    pool.add_item(*item);
    Qx_Pool_Item* cached_item = item.release();
    cached_item->add_reference();
    cache_.insert(cached_item);
    // set_initial_texts marks nothing, so the flag is set right after it; without the flag a
    // release would free the item unwritten while the pool still lists its id.
    cached_item->set_initial_texts(name);
    cached_item->set_modified_flag(true);
    if (load_hold_ != nullptr) {
        load_hold_->keep_made_item(*cached_item);
    }
    if (edit_scope_ != nullptr) {
        edit_scope_->component_cached(*cached_item);
    }
    return Qx_Ref<Qx_Pool_Item>::adopt(cached_item);
}

Qx_Ref<Qx_Property_Use> Qx_Project::cache_new_use(std::unique_ptr<Qx_Property_Use> use) {
    modified_ = 1;
    if (!use) {
        status_ = Qx_Status::out_of_memory;
        return nullptr;
    }
    property_uses_->ids().add(use->id());
    Qx_Property_Use* cached_use = use.release();
    cached_use->add_reference();
    cache_.insert(cached_use);
    keep_made(load_hold_, edit_scope_, *cached_use);
    return Qx_Ref<Qx_Property_Use>::adopt(cached_use);
}

Qx_Ref<Qx_Property_Use> Qx_Project::create_property_use(const char* name) {
    Qx_Ref<Qx_Property_Use> use = cache_new_use(make_nothrow<Qx_Property_Use>(this, next_id()));
    if (use) {
        // A use of the project itself is in two lists: property_uses_, by which load_component
        // finds it, and project_properties_, which make_project_property_list walks.
        project_properties_->ids().add(use->id());
        use->attach_to_project(name);
        use->set_modified_flag(true);
    }
    return use;
}

// The use is attached to mixin, so unlike create_property_use this leaves project_properties_
// alone, and find_project_use will not find it.
Qx_Ref<Qx_Property_Use> Qx_Project::create_property_use_for(Qx_Property_Mixin& mixin,
                                                            const char* name,
                                                            Qx_Property* property) {
    Qx_Ref<Qx_Property_Use> use = cache_new_use(make_nothrow<Qx_Property_Use>(this, next_id()));
    if (use) {
        use->attach(mixin, name, property);
        use->set_modified_flag(true);
    }
    return use;
}

// The glossary is linked to nothing yet: the caller has to keep its id, as
// get_or_create_description does in description_id_.
Qx_Ref<Qx_Glossary> Qx_Project::create_glossary() {
    modified_ = 1;
    std::unique_ptr<Qx_Glossary> glossary = make_nothrow<Qx_Glossary>(this, next_id());
    if (!glossary) {
        status_ = Qx_Status::out_of_memory;
        return nullptr;
    }
    glossaries_->ids().add(glossary->id());
    Qx_Glossary* cached_glossary = glossary.release();
    cached_glossary->add_reference();
    cached_glossary->set_modified_flag(true);
    cache_.insert(cached_glossary);
    keep_made(load_hold_, edit_scope_, *cached_glossary);
    return Qx_Ref<Qx_Glossary>::adopt(cached_glossary);
}

std::unique_ptr<Qx_Hex_Record> Qx_Project::new_hex_record(std::string_view name, int capacity,
                                                          int growth) {
    const std::uint32_t id = next_id();
    return std::unique_ptr<Qx_Hex_Record>(new (std::nothrow)
                                              Qx_Hex_Record(name, capacity, growth, this, id));
}

// --- giving back and changing

void Qx_Project::release_component(Qx_Component* component) {
    // drop_reference answers the count that is left. With two holders, the first release leaves 1
    // and returns here; the second leaves 0 and goes on.
    if (component == nullptr || component->drop_reference() >= 1) {
        return;
    }
    Qx_Component* cached_component = cache_.remove(component->id());
    if (cached_component == nullptr) {
        return;
    }
    if (cached_component != component) {
        cache_.insert(cached_component);
        return;
    }
    // A deleted component is freed without a write, even when flagged modified, as a write would
    // bring its record back.
    if (component->is_modified() && !component->is_deleted() &&
        save_component(component) != Qx_Status::no_error) {
        // Its changes are not in the file yet: it stays cached, unreferenced, so that the next
        // save_file writes it again or answers the failure.
        cache_.insert(component);
        return;
    }
    delete component;
}

void Qx_Ref_Release::release(Qx_Component& component) {
    component.project()->release_component(&component);
}

// The modified flag is cleared only after a successful write, so a component that failed is tried
// again by the next save. record_too_large also sets text_only_, which a later success does not
// clear here. status_ takes the outcome either way, success included.
Qx_Status Qx_Project::save_component(Qx_Component* component) {
    // As for a read, the buffer is lent to the save and taken back: a read into an empty
    // project saves every component it made one after the other, each in the last one's
    // storage.
    std::vector<std::uint8_t> buffer = std::move(save_buffer_);
    const Qx_Status status = component->save_record(*store_, file_handle_, buffer);
    save_buffer_ = std::move(buffer);
    if (edit_scope_ != nullptr) {
        edit_scope_->record_written(*component, status);
    }
    if (status == Qx_Status::no_error) {
        component->set_modified_flag(false);
    } else if (status == Qx_Status::record_too_large) {
        text_only_ = 1;
    }
    status_ = status;
    return status;
}

// status_ changes only on failure, so a success leaves an earlier status in place. A typed load
// still starts from no_error, because find_cached_component has reset it.
Qx_Status Qx_Project::read_component(Qx_Component* component) {
    // The buffer is lent to the read and taken back, so that a read started inside it would
    // only make a buffer of its own.
    std::vector<std::uint8_t> buffer = std::move(record_buffer_);
    const Qx_Status status = component->load_record(*store_, file_handle_, buffer);
    record_buffer_ = std::move(buffer);
    if (status != Qx_Status::no_error) {
        status_ = status;
        if (edit_scope_ != nullptr) {
            edit_scope_->read_answered(status);
        }
    }
    return status;
}

// On success record points into record_buffer_, so it is good only until the next read through the
// project reuses that buffer. On failure it is left as it was. An id of 0 and an empty record both
// answer record_mismatch.
Qx_Status Qx_Project::read_record_of(std::uint32_t id, std::string_view class_name,
                                     std::span<const std::uint8_t>& record) {
    Qx_Status status = Qx_Status::record_mismatch;
    if (id != 0) {
        status = store_->read_record_into(file_handle_, id, record_buffer_);
        if (status != Qx_Status::no_error && edit_scope_ != nullptr) {
            edit_scope_->read_answered(status);
        }
    }
    if (status == Qx_Status::no_error) {
        status = record_buffer_.empty()
                     ? Qx_Status::record_mismatch
                     : Qx_Component::check_header(record_buffer_, class_name, *this);
    }
    if (status != Qx_Status::no_error) {
        status_ = status;
        return status;
    }
    record = record_buffer_;
    return status;
}

namespace {

// Which of the project's generic id lists can hold a component: the property-use list holds
// only property uses and the glossary list only glossaries, neither of which a pool holds; every
// other kind can only be in a pool. Deleting a component then searches only the lists that can
// hold it (the glossary list of a model with simulation data runs to thousands of ids).
class Generic_List_Kind : public Qx_Component_Visitor {
public:
    enum class Kind { pool_item_or_other, property_use, glossary };

    // accept calls back the visit for the component's real class. Only the two overridden below
    // change kind_, so any other class keeps its starting value.
    static Kind of(Qx_Component& component) {
        Generic_List_Kind visitor;
        component.accept(visitor);
        return visitor.kind_;
    }

    void visit(Qx_Property_Use&) override { kind_ = Kind::property_use; }
    void visit(Qx_Glossary&) override { kind_ = Kind::glossary; }

private:
    using Qx_Component_Visitor::visit;
    Kind kind_ = Kind::pool_item_or_other;
};

} // namespace

// A deletion removes the record and the listed id, not the object, which stays in memory, flagged
// deleted, until its last reference is given back. For an object already deleted, status_ is
// answered as it stands. modified_ is set even if the deletion fails.
Qx_Status Qx_Project::delete_component(Qx_Component* component) {
    if (component->is_deleted()) {
        return status_;
    }
    const Qx_Status status = component->delete_record(*store_, file_handle_);
    if (edit_scope_ != nullptr) {
        edit_scope_->delete_answered(*component, status);
    }
    if (status == Qx_Status::no_error) {
        // From here on find_cached_component refuses the id and the saves skip the object, so its
        // record is not written again.
        component->set_deleted_flag();
        const std::uint32_t id = component->id();
        switch (Generic_List_Kind::of(*component)) {
        case Generic_List_Kind::Kind::property_use:
            property_uses_->ids().remove_value(id, true);
            break;
        case Generic_List_Kind::Kind::glossary:
            glossaries_->ids().remove_value(id, true);
            break;
        case Generic_List_Kind::Kind::pool_item_or_other:
            for (Qx_Pool* pool : std::array<Qx_Pool*, 5>{property_pool_.get(),
                                                         constraint_pool_.get(), source_pool_.get(),
                                                         note_pool_.get(), unknown_pool_.get()}) {
                if (pool->contains(id)) {
                    pool->remove_item(*component);
                    break;
                }
            }
            break;
        }
    }
    modified_ = 1;
    status_ = status;
    return status;
}

Qx_Status Qx_Project::delete_flagged_pool_items() {
    modified_ = 1;
    for (Qx_Pool* pool :
         {static_cast<Qx_Pool*>(property_pool_.get()),
          static_cast<Qx_Pool*>(constraint_pool_.get()), static_cast<Qx_Pool*>(source_pool_.get()),
          static_cast<Qx_Pool*>(note_pool_.get()), static_cast<Qx_Pool*>(unknown_pool_.get())}) {
        (void)delete_flagged_items(*pool); // each pool's status in turn: the last is answered
    }
    return status_;
}

Qx_Status Qx_Project::delete_flagged_items(Qx_Pool& pool) {
    modified_ = 1;
    status_ = pool.delete_flagged_items();
    return status_;
}

std::string_view Qx_Project::class_name() const {
    return type_name;
}

bool Qx_Project::is_a(std::string_view name) const {
    return name == type_name;
}

// --- texts

void Qx_Project::set_name(const char* text) {
    assign_name(text);
    modified_ = 1;
}

void Qx_Project::set_second_text(const char* text) {
    assign_label(text);
    modified_ = 1;
}

void Qx_Project::set_creator(const char* text) {
    assign_creator(text);
    modified_ = 1;
}

// Null leaves the text and modified_ as they are, while an empty text is stored and counts as a
// change.
void Qx_Project::set_used_at(const char* text) {
    if (text == nullptr) {
        return;
    }
    used_at_ = text;
    modified_ = 1;
}

int Qx_Project::cached_count() const {
    int count = 0;
    Qx_Hash_Table_Iterator walk(cache_);
    while (walk.next_item() != nullptr) {
        ++count;
    }
    return count;
}

// --- files

Qx_Status Qx_Project::open_file(std::string_view path) {
    // Tested before the working database is closed, so refusing such a file leaves the open
    // database as it was.
    if (file_size(path) < 1) {
        status_ = Qx_Status::not_project_file;
        return Qx_Status::not_project_file;
    }
    close_working_database();
    Qx_Status status = open_database_file(path);
    if (status == Qx_Status::no_error) {
        Qx_Status code = Qx_Status::no_error;
        int length = 0;
        const std::vector<std::uint8_t> header =
            store_->read_record(file_handle_, project_id, code, length);
        // A file without a readable header is not a project file: going on would open it as
        // an empty project that a later save writes into.
        status = (code != Qx_Status::no_error || header.empty()) ? Qx_Status::not_project_file
                                                                 : check_header(header);
    }
    if (status != Qx_Status::no_error && file_handle_ != 0) {
        (void)store_->close_file(file_handle_); // the open's failure is answered
        file_handle_ = 0;
    }
    // After a failure the project gets a new working database, so that later writes have a file to
    // go to.
    if (status != Qx_Status::no_error) {
        (void)open_working_database(); // the open's failure is answered
    }
    status_ = status;
    return status;
}

// Goes step by step: a wrong or unreadable class name means not_project_file, a version other than
// the project's own means wrong_version, and only then are the fields read.
Qx_Status Qx_Project::check_header(std::span<const std::uint8_t> header) {
    std::string stored_name;
    std::uint32_t major = 0;
    std::uint32_t minor = 0;
    if (!qx_record::get_text(header, Qx_Component::class_name_offset, qx_record::short_text_width,
                             stored_name) ||
        stored_name != class_name() ||
        !qx_record::get_u32(header, Qx_Component::major_offset, major) ||
        !qx_record::get_u32(header, Qx_Component::minor_offset, minor)) {
        status_ = Qx_Status::not_project_file;
        return status_;
    }
    if (major != static_cast<std::uint32_t>(major_version()) ||
        minor != static_cast<std::uint32_t>(minor_version())) {
        status_ = Qx_Status::wrong_version;
        return status_;
    }
    // The layout follows the name limit the project already has; nothing in the header is looked
    // at to choose it.
    status_ =
        max_name_length_ == long_name_limit ? read_header_long(header) : read_header_short(header);
    return status_;
}

Qx_Status Qx_Project::read_header_long(std::span<const std::uint8_t> header) {
    return read_header_fields(header, true);
}

Qx_Status Qx_Project::read_header_short(std::span<const std::uint8_t> header) {
    return read_header_fields(header, false);
}

// The fields are read into locals first, so a header that is cut short or holds an id out of range
// leaves the project's own values untouched. Only then are they taken over and the pools and lists
// read, so a failure in those comes after the takeover.
Qx_Status Qx_Project::read_header_fields(std::span<const std::uint8_t> header, bool long_names) {
    const Header_Layout& at = long_names ? long_layout : short_layout;
    std::string name;
    std::string second;
    std::string creator_text;
    std::string used_at;
    Qx_Time_Stamp created_stamp;
    Qx_Time_Stamp modified;
    std::array<std::uint32_t, header_id_count> ids{};
    bool ok = qx_record::get_text(header, at.name, at.name_width, name) &&
              qx_record::get_text(header, at.second, qx_record::short_text_width, second) &&
              qx_record::get_text(header, at.creator, qx_record::short_text_width, creator_text) &&
              qx_record::get_text(header, at.used_at, qx_record::short_text_width, used_at) &&
              qx_record::get_stamp(header, at.created, created_stamp) &&
              qx_record::get_stamp(header, at.modified, modified);
    for (std::size_t i = 0; ok && i < ids.size(); ++i) {
        ok = qx_record::get_u32(header, at.ids + i * qx_record::u32_size, ids[i]);
    }
    // Every id of the file came from the stored counter; one above it would be handed out
    // again to a new component.
    const std::uint32_t stored_last_id = ids[header_id_count - 1];
    // With a stored last id of 40, a pool id of 41 gives record_mismatch. An id equal to the last
    // one passes, and so does 0.
    for (std::size_t i = 0; ok && i + 1 < ids.size(); ++i) {
        ok = ids[i] <= stored_last_id;
    }
    if (!ok) {
        return Qx_Status::record_mismatch;
    }
    assign_name(name.c_str());
    assign_label(second.c_str());
    assign_creator(creator_text.c_str());
    used_at_ = used_at;
    set_created(created_stamp);
    set_modified_stamp(modified);
    // These ids must be in place before read_pools, as each pool's record is found by its id. In
    // the header the note pool comes before the source pool, the reverse of the order in which the
    // pools are made and read.
    property_pool_->set_id(ids[0]);
    constraint_pool_->set_id(ids[1]);
    note_pool_->set_id(ids[2]);
    source_pool_->set_id(ids[3]);
    unknown_pool_->set_id(ids[4]);
    glossaries_->set_id(ids[5]);
    property_uses_->set_id(ids[6]);
    project_properties_->set_id(ids[7]);
    description_id_ = ids[8];
    last_id_ = stored_last_id;
    expect_ids_through(last_id_);
    Qx_Status status = read_pools();
    if (status == Qx_Status::no_error) {
        status = read_hex_records();
    }
    modified_ = 0;
    return status;
}

Qx_Status Qx_Project::read_pools() {
    for (Qx_Component* pool :
         std::array<Qx_Component*, 5>{property_pool_.get(), constraint_pool_.get(),
                                      source_pool_.get(), note_pool_.get(), unknown_pool_.get()}) {
        const Qx_Status status = read_component(pool);
        if (status != Qx_Status::no_error) {
            return status;
        }
    }
    return Qx_Status::no_error;
}

Qx_Status Qx_Project::read_hex_records() {
    for (Qx_Component* list : std::array<Qx_Component*, 3>{
             property_uses_.get(), project_properties_.get(), glossaries_.get()}) {
        const Qx_Status status = read_component(list);
        if (status != Qx_Status::no_error) {
            return status;
        }
    }
    return Qx_Status::no_error;
}

// The order matters: changed components first, then the header, pools and lists that name them,
// and last the file at path. A failed step skips the later writes, so the lists are not written
// when a component could not be, and modified_ stays set.
Qx_Status Qx_Project::save_file(std::string_view path, bool make_backup) {
    Qx_Status status = save_modified_components();
    // Stamped before the header is written, so that the file carries the time of this save.
    stamp_modified_now();
    if (status == Qx_Status::no_error) {
        status = write_project_records();
    }
    if (status == Qx_Status::no_error) {
        status = save_database_file(path, make_backup);
    }
    if (status == Qx_Status::no_error) {
        modified_ = 0;
    }
    status_ = status;
    return status;
}

Qx_Status Qx_Project::write_project_records() {
    Qx_Status status = write_header_record();
    if (status == Qx_Status::no_error) {
        status = save_pools();
    }
    if (status == Qx_Status::no_error) {
        status = save_hex_records();
    }
    return status;
}

// Makes the same record writes as save_file, but sets no new time stamp and writes no file at a
// path. modified_ is left as it is, so the project still counts as unsaved.
Qx_Status Qx_Project::keep_work() {
    Qx_Status status = save_modified_components();
    if (status == Qx_Status::no_error) {
        status = write_project_records();
    }
    return status == Qx_Status::no_error ? store_->keep_changes(file_handle_) : status;
}

// One failure does not stop the others from being written. If the second and fourth components
// fail, the second's status is answered, and both stay cached and flagged for the next save.
Qx_Status Qx_Project::save_modified_components() {
    Qx_Status first_failure = Qx_Status::no_error;
    std::vector<Qx_Component*> written_unreferenced;
    Qx_Hash_Table_Iterator walk(cache_);
    while (Qx_Component* component = walk.next_item()) {
        if (!component->is_modified() || component->is_deleted()) {
            continue;
        }
        const Qx_Status status = save_component(component);
        if (first_failure == Qx_Status::no_error) {
            first_failure = status;
        }
        // With no holder left, such a component was cached only because its changes were still
        // unwritten. Once written it can go, but only after the walk, as a removal could upset the
        // iterator.
        if (status == Qx_Status::no_error && component->reference_count() < 1) {
            written_unreferenced.push_back(component);
        }
    }
    for (Qx_Component* component : written_unreferenced) {
        cache_.remove(component->id());
        delete component;
    }
    return first_failure;
}

// The record may be longer than the fields written into it; the buffer starts as zeros, so the
// rest is stored as 0. It must not be shorter than the header of the layout in use. Running out of
// memory is turned into a status.
Qx_Status Qx_Project::write_header_record() {
    const std::size_t size = header_record_size();
    const bool long_names = max_name_length_ == long_name_limit;
    assert(size >= (long_names ? long_header_size : short_header_size));
    std::vector<std::uint8_t> buffer;
    try {
        buffer.assign(size, 0);
    } catch (const std::bad_alloc&) {
        status_ = Qx_Status::out_of_memory;
        return status_;
    }
    if (long_names) {
        write_header_long(buffer);
    } else {
        write_header_short(buffer);
    }
    status_ = store_->write_record(file_handle_, buffer, project_id);
    return status_;
}

void Qx_Project::write_header_long(std::span<std::uint8_t> header) const {
    write_header_fields(header, true);
}

void Qx_Project::write_header_short(std::span<std::uint8_t> header) const {
    write_header_fields(header, false);
}

void Qx_Project::write_header_fields(std::span<std::uint8_t> header, bool long_names) const {
    const Header_Layout& at = long_names ? long_layout : short_layout;
    qx_record::put_u32(header, 0, project_id);
    qx_record::put_text(header, Qx_Component::class_name_offset, qx_record::short_text_width,
                        class_name());
    qx_record::put_u32(header, Qx_Component::major_offset, 0);
    qx_record::put_u32(header, Qx_Component::minor_offset, 0);
    qx_record::put_text(header, at.name, at.name_width, name());
    qx_record::put_text(header, at.second, qx_record::short_text_width, label());
    qx_record::put_text(header, at.creator, qx_record::short_text_width, creator());
    qx_record::put_text(header, at.used_at, qx_record::short_text_width, used_at_);
    qx_record::put_stamp(header, at.created, created());
    qx_record::put_stamp(header, at.modified, modified_stamp());
    // The index is the place in the stored header and must match read_header_fields. With note and
    // source swapped here, each of the two pools would be given the other's id on the next open.
    const std::array<std::uint32_t, header_id_count> ids{
        property_pool_->id(), constraint_pool_->id(),
        note_pool_->id(),     source_pool_->id(),
        unknown_pool_->id(),  glossaries_->id(),
        property_uses_->id(), project_properties_->id(),
        description_id_,      last_id_};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        qx_record::put_u32(header, at.ids + i * qx_record::u32_size, ids[i]);
    }
}

// The pools are written whatever their modified flags say, since add_item changes ids_ without
// setting one.
Qx_Status Qx_Project::save_pools() {
    for (Qx_Component* pool :
         std::array<Qx_Component*, 5>{property_pool_.get(), constraint_pool_.get(),
                                      source_pool_.get(), note_pool_.get(), unknown_pool_.get()}) {
        const Qx_Status status = save_component(pool);
        if (status != Qx_Status::no_error) {
            return status;
        }
    }
    return Qx_Status::no_error;
}

Qx_Status Qx_Project::save_hex_records() {
    for (Qx_Component* list : std::array<Qx_Component*, 3>{
             project_properties_.get(), property_uses_.get(), glossaries_.get()}) {
        const Qx_Status status = save_component(list);
        if (status != Qx_Status::no_error) {
            return status;
        }
    }
    return Qx_Status::no_error;
}

void Qx_Project::close_working_database() {
    // 0 means no file is open. The file is closed before it is removed, and clearing the name
    // keeps the destructor from removing it a second time.
    if (file_handle_ != 0) {
        (void)store_->close_file(file_handle_); // the working copy is removed next
        file_handle_ = 0;
    }
    if (!working_file_name_.empty()) {
        remove_file(working_file_name_);
        working_file_name_.clear();
    }
}
