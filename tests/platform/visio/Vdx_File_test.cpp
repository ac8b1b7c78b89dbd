/*
 * Checks the reading and writing of Visio XML drawings at two levels: the functions that turn a
 * file or bytes into a Document_Data and back, and the objects (application, documents, pages,
 * shapes, cells) through which a drawing is edited and saved. The reader's tests go through
 * fixture folders and compare status codes and reason texts. The writer's tests compare numbers
 * with what the C library prints. The object tests share a fixture that starts an application for
 * each test and quits it afterwards, and they compare saved files byte for byte.
 */
#include "platform/visio/Vdx_Reader.h"
#include "platform/visio/Vdx_Writer.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace {

std::string fixtures() {
    // getenv gives null when the variable is not set; the fallback is a relative path, so the
    // tests must then run from the folder that holds tests/fixtures.
    const char* root = std::getenv("KX_TEST_FIXTURES");
    return std::string(root != nullptr ? root : "tests/fixtures") + "/visio";
}

std::vector<std::string> files_in(const std::string& folder) {
    std::vector<std::string> files;
    // The iterator does not go into subfolders, promises no order (hence the sort below) and
    // throws when the folder does not exist.
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        files.push_back(entry.path().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(Vdx_Reader, ReadsEveryValidDrawing) {
    const std::vector<std::string> files = files_in(fixtures() + "/valid");
    // An empty folder would let the loop pass without having read a single drawing.
    ASSERT_FALSE(files.empty());
    for (const std::string& file : files) {
        visio::Document_Data document;
        std::string reason;
        EXPECT_EQ(visio::read_drawing_file(file, document, reason), visio::ok) << reason;
        EXPECT_FALSE(document.pages.empty()) << file;
    }
}

TEST(Vdx_Reader, RefusesEachDefectNamingFileAndLine) {
    struct Case {
        const char* file;
        const char* reason;
    };
    // Each reason is a part of the expected message, not the whole of it. For truncated.vsd no
    // wording is fixed, just that a line is named.
    const std::vector<Case> cases = {
        {"connect_to_missing_point.vsd", "a connect names a missing connection point"},
        {"connect_to_missing_shape.vsd", "a connect names a missing shape"},
        {"duplicate_shape_id.vsd", "a duplicate shape id"},
        {"entity.vsd", "a DOCTYPE is refused"},
        {"missing_master.vsd", "a shape names a missing master"},
        {"not_xml.vsd", "line 1, column 1: the file is not well-formed XML"},
        {"one_line_duplicate_id.vdx", "line 1, column 1544: a duplicate shape id (2)"},
        {"number_out_of_range.vsd", "a number is out of range"},
        {"truncated.vsd", "line "},
        {"wrong_root.vsd", "the root element is not VisioDocument"},
    };
    const std::vector<std::string> files = files_in(fixtures() + "/invalid");
    // A file added to the folder without a case here fails the test instead of going unnoticed.
    ASSERT_EQ(files.size(), cases.size()) << "one case per file of the invalid folder";
    for (const Case& c : cases) {
        const std::string path = fixtures() + "/invalid/" + c.file;
        visio::Document_Data document;
        // A name set beforehand shows whether a refused read has touched the caller's document:
        // name and pages must stay as they were.
        document.name = "untouched";
        std::string reason;
        EXPECT_EQ(visio::read_drawing_file(path, document, reason), visio::bad_drawing) << c.file;
        // rfind with position 0 can match at the very start alone, so this is a test for a prefix:
        // the message must open with the path and the line.
        EXPECT_EQ(reason.rfind(path + " line ", 0), 0U) << reason;
        EXPECT_NE(reason.find(c.reason), std::string::npos) << c.file << ": " << reason;
        EXPECT_EQ(document.name, "untouched");
        EXPECT_TRUE(document.pages.empty());
    }
}

// A flowchart as the drawing program saves it: the sections, rows, cells and attributes it
// writes beyond this layer's are passed over, units taken as the values stand (the file holds
// internal units), formulas it cannot evaluate kept beside their stored values, a page shape
// starting as its master's, a group's members kept off the page's shapes.
TEST(Vdx_Reader, ReadsAFlowchartAsTheProgramSavesIt) {
    visio::Document_Data document;
    std::string reason;
    ASSERT_EQ(visio::read_drawing_file(fixtures() + "/saved/flowchart.vdx", document, reason),
              visio::ok)
        << reason;
    ASSERT_EQ(document.masters.size(), 4U);
    EXPECT_EQ(document.masters[3].name, "Dynamic connector");
    ASSERT_EQ(document.pages.size(), 2U);
    EXPECT_TRUE(document.pages[1]->shapes.empty());
    visio::Page_Data& page = *document.pages[0];
    EXPECT_EQ(page.name, "Order flow");
    ASSERT_EQ(page.shapes.size(), 12U);
    EXPECT_EQ(page.shape(13), nullptr);
    // Returns a copy of the cell, found by using the enum's value as an index. The shape must not
    // be null, so an id that is missing from the page would crash here.
    const auto cell = [](const visio::Shape_Data* shape, visio::Cell_Id id) {
        return shape->sheet.cells[static_cast<std::size_t>(id)];
    };
    // Texts without their run markers; a field as the text it shows.
    EXPECT_EQ(page.shape(3)->text, "Check stock");
    EXPECT_EQ(page.shape(5)->text, "Ship by Clerk");
    EXPECT_EQ(page.shape(12)->text, "Notes");
    // Stored values stand beside formulas this layer does not evaluate.
    EXPECT_EQ(cell(page.shape(2), visio::Cell_Id::pin_y).formula, "IF(TRUE,9.5,8)");
    // The value is in inches: 240 mm / 25.4 = 9.4488. Evaluating the formula would have given 9.5,
    // so this proves that the stored value was taken.
    EXPECT_DOUBLE_EQ(cell(page.shape(2), visio::Cell_Id::pin_y).value, 9.448818897637795);
    EXPECT_DOUBLE_EQ(cell(page.shape(3), visio::Cell_Id::loc_pin_x).value, 0.4921259842519685);
    EXPECT_EQ(cell(page.shape(3), visio::Cell_Id::loc_pin_x).formula, "Sheet.2!Width*0.5");
    EXPECT_DOUBLE_EQ(cell(page.shape(4), visio::Cell_Id::width).value, 0.984251968503937);
    EXPECT_EQ(cell(page.shape(2), visio::Cell_Id::pin_x).units, visio::units_millimetres);
    // A formula marked inherited is the master's.
    EXPECT_EQ(cell(page.shape(1), visio::Cell_Id::loc_pin_x).formula, "Width*0.5");
    // The first character run's size, in points; the master's when the shape sets none.
    EXPECT_EQ(page.shape(3)->sheet.char_size, 10);
    EXPECT_EQ(page.shape(2)->sheet.char_size, 8);
    // Connectors are one-dimensional as their master; rows come from the master.
    EXPECT_EQ(page.shape(8)->sheet.kind, visio::Sheet_Kind::shape_1d);
    EXPECT_EQ(page.shape(5)->sheet.connections.size(), 4U);
    EXPECT_EQ(page.shape(2)->sheet.geometry.at(0).vertices.size(), 5U);
    ASSERT_EQ(page.connects.size(), 10U);
    // Connect 0 ends at a shape as a whole and connect 8 at a single connection point, so both
    // kinds of target are covered.
    EXPECT_EQ(page.connects[0].to_sheet, 1);
    EXPECT_EQ(page.connects[0].to_connection, visio::connect_whole_shape);
    EXPECT_EQ(page.connects[8].to_sheet, 5);
    EXPECT_EQ(page.connects[8].to_connection, 3);
    // What this layer writes of it reads back as it wrote it.
    const std::string written = visio::drawing_file_bytes(document);
    visio::Document_Data again;
    ASSERT_EQ(visio::read_drawing_bytes(written, "written", again, reason), visio::ok) << reason;
    EXPECT_EQ(visio::drawing_file_bytes(again), written);
    EXPECT_NE(written.find("ToCell=\"PinX\" ToPart=\"3\""), std::string::npos);
}

// The drawing program's other formats, told by their first bytes whatever their names.
TEST(Vdx_Reader, RefusesTheOtherFormatsInOneSentence) {
    const std::vector<std::string> files = files_in(fixtures() + "/other_formats");
    ASSERT_EQ(files.size(), 2U);
    for (const std::string& file : files) {
        for (const char* name : {"drawing.vdx", "drawing.vsd", "drawing.vsdx"}) {
            visio::Document_Data document;
            std::string reason;
            EXPECT_EQ(visio::read_drawing_bytes(read_file_bytes(file), name, document, reason),
                      visio::bad_drawing);
            // The expected wording follows the fixture's real extension, not the name handed to
            // the reader, so a package passed off as "drawing.vdx" must still be reported as a
            // package.
            const bool package = file.ends_with(".vsdx");
            EXPECT_EQ(reason, std::string(name) + ": the file is a Visio drawing in the " +
                                  (package ? "package format (.vsdx)" : "binary format (.vsd)") +
                                  ", which this import does not read; it reads Visio XML "
                                  "drawings (.vdx).");
        }
    }
}

TEST(Vdx_Writer, NumbersIgnoreTheLocaleAndKeepFifteenDigits) {
    EXPECT_EQ(visio::format_number(0.5), "0.5");
    EXPECT_EQ(visio::format_number(1.0 / 3), "0.333333333333333");
    // Negative zero loses its sign here. The C library would print "-0", which is why the list of
    // whole numbers below leaves -0.0 out.
    EXPECT_EQ(visio::format_number(-0.0), "0");
    EXPECT_EQ(visio::format_number(1.5e-7), "1.5e-07");
    // Eighteen digits are rounded to fifteen, and the exponent form takes over because the number
    // has more digits than the precision.
    EXPECT_EQ(visio::format_number(123456789012345678.0), "1.23456789012346e+17");
    // Whole numbers, up to and past where "%.15g" turns to an exponent, as the C library
    // prints them.
    for (const double whole : {0.0, 1.0, -1.0, 7.0, 210.0, -4096.0, 999999999999999.0,
                               -999999999999999.0, 1e15, -1e15, 1e16, 9007199254740993.0}) {
        // At fifteen digits 999999999999999 is still printed in full, while 1e15 turns into
        // "1e+15". The last number, 2^53 + 1, has no double of its own and is stored as
        // 9007199254740992.
        std::array<char, 64> expected{};
        (void)std::snprintf(expected.data(), expected.size(), "%.15g", whole);
        EXPECT_EQ(visio::format_number(whole), expected.data()) << expected.data();
    }
    // Many more fractions than the writer keeps texts for, each twice, so that kept texts are
    // both reused and replaced.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 1; i <= 5000; ++i) {
            // The three series reach different forms: i / 25.4 gives plain decimals, -i / 3e5
            // gives a negative exponent for i below 30 (-1 / 3e5 is -3.33333333333333e-06), and i
            // * 1e17 / 7 starts above 1e16 and so has a positive exponent.
            for (const double fraction : {i / 25.4, -i / 3e5, i * 1e17 / 7}) {
                std::array<char, 64> expected{};
                (void)std::snprintf(expected.data(), expected.size(), "%.15g", fraction);
                // ASSERT rather than EXPECT, so that the first mismatch ends the test instead of
                // filling the log with up to 30000 lines.
                ASSERT_EQ(visio::format_number(fraction), expected.data()) << pass << " " << i;
            }
        }
    }
}

