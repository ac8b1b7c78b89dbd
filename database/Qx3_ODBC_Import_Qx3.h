#pragma once

#include "database/Msproj_Records.h"
#include "database/Qx_ODBC_Import.h"
#include "model/Qx_Ref.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class Qx3_Diagram;
class Qx3_Elab;
class Qx3_Import_Info;
class Qx3_Link;
class Qx3_Linkable;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_OSTN;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Referent;
class Qx3_State;
class Qx3_State_Use;
class Qx3_UOB;
class Qx3_Uob_Use;
class Qx_Disp_Link;
class Qx_Disp_Linkable;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;
template <class T> class W_TList;

// Reads a whole IDEF3 project stored in the relational schema back into the open project:
// the pools (matched by name under the import's name-conflict option), the scenario diagrams
// and OSTNs, the project's own texts and attached files, and the elements, links, lanes and
// display records of the diagrams.
//
// The driver runs its steps in a fixed order and looks at the job's Stop flag (and at a
// stopped read) before each one, so a stop lets the running step finish and keeps what was
// made. Every component a lookup or a creator hands out is released by its holder here.
class Qx3_ODBC_Import_Qx3 : public Qx_ODBC_Import {
public:
    Qx3_ODBC_Import_Qx3(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& job_status,
                        Qx3_Import_Info& import_info);
    ~Qx3_ODBC_Import_Qx3() override;

    // --- driver steps of the diagrams
    void read_scenario_diagrams();
    void read_ostns();
    void read_uses_and_junctions();
    void read_ostn_elements();
    // Names the diagram, renamed by the affix when a diagram the project held before the
    // import has exactly that name and the option renames or lists conflicts.
    void apply_diagram_name(Qx3_Diagram& diagram, std::string_view name);
    // A new flow paired with a stored key; none when the key's flow was made before (it is
    // kept) or when the project cannot make one (message given).
    Qx_Ref<Qx3_Process_Flow> new_flow_for_key(std::int32_t key);

    // --- pool items
    void merge_description(Qx_Info_Component& component, std::string_view text) override;
    // The first item of the pool, in pool order, named exactly name; empty when none.
    Qx_Ref<Qx_Pool_Item> lookup_pool_item(Qx_Pool& pool, std::string_view name);
    // The item of that name that another IDEF3 pool held before the import; empty when none.
    Qx_Ref<Qx_Pool_Item> find_name_in_other_pools(Qx_Pool& pool, std::string_view name);
    static void add_name_xref(Qx_Import_Name_List& names, std::uint32_t id, const char* text);
    void read_process_details(Qx3_UOB& process, std::int32_t key);
    std::string read_idef0_reference(std::int32_t key);
    void read_object_details(Qx3_Object& object, std::int32_t key);
    // The first keyword of the table that text begins with sets the object's kind or role;
    // false when none matches.
    static bool apply_object_keyword(Qx3_Object& object, std::string_view text);
    void read_state_constraints(Qx3_State& state, std::int32_t key);

    // --- display records: called by the element and link readers right after making one
    void read_linkable_display_record(Qx3_Linkable& element, std::int32_t key);
    void read_link_display_record(Qx3_Link& link, std::int32_t key);
    // The cell conversions of the display tables (texts compared exactly, with case).
    static bool display_flag(std::string_view text);
    static std::int32_t name_position(std::string_view text, std::int32_t current);
    static std::int32_t line_style(std::string_view text);
    static std::int32_t arrow_style(std::string_view text);
    // Leading blanks skipped, an optional sign, digits up to the first other character;
    // 0 without digits. Values past the 32-bit range stop at its ends.
    static std::int32_t display_number(std::string_view text);
    static std::uint8_t colour_byte(std::string_view text);

    // --- attached files
    void read_attached_files(Qx_Property_Mixin& owner, std::int32_t key);
    void read_project_attached_files();
    // The stored paths in front of lines, the last path first, each unless empty or already
    // there (case and leading blanks ignored); lines keeps its order behind them.
    static void merge_attachment_paths(W_TList<std::string>& lines,
                                       const std::vector<std::string>& paths);

