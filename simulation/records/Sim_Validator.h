#pragma once

#include "model/W_TList.h"
#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"

#include <cstdint>
#include <memory>
#include <string>

class Qx_Job_Status;
class Qx_Message;
class Qx3_Process_Flow;
class Qx3_Project;

// The string-table id of a verification problem code (1 to 23); 0 for any other code.
int validation_message_text_id(int code);

// Checks a process-flow diagram's simulation data and answers the problems as messages (element
// id, problem code, kind 2) in the order found. The junction-logic check also repairs routing
// lists whose branch elements changed and stores the repaired record; nothing else is written.
class Sim_Validator {
public:
    // Check groups of the mask.
    static constexpr std::uint32_t check_stations = 0x01;
    static constexpr std::uint32_t check_aliases = 0x02;
    static constexpr std::uint32_t check_labor_rules = 0x04;
    static constexpr std::uint32_t check_arrivals = 0x08;
    static constexpr std::uint32_t check_entities = 0x10;
    static constexpr std::uint32_t check_queues = 0x20;
    static constexpr std::uint32_t check_referents = 0x40;
    static constexpr std::uint32_t check_junctions = 0x80;

    // The job status may be null (no progress shown, no abort).
    Sim_Validator(Qx3_Process_Flow& flow, Qx_Job_Status* job, std::uint32_t mask);
    Sim_Validator(const Sim_Validator&) = delete;
    Sim_Validator& operator=(const Sim_Validator&) = delete;

    // The problems found, the caller's; null when the list cannot be made.
    std::unique_ptr<W_TList<Qx_Message>> run();

    // 0 for a valid resource rule, else the problem code (13 to 16) against the resources.
    static int parse_labor_rule(const std::string& rule, const W_TList<Sim_Shared>& resources);

    int checks() const { return checks_; }
    int problems() const { return problems_; }

private:
    bool aborted() const;
    void show(const char* operation);
    void add_message(int code, std::uint32_t element_id);
    void collect_objects();
    void check_entity_presence();
    void check_arrival_points();
    void check_alias_conflicts();
    void check_resource_rules();
    void check_queue_positions();
    void check_referent_links();
    void check_junction_logic();
    // Whether the verified diagram holds an element, no referent and without incoming links,
    // copied from source.
    bool holds_copy_of(std::uint32_t source_id) const;

    Qx3_Process_Flow& flow_;
    Qx3_Project* project_;
    Qx_Job_Status* job_;
    std::unique_ptr<W_TList<Qx_Message>> messages_;
    W_TList<Sim_Entity> entities_{true};
    W_TList<Sim_Queue> queues_{true};
    W_TList<Sim_Dedicated> locations_{true};
    W_TList<Sim_Shared> resources_{true};
    int checks_ = 0;
    int problems_ = 0;
    std::uint32_t mask_;
};
