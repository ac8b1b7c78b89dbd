/*
 * Generates fixture diagrams into Visio drawings and checks the result, either by reading the
 * saved file back as Document_Data or by walking the drawing that is still open in the running
 * application. The options carry state between calls: generation leaves the stencil and target
 * document indexes in them, so a test that ends the application must reset the indexes it will use
 * again. The running application and the armed call failure are shared by the whole process, which
 * is why the fixture resets both around each test. Later tests cover the helper calculations, an
 * independent reader of the files, failures injected at each call, and the message about lanes
 * that were not drawn.
 */
#include "visio/Qx3_Visio_Generator.h"

#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_File_Helpers.h"
#include "model/Qx_Ref.h"
#include "options/UI3_Visio_Options.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/visio/Visio_Test_Support.h"
#include "visio/Qx3_Visio_Shapes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

namespace {

using visio::Cell_Id;

// Tight enough for values computed in double precision. Values that pass through a single
// precision glue fraction need a wider margin, as the connector test shows.
constexpr double kTolerance = 1e-9;

// Diagram units are millimetres and cell values are inches, so 25.4 units make 1 and expected
// values can be written in diagram units.
double inch(double units) {
    return units / 25.4;
}

class Qx3_Visio_Generator : public ::testing::Test {
protected:
    // The save mode keeps its default here, and generate_flow counts on that being 1. A stencil
    // index of -1 makes the next generation open the stencil itself instead of looking for an open
    // document.
    void SetUp() override {
        end_visio();
        options_.stencil_file = KX_STENCIL_FILE;
        options_.stencil_document_index = -1;
        options_.target_document_index = 0;
        options_.export_file = scratch_.file("export.vsd");
        options_.generation_target = scratch_.file("all.vsd");
    }
    // Runs even when a test stops at a failed ASSERT, so a failure that is still armed cannot
    // reach the next test. It is cleared before the application is ended.
    void TearDown() override {
        visio::fail_call_at("", 0);
        end_visio();
    }

    // Generates the flow in save mode 1 and reads the file back.
    visio::Document_Data generate_flow() {
        Qx3_Vs_Diagram flow = make_flow("Assembly");
        generate_visio_diagram(options_, flow, "visio_gen.log", visio_generate_call);
        return read_back(options_.export_file);
    }

