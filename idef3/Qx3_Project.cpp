/*
 * Keeps the project's four pools and ten id tables and creates, loads, lists, deletes and stores
 * the components they name. An index gives for an id the set of containers that list it, one bit
 * per container, and load_component uses it to choose the typed loader. Typed loaders go through
 * the component cache before they read a record. Creation adds to a container and the index
 * together, and deletion takes out of both. Reading a header sets the container ids, lets the base
 * read the containers, then builds the index anew.
 */
#include "idef3/Qx3_Project.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Defaults.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Record_Fields.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Removal_Batch.h"
#include "model/Qx_Simulation_Defaults.h"
#include "model/Qx_Status.h"

#include <bit>
#include <new>
#include <unordered_set>

namespace {

// Name and sizing handed to new_hex_record for one table.
struct Table_Spec {
    const char* name;
    int capacity;
    int growth;
};

// In the order of Qx3_Table: the order they are made and searched.
constexpr std::array<Table_Spec, Qx3_Project::table_count> table_specs{{
    {"OSTNs", 30, 30},
    {"PFlows", 30, 30},
    {"Referents", 100, 150},
    {"UOB Uses", 250, 250},
    {"Junctions", 250, 250},
    {"State Uses", 150, 250},
    {"Trans-Arcs", 150, 150},
    {"PF-Links", 250, 250},
    {"Elabs", 200, 200},
    {"Obj-Uses", 200, 200},
}};

// The header stores the tables in another order than they are made.
constexpr std::array<Qx3_Table, Qx3_Project::table_count> header_table_order{
    Qx3_Table::uob_uses,   Qx3_Table::pflows,   Qx3_Table::referents,  Qx3_Table::ostns,
    Qx3_Table::trans_arcs, Qx3_Table::pf_links, Qx3_Table::state_uses, Qx3_Table::junctions,
    Qx3_Table::elabs,      Qx3_Table::obj_uses};

// The header's u32 fields join without gaps: last id at 351, four pool ids from 355, ten table ids
// from 371 (355 + 16), six counters from 411 (371 + 40) up to 435.
constexpr std::size_t pool_ids_offset = 355;
constexpr std::size_t table_ids_offset = 371;
constexpr std::size_t counters_offset = 411;
constexpr std::size_t last_id_offset = 351;
constexpr int counter_count = 6;

// A pool's number is at once its bit in the index, its argument for pool_at and its place in the
// header, so these may not be renumbered singly.
constexpr int uob_pool_bit = 0;
constexpr int object_pool_bit = 1;
constexpr int state_pool_bit = 2;
constexpr int fact_pool_bit = 3;

// Tables take the bits after the pools: ostns, the first table, is 4 and pflows is 5.
constexpr int bit_of(Qx3_Table table) {
    return Qx3_Project::pool_count + static_cast<int>(table);
}

// Gives null when there is no memory for the object itself, which callers turn into out_of_memory
// instead of an exception.
template <class T> std::unique_ptr<T> make_nothrow(Qx_Project* project, std::uint32_t id) {
    return std::unique_ptr<T>(new (std::nothrow) T(project, id));
}

} // namespace

// An unchecked cast: the mixin may only be used by components whose project is a Qx3_Project.
Qx3_Project* Qx3_Comp_Mixin::project() const {
    return static_cast<Qx3_Project*>(owner_->project());
}

// Makes every container empty with a fresh id. When a file is read later, read_header_short
// replaces these ids by the stored ones.
Qx3_Project::Qx3_Project(std::unique_ptr<Database_Interface> store, Qx_Status& out_status)
    : Qx_Project(std::move(store), out_status) {
    set_max_name_length(short_name_limit);
    uob_pool_ = make_nothrow<Qx3_UOB_Pool>(this, next_id());
    object_pool_ = make_nothrow<Qx3_Object_Pool>(this, next_id());
    state_pool_ = make_nothrow<Qx3_Obj_State_Pool>(this, next_id());
    fact_pool_ = make_nothrow<Qx3_Fact_Pool>(this, next_id());
    bool made = uob_pool_ && object_pool_ && state_pool_ && fact_pool_;
    for (std::size_t i = 0; i < tables_.size(); ++i) {
        tables_[i] =
            new_hex_record(table_specs[i].name, table_specs[i].capacity, table_specs[i].growth);
        made = made && tables_[i] != nullptr;
    }
    // An error from the base constructor is kept; a lack of memory is reported only if none came
    // before it.
    if (out_status == Qx_Status::no_error && !made) {
        out_status = Qx_Status::out_of_memory;
        set_status(out_status);
    }
}

Qx3_Project::~Qx3_Project() = default;

bool Qx3_Project::is_a(std::string_view name) const {
    return name == type_name || Qx_Project::is_a(name);
}

// --- containers and the index

Qx_Pool& Qx3_Project::pool_at(int k) const {
    // The default branch answers for 3, the fact pool, and would do so for a number out of range
    // too; callers keep k below pool_count.
    switch (k) {
    case uob_pool_bit:
        return *uob_pool_;
    case object_pool_bit:
        return *object_pool_;
    case state_pool_bit:
        return *state_pool_;
    default:
        return *fact_pool_;
    }
}

