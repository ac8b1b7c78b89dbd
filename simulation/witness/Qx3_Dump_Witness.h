#pragma once

#include "model/Qx_Ref.h"
#include "model/W_TArray.h"
#include "model/W_TList.h"
#include "neutral_text/Qx_Dump_Text.h"
#include "simulation/witness/Witness_Poisson.h"
#include "simulation/witness/Witness_Version.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Qx_Virtual_Property;
class Qx3_Process_Flow;
class Qx3_Project;
class Qx3_Referent;
class Qx3_Linkable;
class Qx_Component;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Function;
class Sim_Machine;
class Sim_Model;
class Sim_Queue;
class Sim_Shared;
class Sim_Simple_Var;
class Sim_Single_Mach;
class Sim_Variable;
class Sim_Widget;
struct Sim_Setup_Struct;
struct Sim_Breakdown_Struct;
struct Witness_Context;

// Writes the WITNESS command text of one process-flow diagram: header, DEFINE, DISPLAY,
// INITIALISE and DETAIL, every line ended by LF.
//
// Before writing, run() prepares a simulation model from the flow: copies of the elements'
// simulation records in the lists below, temporary "DM" processes placed into links where the
// simulator needs a machine the flow lacks, "Shared_buffer for " queue objects for shared
// location buffers, legal and unique names, and the generated variables. The temporary
// components are part of the project as user edits are, though never written to its record
// store (a build hold, model/Qx_Load_Hold.h), and are deleted again at the end of run() whatever
// happened (stop, failure to place them), so the project ends with the elements,
// links, uses and objects it had before; only its modified flag and id counters have moved.
// Edits of the record copies (names, kinds, switched-off graphs) are never stored.
//
// The abort flag of the job status is tested between the preparation steps and before each
// section; a stopped run writes no further section and still cleans up.
//
// The work is done by the sections (Witness_Lines and the classes built on it) over one
// Witness_Context that holds the state of the run; this class owns both, runs the sections in
// order and answers for them to its callers.
class Qx3_Dump_Witness : public Qx_Dump_Text {
public:
    // Targets of version_code.
    static constexpr std::int32_t witness_6 = witness_version::witness_6;
    static constexpr std::int32_t witness_7 = witness_version::witness_7;
    static constexpr std::int32_t witness_9 = witness_version::witness_9;

    using Poisson_Struct = Witness_Poisson;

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

    // --- operations of the sections, each answered by the section that does the work (the
    // callers and the tests reach them here one by one)

    // - lines
    // count blanks, count clamped to 1..10.
    static const char* indent(int count);
    // Writes text with each CR, LF, CR LF or LF CR as one line end; the last line stays open.
    void write_text_lines(std::string_view text);
    // Sends what is written of the current line without ending it.
    void send_pending();
    // Model text made safe inside a statement: line breaks and ';' become blanks, so a name,
    // value or description can neither end the statement nor start another.
    static std::string statement_text(std::string_view text);
    // When enabled: an empty line first when blank_before, then the indent and the text of
    // text_id. Answers 0 so a caller can pass it back as its next enabled flag.
    int write_comment(unsigned text_id, int indentation, int enabled, int blank_before);
    // "  Notes:", the text as it is, "  END Notes".
    void write_notes(std::string_view text);

    // - lookups
    Sim_Widget* find_sim_record(std::uint32_t component_id) const;
    Sim_Dedicated* find_location(std::uint32_t object_id) const;
    Sim_Entity* find_entity_record(std::uint32_t object_id) const;
    Sim_Variable* find_metrics_variable(std::uint32_t object_id) const;
    Sim_Function* find_function(std::uint32_t owner_id) const;
    Sim_Variable* predecessor_array() const;
    // New non-owning lists of the locations of one location object; put in chain order when
    // one of them is a general (multi-cycle) machine.
    std::unique_ptr<W_TList<Sim_Dedicated>> location_uses(std::uint32_t object_id);
    void order_location_chain(W_TList<Sim_Dedicated>& locations);
    Qx_Ref<Qx3_Linkable> successor_of(Qx_Component& component);
    Qx_Ref<Qx3_Linkable> referent_target(Qx3_Referent& referent);
    std::uint32_t predecessor_id(std::uint32_t element_id);
    std::uint32_t successor_id(std::uint32_t element_id);
    bool location_has_metrics(const Sim_Dedicated& location) const;
    bool reports_metrics() const;
    static bool is_pulling_junction_machine(const Sim_Widget& record);
    static int count_mask_bits(std::uint32_t mask);
    Qx3_Linkable* routed_element_at(int row, int column) const;
    int last_routed_row() const;
    int last_routed_column() const;
    // The record of the element where the flow starts: row 0 column 0, else row 1 column 0.
    Sim_Widget* first_machine_of_flow() const;
    void write_predecessor_assignment(std::uint32_t machine_id, std::uint32_t value,
                                      int indentation);

