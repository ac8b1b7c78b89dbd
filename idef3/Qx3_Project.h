#pragma once

#include "idef3/Qx3_Note.h"
#include "model/Qx_Hex_Record.h"
#include "model/Qx_Id_Map.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Qx_List;
class Qx_Pool;
class Qx3_Diagram;
class Qx3_Elab;
class Qx3_Junction;
class Qx3_Link;
class Qx3_Linkable;
class Qx3_OSTN;
class Qx3_Object;
class Qx3_Object_Pool;
class Qx3_Object_Use;
class Qx3_Obj_State_Pool;
class Qx3_Fact;
class Qx3_Fact_Pool;
class Qx3_PF_Link;
class Qx3_Process_Flow;
class Qx3_Referent;
class Qx3_State;
class Qx3_State_Use;
class Qx3_Transition_Arc;
class Qx3_UOB;
class Qx3_UOB_Pool;
class Qx3_Uob_Use;
template <class T> class Qx_TList;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;

// The ten id tables, in the order they are made (ids 14 to 23 of a new project) and searched.
enum class Qx3_Table : int {
    ostns,
    pflows,
    referents,
    uob_uses,
    junctions,
    state_uses,
    trans_arcs,
    pf_links,
    elabs,
    obj_uses,
};

// The IDEF3 project: four more pools (processes, objects, object states, facts), ten id tables
// that give the kind of every diagram and element id, six numbering counters that only grow,
// and the short-name layout (names of 50 characters) for the header and every record.
//
// Header, format 2.20, 435 bytes: the generic short header (bytes 0-354, class name
// "Qx3_Project", major 2, minor 20), then u32 ids of the UOB, object, object-state and fact
// pools (355-367), of "UOB Uses", "PFlows", "Referents", "OSTNs", "Trans-Arcs", "PF-Links",
// "State Uses", "Junctions", "Elabs", "Obj-Uses" (371-407), and the counters uob, junction,
// scenario, OSTN, link, state (411-431).
//
// The kind of an id is the first container that lists it, searched in the order generic
// containers, pools, tables. An index of membership per id answers that search without
// walking the arrays; the containers change only through this class, which keeps it in step.
class Qx3_Project : public Qx_Project {
public:
    static constexpr std::string_view type_name = "Qx3_Project";
    static constexpr int major = 2;
    static constexpr int minor = 20;
    static constexpr std::size_t header_size = 435;
    static constexpr int table_count = 10;
    static constexpr int pool_count = 4;

    Qx3_Project(std::unique_ptr<Database_Interface> store, Qx_Status& out_status);
    ~Qx3_Project() override;

    // --- kind lookup: each answers its component in a handle, or null
    Qx_Ref<Qx_Component> load_component(std::uint32_t id) override;
    Qx_Ref<Qx3_Linkable> load_linkable(std::uint32_t id);
    Qx_Ref<Qx3_Link> load_link(std::uint32_t id);
    // A process flow or an OSTN; any other component is released and answers 13.
    Qx_Ref<Qx3_Diagram> load_diagram(std::uint32_t id);

    // --- typed loads: read the record of id as that class, tables not consulted
    Qx_Ref<Qx3_UOB> load_uob(std::uint32_t id);
    Qx_Ref<Qx3_Object> load_object(std::uint32_t id);
    Qx_Ref<Qx3_State> load_state(std::uint32_t id);
    Qx_Ref<Qx3_Fact> load_fact(std::uint32_t id);
    // The project's notes are all Qx3_Notes (these hide the project base's).
    Qx_Ref<Qx3_Note> load_note(std::uint32_t id);
    Qx_Ref<Qx3_OSTN> load_ostn(std::uint32_t id);
    Qx_Ref<Qx3_Process_Flow> load_process_flow(std::uint32_t id);
    Qx_Ref<Qx3_Referent> load_referent(std::uint32_t id);
    Qx_Ref<Qx3_Uob_Use> load_uob_use(std::uint32_t id);
    Qx_Ref<Qx3_Junction> load_junction(std::uint32_t id);
    Qx_Ref<Qx3_State_Use> load_state_use(std::uint32_t id);
    Qx_Ref<Qx3_Transition_Arc> load_transition_arc(std::uint32_t id);
    Qx_Ref<Qx3_PF_Link> load_pf_link(std::uint32_t id);
    Qx_Ref<Qx3_Elab> load_elab(std::uint32_t id);
    Qx_Ref<Qx3_Object_Use> load_object_use(std::uint32_t id);

