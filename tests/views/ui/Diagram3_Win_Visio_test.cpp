/*
 * Runs the Visio export command of the diagram windows through its dialog and reads the written
 * drawing back, by the project's own reader for pages, masters and shapes and by the outside
 * program vsd2text for the texts. The fixture names an existing server file in the registry, which
 * the command needs before it shows its dialog, and sets the stencil the export draws with. A
 * running Visio application is shared state that outlives a window, so it is told to quit before
 * and after each test. The tests compare the drawing with the model and the window, and check that
 * documents already open stay as they were.
 */
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "options/UI3_Visio_Options.h"
#include "platform/settings/Win_Registry.h"
#include "platform/ui/TControl.h"
#include "platform/visio/Vdx_Reader.h"
#include "platform/visio/Visio_Data.h"
#include "platform/visio/Visio_Objects.h"
#include "platform/visio/Visio_Status.h"
#include "tests/support/Child_Process.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/UI3_Box.h"
#include "visio/Qx3_Visio_Automation.h"
#include "visio/ui/VISIO_Export_Dialog.h"

#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr unsigned kVisioCommand = Diagram3_Win::visio_drawing_command;

// A failed get_running means that no application runs, which is the usual case here and not an
// error; only a running one must accept the quit.
void quit_running_visio() {
    visio::Application running;
    if (visio::Application::get_running(running) == visio::ok) {
        EXPECT_EQ(running.quit(), visio::ok);
    }
}

// The texts the outside reader finds in a drawing file; skips (outside CI) without it.
bool drawing_texts(const std::string& path, std::string& texts) {
    // Asks for the right to execute and not just for the file, since the program is run below.
    if (access("/usr/bin/vsd2text", X_OK) != 0) {
        const char* ci = std::getenv("CI");
        // On a build machine with CI set to "true" the missing program fails the test; elsewhere
        // the answer is only false, and the caller skips.
        EXPECT_FALSE(ci != nullptr && std::string(ci) == "true") << "vsd2text is missing in CI";
        return false;
    }
    const std::string out = path + ".txt";
    EXPECT_EQ(run_child("/usr/bin/vsd2text", {path}, out), 0);
    texts = read_file_bytes(out);
    return true;
}

// A failed read is reported but does not stop the test, and the drawing comes back as far as it
// was filled. Callers therefore assert the number of pages before they touch pages[0].
visio::Document_Data read_drawing(const std::string& path) {
    visio::Document_Data drawing;
    std::string reason;
    EXPECT_EQ(visio::read_drawing_file(path, drawing, reason), visio::ok) << reason;
    return drawing;
}

class Visio_Command : public Window_Test {
protected:
    void SetUp() override {
        Window_Test::SetUp();
        quit_running_visio();
        ASSERT_TRUE(write_file_bytes(dir.file("server.dll"), "server"));
        // Only the path is registered; the last test points the same key at a file that does not
        // exist and gets the message that Visio is not installed.
        ASSERT_TRUE(
            reg_write_value(Reg_Root::classes_root, visio_server_key, "", dir.file("server.dll")));
        visio_options().stencil_file = KX_STENCIL_FILE;
    }
    void TearDown() override {
        quit_running_visio();
        Window_Test::TearDown();
    }
    UI3_Visio_Options& visio_options() { return frame->user_options().visio_options(); }
    // The script is handed over before the command is sent, because the dialog runs inside
    // EvCommand and takes its answers from there. Messages the command posted are delivered before
    // the return, so the caller can look for the file at once.
    void export_to(Diagram3_Win& win, const std::string& target) {
        driver.script(VISIO_Export_Dialog::kResourceId, [target](Dialog_Player& p) {
            p.type(VISIO_Export_Dialog::kTargetId, target.c_str());
            p.click(IDOK);
        });
        win.EvCommand(kVisioCommand, 0);
        win_app::deliver_posted();
    }
    bool enabled(Diagram3_Win& win) {
        TCommandEnabler enabler(kVisioCommand);
        win.CommandEnable(enabler);
        return enabler.enabled();
    }
};

