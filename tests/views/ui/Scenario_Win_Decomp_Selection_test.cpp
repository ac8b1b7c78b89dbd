#include "dialogs/Create_Decomp_Dialog.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Uob_Use.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "tests/views/ui/Window_Fixture.h"

#include <map>
#include <set>
#include <utility>

namespace {

using D = Create_Decomp_Dialog;

class Decomp_Selection_Test : public Window_Test {
protected:
    // The (origin, destination) of every link of the flow, by the names given to the ids;
    // "?" for any other element.
    using Names = std::map<std::uint32_t, std::string>;
    std::set<std::pair<std::string, std::string>> links_of(Qx3_Process_Flow& flow,
                                                           const Names& names) {
        auto label = [&names](std::uint32_t id) {
            auto found = names.find(id);
            return found == names.end() ? std::string("?") : found->second;
        };
        std::set<std::pair<std::string, std::string>> out;
        const auto links = flow.links();
        for (int i = 0; i < links->count(); ++i) {
            out.insert({label(links->item_at(i)->origin_id()),
                        label(links->item_at(i)->destination_id())});
        }
        return out;
    }
    void select_band(Scenario_Win& win, Flow_Builder& main,
                     std::initializer_list<const char*> names) {
        win.select_only(0);
        for (const char* name : names) {
            win.toggle_selected(main.at(name).id());
        }
        Qx_Ref<Qx3_Link> link = main.at(*names.begin()).first_outgoing_link();
        win.toggle_selected(link->id());
    }
    void command(Diagram3_Win& win, unsigned id, unsigned source = kCommandFromMenu) {
        run_command(win, id, source);
    }
};

// The selection pop-up's command: the dialog offers the uses left outside the selection, and
// the parent use the dialog made becomes the window's only selected element.
TEST_F(Decomp_Selection_Test, the_new_parent_is_selected_and_the_flow_relaid_out) {
    Flow_Builder& main = flow("Main");
    main.chain("P A B S");
    Scenario_Win& win = open(main.flow());
    select_band(win, main, {"A", "B"});
    driver.script(D::kResourceId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().list_box(D::kParentsId)->GetCount(), 3);
        p.type(D::kFlowNameId, "Inner");
        p.type(D::kProcessNameId, "Both");
        p.click(D::kCreateId);
        p.click(IDOK);
    });
    win.EvCommand(scenario_cmd::decomp_from_selection, kCommandFromMenu);
    win_app::deliver_posted();
    paint(win);
    ASSERT_EQ(win.selection().count(), 1);
    Qx_Ref<Qx3_Uob_Use> parent = project->load_uob_use(win.selection().single_id());
    ASSERT_TRUE(parent);
    EXPECT_EQ(parent->uob_name(), "Both");
    EXPECT_TRUE(parent->has_decomposition());
    const Names names{{main.at("P").id(), "P"}, {main.at("S").id(), "S"}, {parent->id(), "Both"}};
    EXPECT_EQ(links_of(main.flow(), names),
              (std::set<std::pair<std::string, std::string>>{{"P", "Both"}, {"Both", "S"}}));
}

// Cancel leaves nothing selected; a selection that holds every use offers no dialog.
TEST_F(Decomp_Selection_Test, cancel_clears_the_selection_and_a_full_selection_asks_nothing) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    select_band(win, main, {"A"});
    driver.script(D::kResourceId, [](Dialog_Player& p) { p.click(IDCANCEL); });
    win.EvCommand(scenario_cmd::decomp_from_selection, kCommandFromMenu);
    EXPECT_EQ(win.selection().count(), 0);
    select_band(win, main, {"A", "B"});
    win.EvCommand(scenario_cmd::decomp_from_selection, kCommandFromMenu);
    EXPECT_EQ(driver.dialogs_run().size(), 1U);
}

// Move to Parent of the selection pop-up: nothing above the root flow; from a decomposition the
// selection goes up into the flow above and is let go.
TEST_F(Decomp_Selection_Test, move_to_parent_moves_the_selection_up_one_flow) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Qx3_Process_Flow& sub = decompose(main.at("A"), "Sub");
    Flow_Builder& inner = *builders.back();
    inner.chain("X Y");
    Scenario_Win& win = open(main.flow());
    select(win, main.at("B"));
    command(win, scenario_cmd::move_to_parent);
    EXPECT_EQ(main.at("B").diagram_id(), main.flow().id()) << "nothing above the root flow";
    win.SendMessage(frame_msg::show_inner_diagram, sub.id());
    paint(win);
    select(win, inner.at("X"));
    command(win, scenario_cmd::move_to_parent);
    EXPECT_EQ(inner.at("X").diagram_id(), main.flow().id());
    EXPECT_EQ(win.selection().count(), 0);
}

// Called as itself the move takes every selected element, and marks both flows modified.
TEST_F(Decomp_Selection_Test, the_whole_selection_moves_to_the_parent) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Qx3_Process_Flow& sub = decompose(main.at("A"), "Sub");
    Flow_Builder& inner = *builders.back();
    inner.chain("X Y Z");
    Scenario_Win& win = open(main.flow());
    win.SendMessage(frame_msg::show_inner_diagram, sub.id());
    paint(win);
    select_band(win, inner, {"X", "Y"});
    main.flow().set_modified_flag(false);
    sub.set_modified_flag(false);
    win.decomp_selection().move_selection_to_parent();
    EXPECT_EQ(inner.at("X").diagram_id(), main.flow().id());
    EXPECT_EQ(inner.at("Y").diagram_id(), main.flow().id());
    EXPECT_EQ(inner.at("Z").diagram_id(), sub.id());
    EXPECT_TRUE(main.flow().is_modified());
    EXPECT_TRUE(sub.is_modified());
    EXPECT_EQ(win.selection().count(), 0);
}

} // namespace
