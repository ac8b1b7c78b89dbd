/*
 * Walks one scenario window through nested decompositions and checks which diagram it shows, what
 * is selected and how much history is left. Moves come either from commands on a selected process
 * or from messages that carry a diagram id. Parent goes up one level and Root goes straight to the
 * top, and they differ in what happens to a decomposition left empty. Find is checked separately,
 * through a scripted dialog that lists the elements and can select the one chosen.
 */
#include "dialogs/Find_Dgm_Elmt_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Property_Mixin.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/TMenu.h"
#include "platform/ui/Win_Clipboard.h"
#include "tests/views/ui/Window_Fixture.h"

#include <QWidget>

#include <functional>

namespace {

// The way a scenario window walks its diagrams on the real frame: decompositions down and
// up again, Parent and Root, and Find.
class Navigation_Test : public Command_Window_Test {};

// Builds Main > Level1 > Level2 and goes through it by command, then by messages from the frame.
// Parent and Root are grayed whenever the root is shown.
TEST_F(Navigation_Test, decompositions_are_walked_down_and_up_again) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Qx3_Process_Flow& first = decompose(main.at("A"), "Level1");
    // decompose has just added a builder for the new flow at the end of the list. It has to be
    // fetched before the next decompose adds another.
    Flow_Builder& level1 = *builders.back();
    level1.chain("X Y");
    Qx3_Process_Flow& second = decompose(level1.at("X"), "Level2");
    builders.back()->chain("P");
    Scenario_Win& win = open(main.flow());
    // The window's own flow follows every move.
    const auto shows = [&win](const Qx3_Process_Flow& flow) {
        // Both the id and the object are compared, so that the window's flow cannot lag behind the
        // diagram on display.
        EXPECT_EQ(win.diagram().id(), flow.id());
        EXPECT_EQ(win.flow(), &win.diagram());
    };
    EXPECT_FALSE(enabled(win, diagram_cmd::parent_diagram));
    select(win, main.at("A"));
    command(win, scenario_cmd::open_decomp, kCommandFromAccelerator);
    shows(first);
    select(win, level1.at("X"));
    command(win, scenario_cmd::open_decomp);
    shows(second);
    // Going down starts with an empty selection, while going up selects the use whose
    // decomposition was left.
    EXPECT_EQ(win.selection().count(), 0);
    command(win, diagram_cmd::parent_diagram);
    shows(first);
    EXPECT_EQ(win.selection().single_id(), level1.at("X").id()) << "the left use is selected";
    command(win, diagram_cmd::parent_diagram);
    shows(main.flow());
    EXPECT_EQ(win.selection().single_id(), main.at("A").id());
    EXPECT_FALSE(enabled(win, diagram_cmd::parent_diagram));
    EXPECT_FALSE(enabled(win, diagram_cmd::root_diagram));
    // An inner diagram sent by the frame: Parent twice, then grayed.
    win.SendMessage(frame_msg::show_inner_diagram, second.id());
    paint(win);
    shows(second);
    // The jump skipped Level1, yet Parent stops there on the way up. The steps therefore follow
    // the nesting of the diagrams and not only the moves made by the user.
    command(win, diagram_cmd::parent_diagram);
    shows(first);
    command(win, diagram_cmd::parent_diagram);
    shows(main.flow());
    EXPECT_FALSE(enabled(win, diagram_cmd::parent_button));
    // Root from two levels down forgets the way.
    win.SendMessage(frame_msg::show_inner_diagram, second.id());
    command(win, diagram_cmd::root_diagram);
    shows(main.flow());
    // A depth of 0 means nothing is left to go back to, as if the window had just been opened.
    EXPECT_EQ(win.navigation().history_depth(), 0);
    // The root's id sent by the frame goes to the root too.
    win.SendMessage(frame_msg::show_inner_diagram, second.id());
    win.SendMessage(frame_msg::show_inner_diagram, main.flow().id());
    EXPECT_TRUE(win.shows_root());
    EXPECT_EQ(win.navigation().history_depth(), 0);
}