// Adds bits to what is there, since an id may be listed in more than one container: 0b10 joined
// with 0b10000 gives 0b10010.
void Qx3_Project::add_to_index(std::uint32_t id, std::uint16_t bits) {
    index_.set(id, static_cast<std::uint16_t>(index_.get(id) | bits));
}

// For a table both the id list and the bit are set. For a pool just the bit is set, and the pool's
// own list is left to others.
void Qx3_Project::list_in(int container, std::uint32_t id) {
    if (container >= pool_count) {
        tables_[static_cast<std::size_t>(container - pool_count)]->ids().add(id);
    }
    add_to_index(id, static_cast<std::uint16_t>(1U << container));
}

// An id without an index entry is taken as listed nowhere, and its table is not searched. For a
// pool number only the bit is cleared; delete_component removes the item from the pool itself.
void Qx3_Project::unlist(int container, std::uint32_t id) {
    const std::uint16_t entry = index_.get(id);
    if (entry == 0) {
        return;
    }
    if (container >= pool_count) {
        Qx_Removal_Batch::take_out(
            *this, tables_[static_cast<std::size_t>(container - pool_count)]->ids(), id);
    }
    // generic_bit has a meaning only beside a container bit. If it is all that remains, the entry
    // becomes 0, and load_component then goes to the generic containers anyway.
    const auto left = static_cast<std::uint16_t>(entry & ~(1U << container));
    index_.set(id, (left & ~generic_bit) == 0 ? std::uint16_t{0} : left);
}

// The lowest bit wins, so pools come before tables and tables follow Qx3_Table. Hits of 0b100100
// give 2, the state pool. generic_bit is masked out because it stands for no container number; -1
// means no hit.
int Qx3_Project::first_container(std::uint32_t id, std::uint16_t mask) const {
    const unsigned hits = index_.get(id) & mask & ~generic_bit;
    return hits == 0 ? -1 : std::countr_zero(hits);
}

// Asks the containers themselves, because generic_bit is set at a rebuild and can be out of date.
// The eight containers must be the same as those collected in rebuild_index.
bool Qx3_Project::generic_lists(std::uint32_t id) const {
    return property_pool().contains(id) || constraint_pool().contains(id) ||
           source_pool().contains(id) || note_pool().contains(id) || unknown_pool().contains(id) ||
           property_uses_record().contains(id) || glossaries_record().contains(id) ||
           project_properties_record().contains(id);
}

// Must run whenever container lists were replaced as a whole. An id found only in generic
// containers gets no entry; one found in both kinds gets generic_bit beside its container bits.
void Qx3_Project::rebuild_index() {
    index_.clear();
    // A set made once spares a search through eight containers for each id below.
    std::unordered_set<std::uint32_t> generic;
    auto collect = [&generic](const Id_Array& ids) {
        for (int i = 0; i < ids.used(); ++i) {
            generic.insert(ids[i]);
        }
    };
    collect(property_pool().ids());
    collect(constraint_pool().ids());
    collect(source_pool().ids());
    collect(note_pool().ids());
    collect(unknown_pool().ids());
    collect(property_uses_record().ids());
    collect(glossaries_record().ids());
    collect(project_properties_record().ids());
    // k runs over the bit numbers, so k - pool_count is the place in tables_ once the pools are
    // done.
    for (int k = 0; k < container_count; ++k) {
        const Id_Array& ids = k < pool_count
                                  ? pool_at(k).ids()
                                  : tables_[static_cast<std::size_t>(k - pool_count)]->ids();
        for (int i = 0; i < ids.used(); ++i) {
            const std::uint32_t id = ids[i];
            // Id 0 means no component, as in load_component, and must not get an entry.
            if (id == 0) {
                continue;
            }
            auto bits = static_cast<std::uint16_t>(1U << k);
            if (generic.count(id) != 0) {
                bits = static_cast<std::uint16_t>(bits | generic_bit);
            }
            add_to_index(id, bits);
        }
    }
}

// --- loading

template <class T> Qx_Ref<T> Qx3_Project::load_typed(std::uint32_t id) {
    // The cache is asked before the status, so a cached component is still answered while the
    // project is in error.
    if (Qx_Ref<Qx_Component> cached_component = find_cached_component(id, T::type_name)) {
        return ref_cast<T>(std::move(cached_component));
    }
    // With an error standing, no record is read, which also keeps that error from being
    // overwritten here.
    if (status() != Qx_Status::no_error) {
        return nullptr;
    }
    // The object starts with nothing but its id; read_into_cache takes it over and fills it from
    // the record.
    std::unique_ptr<T> fresh = make_nothrow<T>(this, id);
    if (!fresh) {
        set_status(Qx_Status::out_of_memory);
        return nullptr;
    }
    return ref_cast<T>(read_into_cache(std::move(fresh)));
}

