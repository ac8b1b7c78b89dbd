// The frame's Generate Visio (364) on a copy of the example model: dialog 646 played by control
// id, the drawings of each saving choice read back by vsd2text; the one-document drawing read
// back into a new project by Import From Visio 2000 (366); from settings holding only what the
// run command writes, the shipped default map and stencil draw the example with no pairing.
#include "tests/kalvex/Generate_Frame_Fixture.h"

#include "dialogs/UI3_Retrieve_Status_Dialog.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Swim_Lane.h"
#include "model/Qx_List.h"
#include "options/UI3_Visio_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/settings/Win_Registry.h"
#include "platform/ui/TControl.h"
#include "platform/visio/Visio_Objects.h"
#include "shell/UI_Child_Window.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/Qx3_Visio_Generator.h"
#include "visio/ui/VISIO_Export_Map_Dialog.h"
#include "visio/ui/VISIO_Import_Dialog.h"
#include "visio/ui/Visio_Generation_Dialog.h"

#include <QRegularExpression>
#include <QXmlStreamReader>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

namespace {

using namespace generate_test;
using D = Visio_Generation_Dialog;

constexpr unsigned kGenerateVisio = 364;
constexpr const char* kSuccess = "Success Generating Visio Files";
constexpr unsigned kVisioImport = 366;

std::vector<std::string> rows_of(TDialog& dialog, int id) {
    std::vector<std::string> rows;
    const TListBox* list = dialog.list_box(id);
    for (int i = 0; list != nullptr && i < list->GetCount(); ++i) {
        rows.push_back(list->GetString(i));
    }
    return rows;
}

void end_visio() {
    visio::Application running;
    if (visio::Application::get_running(running) == visio::ok) {
        (void)running.quit();
    }
}

class Generate_Visio_Test : public Generate_Frame_Test {
protected:
    void SetUp() override {
        Generate_Frame_Test::SetUp();
        add_nested_flows();
        ASSERT_TRUE(write_file_bytes(dir.file("visio-server"), "server"));
        ASSERT_TRUE(reg_write_value(Reg_Root::classes_root, visio_server_key, "",
                                    dir.file("visio-server")));
        options->visio_options().stencil_file = std::string(KX_APPS_FOLDER) + "/Kalvex.vss";
        options->visio_options().export_file = dir.file("export.vsd");
        end_visio();
    }
    void TearDown() override {
        flows_.reset();
        ostns_.reset();
        end_visio();
        Generate_Frame_Test::TearDown();
    }

    std::string out() const { return dir.file("drawings"); }

    // Every eligible flow and OSTN chosen, a saving choice and a target; OK or Cancel.
    void script_choice(int saving_id, const std::string& target, int button = IDOK,
                       bool choose = true) {
        driver.script(D::kResourceId, [=](Dialog_Player& p) {
            for (const int list : {D::kEligibleFlowsId, D::kEligibleOstnsId}) {
                const int rows = choose ? static_cast<int>(rows_of(p.dialog(), list).size()) : 0;
                for (int i = 0; i < rows; ++i) {
                    p.select(list, i, i > 0);
                }
            }
            p.click(D::kMoveToGenerateId);
            p.click(saving_id);
            p.type(D::kTargetId, target.c_str());
            p.click(button);
        });
    }

    // The diagrams the run draws: every flow and OSTN of the project, as all are chosen.
    std::vector<Qx3_Diagram*> diagrams() {
        std::vector<Qx3_Diagram*> all;
        flows_ = project->list_all_process_flows();
        ostns_ = project->list_all_ostns();
        for (int i = 0; i < flows_->count(); ++i) {
            all.push_back(flows_->item_at(i));
        }
        for (int i = 0; i < ostns_->count(); ++i) {
            all.push_back(ostns_->item_at(i));
        }
        return all;
    }