    UI3_Visio_Options options_;
    Scratch_Dir scratch_;
};

TEST_F(Qx3_Visio_Generator, OneShapePerElementNamedByItsNumberFromItsSlotsMaster) {
    const visio::Document_Data document = generate_flow();
    ASSERT_EQ(document.pages.size(), 1U);
    const visio::Page_Data& page = *document.pages[0];
    EXPECT_EQ(page.name, "Assembly");
    struct Expect {
        const char* number;
        const char* master;
    };
    const std::vector<Expect> expected = {
        {"101", "Process"},         {"102", "Process"},         {"201", "JunctionAsyncAnd"},
        {"202", "JunctionSyncAnd"}, {"203", "JunctionAsyncOr"}, {"204", "JunctionSyncOr"},
        {"205", "JunctionXor"},     {"301", "Referent"},        {"302", "Referent"},
        {"303", "CallAndWait"},     {"304", "CallAndContinue"}, {"401", "Connector"},
        {"402", "Connector"},       {"403", "Connector"},
    };
    ASSERT_EQ(page.shapes.size(), expected.size() + 2); // and the two lane lines
    for (const Expect& e : expected) {
        const visio::Shape_Data* shape = shape_named(page, e.number);
        // The lookup gives null for a number that was not drawn, so the test must stop here before
        // the shape is dereferenced.
        ASSERT_NE(shape, nullptr) << e.number;
        EXPECT_EQ(master_name_of(document, *shape), e.master) << e.number;
    }
    // Drawing order: boxes by kind, straight links, bent links, lanes.
    std::vector<std::string> order;
    for (const visio::Shape_Data& shape : page.shapes) {
        order.push_back(shape.name);
    }
    // Link 403 comes before 402 because it is straight and 402 has bends. The fourteen numbered
    // elements take sheet ids 1 to 14, and the two lane lines, which are given no name, keep the
    // default names with ids 15 and 16.
    EXPECT_EQ(order, (std::vector<std::string>{"101", "102", "201", "202", "203", "204", "205",
                                               "301", "302", "303", "304", "401", "403", "402",
                                               "Sheet.15", "Sheet.16"}));
}

TEST_F(Qx3_Visio_Generator, BoxesSitWhereTheYRuleOfThePagePutsThem) {
    const visio::Document_Data document = generate_flow();
    const visio::Page_Data& page = *document.pages[0];
    // Outline (10, 20) to (40, 35) on a diagram 100 high: the page is 120 high.
    const visio::Shape_Data* cut = shape_named(page, "101");
    ASSERT_NE(cut, nullptr);
    EXPECT_NEAR(cell_value(*cut, Cell_Id::width), inch(30), kTolerance);
    EXPECT_NEAR(cell_value(*cut, Cell_Id::height), inch(15), kTolerance);
    // The pin is the centre of the box: x is (10 + 40) / 2 = 25, and y is (20 + 35) / 2 = 27.5
    // down from the top. Page y grows upwards, so it becomes 120 - 27.5 = 92.5.
    EXPECT_NEAR(cell_value(*cut, Cell_Id::pin_x), inch(25), kTolerance);
    EXPECT_NEAR(cell_value(*cut, Cell_Id::pin_y), inch(120 - 27.5), kTolerance);
    // These two check the helper itself with independent figures for the outline's top left
    // corner, which lies 10 mm from the left and 100 mm above the bottom of the page.
    EXPECT_NEAR(inch(10), 0.3937, 1e-4);
    EXPECT_NEAR(inch(120 - 20), 3.9370, 1e-4);
    // The shape's own outline follows its size.
    ASSERT_FALSE(cut->sheet.geometry.empty());
    EXPECT_NEAR(cut->sheet.geometry[0].vertices[2].x.value, inch(30), kTolerance);
    // Texts, shadows and the junction text rule.
    EXPECT_EQ(cut->text, "Cut stock");
    EXPECT_EQ(cell_formula(*cut, Cell_Id::shdw_pattern), "");
    EXPECT_EQ(cell_formula(*shape_named(page, "102"), Cell_Id::shdw_pattern), "1");
    EXPECT_EQ(cut->sheet.char_size, 32);
    const std::vector<std::pair<const char*, const char*>> junction_texts = {
        {"201", " \nJ1"}, {"202", " \nJ2"}, {"203", " \nJ3"}, {"204", " \nJ4"}, {"205", " \nJ5"}};
    for (const auto& [number, text] : junction_texts) {
        EXPECT_EQ(shape_named(page, number)->text, text) << number;
    }
    // Page cells: 1.2 times the extent in whole millimetres.
    EXPECT_NEAR(page.page_sheet.cells[static_cast<std::size_t>(Cell_Id::page_width)].value,
                inch(240), kTolerance);
    // 1.2 times the diagram height of 100 gives 120, the value the y positions above are
    // subtracted from. A change to the factor would therefore move the boxes as well as resize the
    // page.
    EXPECT_NEAR(page.page_sheet.cells[static_cast<std::size_t>(Cell_Id::page_height)].value,
                inch(120), kTolerance);
    EXPECT_EQ(page.page_sheet.cells[static_cast<std::size_t>(Cell_Id::drawing_size_type)].formula,
              "3");
}

TEST_F(Qx3_Visio_Generator, PageSizesAreCutToWholeMillimetres) {
    struct Case {
        int width;
        int height;
        double page_width_mm;
        double page_height_mm;
    };
    // The odd sizes tell cutting from rounding: 101 gives 121.2 and becomes 121, 7 gives 8.4 and
    // becomes 8, and 3 gives 3.6 and becomes 3, where rounding would give 4.
    const std::vector<Case> cases = {{100, 50, 120, 60}, {101, 51, 121, 61}, {7, 3, 8, 3}};
    for (const Case& c : cases) {
        end_visio();
        // Ending the application closed the stencil that the previous round left an index for, so
        // the index must go back to -1 or the next generation would look for a document that is
        // gone.
        options_.stencil_document_index = -1;
        Qx3_Vs_Diagram ostn = make_ostn("States", c.width, c.height);
        generate_visio_diagram(options_, ostn, "", visio_export_call);
        const visio::Document_Data document = read_back(options_.export_file);
        ASSERT_EQ(document.pages.size(), 1U);
        const visio::Sheet& sheet = document.pages[0]->page_sheet;
        EXPECT_NEAR(sheet.cells[static_cast<std::size_t>(Cell_Id::page_width)].value,
                    inch(c.page_width_mm), kTolerance)
            << c.width;
        EXPECT_NEAR(sheet.cells[static_cast<std::size_t>(Cell_Id::page_height)].value,
                    inch(c.page_height_mm), kTolerance)
            << c.height;
    }
}

TEST_F(Qx3_Visio_Generator, ConnectorsAreGluedAndBent) {
    const visio::Document_Data document = generate_flow();
    const visio::Page_Data& page = *document.pages[0];
    const int straight = shape_named(page, "401")->id;
    const int bent = shape_named(page, "402")->id;
    const int attachment = shape_named(page, "403")->id;
    std::set<std::string> glued;
    for (const visio::Connect_Data& connect : page.connects) {
        const std::string end = connect.from_cell == Cell_Id::begin_x ? "begin" : "end";
        // Connect records hold sheet ids, not positions, so the target goes through index_of_id
        // before its name can be read.
        glued.insert(std::to_string(connect.from_sheet) + " " + end + " -> " +
                     page.shapes[page.index_of_id.at(connect.to_sheet)].name);
    }
    const auto at = [](int id, const char* rest) { return std::to_string(id) + rest; };
    // Comparing the whole set also proves what is absent: the attachment 403 is glued at its
    // beginning and its other end stays free.
    EXPECT_EQ(glued,
              (std::set<std::string>{at(straight, " begin -> 101"), at(straight, " end -> 102"),
                                     at(bent, " begin -> 102"), at(bent, " end -> 201"),
                                     at(attachment, " begin -> 301")}));
    // The straight link leaves process use 101 at its right edge, half way up (fractions are
    // single precision).
    const visio::Shape_Data* cut = shape_named(page, "101");
    // Only link 401 touches this box, so there is exactly one connection point. A second one would
    // mean that gluing added a row it did not need.
    ASSERT_EQ(cut->sheet.connections.size(), 1U);
    EXPECT_EQ(cut->sheet.connections[0].x.formula, "Width*1");
    // Searching backwards from position 0 is a prefix test. It leaves the digits after 0.4999 open
    // because the fraction is single precision, and the value below gets a margin of 1e-6 for the
    // same reason.
    EXPECT_EQ(cut->sheet.connections[0].y.formula.rfind("Height*0.4999", 0), 0U);
    EXPECT_NEAR(cut->sheet.connections[0].y.value, inch(7.5), 1e-6);

    const visio::Shape_Data* line = shape_named(page, "401");
    // The line starts at x 40, the right edge of box 101, and ends at x 60, at box 102. Its end y
    // is the centre height of the boxes, 27.5 from the top.
    EXPECT_NEAR(cell_value(*line, Cell_Id::begin_x), inch(40), kTolerance);
    EXPECT_NEAR(cell_value(*line, Cell_Id::end_x), inch(60), kTolerance);
    EXPECT_NEAR(cell_value(*line, Cell_Id::end_y), inch(120 - 27.5), kTolerance);
    EXPECT_EQ(line->sheet.geometry[0].vertices.size(), 2U); // no rows added

    // Link 402: (90, 27.5) (95, 27.5) (95, 60) (100, 60): x span 10, y span 32.5.
    const visio::Shape_Data* bend = shape_named(page, "402");
    const std::vector<visio::Xy_Row>& rows = bend->sheet.geometry[0].vertices;
    // A plain line has two rows, so the two bends need two more. Each bend is stored as a ratio of
    // the link's span: x is (95 - 90) / 10 = 0.5 for both, y is 0 / 32.5 = 0 for the first and (60
    // - 27.5) / 32.5 = 1 for the second. GUARD keeps Visio from overwriting these formulas when
    // the shape is moved or resized.
    ASSERT_EQ(rows.size(), 4U);
    EXPECT_EQ(rows[1].x.formula, "GUARD(Width*0.5)");
    EXPECT_EQ(rows[1].y.formula, "GUARD(Height*0)");
    EXPECT_EQ(rows[2].x.formula, "GUARD(Width*0.5)");
    EXPECT_EQ(rows[2].y.formula, "GUARD(Height*1)");
    EXPECT_NEAR(rows[2].y.value, inch(32.5), kTolerance);
}

TEST_F(Qx3_Visio_Generator, LanesRunToThePageEdges) {
    const visio::Document_Data document = generate_flow();
    const visio::Page_Data& page = *document.pages[0];
    const visio::Shape_Data* floor = shape_named(page, "Sheet.15");
    const visio::Shape_Data* office = shape_named(page, "Sheet.16");
    ASSERT_NE(floor, nullptr);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(floor->text, "Shop floor");
    EXPECT_EQ(cell_formula(*floor, Cell_Id::line_pattern), "3");
    // This lane line is horizontal at diagram y 80, which is 40 above the bottom of the page. It
    // ends at the page width of 240 and not at the diagram's own width of 200.
    EXPECT_NEAR(cell_value(*floor, Cell_Id::begin_y), inch(120 - 80), kTolerance);
    EXPECT_NEAR(cell_value(*floor, Cell_Id::end_x), inch(240), kTolerance);
    EXPECT_NEAR(cell_value(*floor, Cell_Id::end_y), inch(120 - 80), kTolerance);
    EXPECT_EQ(office->text, "Office");
    EXPECT_NEAR(cell_value(*office, Cell_Id::begin_x), inch(150), kTolerance);
    // The vertical lane line keeps its x of 150 and runs from the top of the page at 120 down to
    // 0, so it also covers the margin below the diagram.
    EXPECT_NEAR(cell_value(*office, Cell_Id::begin_y), inch(120), kTolerance);
    EXPECT_NEAR(cell_value(*office, Cell_Id::end_y), 0, kTolerance);
}

TEST_F(Qx3_Visio_Generator, FilesFollowSaveModeAndCallKind) {
    struct Case {
        std::int32_t save_mode;
        std::int32_t call_kind;
        bool saved;
    };
    const std::vector<Case> cases = {
        {0, visio_export_call, true}, // mended: the export always saves
        {0, visio_generate_call, false}, {1, visio_export_call, true},
        {1, visio_generate_call, true},  {2, visio_generate_call, true},
        {3, visio_generate_call, true},  {4, visio_export_call, true},
        {4, visio_generate_call, false},
    };
    for (const Case& c : cases) {
        end_visio();
        // A file left by an earlier case would make a case that saves nothing look as if it had
        // saved.
        remove_file(options_.export_file);
        options_.save_mode = c.save_mode;
        options_.stencil_document_index = -1;
        // Mode 0 goes on using the document named by this index. The one from an earlier round
        // closed with the application, so the case has to begin with no shared document.
        options_.target_document_index = c.save_mode == 0 ? -1 : 0;
        Qx3_Vs_Diagram ostn = make_ostn("States", 100, 50);
        generate_visio_diagram(options_, ostn, "", c.call_kind);
        EXPECT_EQ(file_exists(options_.export_file), c.saved ? 1 : 0)
            << "mode " << c.save_mode << " kind " << c.call_kind;
        // Whatever was saved, the drawing stays open in the running application.
        EXPECT_TRUE(visio::Application::is_running());
    }
}

TEST_F(Qx3_Visio_Generator, ModeZeroCollectsTheRunsDiagramsAsPagesOfOneFile) {
    options_.save_mode = UI3_Visio_Options::one_document;
    options_.target_document_index = -1;
    Qx3_Vs_Diagram flow = make_flow("Assembly");
    Qx3_Vs_Diagram ostn = make_ostn("States", 100, 50);
    // An OSTN cannot share the flow's connector slot rule, so the second diagram is an OSTN.
    generate_visio_diagram(options_, flow, "", visio_generate_call);
    // The first call left its target index in the options, and this call uses it to add a page to
    // the same document. Nothing is written until save_shared_document runs.
    generate_visio_diagram(options_, ostn, "", visio_generate_call);
    EXPECT_EQ(file_exists(options_.export_file), 0);
    EXPECT_EQ(file_exists(options_.generation_target), 0);
    save_shared_document(options_);
    const visio::Document_Data document = read_back(options_.generation_target);
    ASSERT_EQ(document.pages.size(), 2U);
    EXPECT_EQ(document.pages[0]->name, "Assembly");
    EXPECT_EQ(document.pages[1]->name, "States");
    EXPECT_EQ(document.pages[1]->shapes.size(), 3U);
    // The stencil is opened first and takes index 1, and the shared drawing takes 2. The values
    // after two runs show that the second run reused both documents and opened no others.
    EXPECT_EQ(options_.stencil_document_index, 1);
    EXPECT_EQ(options_.target_document_index, 2);
}

TEST_F(Qx3_Visio_Generator, MissingMasterStopsAtTheFirstElementOfItsKind) {
    // Junction 205 is the only element that uses this slot and is the fifth junction drawn. Shapes
    // 101 to 204 are therefore finished by then, while the referents, links and lanes are never
    // reached.
    options_.master_names[slot_junction_xor] = "";
    Qx3_Vs_Diagram flow = make_flow("Assembly");
    generate_visio_diagram(options_, flow, "", visio_generate_call);
    EXPECT_EQ(file_exists(options_.export_file), 0);
    // The partial drawing stays open: the shapes before the XOR junction are on its page.
    visio::Application running;
    // Generation leaves no handle behind, so the test attaches to the application that is still
    // running and finds the drawing through the target index in the options.
    ASSERT_EQ(visio::Application::get_running(running), visio::ok);
    visio::Documents documents;
    visio::Document target;
    visio::Pages pages;
    visio::Page page;
    visio::Shapes shapes;
    ASSERT_EQ(running.documents(documents), visio::ok);
    ASSERT_EQ(documents.item(options_.target_document_index, target), visio::ok);
    ASSERT_EQ(target.pages(pages), visio::ok);
    ASSERT_EQ(pages.item(1, page), visio::ok);
    ASSERT_EQ(page.shapes(shapes), visio::ok);
    std::vector<std::string> names;
    int count = 0;
    ASSERT_EQ(shapes.count(count), visio::ok);
    // Visio collections count from 1, so the last valid index is the count itself.
    for (int i = 1; i <= count; ++i) {
        visio::Shape shape;
        std::string name;
        ASSERT_EQ(shapes.item(i, shape), visio::ok);
        ASSERT_EQ(shape.name(name), visio::ok);
        names.push_back(name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"101", "102", "201", "202", "203", "204"}));
}

