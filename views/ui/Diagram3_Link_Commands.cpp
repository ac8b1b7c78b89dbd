/*
 * Makes and breaks the links and referent attachments of a diagram and moves its elements, by ids
 * from messages or by elements handed in. Ids are loaded through the project into counted
 * references, and general components are cast to the kind needed, with a failed cast mostly ending
 * the command quietly. The model does the actual linking and reports 0 for success; this class
 * chooses direction and partner. A change is followed by request_relayout, so that the window
 * shows the new state.
 */
#include "views/ui/Diagram3_Link_Commands.h"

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
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Diagram3_Win.h"

#include <vector>

namespace {

constexpr const char* kDifferentLevels =
    "The source and destination occur on different diagram levels.";

// Null when the loaded element is not a T, so callers test the result before use.
template <class T> Qx_Ref<T> adopt_linkable(Qx3_Project& project, std::uint32_t id) {
    return ref_cast_if<T>(project.load_linkable(id));
}

} // namespace

void Diagram3_Link_Commands::register_commands() {
    for (const unsigned id : {diagram_cmd::move_up, diagram_cmd::move_down, diagram_cmd::move_left,
                              diagram_cmd::move_right}) {
        // The id is captured by value, so each of the four handlers passes its own command to
        // move_selected.
        window_.on_command(id, [this, id] { move_selected(id); });
    }
    window_.on_command(diagram_cmd::branch_up, [this] { move_branch(-1); });
    window_.on_command(diagram_cmd::branch_down, [this] { move_branch(1); });
    window_.on_message(diagram_msg::link_with_selected, [this](WPARAM, LPARAM id) -> LRESULT {
        link_with_selected(static_cast<std::uint32_t>(id));
        return 0;
    });
}

// --- linking and drops ----------------------------------------------------------------------

void Diagram3_Link_Commands::link_elements(std::uint32_t origin_id, std::uint32_t target_id) {
    auto origin = adopt_linkable<Qx3_Linkable>(window_.project(), origin_id);
    auto target = adopt_linkable<Qx3_Linkable>(window_.project(), target_id);
    // An id that does not load takes the same path as two elements on different diagrams. The null
    // tests must come first, since diagram_id is read from both.
    if (!origin || !target || origin->diagram_id() != target->diagram_id()) {
        ui_driver().message_box(&window_, kDifferentLevels, "Error", MB_ICONINFORMATION);
        return;
    }
    Qx_Ref<Qx3_Diagram> in = window_.project().load_diagram(origin->diagram_id());
    if (!in) {
        return;
    }
    // The origin makes the link, so the order of the two ids decides its direction. A code other
    // than 0 goes to the window and no relayout is asked for.
    const int code = origin->link_to(*target, *in);
    if (code != 0) {
        window_.link_refused(*origin, *target, code);
        return;
    }
    window_.request_relayout();
}

void Diagram3_Link_Commands::link_with_selected(std::uint32_t id) {
    const std::uint32_t single = window_.selection().single_id();
    auto selected = adopt_linkable<Qx3_Linkable>(window_.project(), single);
    auto* junction = element_as<Qx3_Junction>(selected.get());
    // A junction that is not a fan-out and already has an outgoing link can only gain an incoming
    // one here. With such a junction 5 selected and id 7 given, the link runs from 7 to 5; while
    // the junction has no outgoing link it runs from 5 to 7.
    if (junction != nullptr && junction->fan() != Qx3_Junction::fan_out &&
        junction->outgoing_link_ids().used() > 0) {
        link_elements(id, single);
        return;
    }
    link_elements(single, id);
}

void Diagram3_Link_Commands::link_selected_to_new(Qx3_Linkable& element) {
    const std::uint32_t single = window_.selection().single_id();
    if (single == 0) {
        return;
    }
    auto selected = adopt_linkable<Qx3_Linkable>(window_.project(), single);
    if (!selected) {
        return;
    }
    auto* junction = element_as<Qx3_Junction>(selected.get());
    const bool fan_out = junction != nullptr && junction->fan() == Qx3_Junction::fan_out;
    const Id_Array& out = selected->outgoing_link_ids();
    // Only the first outgoing link is tried. When it does not load or the insertion is refused,
    // control falls through to a plain link from the selected element.
    if (out.used() > 0 && !window_.shows_ostn() && !fan_out) {
        Qx_Ref<Qx3_Link> link = window_.project().load_link(out[0]);
        if (link && ::insert_into_link(element, *link)) {
            window_.request_relayout();
            return;
        }
    }
    Qx_Ref<Qx3_Diagram> in = window_.project().load_diagram(selected->diagram_id());
    // A refusal is silent here, unlike in link_elements: the new element stays unlinked and no
    // relayout is asked for.
    if (in && selected->link_to(element, *in) == 0) {
        window_.request_relayout();
    }
}

// The inner braces end the edit scope before the relayout is requested, so the edit of row and
// column is over by then.
void Diagram3_Link_Commands::move_element_to_cell(Qx3_Linkable& element, int row, int column) {
    {
        Qx_Edit_Scope edit(window_.project());
        element.set_user_row(row);
        element.set_user_column(column);
        edit.touch(element);
    }
    window_.request_relayout();
}

