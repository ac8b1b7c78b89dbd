/*
 * Loads and stores the simulation settings through tables of member pointers instead of one
 * statement per field. Each table lists fields of one type in block order, and both directions run
 * through the numbers, two texts, the flag and the remaining texts. A field's place in the block
 * thus depends on its table entry, not on where the class declares it.
 */
#include "options/UI3_Sim_Options.h"

#include "model/Qx_Status.h"
#include "options/Option_Block_Reader.h"
#include "options/Option_Block_Writer.h"

#include <array>

namespace {

// The fields of the block in block order; load and make walk the same tables.
std::array<std::int32_t UI3_Sim_Options::*, 19> int_fields() {
    return {&UI3_Sim_Options::entities_as_icons,
            &UI3_Sim_Options::witness_version,
            &UI3_Sim_Options::use_idef3_symbols,
            &UI3_Sim_Options::resource_quantity,
            &UI3_Sim_Options::resource_icon,
            &UI3_Sim_Options::queue_count,
            &UI3_Sim_Options::queue_capacity,
            &UI3_Sim_Options::queue_delay_mode,
            &UI3_Sim_Options::location_quantity,
            &UI3_Sim_Options::location_batch_size,
            &UI3_Sim_Options::location_buffer_size,
            &UI3_Sim_Options::location_needs_setup,
            &UI3_Sim_Options::location_allow_breakdowns,
            &UI3_Sim_Options::setup_kind,
            &UI3_Sim_Options::setup_ops_before_first,
            &UI3_Sim_Options::setup_ops_between,
            &UI3_Sim_Options::breakdown_condition,
            &UI3_Sim_Options::breakdown_setup_required,
            &UI3_Sim_Options::breakdown_ops_between};
}

// The texts before the entity-active flag, then those after it.
std::array<std::string UI3_Sim_Options::*, 2> texts_before_flag() {
    return {&UI3_Sim_Options::entity_arrival_time, &UI3_Sim_Options::entity_batch_size};
}

// The first text here starts at 179 and each next one 51 bytes later; the eleventh starts at 689
// and ends at 740, the block size.
std::array<std::string UI3_Sim_Options::*, 11> texts_after_flag() {
    return {&UI3_Sim_Options::resource_cost,
            &UI3_Sim_Options::queue_min_delay,
            &UI3_Sim_Options::queue_max_delay,
            &UI3_Sim_Options::location_cost,
            &UI3_Sim_Options::setup_description,
            &UI3_Sim_Options::setup_resource_rule,
            &UI3_Sim_Options::setup_time,
            &UI3_Sim_Options::breakdown_life_used,
            &UI3_Sim_Options::breakdown_time_between,
            &UI3_Sim_Options::breakdown_repair_time,
            &UI3_Sim_Options::breakdown_repair_rule};
}

} // namespace

Qx_Status UI3_Sim_Options::load_block(std::span<const std::uint8_t> block) {
    if (!block_covers(block, block_size)) {
        return Qx_Status::record_mismatch;
    }
    Option_Block_Reader in(block);
    // The fields are public members, which lets the tables outside the class name them.
    for (const auto field : int_fields()) {
        this->*field = in.i32();
    }
    for (const auto field : texts_before_flag()) {
        this->*field = in.text(text_width);
    }
    entity_active = in.flag();
    for (const auto field : texts_after_flag()) {
        this->*field = in.text(text_width);
    }
    return Qx_Status::no_error;
}

std::vector<std::uint8_t> UI3_Sim_Options::make_block() const {
    Option_Block_Writer out(block_size);
    if (!out.ok()) {
        return {};
    }
    for (const auto field : int_fields()) {
        out.put_i32(this->*field);
    }
    for (const auto field : texts_before_flag()) {
        out.put_text(this->*field, text_width);
    }
    out.put_flag(entity_active);
    for (const auto field : texts_after_flag()) {
        out.put_text(this->*field, text_width);
    }
    return out.take();
}
