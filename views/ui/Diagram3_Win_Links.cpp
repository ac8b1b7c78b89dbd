// The linking and moving of Diagram3_Win: links made by clicks and by the other windows, the
// drops of the screen display and the keyboard moves of placed elements.
#include "views/ui/Diagram3_Win.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Pool_Item.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Quick_PItem_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"

#include <vector>

namespace {

// Also shown by link_elements when either id does not load as a linkable element, so the text does
// not prove that two diagrams were compared.
constexpr const char* kDifferentLevels =
    "The source and destination occur on different diagram levels.";

// The result may be empty, when the id does not load or the element is not a T; callers test it
// before use.
template <class T> Qx_Ref<T> adopt_linkable(Qx3_Project& project, std::uint32_t id) {
    return ref_cast_if<T>(project.load_linkable(id));
}

} // namespace

// --- linking and drops ----------------------------------------------------------------------

void Diagram3_Win::link_elements(std::uint32_t origin_id, std::uint32_t target_id) {
    auto origin = adopt_linkable<Qx3_Linkable>(project_, origin_id);
    auto target = adopt_linkable<Qx3_Linkable>(project_, target_id);
    // Both elements must load and lie on the same diagram. After this test the origin's diagram
    // serves for the target too, so one load_diagram is enough.
    if (!origin || !target || origin->diagram_id() != target->diagram_id()) {
        ui_driver().message_box(this, kDifferentLevels, "Error", MB_ICONINFORMATION);
        return;
    }
    Qx_Ref<Qx3_Diagram> in = project_.load_diagram(origin->diagram_id());
    if (!in) {
        return;
    }
    // link_to answers 0 for success. Any other code goes to link_refused and the method ends
    // without a relayout.
    const int code = origin->link_to(*target, *in);
    if (code != 0) {
        link_refused(*origin, *target, code);
        return;
    }
    request_relayout();
}

// The code alone picks the message here; the two elements are accepted but not used.
void Diagram3_Win::link_refused(Qx3_Linkable& /*origin*/, Qx3_Linkable& /*target*/, int code) {
    show_link_error(code, this);
}

// The new link normally runs from the selected element to id. It is turned round when the selected
// element is a junction that does not fan out and already has an outgoing link: with such a
// junction J selected and A given, the link becomes A to J, but while J has no outgoing link it
// becomes J to A.
void Diagram3_Win::link_with_selected(std::uint32_t id) {
    const std::uint32_t single = selection_.single_id();
    auto selected = adopt_linkable<Qx3_Linkable>(project_, single);
    auto* junction = element_as<Qx3_Junction>(selected.get());
    if (junction != nullptr && junction->fan() != Qx3_Junction::fan_out &&
        junction->outgoing_link_ids().used() > 0) {
        link_elements(id, single);
        return;
    }
    link_elements(single, id);
}

// Returns the item only when the dialog ends with IDOK. After any other ending the caller gets an
// empty reference, whatever item holds by then, so callers must test the result.
Qx_Ref<Qx_Pool_Item> Diagram3_Win::run_quick_pool_item_dialog(Qx_Pool& pool, const char* title) {
    Qx_Ref<Qx_Pool_Item> item;
    if (run_and_delete_dialog(std::make_unique<Quick_PItem_Dialog>(item, pool, title, this)) !=
        IDOK) {
        return {};
    }
    return item;
}

// Prefers to put the element into the selected element's first outgoing link and falls back to a
// plain link from the selected one. Without a single selection, or when that id does not load,
// nothing happens.
void Diagram3_Win::link_selected_to_new(Qx3_Linkable& element) {
    const std::uint32_t single = selection_.single_id();
    if (single == 0) {
        return;
    }
    auto selected = adopt_linkable<Qx3_Linkable>(project_, single);
    if (!selected) {
        return;
    }
    auto* junction = element_as<Qx3_Junction>(selected.get());
    const bool fan_out = junction != nullptr && junction->fan() == Qx3_Junction::fan_out;
    const Id_Array& out = selected->outgoing_link_ids();
    // Example: S is selected and already links to B, so a new N goes into the S to B link instead
    // of starting a second branch at S. A fan-out junction may have several branches, so there N
    // gets its own link; so it does while shows_ostn() holds. A failed insertion falls through to
    // the plain link below.
    if (out.used() > 0 && !shows_ostn() && !fan_out) {
        Qx_Ref<Qx3_Link> link = project_.load_link(out[0]);
        if (link && ::insert_into_link(element, *link)) {
            request_relayout();
            return;
        }
    }
    Qx_Ref<Qx3_Diagram> in = project_.load_diagram(selected->diagram_id());
    // Unlike link_elements, a refusal here shows no message; it only leaves out the relayout.
    if (in && selected->link_to(element, *in) == 0) {
        request_relayout();
    }
}

