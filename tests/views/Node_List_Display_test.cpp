/*
 * Checks how an outline of nodes is laid out, hit-tested and painted as an indented list, a
 * horizontal tree and a vertical tree. A test builds a small outline, picks a drawer for the
 * layout, wraps both in a display whose view the test fixes, and paints it to a recording context.
 * Painting computes the metrics and stores each laid-out box in the node itself, so results are
 * read from the nodes, the display or the recorded calls after a paint.
 */
#include "views/Node_List_Display.h"

#include "model/Qx_Indented_Node.h"
#include "options/UI3_Nodelist_Options.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Record_Dc.h"
#include "views/UI_Node_Drawer.h"

#include <gtest/gtest.h>

#include <QImage>

#include <memory>
#include <string>
#include <vector>

// Geometry on the recording context at 96 dpi with a 10-point font: the bold font is 16 high
// and 6 wide on average, so T = 16, A = 6, R = 18; margins 12; M = 12; W = 24; IC = I = 28
// with icons (dpi/8 + 16), 24 without; TW = 20 characters = 120. The expected numbers below
// were worked out by hand from those.
namespace {

class Outline : public Qx_Indented_Node_List {
public:
    void add_missing_roots() override {}
    Qx_Indented_Node& root(const std::string& text) {
        auto* node = new Qx_Indented_Node(nullptr);
        node->set_text(text);
        roots().append(node);
        return *node;
    }
    // Appends: the insert position is the current child count, so children stand in the order of
    // the calls. The reference is taken before the move, as the pointer is null afterwards.
    static Qx_Indented_Node& child(Qx_Indented_Node& parent, const std::string& text) {
        auto node = std::make_unique<Qx_Indented_Node>(&parent);
        node->set_text(text);
        Qx_Indented_Node& made = *node;
        parent.insert_child(std::move(node), parent.children().count());
        return made;
    }
};

// Every node gets a picture.
class Every_Node_Bitmaps : public UI_Node_Bitmaps {
public:
    const gdi::Bitmap* bitmap_for(Qx_Indented_Node& /*node*/) override { return &picture_; }

private:
    gdi::Bitmap picture_{QImage(16, 16, QImage::Format_RGB32)};
};

// A display whose view the test sets; pictures are stretched to the icon size.
class Test_Display : public Node_List_Display {
public:
    Test_Display(Qx_Indented_Node_List& list, std::unique_ptr<UI_Node_Drawer> drawer,
                 const UI_Nodelist_Options& options, gdi::Rect view)
        : Node_List_Display(list, std::move(drawer), options), wanted_view_(view) {}
    // The base class runs first and the wanted view is stored after it, so the test's view holds
    // whatever the base put there.
    void compute_metrics() override {
        Node_List_Display::compute_metrics();
        view() = wanted_view_;
    }
    void draw_bitmap(const gdi::Bitmap& bitmap, gdi::Point p) override {
        dc()->stretch_bitmap(bitmap, {p.x, p.y, p.x + 16, p.y + 16});
    }

private:
    gdi::Rect wanted_view_;
};

enum class Layout { list, horizontal, vertical };

std::unique_ptr<UI_Node_Drawer> make_drawer(Layout layout, bool pictures = false) {
    std::unique_ptr<UI_Node_Bitmaps> bitmaps;
    if (pictures) {
        bitmaps = std::make_unique<Every_Node_Bitmaps>();
    }
    switch (layout) {
    case Layout::horizontal:
        return std::make_unique<UI_Node_Tree_Drawer>(std::move(bitmaps));
    case Layout::vertical:
        return std::make_unique<UI_Vert_Node_Tree_Drawer>(std::move(bitmaps));
    case Layout::list:
        break;
    }
    return std::make_unique<UI_Indented_Node_Drawer>(std::move(bitmaps));
}

// Root A expanded with children a1 and a2; root B collapsed with one child b1.
struct Small_List {
    Outline list;
    Qx_Indented_Node* a;
    Qx_Indented_Node* a1;
    Qx_Indented_Node* a2;
    Qx_Indented_Node* b;
    Small_List() {
        a = &list.root("A");
        a1 = &Outline::child(*a, "a1");
        a2 = &Outline::child(*a, "a2");
        b = &list.root("B");
        // No pointer to b1 is kept, as it is hidden under B. It exists so that the collapsed B has
        // a child and thus a marker.
        Outline::child(*b, "b1");
        list.expand(*a);
    }
};

Qx_Rect box(const Qx_Indented_Node& node) {
    return node.geometry().node_rect;
}

std::vector<int> rect_of(const Qx_Rect& r) {
    return {r.left, r.top, r.right, r.bottom};
}

// Keeps three-point polygons, the marker triangles, each flattened to x, y pairs in drawing order,
// so one comparison covers corners and sequence.
std::vector<std::vector<int>> polygons(const gdi::Metafile& meta) {
    std::vector<std::vector<int>> out;
    for (const gdi::Dc_Record& rec : meta.records()) {
        if (rec.op == gdi::Dc_Op::polygon && rec.points.size() == 3) {
            std::vector<int> flat;
            for (const gdi::Point& p : rec.points) {
                flat.push_back(p.x);
                flat.push_back(p.y);
            }
            out.push_back(flat);
        }
    }
    return out;
}

std::vector<std::string> texts(const gdi::Metafile& meta) {
    std::vector<std::string> out;
    for (const gdi::Dc_Record& rec : meta.records()) {
        if (rec.op == gdi::Dc_Op::ext_text_out) {
            out.push_back(rec.text);
        }
    }
    return out;
}

int count_ops(const gdi::Metafile& meta, gdi::Dc_Op op) {
    int n = 0;
    for (const gdi::Dc_Record& rec : meta.records()) {
        n += rec.op == op ? 1 : 0;
    }
    return n;
}

constexpr gdi::Rect kView{0, 0, 400, 300};

// The drawer has no pictures here and the icon column is still 96 / 8 + 16 = 28: its width does
// not depend on a bitmap being supplied.
TEST(Node_List_Display, metrics_follow_font_icons_and_markers) {
    Small_List s;
    UI3_Nodelist_Options options;
    Test_Display display(s.list, make_drawer(Layout::list), options, kView);
    gdi::Record_Dc dc;
    display.paint(dc, true);
    const Node_Metrics& m = display.metrics();
    EXPECT_EQ(m.text_height, 16);
    EXPECT_EQ(m.ave_char_width, 6);
    EXPECT_EQ(m.row_height, 18);
    EXPECT_EQ(m.margin_x, 12);
    EXPECT_EQ(m.marker_size, 12);
    EXPECT_EQ(m.marker_column, 24);
    EXPECT_EQ(m.icon_column, 28);
    EXPECT_EQ(m.indent_step, 28);
    EXPECT_EQ(m.text_width, 120);
    EXPECT_EQ(display.dc(), nullptr) << "the context is forgotten after painting";
}

// In the list, rows are 18 high and 22 apart, so tops run 12, 34, 56, 78. A child's box keeps its
// left edge at 12, where the marker column lies, and reaches one indent of 28 further right, 412
// to 440. The in anchor lies past the marker column, at 12 + 24 = 36, and at 64 for a child.
TEST(Node_List_Display, boxes_and_anchors_per_layout) {
    struct Row {
        const char* name;
        Layout layout;
        std::vector<int> a_box, a_in, a_out, a1_box, a1_in, a2_box, b_box;
    };
    // Tree boxes are 24 + 28 + 120 = 172 wide. In the horizontal tree a childless or collapsed
    // node takes a slot 22 high, its box 2 below the slot's top: slots at 12, 34 and 56 give tops
    // 14, 36 and 58. A is centred on its children's slots, at (12 + 56) / 2 = 34. The vertical
    // tree does the same sideways with slots 178 wide: lefts 15, 193 and 371, and A centred at x =
    // 190.
    const Row rows[] = {
        {"indented list",
         Layout::list,
         {12, 12, 412, 30},
         {36, 21},
         {44, 30},
         {12, 34, 440, 52},
         {64, 43},
         {12, 56, 440, 74},
         {12, 78, 412, 96}},
        {"horizontal tree",
         Layout::horizontal,
         {12, 25, 184, 43},
         {12, 34},
         {184, 34},
         {232, 14, 404, 32},
         {232, 23},
         {232, 36, 404, 54},
         {12, 58, 184, 76}},
        {"vertical tree",
         Layout::vertical,
         {104, 12, 276, 30},
         {190, 12},
         {190, 30},
         {15, 66, 187, 84},
         {101, 66},
         {193, 66, 365, 84},
         {371, 12, 543, 30}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Small_List s;
        UI3_Nodelist_Options options;
        Test_Display display(s.list, make_drawer(row.layout), options, kView);
        gdi::Record_Dc dc;
        display.paint(dc, true);
        // In the trees the in anchor is the middle of the edge facing the parent and the out
        // anchor the middle of the opposite edge. In the list the out anchor lies on the bottom
        // edge, 8 right of the in anchor.
        const Qx_Node_Geometry& ga = s.a->geometry();
        EXPECT_EQ(rect_of(box(*s.a)), row.a_box);
        EXPECT_EQ((std::vector<int>{ga.in_x, ga.in_y}), row.a_in);
        EXPECT_EQ((std::vector<int>{ga.out_x, ga.out_y}), row.a_out);
        EXPECT_EQ(rect_of(box(*s.a1)), row.a1_box);
        EXPECT_EQ((std::vector<int>{s.a1->geometry().in_x, s.a1->geometry().in_y}), row.a1_in);
        EXPECT_EQ(rect_of(box(*s.a2)), row.a2_box);
        EXPECT_EQ(rect_of(box(*s.b)), row.b_box);
    }
}

TEST(Node_List_Display, marker_triangles_per_layout_and_state) {
    // A is expanded, B collapsed with a child; a1 and a2 have no children and get none.
    struct Row {
        const char* name;
        Layout layout;
        std::vector<std::vector<int>> triangles;
    };
    // A triangle is 12 long on a base of 6. The list puts it at the box's left edge; B's is
    // centred on the row's middle, 87, and so spans 84 to 90. The trees centre it in the last 24
    // units of the box: A's horizontal box ends at 184, so the column's middle is 172 and the
    // triangle runs from 166 to 178.
    const Row rows[] = {
        {"indented list: down, right",
         Layout::list,
         {{12, 12, 18, 12, 15, 24}, {12, 84, 24, 87, 12, 90}}},
        {"horizontal tree: right, left",
         Layout::horizontal,
         {{166, 31, 166, 37, 178, 34}, {178, 64, 178, 70, 166, 67}}},
        {"vertical tree: down, up",
         Layout::vertical,
         {{261, 15, 264, 27, 267, 15}, {528, 27, 531, 15, 534, 27}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Small_List s;
        UI3_Nodelist_Options options;
        Test_Display display(s.list, make_drawer(row.layout), options, {0, 0, 1000, 1000});
        gdi::Record_Dc dc;
        display.paint(dc, true);
        EXPECT_EQ(polygons(dc.metafile()), row.triangles);
    }
}

TEST(Node_List_Display, icons_on_at_eight_points_off_at_seven) {
    struct Row {
        int points;
        bool icons;
        int icon_column;
    };
    // The font size alone makes the difference here, as the other options keep their defaults. At
    // 7 points the icon column falls back to 24, the width of the marker column.
    for (const Row& row : {Row{8, true, 28}, Row{7, false, 24}}) {
        SCOPED_TRACE(row.points);
        Small_List s;
        UI3_Nodelist_Options options;
        options.font_size = row.points;
        Test_Display display(s.list, make_drawer(Layout::list, true), options, kView);
        gdi::Record_Dc dc;
        display.paint(dc, true);
        EXPECT_EQ(display.icons_on(), row.icons);
        EXPECT_EQ(display.metrics().icon_column, row.icon_column);
        // Four nodes are laid out, A, a1, a2 and B, and each gets one picture; b1 is hidden under
        // the collapsed B.
        EXPECT_EQ(count_ops(dc.metafile(), gdi::Dc_Op::stretch_bitmap), row.icons ? 4 : 0);
    }
}

TEST(Node_List_Display, text_starts_half_an_icon_column_left_without_icons) {
    // The nodes are plain (no component), so their text always moves IC/2 left.
    for (const bool icons : {true, false}) {
        SCOPED_TRACE(icons);
        Small_List s;
        UI3_Nodelist_Options options;
        options.display_icons = icons;
        Test_Display display(s.list, make_drawer(Layout::list), options, kView);
        gdi::Record_Dc dc;
        display.paint(dc, true);
        const int ic = icons ? 28 : 24;
        for (const gdi::Dc_Record& rec : dc.metafile().records()) {
            if (rec.op == gdi::Dc_Op::ext_text_out && rec.text == "A") {
                EXPECT_EQ(rec.v[0], 12 + 24 + ic - ic / 2);
            }
        }
    }
}

TEST(Node_List_Display, hits_exclude_box_edges_and_include_marker_columns) {
    Small_List s;
    UI3_Nodelist_Options options;
    {
        Test_Display display(s.list, make_drawer(Layout::list), options, kView);
        gdi::Record_Dc dc;
        display.paint(dc, true);
        // A's box spans 12 to 412 by 12 to 30 and a1's begins at y = 34, so y = 31 lies between
        // the rows.
        EXPECT_EQ(display.node_at(12, 20), nullptr) << "left edge";
        EXPECT_EQ(display.node_at(13, 20), s.a);
        EXPECT_EQ(display.node_at(100, 30), nullptr) << "bottom edge";
        EXPECT_EQ(display.node_at(100, 31), nullptr) << "gap between rows";
        EXPECT_EQ(display.node_at(100, 35), s.a1);
        // In the list any row's marker column counts, edges included.
        for (const auto& [x, hit] : {std::pair{11, false}, std::pair{12, true}, std::pair{36, true},
                                     std::pair{37, false}}) {
            EXPECT_EQ(display.hit_marker(*s.a1, x), hit) << x;
        }
    }
    {
        // Painting the same nodes with another drawer overwrites the boxes stored in them, so the
        // list's answers had to be read before this. The marker column is now the last 24 units of
        // A's box, 160 to 184.
        Test_Display display(s.list, make_drawer(Layout::horizontal), options, kView);
        gdi::Record_Dc dc;
        display.paint(dc, true);
        for (const auto& [x, hit] : {std::pair{159, false}, std::pair{160, true},
                                     std::pair{184, true}, std::pair{185, false}}) {
            EXPECT_EQ(display.hit_marker(*s.a, x), hit) << x;
        }
        // x = 400 lies within the last 24 units of a1's box, 380 to 404, so it is the lack of
        // children that gives false; the list above accepts the same node.
        EXPECT_FALSE(display.hit_marker(*s.a1, 400)) << "no children, no marker";
    }
}

TEST(Node_List_Display, only_boxes_on_view_are_painted) {
    Outline list;
    Qx_Indented_Node& root = list.root("root");
    for (int i = 0; i < 100; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "n%03d", i);
        Outline::child(root, name);
    }
    list.expand(root);
    UI3_Nodelist_Options options;
    // Child i stands at 34 + 22 i down to 18 below that; the view's rows 1000 to 1300 meet
    // children 44 to 57 only (strictly).
    Test_Display display(list, make_drawer(Layout::list), options, {0, 1000, 400, 1300});
    gdi::Record_Dc dc;
    display.paint(dc, true);
    std::vector<std::string> expected;
    // Child 43 ends at 998 and child 58 begins at 1310, both outside. Child 44 spans 1002 to 1020,
    // and child 57 spans 1288 to 1306, cut by the view's lower edge but still painted.
    for (int i = 44; i <= 57; ++i) {
        char name[8];
        std::snprintf(name, sizeof name, "n%03d", i);
        expected.emplace_back(name);
    }
    EXPECT_EQ(texts(dc.metafile()), expected);
    // The extent counts all 101 rows, the root and its 100 children, at 22 each: 12 + 2222 = 2234,
    // though just 14 of them were painted.
    EXPECT_EQ(display.list_extent(), (gdi::Size{12 + 400, 12 + 22 * 101}));
}

TEST(Node_List_Display, selection_is_highlighted_and_one_node_paints_alone) {
    Small_List s;
    UI3_Nodelist_Options options;
    Test_Display display(s.list, make_drawer(Layout::list), options, kView);
    gdi::Record_Dc layout_dc;
    // This paint lays the list out and gives a1 its box; the selection then changes without
    // another layout. The second context keeps these records apart, so its texts show that a
    // single node was drawn.
    display.paint(layout_dc, true);
    s.a1->set_selected(true);
    gdi::Record_Dc dc;
    display.paint_node(dc, *s.a1);
    EXPECT_EQ(texts(dc.metafile()), std::vector<std::string>{"a1"});
    bool highlighted = false;
    for (const gdi::Dc_Record& rec : dc.metafile().records()) {
        if (rec.op == gdi::Dc_Op::fill_rect &&
            rec.brush.color == gdi::get_sys_color(gdi::COLOR_HIGHLIGHT)) {
            highlighted = true;
        }
    }
    EXPECT_TRUE(highlighted);
}

} // namespace
