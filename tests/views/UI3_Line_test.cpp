/*
 * Lines between boxes are checked from their routed channels to what reaches the device context:
 * points, hit regions, label rectangles, pens, terminators and SVG text. Two small subclasses
 * replace the router's result and the end points with set values, so that the conversion of
 * channels to points can be tested on its own. The other tests route a real diagram and read the
 * links or attachments from its display after draw_diagram, which computes their geometry.
 * Expected positions rest on the default cell sizes at 96 units per inch. Tests that count or
 * search records in several drawings use a separate device context for each one.
 */
#include "views/UI3_Line.h"

#include "idef3/Qx3_Channelled_Grid.h"
#include "idef3/Qx3_Link_Router.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Ref.h"
#include "tests/views/Display_Fixture.h"
#include "views/Svg_Text.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using namespace display_geometry;

// A channelled line whose ends and channel uses the test sets.
class Test_Channel_Line : public Qx3_Channelled_Line {
public:
    explicit Test_Channel_Line(Qx3_Link_Router* router) : Qx3_Channelled_Line(router) {}
    bool is_attachment() const override { return false; }
    using Qx3_Channelled_Line::set_ends;
    // Records that the line runs through the channel on the given track. Uses are appended in call
    // order, and the expected points follow that order, so the calls must name the channels from
    // the start of the line to its end.
    void use(Qx3_Channel* channel, int track) {
        // The object is created with new and handed to the list as a raw pointer; nothing in this
        // class deletes it.
        auto* info = new Qx3_Channelled_Line_Info(channel, this, 0);
        info->track = track;
        channel_uses.append(info);
    }
};

// A line from a fixed start to a fixed end, through the test line's channels.
class Test_Line : public UI3_Line {
public:
    using UI3_Line::UI3_Line;
    std::uint32_t element_id() const override { return 0; }
    // The fixed ends lie far outside the small grid of the test, whose channel positions stay
    // below 300. A coordinate of 1000 or more in the result therefore comes from an end point.
    void start_point(int& x, int& y) const override {
        x = 1000;
        y = 2000;
    }
    void end_point(int& x, int& y) const override {
        x = 3000;
        y = 4000;
    }
};

// The shared dc suits tests that draw once or look only at geometry. Records of a second drawing
// would add to those of the first, so tests that compare several drawings make their own.
struct Line_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
    gdi::Record_Dc dc{caps_at(96)};

    // Texts and lines of the links of a drawn diagram, by the link label.
    static UI3_Link* link_named(Drawn_Diagram& drawn, const std::string& label) {
        for (UI3_Link* link : drawn.display->links()) {
            if (link->name() == label) {
                return link;
            }
        }
        return nullptr;
    }
};

TEST_F(Line_Test, PolylineThroughChannels) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    builder.chain("C D");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    UI3_Box& from = *drawn.box("A");
    UI3_Box& to = *drawn.box("D");
    // Default cells 115 x 94: a column is 131 wide with its bands (0, 4 | 8 box | 123, 127),
    // a row 102 high (0 | 4 box | 98).
    Qx3_Channelled_Grid_Square square;
    // The square in row 1 and column 1 supplies the channels, so the expected values start from
    // 131 across and 102 down, the size of one whole column and row.
    square.row = 1;
    square.column = 1;
    using N = Qx3_Channel_Number;
    struct Row {
        const char* name;
        bool transposed;
        std::vector<std::pair<Qx3_Channel_Number, int>> channels; // channel, track
        std::vector<gdi::Point> points;
    };
    // In the second row track 1 of the inner right band lies at 131 + 123 + 2 = 256 and track 0
    // below the row at 102 + 98 = 200. The line then enters the target row at its middle, 102 + 4
    // + 47 = 153. Transposed, the last turn is at the middle of the target column, 131 + 8 + 57 =
    // 196, and at the top of the box, 106.
    const Row rows[] = {
        {"no channels: start and end", false, {}, {{1000, 2000}, {3000, 4000}}},
        {"down beside a column, along below a row, then into the target's row",
         false,
         {{N::right_inner, 1}, {N::below, 0}},
         {{1000, 2000},
          {131 + 123 + 2, 2000},
          {131 + 123 + 2, 102 + 98},
          {256, 102 + 4 + 47},
          {3000, 4000}}},
        {"channels 7 and 8 add no point",
         false,
         {{N::unplaced_along_first, 0}, {N::unplaced_along_second, 1}},
         {{1000, 2000}, {1000, 102 + 4 + 47}, {3000, 4000}}},
        {"transposed: start, above the target's column middle, end",
         true,
         {{N::right_inner, 1}, {N::below, 0}},
         {{1000, 2000}, {131 + 8 + 57, 102 + 4}, {3000, 4000}}},
    };
    for (const Row& row : rows) {
        // The mode belongs to the display and is read while the line is drawn, so it has to be set
        // before draw.
        drawn.display->set_line_mode(row.transposed);
        Test_Channel_Line line(drawn.links.get());
        line.set_ends(0, 0, 1, 1);
        for (const auto& [channel, track] : row.channels) {
            line.use(square.channel(channel), track);
        }
        Test_Line drawable(line, from, to, *drawn.display);
        drawable.draw(dc, false);
        EXPECT_EQ(drawable.points(), row.points) << row.name;
    }
    // The last row leaves the display transposed, so the normal mode is restored before the case
    // without a place.
    drawn.display->set_line_mode(false);
    Test_Channel_Line unplaced(drawn.links.get());
    // The -1 marks the start as having no place in the grid. The line then yields no points at
    // all, although Test_Line could still supply both ends.
    unplaced.set_ends(-1, 0, 1, 1);
    Test_Line none(unplaced, from, to, *drawn.display);
    none.draw(dc, true);
    EXPECT_TRUE(none.points().empty()) << "a line without a place has no points";
    EXPECT_TRUE(none.regions().empty());
}

