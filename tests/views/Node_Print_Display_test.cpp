/*
 * Prints small node lists through the display and checks what reached the printer. The tests build
 * an outline, open a print job with a formatter, print, and then read back the recorded drawing
 * operations, or the written file in the PDF case. Measurements are taken from the display while
 * the formatter still exists; the recorded pages are examined after the job has ended.
 */
#include "views/Node_Print_Display.h"

#include "model/Qx_Indented_Node.h"
#include "options/UI3_User_Options.h"
#include "platform/gdi/Bitmap.h"
#include "platform/gdi/Print_Job.h"
#include "reports/UI_Print_Formatter.h"
#include "views/UI_Node_Drawer.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>

#include <memory>
#include <string>
#include <vector>

// The recording printer is a letter page at 600 dpi (5100 x 6600); the 10-point font is 103
// high there, so rows are 105 high and 130 apart in the list.
namespace {

constexpr int kPageWidth = 5100;
constexpr int kPageHeight = 6600;

class Outline : public Qx_Indented_Node_List {
public:
    // Does nothing, so the list holds just the roots a test adds and an empty list stays empty.
    void add_missing_roots() override {}
    Qx_Indented_Node& root(const std::string& text) {
        auto* node = new Qx_Indented_Node(nullptr);
        node->set_text(text);
        roots().append(node);
        return *node;
    }
    // Appends the child after its existing siblings. The reference is taken before the move,
    // because the unique_ptr is null once the parent has the node.
    static Qx_Indented_Node& child(Qx_Indented_Node& parent, const std::string& text) {
        auto node = std::make_unique<Qx_Indented_Node>(&parent);
        node->set_text(text);
        Qx_Indented_Node& made = *node;
        parent.insert_child(std::move(node), parent.children().count());
        return made;
    }
};

// Returns the same 16 x 16 picture for whichever node is asked about, so the number of bitmaps
// drawn equals the number of nodes drawn with an icon. The pointer refers to a member and is valid
// as long as this object lives.
class Every_Node_Bitmaps : public UI_Node_Bitmaps {
public:
    const gdi::Bitmap* bitmap_for(Qx_Indented_Node& /*node*/) override { return &picture_; }

private:
    gdi::Bitmap picture_{QImage(16, 16, QImage::Format_RGB32)};
};

// The formatter is built from the job and the options, so both are declared before it: they are
// constructed earlier and destroyed later.
struct Printout {
    UI3_User_Options options;
    gdi::Recording_Printer job;
    std::unique_ptr<UI_Print_Formatter> formatter;

