/*
 * Writes whole diagrams as VRML scenes and checks them in two ways: byte for byte against stored
 * golden files, and by having a separate reader program parse them. The fixture supplies a sample
 * project, a fixed font and a recording device context, so that the layout does not vary between
 * machines. scene_of() runs the generator over a formatter and answers the text, which tests
 * compare or save to a scratch file for the reader. The last test goes through the full HTML
 * report instead and checks the scene files and the links to them.
 */
#include "idef3/Qx3_Hierarchy.h"
#include "model/Qx_Job_Status.h"
#include "options/UI3_Diagram_Options.h"
#include "platform/gdi/Record_Dc.h"
#include "publish/vrml/UI3_Graphics_Generator.h"
#include "publish/vrml/UI3_Html_Formatter.h"
#include "publish/vrml/Vrml_Graphics_Formatter.h"
#include "publish/vrml/Vrml_Writer.h"
#include "reports/Qx3_Report_Builder.h"
#include "tests/publish/Html_Diagram_Fixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Binary mode keeps CR LF as it is, so comparisons are exact. A file that cannot be opened gives
// an empty string, so an absent golden counts as a difference.
std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The second reader parses every scene given; answers its exit status.
int second_reader(const std::vector<std::string>& paths) {
    // Its library keeps a few blocks to the end, which the leak check would report.
    std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 ") + KX_VRML_READ;
    // The single quotes keep a path with blanks together as one argument for the shell.
    for (const std::string& path : paths) {
        command += " '" + path + "'";
    }
    // The raw status of system() is enough, because callers only compare it with 0.
    return std::system(command.c_str());
}

class Vrml_Scene_test : public ::testing::Test {
protected:
    void SetUp() override {
        // The scale is shared by the whole program and changes when a scene sets its resolution,
        // so it is put back for later tests.
        kept_scale = Vrml_Writer::scale;
        options.screen_font_name = "Arial";
        options.screen_font_size = 10;
    }
    void TearDown() override { Vrml_Writer::set_scale(kept_scale); }

    // The scene of a diagram as the report writes it, laid out on fixed metrics.
    std::string scene_of(Qx3_Diagram& diagram) {
        // An id of 0 tells the formatter that there is no parent, so a top-level diagram gets no
        // link upwards.
        std::uint32_t parent_id = 0;
        if (const Qx_Ref<Qx3_Diagram> parent = parent_diagram(diagram)) {
            parent_id = parent->id();
        }
        std::ostringstream out;
        {
            // The generator and the formatter end with this block, before the stream is read.
            Vrml_Graphics_Formatter scene(out, "report.htm", parent_id);
            UI3_Graphics_Generator generator(diagram, scene, options, dc);
            generator.generate();
        }
        return out.str();
    }

    // Compares with the reviewed golden; a difference leaves the scene in "actual/" for review.
    void expect_golden(const std::string& scene, const std::string& name) {
        // KX_TEST_FIXTURES must be set in the environment before these tests run.
        const std::string golden =
            std::string(std::getenv("KX_TEST_FIXTURES")) + "/vrml/" + name + ".wrl";
        if (read_all(golden) != scene) {
            std::filesystem::create_directories("actual");
            std::ofstream("actual/" + name + ".wrl", std::ios::binary) << scene;
            // A non-fatal failure, so that the other scenes are still compared and parsed.
            ADD_FAILURE() << name << " differs from " << golden << "; see actual/" << name
                          << ".wrl";
        }
    }

    Html_Diagram_Project f;
    UI3_Diagram_Options options;
    gdi::Record_Dc dc{gdi::Device_Caps{}};
    float kept_scale = 1.0F;
};