TEST_F(Line_Test, StraightLinkInOneRowAndItsRegions) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    ASSERT_EQ(drawn.display->links().count(), 1);
    UI3_Link* link = drawn.display->links().at(0);
    const gdi::Rect a = drawn.box("A")->frame();
    const gdi::Rect b = drawn.box("B")->frame();
    // The middle of row 0 (4 + 94 / 2); from A's right edge + 1 to B's left edge - 1.
    const std::vector<gdi::Point> expected = {{a.right + 1, 51}, {b.left - 1, 51}};
    EXPECT_EQ(link->points(), expected);
    // A horizontal segment reaches 96 / 32 = 3 above and below, edges included.
    EXPECT_TRUE(link->hit_test(a.right + 10, 51 + 3));
    // Three units away is still a hit and four is not, which pins the reach exactly at the limit.
    EXPECT_FALSE(link->hit_test(a.right + 10, 51 + 4));
    EXPECT_TRUE(link->hit_test(b.left - 1, 51 - 3));
    // The frame is the segment widened by the same 3 units on every side, so around y 51 it runs
    // from 48 to 54.
    EXPECT_EQ(link->frame(), (gdi::Rect{a.right + 1 - 3, 48, b.left - 1 + 3, 54}));
    // Hits: the box first, then the link.
    EXPECT_EQ(drawn.display->element_at_point(a.right + 10, 51), link->element_id());
    // The right edge of A also lies within the reach of the link, which begins 1 + 3 - 2 units
    // further left than its own start would suggest; the box still wins because it is asked first.
    EXPECT_EQ(drawn.display->element_at_point(a.right, 51), builder.at("A").id());
}

TEST_F(Line_Test, VerticalSegmentsReachAcrossByAThirtySecondInch) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B I1 D");
    // The second path between F1 and I1 puts C in a row other than that of B, so the links to and
    // from C have to change rows and get vertical segments.
    builder.chain("F1 C I1");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    for (UI3_Link* link : drawn.display->links()) {
        const auto& p = link->points();
        for (std::size_t i = 1; i < p.size(); ++i) {
            // Points with different x form a segment that is not vertical and has a different
            // reach, so it is skipped.
            if (p[i].x != p[i - 1].x) {
                continue;
            }
            // The probe sits at half height, away from the corners, where the reach of an
            // adjoining horizontal segment could turn the expected miss into a hit.
            const int y = (p[i].y + p[i - 1].y) / 2;
            EXPECT_TRUE(link->hit_test(p[i].x + 3, y));
            EXPECT_TRUE(link->hit_test(p[i].x - 3, y));
            EXPECT_FALSE(link->hit_test(p[i].x + 4, y));
        }
    }
}

