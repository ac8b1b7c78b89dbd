/*
 * Draws a diagram in a scrolling window and turns mouse input into selections, rubber bands and
 * drops. During a paint, layout_grid and draw_drawables share a key of the layout's inputs, so an
 * unchanged layout is painted again without being measured. A press starts either a component drag
 * or a band, moves update the target and drop state, and the release acts on them. Mouse points
 * are client pixels; the band is kept in diagram coordinates, which add the left and top of view_.
 * Scroll positions count the units that compute_spacing sets, so it must run before
 * compute_extent.
 */
#include "views/ui/Dgm3_Screen_Display.h"

#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Selection_Info.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/TClient_Area.h"
#include "platform/ui/Win_App.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"
#include "views/UI3_Line.h"
#include "views/ui/Diagram3_Win.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace {

// The text id goes to the window's status line through set_state, the cursor id to the client area
// through show_state_cursor.
struct State_Look {
    unsigned text;
    int cursor;
};

// Index = drop state; 0 unused.
constexpr std::array<State_Look, 10> kLooks{{
    {0, 0},
    {1415, 1045},
    {3758, 1100},
    {3761, 1109},
    {3760, 1107},
    {3759, 1108},
    {3762, 1102},
    {3757, 1101},
    {3763, 1103},
    {1200, 1046},
}};

// The autoscroll step: 2 scroll units towards the edge the pointer is near.
constexpr int kAutoscrollUnits = 2;

bool is_referent(const Qx_Component& c) {
    return is_element<Qx3_Referent>(&c);
}

bool has_any_link(const Qx_Component& c) {
    const auto* linkable = element_as<Qx3_Linkable>(&c);
    return linkable != nullptr &&
           (linkable->incoming_link_ids().used() > 0 || linkable->outgoing_link_ids().used() > 0);
}

// Widens grid bounds (left, top, right, bottom; -1 unset) by one routed cell.
void widen(std::array<int, 4>& bounds, int row, int column) {
    // Right and bottom are one past the cell, so they need no test for unset. From all -1, row 2
    // and column 3 give (3, 2, 4, 3); adding row 0 and column 5 gives (3, 0, 6, 3).
    bounds[0] = bounds[0] < 0 ? column : std::min(bounds[0], column);
    bounds[1] = bounds[1] < 0 ? row : std::min(bounds[1], row);
    bounds[2] = std::max(bounds[2], column + 1);
    bounds[3] = std::max(bounds[3], row + 1);
}

// The whole frame must lie in the band, though it may touch the edges; an element that is only
// partly covered is not selected.
bool inside(const gdi::Rect& frame, const Rubber_Band& band) {
    return frame.left >= band.left && frame.right <= band.right && frame.top >= band.top &&
           frame.bottom <= band.bottom;
}

// The last scroll position, in steps of `unit`: the one that shows the end of `extent` at the
// far edge of a client of `client` pixels (0 when the whole extent fits).
int last_scroll_step(int extent, int client, int unit) {
    const int beyond = extent - client;
    // Rounded up so that the end can be reached: an extent of 1000 in a client of 700 leaves 300,
    // which takes 7 steps of 48. Six steps would stop 12 pixels short.
    return beyond <= 0 ? 0 : (beyond + unit - 1) / unit;
}

} // namespace

Dgm3_Screen_Display::Dgm3_Screen_Display(Diagram3_Win& window, Qx3_Project& project,
                                         Qx3_Router& router, Qx3_Link_Router& link_router,
                                         const UI3_Diagram_Options& options)
    : Diagram3_Display(project, router, link_router, options), window_(window) {}

Dgm3_Screen_Display::~Dgm3_Screen_Display() = default;

unsigned Dgm3_Screen_Display::state_text(int state) {
    // State 0 and numbers above 9 give 0 instead of a read outside the table. State 2, for
    // example, gives text 3758.
    return state >= 1 && state <= 9 ? kLooks[static_cast<std::size_t>(state)].text : 0;
}

int Dgm3_Screen_Display::state_cursor(int state) {
    return state >= 1 && state <= 9 ? kLooks[static_cast<std::size_t>(state)].cursor : 0;
}

TClient_Area& Dgm3_Screen_Display::client() const {
    return window_.client();
}

