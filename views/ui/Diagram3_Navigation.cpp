/*
 * Changes which diagram the window shows and finds elements within the shown one. history_ is a
 * stack of diagram ids leading back up: going into a diagram pushes the one being left, going to
 * the parent pops, and a jump to the root or to a given inner diagram clears it, the latter
 * refilling it from that diagram's path. Each switch hands the window a counted reference through
 * replace_shown_diagram and then calls diagram_changed, in that order. Finding works on the
 * router's layout, so it needs a window that has been given a router and a display.
 */
#include "views/ui/Diagram3_Navigation.h"

#include "dialogs/Find_Dgm_Elmt_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Router.h"
#include "model/Qx_List.h"
#include "model/Qx_Selection_Info.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Dgm3_Screen_Display.h"
#include "views/ui/Diagram3_Win.h"

#include <memory>

namespace {

constexpr unsigned kParentHelp = 1143;
constexpr unsigned kRootHelp = 1144;
constexpr unsigned kFindHelp = 222;
constexpr unsigned kNoItems = 1004;
constexpr const char* kHiddenReferent =
    "The referent to be found is hidden by another referent.  Both referents are Attached to "
    "the same diagram element.";

} // namespace

void Diagram3_Navigation::register_commands() {
    // The menu command and the button share one handler and one enabling rule, so the two cannot
    // drift apart.
    for (const unsigned id : {diagram_cmd::parent_diagram, diagram_cmd::parent_button}) {
        window_.on_command(id, [this] {
            if (!window_.help_check(kParentHelp)) {
                parent_diagram_command();
            }
        });
        window_.on_enable(id, [this](TCommandEnabler& e) {
            e.Enable(window_.has_diagram() && !window_.shows_root());
        });
    }
    window_.on_command(diagram_cmd::root_diagram, [this] {
        if (!window_.help_check(kRootHelp)) {
            root_diagram_command();
        }
    });
    window_.on_enable(diagram_cmd::root_diagram, [this](TCommandEnabler& e) {
        e.Enable(window_.has_diagram() && !window_.shows_root());
    });
    window_.on_command(diagram_cmd::find, [this] {
        if (!window_.help_check(kFindHelp)) {
            find_command();
        }
    });
    window_.on_message(frame_msg::show_inner_diagram, [this](WPARAM id, LPARAM) -> LRESULT {
        show_inner_diagram(static_cast<std::uint32_t>(id));
        return 0;
    });
}

void Diagram3_Navigation::start_at(Qx3_Diagram& diagram) {
    push_diagram_path(diagram, history_);
}

// Reads the top of the stack by popping it and pushing it back. A popped 0 stands for no parent
// and is not pushed back.
std::uint32_t Diagram3_Navigation::parent_id() {
    const unsigned long parent = history_.pop();
    if (parent != 0) {
        history_.push(parent);
    }
    return static_cast<std::uint32_t>(parent);
}

void Diagram3_Navigation::clear_history() {
    while (!history_.empty()) {
        history_.pop();
    }
}

// Must run after the new diagram is in place, since the number prefix and the relayout are meant
// for it. The selection is dropped because its ids belong to the diagram just left.
void Diagram3_Navigation::diagram_changed() {
    window_.select_only(0);
    window_.clear_selection();
    window_.reset_scroll();
    window_.update_number_prefix();
    window_.request_relayout();
}

void Diagram3_Navigation::show_diagram(Qx_Ref<Qx3_Diagram>&& diagram) {
    if (diagram == nullptr) {
        return;
    }
    // The reference is taken over before the window is tested, so the caller has given it up even
    // when nothing is shown; it is then released on return.
    auto shown = std::move(diagram);
    if (!window_.has_diagram()) {
        return;
    }
    // Pushed before the replacement, because afterwards window_.diagram() is the new diagram and
    // the way back would be lost.
    history_.push(window_.diagram().id());
    window_.replace_shown_diagram(std::move(shown));
    diagram_changed();
}

