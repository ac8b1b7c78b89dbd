/*
 * Checks that the dialog lists the process-flow elements nothing leads into, and that its buttons
 * and keys reach the parent window as posted messages. The fixture builds a small in-memory flow
 * and creates the dialog over a recording parent; set_all then hands the elements over. User
 * actions fill parent.posted only once win_app::deliver_posted() has run, so a check made earlier
 * sees it empty.
 */
#include "dialogs/UI3_Unattached_Dialog.h"

#include "platform/ui/TControl.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Input_Defs.h"
#include "tests/dialogs/Dialog_Test_Support.h"
#include "tests/idef3/Idef3_Fixture.h"
#include "tests/idef3/Router_Fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

using U = UI3_Unattached_Dialog;
using Lines = std::vector<std::string>;
using Posted = std::tuple<unsigned, WPARAM, LPARAM>;

// Stands for the diagram window: records what the dialog posts to it.
class Recording_Parent : public TWindow {
public:
    Recording_Parent() : TWindow(nullptr) {
        // Only these six messages are recorded, so an empty posted says nothing about others the
        // window may get.
        for (unsigned msg :
             {U::kSelectMsg, U::kFindMsg, U::kDeleteMsg, U::kToggleMsg, U::kLinkMsg, WM_KEYDOWN}) {
            on_message(msg, [this, msg](WPARAM w, LPARAM l) -> LRESULT {
                posted.emplace_back(msg, w, l);
                return 0;
            });
        }
    }
    std::vector<Posted> posted;
};

class Unattached_Test : public Scripted_Dialog_Test {
protected:
    void SetUp() override {
        ASSERT_NE(project, nullptr);
        // Saw leads into Cut; Press and PRESS name two processes that differ only in case.
        main.chain("Saw Cut");
        // These three get no links, so they are unattached from the start.
        for (const char* name : {"Press", "Drill", "PRESS"}) {
            main.use(name);
        }
        dialog = std::make_unique<U>(&parent);
        ASSERT_TRUE(dialog->Create());
    }
    void TearDown() override {
        // The dialog goes while its parent and the elements in project still exist, and before the
        // base fixture is torn down.
        dialog.reset();
        Scripted_Dialog_Test::TearDown();
    }
    // The elements in the order the window hands them over.
    void set_all() {
        Qx_List given(false);
        for (const char* name : {"Saw", "Cut", "Press", "Drill", "PRESS"}) {
            given.append(&main.at(name));
        }
        // The local list ends with this call, yet tests read dialog->elements() afterwards, so the
        // dialog must not depend on the list itself staying alive.
        dialog->set_elements(given);
    }
    std::uint32_t id_of(const char* name) { return main.at(name).id(); }

    // Members are initialised in declaration order: store has to precede project, whose
    // initialiser is passed it, and project has to precede main, which dereferences it.
    Memory_Store* store = nullptr;
    std::unique_ptr<Qx3_Project> project = make_idef3_memory_project(store);
    Flow_Builder main{*project, "Main"};
    Recording_Parent parent;
    std::unique_ptr<U> dialog;
};

TEST_F(Unattached_Test, lists_elements_without_incoming_links_by_name_without_case) {
    set_all();
    // An element with only outgoing links (Saw) is listed, one with an incoming link (Cut) is
    // not; of two equal names the one given later comes first.
    EXPECT_EQ(list_lines(*dialog, U::kListId), (Lines{"Drill", "PRESS", "Press", "Saw"}));
    // The element list must run in the same order as the list box lines, since a selected row
    // stands for an element: row 1 is PRESS in both.
    EXPECT_EQ(dialog->elements().item_at(1)->id(), id_of("PRESS"));
    // The list is renewed, not added to.
    main.link("Drill", "Saw");
    // Drill now leads into Saw, so Saw drops out while Drill stays; appending would have given
    // seven lines, not three.
    set_all();
    EXPECT_EQ(list_lines(*dialog, U::kListId), (Lines{"Drill", "PRESS", "Press"}));
    dialog->release_elements();
    EXPECT_TRUE(list_lines(*dialog, U::kListId).empty());
}

TEST_F(Unattached_Test, buttons_post_the_selected_id_and_nothing_without_a_selection) {
    set_all();
    const std::vector<std::pair<int, unsigned>> buttons = {
        {U::kSelectId, U::kSelectMsg},
        {U::kFindId, U::kFindMsg},
        {U::kLinkId, U::kLinkMsg},
        {U::kDeleteId, U::kDeleteMsg},
    };
    for (const auto& [button, msg] : buttons) {
        dialog->EvCommand(static_cast<unsigned>(button), BN_CLICKED);
    }
    // Delivering first makes the empty check meaningful, as a wrongly posted message would
    // otherwise still be queued.
    win_app::deliver_posted();
    EXPECT_TRUE(parent.posted.empty());

    // Row 3 counts from zero in the sorted list Drill, PRESS, Press, Saw, hence Saw's id below.
    dialog->list_box(U::kListId)->user_select(3);
    for (const auto& [button, msg] : buttons) {
        dialog->EvCommand(static_cast<unsigned>(button), BN_CLICKED);
    }
    dialog->EvCommand(U::kCloseId, BN_CLICKED);
    EXPECT_TRUE(parent.posted.empty()) << "posted, not sent";
    win_app::deliver_posted();
    const auto saw = static_cast<LPARAM>(id_of("Saw"));
    // Messages arrive in the order of the clicks, with the id in the LPARAM; the close button
    // posts the toggle message with no id.
    EXPECT_EQ(parent.posted, (std::vector<Posted>{{U::kSelectMsg, 0, saw},
                                                  {U::kFindMsg, 0, saw},
                                                  {U::kLinkMsg, 0, saw},
                                                  {U::kDeleteMsg, 0, saw},
                                                  {U::kToggleMsg, 0, 0}}));
    QWidget* widget = dialog->widget();
    widget->adjustSize();
    // The relative name puts the picture in the working directory, and the test fails if that
    // cannot be written.
    EXPECT_TRUE(widget->grab().save("UI3_Unattached_Dialog.png"));
}

TEST_F(Unattached_Test, keys_pressed_in_the_list_reach_the_parent_and_escape_hides_it) {
    set_all();
    // Shown first, so that the last check proves Escape hid it.
    dialog->ShowWindow(SW_SHOW);
    QWidget* list = dialog->list_box(U::kListId)->widget();
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::ControlModifier);
    // The key goes to the list's own widget, not the dialog, so it counts only if the dialog
    // passes it on.
    QCoreApplication::sendEvent(list, &down);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(list, &escape);
    win_app::deliver_posted();
    // The low word is the repeat count 1 and the high word holds the modifier flags; Escape
    // without modifiers is therefore plain 1.
    const auto ctrl = static_cast<LPARAM>(1 | (MK_CONTROL << 16));
    EXPECT_EQ(parent.posted,
              (std::vector<Posted>{{WM_KEYDOWN, VK_DOWN, ctrl}, {WM_KEYDOWN, VK_ESCAPE, 1}}));
    EXPECT_FALSE(dialog->IsWindowVisible());
}

} // namespace
