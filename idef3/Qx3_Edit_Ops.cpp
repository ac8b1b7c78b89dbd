/*
 * Rewires links and referents when elements of a diagram are inserted, moved or deleted. Taking
 * out an element with exactly one link each way joins its two neighbours where the link rules
 * allow; with other link counts its links are deleted. Inserting takes the element out of its old
 * place, brings it into the link's diagram, ends the link at it and adds a second link on to the
 * old destination. For moves with a selection, heal_links_on_move decides which links stay on the
 * element and which close the gap. Deletions go through the owning project, so the element must
 * belong to one.
 */
#include "idef3/Qx3_Edit_Ops.h"

#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Filters.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"

#include <vector>

namespace {

// Values compared with referent_type(). Both types are barred from insertion into a link, and
// goto_type also picks the referents deleted after a move between flows.
constexpr int informational_type = 0;
constexpr int goto_type = 1;

bool is_use_or_junction(const Qx_Component& component) {
    return is_element<Qx3_Uob_Use>(&component) || is_element<Qx3_Junction>(&component);
}

bool is_referent_of_type(const Qx_Component& component, int type) {
    const auto* referent = element_as<Qx3_Referent>(&component);
    return referent != nullptr && referent->referent_type() == type;
}

// Deletes, through the project, each link of ids that loads and that keep allows. The ids
// are copied first: every deletion takes its id out of the element's list.
template <class Keep> void delete_links(Qx3_Linkable& element, bool incoming, Keep keep) {
    const Id_Array& ids = incoming ? element.incoming_link_ids() : element.outgoing_link_ids();
    std::vector<std::uint32_t> copy;
    for (int i = 0; i < ids.used(); ++i) {
        copy.push_back(ids[i]);
    }
    Qx3_Project& owner = *element.project();
    for (std::uint32_t id : copy) {
        Qx_Ref<Qx3_Link> link = element.load_link(id);
        // A true result from keep means the link is deleted; a filter returns false for the links
        // it wants to spare.
        if (link && keep(*link)) {
            (void)owner.delete_component(link.get()); // best effort: the rest goes on
        }
    }
}

// Origin already leads to destination, or a link between them would break the pairing.
bool cannot_join(const Qx3_Linkable& origin, const Qx3_Linkable& destination) {
    return origin.has_link_to(destination) || origin.breaks_link_pairing(destination);
}

// Deletes every Goto referent that points at element.
void delete_goto_referents(Qx3_Linkable& element) {
    auto* refed = element_as<Qx3_Refed_By_Mixin>(&element);
    // An element without the referring-referent part has no list of referents to search.
    if (refed == nullptr) {
        return;
    }
    Qx3_Project& owner = *element.project();
    const std::unique_ptr<Qx_TList<Qx3_Referent>> referents = refed->referents(owner);
    for (int i = 0; i < referents->count(); ++i) {
        if (referents->item_at(i)->referent_type() == goto_type) {
            (void)owner.delete_component(referents->item_at(i)); // best effort: the rest goes on
        }
    }
}

// The element's diagram as a T, or an empty reference when it is of another kind. The move and
// copy functions below take an empty result as nothing to do.
template <class T> Qx_Ref<T> diagram_as(const Qx3_Linkable& element) {
    Qx_Ref<Qx3_Diagram> home = element.diagram();
    if (!is_element<T>(home.get())) {
        return {};
    }
    return ref_cast<T>(std::move(home));
}

} // namespace

bool can_attach_referent(const Qx_Component& component) {
    return is_element<Qx3_Link>(&component) || is_use_or_junction(component);
}

bool can_insert_into_link(const Qx3_Linkable& element, const Qx3_Link& link) {
    if (is_referent_of_type(element, informational_type) ||
        is_referent_of_type(element, goto_type)) {
        return false;
    }
    // An element that is already an end of the link cannot go into it: splicing would leave a link
    // running from the element to itself.
    return link.origin_id() != element.id() && link.destination_id() != element.id();
}

bool same_attachment(const Qx_Component& referent, const Qx_Component& other) {
    const auto* first = element_as<Qx3_Referent>(&referent);
    const auto* second = element_as<Qx3_Referent>(&other);
    return first != nullptr && second != nullptr &&
           first->attached_element_id() == second->attached_element_id();
}

std::unique_ptr<Qx_List> link_end_candidates(const Qx3_Diagram& diagram) {
    std::unique_ptr<Qx_List> list = diagram.linkables(true);
    list->retain_if(&is_link_end_candidate, nullptr);
    return list;
}