    // - input and output rules
    void write_input_rule(const Sim_Widget& record);
    void write_output_rule(const Sim_Widget& record);
    void write_pull_rule(std::uint32_t component_id, int buffer_default);
    void write_push_rule(std::uint32_t component_id);

    // - time series and notes
    void write_time_series();
    void write_element_notes(const Sim_Widget& record);

    // - cost and property assignments
    void write_cost_rate_start(const W_TList<Sim_Dedicated>& locations);
    void write_cost_accumulation(const Sim_Dedicated& location);
    void write_cost_rate(std::string_view expression);
    void write_property_value(const Qx_Virtual_Property& property, int indentation);

    // - actions blocks and poisson machines
    void write_element_actions(Sim_Widget& object);
    void write_shared_location_changes(const W_TList<Sim_Dedicated>& locations);
    void collect_use_predecessors(const W_TList<Sim_Dedicated>& locations,
                                  W_TList<Witness_Poisson>& records);
    static void mark_shared_predecessors(W_TList<Witness_Poisson>& records);
    // The 1-based index of an id in the multi-use machine list, 0 when it is not there.
    int machine_index(std::uint32_t id) const;

    // - chains by entity type
    void write_type_chain(const Sim_Machine& machine, int cycle);
    void write_shared_location_type_chain(const Sim_Variable* array,
                                          const W_TList<Sim_Dedicated>& locations, int cycle);
    // The detail block of a location object's cycle-time function.
    void write_cycle_time_function(const W_TList<Sim_Dedicated>& locations);

    // - predecessor dispatch
    // Non-owning list of the junction machines made for Goto referents to the use.
    std::unique_ptr<W_TList<Sim_Machine>> referent_machines_for_use(std::uint32_t use_id) const;
    void write_referent_predecessor_tests(const W_TList<Sim_Machine>& machines,
                                          const Sim_Dedicated& location, int position,
                                          bool tests_written);
    void write_use_predecessor_test(const Sim_Dedicated& location, const Witness_Poisson& record,
                                    int position, int count, int chain_position);
    static int index_of_use(const W_TList<Sim_Dedicated>& locations, std::uint32_t use_id);

    // - buffers, set-ups and breakdowns
    void write_buffer_delay(const Sim_Queue& queue);
    void write_setup_detail(const Sim_Setup_Struct& setup);
    void write_breakdown_detail(const Sim_Breakdown_Struct& breakdown);

    // - routing rules
    void write_routing_rule(Sim_Single_Mach& machine);

    // - location machines
    void write_poisson_start_actions(const W_TList<Sim_Dedicated>& group,
                                     const W_TList<Witness_Poisson>& records);

    // --- state read by the tests (the context's)
    Qx3_Project& qx3_project() const;
    Qx3_Process_Flow& flow() const;
    const Sim_Model* sim_model() const;
    std::int32_t version_code() const;
    std::uint32_t report_flags() const;
    const std::string& icon_folder() const;
    const W_TList<Sim_Machine>& machines() const;
    const W_TList<Sim_Entity>& entities() const;
    const W_TList<Sim_Queue>& queues() const;
    const W_TList<Sim_Dedicated>& locations() const;
    const W_TList<Sim_Queue>& other_queues() const;
    const W_TList<Sim_Dedicated>& other_locations() const;
    const W_TList<Sim_Shared>& resources() const;
    const W_TList<Sim_Variable>& variables() const;
    const W_TList<Sim_Variable>& location_metric_vars() const;
    const W_TList<Sim_Simple_Var>& property_attributes() const;
    const Id_Array& poisson_ids() const;
    const Id_Array& entity_object_ids() const;
    std::int32_t entity_type_count() const;
    std::int32_t rand_var_count() const;
    std::int32_t next_number() const;
    std::int32_t next_random_stream() const;
    // The user-defined properties of the part uses collected in preparation.
    const W_TList<Qx_Virtual_Property>& use_properties() const;

protected:
    void write_header() override;

private:
    // --- run and preparation
    void show_step(unsigned text_id);
    void load_project_objects();
    void prepare_model();
    void read_model_settings();
    void remove_temporary_components();

    // The sections of the run, each built after the sections it calls.
    struct Sections;

    std::unique_ptr<Witness_Context> ctx_;
    std::unique_ptr<Sections> sections_;
};
