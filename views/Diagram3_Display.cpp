/*
 * Builds the drawables of a routed diagram, lays them out and draws them on a device context, and
 * finds them again by point or id. build_drawables turns the results of the two routers into lists
 * owned by the display; draw_diagram then saves the context, runs prepare_layout, draws the lists
 * and restores the context. The context is held only during a drawing, while the lists and the
 * view stay for the queries. Derived displays change the outcome by overriding single steps such
 * as the mapping, the spacing or the fitting. Routing must be finished before the build, since
 * links without a routed line are left out.
 */
#include "views/Diagram3_Display.h"

#include "idef3/Qx3_Channelled_Grid.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Routable.h"
#include "idef3/Qx3_Router.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Op_Toolkit.h"
#include "model/Qx_Resource_Text.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/common/Staged_File.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Dc.h"
#include "views/UI3_Box.h"
#include "views/UI3_Junction.h"
#include "views/UI3_Line.h"
#include "views/UI3_Swim_Lane.h"
#include "views/UI_Font_Maker.h"

#include <algorithm>
#include <memory>
#include <ostream>
#include <sstream>
#include <tuple>
#include <unordered_map>

namespace {

constexpr unsigned kOverflowText = 3423;
constexpr unsigned kErrorCaption = 1073;
// The zoom factor at or below which lengths are left unscaled.
constexpr float kSmallestZoom = 0.2F;

gdi::Pen make_pen(int style, int width, gdi::Color_Ref color) {
    gdi::Pen pen;
    pen.style = style;
    pen.width = width;
    pen.color = color;
    return pen;
}

} // namespace

Diagram3_Display::Diagram3_Display(Qx3_Project& project, Qx3_Router& router,
                                   Qx3_Link_Router& link_router, const UI3_Diagram_Options& options)
    : project_(project), router_(router), link_router_(link_router), options_(options) {}

// Shares the project and the routers of the display shown but none of its drawables, so
// build_drawables must run before this one has anything to draw.
Diagram3_Display::Diagram3_Display(const Diagram3_Display& shown,
                                   const UI3_Diagram_Options& options)
    : Diagram3_Display(shown.project_, shown.router_, shown.link_router_, options) {}

Diagram3_Display::~Diagram3_Display() {
    // The queue points into the lists; it goes first.
    unplaced_.clear();
    // Attachments are made with a referent and its target, and links with their two boxes, so
    // these lists are emptied before the lists holding those objects.
    attachments_.clear();
    links_.clear();
    attached_refs_.clear();
    lanes_.clear();
    boxes_.clear();
}

std::uint32_t Diagram3_Display::diagram_id() const {
    const Qx3_Diagram* diagram = router_.diagram();
    return diagram == nullptr ? 0 : diagram->id();
}

void Diagram3_Display::set_number_prefix(std::string_view text) {
    number_prefix_ = std::string(text.substr(0, number_prefix_limit));
}

// --- drawing -------------------------------------------------------------------------------

void Diagram3_Display::start_drawing_on(gdi::Dc& dc) {
    // The serial tells one drawing from the next, which keeps name extents measured in an earlier
    // drawing from being taken for current ones. Zero is skipped on wrapping round, so no running
    // drawing has it.
    dc_ = &dc;
    if (++drawing_serial_ == 0) {
        drawing_serial_ = 1;
    }
}

// Must be paired with end_drawing. The overflow mark is cleared before the layout, so that it
// speaks for this drawing alone, and the context is saved before the layout changes its mapping
// and font.
void Diagram3_Display::begin_drawing(gdi::Dc& dc, bool ostn) {
    is_ostn_ = ostn;
    overflow_ = false;
    start_drawing_on(dc);
    dc.save_dc();
    prepare_layout();
}

// Puts a stock font in place of the display's own before the context goes back to the state saved
// by begin_drawing. The answer tells whether that restoring worked, not whether anything was
// drawn. With dc_ null again, measuring and text drawing do nothing until the next drawing.
bool Diagram3_Display::end_drawing() {
    gdi::Dc& dc = *dc_;
    dc.select_font(gdi::stock_font(gdi::SYSTEM_FONT));
    has_font_ = false;
    pens_ = {};
    bitmaps_.reset();
    const bool restored = dc.restore_dc(-1);
    dc_ = nullptr;
    return restored;
}

