// The navigation of Diagram3_Win: decompositions shown in the same window with the history of
// the way down, Parent and Root Diagram, an inner diagram sent by the frame, and Find.
#include "views/ui/Diagram3_Win.h"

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

#include <memory>

namespace {

constexpr unsigned kParentHelp = 1143;
constexpr unsigned kRootHelp = 1144;
constexpr unsigned kFindHelp = 222;
constexpr unsigned kNoItems = 1004;
// Used by find_element when a referent is not among the router's layout elements.
constexpr const char* kHiddenReferent =
    "The referent to be found is hidden by another referent.  Both referents are Attached to "
    "the same diagram element.";

// Used when the window jumps to a diagram instead of going one level down, since the recorded way
// no longer leads to what is shown.
void clear_history(W_TStack<unsigned long>& history) {
    while (!history.empty()) {
        (void)history.pop();
    }
}

} // namespace

// Each command asks help_check first, so in context help mode choosing it shows its help and does
// not navigate. The parent and root commands are enabled only below the root diagram.
void Diagram3_Win::register_navigation() {
    for (const unsigned id : {diagram_cmd::parent_diagram, diagram_cmd::parent_button}) {
        on_command(id, [this] {
            if (!help_check(kParentHelp)) {
                parent_diagram_command();
            }
        });
        on_enable(id, [this](TCommandEnabler& e) { e.Enable(has_diagram() && !shows_root()); });
    }
    on_command(diagram_cmd::root_diagram, [this] {
        if (!help_check(kRootHelp)) {
            root_diagram_command();
        }
    });
    on_enable(diagram_cmd::root_diagram,
              [this](TCommandEnabler& e) { e.Enable(has_diagram() && !shows_root()); });
    on_command(diagram_cmd::find, [this] {
        if (!help_check(kFindHelp)) {
            find_command();
        }
    });
    // The diagram id travels in WPARAM and is narrowed to the 32 bits that component ids use here.
    on_message(frame_msg::show_inner_diagram, [this](WPARAM id, LPARAM) -> LRESULT {
        show_inner_diagram(static_cast<std::uint32_t>(id));
        return 0;
    });
}

// True means the command was used up by the help request and the caller must not carry it out.
bool Diagram3_Win::help_check(unsigned context) {
    if (!main_window().context_help_mode()) {
        return false;
    }
    main_window().show_command_help(context);
    return true;
}

void Diagram3_Win::reset_scroll() {
    for (const int bar : {SB_HORZ, SB_VERT}) {
        // The old position is read before the bar is set to 0, because the display needs the
        // distance: a bar at 5 scrolls the display by -5.
        const int old = client_.GetScrollPos(bar);
        if (old == 0) {
            continue;
        }
        client_.SetScrollPos(bar, 0, true);
        if (display_) {
            display_->scroll_by_units(bar, -old);
        }
    }
}

// Common end of every change of diagram in this code; diagram_ must already hold the new one. The
// router is pointed at it before the relayout is requested, and the selection is emptied because
// its ids belong to the diagram just left.
void Diagram3_Win::diagram_changed() {
    shown_diagram_changed();
    if (router_) {
        router_->set_diagram(diagram_.get());
    }
    select_only(0);
    selection_.clear();
    reset_scroll();
    update_number_prefix();
    request_relayout();
}

// Goes one level down and takes over the caller's reference. The current id is pushed before
// diagram_ is replaced, so that Parent Diagram can return to it.
void Diagram3_Win::show_diagram(Qx_Ref<Qx3_Diagram>&& diagram) {
    if (diagram == nullptr) {
        return;
    }
    auto shown = std::move(diagram);
    if (!has_diagram()) {
        return;
    }
    history_.push(diagram_->id());
    diagram_ = std::move(shown);
    diagram_changed();
}

