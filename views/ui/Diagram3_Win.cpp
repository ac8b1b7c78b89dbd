/*
 * Shows one diagram at a time and turns commands, keys, scrolling and mouse input into changes of
 * the options, the selection or the layout. Input that alters the picture ends in an invalidate,
 * often with a flag; Paint later reads the flags and routes again, rebuilds the drawables or just
 * draws. A routing runs the router, the link router and the display in that order, then brings the
 * unconnected list and the selection up to date. The lane pointer refers into the display's
 * drawables, so it is cleared before they are rebuilt or let go. Deletion of the root diagram
 * empties the window at once and closes it through a posted message.
 */
#include "views/ui/Diagram3_Win.h"

#include "dialogs/Open_Decomp_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Router.h"
#include "idef3/Qx3_User_Placement.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Status_Bar.h"
#include "shell/UI_Toolbar.h"
#include "views/Diagram3_Elements.h"
#include "views/ui/Dgm3_Screen_Display.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace {

constexpr unsigned kDeleteDecompPicker = 2111;
constexpr const char* kNoDecompositions = "No decompositions available on this level.";

constexpr const char* kFanInQuestion = "The selected fan-in junction has an outgoing link. Do you "
                                       "want to create an incoming link to the junction?";

// The option values the last paint of any diagram window saw; program-wide, so that a
// changed option rebuilds the first window that paints after it.
struct Last_Seen {
    // Both values are empty until the first paint, which fills them together. Paint tests this one
    // alone before it reads either, so they must be set as a pair.
    std::optional<bool> custom_display;
    std::optional<bool> presentation_mode;
};

Last_Seen& last_seen() {
    static Last_Seen seen;
    return seen;
}

// Upper bound on the levels element_shown climbs from a nested decomposition to the shown diagram.
constexpr int kDeepestNesting = 1000;

// The zoom factors in order from the largest picture.
constexpr std::array<float, 7> kZooms{1.0F, 1.5F, 2.0F, 3.0F, 4.0F, 5.0F, 10.0F};

// The element as a T; one of another class is let go again.
template <class T> Qx_Ref<T> adopt_linkable(Qx3_Project& project, std::uint32_t id) {
    return ref_cast_if<T>(project.load_linkable(id));
}

} // namespace

// A diagram that has a parent use looks up its root; when it has none, or the lookup yields
// nothing, the diagram serves as its own root. Each adopt is preceded by add_reference, so root_
// and diagram_ hold a reference each even when they name the same diagram. The handlers are
// registered in the body, when the command groups they reach are already constructed.
Diagram3_Win::Diagram3_Win(Qx3_Diagram& diagram, bool maximised, Qx_Main_Window& main_window)
    : UI_Child_Window(main_window, maximised, 0), project_(*diagram.project()),
      status_bar_(main_window.status_bar()), client_(*this, *this) {
    if (diagram.parent_use_id() != 0) {
        root_ = ::root_diagram(diagram);
    }
    if (!root_) {
        diagram.add_reference();
        root_ = Qx_Ref<Qx3_Diagram>::adopt(&diagram);
    }
    diagram.add_reference();
    diagram_ = Qx_Ref<Qx3_Diagram>::adopt(&diagram);
    if (!shows_root()) {
        navigation_.start_at(diagram);
    }
    register_handlers();
    element_commands_.register_commands();
    link_commands_.register_commands();
    navigation_.register_commands();
    output_commands_.register_visio_commands();
}

// The body runs before any member is destroyed, so the display goes while client_ and the command
// groups still exist. Left to the declaration order, it would be destroyed after them.
Diagram3_Win::~Diagram3_Win() {
    display_.reset();
    link_router_.reset();
    router_.reset();
}

void Diagram3_Win::set_parts(std::unique_ptr<Qx3_Router> router,
                             std::unique_ptr<Qx3_Link_Router> links,
                             std::unique_ptr<Dgm3_Screen_Display> display) {
    router_ = std::move(router);
    link_router_ = std::move(links);
    display_ = std::move(display);
}

void Diagram3_Win::forget_last_seen_options() {
    last_seen() = {};
}

