/*
 * Opens object-state networks in their window on the real frame and checks what commands, drops
 * and messages do to the window and to the project behind it. A test builds its network through a
 * builder, opens the window on it, acts, and then reads the result from the window or by id from
 * the project. Answers to dialogs and message boxes are queued before the command that brings them
 * up. Work that is posted rather than run at once needs deliver_posted() before its result can be
 * checked.
 */
#include "dialogs/Open_Diagram_Dialog.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_State_Use.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "resources/Res_Paths.h"
#include "tests/views/ui/Window_Fixture.h"
#include "views/ui/OSTN_Win.h"

#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>

#include <memory>
#include <vector>

namespace {

// The OSTN window on the real frame.
class Ostn_Window_Test : public Key_Window_Test {};

TEST_F(Ostn_Window_Test, the_frame_opens_an_ostn_in_an_ostn_window) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    OSTN_Win& win = open_ostn(n.ostn());
    EXPECT_EQ(win.window_kind(), 51);
    EXPECT_EQ(win.component_id(), n.ostn().id());
    EXPECT_NE(win.display()->drawable_by_id(n.state("Cold").id()), nullptr);
    EXPECT_TRUE(is_enabled(win, ostn_cmd::add_state));
    // The window shows the network's own icon, not the scenario one.
    const auto picture = [](const QIcon& icon) { return icon.pixmap(16, 16).toImage(); };
    const auto file_icon = [](const char* file) {
        return QIcon(QString::fromStdString(res_folder() + "/icons/" + file));
    };
    const QImage shown = picture(win.sub_window()->windowIcon());
    // Two icons that failed to load would give equal null images, so the comparison below means
    // something only once this one is known to hold a picture.
    EXPECT_FALSE(shown.isNull());
    EXPECT_EQ(shown, picture(file_icon("ostn.svg")));
    EXPECT_NE(shown, picture(file_icon("scenario.svg")));
}

TEST_F(Ostn_Window_Test, a_drop_onto_a_state_use_with_two_decompositions_lands_in_the_first) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    n.state("Loose");
    Qx3_OSTN& first = decompose_state(n.state("Cold"), "First");
    decompose_state(n.state("Cold"), "Second");
    OSTN_Win& win = open_ostn(n.ostn());
    // The selection is set only to give the count of 0 further down a meaning: the move has to
    // clear it.
    win.select_only(n.state("Loose").id());
    win.move_element_into_decomposition(n.state("Loose"), n.state("Cold"));
    EXPECT_EQ(n.state("Loose").diagram_id(), first.id()) << "no picker, the first one";
    EXPECT_EQ(win.selection().count(), 0);
    EXPECT_TRUE(driver.dialogs_run().empty());
}

TEST_F(Ostn_Window_Test, a_drop_onto_a_state_use_without_decomposition_makes_one) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    n.state("Loose");
    OSTN_Win& win = open_ostn(n.ostn());
    win.move_element_into_decomposition(n.state("Loose"), n.state("Warm"));
    Qx_Ref<Qx3_State_Use> use = project->load_state_use(n.state("Warm").id());
    ASSERT_EQ(use->decomposition_ids().used(), 1);
    Qx_Ref<Qx3_OSTN> made = use->first_decomposition();
    EXPECT_EQ(n.state("Loose").diagram_id(), made->id());
    // rfind with start 0 can match only at the beginning, so this tests the prefix and leaves the
    // rest of the generated name open.
    EXPECT_EQ(made->name_text().rfind("Decomp. of State ", 0), 0U);
}

TEST_F(Ostn_Window_Test, an_element_dropped_above_goes_to_the_parent_ostn) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    Qx3_OSTN& inner = decompose_state(n.state("Cold"), "Inner");
    // decompose_state returns the network, but adding states takes its builder, which at this
    // moment is the last one in ostns.
    Ostn_Builder& in = *ostns.back();
    in.state("Deep");
    OSTN_Win& win = open_ostn(n.ostn());
    win.select_only(n.state("Cold").id());
    command(win, ostn_cmd::open_decomp);
    ASSERT_EQ(win.diagram().id(), inner.id());
    win.move_element_to_parent(in.state("Deep"));
    EXPECT_EQ(in.state("Deep").diagram_id(), n.ostn().id());
}