TEST_F(Qx3_Visio_Generator, GeneratedDrawingSavedOpenedAndSavedKeepsItsBytes) {
    // The returned data is not needed here. The call is made for the file it writes and for the
    // application it leaves running.
    generate_flow();
    visio::Application running;
    visio::Documents documents;
    visio::Document reopened;
    ASSERT_EQ(visio::Application::get_running(running), visio::ok);
    ASSERT_EQ(running.documents(documents), visio::ok);
    ASSERT_EQ(documents.add(options_.export_file, reopened), visio::ok);
    const std::string again = scratch_.file("again.vsd");
    ASSERT_EQ(reopened.save_as(again), visio::ok);
    // Comparing bytes and not parsed data also catches anything the reader drops or the writer
    // orders differently on a second pass.
    EXPECT_EQ(read_file_bytes(again), read_file_bytes(options_.export_file));
}

// A missing stencil fails before anything is drawn, so an application started for this run has
// nothing worth keeping and is quit. A failure during drawing leaves it open instead, as the
// missing master test shows.
TEST_F(Qx3_Visio_Generator, EarlyFailureQuitsOnlyAnApplicationItStarted) {
    options_.stencil_file = scratch_.file("no-such-stencil.vss");
    Qx3_Vs_Diagram flow = make_flow("Assembly");
    generate_visio_diagram(options_, flow, "", visio_generate_call);
    EXPECT_FALSE(visio::Application::is_running());
    EXPECT_EQ(file_exists(options_.export_file), 0);

    visio::Application users;
    visio::Documents documents;
    visio::Document drawing;
    ASSERT_EQ(visio::Application::create(users), visio::ok);
    ASSERT_EQ(users.documents(documents), visio::ok);
    ASSERT_EQ(documents.add("", drawing), visio::ok);
    Qx3_Vs_Diagram again = make_flow("Assembly");
    generate_visio_diagram(options_, again, "", visio_generate_call);
    EXPECT_TRUE(visio::Application::is_running());
    std::int16_t index = 0;
    // Reading the index succeeds only while the drawing is open, so this shows that the user's
    // document survived and not merely that some application is running.
    EXPECT_EQ(drawing.index(index), visio::ok);
}