    // --- process uses, state uses and junctions (Qx3_ODBC_Import_Elements.cpp)
    void read_process_uses();
    void read_process_use_details(Qx3_Uob_Use& use, std::int32_t key);
    void read_process_use_decompositions(Qx3_Uob_Use& use, std::int32_t key);
    void read_state_uses();
    void read_state_use_details(Qx3_State_Use& use, std::int32_t key);
    void read_state_use_decompositions(Qx3_State_Use& use, std::int32_t key);
    void read_junctions();
    // 0 fan-in, 1 fan-out; fan-out and message 7 for a text that names neither.
    Qx3_Junction_Fan fan_from_text(std::string_view text);
    // 0 to 4 by the logic and synchronisation words; Async. AND and message 7 otherwise.
    Qx3_Junction_Type junction_type_from_text(std::string_view logic, std::string_view synch);

    // --- links and transition arcs (Qx3_ODBC_Import_Links.cpp)
    void read_links();
    // Joins origin to destination under the model's link rules and decorates the new link;
    // the link, or empty (message 108 or 12).
    Qx_Ref<Qx3_Link> make_link(Qx3_Diagram& diagram, Qx3_Linkable& origin,
                               Qx3_Linkable& destination, std::int32_t key,
                               std::string_view type_text);
    // 1 Precedence, 2 Relational, 3 Object Flow; Precedence and message 7 otherwise.
    Qx3_Link_Type link_type_from_text(std::string_view text);

    // --- referents (Qx3_ODBC_Import_Referents.cpp)
    void read_scenario_referents();
    void read_ostn_referents();
    void make_referent(Qx3_Diagram& diagram, std::int32_t key);
    // The element the referent points at, held for the caller, or null.
    Qx_Ref<Qx_Component> find_referenced_element(std::int32_t key);
    // 0 Informational, 1 Goto, 2 Call and Wait, 3 Call and Continue.
    std::int32_t referent_type(std::int32_t key);
    // The type of a Ref_Type text; Informational and message 7 for an unknown one.
    std::int32_t referent_type_from_text(std::string_view text);
    // A use of process in diagram (found or made), held for the caller; null when diagram is
    // no process flow or no use can be had.
    Qx_Ref<Qx3_Uob_Use> find_or_make_uob_use(Qx3_Diagram& diagram, Qx3_UOB& process);
    void read_referent_details(Qx3_Referent& referent, std::int32_t key);
    // Driver step: the attachments in the scenarios, then in the OSTNs.
    void read_referent_attachments();
    void attach_scenario_referents();
    void attach_ostn_referents();
    void attach_referent(Qx3_Referent& referent, std::int32_t key);
    Qx_Ref<Qx_Component> find_attached_uob_use(std::int32_t key);
    Qx_Ref<Qx_Component> find_attached_link(std::int32_t key);
    Qx_Ref<Qx_Component> find_attached_junction(std::int32_t key);
    Qx_Ref<Qx_Component> find_attached_transition_arc(std::int32_t key);

    // --- elaborations and object uses (Qx3_ODBC_Import_Elaborations.cpp)
    void read_elaborations();
    void read_elab_objects(Qx3_Elab& elaboration, std::int32_t key);
    void add_elab_object(Qx3_Elab& elaboration, Qx3_Object& object, std::int32_t object_key);
    void read_object_use_details(Qx3_Object_Use& use, std::int32_t object_key);
    void read_elab_facts(Qx3_Elab& elaboration, std::int32_t key);
    void read_elab_constraints(Qx3_Elab& elaboration, std::int32_t key);

    // --- swim lanes of a process flow (Qx3_ODBC_Import_Lanes.cpp)
    void read_swim_lanes(Qx3_Process_Flow& flow, std::int32_t key);
    void read_vert_swim_lanes(Qx3_Process_Flow& flow, std::int32_t key);

