// Diagrams generated as a drawing and read back into an empty project: each diagram comes back
// as a diagram of its name with the same uses, junctions, referents and links.

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "model/Qx_Import_Msg.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_Visio_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/views/Display_Fixture.h"
#include "tests/visio/Visio_Import_Fixture.h"
#include "tests/visio/Visio_Test_Support.h"
#include "visio/Qx3_VISIO_Import_Qx3.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Visio_Import_Map.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

std::string read_example(const std::string& name) {
    const char* fixtures = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes((fixtures != nullptr ? std::string(fixtures) + "/../../examples/"
                                                : std::string("examples/")) +
                           name);
}

void read_text_into(Qx3_Project& project, const std::string& text) {
    std::istringstream in(text);
    Qx_Job_Status status;
    Qx3_Import_Info session;
    Qx3_Import_Qx3 reader(project, in, status, session);
    (void)reader.run();
}

template <class Diagram>
void generate(Qx3_Project& project, Diagram& diagram, bool ostn, UI3_Visio_Options& options) {
    UI3_Diagram_Options diagram_options;
    Drawn_Diagram drawn(project, diagram, diagram_options);
    drawn.route_and_build();
    Qx3_Vs_Diagram drawing;
    drawing.page_number = static_cast<std::int32_t>(diagram.id());
    set_vs_name(drawing.page_name, diagram.name_text());
    gdi::Record_Dc dc(caps_at(96));
    ASSERT_TRUE(drawn.display->extract_visio_records(drawing, dc, ostn));
    generate_visio_diagram(options, drawing, "", visio_generate_call);
}

// Every diagram of the project generated into one drawing at path.
void generate_all(Qx3_Project& project, const std::string& path) {
    end_visio();
    UI3_Visio_Options options;
    options.stencil_file = KX_STENCIL_FILE;
    options.save_mode = UI3_Visio_Options::one_document;
    options.generation_target = path;
    const auto flows = project.list_all_process_flows();
    for (Qx_List_Iterator it(*flows); !it.at_end(); it.next_item()) {
        generate(project, *static_cast<Qx3_Process_Flow*>(it.current_item()), false, options);
    }
    const auto ostns = project.list_all_ostns();
    for (Qx_List_Iterator it(*ostns); !it.at_end(); it.next_item()) {
        generate(project, *static_cast<Qx3_OSTN*>(it.current_item()), true, options);
    }
    save_shared_document(options);
    end_visio();
}

struct Round_Trip {
    Visio_Import_Run run;
    Qx3_Vs_Doc doc;
    int status = -1;
    std::string failure;
};

void read_and_import(const std::string& path, Round_Trip& trip, std::int32_t option) {
    UI3_Visio_Options options;
    options.import_file = path;
    Visio_Import_Map map;
    set_default_import_pairs(map);
    trip.doc = Qx3_Vs_Doc{};
    trip.status = read_visio_document(options, map, trip.doc, trip.failure);
    trip.run.import(trip.doc, option);
}

struct Source_Case {
    const char* name;
    const char* example; // a neutral text of examples/, or null
    int generated_flows;
};

class Visio_Round_Trip : public ::testing::TestWithParam<Source_Case> {};

TEST_P(Visio_Round_Trip, DiagramsComeBackInAnEmptyProject) {
    const Source_Case& c = GetParam();
    Memory_Store* store = nullptr;
    const auto source = make_idef3_memory_project(store);
    ASSERT_TRUE(source);
    if (c.example != nullptr) {
        const std::string text = read_example(c.example);
        ASSERT_FALSE(text.empty()) << c.example;
        read_text_into(*source, text);
    }
    for (int i = 0; i < c.generated_flows; ++i) {
        Flow_Generator generator(*source, 17U + static_cast<std::uint32_t>(i));
        ASSERT_NE(generator.build(30 + 10 * i, 0, 1), nullptr);
    }
    Scratch_Dir dir;
    const std::string path = dir.file("round trip.vsd");
    generate_all(*source, path);

    Round_Trip trip;
    read_and_import(path, trip, 1);
    ASSERT_EQ(trip.status, 0) << trip.failure;
    // A referent's target comes back by the reader's text rules (a target name found in a
    // use's or junction's text, a page's own name), not as it was: the referents are compared
    // by kind and attachment. A GoTo referent to another diagram names no element of its
    // page and is dropped (message 104, then 15 when attaching); a call to another page's
    // flow makes an empty flow of that name.
    Describe_Options options;
    options.referent_targets = false;
    options.flows_without_uses = false;
    const std::string imported = describe_diagrams(*trip.run.project, options);
    options.gotos_to_diagrams = false;
    const std::string expected = describe_diagrams(*source, options);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(imported, expected);
    const std::string messages = trip.run.messages();
    for (std::size_t at = 0; at < messages.size(); at = messages.find(' ', at) + 1) {
        const std::string message = messages.substr(at, messages.find(' ', at) - at);
        EXPECT_TRUE(message == "104:1" || message == "15:1") << messages;
        if (messages.find(' ', at) == std::string::npos) {
            break;
        }
    }

    // A second import under "Combine Incoming With Current" finds every pool item again.
    const int processes = trip.run.project->uob_pool().ids().used();
    const int states = trip.run.project->state_pool().ids().used();
    Qx3_Vs_Doc again;
    UI3_Visio_Options visio_options;
    visio_options.import_file = path;
    Visio_Import_Map map;
    set_default_import_pairs(map);
    std::string failure;
    ASSERT_EQ(read_visio_document(visio_options, map, again, failure), 0);
    trip.run.import(again, 1);
    EXPECT_EQ(trip.run.project->uob_pool().ids().used(), processes);
    EXPECT_EQ(trip.run.project->state_pool().ids().used(), states);
}

INSTANTIATE_TEST_SUITE_P(Sources, Visio_Round_Trip,
                         ::testing::Values(Source_Case{"OrderHandling", "Order_Handling.txt", 0},
                                           Source_Case{"Manufacturing", "Manufacturing.txt", 0},
                                           Source_Case{"Generated", nullptr, 3}),
                         [](const auto& row) { return std::string(row.param.name); });

} // namespace