// This and the loaders after it fix the type for load_typed. They do not consult the index, so the
// caller must know the kind; for an id of unknown kind there is load_component.
Qx_Ref<Qx3_UOB> Qx3_Project::load_uob(std::uint32_t id) {
    return load_typed<Qx3_UOB>(id);
}
Qx_Ref<Qx3_Object> Qx3_Project::load_object(std::uint32_t id) {
    return load_typed<Qx3_Object>(id);
}
Qx_Ref<Qx3_State> Qx3_Project::load_state(std::uint32_t id) {
    return load_typed<Qx3_State>(id);
}
Qx_Ref<Qx3_Fact> Qx3_Project::load_fact(std::uint32_t id) {
    return load_typed<Qx3_Fact>(id);
}
Qx_Ref<Qx3_Note> Qx3_Project::load_note(std::uint32_t id) {
    return load_typed<Qx3_Note>(id);
}
Qx_Ref<Qx_Note> Qx3_Project::load_note_of_kind(std::uint32_t id) {
    return load_note(id);
}
Qx_Ref<Qx3_OSTN> Qx3_Project::load_ostn(std::uint32_t id) {
    return load_typed<Qx3_OSTN>(id);
}
Qx_Ref<Qx3_Process_Flow> Qx3_Project::load_process_flow(std::uint32_t id) {
    return load_typed<Qx3_Process_Flow>(id);
}
Qx_Ref<Qx3_Referent> Qx3_Project::load_referent(std::uint32_t id) {
    return load_typed<Qx3_Referent>(id);
}
Qx_Ref<Qx3_Uob_Use> Qx3_Project::load_uob_use(std::uint32_t id) {
    return load_typed<Qx3_Uob_Use>(id);
}
Qx_Ref<Qx3_Junction> Qx3_Project::load_junction(std::uint32_t id) {
    return load_typed<Qx3_Junction>(id);
}
Qx_Ref<Qx3_State_Use> Qx3_Project::load_state_use(std::uint32_t id) {
    return load_typed<Qx3_State_Use>(id);
}
Qx_Ref<Qx3_Transition_Arc> Qx3_Project::load_transition_arc(std::uint32_t id) {
    return load_typed<Qx3_Transition_Arc>(id);
}
Qx_Ref<Qx3_PF_Link> Qx3_Project::load_pf_link(std::uint32_t id) {
    return load_typed<Qx3_PF_Link>(id);
}
Qx_Ref<Qx3_Elab> Qx3_Project::load_elab(std::uint32_t id) {
    return load_typed<Qx3_Elab>(id);
}
Qx_Ref<Qx3_Object_Use> Qx3_Project::load_object_use(std::uint32_t id) {
    return load_typed<Qx3_Object_Use>(id);
}

// Takes a bit number, not a mask. For example 7 is no pool, and 7 - 4 = 3 selects the UOB uses.
Qx_Ref<Qx_Component> Qx3_Project::load_by_container(int container, std::uint32_t id) {
    switch (container) {
    case uob_pool_bit:
        return load_uob(id);
    case object_pool_bit:
        return load_object(id);
    case state_pool_bit:
        return load_state(id);
    case fact_pool_bit:
        return load_fact(id);
    default:
        break;
    }
    // Without a default, a compiler that warns about incomplete switches points to a new table
    // that has no loader yet. Numbers outside the enumeration fall through to null.
    switch (static_cast<Qx3_Table>(container - pool_count)) {
    case Qx3_Table::ostns:
        return load_ostn(id);
    case Qx3_Table::pflows:
        return load_process_flow(id);
    case Qx3_Table::referents:
        return load_referent(id);
    case Qx3_Table::uob_uses:
        return load_uob_use(id);
    case Qx3_Table::junctions:
        return load_junction(id);
    case Qx3_Table::state_uses:
        return load_state_use(id);
    case Qx3_Table::trans_arcs:
        return load_transition_arc(id);
    case Qx3_Table::pf_links:
        return load_pf_link(id);
    case Qx3_Table::elabs:
        return load_elab(id);
    case Qx3_Table::obj_uses:
        return load_object_use(id);
    }
    return nullptr;
}

// Without an index entry the generic containers alone are asked. With a plain entry the container
// is known and they are skipped. With generic_bit both are possible, and the generic side goes
// first.
Qx_Ref<Qx_Component> Qx3_Project::load_component(std::uint32_t id) {
    if (id == 0) {
        return nullptr;
    }
    const std::uint16_t entry = index_.get(id);
    if (entry == 0 || (entry & generic_bit) != 0) {
        // The generic containers come first in the search; an id they list is theirs.
        Qx_Ref<Qx_Component> generic = Qx_Project::load_component(id);
        // If a generic container still lists the id but the load failed, the null is returned, so
        // the id is not loaded as another kind. Only when the generic side no longer lists it does
        // the search go on to the container bits.
        if (generic || entry == 0 || generic_lists(id)) {
            return generic;
        }
    }
    const int container = first_container(id, static_cast<std::uint16_t>(~generic_bit));
    return container < 0 ? nullptr : load_by_container(container, id);
}

// Tests one bit at a time in a fixed order, so a listing in some other container does not matter.
// An id in none of the four tables gives null and leaves the status alone.
Qx_Ref<Qx3_Linkable> Qx3_Project::load_linkable(std::uint32_t id) {
    for (Qx3_Table table :
         {Qx3_Table::referents, Qx3_Table::junctions, Qx3_Table::uob_uses, Qx3_Table::state_uses}) {
        const auto bit = static_cast<std::uint16_t>(1U << bit_of(table));
        if (first_container(id, bit) >= 0) {
            return ref_cast<Qx3_Linkable>(load_by_container(bit_of(table), id));
        }
    }
    return nullptr;
}

