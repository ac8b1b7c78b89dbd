#pragma once

#include <cstddef>
#include <regex>
#include <string>
#include <vector>

// Helpers of the tests that compare model texts whose components were renumbered: the places
// of a line that hold a component id are given as regular expressions whose first group is
// the id.
namespace text_ids {

// The line without its leading and trailing blanks, tabs and CRs.
inline std::string trimmed(const std::string& line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1);
}

// Replaces the ids the patterns find in line, pattern by pattern, through name; 0 (no
// component) stays. Every id is digits, so a line without a digit is returned as it is
// without running the patterns (regular expressions are slow, most of all under the
// sanitizers, and texts have many such lines).
template <class Rename>
std::string rename_ids(std::string line, const std::vector<std::regex>& patterns, Rename name) {
    if (line.find_first_of("0123456789") == std::string::npos) {
        return line;
    }
    for (const std::regex& pattern : patterns) {
        std::string out;
        std::size_t copied = 0;
        for (auto match = std::sregex_iterator(line.begin(), line.end(), pattern);
             match != std::sregex_iterator(); ++match) {
            const auto at = static_cast<std::size_t>(match->position(1));
            const std::string id = match->str(1);
            out.append(line, copied, at - copied);
            out.append(id == "0" ? id : name(id));
            copied = at + id.size();
        }
        out.append(line, copied, std::string::npos);
        line = out;
    }
    return line;
}

} // namespace text_ids