// A decomposition the user leaves empty is deleted on the way up; one that was deleted
// meanwhile (the refresh after a deletion elsewhere comes here) is only let go, so that it is
// never deleted twice.
void Diagram3_Navigation::parent_diagram_command() {
    if (!window_.has_diagram()) {
        return;
    }
    Qx_Ref<Qx_Component> loaded;
    // Ids that no longer load are skipped for good. With 4 below 9 on the stack and 9 deleted, 9
    // is popped in vain and 4 becomes the parent. If none loads, the history ends up empty and the
    // shown diagram stays.
    while (!loaded && !history_.empty()) {
        loaded = window_.project().load_component(static_cast<std::uint32_t>(history_.pop()));
    }
    auto* parent = element_as<Qx3_Diagram>(loaded.get());
    if (parent == nullptr) {
        return;
    }
    // Asked for while the child is still shown, since the id of the element it decomposes is read
    // from the child.
    window_.select_after_relayout(window_.diagram().parent_use_id());
    // The root is exempt, however empty it is. The deletion has to come before the replacement
    // below, while window_.diagram() still means the child.
    if (!window_.shows_root() && !window_.diagram().is_deleted() &&
        window_.diagram().element_count() == 0) {
        (void)window_.project().delete_component(
            &window_.diagram()); // tidying only: it may just stay
    }
    // The shown diagram holds a reference of its own, the root's too.
    parent->add_reference();
    window_.replace_shown_diagram(Qx_Ref<Qx3_Diagram>::adopt(parent));
    loaded.reset();
    diagram_changed();
}

void Diagram3_Navigation::root_diagram_command() {
    if (!window_.has_diagram() || window_.shows_root()) {
        return;
    }
    // The window takes over one reference when it adopts the pointer, so one is added first to
    // keep the count balanced.
    window_.root_diagram().add_reference();
    window_.replace_shown_diagram(Qx_Ref<Qx3_Diagram>::adopt(&window_.root_diagram()));
    // The root has nothing above it, so ids left on the stack would make parent_id report a false
    // parent.
    clear_history();
    diagram_changed();
}

void Diagram3_Navigation::show_inner_diagram(std::uint32_t id) {
    if (!window_.has_diagram() || id == window_.diagram().id()) {
        return;
    }
    if (id == window_.root_diagram().id()) {
        if (!window_.help_check(kRootHelp)) {
            root_diagram_command();
        }
        return;
    }
    Qx_Ref<Qx_Component> inner = window_.project().load_component(id);
    auto* diagram = element_as<Qx3_Diagram>(inner.get());
    // Tested before the history is touched, so an id that is no diagram leaves the way back
    // intact.
    if (diagram == nullptr) {
        return;
    }
    // The old stack describes the way to the diagram being left. It is rebuilt from the new
    // diagram's own path, so going to the parent works after a jump from anywhere.
    clear_history();
    push_diagram_path(*diagram, history_);
    // inner drops its reference when the method returns, so the window gets one of its own.
    diagram->add_reference();
    window_.replace_shown_diagram(Qx_Ref<Qx3_Diagram>::adopt(diagram));
    diagram_changed();
}

void Diagram3_Navigation::find_command() {
    if (window_.router() == nullptr || window_.display() == nullptr) {
        return;
    }
    Qx_List list(false);
    for (W_TNode<Qx3_Routed_Elmt>* node = window_.router()->layout_elements().head();
         node != nullptr; node = node->next) {
        // Routed items without a component are left out. Inserting at 0 reverses the order, which
        // does not matter as the list is sorted before it is shown.
        if (Qx3_Linkable* element = node->item->component()) {
            list.insert_at(element, 0);
        }
    }
    if (list.count() == 0) {
        show_info(&window_, kNoItems);
        return;
    }
    show_wait_cursor();
    list.sort(compare_component_names);
    show_arrow_cursor();
    UI3_Diagram_Options& options = window_.diagram_options();
    // The dialog works on this copy and on chosen; the option is changed only after OK with an
    // element picked, so Cancel keeps the old setting.
    std::uint8_t select = options.select_found_element ? 1 : 0;
    Qx_Component* chosen = nullptr;
    if (run_and_delete_dialog(
            std::make_unique<Find_Dgm_Elmt_Dialog>(list, select, chosen, &window_)) != IDOK ||
        chosen == nullptr) {
        return;
    }
    // Stored before the call below, because find_element reads the option to decide whether to
    // select the element or merely scroll to it.
    options.select_found_element = select != 0;
    find_element(*chosen);
    window_.invalidate(true);
}

void Diagram3_Navigation::find_element(Qx_Component& element) {
    if (window_.router() == nullptr || window_.display() == nullptr) {
        return;
    }
    for (W_TNode<Qx3_Routed_Elmt>* node = window_.router()->layout_elements().head();
         node != nullptr; node = node->next) {
        // Elements are matched by id, so another loaded object of the same element is found as
        // well.
        if (node->item->component() == nullptr || node->item->component_id() != element.id()) {
            continue;
        }
        if (window_.diagram_options().select_found_element) {
            window_.select_only(element.id());
        }
        window_.scroll_to_element(element.id());
        return;
    }
    // Reached when the element has no place in the layout. A referent gets the message about being
    // hidden; other kinds end without one.
    if (is_element<Qx3_Referent>(&element)) {
        ui_driver().message_box(&window_, kHiddenReferent, "Info", MB_ICONINFORMATION);
    }
}