TEST_F(Qx3_Visio_Generator, LinksWithoutAConnectorSlotStopTheGeneration) {
    Qx3_Vs_Diagram mixed = make_ostn("Mixed", 100, 50);
    mixed.uobs.push_back({});
    mixed.uobs.back().number = 5;
    // The count is kept separately from the vector, so a record added by hand needs both changed.
    mixed.uob_count = 1;
    generate_visio_diagram(options_, mixed, "", visio_generate_call);
    EXPECT_EQ(file_exists(options_.export_file), 0);
}

TEST_F(Qx3_Visio_Generator, GlueFractionsAndBendRatiosNeverDivideByZero) {
    Qx3_Vs_Diagram d = make_ostn("Flat", 100, 50);
    // Left equals right and top equals bottom, so dividing by the width or the height would divide
    // by zero. The fraction falls back to the middle, 0.5, wherever the point lies.
    d.states[0].rectangle = {1, 2, 1, 2}; // no extent
    d.links[0].points = {{1, 1}, {1, 1}};
    struct Case {
        const char* name;
        std::int32_t number;
        double x;
        double y;
        float fx;
        float fy;
    };
    // Fractions are measured from the left and the bottom. For box 12, x 70 gives (70 - 50) / 20 =
    // 1 and y 15 gives (20 - 15) / 10 = 0.5. The point (100, 30) gives 2.5 and -1, which are
    // clamped to 1 and 0. An unknown number gives -1, which no real element can give because of
    // the clamping.
    const std::vector<Case> cases = {
        {"flat box", 11, 5, 5, 0.5F, 0.5F},
        {"box", 12, 70, 15, 1.0F, 0.5F}, // 12 spans 50..70, bottom 20 to top 10
        {"outside is clamped", 12, 100, 30, 1.0F, 0.0F},
        {"zero-length link", 21, 1, 1, 0.5F, 0.5F},
        {"unknown", 99, 0, 0, -1.0F, -1.0F},
    };
    for (const Case& c : cases) {
        // The last argument chooses the axis: 0 for x, 1 for y.
        EXPECT_FLOAT_EQ(glue_fraction(d, c.number, c.x, c.y, 0), c.fx) << c.name;
        EXPECT_FLOAT_EQ(glue_fraction(d, c.number, c.x, c.y, 1), c.fy) << c.name;
    }
    // The index answers as the walk through the records.
    const Qx3_Vs_Diagram flow = make_flow("Assembly");
    const Vs_Element_Index elements = index_elements(flow);
    // 0 and 77 belong to no element of the flow, so the two versions must agree on misses as well
    // as on hits.
    for (const std::int32_t number : {101, 102, 201, 203, 205, 301, 304, 401, 402, 403, 0, 77}) {
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, {95.0, 40.0}, {17.5, 70.0}}) {
            for (const int axis : {0, 1}) {
                EXPECT_FLOAT_EQ(glue_fraction(flow, elements, number, x, y, axis),
                                glue_fraction(flow, number, x, y, axis))
                    << number;
            }
        }
    }
    // The ratio is the distance from the start divided by the span, without sign: 3 and 1 both lie
    // 1 away from 2, and 1 / 4 = 0.25. When start and end are equal the answer is 0 and no
    // division takes place.
    EXPECT_EQ(bend_ratio(3, 2, 2), 0);
    EXPECT_EQ(bend_ratio(3, 2, 6), 0.25);
    EXPECT_EQ(bend_ratio(1, 2, 6), 0.25);
}

