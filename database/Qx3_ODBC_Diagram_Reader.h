#pragma once

#include "model/Qx_Ref.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

class ODBC_Result;
class Qx3_Diagram;
class Qx3_Import_Context;
enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
class Qx3_ODBC_Display_Reader;
class Qx3_Process_Flow;
class Qx3_State_Use;
class Qx3_Uob_Use;
class Qx_Job_Status;
class Qx_ODBC_Tables;

// The diagrams of a stored IDEF3 project and the elements placed in them: scenario diagrams
// and OSTNs with their texts, then the process uses and junctions of the scenarios and the
// state uses of the OSTNs, each with its details, decompositions and display record.
class Qx3_ODBC_Diagram_Reader {
public:
    Qx3_ODBC_Diagram_Reader(Qx_ODBC_Tables& tables, Qx3_Import_Context& cx,
                            Qx_Job_Status& job_status, Qx3_ODBC_Display_Reader& display)
        : tables_(tables), cx_(cx), job_status_(job_status), display_(display) {}

    void read_scenario_diagrams();
    void read_ostns();
    // Names the diagram, renamed by the affix when a diagram the project held before the
    // import has exactly that name and the option renames or lists conflicts.
    void apply_diagram_name(Qx3_Diagram& diagram, std::string_view name);
    // A new flow paired with a stored key; none when the key's flow was made before (it is
    // kept) or when the project cannot make one (message given).
    Qx_Ref<Qx3_Process_Flow> new_flow_for_key(std::int32_t key);

    // --- process uses, state uses and junctions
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

private:
    void read_scenario_row(const ODBC_Result& result, std::size_t row);
    // The creator, label, description, properties and attached files of a flow's element row.
    void read_flow_texts(Qx3_Process_Flow& flow, std::int32_t key);
    void read_ostn_row(const ODBC_Result& result, std::size_t row);
    void read_process_use_row(const ODBC_Result& result, std::size_t row);
    void read_state_use_row(const ODBC_Result& result, std::size_t row);
    void read_junction_row(const ODBC_Result& result, std::size_t row);

    Qx_ODBC_Tables& tables_;
    Qx3_Import_Context& cx_;
    Qx_Job_Status& job_status_;
    Qx3_ODBC_Display_Reader& display_;
};
