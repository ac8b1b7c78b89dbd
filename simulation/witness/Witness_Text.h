#pragma once

#include <cstddef>
#include <string>

// Text rules of WITNESS command lines that need no generator state.
namespace witness_text {

// A cost-rate expression up to this many characters stays on its "cmx=" line; a longer one is
// written in pieces, because WITNESS reads command lines of at most 80 characters.
inline constexpr std::size_t one_line_expression = 55;

// Cuts the next piece off the front of rest at the last '+' that stands before position 55
// (from the second character on) and answers it; the '+' goes. A rest shorter than 56
// characters, or one without such a '+', is answered whole and rest is left empty. The pieces
// joined with '+' give the expression back.
std::string split_next_summand(std::string& rest);

} // namespace witness_text
