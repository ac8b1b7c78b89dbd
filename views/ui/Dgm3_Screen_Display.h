#pragma once

#include "model/Qx_Ref.h"
#include "shell/Rubber_Band.h"
#include "views/Diagram3_Display.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class Diagram3_Win;
class Qx_Component;
class Qx_Selection_Info;
class TClient_Area;

// The drop a release would carry out now; the values are the drag feedback's states.
namespace drop_state {
inline constexpr int none = 1;
inline constexpr int insert_into_link = 2;
inline constexpr int unlink = 3;
inline constexpr int attach = 4;
inline constexpr int detach = 5;
inline constexpr int to_parent = 6;
inline constexpr int into_decomposition = 7;
inline constexpr int to_junction = 8;
inline constexpr int to_cell = 9;
} // namespace drop_state

// The display of a diagram window: it draws on the window's client area and owns what
// happens between a left press and its release there: selecting, the rubber band, the drag
// with a status text and a cursor per drop state, autoscroll near the edges, and the drop,
// which it asks of the window. Coordinates handed in are client coordinates; the display
// adds the scroll origin (`view`) itself. Lengths scroll in units of half an inch.
//
// `dragged` and `target` hold one reference each while a press is tracked; both are let go
// by the end of tracking, whichever way it ends.
class Dgm3_Screen_Display : public Diagram3_Display {
public:
    // Autoscroll moves at most once in this many milliseconds of the window clock; a step
    // asked for earlier is skipped, so the thread never waits.
    static constexpr std::uint64_t autoscroll_pause_ms = 300;
    // A rubber band follows the pointer only this long after an autoscroll step.
    static constexpr std::uint64_t band_settle_ms = 25;

    Dgm3_Screen_Display(Diagram3_Win& window, Qx3_Project& project, Qx3_Router& router,
                        Qx3_Link_Router& link_router, const UI3_Diagram_Options& options);
    ~Dgm3_Screen_Display() override;

    bool draw_diagram(gdi::Dc& dc, bool paint, bool ostn) override;
    void build_drawables() override;
    void layout_grid() override;
    void draw_drawables(bool paint) override;
    void compute_spacing() override;
    void compute_extent() override;
    int font_size() const override;

    // Scroll steps in a page: the client extent less half a step, at least 2.
    int page_units(bool vertical) const;
    // After a bar moved by n steps: moves the picture, or repaints all from half a page on.
    void scroll_by_units(int bar, int n);

    void mouse_down(int x, int y, std::uint32_t id, Qx_Selection_Info& selection);
    void mouse_move(int x, int y);
    void mouse_up(Qx_Selection_Info& selection);
    void autoscroll_step();

    void select_element(std::uint32_t id);
    void deselect_element(std::uint32_t id);
    void deselect_all(Qx_Selection_Info& selection);
    void mark_selected(std::uint32_t id);
    void toggle_in_selection(std::uint32_t id, Qx_Selection_Info& selection);
    void selection_bounds(Qx_Selection_Info& selection);
    void scroll_to_element(std::uint32_t id, bool invalidate);
    bool point_in_rubber_band(int x, int y) const;
    void drop_rubber_band();
    void redraw_rubber_band();

    // --- state, for the window and tests
    bool tracking() const { return tracking_; }
    bool dragging() const { return dragging_; }
    int current_drop_state() const { return drop_state_; }
    const Rubber_Band* rubber_band() const { return band_.get(); }
    int scroll_unit_x() const { return scroll_unit_x_; }
    int scroll_unit_y() const { return scroll_unit_y_; }
    // The status text shown last by the drag feedback (0: none yet).
    unsigned last_text_id() const { return last_text_id_; }

    // The status text and cursor of each drop state (index 1 to 9).
    static unsigned state_text(int state);
    static int state_cursor(int state);

    // A paint after a scroll or an expose draws the drawables at the layout of the last
    // paint, without laying the grid and the drawables out again, as long as the drawables,
    // the options and every metric of the drawing are the same. The window calls this for
    // every other change it repaints for (the model, a command, a relayout).
    void forget_layout() { layout_kept_ = false; }
    // Tests: the last paint drew the kept layout.
    bool painted_kept_layout() const { return reuse_layout_; }

private:
    TClient_Area& client() const;
    void set_state(int state);
    void show_state_cursor();
    void compute_drop_feedback();
    void perform_drop();
    void select_inside_band(Qx_Selection_Info& selection);
    void end_tracking();
    void show_band();
    void hide_band();

    // What the layout of the grid and the drawables is made from besides the model.
    struct Layout_Key {
        std::vector<std::uint8_t> options;
        gdi::Font font;
        std::array<int, 17> metrics{};
        bool transposed = false;
        bool ostn = false;
        int rows = 0;
        int columns = 0;
        friend bool operator==(const Layout_Key&, const Layout_Key&) = default;
    };
    Layout_Key layout_key() const;
    // The client context with the scroll origin, for the band's lines.
    gdi::Dc& band_dc();

    Diagram3_Win& window_;
    int press_x_ = 0;
    int press_y_ = 0;
    int point_x_ = 0;
    int point_y_ = 0;
    bool dragging_ = false;
    bool tracking_ = false;
    bool reclick_ = false;
    int drop_state_ = drop_state::none;
    int shown_state_ = 0;
    Qx_Ref<Qx_Component> dragged_;
    Qx_Ref<Qx_Component> target_;
    std::unique_ptr<Rubber_Band> band_;
    std::uint64_t last_scroll_tick_ = 0;
    bool autoscrolling_ = false;
    int scroll_unit_x_ = 1;
    int scroll_unit_y_ = 1;
    unsigned last_text_id_ = 0;
    // A paint (draw_diagram with paint set) is under way.
    bool painting_ = false;
    // The drawables hold the layout of a paint made from kept_key_.
    bool layout_kept_ = false;
    // The drawing under way paints the kept layout.
    bool reuse_layout_ = false;
    Layout_Key kept_key_;
    Layout_Key drawing_key_;
};
