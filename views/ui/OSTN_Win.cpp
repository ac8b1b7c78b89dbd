#include "views/ui/OSTN_Win.h"

#include "dialogs/Create_TArc_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "resources/Res_Menu.h"
#include "resources/Res_Paths.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Diagram3_Quick_Add.h"

#include <QIcon>
#include <QMdiSubWindow>

#include <memory>

namespace {

constexpr unsigned kAddStateHelp = 1161;
constexpr unsigned kAddArcHelp = 1164;
constexpr const char* kStateName = "Object State Name";

} // namespace

OSTN_Win::OSTN_Win(Qx3_OSTN& ostn, bool maximised, Qx_Main_Window& main_window)
    : Diagram3_Win(ostn, maximised, main_window), ostn_(&ostn) {
    auto router = std::make_unique<Qx3_OSTN_Router>(ostn_);
    auto links = std::make_unique<Qx3_Link_Router>(router.get());
    auto display =
        std::make_unique<Dgm3_Screen_Display>(*this, project(), *router, *links, diagram_options());
    links->set_user_placement(diagram_options().presentation_mode);
    set_parts(std::move(router), std::move(links), std::move(display));
    register_commands();
}

OSTN_Win::~OSTN_Win() = default;

void OSTN_Win::set_class_icon() {
    const Res_Image* icon = find_image(Res_Image_Kind::icon, ostn_icon);
    if (icon != nullptr && sub_window() != nullptr) {
        sub_window()->setWindowIcon(QIcon(QString::fromStdString(res_folder() + "/" + icon->file)));
    }
}

void OSTN_Win::shown_diagram_changed() {
    // Navigation loads the shown diagram by id, as a diagram of any kind.
    ostn_ = has_diagram() ? element_as<Qx3_OSTN>(&diagram()) : nullptr;
}

void OSTN_Win::init_view() {
    if (has_diagram()) {
        set_identity(window_kind::ostn, diagram().id());
    }
}

void OSTN_Win::register_commands() {
    const auto command = [this](unsigned id, unsigned help, auto run) {
        on_command(id, [this, help, run] {
            if (!help_check(help)) {
                run();
            }
        });
    };
    for (const unsigned id : {ostn_cmd::add_state, ostn_cmd::add_state_button}) {
        command(id, kAddStateHelp, [this] { add_object_state(); });
    }
    for (const unsigned id : {ostn_cmd::add_arc, ostn_cmd::add_arc_button}) {
        command(id, kAddArcHelp, [this] { add_transition_arc(); });
    }
    decomposition_commands_.register_commands();
}

Qx_Ref<Qx3_OSTN> OSTN_Win::parent_ostn() {
    if (shows_root()) {
        return nullptr;
    }
    const unsigned long parent_id = history().pop();
    history().push(parent_id);
    return parent_id == 0 ? nullptr : project().load_ostn(static_cast<std::uint32_t>(parent_id));
}

// --- states and arcs -----------------------------------------------------------------------

namespace {

struct State_Kind {
    using Item = Qx3_State;
    using Diagram = Qx3_OSTN;
    static bool add_many(Diagram& ostn, TWindow* window) { return add_object_states(ostn, window); }
    static Qx_Pool& pool(Qx3_Project& project) { return project.state_pool(); }
    static Qx_Ref<Item> create(Qx3_Project& project) { return project.create_state(nullptr); }
    static void default_name(Item& state) { set_default_state_name(state); }
    static Qx_Ref<Qx3_State_Use> create_use(Qx3_Project& project, Item& state, Diagram& ostn) {
        return project.create_state_use(state, ostn, true);
    }
    static constexpr const char* name_prompt = kStateName;
};

} // namespace

void OSTN_Win::add_object_state() {
    // Unlike a process use, a new state use is always the selection afterwards.
    quick_add_use<State_Kind>(*this, ostn(), [this](Qx3_State_Use& use) { select_only(use.id()); });
}

void OSTN_Win::add_transition_arc() {
    if (ostn_ == nullptr) {
        return;
    }
    if (run_and_delete_dialog(std::make_unique<Create_TArc_Dialog>(*ostn_, this)) == IDOK) {
        request_relayout();
    }
}

// --- drops ----------------------------------------------------------------------------------

void OSTN_Win::move_element_to_parent(Qx_Component& element) {
    auto* linkable = element_as<Qx3_Linkable>(&element);
    if (linkable == nullptr || shows_root()) {
        return;
    }
    if (Qx_Ref<Qx3_OSTN> parent = parent_ostn()) {
        move_element_to_ostn(*linkable, *parent);
    }
    select_only(0);
    request_relayout();
}

// The first decomposition is taken without asking, however many the use has.
void OSTN_Win::move_element_into_decomposition(Qx_Component& element, Qx_Component& use) {
    auto* linkable = element_as<Qx3_Linkable>(&element);
    auto* state_use = element_as<Qx3_State_Use>(&use);
    if (linkable == nullptr || state_use == nullptr) {
        return;
    }
    Qx_Ref<Qx3_OSTN> ostn;
    if (state_use->decomposition_ids().used() != 0) {
        ostn = state_use->first_decomposition();
    }
    if (!ostn) {
        ostn = decomposition_commands_.create_decomposition(
            *state_use, main_window().user_options().quick_detailing);
    }
    if (!ostn) {
        return;
    }
    move_element_to_ostn(*linkable, *ostn);
    ostn.reset();
    select_only(0);
    request_relayout();
}
