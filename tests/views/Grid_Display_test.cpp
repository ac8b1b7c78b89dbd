/*
 * Prints made-up matrices to a recording printer and checks, from the drawing calls it kept, how a
 * grid is split into pages, where its labels stand and what colours its texts take. The fixture
 * starts the job and builds a formatter on it; a test then fills a matrix, has a display draw
 * through the formatter's context and reads the recorded pages. The colour test adds a process
 * flow and follows the text-colour records, and the last test writes a real PDF. A job is started
 * before its formatter is built and ended after the formatter is destroyed.
 */
#include "views/Grid_Print_Display.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/UOB_Object_Matrix.h"
#include "model/Qx_Matrix.h"
#include "options/UI3_User_Options.h"
#include "platform/gdi/Print_Job.h"
#include "reports/UI_Print_Formatter.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "views/UOB_Obj_Grid_Display.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

// The recording printer is a letter page at 600 dpi (5100 x 6600). A 10-point font there has
// character height 83: text height 103, every character 41 wide, so the character unit is 41,
// labels of 18 characters 738, cells 41 + 41 = 82 wide and rows 103 + 51 = 154 high.
// Rows per page: (6600 - 738 - 154 - 900) / 154 = 31; columns per page without the kit form:
// (5100 - 738 - 82 - 300) / 82 = 48.
namespace {

// Rows "R00".., columns "C00"..; a cell is set where row + column is a multiple of five.
class Numbered_Matrix : public Qx_Matrix {
public:
    Numbered_Matrix(Qx3_Project& project, int rows, int columns) {
        char name[16];
        for (int r = 0; r < rows; ++r) {
            std::snprintf(name, sizeof name, "R%02d", r);
            this->rows().append(project.create_uob(name));
        }
        for (int c = 0; c < columns; ++c) {
            std::snprintf(name, sizeof name, "C%02d", c);
            this->columns().append(project.create_object(name));
        }
    }
    void reload() override {}
    std::string_view row_summary(int /*row*/) override { return "-"; }
    std::string_view column_summary(int /*column*/) override { return ""; }
    std::string_view cell_text(int row, int column) override {
        return is_cell_set(row, column) ? "X" : "";
    }
    std::string_view cell_mark() const override { return "X"; }
    // In each full run of five columns one cell is set: row 2 has C03, C08, C13 and so on. With 60
    // columns that is 12 marks a row, whatever the row.
    bool is_cell_set(int row, int column) const override { return (row + column) % 5 == 0; }
};

struct Page_Texts {
    std::vector<std::string> rows;    // row labels, drawn in rectangles
    std::vector<std::string> columns; // column labels, drawn rotated at a point
    int cells = 0;
};

// Sorts texts by drawing call and content: a row label is a draw_text beginning with R, a column
// label a text_out beginning with C, a set cell a draw_text of exactly X. Names used in these
// tests must fit those patterns. Record order is kept, so front() and back() are the first and
// last labels drawn.
std::vector<Page_Texts> page_texts(const gdi::Recording_Printer& job) {
    std::vector<Page_Texts> out;
    for (const gdi::Metafile& page : job.pages()) {
        Page_Texts texts;
        for (const gdi::Dc_Record& rec : page.records()) {
            if (rec.op == gdi::Dc_Op::draw_text && rec.text.starts_with("R")) {
                texts.rows.push_back(rec.text);
            } else if (rec.op == gdi::Dc_Op::text_out && rec.text.starts_with("C")) {
                texts.columns.push_back(rec.text);
            } else if (rec.op == gdi::Dc_Op::draw_text && rec.text == "X") {
                ++texts.cells;
            }
        }
        out.push_back(std::move(texts));
    }
    return out;
}

class Grid_Print_Test : public ::testing::Test {
protected:
    void SetUp() override {
        project = make_idef3_memory_project(store);
        ASSERT_NE(project, nullptr);
        options.print_text_options().inside_kit_form = false;
        options.matrix_options().print_inside_kit_form = false;
        ASSERT_GT(job.start_doc("Matrix"), 0);
        formatter = std::make_unique<UI_Print_Formatter>(job, options, nullptr, nullptr);
    }
    // Runs even when SetUp stopped at a failed assertion; resetting a null formatter then does
    // nothing.
    void TearDown() override {
        formatter.reset();
        job.end_doc();
    }
    void print(Qx_Matrix& matrix) {
        Grid_Print_Display display(matrix, *formatter, options.matrix_options());
        display.draw(formatter->dc());
        rows_per_page = display.rows_per_page();
        columns_per_page = display.columns_per_page();
    }

    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project;
    UI3_User_Options options;
    gdi::Recording_Printer job;
    std::unique_ptr<UI_Print_Formatter> formatter;
    int rows_per_page = 0;
    int columns_per_page = 0;
};

// 40 rows at 31 a page make two bands (31 and 9) and 60 columns at 48 a page make two strips (48
// and 12), hence four pages. Counting from 0, page 1 continues the columns of the same rows, and
// the rows move on at page 2.
TEST_F(Grid_Print_Test, pages_run_across_the_columns_then_down_the_rows) {
    Numbered_Matrix matrix(*project, 40, 60);
    print(matrix);
    EXPECT_EQ(rows_per_page, 31);
    EXPECT_EQ(columns_per_page, 48);
    const std::vector<Page_Texts> pages = page_texts(job);
    ASSERT_EQ(pages.size(), 4U);
    struct Expected {
        const char* first_row;
        const char* last_row;
        const char* first_column;
        const char* last_column;
    };
    const Expected expected[] = {{"R00", "R30", "C00", "C47"},
                                 {"R00", "R30", "C48", "C59"},
                                 {"R31", "R39", "C00", "C47"},
                                 {"R31", "R39", "C48", "C59"}};
    for (std::size_t i = 0; i < pages.size(); ++i) {
        SCOPED_TRACE(i);
        ASSERT_FALSE(pages[i].rows.empty());
        ASSERT_FALSE(pages[i].columns.empty());
        EXPECT_EQ(pages[i].rows.front(), expected[i].first_row);
        EXPECT_EQ(pages[i].rows.back(), expected[i].last_row);
        EXPECT_EQ(pages[i].columns.front(), expected[i].first_column);
        EXPECT_EQ(pages[i].columns.back(), expected[i].last_column);
    }
    // Every set cell is printed once over the four pages: 40 x 60 / 5.
    int cells = 0;
    for (const Page_Texts& page : pages) {
        cells += page.cells;
    }
    EXPECT_EQ(cells, 480);
}

// At 10 points 75 characters take 75 x 41 = 3075 units; at 48 points they take nearly five times
// that, well over the page height of 6600. The room left for rows is negative, so the count has to
// be held at one for paging to move on.
TEST_F(Grid_Print_Test, a_header_taller_than_the_page_still_prints_one_row_per_page) {
    options.matrix_options().font_size = 48;
    options.matrix_options().top_label_chars = 75;
    Numbered_Matrix matrix(*project, 3, 3);
    print(matrix);
    EXPECT_EQ(rows_per_page, 1);
    const std::vector<Page_Texts> pages = page_texts(job);
    // Two columns fit beside the labels: each row takes two pages.
    ASSERT_EQ(pages.size(), 6U);
    // The page index is row times two plus the column page: page 1 completes R00 with its last
    // column, C02, and page 5 completes R02.
    EXPECT_EQ(pages[0].rows, std::vector<std::string>{"R00"});
    EXPECT_EQ(pages[1].columns, std::vector<std::string>{"C02"});
    EXPECT_EQ(pages[5].rows, std::vector<std::string>{"R02"});
}

// The side labels alone overrun the page width of 5100, so the column count is held at one. Four
// pages for a 2 x 2 matrix mean that the large font also leaves a single row on each.
TEST_F(Grid_Print_Test, labels_wider_than_the_page_still_print_one_column_per_page) {
    options.matrix_options().font_size = 48;
    options.matrix_options().side_label_chars = 75;
    Numbered_Matrix matrix(*project, 2, 2);
    print(matrix);
    EXPECT_EQ(columns_per_page, 1);
    EXPECT_EQ(job.pages().size(), 4U);
}

TEST_F(Grid_Print_Test, an_empty_matrix_prints_one_page_of_headers) {
    Numbered_Matrix matrix(*project, 0, 0);
    print(matrix);
    EXPECT_EQ(job.pages().size(), 1U);
}

// Undisturbed, this matrix takes four pages, so two or fewer show that drawing stopped at the
// failure. The bound leaves open whether the failed page itself is kept.
TEST_F(Grid_Print_Test, printing_stops_after_the_page_the_job_failed_on) {
    Numbered_Matrix matrix(*project, 40, 60);
    job.fail_page_at(2);
    print(matrix);
    EXPECT_TRUE(formatter->is_aborted());
    EXPECT_LE(job.pages().size(), 2U);
}

// The left margin is a quarter inch with the kit form and an eighth without; the kit form
// reserves a whole inch of width, otherwise half an inch.
TEST_F(Grid_Print_Test, the_kit_form_moves_the_table_and_takes_width) {
    struct Case {
        bool kit_form;
        int label_left; // origin + character unit
        int columns;
    };
    // At 600 dpi an eighth of an inch is 75 and a quarter is 150, which puts the labels at 116 and
    // 191. The column counts drop the fraction: 3980 / 82 gives 48 and 3680 / 82 gives 44.
    const Case cases[] = {{false, 75 + 41, 48}, {true, 150 + 41, (5100 - 738 - 82 - 600) / 82}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kit_form);
        gdi::Recording_Printer own;
        ASSERT_GT(own.start_doc("Matrix"), 0);
        options.matrix_options().print_inside_kit_form = c.kit_form;
        {
            UI_Print_Formatter page_maker(own, options, nullptr, nullptr);
            Numbered_Matrix matrix(*project, 1, 1);
            Grid_Print_Display display(matrix, page_maker, options.matrix_options());
            display.draw(page_maker.dc());
            EXPECT_EQ(display.columns_per_page(), c.columns);
        }
        own.end_doc();
        ASSERT_FALSE(own.pages().empty());
        // The position is checked inside the search, so without this flag a page lacking R00 would
        // pass unnoticed.
        bool found = false;
        for (const gdi::Dc_Record& rec : own.pages()[0].records()) {
            if (rec.op == gdi::Dc_Op::draw_text && rec.text == "R00") {
                EXPECT_EQ(rec.v[0], c.label_left);
                found = true;
            }
        }
        EXPECT_TRUE(found);
    }
}

