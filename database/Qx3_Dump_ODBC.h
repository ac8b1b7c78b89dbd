#pragma once

#include "Odbcstre/Odbcstrm.h"
#include "model/Qx_Output.h"
#include "model/Qx_Ref.h"

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class Qx3_Diagram;
class Qx3_Elab;
class Qx3_Junction;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;
class Qx3_Link;
class Qx3_Linkable;
class Qx3_Object;
class Qx3_Object_Use;
class Qx3_Project;
class Qx3_Referent;
class Qx3_State;
class Qx3_State_Use;
class Qx3_UOB;
class Qx3_Uob_Use;
class Qx_Glossary;
class Qx_List;
class Qx_Property_Mixin;
class Qx_Property_Use;
class Qx_Component;
class Qx_Constraint;
class Qx_Info_Component;
class Qx_Named_Component;
class Qx_Note;
class Qx_Pool;
class Qx_Pool_Item;
class Qx_Property;
class Qx_Source;
class Qx3_Process_Flow;
class Sim_Attribute;
struct Sim_Breakdown_Struct;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Object;
class Sim_Queue;
struct Sim_Setup_Struct;
class Sim_Shared;
class Sql_Row;
template <class T> class Qx_TList;

// Writes one IDEF3 project into the relational schema (the tables of database/schema) through
// a statement stream: the Project row, then the export steps in their fixed order, each
// skipped once the job's abort flag is set, then the export settings in "vorn.ini".
//
// Every row is keyed by the component's id, the project's name and the version the export
// was given, so one database holds any number of stored projects. Model texts reach the
// database only as bound parameters.
//
// The whole write is one transaction, committed however it ends. The first statement the
// database rejects stops the writer: the rows before it stay, nothing after it is written
// (nor the settings), and failure() describes it for the caller, which reports it.
class Qx3_Dump_ODBC : public Qx_Output {
public:
    // The section and keys of "vorn.ini" the export keeps.
    static constexpr const char* settings_file = "vorn.ini";
    static constexpr const char* settings_section = "Kalvex Database Export";
    // What Default_Witness_Version holds: the project model keeps no WITNESS version.
    static constexpr int default_witness_version = 0;
    static constexpr int qx_format = 3;

    Qx3_Dump_ODBC(Qx3_Project& project, odbcstream& stream, Qx_Job_Status& status,
                  std::int32_t project_version);
    ~Qx3_Dump_ODBC() override;

    void write() override;

    // The rejected statement that stopped the write, if any.
    const std::optional<TXOdbcStm>& failure() const { return failure_; }

    // What the write met that the database keeps no place for, so that a Database Import
    // does not bring it back: the components' cost records, which have no table, and the
    // simulation objects and object uses whose rows were written but are never read back.
    struct Unkept {
        int cost_records = 0;
        int simulation_objects = 0;
        int simulation_uses = 0;
    };
    const Unkept& unkept() const { return unkept_; }
    // The hidden record that holds a component's cost data.
    static constexpr std::string_view cost_record_name = "@ABC Data";
    // One line naming what is not kept, with its counts; empty when there is nothing.
    static std::string unkept_line(const Unkept& unkept);

