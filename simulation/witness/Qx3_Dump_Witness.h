#pragma once

#include "idef3/Qx3_PF_Router.h"
#include "model/Qx_Ref.h"
#include "model/W_TArray.h"
#include "model/W_TList.h"
#include "neutral_text/Qx_Dump_Text.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class Qx_Component;
class Qx_Glossary;
class Qx_Virtual_Property;
class Qx3_Link;
class Qx3_Linkable;
template <class T> class Qx_TList;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Referent;
class Qx3_UOB;
class Qx3_Uob_Use;
class Sim_Assembly_Mach;
class Sim_Attribute;
class Sim_Dedicated;
class Sim_Default_Mach;
class Sim_Entity;
class Sim_Function;
class Sim_Graph;
class Sim_Machine;
class Sim_Model;
class Sim_Object;
class Sim_Production_Mach;
class Sim_Single_Mach;
class Sim_Queue;
struct Sim_Setup_Struct;
struct Sim_Breakdown_Struct;
class Sim_Shared;
class Sim_Simple_Var;
class Sim_Variable;
class Sim_Widget;

// Writes the WITNESS command text of one process-flow diagram: header, DEFINE, DISPLAY,
// INITIALISE and DETAIL, every line ended by LF.
//
// Before writing, run() prepares a simulation model from the flow: copies of the elements'
// simulation records in the lists below, temporary "DM" processes placed into links where the
// simulator needs a machine the flow lacks, "Shared_buffer for " queue objects for shared
// location buffers, legal and unique names, and the generated variables. The temporary
// components go through the project like user edits and are deleted again at the end of run()
// whatever happened (stop, failure to place them), so the project ends with the elements,
// links, uses and objects it had before; only its modified flag and id counters have moved.
// Edits of the record copies (names, kinds, switched-off graphs) are never stored.
//
// The abort flag of the job status is tested between the preparation steps and before each
// section; a stopped run writes no further section and still cleans up.
class Qx3_Dump_Witness : public Qx_Dump_Text {
public:
    // Targets of version_code.
    static constexpr std::int32_t witness_6 = 0;
    static constexpr std::int32_t witness_7 = 1;
    static constexpr std::int32_t witness_9 = 2;
    // The counter of the generated "DM" and "var" names starts here in every file.
    static constexpr std::int32_t first_generated_number = 2500;

    // One process use of a location object used by several uses (a poisson machine): the
    // element before the use, the record that stands there, and whether no other use of the
    // object comes after the same record.
    struct Poisson_Struct {
        std::uint32_t predecessor = 0;
        std::uint32_t predecessor_machine = 0;
        std::int32_t unique = 1;
    };

    // icon_folder: the install folder; it is given a trailing separator when it lacks one, and
    // not used at all when it holds a line break (it would end the LOAD_ICONS statement).
    Qx3_Dump_Witness(Qx3_Process_Flow& flow, std::ostream& out, Qx_Job_Status& status,
                     std::int32_t is_main_file, std::string_view icon_folder,
                     std::int32_t version_code, std::int32_t entity_display);
    ~Qx3_Dump_Witness() override;

    // The whole generation; answers the message list (the generator adds none).
    W_TList<Qx_Message>& run() override;
    void write() override;

    // Lines counted for the job status: one more than the lines written, as the box shows it.
    int line_count() const { return lines() + 1; }

    // --- text helpers
    // count blanks, count clamped to 1..10.
    static const char* indent(int count);
    // Writes text with each CR, LF, CR LF or LF CR as one line end; the last line stays open.
    void write_text_lines(std::string_view text);
    // Writes the text up to its next line break, ends the line there (a line left open at the
    // end of the text) and answers where the next line starts.
    std::size_t write_witness_line(std::string_view text, std::size_t position);
    // Sends what is written of the current line without ending it.
    void send_pending() { out().send(); }
    // Model text made safe inside a statement: line breaks and ';' become blanks, so a name,
    // value or description can neither end the statement nor start another.
    static std::string statement_text(std::string_view text);
    // When enabled: an empty line first when blank_before, then the indent and the text of
    // text_id. Answers 0 so a caller can pass it back as its next enabled flag.
    int write_comment(unsigned text_id, int indentation, int enabled, int blank_before);
    // "  Notes:", the text as it is, "  END Notes".
    void write_notes(std::string_view text);

