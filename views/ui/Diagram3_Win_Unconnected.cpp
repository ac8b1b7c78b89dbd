// The modeless list of the shown diagram's unconnected elements: made at the window's first
// activation, shown with the active window while the option asks for it, refilled after every
// routing. Its buttons post 0x4C9 to 0x4CD, which the window's message table answers.

#include "views/ui/Diagram3_Win.h"

#include "dialogs/UI3_Unattached_Dialog.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Router.h"
#include "model/Qx_List.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Win_Input_Defs.h"
#include "shell/Qx_Main_Window.h"
#include "shell/UI_Toolbar.h"

namespace {

constexpr unsigned kRepeatMask = 0xFFFFU;
constexpr unsigned kKeyStateShift = 16;

} // namespace

void Diagram3_Win::activation_changed(bool active) {
    if (!unconnected_dialog_) {
        unconnected_dialog_ = std::make_unique<UI3_Unattached_Dialog>(this);
        if (unconnected_dialog_->Create()) {
            refill_unconnected();
        }
    }
    UI_Child_Window::activation_changed(active);
    show_unconnected_dialog(active && diagram_options().show_unconnected);
}

void Diagram3_Win::toggle_unconnected() {
    UI3_Diagram_Options& options = diagram_options();
    options.show_unconnected = !options.show_unconnected;
    show_unconnected_dialog(options.show_unconnected);
    // The frame hands its tool bar over as a plain window.
    if (auto* bar = dynamic_cast<UI_Toolbar*>(main_window().toolbar())) {
        bar->set_button_state(diagram_cmd::unconnected_button, options.show_unconnected);
    }
}

void Diagram3_Win::show_unconnected_dialog(bool show) {
    if (unconnected_dialog_ && unconnected_dialog_->IsCreated()) {
        unconnected_dialog_->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void Diagram3_Win::refill_unconnected() {
    if (!unconnected_dialog_) {
        return;
    }
    Qx_List elements(false);
    if (router_) {
        for (const W_TNode<Qx3_Routed_Elmt>* node = router_->layout_elements().head();
             node != nullptr; node = node->next) {
            if (Qx3_Linkable* component = node->item->component()) {
                elements.append(component);
            }
        }
    }
    unconnected_dialog_->set_elements(elements);
}

void Diagram3_Win::drop_unconnected_elements() {
    if (unconnected_dialog_) {
        unconnected_dialog_->release_elements();
    }
}

void Diagram3_Win::register_unconnected_messages() {
    // A key the window does not use goes to the frame's accelerators, as one pressed in the
    // window would.
    on_message(WM_KEYDOWN, [this](WPARAM wparam, LPARAM lparam) -> LRESULT {
        const auto key = static_cast<unsigned>(wparam);
        const auto bits = static_cast<unsigned>(lparam);
        const unsigned mod_keys = bits >> kKeyStateShift;
        if (!EvKeyDown(key, bits & kRepeatMask, mod_keys)) {
            (void)main_window().translate_accelerator(key, mod_keys);
        }
        return 0;
    });
}
