#pragma once

#include "platform/common/Text_Hash.h"
#include "platform/gdi/Gdi_Types.h"
#include "views/Drawable_List.h"
#include "views/UI_Bitmap_Set.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

enum class Qx3_Channel_Number : std::uint32_t;
class Qx3_Link_Router;
class Qx3_Project;
class Qx3_Routable;
class Qx3_Routed_Attachable;
class Qx3_Routed_Elmt;
class Qx3_Router;
class Qx_Op_Toolkit;
struct Qx3_Vs_Diagram;
class UI3_Attached_Ref;
class UI3_Attachment;
class UI3_Box;
class UI3_Link;
class UI3_Swim_Lane;
class UI3_Drawable;
class UI3_Named_Drawable;
class UI3_Diagram_Options;
struct Qx_Font_Info;

namespace gdi {
class Bitmap;
class Dc;
} // namespace gdi

// The drawing context of one laid-out diagram (a process flow or an OSTN). Whoever draws a
// diagram routes it with its router and link router, builds the drawables and calls
// draw_diagram; with the paint flag clear that only lays the diagram out. The display changes
// the model only in presentation mode, where elements without a user placement get one in a
// new bottom row.
//
// The grid: each column is two link-channel bands (1, 2), the box area, two bands (3, 4); each
// row a band (5), the box area, a band (6). Every band has two channels.
class Diagram3_Display {
public:
    // Router, link router and options stay the caller's and must outlive the display.
    Diagram3_Display(Qx3_Project& project, Qx3_Router& router, Qx3_Link_Router& link_router,
                     const UI3_Diagram_Options& options);
    // A display of the diagram shown routed with the same router and link router (a picture
    // of what another display draws), under options.
    Diagram3_Display(const Diagram3_Display& shown, const UI3_Diagram_Options& options);
    Diagram3_Display(const Diagram3_Display&) = delete;
    Diagram3_Display& operator=(const Diagram3_Display&) = delete;
    virtual ~Diagram3_Display();

    // Answers whether the context's state was restored.
    virtual bool draw_diagram(gdi::Dc& dc, bool paint, bool ostn);
    // Lays the diagram out on dc and writes it as an SVG file (ostn: boxes are ellipses). The
    // file is written beside path and put in its place only when complete; false when it could
    // not be written (path then keeps what it held) or names something other than a file.
    [[nodiscard]] bool write_svg(const std::string& path, gdi::Dc& dc, bool ostn);
    // The numbers of Visio shape records extract_visio_records makes, by the same rules.
    void count_shapes(int& uobs, int& states, int& junctions, int& referents, int& links,
                      int& lanes) const;
    // Lays the diagram out on dc and fills the drawing record's size and its six arrays.
    bool extract_visio_records(Qx3_Vs_Diagram& drawing, gdi::Dc& dc, bool ostn);
    // draw_diagram that writes the image map of the drawing (write_image_map) as it draws.
    bool draw_image_map(gdi::Dc& dc, const std::string& folder, std::uint32_t number, bool paint,
                        bool ostn);
    virtual void build_drawables();
    virtual void set_line_mode(bool transposed) { transposed_ = transposed; }
    virtual void draw_drawables(bool paint);
    virtual void prepare_layout();
    virtual void set_mapping();
    virtual void compute_spacing();
    virtual void read_text_metrics();
    virtual void compute_extent();
    virtual void apply_extent();
    // DrawText of the whole text with DT_NOCLIP added; with a font, that font selected for it.
    virtual void draw_text(std::string_view text, gdi::Rect& rect, unsigned format,
                           const gdi::Font* font);
    virtual void draw_rectangle(int left, int top, int right, int bottom);
    virtual void select_font();
    virtual int font_size() const;
    virtual int unscale_length(int n) const;
    virtual gdi::Point unscale_point(gdi::Point p) const;
    virtual gdi::Font create_font(int points) const;
    virtual gdi::Font create_font_from_info(const Qx_Font_Info& info) const;
    // DrawText with DT_CALCRECT: rect gets the text's extent.
    virtual void measure_text(std::string_view text, gdi::Rect& rect, unsigned format,
                              const gdi::Font* font);
    virtual void layout_grid();