// A decomposition the user leaves empty is deleted on the way up; one that was deleted
// meanwhile (the refresh after a deletion elsewhere comes here) is only let go, so that it is
// never deleted twice.
void Diagram3_Win::parent_diagram_command() {
    if (!has_diagram()) {
        return;
    }
    Qx_Ref<Qx_Component> loaded;
    // Ids that no longer load are skipped: with 10 and then 20 pushed and 20 not loading, the
    // window goes to 10. An exhausted history leaves loaded empty and the shown diagram unchanged.
    while (!loaded && !history_.empty()) {
        loaded = project_.load_component(static_cast<std::uint32_t>(history_.pop()));
    }
    auto* parent = element_as<Qx3_Diagram>(loaded.get());
    if (parent == nullptr) {
        return;
    }
    // Must be read before diagram_ is replaced; it names the element in the parent to select after
    // the relayout.
    select_after_relayout_ = diagram_->parent_use_id();
    if (!shows_root() && !diagram_->is_deleted() && diagram_->element_count() == 0) {
        (void)project_.delete_component(diagram_.get()); // tidying only: it may just stay
    }
    // The reference added here is the one adopt takes over for diagram_. root_ and loaded keep
    // their own, so the reset of loaded below does not take the diagram away from the window.
    if (parent == root_.get()) {
        root_->add_reference();
        diagram_ = Qx_Ref<Qx3_Diagram>::adopt(root_.get());
    } else {
        parent->add_reference();
        diagram_ = Qx_Ref<Qx3_Diagram>::adopt(parent);
    }
    loaded.reset();
    diagram_changed();
}

void Diagram3_Win::root_diagram_command() {
    if (!has_diagram() || shows_root()) {
        return;
    }
    root_->add_reference();
    diagram_ = Qx_Ref<Qx3_Diagram>::adopt(root_.get());
    // Nothing lies above the root, so the way down recorded so far is dropped.
    clear_history(history_);
    diagram_changed();
}

void Diagram3_Win::show_inner_diagram(std::uint32_t id) {
    if (!has_diagram() || id == diagram_->id()) {
        return;
    }
    // The root goes through its own command, including the help check.
    if (id == root_->id()) {
        if (!help_check(kRootHelp)) {
            root_diagram_command();
        }
        return;
    }
    Qx_Ref<Qx_Component> inner = project_.load_component(id);
    auto* diagram = element_as<Qx3_Diagram>(inner.get());
    if (diagram == nullptr) {
        return;
    }
    // The old history led to the diagram being left. It is emptied and refilled by
    // push_diagram_path for the new one, since the jump may have skipped levels.
    clear_history(history_);
    push_diagram_path(*diagram, history_);
    diagram->add_reference();
    diagram_ = Qx_Ref<Qx3_Diagram>::adopt(diagram);
    diagram_changed();
}

void Diagram3_Win::find_command() {
    if (!router_ || !display_) {
        return;
    }
    Qx_List list(false);
    for (W_TNode<Qx3_Routed_Elmt>* node = router_->layout_elements().head(); node != nullptr;
         node = node->next) {
        if (Qx3_Linkable* element = node->item->component()) {
            // Inserting at the front is harmless to the order, as the list is sorted by name
            // before the dialog shows it.
            list.insert_at(element, 0);
        }
    }
    if (list.count() == 0) {
        show_info(this, kNoItems);
        return;
    }
    show_wait_cursor();
    list.sort(compare_component_names);
    show_arrow_cursor();
    UI3_Diagram_Options& options = diagram_options();
    // The dialog works on a copy of the option. It is written back only after IDOK with a chosen
    // element, and before find_element, which reads it.
    std::uint8_t select = options.select_found_element ? 1 : 0;
    Qx_Component* chosen = nullptr;
    if (run_and_delete_dialog(std::make_unique<Find_Dgm_Elmt_Dialog>(list, select, chosen, this)) !=
            IDOK ||
        chosen == nullptr) {
        return;
    }
    options.select_found_element = select != 0;
    find_element(*chosen);
    invalidate(true);
}

void Diagram3_Win::find_element(Qx_Component& element) {
    if (!router_ || !display_) {
        return;
    }
    for (W_TNode<Qx3_Routed_Elmt>* node = router_->layout_elements().head(); node != nullptr;
         node = node->next) {
        if (node->item->component() == nullptr || node->item->component_id() != element.id()) {
            continue;
        }
        if (diagram_options().select_found_element) {
            select_only(element.id());
        }
        display_->scroll_to_element(element.id(), true);
        return;
    }
    // Reached only when no layout element has this id. A referent gets the message; for other
    // elements the search ends silently.
    if (is_element<Qx3_Referent>(&element)) {
        (void)ui_driver().message_box(this, kHiddenReferent, "Info", MB_ICONINFORMATION);
    }
}