    // --- planning databases (Qx3_ODBC_Import_Planning*.cpp). Every statement is restricted
    // to the chosen plan, whose PROJ_ID is printed from its number; text values are bound.
    void import_planning_tables();
    void read_planning_scenarios();
    void read_planning_flow_elements();
    void read_planning_process_uses();
    void complete_planning_use(Qx3_Uob_Use& use, std::int32_t use_key, std::int32_t task_uid);
    void bind_planning_decomposition(Qx3_Uob_Use& use, std::int32_t use_key);
    void read_planning_resource_kinds(Qx3_Object& object, std::int32_t key);
    void read_planning_assignments(Qx3_Elab& elaboration, std::int32_t task_uid);
    void add_planning_object_use(Qx3_Elab& elaboration, Qx3_Object& object, std::int32_t task_uid,
                                 bool is_entity);
    void write_planning_simulation_info(Qx3_Object_Use& use, std::int32_t task_uid, bool is_entity);
    // The entity's block: cycle time in whole working days and the labor rule of the task.
    std::string planning_entity_text(std::int32_t task_uid);
    void read_planning_junctions();
    void make_fan_out_junctions();
    void make_fan_in_junctions();
    void keep_precedence_links();
    void make_start_sync_junctions();
    void make_finish_sync_junctions();
    bool make_fan_out_sync(std::int32_t key);
    bool make_fan_in_sync(std::int32_t key);
    bool has_new_link(std::int32_t from_key, std::int32_t to_key) const;
    std::int32_t scenario_key_of(std::int32_t key) const;
    void read_planning_links();
    void make_planning_referents();
    void read_planning_referent_links();
    void make_planning_link(Qx3_Process_Flow& scenario, Qx3_Linkable& origin,
                            Qx3_Linkable& destination, std::int32_t key,
                            std::string_view type_name);
    // The resource record an assignment's RES_UID names (never the entity); null when none.
    const msproj_resource* resource_for_uid(std::int32_t res_uid) const;
    const msproj_resource* planning_entity() const;
    // The work of the running planning import; empty outside it.
    Msproj_Work planning_work;

    // --- lists of this import
    Qx_Import_Pair_List process_pairs;
    Qx_Import_Pair_List object_pairs;
    Qx_Import_Pair_List state_pairs;
    Qx_Import_Pair_List fact_pairs;
    Qx_Import_Pair_List diagram_pairs;
    Qx_Import_Pair_List element_pairs;
    Qx_Import_Name_List process_names;
    Qx_Import_Name_List object_names;
    Qx_Import_Name_List state_names;
    Qx_Import_Name_List fact_names;
    // (IDEF0 reference, process id) of the processes read.
    Qx_Import_Name_List idef0_refs;
    Qx_Import_Name_List diagram_names;
    // 1 when the project had no process before the import.
    std::uint8_t empty_project = 0;
    std::int32_t planning_key_counter = 0;

protected:
    void read_own_schema() override;
    void read_planning_database() override;
    void read_pool_items(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                         Qx_Import_Pair_List& pairs, const Qx_Import_Name_List& names) override;
    void read_pool_items_by_kind(const ODBC_Result& result, std::size_t row, Qx_Pool& pool,
                                 Qx_Import_Pair_List& pairs,
                                 const Qx_Import_Name_List& names) override;
    void read_class_details(Qx_Pool_Item& item, std::int32_t key) override;
    void read_class_details_alt(Qx_Pool_Item& item, std::int32_t key) override;
    void build_name_xrefs() override;

