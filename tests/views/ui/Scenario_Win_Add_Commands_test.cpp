/*
 * Runs the add commands of a scenario window and checks three results: how many processes or
 * junctions the diagram gained, how they are linked, and what is selected afterwards. The
 * selection is both input and output, because a new element may be linked from it and may then
 * replace it, so tests set it before a command and read it after. Dialog answers and expected
 * messages are queued before the command that uses them.
 */
#include "views/ui/Scenario_Win_Add_Commands.h"

#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "platform/ui/TDialog.h"
#include "tests/views/ui/Window_Fixture.h"

namespace {

// Add Process and Add Junction of a scenario window on the real frame.
class Scenario_Add_Test : public Key_Window_Test {
protected:
    // From the menu by default.
    void command(Diagram3_Win& win, unsigned id, unsigned source = kCommandFromMenu) {
        run_command(win, id, source);
    }
};

TEST_F(Scenario_Add_Test, a_fan_out_junction_stays_selected_while_processes_are_added) {
    Flow_Builder& main = flow("Main");
    // F1 ends the chain, so it starts with no outgoing link.
    main.chain("A F1");
    main.element("I1");
    Scenario_Win& win = open(main.flow());
    select(win, main.at("F1"));
    for (int i = 0; i < 2; ++i) {
        command(win, scenario_cmd::add_process_button, kCommandFromAccelerator);
        EXPECT_EQ(win.selection().single_id(), main.at("F1").id()) << i;
    }
    // One link for each pass of the loop: both processes hang on F1 because the selection stayed
    // there. Had it moved to the first new process, the second would have been linked from that
    // one.
    EXPECT_EQ(main.at("F1").outgoing_link_ids().used(), 2);
    // I1 is the contrast: one command gives it one outgoing link, but the selection moves off it.
    select(win, main.at("I1"));
    command(win, scenario_cmd::add_process_button, kCommandFromAccelerator);
    EXPECT_NE(win.selection().single_id(), main.at("I1").id());
    EXPECT_EQ(main.at("I1").outgoing_link_ids().used(), 1);
}

TEST_F(Scenario_Add_Test, the_junction_dialog_makes_one_junction_per_create) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    const int before = main.flow().junction_ids().used();
    // The dialog comes up again after each create, so two creates need three scripts, the last of
    // which clicks 123 to end the run. Each create also shows its own message, hence two expected
    // messages.
    driver.script(370, [](Dialog_Player& p) { p.click(356); });
    driver.script(370, [](Dialog_Player& p) { p.click(356); });
    driver.script(370, [](Dialog_Player& p) { p.click(123); });
    driver.expect_message("The junction was successfully created.", IDOK);
    driver.expect_message("The junction was successfully created.", IDOK);
    command(win, scenario_cmd::add_junction);
    EXPECT_EQ(main.flow().junction_ids().used(), before + 2);
    // The routing count is taken after the successful adds, so the comparison covers only the run
    // that is ended at once.
    const int routed = win.routings();
    driver.script(370, [](Dialog_Player& p) { p.click(123); });
    command(win, scenario_cmd::add_junction);
    EXPECT_EQ(win.routings(), routed) << "no junction, no routing";
}

TEST_F(Scenario_Add_Test, a_process_is_added_named_at_once_or_picked_from_the_pool) {
    Flow_Builder& main = flow("Main");
    main.chain("A");
    Scenario_Win& win = open(main.flow());
    const int before = main.flow().uob_use_ids().used();
    // With this option on, adding a process runs dialog 282, where the name is typed.
    frame->user_options().prompt_for_name = true;
    driver.script(282, [](Dialog_Player& p) {
        p.type(105, "Weld");
        p.click(IDOK);
    });
    command(win, scenario_cmd::add_process_button, kCommandFromAccelerator);
    ASSERT_EQ(main.flow().uob_use_ids().used(), before + 1);
    // The new process is found through the selection, so this also shows that the selection moved
    // to it.
    Qx_Ref<Qx3_Uob_Use> made = project->load_uob_use(win.selection().single_id());
    ASSERT_TRUE(made);
    EXPECT_EQ(made->uob_name(), "Weld") << "the new use is selected";
    // From the menu the pool's pick list runs; picked processes get unlinked, unselected uses.
    driver.script(261, [](Dialog_Player& p) {
        p.select(111, 0);
        p.click(IDOK);
    });
    command(win, scenario_cmd::add_process);
    // The chain gave 1 use, Weld made it 2 and the pick from the pool makes it 3, while the
    // selection stays on Weld.
    EXPECT_EQ(main.flow().uob_use_ids().used(), before + 2);
    EXPECT_EQ(win.selection().single_id(), made->id());
}

// With quick detailing the toolbar's fan buttons make their junction at once, linked from the
// selection and then selected; without it, called as itself, the dialog runs.
TEST_F(Scenario_Add_Test, the_fan_buttons_make_a_junction_at_once) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    for (const unsigned id : {scenario_cmd::add_fan_in, scenario_cmd::add_fan_out}) {
        SCOPED_TRACE(id);
        // B is selected again in each pass because the previous one left its new junction
        // selected, and the next junction would otherwise be linked from that.
        select(win, main.at("B"));
        const int junctions = main.flow().junction_ids().used();
        command(win, id, kCommandFromAccelerator);
        ASSERT_EQ(main.flow().junction_ids().used(), junctions + 1);
        Qx_Ref<Qx3_Linkable> made = project->load_linkable(win.selection().single_id());
        // The selected element is loaded by its general type first; the cast gives null if it is
        // not a junction.
        const auto* junction = element_as<Qx3_Junction>(made.get());
        ASSERT_NE(junction, nullptr);
        EXPECT_EQ(junction->fan(),
                  id == scenario_cmd::add_fan_out ? Qx3_Junction::fan_out : Qx3_Junction::fan_in);
        EXPECT_EQ(junction->incoming_link_ids().used(), 1) << "linked from the selection";
    }
    // Checked before the script below, since the run that follows does open a dialog.
    EXPECT_TRUE(driver.dialogs_run().empty());
    const int junctions = main.flow().junction_ids().used();
    frame->user_options().quick_detailing = false;
    driver.script(370, [](Dialog_Player& p) { p.click(123); });
    // Called directly instead of through a command. The dialog is ended with 123 and no create, so
    // the count stays where the loop left it.
    win.add_commands().add_junction(scenario_cmd::add_fan_out);
    EXPECT_EQ(main.flow().junction_ids().used(), junctions);
}

// Add Process and Add Junction answer F1 with their topics; the fan buttons have none.
TEST_F(Scenario_Add_Test, f1_shows_the_topic_instead_of_adding) {
    Flow_Builder& main = flow("Main");
    main.chain("A");
    Scenario_Win& win = open(main.flow());
    expect_topic(win, scenario_cmd::add_process, "1160.html");
    expect_topic(win, scenario_cmd::add_process_button, "1160.html");
    expect_topic(win, scenario_cmd::add_junction, "1162.html");
    // The single use is A from the chain, so none of the three requests for help added anything.
    EXPECT_EQ(main.flow().uob_use_ids().used(), 1);
    EXPECT_EQ(main.flow().junction_ids().used(), 0);
}

} // namespace