    Printout() {
        options.print_text_options().inside_kit_form = false;
        // A constructor cannot use ASSERT_GT, which returns from the enclosing function, so a
        // failed start is reported and the set-up goes on.
        EXPECT_GT(job.start_doc("Kalvex:  "), 0);
        formatter = std::make_unique<UI_Print_Formatter>(job, options, nullptr, nullptr);
    }
    // The formatter goes before the document is closed. A display made with it must not be asked
    // for anything after this call, which is why the tests copy its metrics and extent first.
    void finish() {
        formatter.reset();
        job.end_doc();
    }
};

// Where each page's list drawing starts: the window origin set after the page's clip.
std::vector<gdi::Point> page_origins(const gdi::Recording_Printer& job) {
    std::vector<gdi::Point> out;
    for (const gdi::Metafile& page : job.pages()) {
        // Reset for each page, so a window origin set before that page's clip is not counted. A
        // page without an origin after its clip adds nothing, which would leave the result shorter
        // than the page list.
        bool clipped = false;
        for (const gdi::Dc_Record& rec : page.records()) {
            if (rec.op == gdi::Dc_Op::select_clip) {
                clipped = true;
            } else if (clipped && rec.op == gdi::Dc_Op::window_org) {
                out.push_back({rec.v[0], rec.v[1]});
                break;
            }
        }
    }
    return out;
}

// A horizontal tree four levels deep and 60 roots long: wider and longer than a page.
void fill_large(Outline& list) {
    // Each root carries a single chain of three descendants. At 130 a row, 60 rows come to 7800,
    // more than the 6600 of a page.
    for (int i = 0; i < 60; ++i) {
        Qx_Indented_Node& root = list.root("R" + std::to_string(100 + i));
        Qx_Indented_Node& a = Outline::child(root, "a");
        Qx_Indented_Node& b = Outline::child(a, "b");
        Outline::child(b, "c");
    }
    // Expanding comes after the nodes are in place, so the deeper levels are printed too.
    list.expand_all(nullptr);
}

TEST(Node_Print_Display, pages_run_across_then_down_overlapping_by_the_margins) {
    Outline list;
    fill_large(list);
    Printout p;
    Node_Print_Display display(list, *p.formatter, std::make_unique<UI_Node_Tree_Drawer>(nullptr),
                               p.options.nodelist_options());
    display.print();
    const gdi::Size extent = display.list_extent();
    const int mx = display.page_left_margin();
    const int my = display.page_top_margin();
    p.finish();
    // These two conditions force at least two pages across and two bands down, which is where the
    // minimum of four pages below comes from.
    ASSERT_GT(extent.cx, kPageWidth);
    ASSERT_GT(extent.cy, kPageHeight);
    // Each page across starts the margin before the end of the one before; each band the
    // margin above the end of the band before.
    const int across = kPageWidth - mx;
    const int down = kPageHeight - my;
    std::vector<gdi::Point> expected;
    // Rebuilds the expected origins independently of the display. With a margin of 150, for
    // example, a page covers 4950 and the next starts at 4800; an extent of 9000 then gives 0 and
    // 4800, since 4800 + 4950 reaches past its end. The loops end after the first page that
    // reaches the extent, so no blank page follows.
    for (int top = 0, band = 0;; ++band) {
        for (int left = 0;; left += across - mx) {
            expected.push_back({left, top});
            if (left + across >= extent.cx) {
                break;
            }
        }
        if (top + down >= extent.cy) {
            break;
        }
        top += down - my;
    }
    // The comparison covers order as well as position: a whole band from left to right, then the
    // next band.
    EXPECT_EQ(page_origins(p.job), expected);
    EXPECT_EQ(p.job.pages().size(), expected.size());
    EXPECT_GE(expected.size(), 4U);
}

TEST(Node_Print_Display, an_empty_list_prints_one_page) {
    Outline list;
    Printout p;
    Node_Print_Display display(list, *p.formatter,
                               std::make_unique<UI_Indented_Node_Drawer>(nullptr),
                               p.options.nodelist_options());
    display.print();
    p.finish();
    EXPECT_EQ(p.job.pages().size(), 1U);
}

TEST(Node_Print_Display, icons_at_text_height_and_no_highlight) {
    Outline list;
    Qx_Indented_Node& root = list.root("Root");
    Outline::child(root, "child").set_selected(true);
    // The child has to be visible to be printed; without this the icon count below would not reach
    // two.
    list.expand(root);
    root.set_selected(true);
    Printout p;
    UI3_Nodelist_Options& options = p.options.nodelist_options();
    options.print_icons = true;
    options.print_triangles = true;
    Node_Print_Display display(
        list, *p.formatter,
        std::make_unique<UI_Indented_Node_Drawer>(std::make_unique<Every_Node_Bitmaps>()), options);
    display.print();
    // Copied before finish() destroys the formatter the display works with.
    const Node_Metrics m = display.metrics();
    p.finish();
    EXPECT_EQ(m.icon_width, 103);
    EXPECT_EQ(m.icon_height, 103);
    // An eighth of an inch at 600 dpi plus the icon: 75 + 103 = 178.
    EXPECT_EQ(m.icon_column, 600 / 8 + 103);
    int icons = 0;
    for (const gdi::Dc_Record& rec : p.job.pages().at(0).records()) {
        if (rec.op == gdi::Dc_Op::stretch_bitmap) {
            ++icons;
            EXPECT_EQ(rec.v[2] - rec.v[0], 103);
            EXPECT_EQ(rec.v[3] - rec.v[1], 103);
        }
        if (rec.op == gdi::Dc_Op::fill_rect) {
            // Both nodes are selected, so a highlight carried over from screen drawing would show
            // up here as a filled rectangle.
            EXPECT_NE(rec.brush.color, gdi::get_sys_color(gdi::COLOR_HIGHLIGHT));
        }
    }
    // One for the root and one for the child; the triangles add no bitmaps.
    EXPECT_EQ(icons, 2);
}

TEST(Node_Print_Display, small_fonts_print_no_icons_and_kit_forms_narrow_the_margin) {
    Outline list;
    list.root("Root");
    Printout p;
    UI3_Nodelist_Options& options = p.options.nodelist_options();
    options.font_size = 7;
    p.formatter->set_kit_form_on(true);
    Node_Print_Display display(list, *p.formatter,
                               std::make_unique<UI_Indented_Node_Drawer>(nullptr), options);
    display.print();
    EXPECT_FALSE(display.icons_on());
    // With icons off the column is a quarter inch, 150, with no icon width added.
    EXPECT_EQ(display.metrics().icon_column, 600 / 4);
    EXPECT_EQ(display.page_left_margin(), 600 / 4);
    // The indented list spans the page less both left margins.
    const Qx_Rect& box = list.roots().item_at(0)->geometry().node_rect;
    // 5100 - 2 * 150 = 4800.
    EXPECT_EQ(box.right - box.left, kPageWidth - 2 * (600 / 4));
    p.finish();
}

TEST(Node_Print_Display, prints_a_pdf) {
    Outline list;
    fill_large(list);
    UI3_User_Options options;
    const std::string path = "node_list_print.pdf";
    gdi::Pdf_Printer job(path, 300);
    ASSERT_GT(job.start_doc("Node list"), 0);
    {
        // The inner block destroys the display and then the formatter before the document ends,
        // the same order as Printout::finish().
        UI_Print_Formatter formatter(job, options, nullptr, nullptr);
        Node_Print_Display display(list, formatter,
                                   std::make_unique<UI_Vert_Node_Tree_Drawer>(nullptr),
                                   options.nodelist_options());
        display.print();
    }
    job.end_doc();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Every PDF file opens with this signature; the size check after it rules out a file holding
    // little more than a header.
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 1000);
}

} // namespace