    // --- lookups over the working lists (records stay the generator's; null when none)
    Sim_Widget* find_sim_record(std::uint32_t component_id) const;
    Sim_Dedicated* find_location(std::uint32_t object_id) const;
    Sim_Entity* find_entity_record(std::uint32_t object_id) const;
    Sim_Variable* find_metrics_variable(std::uint32_t object_id) const;
    Sim_Function* find_function(std::uint32_t owner_id) const;
    Sim_Variable* predecessor_array() const;
    // New non-owning lists of the locations of one location object; put in chain order when
    // one of them is a general (multi-cycle) machine.
    std::unique_ptr<W_TList<Sim_Dedicated>> location_uses(std::uint32_t object_id);
    std::unique_ptr<W_TList<Sim_Dedicated>> remaining_location_uses(std::uint32_t object_id);
    void order_location_chain(W_TList<Sim_Dedicated>& locations);
    std::uint32_t find_boundary_use(const W_TList<Sim_Dedicated>& locations, bool by_predecessor);

    // --- navigation (a component answered carries one reference for the caller)
    Qx_Ref<Qx3_Linkable> predecessor_of(Qx_Component& component);
    Qx_Ref<Qx3_Linkable> successor_of(Qx_Component& component);
    Qx_Ref<Qx3_Linkable> referent_target(Qx3_Referent& referent);
    Sim_Widget* resolve_branch_record(std::uint32_t id, std::uint32_t junction_id);
    std::uint32_t predecessor_id(std::uint32_t element_id);
    std::uint32_t successor_id(std::uint32_t element_id);

    // --- predicates
    bool location_has_metrics(const Sim_Dedicated& location) const;
    bool reports_metrics() const;
    bool plots_percent_yield() const;
    bool plots_percent_scrap() const;
    static bool is_pulling_junction_machine(const Sim_Widget& record);
    static bool is_assembly_machine(const Sim_Widget& record);
    static int count_mask_bits(std::uint32_t mask);

    // --- layout of the routed flow
    Qx3_Linkable* routed_element_at(int row, int column) const;
    int last_routed_row() const;
    int last_routed_column() const;
    // The record of the element where the flow starts: row 0 column 0, else row 1 column 0.
    Sim_Widget* first_machine_of_flow() const;

    void write_predecessor_assignment(std::uint32_t machine_id, std::uint32_t value,
                                      int indentation);

    // --- input and output rules (Qx3_Dump_Witness_Rules.cpp); bodies end without a line end
    void write_input_rule(const Sim_Widget& record);
    void write_output_rule(const Sim_Widget& record);
    void write_pull_rule(std::uint32_t component_id, int buffer_default);
    void write_location_input_rule(const Sim_Dedicated& location, std::uint32_t use_id);
    void write_assembly_input_rule(const Sim_Assembly_Mach& machine, std::uint32_t component_id);
    void branch_element_ids(const Sim_Assembly_Mach& machine, Id_Array& ids);
    void write_push_rule(std::uint32_t component_id);
    void write_location_output_rule(const Sim_Dedicated& location, std::uint32_t use_id);

    // --- time series, metric functions and notes (Qx3_Dump_Witness_Series.cpp)
    void write_time_series();
    void write_percent_yield_function();
    void write_percent_scrap_function();
    void write_plot_expressions(int graph_number);
    void write_non_value_added_cost(const Sim_Dedicated& location);
    void write_element_notes(const Sim_Widget& record);
    // The description glossary of the component the record stands for (a process use's is its
    // process's), one reference for the caller; null when there is none. Nothing is made.
    Qx_Ref<Qx_Glossary> element_description(const Sim_Widget& record);