// --- the process-by-object matrix's colours -----------------------------------------------

class Uob_Colours : public Grid_Print_Test {
protected:
    // The fixture keeps the reference and hands out a plain pointer. Growth of the vector moves
    // the references, not the objects, so earlier pointers stay valid.
    Qx3_Object* object(const char* name, std::int32_t kind) {
        objects.push_back(project->create_object(name));
        objects.back()->set_kind(kind);
        return objects.back().get();
    }
    // Makes one process with a single use in the flow and adds the objects to that use's
    // elaboration. The flow must be set first, and the pointers must not be null, as both are
    // dereferenced here.
    void use_of(const char* name, std::vector<Qx3_Object*> attached) {
        processes.push_back(project->create_uob(name));
        uses.push_back(project->create_uob_use(*processes.back(), *flow, false));
        Qx_Ref<Qx3_Elab> elaboration = uses.back()->elaboration();
        for (Qx3_Object* o : attached) {
            elaboration->add_object(*o);
        }
    }
    // The text colour set last before each text was drawn, by text.
    std::vector<std::pair<std::string, gdi::Color_Ref>> coloured_texts() const {
        std::vector<std::pair<std::string, gdi::Color_Ref>> out;
        // Black is a device context's default text colour, so texts drawn ahead of the first
        // colour record count as black.
        gdi::Color_Ref colour = gdi::rgb(0, 0, 0);
        for (const gdi::Dc_Record& rec : job.pages().at(0).records()) {
            if (rec.op == gdi::Dc_Op::text_color) {
                colour = static_cast<gdi::Color_Ref>(rec.v[0]);
            } else if (rec.op == gdi::Dc_Op::draw_text || rec.op == gdi::Dc_Op::text_out) {
                out.emplace_back(rec.text, colour);
            }
        }
        return out;
    }
    // The first match in drawing order decides. A missing text fails the test and returns a value
    // with its top byte set, which none of the expected colours has, so the caller's comparison
    // fails too.
    gdi::Color_Ref colour_of(const std::string& text) const {
        for (const auto& [drawn, colour] : coloured_texts()) {
            if (drawn == text) {
                return colour;
            }
        }
        ADD_FAILURE() << text << " not drawn";
        return 0xFFFFFFFF;
    }

