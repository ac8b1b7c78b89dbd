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
#include "simulation/ui/UI3_Sim_Output_Manager.h"
#include "views/ui/Dgm3_Screen_Display.h"

#include <QIcon>
#include <QMdiSubWindow>

namespace {

constexpr unsigned kBuildSimulationModel = 360;
constexpr unsigned kBuildModelHelpContext = 1100;

} // namespace

Scenario_Win::Scenario_Win(Qx3_Process_Flow& flow, bool maximised, Qx_Main_Window& main_window)
    : Diagram3_Win(flow, maximised, main_window), flow_(&flow) {
    auto router = std::make_unique<Qx3_PF_Router>(flow_);
    auto links = std::make_unique<Qx3_Link_Router>(router.get());
    auto display =
        std::make_unique<Dgm3_Screen_Display>(*this, project(), *router, *links, diagram_options());
    links->set_user_placement(diagram_options().presentation_mode);
    set_parts(std::move(router), std::move(links), std::move(display));
    install_folder_ = main_window.install_folder();
    register_commands();
    on_command(kBuildSimulationModel, [this] {
        if (this->main_window().context_help_mode()) {
            this->main_window().show_command_help(kBuildModelHelpContext);
            return;
        }
        build_simulation_model();
    });
    on_enable(kBuildSimulationModel,
              [this](TCommandEnabler& e) { e.Enable(root_flow() != nullptr); });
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

void Scenario_Win::shown_diagram_changed() {
    // Navigation loads the shown diagram by id, as a diagram of any kind.
    flow_ = has_diagram() ? element_as<Qx3_Process_Flow>(&diagram()) : nullptr;
}

Qx3_Process_Flow* Scenario_Win::root_flow() const {
    return has_diagram() ? element_as<Qx3_Process_Flow>(&root_diagram()) : nullptr;
}

void Scenario_Win::update_number_prefix() {
    number_prefix_.clear();
    if (flow_ != nullptr) {
        number_prefix_ = decomposition_number_prefix(*flow_);
        if (number_prefix_.size() > number_prefix_limit) {
            number_prefix_.resize(number_prefix_limit);
        }
    }
    if (display() != nullptr) {
        display()->set_number_prefix(number_prefix_);
    }
}

Qx_Ref<Qx3_Process_Flow> Scenario_Win::parent_flow() {
    if (shows_root()) {
        return nullptr;
    }
    const unsigned long parent_id = history().pop();
    history().push(parent_id);
    return parent_id == 0 ? nullptr
                          : project().load_process_flow(static_cast<std::uint32_t>(parent_id));
}

void Scenario_Win::move_element_to_parent(Qx_Component& element) {
    auto* linkable = element_as<Qx3_Linkable>(&element);
    if (linkable == nullptr || shows_root()) {
        return;
    }
    if (Qx_Ref<Qx3_Process_Flow> parent = parent_flow()) {
        move_element_to_flow(*linkable, *parent);
    }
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
    flow.reset();
    request_relayout();
}

// The model is written from the diagram shown; the root flow is the top of the hierarchy that
// the whole-hierarchy scope starts from.
void Scenario_Win::build_simulation_model() {
    if (!has_diagram()) {
        return;
    }
    auto* root = root_flow();
    if (root == nullptr) {
        return;
    }
    export_witness_model(this, root, flow_, install_folder_);
    main_window().update_status_bar();
}
