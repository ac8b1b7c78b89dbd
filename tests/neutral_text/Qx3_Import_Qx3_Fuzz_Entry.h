#pragma once

#include "idef3/Qx3_Link_Router.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_OSTN_Router.h"
#include "idef3/Qx3_PF_Router.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Simulation_Defaults.h"
#include "neutral_text/Qx3_Import_0Win.h"
#include "neutral_text/Qx3_Import_Info.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "tests/model/Test_Project.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

// One entry for the IDEF3 readers' fuzz target and its corpus test: the first byte chooses the
// merge mode, the ID-conflict mode, where the rename affix goes and (its fifth bit) the Qx0
// reader instead of the neutral text reader; the rest is the text, read into a project that
// already holds a few items of the names texts tend to use, so that the conflict paths run.
// Every diagram read is then laid out and its lines routed, as a window would draw it. The
// project's own checks (no reference left held when it closes) run at the end.
namespace qx3_import_fuzz {

constexpr int option_kinds = 32;
constexpr std::uint8_t qx0_reader_bit = 16;

// Lays the diagram out with decompositions in place and without, and routes its lines over the
// router's placement and over the stored one.
inline void route(Qx3_Router& router) {
    for (const bool expand : {false, true}) {
        router.set_expand_decompositions(expand);
        router.route();
        Qx3_Link_Router links(&router);
        for (const bool stored : {false, true}) {
            links.set_user_placement(stored);
            links.route_links();
        }
    }
}

inline void route_every_diagram(Qx3_Project& project) {
    const auto flows = project.list_all_process_flows();
    for (int i = 0; flows && i < flows->count(); ++i) {
        Qx3_PF_Router router(flows->item_at(i));
        route(router);
    }
    const auto ostns = project.list_all_ostns();
    for (int i = 0; ostns && i < ostns->count(); ++i) {
        Qx3_OSTN_Router router(ostns->item_at(i));
        route(router);
    }
}

// Answers the number of messages the read raised.
inline int read_input(const std::uint8_t* data, std::size_t size) {
    if (size < 1) {
        return 0;
    }
    Qx_Status status_code = Qx_Status::no_error;
    Qx3_Project project(std::make_unique<Memory_Store>(), status_code);
    if (!succeeded(status_code)) {
        return 0;
    }
    (void)project.create_uob("Billing");
    (void)project.create_object("Pallet");
    (void)project.create_state("Full");
    set_simulation_defaults(project, "Process Defaults\nDefault Process Time: 1\n"
                                     "Default Loc/Queue: 2\nEnd Process Defaults");

    Qx3_Import_Info info;
    info.merge_mode = data[0] % 4;
    info.id_conflict_mode = data[0] / 4 % 2;
    info.appending = static_cast<std::uint8_t>(data[0] / 8 % 2);
    Qx_Job_Status status;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data + 1), size - 1));
    if ((data[0] & qx0_reader_bit) != 0) {
        Qx3_Import_0Win reader(project, in, status, info);
        (void)reader.run();
    } else {
        Qx3_Import_Qx3 reader(project, in, status, info);
        (void)reader.run();
    }
    route_every_diagram(project);
    return info.messages.count();
}

} // namespace qx3_import_fuzz