    // --- creation: each takes the next id first, even when the object cannot be made (12)
    Qx_Ref<Qx3_UOB> create_uob(const char* name);
    Qx_Ref<Qx3_Object> create_object(const char* name);
    Qx_Ref<Qx3_State> create_state(const char* name);
    Qx_Ref<Qx3_Fact> create_fact(const char* text);
    Qx_Ref<Qx3_Note> create_note(const char* text);
    Qx_Ref<Qx3_OSTN> create_ostn(const char* name);
    Qx_Ref<Qx3_Process_Flow> create_process_flow(const char* name);
    Qx_Ref<Qx3_Referent> create_referent(Qx3_Diagram& diagram, Qx_Component* referenced, int type);
    Qx_Ref<Qx3_Uob_Use> create_uob_use(Qx3_UOB& uob, Qx3_Process_Flow& flow, bool copy_properties);
    // fan 0 in, 1 out; type 0 to 4.
    Qx_Ref<Qx3_Junction> create_junction(Qx3_Process_Flow& flow, Qx3_Junction_Fan fan,
                                         Qx3_Junction_Type type);
    Qx_Ref<Qx3_State_Use> create_state_use(Qx3_State& state, Qx3_OSTN& ostn, bool copy_properties);
    Qx_Ref<Qx3_Transition_Arc> create_transition_arc(Qx3_OSTN& ostn, Qx3_Linkable& origin,
                                                     Qx3_Linkable& destination);
    Qx_Ref<Qx3_PF_Link> create_pf_link(Qx3_Process_Flow& flow, Qx3_Linkable& origin,
                                       Qx3_Linkable& destination);
    // Also marks owner modified: its record is to name the elaboration.
    Qx_Ref<Qx3_Elab> create_elab(Qx_Component& owner);
    Qx_Ref<Qx3_Object_Use> create_object_use(Qx3_Object& object, Qx3_Elab& elaboration);

    // --- lists: new, the caller's; owning lists release their components
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> list_all_process_flows();
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> list_process_flows(bool top_level_only);
    std::unique_ptr<Qx_TList<Qx3_OSTN>> list_all_ostns();
    std::unique_ptr<Qx_TList<Qx3_OSTN>> list_ostns(bool top_level_only);
    std::unique_ptr<Qx_List> list_flow_components();
    std::unique_ptr<Qx_List> list_uob_uses();
    std::unique_ptr<Qx_List> list_state_uses();
    std::unique_ptr<Qx_List> list_object_uses();
    std::unique_ptr<Qx_List> list_referents();
    std::unique_ptr<Qx_List> list_transition_arcs();
    std::unique_ptr<Qx_TList<Qx3_Junction>> list_junctions();
    std::unique_ptr<Qx_TList<Qx3_PF_Link>> list_pf_links();

    // --- counters: true when raised to number
    bool raise_uob_counter(std::int32_t number);
    bool raise_junction_counter(std::int32_t number);
    bool raise_link_counter(std::int32_t number);
    // The next scenario / top-level OSTN number (the counter raised by one).
    std::int32_t next_scenario_number() { return ++scenario_counter_; }
    std::int32_t next_ostn_number() { return ++ostn_counter_; }
    // Gives back the last process, junction or link number (a temporary copy that uses none).
    void lower_uob_counter() { --uob_counter_; }
    void lower_junction_counter() { --junction_counter_; }
    void lower_link_counter() { --pf_link_counter_; }
    // Gives back the last scenario number (a temporary flow that leaves no gap).
    void lower_scenario_counter() { --scenario_counter_; }
    std::uint32_t last_used_id() const { return last_id(); }
    std::int32_t uob_counter() const { return uob_counter_; }
    std::int32_t junction_counter() const { return junction_counter_; }
    std::int32_t scenario_counter() const { return scenario_counter_; }
    std::int32_t ostn_counter() const { return ostn_counter_; }
    std::int32_t pf_link_counter() const { return pf_link_counter_; }
    std::int32_t state_counter() const { return state_counter_; }

    // --- deletion
    Qx_Status delete_component(Qx_Component* component) override;
    Qx_Status delete_flagged_pool_items() override;
    void owned_components(std::vector<Qx_Component*>& out) const override;
    void owned_components_restored() override { rebuild_index(); }
    Own_Fields own_fields() const override;
    void restore_own_fields(const Own_Fields& fields) override;
    // Empties each default-object slot of the simulation defaults that names id and writes
    // the text again (whether or not a slot changed); nothing without a text.
    void drop_simulation_default(std::uint32_t id);

    // --- object uses placed in bulk
    // While a deferral is open (a reader placing many object uses), placing an object use
    // aligns the new use alone and notes its object, which stays loaded (one reference) until
    // the last deferral closes; then each noted object aligns its other uses once and is
    // released. Without it, each use placed realigns every earlier use of its object, and the
    // object's record, whose use list grows with every use, is written and read back at each
    // placing: an object shared by N elaborations would cost N * N / 2 of both.
    void defer_object_syncs() { ++sync_deferrals_; }
    void finish_object_syncs();
    bool object_syncs_deferred() const { return sync_deferrals_ > 0; }
    // The newest use was aligned when placed and is left as it stands.
    void note_object_sync(Qx3_Object& object, std::uint32_t newest_use_id);

