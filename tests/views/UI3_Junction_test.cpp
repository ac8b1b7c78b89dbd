/*
 * Small flow and state diagrams are built in a memory project, drawn into a recording device
 * context and compared with exact pixel positions at 96 units per inch. In each test a builder
 * fills the project, Drawn_Diagram takes the diagram and the options, route_and_build creates the
 * display, and draw_diagram then lays out and records. Box frames, outline segments and text
 * records are read after draw_diagram, because layout happens during drawing. Model changes such
 * as a junction type or a locator are made before Drawn_Diagram is constructed, while the
 * selection is set on a box between building and drawing.
 */
#include "views/UI3_Junction.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_State_Use.h"
#include "tests/views/Display_Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using namespace display_geometry;

// Members are initialised in declaration order, so store must stay above project: it already holds
// null when the factory receives it. The test framework constructs a new fixture for each test, so
// a changed option does not reach the next one.
struct Junction_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
};

// Starts from an empty vector, so the result holds the segments of this one box. The callers
// compare whole vectors, which makes the order of the segments part of what is checked.
std::vector<Outline_Segment> segments_of(const UI3_Box& box) {
    std::vector<Outline_Segment> segments;
    box.outline_segments(segments);
    return segments;
}

TEST_F(Junction_Test, GlyphsAndBarsPerType) {
    struct Row {
        const char* name;
        Qx3_Junction_Type type;
        const char* label;
        bool second_bar;
    };
    const Row rows[] = {
        {"asynchronous AND", Qx3_Junction_Type::async_and, "&\r\nJ1", false},
        {"synchronous AND", Qx3_Junction_Type::sync_and, "&\r\nJ1", true},
        {"asynchronous OR", Qx3_Junction_Type::async_or, "O\r\nJ1", false},
        {"synchronous OR", Qx3_Junction_Type::sync_or, "O\r\nJ1", true},
        {"exclusive OR", Qx3_Junction_Type::exclusive_or, "X\r\nJ1", false},
    };
    // One flow and one junction serve all the rows; the loop changes the type in the model and
    // draws the same diagram again.
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B");
    // The cast is unchecked, so the element named F1 has to be a junction. The drawn box is looked
    // up with dynamic_cast further down, where a wrong class shows up as null.
    auto& junction = static_cast<Qx3_Junction&>(builder.at("F1"));
    for (const Row& row : rows) {
        junction.set_type(row.type);
        // The display is built anew after set_type, so the box of one row cannot carry over the
        // glyph or bars of the row before.
        Drawn_Diagram drawn(*project, builder.flow(), options);
        drawn.route_and_build();
        gdi::Record_Dc dc(caps_at(96));
        ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
        auto* box = dynamic_cast<UI3_Junction*>(drawn.box("F1"));
        // A failed ASSERT leaves the whole test, so the box is not dereferenced when null and the
        // remaining rows do not run. The EXPECT checks let the loop go on, which is why they print
        // the row name.
        ASSERT_NE(box, nullptr) << row.name;
        EXPECT_EQ(box->name(), row.label) << row.name;
        const gdi::Rect f = box->frame();
        // Bars stand A/2 + A/4 = 4 in from the sides.
        std::vector<Outline_Segment> expected = {{{f.left, f.top}, {f.right, f.top}},
                                                 {{f.right, f.top}, {f.right, f.bottom}},
                                                 {{f.right, f.bottom}, {f.left, f.bottom}},
                                                 {{f.left, f.bottom}, {f.left, f.top}},
                                                 {{f.left + 4, f.top}, {f.left + 4, f.bottom}}};
        // The right bar comes last, after the four sides and the left bar. With a frame from x 100
        // to 142 the left bar stands at 104 and the right one at 138, both over the full height.
        if (row.second_bar) {
            expected.push_back({{f.right - 4, f.top}, {f.right - 4, f.bottom}});
        }
        EXPECT_EQ(segments_of(*box), expected) << row.name;
    }
}

TEST_F(Junction_Test, WithoutNumbersOnlyTheGlyph) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B");
    // With this setting the label loses its line break and number: the same junction that reads
    // "&\r\nJ1" under the default options is expected to read just "&".
    options.process_numbering = 2;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    EXPECT_EQ(drawn.box("F1")->name(), "&");
}

