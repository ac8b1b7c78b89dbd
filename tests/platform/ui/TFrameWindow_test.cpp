/*
 * Exercises an MDI frame with its children, menus, accelerators, tool and status bars and timers,
 * and the clipboard beside it. A command goes to the active child first and falls back to the
 * frame's own handler; both write to one log, whose order the tests compare. Tool bar presses and
 * the destruction of closed children wait in a posted queue, so their effects show only after
 * win_app::deliver_posted. The clock, the idle window and the clipboard mirror outlast a single
 * test and are put back by the test that sets them.
 */
#include "platform/ui/TFrameWindow.h"
#include "platform/ui/TGadgetWindow.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Clipboard.h"
#include "resources/Res_Menu.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>

#include <array>
#include <string>
#include <vector>

namespace {

// The first number is the nesting depth: "Deep" at 2 lies under "More" at 1, which lies under
// "Edit" at 0. The second is the command id, 0 where the row has no command, and the optional last
// text is the hint for the status bar.
constexpr std::array kItems = std::to_array<Res_Menu_Item>({
    {0, 0, "&File"},
    {1, 101, "&New", "Make a new project"},
    {1, 0, nullptr},
    {1, 102, "E&xit"},
    {0, 0, "&Edit"},
    {1, 201, "&Copy"},
    {1, 0, "&More"},
    {2, 301, "&Deep"},
});
const Res_Menu kMenu{1, kItems};
constexpr std::array kKeys = std::to_array<Res_Accel>({{'C', res_accel::control, 201}});
const Res_Accel_Table kAccels{1, kKeys};

// Writes what reaches it to the shared log under its own name, so the order between several
// children can be read. The two notify codes keep menu and accelerator apart, although both carry
// command 201.
struct Log_Child : public TMDIChild {
    Log_Child(TMDIFrame& frame, std::vector<std::string>& log, const char* name)
        : TMDIChild(frame, name), log_(log), name_(name) {
        on_notify(201, kCommandFromMenu, [this] { log_.push_back(name_ + " copy menu"); });
        on_notify(201, kCommandFromAccelerator, [this] { log_.push_back(name_ + " copy key"); });
        on_enable(301, [](TCommandEnabler& e) { e.Enable(false); });
    }
    bool CanClose() override { return may_close; }
    void EvMDIActivate(bool active) override { log_.push_back(name_ + (active ? " on" : " off")); }
    // The false comes back to the test as the answer of win_app::run_idle.
    bool IdleAction(long count) override {
        log_.push_back(name_ + " idle " + std::to_string(count));
        return false;
    }
    void EvTimer(unsigned id) override { log_.push_back(name_ + " timer " + std::to_string(id)); }

    std::vector<std::string>& log_;
    std::string name_;
    bool may_close = true;
};

class Frame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(frame.Create());
        ASSERT_TRUE(frame.assign_menu(kMenu));
        frame.assign_accelerators(kAccels);
        frame.on_command(102, [this] { log.push_back("frame exit"); });
        // Stands in reserve behind the child's handlers: a copy command that went past the active
        // child would show up as "frame copy".
        frame.on_command(201, [this] { log.push_back("frame copy"); });
        frame.on_enable(102, [](TCommandEnabler& e) { e.SetCheck(true); });
    }
    // Closed children are destroyed through the queue, so delivering it here keeps the messages of
    // one test from running in the next.
    void TearDown() override { win_app::deliver_posted(); }

    TMDIFrame frame{"Frame"};
    std::vector<std::string> log;
};

TEST_F(Frame, commands_reach_the_active_child_first_with_their_source) {
    auto* a =
        static_cast<Log_Child*>(frame.add_child(std::make_unique<Log_Child>(frame, log, "a")));
    ASSERT_NE(a, nullptr);
    frame.menu_action(201)->trigger();
    // Relies on the accelerator being the first action of the frame's widget; the check of the
    // shortcut at the end confirms it.
    frame.widget()->actions().front()->trigger(); // the Ctrl+C accelerator
    // The child has no handler for 102, so this one falls through to the frame.
    frame.menu_action(102)->trigger();
    EXPECT_EQ(log, (std::vector<std::string>{"a on", "a copy menu", "a copy key", "frame exit"}));
    EXPECT_EQ(frame.widget()->actions().front()->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C));
}