    // --- format
    int major_version() const override { return major; }
    int minor_version() const override { return minor; }
    std::string_view class_name() const override { return type_name; }
    bool is_a(std::string_view name) const override;

    Qx3_UOB_Pool& uob_pool() const { return *uob_pool_; }
    Qx3_Object_Pool& object_pool() const { return *object_pool_; }
    Qx3_Obj_State_Pool& state_pool() const { return *state_pool_; }
    Qx3_Fact_Pool& fact_pool() const { return *fact_pool_; }
    // Read-only: the tables change only through this class (creation and deletion).
    const Qx_Hex_Record& table(Qx3_Table which) const {
        return *tables_[static_cast<std::size_t>(which)];
    }

protected:
    Qx_Ref<Qx_Note> load_note_of_kind(std::uint32_t id) override;
    Qx_Ref<Qx_Note> create_note_of_kind(const char* text) override;
    Qx_Status open_database_file(std::string_view path) override;
    Qx_Status save_database_file(std::string_view path, bool make_backup) override;
    std::size_t header_record_size() const override { return header_size; }
    Qx_Status read_header_short(std::span<const std::uint8_t> header) override;
    Qx_Status read_hex_records() override;
    Qx_Status read_pools() override;
    void write_header_short(std::span<std::uint8_t> header) const override;
    Qx_Status save_hex_records() override;
    Qx_Status save_pools() override;

private:
    // Bit k of an index entry: container k of the search order (the four pools, then the
    // tables) lists the id; generic_bit: a generic pool or id list may list it too.
    static constexpr int container_count = pool_count + table_count;
    static constexpr std::uint16_t generic_bit = 1U << container_count;

    template <class T> Qx_Ref<T> load_typed(std::uint32_t id);
    template <class T> Qx_Ref<T> new_element(Qx3_Table which);
    template <class T> Qx_Ref<T> new_pool_item(std::unique_ptr<T> item, const char* name, int pool);
    Qx_Ref<Qx_Component> load_by_container(int container, std::uint32_t id);
    Qx_Pool& pool_at(int k) const;
    Id_Array& container_ids(int k) const;
    void add_to_index(std::uint32_t id, std::uint16_t bits);
    void list_in(int container, std::uint32_t id);
    void unlist(int container, std::uint32_t id);
    // The first container among mask's bits that lists id, or -1.
    int first_container(std::uint32_t id, std::uint16_t mask) const;
    bool generic_lists(std::uint32_t id) const;
    void rebuild_index();
    template <class T> std::unique_ptr<Qx_TList<T>> list_table(Qx3_Table which);
    std::unique_ptr<Qx_List> plain_list(Qx3_Table which);
    // Adds the default location, entity and resource objects to a new UOB's elaboration.
    void add_default_objects(Qx3_UOB& uob);

    std::int32_t uob_counter_ = 0;
    std::int32_t junction_counter_ = 0;
    std::int32_t scenario_counter_ = 0;
    std::int32_t ostn_counter_ = 0;
    std::int32_t pf_link_counter_ = 0;
    std::int32_t state_counter_ = 0;
    std::unique_ptr<Qx3_UOB_Pool> uob_pool_;
    std::unique_ptr<Qx3_Object_Pool> object_pool_;
    std::unique_ptr<Qx3_Obj_State_Pool> state_pool_;
    std::unique_ptr<Qx3_Fact_Pool> fact_pool_;
    std::array<std::unique_ptr<Qx_Hex_Record>, table_count> tables_;
    Qx_Id_Map<std::uint16_t> index_;
    int sync_deferrals_ = 0;
    struct Deferred_Sync {
        Qx_Ref<Qx3_Object> object;
        std::uint32_t newest_use_id;
    };
    // By object id, so the closing walk runs in id order.
    std::map<std::uint32_t, Deferred_Sync> deferred_syncs_;
};

// Opens an object-use sync deferral on the project for its scope.
class Qx3_Object_Sync_Deferral {
public:
    explicit Qx3_Object_Sync_Deferral(Qx3_Project& project) : project_(project) {
        project_.defer_object_syncs();
    }
    ~Qx3_Object_Sync_Deferral() { project_.finish_object_syncs(); }
    Qx3_Object_Sync_Deferral(const Qx3_Object_Sync_Deferral&) = delete;
    Qx3_Object_Sync_Deferral& operator=(const Qx3_Object_Sync_Deferral&) = delete;

private:
    Qx3_Project& project_;
};
