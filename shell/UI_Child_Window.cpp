/*
 * Gives MDI child windows their shared creation steps, identity, answers to frame messages and
 * knowledge of where a command came from. The constructor registers the message handlers; Create
 * makes the window, then has the derived class set its icon and, through init_view, its kind and
 * component id. EvCommand notes the source before any handler runs, so a handler can ask
 * quick_detailing_applies. The frame messages report that identity, refresh the view or count
 * holds.
 */
#include "shell/UI_Child_Window.h"

#include "model/Qx_Resource_Text.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TMenu.h"
#include "shell/Qx_Main_Window.h"
#include "shell/UI_Status_Bar.h"

#include <QAction>
#include <QMdiSubWindow>
#include <QMenu>

UI_Child_Window::UI_Child_Window(Qx_Main_Window& main_window, bool maximised, int hold_count)
    : TMDIChild(main_window, nullptr), main_(main_window), hold_count_(hold_count),
      maximised_(maximised) {
    register_messages();
}

bool UI_Child_Window::Create() {
    if (!TMDIChild::Create()) {
        return false;
    }
    if (QMdiSubWindow* sub = sub_window()) {
        if (maximised_) {
            sub->setWindowState(sub->windowState() | Qt::WindowMaximized);
        }
        // The system menu's Close closes the window only, which its hint says.
        if (QMenu* system_menu = sub->systemMenu()) {
            for (QAction* action : system_menu->actions()) {
                // Either test is enough, so the item is still found by its shortcut when its text
                // is translated.
                if (action->shortcut() == QKeySequence(QKeySequence::Close) ||
                    action->text().contains(QStringLiteral("Close"))) {
                    QObject::connect(action, &QAction::hovered, [this] {
                        main_.SetHintText(load_res_string(close_hint_text));
                    });
                }
            }
        }
    }
    set_class_icon();
    init_view();
    return true;
}

void UI_Child_Window::register_messages() {
    on_message(frame_msg::project_changed, [this](WPARAM, LPARAM) -> LRESULT {
        main_.update_status_bar();
        return 0;
    });
    on_message(frame_msg::store_window_record, [this](WPARAM, LPARAM) -> LRESULT {
        // Renews the identity first, so that the record carries the component shown now.
        init_view();
        UI_Window_Record record;
        record.window_kind = window_kind_;
        record.component_id = static_cast<std::int32_t>(component_id_);
        record.maximised = IsZoomed();
        main_.add_window_record(record);
        return 0;
    });
    on_message(frame_msg::refresh_view, [this](WPARAM, LPARAM) -> LRESULT {
        refresh_view();
        return 0;
    });
    on_message(frame_msg::report_if_match, [this](WPARAM, LPARAM) -> LRESULT {
        // Nothing is compared here: the frame gets this window with its kind and id, and maximised
        // is left at its default.
        UI_Window_Record record;
        record.window_kind = window_kind_;
        record.component_id = static_cast<std::int32_t>(component_id_);
        main_.note_found_window(this, record);
        return 0;
    });
    on_message(frame_msg::hold_child, [this](WPARAM, LPARAM) -> LRESULT {
        ++hold_count_;
        return 0;
    });
    on_message(frame_msg::release_child, [this](WPARAM, LPARAM) -> LRESULT {
        // A release without a matching hold is ignored, which keeps the count from going below 0.
        if (hold_count_ > 0) {
            --hold_count_;
        }
        return 0;
    });
}

bool UI_Child_Window::EvCommand(unsigned id, unsigned notify) {
    if (notify == kCommandFromMenu) {
        command_source_ = command_source::menu;
    } else if (notify == kCommandFromAccelerator) {
        command_source_ = command_source::accelerator;
    } else {
        command_source_ = command_source::control;
    }
    // The mark serves one command: a button's command arrives as menu, is changed to control and
    // clears the mark, so the next real menu command counts as menu. A command from another source
    // leaves the mark set.
    if (command_source_ == command_source::menu && toolbar_mark_) {
        command_source_ = command_source::control;
        toolbar_mark_ = false;
    }
    // The base version is called directly here and in the second try for a key, so command_source_
    // stays accelerator even when the menu item's handler runs.
    if (TMDIChild::EvCommand(id, notify)) {
        return true;
    }
    // Handlers are entered once per command; a key runs its menu item's handler.
    return notify == kCommandFromAccelerator && TMDIChild::EvCommand(id, kCommandFromMenu);
}

void UI_Child_Window::EvMDIActivate(bool active) {
    TMDIChild::EvMDIActivate(active);
    // The frame handles this later, after activation_changed below has run; a deactivated window
    // reports none instead of its own kind.
    main_.PostMessage(frame_msg::child_activated,
                      static_cast<WPARAM>(active ? window_kind_ : window_kind::none), 0);
    activation_changed(active);
}

void UI_Child_Window::activation_changed(bool active) {
    if (active) {
        refresh_view();
    }
}

// Judges by the latest command received, so it is meant to be asked while that command is handled.
// Before the first command the source is menu and the answer is false.
bool UI_Child_Window::quick_detailing_applies() const {
    const UI3_User_Options& options = main_.user_options();
    bool applies = options.quick_detailing && command_source_ != command_source::menu;
    if (options.keys_as_menu_commands && command_source_ == command_source::accelerator) {
        applies = false;
    }
    return applies;
}

void UI_Child_Window::show_status_text(unsigned text_id) const {
    main_.SetHintText(load_res_string(text_id));
}

void UI_Child_Window::enable_popup_items(TMenu& menu) {
    for (const TMenu::Item& item : menu.items()) {
        // Separators and submenu entries have no command of their own to ask about, and the loop
        // does not descend into submenus.
        if (item.separator() || item.popup != nullptr) {
            continue;
        }
        TCommandEnabler enabler(item.id);
        CommandEnable(enabler);
        menu.EnableMenuItem(item.id, enabler.enabled() ? MF_ENABLED : MF_GRAYED);
    }
}
