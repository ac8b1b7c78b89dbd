// Moving a selection of one process flow into another (Qx3_Process_Flow members).

#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"

#include <algorithm>
#include <vector>

namespace {

// The same value a new Qx3_Linkable starts with for its user row and column, so a moved element
// keeps no position from the diagram it left.
constexpr std::int32_t placed_by_router = -1;

void forget_placement(Qx3_Linkable& element) {
    element.set_user_row(placed_by_router);
    element.set_user_column(placed_by_router);
}

// The referents of list that selection does not hold are detached.
void detach_unselected(std::unique_ptr<Qx_TList<Qx3_Referent>> referents,
                       const Qx_Selection_Info& selection) {
    // A referent that is not selected stays in the old flow, so it must not remain attached to
    // something that is moving to another one.
    for (int i = 0; i < referents->count(); ++i) {
        if (!selection.contains(referents->item_at(i)->id())) {
            referents->item_at(i)->detach();
        }
    }
}

bool is_goto(const Qx3_Referent& referent) {
    return referent.referent_type() == Qx3_Referent::goto_type;
}

} // namespace

// Works in three passes whose order matters. Elements move first, because move_link decides a
// link's fate by which of its ends the target already contains, and the last pass detaches a
// referent when its attached element is still in this flow. Each pass loads the selected ids
// afresh, since an earlier step may have deleted one of them.
void Qx3_Process_Flow::move_selection_to(const Qx_Selection_Info& selection,
                                         Qx3_Process_Flow& target) {
    Qx_Edit_Scope edit(*project());
    Qx3_Project& owner = *project();
    const Id_Array& ids = selection.selected_ids();
    // Changes the referent's diagram id and the id lists of both flows together, since all three
    // have to agree on where it lives. Used for Goto referents in pass 1 and the other kinds in
    // pass 3.
    auto move_referent = [&](Qx3_Referent& referent) {
        forget_placement(referent);
        referent.set_diagram_id(target.id());
        target.referent_ids().add(referent.id());
        referent_ids().remove_value(referent.id(), true);
        edit.touch(&referent);
    };
    // Pass 1: uses, junctions and Goto referents.
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Component> item = owner.load_component(ids[i]);
        if (!item) {
            continue;
        }
        auto* use = element_as<Qx3_Uob_Use>(item.get());
        auto* junction = element_as<Qx3_Junction>(item.get());
        auto* goto_referent = element_as<Qx3_Referent>(item.get());
        const bool is_use = use != nullptr;
        if (use != nullptr || junction != nullptr) {
            Qx3_Linkable& element = *element_as<Qx3_Linkable>(item.get());
            detach_unselected(is_use ? use->attached_referents(true)
                                     : junction->attached_referents(true),
                              selection);
            // Called while the element still has its old diagram id and is still listed in this
            // flow. Keep it ahead of the lines that change those.
            heal_links_on_move(element, selection);
            forget_placement(element);
            element.set_diagram_id(target.id());
            (is_use ? target.uob_use_ids() : target.junction_ids()).add(element.id());
            (is_use ? uob_use_ids() : junction_ids()).remove_value(element.id(), true);
            // A Goto left behind would point at an element in another flow, so it is deleted.
            // Referents of other kinds that point here are kept.
            const auto pointing =
                is_use ? use->refed_by_referents() : junction->refed_by_referents();
            for (int k = 0; k < pointing->count(); ++k) {
                Qx3_Referent& referent = *pointing->item_at(k);
                if (is_goto(referent) && !selection.contains(referent.id())) {
                    (void)owner.delete_component(&referent); // best effort: the rest goes on
                }
            }
            edit.touch(&element);
        } else if (goto_referent != nullptr && is_goto(*goto_referent)) {
            Qx_Ref<Qx_Component> pointed =
                goto_referent->referenced_element_id() == 0
                    ? nullptr
                    : owner.load_component(goto_referent->referenced_element_id());
            // A Goto whose target use stays behind stays with it, even though it is selected. One
            // that points at a junction, or at nothing, goes on to move.
            if (is_element<Qx3_Uob_Use>(pointed.get()) && !selection.contains(pointed->id())) {
                continue;
            }
            // An incoming link outside the selection would run from this flow into the target, so
            // it is deleted before the Goto moves.
            Qx_Ref<Qx3_Link> in = goto_referent->first_incoming_link();
            if (in && !selection.contains(in->id())) {
                (void)owner.delete_component(in.get()); // best effort: the rest goes on
            }
            move_referent(*goto_referent);
        }
    }
    // Pass 2: links.
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Component> item = owner.load_component(ids[i]);
        if (auto* link = element_as<Qx3_PF_Link>(item.get())) {
            move_link(*link, target, selection);
        }
    }
    // Pass 3: the other referents.
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx_Component> item = owner.load_component(ids[i]);
        auto* found = element_as<Qx3_Referent>(item.get());
        if (found == nullptr) {
            continue;
        }
        Qx3_Referent& referent = *found;
        if (is_goto(referent)) {
            continue;
        }
        // Pass 1 took the selected uses and junctions out of this flow's lists, so an attached
        // element still found here is staying, and the referent has to let go of it before it
        // leaves.
        if (referent.attached_element_id() != 0 &&
            contains_element(referent.attached_element_id())) {
            referent.detach();
        }
        move_referent(referent);
    }
    // Both flows had their id lists changed, also by move_link, which touches only the link
    // itself.
    edit.touch(this);
    edit.touch(&target);
}

