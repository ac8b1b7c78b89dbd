/*
 * Runs the Add Link command of a scenario window with its dialog scripted, and checks the new link
 * in the flow and the relayout in the window. The script is queued before the command, because the
 * dialog runs inside it. The command is reached by its toolbar id, by a direct call and, for its
 * help topic, by both ids.
 */
#include "views/ui/Scenario_Win_Link_Commands.h"

#include "dialogs/Create_Link_Dialog.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Process_Flow.h"
#include "platform/ui/TDialog.h"
#include "tests/views/ui/Window_Fixture.h"

namespace {

// Add Link of a scenario window on the real frame.
class Link_Commands_Test : public Key_Window_Test {};

TEST_F(Link_Commands_Test, add_link_in_a_scenario_window_links_and_relays_out) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    // C is left out of the chain, so a link from B to C can come from the dialog alone.
    main.element("C");
    Scenario_Win& win = open(main.flow());
    EXPECT_TRUE(enabled(win, scenario_cmd::add_link));
    EXPECT_TRUE(enabled(win, scenario_cmd::add_link_button));
    const int routed = win.routings();
    driver.script(Create_Link_Dialog::kResourceId, [](Dialog_Player& p) {
        auto& d = static_cast<Create_Link_Dialog&>(p.dialog());
        // The dialog's object list and its list box share the same index, so an element found by
        // its label can be selected by position.
        for (int i = 0; i < d.origins().count(); ++i) {
            if (Flow_Builder::labels()[d.origins().item_at(i)->id()] == "B") {
                p.select(Create_Link_Dialog::kOriginsId, i);
            }
        }
        for (int i = 0; i < d.destinations().count(); ++i) {
            if (Flow_Builder::labels()[d.destinations().item_at(i)->id()] == "C") {
                p.select(Create_Link_Dialog::kDestinationsId, i);
            }
        }
        p.click(Create_Link_Dialog::kCreateId);
        // Create makes the link, and the dialog is then left through Cancel. The link stays and
        // the window is still laid out again.
        p.dialog().CmCancel();
    });
    command(win, scenario_cmd::add_link_button);
    Qx_Ref<Qx3_Link> made = main.at("B").find_link_to(main.at("C"));
    EXPECT_TRUE(made);
    EXPECT_EQ(win.routings(), routed + 1) << "laid out again however the dialog ended";
}

// Called as itself the dialog runs on the shown flow; F1 on either id shows the topic.
TEST_F(Link_Commands_Test, called_directly_the_dialog_runs_and_f1_shows_the_topic) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    driver.script(Create_Link_Dialog::kResourceId, [](Dialog_Player& p) { p.dialog().CmCancel(); });
    win.link_commands().add_link();
    expect_topic(win, scenario_cmd::add_link, "1165.html");
    expect_topic(win, scenario_cmd::add_link_button, "1165.html");
    // The direct call accounts for the one dialog, so neither F1 request opened another.
    EXPECT_EQ(driver.dialogs_run().size(), 1U);
}

} // namespace