template <class Draw> bool Diagram3_Display::drawing(gdi::Dc& dc, bool ostn, Draw draw) {
    begin_drawing(dc, ostn);
    draw();
    return end_drawing();
}

// Draws the lists as they were last built; it does not build them itself, so changed routing shows
// only after another build_drawables.
bool Diagram3_Display::draw_diagram(gdi::Dc& dc, bool paint, bool ostn) {
    return drawing(dc, ostn, [this, paint] { draw_drawables(paint); });
}

bool Diagram3_Display::draw_image_map(gdi::Dc& dc, const std::string& folder, std::uint32_t number,
                                      bool paint, bool ostn) {
    return drawing(dc, ostn,
                   [this, &folder, number, paint] { write_image_map(folder, number, paint); });
}

// The order matters: the mapping supplies the resolution, the font made for it gives the metrics,
// and metrics and resolution give the spacing. The grid is laid out with that spacing, and only
// then is there a diagram size from which to compute the extent.
void Diagram3_Display::prepare_layout() {
    set_mapping();
    select_font();
    create_pens();
    read_text_metrics();
    compute_spacing();
    layout_grid();
    compute_extent();
    apply_extent();
}

void Diagram3_Display::create_pens() {
    // The pens are assigned by position: black solid and dotted, near-white solid, then blue thin,
    // thick and dotted. A pen inserted between them would shift those behind it.
    pens_ = {make_pen(gdi::PS_SOLID, 2, gdi::rgb(0, 0, 0)),
             make_pen(gdi::PS_DOT, 1, gdi::rgb(0, 0, 0)),
             make_pen(gdi::PS_SOLID, 2, gdi::rgb(250, 250, 250)),
             make_pen(gdi::PS_SOLID, 1, gdi::rgb(25, 25, 200)),
             make_pen(gdi::PS_SOLID, 2, gdi::rgb(25, 25, 200)),
             make_pen(gdi::PS_DOT, 1, gdi::rgb(25, 25, 200))};
}

// In MM_TEXT one logical unit is one device pixel, so the two resolutions are also logical units
// per inch.
void Diagram3_Display::set_mapping() {
    dc_->set_map_mode(gdi::MM_TEXT);
    dpi_x = dc_->device_caps(gdi::LOGPIXELSX);
    dpi_y = dc_->device_caps(gdi::LOGPIXELSY);
}

void Diagram3_Display::read_text_metrics() {
    const gdi::Text_Metric tm = dc_->text_metrics();
    char_width = tm.ave_char_width;
    text_height = tm.height;
    // The height of a font already contains its internal leading, so adding it again sets lines
    // wider apart than the font asks for: 16 high with 3 internal and no external leading gives
    // 19.
    line_height = tm.height + tm.internal_leading + tm.external_leading;
}

// With a character width of 7, a line height of 19 and 96 dpi, the column gap is 28, the row gap
// 19, the arrows 6, the channel spacing 4 and the largest bitmap 288 square. The lower limits keep
// gaps and channels apart when the metrics were shrunk close to nothing: a character width of 1
// still gives a gap of 6 and a spacing of 2.
void Diagram3_Display::compute_spacing() {
    constexpr int kSmallestGap = 6;
    margin_x = 0;
    margin_y = 0;
    column_gap = std::max(4 * char_width, kSmallestGap);
    row_gap = std::max(line_height, kSmallestGap);
    arrow_dx = char_width * 9 / 10;
    arrow_dy = arrow_dx;
    shadow_offset = char_width;
    max_bitmap_width = 3 * dpi_x;
    max_bitmap_height = 3 * dpi_y;
    channel_spacing = std::max((arrow_dx / 3) * 2, 2);
}

void Diagram3_Display::compute_extent() {
    const int width = diagram_width();
    const int height = diagram_height();
    // The sums are made in 64 bits, so that adding a margin to a very large diagram cannot
    // overflow before clamp sees the value.
    view_ = {0, 0, clamp(std::int64_t{width} + margin_x), clamp(std::int64_t{height} + margin_y)};
}