    std::string listing(const std::string& path) {
        std::string said;
        EXPECT_EQ(run_tool("vsd2text " + shell_quoted(path), said, dir.path()), 0)
            << path << ": " << said;
        return said;
    }

    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> flows_;
    std::unique_ptr<Qx_TList<Qx3_OSTN>> ostns_;
};

// One shared drawing, saved under the file named in the dialog and not over the Export Visio
// target; every diagram is a page of it.
TEST_F(Generate_Visio_Test, one_document_goes_to_the_named_file) {
    ASSERT_TRUE(write_file_bytes(dir.file("export.vsd"), "the user's drawing"));
    script_choice(D::kOneDocumentId, dir.file("all.vsd"));
    driver.expect_message(kSuccess, IDOK);
    run_command(kGenerateVisio);
    EXPECT_EQ(read_file_bytes(dir.file("export.vsd")), "the user's drawing");
    EXPECT_EQ(options->visio_options().export_file, dir.file("export.vsd"));
    ASSERT_TRUE(std::filesystem::exists(dir.file("all.vsd")));
    EXPECT_FALSE(std::filesystem::exists(out()));
    if (!have_tool("vsd2text")) {
        return;
    }
    const std::string text = listing(dir.file("all.vsd"));
    EXPECT_NE(text.find("Inspect"), std::string::npos) << text;
    EXPECT_NE(text.find("Open"), std::string::npos) << text;
}

// Presentation mode off, as a fresh configuration has it: the drawing has no swim lanes, and
// the closing message names the lane left out; with it on the lane is drawn and not named.
TEST_F(Generate_Visio_Test, the_closing_message_names_the_lanes_it_did_not_draw) {
    Qx3_Process_Flow* flow = element_as<Qx3_Process_Flow>(diagrams().front());
    ASSERT_NE(flow, nullptr);
    auto lanes = flow->swim_lanes();
    lanes->append(new Qx3_Swim_Lane("Operators", 2, false));
    flow->save_swim_lanes(*project, *lanes);
    const std::string not_drawn = lanes_not_drawn_text({flow->name_text() + ": Operators"});
    for (const bool presentation : {false, true}) {
        SCOPED_TRACE(presentation);
        options->diagram_options().presentation_mode = presentation;
        script_choice(D::kOneDocumentId, dir.file("lanes.vsd"));
        driver.expect_message(presentation ? kSuccess : kSuccess + not_drawn, IDOK);
        run_command(kGenerateVisio);
        driver.check_done();
        EXPECT_EQ(read_file_bytes(dir.file("lanes.vsd")).find("Operators") != std::string::npos,
                  presentation);
    }
}

// A drawing named in any script, typed into the target field, is saved under that name.
TEST_F(Generate_Visio_Test, the_drawing_goes_to_a_name_in_any_script) {
    const std::string folder = dir.file("Projekte f\xC3\xBCr \xC3\x9C"
                                        "berpr\xC3\xBC"
                                        "fung \xE6\x97\xA5\xE6\x9C\xAC");
    ASSERT_TRUE(std::filesystem::create_directory(std::filesystem::u8path(folder)));
    const std::string drawing = folder + "/zur\xC3\xBC"
                                         "ck \xC3\xA9.vsd";
    script_choice(D::kOneDocumentId, drawing);
    driver.expect_message(kSuccess, IDOK);
    run_command(kGenerateVisio);
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::u8path(drawing)));
}