    Qx_Ref<Qx3_Process_Flow> flow;
    std::vector<Qx_Ref<Qx3_Object>> objects;
    std::vector<Qx_Ref<Qx3_UOB>> processes;
    std::vector<Qx_Ref<Qx3_Uob_Use>> uses;
};

TEST_F(Uob_Colours, rows_columns_cells_and_legend_take_their_colours) {
    flow = project->create_process_flow("Line");
    flow->set_parent_uob_use(nullptr);
    Qx3_Object* bench = object("Bench", UOB_Object_Matrix::location_kind);
    Qx3_Object* buffer = object("Buffer", UOB_Object_Matrix::queue_kind);
    Qx3_Object* bin = object("Bin", UOB_Object_Matrix::queue_kind);
    Qx3_Object* glue = object("Glue", UOB_Object_Matrix::logical_kind);
    Qx3_Object* memo = object("Memo", 3); // no simulation kind
    // Two location or queue objects on one use conflict, even when both are queues. Both has a
    // location and a queue and Stack has two queues, so these two turn red. Sit has one location
    // and is green; Wait has one queue beside an object of no kind and is blue; Plain has just a
    // logical object and stays black.
    use_of("Both", {bench, buffer});
    use_of("Plain", {glue});
    use_of("Sit", {bench});
    use_of("Stack", {buffer, bin});
    use_of("Wait", {buffer, memo});
    UOB_Object_Matrix matrix(*flow);
    matrix.reload();
    {
        UOB_Obj_Grid_Print_Display display(matrix, *formatter, options.matrix_options());
        display.draw(formatter->dc());
    }
    const gdi::Color_Ref black = gdi::rgb(0, 0, 0);
    const gdi::Color_Ref green = gdi::rgb(0, 150, 0);
    const gdi::Color_Ref blue = gdi::rgb(0, 0, 150);
    const gdi::Color_Ref red = gdi::rgb(150, 0, 0);
    const gdi::Color_Ref violet = gdi::rgb(100, 0, 200);
    struct Case {
        const char* text;
        gdi::Color_Ref colour;
    };
    const Case cases[] = {
        {"Both", red},         {"Stack", red},         {"Sit", green},
        {"Wait", blue},        {"Plain", black},       {"Bench", green},
        {"Buffer", blue},      {"Glue", violet},       {"E = Entity", gdi::rgb(150, 150, 0)},
        {"? = Conflict", red}, {"- = Default", black}, {"l = Logical", violet},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colour_of(c.text), c.colour) << c.text;
    }
    // An object without a simulation kind keeps the colour of the text drawn before its label
    // and has no marker.
    const auto texts = coloured_texts();
    for (std::size_t i = 1; i < texts.size(); ++i) {
        if (texts[i].first == "Memo") {
            EXPECT_EQ(texts[i].second, texts[i - 1].second);
        }
    }
    // Memo is last of the five objects both by creation and by name, which puts it in column 4.
    EXPECT_EQ(matrix.column_summary(4), "");
}

TEST(Grid_Print_Pdf, a_matrix_goes_to_a_pdf) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    UI3_User_Options options;
    const std::string path = "matrix_print.pdf";
    gdi::Pdf_Printer job(path, 300);
    ASSERT_GT(job.start_doc("Matrix"), 0);
    {
        Numbered_Matrix matrix(*project, 40, 30);
        UI_Print_Formatter formatter(job, options, nullptr, nullptr);
        Grid_Print_Display display(matrix, formatter, options.matrix_options());
        display.set_corner_title("Processes");
        display.set_header_title("Objects");
        display.draw(formatter.dc());
    }
    job.end_doc();
    // Read back after end_doc, when the document is complete. A PDF file begins with the bytes
    // %PDF-, and the size check rules out one holding little more than that header.
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.read(5).startsWith("%PDF-"));
    EXPECT_GT(file.size(), 1000);
}

} // namespace
