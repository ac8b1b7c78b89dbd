#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <memory>

namespace gdi {
class Bitmap;
class Dc;
} // namespace gdi
class Qx_Indented_Node;
class Qx_Indented_Node_List;
class UI_Node_Drawer;
class UI_Nodelist_Options;

// What the drawers measure with, in device units of the context being painted. Recomputed at
// every paint (compute_metrics), so it always matches the options, fonts and device.
struct Node_Metrics {
    int margin_x = 0;
    int margin_y = 0;
    int row_height = 0;     // R
    int text_height = 0;    // T: the bold font's height
    int ave_char_width = 0; // A: the bold font's average width
    int text_width = 0;     // TW: the options' characters per node times A
    int icon_width = 16;
    int icon_height = 16;
    int icon_column = 0;   // IC
    int marker_column = 0; // W: 0 while expand markers are off
    int indent_step = 0;   // I
    int marker_size = 0;   // M
    int half_marker = 0;
    int dpi_x = 0;
    int dpi_y = 0;
};

// The drawing of a node list (an outline) on a device context in the layout of its drawer.
// A display owns its drawer (which owns its pictures), never the list. It holds the context
// only while painting; fonts and brush are made anew at each paint from the options, which
// are read then and never kept past the display's life.
//
// Coordinates are device units under MM_TEXT; `view` is the rectangle of list coordinates on
// view. Halves, quarters and eighths are arithmetic right shifts.
class Node_List_Display {
public:
    static constexpr unsigned flag_icons = 0x1;
    static constexpr unsigned flag_markers = 0x2;
    static constexpr unsigned flag_highlight = 0x4;
    static constexpr unsigned all_flags = 0xFFFF;
    static constexpr int default_icon_size = 16;
    // At this size and below no icons are drawn, on screen or on paper.
    static constexpr int smallest_icon_font = 7;

    Node_List_Display(Qx_Indented_Node_List& list, std::unique_ptr<UI_Node_Drawer> drawer,
                      const UI_Nodelist_Options& options);
    Node_List_Display(const Node_List_Display&) = delete;
    Node_List_Display& operator=(const Node_List_Display&) = delete;
    virtual ~Node_List_Display();

    virtual void draw_bitmap(const gdi::Bitmap& bitmap, gdi::Point point) = 0;
    virtual void draw_nodes();
    virtual void prepare();
    virtual void set_mapping();
    virtual void compute_metrics();
    virtual void create_fonts();
    virtual void create_brushes();
    virtual void set_flags();

    // Prepares the context, lays the list out when asked and draws it; the context's state is
    // saved around it and the context forgotten afterwards.
    void paint(gdi::Dc& dc, bool with_layout);
    // One node alone, with the positions of the last layout.
    void paint_node(gdi::Dc& dc, Qx_Indented_Node& node);
    // The visible node whose box holds the window point strictly (edges excluded).
    Qx_Indented_Node* node_at(int x, int y) const;
    bool hit_marker(Qx_Indented_Node& node, int x) const;
    // The far corner of the laid-out list: the largest x + subtree width and y + subtree
    // height over the roots, from the last layout.
    gdi::Size list_extent() const;

    // --- for the drawers and the windows
    gdi::Dc* dc() const { return dc_; }
    Qx_Indented_Node_List& list() const { return list_; }
    UI_Node_Drawer& drawer() const { return *drawer_; }
    const UI_Nodelist_Options& options() const { return options_; }
    Node_Metrics& metrics() { return metrics_; }
    const Node_Metrics& metrics() const { return metrics_; }
    gdi::Rect& view() { return view_; }
    const gdi::Rect& view() const { return view_; }
    unsigned flags() const { return flags_; }
    bool icons_on() const { return (flags_ & flag_icons) != 0; }
    bool markers_on() const { return (flags_ & flag_markers) != 0; }
    const gdi::Font& normal_font() const { return normal_font_; }
    const gdi::Font& bold_font() const { return bold_font_; }
    const gdi::Brush& highlight_brush() const { return highlight_brush_; }
    const gdi::Pen& dotted_pen() const { return dotted_pen_; }
    // Whether a box meets the view (strictly, on all four sides).
    bool box_on_view(const gdi::Rect& box) const;

protected:
    void set_flag_bits(unsigned flags) { flags_ = flags; }
    void set_dc(gdi::Dc* dc) { dc_ = dc; }

private:
    Qx_Indented_Node_List& list_;
    std::unique_ptr<UI_Node_Drawer> drawer_;
    const UI_Nodelist_Options& options_;
    Node_Metrics metrics_;
    gdi::Rect view_;
    unsigned flags_ = all_flags;
    gdi::Dc* dc_ = nullptr;
    gdi::Font normal_font_;
    gdi::Font bold_font_;
    gdi::Brush highlight_brush_;
    gdi::Pen dotted_pen_;
};