TEST_F(Line_Test, LabelSegmentRule) {
    Flow_Builder builder(*project, "F");
    builder.chain("A F1 B I1 D");
    builder.chain("F1 C I1");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    struct Row {
        const char* name;
        const char* from;
        const char* to;
        bool last_segment;
    };
    // The label goes to the segment next to the use: the last one when the link ends at a use, the
    // first one when it runs from a use to a junction.
    const Row rows[] = {
        {"to a use: the last segment", "F1", "C", true},
        {"from a use to a junction: the first segment", "C", "I1", false},
        {"junction to use, straight", "I1", "D", true},
    };
    for (const Row& row : rows) {
        const std::uint32_t from_id = builder.at(row.from).id();
        UI3_Link* link = nullptr;
        for (UI3_Link* l : drawn.display->links()) {
            // Both ends are compared because F1 has two outgoing links and I1 two incoming ones,
            // so one end alone would not identify the link.
            if (l->from_box().element_id() == from_id &&
                l->to_drawable().element_id() == builder.at(row.to).id()) {
                link = l;
            }
        }
        ASSERT_NE(link, nullptr) << row.name;
        const auto& p = link->points();
        ASSERT_GE(p.size(), 2U) << row.name;
        // The last segment is made of the final two points. For a straight link with two points
        // the first and the last segment are the same, so either choice gives the same label
        // place.
        const gdi::Point a = row.last_segment ? p[p.size() - 2] : p[0];
        const gdi::Point b = row.last_segment ? p[p.size() - 1] : p[1];
        // Above the segment by H/8, one line high, from A/2 after its start to A/4 before its
        // end, then centred on the measured label.
        const gdi::Rect t = link->text_rect();
        EXPECT_EQ(t.top, a.y - 2 - L) << row.name;
        // For a segment from x 100 to 150 the label runs from 103 to 149 and is 46 wide.
        EXPECT_EQ(t.right - t.left, b.x - 1 - (a.x + 3)) << row.name;
        EXPECT_EQ(t.left, a.x + 3) << row.name;
    }
}

TEST_F(Line_Test, LabelHalvedBesideReferentsAndGoneWithoutIdentifiers) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    // The link is fetched through the id stored on its source. The reference taken from it below
    // is valid only while this handle holds the component, so the handle has to outlive it.
    const Qx_Ref<Qx_Component> loaded =
        project->load_component(builder.at("A").outgoing_link_ids()[0]);
    auto& link = static_cast<Qx3_PF_Link&>(*loaded);
    builder.attach("r", link);
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    UI3_Link* drawn_link = drawn.display->links().at(0);
    const auto& p = drawn_link->points();
    ASSERT_GE(p.size(), 2U);
    const int full = p[1].x - 1 - (p[0].x + 3);
    // Half is subtracted and not simply taken, so an odd width rounds up: 47 gives 47 - 23 = 24.
    EXPECT_EQ(drawn_link->text_rect().width(), full - full / 2);
    EXPECT_EQ(drawn_link->regions().size(), p.size() - 1 + 1) << "segments and the label";

    // The option is changed after the display was built, and the diagram is drawn again without
    // new routing. The name and the label region must vanish all the same, so the option has to be
    // read during drawing.
    options.show_link_ids = false;
    gdi::Record_Dc plain(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(plain, true, false));
    EXPECT_EQ(drawn_link->name(), "");
    EXPECT_EQ(drawn_link->text_rect(), gdi::Rect{});
    EXPECT_EQ(drawn_link->regions().size(), p.size() - 1);
}

