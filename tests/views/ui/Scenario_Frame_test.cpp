/*
 * Drives the frame with menu and accelerator commands and judges the result by which scenario
 * windows are among its children. Dialogs are modal to the command, so their answers are scripted
 * before it is dispatched. Posted messages are then delivered by hand, and the window list is
 * collected afresh, since windows may have opened or closed meanwhile.
 */
#include "dialogs/Open_Diagram_Dialog.h"
#include "tests/views/ui/Window_Fixture.h"

#include <QMdiSubWindow>

namespace {

using D = Open_Diagram_Dialog;

class Scenario_Frame_Test : public Window_Test {
protected:
    std::vector<Scenario_Win*> scenario_windows() const {
        std::vector<Scenario_Win*> found;
        // Children of other kinds fail the cast and are skipped. The result keeps the frame's
        // child order, which the tests index into.
        for (TMDIChild* child : frame->children()) {
            if (auto* win = dynamic_cast<Scenario_Win*>(child)) {
                found.push_back(win);
            }
        }
        return found;
    }
    void choose(int line, bool new_window) {
        driver.script(D::kDiagramsId, [line, new_window](Dialog_Player& p) {
            p.select(D::kListId, line);
            if (new_window) {
                p.click(D::kNewWindowId);
            }
            p.click(IDOK);
        });
    }
    // Handling one posted message may post another, so several rounds are run. Five is a fixed
    // number, not a wait for an empty queue.
    void settle() {
        for (int i = 0; i < 5; ++i) {
            win_app::deliver_posted();
        }
    }
};

TEST_F(Scenario_Frame_Test, open_scenario_brings_an_open_window_to_the_front_or_opens_one) {
    Flow_Builder& first = flow("First");
    first.chain("A B");
    Flow_Builder& second = flow("Second");
    second.chain("C D");
    choose(0, false);
    frame->dispatch_command(369, kCommandFromAccelerator); // F5
    settle();
    ASSERT_EQ(scenario_windows().size(), 1U);
    EXPECT_EQ(scenario_windows()[0]->component_id(), first.flow().id());
    choose(1, false);
    frame->dispatch_command(369, kCommandFromMenu);
    settle();
    ASSERT_EQ(scenario_windows().size(), 2U);
    choose(0, false);
    frame->dispatch_command(369, kCommandFromMenu);
    settle();
    EXPECT_EQ(scenario_windows().size(), 2U) << "the open window comes to the front";
    EXPECT_EQ(frame->GetActiveChild()->GetId(), scenario_windows()[0]->GetId());
    EXPECT_EQ(static_cast<Scenario_Win*>(frame->GetActiveChild())->component_id(),
              first.flow().id());
    // Same line as before, but with the new window box clicked: First gets a second window and the
    // count goes from 2 to 3.
    choose(0, true);
    frame->dispatch_command(369, kCommandFromMenu);
    settle();
    EXPECT_EQ(scenario_windows().size(), 3U) << "a new window when asked for";
}

TEST_F(Scenario_Frame_Test, deleting_a_scenario_closes_its_windows_first) {
    Flow_Builder& first = flow("First");
    first.chain("A B");
    open(first.flow());
    open(first.flow()); // the same diagram in a second window
    builders.clear();   // only the windows hold the diagram now
    ASSERT_EQ(scenario_windows().size(), 2U);
    driver.script(D::kSelectItemId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.expect_message("Delete Diagram?\r  First", IDYES);
    frame->dispatch_command(371, kCommandFromMenu);
    // The command returns with both windows still present but already without their diagram. They
    // go away only once posted messages are delivered.
    ASSERT_EQ(scenario_windows().size(), 2U);
    for (const Scenario_Win* win : scenario_windows()) {
        EXPECT_FALSE(win->has_diagram()) << "each window let the diagram go";
    }
    settle();
    EXPECT_TRUE(scenario_windows().empty());
    EXPECT_EQ(project->list_process_flows(true)->count(), 0);
}

TEST_F(Scenario_Frame_Test, reopening_a_project_brings_its_maximised_windows_back) {
    for (const char* name : {"One", "Two", "Three"}) {
        Flow_Builder& made = flow(name);
        made.chain("A B");
    }
    for (auto& b : builders) {
        EXPECT_TRUE(frame->open_diagram_in_new_window(b->flow()));
    }
    settle();
    ASSERT_EQ(scenario_windows().size(), 3U);
    for (Scenario_Win* win : scenario_windows()) {
        EXPECT_TRUE(win->IsZoomed());
    }
    builders.clear();
    ASSERT_EQ(frame->save_project(), Qx_Status::no_error);
    ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
    settle();
    EXPECT_TRUE(scenario_windows().empty());
    frame->reopen_recent_project(1);
    settle();
    // The fixture's pointer dates from the project closed above, so it is fetched again from the
    // frame.
    project = frame->idef3_project();
    ASSERT_NE(project, nullptr);
    const std::vector<Scenario_Win*> back = scenario_windows();
    ASSERT_EQ(back.size(), 3U);
    std::vector<std::string> titles;
    for (Scenario_Win* win : back) {
        EXPECT_TRUE(win->IsZoomed());
        win->client().set_client_size(client_width, client_height);
        paint(*win);
        titles.push_back(win->title());
    }
    // Sorting makes the check independent of the order in which windows come back. Three sorts
    // before Two because h precedes w.
    std::sort(titles.begin(), titles.end());
    EXPECT_EQ(titles,
              (std::vector<std::string>{"Scenario: One", "Scenario: Three", "Scenario: Two"}));
}

TEST_F(Scenario_Frame_Test, f1_in_a_scenario_window_shows_help_and_never_prints) {
    Flow_Builder& first = flow("First");
    first.chain("A B");
    open(first.flow());
    // Emptied first, so that a page opened during set-up cannot satisfy the check below.
    opened_pages.clear();
    frame->EvCommand(CM_HELP, BN_CLICKED); // the keyboard hook's F1
    EXPECT_FALSE(opened_pages.empty());
    EXPECT_EQ(driver.dialogs_run().size(), 0U) << "no print dialog";
}

} // namespace