// A file per diagram, named by the choice; "Do Not Save" writes none.
TEST_F(Generate_Visio_Test, each_saving_choice_writes_its_files) {
    struct Row {
        int radio;
        const char* name; // how a diagram's file is named
    };
    const Row rows[] = {{D::kDiagramNameId, "name"},
                        {D::kPrefixHexId, "prefix"},
                        {D::kVisioNameId, "id"},
                        {D::kDoNotSaveId, "none"}};
    for (const Row& row : rows) {
        std::filesystem::remove_all(out());
        script_choice(row.radio, out());
        driver.expect_message(kSuccess, IDOK);
        run_command(kGenerateVisio);
        std::vector<std::string> expected;
        for (Qx3_Diagram* d : diagrams()) {
            const bool ostn = d->class_name() == std::string("Qx3_OSTN");
            const std::string id = std::to_string(d->id());
            std::string name = d->name_text();
            std::replace(name.begin(), name.end(), '/', '_');
            std::replace(name.begin(), name.end(), ':', '_');
            std::replace(name.begin(), name.end(), '<', '_');
            std::replace(name.begin(), name.end(), '>', '_');
            if (row.name == std::string("name")) {
                expected.push_back(name + ".vsd");
            } else if (row.name == std::string("prefix")) {
                expected.push_back((ostn ? "ostndgm" : "pfdgm") + id + ".vsd");
            } else if (row.name == std::string("id")) {
                expected.push_back(id + ".vsd");
            }
        }
        std::sort(expected.begin(), expected.end());
        std::vector<std::string> written = files_under(out());
        std::sort(written.begin(), written.end());
        EXPECT_EQ(written, expected) << row.name;
        if (have_tool("vsd2text")) {
            for (const std::string& file : written) {
                static_cast<void>(listing(out() + "/" + file));
            }
        }
    }
    EXPECT_EQ(options->visio_options().export_file, dir.file("export.vsd"));
}

// Stop after the first diagram in the shared-document choice: nothing is saved.
TEST_F(Generate_Visio_Test, a_stop_after_the_first_diagram_saves_nothing) {
    script_choice(D::kOneDocumentId, dir.file("all.vsd"));
    driver.expect_message("Visio Generation Canceled", IDOK);
    EXPECT_TRUE(run_command_stopped_after_one(kGenerateVisio));
    EXPECT_FALSE(std::filesystem::exists(dir.file("all.vsd")));
}

TEST_F(Generate_Visio_Test, nothing_chosen_cancel_no_drawing_program_and_help) {
    script_choice(D::kPrefixHexId, out(), IDOK, false);
    driver.expect_message("No diagrams are selected.", IDOK);
    run_command(kGenerateVisio);
    EXPECT_EQ(files_under(out()), std::vector<std::string>{});

    std::filesystem::remove_all(out());
    script_choice(D::kPrefixHexId, out(), IDCANCEL);
    run_command(kGenerateVisio);
    EXPECT_FALSE(std::filesystem::exists(out()));

    // The registry stand-in without the drawing program's key.
    std::filesystem::remove(dir.file("vorn/registry.ini"));
    std::string server;
    ASSERT_FALSE(reg_read_value(Reg_Root::classes_root, visio_server_key, "", server));
    driver.expect_message("Visio has not been installed.", IDOK);
    run_command(kGenerateVisio);

    frame->set_context_help_mode(true);
    run_command(kGenerateVisio);
    ASSERT_EQ(opened.size(), 1U);
    EXPECT_NE(opened.front().find("1108"), std::string::npos) << opened.front();
}

// The one drawing of every diagram, imported into a new project: a diagram per page comes back
// and the first page (a process flow) opens in a scenario window.
TEST_F(Generate_Visio_Test, the_one_document_drawing_imports_into_a_new_project) {
    script_choice(D::kOneDocumentId, dir.file("all.vsd"));
    driver.expect_message(kSuccess, IDOK);
    run_command(kGenerateVisio);
    end_visio();

    ASSERT_EQ(frame->open_project_file(dir.file("fresh.tlm")), Qx_Status::no_error);
    driver.check_done();
    project = frame->idef3_project();
    ASSERT_NE(project, nullptr);
    options->visio_options().import_map_file.clear();
    driver.script(VISIO_Import_Dialog::kResourceId, [this](Dialog_Player& p) {
        p.type(VISIO_Import_Dialog::kSourceEdit, dir.file("all.vsd").c_str());
        p.click(IDOK);
    });
    driver.script(UI3_Retrieve_Options_Dialog::kDrawingImportId,
                  [](Dialog_Player& p) { p.click(IDOK); });
    // The drawing does not say which page decomposes which use: the results name them.
    std::vector<std::string> results;
    driver.script(UI3_Retrieve_Status_Dialog::kResourceId, [&results](Dialog_Player& p) {
        results = list_lines(p.dialog(), UI_Retrieve_Status_Dialog::kListId);
        p.click(IDOK);
    });
    run_command(kVisioImport);
    ASSERT_FALSE(results.empty());
    for (const std::string& line : results) {
        EXPECT_TRUE(std::regex_search(line, std::regex("^1: +page \"[^\"]+\""))) << line;
    }
    win_app::deliver_posted();
    // A page without shapes ("Grand", "Door <Detail>") makes no diagram; every other comes
    // back under its page's name.
    std::vector<std::string> names;
    for (Qx3_Diagram* d : diagrams()) {
        names.push_back(d->name_text());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Build a Cabinet", "Detail", "Door States",
                                               "Second/Flow: A"}));
    std::vector<std::int32_t> kinds;
    for (TMDIChild* child : frame->children()) {
        if (auto* window = dynamic_cast<UI_Child_Window*>(child)) {
            kinds.push_back(window->window_kind());
        }
    }
    EXPECT_NE(std::find(kinds.begin(), kinds.end(), window_kind::scenario), kinds.end());
    flows_.reset();
    ostns_.reset();
    driver.expect_message("Do you want to save the changes you made to the file?", IDNO);
    EXPECT_EQ(frame->close_project(), Qx_Status::no_error);
}