TEST_F(Frame, enablers_set_menu_and_bar_states) {
    frame.add_child(std::make_unique<Log_Child>(frame, log, "a"));
    auto* bar = frame.add_gadget_bar(std::make_unique<TGadgetWindow>(frame));
    bar->add_button(301, QIcon(), "Deep");
    bar->add_separator();
    bar->add_button(101, QIcon(), "New");
    // A separator has no command and leaves no entry in this list.
    EXPECT_EQ(bar->commands(), (std::vector<unsigned>{301, 101}));
    // Runs the enablers: the child turns 301 off and the frame checks 102, while 101 has no
    // enabler here and stays enabled. Menu items and bar buttons take the same state.
    frame.update_commands();
    EXPECT_FALSE(frame.menu_action(301)->isEnabled());
    EXPECT_TRUE(frame.menu_action(101)->isEnabled());
    EXPECT_TRUE(frame.menu_action(102)->isChecked());
    EXPECT_FALSE(bar->is_enabled(301));
    EXPECT_TRUE(bar->is_enabled(101));
}

TEST_F(Frame, toolbar_command_is_posted_as_a_menu_command) {
    frame.add_child(std::make_unique<Log_Child>(frame, log, "a"));
    auto* bar = frame.add_gadget_bar(std::make_unique<TGadgetWindow>(frame));
    bar->add_button(201, QIcon(), "Copy");
    log.clear();
    // The command is only queued by the press, so the log stays empty until delivery. It then
    // arrives with the menu's notify code and not one of its own.
    bar->press(201);
    EXPECT_TRUE(log.empty());
    win_app::deliver_posted();
    EXPECT_EQ(log, (std::vector<std::string>{"a copy menu"}));
}

TEST_F(Frame, activation_close_and_destruction_of_children) {
    auto* a =
        static_cast<Log_Child*>(frame.add_child(std::make_unique<Log_Child>(frame, log, "a")));
    auto* b =
        static_cast<Log_Child*>(frame.add_child(std::make_unique<Log_Child>(frame, log, "b")));
    EXPECT_EQ(frame.GetActiveChild(), b);
    b->may_close = false;
    b->CloseWindow();
    win_app::deliver_posted();
    EXPECT_EQ(frame.children().size(), 2U);
    // One child that refuses is enough for the answer to be false.
    EXPECT_FALSE(frame.CloseChildren());
    b->may_close = true;
    // Taken while b is alive, because the pointer must not be used once delivery has destroyed the
    // child. The serial can still be looked up then, and finds nothing.
    const std::uint64_t b_serial = b->serial();
    b->CloseWindow();
    // Closed, it no longer counts while its destruction waits in the queue.
    EXPECT_NE(window_of_serial(b_serial), nullptr);
    EXPECT_EQ(frame.children(), (std::vector<TMDIChild*>{a}));
    win_app::deliver_posted();
    EXPECT_EQ(window_of_serial(b_serial), nullptr);
    EXPECT_EQ(frame.children(), (std::vector<TMDIChild*>{a}));
    EXPECT_TRUE(frame.CloseChildren());
    win_app::deliver_posted();
    EXPECT_TRUE(frame.children().empty());
    EXPECT_EQ(frame.GetActiveChild(), nullptr);
    EXPECT_EQ(log.front(), "a on");
}

// A child that closes, by its close box or by Ctrl+F4, hands the activation back to the one
// that was active before it, as the platform's MDI does: not to the first one opened.
TEST_F(Frame, the_child_active_before_a_closed_one_comes_up) {
    auto* first = frame.add_child(std::make_unique<Log_Child>(frame, log, "first"));
    auto* second = frame.add_child(std::make_unique<Log_Child>(frame, log, "second"));
    auto* third = frame.add_child(std::make_unique<Log_Child>(frame, log, "third"));
    ASSERT_EQ(frame.GetActiveChild(), third);
    third->CloseWindow();
    win_app::deliver_posted();
    EXPECT_EQ(frame.GetActiveChild(), second);

    auto* fourth = frame.add_child(std::make_unique<Log_Child>(frame, log, "fourth"));
    // Activating first and then fourth makes first the one before fourth. A rule that went by the
    // order of opening would bring up second instead.
    frame.GetClientWindow()->setActiveSubWindow(first->sub_window());
    frame.GetClientWindow()->setActiveSubWindow(fourth->sub_window());
    fourth->CloseWindow();
    win_app::deliver_posted();
    EXPECT_EQ(frame.GetActiveChild(), first);
    EXPECT_TRUE(frame.CloseChildren());
}