// Everything compared here decides whether the last layout may be used again, so a new input to
// the layout has to be added or old sizes will be painted. The scroll position is not part of it,
// which lets a scrolled repaint keep the layout.
Dgm3_Screen_Display::Layout_Key Dgm3_Screen_Display::layout_key() const {
    return {options().make_block(),
            display_font(),
            {dpi_x, dpi_y, char_width, line_height, text_height, margin_x, margin_y, column_gap,
             row_gap, arrow_dx, arrow_dy, shadow_offset, max_bitmap_width, max_bitmap_height,
             channel_spacing, box_width, box_height},
            transposed(),
            is_ostn(),
            row_count(),
            column_count()};
}

void Dgm3_Screen_Display::build_drawables() {
    // Cleared before the base builds the new drawables, since the kept sizes belong to the old
    // ones.
    layout_kept_ = false;
    Diagram3_Display::build_drawables();
}

void Dgm3_Screen_Display::layout_grid() {
    if (!painting_ || options().presentation_mode) {
        // Another drawing (a file, a layout without paint) lays the drawables out on its own
        // context; presentation mode may place elements as it lays out.
        layout_kept_ = false;
        reuse_layout_ = false;
        Diagram3_Display::layout_grid();
        return;
    }
    standard_box_size(box_width, box_height);
    // Taken after standard_box_size, because the box width and height are part of the key. It is
    // held in a member so that draw_drawables can store it once the drawing is done.
    drawing_key_ = layout_key();
    // Custom display draws pictures read from files, which may change between two paints.
    reuse_layout_ =
        painting_ && layout_kept_ && !options().custom_display && drawing_key_ == kept_key_;
    if (!reuse_layout_) {
        size_grid();
    }
    // The kept sizes give the kept positions; placing them again is linear in the rows and
    // columns and marks a layout past the largest coordinate as the first placement did.
    position_grid();
}

void Dgm3_Screen_Display::draw_drawables(bool paint) {
    if (!reuse_layout_) {
        Diagram3_Display::draw_drawables(paint);
        // Only a full paint outside presentation mode leaves a layout to keep. In the other cases
        // the key stored below may be an older one, but with layout_kept_ false it is not
        // consulted.
        layout_kept_ = painting_ && !options().presentation_mode;
        kept_key_ = drawing_key_;
        return;
    }
    warn_overflow();
    gdi::Dc& target = *dc();
    for_each_in_drawing_order(
        [&target](UI3_Drawable& drawable) { drawable.paint_laid_out(target); });
}

bool Dgm3_Screen_Display::draw_diagram(gdi::Dc& dc, bool paint, bool ostn) {
    // Tells layout_grid and draw_drawables that this drawing is a window paint. It is cleared
    // again after the base call, so a layout run from elsewhere counts as another drawing and
    // drops the kept layout.
    painting_ = paint;
    reuse_layout_ = false;
    const bool restored = Diagram3_Display::draw_diagram(dc, paint, ostn);
    painting_ = false;
    TClient_Area& area = client();
    const gdi::Rect client_rect = area.GetClientRect();
    // The ranges come after the drawing because they depend on the diagram size that the layout
    // has just worked out. The margin is added so that some blank space shows beyond the last
    // element.
    const int max_x =
        last_scroll_step(diagram_width() + margin_x, client_rect.width(), scroll_unit_x_);
    const int max_y =
        last_scroll_step(diagram_height() + margin_y, client_rect.height(), scroll_unit_y_);
    area.SetScrollRange(SB_HORZ, 0, max_x, true);
    area.SetScrollRange(SB_VERT, 0, max_y, true);
    if (band_ && paint) {
        // The repaint wiped the band; it is drawn afresh over the new picture.
        area.client_dc().clear();
        band_->visible = false;
        show_band();
    }
    return restored;
}

void Dgm3_Screen_Display::compute_spacing() {
    Diagram3_Display::compute_spacing();
    // Set after the base call so that these values stand. Half an inch is 48 pixels at 96 dpi, and
    // one scroll step is as long; the lower limit of 1 keeps the divisions by the units from
    // dividing by zero.
    margin_x = dpi_x / 2;
    margin_y = dpi_y / 2;
    scroll_unit_x_ = std::max(1, margin_x);
    scroll_unit_y_ = std::max(1, margin_y);
}

