/*
 * Turns an SQL fixture file into a list of statements and makes the empty in-memory project that
 * an import fills.
 */
#include "tests/database/Shop_Import_Fixture.h"

#include <cstdlib>
#include <fstream>

std::vector<std::string> fixture_statements(const std::string& name) {
    const char* folder = std::getenv("KX_TEST_FIXTURES");
    std::ifstream in(std::string(folder == nullptr ? "" : folder) + "/database_import/" + name);
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        // Looking from position 0 matches only a leading "--", so a statement with dashes further
        // along is kept whole.
        if (!line.empty() && line.rfind("--", 0) != 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

std::unique_ptr<Qx3_Project> empty_project() {
    Qx_Status status = Qx_Status::no_error;
    auto project = std::make_unique<Qx3_Project>(std::make_unique<Memory_Store>(), status);
    return succeeded(status) ? std::move(project) : nullptr;
}