// A window opened beside restored ones (after Cascade, say) takes the next step of a cascade
// in a size that leaves room for the steps: never the toolkit's small default in the corner.
TEST_F(Frame, a_child_opened_after_cascade_gets_a_usable_size) {
    QWidget* window = frame.widget();
    window->resize(900, 700);
    window->show();
    // The client area has to take its new size before the children are placed in it.
    QApplication::processEvents();
    frame.add_child(std::make_unique<Log_Child>(frame, log, "a"));
    frame.add_child(std::make_unique<Log_Child>(frame, log, "b"));
    frame.CascadeChildren();
    auto* c = frame.add_child(std::make_unique<Log_Child>(frame, log, "c"));
    const QRect client = frame.GetClientWindow()->viewport()->rect();
    const QRect placed = c->sub_window()->geometry();
    EXPECT_FALSE(c->IsZoomed());
    // The multiplication comes first because 2 / 3 alone is 0 in integers; a client 800 wide asks
    // for at least 533.
    EXPECT_GE(placed.width(), client.width() * 2 / 3) << placed.width() << " of " << client.width();
    EXPECT_GE(placed.height(), client.height() * 2 / 3)
        << placed.height() << " of " << client.height();
    EXPECT_TRUE(client.contains(placed)) << "inside the client area";
    EXPECT_GT(placed.top(), 0) << "a step in from the corner, as the third child";
    EXPECT_TRUE(frame.CloseChildren());
    window->hide();
}

// The children share the maximised state: whichever comes up after a maximised one closes
// (by its close box or by Ctrl+F4) is maximised too; a restored one leaves the next as it is.
TEST_F(Frame, the_child_after_a_maximised_one_closes_is_maximised) {
    struct Case {
        const char* what;
        bool maximised;
        bool by_key;
    };
    const Case cases[] = {
        {"maximised, close box", true, false},
        {"maximised, Ctrl+F4", true, true},
        {"restored, Ctrl+F4", false, true},
    };
    for (const Case& c : cases) {
        auto* list = frame.add_child(std::make_unique<Log_Child>(frame, log, "list"));
        list->sub_window()->showMaximized();
        auto* matrix = frame.add_child(std::make_unique<Log_Child>(frame, log, "matrix"));
        ASSERT_EQ(frame.GetActiveChild(), matrix) << c.what;
        if (c.maximised) {
            matrix->sub_window()->showMaximized();
        } else {
            list->sub_window()->showNormal();
            matrix->sub_window()->showNormal();
            // Restoring the children may move the activation, so matrix is made active again
            // before it is closed.
            frame.GetClientWindow()->setActiveSubWindow(matrix->sub_window());
        }
        ASSERT_EQ(frame.GetActiveChild(), matrix) << c.what;
        if (c.by_key) {
            QAction* close_key = nullptr;
            // The action is found by its shortcut and triggered directly, so the test does not
            // depend on keyboard focus.
            for (QAction* action : frame.GetClientWindow()->actions()) {
                if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4)) {
                    close_key = action;
                }
            }
            ASSERT_NE(close_key, nullptr) << c.what;
            close_key->trigger();
        } else {
            matrix->CloseWindow();
        }
        win_app::deliver_posted();
        EXPECT_EQ(frame.children(), (std::vector<TMDIChild*>{list})) << c.what;
        EXPECT_EQ(frame.GetActiveChild(), list) << c.what;
        EXPECT_EQ(list->IsZoomed(), c.maximised) << c.what;
        // The cases share one frame, and each has to start without children.
        EXPECT_TRUE(frame.CloseChildren());
        win_app::deliver_posted();
    }
}

// A maximised child shows its window buttons (minimise, restore, close) at the end of the
// frame's menu bar, and keeps them when the frame puts up other menus for it, as the frame
// does whenever a child of another kind comes up.
TEST_F(Frame, a_maximised_child_keeps_its_buttons_when_the_menus_change) {
    QWidget* window = frame.widget();
    window->show();
    auto* list = frame.add_child(std::make_unique<Log_Child>(frame, log, "list"));
    list->sub_window()->showMaximized();
    // Answers null both for a missing corner widget and for a hidden one. The bar is looked up at
    // each call, as a pointer kept from before might be out of date once new menus are assigned.
    const auto buttons = [window]() -> QWidget* {
        QMenuBar* bar = qobject_cast<QMainWindow*>(window)->menuBar();
        QWidget* corner = bar == nullptr ? nullptr : bar->cornerWidget(Qt::TopRightCorner);
        return corner != nullptr && corner->isVisibleTo(window) ? corner : nullptr;
    };
    ASSERT_NE(buttons(), nullptr) << "the toolkit shows no buttons in the menu bar";
    // Assigning the same menu again is enough to make the frame put up its menus anew.
    ASSERT_TRUE(frame.assign_menu(kMenu));
    EXPECT_TRUE(list->IsZoomed());
    EXPECT_NE(buttons(), nullptr) << "after new menus";
    list->sub_window()->showNormal();
    EXPECT_EQ(buttons(), nullptr) << "a restored child has its buttons on its own title bar";
    EXPECT_TRUE(frame.CloseChildren());
}

