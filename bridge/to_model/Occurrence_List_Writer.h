#pragma once

#include "bridge/to_model/Kept_Read.h"
#include "platform/ado/Connection.h"
#include "platform/ado/Variant.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

// The "Process Occurrence List" of a scenario of the plan that came back: one block per
// MSP_TASKS row of the scenario, each with its object occurrences; an object of the simulation
// type "Entity" carries a Sim_Entity block with the occurrence's cycle time and labor rule.
namespace fw {

class Section_Writer;

// Where each scenario's MSP_TASKS rows of the project lie: the first and last row id of the
// rows whose scenario number is stored as that whole number. Read in one pass on first use and
// again whenever MSP_TASKS changed through the connection since; kept for one writing of the
// scenario list.
class Scenario_Task_Spans {
public:
    struct Span {
        ado::Variant first;
        ado::Variant last;
    };
    // The span of `scenario`; an empty one (first after last) when no row carries it.
    [[nodiscard]] ado::Status span(Section_Writer& out, std::int16_t scenario,
                                   const ado::Connection_Ref& connection, Span& answer);

private:
    Kept_Read kept_{"msp_tasks"};
    std::unordered_map<std::int16_t, std::pair<double, double>> spans_;
};

// `spans` only narrows the rows SQLite visits; the scenario is still matched by the query.
void write_process_occurrence_list(Section_Writer& out, std::int16_t scenario,
                                   const ado::Connection_Ref& connection,
                                   Scenario_Task_Spans& spans);

// The object-occurrence blocks of one process occurrence; `duration` is missing when the
// task's duration is Null.
void write_object_occurrences(Section_Writer& out, std::int16_t scenario, std::int16_t occurrence,
                              const std::optional<std::string>& duration,
                              const ado::Connection_Ref& connection);

} // namespace fw
