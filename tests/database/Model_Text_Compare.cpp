#include "tests/database/Model_Text_Compare.h"

#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "tests/support/Text_Ids.h"

#include <algorithm>
#include <map>
#include <regex>
#include <sstream>
#include <unordered_map>
#include <vector>

namespace model_text {
namespace {

using Lines = std::vector<std::string>;

// The places of the text that hold a component id: each pattern's first group.
const std::vector<std::regex>& id_patterns() {
    static const std::vector<std::regex> patterns = {
        std::regex(R"(#(\d+))"),
        std::regex(R"(^(?:Process|Object|State|Fact|Property|Constraint|Note|Source|Unknown|)"
                   R"(Junction|Referent|Link|Transition Arc|Scenario|OSTN)  (\d+))"),
        std::regex(R"(^End  [A-Za-z]+  (\d+)$)"),
        std::regex(R"(^(\d+)  \()"),
        std::regex(R"(Object-Occurrence  (\d+))"),
        std::regex(R"(Referenced Element:  [A-Za-z-]+  (\d+))"),
        std::regex(R"(\[State  (\d+)\])"),
        std::regex(R"(^(?:Origin|Destination)  (\d+))"),
    };
    return patterns;
}

// Replaces the ids of line through name; 0 (no component) stays.
template <class Rename> std::string rename_ids(const std::string& line, Rename name) {
    return text_ids::rename_ids(line, id_patterns(), name);
}

std::string masked(const std::string& line) {
    return rename_ids(line, [](const std::string&) { return "@"; });
}

bool is_unread_record(const std::string& name) {
    return name == "Name:  @Simulation Information" || name == "Name:  @Simulation Defaults" ||
           name == "Name:  @ABC Data";
}

// A display record that is not enabled draws the element in the default style, as no record
// does; the export writes the defaults for every element and the import keeps them.
bool is_disabled_display_record(const Lines& raw, std::size_t at) {
    if (at + 1 >= raw.size() || (raw[at + 1] != "Name:  @Linkable Display Info" &&
                                 raw[at + 1] != "Name:  @Link Display Info")) {
        return false;
    }
    for (std::size_t k = at + 2; k < raw.size() && raw[k] != "End  Property"; ++k) {
        if (raw[k].starts_with("Enabled:")) {
            return raw[k] == "Enabled:  No";
        }
    }
    return true;
}

// Trimmed lines with stamps and unread records taken out, and unless numbers are kept, the
// numbers an import draws anew.
Lines normalised(const std::string& text, bool keep_numbers) {
    static const std::regex stamp(R"(\d+/\d+/\d+  \d\d:\d\d\.\d\d)");
    static const std::regex junction_label(R"(\bJ\d+\b)");
    static const std::regex number_line(R"(^(ID:?  ).*$)");
    Lines raw;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        raw.push_back(text_ids::trimmed(line));
    }
    Lines lines;
    bool in_occurrence = false;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        line = raw[i];
        // An import puts each stored path in front of the element's lines: the order of the
        // attached files turns round.
        if (line == "Name:  @Attachment Information" && i + 1 < raw.size() &&
            raw[i + 1] == "Glossary") {
            lines.push_back(line);
            lines.push_back(raw[++i]);
            const std::size_t first = lines.size();
            while (i + 1 < raw.size() && raw[i + 1] != "End  Glossary") {
                if (!raw[++i].empty()) {
                    lines.push_back(raw[i]);
                }
            }
            std::sort(lines.begin() + static_cast<long>(first), lines.end());
            continue;
        }
        if ((line == "Property" || line.starts_with("Property  #")) && i + 1 < raw.size() &&
            (is_unread_record(raw[i + 1]) || is_disabled_display_record(raw, i))) {
            while (i < raw.size() && raw[i] != "End  Property") {
                ++i;
            }
            continue;
        }
        line = std::regex_replace(line, stamp, "<stamp>");
        if (keep_numbers) {
            lines.push_back(line);
            continue;
        }
        line = std::regex_replace(line, junction_label, "J<n>");
        if (line.starts_with("Process  ") && line.find('#') != std::string::npos) {
            in_occurrence = true;
        } else if (line == "End  Process" || line.starts_with("Junction  ") ||
                   line.starts_with("Link  ") || line.starts_with("Process  ") ||
                   line.starts_with("State  ") || line.starts_with("Scenario  ") ||
                   line.starts_with("OSTN  ")) {
            in_occurrence = false;
        }
        if (!in_occurrence) {
            line = std::regex_replace(line, number_line, "$1<n>");
        }
        lines.push_back(line);
    }
    return lines;
}

bool is_pool(const std::string& head) {
    static const std::regex pool(R"(^[A-Za-z]+ Pool$)");
    return std::regex_match(head, pool);
}

bool is_unordered_section(const std::string& head) {
    return is_pool(head) || head == "Scenario List" || head == "OSTN List" ||
           head == "Junction List" || head == "Referent List" || head == "Link List" ||
           head == "Process Occurrence List" || head == "State Occurrence List" ||
           head == "Transition Arc List" || head == "Object Occurrence List" ||
           head == "Property List" || head == "Note List" || head == "Source List";
}

