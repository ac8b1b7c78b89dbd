/*
 * Builds drawing records by hand for the generator tests and looks into the drawings that come
 * back. Small helpers fill single records, and the two makers place them so that links meet the
 * edges of the boxes they join, with each count equal to the length of its list. The rest finds
 * shapes and cells in a document read back, runs command-line tools on a file, and ends a running
 * application between tests.
 */
#include "tests/visio/Visio_Test_Support.h"

#include "platform/visio/Vdx_Reader.h"
#include "platform/visio/Visio_Objects.h"
#include "tests/support/Child_Process.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace {

// Works for any record with a number, a text and an outline, which is why uses, junctions and
// referents share it. The segment count is taken from the list so that the two cannot differ.
template <class Record>
Record box(std::uint32_t id, const char* text, double x1, double y1, double x2, double y2) {
    Record record;
    record.number = id;
    set_vs_name(record.text, text);
    record.segments = outline(x1, y1, x2, y2);
    record.segment_count = static_cast<std::int32_t>(record.segments.size());
    return record;
}

// The from and to numbers are stored unchecked, and either may name another link, as 403 does with
// 402.
Qx3_Vs_Link link(std::uint32_t id, std::uint32_t from, std::uint32_t to,
                 std::vector<Qx3_Vs_Point> points) {
    Qx3_Vs_Link record;
    record.number = id;
    record.from_number = from;
    record.to_number = to;
    record.points = std::move(points);
    record.point_count = static_cast<std::int32_t>(record.points.size());
    return record;
}

Qx3_Vs_Lane lane(const char* label, std::vector<Qx3_Vs_Point> points) {
    Qx3_Vs_Lane record;
    set_vs_name(record.label, label);
    record.points = std::move(points);
    record.point_count = static_cast<std::int32_t>(record.points.size());
    return record;
}

template <class T> std::int32_t count_of(const std::vector<T>& records) {
    return static_cast<std::int32_t>(records.size());
}

} // namespace

std::vector<Qx3_Vs_Segment> outline(double x1, double y1, double x2, double y2) {
    // Four segments head to tail that close on the first corner. For (10, 20) to (40, 35) they run
    // (10, 20), (40, 20), (40, 35), (10, 35) and back to (10, 20).
    return {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x2, y2, x1, y2}, {x1, y2, x1, y1}};
}

Qx3_Vs_Diagram make_flow(const char* name) {
    Qx3_Vs_Diagram d;
    set_vs_name(d.page_name, name);
    d.drawing_width = 200;
    d.drawing_height = 100;
    d.uobs.push_back(box<Qx3_Vs_Uob>(101, "Cut stock", 10, 20, 40, 35));
    d.uobs.push_back(box<Qx3_Vs_Uob>(102, "Weld frame", 60, 20, 90, 35));
    d.uobs.back().has_decomposition = 1;
    const char* junction_texts[] = {"& J1", "&J2", "O J3", "OJ4", "X\tJ5"};
    for (int kind = 0; kind < 5; ++kind) {
        // Junctions are 4 wide and start 10 apart, at x 100 to 140, so they do not overlap. The
        // kind also gives the number: kind 3 is 204, at x 130.
        const double x = 100 + 10.0 * kind;
        d.junctions.push_back(box<Qx3_Vs_Junction>(201 + static_cast<std::uint32_t>(kind),
                                                   junction_texts[kind], x, 55, x + 4, 65));
        d.junctions.back().kind = kind;
    }
    const char* referent_texts[] = {"Note A", "Go B", "Call C", "Call D"};
    for (int kind = 0; kind < 4; ++kind) {
        const double x = 10 + 20.0 * kind;
        d.referents.push_back(box<Qx3_Vs_Referent>(301 + static_cast<std::uint32_t>(kind),
                                                   referent_texts[kind], x, 70, x + 15, 78));
        d.referents.back().referent_kind = kind;
    }
    // The ends lie on the outlines. Link 401 leaves 101 at its right edge, x 40, at half height,
    // (20 + 35) / 2 = 27.5. Link 402 reaches junction 201 at x 100, y 60, and 403 starts at the
    // middle of referent 301's edge and ends on the upright run of 402 at x 95.
    d.links.push_back(link(401, 101, 102, {{40, 27.5}, {60, 27.5}}));
    d.links.push_back(link(402, 102, 201, {{90, 27.5}, {95, 27.5}, {95, 60}, {100, 60}}));
    d.links.push_back(link(403, 301, 402, {{17.5, 70}, {95, 40}}));
    d.lanes.push_back(lane("Shop floor", {{0, 80}, {200, 80}}));
    d.lanes.push_back(lane("Office", {{150, 0}, {150, 80}}));
    // The counts are taken after the last record is added. A test that adds or removes records
    // later has to update them too.
    d.uob_count = count_of(d.uobs);
    d.junction_count = count_of(d.junctions);
    d.referent_count = count_of(d.referents);
    d.link_count = count_of(d.links);
    d.lane_count = count_of(d.lanes);
    return d;
}

