#include "views/ui/Diagram3_Decomposition_Commands.h"

#include "dialogs/Create_Diagram_Dialog.h"
#include "dialogs/Open_Decomp_Dialog.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "platform/common/Fault_Point.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "shell/One_Line_Dialog.h"
#include "tests/views/ui/Window_Fixture.h"

#include <QWidget>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace {

// Create, Open and Delete Decomposition on a window of each kind: called directly on a group
// of their own over the window, and as the windows' commands.
class Decomposition_Commands_Test : public Key_Window_Test {
protected:
    // The one-line prompt for the name answered with name, or cancelled for null.
    void answer_name(const char* name) {
        driver.script(One_Line_Dialog::kResourceId, [name](Dialog_Player& p) {
            if (name == nullptr) {
                p.click(IDCANCEL);
                return;
            }
            p.type(One_Line_Dialog::kEditId, name);
            p.click(IDOK);
        });
    }
};

// A process use whose only decomposition is its objective view has one: Open shows the view
// and makes nothing. A state use has no such view: without decompositions Open makes one.
TEST_F(Decomposition_Commands_Test, open_makes_a_decomposition_only_for_a_use_without_any) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Qx3_Process_Flow& view = decompose(main.at("A"), "View");
    Qx_Ref<Qx3_Uob_Use> a = project->load_uob_use(main.at("A").id());
    ASSERT_EQ(a->make_objective_view(view), Qx_Status::no_error);
    ASSERT_EQ(a->decomposition_ids().used(), 0);
    Diagram3_Win& flow_win = open(main.flow());
    Diagram3_Decomposition_Commands<Qx3_Uob_Use> flow_commands(flow_win);
    flow_win.select_only(main.at("A").id());
    flow_commands.open_decomposition();
    EXPECT_EQ(flow_win.diagram().id(), view.id());
    EXPECT_TRUE(driver.dialogs_run().empty()) << "nothing asked for, nothing made";

    Ostn_Builder& top = net("Net");
    top.arc("Cold", "Warm");
    decompose_state(top.state("Warm"), "Elsewhere");
    Diagram3_Win& ostn_win = open_ostn(top.ostn());
    Diagram3_Decomposition_Commands<Qx3_State_Use> ostn_commands(ostn_win);
    ostn_win.select_only(top.state("Cold").id());
    answer_name("Made");
    ostn_commands.open_decomposition();
    EXPECT_EQ(ostn_win.diagram().name_text(), "Made");
    EXPECT_EQ(ostn_win.diagram().parent_use_id(), top.state("Cold").id());
}

// With a selected use that has decompositions only its own are offered; with a use that has
// none, or none selected, those of the whole shown diagram.
TEST_F(Decomposition_Commands_Test, delete_offers_the_selected_uses_decompositions_or_all) {
    Ostn_Builder& top = net("Net");
    top.arc("Cold", "Warm");
    top.state("Bare");
    decompose_state(top.state("Cold"), "Cold 1");
    decompose_state(top.state("Cold"), "Cold 2");
    decompose_state(top.state("Warm"), "Warm 1");
    Diagram3_Win& win = open_ostn(top.ostn());
    Diagram3_Decomposition_Commands<Qx3_State_Use> commands(win);
    struct Case {
        const char* selected;
        int offered;
    };
    for (const Case& c : {Case{"Warm", 1}, Case{"Cold", 2}, Case{"Bare", 3}, Case{nullptr, 3}}) {
        win.select_only(c.selected != nullptr ? top.state(c.selected).id() : 0);
        int offered = -1;
        driver.script(Open_Decomp_Dialog::kResourceId, [&offered](Dialog_Player& p) {
            offered = p.dialog().list_box(Open_Decomp_Dialog::kListId)->GetCount();
            p.click(IDCANCEL);
        });
        commands.delete_decomposition();
        EXPECT_EQ(offered, c.offered) << (c.selected != nullptr ? c.selected : "none");
    }
    EXPECT_EQ(project->list_all_ostns()->count(), 4);
}

// Only a single selected use of the command's own kind counts.
TEST_F(Decomposition_Commands_Test, the_selected_use_is_one_use_of_the_commands_kind) {
    Flow_Builder& main = flow("Main");
    main.chain("A F1 B");
    Diagram3_Win& win = open(main.flow());
    Diagram3_Decomposition_Commands<Qx3_Uob_Use> commands(win);
    win.select_only(main.at("A").id());
    ASSERT_TRUE(commands.selected_use());
    EXPECT_EQ(commands.selected_use()->id(), main.at("A").id());
    win.select_only(main.at("F1").id());
    EXPECT_FALSE(commands.selected_use());
    win.toggle_selected(main.at("A").id());
    win.toggle_selected(main.at("B").id());
    EXPECT_FALSE(commands.selected_use());
}