// The same one-bit test for the two link tables; ids of other kinds give null without an error.
Qx_Ref<Qx3_Link> Qx3_Project::load_link(std::uint32_t id) {
    if (first_container(id, static_cast<std::uint16_t>(1U << bit_of(Qx3_Table::pf_links))) >= 0) {
        return load_pf_link(id);
    }
    if (first_container(id, static_cast<std::uint16_t>(1U << bit_of(Qx3_Table::trans_arcs))) >= 0) {
        return load_transition_arc(id);
    }
    return nullptr;
}

// Unlike load_linkable, this one sets a status when the id belongs to something else. Null alone
// therefore does not tell a missing component from a wrong kind.
Qx_Ref<Qx3_Diagram> Qx3_Project::load_diagram(std::uint32_t id) {
    Qx_Ref<Qx_Component> component = load_component(id);
    if (!component) {
        return nullptr;
    }
    if (Qx_Ref<Qx3_Diagram> diagram = ref_cast_if<Qx3_Diagram>(std::move(component))) {
        return diagram;
    }
    // Not a diagram: the record is there, but of another kind.
    set_status(Qx_Status::record_mismatch);
    return nullptr;
}

// --- creation

template <class T> Qx_Ref<T> Qx3_Project::new_element(Qx3_Table which) {
    // Not handed back if a later step fails, so ids can have gaps.
    const std::uint32_t id = next_id();
    std::unique_ptr<T> fresh = make_nothrow<T>(this, id);
    set_project_modified();
    if (!fresh) {
        set_status(Qx_Status::out_of_memory);
        return nullptr;
    }
    // The new element enters the cache as its record reads back (cache_new_component).
    Qx_Ref<T> element = ref_cast<T>(cache_new_component(std::move(fresh)));
    if (!element) {
        return nullptr;
    }
    // Listed last, so that neither the table nor the index names an element that did not reach the
    // cache.
    list_in(bit_of(which), id);
    return element;
}

template <class T>
Qx_Ref<T> Qx3_Project::new_pool_item(std::unique_ptr<T> item, const char* name, int pool) {
    // Read before the item is moved away in the next call.
    const std::uint32_t id = item ? item->id() : 0;
    Qx_Ref<Qx_Pool_Item> registered = register_pool_item(std::move(item), name, pool_at(pool));
    if (!registered) {
        return nullptr;
    }
    // The pool was given to register_pool_item, so the index bit is all that is left to set, and
    // only after that call succeeded.
    add_to_index(id, static_cast<std::uint16_t>(1U << pool));
    return ref_cast<T>(std::move(registered));
}

// The counter goes up before the allocation: from 7 the new item gets 8, and if it cannot be made,
// 8 stays unused. The number is set before registering, while the item is still held here.
Qx_Ref<Qx3_UOB> Qx3_Project::create_uob(const char* name) {
    const std::uint32_t id = next_id();
    ++uob_counter_;
    std::unique_ptr<Qx3_UOB> uob = make_nothrow<Qx3_UOB>(this, id);
    if (uob) {
        uob->set_uob_number(uob_counter_);
    }
    Qx_Ref<Qx3_UOB> made = new_pool_item(std::move(uob), name, uob_pool_bit);
    if (made) {
        add_default_objects(*made);
    }
    return made;
}

// Attaches the default objects named in the simulation defaults to a new item through its
// elaboration. Slot 0 is skipped because it is a time and not an id. An empty slot gives id 0,
// which loads nothing.
void Qx3_Project::add_default_objects(Qx3_UOB& uob) {
    const std::string text = simulation_defaults(*this);
    if (text.empty()) {
        return;
    }
    const Qx3_Default_Slots slots = parse_process_default_slots(text);
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        Qx_Ref<Qx_Component> found = load_component(process_default_id(slots[slot]));
        // The stored id may by now belong to a component of another kind; such a slot is passed
        // over and the next is tried.
        auto* object = element_as<Qx3_Object>(found.get());
        if (object == nullptr) {
            continue;
        }
        Qx_Ref<Qx3_Elab> elab = uob.elaboration();
        if (elab) {
            elab->add_object(*object);
        }
    }
}

// Several notes for one object collapse into a single entry that keeps the last use: notes with
// uses 12 and 15 leave 15. The object is loaded at the first note, and the handle holds it until
// finish_object_syncs.
void Qx3_Project::note_object_sync(Qx3_Object& object, std::uint32_t newest_use_id) {
    const auto [at, added] = deferred_syncs_.try_emplace(object.id(), Deferred_Sync{nullptr, 0});
    if (added) {
        at->second.object = load_object(object.id());
    }
    at->second.newest_use_id = newest_use_id;
}