// Creates an empty decomposition twice and leaves it once by each command. Parent removes it from
// the project, so the second round can create a new one on the same use.
TEST_F(Navigation_Test, an_empty_decomposition_goes_with_parent_but_stays_with_root) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    auto& a = static_cast<Qx3_Uob_Use&>(main.at("A"));
    for (const unsigned leave : {diagram_cmd::parent_diagram, diagram_cmd::root_diagram}) {
        select(win, a);
        command(win, scenario_cmd::create_decomp, kCommandFromAccelerator);
        ASSERT_FALSE(win.shows_root()) << leave;
        // The id is kept because the window shows another diagram after the next command.
        const std::uint32_t made = win.diagram().id();
        command(win, leave);
        EXPECT_TRUE(win.shows_root()) << leave;
        Qx_Ref<Qx_Component> again = project->load_component(made);
        // Both sides are true for Parent, where loading finds nothing, and both false for Root,
        // where the decomposition is still there.
        EXPECT_EQ(!again, leave == diagram_cmd::parent_diagram) << leave;
    }
}

// The shown decomposition disappears through the project and not through a window command. The
// window has to return to the root without trying its own removal of an empty decomposition.
TEST_F(Navigation_Test, a_decomposition_deleted_elsewhere_is_let_go_not_deleted_again) {
    Flow_Builder& main = flow("Main");
    main.chain("A B");
    Scenario_Win& win = open(main.flow());
    select(win, main.at("A"));
    command(win, scenario_cmd::create_decomp, kCommandFromAccelerator);
    const std::uint32_t made = win.diagram().id();
    ASSERT_EQ(project->delete_component(&win.diagram()), Qx_Status::no_error);
    // The refresh message is what makes the window notice that its diagram is gone.
    win.SendMessage(frame_msg::refresh_view);
    paint(win);
    EXPECT_TRUE(win.shows_root());
    // A second deletion would show up in the project's status. The use must not list the deleted
    // decomposition either.
    EXPECT_EQ(project->status(), Qx_Status::no_error);
    EXPECT_EQ(project->load_component(made).get(), nullptr);
    EXPECT_EQ(static_cast<Qx3_Uob_Use&>(main.at("A")).decomposition_ids().used(), 0);
}

// Uses the Find dialog twice, once with selecting switched on and once with it off, then once on
// an empty flow.
TEST_F(Navigation_Test, find_lists_by_name_without_case_and_selects_only_when_asked) {
    Flow_Builder& main = flow("Main");
    main.chain("beta Alpha gamma");
    Scenario_Win& win = open(main.flow());
    std::vector<std::string> lines;
    driver.script(Find_Dgm_Elmt_Dialog::kResourceId, [&](Dialog_Player& p) {
        const TListBox* list = p.dialog().list_box(Find_Dgm_Elmt_Dialog::kListId);
        for (int i = 0; i < list->GetCount(); ++i) {
            lines.push_back(list->GetString(i));
        }
        EXPECT_EQ(p.dialog().button(396)->GetCheck(), BF_CHECKED);
        p.select(Find_Dgm_Elmt_Dialog::kListId, 2);
        p.click(IDOK);
    });
    command(win, diagram_cmd::find, kCommandFromAccelerator);
    // Three uses and two links give three lines, so links are not listed here. Only the start of a
    // line is compared, as more text may follow the name.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[0].substr(0, 5), "Alpha");
    EXPECT_EQ(lines[1].substr(0, 4), "beta");
    EXPECT_EQ(lines[2].substr(0, 5), "gamma");
    EXPECT_EQ(win.selection().single_id(), main.at("gamma").id());
    driver.script(Find_Dgm_Elmt_Dialog::kResourceId, [](Dialog_Player& p) {
        p.select(Find_Dgm_Elmt_Dialog::kListId, 0);
        // Switches to finding without selecting. The choice is stored in the options and so
        // outlasts the dialog.
        p.click(397);
        p.click(IDOK);
    });
    command(win, diagram_cmd::find);
    EXPECT_EQ(win.selection().single_id(), main.at("gamma").id()) << "Just Find keeps it";
    EXPECT_FALSE(options().select_found_element);
    Flow_Builder& empty = flow("Empty");
    Scenario_Win& other = open(empty.flow());
    driver.expect_message("No items available.", IDOK);
    command(other, diagram_cmd::find);
}

} // namespace
