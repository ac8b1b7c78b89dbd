/*
 * Tests the visio object layer from the application down to single cells, through calls that
 * return a status and hand their result back in an output argument. The running application, the
 * armed fault and the reporter belong to the process rather than to a test, so the fixture clears
 * them around each test. A test body calls new_drawing() before it uses the fixture's handles,
 * then draws lines on the first page and reads their cells back. Expected values are in inches and
 * follow from the end points given to draw_line.
 */
#include "platform/visio/Visio_Objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every test starts without a running application and with no armed fault.
class Visio_Objects : public ::testing::Test {
protected:
    void SetUp() override { end_application(); }
    void TearDown() override {
        // Disarmed before end_application(), so that a fault left over from the test cannot hit
        // the calls made while cleaning up.
        visio::fail_call_at("", 0);
        // Reporters set by the tests capture vectors local to the test body, which are gone by
        // now; a report during the quit below would write into a dead object.
        visio::set_reporter(nullptr);
        end_application();
    }

    // Works on whatever application the process has, not on app_, so it also cleans up after a
    // test that quit and created another one. Finding none is the normal case after such a quit
    // and is no failure.
    static void end_application() {
        visio::Application running;
        if (visio::Application::get_running(running) == visio::ok) {
            ASSERT_EQ(running.quit(), visio::ok);
        }
    }

    // A started application with a new drawing; its first page.
    void new_drawing() {
        ASSERT_EQ(visio::Application::create(app_), visio::ok);
        ASSERT_EQ(app_.documents(documents_), visio::ok);
        ASSERT_EQ(documents_.add("", document_), visio::ok);
        visio::Pages pages;
        ASSERT_EQ(document_.pages(pages), visio::ok);
        ASSERT_EQ(pages.item(1, page_), visio::ok);
    }

    // These four are default-built until new_drawing() fills them from the top down, each obtained
    // from the one before. They can outlast the application: after a quit their calls answer an
    // error status.
    visio::Application app_;
    visio::Documents documents_;
    visio::Document document_;
    visio::Page page_;
};

// Reads a cell in inches. It returns a value, so it can use only the EXPECT macros, which carry on
// after a failure; the NAN start then makes the caller's comparison fail too, since NAN equals
// nothing.
double result_of(visio::Shape& shape, const char* cell_name) {
    visio::Cell cell;
    EXPECT_EQ(shape.cells(cell_name, cell), visio::ok) << cell_name;
    double value = NAN;
    EXPECT_EQ(cell.result(visio::units_inches, value), visio::ok);
    return value;
}

TEST_F(Visio_Objects, ApplicationIsProcessWideAndQuitDropsItsDocuments) {
    visio::Application none;
    EXPECT_EQ(visio::Application::get_running(none), visio::no_application);
    new_drawing();
    // A second handle reaches the same application: the document added through documents_ is item
    // 1 here, and quitting through this handle ends the application for app_ as well.
    visio::Application second;
    ASSERT_EQ(visio::Application::get_running(second), visio::ok);
    std::string version;
    ASSERT_EQ(second.version(version), visio::ok);
    EXPECT_EQ(version, "6.0");
    visio::Documents through_second;
    ASSERT_EQ(second.documents(through_second), visio::ok);
    visio::Document same;
    ASSERT_EQ(through_second.item(1, same), visio::ok);
    std::string name;
    ASSERT_EQ(same.name(name), visio::ok);
    // Searching back from position 0 can match only at the start, so this tests the prefix and
    // leaves the rest of the name open.
    EXPECT_EQ(name.rfind("Drawing", 0), 0U);

    ASSERT_EQ(second.quit(), visio::ok);
    EXPECT_FALSE(visio::Application::is_running());
    // The two old handles fail differently: the collection misses its application, while the
    // document is just not found.
    EXPECT_EQ(documents_.item(1, same), visio::no_application);
    std::int16_t index = 0;
    EXPECT_EQ(document_.index(index), visio::not_found); // no longer open
    visio::Application again;
    ASSERT_EQ(visio::Application::create(again), visio::ok);
    visio::Documents fresh;
    ASSERT_EQ(again.documents(fresh), visio::ok);
    // Starts at -1 so that the 0 expected below must have come from the call.
    int count = -1;
    ASSERT_EQ(fresh.count(count), visio::ok);
    EXPECT_EQ(count, 0);
}

