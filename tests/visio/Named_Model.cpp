/*
 * Tells a process flow as sorted sets of strings without ids, so that models whose ids differ can
 * be compared. Flow_Namer does its work in the constructor: it records uses and junctions first,
 * then walks the links to fill both sides of the junctions, and only then writes the junction and
 * link texts. name_flows runs one namer per flow and merges the results under the flow's name.
 */
#include "tests/visio/Named_Model.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"

#include <unordered_map>
#include <utility>
#include <vector>

namespace {

struct Junction_Ends {
    std::string kind; // type and fan
    std::int32_t number = 0;
    std::multiset<std::string> before; // what leads into it
    std::multiset<std::string> after;  // what it leads to
};

// The multiset hands the names over sorted, so the order of the links leaves no trace: B then A
// gives "[A, B]", and an empty set gives "[]".
std::string joined(const std::multiset<std::string>& names) {
    std::string text = "[";
    for (const std::string& name : names) {
        text += (text.size() > 1 ? ", " : "") + name;
    }
    return text + "]";
}

class Flow_Namer {
public:
    explicit Flow_Namer(const Qx3_Process_Flow& flow) {
        const auto uses = flow.uob_uses();
        for (int i = 0; i < uses->count(); ++i) {
            const Qx3_Uob_Use& use = *uses->item_at(i);
            const Qx_Ref<Qx3_UOB> process = use.uob();
            // A use without a process still counts, under "?", but gets no number.
            const std::string name = process ? process->name_text() : "?";
            use_names_.emplace(use.id(), name);
            if (process) {
                out_.process_numbers[name] = process->uob_number();
            }
            out_.uses.insert(name);
        }
        const auto junctions = flow.junctions();
        for (int i = 0; i < junctions->count(); ++i) {
            const Qx3_Junction& junction = *junctions->item_at(i);
            Junction_Ends& ends = junctions_[junction.id()];
            ends.kind = junction.type_text() + " " + junction.fan_text();
            ends.number = junction.number();
        }
        const auto links = flow.pf_links();
        for (int i = 0; i < links->count(); ++i) {
            const Qx3_Link& link = *links->item_at(i);
            // The ends are kept for later, because a link's text quotes both sides of a junction
            // and these are complete only after the last link.
            ends_.emplace_back(link.origin_id(), link.destination_id());
            // A link between two junctions passes both tests and fills a side of each.
            if (auto it = junctions_.find(link.origin_id()); it != junctions_.end()) {
                it->second.after.insert(neighbour(link.destination_id()));
            }
            if (auto it = junctions_.find(link.destination_id()); it != junctions_.end()) {
                it->second.before.insert(neighbour(link.origin_id()));
            }
        }
        for (const auto& [id, ends] : junctions_) {
            const std::string told = told_junction(ends);
            out_.junctions.insert(told);
            // Junctions told alike all stay in the multiset but share one number entry.
            out_.junction_numbers[told] = ends.number;
        }
        for (const auto& [from, to] : ends_) {
            out_.links.insert(element(from) + " -> " + element(to));
        }
    }

    // Moves the result out, so a namer can be asked only once.
    Named_Flow take() { return std::move(out_); }

private:
    static std::string told_junction(const Junction_Ends& ends) {
        return ends.kind + " " + joined(ends.before) + " -> " + joined(ends.after);
    }

    // An element beside a junction: a process by its name, a junction by its kind.
    std::string neighbour(std::uint32_t id) const {
        if (const auto it = use_names_.find(id); it != use_names_.end()) {
            return it->second;
        }
        // Only the kind is given here: two linked junctions list each other, so spelling out their
        // sides would recurse without end.
        if (const auto it = junctions_.find(id); it != junctions_.end()) {
            return "(" + it->second.kind + ")";
        }
        return "(other)";
    }

    std::string element(std::uint32_t id) const {
        if (const auto it = junctions_.find(id); it != junctions_.end()) {
            return "{" + told_junction(it->second) + "}";
        }
        return neighbour(id);
    }

    std::unordered_map<std::uint32_t, std::string> use_names_;
    std::unordered_map<std::uint32_t, Junction_Ends> junctions_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> ends_;
    Named_Flow out_;
};

} // namespace

std::map<std::string, Named_Flow> name_flows(Qx3_Project& project) {
    std::map<std::string, Named_Flow> flows;
    const auto all = project.list_all_process_flows();
    for (int i = 0; i < all->count(); ++i) {
        const Qx3_Process_Flow& flow = *all->item_at(i);
        Named_Flow named = Flow_Namer(flow).take();
        Named_Flow& kept = flows[flow.name_text()];
        // The multiset merges keep duplicates, while the map merges below keep the number already
        // held for a name.
        kept.uses.merge(named.uses);
        kept.junctions.merge(named.junctions);
        kept.links.merge(named.links);
        kept.process_numbers.merge(named.process_numbers);
        kept.junction_numbers.merge(named.junction_numbers);
    }
    return flows;
}