    // --- offered to the drawables, windows and generators ---------------------------------
    gdi::Dc* dc() const { return dc_; }
    // The extent a box found for its name in the selected font (measure_name) in the drawing
    // under way, while the font and the mapping are the ones it was measured in: boxes of one
    // name are measured once. False when it is not known.
    bool known_name_extent(std::string_view name, int& width, int& height) const;
    void keep_name_extent(std::string_view name, int width, int height);
    // Selects the diagram font back into the context (after a drawable's own).
    void select_display_font();
    // The diagram font of the drawing under way is the one selected in the context.
    bool display_font_selected() const;
    const gdi::Font& display_font() const { return font_; }
    // Selects font into the context unless it is selected already (every selection is a call
    // of the context, and a record of a recording one).
    void ensure_font(const gdi::Font& font);
    void set_number_prefix(std::string_view text);
    const std::string& number_prefix() const { return number_prefix_; }
    void set_op_toolkit(Qx_Op_Toolkit* toolkit) { toolkit_ = toolkit; }

    int row_count() const;
    int column_count() const;
    int column_left(int c) const;
    int column_width(int c) const;
    int row_top(int r) const;
    int row_height(int r) const;
    // Where track n of a channel beside a column (row) runs; a channel that runs the other way
    // answers the track's offset alone.
    int channel_x(int column, Qx3_Channel_Number channel, int n) const;
    int channel_y(int row, Qx3_Channel_Number channel, int n) const;
    int diagram_width() const;
    int diagram_height() const;
    void standard_box_size(int& width, int& height);
    void limit_aspect(int& width, int& height) const;
    std::uint32_t element_at_point(int x, int y) const;
    UI3_Drawable* drawable_by_id(std::uint32_t id) const;
    bool is_selected_element(std::uint32_t id) const;
    void cell_at_point(int x, int y, int& row, int& column, bool extend) const;
    // The cached picture of a local file; a null bitmap when it cannot be had.
    gdi::Bitmap bitmap_for(const std::string& path);
    void draw_bitmap(const gdi::Bitmap& bitmap, const gdi::Rect& rect);
    // Logical pixels per inch of the screen, against which pictures keep their natural size.
    virtual int screen_dpi_x() const;
    virtual int screen_dpi_y() const;
    // One attached referent per element, in drawing order: walking from the tail, a referent
    // replaces the one kept for its element (in presentation mode: for its element and cell)
    // unless the kept one is selected.
    std::vector<UI3_Attached_Ref*> merged_referents() const;

    // The drawables waiting for a user placement (presentation mode), newest first, as the
    // next layout places them.
    std::vector<UI3_Box*> unplaced() const;

    Qx3_Project& project() const { return project_; }
    Qx3_Router& router() const { return router_; }
    Qx3_Link_Router& link_router() const { return link_router_; }
    const UI3_Diagram_Options& options() const { return options_; }
    std::uint32_t diagram_id() const;
    bool is_ostn() const { return is_ostn_; }
    bool transposed() const { return transposed_; }
    bool overflow() const { return overflow_; }
    const gdi::Rect& view() const { return view_; }

    const Drawable_List<UI3_Box>& boxes() const { return boxes_; }
    const Drawable_List<UI3_Attached_Ref>& attached_refs() const { return attached_refs_; }
    const Drawable_List<UI3_Link>& links() const { return links_; }
    const Drawable_List<UI3_Attachment>& attachments() const { return attachments_; }
    const Drawable_List<UI3_Swim_Lane>& lanes() const { return lanes_; }

    // The six pens; valid during a drawing.
    const gdi::Pen& pen_thick() const { return pens_[0]; }
    const gdi::Pen& pen_dotted() const { return pens_[1]; }
    const gdi::Pen& pen_erase() const { return pens_[2]; }
    const gdi::Pen& pen_blue() const { return pens_[3]; }
    const gdi::Pen& pen_blue_thick() const { return pens_[4]; }
    const gdi::Pen& pen_blue_dotted() const { return pens_[5]; }

    // Metrics of the last drawing, logical units of its context.
    int margin_x = 0;
    int margin_y = 0;
    int column_gap = 0;
    int row_gap = 0;
    int char_width = 0;
    int line_height = 0;
    int text_height = 0;
    int dpi_x = 0;
    int dpi_y = 0;
    int arrow_dx = 0;
    int arrow_dy = 0;
    int shadow_offset = 0;
    int box_width = 0;
    int box_height = 0;
    int max_bitmap_height = 0;
    int max_bitmap_width = 0;
    int channel_spacing = 0;