// The lookup by name gives the same shapes as walking the page's shapes in index order and
// taking the first whose name begins with the number in decimal.
TEST_F(Qx3_Visio_Generator, ShapeLookupAnswersAsTheWalkOverThePage) {
    Qx3_Vs_Diagram flow = make_flow("Assembly");
    // The test needs just the open drawing, because the lookup works on live page handles and not
    // on a file.
    options_.save_mode = UI3_Visio_Options::do_not_save;
    generate_visio_diagram(options_, flow, "", visio_generate_call);
    visio::Application running;
    visio::Documents documents;
    visio::Document target;
    visio::Pages pages;
    visio::Page page;
    visio::Shapes shapes;
    ASSERT_EQ(visio::Application::get_running(running), visio::ok);
    ASSERT_EQ(running.documents(documents), visio::ok);
    ASSERT_EQ(documents.item(options_.target_document_index, target), visio::ok);
    ASSERT_EQ(target.pages(pages), visio::ok);
    ASSERT_EQ(pages.item(1, page), visio::ok);
    ASSERT_EQ(page.shapes(shapes), visio::ok);
    const auto walk = [&](std::int32_t number) {
        // The loop has no upper bound. It ends when an index past the last shape fails, and that
        // failure is the answer "not found".
        for (int i = 1;; ++i) {
            visio::Shape shape;
            if (shapes.item(i, shape) != visio::ok) {
                return -1;
            }
            std::string name;
            EXPECT_EQ(shape.name(name), visio::ok);
            const std::string digits = std::to_string(number);
            // The name must begin with the number, and the next character must not be another
            // digit. So 1 does not match "101", and 15 does not match "Sheet.15", which begins
            // with letters.
            if (name.rfind(digits, 0) == 0 &&
                (name.size() == digits.size() || !std::isdigit(name[digits.size()]))) {
                return shape.id();
            }
        }
    };
    for (const std::int32_t number : {101, 102, 201, 205, 304, 401, 402, 403, 0, 1, 15, 999}) {
        visio::Shape found;
        const int id = find_page_shape(page, number, found) ? found.id() : -1;
        EXPECT_EQ(id, walk(number)) << number;
    }
}