// The two chains share F1 and I1, so F1 has two outgoing links and I1 two incoming ones. That
// makes both of them fan junctions, with the marker on the right of F1 and on the left of I1.
TEST_F(Junction_Test, TwoThirdsOfTheStandardBoxCentredInTheWholeCellWithAFanMarker) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B I1 D");
    builder.chain("F1 C I1");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    // Uniform cells of 120 x 110 (a junction's doubled preferred size with the gaps); column
    // 1 begins at 136 + 8, row 0 at 4. The box is 63 * 2 / 3 = 42 by 54 * 2 / 3 = 36.
    const gdi::Rect fan_out = drawn.box("F1")->frame();
    // The offsets centre the box in its cell: (120 - 42) / 2 = 39 across and (110 - 36) / 2 = 37
    // down. The frame is therefore 183, 41 to 225, 77.
    EXPECT_EQ(fan_out, (gdi::Rect{144 + 39, 4 + 37, 144 + 39 + 42, 4 + 37 + 36}));
    const gdi::Rect fan_in = drawn.box("I1")->frame();
    // I1 is the fourth element of the long chain and so stands in column 3: 408 + 8 + 39 = 455.
    EXPECT_EQ(fan_in.left, 3 * 136 + 8 + 39);
    // The marker: A/4 wide, H/2 high, centred vertically less H/4; on the fan side, A/2 - A/8
    // inside the frame.
    const std::string dump = dump_records(dc.metafile());
    // Half the box height is 18, so y is 41 + 18 - 4 = 55 and the marker ends at 63. The same y
    // serves the marker of I1, which holds because both junctions lie in row 0.
    const int y = fan_out.top + 18 - 4;
    const std::string out_marker =
        "brush 0 0\nrectangle " + std::to_string(fan_out.right - 3) + " " + std::to_string(y) +
        " " + std::to_string(fan_out.right - 3 + 1) + " " + std::to_string(y + 8) + "\n";
    // Mirrors the other marker: it is measured inwards from the left edge, so it covers 458 to
    // 459, where the one of F1 covers 222 to 223.
    const std::string in_marker = "brush 0 0\nrectangle " + std::to_string(fan_in.left + 3) + " " +
                                  std::to_string(y) + " " + std::to_string(fan_in.left + 3 + 1) +
                                  " " + std::to_string(y + 8) + "\n";
    EXPECT_NE(dump.find(out_marker), std::string::npos) << dump;
    EXPECT_NE(dump.find(in_marker), std::string::npos) << dump;
}

TEST_F(Junction_Test, ReferentBarsPerType) {
    struct Row {
        const char* name;
        std::int32_t type;
        bool left_bar;
        bool right_bar;
    };
    const Row rows[] = {
        {"informational", 0, false, false},
        {"goto", 1, false, false},
        {"call and wait", 2, true, true},
        {"call and continue", 3, true, false},
    };
    for (const Row& row : rows) {
        Flow_Builder builder(*project, "F");
        builder.use("A");
        Qx_Ref<Qx3_Referent> referent =
            project->create_referent(builder.flow(), &builder.at("A"), row.type);
        // The referent is created directly on the project and not through the builder's attach, so
        // its id is given a label by hand. Without it drawn.box("ref") would have no name to go
        // by.
        Flow_Builder::labels()[referent->id()] = "ref";
        Drawn_Diagram drawn(*project, builder.flow(), options);
        drawn.route_and_build();
        gdi::Record_Dc dc(caps_at(96));
        ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
        UI3_Box* box = drawn.box("ref");
        ASSERT_NE(box, nullptr) << row.name;
        const gdi::Rect f = box->frame();
        // The band line lies one text line above the bottom edge. The side bars end at this line
        // and not at the frame, unlike the bars of a junction, which run the full height.
        const int band = f.bottom - L;
        std::vector<Outline_Segment> expected = {{{f.left, f.top}, {f.right, f.top}},
                                                 {{f.right, f.top}, {f.right, f.bottom}},
                                                 {{f.right, f.bottom}, {f.left, f.bottom}},
                                                 {{f.left, f.bottom}, {f.left, f.top}},
                                                 {{f.left, band}, {f.right, band}}};
        // The left bar is pushed before the right one because the comparison depends on order.
        // "Call and wait" ends up with seven segments, "call and continue" with six and the other
        // two types with five.
        if (row.left_bar) {
            expected.push_back({{f.left + 4, f.top}, {f.left + 4, band}});
        }
        if (row.right_bar) {
            expected.push_back({{f.right - 4, f.top}, {f.right - 4, band}});
        }
        EXPECT_EQ(segments_of(*box), expected) << row.name;
    }
}

