#pragma once

#include "platform/gdi/Gdi_Types.h"

#include <memory>

namespace gdi {
class Bitmap;
class Dc;
} // namespace gdi
class Node_List_Display;
class Qx_Indented_Node;
class Qx_Indented_Node_List;
struct Node_Metrics;

// Chooses the small picture beside a node; the base chooses none. The pictures stay the
// bitmaps object's; null means no picture.
class UI_Node_Bitmaps {
public:
    UI_Node_Bitmaps() = default;
    UI_Node_Bitmaps(const UI_Node_Bitmaps&) = delete;
    UI_Node_Bitmaps& operator=(const UI_Node_Bitmaps&) = delete;
    virtual ~UI_Node_Bitmaps() = default;

    virtual const gdi::Bitmap* bitmap_for(Qx_Indented_Node& node);
};

// One layout of a node list: where every visible node goes (written into the node's
// geometry) and how a node is painted. Only visible nodes are visited: the descendants of a
// collapsed node are neither placed, drawn nor hit. The drawer owns its bitmaps object; the
// display it works for is given by the display's constructor (attach).
class UI_Node_Drawer {
public:
    explicit UI_Node_Drawer(std::unique_ptr<UI_Node_Bitmaps> bitmaps);
    UI_Node_Drawer(const UI_Node_Drawer&) = delete;
    UI_Node_Drawer& operator=(const UI_Node_Drawer&) = delete;
    virtual ~UI_Node_Drawer();

    virtual bool marker_hit(Qx_Indented_Node& node, int x) const = 0;
    virtual void draw_focus(Qx_Indented_Node& node, bool on) = 0;
    // The scroll position (in units) that brings the node into view; current when it is on
    // view already, 0 for a unit of 0.
    virtual int scroll_column_for(const Qx_Indented_Node& node, int unit, int current) const = 0;
    virtual int scroll_row_for(const Qx_Indented_Node& node, int unit, int current) const = 0;
    virtual void add_child_extent(Qx_Indented_Node& node, const Qx_Indented_Node& child) const;
    virtual void add_own_extent(Qx_Indented_Node& node) const = 0;
    virtual void place(Qx_Indented_Node& node, gdi::Point position) const = 0;
    virtual void next_position(const Qx_Indented_Node& node, gdi::Point& position) const;
    virtual void first_child_position(const Qx_Indented_Node& node, gdi::Point& position) const = 0;
    virtual void fill_background(Qx_Indented_Node& node, bool highlighted) = 0;
    virtual void draw_text(Qx_Indented_Node& node, bool highlighted) = 0;
    virtual void draw_marker(Qx_Indented_Node& node) = 0;
    virtual gdi::Point icon_position(const Qx_Indented_Node& node) const = 0;
    virtual void draw_frame(Qx_Indented_Node& /*node*/) {}
    virtual void draw_connectors(Qx_Indented_Node& node);

    void attach(Node_List_Display& display, Qx_Indented_Node_List& list);
    // Measures and places every visible node from the display's margins.
    void layout();
    void draw_all();
    void draw_node(Qx_Indented_Node& node);

protected:
    Node_List_Display& display() const { return *display_; }
    const Node_Metrics& metrics() const;
    gdi::Dc& dc() const;
    int view_width() const;
    // The rectangle the text goes in; the drawers' fill and focus use it too.
    virtual gdi::Rect text_rect(Qx_Indented_Node& node) const = 0;
    void draw_text_in(Qx_Indented_Node& node, const gdi::Rect& rect, bool highlighted);
    // Each triangle filled grey and outlined in the current pen; the white brush afterwards.
    void draw_triangle(const gdi::Point& a, const gdi::Point& b, const gdi::Point& c);

private:
    void measure(Qx_Indented_Node& node);
    void place_subtree(Qx_Indented_Node& node, gdi::Point position);

    std::unique_ptr<UI_Node_Bitmaps> bitmaps_;
    Node_List_Display* display_ = nullptr;
    Qx_Indented_Node_List* list_ = nullptr;
};

// The indented list: every box starts at the left margin and spans the view; icon and text
// move right by one indent step per level; markers stand in one column at the margin.
class UI_Indented_Node_Drawer : public UI_Node_Drawer {
public:
    using UI_Node_Drawer::UI_Node_Drawer;

    bool marker_hit(Qx_Indented_Node& node, int x) const override;
    void draw_focus(Qx_Indented_Node& node, bool on) override;
    int scroll_column_for(const Qx_Indented_Node& node, int unit, int current) const override;
    int scroll_row_for(const Qx_Indented_Node& node, int unit, int current) const override;
    void add_own_extent(Qx_Indented_Node& node) const override;
    void place(Qx_Indented_Node& node, gdi::Point position) const override;
    void first_child_position(const Qx_Indented_Node& node, gdi::Point& position) const override;
    void fill_background(Qx_Indented_Node& node, bool highlighted) override;
    void draw_text(Qx_Indented_Node& node, bool highlighted) override;
    void draw_marker(Qx_Indented_Node& node) override;
    gdi::Point icon_position(const Qx_Indented_Node& node) const override;
    void draw_connectors(Qx_Indented_Node& node) override;

protected:
    gdi::Rect text_rect(Qx_Indented_Node& node) const override;
};

// The horizontal tree: children to the right of their parent, each box framed and centred
// vertically on its subtree, the marker column at the box's right end.
class UI_Node_Tree_Drawer : public UI_Node_Drawer {
public:
    using UI_Node_Drawer::UI_Node_Drawer;

    bool marker_hit(Qx_Indented_Node& node, int x) const override;
    void draw_focus(Qx_Indented_Node& node, bool on) override;
    int scroll_column_for(const Qx_Indented_Node& node, int unit, int current) const override;
    int scroll_row_for(const Qx_Indented_Node& node, int unit, int current) const override;
    void add_own_extent(Qx_Indented_Node& node) const override;
    void place(Qx_Indented_Node& node, gdi::Point position) const override;
    void first_child_position(const Qx_Indented_Node& node, gdi::Point& position) const override;
    void fill_background(Qx_Indented_Node& node, bool highlighted) override;
    void draw_text(Qx_Indented_Node& node, bool highlighted) override;
    void draw_marker(Qx_Indented_Node& node) override;
    gdi::Point icon_position(const Qx_Indented_Node& node) const override;
    void draw_frame(Qx_Indented_Node& node) override;

protected:
    gdi::Rect text_rect(Qx_Indented_Node& node) const override;
};

// The vertical tree: children below their parent, each box centred horizontally on its
// subtree.
class UI_Vert_Node_Tree_Drawer : public UI_Node_Tree_Drawer {
public:
    using UI_Node_Tree_Drawer::UI_Node_Tree_Drawer;

    void add_child_extent(Qx_Indented_Node& node, const Qx_Indented_Node& child) const override;
    void add_own_extent(Qx_Indented_Node& node) const override;
    void place(Qx_Indented_Node& node, gdi::Point position) const override;
    void next_position(const Qx_Indented_Node& node, gdi::Point& position) const override;
    void first_child_position(const Qx_Indented_Node& node, gdi::Point& position) const override;
    void draw_marker(Qx_Indented_Node& node) override;
};