// GDI ignores the window extent in MM_TEXT, where only the origin counts; the extent takes effect
// when an override of set_mapping chooses a scalable mode.
void Diagram3_Display::apply_extent() {
    dc_->set_window_ext(view_.width(), view_.height());
    dc_->set_window_org(view_.left, view_.top);
}

void Diagram3_Display::select_font() {
    font_ = create_font(font_size());
    has_font_ = true;
    dc_->select_font(font_);
}

void Diagram3_Display::use_display_font(const gdi::Font& font) {
    font_ = font;
    has_font_ = true;
    if (dc_ != nullptr) {
        dc_->select_font(font_);
    }
}

// font_ keeps its old value; has_font_ alone tells whether it may be used. Until another font is
// set, select_display_font does nothing.
void Diagram3_Display::release_display_font() {
    has_font_ = false;
    if (dc_ != nullptr) {
        dc_->select_font(gdi::stock_font(gdi::SYSTEM_FONT));
    }
}

void Diagram3_Display::select_display_font() {
    if (has_font_) {
        ensure_font(font_);
    }
}

// The kept extents share one set of conditions: a change of font, mapping or drawing makes them
// all stale. The character width is compared too, because the print display's squeeze shrinks it
// while the font stays the same.
bool Diagram3_Display::name_extents_hold() const {
    const gdi::Dc_State& state = dc_->state();
    const Name_Extents& kept = name_extents_;
    return kept.drawing == drawing_serial_ && kept.char_width == char_width &&
           kept.map_mode == state.map_mode && kept.window_ext == state.window_ext &&
           kept.viewport_ext == state.viewport_ext && kept.font == state.font.log;
}

// On a miss, width and height are left untouched, so the caller must measure and hand the result
// to keep_name_extent.
bool Diagram3_Display::known_name_extent(std::string_view name, int& width, int& height) const {
    if (dc_ == nullptr || !name_extents_hold()) {
        return false;
    }
    const auto found = name_extents_.extents.find(name);
    if (found == name_extents_.extents.end()) {
        return false;
    }
    width = found->second.first;
    height = found->second.second;
    return true;
}

void Diagram3_Display::keep_name_extent(std::string_view name, int width, int height) {
    if (dc_ == nullptr) {
        return;
    }
    Name_Extents& kept = name_extents_;
    // When the conditions have changed, the old extents are dropped before the new one goes in, so
    // the map never mixes sizes measured under different conditions.
    if (!name_extents_hold()) {
        const gdi::Dc_State& state = dc_->state();
        kept.drawing = drawing_serial_;
        kept.font = state.font.log;
        kept.map_mode = state.map_mode;
        kept.window_ext = state.window_ext;
        kept.viewport_ext = state.viewport_ext;
        kept.char_width = char_width;
        kept.extents.clear();
    }
    kept.extents.insert_or_assign(std::string(name), std::pair{width, height});
}

bool Diagram3_Display::display_font_selected() const {
    return has_font_ && dc_ != nullptr && dc_->font() == font_;
}

void Diagram3_Display::ensure_font(const gdi::Font& font) {
    if (dc_ != nullptr && !(dc_->font() == font)) {
        dc_->select_font(font);
    }
}

int Diagram3_Display::font_size() const {
    return options_.screen_font_size;
}

// A zoom of 0.5 turns 50 into 100 and a zoom of 2 turns it into 25, with fractions cut off. The
// lower limit also keeps a zoom of zero out of the division.
int Diagram3_Display::unscale_length(int n) const {
    if (options_.zoom <= kSmallestZoom) {
        return n;
    }
    return static_cast<int>(static_cast<float>(n) / options_.zoom);
}

gdi::Point Diagram3_Display::unscale_point(gdi::Point p) const {
    return {unscale_length(p.x), unscale_length(p.y)};
}

// Without a context, outside a drawing, the font is made for the screen; during a drawing it is
// made for the device drawn on, so the same point size can give different pixel heights.
gdi::Font Diagram3_Display::create_font(int points) const {
    if (dc_ == nullptr) {
        return create_screen_font(points, options_.screen_font_name);
    }
    return create_point_font(*dc_, points, options_.screen_font_name, 0);
}

