#pragma once

#include "platform/visio/Visio_Data.h"
#include "visio/Qx3_Vs_Diagram.h"

#include <string>
#include <vector>

// Builders of hand-made drawing data, and the read-back of generated drawing files.

// A process flow of 200 by 100 units: two process uses (102 decomposed), one junction of each
// kind (201..205), one referent of each kind (301..304), a straight link 401 (101 -> 102), a
// bent link 402 of four points (102 -> 201), an attachment line 403 from referent 301 to the
// bent link (drawn before it, so its end stays unglued), a horizontal lane at y 80 and a
// vertical lane at x 150.
Qx3_Vs_Diagram make_flow(const char* name);
// An OSTN of width by height units: states 11 and 12 joined by the straight arc 21.
Qx3_Vs_Diagram make_ostn(const char* name, int width, int height);

// A rectangular outline from (x1, y1) to (x2, y2), drawing units.
std::vector<Qx3_Vs_Segment> outline(double x1, double y1, double x2, double y2);

// Reads a drawing file through the file reader; fails the test when it is refused.
visio::Document_Data read_back(const std::string& path);
// The page's shape of that name, or null.
const visio::Shape_Data* shape_named(const visio::Page_Data& page, const std::string& name);
double cell_value(const visio::Shape_Data& shape, visio::Cell_Id id);
const std::string& cell_formula(const visio::Shape_Data& shape, visio::Cell_Id id);
std::string master_name_of(const visio::Document_Data& document, const visio::Shape_Data& shape);

// Runs a tool of libvisio-tools on a file: its exit status and output. A missing tool skips
// the caller outside CI (tool_present answers false) and fails it in CI.
bool tool_present(const char* tool);
int run_tool(const char* tool, const std::string& file, std::string& output);

// Quits a running application, so that the next test starts it anew.
void end_visio();
