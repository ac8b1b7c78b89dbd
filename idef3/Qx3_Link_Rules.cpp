// The link-creation rules of Qx3_Linkable: every new link between two elements passes them.

#include "idef3/Qx3_Link_Rules.h"
#include "idef3/Qx3_Element_Visitor.h"

#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

#include <deque>
#include <set>

namespace {

// The two referent types that referent_end_code singles out; the rest fall to its default case.
constexpr int informational_type = 0;
constexpr int goto_type = 1;

// An element that is not a junction gives false, so callers may pass an element of any kind.
bool is_junction_with_fan(const Qx3_Linkable& element, Qx3_Junction_Fan fan) {
    const auto* junction = element_as<Qx3_Junction>(&element);
    return junction != nullptr && junction->fan() == fan;
}

// Rules shared by both ends for a referent without links on the side asked about.
int referent_end_code(const Qx3_Linkable& element, bool as_origin) {
    const auto* referent = element_as<Qx3_Referent>(&element);
    if (referent == nullptr) {
        return qx3_link_rule::allowed;
    }
    // An informational referent is refused at either end, a goto referent only where a link would
    // start. Other types are refused while an attached element's id is set.
    switch (referent->referent_type()) {
    case informational_type:
        return qx3_link_rule::informational_end;
    case goto_type:
        return as_origin ? qx3_link_rule::goto_origin : qx3_link_rule::allowed;
    default:
        return referent->attached_element_id() != 0 ? qx3_link_rule::attached_call_end
                                                    : qx3_link_rule::allowed;
    }
}

// True when some element of list other than the one of except_id satisfies test.
template <class Test>
bool any_of(const Qx_TList<Qx3_Linkable>& list, std::uint32_t except_id, Test test) {
    // An except_id of 0 is what callers pass when nobody is to be left out.
    for (const Qx3_Linkable* entry : list_entries(list)) {
        const Qx3_Linkable& element = *entry;
        if (element.id() != except_id && test(element)) {
            return true;
        }
    }
    return false;
}

bool has_several_inputs(const Qx3_Linkable& element) {
    return element.incoming_link_ids().used() > 1;
}

bool has_several_outputs(const Qx3_Linkable& element) {
    return element.outgoing_link_ids().used() > 1;
}

} // namespace

// With an outgoing link present, only a state use or a fan-out junction may start another. The
// referent rules are asked only of an element that has none yet, so a goto referent with an
// outgoing link answers origin_taken, not goto_origin.
int Qx3_Linkable::check_link_origin() const {
    if (outgoing_link_ids().used() > 0) {
        return is_element<Qx3_State_Use>(this) || is_junction_with_fan(*this, Qx3_Junction::fan_out)
                   ? qx3_link_rule::allowed
                   : qx3_link_rule::origin_taken;
    }
    return referent_end_code(*this, true);
}

int Qx3_Linkable::check_link_destination() const {
    if (incoming_link_ids().used() > 0) {
        return is_element<Qx3_State_Use>(this) || is_junction_with_fan(*this, Qx3_Junction::fan_in)
                   ? qx3_link_rule::allowed
                   : qx3_link_rule::destination_taken;
    }
    return referent_end_code(*this, false);
}

// The first rule that refuses gives the answer, so the order decides which message the user sees.
// The tests on the two ends come first, as they need only counts and types; the later ones load
// links and neighbours. A link from an element to itself that passes the end tests is answered
// with closes_cycle.
int Qx3_Linkable::check_link_to(const Qx3_Linkable& target) const {
    if (const int code = check_link_origin(); code != qx3_link_rule::allowed) {
        return code;
    }
    if (const int code = target.check_link_destination(); code != qx3_link_rule::allowed) {
        return code;
    }
    if (link_would_close_cycle(target)) {
        return qx3_link_rule::closes_cycle;
    }
    if (has_link_to(target)) {
        return qx3_link_rule::duplicate;
    }
    if (breaks_link_pairing(target)) {
        return qx3_link_rule::breaks_pairing;
    }
    return qx3_link_rule::allowed;
}

// Breadth first from the target along outgoing links, looking for this element. Every
// expanded element is remembered, so a stored model that already holds a cycle still ends
// the walk; on acyclic flows the answer is the same as when only merges are remembered.
bool Qx3_Linkable::link_would_close_cycle(const Qx3_Linkable& target) const {
    if (target.id() == id()) {
        return true;
    }
    std::set<std::uint32_t> expanded;
    std::deque<Qx_Ref<Qx3_Linkable>> queue;
    auto expand = [&](const Qx3_Linkable& element) {
        // An element reachable by two paths is queued twice but expanded once: with A to B, A to
        // C, B to D and C to D, the second D stops here.
        if (!expanded.insert(element.id()).second) {
            return;
        }
        const std::unique_ptr<Qx_TList<Qx3_Linkable>> next = element.successors();
        while (next->count() > 0) {
            queue.push_back(Qx_Ref<Qx3_Linkable>::adopt(next->remove_at(0)));
        }
    };
    expand(target);
    while (!queue.empty()) {
        // Moved out before the pop, so that the element stays held while it is tested and
        // expanded.
        const Qx_Ref<Qx3_Linkable> head = std::move(queue.front());
        queue.pop_front();
        if (head->id() == id()) {
            return true;
        }
        expand(*head);
    }
    return false;
}

