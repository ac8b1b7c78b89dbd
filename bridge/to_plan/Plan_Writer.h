#pragma once

#include "platform/ado/Ado_Err.h"

#include <cstdint>
#include <string>
#include <string_view>

// The writing of the plan: the Sync. AND translations, the predecessors through junctions, the
// MPX 4.0 file and the planning tables' rows, and the conversion that runs them.
namespace fw {

struct Plan_Writer_State {
    // The last LINK_UID given in the current conversion.
    std::int32_t link_uid_counter = 0;
    // The system's OEM code page, read once when the program starts (read_oem_code_page).
    std::uint32_t oem_code_page = 437;
    // Today's date as the project record of the MPX file shows it ("m/d/yyyy"); tests fix it.
    std::string (*today)() = nullptr;
};

Plan_Writer_State& plan_writer_state();

// Sets oem_code_page from the system.
void read_oem_code_page();

// The Sync. AND junctions as finish-to-finish (fan in) and start-to-start (fan out) lists on an
// anchor occurrence's row.
[[nodiscard]] ado::Status translate_fan_in_sync_and();
[[nodiscard]] ado::Status translate_fan_out_sync_and();

// The link types of MSP_LINKS rows; link_type_default leaves LINK_TYPE to the table's default.
inline constexpr int link_type_default = -1;
inline constexpr int link_finish_to_start = 1;
inline constexpr int link_start_to_start = 3;
inline constexpr int link_finish_to_finish = 0;

// The number of commas of a text whose first comma is not its first character; else 0.
std::int16_t count_commas(std::string_view text);

// The whole model-to-plan conversion: the neutral text at text_path read into the interim
// database, the plan written into its planning tables and, when mpx_path is not empty, as an
// MPX file; then interim_connection closed. Everything runs in one transaction: a failure rolls
// it back and leaves no MPX file, is shown (report_error_and_end) and answers end_program, as
// does the user abandoning the conversion in the chooser.
[[nodiscard]] ado::Status convert_model_to_plan(const std::string& text_path,
                                                const std::string& mpx_path);
// The writing pass on the read model; the MPX file's bytes go to `mpx` when mpx_path is not
// empty (the caller writes the file). Answers the first failure, not reported.
[[nodiscard]] ado::Status write_planning_data(const std::string& mpx_path, std::string& mpx);
[[nodiscard]] ado::Status close_interim_connection();

class Mpx_Records;
// The pass's task steps (Plan_Tasks.cpp): every task to send in task-number order, with its
// links, notes, row, assignments and rich-text note; then the outline numbers of the tasks.
[[nodiscard]] ado::Status write_tasks(Mpx_Records* records, std::int32_t& assignment_counter);
[[nodiscard]] ado::Status number_outlines();

} // namespace fw
