#include "visio/Qx3_Visio_Resolve.h"

#include "platform/visio/Visio_Objects.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Qx3_Vs_Doc.h"

#include <cstring>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::int32_t kGoto = 1;
constexpr std::int32_t kTargetNone = 0;
constexpr std::int32_t kTargetProcess = 1;
constexpr std::int32_t kTargetProcessFlow = 2;
constexpr std::int32_t kTargetOstn = 4;
constexpr std::string_view kUseKindWord = "Process-Occurrence";

std::string_view text_of(const Qx3_Vs_Name& name) {
    return {name.data(), strnlen(name.data(), name.size())};
}

// The substring test of the target searches: an empty text holds nothing, an empty name is
// held by every other text.
bool text_holds(std::string_view text, std::string_view name) {
    return !text.empty() && text.find(name) != std::string_view::npos;
}

int find_in(const Vs_Page_Work& work, Vs_Category category, std::int32_t count, int shape_index) {
    const auto it = work.places.find(shape_index);
    if (it == work.places.end() || it->second.category != category ||
        it->second.position >= static_cast<std::size_t>(std::max(count, 0))) {
        return -1;
    }
    return static_cast<int>(it->second.position);
}

// The number of the element record whose shape is at shape_index, searched in the order
// process uses, state uses, junctions, referents, links; 0 when none. referent gets the
// position when the shape is a referent.
std::int32_t number_at(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index,
                       int& referent) {
    referent = -1;
    int at = find_uob_shape(work, page, shape_index);
    if (at >= 0 && static_cast<std::size_t>(at) < page.uobs.size()) {
        return page.uobs[static_cast<std::size_t>(at)].number;
    }
    at = find_state_shape(work, page, shape_index);
    if (at >= 0 && static_cast<std::size_t>(at) < page.states.size()) {
        return page.states[static_cast<std::size_t>(at)].number;
    }
    at = find_junction_shape(work, page, shape_index);
    if (at >= 0 && static_cast<std::size_t>(at) < page.junctions.size()) {
        return page.junctions[static_cast<std::size_t>(at)].number;
    }
    at = find_referent_shape(work, page, shape_index);
    if (at >= 0 && static_cast<std::size_t>(at) < page.referents.size()) {
        referent = at;
        return page.referents[static_cast<std::size_t>(at)].number;
    }
    at = find_link_shape(work, page, shape_index);
    if (at >= 0 && static_cast<std::size_t>(at) < page.links.size()) {
        return page.links[static_cast<std::size_t>(at)].number;
    }
    return 0;
}

// The shape index of the sheet a connect glues to; false when a call fails.
bool glued_index(const visio::Connects& connects, int item, int& shape_index) {
    visio::Connect connect;
    visio::Shape target;
    std::int16_t index = 0;
    if (connects.item(item, connect) != visio::ok || connect.to_sheet(target) != visio::ok ||
        target.index16(index) != visio::ok) {
        return false;
    }
    shape_index = index;
    return true;
}

// A referent label names a process use as "<kind> / <name> / <process>.<use>"; the name part,
// or nothing when the target name has no such number after its last " / ".
std::optional<std::string_view> use_label_name(std::string_view target) {
    const std::size_t split = target.rfind(" / ");
    if (split == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view number = target.substr(split + 3);
    const std::size_t dot = number.find('.');
    const auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    if (dot == std::string_view::npos || !digits(number.substr(0, dot)) ||
        !digits(number.substr(dot + 1))) {
        return std::nullopt;
    }
    return target.substr(0, split);
}

// Which referents the page's uses and junctions may resolve: those whose text names no kind
// of target (a GoTo label among them), and "Process-Occurrence" labels, which name a use. A
// "Process" label names the process itself, an "Object", "Note", "Process Flow" or "OSTN"
// label an item or a diagram by its name, so a use or junction whose text happens to hold
// that name is no target of theirs.
bool may_target_page_element(const Qx3_Vs_Referent& referent, std::string_view text) {
    if (referent.target_kind == kTargetNone) {
        return true;
    }
    return referent.target_kind == kTargetProcess && text.starts_with(kUseKindWord);
}

// Referents that name a diagram by its page's name: "Process Flow" and "OSTN" labels, and a
// GoTo label that names no use.
bool may_target_page(const Qx3_Vs_Referent& referent) {
    if (referent.target_kind == kTargetProcessFlow || referent.target_kind == kTargetOstn) {
        return true;
    }
    return referent.target_kind == kTargetNone && referent.referent_kind == kGoto &&
           !use_label_name(text_of(referent.target_name));
}

template <class Record> Record& append(std::vector<Record>& records, std::int32_t& count) {
    Record& record = records.emplace_back();
    count = static_cast<std::int32_t>(records.size());
    return record;
}

} // namespace