gdi::Font Diagram3_Display::create_font_from_info(const Qx_Font_Info& info) const {
    return ::create_font_from_info(dc_, info);
}

// A font passed in is used for this text alone, and the display font is selected again afterwards.
// When there is no display font, the one passed in stays selected. Text may run beyond the
// rectangle, since clipping is turned off.
void Diagram3_Display::draw_text(std::string_view text, gdi::Rect& rect, unsigned format,
                                 const gdi::Font* font) {
    if (dc_ == nullptr) {
        return;
    }
    if (font != nullptr) {
        ensure_font(*font);
    }
    dc_->draw_text(text, rect, format | gdi::DT_NOCLIP);
    if (font != nullptr) {
        select_display_font();
    }
}

// DT_CALCRECT draws nothing and returns the measured size in rect. Outside a drawing rect comes
// back unchanged, so a caller cannot tell from it that nothing was measured.
void Diagram3_Display::measure_text(std::string_view text, gdi::Rect& rect, unsigned format,
                                    const gdi::Font* font) {
    if (dc_ == nullptr) {
        return;
    }
    if (font != nullptr) {
        ensure_font(*font);
    }
    dc_->draw_text(text, rect, format | gdi::DT_NOPREFIX | gdi::DT_CALCRECT | gdi::DT_NOCLIP);
    if (font != nullptr) {
        select_display_font();
    }
}

void Diagram3_Display::draw_rectangle(int left, int top, int right, int bottom) {
    if (dc_ != nullptr) {
        dc_->rectangle(left, top, right, bottom);
    }
}

int Diagram3_Display::screen_dpi_x() const {
    return ::screen_dpi_y();
}

int Diagram3_Display::screen_dpi_y() const {
    return ::screen_dpi_y();
}

gdi::Bitmap Diagram3_Display::bitmap_for(const std::string& path) {
    // Paths come from model text, also imported: only a plain local file is ever read (a
    // leading ':' would name a resource compiled into the program).
    if (path.empty() || path.front() == ':' || file_exists(path) == 0) {
        return {};
    }
    return bitmaps_.get_bitmap(path);
}

void Diagram3_Display::draw_bitmap(const gdi::Bitmap& bitmap, const gdi::Rect& rect) {
    if (dc_ != nullptr && !bitmap.is_null()) {
        dc_->stretch_bitmap(bitmap, rect);
    }
}

// Warns once for a run of overflowing drawings, and a drawing without overflow arms the warning
// again. The flag is set even when there is no toolkit, so one attached in the middle of such a
// run stays silent until then.
void Diagram3_Display::warn_overflow() {
    if (!overflow_) {
        overflow_warned_ = false;
        return;
    }
    if (overflow_warned_) {
        return;
    }
    overflow_warned_ = true;
    if (toolkit_ != nullptr) {
        // The answer changes nothing: the clamped picture is drawn all the same.
        (void)toolkit_->ask(
            {res_std_string(kOverflowText), res_std_string(kErrorCaption), qx_ask::ok});
    }
}

bool Diagram3_Display::draws_every_referent() const {
    return is_ostn_ && !options_.stack_ostn_referents && !options_.presentation_mode;
}

void Diagram3_Display::draw_drawables(bool paint) {
    warn_overflow();
    for_each_in_drawing_order(
        [this, paint](UI3_Drawable& drawable) { drawable.draw(*dc_, paint); });
}

void Diagram3_Display::for_each_in_drawing_order(
    const std::function<void(UI3_Drawable&)>& visit) const {
    // Later drawables cover earlier ones: lanes lie at the back, then boxes, links and referents.
    // write_image_map walks the same order in loops of its own, so a change here has to be made
    // there too.
    if (options_.presentation_mode && options_.swim_lanes) {
        for (UI3_Swim_Lane* lane : lanes_) {
            visit(*lane);
        }
    }
    for (UI3_Box* box : boxes_) {
        visit(*box);
    }
    for (UI3_Link* link : links_) {
        visit(*link);
    }
    // Attachments are made only together with a referent, so without referents there are none to
    // visit either.
    if (attached_refs_.empty()) {
        return;
    }
    if (draws_every_referent()) {
        // New referents are inserted at the head of the list, so going from the tail visits them
        // in the order they were made and leaves the newest on top.
        for (int i = attached_refs_.count() - 1; i >= 0; --i) {
            visit(*attached_refs_.at(i));
        }
        for (UI3_Attachment* attachment : attachments_) {
            visit(*attachment);
        }
        return;
    }
    // A referent merged away takes its attachment line with it, as only the pairs answered here
    // are visited.
    for (const auto& [referent, attachment] : merged_with_attachments()) {
        visit(*referent);
        if (attachment != nullptr) {
            visit(*attachment);
        }
    }
}

