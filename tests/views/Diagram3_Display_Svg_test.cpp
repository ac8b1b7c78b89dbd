#include "views/Diagram3_Display.h"

#include "idef3/Qx3_State_Use.h"
#include "tests/views/Display_Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

struct Svg_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    Scratch_Dir scratch;

    // The second reader: xmllint must accept the file. Skipped where xmllint is missing, except
    // in CI.
    static void expect_well_formed(const std::string& path) {
        if (std::system("command -v xmllint > /dev/null 2>&1") != 0) {
            const char* ci = std::getenv("CI");
            ASSERT_FALSE(ci != nullptr && std::string(ci) == "true") << "xmllint is missing";
            GTEST_SKIP() << "xmllint is missing";
        }
        const std::string command = "xmllint --noout '" + path + "'";
        EXPECT_EQ(std::system(command.c_str()), 0) << path;
    }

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
    builder.at("A").set_user_row(0);
    builder.at("A").set_user_column(0);
    builder.at("B").set_user_row(1);
    builder.at("B").set_user_column(0);
    auto across = builder.flow().swim_lanes();
    const std::string label = std::string("<a & \"b\" 'c'> ") + static_cast<char>(153);
    across->append(new Qx3_Swim_Lane(label.c_str(), 1, false));
    builder.flow().save_swim_lanes(*project, *across);
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    const std::string svg = written(drawn, "escaped.svg", false);
    EXPECT_NE(svg.find(">&lt;a &amp; &quot;b&quot; &apos;c&apos;&gt; &#8482;</text>"),
              std::string::npos)
        << svg;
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
    ASSERT_TRUE(write_file_bytes(path, std::string(100000, 'x')));
    const std::string svg = written(drawn, "again.svg", false);
    EXPECT_EQ(svg.find("xxxx"), std::string::npos);
    EXPECT_EQ(svg.substr(svg.size() - 8), "</svg>\r\n");
}

} // namespace
