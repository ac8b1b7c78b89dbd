#pragma once

#include "platform/ui/TFrameWindow.h"

#include <cstdint>

class Qx_Main_Window;
class TMenu;

// Kinds of the child windows, shared by the windows, the frame's menu and toolbar switch and
// the desktop's window records; 0 means no window.
namespace window_kind {
inline constexpr std::int32_t none = 0;
inline constexpr std::int32_t scenario = 50;
inline constexpr std::int32_t ostn = 51;
inline constexpr std::int32_t node_list = 52;
inline constexpr std::int32_t vertical_tree = 53;
inline constexpr std::int32_t horizontal_tree = 54;
inline constexpr std::int32_t matrix = 55;
} // namespace window_kind

// Where the command being handled came from.
namespace command_source {
inline constexpr std::int32_t menu = 0;
inline constexpr std::int32_t accelerator = 1;
inline constexpr std::int32_t control = 2; // a toolbar button or a control
} // namespace command_source

// The base of every MDI child window. Its identity (window kind, component id) is what the
// frame switches menus and toolbar on, records in the desktop layout and searches for; it
// tells the frame of its activation (posted, so the switch follows the activation) and
// answers the frame's user messages. Every command it receives first notes its source, on
// which the quick-detailing rule rests.
class UI_Child_Window : public TMDIChild {
public:
    static constexpr unsigned close_hint_text = 303;

    UI_Child_Window(Qx_Main_Window& main_window, bool maximised, int hold_count);

    bool EvCommand(unsigned id, unsigned notify) override;
    void EvMDIActivate(bool active) override;

    // With quick detailing on: toolbar buttons apply it, menu commands never, accelerators
    // unless keys are to count as menu commands.
    bool quick_detailing_applies() const;
    void show_status_text(unsigned text_id) const;
    // Called by the toolbar just before it posts a button's command: a button's command
    // arrives exactly like a menu command, and only this mark tells them apart.
    void mark_toolbar_command() { toolbar_mark_ = true; }

    std::uint32_t component_id() const { return component_id_; }
    std::int32_t window_kind() const { return window_kind_; }
    std::int32_t command_source() const { return command_source_; }
    int hold_count() const { return hold_count_; }
    Qx_Main_Window& main_window() const { return main_; }

protected:
    bool Create() override;
    // Called with true on activation; refreshes the view by default.
    virtual void activation_changed(bool active);
    virtual void set_class_icon() = 0;
    virtual void refresh_view() = 0;
    // Sets window_kind and component_id; runs after creation and again each time the frame
    // collects the window records, so it must be safe to repeat.
    virtual void init_view() = 0;

    void set_identity(std::int32_t kind, std::uint32_t id) {
        window_kind_ = kind;
        component_id_ = id;
    }
    // Enables or grays the items of a pop-up as the command enablers of this window say.
    void enable_popup_items(TMenu& menu);

private:
    void register_messages();

    std::uint32_t component_id_ = 0;
    std::int32_t window_kind_ = window_kind::none;
    Qx_Main_Window& main_;
    int hold_count_;
    std::int32_t command_source_ = command_source::menu;
    bool toolbar_mark_ = false;
    bool maximised_;
};