TEST_F(Qx3_Visio_Generator, SecondReaderOpensEveryDrawingAndListsEveryText) {
    // The check needs command line tools from libvisio, so a machine without them skips the test
    // and does not fail it.
    if (!tool_present("vsd2xhtml") || !tool_present("vsd2text") || !tool_present("vss2xhtml")) {
        GTEST_SKIP() << "libvisio-tools missing";
    }
    std::string output;
    EXPECT_EQ(run_tool("vss2xhtml", KX_STENCIL_FILE, output), 0);
    EXPECT_NE(output.find("<svg:path"), std::string::npos);

    const visio::Document_Data document = generate_flow();
    EXPECT_EQ(run_tool("vsd2xhtml", options_.export_file, output), 0);
    EXPECT_NE(output.find("<svg:svg"), std::string::npos);
    ASSERT_EQ(run_tool("vsd2text", options_.export_file, output), 0);
    std::size_t texts = 0;
    for (const visio::Shape_Data& shape : document.pages[0]->shapes) {
        if (shape.text.empty()) {
            continue;
        }
        ++texts;
        // Junction texts have two lines, and the tool may break or space them in its own way, so
        // just the last line is searched for. For a text without a line break, rfind gives npos,
        // adding 1 wraps to 0, and the whole text is used.
        const std::string last_line = shape.text.substr(shape.text.rfind('\n') + 1);
        EXPECT_NE(output.find(last_line), std::string::npos) << shape.name;
    }
    // Two processes, five junctions and four referents make 11 boxes, and the two lanes make 13.
    EXPECT_EQ(texts, 13U); // every box and lane; the connectors have no text

    options_.save_mode = UI3_Visio_Options::one_document;
    // The application and stencil from generate_flow are still open and can be used again.
    // Resetting the target alone makes the shared run begin its own document and not add pages to
    // the earlier drawing.
    options_.target_document_index = -1;
    Qx3_Vs_Diagram flow = make_flow("Assembly");
    Qx3_Vs_Diagram ostn = make_ostn("States", 100, 50);
    generate_visio_diagram(options_, flow, "", visio_generate_call);
    generate_visio_diagram(options_, ostn, "", visio_generate_call);
    save_shared_document(options_);
    EXPECT_EQ(run_tool("vsd2xhtml", options_.generation_target, output), 0);
    ASSERT_EQ(run_tool("vsd2text", options_.generation_target, output), 0);
    EXPECT_NE(output.find("Painted"), std::string::npos);
    EXPECT_NE(output.find("Weld frame"), std::string::npos);
}