    // --- cost tracking and property assignments (Qx3_Dump_Witness_Cost.cpp)
    void write_cost_rate_start(const W_TList<Sim_Dedicated>& locations);
    void write_cost_accumulation(const Sim_Dedicated& location);
    // Non-owning; null when no resource is bound to the locations' process uses.
    std::unique_ptr<W_TList<Sim_Shared>>
    resources_of_locations(const W_TList<Sim_Dedicated>& locations) const;
    void add_resources_of_location(const Sim_Dedicated& location, W_TList<Sim_Shared>& list) const;
    void write_labour_cost_rate(const Sim_Dedicated& location,
                                const W_TList<Sim_Shared>& resources);
    void write_cost_rate(std::string_view expression);
    // Non-owning lists, each match put at the head.
    std::unique_ptr<W_TList<Sim_Entity>> entity_records_at_use(const Sim_Dedicated& location) const;
    std::unique_ptr<W_TList<Qx_Virtual_Property>>
    properties_of_entity_records(const W_TList<Sim_Entity>& records) const;
    void apply_attribute_name(Qx_Virtual_Property& property) const;
    void write_property_assignments(const W_TList<Qx_Virtual_Property>& properties);
    void write_property_value(const Qx_Virtual_Property& property, int indentation);
    // --- actions blocks and poisson machines (Qx3_Dump_Witness_Actions.cpp)
    void write_element_actions(Sim_Widget& object);
    static std::int32_t batch_count(const Sim_Widget& object);
    void write_production_output_changes(const Sim_Production_Mach& machine);
    void write_assembly_output_change(const Sim_Assembly_Mach& machine);
    void write_location_finish_actions(Sim_Dedicated& location);
    void write_rand_var_reset(const Sim_Single_Mach& machine);
    void write_type_changes(Sim_Dedicated& location, int indentation);
    void prune_output_list(Sim_Dedicated& location);
    void write_attribute_settings(std::uint32_t use_id, std::int32_t at);
    void write_shared_location_changes(const W_TList<Sim_Dedicated>& locations);
    void collect_use_predecessors(const W_TList<Sim_Dedicated>& locations,
                                  W_TList<Poisson_Struct>& records);
    void find_use_predecessor(const Sim_Dedicated& location, Poisson_Struct& record);
    static void mark_shared_predecessors(W_TList<Poisson_Struct>& records);
    // The 1-based index of an id in the multi-use machine list, 0 when it is not there.
    int machine_index(std::uint32_t id) const;
    std::int32_t next_random_stream() const { return next_random_stream_; }

    // --- chains by entity type (Qx3_Dump_Witness_Chains.cpp); cycle 1: the cycle-time form,
    // 0: the labour form
    void write_type_chain(const Sim_Machine& machine, int cycle);
    void write_shared_location_type_chain(const Sim_Variable* array,
                                          const W_TList<Sim_Dedicated>& locations, int cycle);
    void write_location_type_branches(const Sim_Dedicated& location, int index, int count,
                                      const Sim_Variable* array, int cycle);
    Sim_Entity* entity_record_at_location(const Sim_Dedicated& location,
                                          std::uint32_t type_id) const;
    Sim_Entity* entity_record_at_machine_use(const Sim_Machine& machine,
                                             std::uint32_t type_id) const;
    // The entity records carried by the element, in list order.
    const std::vector<Sim_Entity*>& entities_at(std::uint32_t element_id) const;
    // Every change of the entity list calls this, so that entities_at reads it again.
    void entities_changed() { entity_index_valid_ = false; }

    // The detail block of a location object's cycle-time function.
    void write_cycle_time_function(const W_TList<Sim_Dedicated>& locations);