void Diagram3_Display::write_image_map(const std::string& folder, std::uint32_t number,
                                       bool paint) {
    warn_overflow();
    std::ostringstream map;
    auto line = [&map](const std::string& text) { map << text << "\r\n"; };
    auto box_line = [&line](const UI3_Box& box) {
        // One line per box or referent, such as "Boxuse12: 10,20,110,60" for element 12, in the
        // order left, top, right, bottom. Lanes, links and attachments are drawn but get no line.
        const gdi::Rect& f = box.frame();
        line("Boxuse" + std::to_string(box.element_id()) + ": " + std::to_string(f.left) + "," +
             std::to_string(f.top) + "," + std::to_string(f.right) + "," +
             std::to_string(f.bottom));
    };
    line("Visible_Rect: " + std::to_string(view_.right) + "," + std::to_string(view_.bottom));
    if (options_.presentation_mode && options_.swim_lanes) {
        for (UI3_Swim_Lane* lane : lanes_) {
            lane->draw(*dc_, paint);
        }
    }
    for (UI3_Box* box : boxes_) {
        box->draw(*dc_, paint);
        box_line(*box);
    }
    for (UI3_Link* link : links_) {
        link->draw(*dc_, paint);
    }
    if (draws_every_referent()) {
        for (int i = attached_refs_.count() - 1; i >= 0; --i) {
            attached_refs_.at(i)->draw(*dc_, paint);
            box_line(*attached_refs_.at(i));
        }
        for (UI3_Attachment* attachment : attachments_) {
            attachment->draw(*dc_, paint);
        }
    } else {
        for (const auto& [referent, attachment] : merged_with_attachments()) {
            referent->draw(*dc_, paint);
            box_line(*referent);
            if (attachment != nullptr) {
                attachment->draw(*dc_, paint);
            }
        }
    }
    // With a keeper set, the map text goes to that string and no file is written; folder and
    // number are then not used.
    if (image_map_keeper_ != nullptr) {
        *image_map_keeper_ = map.str();
        return;
    }
    // The map takes its name only when written whole; a failure leaves the one there before.
    (void)write_file_replacing(folder + "/images/dgm" + std::to_string(number) + ".txt", map.str(),
                               folder); // a map that cannot be written is skipped
}

std::vector<std::pair<UI3_Attached_Ref*, UI3_Attachment*>>
Diagram3_Display::merged_with_attachments() const {
    // The first attachment of each referent id, found once instead of a walk per referent.
    std::unordered_map<std::uint32_t, UI3_Attachment*> first;
    first.reserve(static_cast<std::size_t>(attachments_.count()));
    for (UI3_Attachment* attachment : attachments_) {
        // emplace leaves an entry that is already there, so this finds the same attachment as
        // attachment_of, which stops at the first match.
        first.emplace(attachment->referent().element_id(), attachment);
    }
    std::vector<std::pair<UI3_Attached_Ref*, UI3_Attachment*>> merged;
    for (UI3_Attached_Ref* referent : merged_referents()) {
        const auto found = first.find(referent->element_id());
        merged.emplace_back(referent, found == first.end() ? nullptr : found->second);
    }
    return merged;
}

UI3_Attachment* Diagram3_Display::attachment_of(const UI3_Attached_Ref& referent) const {
    const std::uint32_t id = referent.element_id();
    for (UI3_Attachment* attachment : attachments_) {
        if (attachment->referent().element_id() == id) {
            return attachment;
        }
    }
    return nullptr;
}

