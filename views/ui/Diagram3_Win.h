#pragma once

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "platform/ui/TClient_Area.h"
#include "shell/UI_Child_Window.h"
#include "views/ui/Diagram3_Element_Commands.h"
#include "views/ui/Diagram3_Lane_Commands.h"
#include "views/ui/Diagram3_Link_Commands.h"
#include "views/ui/Diagram3_Navigation.h"
#include "views/ui/Diagram3_Output_Commands.h"
#include "views/ui/Diagram3_Popup_Commands.h"
#include "views/ui/Diagram3_Unconnected_Commands.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class Dgm3_Screen_Display;
class Qx3_Diagram;
class Qx_List;
class Qx3_Link;
class Qx3_Link_Router;
class Qx3_Linkable;
struct Qx3_Vs_Diagram;
class Qx3_Project;
class Qx3_Referent;
class Qx3_Router;
class Qx_Component;
class UI3_Diagram_Options;
class UI3_Swim_Lane;
class UI_Status_Bar;

// Commands and messages of the diagram windows.
namespace diagram_cmd {
inline constexpr unsigned presentation_mode = 261;
inline constexpr unsigned custom_display = 262;
inline constexpr unsigned move_up = 263;
inline constexpr unsigned move_down = 264;
inline constexpr unsigned move_left = 265;
inline constexpr unsigned move_right = 266;
inline constexpr unsigned help = 309;
inline constexpr unsigned toolbar_help = 317;
inline constexpr unsigned zoom_in = 340;
inline constexpr unsigned zoom_out = 341;
inline constexpr unsigned font_larger = 344;
inline constexpr unsigned font_smaller = 345;
inline constexpr unsigned branch_up = 409;
inline constexpr unsigned branch_down = 410;
inline constexpr unsigned diagram_options = 419;
inline constexpr unsigned unconnected = 423;
inline constexpr unsigned unconnected_button = 523;
inline constexpr unsigned customize_display = 259;
inline constexpr unsigned edit = 280;
inline constexpr unsigned delete_element = 281;
inline constexpr unsigned find = 282;
inline constexpr unsigned edit_element = 319;
inline constexpr unsigned edit_description = 320;
inline constexpr unsigned edit_notes = 321;
inline constexpr unsigned edit_sources = 322;
inline constexpr unsigned edit_attachment = 323;
inline constexpr unsigned edit_toolbar = 357;
inline constexpr unsigned delete_toolbar = 358;
inline constexpr unsigned parent_diagram = 382;
inline constexpr unsigned root_diagram = 383;
inline constexpr unsigned diagram_summary = 384;
inline constexpr unsigned add_referent = 403;
inline constexpr unsigned attach = 405;
inline constexpr unsigned show_decomp_in_place = 455;
inline constexpr unsigned hide_decomp = 456;
inline constexpr unsigned expand_decomp = 457;
inline constexpr unsigned edit_elaboration = 459;
inline constexpr unsigned sim_objects = 460;
inline constexpr unsigned sim_info = 461;
inline constexpr unsigned junction_async_and = 462; // to 466 XOR
inline constexpr unsigned link_precedence = 467;
inline constexpr unsigned link_object_flow = 468;
inline constexpr unsigned link_relational = 469;
inline constexpr unsigned edit_referenced = 470;
inline constexpr unsigned edit_constraints = 471;
inline constexpr unsigned analysis_info = 485;
inline constexpr unsigned copy_sim_info = 487;
inline constexpr unsigned paste_sim_info = 488;
inline constexpr unsigned analysis_summary = 489;
inline constexpr unsigned exit_rule = 490;
inline constexpr unsigned add_referent_button = 521;
inline constexpr unsigned attach_button = 522;
inline constexpr unsigned parent_button = 524;
} // namespace diagram_cmd

// The pop-ups of menu 1054 by position.
namespace diagram_popup {
inline constexpr int process = 0;
inline constexpr int junction = 1;
inline constexpr int link = 2;
inline constexpr int referent = 3;
inline constexpr int state = 4;
inline constexpr int customize = 10;
inline constexpr int horizontal_lane = 11;
inline constexpr int selection = 12;
inline constexpr int vertical_lane = 13;
} // namespace diagram_popup

namespace diagram_msg {
inline constexpr unsigned redraw_rubber_band = 0x04C8;
inline constexpr unsigned select_by_id = 0x04C9;
inline constexpr unsigned scroll_into_view = 0x04CA;
inline constexpr unsigned delete_by_id = 0x04CB;
inline constexpr unsigned toggle_unconnected = 0x04CC;
inline constexpr unsigned link_with_selected = 0x04CD;
} // namespace diagram_msg