void Dgm3_Screen_Display::compute_extent() {
    const TClient_Area& area = client();
    const gdi::Rect r = area.GetClientRect();
    // Scroll position 3 with a unit of 48 puts the left edge at 144, and a client 800 wide then
    // ends at 944.
    view_.left = area.GetScrollPos(SB_HORZ) * scroll_unit_x_;
    view_.top = area.GetScrollPos(SB_VERT) * scroll_unit_y_;
    view_.right = view_.left + r.width();
    view_.bottom = view_.top + r.height();
}

int Dgm3_Screen_Display::font_size() const {
    return unscale_length(options().screen_font_size);
}

int Dgm3_Screen_Display::page_units(bool vertical) const {
    const gdi::Rect r = client().GetClientRect();
    const int unit = vertical ? scroll_unit_y_ : scroll_unit_x_;
    const int extent = vertical ? r.height() : r.width();
    // A page leaves at least half a unit of the old picture in view: 600 pixels with a unit of 48
    // give (600 - 24) / 48 = 12 steps, or 576 pixels. The minimum of 2 can override this in a tiny
    // window.
    return std::max(2, (extent - unit / 2) / unit);
}

// Moves the picture only; the caller sets the scroll bar first, as autoscroll_step does, because
// the repaint reads the new origin from it.
void Dgm3_Screen_Display::scroll_by_units(int bar, int n) {
    const bool vertical = bar == SB_VERT;
    // The band is taken off before the picture moves under it. draw_diagram shows it again with
    // the next paint.
    hide_band();
    TClient_Area& area = client();
    const int page = page_units(vertical);
    // With a page of 12 steps, 6 or more in either direction repaint the whole client. With a page
    // of 2 or 3 every call does.
    if (n == 0 || std::abs(n) >= page / 2) {
        area.Invalidate(true);
        return;
    }
    gdi::Rect r = area.GetClientRect();
    // The picture moves against the scroll direction: 2 steps ahead with a unit of 48 shift it by
    // -96 pixels.
    const int shift = -n * (vertical ? scroll_unit_y_ : scroll_unit_x_);
    // The rectangle loses, on the side that leaves the window, what moves out of it.
    if (vertical) {
        (n > 0 ? r.top : r.bottom) += shift;
        area.ScrollWindow(0, shift, &r);
    } else {
        (n > 0 ? r.left : r.right) += shift;
        area.ScrollWindow(shift, 0, &r);
    }
}

gdi::Dc& Dgm3_Screen_Display::band_dc() {
    gdi::Dc& dc = client().client_dc();
    // Lets the band be drawn in diagram coordinates: with view_.left at 144, a corner at 500
    // appears at client pixel 356. It is set on every call because scrolling changes view_.
    dc.set_window_org(view_.left, view_.top);
    return dc;
}

void Dgm3_Screen_Display::show_band() {
    if (band_) {
        rubber_band_show(*band_, band_dc());
        client().show_overlay();
    }
}

void Dgm3_Screen_Display::hide_band() {
    if (band_) {
        rubber_band_hide(*band_, band_dc());
        client().show_overlay();
    }
}

void Dgm3_Screen_Display::mouse_down(int x, int y, std::uint32_t id, Qx_Selection_Info& selection) {
    reclick_ = false;
    // A press while a band is on display removes it and clears the selection, even when the press
    // hits a selected element.
    if (band_) {
        hide_band();
        band_.reset();
        deselect_all(selection);
    } else if (id != 0 && selection.single_id() == id) {
        // The element stays selected for now, since this press may begin a drag. mouse_up
        // deselects it if no drag followed.
        reclick_ = true;
    } else {
        if (selection.count() > 0) {
            deselect_all(selection);
        }
        if (id != 0) {
            select_element(id);
            selection.select_only(id);
        }
    }
    if (id != 0) {
        dragged_ = project().load_component(id);
    } else {
        band_ = std::make_unique<Rubber_Band>();
    }
    // Neither is set when load_component gives nothing for the pressed id; no tracking starts
    // then.
    if (!dragged_ && !band_) {
        return;
    }
    tracking_ = true;
    dragging_ = false;
    press_x_ = x;
    press_y_ = y;
    drop_state_ = drop_state::none;
    shown_state_ = 0;
    target_.reset();
    if (band_) {
        // The band begins with both corners on the press point. If it is still empty at the
        // release, end_tracking removes it.
        rubber_band_anchor(*band_, x + view_.left, y + view_.top);
        rubber_band_stretch(*band_, x + view_.left, y + view_.top);
        show_band();
    }
}