// The point is relative to the view, so its origin is added first. Lanes are drawn in list order,
// and keeping the last hit therefore answers the one on top.
UI3_Swim_Lane* Diagram3_Display::lane_at_point(int x, int y) const {
    x += view_.left;
    y += view_.top;
    UI3_Swim_Lane* hit = nullptr;
    for (UI3_Swim_Lane* lane : lanes_) {
        if (lane->lane_hit(x, y)) {
            hit = lane;
        }
    }
    return hit;
}

std::vector<UI3_Attached_Ref*> Diagram3_Display::merged_referents() const {
    const bool presentation = options_.presentation_mode;
    // A referent takes the place of an earlier one with the same key: the element it is
    // attached to, and in presentation mode also its user placement. A referent without an
    // element (or, in presentation mode, without a component) has no key and is never merged.
    using Key = std::tuple<std::uint32_t, int, int>;
    struct Key_Hash {
        std::size_t operator()(const Key& key) const {
            const auto [element, row, column] = key;
            // Row 2 and column 3 become 0x200000003. The casts to unsigned keep a row or column of
            // -1 from spreading its sign into the other half. Keys with equal hashes are still
            // compared in full, so a collision costs only time.
            const std::uint64_t place = (std::uint64_t{static_cast<std::uint32_t>(row)} << 32U) |
                                        static_cast<std::uint32_t>(column);
            return std::hash<std::uint64_t>{}(place ^
                                              (std::uint64_t{element} * 0x9E3779B97F4A7C15U));
        }
    };
    std::unordered_map<Key, std::size_t, Key_Hash> kept;
    kept.reserve(static_cast<std::size_t>(attached_refs_.count()));
    // Tail first, the reverse of the drawing order.
    std::vector<UI3_Attached_Ref*> merged;
    for (int i = attached_refs_.count() - 1; i >= 0; --i) {
        UI3_Attached_Ref* p = attached_refs_.at(i);
        const std::uint32_t element =
            p->referent() == nullptr ? 0U : p->referent()->attached_element_id();
        const Qx3_Linkable* component = p->component();
        if (element == 0 || (presentation && component == nullptr)) {
            merged.push_back(p);
            continue;
        }
        const Key key = presentation ? Key{element, component->user_row(), component->user_column()}
                                     : Key{element, 0, 0};
        // The map holds the slot in merged, not the referent, so a replacement keeps the place of
        // the one before. Say A and B share a key and C has another, met in the order A, B, C: A
        // takes slot 0, B replaces it there and C gets slot 1, which the final reversal turns into
        // C, B.
        const auto [found, added] = kept.try_emplace(key, merged.size());
        if (added) {
            merged.push_back(p);
            continue;
        }
        UI3_Attached_Ref*& q = merged[found->second];
        // A selected referent is not replaced, so the selection stays visible in its stack. q
        // refers into merged, and nothing is appended while it is in use.
        if (!is_selected_element(q->element_id())) {
            q = p;
        }
    }
    std::reverse(merged.begin(), merged.end());
    return merged;
}

// --- queries -------------------------------------------------------------------------------

std::uint32_t Diagram3_Display::element_at_point(int x, int y) const {
    x += view_.left;
    y += view_.top;
    // Boxes win over links, links over referents and referents over attachments. A box without an
    // id ends the search among the boxes, and the links are then tried as if no box had been hit.
    for (const UI3_Box* box : boxes_) {
        if (box->hit_test(x, y)) {
            if (const std::uint32_t id = box->element_id(); id != 0) {
                return id;
            }
            break;
        }
    }
    std::uint32_t id = 0;
    // Links are drawn in list order, so the last one hit is the one on top where several cross.
    for (const UI3_Link* link : links_) {
        if (link->hit_test(x, y)) {
            id = link->element_id();
        }
    }
    if (id != 0) {
        return id;
    }
    for (const UI3_Attached_Ref* referent : attached_refs_) {
        if (referent->hit_test(x, y)) {
            return referent->element_id();
        }
    }
    for (const UI3_Attachment* attachment : attachments_) {
        if (attachment->hit_test(x, y)) {
            return attachment->element_id();
        }
    }
    return 0;
}

