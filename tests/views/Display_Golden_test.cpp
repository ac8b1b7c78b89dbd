#include "views/Diagram3_Display.h"

#include "idef3/Qx3_State_Use.h"
#include "platform/gdi/Painter_Dc.h"
#include "tests/views/Display_Fixture.h"
#include "views/UI3_Line.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

struct Golden_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
};

// A fan-out and fan-in pair, a referent attached to a use and a decomposed use.
struct Small_Flow {
    Flow_Builder builder;
    Qx_Ref<Qx3_Process_Flow> decomposition;

    explicit Small_Flow(Qx3_Project& project) : builder(project, "Small") {
        builder.chain("Start F1 Left I1 End");
        builder.chain("F1 Right I1");
        builder.attach("note", builder.at("Left"));
        decomposition = project.create_process_flow("Inside");
        decomposition->set_parent_uob_use(&static_cast<Qx3_Uob_Use&>(builder.at("Right")));
    }
};

TEST_F(Golden_Test, SmallFlowDisplayList) {
    Small_Flow flow(*project);
    Drawn_Diagram drawn(*project, flow.builder.flow(), options);
    drawn.route_and_build();
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    expect_views_golden("small_flow.txt", dump_records(dc.metafile()));
}

TEST_F(Golden_Test, SmallOstnDisplayList) {
    Ostn_Builder ostn(*project, "Life");
    ostn.arc("Raw", "Cut");
    ostn.arc("Cut", "Done");
    Qx_Ref<Qx3_OSTN> below = project->create_ostn("Cutting");
    static_cast<Qx3_State_Use&>(ostn.state("Cut")).decomposition_ids().add(below->id());
    Drawn_Diagram drawn(*project, ostn.ostn(), options);
    drawn.route_and_build();
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, true));
    expect_views_golden("small_ostn.txt", dump_records(dc.metafile()));
}

// The same drawing through the painter, kept as a picture for a reviewer's eye; the test
// checks only that the boxes left ink where the layout put them.
TEST_F(Golden_Test, SmallFlowPaintsWhereItIsLaidOut) {
    Small_Flow flow(*project);
    Drawn_Diagram drawn(*project, flow.builder.flow(), options);
    drawn.route_and_build();
    // Lay out on the painter first: its fonts measure differently from the fixed metrics.
    gdi::Image_Dc layout(1, 1, 96);
    ASSERT_TRUE(drawn.display->draw_diagram(layout, false, false));
    const gdi::Rect view = drawn.display->view();
    gdi::Image_Dc image(view.width() + 20, view.height() + 20, 96);
    ASSERT_TRUE(drawn.display->draw_diagram(image, true, false));
    std::filesystem::create_directories("artifacts");
    ASSERT_TRUE(image.image().save("artifacts/small_flow.png", "PNG"));
    for (UI3_Box* box : drawn.display->boxes()) {
        const gdi::Rect f = box->frame();
        ASSERT_LT(f.left, image.image().width());
        ASSERT_LT(f.bottom, image.image().height());
        const QColor corner = image.image().pixelColor(f.left, f.top + (f.bottom - f.top) / 2);
        EXPECT_LT(corner.lightness(), 128) << routed_label(box->routed_item());
    }
}

} // namespace

namespace {

struct Image_Map_Test : Golden_Test {
    Scratch_Dir scratch;
};

TEST_F(Image_Map_Test, WrittenWhileDrawing) {
    Rich_Flow flow(*project);
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, flow.builder.flow(), options);
    drawn.route_and_build();
    std::filesystem::create_directories(scratch.file("images"));
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_image_map(dc, scratch.path(), 7, true, false));
    const std::string map = read_file_bytes(scratch.file("images/dgm7.txt"));
    // Ids differ from run to run of the builder; the golden file names them by label.
    std::string named = map;
    for (const auto& [label, element] : flow.builder.elements()) {
        const std::string id = "Boxuse" + std::to_string(element->id()) + ":";
        for (std::size_t at = named.find(id); at != std::string::npos; at = named.find(id)) {
            named.replace(at, id.size(), "Boxuse<" + label + ">:");
        }
    }
    expect_views_golden("rich_flow_map.txt", named);
    // The drawing took place: the same records as a plain drawing.
    gdi::Record_Dc plain(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(plain, true, false));
    EXPECT_EQ(dump_records(plain.metafile()), dump_records(dc.metafile()));
}

TEST_F(Image_Map_Test, MissingFolderWritesNothingAndStillDraws) {
    Rich_Flow flow(*project);
    Drawn_Diagram drawn(*project, flow.builder.flow(), options);
    drawn.route_and_build();
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_image_map(dc, scratch.path(), 3, true, false));
    EXPECT_FALSE(std::filesystem::exists(scratch.file("images")));
    EXPECT_GT(count_ops(dc.metafile(), gdi::Dc_Op::line_to), 0);
}

} // namespace