// Compares the objects and not their ids. It is also true once both handles are empty, which is
// why shows_flow and shows_ostn ask has_diagram first.
bool Diagram3_Win::shows_root() const {
    return diagram_.get() == root_.get();
}

bool Diagram3_Win::has_diagram() const {
    return diagram_ && root_;
}

bool Diagram3_Win::shows_flow() const {
    return has_diagram() && is_element<Qx3_Process_Flow>(diagram_.get());
}

bool Diagram3_Win::shows_ostn() const {
    return has_diagram() && is_element<Qx3_OSTN>(diagram_.get());
}

UI3_Diagram_Options& Diagram3_Win::diagram_options() const {
    return main_window().user_options().diagram_options();
}

QWidget* Diagram3_Win::make_client(QWidget* parent_widget) {
    return client_.make_widget(parent_widget);
}

bool Diagram3_Win::Create() {
    if (!UI_Child_Window::Create()) {
        return false;
    }
    // Without its parts the window has nothing to paint with. The close is posted and creation
    // still reports success, so the window is torn down from the message loop and not in the
    // middle of its own creation.
    if (!display_ || !router_ || !link_router_) {
        PostMessage(WM_CLOSE);
        return true;
    }
    // Called here and not in the constructor, because a virtual call made while the base is being
    // constructed would not reach the subclass.
    if (!shows_root()) {
        update_number_prefix();
    }
    return true;
}

bool Diagram3_Win::IdleAction(long idle_count) {
    if (display_) {
        display_->autoscroll_step();
    }
    return UI_Child_Window::IdleAction(idle_count);
}

void Diagram3_Win::invalidate(bool erase) {
    // Whatever the window repaints for may change the layout; a scroll does not come here.
    if (display_) {
        display_->forget_layout();
    }
    client_.Invalidate(erase);
}

void Diagram3_Win::request_relayout() {
    relayout_ = true;
    invalidate(true);
}

void Diagram3_Win::request_restyle() {
    restyle_ = true;
    invalidate(true);
}

// The frame releases a deleted diagram right after telling its windows; a window of it lets
// go at once and only waits for its close.
void Diagram3_Win::let_diagrams_go() {
    // The order matters: the lane pointer goes before the display that owns its drawable, the
    // parts go before the diagrams they work on, and the subclass is told last, when diagram_ is
    // already null. Paint and the mouse handlers then stop at their test of display_.
    hit_lane_ = nullptr;
    display_.reset();
    link_router_.reset();
    router_.reset();
    selection_.clear();
    diagram_.reset();
    root_.reset();
    shown_diagram_changed();
}

// The list is made at the first activation and shown only by the active window.
void Diagram3_Win::activation_changed(bool active) {
    unconnected_commands_.make_list();
    UI_Child_Window::activation_changed(active);
    unconnected_commands_.show_list(active && diagram_options().show_unconnected);
}

void Diagram3_Win::closed() {
    // The list lets go of its elements before the window gives up the diagrams.
    unconnected_commands_.drop_elements();
    let_diagrams_go();
}

void Diagram3_Win::refresh_view() {
    // An empty root means that let_diagrams_go already ran and the window only waits for its
    // close.
    if (!root_) {
        return;
    }
    if (root_->is_deleted()) {
        PostMessage(WM_CLOSE);
        return;
    }
    // The root still exists but the shown decomposition is gone, so the window steps back through
    // the navigation. That changes the shown diagram, which is why the second test reads diagram_
    // afresh.
    if (diagram_->is_deleted()) {
        navigation_.parent_diagram_command();
        if (diagram_->is_deleted()) {
            // No parent left in the history: the top diagram is what remains to show.
            navigation_.root_diagram_command();
        }
        return;
    }
    request_relayout();
}

// --- painting ---------------------------------------------------------------------------

void Diagram3_Win::route_if_stale(gdi::Dc& dc) {
    // A count of zero means that no layout was ever computed. Routing here clears relayout_, so
    // the following paint can draw this layout without computing it again.
    if (relayout_ || routings_ == 0) {
        route_for_paint(dc);
    }
}

