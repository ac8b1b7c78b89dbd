// kx_db_export TEMPLATE IN OUT
//
// Reads the neutral text IN into a new empty project and writes it, as version 1, into OUT, a
// fresh copy of the template database TEMPLATE, through the program's database export. No
// window is opened. Exit status: 0 on success, 64 for bad usage, 65 when IN cannot be read
// or left messages, 66 when OUT cannot be made or the export failed (the reason on standard
// error).
#include "Odbcstre/ODBC_Class.h"
#include "Odbcstre/Odbcstrm.h"
#include "database/Qx3_Dump_ODBC.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "tests/support/Odbc_Test_Source.h"

#include <fstream>
#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int exit_usage = 64;
constexpr int exit_bad_input = 65;
constexpr int exit_bad_output = 66;
constexpr std::int32_t version = 1;
constexpr const char* source_name = "Kx Example Export";

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: kx_db_export TEMPLATE IN OUT\n";
        return exit_usage;
    }
    const std::string template_path = argv[1];
    const std::string in_path = argv[2];
    const std::string out_path = argv[3];
    Qx_Status made_status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> project = make_idef3_project(made_status);
    const int status = status_code(made_status);
    if (project == nullptr || status != 0) {
        std::cerr << "kx_db_export: cannot make a project\n";
        return exit_bad_input;
    }
    {
        std::ifstream in(in_path, std::ios::binary);
        if (!in) {
            std::cerr << "kx_db_export: cannot read " << in_path << '\n';
            return exit_bad_input;
        }
        Qx_Job_Status reading;
        Qx3_Import_Info session;
        Qx3_Import_Qx3 reader(*project, in, reading, session);
        (void)reader.run();
        if (session.messages.count() > 0) {
            std::cerr << "kx_db_export: " << in_path << " left " << session.messages.count()
                      << " messages\n";
            return exit_bad_input;
        }
    }
    if (!odbc_test::copy_file(template_path, out_path) ||
        !odbc_test::add_sqlite_source(source_name, out_path)) {
        std::cerr << "kx_db_export: cannot make " << out_path << '\n';
        return exit_bad_output;
    }
    Recording_Toolkit toolkit;
    ODBC_Class connection(source_name, toolkit);
    if (connection.connected() == 0) {
        std::cerr << "kx_db_export: cannot connect to " << out_path << '\n';
        return exit_bad_output;
    }
    odbcstream stream(connection);
    Qx_Job_Status writing;
    Qx3_Dump_ODBC writer(*project, stream, writing, version);
    writer.write();
    if (writer.failure()) {
        std::cerr << "kx_db_export: " << writer.failure()->text() << '\n';
        return exit_bad_output;
    }
    return 0;
}