// Ctrl+F4 asks the active child as its close box does: one that refuses stays open.
TEST_F(Frame, ctrl_f4_closes_only_a_child_that_agrees) {
    auto* a =
        static_cast<Log_Child*>(frame.add_child(std::make_unique<Log_Child>(frame, log, "a")));
    a->may_close = false;
    int keys = 0;
    for (QAction* action : frame.GetClientWindow()->actions()) {
        if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_F4)) {
            ++keys;
            action->trigger();
        }
    }
    // More than one would be a fault in use: Qt treats a shortcut shared by two enabled actions as
    // ambiguous and triggers neither.
    EXPECT_EQ(keys, 1);
    win_app::deliver_posted();
    EXPECT_EQ(frame.children(), (std::vector<TMDIChild*>{a}));
    a->may_close = true;
}

TEST_F(Frame, timers_follow_the_injected_clock_and_idle_reaches_the_child) {
    Manual_Clock clock;
    // The clock is a local object, so its pointer has to be taken back before the test returns.
    // The checks in between are EXPECTs, which do not leave the test early and skip that step.
    win_app::set_clock(&clock);
    auto* a = frame.add_child(std::make_unique<Log_Child>(frame, log, "a"));
    log.clear();
    a->SetTimer(5, 100);
    // An interval of 100 is not due at 99 and runs at 100. At 200 it would be due again, but
    // KillTimer comes before the run.
    clock.advance(99);
    EXPECT_EQ(win_app::run_due_timers(), 0);
    clock.advance(1);
    EXPECT_EQ(win_app::run_due_timers(), 1);
    clock.advance(100);
    a->KillTimer(5);
    EXPECT_EQ(win_app::run_due_timers(), 0);
    win_app::set_idle_window(&frame);
    // The idle window is the frame, yet the log entry comes from the child, since the frame passes
    // the call on.
    EXPECT_FALSE(win_app::run_idle(0));
    win_app::set_idle_window(nullptr);
    win_app::set_clock(nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"a timer 5", "a idle 0"}));
}

TEST_F(Frame, status_bar_panes_and_hints) {
    auto* bar = frame.set_status_bar(std::make_unique<TStatusBar>(frame));
    // The answer is the index of the new pane, which SetText, GetText and the width calls take.
    EXPECT_EQ(bar->add_text_gadget(5), 0);
    EXPECT_EQ(bar->add_text_gadget(9), 1);
    bar->SetText(0, "+ PLANT");
    EXPECT_EQ(bar->GetText(0), "+ PLANT");
    // Has the effect of pointing at the item, whose hint comes from its row in kItems. A null hint
    // text clears the line again.
    frame.menu_action(101)->hover();
    EXPECT_EQ(bar->hint_text(), "Make a new project");
    frame.SetHintText(nullptr);
    EXPECT_EQ(bar->hint_text(), "");
    bar->set_pane_width(1, 120);
    EXPECT_EQ(bar->pane_width(1), 120);
}

TEST(Win_Clipboard, text_is_mirrored_in_the_code_page) {
    win_clipboard::set_system_mirror(true);
    win_clipboard::empty();
    // The bytes E9 and 80 stand for U+00E9 and U+20AC in the code page, and the system clipboard
    // receives them as those characters.
    win_clipboard::set_data(CF_TEXT, "caf\xE9 \x80");
    // The length is given because the text would otherwise end at its zero byte; all three bytes
    // have to come back.
    win_clipboard::set_data(CF_DSPTEXT, std::string("a\0b", 3));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8("caf\u00E9 \u20AC"));
    std::string bytes;
    ASSERT_TRUE(win_clipboard::get_data(CF_DSPTEXT, bytes));
    EXPECT_EQ(bytes, std::string("a\0b", 3));
    // Drops the CF_DSPTEXT data but leaves the text on the system clipboard. With the mirror on,
    // CF_TEXT is therefore still answered, converted back to the code page.
    win_clipboard::empty();
    EXPECT_FALSE(win_clipboard::is_format_available(CF_DSPTEXT));
    ASSERT_TRUE(win_clipboard::get_data(CF_TEXT, bytes));
    EXPECT_EQ(bytes, "caf\xE9 \x80");
    win_clipboard::set_system_mirror(false);
    QGuiApplication::clipboard()->clear();
}

} // namespace
