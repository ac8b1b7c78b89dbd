// The windows of the example model as a user meets them: looking at a model changes nothing,
// the frame's title names the active window, Cascade and Tile share the client area, and the
// Window menu lists the open windows.
#include "tests/kalvex/Frame_Fixture.h"

#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "options/ui/UI3_Retrieve_Options_Dialog.h"
#include "reports/W_Printer.h"
#include "reports/ui/UI3_Print_Options_Dialog.h"
#include "shell/UI_Child_Window.h"
#include "shell/UI_Status_Bar.h"

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QScrollBar>

#include <string>
#include <vector>

namespace {

constexpr unsigned kImportText = 239;
constexpr int kScenarioKind = 50;
constexpr int kOstnKind = 51;
constexpr int kNodeListKind = 52;
constexpr int kMatrixKind = 55;
// "Graphics" of the scenarios in "Print Options".
constexpr int kScenarioGraphicsId = 819;

class Windows_Test : public Frame_Test {
protected:
    void SetUp() override {
        Frame_Test::SetUp();
        if (HasFatalFailure()) {
            return;
        }
        std::filesystem::copy_file(KX_EXAMPLE_MODEL, dir.file("Assembly.TLM"));
        ASSERT_EQ(frame->open_project_file(dir.file("Assembly.TLM")), Qx_Status::no_error);
        project = frame->idef3_project();
        ASSERT_NE(project, nullptr);
        frame->widget()->resize(900, 640);
        frame->widget()->show();
        auto flows = project->list_process_flows(true);
        ASSERT_GT(flows->count(), 0);
        flow_id = flows->item_at(0)->id();
        auto ostns = project->list_ostns(true);
        if (ostns->count() == 0) {
            Qx_Ref<Qx3_OSTN> ostn = project->create_ostn("Door States");
            ostn->set_parent_state_use(nullptr);
            ostn_id = ostn->id();
        } else {
            ostn_id = ostns->item_at(0)->id();
        }
        project->set_project_modified(false);
    }

    std::uint32_t id_of(int kind) const {
        return kind == kOstnKind ? ostn_id : (kind == kNodeListKind ? project->id() : flow_id);
    }
    // Opens the window of a kind, as the frame's commands do; answers it, active.
    TMDIChild* open(int kind) {
        frame->show_diagram_window(kind, id_of(kind), 0);
        win_app::deliver_posted();
        return frame->find_open_window(kind, id_of(kind));
    }

    // Scrolls every bar of the window to its end and back, as clicks on the bars do.
    static void scroll(TMDIChild& window) {
        for (QScrollBar* bar : window.sub_window()->findChildren<QScrollBar*>()) {
            bar->triggerAction(QAbstractSlider::SliderToMaximum);
            bar->triggerAction(QAbstractSlider::SliderPageStepSub);
            bar->triggerAction(QAbstractSlider::SliderToMinimum);
        }
        win_app::deliver_posted();
    }

    std::string frame_title() const { return frame->widget()->windowTitle().toStdString(); }