// The MDI child that shows one IDEF3 diagram. The subclass makes the router, the link router
// and the screen display; this class owns the selection, paints through the display and
// handles scrolling, keys, zoom, font size, the mouse and the messages of the other windows.
//
// Painting is lazy: routing (the expensive step) runs only when `relayout` is set or the
// presentation-mode option changed; `restyle` only rebuilds the drawables; zoom, font,
// scrolling and selection only repaint. The window holds one reference on the root diagram
// and, when it shows another, one on the shown diagram.
//
// The element, link, pop-up, lane, navigation, output and unconnected-list commands are groups
// of their own over the window, reached through it by their accessors; they read its state
// through the read-only views below and change it only through its operations.
class Diagram3_Win : public UI_Child_Window, public TClient_Handler {
public:
    static constexpr unsigned small_icon = 1455;
    static constexpr int largest_font = 18;
    static constexpr int smallest_font = 4;
    static constexpr int font_step = 2;
    static constexpr std::size_t title_limit = 100;
    static constexpr std::size_t selection_text_limit = 99;
    static constexpr int popup_menu_id = 1054;

    Diagram3_Win(Qx3_Diagram& diagram, bool maximised, Qx_Main_Window& main_window);
    ~Diagram3_Win() override;

    bool Create() override;
    bool EvCommand(unsigned id, unsigned notify) override;
    void closed() override;
    bool IdleAction(long idle_count) override;

    // --- client area messages
    void EvLButtonDown(unsigned mod_keys, gdi::Point point) override;
    void EvLButtonUp(unsigned mod_keys, gdi::Point point) override;
    void EvLButtonDblClk(unsigned mod_keys, gdi::Point point) override;
    void EvMouseMove(unsigned mod_keys, gdi::Point point) override;
    void EvRButtonDown(unsigned mod_keys, gdi::Point point) override;
    bool EvKeyDown(unsigned key, unsigned repeat, unsigned mod_keys) override;
    void EvVScroll(unsigned code, int pos) override;
    void EvHScroll(unsigned code, int pos) override;
    void Paint(gdi::Dc& dc, bool erase, const gdi::Rect& rect) override;

    // --- offered to the display, the subclasses and the other windows
    TClient_Area& client() { return client_; }
    const TClient_Area& client() const { return client_; }
    Qx3_Project& project() const { return project_; }
    Qx3_Diagram& diagram() const { return *diagram_; }
    Qx3_Diagram& root_diagram() const { return *root_; }
    bool shows_root() const;
    // False once the root diagram was deleted (the window is closing).
    bool has_diagram() const;
    // Whether a diagram is shown and is a process flow, or an OSTN.
    bool shows_flow() const;
    bool shows_ostn() const;
    // Read-only views; the parts are null until the subclass gave them and once the window let
    // go of its diagrams.
    const Qx_Selection_Info& selection() const { return selection_; }
    const Dgm3_Screen_Display* display() const { return display_.get(); }
    const Qx3_Router* router() const { return router_.get(); }
    const Qx3_Link_Router* link_router() const { return link_router_.get(); }
    UI3_Swim_Lane* hit_lane() const { return hit_lane_; }
    // A lane command is done with the lane it was for (its drawable may go at the next routing).
    void forget_hit_lane() { hit_lane_ = nullptr; }
    UI3_Diagram_Options& diagram_options() const;
    using UI_Child_Window::enable_popup_items;

    void invalidate(bool erase = true);
    // Sets relayout and invalidates.
    void request_relayout();
    // Routes the shown diagram now, on dc, when no routing was done yet or one is pending;
    // for the exports that read the layout outside a paint.
    void route_if_stale(gdi::Dc& dc);
    // Takes over the caller's reference as the shown diagram (not null) and tells the
    // subclass; the caller keeps the history and then resets the view for it.
    void replace_shown_diagram(Qx_Ref<Qx3_Diagram>&& diagram);
    // The element to select and scroll into view after the next routing; 0 for none.
    void select_after_relayout(std::uint32_t id) { select_after_relayout_ = id; }
    // Delete Decomposition's end, the same in every diagram window: "none" when decompositions
    // is empty, else the user picks one, confirms, and it is deleted (a refusal shown).
    void delete_chosen_decomposition(Qx_List& decompositions);
    void request_restyle();
    // Routes the shown diagram's elements now (not their links), for a command that reads the
    // layout before the next paint.
    void route_elements();
    void select_only(std::uint32_t id);
    // Ctrl+click's change: the element joins the selection, or leaves it when it was in it.
    void toggle_selected(std::uint32_t id);
    void clear_selection() { selection_.clear(); }
    // The element under point, 0 for none; the lane under it becomes the hit lane.
    std::uint32_t hit_test(gdi::Point point);
    // Both scroll bars back to the start, the view with them.
    void reset_scroll();
    void scroll_to_element(std::uint32_t id);
    void drop_rubber_band();
    // The shown diagram as an SVG file, and as the records of a Visio drawing; false when the
    // window has no display or the display refuses.
    [[nodiscard]] bool write_svg(const std::string& path, gdi::Dc& dc);
    [[nodiscard]] bool extract_visio_records(Qx3_Vs_Diagram& drawing, gdi::Dc& dc);
    void update_selection_text();
    void prune_selection();
    void refresh_title();
    void zoom_in();
    void zoom_out();
    void font_larger();
    void font_smaller();