    Qx3_Project& project3_;
    Qx3_Import_Info& info3_;

private:
    // --- planning helpers
    struct Planning_Link_Row {
        std::int32_t link_uid = 0;
        std::int32_t pred_uid = 0;
        std::int32_t succ_uid = 0;
    };
    // The link rows of the plan under the condition after "PROJ_ID = <id>", in LINK_UID order;
    // nothing when the read stopped.
    std::vector<Planning_Link_Row> planning_link_rows(const std::string& condition,
                                                      bool positive_uid = false);
    // The next key of the running import; 0 (which names nothing) once the keys ran out.
    std::int32_t next_planning_key();
    // key base + TASK_UID, or 0 past the key range.
    std::int32_t planning_task_key(std::int32_t task_uid) const;
    std::int32_t planning_key_base() const;
    void plan_junction(std::int32_t key, std::int32_t scenario_key, const char* fan,
                       const char* kind);
    void plan_link(std::int32_t from_key, std::int32_t to_key);
    void plan_link_once(std::int32_t from_key, std::int32_t to_key);
    void make_planning_scenario(std::int32_t key, const std::string& name, bool top);
    void read_planning_use(const msproj_task_info& task);
    // Finds, makes or fills the pool item of one incoming name and key (texts: the element
    // row's creator and label, none on the planning road); the item, or empty.
    Qx_Ref<Qx_Pool_Item> place_pool_item(Qx_Pool& pool, Qx_Import_Pair_List& pairs,
                                         const Qx_Import_Name_List& names, std::int32_t key,
                                         std::string name);
    Qx_Ref<Qx_Pool_Item> make_pool_item(Qx_Pool& pool, const std::string& name);
    std::string affixed_name(std::string_view name) const;
    void run_step(void (Qx3_ODBC_Import_Qx3::*step)());
    void read_ostn_row(const ODBC_Result& result, std::size_t row);
    // The first count cells of a row, or nothing when one is missing (the read is stopped).
    std::optional<std::vector<std::string>> row_texts(const ODBC_Result& result,
                                                      std::string_view table, std::size_t row,
                                                      std::size_t count);
    void read_scenario_row(const ODBC_Result& result, std::size_t row);
    // The creator, label, description, properties and attached files of a flow's element row.
    void read_flow_texts(Qx3_Process_Flow& flow, std::int32_t key);
    void read_process_use_row(const ODBC_Result& result, std::size_t row);
    void read_state_use_row(const ODBC_Result& result, std::size_t row);
    void read_junction_row(const ODBC_Result& result, std::size_t row);
    void read_link_row(const ODBC_Result& result, std::size_t row);
    // An element of this import by its key, held for the caller; null for key 0 or none.
    Qx_Ref<Qx3_Linkable> linkable_for_key(std::int32_t key);
    // The referents of one placement table; attaching runs the attachment pass instead.
    void read_referent_table(bool scenarios, bool attaching);
    // The one row of a per-referent table for the key: its cell at column as a key; 0 when
    // there is not exactly one row.
    std::int32_t single_row_key(std::string_view table, const Where& where, std::size_t column);
    // The element one attachment table names for the referent key, when it is of the kind
    // type_name, or empty.
    Qx_Ref<Qx_Component> find_attached(std::string_view table, std::string_view key_column,
                                       std::int32_t key, std::string_view type_name);
    void read_lanes(Qx3_Process_Flow& flow, std::int32_t key, bool vertical);
    // The one row of a display table for the key; null with no row, or with more than one
    // (message 15).
    std::unique_ptr<ODBC_Result> display_row(std::string_view table, std::int32_t key);
    // The paths of the rows, or nothing when the read stopped.
    std::optional<std::vector<std::string>> attached_paths(std::unique_ptr<ODBC_Result> result,
                                                           std::string_view table);

    // Names of a pool by first id, extended as the pool grows: an item is looked up by name
    // without loading the whole pool for every row.
    struct Name_Index {
        int indexed = 0;
        std::uint32_t last_id = 0;
        std::unordered_map<std::string, std::uint32_t> first_ids;
    };
    void update_name_index(Qx_Pool& pool, Name_Index& index, bool rebuild);
    std::map<const Qx_Pool*, Name_Index> name_indexes_;
};