    // --- predecessor dispatch of a poisson machine (Qx3_Dump_Witness_Dispatch.cpp)
    // Non-owning list of the junction machines made for Goto referents to the use.
    std::unique_ptr<W_TList<Sim_Machine>> referent_machines_for_use(std::uint32_t use_id) const;
    void write_referent_predecessor_tests(const W_TList<Sim_Machine>& machines,
                                          const Sim_Dedicated& location, int position,
                                          bool tests_written);
    void write_use_predecessor_test(const Sim_Dedicated& location, const Poisson_Struct& record,
                                    int position, int count, int chain_position);
    void write_shared_predecessor_condition(const Poisson_Struct& record,
                                            const Sim_Dedicated& location);
    int use_number_at_location(std::uint32_t use_id);
    static int index_of_use(const W_TList<Sim_Dedicated>& locations, std::uint32_t use_id);
    int branch_position(std::uint32_t junction_id, std::uint32_t element_id);

    // --- DISPLAY section (Qx3_Dump_Witness_Display.cpp)
    void write_status_key_and_screen();
    void write_graph_legend(const Sim_Graph& graph, int x, int y);
    // The part of the object, else its first location; null when the model has neither.
    Sim_Widget* part_or_location_of_object(std::uint32_t object_id) const;
    void write_display_elements();
    void write_timeseries_displays(int y);
    void write_element_display(const Sim_Widget& record, int row, int column, int column_pitch,
                               int row_pitch);
    void write_machine_part_positions(int x, int y, int count, int kind, int icons);
    void write_buffer_part_positions(int x, int y, int count);
    void write_part_styles();
    static int display_icon_count(const Sim_Widget& record);

    // --- metrics file (Qx3_Dump_Witness_Metrics.cpp)
    void write_metrics_file_detail();
    void write_location_metrics();
    void write_location_cost_metrics(const Sim_Dedicated& location);
    void write_location_utilization_metrics(const Sim_Dedicated& location);
    void write_part_metrics();
    bool part_metrics_wanted(const Sim_Entity& part) const;
    void write_part_metric_lines(const Sim_Entity& part);

    // --- buffers, labor, set-ups and breakdowns (Qx3_Dump_Witness_Buffers.cpp)
    // Every queue object once, then the other queues; other_queues ends empty.
    void write_queue_details();
    void write_buffer_detail(Sim_Queue& queue);
    void write_buffer_delay(const Sim_Queue& queue);
    // Every resource object once; then the resources no process use carries are dropped.
    void write_labor_details();
    void write_labor_detail(const Sim_Shared& resource);
    void write_setup_detail(const Sim_Setup_Struct& setup);
    void write_breakdown_detail(const Sim_Breakdown_Struct& breakdown);

    // --- details of parts and machines (Qx3_Dump_Witness_Parts.cpp); the DETAIL section calls
    // the parts, the machines and the locations in turn
    // Every part type once; then the parts no process use carries leave the list.
    void write_part_details();
    void write_part_detail(const Sim_Entity& part);
    bool is_output_part(std::uint32_t object_id) const;
    void write_part_create_actions(const Sim_Entity& part);
    Sim_Widget* part_destination(const Sim_Entity& part);
    // The part object's properties that are also part attributes; null when it does not load.
    std::unique_ptr<W_TList<Qx_Virtual_Property>> part_property_list(const Sim_Entity& part);
    Qx_Virtual_Property* find_use_property(std::uint32_t property_id) const;
    void write_machine_details();
    void write_machine_detail(Sim_Machine& machine);
    void write_batch_bounds(const Sim_Machine& machine);
    void write_machine_rules(Sim_Machine& machine);
    bool use_has_resource(const Sim_Default_Mach& machine);
    void write_machine_labor(const Sim_Default_Mach& machine);
    void write_default_cycle_time(const Sim_Default_Mach& machine);
    void write_machine_cycle_function(const Sim_Default_Mach& machine);