// Writes the status text only when the state changes. A caller that wants it written again sets
// drop_state_ to 0 first, as compute_drop_feedback does over an empty cell.
void Dgm3_Screen_Display::set_state(int state) {
    if (state != drop_state_) {
        last_text_id_ = state_text(state);
        window_.show_status_text(last_text_id_);
    }
    drop_state_ = state;
}

void Dgm3_Screen_Display::show_state_cursor() {
    // mouse_down resets shown_state_ to 0, which the table leaves unused, so the first move of a
    // drag sets a cursor even for drop_state::none.
    if (drop_state_ != shown_state_) {
        client().set_cursor(state_cursor(drop_state_));
        shown_state_ = drop_state_;
    }
}

void Dgm3_Screen_Display::mouse_move(int x, int y) {
    if (!tracking_) {
        return;
    }
    // autoscroll_step stretches the band itself, so moves are ignored while it runs and until
    // band_settle_ms after the last scroll. Dragging an element is not held back.
    if (band_ &&
        (autoscrolling_ || win_app::clock().now_ms() < last_scroll_tick_ + band_settle_ms)) {
        return;
    }
    // At 96 dpi the pointer must move more than 12 pixels on one axis, which keeps a shaky click
    // from becoming a drag. Once set, the flag stays set even if the pointer returns to the press
    // point.
    if (!dragging_ && (std::abs(press_x_ - x) > dpi_x / 8 || std::abs(press_y_ - y) > dpi_y / 8)) {
        dragging_ = true;
    }
    if (dragging_ && dragged_) {
        const gdi::Rect r = client().GetClientRect();
        if (y < dpi_y / 4 || y >= r.height() || x < dpi_x / 4 || x >= r.width()) {
            target_.reset();
            // At 96 dpi this holds for y below 24 across the whole width, and for y below 48 where
            // x is already out at a side. A referent, or a window showing the root, gets no drop
            // here.
            if (y < margin_y && !window_.shows_root() && !is_referent(*dragged_)) {
                set_state(drop_state::to_parent);
            } else {
                set_state(drop_state::none);
            }
        } else {
            const std::uint32_t id = element_at_point(x, y);
            if (id == 0) {
                target_.reset();
            } else if (!target_ || target_->id() != id) {
                target_ = project().load_component(id);
            }
            // Kept because mouse_up brings no coordinates; perform_drop finds the cell from this
            // last point.
            point_x_ = x;
            point_y_ = y;
            compute_drop_feedback();
        }
        show_state_cursor();
        return;
    }
    if (band_) {
        hide_band();
        rubber_band_stretch(*band_, x + view_.left, y + view_.top);
        show_band();
    }
}