// Every member the generation calls is failed in turn at each of its calls. Whatever fails,
// nothing crashes, a file that was written reads back, and an application that was running
// before (with the user's own drawing) is never quit.
TEST_F(Qx3_Visio_Generator, EachMemberFailedAtEachCallLeavesTheUsersApplicationRunning) {
    const std::vector<const char*> members = {
        "Application.Documents",
        "Documents.Item",
        "Documents.Add",
        "Document.Index",
        "Document.Masters",
        "Document.Pages",
        "Pages.Item",
        "Page.SetName",
        "Page.PageSheet",
        "Page.Shapes",
        "Page.Drop",
        "Page.DrawLine",
        "Masters.Item",
        "Shapes.Item",
        "Shape.Cells",
        "Shape.CellsSRC",
        "Shape.Characters",
        "Shape.SetName",
        "Shape.SetText",
        "Shape.RowCount",
        "Shape.RowExists",
        "Shape.AddRows",
        "Cell.Formula",
        "Cell.Result",
        "Cell.ResultFromInt",
        "Cell.GlueToPos",
        "Characters.CharProps",
        "Document.SaveAs",
    };
    // Without a user's application the run starts its own, and the loop then checks for crashes
    // and unreadable files. With one running, it also checks that the user's drawing is still
    // open.
    for (const bool user_running : {false, true}) {
        for (const char* member : members) {
            // How often a clean run calls the member.
            end_visio();
            visio::reset_call_counts();
            options_.stencil_document_index = -1;
            remove_file(options_.export_file);
            Qx3_Vs_Diagram clean = make_flow("Assembly");
            generate_visio_diagram(options_, clean, "", visio_generate_call);
            // The clean run sets how many failures to try: a member called three times gets three
            // runs, each failing a different call. A count of 0 stops the test, since the loop
            // would otherwise pass without trying that member at all.
            const int calls = visio::call_count(member);
            ASSERT_GT(calls, 0) << member;
            for (int n = 1; n <= calls; ++n) {
                end_visio();
                // Declared outside the block because it is read again after the generation. The
                // other handles may go out of scope, as the application keeps running without
                // them.
                visio::Document users;
                if (user_running) {
                    visio::Application app;
                    visio::Documents documents;
                    ASSERT_EQ(visio::Application::create(app), visio::ok);
                    ASSERT_EQ(app.documents(documents), visio::ok);
                    ASSERT_EQ(documents.add("", users), visio::ok);
                }
                options_.stencil_document_index = -1;
                remove_file(options_.export_file);
                // Armed after the user's drawing is set up, because that setup calls some of the
                // listed members itself and would use up the failure.
                visio::fail_call_at(member, n);
                Qx3_Vs_Diagram flow = make_flow("Assembly");
                generate_visio_diagram(options_, flow, "", visio_generate_call);
                // Cleared before the checks, which make calls of their own: reading the user's
                // document index below could otherwise hit a failure still waiting on
                // Document.Index.
                visio::fail_call_at("", 0);
                if (file_exists(options_.export_file) != 0) {
                    read_back(options_.export_file);
                }
                if (user_running) {
                    std::int16_t index = 0;
                    EXPECT_EQ(users.index(index), visio::ok) << member << " call " << n;
                }
            }
        }
    }
}