TEST_F(Line_Test, PensAndTerminatorsByTypeStyleAndState) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    const auto link =
        ref_cast<Qx3_Link>(project->load_component(builder.at("A").outgoing_link_ids()[0]));
    struct Row {
        const char* name;
        Qx3_Link_Type type;
        int custom_style; // 0 for no record
        bool selected;
        const char* pen; // the line pen record
        int polygons;
        int ellipses;
    };
    // An arrowhead or a diamond counts as one polygon, a double arrow as two and a dot as one
    // ellipse. Boxes add neither shape here, so the counts over the whole drawing belong to the
    // link. The pen text ends in move_to so that it matches the pen chosen right before the line
    // and not one used for a box.
    const Row rows[] = {
        {"precedence: black, single arrow", Qx3_Link_Type::precedence, 0, false,
         "pen 0 1 0\nmove_to", 1, 0},
        {"relational: dotted", Qx3_Link_Type::relational, 0, false, "pen 2 1 0\nmove_to", 1, 0},
        {"object flow: double arrow", Qx3_Link_Type::object_flow, 0, false, "pen 0 1 0\nmove_to", 2,
         0},
        {"selected: thick", Qx3_Link_Type::precedence, 0, true, "pen 0 2 0\nmove_to", 1, 0},
        {"record: single arrow", Qx3_Link_Type::object_flow, 1, false, "pen 0 1 0\nmove_to", 1, 0},
        {"record: double arrow", Qx3_Link_Type::precedence, 2, false, "pen 0 1 0\nmove_to", 2, 0},
        {"record: open dot", Qx3_Link_Type::precedence, 3, false, "pen 0 1 0\nmove_to", 0, 1},
        {"record: closed dot", Qx3_Link_Type::precedence, 4, false, "pen 0 1 0\nmove_to", 0, 1},
        {"record: open diamond", Qx3_Link_Type::precedence, 5, false, "pen 0 1 0\nmove_to", 1, 0},
        {"record: closed diamond", Qx3_Link_Type::precedence, 6, false, "pen 0 1 0\nmove_to", 1, 0},
        {"record: no terminator", Qx3_Link_Type::precedence, 9, false, "pen 0 1 0\nmove_to", 0, 0},
    };
    for (const Row& row : rows) {
        link->set_link_type(row.type);
        auto record = link->link_display_info(true);
        // A style of 0 disables the record, and the link type alone decides. With a record the
        // style wins over the type: an object flow, normally drawn with two arrowheads, is
        // expected to show one under style 1.
        record->enabled = row.custom_style != 0;
        record->arrow_style = row.custom_style;
        // The record is stored before the display is built, and custom_display is switched along
        // with it, so both agree for the row being drawn.
        record->save(*project);
        options.custom_display = row.custom_style != 0;
        Drawn_Diagram drawn(*project, builder.flow(), options);
        drawn.route_and_build();
        // The selection is a property of the drawn link, so it is set on the new display in each
        // row, after building and before drawing. It doubles the pen width from 1 to 2.
        drawn.display->links().at(0)->selected = row.selected ? 1 : 0;
        gdi::Record_Dc target(caps_at(96));
        ASSERT_TRUE(drawn.display->draw_diagram(target, true, false));
        const std::string dump = dump_records(target.metafile());
        EXPECT_NE(dump.find(row.pen), std::string::npos) << row.name << "\n" << dump;
        EXPECT_EQ(count_ops(target.metafile(), gdi::Dc_Op::polygon), row.polygons) << row.name;
        EXPECT_EQ(count_ops(target.metafile(), gdi::Dc_Op::ellipse), row.ellipses) << row.name;
    }
}

TEST_F(Line_Test, LinkToAnotherDiagramsElementIsBlue) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    // Only the diagram id of B is changed, so the link still finds its target but sees it as
    // belonging to another diagram than its own.
    builder.at("B").set_diagram_id(builder.at("B").diagram_id() + 1000);
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, true, false));
    // The colour in the pen record has its blue byte first, so c8 is the blue part and the two 19
    // are green and red.
    EXPECT_NE(dump_records(dc.metafile()).find("pen 0 1 c81919\nmove_to"), std::string::npos);
}

TEST_F(Line_Test, SameRowAttachmentTakesADetour) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    builder.attach("r", builder.at("A"));
    // B stands between r and A in the same row, so a straight attachment line would run across it.
    const struct {
        const char* name;
        int row, column;
    } cells[] = {{"A", 0, 0}, {"B", 0, 1}, {"r", 0, 2}};
    for (const auto& cell : cells) {
        builder.at(cell.name).set_user_row(cell.row);
        builder.at(cell.name).set_user_column(cell.column);
    }
    // The user rows and columns set above take effect in presentation mode; they must be in place
    // before the diagram is routed.
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    ASSERT_EQ(drawn.display->attachments().count(), 1);
    UI3_Attachment* attachment = drawn.display->attachments().at(0);
    const auto& p = attachment->points();
    // The four points are the start at the referent, a turn, a second turn and the end at A. The
    // size is asserted first because the checks below index up to p[3].
    ASSERT_EQ(p.size(), 4U);
    // The line leaves and arrives vertically by 10 units. The absolute value accepts a detour
    // above the row as well as one below it.
    EXPECT_EQ(std::abs(p[1].y - p[0].y), 10);
    EXPECT_EQ(p[1].x, p[0].x);
    EXPECT_EQ(std::abs(p[3].y - p[2].y), 10);
    EXPECT_EQ(p[2].x, p[3].x);
    const gdi::Rect r = drawn.box("r")->frame();
    const gdi::Rect a = drawn.box("A")->frame();
    EXPECT_EQ(p[0].x, r.left + (r.right - r.left) / 2);
    EXPECT_EQ(p[3].x, a.left + (a.right - a.left) / 2);
    // An attachment reports the id of its referent, so a hit on the line stands for the referent.
    EXPECT_EQ(attachment->element_id(), drawn.box("r")->element_id());
}

} // namespace