void Qx3_Project::finish_object_syncs() {
    // Deferrals nest. At a depth of 2 the first call lowers it to 1 and returns, and the second
    // reaches 0 and does the work; a call at depth 0 does nothing.
    if (sync_deferrals_ == 0 || --sync_deferrals_ > 0) {
        return;
    }
    // Emptied into a local map first, so that a sync noted during the loop enters the member map
    // and not the one being walked.
    std::map<std::uint32_t, Deferred_Sync> noted;
    noted.swap(deferred_syncs_);
    for (auto& [object_id, noted_sync] : noted) {
        const Qx_Ref<Qx3_Object> object = std::move(noted_sync.object);
        // The object may have been deleted between the note and now; the handle keeps it readable
        // for this test.
        if (object && !object->is_deleted()) {
            object->align_uses_except(noted_sync.newest_use_id);
        }
    }
}

// Empties the id slots that name a deleted component so that new items do not look for it. With
// slots 12, 12, 7, 12 and id 12, slots 1 and 3 are cleared; slot 0 keeps its 12 because it is a
// time.
void Qx3_Project::drop_simulation_default(std::uint32_t id) {
    const std::string text = simulation_defaults(*this);
    if (text.empty()) {
        return;
    }
    Qx3_Default_Slots slots = parse_process_default_slots(text);
    for (std::size_t slot = 1; slot <= 3; ++slot) {
        if (process_default_id(slots[slot]) == id) {
            slots[slot].clear();
        }
    }
    // Rewritten even when nothing matched: a fifth value is dropped on the way.
    set_simulation_defaults(*this, write_process_default_block(slots));
}

// Objects and facts carry no running number, so they go straight to registration.
Qx_Ref<Qx3_Object> Qx3_Project::create_object(const char* name) {
    return new_pool_item(make_nothrow<Qx3_Object>(this, next_id()), name, object_pool_bit);
}

// Numbered like create_uob: a state that cannot be made still uses up its number.
Qx_Ref<Qx3_State> Qx3_Project::create_state(const char* name) {
    const std::uint32_t id = next_id();
    ++state_counter_;
    std::unique_ptr<Qx3_State> state = make_nothrow<Qx3_State>(this, id);
    if (state) {
        state->set_state_number(state_counter_);
    }
    return new_pool_item(std::move(state), name, state_pool_bit);
}

Qx_Ref<Qx3_Fact> Qx3_Project::create_fact(const char* text) {
    return new_pool_item(make_nothrow<Qx3_Fact>(this, next_id()), text, fact_pool_bit);
}

Qx_Ref<Qx_Note> Qx3_Project::create_note_of_kind(const char* text) {
    return create_note(text);
}
// Notes live in the base's note pool, so no index bit is set. load_component reaches them through
// its generic search for ids without an entry.
Qx_Ref<Qx3_Note> Qx3_Project::create_note(const char* text) {
    return ref_cast<Qx3_Note>(
        register_pool_item(make_nothrow<Qx3_Note>(this, next_id()), text, note_pool()));
}

namespace {

// Needed because the caller filled the element after it had entered the cache; without the flag
// those values would not count as changes. The element must not be null.
template <class T> Qx_Ref<T> finish(Qx_Project& project, Qx_Ref<T> element) {
    element->set_modified_flag(true);
    project.set_project_modified();
    return element;
}

} // namespace

// The pattern of the creators that follow: new_element makes, caches and lists the element, a
// type-specific call fills it, and finish marks it modified. They return null if the first step
// fails, before anything else is altered.
Qx_Ref<Qx3_OSTN> Qx3_Project::create_ostn(const char* name) {
    Qx_Ref<Qx3_OSTN> ostn = new_element<Qx3_OSTN>(Qx3_Table::ostns);
    if (!ostn) {
        return nullptr;
    }
    ostn->init_names(name);
    return finish(*this, std::move(ostn));
}

Qx_Ref<Qx3_Process_Flow> Qx3_Project::create_process_flow(const char* name) {
    Qx_Ref<Qx3_Process_Flow> flow = new_element<Qx3_Process_Flow>(Qx3_Table::pflows);
    if (!flow) {
        return nullptr;
    }
    flow->init_names(name);
    return finish(*this, std::move(flow));
}

Qx_Ref<Qx3_Referent> Qx3_Project::create_referent(Qx3_Diagram& diagram, Qx_Component* referenced,
                                                  int type) {
    Qx_Ref<Qx3_Referent> referent = new_element<Qx3_Referent>(Qx3_Table::referents);
    if (!referent) {
        return nullptr;
    }
    referent->place(diagram, referenced, type);
    return finish(*this, std::move(referent));
}

Qx_Ref<Qx3_Uob_Use> Qx3_Project::create_uob_use(Qx3_UOB& uob, Qx3_Process_Flow& flow,
                                                bool copy_properties) {
    Qx_Ref<Qx3_Uob_Use> use = new_element<Qx3_Uob_Use>(Qx3_Table::uob_uses);
    if (!use) {
        return nullptr;
    }
    use->place(uob, flow, copy_properties);
    return finish(*this, std::move(use));
}

Qx_Ref<Qx3_Junction> Qx3_Project::create_junction(Qx3_Process_Flow& flow, Qx3_Junction_Fan fan,
                                                  Qx3_Junction_Type type) {
    Qx_Ref<Qx3_Junction> junction = new_element<Qx3_Junction>(Qx3_Table::junctions);
    if (!junction) {
        return nullptr;
    }
    // The counter is raised only once the junction exists, so here a failure uses up no number, in
    // contrast to create_uob.
    junction->place(flow, fan, type, ++junction_counter_);
    return finish(*this, std::move(junction));
}

