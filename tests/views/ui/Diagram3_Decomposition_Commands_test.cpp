#include "views/ui/Diagram3_Decomposition_Commands.h"

#include "dialogs/Open_Decomp_Dialog.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "tests/views/ui/Window_Fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Open and Delete Decomposition called directly on a window of each kind, with a stand-in for
// the window's own decomposition maker that notes what it was asked for.
class Decomposition_Commands_Test : public Window_Test {
protected:
    void TearDown() override {
        ostns.clear();
        Window_Test::TearDown();
    }
    Diagram3_Win& open_window(Qx3_Diagram& diagram) {
        EXPECT_TRUE(frame->open_diagram_in_new_window(diagram));
        auto* win = dynamic_cast<Diagram3_Win*>(frame->GetActiveChild());
        EXPECT_NE(win, nullptr);
        win->client().set_client_size(client_width, client_height);
        paint(*win);
        return *win;
    }
    Qx3_Process_Flow& decompose(Qx3_Linkable& use, const std::string& name) {
        Flow_Builder& sub = flow(name);
        sub.flow().set_parent_uob_use(dynamic_cast<Qx3_Uob_Use*>(&use));
        return sub.flow();
    }
    Ostn_Builder& net(const char* name) {
        ostns.push_back(std::make_unique<Ostn_Builder>(*project, name));
        return *ostns.back();
    }
    Qx3_OSTN& decompose_state(Qx3_Linkable& use, const char* name) {
        Qx3_OSTN& ostn = net(name).ostn();
        ostn.set_parent_state_use(dynamic_cast<Qx3_State_Use*>(&use));
        return ostn;
    }
    template <class Use> typename Diagram3_Decomposition_Commands<Use>::Create maker() {
        return [this](Use& use, bool /*quick*/) -> Qx_Ref<Qx3_Diagram> {
            asked_for.push_back(use.id());
            return std::move(made);
        };
    }

    std::vector<std::unique_ptr<Ostn_Builder>> ostns;
    std::vector<std::uint32_t> asked_for;
    Qx_Ref<Qx3_Diagram> made;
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
    Diagram3_Win& flow_win = open_window(main.flow());
    Diagram3_Decomposition_Commands<Qx3_Uob_Use> flow_commands(flow_win, maker<Qx3_Uob_Use>());
    flow_win.select_only(main.at("A").id());
    flow_commands.open_decomposition();
    EXPECT_EQ(flow_win.diagram().id(), view.id());
    EXPECT_TRUE(asked_for.empty());

    Ostn_Builder& top = net("Net");
    top.arc("Cold", "Warm");
    Qx3_OSTN& made_ostn = decompose_state(top.state("Warm"), "Elsewhere");
    Diagram3_Win& ostn_win = open_window(top.ostn());
    Diagram3_Decomposition_Commands<Qx3_State_Use> ostn_commands(ostn_win, maker<Qx3_State_Use>());
    ostn_win.select_only(top.state("Cold").id());
    made_ostn.add_reference();
    made = Qx_Ref<Qx3_Diagram>::adopt(&made_ostn);
    ostn_commands.open_decomposition();
    EXPECT_EQ(asked_for, std::vector<std::uint32_t>{top.state("Cold").id()});
    EXPECT_EQ(ostn_win.diagram().id(), made_ostn.id());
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
    Diagram3_Win& win = open_window(top.ostn());
    Diagram3_Decomposition_Commands<Qx3_State_Use> commands(win, maker<Qx3_State_Use>());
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
    EXPECT_TRUE(asked_for.empty());
}

// Only a single selected use of the command's own kind counts.
TEST_F(Decomposition_Commands_Test, the_selected_use_is_one_use_of_the_commands_kind) {
    Flow_Builder& main = flow("Main");
    main.chain("A F1 B");
    Diagram3_Win& win = open_window(main.flow());
    Diagram3_Decomposition_Commands<Qx3_Uob_Use> commands(win, maker<Qx3_Uob_Use>());
    win.select_only(main.at("A").id());
    ASSERT_TRUE(commands.selected_use());
    EXPECT_EQ(commands.selected_use()->id(), main.at("A").id());
    win.select_only(main.at("F1").id());
    EXPECT_FALSE(commands.selected_use());
    win.selection().selected_ids().add(main.at("A").id());
    win.selection().selected_ids().add(main.at("B").id());
    EXPECT_FALSE(commands.selected_use());
}

} // namespace
