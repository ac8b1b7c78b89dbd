/*
 * Keeps a list dialog in step with the routing of one diagram window. make_list creates the dialog
 * once and fills it through refill, which gathers the routed components into a fresh list; later
 * routings call refill again, and drop_elements empties the dialog when the window closes. The
 * option in the window's diagram options decides visibility, and toggle changes it, the list and
 * the toolbar button together.
 */
#include "views/ui/Diagram3_Unconnected_Commands.h"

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

Diagram3_Unconnected_Commands::Diagram3_Unconnected_Commands(Diagram3_Win& window)
    : window_(window) {}

Diagram3_Unconnected_Commands::~Diagram3_Unconnected_Commands() = default;

void Diagram3_Unconnected_Commands::make_list() {
    if (!dialog_) {
        dialog_ = std::make_unique<UI3_Unattached_Dialog>(&window_);
        if (dialog_->Create()) {
            refill();
        }
    }
}

void Diagram3_Unconnected_Commands::toggle() {
    UI3_Diagram_Options& options = window_.diagram_options();
    options.show_unconnected = !options.show_unconnected;
    show_list(options.show_unconnected);
    if (UI_Toolbar* bar = window_.main_window().button_bar()) {
        bar->set_button_state(diagram_cmd::unconnected_button, options.show_unconnected);
    }
}

// A non-null pointer does not prove that there is a window to show: make_list keeps the object
// even when Create fails, hence both tests.
void Diagram3_Unconnected_Commands::show_list(bool show) {
    if (dialog_ && dialog_->IsCreated()) {
        dialog_->ShowWindow(show ? SW_SHOW : SW_HIDE);
    }
}

void Diagram3_Unconnected_Commands::refill() {
    if (!dialog_) {
        return;
    }
    Qx_List elements(false);
    if (const Qx3_Router* router = window_.router()) {
        for (const W_TNode<Qx3_Routed_Elmt>* node = router->layout_elements().head();
             node != nullptr; node = node->next) {
            // A routed element may have no linkable component; such an element is left out of the
            // list.
            if (Qx3_Linkable* component = node->item->component()) {
                elements.append(component);
            }
        }
    }
    dialog_->set_elements(elements);
}

void Diagram3_Unconnected_Commands::drop_elements() {
    if (dialog_) {
        dialog_->release_elements();
    }
}

void Diagram3_Unconnected_Commands::register_messages() {
    // A key the window does not use goes to the frame's accelerators, as one pressed in the
    // window would.
    window_.on_message(WM_KEYDOWN, [this](WPARAM wparam, LPARAM lparam) -> LRESULT {
        const auto key = static_cast<unsigned>(wparam);
        const auto bits = static_cast<unsigned>(lparam);
        // The low word carries the repeat count and the high word the modifier flags: 0x00080001
        // gives repeat 1 and mod_keys 8, which is MK_CONTROL.
        const unsigned mod_keys = bits >> kKeyStateShift;
        if (!window_.EvKeyDown(key, bits & kRepeatMask, mod_keys)) {
            window_.main_window().translate_accelerator(key, mod_keys);
        }
        return 0;
    });
}