Qx_Ref<Qx3_State_Use> Qx3_Project::create_state_use(Qx3_State& state, Qx3_OSTN& ostn,
                                                    bool copy_properties) {
    Qx_Ref<Qx3_State_Use> use = new_element<Qx3_State_Use>(Qx3_Table::state_uses);
    if (!use) {
        return nullptr;
    }
    use->place(state, ostn, copy_properties);
    return finish(*this, std::move(use));
}

Qx_Ref<Qx3_Transition_Arc> Qx3_Project::create_transition_arc(Qx3_OSTN& ostn, Qx3_Linkable& origin,
                                                              Qx3_Linkable& destination) {
    Qx_Ref<Qx3_Transition_Arc> arc = new_element<Qx3_Transition_Arc>(Qx3_Table::trans_arcs);
    if (!arc) {
        return nullptr;
    }
    // Passes 0 where create_pf_link passes its running number; transition arcs have no counter in
    // the project.
    arc->attach(ostn, origin, destination, 0);
    return finish(*this, std::move(arc));
}

Qx_Ref<Qx3_PF_Link> Qx3_Project::create_pf_link(Qx3_Process_Flow& flow, Qx3_Linkable& origin,
                                                Qx3_Linkable& destination) {
    Qx_Ref<Qx3_PF_Link> link = new_element<Qx3_PF_Link>(Qx3_Table::pf_links);
    if (!link) {
        return nullptr;
    }
    // Evaluated after the null test, so a link that could not be made leaves the counter
    // unchanged.
    link->attach(flow, origin, destination, ++pf_link_counter_);
    return finish(*this, std::move(link));
}

Qx_Ref<Qx3_Elab> Qx3_Project::create_elab(Qx_Component& owner) {
    Qx_Ref<Qx3_Elab> elab = new_element<Qx3_Elab>(Qx3_Table::elabs);
    if (!elab) {
        return nullptr;
    }
    elab->set_owner(owner);
    // The owner is marked as well as the new elab, since the relation concerns both components.
    mark_modified(&owner);
    return finish(*this, std::move(elab));
}

Qx_Ref<Qx3_Object_Use> Qx3_Project::create_object_use(Qx3_Object& object, Qx3_Elab& elaboration) {
    Qx_Ref<Qx3_Object_Use> use = new_element<Qx3_Object_Use>(Qx3_Table::obj_uses);
    if (!use) {
        return nullptr;
    }
    use->place(object, elaboration);
    return finish(*this, std::move(use));
}

// --- lists

template <class T> std::unique_ptr<Qx_TList<T>> Qx3_Project::list_table(Qx3_Table which) {
    // Entries that do not load are left out, so the list can be shorter than the table and its
    // positions need not match the table's.
    auto list = std::make_unique<Qx_TList<T>>(true);
    const Id_Array& ids = table(which).ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<T> item = load_typed<T>(ids[i]);
        if (item) {
            list->append(std::move(item));
        }
    }
    return list;
}

std::unique_ptr<Qx_List> Qx3_Project::plain_list(Qx3_Table which) {
    // Differs from list_table by going through load_component: id 0 is skipped, and the index, not
    // the table asked for, decides the kind.
    auto list = std::make_unique<Qx_List>(true);
    const Id_Array& ids = table(which).ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Component> item = load_component(ids[i]);
        if (item) {
            list->append(std::move(item));
        }
    }
    return list;
}

namespace {

// Has the form that retain_if calls for, hence the unused argument. A component that is no diagram
// counts as not top level.
bool is_top_level(const Qx_Component* component, const void* /*argument*/) {
    const auto* diagram = element_as<Qx3_Diagram>(component);
    return diagram != nullptr && diagram->parent_use_id() == 0;
}

} // namespace

std::unique_ptr<Qx_TList<Qx3_Process_Flow>> Qx3_Project::list_all_process_flows() {
    return list_process_flows(false);
}

std::unique_ptr<Qx_TList<Qx3_Process_Flow>> Qx3_Project::list_process_flows(bool top_level_only) {
    auto list = list_table<Qx3_Process_Flow>(Qx3_Table::pflows);
    // The parent id is part of the loaded diagram, so the whole table has to be loaded before the
    // nested flows can be dropped.
    if (top_level_only) {
        list->retain_if(&is_top_level, nullptr);
    }
    return list;
}

std::unique_ptr<Qx_TList<Qx3_OSTN>> Qx3_Project::list_all_ostns() {
    return list_ostns(false);
}

std::unique_ptr<Qx_TList<Qx3_OSTN>> Qx3_Project::list_ostns(bool top_level_only) {
    auto list = list_table<Qx3_OSTN>(Qx3_Table::ostns);
    if (top_level_only) {
        list->retain_if(&is_top_level, nullptr);
    }
    return list;
}