TEST_F(Visio_Objects, DocumentsAnswerByOneBasedIndexAndFullPath) {
    new_drawing();
    visio::Document second;
    ASSERT_EQ(documents_.add("", second), visio::ok);
    std::int16_t index = 0;
    ASSERT_EQ(second.index(index), visio::ok);
    EXPECT_EQ(index, 2);
    visio::Document got;
    // With two documents open the valid indexes are 1 and 2; 0, 3 and -1 lie just outside or below
    // them.
    EXPECT_EQ(documents_.item(0, got), visio::not_found);
    EXPECT_EQ(documents_.item(3, got), visio::not_found);
    EXPECT_EQ(documents_.item(-1, got), visio::not_found);
    EXPECT_EQ(documents_.item("/nowhere/x.vsd", got), visio::not_found);
}

// Formulas are set on one cell of a line and read its Width 2 and Height 1. Equal operators group
// from the left: 2-1-1+8/2/2 is 0+2 = 2, where 8/(2/2) would give 8. Only the final value has to
// be finite: 1e308*10 overflows to infinity, yet 1 divided by it is 0 and accepted, while
// 1e308*2*10 ends as infinity and is refused.
TEST_F(Visio_Objects, FormulasAreEvaluatedAgainstTheirSheet) {
    new_drawing();
    visio::Shape line;
    ASSERT_EQ(page_.draw_line(1, 1, 3, 2, line), visio::ok);
    struct Case {
        const char* name;
        std::string formula;
        int status;
        // Compared only when status is ok; a refused formula is checked against the 7 set in the
        // loop.
        double value;
    };
    // The line is 2 wide and 1 high.
    const std::vector<Case> cases = {
        {"number", "3", visio::ok, 3},
        {"exponent", "1.5e-05", visio::ok, 1.5e-05},
        {"guarded product", "GUARD(Width*0.25)", visio::ok, 0.5},
        {"precedence", "Height+Width*2", visio::ok, 5},
        {"parentheses and minus", "-(Width-Height)/2", visio::ok, -0.5},
        {"comma separator", "GUARD(Width*0,5)", visio::bad_formula, 0},
        {"unknown cell", "Sheet.5!Width", visio::bad_formula, 0},
        {"division by zero", "Width/0", visio::bad_formula, 0},
        {"unclosed", "GUARD(Width", visio::bad_formula, 0},
        {"empty", "", visio::bad_formula, 0},
        {"blanks and signs", " Width * - -2 ", visio::ok, 4},
        {"left to right", "Width-Height-1+8/Width/2", visio::ok, 2},
        {"divisor zero only when evaluated", "Width/(Height-1)", visio::bad_formula, 0},
        {"result too large", "1e308*Width*10", visio::bad_formula, 0},
        {"not finite on the way only", "1/(1e308*10)", visio::ok, 0},
        {"cell of page sheets", "PageWidth", visio::bad_formula, 0},
        {"trailing text", "Width 2", visio::bad_formula, 0},
        {"nested too deep", std::string(70, '(') + "1" + std::string(70, ')'), visio::bad_formula,
         0},
        {"nested within bounds", std::string(60, '(') + "Height" + std::string(60, ')'), visio::ok,
         1},
    };
    for (const Case& c : cases) {
        visio::Cell shadow;
        ASSERT_EQ(line.cells("ShdwPattern", shadow), visio::ok);
        // Set anew for each case, because an accepted formula replaces it. A refused formula must
        // leave the cell as it was, so 7 has to come back; no accepted case evaluates to 7.
        ASSERT_EQ(shadow.set_result(visio::units_inches, 7), visio::ok);
        EXPECT_EQ(shadow.set_formula(c.formula), c.status) << c.name;
        double value = 0;
        ASSERT_EQ(shadow.result(visio::units_inches, value), visio::ok);
        EXPECT_DOUBLE_EQ(value, c.status == visio::ok ? c.value : 7) << c.name;
    }
    // The page cell the line has not is there on the page's own sheet.
    visio::Shape sheet;
    visio::Cell height;
    ASSERT_EQ(page_.page_sheet(sheet), visio::ok);
    ASSERT_EQ(sheet.cells("PageHeight", height), visio::ok);
    // The same formula is refused on the line above, since names are looked up on the sheet that
    // owns the cell. Once accepted, the height equals the width.
    EXPECT_EQ(height.set_formula("PageWidth"), visio::ok);
    EXPECT_DOUBLE_EQ(result_of(sheet, "PageHeight"), result_of(sheet, "PageWidth"));
}