void Dgm3_Screen_Display::compute_drop_feedback() {
    Qx_Component& dragged = *dragged_;
    if (target_ && target_.get() != dragged_.get()) {
        Qx_Component& target = *target_;
        auto* linkable = element_as<Qx3_Linkable>(&dragged);
        auto* link = element_as<Qx3_Link>(&target);
        const bool insertable =
            linkable != nullptr && link != nullptr && can_insert_into_link(*linkable, *link);
        // Referents are settled before the general rules and never reach them: a goto_type one can
        // only go into a link, the others can only be attached.
        if (const auto* referent = element_as<Qx3_Referent>(&dragged)) {
            if (referent->referent_type() == Qx3_Referent::goto_type) {
                set_state(insertable ? drop_state::insert_into_link : drop_state::none);
            } else {
                set_state(can_attach_referent(target) ? drop_state::attach : drop_state::none);
            }
            return;
        }
        if (insertable) {
            set_state(drop_state::insert_into_link);
        } else if (is_element<Qx3_Uob_Use>(&target) || is_element<Qx3_State_Use>(&target)) {
            set_state(drop_state::into_decomposition);
        } else if (is_element<Qx3_Junction>(&target) && is_element<Qx3_Uob_Use>(&dragged)) {
            set_state(drop_state::to_junction);
        } else {
            set_state(drop_state::none);
        }
        return;
    }
    // Only the dragged component itself is left as a target here, and dropping it on itself does
    // nothing.
    if (target_) {
        set_state(drop_state::none);
        return;
    }
    if (options().presentation_mode) {
        int row = 0;
        int column = 0;
        cell_at_point(point_x_, point_y_, row, column, true);
        Qx3_Linkable* occupant = nullptr;
        if (link_router().component_at(row, column, occupant) != 0) {
            set_state(drop_state::none);
        } else {
            // Over an empty cell the text is shown on every move.
            drop_state_ = 0;
            set_state(drop_state::to_cell);
        }
        return;
    }
    const auto* referent = element_as<Qx3_Referent>(&dragged);
    // Outside presentation mode, a drop on empty ground disconnects. Links come first, so a
    // referent that is both linked and attached is unlinked and not detached.
    if (has_any_link(dragged)) {
        set_state(drop_state::unlink);
    } else if (referent != nullptr && referent->attached_element_id() != 0) {
        set_state(drop_state::detach);
    } else {
        set_state(drop_state::none);
    }
}

void Dgm3_Screen_Display::mouse_up(Qx_Selection_Info& selection) {
    // Both are tested because stretching a band sets dragging_ as well.
    if (dragged_ && dragging_) {
        dragging_ = false;
        reclick_ = false;
        if (drop_state_ != drop_state::none) {
            perform_drop();
        }
    } else if (band_) {
        select_inside_band(selection);
    } else if (selection.count() == 1 && reclick_) {
        deselect_element(selection.single_id());
        selection.clear();
    }
    // Comes last, since it releases the dragged and target components that perform_drop works on.
    end_tracking();
}

// Carries out the state that the last mouse_move showed, without a new hit test, so state and
// target must still be the pair set there.
void Dgm3_Screen_Display::perform_drop() {
    Qx_Component& dragged = *dragged_;
    if (target_) {
        Qx_Component& target = *target_;
        switch (drop_state_) {
        case drop_state::into_decomposition:
            window_.move_element_into_decomposition(dragged, target);
            break;
        case drop_state::to_junction:
            window_.linking().link_to_junction(dragged, target);
            break;
        case drop_state::insert_into_link:
            window_.linking().insert_into_link(dragged, target);
            break;
        case drop_state::attach:
            window_.linking().attach_referent(dragged, target);
            break;
        default:
            break;
        }
        return;
    }
    switch (drop_state_) {
    case drop_state::to_cell: {
        int row = 0;
        int column = 0;
        cell_at_point(point_x_, point_y_, row, column, true);
        Qx3_Linkable* occupant = nullptr;
        auto* linkable = element_as<Qx3_Linkable>(&dragged);
        // The cell is looked up again before anything moves. The feedback tests only the cell, so
        // whether the component is linkable is decided here; if either test fails, it beeps and
        // leaves the diagram alone.
        if (link_router().component_at(row, column, occupant) != 0 || linkable == nullptr) {
            win_app::message_beep(MB_OK);
        } else {
            window_.linking().move_element_to_cell(*linkable, row, column);
        }
        break;
    }
    case drop_state::to_parent:
        window_.move_element_to_parent(dragged);
        break;
    case drop_state::unlink:
        window_.linking().unlink_element(dragged);
        break;
    case drop_state::detach:
        window_.linking().detach_referent(dragged);
        break;
    default:
        break;
    }
}

