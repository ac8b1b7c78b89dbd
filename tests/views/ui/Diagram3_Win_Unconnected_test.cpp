#include "dialogs/UI3_Diagram_Helpers.h"
#include "dialogs/UI3_Unattached_Dialog.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Process_Flow.h"
#include "platform/ui/TControl.h"
#include "shell/UI_Toolbar.h"
#include "tests/views/ui/Window_Fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using U = UI3_Unattached_Dialog;
using Lines = std::vector<std::string>;

// The list of unconnected elements beside a scenario window on the real frame: its buttons
// post to the window, which acts when the messages are delivered.
class Unconnected_Test : public Window_Test {
protected:
    static Lines lines(Diagram3_Win& win) {
        Lines out;
        const TListBox* list = win.unconnected_commands().dialog()->list_box(U::kListId);
        for (int i = 0; i < list->GetCount(); ++i) {
            out.push_back(list->GetString(i));
        }
        return out;
    }
    static bool shown(Diagram3_Win& win) {
        return win.unconnected_commands().dialog() != nullptr &&
               win.unconnected_commands().dialog()->IsWindowVisible();
    }
    // Picks the line of name in the list and presses a button of the list.
    void press(Diagram3_Win& win, const std::string& name, int button) {
        const Lines now = lines(win);
        int index = -1;
        for (std::size_t i = 0; i < now.size(); ++i) {
            if (now[i] == name) {
                index = static_cast<int>(i);
            }
        }
        ASSERT_GE(index, 0) << name;
        win.unconnected_commands().dialog()->list_box(U::kListId)->user_select(index);
        win.unconnected_commands().dialog()->EvCommand(static_cast<unsigned>(button), BN_CLICKED);
        win_app::deliver_posted();
        paint(win);
    }
};

TEST_F(Unconnected_Test, shown_with_the_option_and_only_beside_the_active_window) {
    options().show_unconnected = false;
    Flow_Builder& one = flow("One");
    one.chain("A B");
    Flow_Builder& two = flow("Two");
    two.chain("C D");
    Scenario_Win& first = open(one.flow());
    win_app::deliver_posted();
    ASSERT_NE(first.unconnected_commands().dialog(), nullptr);
    EXPECT_FALSE(shown(first));

    first.EvCommand(diagram_cmd::unconnected, kCommandFromMenu);
    EXPECT_TRUE(options().show_unconnected);
    EXPECT_TRUE(shown(first));
    UI_Toolbar* bar = frame->button_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->button_down(diagram_cmd::unconnected_button));

    Scenario_Win& second = open(two.flow());
    win_app::deliver_posted();
    EXPECT_FALSE(shown(first));
    EXPECT_TRUE(shown(second));
    EXPECT_EQ(lines(second), Lines{"C"});

    // Close in the list posts the toggle: the option goes off and the list hides.
    second.unconnected_commands().dialog()->EvCommand(U::kCloseId, BN_CLICKED);
    EXPECT_TRUE(shown(second)) << "the toggle is posted";
    win_app::deliver_posted();
    EXPECT_FALSE(options().show_unconnected);
    EXPECT_FALSE(shown(second));
    EXPECT_FALSE(bar->button_down(diagram_cmd::unconnected_button));
    second.EvCommand(diagram_cmd::unconnected_button, kCommandFromMenu);
    EXPECT_TRUE(shown(second));
}

TEST_F(Unconnected_Test, each_button_posts_its_element_and_the_window_acts_on_it) {
    options().show_unconnected = true;
    Flow_Builder& main = flow("Main");
    main.chain("Saw Cut");
    for (const char* name : {"press", "Drill", "Press"}) {
        main.use(name);
    }
    Scenario_Win& win = open(main.flow());
    win_app::deliver_posted();
    EXPECT_TRUE(shown(win));
    UI_Toolbar* bar = frame->button_bar();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->button_down(diagram_cmd::unconnected_button));
    // Equal names without case: the later one the layout hands over comes first.
    EXPECT_EQ(lines(win), (Lines{"Drill", "press", "Press", "Saw"}));

    // Nothing selected: nothing is posted.
    win.unconnected_commands().dialog()->EvCommand(U::kSelectId, BN_CLICKED);
    EXPECT_FALSE(win_app::has_posted());

    press(win, "Drill", U::kSelectId);
    EXPECT_EQ(win.selection().count(), 1);
    EXPECT_EQ(win.selection().single_id(), main.at("Drill").id());

    // Find brings the element into a small view.
    win.client().set_client_size(60, 40);
    paint(win);
    press(win, "Press", U::kFindId);
    const UI3_Drawable* found = win.display()->drawable_by_id(main.at("Press").id());
    ASSERT_NE(found, nullptr);
    const gdi::Rect& view = win.display()->view();
    EXPECT_LT(found->frame().left, view.right);
    EXPECT_GT(found->frame().right, view.left);
    EXPECT_LT(found->frame().top, view.bottom);
    EXPECT_GT(found->frame().bottom, view.top);
    win.client().set_client_size(client_width, client_height);

    // Link: from the element selected in the diagram to the listed one, which then leaves
    // the list at the next layout.
    win.select_only(main.at("Press").id());
    press(win, "Drill", U::kLinkId);
    EXPECT_TRUE(main.at("Drill").first_incoming_link());
    Lines after_link = lines(win);
    std::sort(after_link.begin(), after_link.end());
    EXPECT_EQ(after_link, (Lines{"Press", "Saw", "press"}));

    // Delete asks first.
    driver.expect_message(
        "Delete item?\r\rOccurrence of Process " + format_element_label(main.at("press")), IDYES);
    press(win, "press", U::kDeleteId);
    EXPECT_EQ(lines(win), (Lines{"Press", "Saw"}));
    EXPECT_EQ(main.flow().uob_uses()->count(), 4);
}

TEST_F(Unconnected_Test, a_key_pressed_in_the_list_reaches_the_window) {
    options().show_unconnected = true;
    Flow_Builder& main = flow("Main");
    main.chain("A B C D E F G");
    Scenario_Win& win = open(main.flow());
    win_app::deliver_posted();
    win.client().set_client_size(60, 40);
    paint(win);
    const gdi::Rect before = win.display()->view();
    QWidget* list = win.unconnected_commands().dialog()->list_box(U::kListId)->widget();
    QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &right);
    win_app::deliver_posted();
    paint(win);
    EXPECT_GT(win.display()->view().left, before.left);

    // A key the window does not use goes on to the frame's accelerators: Del deletes the
    // element selected in the diagram, after asking.
    win.select_only(main.at("G").id());
    driver.expect_message(
        "Delete item?\r\rOccurrence of Process " + format_element_label(main.at("G")), IDNO);
    QKeyEvent del(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &del);
    win_app::deliver_posted();
}

} // namespace