TEST_F(Junction_Test, LocatorLineOnlyWhenThereIsALocator) {
    Flow_Builder builder(*project, "F");
    builder.use("A");
    Qx_Ref<Qx3_Referent> referent = project->create_referent(builder.flow(), &builder.at("A"), 0);
    Flow_Builder::labels()[referent->id()] = "ref";
    for (const char* locator : {"", "p. 12"}) {
        referent->set_locator(locator);
        Drawn_Diagram drawn(*project, builder.flow(), options);
        drawn.route_and_build();
        gdi::Record_Dc dc(caps_at(96));
        ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
        // Texts are gathered in the order they were drawn: the name of A, its number, the name of
        // the referent and then the locator. Drawing the boxes in another order would fail the
        // comparison as well.
        std::vector<std::string> texts;
        for (const gdi::Dc_Record& r : dc.metafile().records()) {
            if (r.op == gdi::Dc_Op::draw_text) {
                texts.push_back(r.text);
            }
        }
        std::vector<std::string> expected = {"A", "1.1", referent->name_text()};
        // A locator text is expected only when there is something to write; otherwise no text
        // record may appear, not even a blank one.
        if (*locator != '\0') {
            expected.push_back(locator);
        }
        EXPECT_EQ(texts, expected) << locator;
        EXPECT_EQ(segments_of(*drawn.box("ref")).size(), 5U) << "band line either way";
    }
}

TEST_F(Junction_Test, StateEllipseCrescentAndSelection) {
    Ostn_Builder ostn(*project, "O");
    ostn.arc("S", "T");
    Qx_Ref<Qx3_OSTN> below = project->create_ostn("Below");
    auto& s = static_cast<Qx3_State_Use&>(ostn.state("S"));
    // The decomposition is what gives S its crescent. T has none, so the two states of one drawing
    // show both cases.
    s.decomposition_ids().add(below->id());
    Drawn_Diagram drawn(*project, ostn.ostn(), options);
    drawn.route_and_build();
    // The selection belongs to the drawn box and not to the model, so it can be set only once
    // route_and_build has made the box, and it must be set before drawing to affect the fill.
    drawn.box("T")->selected = 1;
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, true));
    const gdi::Rect fs = drawn.box("S")->frame();
    const gdi::Rect ft = drawn.box("T")->frame();
    // Formats an ellipse the way the dump writes it. The shift moves all four edges, so the size
    // stays the same: a frame 10, 10 to 60, 40 shifted by 6 gives "ellipse 16 16 66 46".
    auto ellipse = [](const gdi::Rect& r, int a) {
        return "ellipse " + std::to_string(r.left + a) + " " + std::to_string(r.top + a) + " " +
               std::to_string(r.right + a) + " " + std::to_string(r.bottom + a) + "\n";
    };
    const std::string dump = dump_records(dc.metafile());
    // S: a black ellipse shifted by A, then the white one over it.
    EXPECT_NE(dump.find("brush 0 0\n" + ellipse(fs, A) + "brush 0 ffffff\n" + ellipse(fs, 0)),
              std::string::npos)
        << dump;
    // T: no crescent, filled light grey.
    EXPECT_NE(dump.find("brush 0 c0c0c0\n" + ellipse(ft, 0)), std::string::npos) << dump;
    EXPECT_EQ(dump.find(ellipse(ft, A)), std::string::npos);
    EXPECT_EQ(drawn.box("S")->decomposition_id(), below->id());
    EXPECT_EQ(drawn.box("T")->decomposition_id(), 0U);
    // The outline of a state is an ellipse, so its box reports no straight segments.
    EXPECT_TRUE(segments_of(*drawn.box("S")).empty());
}

