/*
 * Breaks a long sum into pieces from the front, so repeated calls use rest up.
 */
#include "simulation/witness/Witness_Text.h"

namespace witness_text {

std::string split_next_summand(std::string& rest) {
    std::string piece;
    if (rest.size() <= one_line_expression) {
        piece.swap(rest);
        return piece;
    }
    std::size_t cut = std::string::npos;
    // Starting at 1 passes over a leading '+', which would otherwise give an empty piece.
    for (std::size_t at = rest.find('+', 1); at != std::string::npos && at < one_line_expression;
         at = rest.find('+', at + 1)) {
        cut = at;
    }
    if (cut == std::string::npos) {
        piece.swap(rest);
        return piece;
    }
    piece = rest.substr(0, cut);
    rest.erase(0, cut + 1);
    return piece;
}

} // namespace witness_text