    // --- routing rules of junction machines (Qx3_Dump_Witness_Routing.cpp); the checks bring
    // the record's stored ids up to date with the junction in the generated model
    std::uint32_t current_branch_id(std::uint32_t id, std::uint32_t junction_id,
                                    const Qx_TList<Qx3_Linkable>* branches);
    void write_routing_rule(Sim_Single_Mach& machine);
    void check_probabilities(Sim_Single_Mach& machine);
    void write_probability_rule(Sim_Single_Mach& machine);
    void write_probability_chain(const Sim_Single_Mach& machine, const char* verb);
    void write_match_rule(const Sim_Single_Mach& machine);
    void write_match_combination(std::uint32_t mask, const std::vector<std::string>& names,
                                 bool first);
    void check_entity_conditions(Sim_Single_Mach& machine);
    void write_entity_condition_rule(Sim_Single_Mach& machine);
    void write_single_destination(const Sim_Single_Mach& machine);
    void write_entity_condition_chain(const Sim_Single_Mach& machine);
    void check_sequence(Sim_Single_Mach& machine);
    void write_sequence_rule(Sim_Single_Mach& machine);
    void check_output_list(Sim_Production_Mach& machine, const Qx_TList<Qx3_Linkable>& branches);
    // Non-owning: the successors' records, the output list's order first.
    std::unique_ptr<W_TList<Sim_Widget>> production_destinations(Sim_Production_Mach& machine);
    void write_production_rules(Sim_Production_Mach& machine);
    void write_assembly_rules(const Sim_Assembly_Mach& machine);

    // --- location machines (Qx3_Dump_Witness_Locations.cpp); other_locations ends empty
    void write_location_details();
    void write_location_machine(const W_TList<Sim_Dedicated>& group);
    void write_location_cycle_time(const Sim_Dedicated& location);
    std::string location_labor_rule(const Sim_Dedicated& location) const;
    static std::int32_t largest_batch_size(const W_TList<Sim_Dedicated>& group);
    void write_multi_cycle_detail(const W_TList<Sim_Dedicated>& group);
    void write_cycle_start_actions(Sim_Dedicated& use, int index);
    bool location_has_resource(const Sim_Dedicated& location) const;
    void write_cycle_labor(const Sim_Dedicated& use);
    void write_single_location_detail(const W_TList<Sim_Dedicated>& group);
    bool group_has_resource(const W_TList<Sim_Dedicated>& group) const;
    void write_location_labor(const W_TList<Sim_Dedicated>& group);
    void write_poisson_output_rule(const W_TList<Sim_Dedicated>& group);
    void write_poisson_start_actions(const W_TList<Sim_Dedicated>& group,
                                     const W_TList<Poisson_Struct>& records);

    // The user-defined properties of the part uses collected in preparation.
    const W_TList<Qx_Virtual_Property>& use_properties() const { return use_properties_; }
    static const char* metrics_write_prefix() { return "WRITE pmfile "; }
    static const char* metrics_title_prefix() { return "Performance Metrics for "; }