TEST_F(Visio_Command, the_example_scenario_keeps_every_text) {
    const std::string copy = dir.file("Assembly.TLM");
    // The project is opened from a copy in the test's own directory, so the shared example stays
    // untouched whatever the test does.
    std::filesystem::copy_file(KX_EXAMPLES_DIR "/Assembly.TLM", copy);
    frame->tear_down_project();
    ASSERT_EQ(frame->open_project_file(copy), Qx_Status::no_error);
    // The fixture's pointer belonged to the project torn down above and must be fetched again
    // before use.
    project = frame->idef3_project();
    ASSERT_NE(project, nullptr);
    const auto flows = project->list_process_flows(true);
    ASSERT_GT(flows->count(), 0);
    Qx3_Process_Flow& flow = *flows->item_at(0);
    Scenario_Win& win = open(flow);
    EXPECT_TRUE(enabled(win));
    // Left by an earlier generation run: an export must not use them.
    visio_options().stencil_document_index = 7;
    visio_options().target_document_index = 7;
    const std::string target = dir.file("assembly.vsd");
    export_to(win, target);
    ASSERT_TRUE(std::filesystem::exists(target));
    EXPECT_EQ(visio_options().export_file, target);

    const visio::Document_Data drawing = read_drawing(target);
    ASSERT_EQ(drawing.pages.size(), 1U);
    EXPECT_EQ(drawing.pages[0]->name, flow.name_text());
    std::string texts;
    // This comes after the checks of the page, so those still run where the outside program is
    // missing.
    if (!drawing_texts(target, texts)) {
        GTEST_SKIP() << "vsd2text (libvisio-tools) is not installed";
    }
    // Every process of the flow by its name, from the model ...
    const auto uses = flow.uob_uses();
    ASSERT_GT(uses->count(), 0);
    for (int i = 0; i < uses->count(); ++i) {
        const std::string name = uses->item_at(i)->name_text();
        EXPECT_NE(texts.find(name), std::string::npos) << name;
    }
    // ... and every line of every box's text as the window shows it, but for a junction's
    // kind sign, which its master draws.
    int boxes = 0;
    for (UI3_Box* box : win.display()->boxes()) {
        std::vector<UI3_Named_Drawable::Text_Info_Type> lines;
        box->text_lines(lines);
        // A box without any text is passed over and not counted in boxes.
        if (lines.empty()) {
            continue;
        }
        ++boxes;
        std::istringstream shown(lines.front().text);
        for (std::string line; std::getline(shown, line);) {
            // Splitting at the line feed leaves the carriage return on the line: "Cut\r\nWood"
            // gives "Cut\r" and "Wood", and the first would not be found in the texts.
            if (!line.empty() && line.back() == '\r') {
                line.pop_back();
            }
            if (!line.empty() && line != "&" && line != "O" && line != "X") {
                EXPECT_NE(texts.find(line), std::string::npos) << line;
            }
        }
    }
    // At least as many boxes with text as processes, so five processes need five or more. Without
    // this the loop above would pass on a window that shows no boxes.
    EXPECT_GT(boxes, uses->count() - 1);
}

TEST_F(Visio_Command, an_export_neither_takes_nor_adds_to_documents_a_generation_left_open) {
    Flow_Builder& built = flow("Small");
    built.chain("A B");
    Scenario_Win& win = open(built.flow());
    // A generation run left its shared drawing open at index 1, and the indexes name it.
    visio::Application application;
    ASSERT_EQ(visio::Application::create(application), visio::ok);
    visio::Documents documents;
    ASSERT_EQ(application.documents(documents), visio::ok);
    visio::Document shared;
    ASSERT_EQ(documents.add("", shared), visio::ok);
    std::int16_t index = 0;
    ASSERT_EQ(shared.index(index), visio::ok);
    // With the one-document mode and both indexes on the open document, an export that heeded
    // these settings would draw into it.
    visio_options().save_mode = UI3_Visio_Options::one_document;
    visio_options().stencil_document_index = index;
    visio_options().target_document_index = index;

    const std::string target = dir.file("small.vsd");
    export_to(win, target);
    ASSERT_TRUE(std::filesystem::exists(target));
    const visio::Document_Data drawing = read_drawing(target);
    ASSERT_EQ(drawing.pages.size(), 1U);
    EXPECT_EQ(drawing.pages[0]->name, "Small");
    EXPECT_NE(drawing.master_named("Process"), nullptr);
    // The two processes and the link between them make three shapes.
    EXPECT_GE(drawing.pages[0]->shapes.size(), 3U);
    visio::Pages pages;
    ASSERT_EQ(shared.pages(pages), visio::ok);
    int count = 0;
    ASSERT_EQ(pages.count(count), visio::ok);
    // The page count of the open document shows that the export put no page of its own there.
    EXPECT_EQ(count, 1);
}

TEST_F(Visio_Command, both_diagram_windows_offer_it_and_the_checks_come_first) {
    Flow_Builder& built = flow("Checked");
    built.chain("A B");
    Scenario_Win& win = open(built.flow());
    EXPECT_TRUE(enabled(win));
    Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("States");
    ASSERT_TRUE(frame->open_diagram_in_new_window(*ostn));
    // The window just opened is the active child, and the cast also proves that it shares the base
    // class whose command is tested.
    auto* ostn_win = dynamic_cast<Diagram3_Win*>(frame->GetActiveChild());
    ASSERT_NE(ostn_win, nullptr);
    EXPECT_TRUE(enabled(*ostn_win));

    // Cancel writes nothing.
    driver.script(VISIO_Export_Dialog::kResourceId, [](Dialog_Player& p) {
        p.type(VISIO_Export_Dialog::kTargetId, "/nowhere/never.vsd");
        p.click(IDCANCEL);
    });
    // Sent directly and not through export_to, whose script would confirm the dialog.
    win.EvCommand(kVisioCommand, 0);
    EXPECT_EQ(visio_options().export_file, "");

    ASSERT_TRUE(
        reg_write_value(Reg_Root::classes_root, visio_server_key, "", dir.file("missing.dll")));
    driver.expect_message("Visio has not been installed.", IDOK);
    win.EvCommand(kVisioCommand, 0);
    // The one dialog is the cancelled one above: the second command ended at the message, before
    // its dialog could run.
    EXPECT_EQ(driver.dialogs_run().size(), 1U);
}

} // namespace