std::unique_ptr<Qx_List> attach_candidates(const Qx3_Diagram& diagram) {
    auto list = std::make_unique<Qx_List>(true);
    if (const auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses = flow->uob_uses();
        // Sorted before joining the list, so the uses stand in number order ahead of junctions and
        // links. A diagram that is not a process flow offers its links alone.
        sort_uob_uses(*uses, compare_uses_by_uob_number);
        list->take_all(std::move(uses));
        list->take_all(flow->junctions());
    }
    list->take_all(diagram.links());
    return list;
}

void detach_attached_referents(Qx_Component& element) {
    if (!can_attach_referent(element)) {
        return;
    }
    const std::unique_ptr<Qx_TList<Qx3_Referent>> referents = attached_referents_of(element);
    if (!referents) {
        return;
    }
    for (int i = 0; i < referents->count(); ++i) {
        referents->item_at(i)->detach();
    }
}

void delete_element_links(Qx3_Linkable& element) {
    auto all = [](const Qx3_Link&) { return true; };
    delete_links(element, true, all);
    delete_links(element, false, all);
}

// With A -> E -> B, removing E deletes the outgoing link and points the incoming one at B, leaving
// A -> B. If A already leads to B, or the pairing rule forbids the join, both links go. Two links
// on either side leave no single pair to join, so E loses all its links.
void unlink_element(Qx3_Linkable& element) {
    if (element.incoming_link_ids().used() != 1 || element.outgoing_link_ids().used() != 1) {
        delete_element_links(element);
        return;
    }
    Qx3_Project& owner = *element.project();
    Qx_Ref<Qx3_Link> in = element.first_incoming_link();
    Qx_Ref<Qx3_Link> out = element.first_outgoing_link();
    Qx_Ref<Qx3_Linkable> origin = in ? in->origin() : nullptr;
    Qx_Ref<Qx3_Linkable> destination = out ? out->destination() : nullptr;
    // Nothing has changed yet at this point, so an end that does not load leaves both links as
    // they were.
    if (!origin || !destination) {
        return;
    }
    (void)owner.delete_component(out.get()); // best effort: the rest goes on
    if (cannot_join(*origin, *destination)) {
        (void)owner.delete_component(in.get()); // best effort: the rest goes on
    } else {
        in->set_destination(*destination);
    }
}

Qx_Status unlink_and_delete(Qx_Component& element) {
    Qx_Project& owner = *element.project();
    // Opened before the unlinking, so that the link changes and the deletion belong to one edit,
    // whose outcome takes the deletion's status.
    Qx_Edit_Scope edit(owner, Qx_Edit_Scope::Kind::all_or_nothing);
    if (auto* linkable = element_as<Qx3_Linkable>(&element)) {
        // Neighbours are joined while the element still holds its link ids, which the join is
        // worked out from.
        unlink_element(*linkable);
    }
    return edit.outcome(owner.delete_component(&element));
}

// The check comes first, so a refused insertion changes nothing. An element with links is taken
// out of its old chain, closing the gap there; a referent without links is detached from its
// element instead.
bool insert_into_link(Qx3_Linkable& element, Qx3_Link& link) {
    if (!can_insert_into_link(element, link)) {
        return false;
    }
    if (element.incoming_link_ids().used() > 0 || element.outgoing_link_ids().used() > 0) {
        unlink_element(element);
    } else if (auto* referent = element_as<Qx3_Referent>(&element)) {
        referent->detach();
    }
    splice_into_link(element, link);
    return true;
}

void splice_into_link(Qx3_Linkable& element, Qx3_Link& link) {
    Qx_Ref<Qx3_Diagram> home = link.diagram();
    // The move comes before the linking, so that the element is in the link's diagram when the
    // second link is made there.
    if (home && element.diagram_id() != link.diagram_id()) {
        if (auto* ostn = element_as<Qx3_OSTN>(home.get())) {
            move_element_to_ostn(element, *ostn);
        } else if (auto* flow = element_as<Qx3_Process_Flow>(home.get())) {
            move_element_to_flow(element, *flow);
        }
    }
    // The old destination is held here because set_destination replaces it. For P -> Q the link
    // becomes P -> E, and a new link E -> Q restores the path.
    Qx_Ref<Qx3_Linkable> old_end = link.destination();
    if (!old_end) {
        return;
    }
    link.set_destination(element);
    if (home) {
        // Refused by the link rules, the element simply ends the link.
        element.link_to(*old_end, *home);
    }
}

// The link runs from element to target and is made in the target's diagram; a target without a
// diagram gets no link.
void link_to_target(Qx3_Linkable& element, Qx3_Linkable& target) {
    Qx_Ref<Qx3_Diagram> home = target.diagram();
    if (home) {
        element.link_to(target, *home);
    }
}