    // --- state read by the section writers and the tests
    Qx3_Project& qx3_project() const { return *qx3_project_; }
    Qx3_Process_Flow& flow() const { return *flow_; }
    const Sim_Model* sim_model() const { return sim_model_.get(); }
    std::int32_t version_code() const { return version_code_; }
    std::uint32_t report_flags() const { return report_flags_; }
    const std::string& icon_folder() const { return icon_folder_; }
    const W_TList<Sim_Machine>& machines() const { return machines_; }
    const W_TList<Sim_Entity>& entities() const { return entities_; }
    const W_TList<Sim_Queue>& queues() const { return queues_; }
    const W_TList<Sim_Dedicated>& locations() const { return locations_; }
    const W_TList<Sim_Queue>& other_queues() const { return other_queues_; }
    const W_TList<Sim_Dedicated>& other_locations() const { return other_locations_; }
    const W_TList<Sim_Shared>& resources() const { return resources_; }
    const W_TList<Sim_Variable>& variables() const { return variables_; }
    const W_TList<Sim_Variable>& location_metric_vars() const { return location_metric_vars_; }
    const W_TList<Sim_Simple_Var>& property_attributes() const { return property_attributes_; }
    const Id_Array& poisson_ids() const { return poisson_ids_; }
    const Id_Array& entity_object_ids() const { return entity_object_ids_; }
    std::int32_t entity_type_count() const { return entity_type_count_; }
    std::int32_t rand_var_count() const { return rand_var_count_; }
    std::int32_t next_number() const { return next_number_; }

protected:
    void write_header() override;

private:
    // --- run and preparation (Qx3_Dump_Witness.cpp)
    bool aborted_now() const;
    void show_step(unsigned text_id);
    void load_project_objects();
    bool kept_objects_current() const;
    void prepare_model();
    void read_model_settings();
    void remove_temporary_components();
    // Marks the layout out of date after the flow changed; it is routed again at its next use.
    void route_flow();
    const Qx3_PF_Router& routed_flow() const;
    // Sections written by the later section writers.
    void write_display_section();
    void write_initialise_section();
    void write_detail_section();

    // --- element lists and dummies (Qx3_Dump_Witness_Lists.cpp)
    void build_object_lists();
    void add_use_objects(Qx3_Uob_Use& use);
    void add_entity(std::unique_ptr<Sim_Entity> entity);
    void build_machine_list();
    void add_referent_machines();
    void insert_assembly_dummies(Sim_Machine& machine);
    // A new "DM" process with one use in the flow; the use with one reference, or null.
    Qx_Ref<Qx3_Uob_Use> make_dummy_use();
    bool splice_dummy(Qx3_Uob_Use& dummy, Qx3_Link& link);
    void list_dummy_machine(Qx3_Uob_Use& use, std::int32_t batch_size);
    void place_location_dummies();
    bool arrange_location_group(W_TList<Sim_Dedicated>& group);
    bool is_location_chain(const W_TList<Sim_Dedicated>& group);
    bool predecessors_need_dummies(const W_TList<Sim_Dedicated>& group);
    bool successor_needs_dummy(const Sim_Dedicated& location);
    void insert_dummy_before(const Sim_Dedicated& location);
    void insert_dummy_after(const Sim_Dedicated& location);
    void add_shared_buffer(const Sim_Dedicated& location);
    void collect_other_locations_and_queues();
    void add_output_entities();
    void add_output_entity(std::uint32_t destination_id, std::uint32_t object_id);
    void count_entity_types();
    void collect_property_attributes();
    std::uint32_t first_predecessor_id(std::uint32_t element_id);
    std::uint32_t next_machine_element_id(std::uint32_t element_id);
    static bool group_has_element(std::uint32_t element_id, const W_TList<Sim_Dedicated>& group);

    // --- names and generated variables (Qx3_Dump_Witness_Names.cpp)
    void make_names();
    void collect_named_records(W_TList<Sim_Widget>& named);
    void legalise_names(W_TList<Sim_Widget>& named);
    void resolve_duplicate_names(W_TList<Sim_Widget>& named);
    void propagate_object_names(const W_TList<Sim_Widget>& named);
    void make_unique_name(Sim_Widget& record, char letter);
    std::size_t name_length() const;
    std::string generated_name();
    void make_generated_variables();
    void collect_poisson_ids();
    void make_location_variables();
    void make_default_machine_functions();

    // --- header and DEFINE (Qx3_Dump_Witness_Define.cpp)
    void write_define_section();
    void define_parts();
    void define_machines();
    void define_dedicated_machines();
    void define_labor();
    void define_buffers();
    void define_variables();
    void define_attributes();
    void define_part_attributes();
    void define_files();
    void define_graphs();

