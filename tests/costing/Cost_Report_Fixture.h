#pragma once

#include "idef3/Component_Node_List.h"
#include "tests/costing/Cost_Fixture.h"
#include "tests/support/Scratch_Dir.h"

#include <cstdlib>
#include <memory>
#include <string>

// A reviewed golden file of tests/fixtures/costing, kept with LF line ends.
inline std::string cost_golden(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes(std::string(folder != nullptr ? folder : "tests/fixtures") +
                           "/costing/" + name);
}

// The flow's outline as the analysis walks it: filled and fully expanded.
inline std::unique_ptr<Sub_Node_List> expanded_outline(Qx3_Process_Flow& flow) {
    auto list = std::make_unique<Sub_Node_List>(flow);
    list->fill_for_flow();
    list->expand_all(nullptr);
    return list;
}