namespace {

struct Arc_Referent_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
};

TEST_F(Arc_Referent_Test, OstnReferentsAreAllDrawnUnlessStacked) {
    Ostn_Builder ostn(*project, "O");
    Qx3_Transition_Arc& arc = ostn.arc("S", "T");
    // Both referents hang on the same arc, which is what makes them candidates for one stack.
    ostn.attach("r1", arc);
    ostn.attach("r2", arc);
    struct Row {
        const char* name;
        bool stack;
        bool ostn_flag;
        int drawn_referents;
        int stack_count;
    };
    // Two settings decide together: only a diagram drawn as an OSTN without stacking shows both
    // referents. Drawn as a flow it shows one, yet the count stays 0 because stacking is off, and
    // so no marker is expected.
    const Row rows[] = {
        {"OSTN without stacking draws both", false, true, 2, 0},
        {"OSTN with stacking draws one", true, true, 1, 2},
        {"drawn as a flow: one", false, false, 1, 0},
    };
    for (const Row& row : rows) {
        options.stack_ostn_referents = row.stack;
        Drawn_Diagram drawn(*project, ostn.ostn(), options);
        drawn.route_and_build();
        // Both referents and their attachments exist in the display in every row. Leaving one out
        // is decided while drawing, so these counts do not change with the options.
        ASSERT_EQ(drawn.display->attached_refs().count(), 2) << row.name;
        ASSERT_EQ(drawn.display->attachments().count(), 2) << row.name;
        gdi::Record_Dc target(caps_at(96));
        ASSERT_TRUE(drawn.display->draw_diagram(target, true, row.ostn_flag));
        // A referent left out of the drawing is never laid out: its frame stays empty.
        int laid_out = 0;
        // Whether a referent was drawn is told by its frame: each one with an area adds 1 to the
        // total.
        for (UI3_Attached_Ref* r : drawn.display->attached_refs()) {
            laid_out += r->frame().is_empty() ? 0 : 1;
        }
        EXPECT_EQ(laid_out, row.drawn_referents) << row.name;
        for (UI3_Attached_Ref* r : drawn.display->attached_refs()) {
            EXPECT_EQ(r->stack_count(), row.stack_count) << row.name;
        }
        // A stacked pair shows the marker once.
        EXPECT_EQ(count_ops(target.metafile(), gdi::Dc_Op::polyline),
                  row.stack && row.drawn_referents == 1 ? 1 : 0)
            << row.name;
    }
}

} // namespace

namespace {

TEST_F(Line_Test, LinkWithoutPointsWritesNoPath) {
    Flow_Builder builder(*project, "F");
    builder.chain("A B");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    ASSERT_TRUE(drawn.display->draw_diagram(dc, false, false));
    // Routed ends without a place (row and column -1) and without a model link.
    Qx3_Routed_Elmt from;
    Qx3_Routed_Elmt to;
    // The null pointer takes the place of the model link. Without a model there is no number to
    // show, which is why the name falls back to "Lxx".
    Qx3_Routed_Link routed(&from, &to, nullptr, false);
    Qx3_Channelled_Link line(drawn.links.get(), &routed);
    UI3_Link link(line, *drawn.box("A"), *drawn.box("B"), *drawn.display);
    Svg_Text out;
    gdi::Record_Dc target(caps_at(96));
    ASSERT_TRUE(drawn.display->draw_diagram(target, false, false));
    // The link was built by hand and is written without a draw call of its own, so it has no
    // points. The groups must still be opened and closed properly, with no path element inside the
    // styled one.
    link.write_svg(out);
    EXPECT_TRUE(link.points().empty());
    EXPECT_EQ(link.name(), "Lxx") << "a link without a model element";
    EXPECT_EQ(out.view(), "<g>\r\n"
                          "  </g>\r\n"
                          "  <g style=\"fill-opacity:0;\r\n"
                          "stroke:rgb(0, 0, 0);\r\n"
                          "stroke-width:1;\r\n"
                          "stroke-dasharray:0,0\">\r\n"
                          "</g>\r\n");
}

} // namespace
