#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class Qx3_Process_Flow;
class Qx3_Project;

// Checks of entity attribute names and values, shared by the attribute dialogs.

// The longest attribute name; longer names are compared by this many characters.
inline constexpr std::size_t attribute_name_limit = 8;
// The longest a String value may be once quoted: what the stored and generated forms hold.
inline constexpr std::size_t quoted_string_limit = 79;

// Answers 0 when text is a valid value of the value type (0 Integer, 1 Real, 2 Name, 3 String;
// any other type takes every text), 1 when it is not:
// - Integer: "0", or a text whose leading integer is not 0 and whose numeric reading lies in
//   -32768 to 32767; the text becomes that integer in plain decimal;
// - Real: digits and '.' only, and no overflow when read;
// - Name: the alias of one of the flow's simulation objects (the project's when flow is null)
//   or of a junction machine, letter case counting; any text when there is neither;
// - String: put within double quotes; refused when the quoted form passes
//   quoted_string_limit characters.
// text is rewritten only when it is valid.
[[nodiscard]] int validate_sim_value(std::string& text, std::int32_t value_type,
                                     Qx3_Project& project, Qx3_Process_Flow* flow);

// The number a text begins with as the C library reads it in the "C" locale (leading blanks,
// a sign, digits, a '.' fraction, an exponent), whatever locale the program runs under; 0 when
// the text begins with no number, an infinity when it overflows.
double leading_number(const std::string& text);

// The name as attributes are compared: its first attribute_name_limit characters, each one
// that is not an ASCII letter or digit turned into '_'.
std::string normalised_attribute_name(std::string_view name);

// True when a stored attribute of one of the project's entities has the (normalised) name,
// letter case ignored, with another value type; the first attribute of that name decides.
// An empty name conflicts with nothing.
bool attribute_type_conflicts(std::string_view name, std::int32_t value_type, Qx3_Project& project);
