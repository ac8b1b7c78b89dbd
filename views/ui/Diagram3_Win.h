#pragma once

#include "model/Qx_Ref.h"
#include "model/Qx_Selection_Info.h"
#include "model/W_TStack.h"
#include "platform/ui/TClient_Area.h"
#include "shell/UI_Child_Window.h"

#include <cstdint>
#include <memory>
#include <string>

class Dgm3_Screen_Display;
class Qx3_Diagram;
class Qx3_Link;
class Qx3_Link_Router;
class Qx3_Linkable;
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
} // namespace diagram_cmd

namespace diagram_msg {
inline constexpr unsigned redraw_rubber_band = 0x04C8;
inline constexpr unsigned select_by_id = 0x04C9;
inline constexpr unsigned scroll_into_view = 0x04CA;
inline constexpr unsigned delete_by_id = 0x04CB;
inline constexpr unsigned toggle_unconnected = 0x04CC;
inline constexpr unsigned link_with_selected = 0x04CD;
} // namespace diagram_msg

// The MDI child that shows one IDEF3 diagram. The subclass makes the router, the link router
// and the screen display; this class owns the selection and the history of parent diagrams,
// paints through the display and handles scrolling, keys, zoom, font size, the mouse and the
// messages of the other windows.
//
// Painting is lazy: routing (the expensive step) runs only when `relayout` is set or the
// presentation-mode option changed; `restyle` only rebuilds the drawables; zoom, font,
// scrolling and selection only repaint. The window holds one reference on the root diagram
// and, when it shows another, one on the shown diagram.
class Diagram3_Win : public UI_Child_Window, public TClient_Handler {
public:
    static constexpr int history_capacity = 10;
    static constexpr int history_delta = 5;
    static constexpr unsigned small_icon = 1455;
    static constexpr int largest_font = 18;
    static constexpr int smallest_font = 4;
    static constexpr int font_step = 2;
    static constexpr std::size_t title_limit = 100;
    static constexpr std::size_t selection_text_limit = 99;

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
    Qx_Selection_Info& selection() { return selection_; }
    Dgm3_Screen_Display* display() const { return display_.get(); }
    UI3_Swim_Lane* hit_lane() const { return hit_lane_; }
    Qx3_Router* router() const { return router_.get(); }
    Qx3_Link_Router* link_router() const { return link_router_.get(); }
    UI3_Diagram_Options& diagram_options() const;
    W_TStack<unsigned long>& history() { return history_; }

    void invalidate(bool erase = true);
    // Sets relayout and invalidates.
    void request_relayout();
    void request_restyle();
    void select_only(std::uint32_t id);
    void update_selection_text();
    void prune_selection();
    void refresh_title();
    void zoom_in();
    void zoom_out();
    void font_larger();
    void font_smaller();

    // Linking and moving (mouse, keys, subclasses).
    void link_elements(std::uint32_t origin_id, std::uint32_t target_id);
    void link_selected_to_new(Qx3_Linkable& element);
    void link_with_selected(std::uint32_t id);
    void move_element_to_cell(Qx3_Linkable& element, int row, int column);
    // The drops of the display.
    void insert_into_link(Qx_Component& element, Qx_Component& link);
    void unlink_element(Qx_Component& element);
    void attach_referent(Qx_Component& referent, Qx_Component& target);
    void detach_referent(Qx_Component& referent);
    void link_to_junction(Qx_Component& element, Qx_Component& junction);
    virtual void move_element_to_parent(Qx_Component& element) = 0;
    virtual void move_element_into_decomposition(Qx_Component& element, Qx_Component& use) = 0;
    virtual void link_refused(Qx3_Linkable& origin, Qx3_Linkable& target, int code);
    virtual void update_number_prefix() {}
    virtual void show_context_menu(gdi::Point /*point*/) {}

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
    // Goes one step up the history (Parent Diagram), for a shown diagram deleted elsewhere.
    void show_parent_diagram();

private:
    void register_handlers();
    void let_diagrams_go();
    void route_for_paint(gdi::Dc& dc);
    void scroll(int bar, unsigned code, int pos);
    void cycle_referent_stack(std::uint32_t id);
    void move_selected(unsigned command);
    void move_branch(int step);
    void toggle_presentation_mode();
    void toggle_custom_display();
    void toggle_unconnected();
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
    W_TStack<unsigned long> history_{history_capacity, history_delta};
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
};