int find_uob_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index) {
    return find_in(work, Vs_Category::uob, page.uob_count, shape_index);
}

int find_state_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index) {
    return find_in(work, Vs_Category::state, page.state_count, shape_index);
}

int find_junction_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index) {
    return find_in(work, Vs_Category::junction, page.junction_count, shape_index);
}

int find_referent_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index) {
    return find_in(work, Vs_Category::referent, page.referent_count, shape_index);
}

int find_link_shape(const Vs_Page_Work& work, const Qx3_Vs_Diagram& page, int shape_index) {
    return find_in(work, Vs_Category::link, page.link_count, shape_index);
}

int resolve_connector_ends(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const Vs_Page_Work& work) {
    const std::size_t count = std::min(page.links.size(), work.link_shapes.size());
    for (std::size_t i = 0; i < count; ++i) {
        visio::Shape connector;
        visio::Connects connects;
        int status = shapes.item(work.link_shapes[i], connector);
        if (status == visio::ok) {
            status = connector.connects(connects);
        }
        int glued = 0;
        if (status == visio::ok) {
            status = connects.count(glued);
        }
        if (status != visio::ok) {
            return status;
        }
        if (glued != 2) {
            continue;
        }
        int to_index = 0;
        int from_index = 0;
        if (!glued_index(connects, 2, to_index) || !glued_index(connects, 1, from_index)) {
            return visio::not_found;
        }
        Qx3_Vs_Link& link = page.links[i];
        int referent = -1;
        link.to_number = number_at(work, page, to_index, referent);
        link.from_number = number_at(work, page, from_index, referent);
        if (referent >= 0 &&
            page.referents[static_cast<std::size_t>(referent)].referent_kind != kGoto) {
            link.is_attachment = 1;
            page.referents[static_cast<std::size_t>(referent)].attached_to = link.to_number;
        }
    }
    return visio::ok;
}

int set_junction_kinds(visio::Shapes& shapes, Qx3_Vs_Diagram& page, const Vs_Page_Work& work) {
    std::map<std::int32_t, int> leaving;
    for (const Qx3_Vs_Link& link : page.links) {
        ++leaving[link.from_number];
    }
    const std::size_t count = std::min(page.junctions.size(), work.junction_shapes.size());
    for (std::size_t j = 0; j < count; ++j) {
        visio::Shape shape;
        const int status = shapes.item(work.junction_shapes[j], shape);
        if (status != visio::ok) {
            return status;
        }
        Qx3_Vs_Junction& junction = page.junctions[j];
        junction.kind = j < work.junction_kinds.size() ? work.junction_kinds[j] : 0;
        const auto it = leaving.find(junction.number);
        junction.fan_out = it != leaving.end() && it->second > 1 ? 1 : 0;
    }
    return visio::ok;
}

// The number of the first process use, then (taking precedence) of the first junction, whose
// text holds name; none when neither does.
std::optional<std::int32_t> page_element_holding(const Qx3_Vs_Diagram& page,
                                                 std::string_view name) {
    std::optional<std::int32_t> found;
    for (const Qx3_Vs_Uob& uob : page.uobs) {
        if (text_holds(text_of(uob.text), name)) {
            found = uob.number;
            break;
        }
    }
    for (const Qx3_Vs_Junction& junction : page.junctions) {
        if (text_holds(text_of(junction.text), name)) {
            found = junction.number;
            break;
        }
    }
    return found;
}

void resolve_referent_targets(Qx3_Vs_Diagram& page) {
    // The answer depends only on the target name while the texts stay as they are.
    std::map<std::string, std::optional<std::int32_t>, std::less<>> found_for;
    std::map<std::int32_t, std::int32_t> last_attached;
    for (const Qx3_Vs_Link& link : page.links) {
        last_attached[link.from_number] = link.to_number;
    }
    for (Qx3_Vs_Referent& referent : page.referents) {
        if (may_target_page_element(referent, text_of(referent.text))) {
            const std::string_view target = text_of(referent.target_name);
            const std::string_view name = use_label_name(target).value_or(target);
            auto cached = found_for.find(name);
            if (cached == found_for.end()) {
                cached =
                    found_for.emplace(std::string(name), page_element_holding(page, name)).first;
            }
            if (cached->second) {
                referent.target_number = *cached->second;
                referent.resolved = 1;
            }
        }
        if (referent.target_kind == kTargetProcess && referent.resolved == 0) {
            referent.target_number = take_next_number(page);
        }
        const auto attached = last_attached.find(referent.number);
        if (attached != last_attached.end()) {
            referent.attached_to = attached->second;
        }
    }
}