void Diagram3_Win::move_element_to_cell(Qx3_Linkable& element, int row, int column) {
    {
        // The inner block ends the edit scope before the relayout is requested. Both coordinates
        // are set inside it and the element is touched within the same scope.
        Qx_Edit_Scope edit(project_);
        element.set_user_row(row);
        element.set_user_column(column);
        edit.touch(element);
    }
    request_relayout();
}

void Diagram3_Win::insert_into_link(Qx_Component& element, Qx_Component& link) {
    auto* linkable = element_as<Qx3_Linkable>(&element);
    auto* into = element_as<Qx3_Link>(&link);
    // The leading :: is needed: without it, name lookup would stop at this member, which has the
    // same name and takes other parameter types.
    if (linkable != nullptr && into != nullptr && ::insert_into_link(*linkable, *into)) {
        request_relayout();
    }
}

void Diagram3_Win::unlink_element(Qx_Component& element) {
    if (auto* linkable = element_as<Qx3_Linkable>(&element)) {
        ::unlink_element(*linkable);
        request_relayout();
    }
}

void Diagram3_Win::attach_referent(Qx_Component& referent, Qx_Component& target) {
    auto* ref = element_as<Qx3_Referent>(&referent);
    if (ref == nullptr || !can_attach_referent(target) ||
        ref->referent_type() == Qx3_Referent::goto_type) {
        return;
    }
    // The referent's old tie goes before the new one is made: an attached referent is detached,
    // one that is not attached is taken out of its links.
    if (ref->attached_element_id() != 0) {
        ref->detach();
    } else {
        ::unlink_element(*ref);
    }
    if (succeeded(ref->attach_to(target))) {
        select_only(ref->id());
    }
    // Requested even when attach_to fails, because the old attachment or links have been dealt
    // with by then and the layout must follow.
    request_relayout();
}

void Diagram3_Win::detach_referent(Qx_Component& referent) {
    if (auto* ref = element_as<Qx3_Referent>(&referent)) {
        ref->detach();
        request_relayout();
    }
}

void Diagram3_Win::link_to_junction(Qx_Component& element, Qx_Component& junction) {
    auto* from = element_as<Qx3_Linkable>(&element);
    auto* to = element_as<Qx3_Junction>(&junction);
    if (from == nullptr || to == nullptr) {
        return;
    }
    if (from->diagram_id() != to->diagram_id()) {
        ui_driver().message_box(this, kDifferentLevels, "Error", MB_ICONINFORMATION);
        return;
    }
    Qx_Ref<Qx3_Diagram> in = project_.load_diagram(from->diagram_id());
    if (!in) {
        return;
    }
    // The junction's fan decides the direction: a fan-out junction links to the element, any other
    // junction receives the link from it.
    const int code =
        to->fan() == Qx3_Junction::fan_out ? to->link_to(*from, *in) : from->link_to(*to, *in);
    if (code != 0) {
        show_link_error(code, this);
        return;
    }
    request_relayout();
}

// --- keyboard moves -------------------------------------------------------------------------

void Diagram3_Win::move_selected(unsigned command) {
    // Cell moves work only in presentation mode; move_branch is the counterpart that works only
    // outside it.
    if (!diagram_options().presentation_mode) {
        return;
    }
    // The ids are copied first, so the loop does not depend on the selection staying unchanged
    // while elements are moved.
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < selection_.selected_ids().used(); ++i) {
        ids.push_back(selection_.selected_ids()[i]);
    }
    for (const std::uint32_t id : ids) {
        auto element = adopt_linkable<Qx3_Linkable>(project_, id);
        if (!element) {
            continue;
        }
        const bool vertical = command == diagram_cmd::move_up || command == diagram_cmd::move_down;
        const int step =
            command == diagram_cmd::move_up || command == diagram_cmd::move_left ? -1 : 1;
        int row = element->user_row();
        int column = element->user_column();
        // An alias of the one coordinate that changes. Writing a candidate through it updates the
        // row or column later given to component_at and move_element_to_cell.
        int& moving = vertical ? row : column;
        const int start = moving;
        bool found = false;
        // Occupied cells are jumped over, not swapped. Moving left from column 3 with column 2
        // taken and column 1 free ends in column 1. From row 0, moving up gives candidate -1, so
        // the loop does not run, found stays false and the element keeps its cell.
        for (int candidate = start + step; candidate >= 0; candidate += step) {
            moving = candidate;
            Qx3_Linkable* occupant = nullptr;
            // A cell counts as free when the router reports nothing there, or when the occupant
            // passes same_attachment with the moving element.
            if (link_router_->component_at(row, column, occupant) == 0 || occupant == nullptr ||
                same_attachment(*element, *occupant)) {
                found = true;
                break;
            }
        }
        if (found) {
            move_element_to_cell(*element, row, column);
        }
    }
}

// Acts on a single selected element and asks for a relayout only if the element's own move_branch
// returns true.
void Diagram3_Win::move_branch(int step) {
    if (diagram_options().presentation_mode) {
        return;
    }
    auto element = adopt_linkable<Qx3_Linkable>(project_, selection_.single_id());
    if (element && element->move_branch(step)) {
        request_relayout();
    }
}
