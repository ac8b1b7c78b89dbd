// kx_examples FOLDER
//
// Builds the example models and writes them as neutral text (CR LF line ends) into FOLDER as
// "Order_Handling.txt" and "Manufacturing.txt", the texts kept in examples/. The clock is
// fixed, so two runs write the same bytes. Exit status: 0 on success, 64 for a wrong command
// line, otherwise the project's status code (5: a text that could not be written completely).
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "platform/common/Staged_File.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"
#include "tests/tools/kx_text/Order_Handling_Model.h"

#include <iostream>
#include <memory>
#include <string>

namespace {

constexpr int exit_usage = 64;
constexpr int status_disk_full = 5;
constexpr int manufacturing_lines = 12;

int write_example(const std::string& path, void (*build)(Qx3_Project&)) {
    Qx_Status made_status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> made = make_idef3_project(made_status);
    const int status = status_code(made_status);
    if (status != 0) {
        return status;
    }
    Qx3_Project& project = *made;
    build(project);
    // A text not written whole leaves what stood at path; only the new file goes.
    const std::unique_ptr<Staged_File> file = Staged_File::create(path);
    if (file == nullptr) {
        return status_disk_full;
    }
    Text_Mode_Buf crlf(file->buffer());
    std::ostream out(&crlf);
    Qx_Job_Status job;
    {
        Qx3_Dump_Qx3 writer(project, out, job);
        (void)writer.run();
    }
    out.flush();
    return out.good() && file->commit() == 0 ? 0 : status_disk_full;
}

void build_plant(Qx3_Project& project) {
    example_models::build_manufacturing(project, manufacturing_lines);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: kx_examples FOLDER\n";
        return exit_usage;
    }
    Qx_Time_Stamp::set_now_source(&example_models::example_now);
    const std::string folder = argv[1];
    if (const int status =
            write_example(folder + "/Order_Handling.txt", &example_models::build_order_handling);
        status != 0) {
        std::cerr << "kx_examples: Order_Handling.txt: status " << status << '\n';
        return status;
    }
    if (const int status = write_example(folder + "/Manufacturing.txt", &build_plant);
        status != 0) {
        std::cerr << "kx_examples: Manufacturing.txt: status " << status << '\n';
        return status;
    }
    return 0;
}