TEST_F(Visio_Objects, ConnectorFrameFollowsItsEnds) {
    new_drawing();
    visio::Shape line;
    // From (3,1) to (1,2): the pin is the midpoint (2, 1.5), Width is |1-3| = 2 and Height is 1.
    // The sizes carry no sign, so the leftward run shows only in FlipX.
    ASSERT_EQ(page_.draw_line(3, 1, 1, 2, line), visio::ok); // runs left and up
    EXPECT_DOUBLE_EQ(result_of(line, "PinX"), 2);
    EXPECT_DOUBLE_EQ(result_of(line, "PinY"), 1.5);
    EXPECT_DOUBLE_EQ(result_of(line, "Width"), 2);
    EXPECT_DOUBLE_EQ(result_of(line, "Height"), 1);
    EXPECT_DOUBLE_EQ(result_of(line, "FlipX"), 1);
    EXPECT_DOUBLE_EQ(result_of(line, "FlipY"), 0);
    visio::Cell end_x;
    ASSERT_EQ(line.cells("EndX", end_x), visio::ok);
    // 127 / 25.4 = 5, so the line now runs from x 3 to x 5. Width is 2 again, and the change of
    // direction is seen in FlipX going back to 0.
    ASSERT_EQ(end_x.set_result(visio::units_millimetres, 127), visio::ok); // 5 inches
    EXPECT_DOUBLE_EQ(result_of(line, "Width"), 2);
    EXPECT_DOUBLE_EQ(result_of(line, "FlipX"), 0);
    // The line's end vertex follows the width.
    visio::Cell vertex_x;
    ASSERT_EQ(line.cells_src(visio::section_first_geometry, 2, 0, vertex_x), visio::ok);
    double x = 0;
    ASSERT_EQ(vertex_x.result(visio::units_inches, x), visio::ok);
    EXPECT_DOUBLE_EQ(x, 2);
    // A page sheet has its own cells only.
    visio::Shape sheet;
    ASSERT_EQ(page_.page_sheet(sheet), visio::ok);
    visio::Cell cell;
    EXPECT_EQ(sheet.cells("PageWidth", cell), visio::ok);
    EXPECT_EQ(sheet.cells("Width", cell), visio::not_found);
    EXPECT_EQ(line.cells("PageWidth", cell), visio::not_found);
    EXPECT_EQ(line.cells("NoSuchCell", cell), visio::not_found);
}

TEST_F(Visio_Objects, GeometryRowsAreCountedAddedAndReached) {
    new_drawing();
    visio::Shape line;
    ASSERT_EQ(page_.draw_line(0, 0, 4, 2, line), visio::ok);
    int rows = 0;
    ASSERT_EQ(line.row_count(visio::section_first_geometry, rows), visio::ok);
    EXPECT_EQ(rows, 3); // the component row, the move-to and the line-to
    bool exists = false;
    // Rows count from 0, so three rows are 0 to 2 and row 3 is the first that does not exist.
    ASSERT_EQ(line.row_exists(visio::section_first_geometry, 3, 1, exists), visio::ok);
    EXPECT_FALSE(exists);
    ASSERT_EQ(line.add_rows(visio::section_first_geometry, visio::row_after_last,
                            visio::row_tag_line_to, 2),
              visio::ok);
    ASSERT_EQ(line.row_count(visio::section_first_geometry, rows), visio::ok);
    EXPECT_EQ(rows, 5);
    // Added rows repeat the last vertex until they are set.
    visio::Cell x;
    // Row 4 is the second of the two added rows; its x is 4, the end of the drawn line.
    ASSERT_EQ(line.cells_src(visio::section_first_geometry, 4, 0, x), visio::ok);
    double value = 0;
    ASSERT_EQ(x.result(visio::units_inches, value), visio::ok);
    EXPECT_DOUBLE_EQ(value, 4);
    ASSERT_EQ(line.cells_src(visio::section_first_geometry, 2, 1, x), visio::ok);
    // Height is 2, so the vertex's y becomes 2*0.5 = 1.
    ASSERT_EQ(x.set_formula("GUARD(Height*0.5)"), visio::ok);
    ASSERT_EQ(x.result(visio::units_inches, value), visio::ok);
    EXPECT_DOUBLE_EQ(value, 1);

    std::vector<std::string> reports;
    // Installed only now, so the earlier calls cannot appear in the list. The comparison at the
    // end also proves that the three failed cells_src calls report nothing.
    visio::set_reporter(
        [&](std::string_view member, std::string_view) { reports.emplace_back(member); });
    visio::Cell none;
    // One past the last row, 4. The next call shows that row 0, though counted, has no cell 0 to
    // hand out.
    EXPECT_EQ(line.cells_src(visio::section_first_geometry, 5, 0, none), visio::not_found);
    EXPECT_EQ(line.cells_src(visio::section_first_geometry, 0, 0, none), visio::not_found);
    EXPECT_EQ(line.cells_src(visio::section_first_geometry + 1, 1, 0, none), visio::not_found);
    EXPECT_EQ(line.add_rows(visio::section_first_geometry, visio::row_after_last, 138, 1),
              visio::invalid_argument);
    EXPECT_EQ(line.row_count(visio::section_first_geometry + 1, rows), visio::not_found);
    EXPECT_EQ(reports, (std::vector<std::string>{"Shape.AddRows", "Shape.RowCount"}));
}

