/*
 * Walks the tree of diagrams through the uses that diagrams decompose. Upward, a diagram's parent
 * use id leads to the use, and the use to the diagram it is drawn in; the ancestry tests, the root
 * search and the id path repeat that step. Downward, a diagram's uses are sorted by name and their
 * decompositions are moved into one list, which list_below consumes as its work list. The ids of
 * diagrams already met live in a set local to the call, so nothing is kept between calls.
 */
#include "idef3/Qx3_Hierarchy.h"

#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

#include <set>
#include <vector>

namespace {

// The cast is unchecked, so the component must belong to a Qx3_Project.
Qx3_Project& project_of(const Qx_Component& component) {
    return *static_cast<Qx3_Project*>(component.project());
}

// Climbs from diagram through its ancestors until matches holds (true), or the top, a step
// that does not load or a diagram seen before (false).
template <class Match> bool climb(const Qx3_Diagram& diagram, Match matches) {
    std::set<std::uint32_t> seen;
    Qx_Ref<Qx3_Diagram> current;
    const Qx3_Diagram* step = &diagram;
    // The starting diagram is tested too, before its first step up, so a match on diagram itself
    // counts.
    while (step != nullptr && seen.insert(step->id()).second) {
        if (matches(*step)) {
            return true;
        }
        // step points into the diagram that current holds. The parent is worked out while that
        // diagram is still held; after the assignment step must be renewed at once.
        current = parent_diagram(*step);
        step = current.get();
    }
    return false;
}

// The decompositions of one use, taken over from decompositions into list.
template <class T>
void append_taken(Qx_List& list, std::unique_ptr<Qx_TList<T>> decompositions, bool at_front) {
    // Entries leave from the head, so an append keeps their order. With at_front, A and B taken
    // into a list holding X give B, A, X.
    while (decompositions->count() > 0) {
        T* flow = decompositions->remove_at(0);
        if (at_front) {
            list.insert_at(flow, 0);
        } else {
            list.append(flow);
        }
    }
}

// Depth first below top: the first level at the end of the work list, then each diagram
// taken from its head is followed by its own decompositions put at the front. A diagram
// met again (a stored loop of decompositions) is released, not walked twice.
template <class T, class Append>
std::unique_ptr<Qx_TList<T>> list_below(const T& top, Append append) {
    // If P and Q lie below top, and P1 and P2 below P, the work list goes from P, Q to P2, P1, Q
    // once P is taken, and the result reads P, P2, P1, Q. append sees the work list as a plain
    // Qx_List, so it must add nothing but T.
    auto result = std::make_unique<Qx_TList<T>>(true);
    Qx_TList<T> work(true);
    // top counts as met from the start, so a loop leading back to it does not put it in its own
    // result.
    std::set<std::uint32_t> seen{top.id()};
    append(work, top, false);
    while (work.count() > 0) {
        Qx_Ref<T> next = Qx_Ref<T>::adopt(work.remove_at(0));
        if (!seen.insert(next->id()).second) {
            continue;
        }
        // Has to precede the move into result, which leaves next empty.
        append(work, *next, true);
        result->append(std::move(next));
    }
    return result;
}

} // namespace

Qx_Ref<Qx3_Diagram> parent_diagram(const Qx3_Diagram& diagram) {
    if (diagram.parent_use_id() == 0) {
        return nullptr;
    }
    Qx_Ref<Qx3_Linkable> use = project_of(diagram).load_linkable(diagram.parent_use_id());
    return use ? use->diagram() : nullptr;
}

Qx_Ref<Qx3_Diagram> root_diagram(const Qx3_Diagram& diagram) {
    std::set<std::uint32_t> seen{diagram.id()};
    // Loading diagram by its own id turns the plain reference into a handle that can be returned;
    // if that load fails, the answer is empty.
    Qx_Ref<Qx3_Diagram> current = project_of(diagram).load_diagram(diagram.id());
    while (current) {
        Qx_Ref<Qx3_Diagram> above = parent_diagram(*current);
        // In a loop where A and B are each other's parent, starting at A stops at B, the last
        // diagram reached before a repeat.
        if (!above || !seen.insert(above->id()).second) {
            break;
        }
        current = std::move(above);
    }
    return current;
}

void push_diagram_path(const Qx3_Diagram& diagram, W_TStack<unsigned long>& path) {
    std::vector<std::uint32_t> ancestors;
    std::set<std::uint32_t> seen{diagram.id()};
    Qx_Ref<Qx3_Diagram> current = parent_diagram(diagram);
    while (current && seen.insert(current->id()).second) {
        ancestors.push_back(current->id());
        current = parent_diagram(*current);
    }
    // The climb collects the nearest ancestor first, so the ids are pushed backwards: for diagram
    // 9 below 5 below 2, ancestors holds 5, 2 and the stack receives 2, then 5.
    for (auto at = ancestors.rbegin(); at != ancestors.rend(); ++at) {
        path.push(*at);
    }
}

