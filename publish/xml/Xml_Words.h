#pragma once

#include <cstdint>

enum class Qx3_Junction_Fan : std::int32_t;
enum class Qx3_Junction_Type : std::int32_t;
enum class Qx3_Link_Type : std::int32_t;

// The XML document's words for the model's numbers; null (or "" where the document writes an
// empty value) for a number outside their table.
namespace xml_words {

const char* object_role_word(std::int32_t role);
const char* referent_type_word(std::int32_t type);
const char* logic_type_word(Qx3_Junction_Type logic);
const char* fan_type_word(Qx3_Junction_Fan fan);
const char* synch_type_word(bool synchronous);
const char* link_type_word(Qx3_Link_Type type);

} // namespace xml_words