    static constexpr std::size_t number_prefix_limit = 49;
    // The largest coordinate; a layout past it is clamped here and warned about.
    static constexpr int coordinate_limit = 32767;

protected:
    UI3_Box* make_box(Qx3_Routed_Elmt& element);
    // The link from one box to another, when the routing has one.
    virtual void make_link(UI3_Box& from, UI3_Box& to);
    virtual void make_lanes();

public:
    // The line from an attached referent to its target: the first attachment whose referent
    // shows the same element; null when none.
    UI3_Attachment* attachment_of(const UI3_Attached_Ref& referent) const;
    // The merged referents in drawing order, each with its attachment (or null).
    std::vector<std::pair<UI3_Attached_Ref*, UI3_Attachment*>> merged_with_attachments() const;
    // The last lane hit at a point in client coordinates; null when none.
    UI3_Swim_Lane* lane_at_point(int x, int y) const;
    // Draws as draw_drawables does and writes the image map of the drawing: folder, then
    // "/images/dgm", the number and ".txt". A file that cannot be made is skipped silently.
    // While a keeper is set, the map's text goes there instead and no file is written.
    virtual void write_image_map(const std::string& folder, std::uint32_t number, bool paint);
    // Sets the keeper of the maps written from now on; null: they are written as files again.
    // Whoever adds to a map before it reaches its file writes it whole, once.
    void keep_image_map(std::string* keeper) { image_map_keeper_ = keeper; }

protected:
    // Both drawing orders of attached referents: every one from the tail (an OSTN without
    // stacking and outside presentation mode), else the merged list with its attachments.
    bool draws_every_referent() const;
    // Every drawable a drawing shows, in the order draw_drawables draws them.
    void for_each_in_drawing_order(const std::function<void(UI3_Drawable&)>& visit) const;
    void make_attached_refs(UI3_Named_Drawable& target, const Qx3_Routed_Attachable& routed);
    void place_unplaced();
    void size_grid();
    void position_grid();
    // A coordinate past the representable range becomes coordinate_limit and sets overflow.
    int clamp(std::int64_t value) const;
    // The frame of a drawing: state saved, layout prepared, `draw` run, font, pens and pictures
    // let go, state restored.
    template <class Draw> bool drawing(gdi::Dc& dc, bool ostn, Draw draw);
    // The two halves of drawing, for subclasses that do more between layout and drawing:
    // begin_drawing saves the state and prepares the layout; end_drawing lets font, pens and
    // pictures go and answers whether the state was restored.
    void begin_drawing(gdi::Dc& dc, bool ostn);
    bool end_drawing();
    Qx_Op_Toolkit* op_toolkit() const { return toolkit_; }
    void warn_overflow();
    // Makes font the display font and selects it into the context (pictures try several).
    void use_display_font(const gdi::Font& font);
    // Selects the stock font into the context; the display has no font until the next one.
    void release_display_font();
    // The six pens of a drawing.
    void create_pens();
    // Makes dc the context of the drawing that starts.
    void start_drawing_on(gdi::Dc& dc);

    gdi::Rect view_;
    Drawable_List<UI3_Box> boxes_;
    Drawable_List<UI3_Attached_Ref> attached_refs_;
    Drawable_List<UI3_Link> links_;
    Drawable_List<UI3_Attachment> attachments_;
    Drawable_List<UI3_Swim_Lane> lanes_;

private:
    Qx3_Project& project_;
    Qx3_Router& router_;
    Qx3_Link_Router& link_router_;
    const UI3_Diagram_Options& options_;
    Qx_Op_Toolkit* toolkit_ = nullptr;
    gdi::Dc* dc_ = nullptr;
    // Changes with every drawing (never 0).
    std::uint32_t drawing_serial_ = 0;
    bool is_ostn_ = false;
    mutable bool overflow_ = false;
    bool overflow_warned_ = false;
    bool transposed_ = false;
    std::string* image_map_keeper_ = nullptr;
    bool has_font_ = false;
    gdi::Font font_;
    std::array<gdi::Pen, 6> pens_{};
    std::string number_prefix_;

    std::vector<int> row_heights_;
    std::vector<int> column_widths_;
    std::vector<int> row_tops_;
    std::vector<int> column_lefts_;
    std::array<std::vector<int>, 4> column_bands_;
    std::array<std::vector<int>, 2> row_bands_;
    // Oldest first; drained newest first.
    std::vector<UI3_Box*> unplaced_;
    UI_Bitmap_Set bitmaps_;

    // The names measured in one drawing, font and mapping.
    struct Name_Extents {
        std::uint32_t drawing = 0;
        gdi::Log_Font font;
        int map_mode = 0;
        gdi::Size window_ext;
        gdi::Size viewport_ext;
        int char_width = 0;
        Text_Map<std::pair<int, int>> extents;
    };
    // The kept extents were measured in the context's present font and mapping in this drawing.
    bool name_extents_hold() const;
    Name_Extents name_extents_;

    // The first drawable of each id in the order drawable_by_id searches, made at its first
    // use after a build (the lists change only while drawables are built).
    mutable std::unordered_map<std::uint32_t, UI3_Drawable*> by_id_;
    mutable bool by_id_made_ = false;
};