void add_fan_junctions(Qx3_Vs_Diagram& page) {
    // Links by their end numbers. Moving a use's links to its junction never changes another
    // use's entries, so the index stays right for the uses still to come.
    std::map<std::int32_t, std::vector<std::size_t>> from;
    std::map<std::int32_t, std::vector<std::size_t>> to;
    for (std::size_t i = 0; i < page.links.size(); ++i) {
        from[page.links[i].from_number].push_back(i);
        to[page.links[i].to_number].push_back(i);
    }
    const auto real_links = [&page](const std::vector<std::size_t>& links) {
        int count = 0;
        for (const std::size_t i : links) {
            count += page.links[i].is_attachment == 0 ? 1 : 0;
        }
        return count;
    };
    const std::size_t uob_count = page.uobs.size();
    for (std::size_t u = 0; u < uob_count; ++u) {
        const std::int32_t use = page.uobs[u].number;
        if (use == 0) {
            continue; // an unread record names nothing, like an unresolved end
        }
        const auto outgoing = from.find(use);
        if (outgoing != from.end() && real_links(outgoing->second) > 1) {
            const std::int32_t number = take_next_number(page);
            Qx3_Vs_Junction& junction = append(page.junctions, page.junction_count);
            junction.number = number;
            junction.fan_out = 1;
            for (const std::size_t i : outgoing->second) {
                page.links[i].from_number = number;
            }
            Qx3_Vs_Link& link = append(page.links, page.link_count);
            link.number = take_next_number(page);
            link.from_number = use;
            link.to_number = number;
        }
        const auto incoming = to.find(use);
        if (incoming != to.end() && real_links(incoming->second) > 1) {
            const std::int32_t number = take_next_number(page);
            Qx3_Vs_Junction& junction = append(page.junctions, page.junction_count);
            junction.number = number;
            for (const std::size_t i : incoming->second) {
                page.links[i].to_number = number;
            }
            Qx3_Vs_Link& link = append(page.links, page.link_count);
            link.number = take_next_number(page);
            link.from_number = number;
            link.to_number = use;
        }
    }
}

void match_process_flow_referents(Qx3_Vs_Doc& doc) {
    // The first page of each name, for the labels that name a page exactly.
    std::map<std::string_view, std::int32_t, std::less<>> page_numbers;
    for (const Qx3_Vs_Diagram& page : doc.diagrams) {
        page_numbers.emplace(text_of(page.page_name), page.page_number);
    }
    for (Qx3_Vs_Diagram& page : doc.diagrams) {
        const std::string_view page_name = text_of(page.page_name);
        const std::size_t count = std::min(
            page.referents.size(), static_cast<std::size_t>(std::max(page.referent_count, 0)));
        for (std::size_t r = 0; r < count; ++r) {
            Qx3_Vs_Referent& referent = page.referents[r];
            if (!may_target_page(referent)) {
                continue;
            }
            const std::string_view target = text_of(referent.target_name);
            const auto named = page_numbers.find(target);
            if (!target.empty() && named != page_numbers.end()) {
                referent.resolved = 1;
                referent.target_number = named->second;
            } else if (referent.resolved == 0 && !target.empty() &&
                       target.find(page_name) != std::string_view::npos) {
                referent.resolved = 1;
                referent.target_number = page.page_number;
            }
        }
    }
}

void number_process_flow_referents(Qx3_Vs_Doc& doc) {
    if (doc.diagrams.empty()) {
        return;
    }
    // The numbers continue the last page's counter: an earlier page's counter runs on into the
    // numbers of the pages after it, and a flow numbered so would be taken for such a page.
    Qx3_Vs_Diagram& last = doc.diagrams.back();
    for (Qx3_Vs_Diagram& page : doc.diagrams) {
        const std::size_t count = std::min(
            page.referents.size(), static_cast<std::size_t>(std::max(page.referent_count, 0)));
        for (std::size_t r = 0; r < count; ++r) {
            Qx3_Vs_Referent& referent = page.referents[r];
            if (referent.target_kind == kTargetProcessFlow && referent.resolved == 0) {
                referent.target_number = take_next_number(last);
            }
        }
    }
}