std::unique_ptr<Qx_List> Qx3_Project::list_flow_components() {
    return plain_list(Qx3_Table::pflows);
}
std::unique_ptr<Qx_List> Qx3_Project::list_uob_uses() {
    return plain_list(Qx3_Table::uob_uses);
}
std::unique_ptr<Qx_List> Qx3_Project::list_state_uses() {
    return plain_list(Qx3_Table::state_uses);
}
std::unique_ptr<Qx_List> Qx3_Project::list_object_uses() {
    return plain_list(Qx3_Table::obj_uses);
}
std::unique_ptr<Qx_List> Qx3_Project::list_referents() {
    return plain_list(Qx3_Table::referents);
}
std::unique_ptr<Qx_List> Qx3_Project::list_transition_arcs() {
    return plain_list(Qx3_Table::trans_arcs);
}
// Junctions and PF links are listed by type; the lists above return plain components.
std::unique_ptr<Qx_TList<Qx3_Junction>> Qx3_Project::list_junctions() {
    return list_table<Qx3_Junction>(Qx3_Table::junctions);
}
std::unique_ptr<Qx_TList<Qx3_PF_Link>> Qx3_Project::list_pf_links() {
    return list_table<Qx3_PF_Link>(Qx3_Table::pf_links);
}

// --- counters

namespace {

// Raises but never lowers, so numbers already given out are not repeated. A counter of 9 ignores 7
// and answers false; with 12 it becomes 12, and the next creation, which counts up first, takes
// 13.
bool raise_to(std::int32_t& counter, std::int32_t number) {
    if (counter >= number) {
        return false;
    }
    counter = number;
    return true;
}

} // namespace

bool Qx3_Project::raise_uob_counter(std::int32_t number) {
    return raise_to(uob_counter_, number);
}
bool Qx3_Project::raise_junction_counter(std::int32_t number) {
    return raise_to(junction_counter_, number);
}
bool Qx3_Project::raise_link_counter(std::int32_t number) {
    return raise_to(pf_link_counter_, number);
}

// --- deletion

Qx_Status Qx3_Project::delete_component(Qx_Component* component) {
    // The base goes first, and its failure leaves the containers and the index as they were. The
    // component is still read after this call, so the caller must hold it until the method
    // returns.
    const Qx_Status status = Qx_Project::delete_component(component);
    if (status != Qx_Status::no_error) {
        return status;
    }
    const std::uint32_t id = component->id();
    const int container = first_container(id, static_cast<std::uint16_t>(~generic_bit));
    // unlist takes ids out of tables only, so an item in a pool has to be removed through the pool
    // itself.
    if (container >= 0 && container < pool_count) {
        pool_at(container).remove_item(*component);
    }
    if (container >= 0) {
        unlist(container, id);
    }
    drop_simulation_default(id);
    // The clean-up above can load and change components; its status must not stand against a
    // deletion that succeeded.
    set_status(Qx_Status::no_error);
    return Qx_Status::no_error;
}

// Adds bare pointers after those of the base; the project remains their owner.
void Qx3_Project::owned_components(std::vector<Qx_Component*>& out) const {
    Qx_Project::owned_components(out);
    for (int k = 0; k < pool_count; ++k) {
        out.push_back(&pool_at(k));
    }
    for (const std::unique_ptr<Qx_Hex_Record>& table : tables_) {
        out.push_back(table.get());
    }
}

Qx_Status Qx3_Project::delete_flagged_pool_items() {
    (void)
        Qx_Project::delete_flagged_pool_items(); // each pool's status in turn: the last is answered
    // No early exit: a failure in one pool does not keep the following pools from being worked
    // through.
    for (int k = 0; k < pool_count; ++k) {
        (void)delete_flagged_items(pool_at(k)); // each pool's status in turn: the last is answered
    }
    return status();
}

// --- files

Qx_Status Qx3_Project::open_database_file(std::string_view path) {
    int handle = 0;
    const Qx_Status code = store().open_file(path, file_spec, handle, db_mode_locked);
    // A failed open also clears a former handle, so 0 stands for no open file.
    set_file_handle(code == Qx_Status::no_error ? handle : 0);
    return code;
}

Qx_Status Qx3_Project::save_database_file(std::string_view path, bool make_backup) {
    return store().save_file_as(path, file_handle(), make_backup, db_mode_locked);
}

// The counters travel by position. This order must be the one in restore_own_fields, and the
// header uses the same.
Qx_Project::Own_Fields Qx3_Project::own_fields() const {
    Own_Fields fields = Qx_Project::own_fields();
    fields.counters = {uob_counter_,  junction_counter_, scenario_counter_,
                       ostn_counter_, pf_link_counter_,  state_counter_};
    return fields;
}

void Qx3_Project::restore_own_fields(const Own_Fields& fields) {
    Qx_Project::restore_own_fields(fields);
    // Fields with another number of counters leave the present ones untouched, which also keeps
    // the fixed subscripts in range.
    if (fields.counters.size() == static_cast<std::size_t>(counter_count)) {
        uob_counter_ = fields.counters[0];
        junction_counter_ = fields.counters[1];
        scenario_counter_ = fields.counters[2];
        ostn_counter_ = fields.counters[3];
        pf_link_counter_ = fields.counters[4];
        state_counter_ = fields.counters[5];
    }
}