// Quick without names asked for: the default name of the use's kind, no prompt. Otherwise the
// prompt names it, and Cancel makes none. Each new one hangs from its use.
TEST_F(Decomposition_Commands_Test, a_decomposition_is_named_by_default_or_by_the_user) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Diagram3_Win& flow_win = open(main.flow());
    Diagram3_Decomposition_Commands<Qx3_Uob_Use> flows(flow_win);
    auto& a = static_cast<Qx3_Uob_Use&>(main.at("A"));
    Qx_Ref<Qx3_Process_Flow> quick = flows.create_decomposition(a, true);
    ASSERT_TRUE(quick);
    EXPECT_EQ(quick->name_text().rfind("Decomp. of Process ", 0), 0U) << quick->name_text();
    EXPECT_EQ(quick->parent_use_id(), a.id());
    answer_name("Named");
    Qx_Ref<Qx3_Process_Flow> named = flows.create_decomposition(a, false);
    ASSERT_TRUE(named);
    EXPECT_EQ(named->name_text(), "Named");
    answer_name(nullptr);
    EXPECT_FALSE(flows.create_decomposition(a, false));
    EXPECT_EQ(a.decomposition_ids().used(), 2);

    Ostn_Builder& top = net("Net");
    top.arc("Cold", "Warm");
    Diagram3_Win& ostn_win = open_ostn(top.ostn());
    Diagram3_Decomposition_Commands<Qx3_State_Use> ostns_made(ostn_win);
    auto& cold = static_cast<Qx3_State_Use&>(top.state("Cold"));
    frame->user_options().prompt_for_name = true;
    answer_name(nullptr);
    EXPECT_FALSE(ostns_made.create_decomposition(cold, true)) << "names asked for: Cancel";
    frame->user_options().prompt_for_name = false;
    Qx_Ref<Qx3_OSTN> state_quick = ostns_made.create_decomposition(cold, true);
    ASSERT_TRUE(state_quick);
    EXPECT_EQ(state_quick->name_text().rfind("Decomp. of State ", 0), 0U);
    EXPECT_EQ(state_quick->parent_use_id(), cold.id());
    EXPECT_EQ(project->list_all_ostns()->count(), 2);
}

// The disk fills as the new decomposition's record goes in: the project answers none and
// carries the store's status, which either window shows as an error, and nothing is made.
TEST_F(Decomposition_Commands_Test, a_refused_decomposition_is_reported_and_nothing_is_made) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Ostn_Builder& top = net("Net");
    top.arc("Cold", "Warm");
    Diagram3_Win& flow_win = open(main.flow());
    Diagram3_Win& ostn_win = open_ostn(top.ostn());
    struct Row {
        const char* window;
        Diagram3_Win& win;
        unsigned create;
        std::uint32_t use;
    };
    const Row rows[] = {
        {"scenario", flow_win, scenario_cmd::create_decomp, main.at("A").id()},
        {"OSTN", ostn_win, ostn_cmd::create_decomp, top.state("Cold").id()},
    };
    auto diagram_count = [this] {
        return project->list_all_process_flows()->count() + project->list_all_ostns()->count();
    };
    // The store writes a record by looking for it (a new one is not there yet) and then
    // inserting it.
    constexpr int kInsertOfTheNewRecord = 2;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.window);
        row.win.select_only(row.use);
        const std::uint32_t shown = row.win.diagram().id();
        const int diagrams = diagram_count();
        const std::size_t messages = driver.messages_shown().size();
        driver.expect_message("Disk full.", IDOK);
        fault_point::fail_at(kInsertOfTheNewRecord);
        command(row.win, row.create);
        const bool refused = !fault_point::armed();
        fault_point::fail_at(0);
        ASSERT_TRUE(refused) << "the command never reached the insert";
        EXPECT_EQ(driver.messages_shown().size(), messages + 1);
        EXPECT_EQ(row.win.diagram().id(), shown);
        EXPECT_EQ(diagram_count(), diagrams);
    }
}

TEST_F(Decomposition_Commands_Test, decompositions_are_created_opened_and_deleted) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    OSTN_Win& win = open_ostn(n.ostn());
    // Without a selection: the diagram-creation dialog over the state uses.
    driver.script(Create_Diagram_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().widget()->windowTitle().toStdString(), "Create OSTN Decomposition");
        p.type(Create_Diagram_Dialog::kNameId, "Made");
        p.click(IDOK);
    });
    command(win, ostn_cmd::create_decomp);
    ASSERT_TRUE(win.diagram().is_a("Qx3_OSTN"));
    EXPECT_EQ(win.diagram().name_text(), "Made");
    EXPECT_NE(win.diagram().id(), n.ostn().id());
    command(win, diagram_cmd::root_diagram);
    ASSERT_EQ(win.diagram().id(), n.ostn().id());
    // With a state use without decompositions, Open makes one at once (quick, unnamed). The
    // dialog above offered the newest use first, so "Made" decomposes Warm.
    win.select_only(n.state("Cold").id());
    command(win, ostn_cmd::open_decomp);
    EXPECT_EQ(win.diagram().name_text().rfind("Decomp. of State ", 0), 0U);
    command(win, diagram_cmd::root_diagram);
    win.select_only(0);
    driver.script(260, [](Dialog_Player& p) {
        p.select(111, 1); // the newest, Cold's, comes first
        p.click(IDOK);
    });
    driver.expect_message("Delete Diagram?\r  Made", IDYES);
    command(win, ostn_cmd::delete_decomp);
    EXPECT_EQ(project->list_all_ostns()->count(), 2);
}

TEST_F(Decomposition_Commands_Test,
       create_decomposition_without_a_selected_use_asks_for_the_parent) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    win.select_only(0);
    EXPECT_TRUE(enabled(win, scenario_cmd::create_decomp));
    driver.script(Create_Diagram_Dialog::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().widget()->windowTitle().toStdString(), "Create Decomposition");
        p.type(Create_Diagram_Dialog::kNameId, "Below");
        p.select(Create_Diagram_Dialog::kParentsId, 1);
        p.click(IDOK);
    });
    command(win, scenario_cmd::create_decomp);
    ASSERT_TRUE(win.diagram().is_a("Qx3_Process_Flow"));
    EXPECT_EQ(win.diagram().name_text(), "Below");
    EXPECT_NE(win.diagram().parent_use_id(), 0U);
    // Cancel shows nothing new.
    command(win, diagram_cmd::root_diagram);
    driver.script(Create_Diagram_Dialog::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    command(win, scenario_cmd::create_decomp);
    EXPECT_EQ(win.diagram().id(), main.flow().id());
}

} // namespace