    Qx3_Project* project = nullptr;
    std::uint32_t flow_id = 0;
    std::uint32_t ostn_id = 0;
};

// Opening, scrolling, refreshing and closing a window of each kind leaves the project as it
// was: nothing to save, no "+" in the status bar.
TEST_F(Windows_Test, looking_at_a_model_leaves_it_unmodified) {
    for (const int kind : {kScenarioKind, kOstnKind, kNodeListKind, kMatrixKind}) {
        TMDIChild* window = open(kind);
        ASSERT_NE(window, nullptr) << kind;
        EXPECT_FALSE(project->is_project_modified()) << "opening kind " << kind;
        scroll(*window);
        frame->refresh_active_child();
        win_app::deliver_posted();
        EXPECT_FALSE(project->is_project_modified()) << "scrolling kind " << kind;
        window->CloseWindow();
        win_app::deliver_posted();
        EXPECT_EQ(frame->find_open_window(kind, id_of(kind)), nullptr);
        EXPECT_FALSE(project->is_project_modified()) << "closing kind " << kind;
    }
}

// File > Import cancelled in its options dialog, or in the file dialog after them, over each
// window the user may have in front: the project is as it was.
TEST_F(Windows_Test, a_cancelled_import_leaves_the_project_unmodified) {
    for (const int kind : {kNodeListKind, kScenarioKind, kMatrixKind}) {
        ASSERT_NE(open(kind), nullptr);
        driver.script(UI3_Retrieve_Options_Dialog::kTextImportId,
                      [](Dialog_Player& p) { p.click(IDCANCEL); });
        frame->dispatch_command(kImportText, kCommandFromMenu);
        win_app::deliver_posted();
        EXPECT_FALSE(project->is_project_modified()) << "options cancelled over " << kind;

        driver.script(UI3_Retrieve_Options_Dialog::kTextImportId,
                      [](Dialog_Player& p) { p.click(IDOK); });
        driver.answer_file(std::nullopt);
        driver.expect_message("Unable to open the input file.", IDOK);
        frame->dispatch_command(kImportText, kCommandFromMenu);
        win_app::deliver_posted();
        EXPECT_FALSE(project->is_project_modified()) << "file dialog cancelled over " << kind;
    }
}

// The frame's title names the active window whether it is maximised or not, and follows the
// activation; without a window it is the program's name.
TEST_F(Windows_Test, the_frame_title_names_the_active_window_however_it_is_shown) {
    TMDIChild* nodes = open(kNodeListKind);
    ASSERT_NE(nodes, nullptr);
    EXPECT_EQ(frame_title(), "Kalvex - [" + nodes->caption() + "]");
    for (const int kind : {kScenarioKind, kOstnKind}) {
        TMDIChild* diagram = open(kind);
        ASSERT_NE(diagram, nullptr);
        QApplication::processEvents(); // a diagram window names itself when it first paints
        ASSERT_FALSE(diagram->caption().empty()) << kind;
        const std::string named = "Kalvex - [" + diagram->caption() + "]";
        diagram->sub_window()->showMaximized();
        win_app::deliver_posted();
        EXPECT_EQ(frame_title(), named) << "maximised kind " << kind;
        diagram->sub_window()->showNormal();
        win_app::deliver_posted();
        EXPECT_EQ(frame_title(), named) << "restored kind " << kind;
    }
    frame->GetClientWindow()->setActiveSubWindow(nodes->sub_window());
    win_app::deliver_posted();
    EXPECT_EQ(frame_title(), "Kalvex - [" + nodes->caption() + "]");
    ASSERT_TRUE(frame->CloseChildren());
    win_app::deliver_posted();
    EXPECT_EQ(frame_title(), "Kalvex");
}

// Cascade gives every window at least two thirds of the client area each way, stepped so that
// each title bar shows; the tilings share the area without overlap, side by side or one above
// the other.
TEST_F(Windows_Test, cascade_and_tile_give_every_window_a_usable_share) {
    std::vector<TMDIChild*> windows;
    for (const int kind : {kNodeListKind, kScenarioKind, kOstnKind, kMatrixKind}) {
        windows.push_back(open(kind));
        ASSERT_NE(windows.back(), nullptr);
    }
    windows.back()->sub_window()->showMaximized();
    const QRect client = frame->GetClientWindow()->viewport()->rect();
    ASSERT_GT(client.width(), 400);

    frame->dispatch_command(frame_cmd::cascade, kCommandFromMenu);
    std::vector<int> tops;
    for (TMDIChild* window : windows) {
        const QRect placed = window->sub_window()->geometry();
        EXPECT_FALSE(window->sub_window()->isMaximized());
        EXPECT_GE(placed.width() * 3, client.width() * 2);
        EXPECT_GE(placed.height() * 3, client.height() * 2);
        EXPECT_TRUE(client.contains(placed)) << placed.x() << "," << placed.y();
        tops.push_back(placed.top());
    }
    std::sort(tops.begin(), tops.end());
    EXPECT_EQ(std::adjacent_find(tops.begin(), tops.end()), tops.end()) << "title bars overlap";

    const struct {
        unsigned command;
        bool side_by_side;
    } tilings[] = {{frame_cmd::tile_vertical, true}, {frame_cmd::tile_horizontal, false}};
    for (const auto& tiling : tilings) {
        frame->dispatch_command(tiling.command, kCommandFromMenu);
        int area = 0;
        for (std::size_t i = 0; i < windows.size(); ++i) {
            const QRect placed = windows[i]->sub_window()->geometry();
            EXPECT_TRUE(client.contains(placed));
            area += placed.width() * placed.height();
            for (std::size_t j = i + 1; j < windows.size(); ++j) {
                EXPECT_FALSE(placed.intersects(windows[j]->sub_window()->geometry()));
            }
        }
        EXPECT_GE(area * 10, client.width() * client.height() * 9) << tiling.command;
    }
    // Three windows tile in one line: side by side, or one above the other.
    windows.back()->CloseWindow();
    win_app::deliver_posted();
    windows.pop_back();
    for (const auto& tiling : tilings) {
        frame->dispatch_command(tiling.command, kCommandFromMenu);
        const QRect first = windows[0]->sub_window()->geometry();
        for (TMDIChild* window : windows) {
            const QRect placed = window->sub_window()->geometry();
            if (tiling.side_by_side) {
                EXPECT_EQ(placed.height(), first.height());
                EXPECT_EQ(placed.top(), first.top());
            } else {
                EXPECT_EQ(placed.width(), first.width());
                EXPECT_EQ(placed.left(), first.left());
            }
        }
    }
}

// The Window menu lists the open windows under its commands, the active one checked; choosing
// one makes it the active window.
TEST_F(Windows_Test, the_window_menu_lists_the_windows_and_activates_the_chosen_one) {
    TMDIChild* nodes = open(kNodeListKind);
    TMDIChild* scenario = open(kScenarioKind);
    ASSERT_NE(nodes, nullptr);
    ASSERT_NE(scenario, nullptr);
    QAction* cascade = frame->menu_action(frame_cmd::cascade);
    ASSERT_NE(cascade, nullptr);
    auto* menu = qobject_cast<QMenu*>(cascade->parent());
    ASSERT_NE(menu, nullptr);
    const auto listed = [menu] {
        emit menu->aboutToShow();
        std::vector<QAction*> entries;
        bool below = false;
        for (QAction* action : menu->actions()) {
            if (below && !action->isSeparator()) {
                entries.push_back(action);
            }
            below = below || action->text() == QStringLiteral("Close &All");
        }
        return entries;
    };
    std::vector<QAction*> entries = listed();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_EQ(entries[0]->text().toStdString(), "&1 " + nodes->caption());
    EXPECT_EQ(entries[1]->text().toStdString(), "&2 " + scenario->caption());
    EXPECT_FALSE(entries[0]->isChecked());
    EXPECT_TRUE(entries[1]->isChecked());
    entries[0]->trigger();
    win_app::deliver_posted();
    EXPECT_EQ(frame->GetActiveChild(), nodes);
    EXPECT_EQ(frame_title(), "Kalvex - [" + nodes->caption() + "]");
    // The menu bar of the node list has its own Window menu, listed anew.
    cascade = frame->menu_action(frame_cmd::cascade);
    ASSERT_NE(cascade, nullptr);
    menu = qobject_cast<QMenu*>(cascade->parent());
    entries = listed();
    ASSERT_EQ(entries.size(), 2U);
    EXPECT_TRUE(entries[0]->isChecked());
}

// A frame that goes while its project is still open, with a window of each kind, destroys the
// windows before the project: they hold references into it.
TEST_F(Windows_Test, a_frame_going_with_its_project_open_lets_the_windows_go_first) {
    for (const int kind : {kNodeListKind, kScenarioKind, kOstnKind, kMatrixKind}) {
        ASSERT_NE(open(kind), nullptr) << kind;
    }
    frame.reset(); // a reference left at the project's end fails the test
}

// The status bar's view pane names what the active window shows, after every switch between
// windows (the deactivated window's notice arrives after the activated one has written it), and
// is empty once no window is open; the matrix, which has no selection text, shows none.
TEST_F(Windows_Test, the_view_pane_follows_the_active_window) {
    TMDIChild* nodes = open(kNodeListKind);
    TMDIChild* matrix = open(kMatrixKind);
    ASSERT_NE(nodes, nullptr);
    ASSERT_NE(matrix, nullptr);
    UI_Status_Bar* bar = frame->status_bar();
    ASSERT_NE(bar, nullptr);
    const std::string flow_name = project->load_component(flow_id)->name_text();
    const std::string matrix_text = "P/O Matrix: " + flow_name;
    const std::string nodes_text = "Process Flow Nodelist : " + project->name();
    EXPECT_EQ(bar->view_text(), matrix_text) << "opened";
    for (int round = 0; round < 2; ++round) {
        frame->GetClientWindow()->setActiveSubWindow(nodes->sub_window());
        win_app::deliver_posted();
        EXPECT_EQ(bar->view_text(), nodes_text) << "round " << round;
        bar->set_selection_text("Build a Cabinet (Process Flow)"); // what the node list showed
        frame->GetClientWindow()->setActiveSubWindow(matrix->sub_window());
        win_app::deliver_posted();
        EXPECT_EQ(bar->view_text(), matrix_text) << "round " << round;
        EXPECT_EQ(bar->selection_text(), "") << "round " << round;
    }
    ASSERT_TRUE(frame->CloseChildren());
    win_app::deliver_posted();
    EXPECT_EQ(bar->view_text(), "");
}

// Print from a scenario window with its graphics to a PDF file: the scenario window is the
// active one afterwards, as before.
TEST_F(Windows_Test, the_window_that_printed_stays_active) {
    ASSERT_NE(open(kNodeListKind), nullptr);
    TMDIChild* scenario = open(kScenarioKind);
    ASSERT_NE(scenario, nullptr);
    Print_Data pdf;
    pdf.driver = "Qt";
    pdf.device = "PDF";
    pdf.port = dir.file("printed.pdf");
    frame->printer().set_print_data(pdf);
    driver.script(UI3_Print_Options_Dialog::kResourceId, [](Dialog_Player& p) {
        p.click(kScenarioGraphicsId);
        p.click(IDOK);
    });
    frame->dispatch_command(frame_cmd::print, kCommandFromAccelerator);
    win_app::deliver_posted();
    EXPECT_TRUE(std::filesystem::exists(dir.file("printed.pdf")));
    EXPECT_EQ(frame->GetActiveChild(), scenario);
    EXPECT_EQ(frame->GetClientWindow()->activeSubWindow(), scenario->sub_window());
    EXPECT_EQ(frame_title(), "Kalvex - [" + scenario->caption() + "]");
}

} // namespace