void Diagram3_Link_Commands::insert_into_link(Qx_Component& element, Qx_Component& link) {
    auto* linkable = element_as<Qx3_Linkable>(&element);
    auto* into = element_as<Qx3_Link>(&link);
    // The :: picks the free function; inside this class the bare name would mean the member
    // itself.
    if (linkable != nullptr && into != nullptr && ::insert_into_link(*linkable, *into)) {
        window_.request_relayout();
    }
}

// Here too the :: matters: without it the member would call itself without end.
void Diagram3_Link_Commands::unlink_element(Qx_Component& element) {
    if (auto* linkable = element_as<Qx3_Linkable>(&element)) {
        ::unlink_element(*linkable);
        window_.request_relayout();
    }
}

void Diagram3_Link_Commands::attach_referent(Qx_Component& referent, Qx_Component& target) {
    auto* ref = element_as<Qx3_Referent>(&referent);
    // A go-to referent is never attached, and the test precedes any change, so a refused drop
    // leaves existing links and attachments alone.
    if (ref == nullptr || !can_attach_referent(target) ||
        ref->referent_type() == Qx3_Referent::goto_type) {
        return;
    }
    // The referent is freed from its old place first: an attached one is detached, another one is
    // taken out of its links.
    if (ref->attached_element_id() != 0) {
        ref->detach();
    } else {
        ::unlink_element(*ref);
    }
    if (succeeded(ref->attach_to(target))) {
        window_.select_only(ref->id());
    }
    // Requested even when the attachment fails, because the detaching or unlinking above has
    // already changed the diagram.
    window_.request_relayout();
}

void Diagram3_Link_Commands::detach_referent(Qx_Component& referent) {
    if (auto* ref = element_as<Qx3_Referent>(&referent)) {
        ref->detach();
        window_.request_relayout();
    }
}

void Diagram3_Link_Commands::link_to_junction(Qx_Component& element, Qx_Component& junction) {
    auto* from = element_as<Qx3_Linkable>(&element);
    auto* to = element_as<Qx3_Junction>(&junction);
    if (from == nullptr || to == nullptr) {
        return;
    }
    if (from->diagram_id() != to->diagram_id()) {
        ui_driver().message_box(&window_, kDifferentLevels, "Error", MB_ICONINFORMATION);
        return;
    }
    Qx_Ref<Qx3_Diagram> in = window_.project().load_diagram(from->diagram_id());
    if (!in) {
        return;
    }
    // The junction's fan sets the direction: a fan-out links to the element, while with other
    // junctions the element links to the junction.
    const int code =
        to->fan() == Qx3_Junction::fan_out ? to->link_to(*from, *in) : from->link_to(*to, *in);
    if (code != 0) {
        show_link_error(code, &window_);
        return;
    }
    window_.request_relayout();
}

// --- keyboard moves -------------------------------------------------------------------------

void Diagram3_Link_Commands::move_selected(unsigned command) {
    if (!window_.diagram_options().presentation_mode) {
        return;
    }
    // The ids are copied before the first move, so the loop does not depend on the selection list
    // while elements are moved and relayouts requested.
    std::vector<std::uint32_t> ids;
    for (int i = 0; i < window_.selection().selected_ids().used(); ++i) {
        ids.push_back(window_.selection().selected_ids()[i]);
    }
    for (const std::uint32_t id : ids) {
        auto element = adopt_linkable<Qx3_Linkable>(window_.project(), id);
        if (!element) {
            continue;
        }
        const bool vertical = command == diagram_cmd::move_up || command == diagram_cmd::move_down;
        const int step =
            command == diagram_cmd::move_up || command == diagram_cmd::move_left ? -1 : 1;
        int row = element->user_row();
        int column = element->user_column();
        // A reference to the one coordinate that changes, so writing moving below shifts row or
        // column itself while the other stays fixed.
        int& moving = vertical ? row : column;
        const int start = moving;
        bool found = false;
        // Searches outward from the element's cell for the first one it may take, skipping cells
        // held by others. Moving left from column 3 with column 2 occupied and column 1 free ends
        // at 1. From column 0 the first candidate is -1, so the loop does not run and the element
        // stays put. Moves down or right have no upper limit in this loop.
        for (int candidate = start + step; candidate >= 0; candidate += step) {
            moving = candidate;
            Qx3_Linkable* occupant = nullptr;
            // Besides an empty cell, one whose occupant passes same_attachment with the moving
            // element also counts as free.
            if (window_.link_router()->component_at(row, column, occupant) == 0 ||
                occupant == nullptr || same_attachment(*element, *occupant)) {
                found = true;
                break;
            }
        }
        if (found) {
            move_element_to_cell(*element, row, column);
        }
    }
}

void Diagram3_Link_Commands::move_branch(int step) {
    if (window_.diagram_options().presentation_mode) {
        return;
    }
    auto element = adopt_linkable<Qx3_Linkable>(window_.project(), window_.selection().single_id());
    // The element reports whether its branch moved, so a branch that cannot go further causes no
    // relayout.
    if (element && element->move_branch(step)) {
        window_.request_relayout();
    }
}
