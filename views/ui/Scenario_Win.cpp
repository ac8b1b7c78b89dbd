/*
 * Runs the window that shows one process flow diagram and lets the user move between the levels of
 * its decompositions. The constructor wires the router, link router and display together and then
 * registers the command groups. Navigation can replace the shown diagram, so the typed flow
 * pointer is refreshed on each change, and the number prefix and command enabling read it.
 * Elements move up to the parent flow or down into a decomposition of a use, and both moves end
 * with a relayout request.
 */
#include "views/ui/Scenario_Win.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "resources/Res_Menu.h"
#include "resources/Res_Paths.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Dgm3_Screen_Display.h"

#include <QIcon>
#include <QMdiSubWindow>

namespace {

// Whether a process use of flow has a decomposition.
bool any_decomposition(const Qx3_Process_Flow* flow) {
    // The local keeps the returned list for the whole loop. A null flow gives no list, and so
    // false.
    const auto uses = flow != nullptr ? flow->uob_uses() : nullptr;
    if (uses) {
        for (const Qx3_Uob_Use* use : list_entries(*uses)) {
            if (use->has_decomposition()) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

Scenario_Win::Scenario_Win(Qx3_Process_Flow& flow, bool maximised, Qx_Main_Window& main_window)
    : Diagram3_Win(flow, maximised, main_window), flow_(&flow) {
    // The three parts are built in this order because the link router needs the router, and the
    // display needs both. Handing over the unique pointers afterwards does not move the objects,
    // so these links between them stay valid.
    auto router = std::make_unique<Qx3_PF_Router>(flow_);
    auto links = std::make_unique<Qx3_Link_Router>(router.get());
    auto display =
        std::make_unique<Dgm3_Screen_Display>(*this, project(), *router, *links, diagram_options());
    links->set_user_placement(diagram_options().presentation_mode);
    set_parts(std::move(router), std::move(links), std::move(display));
    install_folder_ = main_window.install_folder();
    register_commands();
}

Scenario_Win::~Scenario_Win() = default;

void Scenario_Win::set_class_icon() {
    const Res_Image* icon = find_image(Res_Image_Kind::icon, small_icon);
    if (icon != nullptr && sub_window() != nullptr) {
        sub_window()->setWindowIcon(QIcon(QString::fromStdString(res_folder() + "/" + icon->file)));
    }
}

void Scenario_Win::init_view() {
    if (has_diagram()) {
        set_identity(window_kind::scenario, diagram().id());
    }
}

// The cast gives null when the new diagram is not a process flow, so users of flow_ must test it.
void Scenario_Win::shown_diagram_changed() {
    // Navigation loads the shown diagram by id, as a diagram of any kind.
    flow_ = has_diagram() ? element_as<Qx3_Process_Flow>(&diagram()) : nullptr;
}

Qx3_Process_Flow* Scenario_Win::root_flow() const {
    return has_diagram() ? element_as<Qx3_Process_Flow>(&root_diagram()) : nullptr;
}

// Clearing first means that a window without a flow shows an empty prefix instead of the previous
// one. A longer prefix is cut to its first number_prefix_limit characters.
void Scenario_Win::update_number_prefix() {
    number_prefix_.clear();
    if (flow_ != nullptr) {
        number_prefix_ = decomposition_number_prefix(*flow_);
        if (number_prefix_.size() > number_prefix_limit) {
            number_prefix_.resize(number_prefix_limit);
        }
    }
    show_number_prefix(number_prefix_);
}

// Empty at the root and when navigation reports parent id 0, so callers must test the result.
Qx_Ref<Qx3_Process_Flow> Scenario_Win::parent_flow() {
    if (shows_root()) {
        return nullptr;
    }
    const std::uint32_t parent_id = navigation().parent_id();
    return parent_id == 0 ? nullptr : project().load_process_flow(parent_id);
}

void Scenario_Win::move_element_to_parent(Qx_Component& element) {
    auto* linkable = element_as<Qx3_Linkable>(&element);
    if (linkable == nullptr || shows_root()) {
        return;
    }
    if (Qx_Ref<Qx3_Process_Flow> parent = parent_flow()) {
        move_element_to_flow(*linkable, *parent);
    }
    // The selection is cleared and the relayout requested even if no parent flow could be
    // obtained.
    select_only(0);
    request_relayout();
}

void Scenario_Win::move_element_into_decomposition(Qx_Component& element, Qx_Component& use) {
    auto* linkable = element_as<Qx3_Linkable>(&element);
    auto* parent_use = element_as<Qx3_Uob_Use>(&use);
    if (linkable == nullptr || parent_use == nullptr) {
        return;
    }
    Qx_Ref<Qx3_Process_Flow> flow;
    // A use that already has decompositions offers them for choice, and one without gets a new
    // decomposition. An empty result, or a choice that is not a process flow, ends the move with
    // the selection unchanged.
    if (parent_use->has_decomposition()) {
        Qx_List list(true);
        append_uob_use_decompositions(list, *parent_use, false);
        flow = ref_cast_if<Qx3_Process_Flow>(list.count() > 0 ? choose_decomposition(this, list)
                                                              : nullptr);
    } else {
        flow = decomposition_commands_.create_decomposition(
            *parent_use, main_window().user_options().quick_detailing);
    }
    if (!flow) {
        return;
    }
    select_only(0);
    move_element_to_flow(*linkable, *flow);
    // Gives up this function's reference to the target flow before the relayout is requested.
    flow.reset();
    request_relayout();
}

void Scenario_Win::register_commands() {
    add_commands_.register_commands();
    decomposition_commands_.register_commands();
    // A selected use is enough to enable both commands; the uses of the flow are searched only
    // when none is selected.
    for (const unsigned id : {scenario_cmd::open_decomp, scenario_cmd::open_decomp_button}) {
        on_enable(id, [this](TCommandEnabler& e) {
            e.Enable(has_diagram() &&
                     (bool(decomposition_commands_.selected_use()) || any_decomposition(flow_)));
        });
    }
    on_enable(scenario_cmd::create_decomp, [this](TCommandEnabler& e) { e.Enable(has_diagram()); });
    in_place_commands_.register_commands();
    swim_lane_commands_.register_commands();
    // The matrix window of the root flow, from the toolbar; the menu's command is the frame's.
    on_command(scenario_cmd::matrix_button, [this] {
        if (has_diagram()) {
            this->main_window().show_diagram_window(window_kind::matrix, root_diagram().id(), 0);
        }
    });
    simulation_commands_.register_commands();
    decomp_selection_.register_commands();
    link_commands_.register_commands();
    picture_commands_.register_commands();
}

void Scenario_Win::show_context_menu(gdi::Point point) {
    if (display() == nullptr || !HasFocus()) {
        return;
    }
    const int count = selection().count();
    const bool inside = display()->point_in_rubber_band(point.x, point.y);
    // Two or more selected elements get the selection menu wherever the click falls, a single one
    // only when the click is inside the rubber band.
    if (count >= 2 || (count == 1 && inside)) {
        popup_commands().show_selection_menu(point);
        return;
    }
    // Clicking another element drops the band before the base class menu; a click on empty
    // background keeps it.
    if (display()->element_at_point(point.x, point.y) != 0) {
        drop_rubber_band();
    }
    Diagram3_Win::show_context_menu(point);
}

void Scenario_Win::link_refused(Qx3_Linkable& origin, Qx3_Linkable& target, int code) {
    const bool uses = is_element<Qx3_Uob_Use>(&origin) && is_element<Qx3_Uob_Use>(&target);
    // Only a link between two process uses can be turned into a junction. Code 1 needs an origin
    // without outgoing links and passes false; code 2 needs a target without incoming links and
    // passes true. For example, code 2 with one link already entering the target goes to the base
    // class.
    const bool second_input = code == 1 && origin.outgoing_link_ids().used() == 0;
    const bool second_output = code == 2 && target.incoming_link_ids().used() == 0;
    if (!uses || !(second_input || second_output)) {
        Diagram3_Win::link_refused(origin, target, code);
        return;
    }
    junction_insertion_.insert_junction(origin, target, second_output);
}