// Where the block that lines[from] opens is closed, before end: "End  Process  12" closes a
// pool item, "End  Junction" an element; a one-line entry ("12  (Load)") closes nowhere.
std::size_t close_of(const Lines& lines, std::size_t from, std::size_t end) {
    const std::string& opening = lines[from];
    const auto gap = opening.find("  ");
    const std::string keyword = opening.substr(0, gap);
    if (gap != std::string::npos) {
        const std::string rest = opening.substr(gap + 2);
        const std::string with_id = "End  " + keyword + "  " + rest.substr(0, rest.find("  "));
        for (std::size_t k = from + 1; k < end; ++k) {
            if (lines[k] == with_id) {
                return k;
            }
        }
    }
    for (std::size_t k = from + 1; k < end; ++k) {
        if (lines[k] == "End  " + keyword) {
            return k;
        }
    }
    return std::string::npos;
}

// Sorts the children of every section unordered says, by their content with ids masked,
// innermost sections first so that a block's key is taken from its sorted inside.
void sort_unordered_sections(Lines& lines, bool (*unordered)(const std::string&)) {
    // A line inside nested sections is part of a key at every level: each is masked once.
    std::unordered_map<std::string, std::string> masked_lines;
    const auto masked_once = [&](const std::string& line) -> const std::string& {
        auto found = masked_lines.find(line);
        if (found == masked_lines.end()) {
            found = masked_lines.emplace(line, masked(line)).first;
        }
        return found->second;
    };
    for (std::size_t h = lines.size(); h-- > 0;) {
        const std::string head = lines[h];
        if (!unordered(head)) {
            continue;
        }
        const std::string section_end = "End  " + head;
        std::size_t end = h + 1;
        while (end < lines.size() && lines[end] != section_end) {
            ++end;
        }
        if (end == lines.size()) {
            continue;
        }
        std::vector<Lines> children;
        for (std::size_t j = h + 1; j < end;) {
            if (lines[j].empty()) {
                ++j;
                continue;
            }
            const std::size_t close = close_of(lines, j, end);
            const std::size_t next = close == std::string::npos ? j + 1 : close + 1;
            children.emplace_back(lines.begin() + static_cast<long>(j),
                                  lines.begin() + static_cast<long>(next));
            j = next;
        }
        // Each block's key is made once: masking runs every pattern over every line, and a
        // sort that made keys in its comparisons would do that n log n times over.
        std::vector<std::pair<std::string, std::size_t>> keyed;
        keyed.reserve(children.size());
        for (std::size_t c = 0; c < children.size(); ++c) {
            std::string text;
            for (const std::string& line : children[c]) {
                text += masked_once(line);
                text += '\n';
            }
            keyed.emplace_back(std::move(text), c);
        }
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Lines sorted;
        for (const auto& entry : keyed) {
            const Lines& child = children[entry.second];
            sorted.insert(sorted.end(), child.begin(), child.end());
        }
        lines.erase(lines.begin() + static_cast<long>(h) + 1,
                    lines.begin() + static_cast<long>(end));
        lines.insert(lines.begin() + static_cast<long>(h) + 1, sorted.begin(), sorted.end());
    }
}

Lines with_ids_by_appearance(const Lines& lines) {
    std::map<std::string, std::string> names;
    Lines out;
    for (const std::string& line : lines) {
        out.push_back(rename_ids(line, [&](const std::string& id) {
            auto found = names.find(id);
            if (found == names.end()) {
                found = names.emplace(id, "@" + std::to_string(names.size() + 1)).first;
            }
            return found->second;
        }));
    }
    return out;
}

Lines comparable(const std::string& text, bool keep_order) {
    Lines lines = normalised(text, keep_order);
    sort_unordered_sections(lines, keep_order ? is_pool : is_unordered_section);
    return with_ids_by_appearance(lines);
}

std::string first_difference(const Lines& x, const Lines& y) {
    for (std::size_t k = 0; k < std::max(x.size(), y.size()); ++k) {
        const std::string left = k < x.size() ? x[k] : "<end>";
        const std::string right = k < y.size() ? y[k] : "<end>";
        if (left != right) {
            std::ostringstream where;
            where << "normalised line " << k + 1 << ":\n  before: " << left
                  << "\n  after:  " << right << "\n  following:";
            for (std::size_t c = k >= 6 ? k - 6 : 0; c < k; ++c) {
                where << "\n    " << x[c];
            }
            return where.str();
        }
    }
    return {};
}

} // namespace

std::string of(Qx3_Project& project) {
    std::stringbuf bytes;
    {
        Text_Mode_Buf crlf(bytes);
        std::ostream out(&crlf);
        Qx_Job_Status status;
        Qx3_Dump_Qx3 writer(project, out, status);
        (void)writer.run();
        out.flush();
    }
    return bytes.str();
}

std::string difference(const std::string& before, const std::string& after) {
    return first_difference(comparable(before, false), comparable(after, false));
}

std::string ordered_difference(const std::string& before, const std::string& after) {
    return first_difference(comparable(before, true), comparable(after, true));
}

} // namespace model_text
