// The frame's Generate Visio (364) on a copy of the example model: dialog 646 played by control
// id, the drawings of each saving choice read back by vsd2text; the one-document drawing read
// back into a new project by Import From Visio 2000 (366).
#include "tests/kalvex/Generate_Frame_Fixture.h"

#include "model/Qx_List.h"
#include "options/UI3_Visio_Options.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "platform/settings/Win_Registry.h"
#include "platform/ui/TControl.h"
#include "platform/visio/Visio_Objects.h"
#include "shell/UI_Child_Window.h"
#include "shell/UI_Job_Status.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/ui/VISIO_Import_Dialog.h"
#include "visio/ui/Visio_Generation_Dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include <algorithm>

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
    QTimer stopper;
    stopper.setInterval(0);
    bool stopped = false;
    QObject::connect(&stopper, &QTimer::timeout, [&] {
        if (stopped || !UI_Job_Status::job_in_progress()) {
            return;
        }
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (!top->isVisible() || top->windowTitle() != "Job Status") {
                continue;
            }
            const auto labels = top->findChildren<QLabel*>();
            const bool one_done = std::any_of(labels.begin(), labels.end(),
                                              [](const QLabel* l) { return l->text() == "1"; });
            for (QPushButton* button : top->findChildren<QPushButton*>()) {
                if (one_done && button->text() == "Stop") {
                    stopped = true;
                    button->click();
                }
            }
        }
    });
    stopper.start();
    run_command(kGenerateVisio);
    stopper.stop();
    EXPECT_TRUE(stopped);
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
    driver.expect_message("The import operation was successful; no errors reported.", IDOK);
    run_command(kVisioImport);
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

} // namespace
