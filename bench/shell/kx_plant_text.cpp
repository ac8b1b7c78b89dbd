// kx_plant_text OUT LINES
//
// Writes the manufacturing plant of LINES production lines as neutral text (CR LF line ends)
// into OUT, with the examples' fixed clock, so two runs write the same bytes: the model the
// program benchmark opens, imports and exports. Exit status 0, 64 for a wrong command line,
// 5 when the text could not be written completely.
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Time_Stamp.h"
#include "neutral_text/Qx3_Dump_Qx3.h"
#include "neutral_text/Text_Mode_Buf.h"
#include "tests/tools/kx_text/Manufacturing_Model.h"

#include <charconv>
#include <fstream>
#include <iostream>
#include <memory>
#include <string_view>

int main(int argc, char** argv) {
    constexpr int exit_usage = 64;
    constexpr int status_disk_full = 5;
    int lines = 0;
    const std::string_view count = argc == 3 ? argv[2] : "";
    if (std::from_chars(count.data(), count.data() + count.size(), lines).ec != std::errc() ||
        lines < 1) {
        std::cerr << "usage: kx_plant_text OUT LINES\n";
        return exit_usage;
    }
    Qx_Time_Stamp::set_now_source(&example_models::example_now);
    Qx_Status made_status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> project = make_idef3_project(made_status);
    if (!succeeded(made_status)) {
        return status_code(made_status);
    }
    const std::uint32_t before = project->last_used_id();
    example_models::build_manufacturing(*project, lines);
    std::ofstream file(argv[1], std::ios::binary);
    Text_Mode_Buf crlf(*file.rdbuf());
    std::ostream out(&crlf);
    Qx_Job_Status job;
    {
        Qx3_Dump_Qx3 writer(*project, out, job);
        (void)writer.run();
    }
    out.flush();
    file.flush();
    std::cout << (project->last_used_id() - before) << " components\n";
    return out.good() && file.good() ? 0 : status_disk_full;
}