    // What the subclass answers: the drops onto the parent diagram and into a decomposition,
    // a refused link, the number prefix of a decomposition.
    virtual void move_element_to_parent(Qx_Component& element) = 0;
    virtual void move_element_into_decomposition(Qx_Component& element, Qx_Component& use) = 0;
    virtual void link_refused(Qx3_Linkable& origin, Qx3_Linkable& target, int code);
    virtual void update_number_prefix() {}

    // The right click; the pop-up commands show what it offers.
    virtual void show_context_menu(gdi::Point point);

    // --- the command groups
    Diagram3_Element_Commands& element_commands() { return element_commands_; }
    Diagram3_Link_Commands& linking() { return link_commands_; }
    Diagram3_Popup_Commands& popup_commands() { return popup_commands_; }
    Diagram3_Lane_Commands& lane_commands() { return lane_commands_; }
    Diagram3_Navigation& navigation() { return navigation_; }
    Diagram3_Output_Commands& output_commands() { return output_commands_; }
    Diagram3_Unconnected_Commands& unconnected_commands() { return unconnected_commands_; }

    // Shows diagram in this window, taking over the caller's reference; the shown diagram
    // goes on the history. Nothing for null.
    void show_diagram(Qx_Ref<Qx3_Diagram>&& diagram) {
        navigation_.show_diagram(std::move(diagram));
    }
    // The single selected element when it loads; null otherwise.
    Qx_Ref<Qx_Component> single_selected();
    // Leaves context-help mode and shows the topic when it is on; true then.
    bool help_check(unsigned context);

    // Counters of the paint steps, for tests: routings, rebuilds of the drawables, paints.
    int routings() const { return routings_; }
    int rebuilds() const { return rebuilds_; }
    int paints() const { return paints_; }
    const std::string& title() const { return title_; }
    int title_changes() const { return title_changes_; }
    // The program-wide last seen option values are set from the options at the first paint;
    // tests start each case afresh.
    static void forget_last_seen_options();

protected:
    QWidget* make_client(QWidget* parent_widget) override;
    void refresh_view() override;
    // The subclass gives the three parts; the window closes itself without them.
    void set_parts(std::unique_ptr<Qx3_Router> router, std::unique_ptr<Qx3_Link_Router> links,
                   std::unique_ptr<Dgm3_Screen_Display> display);
    // The prefix the display puts before the numbers of the shown diagram's elements.
    void show_number_prefix(std::string_view prefix);
    // Heard first whenever another diagram is shown, and when the window lets go of its
    // diagrams; the subclass keeps its typed view of the shown diagram here.
    virtual void shown_diagram_changed() {}

private:
    void register_handlers();
    void let_diagrams_go();
    void route_for_paint(gdi::Dc& dc);
    void scroll(int bar, unsigned code, int pos);
    void cycle_referent_stack(std::uint32_t id);
    void toggle_presentation_mode();
    void toggle_custom_display();
    bool element_shown(std::uint32_t id) const;
    void show_help();

    Qx3_Project& project_;
    UI_Status_Bar* status_bar_;
    Qx_Ref<Qx3_Diagram> root_;
    Qx_Ref<Qx3_Diagram> diagram_;
    bool relayout_ = false;
    bool dragging_ = false;
    bool restyle_ = false;
    Qx_Selection_Info selection_;
    // The lane hit by the last press; a drawable of the display, forgotten at every rebuild.
    UI3_Swim_Lane* hit_lane_ = nullptr;
    std::unique_ptr<Qx3_Router> router_;
    std::unique_ptr<Qx3_Link_Router> link_router_;
    std::unique_ptr<Dgm3_Screen_Display> display_;
    std::uint32_t select_after_relayout_ = 0;
    TClient_Area client_;
    std::string title_;
    int routings_ = 0;
    int rebuilds_ = 0;
    int paints_ = 0;
    int title_changes_ = 0;
    Diagram3_Element_Commands element_commands_{*this};
    Diagram3_Link_Commands link_commands_{*this};
    Diagram3_Popup_Commands popup_commands_{*this};
    Diagram3_Lane_Commands lane_commands_{*this};
    Diagram3_Navigation navigation_{*this};
    Diagram3_Output_Commands output_commands_{*this};

    // ---- the list of unconnected elements (Diagram3_Unconnected_Commands)
protected:
    // Makes the list at the first call; shows it on activation when the option asks for it,
    // hides it otherwise, so only the active window shows its list.
    void activation_changed(bool active) override;

private:
    // Last, so that the list goes first, while the window is whole.
    Diagram3_Unconnected_Commands unconnected_commands_{*this};

    // ---- the Visio drawing, pictures, SVG and the text export of the shown diagram
    // (Diagram3_Output_Commands)
public:
    static constexpr unsigned visio_drawing_command = 396;
};