    // The enumeration words of Object_Pool_Item; empty for a value the model does not use.
    static std::string_view simulation_kind_word(std::int32_t kind);
    static std::string_view object_role_word(std::int32_t role);
    // The enumeration words of the diagram, junction, link and referent tables; the words
    // for values outside the model's lists follow the rows' own rules.
    static std::string_view decomposition_type_word(std::uint32_t view);
    static std::string_view review_status_word(std::int32_t status);
    static std::string_view junction_fan_word(Qx3_Junction_Fan fan);
    static std::string_view junction_logic_word(Qx3_Junction_Type type);
    static std::string_view junction_synch_word(Qx3_Junction_Type type);
    static std::string_view link_type_word(Qx3_Link_Type type);
    static std::string_view referent_type_word(std::int32_t type);
    // The words of the simulation, attachment and display tables, by the model's values.
    static std::string_view yes_no_word(std::int32_t flag);
    static std::string_view arrival_mode_word(std::int32_t mode);
    static std::string_view value_type_word(std::int32_t type);
    static std::string_view fixed_variable_word(std::int32_t type);
    static std::string_view buffer_type_word(std::int32_t buffer);
    static std::string_view setup_mode_word(std::int32_t mode);
    static std::string_view breakdown_mode_word(std::int32_t mode);
    static std::string_view queue_delay_word(std::int32_t mode);
    static std::string_view queue_order_word(std::int32_t order);
    static std::string_view change_at_word(std::int32_t at);
    static std::string_view line_style_word(std::int32_t style);
    static std::string_view name_position_word(std::int32_t position);
    static std::string_view arrow_style_word(std::int32_t style);

private:
    // True once the user stopped the job or a statement failed: every walk ends there.
    bool stopped() const { return aborted() || failure_.has_value(); }
    // Hands the composed row statement (closed with ")" unless `close` is false) to the
    // connection's queue, then counts it: the counts shown lag one behind. Nothing is queued
    // once the write stopped.
    bool execute_row(Sql_Row& row, bool close = true);
    // Runs the rows queued so far; a failure among them stops the write.
    bool flush_rows();
    // Names the job's next operation once every row queued before it has run, so a failure
    // stops the write under the operation whose row failed.
    void begin_operation(const char* operation);
    Sql_Row begin_row(unsigned statement_id);
    // A statement whose head is several string-table texts, one after the other.
    Sql_Row begin_row_of(std::initializer_list<unsigned> statement_ids);
    Sql_Row& key(Sql_Row& row, std::uint32_t id);

    void write_project_row();
    void save_export_settings();

    // Step 1 and its rows.
    void write_pools();
    void write_pool(Qx_Pool& pool, const char* operation);
    void write_named_element_row(Qx_Named_Component& item);
    void write_pool_item_rows(Qx_Pool_Item& item);
    void write_process_rows(Qx3_UOB& process);
    void write_process_objects(Qx3_UOB& process);
    void write_state_rows(Qx3_State& state);
    void write_state_constraints(Qx3_State& state, const char* list_name,
                                 std::unique_ptr<Qx_TList<Qx_Constraint>> constraints);
    void write_object_rows(Qx3_Object& object);
    void write_property_rows(Qx_Property& property);
    void write_data_type_rows(Qx_Property& property);
    [[nodiscard]] bool type_is_stored(std::string_view type, bool in_this_project);
    void write_key_row(unsigned statement_id, const Qx_Component& component);

    // Descriptions, property uses, statements and elaborations, for every writer.
    void write_description_row(const Qx_Component& owner, Qx_Ref<Qx_Glossary>&& held);
    void write_property_uses(Qx_Component& owner);
    void write_property_use_rows(Qx_Property_Use& use);
    void write_statement_rows(const Qx_Info_Component& item, bool fact);
    void write_text_row(unsigned statement_id, const Qx_Component& item, const std::string& text);
    void write_elaboration(Qx_Ref<Qx3_Elab>&& held);
    void write_elaboration_rows(Qx3_Elab& elaboration);
    void write_elab_relation(unsigned statement_id, const Qx3_Elab& elaboration,
                             const Qx_List& items);

    // Step 4: diagrams, their placed elements, and the precedence numbers.
    void write_diagrams();
    void write_diagram_tree(Qx3_Diagram& top, bool process_flows);
    void write_diagram_rows(Qx3_Diagram& diagram);
    void write_scenario_row(Qx3_Process_Flow& flow);
    void write_ostn_row(Qx3_Diagram& ostn);
    void write_linkables(const Qx_List& elements);
    void write_linkable_element_row(Qx3_Linkable& element);
    void write_process_use_row(Qx3_Uob_Use& use);
    void write_state_use_row(Qx3_State_Use& use);
    void write_junction_row(Qx3_Junction& junction);
    void update_precedence_sequence();