// Without presentation mode a generation draws no swim lanes: the closing message names each,
// by diagram and lane, says how to keep them, and stops naming them after a screenful.
TEST(Visio_Lanes_Not_Drawn, NamedByDiagramAndLaneWithTheWayToKeepThem) {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    ASSERT_NE(project, nullptr);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("Assembly");
    ASSERT_TRUE(flow);
    auto across = flow->swim_lanes();
    across->append(new Qx3_Swim_Lane("Operators", 2, false));
    // The lanes are appended to a list and then saved through the flow, which note_lanes_not_drawn
    // is given below in place of the lists.
    flow->save_swim_lanes(*project, *across);
    auto down = flow->vert_swim_lanes();
    down->append(new Qx3_Swim_Lane("Night shift", 2, true));
    flow->save_vert_swim_lanes(*project, *down);

    std::vector<std::string> lines;
    EXPECT_EQ(lanes_not_drawn_text(lines), "");
    note_lanes_not_drawn(*flow, lines);
    // Horizontal lanes are noted before vertical ones, each as the diagram name, a colon and the
    // lane name.
    EXPECT_EQ(lines, (std::vector<std::string>{"Assembly: Operators", "Assembly: Night shift"}));
    EXPECT_EQ(lanes_not_drawn_text(lines),
              "\n\nThese swim lanes were not drawn:\nAssembly: Operators\nAssembly: Night shift\n"
              "To keep them, turn on Enable Presentation Mode and Enable Swim Lanes in the "
              "diagram options and generate again.");
    // Three more than the limit of 20, so the message must list 20 lanes and sum up the rest as
    // "and 3 more".
    lines.assign(23, "Flow: Lane");
    const std::string many = lanes_not_drawn_text(lines);
    // Two line breaks come before the heading, one follows each of the 20 lanes, one the heading
    // and one the "and 3 more" line, which makes 24.
    EXPECT_EQ(std::count(many.begin(), many.end(), '\n'), 2 + 20 + 1 + 1);
    EXPECT_NE(many.find("\nand 3 more\n"), std::string::npos);
}

} // namespace