bool diagram_is_or_lies_below(const Qx3_Diagram& diagram, const Qx3_Diagram& other) {
    const std::uint32_t id = other.id();
    return climb(diagram, [id](const Qx3_Diagram& d) { return d.id() == id; });
}

bool diagram_lies_below_use(const Qx3_Diagram& diagram, const Qx3_Linkable& use) {
    const std::uint32_t id = use.id();
    return climb(diagram, [id](const Qx3_Diagram& d) { return d.parent_use_id() == id; });
}

bool element_lies_in_or_below(const Qx3_Linkable& element, const Qx3_Diagram& diagram) {
    Qx_Ref<Qx3_Diagram> home = element.diagram();
    return home && diagram_is_or_lies_below(*home, diagram);
}

bool element_lies_below_use(const Qx3_Linkable& element, const Qx3_Linkable& use) {
    // The climb begins at the diagram holding element, so element counts when that diagram, or one
    // above it, decomposes use.
    Qx_Ref<Qx3_Diagram> home = element.diagram();
    return home && diagram_lies_below_use(*home, use);
}

bool diagram_has_ancestor(const Qx3_Diagram& diagram, const Qx3_Diagram& other) {
    Qx3_Project& project = project_of(diagram);
    std::set<std::uint32_t> seen{diagram.id()};
    std::uint32_t parent_use_id = diagram.parent_use_id();
    while (parent_use_id != 0) {
        Qx_Ref<Qx3_Linkable> use = project.load_linkable(parent_use_id);
        if (!use) {
            return false;
        }
        // Comparing the id stored in the use before loading its diagram lets a match succeed even
        // if that diagram itself does not load.
        if (use->diagram_id() == other.id()) {
            return true;
        }
        Qx_Ref<Qx3_Diagram> above = use->diagram();
        if (!above || !seen.insert(above->id()).second) {
            return false;
        }
        parent_use_id = above->parent_use_id();
    }
    return false;
}

void append_uob_use_decompositions(Qx_List& list, const Qx3_Uob_Use& use, bool at_front) {
    append_taken(list, use.decompositions(), at_front);
}

void append_state_use_decompositions(Qx_List& list, const Qx3_State_Use& use, bool at_front) {
    append_taken(list, use.decompositions(), at_front);
}

void append_flow_decompositions(Qx_List& list, const Qx3_Process_Flow& flow, bool at_front) {
    const std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses = flow.uob_uses();
    // Sorting touches just the list made for this call. With at_front the later names end up
    // ahead: the decompositions of "Weld" stand before those of "Cut".
    sort_uob_uses_by_name(*uses);
    for (const Qx3_Uob_Use* use : list_entries(*uses)) {
        append_uob_use_decompositions(list, *use, at_front);
    }
}

void append_ostn_decompositions(Qx_List& list, const Qx3_OSTN& ostn, bool at_front) {
    const std::unique_ptr<Qx_TList<Qx3_State_Use>> uses = ostn.state_uses();
    sort_state_uses_by_name(*uses);
    for (const Qx3_State_Use* use : list_entries(*uses)) {
        append_state_use_decompositions(list, *use, at_front);
    }
}

void append_decompositions(Qx_List& list, const Qx_Component& diagram) {
    if (const auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        append_flow_decompositions(list, *flow, false);
    } else if (const auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        append_ostn_decompositions(list, *ostn, false);
    }
}

std::unique_ptr<Qx_TList<Qx3_Process_Flow>> list_decomposition_flows(const Qx3_Process_Flow& flow) {
    return list_below(flow, [](Qx_List& list, const Qx3_Process_Flow& f, bool at_front) {
        append_flow_decompositions(list, f, at_front);
    });
}

std::unique_ptr<Qx_TList<Qx3_OSTN>> list_decomposition_ostns(const Qx3_OSTN& ostn) {
    return list_below(ostn, [](Qx_List& list, const Qx3_OSTN& o, bool at_front) {
        append_ostn_decompositions(list, o, at_front);
    });
}

std::string decomposition_number_prefix(const Qx3_Diagram& diagram) {
    if (!is_element<Qx3_Process_Flow>(&diagram) || diagram.parent_use_id() == 0) {
        return {};
    }
    const std::string own = std::to_string(diagram.number()) + ".";
    // A use that does not load has the same effect as a missing UOB: the first number is left out
    // and the diagram's own number remains.
    Qx_Ref<Qx3_Uob_Use> use = project_of(diagram).load_uob_use(diagram.parent_use_id());
    Qx_Ref<Qx3_UOB> process = use ? use->uob() : nullptr;
    return process ? std::to_string(process->uob_number()) + "." + own : own;
}
