#pragma once

#include "idef3/Qx3_Project.h"
#include "options/UI3_Diagram_Options.h"
#include "tests/visio/Visio_Import_Fixture.h"
#include "visio/Qx3_Vs_Doc.h"

#include <cstdint>
#include <string>

// A trip of a project through a drawing: every diagram generated into one drawing file the
// way Generate > Visio 2000 does with "Save All in One Document", then the file read and
// imported into an empty project.

// Reads a neutral text into project.
void read_text_into(Qx3_Project& project, const std::string& text);

// Every process flow, then every OSTN, of the project generated into one drawing at path from
// the stencil, drawn with the diagram options (swim lanes are drawn in presentation mode).
void generate_all(Qx3_Project& project, const std::string& path, const std::string& stencil,
                  const UI3_Diagram_Options& diagram_options = {});

struct Round_Trip {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    int status = -1;
    std::string failure;
};

// Reads the drawing at path through the default import map and imports it with the
// name-conflict option.
void read_and_import(const std::string& path, Round_Trip& trip, std::int32_t option);
