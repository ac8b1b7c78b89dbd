// Diagrams generated as a drawing and read back into an empty project: each diagram comes back
// as a diagram of its name with the same uses, junctions, referents and links, and the
// numbers the import hands out follow the order of the shapes in the drawing.

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project_Maker.h"
#include "model/Qx_Import_Msg.h"
#include "neutral_text/Qx3_Import_Qx3.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_Visio_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "tests/idef3/Flow_Generator.h"
#include "tests/support/Scratch_Dir.h"
#include "tests/views/Display_Fixture.h"
#include "tests/visio/Named_Model.h"
#include "tests/visio/Visio_Import_Fixture.h"
#include "tests/visio/Visio_Round_Trip_Support.h"
#include "tests/visio/Visio_Test_Support.h"
#include "visio/Qx3_VISIO_Import_Qx3.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/Qx3_Visio_Reader.h"
#include "visio/Visio_Import_Map.h"

#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::string read_example(const std::string& name) {
    const char* fixtures = std::getenv("KX_TEST_FIXTURES");
    return read_file_bytes((fixtures != nullptr ? std::string(fixtures) + "/../../examples/"
                                                : std::string("examples/")) +
                           name);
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
    generate_all(*source, path, KX_STENCIL_FILE);

    Round_Trip trip;
    read_and_import(path, trip, 1);
    ASSERT_EQ(trip.status, 0) << trip.failure;
    // Every diagram comes back by its name with its uses, junctions, links and referents,
    // each referent with its type, target and attachment. What the drawing cannot carry is
    // only named: the pages as top-level scenarios where it shows decomposed uses.
    const std::string imported = describe_diagrams(*trip.run.project);
    const std::string expected = describe_diagrams(*source);
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(imported, expected);
    const std::string messages = trip.run.messages();
    for (std::size_t at = 0; at < messages.size(); at = messages.find(' ', at) + 1) {
        EXPECT_EQ(messages.substr(at, messages.find(' ', at) - at), "120:1") << messages;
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

// A shape of a drawing file as the file holds it: its master's name and its text.
struct Filed_Shape {
    std::string master;
    std::string text;
};

// The shapes of each page in the order the file lists them, read straight from the XML.
std::vector<std::vector<Filed_Shape>> filed_shapes(const std::string& path) {
    QFile file(QString::fromStdString(path));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path;
    QXmlStreamReader xml(&file);
    std::map<QString, std::string> masters; // ID -> name
    std::vector<std::vector<Filed_Shape>> pages;
    bool in_pages = false;
    Filed_Shape* shape = nullptr;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const auto name = xml.name();
        const auto attributes = xml.attributes();
        if (name == QLatin1String("Master")) {
            masters[attributes.value(QLatin1String("ID")).toString()] =
                attributes.value(QLatin1String("NameU")).toString().toStdString();
        } else if (name == QLatin1String("Page")) {
            in_pages = true;
            pages.emplace_back();
        } else if (in_pages && name == QLatin1String("Shape")) {
            pages.back().push_back(
                {masters[attributes.value(QLatin1String("Master")).toString()], {}});
            shape = &pages.back().back();
        } else if (shape != nullptr && name == QLatin1String("Text")) {
            shape->text = xml.readElementText().toStdString();
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return pages;
}

// The values of numbers taken in the order of keys; keys without a number are left out.
std::vector<std::int32_t> in_order_of(const std::vector<std::string>& keys,
                                      const std::map<std::string, std::int32_t>& numbers) {
    std::vector<std::int32_t> values;
    for (const std::string& key : keys) {
        if (const auto it = numbers.find(key); it != numbers.end()) {
            values.push_back(it->second);
        }
    }
    return values;
}

TEST(Visio_Round_Trip_Example, TheExampleComesBackByNamesNumberedInDrawingOrder) {
    Scratch_Dir dir;
    const char* fixtures = std::getenv("KX_TEST_FIXTURES");
    const std::string model = dir.file("Assembly.TLM");
    std::filesystem::copy_file(
        (fixtures != nullptr ? std::string(fixtures) + "/../../examples/" : "examples/") +
            "Assembly.TLM",
        model);
    Qx_Status status = Qx_Status::no_error;
    const std::unique_ptr<Qx3_Project> source = make_idef3_project(status);
    ASSERT_TRUE(source);
    ASSERT_EQ(source->open_file(model), Qx_Status::no_error);
    const std::string path = dir.file("assembly.vsd");
    generate_all(*source, path, KX_STENCIL_FILE);
    Round_Trip trip;
    read_and_import(path, trip, 1);
    ASSERT_EQ(trip.status, 0) << trip.failure;

    // By names: every flow, its uses, its junctions' kinds and neighbours, its link ends.
    const std::map<std::string, Named_Flow> before = name_flows(*source);
    const std::map<std::string, Named_Flow> after = name_flows(*trip.run.project);
    ASSERT_FALSE(before.empty());
    ASSERT_EQ(after.size(), before.size());
    for (const auto& [name, flow] : before) {
        SCOPED_TRACE(name);
        const auto found = after.find(name);
        ASSERT_NE(found, after.end());
        EXPECT_FALSE(flow.links.empty());
        EXPECT_EQ(found->second.uses, flow.uses);
        EXPECT_EQ(found->second.junctions, flow.junctions);
        EXPECT_EQ(found->second.links, flow.links);
    }

    // The numbers: the import makes each process and junction in the order their shapes stand
    // in the drawing, and the project numbers what it makes in turn. The drawing's order is
    // that of the diagram's drawables, newest first, so the numbers are not kept; they rise
    // along the drawing. A junction's shape shows its old label after the line break.
    std::vector<std::string> processes;
    std::vector<std::int32_t> old_labels;
    for (const auto& page : filed_shapes(path)) {
        for (const Filed_Shape& shape : page) {
            if (shape.master == "Process" &&
                std::find(processes.begin(), processes.end(), shape.text) == processes.end()) {
                processes.push_back(shape.text);
            } else if (shape.master.starts_with("Junction")) {
                const std::size_t label = shape.text.find("\nJ");
                ASSERT_NE(label, std::string::npos) << shape.text;
                old_labels.push_back(std::stoi(shape.text.substr(label + 2)));
            }
        }
    }
    for (const auto& [name, flow] : after) {
        SCOPED_TRACE(name);
        std::vector<std::int32_t> numbers = in_order_of(processes, flow.process_numbers);
        EXPECT_EQ(numbers.size(), flow.process_numbers.size());
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
        // Each junction found again by its kind and neighbours: its old label and its new
        // number; ordered by where the old label's shape stands, the new numbers rise.
        std::vector<std::pair<std::size_t, std::int32_t>> placed;
        for (const auto& [told, number] : flow.junction_numbers) {
            const std::int32_t old = before.at(name).junction_numbers.at(told);
            const auto at = std::find(old_labels.begin(), old_labels.end(), old);
            ASSERT_NE(at, old_labels.end()) << told;
            placed.emplace_back(static_cast<std::size_t>(at - old_labels.begin()), number);
        }
        std::sort(placed.begin(), placed.end());
        EXPECT_TRUE(std::is_sorted(placed.begin(), placed.end(), [](const auto& a, const auto& b) {
            return a.second < b.second;
        }));
    }
}

} // namespace
