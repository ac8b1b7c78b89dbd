#include "views/ui/OSTN_Win_Add_Commands.h"

#include "dialogs/Create_TArc_Dialog.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_State_Use.h"
#include "platform/ui/TDialog.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/ui/OSTN_Win.h"

#include <vector>

namespace {

// Add Object State and Add Transition Arc of an OSTN window on the real frame.
class Ostn_Add_Test : public Key_Window_Test {};

// Whatever was selected, the new use is the selection; a selected state use is linked to it.
TEST_F(Ostn_Add_Test, a_new_state_use_is_always_selected) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    OSTN_Win& win = open_ostn(n.ostn());
    struct Row {
        const char* name;
        std::uint32_t selected;
        bool linked;
    };
    const std::vector<Row> rows = {
        {"nothing", 0, false},
        {"a state use", n.state("Warm").id(), true},
    };
    for (const Row& row : rows) {
        win.select_only(row.selected);
        const int uses = n.ostn().state_use_ids().used();
        command(win, ostn_cmd::add_state_button);
        ASSERT_EQ(n.ostn().state_use_ids().used(), uses + 1) << row.name;
        const std::uint32_t made = n.ostn().state_use_ids()[uses];
        EXPECT_EQ(win.selection().count(), 1) << row.name;
        EXPECT_EQ(win.selection().single_id(), made) << row.name;
        if (row.linked) {
            EXPECT_EQ(n.state("Warm").outgoing_link_ids().used(), 1) << row.name;
        }
    }
    // Twice in a row: each new use takes the selection from the one before.
    const std::uint32_t before = win.selection().single_id();
    command(win, ostn_cmd::add_state);
    EXPECT_NE(win.selection().single_id(), before);
    frame->user_options().prompt_for_name = true;
    driver.script(282, [](Dialog_Player& p) {
        p.type(105, "Frozen");
        p.click(IDOK);
    });
    command(win, ostn_cmd::add_state);
    Qx_Ref<Qx3_State_Use> use =
        ref_cast_if<Qx3_State_Use>(project->load_linkable(win.selection().single_id()));
    ASSERT_TRUE(use);
    Qx_Ref<Qx3_State> state = use->state();
    EXPECT_EQ(state->name_text(), "Frozen");
    // From the menu the state pool's picker runs; its uses are laid out.
    const int routed = win.routings();
    driver.script(261, [](Dialog_Player& p) { p.click(IDCANCEL); });
    command(win, ostn_cmd::add_state, kCommandFromMenu);
    EXPECT_EQ(win.routings(), routed);
    // A picked state gets a use, laid out; the selection stays where it was.
    const std::uint32_t selected = win.selection().single_id();
    const int uses = n.ostn().state_use_ids().used();
    driver.script(261, [](Dialog_Player& p) {
        p.select(111, 0);
        p.click(IDOK);
    });
    command(win, ostn_cmd::add_state, kCommandFromMenu);
    EXPECT_EQ(n.ostn().state_use_ids().used(), uses + 1);
    EXPECT_EQ(win.routings(), routed + 1);
    EXPECT_EQ(win.selection().single_id(), selected);
}

TEST_F(Ostn_Add_Test, the_arc_dialog_relays_out_only_after_ok) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    n.state("Hot");
    OSTN_Win& win = open_ostn(n.ostn());
    const int routed = win.routings();
    driver.script(Create_TArc_Dialog::kResourceId, [](Dialog_Player& p) { p.dialog().CmCancel(); });
    command(win, ostn_cmd::add_arc);
    EXPECT_EQ(win.routings(), routed) << "Cancel routes nothing";
    driver.script(Create_TArc_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(Create_TArc_Dialog::kDoneId); });
    command(win, ostn_cmd::add_arc_button);
    EXPECT_EQ(win.routings(), routed + 1) << "Done lays the network out again";
}

// Called as itself the group acts as for a menu pick: the pool's picker, no quick state.
TEST_F(Ostn_Add_Test, called_directly_the_commands_run_their_dialogs) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    OSTN_Win& win = open_ostn(n.ostn());
    const int uses = n.ostn().state_use_ids().used();
    driver.script(261, [](Dialog_Player& p) {
        p.select(111, 0);
        p.click(IDOK);
    });
    win.add_commands().add_object_state();
    EXPECT_EQ(n.ostn().state_use_ids().used(), uses + 1);
    const int routed = win.routings();
    driver.script(Create_TArc_Dialog::kResourceId,
                  [](Dialog_Player& p) { p.click(Create_TArc_Dialog::kDoneId); });
    win.add_commands().add_transition_arc();
    paint(win);
    EXPECT_EQ(win.routings(), routed + 1);
}

// In context-help mode each id shows its topic and adds nothing.
TEST_F(Ostn_Add_Test, f1_shows_the_topic_instead_of_adding) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    OSTN_Win& win = open_ostn(n.ostn());
    expect_topic(win, ostn_cmd::add_state, "1161.html");
    expect_topic(win, ostn_cmd::add_state_button, "1161.html");
    expect_topic(win, ostn_cmd::add_arc, "1164.html");
    expect_topic(win, ostn_cmd::add_arc_button, "1164.html");
    EXPECT_EQ(n.ostn().state_use_ids().used(), 2);
    EXPECT_TRUE(driver.dialogs_run().empty());
}

} // namespace