// Everything is read into locals and tested before the first assignment, so a header refused here
// changes no container id or counter. A container id above the last id is refused: with a last id
// of 500, a pool id of 501 gives record_mismatch.
Qx_Status Qx3_Project::read_header_short(std::span<const std::uint8_t> header) {
    std::uint32_t last = 0;
    std::array<std::uint32_t, pool_count> pool_ids{};
    std::array<std::uint32_t, table_count> table_ids{};
    std::array<std::uint32_t, counter_count> counters{};
    bool ok = qx_record::get_u32(header, last_id_offset, last);
    // Once ok is false, the remaining loops do not run.
    for (std::size_t i = 0; ok && i < pool_ids.size(); ++i) {
        ok =
            qx_record::get_u32(header, pool_ids_offset + 4 * i, pool_ids[i]) && pool_ids[i] <= last;
    }
    for (std::size_t i = 0; ok && i < table_ids.size(); ++i) {
        ok = qx_record::get_u32(header, table_ids_offset + 4 * i, table_ids[i]) &&
             table_ids[i] <= last;
    }
    for (std::size_t i = 0; ok && i < counters.size(); ++i) {
        ok = qx_record::get_u32(header, counters_offset + 4 * i, counters[i]);
    }
    if (!ok) {
        return Qx_Status::record_mismatch;
    }
    // Has to happen before the base call below, which reads each container by the id set here.
    for (int k = 0; k < pool_count; ++k) {
        pool_at(k).set_id(pool_ids[static_cast<std::size_t>(k)]);
    }
    // Place i in the header belongs to header_table_order[i], not to table i: the fourth id, at
    // 383, is that of the ostns table.
    for (std::size_t i = 0; i < header_table_order.size(); ++i) {
        tables_[static_cast<std::size_t>(header_table_order[i])]->set_id(table_ids[i]);
    }
    // Written as unsigned from a signed counter, so the cast brings back the same value, negative
    // ones included.
    uob_counter_ = static_cast<std::int32_t>(counters[0]);
    junction_counter_ = static_cast<std::int32_t>(counters[1]);
    scenario_counter_ = static_cast<std::int32_t>(counters[2]);
    ostn_counter_ = static_cast<std::int32_t>(counters[3]);
    pf_link_counter_ = static_cast<std::int32_t>(counters[4]);
    state_counter_ = static_cast<std::int32_t>(counters[5]);
    // The generic part reads its own fields, then the pools and tables through the overrides.
    const Qx_Status status = Qx_Project::read_header_short(header);
    // Comes after the base has read the id lists, which the index is made from, and runs even if
    // that reading failed, so the index fits what was loaded.
    rebuild_index();
    return status;
}

// The base's pools come first, then the four here; the first failure ends the loop and is
// returned.
Qx_Status Qx3_Project::read_pools() {
    Qx_Status status = Qx_Project::read_pools();
    for (int k = 0; status == Qx_Status::no_error && k < pool_count; ++k) {
        status = read_component(&pool_at(k));
    }
    return status;
}

// Works like read_pools for the tables; those after a failed one keep the contents they had.
Qx_Status Qx3_Project::read_hex_records() {
    Qx_Status status = Qx_Project::read_hex_records();
    for (std::size_t i = 0; status == Qx_Status::no_error && i < tables_.size(); ++i) {
        status = read_component(tables_[i].get());
    }
    return status;
}

// The counterpart of read_header_short. Offsets, table order and counter order must be changed in
// both together.
void Qx3_Project::write_header_short(std::span<std::uint8_t> header) const {
    Qx_Project::write_header_short(header);
    // Put after the base call, so that this class's numbers stand at these offsets whatever the
    // base wrote there.
    qx_record::put_u32(header, Qx_Component::major_offset, major);
    qx_record::put_u32(header, Qx_Component::minor_offset, minor);
    for (int k = 0; k < pool_count; ++k) {
        qx_record::put_u32(header, pool_ids_offset + 4 * static_cast<std::size_t>(k),
                           pool_at(k).id());
    }
    for (std::size_t i = 0; i < header_table_order.size(); ++i) {
        qx_record::put_u32(header, table_ids_offset + 4 * i, table(header_table_order[i]).id());
    }
    // The places must match the subscripts 0 to 5 in read_header_short; swapping two would read
    // back without an error but exchange the counters.
    const std::array<std::int32_t, counter_count> counters{uob_counter_,      junction_counter_,
                                                           scenario_counter_, ostn_counter_,
                                                           pf_link_counter_,  state_counter_};
    for (std::size_t i = 0; i < counters.size(); ++i) {
        qx_record::put_u32(header, counters_offset + 4 * i,
                           static_cast<std::uint32_t>(counters[i]));
    }
}

// Saving stops at the first failure, so later pools may remain unsaved when an error is returned.
Qx_Status Qx3_Project::save_pools() {
    Qx_Status status = Qx_Project::save_pools();
    for (int k = 0; status == Qx_Status::no_error && k < pool_count; ++k) {
        status = save_component(&pool_at(k));
    }
    return status;
}

// Saves the id tables under the same rule as save_pools: base records first, then these in
// Qx3_Table order.
Qx_Status Qx3_Project::save_hex_records() {
    Qx_Status status = Qx_Project::save_hex_records();
    for (std::size_t i = 0; status == Qx_Status::no_error && i < tables_.size(); ++i) {
        status = save_component(tables_[i].get());
    }
    return status;
}
