#pragma once

#include "options/UI_Options_Base.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Program-wide simulation settings and the values new simulation objects start from. Texts
// hold expressions as typed. Block (740 bytes, stream "UI3_Sim_Options"), in block order:
//   0 entities as icons, witness version, IDEF3 symbols, resource quantity, resource icon,
//   queue count, queue capacity, queue delay mode, location quantity, batch size, buffer
//   size, needs set-up, allows breakdowns, set-up kind, ops before first set-up, ops between
//   set-ups, breakdown condition, set-up after breakdown, ops between breakdowns (19 x i32);
//   76 entity arrival time, 127 entity batch size (text[51]), 178 entity-active flag,
//   179 resource cost, 230 queue min delay, 281 queue max delay, 332 location cost,
//   383 set-up description, 434 set-up resource rule, 485 set-up time, 536 life used,
//   587 time between breakdowns, 638 repair time, 689 repair rule (text[51] each).
class UI3_Sim_Options : public UI_Options_Base {
public:
    static constexpr std::size_t text_width = 51;
    static constexpr std::size_t block_size = 19 * 4 + 1 + 13 * text_width;

    const char* class_name() const override { return "UI3_Sim_Options"; }
    Qx_Status load_block(std::span<const std::uint8_t> block) override;
    [[nodiscard]] std::vector<std::uint8_t> make_block() const override;

    std::string entity_arrival_time = "8.0";
    std::string entity_batch_size = "1";
    bool entity_active = true; // false: passive
    std::string resource_cost = "10";
    std::string queue_min_delay = "0.0";
    std::string location_cost = "10";
    std::int32_t location_quantity = 1;
    std::int32_t location_batch_size = 1;
    std::int32_t queue_count = 1;
    std::int32_t resource_quantity = 1;
    std::int32_t resource_icon = 70;
    std::int32_t location_buffer_size = 10;
    std::int32_t queue_capacity = 10;
    std::int32_t entities_as_icons = 1; // 0: as counts
    std::string queue_max_delay = "8.0";
    std::int32_t queue_delay_mode = 1; // 0 none, 1 minimum, 2 maximum, 3 both
    std::int32_t use_idef3_symbols = 1;
    // Command language generated: 0 WITNESS 6.1, 1 WITNESS 7, 2 WITNESS 8, 3 WITNESS 9, 2000
    // and 2001.
    std::int32_t witness_version = 3;
    std::int32_t setup_kind = 0; // 0 part changes, 1 a value changes, 2 after operations
    std::int32_t setup_ops_before_first = 0;
    std::int32_t setup_ops_between = 100;
    std::int32_t location_needs_setup = 0;
    std::string setup_description;
    std::string setup_resource_rule = "None";
    std::string setup_time = "8.0";
    std::int32_t breakdown_condition = 0; // 0 busy time, 1 available time, 2 operations
    std::int32_t breakdown_setup_required = 0;
    std::int32_t breakdown_ops_between = 10;
    std::int32_t location_allow_breakdowns = 0;
    std::string breakdown_life_used = "90.0";
    std::string breakdown_time_between = "80.0";
    std::string breakdown_repair_time = "40.0";
    std::string breakdown_repair_rule = "None";
};