Qx3_Vs_Diagram make_ostn(const char* name, int width, int height) {
    Qx3_Vs_Diagram d;
    set_vs_name(d.page_name, name);
    d.drawing_width = width;
    d.drawing_height = height;
    Qx3_Vs_State first;
    first.number = 11;
    set_vs_name(first.text, "Raw");
    // The positions are fixed whatever the width and height, so a drawing smaller than 70 by 20
    // does not enclose both states.
    first.rectangle = {10, 10, 30, 20};
    Qx3_Vs_State second = first;
    second.number = 12;
    set_vs_name(second.text, "Painted");
    second.rectangle = {50, 10, 70, 20};
    second.has_decomposition = 1;
    d.states = {first, second};
    d.state_count = 2;
    d.links.push_back(link(21, 11, 12, {{30, 15}, {50, 15}}));
    d.link_count = 1;
    return d;
}

visio::Document_Data read_back(const std::string& path) {
    visio::Document_Data document;
    std::string reason;
    // A refused file fails the test but does not stop it, and the caller gets the document as the
    // reader left it.
    EXPECT_EQ(visio::read_drawing_file(path, document, reason), visio::ok) << reason;
    return document;
}

// The first match wins when names repeat. The pointer goes into the page's own list, so the page
// must outlive it and its shapes must stay unchanged while it is used.
const visio::Shape_Data* shape_named(const visio::Page_Data& page, const std::string& name) {
    for (const visio::Shape_Data& shape : page.shapes) {
        if (shape.name == name) {
            return &shape;
        }
    }
    return nullptr;
}

double cell_value(const visio::Shape_Data& shape, visio::Cell_Id id) {
    // The cell's id is its index in the sheet, and it is not checked against the range.
    return shape.sheet.cells[static_cast<std::size_t>(id)].value;
}

const std::string& cell_formula(const visio::Shape_Data& shape, visio::Cell_Id id) {
    return shape.sheet.cells[static_cast<std::size_t>(id)].formula;
}

std::string master_name_of(const visio::Document_Data& document, const visio::Shape_Data& shape) {
    // A shape whose master is not in the document gives an empty name instead of a failure.
    const visio::Master_Data* master = document.master(shape.master_id);
    return master == nullptr ? std::string() : master->name;
}

bool tool_present(const char* tool) {
    const std::string path = std::string("/usr/bin/") + tool;
    if (access(path.c_str(), X_OK) == 0) {
        return true;
    }
    const char* ci = std::getenv("CI");
    if (ci != nullptr && std::string(ci) == "true") {
        // Records the failure and goes on, so the answer is still false and the caller does not
        // try to run the tool. Only the exact value "true" counts as CI.
        ADD_FAILURE() << tool << " (libvisio-tools) is missing in CI";
    }
    return false;
}

int run_tool(const char* tool, const std::string& file, std::string& output) {
    Scratch_Dir scratch;
    const std::string out = scratch.file("out.txt");
    // The child writes to a file in the scratch directory, which is read after the run, so output
    // is filled whatever the exit status.
    const int status = run_child(std::string("/usr/bin/") + tool, {file}, out);
    output = read_file_bytes(out);
    return status;
}

void end_visio() {
    visio::Application running;
    // Does nothing when no application is running, so it can be called at any time. A failed quit
    // leaves only this function, and the calling test goes on with the failure recorded.
    if (visio::Application::get_running(running) == visio::ok) {
        ASSERT_EQ(running.quit(), visio::ok);
    }
}