UI3_Drawable* Diagram3_Display::drawable_by_id(std::uint32_t id) const {
    // The index is made on the first query and kept until the next build. It holds plain pointers
    // into the lists, so whatever deletes drawables must reset it, as build_drawables does.
    if (!by_id_made_) {
        // Boxes first, then links, referents and attachments: the first one of an id stays.
        by_id_.clear();
        by_id_.reserve(static_cast<std::size_t>(boxes_.count()) +
                       static_cast<std::size_t>(links_.count()) +
                       static_cast<std::size_t>(attached_refs_.count()) +
                       static_cast<std::size_t>(attachments_.count()));
        for (UI3_Box* box : boxes_) {
            by_id_.emplace(box->element_id(), box);
        }
        for (UI3_Link* link : links_) {
            by_id_.emplace(link->element_id(), link);
        }
        for (UI3_Attached_Ref* referent : attached_refs_) {
            by_id_.emplace(referent->element_id(), referent);
        }
        for (UI3_Attachment* attachment : attachments_) {
            by_id_.emplace(attachment->element_id(), attachment);
        }
        by_id_made_ = true;
    }
    const auto found = by_id_.find(id);
    return found == by_id_.end() ? nullptr : found->second;
}

// An id without a drawable counts as not selected.
bool Diagram3_Display::is_selected_element(std::uint32_t id) const {
    const UI3_Drawable* drawable = drawable_by_id(id);
    return drawable != nullptr && drawable->selected != 0;
}

std::vector<UI3_Box*> Diagram3_Display::unplaced() const {
    return {unplaced_.rbegin(), unplaced_.rend()};
}

// --- building ------------------------------------------------------------------------------

void Diagram3_Display::build_drawables() {
    // The queue points at drawables about to go; a queue left from a build whose layout never
    // ran (presentation mode switched off in between) would point at deleted ones.
    unplaced_.clear();
    // The id index points at the same drawables, so it is emptied before they are deleted. The
    // lists follow in the order used by the destructor.
    by_id_made_ = false;
    by_id_.clear();
    attachments_.clear();
    links_.clear();
    attached_refs_.clear();
    lanes_.clear();
    boxes_.clear();

    // One box per routed element however many predecessors reach it; an element met again
    // (also through a loop) is linked to, not made again.
    std::unordered_map<std::uint32_t, UI3_Box*> by_serial;
    std::vector<UI3_Box*> stack;
    for (auto* node = router_.start_elements().head(); node != nullptr; node = node->next) {
        if (by_serial.count(node->item->serial()) != 0) {
            continue;
        }
        if (UI3_Box* box = make_box(*node->item)) {
            by_serial[node->item->serial()] = box;
            stack.push_back(box);
        }
    }
    // A stack of its own instead of recursion keeps long chains off the call stack. A box is
    // pushed only when it is made, so its successors are walked once and a loop ends. If A leads
    // to B and B back to A, A makes B and the link to it; B then finds A in by_serial and adds
    // only the link back.
    while (!stack.empty()) {
        UI3_Box* from = stack.back();
        stack.pop_back();
        const Qx3_Routed_Elmt* element = from->routed_elmt();
        if (element == nullptr) {
            continue;
        }
        for (auto* node = element->successors.head(); node != nullptr; node = node->next) {
            Qx3_Routed_Elmt& successor = *node->item;
            auto found = by_serial.find(successor.serial());
            UI3_Box* to = found == by_serial.end() ? nullptr : found->second;
            if (to == nullptr) {
                to = make_box(successor);
                if (to == nullptr) {
                    continue;
                }
                by_serial[successor.serial()] = to;
                stack.push_back(to);
            }
            make_link(*from, *to);
        }
    }
    if (options_.presentation_mode && options_.swim_lanes) {
        make_lanes();
    }
    // Reset once more after the lists are filled, since an index made while they were growing
    // would lack the later drawables.
    by_id_made_ = false;
}