// The window's own OSTN follows every move, so a new state lands in the one shown.
TEST_F(Ostn_Window_Test, new_states_land_in_the_ostn_shown_after_each_move) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    Qx3_OSTN& inner = decompose_state(n.state("Cold"), "Inner");
    OSTN_Win& win = open_ostn(n.ostn());
    // Loads the network by id at each call, so the count comes from the project and does not
    // depend on which network the window points to.
    const auto uses_in = [this](std::uint32_t id) {
        return project->load_ostn(id)->state_use_ids().used();
    };
    // An ASSERT in a lambda leaves only the lambda, which must return void for it; the test itself
    // goes on with the next move.
    const auto add_state_in_shown = [&](std::uint32_t expected) {
        ASSERT_EQ(win.diagram().id(), expected);
        EXPECT_EQ(win.ostn(), &win.diagram());
        // With a state use selected, the command would also link the new state to it; clearing the
        // selection keeps each step a plain addition.
        win.select_only(0);
        const int before = uses_in(expected);
        command(win, ostn_cmd::add_state);
        EXPECT_EQ(uses_in(expected), before + 1) << expected;
    };
    win.select_only(n.state("Cold").id());
    command(win, ostn_cmd::open_decomp);
    add_state_in_shown(inner.id());
    command(win, diagram_cmd::parent_diagram);
    add_state_in_shown(n.ostn().id());
    win.SendMessage(frame_msg::show_inner_diagram, inner.id());
    paint(win);
    add_state_in_shown(inner.id());
    command(win, diagram_cmd::root_diagram);
    add_state_in_shown(n.ostn().id());
}

TEST_F(Ostn_Window_Test, open_and_delete_ostn_from_the_frame) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    driver.script(Open_Diagram_Dialog::kDiagramsId, [](Dialog_Player& p) {
        EXPECT_EQ(p.dialog().list_box(Open_Diagram_Dialog::kListId)->GetCount(), 1);
        p.click(IDOK);
    });
    frame->dispatch_command(372, kCommandFromAccelerator); // F6
    win_app::deliver_posted();
    auto* win = dynamic_cast<OSTN_Win*>(frame->GetActiveChild());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->component_id(), n.ostn().id());
    // The builders are dropped before their network is deleted; nothing below uses n.
    ostns.clear();
    driver.script(Open_Diagram_Dialog::kSelectItemId, [](Dialog_Player& p) { p.click(IDOK); });
    driver.expect_message("Delete Diagram?\r  Net", IDYES);
    frame->dispatch_command(374, kCommandFromMenu);
    // Checked straight after the command and before posted messages run, because win is not to be
    // touched once the window may have been closed.
    EXPECT_FALSE(win->has_diagram());
    // Several rounds leave room for messages that are posted while an earlier round is being
    // delivered.
    for (int i = 0; i < 5; ++i) {
        win_app::deliver_posted();
    }
    EXPECT_EQ(project->list_all_ostns()->count(), 0);
}

TEST_F(Ostn_Window_Test, reopening_a_project_brings_its_ostn_window_back) {
    Ostn_Builder& n = net("Net");
    n.arc("Cold", "Warm");
    open_ostn(n.ostn());
    ostns.clear();
    ASSERT_EQ(frame->save_project(), Qx_Status::no_error);
    ASSERT_EQ(frame->close_project(), Qx_Status::no_error);
    for (int i = 0; i < 5; ++i) {
        win_app::deliver_posted();
    }
    frame->reopen_recent_project(1);
    for (int i = 0; i < 5; ++i) {
        win_app::deliver_posted();
    }
    // The fixture's pointer still names the project that was closed, so it is taken afresh from
    // the frame.
    project = frame->idef3_project();
    ASSERT_NE(project, nullptr);
    // The node window the open brings up comes after the restored windows.
    OSTN_Win* back = nullptr;
    for (TMDIChild* child : frame->children()) {
        // Keeps the first match: once back is set, later children no longer replace it.
        back = back != nullptr ? back : dynamic_cast<OSTN_Win*>(child);
    }
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->window_kind(), 51);
    // This window was restored by the frame and did not come from open_ostn, so the test sets its
    // client size itself before painting.
    back->client().set_client_size(client_width, client_height);
    paint(*back);
    EXPECT_EQ(back->title(), "OSTN: Net");
}

} // namespace
