/*
 * Checks the records that a display extracts for Visio. A test builds and routes a diagram, lets
 * extract_visio_records fill a Qx3_Vs_Diagram, and compares the text that dump() makes of it with
 * a golden file or a literal. The small helpers above dump() turn ids, names and coordinate arrays
 * into stable one-line text. The last test leaves diagrams aside and checks how set_vs_name fills
 * a fixed-size name.
 */
#include "views/Diagram3_Display.h"

#include "idef3/Qx3_State_Use.h"
#include "tests/views/Display_Fixture.h"
#include "visio/Qx3_Vs_Diagram.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

struct Visio_Test : ::testing::Test {
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    UI3_Diagram_Options options;
};

// Keeps raw ids out of the expected text wherever the builder knows a label. Id 0 prints as "0",
// and an id without a label as "#" and its number, so a reference to an unexpected element shows
// up in the comparison.
std::string label_of(std::uint32_t id) {
    if (id == 0) {
        return "0";
    }
    auto found = Flow_Builder::labels().find(id);
    return found == Flow_Builder::labels().end() ? "#" + std::to_string(id) : found->second;
}

// Reads up to the first null, so the array must be terminated. Line breaks become bars to keep a
// record on one line: Pack, CR LF, it gives "Pack|it". The search may restart at the front because
// a bar can never form a new CR LF.
std::string name_of(const Qx3_Vs_Name& name) {
    std::string text(name.data());
    for (std::size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n")) {
        text.replace(at, 2, "|");
    }
    return "\"" + text + "\"";
}

// Writes the stated count next to what the array really holds, so a disagreement between the two
// shows up in the compared text. dump() does not check these inner counts itself.
template <class Record> void segments(std::ostream& out, const Record& r) {
    out << " segments " << r.segment_count << ":";
    for (const Qx3_Vs_Segment& s : r.segments) {
        out << " " << s.x1 << "," << s.y1 << "-" << s.x2 << "," << s.y2;
    }
}

template <class Record> void points(std::ostream& out, const Record& r) {
    out << " points " << r.point_count << ":";
    for (const Qx3_Vs_Point& p : r.points) {
        out << " " << p.x << "," << p.y;
    }
}

// The records as text, ids replaced by the builder's labels; checks that every count equals
// the records of its array.
std::string dump(const Qx3_Vs_Diagram& d) {
    // The checks do not stop the function, so the text is still produced when a count is wrong. A
    // negative count turns into a huge unsigned value and fails too.
    EXPECT_EQ(static_cast<std::size_t>(d.uob_count), d.uobs.size());
    EXPECT_EQ(static_cast<std::size_t>(d.state_count), d.states.size());
    EXPECT_EQ(static_cast<std::size_t>(d.junction_count), d.junctions.size());
    EXPECT_EQ(static_cast<std::size_t>(d.referent_count), d.referents.size());
    EXPECT_EQ(static_cast<std::size_t>(d.link_count), d.links.size());
    EXPECT_EQ(static_cast<std::size_t>(d.lane_count), d.lanes.size());
    std::ostringstream out;
    out << "size " << d.drawing_width << " x " << d.drawing_height << "\n";
    for (const auto& r : d.lanes) {
        out << "lane " << r.number << " " << name_of(r.label);
        points(out, r);
        out << "\n";
    }
    // The order of these loops is part of the golden files: lanes, process uses, states,
    // junctions, referents, links. Converting the decomposition flag to int makes it print as a
    // number even if its type is a character type.
    for (const auto& r : d.uobs) {
        out << "uob " << label_of(r.number) << " " << name_of(r.text) << " decomposed "
            << int{r.has_decomposition};
        segments(out, r);
        out << "\n";
    }
    for (const auto& r : d.states) {
        out << "state " << label_of(r.number) << " " << name_of(r.text) << " decomposed "
            << int{r.has_decomposition} << " rect " << r.rectangle.left << "," << r.rectangle.top
            << "," << r.rectangle.right << "," << r.rectangle.bottom << "\n";
    }
    for (const auto& r : d.junctions) {
        out << "junction " << label_of(r.number) << " " << name_of(r.text) << " type " << r.kind;
        segments(out, r);
        out << "\n";
    }
    for (const auto& r : d.referents) {
        out << "referent " << label_of(r.number) << " type " << r.referent_kind;
        segments(out, r);
        out << "\n";
    }
    // A link that carries the number of the element it starts from is marked as an attachment; the
    // others get no mark.
    for (const auto& r : d.links) {
        out << "link " << name_of(r.text) << " " << label_of(r.from_number) << ">"
            << label_of(r.to_number) << (r.number == r.from_number ? " (attachment)" : "");
        points(out, r);
        out << "\n";
    }
    return out.str();
}

TEST_F(Visio_Test, RichFlowRecords) {
    Rich_Flow flow(*project);
    options.presentation_mode = true;
    Drawn_Diagram drawn(*project, flow.builder.flow(), options);
    drawn.route_and_build();
    Qx3_Vs_Diagram drawing;
    gdi::Record_Dc dc(caps_at(96));
    // Stops the test on failure, so that half-filled records are not compared with the golden
    // file.
    ASSERT_TRUE(drawn.display->extract_visio_records(drawing, dc, false));
    expect_views_golden("rich_flow_visio.txt", dump(drawing));
}

TEST_F(Visio_Test, OstnRecordsCarryRectangles) {
    Ostn_Builder ostn(*project, "Life");
    Qx3_Transition_Arc& arc = ostn.arc("Raw", "Cut");
    static_cast<Qx3_State_Use&>(ostn.state("Cut")).decomposition_ids().add(12345);
    ostn.attach("r1", arc);
    ostn.attach("r2", arc);
    // Two referents hang on one arc and stacking is off. The option is set before the diagram is
    // built and routed.
    options.stack_ostn_referents = false;
    Drawn_Diagram drawn(*project, ostn.ostn(), options);
    drawn.route_and_build();
    Qx3_Vs_Diagram drawing;
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->extract_visio_records(drawing, dc, true));
    expect_views_golden("small_ostn_visio.txt", dump(drawing));
}

TEST_F(Visio_Test, EmptyDiagramHasNoRecords) {
    Flow_Builder builder(*project, "Empty");
    Drawn_Diagram drawn(*project, builder.flow(), options);
    drawn.route_and_build();
    Qx3_Vs_Diagram drawing;
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->extract_visio_records(drawing, dc, false));
    // With no records the loops in dump() add nothing, so the size line is the whole text. Its
    // width is again 8 + 115.
    EXPECT_EQ(dump(drawing), "size 123 x 0\n");
}

TEST_F(Visio_Test, NamesAreCutTo255Characters) {
    Qx3_Vs_Name name{};
    // The filler makes a missing terminator visible: without one, # characters would follow the
    // name.
    name.fill('#');
    set_vs_name(name, std::string(300, 'n'));
    EXPECT_EQ(std::string(name.data()), std::string(255, 'n'));
    // Writing a short name over a long one checks that the terminator moves forward; otherwise the
    // rest of the n run would still be read.
    set_vs_name(name, "short");
    EXPECT_EQ(std::string(name.data()), "short");
}

} // namespace