// Gives each test a new application, its documents and a scratch folder. The application is quit
// in TearDown, while the member handles still exist.
class Vdx_Round_Trip : public ::testing::Test {
protected:
    void SetUp() override {
        visio::Application running;
        // An application may still be running from before this test. It is quit first, so that its
        // open documents do not count in this one; finding none is no error.
        if (visio::Application::get_running(running) == visio::ok) {
            ASSERT_EQ(running.quit(), visio::ok);
        }
        ASSERT_EQ(visio::Application::create(app_), visio::ok);
        ASSERT_EQ(app_.documents(documents_), visio::ok);
    }
    void TearDown() override {
        // The reporters set by the tests capture local vectors by reference, and those are gone
        // once the test body has ended. The reporter is therefore cleared before quit(), which
        // could otherwise call into them. This also runs when a test stops early at an ASSERT.
        visio::set_reporter(nullptr);
        (void)app_.quit();
    }

    visio::Application app_;
    visio::Documents documents_;
    Scratch_Dir scratch_;
};

TEST_F(Vdx_Round_Trip, SaveOpenSaveGivesTheSameBytes) {
    visio::Document stencil;
    ASSERT_EQ(documents_.add(fixtures() + "/valid/two_shapes_glued.vsd", stencil), visio::ok);
    visio::Masters masters;
    visio::Master process;
    ASSERT_EQ(stencil.masters(masters), visio::ok);
    ASSERT_EQ(masters.item("Process", process), visio::ok);

    visio::Document drawing;
    // An empty name adds a new, blank drawing, where a path opens the file.
    ASSERT_EQ(documents_.add("", drawing), visio::ok);
    visio::Pages pages;
    visio::Page page;
    ASSERT_EQ(drawing.pages(pages), visio::ok);
    // These collections count from 1, unlike the vectors of Document_Data.
    ASSERT_EQ(pages.item(1, page), visio::ok);
    ASSERT_EQ(page.set_name("Caf\xE9 flow"), visio::ok);
    visio::Shape box;
    visio::Shape line;
    ASSERT_EQ(page.drop(process, 1.25, 2.5, box), visio::ok);
    // The literal is split after \xAB because a hex escape takes in every hex digit that follows,
    // and the "fa" of "fast" would be read as part of it.
    ASSERT_EQ(box.set_text("Ship \xAB"
                           "fast\xBB\x01\r\nnow\nthen"),
              visio::ok);
    ASSERT_EQ(page.draw_line(2, 2, 4, 3.5, line), visio::ok);
    visio::Cell begin;
    ASSERT_EQ(line.cells("BeginX", begin), visio::ok);
    // The position is a fraction of the box's size: 1 across is its right edge. One third has no
    // finite decimal form, so a number rounded by the first save must come through the second
    // unchanged.
    ASSERT_EQ(begin.glue_to_pos(box, 1, 1.0 / 3), visio::ok);
    ASSERT_EQ(line.add_rows(visio::section_first_geometry, visio::row_after_last,
                            visio::row_tag_line_to, 1),
              visio::ok);
    visio::Cell bend;
    ASSERT_EQ(line.cells_src(visio::section_first_geometry, 2, 0, bend), visio::ok);
    // A formula in a geometry row, so that the round trip covers formulas as well as plain values.
    ASSERT_EQ(bend.set_formula("GUARD(Width*0.1)"), visio::ok);
    visio::Shape sheet;
    visio::Cell width;
    ASSERT_EQ(page.page_sheet(sheet), visio::ok);
    ASSERT_EQ(sheet.cells("PageWidth", width), visio::ok);
    // 121 mm is 121 / 25.4 = 4.7637795... inches, another value that has to be rounded when it is
    // written.
    ASSERT_EQ(width.set_result_from_int(visio::units_millimetres, 121), visio::ok);

    const std::string first = scratch_.file("first.vsd");
    const std::string second = scratch_.file("second.vsd");
    ASSERT_EQ(drawing.save_as(first), visio::ok);
    visio::Document reopened;
    ASSERT_EQ(documents_.add(first, reopened), visio::ok);
    ASSERT_EQ(reopened.save_as(second), visio::ok);
    const std::string bytes = read_file_bytes(first);
    // Two empty results would compare equal below and prove nothing.
    EXPECT_FALSE(bytes.empty());
    EXPECT_EQ(bytes, read_file_bytes(second));
    // UTF-8 from the program's code page; the control character XML cannot hold is gone, the
    // CR of a line end is kept as a reference, which a reader of XML does not fold into the LF.
    EXPECT_NE(bytes.find("Ship \xC2\xAB"
                         "fast\xC2\xBB&#13;\nnow\nthen"),
              std::string::npos);
    EXPECT_NE(bytes.find("Caf\xC3\xA9 flow"), std::string::npos);

    visio::Pages reread;
    visio::Page reread_page;
    visio::Shapes shapes;
    visio::Shape reread_box;
    ASSERT_EQ(reopened.pages(reread), visio::ok);
    ASSERT_EQ(reread.item(1, reread_page), visio::ok);
    ASSERT_EQ(reread_page.shapes(shapes), visio::ok);
    // The box was dropped before the line was drawn, so it is the first shape of the page.
    ASSERT_EQ(shapes.item(1, reread_box), visio::ok);
    std::string text;
    ASSERT_EQ(reread_box.text(text), visio::ok);
    // Just the \x01 is missing: the CR LF pair and the lone LF each come back as they were set.
    EXPECT_EQ(text, "Ship \xAB"
                    "fast\xBB\r\nnow\nthen");
    visio::Master master;
    std::string master_name;
    // The box must still lead to its master after reopening, so the link between shape and master
    // is saved too.
    ASSERT_EQ(reread_box.master(master), visio::ok);
    ASSERT_EQ(master.name(master_name), visio::ok);
    EXPECT_EQ(master_name, "Process");
}