void Dgm3_Screen_Display::select_inside_band(Qx_Selection_Info& selection) {
    const Rubber_Band& band = *band_;
    selection.left = band.left;
    selection.top = band.top;
    selection.right = band.right;
    selection.bottom = band.bottom;
    if (band.empty()) {
        return;
    }
    std::array<int, 4> bounds{-1, -1, -1, -1};
    // mouse_down cleared the selection when the band began, so ids are added without a search for
    // duplicates.
    for (UI3_Box* box : boxes()) {
        if (box->element_id() != 0 && inside(box->frame(), band)) {
            box->selected = 1;
            selection.selected_ids().add(box->element_id());
            widen(bounds, box->grid_row(), box->grid_column());
        }
    }
    for (UI3_Link* link : links()) {
        if (link->element_id() != 0 && inside(link->frame(), band)) {
            link->selected = 1;
            selection.selected_ids().add(link->element_id());
        }
    }
    for (UI3_Attached_Ref* referent : attached_refs()) {
        if (referent->element_id() != 0 && inside(referent->frame(), band)) {
            referent->selected = 1;
            selection.selected_ids().add(referent->element_id());
            widen(bounds, referent->grid_row(), referent->grid_column());
        }
    }
    client().Invalidate(false);
    // Links do not widen the bounds. A band around links alone therefore keeps their ids selected
    // but leaves an empty rectangle.
    if (selection.count() == 0 || bounds[0] < 0) {
        selection.left = selection.top = selection.right = selection.bottom = 0;
        return;
    }
    // The band's own rectangle gives way to whole grid cells. Bounds of (3, 0, 6, 3) cover columns
    // 3 to 5, so the right edge is the left of column 6.
    selection.left = column_left(bounds[0]);
    selection.right = column_left(bounds[2]);
    selection.top = row_top(bounds[1]);
    selection.bottom = row_top(bounds[3]);
}

void Dgm3_Screen_Display::end_tracking() {
    tracking_ = false;
    dragged_.reset();
    target_.reset();
    // A band that encloses an area stays on display after the release, until a later press or
    // deselection removes it.
    if (band_ && band_->empty()) {
        hide_band();
        band_.reset();
    }
}

void Dgm3_Screen_Display::autoscroll_step() {
    // Makes mouse_move leave the band alone for the length of the step; both ways out must clear
    // it, or the band would stop following the pointer.
    autoscrolling_ = true;
    TClient_Area& area = client();
    const gdi::Point p = area.cursor_pos();
    const gdi::Rect r = area.GetClientRect();
    if (!tracking_ || (!band_ && !dragging_)) {
        autoscrolling_ = false;
        return;
    }
    auto amount = [&area](int bar, bool back, bool ahead) {
        int lo = 0;
        int hi = 0;
        area.GetScrollRange(bar, lo, hi);
        const int pos = area.GetScrollPos(bar);
        int n = 0;
        if (back && pos > lo) {
            n = -kAutoscrollUnits;
        } else if (ahead && pos < hi) {
            n = kAutoscrollUnits;
        }
        // The step is cut at the ends of the range: from position 1 with a lower end of 0, a step
        // of -2 becomes -1.
        return std::clamp(pos + n, lo, hi) - pos;
    };
    // Scrolling up starts only above the client, so the strip at the top that mouse_move takes for
    // a drop on the parent does not scroll. At 96 dpi the bottom strip is 6 pixels high and the
    // side strips are 24 wide.
    const int dy = amount(SB_VERT, p.y < 0, p.y >= r.height() - dpi_y / 16);
    const int dx = amount(SB_HORZ, p.x < dpi_x / 4, p.x >= r.width() - dpi_x / 4);
    const std::uint64_t now = win_app::clock().now_ms();
    // Limits the speed however often this is called. The time is noted only for a step that really
    // scrolls, and mouse_move measures its settling time from it.
    if ((dx != 0 || dy != 0) && now >= last_scroll_tick_ + autoscroll_pause_ms) {
        last_scroll_tick_ = now;
        if (dy != 0) {
            area.SetScrollPos(SB_VERT, area.GetScrollPos(SB_VERT) + dy, true);
            scroll_by_units(SB_VERT, dy);
        }
        if (dx != 0) {
            area.SetScrollPos(SB_HORZ, area.GetScrollPos(SB_HORZ) + dx, true);
            scroll_by_units(SB_HORZ, dx);
        }
        if (band_) {
            // Only the band's corner is moved; scroll_by_units has hidden the band, and the next
            // paint shows it.
            rubber_band_stretch(*band_, p.x + view_.left, p.y + view_.top);
        }
    }
    autoscrolling_ = false;
}

void Dgm3_Screen_Display::select_element(std::uint32_t id) {
    if (UI3_Drawable* d = drawable_by_id(id)) {
        d->selected = 1;
        client().Invalidate(false);
    }
}

