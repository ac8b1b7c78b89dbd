/*
 * Checks the SVG that a display writes for a process flow or an OSTN: against golden files,
 * against exact text, and by reading positions back out of the markup. A test fills the in-memory
 * project through a builder, sets the options, wraps both in a Drawn_Diagram and calls
 * route_and_build before it asks for a file. The shared path then runs through written(), which
 * saves into the fixture's scratch folder, has xmllint parse the result and hands back the bytes
 * for comparison.
 */
#include "views/Diagram3_Display.h"

#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "tests/views/Display_Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

namespace {

struct Svg_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    Scratch_Dir scratch;

    // The second reader: xmllint must accept the file. Skipped where xmllint is missing, except
    // in CI.
    static void expect_well_formed(const std::string& path) {
        // The shell answers non-zero when the tool is not found. ASSERT_FALSE and GTEST_SKIP
        // return from this helper only, so the caller still reads the file and compares it.
        if (std::system("command -v xmllint > /dev/null 2>&1") != 0) {
            const char* ci = std::getenv("CI");
            ASSERT_FALSE(ci != nullptr && std::string(ci) == "true") << "xmllint is missing";
            GTEST_SKIP() << "xmllint is missing";
        }
        // The single quotes keep a path with spaces in one piece; the path itself must hold no
        // single quote.
        const std::string command = "xmllint --noout '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << path;
    }

    // Needs a diagram that has been through route_and_build. The checks are EXPECT_ and not
    // ASSERT_ because a fatal assertion cannot be used in a function that returns a value; after a
    // failed write the later steps still run.
    std::string written(Drawn_Diagram& drawn, const std::string& name, bool ostn) {
        const std::string path = scratch.file(name);
        gdi::Record_Dc dc(caps_at(96));
        EXPECT_TRUE(drawn.display->write_svg(path, dc, ostn));
        expect_well_formed(path);
        return read_file_bytes(path);
    }
};

TEST_F(Svg_Test, RichFlow) {
    Rich_Flow flow(*project);
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, flow.builder.flow(), options);
    drawn.route_and_build();
    expect_views_golden("rich_flow.svg", written(drawn, "rich.svg", false));
}

TEST_F(Svg_Test, SmallOstnIsEllipses) {
    Ostn_Builder ostn(*project, "Life");
    ostn.arc("Raw", "Cut");
    static_cast<Qx3_State_Use&>(ostn.state("Cut")).decomposition_ids().add(12345);
    Drawn_Diagram drawn(*project, ostn.ostn(), options);
    drawn.route_and_build();
    expect_views_golden("small_ostn.svg", written(drawn, "ostn.svg", true));
}

// The width of 123 is the 8 units of channels left of the column plus its 115; the channels on the
// right are not counted.
TEST_F(Svg_Test, EmptyDiagram) {
    Flow_Builder builder(*project, "Empty");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    // The router keeps one empty column: 115 wide, no row.
    EXPECT_EQ(written(drawn, "empty.svg", false),
              "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\r\n"
              "<svg xml:space=\"preserve\" width=\"123\" height=\"0\">\r\n"
              "</svg>\r\n");
}

TEST_F(Svg_Test, TextsAreEscaped) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    // Both uses get a cell of their own, one below the other, so in presentation mode neither is
    // left waiting for a place.
    builder.at("A").set_user_row(0);
    builder.at("A").set_user_column(0);
    builder.at("B").set_user_row(1);
    builder.at("B").set_user_column(0);
    auto across = builder.flow().swim_lanes();
    // Byte 153 is the trademark sign in Windows-1252. ISO-8859-1, which the file declares, has no
    // such character, so it has to come out as the numeric reference for Unicode 8482.
    const std::string label = std::string("<a & \"b\" 'c'> ") + static_cast<char>(153);
    across->append(new Qx3_Swim_Lane(label.c_str(), 1, false));
    builder.flow().save_swim_lanes(*project, *across);
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    const std::string svg = written(drawn, "escaped.svg", false);
    // The leading > and the closing tag are part of the search, so the label must be the whole
    // content of its text element.
    EXPECT_NE(svg.find(">&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt; &#8482;</text>"),
              std::string::npos)
        << svg;
}

// Each box's rectangle (x, y) with the lines of its texts: text, x and y of each.
struct Svg_Box {
    int x = 0;
    int y = 0;
    std::vector<std::tuple<std::string, double, double>> lines;
};

