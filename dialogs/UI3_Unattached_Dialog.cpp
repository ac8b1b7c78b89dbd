/*
 * Lists the elements that no link leads to and turns its buttons into messages to the parent
 * window, which acts on them. set_elements filters and sorts the elements into a list that holds a
 * reference to each. fill_list copies their names into the list box in the same order, so a
 * selected line can be turned back into an element id. Key presses in the controls are relayed to
 * the parent as well.
 */
#include "dialogs/UI3_Unattached_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Linkable.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "platform/ui/TClient_Area.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_Input_Defs.h"
#include "shell/Qx_Help_Topic.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>

namespace {

// The message's last parameter carries a repeat count of 1 in the low word and the key state above
// it: state 4 gives 0x40001.
constexpr unsigned kKeyStateShift = 16;

// Posts every key pressed in one of the dialog's controls to the dialog's parent; the event
// goes on to the control and the dialog.
class Key_Relay : public QObject {
public:
    Key_Relay(QObject* parent, std::uint64_t target) : QObject(parent), target_(target) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<const QKeyEvent*>(event);
            const unsigned vk = virtual_key_of(key->key());
            // The window is looked up by its serial for every key, so no pointer to it is kept.
            // Nothing is posted when the lookup gives null or the key has no virtual code.
            TWindow* target = window_of_serial(target_);
            if (vk != 0 && target != nullptr) {
                const unsigned state = key_state_of(static_cast<int>(key->modifiers()));
                target->PostMessage(WM_KEYDOWN, vk,
                                    static_cast<LPARAM>(1U | (state << kKeyStateShift)));
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::uint64_t target_;
};

// A component that is not linkable at all does not count as unattached, so it answers false too.
bool has_no_incoming_link(const Qx_Component& component) {
    const auto* element = element_as<Qx3_Linkable>(&component);
    return element != nullptr && element->incoming_link_ids().used() == 0;
}

} // namespace

UI3_Unattached_Dialog::UI3_Unattached_Dialog(TWindow* parent)
    : TDialog(parent, kResourceId), elements_(std::make_unique<Qx_List>(true)) {
    on_command(kSelectId, [this] { post_selected(kSelectMsg); });
    on_command(kFindId, [this] { post_selected(kFindMsg); });
    on_command(kLinkId, [this] { post_selected(kLinkMsg); });
    on_command(kDeleteId, [this] { post_selected(kDeleteMsg); });
    // Close does not end the dialog itself; it posts a toggle message and leaves the rest to the
    // parent.
    on_command(kCloseId, [this] {
        if (Parent() != nullptr) {
            Parent()->PostMessage(kToggleMsg, 0, 0);
        }
    });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

UI3_Unattached_Dialog::~UI3_Unattached_Dialog() = default;

bool UI3_Unattached_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    // Keys go to the control with the focus first; one the control leaves goes on to the
    // dialog, which is not watched, so each key is passed on once.
    if (Parent() != nullptr && widget() != nullptr) {
        // The relay is a Qt child of the dialog's widget and is deleted with it.
        key_relay_ = new Key_Relay(widget(), Parent()->serial());
        for (const auto& control : controls()) {
            if (control->widget() != nullptr) {
                control->widget()->installEventFilter(key_relay_);
            }
        }
    }
    // Shows elements that were set before the dialog was created, when fill_list had no list box
    // to fill.
    fill_list();
    return true;
}

void UI3_Unattached_Dialog::set_elements(const Qx_List& elements) {
    elements_->clear();
    for (Qx_List_Iterator it(elements); !it.at_end(); it.next_item()) {
        Qx_Component* element = it.current_item();
        if (!has_no_incoming_link(*element)) {
            continue;
        }
        // The reference is taken first and kept in held, so a refused insert (negative result)
        // gives it back at the end of the pass; an accepted one hands it to the list.
        element->add_reference();
        Qx_Ref<Qx_Component> held = Qx_Ref<Qx_Component>::adopt(element);
        if (elements_->insert_sorted(element, compare_component_names) >= 0) {
            (void)held.take(); // the list's now
        }
    }
    fill_list();
}

void UI3_Unattached_Dialog::release_elements() {
    elements_->clear();
    fill_list();
}

void UI3_Unattached_Dialog::fill_list() {
    TListBox* list = IsCreated() ? list_box(kListId) : nullptr;
    if (list == nullptr) {
        return;
    }
    list->ClearList();
    for (Qx_List_Iterator it(*elements_); !it.at_end(); it.next_item()) {
        list->AddString(it.current_item()->name_text().c_str());
    }
}

// An id of 0 stands for no usable selection, and post_selected then sends nothing.
std::uint32_t UI3_Unattached_Dialog::selected_id() const {
    const TListBox* list = IsCreated() ? list_box(kListId) : nullptr;
    if (list == nullptr || list->GetSelCount() == 0) {
        return 0;
    }
    const int index = list->GetSelIndex();
    if (index < 0 || index >= elements_->count()) {
        return 0;
    }
    return elements_->item_at(index)->id();
}

void UI3_Unattached_Dialog::post_selected(unsigned msg) {
    const std::uint32_t id = selected_id();
    if (id != 0 && Parent() != nullptr) {
        Parent()->PostMessage(msg, 0, static_cast<LPARAM>(id));
    }
}