void Diagram3_Display::make_link(UI3_Box& from, UI3_Box& to) {
    const Qx3_Routed_Elmt* a = from.routed_elmt();
    const Qx3_Routed_Elmt* b = to.routed_elmt();
    if (a == nullptr || b == nullptr) {
        return;
    }
    // A link is drawn only when the router has a routed link between the two elements and the link
    // router has a line for it. If either is absent, the referents attached to the link are not
    // made either.
    Qx3_Routed_Link* routed = a->link_to(*b);
    if (routed == nullptr) {
        return;
    }
    const Qx3_Channelled_Link* line = link_router_.find_channelled_link(*routed);
    if (line == nullptr) {
        return;
    }
    if (UI3_Link* link = links_.insert_head(std::make_unique<UI3_Link>(*line, from, to, *this))) {
        make_attached_refs(*link, *routed);
    }
}

void Diagram3_Display::make_lanes() {
    for (auto* node = router_.lanes().head(); node != nullptr; node = node->next) {
        // Inserting at the head reverses the order of the router, so its last lane is drawn first.
        lanes_.insert_head(std::make_unique<UI3_Swim_Lane>(*node->item, *this));
    }
}

// The kind of component decides the kind of box, and a component that is none of the three tested
// becomes a state. An element without a component is judged by the diagram or by its connections:
// outside an OSTN, one predecessor and two successors make a junction, one of each a UOB.
UI3_Box* Diagram3_Display::make_box(Qx3_Routed_Elmt& element) {
    Qx3_Linkable* component = element.component();
    std::unique_ptr<UI3_Box> made;
    if (component != nullptr) {
        if (is_element<Qx3_Uob_Use>(component)) {
            made = std::make_unique<UI3_Uob>(element, *this);
        } else if (is_element<Qx3_Junction>(component)) {
            made = std::make_unique<UI3_Junction>(element, *this);
        } else if (is_element<Qx3_Referent>(component)) {
            made = std::make_unique<UI3_Referent>(element, *this);
        } else {
            made = std::make_unique<UI3_State>(element, *this);
        }
    } else if (is_element<Qx3_OSTN>(router_.diagram())) {
        made = std::make_unique<UI3_State>(element, *this);
    } else if (element.successors.count() > 1 || element.predecessors.count() > 1) {
        made = std::make_unique<UI3_Junction>(element, *this);
    } else {
        made = std::make_unique<UI3_Uob>(element, *this);
    }
    UI3_Box* box = boxes_.insert_head(std::move(made));
    if (box == nullptr) {
        return nullptr;
    }
    // The referents take a reference to the box, so they are made only after the list has accepted
    // and owns it.
    make_attached_refs(*box, element);
    // A row or column of -1 means that the user has given the component no place; one of the two
    // is enough to queue the box. Elements without a component are not queued.
    if (options_.presentation_mode && component != nullptr &&
        (component->user_row() == -1 || component->user_column() == -1)) {
        unplaced_.push_back(box);
    }
    return box;
}

// Serves boxes and links alike, each as the target its referents hang on. The router's own list is
// only read, so its order comes out reversed in attached_refs_.
void Diagram3_Display::make_attached_refs(UI3_Named_Drawable& target,
                                          const Qx3_Routed_Attachable& routed) {
    for (auto* node = routed.referents.head(); node != nullptr; node = node->next) {
        Qx3_Routed_Ref& referent = *node->item;
        UI3_Attached_Ref* drawn =
            attached_refs_.insert_head(std::make_unique<UI3_Attached_Ref>(referent, target, *this));
        if (drawn == nullptr) {
            continue;
        }
        // Without a line from the link router the referent is still made and drawn, only with no
        // attachment; merged_with_attachments then pairs it with null.
        if (const Qx3_Channelled_Attachment* line =
                link_router_.find_channelled_attachment(referent)) {
            attachments_.insert_head(
                std::make_unique<UI3_Attachment>(*line, *drawn, target, *this));
        }
        if (!options_.presentation_mode) {
            continue;
        }
        const Qx3_Linkable* component = referent.component();
        // Two separate reasons queue a referent: the router gave it no cell, or its component has
        // no user placement. A referent without a component can be queued for the first reason
        // alone, for example with row 0 and column -1.
        const bool unrouted = referent.row == -1 || referent.column == -1;
        const bool unplaced =
            component != nullptr && (component->user_row() == -1 || component->user_column() == -1);
        if (unrouted || unplaced) {
            unplaced_.push_back(drawn);
        }
    }
}
