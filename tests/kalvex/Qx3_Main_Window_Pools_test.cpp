/*
 * Exercises the pool dialogs, the spelling command and the merging of pool items through the real
 * frame, with the dialogs played by scripts. Two counters observe the active window from different
 * sides: Counting_Child counts the refreshes the frame asks for, while Paint_Counter counts the
 * paint events Qt delivers to its widget. The pool commands are driven from one table of rows,
 * which several tests walk. A dictionary that accepts every word is installed for the length of
 * each test, so a spelling check finds nothing to ask about.
 */
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_Ref.h"
#include "tests/kalvex/Frame_Fixture.h"

#include "dialogs/UI3_Spell_Check.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_List.h"
#include "options/UI3_User_Options.h"
#include "platform/process/Win_Process.h"
#include "platform/spell/Ssce.h"
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Win_App.h"
#include "shell/UI_Child_Window.h"
#include "shell/UI_Pool_Dialog.h"
#include "tests/support/Scratch_Dir.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr unsigned spelling_cmd = 425;

// A scenario window that counts the refreshes it is asked for and the times it is painted.
class Counting_Child : public UI_Child_Window {
public:
    explicit Counting_Child(Qx_Main_Window& frame) : UI_Child_Window(frame, false, 0) {}
    int refreshes = 0;

protected:
    void set_class_icon() override {}
    void refresh_view() override { ++refreshes; }
    void init_view() override { set_identity(window_kind::scenario, 7); }
};

// Installed as an event filter on another object's widget, it counts paint events without changing
// them. The base filter returns false, so the event still reaches the widget.
class Paint_Counter : public QObject {
public:
    int paints = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            ++paints;
        }
        return QObject::eventFilter(watched, event);
    }
};

// Knows every word; the whole-project check therefore opens no description dialog.
class Knowing_Dictionary final : public Spell_Dictionary {
public:
    bool load() override { return true; }
    bool knows(std::string_view) override { return true; }
    std::vector<std::string> suggest(std::string_view) override { return {}; }
};

class Pool_Frame_Test : public Frame_Test {
protected:
    // The dictionary is global, so TearDown has to take it out again or it would stay for later
    // tests. The base TearDown runs first, so whatever it closes still finds a dictionary in
    // place.
    void before_create() override { set_spell_dictionary(std::make_unique<Knowing_Dictionary>()); }
    void TearDown() override {
        Frame_Test::TearDown();
        set_spell_dictionary(nullptr);
    }
    void open_project() {
        ASSERT_EQ(frame->open_project_file(dir.file("model.tlm")), Qx_Status::no_error);
    }
    // The frame owns the window and the pointer returned is for reading its counter. Messages
    // posted during creation are handled here, so they cannot count towards a later check.
    Counting_Child* add_child() {
        auto* child = static_cast<Counting_Child*>(
            frame->add_child(std::make_unique<Counting_Child>(*frame)));
        win_app::deliver_posted();
        return child;
    }
    bool enabled(unsigned id) {
        TCommandEnabler enabler(id);
        frame->CommandEnable(enabler);
        return enabler.enabled();
    }
    void run(unsigned id) { frame->dispatch_command(id, kCommandFromMenu); }
};

struct Pool_Row {
    unsigned command;
    int template_id;
    const char* caption;
    const char* help_page;
};

// Two pools share template 432 and two share 283, so the template id cannot tell whether the right
// pool was opened; the caption can.
constexpr Pool_Row kPoolRows[] = {
    {415, 432, "Process Pool", "1220.html"},
    {416, 432, "Object Pool", "1221.html"},
    {417, 283, "Object State Pool", "1223.html"},
    {418, 283, "Fact Pool", "1222.html"},
};

TEST_F(Pool_Frame_Test, pool_commands_need_a_project) {
    for (const Pool_Row& row : kPoolRows) {
        EXPECT_FALSE(enabled(row.command)) << row.command;
        // Run although it is disabled: the dispatch itself also has to refuse without a project.
        run(row.command);
    }
    EXPECT_TRUE(driver.dialogs_run().empty());
}

// Each pool dialog opens on its pool; afterwards the active window shows the pool's changes.
TEST_F(Pool_Frame_Test, pool_commands_open_their_dialog_and_refresh_the_active_window) {
    open_project();
    Counting_Child* child = add_child();
    ASSERT_NE(child, nullptr);
    for (const Pool_Row& row : kPoolRows) {
        EXPECT_TRUE(enabled(row.command)) << row.command;
        // Empty again for each row, so a dialog that did not open fails the caption check instead
        // of passing on the caption of the row before.
        std::string caption;
        driver.script(row.template_id, [&caption](Dialog_Player& d) {
            caption = d.dialog().GetCaption();
            d.click(UI_Pool_Dialog::kDoneId);
        });
        const int refreshes = child->refreshes;
        run(row.command);
        EXPECT_EQ(caption, row.caption);
        // The window is refreshed once when the dialog closes, even though Done was the one button
        // clicked and the pool did not change.
        EXPECT_EQ(child->refreshes, refreshes + 1) << row.command;
    }
}