void Diagram3_Win::replace_shown_diagram(Qx_Ref<Qx3_Diagram>&& diagram) {
    // The subclass hears of the change before the router gets the new diagram. Nothing is routed
    // here, so the layout remains that of the previous diagram until the next routing.
    diagram_ = std::move(diagram);
    shown_diagram_changed();
    if (router_) {
        router_->set_diagram(diagram_.get());
    }
}

void Diagram3_Win::route_elements() {
    if (router_) {
        router_->route();
    }
}

// Computes the whole layout; the router, the link router and the display must be present. Elements
// are routed first, then elements without a stored place are dealt with in presentation mode, and
// the links come after that so that they are laid out against the final places. The drawables are
// built last from both results.
void Diagram3_Win::route_for_paint(gdi::Dc& dc) {
    UI3_Diagram_Options& options = diagram_options();
    // Cleared here as well as in Paint, because route_if_stale also comes this way and the next
    // paint would otherwise repeat the routing.
    relayout_ = false;
    ++routings_;
    router_->route();
    link_router_->set_user_placement(options.presentation_mode);
    if (options.presentation_mode && router_has_unplaced_elements(*router_)) {
        // Mode 1 puts the unplaced elements into a new row; any other value stores placements for
        // the router's elements instead.
        if (options.new_item_mode == 1) {
            router_place_unplaced_in_new_row(*router_);
        } else {
            router_store_placements(*router_);
        }
    }
    link_router_->route_links();
    hit_lane_ = nullptr;
    display_->build_drawables();
    ++rebuilds_;
    unconnected_commands_.refill();
    // A requested element replaces the selection, so there is nothing to prune and the method
    // returns early. The diagram is drawn once before the scroll; Paint draws it again afterwards
    // at the new position. The id stays set here and is cleared by Paint.
    if (select_after_relayout_ != 0) {
        selection_.select_only(select_after_relayout_);
        display_->mark_selected(select_after_relayout_);
        update_selection_text();
        display_->draw_diagram(dc, false, shows_ostn());
        display_->scroll_to_element(select_after_relayout_, false);
        return;
    }
    prune_selection();
}

// Picks the cheapest sufficient step: a pending relayout or a changed presentation mode routes
// everything, a pending restyle or a changed custom display rebuilds the drawables, and otherwise
// the existing drawables are drawn. Routing is tested first because it rebuilds the drawables too
// and so covers both cases.
void Diagram3_Win::Paint(gdi::Dc& dc, bool /*erase*/, const gdi::Rect& /*rect*/) {
    if (!display_) {
        return;
    }
    const Wait_Cursor wait;
    ++paints_;
    const UI3_Diagram_Options& options = diagram_options();
    Last_Seen& seen = last_seen();
    // The first paint takes the current options as already seen, so the comparisons below find no
    // change on their account.
    if (!seen.custom_display) {
        seen.custom_display = options.custom_display;
        seen.presentation_mode = options.presentation_mode;
    }
    if (relayout_ || *seen.presentation_mode != options.presentation_mode) {
        route_for_paint(dc);
    } else if (restyle_ || *seen.custom_display != options.custom_display) {
        // The lane belongs to the drawables that the next call replaces, so the pointer must not
        // outlive them.
        hit_lane_ = nullptr;
        display_->build_drawables();
        ++rebuilds_;
        prune_selection();
    }
    restyle_ = false;
    seen.custom_display = options.custom_display;
    seen.presentation_mode = options.presentation_mode;
    display_->draw_diagram(dc, true, shows_ostn());
    relayout_ = false;
    // Dropped whether or not this paint routed, so that a leftover id cannot take over the
    // selection at some later routing.
    select_after_relayout_ = 0;
    refresh_title();
}