    // Steps 5, 7 and 8.
    void write_links();
    void write_link_rows(Qx3_Link& link);
    void write_short_element_row(Qx_Component& component);
    void write_referents();
    void write_referent_relations(Qx3_Referent& referent);
    void write_pair_row(unsigned statement_id, std::uint32_t first, std::uint32_t second);
    void write_object_uses();
    void write_object_use_row(Qx3_Object_Use& use);

    // Steps 2 and 3, and the note and source rows of every writer.
    void write_note_pool_annotations();
    void write_source_pool_annotations();
    void write_pool_annotations(Qx_Pool& pool);
    void write_annotations(Qx_Info_Component& owner);
    void write_element_notes(std::unique_ptr<Qx_TList<Qx_Note>> notes, const Qx_Component& owner);
    void write_element_sources(std::unique_ptr<Qx_TList<Qx_Source>> sources,
                               const Qx_Component& owner);

    // Step 6: the object-link rows (Qx3_Dump_ODBC_Display.cpp).
    void write_object_links();
    void write_object_link(Qx3_Object& object);
    // Step 9: simulation objects and their uses (Qx3_Dump_ODBC_Simulation.cpp).
    void write_simulation_info();
    void write_object_sim_rows(Qx3_Object& object);
    void write_entity_row(const Qx3_Object& object, const Sim_Entity& entity);
    void write_entity_attributes(const Qx3_Object& object, const Sim_Entity& entity);
    void write_entity_attribute_row(const Qx3_Object& object, const Sim_Attribute& attribute);
    void write_location_row(const Qx3_Object& object, const Sim_Dedicated& location);
    void write_resource_row(const Qx3_Object& object, const Sim_Shared& resource);
    void write_queue_row(const Qx3_Object& object, const Sim_Queue& queue);
    void write_icon_row(unsigned statement_id, const Qx3_Object& object, const Sim_Object& sim);
    static void write_setup_values(Sql_Row& row, const Sim_Setup_Struct& setup);
    static void write_breakdown_values(Sql_Row& row, const Sim_Breakdown_Struct& breakdown);
    void write_object_use_sim_rows(Qx3_Object_Use& use);
    void write_location_use_row(const Qx3_Object_Use& use, const Sim_Dedicated& location);
    void write_resource_use_row(const Qx3_Object_Use& use, const Sim_Shared& resource);
    void write_queue_use_row(const Qx3_Object_Use& use, const Sim_Queue& queue);
    void write_entity_use_row(Qx3_Object_Use& use, const Sim_Entity& entity);
    void write_attribute_changes(Qx3_Object_Use& use, const Sim_Entity& entity);
    void write_attribute_change_row(Qx3_Object_Use& use, const Sim_Attribute& attribute);
    // Step 10: attached files (Qx3_Dump_ODBC_Attachments.cpp).
    void write_attached_files();
    std::unique_ptr<Qx_List> attachment_owner_list();
    void write_project_attached_files();
    void write_component_attached_files(const Qx_List& owners);
    // Step 11: display information and layout positions (Qx3_Dump_ODBC_Display.cpp).
    void write_display_info();
    void write_diagram_display_info(Qx3_Diagram& diagram, bool process_flow);
    void write_swim_lanes(Qx3_Process_Flow& flow);
    void write_vert_swim_lanes(Qx3_Process_Flow& flow);
    void write_linkable_display(std::unique_ptr<Qx_List> elements);
    void write_link_display(std::unique_ptr<Qx_TList<Qx3_Link>> links);
    void write_diagram_layout(Qx3_Diagram& diagram, bool process_flow);
    void write_layout_position(std::uint32_t component_id, std::int32_t row, std::int32_t column);

    Qx3_Project& project_;
    odbcstream& stream_;
    std::int32_t version_;
    std::string project_name_;
    std::optional<TXOdbcStm> failure_;
    Unkept unkept_;
    // The buffer of the last queued row's shape, taken by the next row.
    std::string spare_shape_;
};
