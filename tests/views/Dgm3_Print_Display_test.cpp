#include "views/Dgm3_Print_Display.h"

#include "options/UI3_User_Options.h"
#include "platform/gdi/Print_Job.h"
#include "reports/UI_Print_Formatter.h"
#include "tests/views/Display_Fixture.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

// The recording printer is a letter page at 600 dpi, 5100 x 6600, reported as 215 x 279 whole
// millimetres; the page margins are made for landscape letter: 3 * 75 * 215 / 279.4 = 173
// across and 600 * 279 / 215.9 = 775 down.
namespace {

constexpr int kPageWidth = 5100;
constexpr int kPageHeight = 6600;
constexpr int kMarginX = 173;
constexpr int kMarginY = 775;

class Print_Display_Test : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
        options.print_text_options().inside_kit_form = false;
        diagram().print_inside_kit_form = false;
        ASSERT_GT(job.start_doc("Diagram"), 0);
        formatter = std::make_unique<UI_Print_Formatter>(job, options, nullptr, nullptr);
    }
    void TearDown() override {
        formatter.reset();
        job.end_doc();
        flows.clear();
    }

    UI3_Diagram_Options& diagram() { return options.diagram_options(); }

    // A chain of n process uses, one after the other.
    Qx3_Process_Flow& chain(int n) {
        flows.push_back(std::make_unique<Flow_Builder>(*project, "Chain"));
        std::string names;
        for (int i = 0; i < n; ++i) {
            names += " P" + std::to_string(i);
        }
        flows.back()->chain(names);
        return flows.back()->flow();
    }

    // Prints the flow; what the display measured is kept in the named fields.
    void print(Qx3_Process_Flow& flow, Qx_Op_Toolkit* toolkit = nullptr) {
        Qx3_PF_Router router(&flow);
        Qx3_Link_Router links(&router);
        Dgm3_Print_Display display(*formatter, *project, router, links, diagram());
        display.set_op_toolkit(toolkit);
        router.route();
        links.route_links();
        display.draw_diagram(formatter->dc(), true, false);
        scale = display.scale();
        content_left = display.column_count() > 0 ? display.column_left(0) : 0;
        content_top = display.row_count() > 0 ? display.row_top(0) : 0;
        width = display.diagram_width();
        height = display.diagram_height();
        margin_x = display.margin_x;
        margin_y = display.margin_y;
        page_margin_x = display.page_margin_x();
        page_margin_y = display.page_margin_y();
    }

    // Where each page's drawing starts: the window origin set after the page's clip.
    std::vector<gdi::Point> page_origins() const {
        std::vector<gdi::Point> out;
        for (const gdi::Metafile& page : job.pages()) {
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

    // The process names of the chain drawn on a page ("P" and digits; the page's header and
    // footer are no such text).
    static int texts_on(const gdi::Metafile& page) {
        int count = 0;
        for (const gdi::Dc_Record& rec : page.records()) {
            if (rec.op != gdi::Dc_Op::draw_text && rec.op != gdi::Dc_Op::text_out) {
                continue;
            }
            const std::string& t = rec.text;
            count += t.size() > 1 && t[0] == 'P' &&
                             t.find_first_not_of("0123456789", 1) == std::string::npos
                         ? 1
                         : 0;
        }
        return count;
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    UI3_User_Options options;
    gdi::Recording_Printer job;
    std::unique_ptr<UI_Print_Formatter> formatter;
    std::vector<std::unique_ptr<Flow_Builder>> flows;
    Print_Fit_Scale scale;
    int content_left = 0;
    int content_top = 0;
    int width = 0;
    int height = 0;
    int margin_x = 0;
    int margin_y = 0;
    int page_margin_x = 0;
    int page_margin_y = 0;
};

TEST_F(Print_Display_Test, a_small_diagram_prints_centred_on_one_page_at_the_largest_size) {
    diagram().print_max_font_size = 12;
    print(chain(3));
    EXPECT_EQ(page_margin_x, kMarginX);
    EXPECT_EQ(page_margin_y, kMarginY);
    ASSERT_EQ(job.pages().size(), 1U);
    EXPECT_EQ(scale.font_size, 12);
    EXPECT_EQ(scale.shrink_steps, 0);
    // The grid, from its margin to its far edge, stands in the middle of the page, within the
    // halving's rounding.
    EXPECT_GT(content_left, margin_x);
    EXPECT_LE(std::abs((margin_x + width) / 2 - kPageWidth / 2), 1);
    EXPECT_LE(std::abs((margin_y + height) / 2 - kPageHeight / 2), 1);
    EXPECT_EQ(texts_on(job.pages()[0]), 3);
}

TEST_F(Print_Display_Test, a_large_diagram_is_squeezed_onto_one_page) {
    diagram().squeeze_onto_page = true;
    print(chain(40));
    ASSERT_EQ(job.pages().size(), 1U);
    EXPECT_EQ(scale.mode, Print_Fit_Scale::divide);
    EXPECT_GT(scale.divisor, 1);
    EXPECT_LE(width, kPageWidth - kMarginX);
    EXPECT_LE(height, kPageHeight - kMarginY);
}

// With squeeze off, a minimum of 8 and a maximum of 12 the diagram is printed at 10 points
// over pages that overlap by one and a half margins, across and then down.
TEST_F(Print_Display_Test, without_squeeze_it_prints_the_middle_size_over_overlapping_pages) {
    diagram().squeeze_onto_page = false;
    diagram().print_min_font_size = 8;
    diagram().print_max_font_size = 12;
    print(chain(40));
    EXPECT_EQ(scale.mode, Print_Fit_Scale::no_change);
    EXPECT_EQ(scale.font_size, 10);
    ASSERT_GT(width, kPageWidth - kMarginX);
    const std::vector<gdi::Point> origins = page_origins();
    ASSERT_GE(origins.size(), 2U);
    const int step = (kPageWidth - kMarginX) - (margin_x / 2 + margin_x);
    for (std::size_t i = 0; i < origins.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(origins[i].y, 0);
        EXPECT_EQ(origins[i].x, static_cast<int>(i) * step);
    }
    // The last page reaches the end of the drawing; the one before does not.
    EXPECT_GE(origins.back().x + kPageWidth - kMarginX, width);
    EXPECT_LT(origins[origins.size() - 2].x + kPageWidth - kMarginX, width);
}

TEST_F(Print_Display_Test, the_tiling_stops_after_the_page_the_job_failed_on) {
    diagram().squeeze_onto_page = false;
    job.fail_page_at(2);
    print(chain(40));
    EXPECT_TRUE(formatter->is_aborted());
    EXPECT_LE(job.pages().size(), 2U);
}

class Cancelling_Toolkit : public Qx_Op_Toolkit {
public:
    Qx_User_Choice ask(const Qx_Op_Question& question) override {
        asked.push_back(std::move(question));
        return Qx_User_Choice::cancel;
    }
    std::vector<Qx_Op_Question> asked;
};

// A drawing past the coordinates asks once; Cancel leaves one empty page for it and the job
// prints the next diagram as usual.
TEST_F(Print_Display_Test, cancel_in_the_overflow_question_leaves_one_empty_page) {
    diagram().squeeze_onto_page = false;
    diagram().print_min_font_size = 48;
    diagram().print_max_font_size = 48;
    Cancelling_Toolkit toolkit;
    print(chain(60), &toolkit);
    ASSERT_EQ(toolkit.asked.size(), 1U);
    EXPECT_NE(toolkit.asked[0].text.find("Choosing Cancel will abort"), std::string::npos);
    ASSERT_EQ(job.pages().size(), 1U);
    EXPECT_EQ(texts_on(job.pages()[0]), 0);
    EXPECT_FALSE(formatter->is_aborted());
    diagram().print_max_font_size = 10;
    print(chain(2), &toolkit);
    EXPECT_EQ(toolkit.asked.size(), 1U);
    ASSERT_EQ(job.pages().size(), 2U);
    EXPECT_GT(texts_on(job.pages()[1]), 0);
}

TEST(Dgm3_Print_Pdf, a_diagram_goes_to_a_pdf) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    UI3_User_Options options;
    Flow_Builder builder(*project, "Assemble");
    builder.chain("Cut F1 Drill I1 Paint");
    builder.chain("F1 Sand I1");
    const std::string path = "diagram_print.pdf";
    gdi::Pdf_Printer job(path, 300);
    ASSERT_GT(job.start_doc("Diagram"), 0);
    {
        UI_Print_Formatter formatter(job, options, nullptr, nullptr);
        print_diagram_graphics(formatter, builder.flow(), options.diagram_options());
    }
    job.end_doc();
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 1000);
}

} // namespace
