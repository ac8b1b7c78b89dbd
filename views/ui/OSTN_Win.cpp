/*
 * Binds the shared diagram window to an object state transition network and moves dropped elements
 * between networks. The constructor builds a router, the links over it and a display over both,
 * then hands all three to the base window. ostn_ follows the shown diagram through
 * shown_diagram_changed and is null when there is none. Both kinds of drop end by clearing the
 * selection and requesting a new layout.
 */
#include "views/ui/OSTN_Win.h"

#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "model/Qx_Ref.h"
#include "options/UI3_User_Options.h"
#include "resources/Res_Menu.h"
#include "resources/Res_Paths.h"
#include "shell/Qx_Main_Window.h"
#include "views/ui/Dgm3_Screen_Display.h"

#include <QIcon>
#include <QMdiSubWindow>

#include <memory>

OSTN_Win::OSTN_Win(Qx3_OSTN& ostn, bool maximised, Qx_Main_Window& main_window)
    : Diagram3_Win(ostn, maximised, main_window), ostn_(&ostn) {
    // Links and display refer to the objects made before them, hence the order. Moving the unique
    // pointers into set_parts leaves the objects where they are, so those references stay valid.
    auto router = std::make_unique<Qx3_OSTN_Router>(ostn_);
    auto links = std::make_unique<Qx3_Link_Router>(router.get());
    auto display =
        std::make_unique<Dgm3_Screen_Display>(*this, project(), *router, *links, diagram_options());
    links->set_user_placement(diagram_options().presentation_mode);
    set_parts(std::move(router), std::move(links), std::move(display));
    add_commands_.register_commands();
    decomposition_commands_.register_commands();
}

OSTN_Win::~OSTN_Win() = default;

void OSTN_Win::set_class_icon() {
    // Without a matching image or a sub-window the icon is left as it is.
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

Qx_Ref<Qx3_OSTN> OSTN_Win::parent_ostn() {
    if (shows_root()) {
        return nullptr;
    }
    const std::uint32_t parent_id = navigation().parent_id();
    // A parent id of 0 means the history names no parent, so nothing is loaded.
    return parent_id == 0 ? nullptr : project().load_ostn(parent_id);
}

// --- drops ----------------------------------------------------------------------------------

void OSTN_Win::move_element_to_parent(Qx_Component& element) {
    auto* linkable = element_as<Qx3_Linkable>(&element);
    if (linkable == nullptr || shows_root()) {
        return;
    }
    // When the parent cannot be had, the element stays where it is, but the selection is still
    // cleared and the layout redone.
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
    // Reached with no decomposition ids, and also when the first decomposition gave no reference.
    // Creation may yield nothing too, and then the element is not moved.
    if (!ostn) {
        ostn = decomposition_commands_.create_decomposition(
            *state_use, main_window().user_options().quick_detailing);
    }
    if (!ostn) {
        return;
    }
    move_element_to_ostn(*linkable, *ostn);
    // Lets go of the target network before the new layout is requested.
    ostn.reset();
    select_only(0);
    request_relayout();
}
