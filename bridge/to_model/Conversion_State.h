#pragma once

#include "bridge/Fw_Text_File.h"
#include "platform/ado/Connection.h"

#include <cstdint>
#include <string>

namespace fw {

// The planning-to-model conversion's shared state: the form opens the output file and the
// connection and picks the project; the section writers read them; the driver closes both.
struct Conversion_State {
    // The neutral text being written.
    Fw_Text_File output_file;
    // The planning database; released by the driver (empty afterwards).
    ado::Connection_Ref connection;
    // PROJ_ID of the chosen planning project; every query filters on it.
    std::int32_t project_id = 0;
    // Scenarios written so far.
    std::int32_t scenario_counter = 0;
    // The last element number taken: at the start the larger of the project's task count and
    // its largest TASK_UID, so that no junction or link number meets a task's; junctions and
    // links count up from it over the whole run.
    std::int32_t next_element_number = 0;
    // The TASK_UID of the MSP_TASKS row that set the first element number (0 when the task
    // count did), named when the numbers run out.
    std::int32_t element_number_task = 0;
    // Set when an element number would pass the largest whole number the text can hold: the
    // conversion stops, shows this with the error report and leaves no text behind.
    std::string number_failure;

    // Kept for the form of this direction.
    ado::Connection_Ref interim_connection;
    bool merge_flag = false;
    std::string kalvex_command;
};

Conversion_State& conversion_state();

} // namespace fw