void Dgm3_Screen_Display::deselect_element(std::uint32_t id) {
    if (UI3_Drawable* d = drawable_by_id(id)) {
        d->selected = 0;
        client().Invalidate(false);
    }
    // Any deselection drops the band too, even for an id that has no drawable.
    if (band_) {
        hide_band();
        band_.reset();
    }
}

void Dgm3_Screen_Display::deselect_all(Qx_Selection_Info& selection) {
    const Id_Array& ids = selection.selected_ids();
    for (int i = 0; i < ids.used(); ++i) {
        deselect_element(ids[i]);
    }
    // Cleared after the loop because ids refers to the selection's own array.
    selection.clear();
}

// Sets the mark without asking for a repaint, unlike select_element, so it shows only with the
// next paint.
void Dgm3_Screen_Display::mark_selected(std::uint32_t id) {
    if (UI3_Drawable* d = drawable_by_id(id)) {
        d->selected = 1;
    }
}

void Dgm3_Screen_Display::toggle_in_selection(std::uint32_t id, Qx_Selection_Info& selection) {
    if (band_) {
        // The rectangle is saved before the band goes, since selection_bounds gives up on a
        // selection whose rectangle is empty.
        selection.left = band_->left;
        selection.top = band_->top;
        selection.right = band_->right;
        selection.bottom = band_->bottom;
        hide_band();
        band_.reset();
    }
    if (selection.contains(id)) {
        selection.deselect(id);
        if (UI3_Drawable* d = drawable_by_id(id)) {
            d->selected = 0;
            client().Invalidate(false);
        }
    } else {
        selection.selected_ids().add(id);
        select_element(id);
    }
}

void Dgm3_Screen_Display::selection_bounds(Qx_Selection_Info& selection) {
    // An empty rectangle means that no area was selected, so single clicks do not gain one here.
    const bool empty_rect = selection.right == selection.left || selection.bottom == selection.top;
    if (empty_rect || selection.count() == 0) {
        selection.left = selection.top = selection.right = selection.bottom = 0;
        return;
    }
    std::array<int, 4> bounds{-1, -1, -1, -1};
    const Id_Array& ids = selection.selected_ids();
    for (int i = 0; i < ids.used(); ++i) {
        // The display finds boxes and lines alike by id.
        if (auto* box = dynamic_cast<UI3_Box*>(drawable_by_id(ids[i]))) {
            widen(bounds, box->grid_row(), box->grid_column());
        }
    }
    if (bounds[0] < 0) {
        selection.left = selection.top = selection.right = selection.bottom = 0;
        return;
    }
    selection.left = column_left(bounds[0]);
    selection.right = column_left(bounds[2]);
    selection.top = row_top(bounds[1]);
    selection.bottom = row_top(bounds[3]);
}

void Dgm3_Screen_Display::scroll_to_element(std::uint32_t id, bool invalidate) {
    UI3_Drawable* d = drawable_by_id(id);
    if (d == nullptr) {
        return;
    }
    TClient_Area& area = client();
    const gdi::Rect r = area.GetClientRect();
    // Aims the element's top left corner at the middle of the window. With a left of 1000 and a
    // client 800 wide, x is 600, which a unit of 48 rounds down to position 12, or 576 pixels.
    const int x = std::max(0, d->frame().left - r.width() / 2);
    const int y = std::max(0, d->frame().top - r.height() / 2);
    area.SetScrollPos(SB_HORZ, x / scroll_unit_x_, true);
    area.SetScrollPos(SB_VERT, y / scroll_unit_y_, true);
    if (invalidate) {
        area.Invalidate(true);
    }
}

bool Dgm3_Screen_Display::point_in_rubber_band(int x, int y) const {
    if (!band_) {
        return false;
    }
    const int lx = x + view_.left;
    const int ly = y + view_.top;
    // The edges themselves count as outside, so an empty band contains no point.
    return lx > band_->left && lx < band_->right && ly > band_->top && ly < band_->bottom;
}

void Dgm3_Screen_Display::drop_rubber_band() {
    // An empty band is left alone, as a press may just have begun it; end_tracking removes it if
    // it never grows.
    if (band_ && !band_->empty()) {
        hide_band();
        band_.reset();
    }
}

void Dgm3_Screen_Display::redraw_rubber_band() {
    show_band();
}