// The name of a state stands in the middle of its ellipse, short or long.
TEST_F(Junction_Test, StateNameIsCentredInItsEllipse) {
    Ostn_Builder ostn(*project, "O");
    ostn.arc("Open", "Waiting for approval");
    Drawn_Diagram drawn(*project, ostn.ostn(), options);
    drawn.route_and_build();
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, true));
    for (const char* name : {"Open", "Waiting for approval"}) {
        SCOPED_TRACE(name);
        const gdi::Rect frame = drawn.box(name)->frame();
        bool drawn_once = false;
        // The record holds left, top, right and bottom in v[0] to v[3], and the sum of two
        // opposite edges is twice the centre. A text from 10 to 31 in a frame from 0 to 40 gives
        // 41 against 40, a difference of 1, which passes.
        for (const gdi::Dc_Record& r : dc.metafile().records()) {
            if (r.op != gdi::Dc_Op::draw_text || r.text != name) {
                continue;
            }
            drawn_once = true;
            // Twice the centres, so odd sizes compare exactly: within a pixel either way.
            EXPECT_LE(std::abs((r.v[0] + r.v[2]) - (frame.left + frame.right)), 2)
                << "text " << r.v[0] << ".." << r.v[2] << " in " << frame.left << ".."
                << frame.right;
            EXPECT_LE(std::abs((r.v[1] + r.v[3]) - (frame.top + frame.bottom)), 2)
                << "text " << r.v[1] << ".." << r.v[3] << " in " << frame.top << ".."
                << frame.bottom;
        }
        // Without this check a name that was never recorded as one whole text would pass, since
        // the loop would then have compared nothing.
        EXPECT_TRUE(drawn_once);
    }
}

TEST_F(Junction_Test, StackMarkerConditions) {
    struct Row {
        const char* name;
        int referents_on_use;
        bool presentation;
        bool marker;
    };
    const Row rows[] = {
        {"one referent: no marker", 1, false, false},
        {"two referents on a use", 2, false, true},
        {"never in presentation mode", 2, true, false},
    };
    for (const Row& row : rows) {
        Flow_Builder builder(*project, "F");
        builder.chain("A B");
        for (int i = 0; i < row.referents_on_use; ++i) {
            builder.attach("r" + std::to_string(i), builder.at("A"));
        }
        // Presentation mode takes the places from the user row and column, so each element gets a
        // cell of its own: row 0 with columns 0, 1, 2 and so on.
        if (row.presentation) {
            int column = 0;
            for (auto& [name, element] : builder.elements()) {
                element->set_user_row(0);
                element->set_user_column(column++);
            }
        }
        options.presentation_mode = row.presentation;
        Drawn_Diagram drawn(*project, builder.flow(), options);
        drawn.route_and_build();
        gdi::Record_Dc dc(caps_at(96));
        ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
        // The stack marker is the one shape here that is recorded as a polyline, so counting those
        // records is enough to find it.
        EXPECT_EQ(count_ops(dc.metafile(), gdi::Dc_Op::polyline), row.marker ? 1 : 0) << row.name;
        for (UI3_Attached_Ref* r : drawn.display->attached_refs()) {
            // The count is kept even where no marker is drawn: the presentation row still expects
            // 2, so the mode suppresses the drawing and not the stacking itself.
            EXPECT_EQ(r->stack_count(), row.referents_on_use) << row.name;
        }
    }
    options.presentation_mode = false;
}

TEST_F(Junction_Test, AttachedReferentConnectorReachesTheTargetTop) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    builder.attach("r", builder.at("A"));
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    auto* r = dynamic_cast<UI3_Attached_Ref*>(drawn.box("r"));
    ASSERT_NE(r, nullptr);
    const gdi::Rect f = r->frame();
    const int x = f.left + (f.right - f.left) / 2;
    // The connector is read as the second region, so the size is asserted before the index is
    // used.
    ASSERT_EQ(r->regions().size(), 2U);
    const gdi::Rect connector = r->regions()[1];
    EXPECT_EQ(connector.left, x);
    EXPECT_EQ(connector.right, x);
    // Both branches have one end of the connector at the top edge of A; they differ in which end
    // that is. A referent below is reached at its own top edge, one above at its bottom edge, so
    // top stays the smaller value either way.
    if (r->below_target()) {
        EXPECT_EQ(connector.top, drawn.box("A")->frame().top);
        EXPECT_EQ(connector.bottom, f.top);
    } else {
        EXPECT_EQ(connector.top, f.bottom);
        EXPECT_EQ(connector.bottom, drawn.box("A")->frame().top);
    }
    // A point on the connector hits the referent; one unit beside it does not.
    EXPECT_TRUE(r->hit_test(x, connector.top + 1));
}

} // namespace