// Moves the link when both ends are in target, deletes it when just one is, and leaves it alone
// when neither is. For a link from element 3 to element 5, target holding both means a move, and
// holding only 3 means deletion, since a link cannot span two flows. The ends must have been moved
// before this is called.
void Qx3_Process_Flow::move_link(Qx3_Link& link, Qx3_Process_Flow& target,
                                 const Qx_Selection_Info& selection) {
    Qx_Edit_Scope edit(*project());
    Qx3_Project& owner = *project();
    const bool has_origin = target.contains_element(link.origin_id());
    const bool has_destination = target.contains_element(link.destination_id());
    if (has_origin && has_destination) {
        detach_unselected(link.attached_referents(true), selection);
        target.link_ids().add(link.id());
        link.set_diagram_id(target.id());
        link_ids().remove_value(link.id(), true);
        edit.touch(&link);
    } else if (has_origin || has_destination) {
        // All referents are detached here, selected or not, so that none stays attached to a link
        // about to be deleted.
        const auto referents = link.attached_referents(true);
        for (int i = 0; i < referents->count(); ++i) {
            referents->item_at(i)->detach();
        }
        // The id is dropped before the deletion is tried, so this flow stops listing the link even
        // if the deletion fails.
        link_ids().remove_value(link.id(), true);
        (void)owner.delete_component(&link); // best effort: the rest goes on
    }
}

// Finds the single element before and the single element after the selection, looking only at
// selected uses and junctions. In a chain 4, 5, 6, 7 with 5 and 6 selected, the outside origins
// are {4} and the outside destinations {7}, so the answer is true. A further link from 3 to 6
// makes the origins {4, 3} and the answer false, with both references left as they were. After
// true a reference can still be null if its element does not load.
bool Qx3_Process_Flow::selection_neighbours(const Qx_Selection_Info& selection,
                                            Qx_Ref<Qx3_Linkable>& predecessor,
                                            Qx_Ref<Qx3_Linkable>& successor) const {
    Qx3_Project& owner = *project();
    std::vector<std::uint32_t> before;
    std::vector<std::uint32_t> after;
    auto add_outside = [&selection](std::vector<std::uint32_t>& set, std::uint32_t id) {
        // Links inside the selection add nothing, and several links to one neighbour count once,
        // so parallel links do not spoil the single-neighbour test.
        if (!selection.contains(id) && std::find(set.begin(), set.end(), id) == set.end()) {
            set.push_back(id);
        }
    };
    const Id_Array& ids = selection.selected_ids();
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx3_Linkable> element = owner.load_linkable(ids[i]);
        if (!(is_element<Qx3_Uob_Use>(element.get()) || is_element<Qx3_Junction>(element.get()))) {
            continue;
        }
        const auto incoming = element->incoming_links();
        for (int k = 0; k < incoming->count(); ++k) {
            add_outside(before, incoming->item_at(k)->origin_id());
        }
        const auto outgoing = element->outgoing_links();
        for (int k = 0; k < outgoing->count(); ++k) {
            add_outside(after, outgoing->item_at(k)->destination_id());
        }
    }
    if (before.size() != 1 || after.size() != 1) {
        return false;
    }
    predecessor = owner.load_linkable(before.front());
    successor = owner.load_linkable(after.front());
    return true;
}

// Links use in between its neighbours, either of which may be null. With one neighbour only that
// side is linked, and with none nothing happens. Since link_to makes a link only when its check
// gives 0, either link can be absent afterwards.
void Qx3_Process_Flow::splice_use(Qx3_Process_Flow& flow, Qx3_Linkable& use,
                                  Qx3_Linkable* predecessor, Qx3_Linkable* successor) {
    if (predecessor != nullptr && successor != nullptr) {
        // When a direct link exists, it is redirected to end at use and one new link leads on to
        // the successor, so P to S becomes P to U to S. When pairing forbids a new link and there
        // is no direct one to redirect, nothing is changed.
        if (predecessor->has_link_to(*successor) || predecessor->breaks_link_pairing(*successor)) {
            Qx_Ref<Qx3_Link> bridge = predecessor->find_link_to(*successor);
            if (!bridge) {
                return;
            }
            bridge->set_destination(use);
        } else {
            predecessor->link_to(use, flow);
        }
        use.link_to(*successor, flow);
    } else if (predecessor != nullptr) {
        predecessor->link_to(use, flow);
    } else if (successor != nullptr) {
        use.link_to(*successor, flow);
    }
}