// The settings of a new user after the program's first start, and nothing else: the drawing
// server's key, which the start records naming the program, and the Launch entry. The
// program's folder is the build's, where the stencil and the default map files are shipped.
class Generate_Visio_Fresh_Test : public Generate_Frame_Test {
protected:
    void before_create() override {
        Generate_Frame_Test::before_create();
        const std::string apps = KX_APPS_FOLDER;
        std::filesystem::create_directories(dir.file("vorn"));
        ASSERT_TRUE(write_file_bytes(dir.file("vorn/registry.ini"),
                                     "[HKEY_CLASSES_ROOT\\CLSID\\{00021a03-0000-0000-c000-"
                                     "000000000046}\\InprocServer32]\n@=" +
                                         apps + "/kalvex70\n"));
        ASSERT_TRUE(
            write_file_bytes(dir.file("vorn/vorn.ini"), "[VORN]\nLaunch=" + apps + "/ferrowind\n"));
        set_visio_program_folder(apps + "/");
        end_visio();
    }
    void TearDown() override {
        end_visio();
        set_visio_program_folder("");
        Generate_Frame_Test::TearDown();
    }
};

// The masters of a drawing file's shapes, page after page, read straight from its XML.
std::vector<std::string> shape_masters(const std::string& path) {
    QXmlStreamReader xml(QByteArray::fromStdString(read_file_bytes(path)));
    std::map<QString, std::string> names;
    std::vector<std::string> masters;
    bool on_pages = false;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (xml.name() == QLatin1String("Master")) {
            names[attributes.value(QLatin1String("ID")).toString()] =
                attributes.value(QLatin1String("NameU")).toString().toStdString();
        } else if (xml.name() == QLatin1String("Pages")) {
            on_pages = true;
        } else if (on_pages && xml.name() == QLatin1String("Shape")) {
            masters.push_back(names[attributes.value(QLatin1String("Master")).toString()]);
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return masters;
}

struct Svg_Point {
    double x;
    double y;
};
using Svg_Run = std::vector<Svg_Point>; // one subpath: a move, then its lines

// What the picture shows of one path that is a box with a sign drawn in it: the sign ("&" an
// open curve, "O" a closed one, "X" two crossing diagonals) and the vertical bars that run the
// box's whole height. An empty sign for a path without one.
std::pair<std::string, int> sign_and_bars(const std::vector<Svg_Run>& runs) {
    constexpr std::size_t kCurvePoints = 10;
    double top = 1e9;
    double bottom = -1e9;
    for (const Svg_Run& run : runs) {
        for (const Svg_Point& p : run) {
            top = std::min(top, p.y);
            bottom = std::max(bottom, p.y);
        }
    }
    const auto same = [](double a, double b) { return std::abs(a - b) < 0.01; };
    std::string sign;
    int diagonals = 0;
    int bars = 0;
    for (const Svg_Run& run : runs) {
        if (run.size() == 2) {
            const bool vertical = same(run[0].x, run[1].x);
            if (vertical && same(std::min(run[0].y, run[1].y), top) &&
                same(std::max(run[0].y, run[1].y), bottom)) {
                ++bars;
            }
            diagonals += !vertical && !same(run[0].y, run[1].y) ? 1 : 0;
        } else if (run.size() >= kCurvePoints) {
            const bool closed =
                same(run.front().x, run.back().x) && same(run.front().y, run.back().y);
            sign = closed ? "O" : "&";
        }
    }
    if (diagonals == 2 && sign.empty()) {
        sign = "X";
    }
    return {sign, bars};
}

struct Svg_Picture {
    std::multiset<std::pair<std::string, int>> signs; // per junction: its sign and bars
    int arrowheads = 0;
};

Svg_Picture read_svg_picture(const std::string& xhtml) {
    Svg_Picture picture;
    QXmlStreamReader xml(QByteArray::fromStdString(xhtml));
    const QRegularExpression step(QStringLiteral("([MLZ])\\s*(?:(-?[0-9.]+),(-?[0-9.]+))?"));
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement ||
            xml.name() != QLatin1String("path")) {
            continue;
        }
        const QXmlStreamAttributes attributes = xml.attributes();
        if (attributes.value(QLatin1String("style")).contains(QLatin1String("marker-end"))) {
            ++picture.arrowheads;
        }
        std::vector<Svg_Run> runs;
        auto it = step.globalMatch(attributes.value(QLatin1String("d")).toString());
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            if (m.captured(1) == QLatin1String("M")) {
                runs.emplace_back();
            }
            if (m.captured(1) != QLatin1String("Z") && !runs.empty()) {
                runs.back().push_back({m.captured(2).toDouble(), m.captured(3).toDouble()});
            }
        }
        const auto [sign, bars] = sign_and_bars(runs);
        if (!sign.empty()) {
            picture.signs.insert({sign, bars});
        }
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return picture;
}