TEST_F(Vdx_Round_Trip, RefusedFileFailsAddWithTheReport) {
    std::vector<std::string> reports;
    // The views are copied into a string, since the text they point to need not outlive the call.
    visio::set_reporter([&](std::string_view member, std::string_view reason) {
        reports.push_back(std::string(member) + ": " + std::string(reason));
    });
    const std::string path = fixtures() + "/invalid/missing_master.vsd";
    visio::Document document;
    EXPECT_EQ(documents_.add(path, document), visio::bad_drawing);
    // A refused file gives exactly one report, naming the member that was called and then the
    // reader's reason with path and line.
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].rfind("Documents.Add: " + path + " line ", 0), 0U) << reports[0];
    // Starts at -1 so that the 0 expected below must come from the call. A refused file leaves no
    // document behind in the collection.
    int count = -1;
    ASSERT_EQ(documents_.count(count), visio::ok);
    EXPECT_EQ(count, 0);
    // A file that is not there has a status of its own, distinct from one that is there but cannot
    // be accepted.
    EXPECT_EQ(documents_.add(scratch_.file("missing.vsd"), document), visio::file_error);
}

// A stencil opened again is the file as it now stands, whenever and however it changed (here
// rewritten at once, at the same size), and each opening is a document of its own.
TEST_F(Vdx_Round_Trip, ReopenedStencilGivesItsCurrentContentAsADocumentOfItsOwn) {
    const std::string path = scratch_.file("stencil.vss");
    std::string original = read_file_bytes(fixtures() + "/valid/two_shapes_glued.vsd");
    const std::size_t pages = original.find(" <Pages>");
    const std::size_t pages_end = original.find("</VisioDocument>");
    ASSERT_NE(pages, std::string::npos);
    ASSERT_NE(pages_end, std::string::npos);
    // Cuts from the start of the pages up to the closing root tag, which stays, so the rest is
    // well-formed and holds masters without pages. Both positions are checked first, because npos
    // would spoil the subtraction.
    original.erase(pages, pages_end - pages);
    ASSERT_TRUE(write_file_bytes(path, original));
    const auto master_name = [](visio::Document& document, std::string& out) {
        visio::Masters masters;
        visio::Master master;
        // The order matters: each call fills the handle that the next one uses, and && stops at
        // the first failure, leaving the name unset.
        return document.masters(masters) == visio::ok && masters.item(1, master) == visio::ok &&
               master.name(out) == visio::ok;
    };

    visio::Document first;
    visio::Document second;
    ASSERT_EQ(documents_.add(path, first), visio::ok);
    const std::string saved = scratch_.file("saved.vss");
    // Saving under another name moves the first document to that name. The second opening of the
    // old path must not share this, which the two full names below show.
    ASSERT_EQ(first.save_as(saved), visio::ok);
    ASSERT_EQ(documents_.add(path, second), visio::ok);
    std::string name;
    ASSERT_EQ(first.full_name(name), visio::ok);
    EXPECT_EQ(name, saved);
    ASSERT_EQ(second.full_name(name), visio::ok);
    EXPECT_EQ(name, path);
    ASSERT_TRUE(master_name(second, name));
    EXPECT_EQ(name, "Process");

    std::string renamed = original;
    const std::size_t at = renamed.find("NameU=\"Process\"");
    ASSERT_NE(at, std::string::npos);
    // Both texts are 15 characters long, so the file keeps its size and a change could not be told
    // from the length.
    renamed.replace(at, std::strlen("NameU=\"Process\""), "NameU=\"Prozess\"");
    ASSERT_TRUE(write_file_bytes(path, renamed));
    visio::Document third;
    ASSERT_EQ(documents_.add(path, third), visio::ok);
    ASSERT_TRUE(master_name(third, name));
    EXPECT_EQ(name, "Prozess");
    // The document opened earlier keeps the content it was read with; rewriting the file reaches
    // later openings alone.
    ASSERT_TRUE(master_name(second, name));
    EXPECT_EQ(name, "Process");

    std::vector<std::string> reports;
    // Set just before the refused opening, so that the single report expected below can come from
    // that one.
    visio::set_reporter([&](std::string_view member, std::string_view reason) {
        reports.push_back(std::string(member) + ": " + std::string(reason));
    });
    ASSERT_TRUE(
        write_file_bytes(path, read_file_bytes(fixtures() + "/invalid/missing_master.vsd")));
    visio::Document refused;
    EXPECT_EQ(documents_.add(path, refused), visio::bad_drawing);
    ASSERT_EQ(reports.size(), 1U);
    EXPECT_EQ(reports[0].rfind("Documents.Add: " + path + " line ", 0), 0U) << reports[0];
    // With the good content back, the same path must open again: a refusal must not be remembered
    // for the path.
    ASSERT_TRUE(write_file_bytes(path, original));
    visio::Document again;
    ASSERT_EQ(documents_.add(path, again), visio::ok);
    ASSERT_TRUE(master_name(again, name));
    EXPECT_EQ(name, "Process");
}