TEST_F(Visio_Objects, ShapesAreFoundByNameAndGlueMakesConnects) {
    new_drawing();
    visio::Shape box;
    visio::Shape other;
    visio::Shape line;
    ASSERT_EQ(page_.draw_line(0, 0, 1, 0, box), visio::ok);
    ASSERT_EQ(page_.draw_line(0, 1, 1, 1, other), visio::ok);
    ASSERT_EQ(page_.draw_line(1, 0, 2, 0, line), visio::ok);
    ASSERT_EQ(box.set_name("12"), visio::ok);
    ASSERT_EQ(other.set_name("12"), visio::ok);
    visio::Shapes shapes;
    ASSERT_EQ(page_.shapes(shapes), visio::ok);
    visio::Shape found;
    ASSERT_EQ(shapes.item("12", found), visio::ok);
    EXPECT_EQ(found.id(), box.id()); // the first of a shared name
    // Lookup goes by the current name: once the first holder is renamed, the second one answers.
    ASSERT_EQ(box.set_name("13"), visio::ok);
    ASSERT_EQ(shapes.item("12", found), visio::ok);
    EXPECT_EQ(found.id(), other.id());
    EXPECT_EQ(shapes.item("Sheet.1", found), visio::not_found);

    visio::Cell begin;
    visio::Cell end;
    ASSERT_EQ(line.cells("BeginX", begin), visio::ok);
    ASSERT_EQ(line.cells("EndX", end), visio::ok);
    ASSERT_EQ(begin.glue_to_pos(box, 1, 0.5), visio::ok);
    ASSERT_EQ(begin.glue_to_pos(other, 0, 0.5), visio::ok); // replaces the first glue
    ASSERT_EQ(end.glue_to_pos(box, 0.25, 1), visio::ok);
    // This refusal and the one on Width below must leave no connect behind, which the count of 2
    // confirms.
    EXPECT_EQ(begin.glue_to_pos(line, 0, 0), visio::not_found); // to itself
    visio::Cell width;
    ASSERT_EQ(line.cells("Width", width), visio::ok);
    EXPECT_EQ(width.glue_to_pos(box, 0, 0), visio::invalid_argument);

    visio::Connects connects;
    ASSERT_EQ(line.connects(connects), visio::ok);
    int count = 0;
    ASSERT_EQ(connects.count(count), visio::ok);
    ASSERT_EQ(count, 2);
    // The begin end is expected first and tied to other, the target of its second glue. Shapes are
    // compared by id because each call fills a separate handle.
    const std::vector<std::pair<std::string, int>> expected = {{"BeginX", other.id()},
                                                               {"EndX", box.id()}};
    for (int i = 1; i <= count; ++i) {
        visio::Connect connect;
        ASSERT_EQ(connects.item(i, connect), visio::ok);
        std::string cell;
        visio::Shape to;
        ASSERT_EQ(connect.from_cell(cell), visio::ok);
        ASSERT_EQ(connect.to_sheet(to), visio::ok);
        // Connects count from 1 and the vector from 0, hence the minus one.
        EXPECT_EQ(cell, expected[static_cast<std::size_t>(i) - 1].first);
        EXPECT_EQ(to.id(), expected[static_cast<std::size_t>(i) - 1].second);
    }
}

TEST_F(Visio_Objects, FaultHookFailsTheNthCallOfOneMember) {
    new_drawing();
    // The fault fires once: the second call fails and the third works again without disarming.
    visio::fail_call_at("Page.DrawLine", 2);
    visio::Shape line;
    EXPECT_EQ(page_.draw_line(0, 0, 1, 1, line), visio::ok);
    EXPECT_EQ(page_.draw_line(0, 0, 1, 1, line), visio::injected);
    EXPECT_EQ(page_.draw_line(0, 0, 1, 1, line), visio::ok);
    std::vector<std::string> reports;
    visio::set_reporter([&](std::string_view member, std::string_view reason) {
        reports.push_back(std::string(member) + ": " + std::string(reason));
    });
    // Arms a different member after the reporter is in place, so the one report expected is from
    // this call; the DrawLine failure came too early to be listed.
    visio::fail_call_at("Document.SaveAs", 1);
    EXPECT_EQ(document_.save_as("/tmp/never-written.vsd"), visio::injected);
    EXPECT_EQ(reports, (std::vector<std::string>{"Document.SaveAs: the call failed"}));
}

} // namespace
