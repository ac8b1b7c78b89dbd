#pragma once

#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

// A model of examples/ as the program opens it: a project file opened, a neutral text read
// into a new project. Null when the file cannot be opened. The examples sit two folders above
// the test fixtures.
inline std::unique_ptr<Qx3_Project> read_example_project(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    const std::string path =
        std::string(folder != nullptr ? folder : "tests/fixtures") + "/../../examples/" + name;
    Qx_Status status = Qx_Status::no_error;
    std::unique_ptr<Qx3_Project> project = make_idef3_project(status);
    if (!project || !succeeded(status)) {
        return nullptr;
    }
    if (name.ends_with(".TLM")) {
        return project->open_file(path) == Qx_Status::no_error ? std::move(project) : nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in.good()) {
        return nullptr;
    }
    Qx_Job_Status read_status;
    Qx3_Import_Info session;
    Qx3_Import_Qx3 reader(*project, in, read_status, session);
    (void)reader.run();
    return project;
}
