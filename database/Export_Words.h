#pragma once

#include <cstdint>
#include <string_view>

enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;

// The words the database export writes for the model's numbers. A value outside a word list
// gives the empty word, or the fallback word of its column where the tables have one.
namespace export_words {

// Object_Pool_Item; empty for a value the model does not use.
std::string_view simulation_kind_word(std::int32_t kind);
std::string_view object_role_word(std::int32_t role);
// The diagram, junction, link and referent tables.
std::string_view decomposition_type_word(std::uint32_t view);
std::string_view review_status_word(std::int32_t status);
std::string_view junction_fan_word(Qx3_Junction_Fan fan);
std::string_view junction_logic_word(Qx3_Junction_Type type);
std::string_view junction_synch_word(Qx3_Junction_Type type);
std::string_view link_type_word(Qx3_Link_Type type);
std::string_view referent_type_word(std::int32_t type);
// The simulation, attachment and display tables.
std::string_view yes_no_word(std::int32_t flag);
std::string_view arrival_mode_word(std::int32_t mode);
std::string_view value_type_word(std::int32_t type);
std::string_view fixed_variable_word(std::int32_t type);
std::string_view setup_mode_word(std::int32_t mode);
std::string_view breakdown_mode_word(std::int32_t mode);
std::string_view queue_delay_word(std::int32_t mode);
std::string_view queue_order_word(std::int32_t order);
std::string_view change_at_word(std::int32_t at);
std::string_view line_style_word(std::int32_t style);
std::string_view name_position_word(std::int32_t position);
std::string_view arrow_style_word(std::int32_t style);

} // namespace export_words