// Pairs texts with boxes by order alone: a tspan belongs to the last rect seen before it, and one
// ahead of the first rect is dropped. Texts come back still escaped, because the pattern reads up
// to the next <.
std::vector<Svg_Box> boxes_of(const std::string& svg) {
    static const std::regex part(
        R"re(<rect width="\d+" height="\d+" x="(\d+)" y="(\d+)" />|<tspan x="([-.\d]+)" y="([-.\d]+)" >([^<]*)</tspan>)re");
    std::vector<Svg_Box> boxes;
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), part); it != std::sregex_iterator();
         ++it) {
        const std::smatch& m = *it;
        // Group 1 takes part only in the rect alternative, so it tells which of the two matched;
        // groups 3 to 5 belong to the tspan.
        if (m[1].matched) {
            boxes.push_back({std::stoi(m[1]), std::stoi(m[2]), {}});
        } else if (!boxes.empty()) {
            boxes.back().lines.emplace_back(m[5], std::stod(m[3]), std::stod(m[4]));
        }
    }
    return boxes;
}

TEST_F(Svg_Test, BoxesOfOneNameWriteTheirTextsAlike) {
    // Two uses of processes with one long name, and a third between them: the name breaks into
    // lines the same way in both boxes and sits at the same place in each, however the writer
    // comes by it.
    Flow_Builder builder(*project, "F");
    builder.chain("A B C");
    for (const char* key : {"A", "C"}) {
        const Qx_Ref<Qx3_UOB> uob = static_cast<Qx3_Uob_Use&>(builder.at(key)).uob();
        uob->set_name("Pack the crates for shipping");
    }
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    const std::vector<Svg_Box> boxes = boxes_of(written(drawn, "alike.svg", false));
    ASSERT_EQ(boxes.size(), 3U);
    std::vector<const Svg_Box*> named;
    for (const Svg_Box& box : boxes) {
        // The first line being just "Pack the" also proves that the name was broken.
        if (!box.lines.empty() && std::get<0>(box.lines.front()) == "Pack the") {
            named.push_back(&box);
        }
    }
    ASSERT_EQ(named.size(), 2U);
    const Svg_Box& first = *named[0];
    const Svg_Box& second = *named[1];
    ASSERT_EQ(first.lines.size(), second.lines.size());
    ASSERT_GT(first.lines.size(), 2U) << "a name of several lines and the number";
    // Stops before the last line, the number, which differs between the two uses: with 4 lines, 0
    // to 2 are compared. Positions are taken relative to the box's corner, as the boxes stand in
    // different places.
    for (std::size_t i = 0; i + 1 < first.lines.size(); ++i) {
        const auto& [text, x, y] = first.lines[i];
        const auto& [other_text, other_x, other_y] = second.lines[i];
        EXPECT_EQ(text, other_text) << i;
        EXPECT_DOUBLE_EQ(x - first.x, other_x - second.x) << i;
        EXPECT_DOUBLE_EQ(y - first.y, other_y - second.y) << i;
    }
}

TEST_F(Svg_Test, UnwritablePathsAnswerFalseAndLeaveNoFile) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    struct Row {
        const char* name;
        std::string path;
    };
    std::filesystem::create_directories(scratch.file("folder"));
    const Row rows[] = {
        {"a missing folder", scratch.file("none/out.svg")},
        {"a folder", scratch.file("folder")},
    };
    for (const Row& row : rows) {
        gdi::Record_Dc dc(caps_at(96));
        EXPECT_FALSE(drawn.display->write_svg(row.path, dc, false)) << row.name;
        EXPECT_FALSE(std::filesystem::is_regular_file(row.path)) << row.name;
    }
    // Nothing is left behind in the folder either.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.file("folder")));
    std::size_t entries = 0;
    // The iterator does not descend, hence the separate check of the folder above. A count of 1
    // also shows that the writer neither created "none" nor left a partial file beside the target.
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(scratch.path())) {
        ++entries;
    }
    EXPECT_EQ(entries, 1U) << "only the folder made above";
}

TEST_F(Svg_Test, ExistingFileIsReplacedWhole) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    const std::string path = scratch.file("again.svg");
    // The filler is far longer than a drawing of two boxes, so a writer that did not truncate
    // would leave a tail of x behind the closing tag.
    ASSERT_TRUE(write_file_bytes(path, std::string(100000, 'x')));
    const std::string svg = written(drawn, "again.svg", false);
    EXPECT_EQ(svg.find("xxxx"), std::string::npos);
    // The closing tag is 6 characters and the line end 2, which makes 8.
    EXPECT_EQ(svg.substr(svg.size() - 8), "</svg>\r\n");
}

} // namespace