bool Qx3_Linkable::has_link_to(const Qx3_Linkable& target) const {
    return find_link_to(target).get() != nullptr;
}

bool Qx3_Linkable::breaks_link_pairing(const Qx3_Linkable& target) const {
    Qx_Ref<Qx3_Diagram> home = diagram();
    // The rule follows the diagram this element lies in at the time of the check, before link_to
    // moves anything. An element without a diagram has no pairing to break.
    if (!home) {
        return false;
    }
    return is_element<Qx3_Process_Flow>(home.get()) ? breaks_junction_pairing(target)
                                                    : breaks_fork_merge_rule(target);
}

bool Qx3_Linkable::breaks_junction_pairing(const Qx3_Linkable& target) const {
    // Only a link straight from a fan-out to a fan-in junction is judged. Once J1 leads to J2 in
    // that way, J1 to J3 is refused through J1's successors, and J4 to J2 through J2's
    // predecessors.
    if (!is_junction_with_fan(*this, Qx3_Junction::fan_out) ||
        !is_junction_with_fan(target, Qx3_Junction::fan_in)) {
        return false;
    }
    auto is_fan_in = [](const Qx3_Linkable& e) {
        return is_junction_with_fan(e, Qx3_Junction::fan_in);
    };
    auto is_fan_out = [](const Qx3_Linkable& e) {
        return is_junction_with_fan(e, Qx3_Junction::fan_out);
    };
    return any_of(*successors(), 0, is_fan_in) || any_of(*target.predecessors(), 0, is_fan_out);
}

// The new link gives this element one more output and the target one more input, so either may
// become a fork or a merge. A single fork leading to a merge is tolerated; what is refused is a
// second fork or merge tied to the same pair.
bool Qx3_Linkable::breaks_fork_merge_rule(const Qx3_Linkable& target) const {
    const bool target_has_input = target.incoming_link_ids().used() > 0;
    const std::uint32_t origin_id = id();
    // Say this element leads to M, and X leads to M too. A link to a target without inputs passes
    // this half while M is X's only output, but is refused once X has a second one. This element
    // is left out of M's predecessors, since it is the fork being judged.
    const bool merge_tied = any_of(*successors(), 0, [&](const Qx3_Linkable& merge) {
        return has_several_inputs(merge) &&
               (target_has_input || any_of(*merge.predecessors(), origin_id, has_several_outputs));
    });
    if (merge_tied) {
        return true;
    }
    const bool origin_has_output = outgoing_link_ids().used() > 0;
    const std::uint32_t target_id = target.id();
    // The mirror case: the target already hangs on a fork. It is refused if this element has an
    // output already, or if another successor of that fork is a merge.
    return any_of(*target.predecessors(), 0, [&](const Qx3_Linkable& fork) {
        return has_several_outputs(fork) &&
               (origin_has_output || any_of(*fork.successors(), target_id, has_several_inputs));
    });
}

// A refused link returns before anything is moved or created, so the model stays as it was. The
// kind of the diagram passed in decides which sort of link is made.
int Qx3_Linkable::link_to(Qx3_Linkable& target, Qx3_Diagram& diagram) {
    const int code = check_link_to(target);
    if (code != qx3_link_rule::allowed) {
        return code;
    }
    if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        make_transition_arc(target, *ostn);
    } else if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        make_pf_link(target, *flow);
    }
    return qx3_link_rule::allowed;
}

void Qx3_Linkable::make_transition_arc(Qx3_Linkable& target, Qx3_OSTN& ostn) {
    // Both ends must lie in the OSTN before the arc between them is created, so either one that is
    // elsewhere is moved first.
    if (diagram_id() != ostn.id()) {
        move_element_to_ostn(*this, ostn);
    }
    if (target.diagram_id() != ostn.id()) {
        move_element_to_ostn(target, ostn);
    }
    project()->create_transition_arc(ostn, *this, target).reset();
}

void Qx3_Linkable::make_pf_link(Qx3_Linkable& target, Qx3_Process_Flow& flow) {
    if (diagram_id() != flow.id()) {
        move_element_to_flow(*this, flow);
    }
    if (target.diagram_id() != flow.id()) {
        move_element_to_flow(target, flow);
    }
    // The returned reference is dropped at once, as link_to answers only with a code.
    project()->create_pf_link(flow, *this, target).reset();
}