void move_element_to_flow(Qx3_Linkable& element, Qx3_Process_Flow& flow) {
    Qx_Ref<Qx3_Process_Flow> home = diagram_as<Qx3_Process_Flow>(element);
    // A move within the same flow stops here, so its Goto referents survive.
    if (!home || home->id() == flow.id()) {
        return;
    }
    // Goto referents are deleted only once the move has succeeded; a refused move leaves them
    // pointing at the element.
    if (succeeded(home->move_element(element, flow))) {
        delete_goto_referents(element);
    }
}

void copy_element_to_flow(Qx3_Linkable& element, Qx3_Process_Flow& flow) {
    Qx_Ref<Qx3_Process_Flow> home = diagram_as<Qx3_Process_Flow>(element);
    if (home && home->id() != flow.id()) {
        (void)home->place_use_copy(element, flow); // refused for another kind or state: no change
    }
}

void move_element_to_ostn(Qx3_Linkable& element, Qx3_OSTN& ostn) {
    // An element whose diagram is not an OSTN gives an empty home, and nothing happens.
    Qx_Ref<Qx3_OSTN> home = diagram_as<Qx3_OSTN>(element);
    if (home && home->id() != ostn.id()) {
        (void)home->move_state_use(element, ostn); // refused for another kind or state: no change
    }
}

namespace {

// One side of an element that leaves its flow: the links whose other end stays in the
// element's diagram, and the last of them with that end.
struct Side {
    int count = 0;
    Qx_Ref<Qx3_Link> link;
    Qx_Ref<Qx3_Linkable> end;
};

Side side_in_flow(const Qx3_Linkable& element, bool incoming) {
    const Id_Array& ids = incoming ? element.incoming_link_ids() : element.outgoing_link_ids();
    Side side;
    // Starts from the full list and goes down for ends in other diagrams: three links with one end
    // elsewhere give 2. Links that do not load stay counted, so a count of 1 can come with an
    // empty link, and the caller has to test both.
    side.count = ids.used();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx3_Link> link = element.load_link(ids[i]);
        Qx_Ref<Qx3_Linkable> end = !link      ? nullptr
                                   : incoming ? link->origin()
                                              : link->destination();
        if (!end) {
            continue;
        }
        if (end->diagram_id() != element.diagram_id()) {
            --side.count;
        } else {
            side.link = link;
            side.end = end;
        }
    }
    return side;
}

} // namespace

// Selected links stay on the element, and the gap it leaves is closed with an unselected link
// where possible. For A -> E -> B with neither link selected, the incoming link becomes A -> B and
// the outgoing one is deleted. With only the incoming link selected, the outgoing one becomes A ->
// B. With both selected, a new link A -> B is made.
void heal_links_on_move(Qx3_Linkable& element, const Qx_Selection_Info& selection) {
    Qx3_Project& owner = *element.project();
    const Side in = side_in_flow(element, true);
    const Side out = side_in_flow(element, false);
    // Without exactly one loaded neighbour on each side there is no pair to join, so the
    // unselected links are deleted and the selected ones kept.
    if (in.count != 1 || out.count != 1 || !in.link || !out.link) {
        auto unselected = [&selection](const Qx3_Link& link) {
            return !selection.contains(link.id());
        };
        delete_links(element, false, unselected);
        delete_links(element, true, unselected);
        return;
    }
    const bool in_selected = selection.contains(in.link->id());
    const bool out_selected = selection.contains(out.link->id());
    // Worked out before any link changes, so the three cases below judge the same starting state.
    // When blocked, unselected links are deleted and no bridge is made.
    const bool blocked = cannot_join(*in.end, *out.end);
    if (!in_selected) {
        if (blocked) {
            (void)owner.delete_component(in.link.get()); // best effort: the rest goes on
        } else {
            in.link->set_destination(*out.end);
        }
        // The incoming link already closes the gap or has been deleted, so an unselected outgoing
        // link has no further use.
        if (!out_selected) {
            (void)owner.delete_component(out.link.get()); // best effort: the rest goes on
        }
    } else if (!out_selected) {
        if (blocked) {
            (void)owner.delete_component(out.link.get()); // best effort: the rest goes on
        } else {
            out.link->set_origin(*in.end);
        }
    } else if (!blocked) {
        // Both links stay with the element, so the bridge has to be a new link, made in the
        // diagram of the incoming side's neighbour.
        Qx_Ref<Qx3_Diagram> home = in.end->diagram();
        if (home) {
            in.end->link_to(*out.end, *home);
        }
    }
}