// An element counts as shown when it has a drawable, still loads from the project, and lies in the
// shown diagram or in a decomposition opened in place below it. The display must exist.
bool Diagram3_Win::element_shown(std::uint32_t id) const {
    if (display_->drawable_by_id(id) == nullptr) {
        return false;
    }
    Qx_Ref<Qx_Component> component = project_.load_component(id);
    if (component == nullptr) {
        return false;
    }
    std::uint32_t diagram_id = 0;
    if (is_element<Qx3_Link>(component.get()) || is_element<Qx3_Linkable>(component.get())) {
        diagram_id = diagram_id_of(*component);
    } else {
        return false;
    }
    if (diagram_id == diagram_->id()) {
        return true;
    }
    // A decomposition shown in place: each use on the way up has it chosen.
    Qx_Ref<Qx3_Diagram> below = project_.load_diagram(diagram_id);
    // Bounded, so that a stored loop of parents ends the walk.
    for (int depth = 0; below && depth < kDeepestNesting; ++depth) {
        // Each turn climbs one level. With diagram 10 shown and an element in 30, the first turn
        // finds the use of 30 in diagram 20 and the second the use of 20 in diagram 10, which ends
        // the walk with true. If either use has another decomposition chosen, or a diagram has no
        // parent use, the answer is false.
        Qx_Ref<Qx3_Linkable> use = below->parent_use();
        if (!use || use->chosen_decomposition_id() != below->id()) {
            return false;
        }
        if (use->diagram_id() == diagram_->id()) {
            return true;
        }
        below = project_.load_diagram(use->diagram_id());
    }
    return false;
}

// Drops ids that are no longer shown and marks the others again, since freshly built drawables do
// not know the selection. The index moves on only past an id that is kept: deselect shortens the
// same array, so with 5, 7 and 9 selected and 5 gone, another id now stands at index 0 and must be
// tested too.
void Diagram3_Win::prune_selection() {
    Id_Array& ids = selection_.selected_ids();
    for (int i = 0; i < ids.used();) {
        if (!element_shown(ids[i])) {
            selection_.deselect(ids[i]);
            continue;
        }
        display_->mark_selected(ids[i]);
        ++i;
    }
    update_selection_text();
}

void Diagram3_Win::refresh_title() {
    std::string prefix;
    // A flow is worded by whether it is the root; a diagram that is neither a flow nor an OSTN
    // gets no prefix. The status bar receives the full text, the caption at most title_limit
    // characters.
    if (shows_flow()) {
        prefix = shows_root() ? "Scenario: " : "Decomp: ";
    } else if (shows_ostn()) {
        prefix = "OSTN: ";
    }
    const std::string text = prefix + diagram_->name_text();
    if (status_bar_ != nullptr) {
        status_bar_->set_view_text(text.c_str());
    }
    // The caption is rewritten only when it changes, so repeated paints do not flicker it.
    const std::string caption = text.substr(0, title_limit);
    if (caption != title_) {
        title_ = caption;
        SetCaption(caption.c_str());
        ++title_changes_;
    }
    update_selection_text();
    main_window().update_status_bar();
}

// With nothing selected the text stays empty and is still sent, so the label of the previous
// selection does not linger.
void Diagram3_Win::update_selection_text() {
    std::string text;
    if (selection_.count() > 1) {
        text = "[ Multiple Items Selected ]";
    } else if (selection_.count() == 1) {
        text = selection_label(project_, selection_.single_id());
    }
    if (text.size() > selection_text_limit) {
        text.resize(selection_text_limit);
    }
    if (status_bar_ != nullptr) {
        status_bar_->set_selection_text(text.c_str());
    }
}

Qx_Ref<Qx_Component> Diagram3_Win::single_selected() {
    if (selection_.count() != 1) {
        return {};
    }
    return project_.load_component(selection_.single_id());
}

void Diagram3_Win::select_only(std::uint32_t id) {
    if (!display_) {
        return;
    }
    // Nothing changes when id is already the sole selection. The count test makes a multiple
    // selection shrink to id even where single_id already answers it. An id of 0 just clears, and
    // both the selection and the display are told, as each keeps its own record.
    if (id != selection_.single_id() || selection_.count() > 1) {
        display_->deselect_all(selection_);
        if (id != 0) {
            selection_.select_only(id);
            display_->select_element(id);
        }
    }
    update_selection_text();
}