TEST_F(Pool_Frame_Test, commands_in_context_help_mode_show_only_their_topic) {
    // Three commands with pages of their own, joined below by the four pool rows, which makes
    // seven in all.
    std::vector<std::pair<unsigned, std::string>> rows = {
        {spelling_cmd, "367.html"},
        {Qx3_Main_Window::launch_program, "213.html"},
        {270, "214.html"}};
    for (const Pool_Row& row : kPoolRows) {
        rows.emplace_back(row.command, row.help_page);
    }
    open_project();
    for (const auto& [command, page] : rows) {
        opened.clear();
        frame->set_context_help_mode(true);
        run(command);
        ASSERT_EQ(opened.size(), 1U) << command;
        EXPECT_NE(opened[0].find(page), std::string::npos) << opened[0];
    }
    EXPECT_TRUE(driver.dialogs_run().empty());
}

// "Spell Check Options" opens with or without a project; the active window is repainted
// however the dialog ends, as a whole-project check may have changed what it shows.
TEST_F(Pool_Frame_Test, spelling_repaints_the_active_window_whatever_the_answer) {
    EXPECT_TRUE(enabled(spelling_cmd));
    driver.script(UI3_Spellchk_Opts_Dialog::kResourceId, [](Dialog_Player& d) {
        d.click(UI3_Spellchk_Opts_Dialog::kCheckAllId); // no project: nothing to check
    });
    run(spelling_cmd);
    EXPECT_EQ(driver.dialogs_run(), (std::vector<int>{UI3_Spellchk_Opts_Dialog::kResourceId}));

    open_project();
    Counting_Child* child = add_child();
    ASSERT_NE(child, nullptr);
    ASSERT_NE(child->widget(), nullptr);
    constexpr int paintable = 80;
    // A widget without area gets no paint events, so the window needs a minimum size as well as
    // being shown.
    child->widget()->setMinimumSize(paintable, paintable);
    frame->widget()->show();
    // Lets the first paints from showing the window pass before counting starts.
    QApplication::processEvents();
    ASSERT_TRUE(child->widget()->isVisible());
    Paint_Counter counter;
    // The counter is a local object; Qt drops an event filter when its object is destroyed, so it
    // need not be removed by hand.
    child->widget()->installEventFilter(&counter);
    // Three ways to end the dialog: cancel, a check of the whole project, and OK. The repaint is
    // due after all of them.
    for (const int end : {IDCANCEL, UI3_Spellchk_Opts_Dialog::kCheckAllId, IDOK}) {
        counter.paints = 0;
        driver.script(UI3_Spellchk_Opts_Dialog::kResourceId,
                      [end](Dialog_Player& d) { d.click(end); });
        run(spelling_cmd);
        // Repaints can wait in the event queue, so it is run before the count is read. Qt may
        // merge or repeat paints, which is why the check asks for more than zero and not for an
        // exact number.
        QApplication::processEvents();
        EXPECT_GT(counter.paints, 0) << end;
    }
    EXPECT_FALSE(options->spell_check_running);
}

} // namespace

namespace {

// The frame puts "Merge Pool Items" behind Merge in the process and object pools: the chosen
// item stays, the others are folded into it.
TEST_F(Pool_Frame_Test, merge_in_the_process_pool_keeps_the_item_chosen_in_the_merge_dialog) {
    open_project();
    Qx3_Project* project = frame->idef3_project();
    for (const char* name : {"Cut", "Saw", "Drill"}) {
        // Just the returned handle is dropped here; the project's pool keeps the item, as the
        // lists below show.
        project->create_uob(name).reset();
    }
    driver.script(432, [](Dialog_Player& d) {
        // The dialog lists the names alphabetically as Cut, Drill, Saw, so rows 0 and 2 are Cut
        // and Saw. The third argument adds the second row to the selection instead of replacing
        // the first.
        d.select(UI_Pool_Dialog::kListId, 0);
        d.select(UI_Pool_Dialog::kListId, 2, true);
        EXPECT_TRUE(d.dialog().button(223)->IsWindowEnabled());
        // This click opens the merge dialog, and its script, queued further down, plays to the end
        // before the click returns. The list has then gone from three entries to two.
        d.click(223);
        EXPECT_EQ(d.dialog().list_box(UI_Pool_Dialog::kListId)->GetCount(), 2);
        d.click(UI_Pool_Dialog::kDoneId);
    });
    std::vector<std::string> offered;
    // Queued before the command runs, because dialog 433 opens while the script of 432 is still
    // playing. It records the items offered, then picks the second, Saw, as the one to stay.
    driver.script(433, [&offered](Dialog_Player& d) {
        const TListBox* list = d.dialog().list_box(111);
        for (int i = 0; i < list->GetCount(); ++i) {
            offered.push_back(list->GetString(i));
        }
        d.select(111, 1);
        d.click(121);
        d.click(IDOK);
    });
    run(415);
    EXPECT_EQ(offered, (std::vector<std::string>{"Cut", "Saw"}));
    auto processes = project->uob_pool().make_item_list(false, nullptr);
    ASSERT_EQ(processes->count(), 2);
    // Cut has been folded into Saw. This list keeps the order of creation, Saw before Drill,
    // unlike the sorted one in the dialog.
    EXPECT_EQ(processes->item_at(0)->name(), "Saw");
    EXPECT_EQ(processes->item_at(1)->name(), "Drill");
}

} // namespace