// A junction's sign as the method draws it: & for AND, O for OR, X for XOR, and two bars for
// a synchronous junction, one for the others.
std::pair<std::string, int> expected_sign(const Qx3_Junction& junction) {
    switch (junction.type()) {
    case Qx3_Junction_Type::async_and:
        return {"&", 1};
    case Qx3_Junction_Type::sync_and:
        return {"&", 2};
    case Qx3_Junction_Type::async_or:
        return {"O", 1};
    case Qx3_Junction_Type::sync_or:
        return {"O", 2};
    case Qx3_Junction_Type::exclusive_or:
        return {"X", 1};
    }
    return {"?", 0};
}

TEST_F(Generate_Visio_Fresh_Test, the_shipped_map_draws_the_example_with_no_pairing) {
    using M = VISIO_Export_Map_Dialog;
    const std::string apps = KX_APPS_FOLDER;
    const std::string target = dir.file("assembly.vsd");
    EXPECT_TRUE(options->visio_options().stencil_file.empty());
    // The map dialog opens on the default export map: its stencil, every kind paired and the
    // stencil's eleven masters; "Use Default" loads it again.
    const auto shows_the_defaults = [&](Dialog_Player& p, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kStencilFileId), apps + "/Kalvex.vss");
        EXPECT_EQ(p.dialog().GetDlgItemText(M::kMapFileId), apps + "/vornmap_export.txt");
        EXPECT_EQ(rows_of(p.dialog(), M::kMappingListId).size(), 12U);
        EXPECT_EQ(rows_of(p.dialog(), M::kElementListId), std::vector<std::string>{});
        EXPECT_EQ(rows_of(p.dialog(), M::kMasterListId).size(), 11U);
    };
    const auto choose_all = [&](Dialog_Player& p, const std::string& file) {
        const int rows = static_cast<int>(rows_of(p.dialog(), D::kEligibleFlowsId).size());
        for (int i = 0; i < rows; ++i) {
            p.select(D::kEligibleFlowsId, i, i > 0);
        }
        p.click(D::kMoveToGenerateId);
        p.click(D::kOneDocumentId);
        p.type(D::kTargetId, file.c_str());
    };
    // A newcomer's first OK generates: the options start from the shipped stencil.
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        choose_all(p, target);
        p.expect_message(kSuccess, IDOK);
        p.click(IDOK);
    });
    run_command(kGenerateVisio);
    ASSERT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(options->visio_options().stencil_file, apps + "/Kalvex.vss");
    // Map Options, opened afterwards, shows the same defaults.
    const std::string again = dir.file("again.vsd");
    driver.script(M::kResourceId, [&](Dialog_Player& p) {
        shows_the_defaults(p, "opened");
        p.click(M::kUseDefaultId);
        shows_the_defaults(p, "Use Default");
        p.click(IDOK);
    });
    driver.script(D::kResourceId, [&](Dialog_Player& p) {
        choose_all(p, again);
        p.click(D::kMapOptionsId);
        p.expect_message(kSuccess, IDOK);
        p.click(IDOK);
    });
    run_command(kGenerateVisio);
    ASSERT_TRUE(std::filesystem::exists(again));
    const UI3_Visio_Options& visio = options->visio_options();
    EXPECT_EQ(visio.stencil_file, apps + "/Kalvex.vss");
    for (std::size_t slot = 0; slot < visio.master_names.size(); ++slot) {
        EXPECT_EQ(visio.master_names[slot], UI3_Visio_Options::default_masters[slot]) << slot;
    }

    // One shape per element of the scenario and one connector per link.
    std::size_t uses = 0;
    std::size_t links = 0;
    std::multiset<std::pair<std::string, int>> signs;
    const auto flows = project->list_process_flows(true);
    ASSERT_GT(flows->count(), 0);
    for (int i = 0; i < flows->count(); ++i) {
        uses += static_cast<std::size_t>(flows->item_at(i)->uob_uses()->count());
        links += static_cast<std::size_t>(flows->item_at(i)->pf_links()->count());
        const auto junctions = flows->item_at(i)->junctions();
        for (int j = 0; j < junctions->count(); ++j) {
            signs.insert(expected_sign(*junctions->item_at(j)));
        }
    }
    ASSERT_FALSE(signs.empty());
    const std::vector<std::string> masters = shape_masters(target);
    const auto drawn = [&](const std::string& prefix) {
        return static_cast<std::size_t>(std::count_if(
            masters.begin(), masters.end(), [&](const auto& m) { return m.starts_with(prefix); }));
    };
    EXPECT_EQ(drawn("Process"), uses);
    EXPECT_EQ(drawn("Junction"), signs.size());
    EXPECT_EQ(drawn("Connector"), links);
    EXPECT_EQ(drawn("Process") + drawn("Junction") + drawn("Connector"), masters.size());

    // Both outside readers take the drawing, and its picture shows every junction's sign and
    // bars and an arrowhead on every connector.
    for (const char* tool : {"vsd2text", "vsd2xhtml"}) {
        if (!have_tool(tool)) {
            const char* ci = std::getenv("CI");
            ASSERT_FALSE(ci != nullptr && std::string(ci) == "true") << tool << " is missing";
            GTEST_SKIP() << tool << " (libvisio-tools) is not installed";
        }
    }
    std::string texts;
    ASSERT_EQ(run_tool("vsd2text " + shell_quoted(target), texts, dir.path()), 0) << texts;
    EXPECT_NE(texts.find("Receive Parts"), std::string::npos) << texts;
    const std::string picture_file = dir.file("assembly.xhtml");
    ASSERT_EQ(std::system(("vsd2xhtml " + shell_quoted(target) + " > " +
                           shell_quoted(picture_file) + " 2> /dev/null")
                              .c_str()),
              0);
    const Svg_Picture picture = read_svg_picture(read_file_bytes(picture_file));
    EXPECT_EQ(picture.signs, signs);
    EXPECT_EQ(static_cast<std::size_t>(picture.arrowheads), links);
}

} // namespace