TEST_F(Vdx_Round_Trip, SmallDrawingMatchesItsReviewedFile) {
    visio::Document drawing;
    ASSERT_EQ(documents_.add("", drawing), visio::ok);
    visio::Pages pages;
    visio::Page page;
    ASSERT_EQ(drawing.pages(pages), visio::ok);
    ASSERT_EQ(pages.item(1, page), visio::ok);
    visio::Shape line;
    ASSERT_EQ(page.draw_line(0.5, 1, 2, 1, line), visio::ok);
    ASSERT_EQ(line.set_text("Lane A"), visio::ok);
    visio::Cell pattern;
    ASSERT_EQ(line.cells("LinePattern", pattern), visio::ok);
    ASSERT_EQ(pattern.set_formula("3"), visio::ok);
    visio::Characters characters;
    ASSERT_EQ(line.characters(characters), visio::ok);
    ASSERT_EQ(characters.set_char_props(visio::char_prop_size, 36), visio::ok);
    const std::string path = scratch_.file("small.vsd");
    ASSERT_EQ(drawing.save_as(path), visio::ok);
    // The comparison is byte for byte, so a change in attribute order or white space fails as
    // well. When the writer's output is changed on purpose, the fixture has to be renewed with it.
    EXPECT_EQ(read_file_bytes(path), read_file_bytes(fixtures() + "/small_line.vsd"));
}

} // namespace