TEST_F(Vrml_Scene_test, FlowsAndOstnsTopLevelAndAsDecompositions) {
    struct Case {
        Qx3_Diagram* diagram;
        const char* golden;
    };
    const Case cases[] = {
        {f.flow, "order_flow"},
        {f.detail, "order_detail"},
        {f.ostn, "invoice_states"},
        {f.paid_detail, "paid_detail"},
    };
    std::vector<std::string> written;
    for (const Case& c : cases) {
        const std::string scene = scene_of(*c.diagram);
        expect_golden(scene, c.golden);
        written.push_back(f.scratch.file(std::string(c.golden) + ".wrl"));
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the reader program opens it.
        std::ofstream(written.back(), std::ios::binary) << scene;
    }
    // The reader runs once over the four files, even when a golden differed.
    EXPECT_EQ(second_reader(written), 0);
}

TEST_F(Vrml_Scene_test, LabelsWithQuotesBackslashesAndAccentsParse) {
    // The literal is split after \xFC because the f of fung is a hexadecimal digit and would
    // otherwise be read as part of the escape.
    f.uob->set_name("Take \"fast\" \\ Pr\xFC"
                    "fung \x96 \x93ok\x94");
    const std::string scene = scene_of(*f.flow);
    // Quotes inside a label must come out with a backslash before them, or they would end the VRML
    // string early.
    EXPECT_NE(scene.find("\\\"fast\\\""), std::string::npos);
    const std::string path = f.scratch.file("labels.wrl");
    std::ofstream(path, std::ios::binary) << scene;
    EXPECT_EQ(second_reader({path}), 0);
}

TEST_F(Vrml_Scene_test, HtmlReportWritesEachSceneBesideItsPageWithHeadingLinkAndEntry) {
    const std::string folder = f.scratch.file("report");
    std::filesystem::create_directories(folder);
    // A scene that cannot be opened: its diagram gets no heading, link or entry.
    std::filesystem::create_directories(folder + "/" + diagram_scene_file_name(f.detail->id()));
    UI3_Html_Formatter out(folder + "/report.htm", "Plant", options, &dc);
    EXPECT_TRUE(out.supports_graphics(Qx_Text_Formatter::graphics_diagram, f.flow));
    EXPECT_FALSE(out.supports_graphics(Qx_Text_Formatter::graphics_cover_sheet, nullptr));
    EXPECT_FALSE(out.supports_graphics(Qx_Text_Formatter::graphics_matrix, f.flow));
    Qx_Job_Status status;
    {
        // Only the graphics of scenarios and OSTNs are asked for. The builder is gone before the
        // formatter is closed, and the result of run is dropped because the files written are what
        // counts.
        Qx3_Report_Builder builder(*f.project, out, status, Qx_Report_Builder::field_contents,
                                   Qx_Report_Builder::detail_scenario_graphics |
                                       Qx_Report_Builder::detail_ostn_graphics,
                                   0);
        (void)builder.run();
    }
    // Fatal on failure, since the checks below read the files that closing completes.
    ASSERT_EQ(out.close(), 0);
    // The report is two files: the body holds the headings with the links to the scenes, and
    // report.htm holds the list of entries.
    const std::string body = read_all(folder + "/" + out.body_file_name());
    const std::string contents = read_all(folder + "/report.htm");
    for (Qx3_Diagram* diagram :
         {static_cast<Qx3_Diagram*>(f.flow), static_cast<Qx3_Diagram*>(f.ostn),
          static_cast<Qx3_Diagram*>(f.paid_detail)}) {
        const std::string file = diagram_scene_file_name(diagram->id());
        EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/" + file)) << file;
        EXPECT_NE(body.find("<A HREF=\"" + file + "\">"), std::string::npos) << file << body;
        EXPECT_NE(contents.find("HREF=\"" + file + "\""), std::string::npos) << file;
    }
    // The detail diagram's scene path is taken by a folder, so its file name must turn up in
    // neither file.
    const std::string refused = diagram_scene_file_name(f.detail->id());
    EXPECT_EQ(body.find(refused), std::string::npos);
    EXPECT_EQ(contents.find(refused), std::string::npos);
    EXPECT_EQ(second_reader({folder + "/" + diagram_scene_file_name(f.flow->id())}), 0);
}

} // namespace
