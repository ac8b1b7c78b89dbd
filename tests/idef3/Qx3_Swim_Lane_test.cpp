/*
 * Checks that a flow's swim lanes survive a trip through text. Lanes across and lanes down are
 * each saved as one block of text in a glossary of the flow, found by its own property name, and
 * reading the lanes parses that text again. The tests compare the stored text with a block built
 * by hand, read lanes back from it, and feed single lines straight to the lane reader.
 */
#include "idef3/Qx3_Swim_Lane.h"

#include "model/Qx_Glossary.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Height, vertical and enabled come in as literal text, so the expected block doesn't repeat the
// conversions under test; label, line and font come from the lane itself.
std::string lane_block(const Qx3_Swim_Lane& lane, const char* height, const char* vertical,
                       const char* enabled) {
    std::ostringstream out;
    out << "Qx3_Swim_Lane\nLane Height:  " << height << "\nIs Vertical:  " << vertical
        << "\nLabel:  " << lane.label << "\nEnabled:  " << enabled << "\n";
    lane.line_info.write(out, "Qx_Line_Info");
    lane.font_info.write(out, "Qx_Font_Info");
    out << "End Qx3_Swim_Lane\n";
    return out.str();
}

std::string glossary_text(Qx3_Process_Flow& flow, std::string_view property) {
    Qx_Ref<Qx_Glossary> glossary = flow.find_value_glossary(property);
    return glossary ? std::string(glossary->text()) : std::string("<none>");
}

TEST(Qx3_Swim_Lane, NewFlowReadsNoLanesThenStoresTwo) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
    auto lanes = flow->swim_lanes();
    EXPECT_EQ(lanes->count(), 0);
    EXPECT_EQ(glossary_text(*flow, "@Swim Lane Info"), "");

    lanes->append(new Qx3_Swim_Lane("Sales", 2, false));
    lanes->append(new Qx3_Swim_Lane("Plant", 300, false));
    // Only the first lane is enabled, so the stored text must show both a Yes and a No.
    lanes->item_at(0)->enabled = true;
    flow->save_swim_lanes(*project, *lanes);

    const std::string expected =
        "Qx3_Wrapper_Swim_Lane\n" + lane_block(*lanes->item_at(0), "2", "No", "Yes") +
        lane_block(*lanes->item_at(1), "300", "No", "No") + "End Qx3_Wrapper_Swim_Lane\n";
    EXPECT_EQ(glossary_text(*flow, "@Swim Lane Info"), expected);
    EXPECT_EQ(glossary_text(*flow, "@Swim Lane Vert Info"), "<none>");

    const auto again = flow->swim_lanes();
    ASSERT_EQ(again->count(), 2);
    EXPECT_EQ(again->item_at(0)->label, "Sales");
    EXPECT_TRUE(again->item_at(0)->enabled);
    EXPECT_EQ(again->item_at(0)->line_info.style, Qx_Line_Info::dotted);
    EXPECT_EQ(again->item_at(1)->lane_height, 1); // 300 is out of range when read
}

TEST(Qx3_Swim_Lane, LaneLinesReadAsTheirKeysSay) {
    const struct {
        const char* line;
        std::int32_t height;
        bool vertical;
        const char* label;
    } rows[] = {
        {"Lane Height:  0", 1, false, "Temp Label"},
        {"Lane Height:  251", 1, false, "Temp Label"},
        {"Lane Height:  250", 250, false, "Temp Label"},
        {"lane height:  x", 1, false, "Temp Label"},
        {"Is Vertical:  yes", 1, true, "Temp Label"},
        {"Is Vertical:  Y", 1, false, "Temp Label"},
        {"Label:    a: b  ", 1, false, "a: b"},
    };
    for (const auto& row : rows) {
        // The label after the end line must not be read: a reader that ran past the end would
        // return "after". Rows without a height or label line show the values a fresh lane keeps,
        // 1 and "Temp Label".
        std::istringstream in(std::string(row.line) + "\nEnd Qx3_Swim_Lane\nLabel:  after\n");
        Qx3_Swim_Lane lane;
        lane.read(in);
        EXPECT_EQ(lane.lane_height, row.height) << row.line;
        EXPECT_EQ(lane.is_vertical, row.vertical) << row.line;
        EXPECT_EQ(lane.label, row.label) << row.line;
    }
}

// Saving lanes down must leave the property of the lanes across untouched, so the two sets can't
// overwrite each other.
TEST(Qx3_Swim_Lane, VerticalLanesKeepTheirOwnProperty) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    Qx_Ref<Qx3_Process_Flow> flow = project->create_process_flow("F");
    auto vertical = flow->vert_swim_lanes();
    vertical->append(new Qx3_Swim_Lane("Col", 3, true));
    flow->save_vert_swim_lanes(*project, *vertical);
    EXPECT_EQ(glossary_text(*flow, "@Swim Lane Info"), "<none>");
    EXPECT_EQ(flow->swim_lanes()->count(), 0);
    const auto back = flow->vert_swim_lanes();
    ASSERT_EQ(back->count(), 1);
    EXPECT_TRUE(back->item_at(0)->is_vertical);
    EXPECT_EQ(back->item_at(0)->lane_height, 3);
}

} // namespace