void Diagram3_Win::toggle_selected(std::uint32_t id) {
    if (display_) {
        display_->toggle_in_selection(id, selection_);
    }
    update_selection_text();
}

std::uint32_t Diagram3_Win::hit_test(gdi::Point point) {
    if (!display_) {
        return 0;
    }
    // The lane is replaced at each call, with null where no lane lies under the point, so a stale
    // lane from an earlier press does not survive.
    hit_lane_ = display_->lane_at_point(point.x, point.y);
    return display_->element_at_point(point.x, point.y);
}

void Diagram3_Win::show_number_prefix(std::string_view prefix) {
    if (display_) {
        display_->set_number_prefix(prefix);
    }
}

bool Diagram3_Win::write_svg(const std::string& path, gdi::Dc& dc) {
    return display_ && display_->write_svg(path, dc, shows_ostn());
}

bool Diagram3_Win::extract_visio_records(Qx3_Vs_Diagram& drawing, gdi::Dc& dc) {
    return display_ && display_->extract_visio_records(drawing, dc, shows_ostn());
}

// --- scrolling and keys ---------------------------------------------------------------------

void Diagram3_Win::reset_scroll() {
    for (const int bar : {SB_HORZ, SB_VERT}) {
        // The bar and the view move separately and must move by the same amount: from position 12
        // the bar is set to 0 and the view is shifted by -12 units.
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

void Diagram3_Win::scroll_to_element(std::uint32_t id) {
    if (display_) {
        display_->scroll_to_element(id, true);
    }
}

void Diagram3_Win::drop_rubber_band() {
    if (display_) {
        display_->drop_rubber_band();
    }
}

void Diagram3_Win::scroll(int bar, unsigned code, int pos) {
    if (!display_) {
        return;
    }
    const int old = client_.GetScrollPos(bar);
    int lo = 0;
    int hi = 0;
    client_.GetScrollRange(bar, lo, hi);
    // An empty result means that the scroll code asks for no move, and nothing is repainted.
    // Otherwise the view is shifted by the difference to the old position: from 10 to 14 it moves
    // by 4 units.
    const auto target = scrolled_position(code, old, display_->page_units(bar == SB_VERT), pos, hi);
    if (!target) {
        return;
    }
    if (*target != old) {
        client_.SetScrollPos(bar, *target, true);
        display_->scroll_by_units(bar, *target - old);
    }
    invalidate(true);
}

void Diagram3_Win::EvVScroll(unsigned code, int pos) {
    scroll(SB_VERT, code, pos);
}

void Diagram3_Win::EvHScroll(unsigned code, int pos) {
    scroll(SB_HORZ, code, pos);
}

// Arrow keys scroll by a line, or by a page with Ctrl. The result tells whether the key was used:
// on false, the handler for keys from the unconnected list passes the key to the frame's
// accelerators.
bool Diagram3_Win::EvKeyDown(unsigned key, unsigned /*repeat*/, unsigned mod_keys) {
    const bool ctrl = (mod_keys & MK_CONTROL) != 0;
    switch (key) {
    case VK_LEFT:
        EvHScroll(ctrl ? SB_PAGELEFT : SB_LINELEFT, 0);
        return true;
    case VK_RIGHT:
        EvHScroll(ctrl ? SB_PAGERIGHT : SB_LINERIGHT, 0);
        return true;
    case VK_UP:
        EvVScroll(ctrl ? SB_PAGEUP : SB_LINEUP, 0);
        return true;
    case VK_DOWN:
        EvVScroll(ctrl ? SB_PAGEDOWN : SB_LINEDOWN, 0);
        return true;
    default:
        return false;
    }
}

// --- zoom, font and toggles -------------------------------------------------------------------

void Diagram3_Win::zoom_in() {
    float& zoom = diagram_options().zoom;
    if (zoom == kZooms.front()) {
        return;
    }
    // A smaller factor means a larger picture, so zooming in walks 10, 5, 4, 3, 2, 1.5, 1.
    // Subtracting 1 serves 5, 4 and 3; the uneven steps are spelled out. Exact comparison works
    // because these values are exact in binary floating point, and it requires the stored zoom to
    // be one of kZooms.
    zoom = zoom == 1.5F ? 1.0F : zoom == 2.0F ? 1.5F : zoom == 10.0F ? 5.0F : zoom - 1.0F;
    drop_rubber_band();
    invalidate(true);
}

void Diagram3_Win::zoom_out() {
    float& zoom = diagram_options().zoom;
    if (zoom == kZooms.back()) {
        return;
    }
    // The same steps in reverse: 1, 1.5, 2, 3, 4, 5, 10, with the addition serving 2, 3 and 4.
    zoom = zoom == 1.0F ? 1.5F : zoom == 1.5F ? 2.0F : zoom == 5.0F ? 10.0F : zoom + 1.0F;
    drop_rubber_band();
    invalidate(true);
}

void Diagram3_Win::font_larger() {
    std::int32_t& size = diagram_options().screen_font_size;
    // With the limit at 18 and a step of 2, size 16 grows to 18, and 18 is refused. The reference
    // points into the options, so the change is stored there directly.
    if (size > largest_font - 1) {
        return;
    }
    size += font_step;
    drop_rubber_band();
    invalidate(true);
}

void Diagram3_Win::font_smaller() {
    std::int32_t& size = diagram_options().screen_font_size;
    // Mirrors font_larger at the lower end: 6 shrinks to 4, and 4 is refused.
    if (size < smallest_font + 1) {
        return;
    }
    size -= font_step;
    drop_rubber_band();
    invalidate(true);
}

void Diagram3_Win::toggle_presentation_mode() {
    UI3_Diagram_Options& options = diagram_options();
    options.presentation_mode = !options.presentation_mode;
    if (UI_Toolbar* bar = main_window().button_bar()) {
        bar->set_button_state(diagram_cmd::presentation_mode, options.presentation_mode);
    }
    // The link router learns the mode now; route_for_paint sets it again from the option before
    // links are routed.
    if (link_router_) {
        link_router_->set_user_placement(options.presentation_mode);
    }
    request_relayout();
}

void Diagram3_Win::toggle_custom_display() {
    UI3_Diagram_Options& options = diagram_options();
    options.custom_display = !options.custom_display;
    if (UI_Toolbar* bar = main_window().button_bar()) {
        bar->set_button_state(diagram_cmd::custom_display, options.custom_display);
    }
    // No flag is needed: the next Paint finds the option different from the value last seen and
    // rebuilds the drawables. Two toggles before a paint cancel out, and the existing drawables
    // still fit.
    invalidate(true);
}

bool Diagram3_Win::help_check(unsigned context) {
    if (!main_window().context_help_mode()) {
        return false;
    }
    main_window().show_command_help(context);
    return true;
}

void Diagram3_Win::show_help() {
    main_window().show_model_help(selection_.single_id());
}

// --- response tables ------------------------------------------------------------------------

void Diagram3_Win::register_handlers() {
    on_command(diagram_cmd::zoom_in, [this] { zoom_in(); });
    on_command(diagram_cmd::zoom_out, [this] { zoom_out(); });
    on_command(diagram_cmd::font_larger, [this] { font_larger(); });
    on_command(diagram_cmd::font_smaller, [this] { font_smaller(); });
    on_command(diagram_cmd::presentation_mode, [this] { toggle_presentation_mode(); });
    on_command(diagram_cmd::custom_display, [this] { toggle_custom_display(); });
    on_command(diagram_cmd::unconnected, [this] { unconnected_commands_.toggle(); });
    on_command(diagram_cmd::unconnected_button, [this] { unconnected_commands_.toggle(); });
    // These enablers use the same limits as the commands themselves, so a limit changed in one
    // place must be changed in the other.
    on_enable(diagram_cmd::zoom_in,
              [this](TCommandEnabler& e) { e.Enable(diagram_options().zoom != kZooms.front()); });
    on_enable(diagram_cmd::zoom_out,
              [this](TCommandEnabler& e) { e.Enable(diagram_options().zoom != kZooms.back()); });
    on_enable(diagram_cmd::font_larger, [this](TCommandEnabler& e) {
        e.Enable(diagram_options().screen_font_size < largest_font);
    });
    on_enable(diagram_cmd::font_smaller, [this](TCommandEnabler& e) {
        e.Enable(diagram_options().screen_font_size > smallest_font);
    });
    // Reacts to the loss of the root alone; a deleted decomposition is handled in refresh_view.
    // Once the diagrams are let go root_ is empty, so a repeated message posts no second close.
    on_message(frame_msg::component_deleted, [this](WPARAM, LPARAM) -> LRESULT {
        if (root_ && root_->is_deleted()) {
            let_diagrams_go();
            PostMessage(WM_CLOSE);
        }
        return 0;
    });
    on_message(diagram_msg::redraw_rubber_band, [this](WPARAM, LPARAM) -> LRESULT {
        if (display_) {
            display_->redraw_rubber_band();
        }
        return 0;
    });
    on_message(diagram_msg::select_by_id, [this](WPARAM, LPARAM id) -> LRESULT {
        select_only(static_cast<std::uint32_t>(id));
        return 0;
    });
    on_message(diagram_msg::scroll_into_view, [this](WPARAM, LPARAM id) -> LRESULT {
        scroll_to_element(static_cast<std::uint32_t>(id));
        return 0;
    });
    on_message(diagram_msg::toggle_unconnected, [this](WPARAM, LPARAM) -> LRESULT {
        unconnected_commands_.toggle();
        return 0;
    });
    unconnected_commands_.register_messages();
    output_commands_.register_picture_commands();
}

bool Diagram3_Win::EvCommand(unsigned id, unsigned notify) {
    // Help asks for the element's own topic only with one element selected; otherwise the
    // frame's help runs. F1 never arrives here as 231 (the frame's F1 route), so Help never
    // prints.
    if (id == diagram_cmd::help || id == diagram_cmd::toolbar_help) {
        if (selection_.count() != 1) {
            return false;
        }
        show_help();
        return true;
    }
    if (id == diagram_cmd::diagram_options) {
        // The frame runs the dialog and then refreshes this window, which routes again.
        return false;
    }
    return UI_Child_Window::EvCommand(id, notify);
}

// --- mouse ----------------------------------------------------------------------------------

void Diagram3_Win::EvLButtonDown(unsigned mod_keys, gdi::Point point) {
    if (!display_) {
        return;
    }
    const std::uint32_t hit = hit_test(point);
    const std::uint32_t single = selection_.single_id();
    const bool shift = (mod_keys & MK_SHIFT) != 0;
    const bool ctrl = (mod_keys & MK_CONTROL) != 0;
    // The combination is tested before Ctrl and Shift alone, since either single test would also
    // match it. It links from the clicked element to the selected one, the reverse of plain Shift.
    if (shift && ctrl) {
        if (hit != 0 && single != 0) {
            link_commands_.link_elements(hit, single);
        }
        return;
    }
    if (ctrl) {
        if (hit != 0 && hit == single) {
            cycle_referent_stack(hit);
        }
        if (hit != 0) {
            toggle_selected(hit);
        }
        return;
    }
    if (shift) {
        if (hit == 0 || single == 0) {
            return;
        }
        // The handle must stay alive in this scope, because junction is a plain pointer into the
        // element it holds.
        auto selected = adopt_linkable<Qx3_Linkable>(project_, single);
        auto* junction = element_as<Qx3_Junction>(selected.get());
        // A junction that is not a fan-out and already has an outgoing link would get a second one
        // from the usual direction. The user is asked instead: Yes links the clicked element into
        // the junction, No creates nothing.
        if (junction != nullptr && junction->fan() != Qx3_Junction::fan_out &&
            junction->outgoing_link_ids().used() > 0) {
            if (ui_driver().message_box(this, kFanInQuestion, "Info", MB_YESNO) == IDYES) {
                link_commands_.link_elements(hit, single);
            }
            return;
        }
        link_commands_.link_elements(single, hit);
        return;
    }
    // With the mouse captured, moves and the release still arrive when the pointer leaves the
    // client area. EvLButtonUp must release it again.
    client_.SetCapture();
    dragging_ = true;
    display_->mouse_down(point.x, point.y, hit, selection_);
    update_selection_text();
}

void Diagram3_Win::EvMouseMove(unsigned /*mod_keys*/, gdi::Point point) {
    if (dragging_ && display_) {
        display_->mouse_move(point.x, point.y);
    }
}

void Diagram3_Win::EvLButtonUp(unsigned /*mod_keys*/, gdi::Point /*point*/) {
    // A press with Shift or Ctrl starts no drag, so its release ends here without touching the
    // capture.
    if (!dragging_ || !display_) {
        return;
    }
    client_.ReleaseCapture();
    dragging_ = false;
    display_->mouse_up(selection_);
    client_.set_cursor(IDC_ARROW);
    update_selection_text();
    invalidate(true);
}

void Diagram3_Win::EvLButtonDblClk(unsigned /*mod_keys*/, gdi::Point point) {
    if (!display_) {
        return;
    }
    // Asks the display directly and not through hit_test, which would overwrite the lane that the
    // press recorded and that is compared below.
    const std::uint32_t hit = display_->element_at_point(point.x, point.y);
    if (hit != 0 && hit == selection_.single_id()) {
        select_only(hit);
    }
    // Editing the element (319) and the swim-lane editor (492) are commands of their own; a
    // double click reaches them through the command table.
    if (selection_.count() == 1) {
        EvCommand(319, kCommandFromMenu);
    }
    // The lane command needs the hit lane and lets go of it itself.
    if (hit_lane_ != nullptr && display_ != nullptr &&
        display_->lane_at_point(point.x, point.y) == hit_lane_) {
        EvCommand(492, kCommandFromMenu);
        hit_lane_ = nullptr;
    }
}

void Diagram3_Win::EvRButtonDown(unsigned /*mod_keys*/, gdi::Point point) {
    show_context_menu(point);
}

void Diagram3_Win::show_context_menu(gdi::Point point) {
    popup_commands_.show_context_menu(point);
}

void Diagram3_Win::link_refused(Qx3_Linkable& /*origin*/, Qx3_Linkable& /*target*/, int code) {
    show_link_error(code, this);
}

// Brings another referent of the same host to the top. top stays 0 when the host does not load,
// the stack is not on it, or it has fewer than two entries; the selection and the layout are then
// left alone. Otherwise the new top is selected first, and the requested routing marks it in the
// rebuilt drawables.
void Diagram3_Win::cycle_referent_stack(std::uint32_t id) {
    auto referent = adopt_linkable<Qx3_Referent>(project_, id);
    if (!referent || referent->attached_element_id() == 0) {
        return;
    }
    Qx_Ref<Qx_Component> host = project_.load_component(referent->attached_element_id());
    std::uint32_t top = 0;
    if (host) {
        Referent_Stack stack(*host);
        top = stack.on_host() && stack.ids()->used() >= 2 ? stack.rotate() : 0;
    }
    if (top != 0) {
        selection_.select_only(top);
        request_relayout();
    }
}

void Diagram3_Win::delete_chosen_decomposition(Qx_List& decompositions) {
    if (decompositions.count() == 0) {
        ui_driver().message_box(this, kNoDecompositions, "Info", MB_ICONINFORMATION);
        return;
    }
    // Holds the chosen element through the confirmation and the deletion, so the plain pointers
    // taken from it stay valid. If the dialog leaves it empty, the method ends before anything is
    // deleted.
    Qx_Ref<Qx_Component> held;
    run_and_delete_dialog(std::make_unique<Open_Decomp_Dialog>(
        &held, decompositions, this, Open_Decomp_Dialog::kResourceId, kDeleteDecompPicker));
    Qx_Component* chosen = held.get();
    auto* decomposition = element_as<Qx3_Diagram>(chosen);
    if (decomposition == nullptr || !confirm_delete_diagram(this, *decomposition)) {
        return;
    }
    const Qx_Status code = project().delete_component(decomposition);
    if (!succeeded(code)) {
        show_error_code(status_code(code));
    }
    // Requested after a refused deletion too, once its error code has been shown.
    request_relayout();
}