    // Every statement and comment line: the indent, the text, the line end.
    void write_line(int indentation, std::string_view text);
    // Free text inside a Notes block: lines as they are, except that a line reading as the
    // block's end is written as a comment so the block goes on. The last line stays open.
    void write_note_text(std::string_view text);
    void write_exit_word(const Sim_Widget* record);
    void write_function_block(bool scrap);
    // The predecessor-array line that marks the use, or the FOR form over a batch.
    void write_use_assignment(const Sim_Dedicated& location, std::uint32_t value);
    void write_empty_line_here();

    Qx3_Project* qx3_project_;
    Qx3_Process_Flow* flow_;
    std::unique_ptr<Sim_Model> sim_model_;
    // The layout of the flow, routed when it is first asked for after route_flow() (placing
    // several dummies asks for no layout in between); empty until the first route_flow().
    mutable Qx3_PF_Router router_;
    mutable bool route_pending_ = false;
    W_TList<Sim_Machine> machines_{true};
    W_TList<Sim_Entity> entities_{true};
    W_TList<Sim_Queue> queues_{true};
    W_TList<Sim_Dedicated> locations_{true};
    W_TList<Sim_Queue> other_queues_{true};
    W_TList<Sim_Dedicated> other_locations_{true};
    W_TList<Sim_Shared> resources_{true};
    W_TList<Sim_Variable> variables_{true};
    W_TList<Sim_Variable> location_metric_vars_{true};
    W_TList<Sim_Simple_Var> property_attributes_{true};
    Id_Array entity_object_ids_{25, 50, 0};
    Id_Array poisson_ids_{10, 10, 0};
    Id_Array temp_process_ids_{10, 10, 0};
    // The temporary processes stay loaded until they are deleted, so that the changes their uses
    // make to them are never written to the record store only to be deleted there again.
    std::vector<Qx_Ref<Qx3_UOB>> temp_processes_;
    Id_Array temp_object_ids_{10, 10, 0};
    W_TList<Qx_Virtual_Property> use_properties_{true};
    // From the read of the project's simulation objects that gives the entities and resources,
    // in its order: the locations and queues, and copies of the entities' attributes. They stand
    // for later reads while the run has made no objects (kept_objects_current()).
    W_TList<Sim_Object> project_places_{true};
    W_TList<Sim_Attribute> project_attributes_{true};
    bool project_objects_read_ = false;
    std::int32_t next_number_ = first_generated_number;
    std::int32_t entity_type_count_ = 0;
    std::int32_t next_random_stream_ = 2;
    std::int32_t rand_var_count_ = 0;
    std::int32_t is_main_file_;
    std::uint32_t report_flags_ = 0;
    std::string icon_folder_;
    std::int32_t version_code_;
    std::int32_t entity_display_;
    // find_sim_record's index: the record standing for each component id and the rank of its
    // list, with the number of records of each list taken in so far.
    mutable std::unordered_map<std::uint32_t, std::pair<Sim_Widget*, int>> record_index_;
    mutable int indexed_counts_[3] = {0, 0, 0};
    // predecessor_array's answer for the number of variables it was found among.
    mutable Sim_Variable* array_ = nullptr;
    mutable int array_counted_ = -1;
    // location_uses' index: the locations of each location object, in list order.
    std::unordered_map<std::uint32_t, std::vector<Sim_Dedicated*>> location_groups_;
    int grouped_count_ = -1;
    // entities_at's index, made again at the first look-up after a change of the list.
    mutable std::unordered_map<std::uint32_t, std::vector<Sim_Entity*>> entities_by_element_;
    mutable bool entity_index_valid_ = false;
    // find_function's index for the number of variables it was made from.
    mutable std::unordered_map<std::uint32_t, Sim_Function*> functions_by_owner_;
    mutable int functions_counted_ = -1;
    // Whether a machine of the list stands for a Goto referent, for its number of machines.
    mutable bool referent_machines_ = false;
    mutable int referents_counted_ = -1;
};
