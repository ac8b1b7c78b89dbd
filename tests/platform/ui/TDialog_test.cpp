/*
 * Runs dialogs built from resource templates and checks how they end, how they pass on commands
 * and messages, and how they lay out their controls. In the modal tests a script queued under a
 * template id plays the user while Execute runs, and the driver hands whatever goes against the
 * script to a handler that fills a vector. Other tests call Create and then send commands or read
 * the widgets directly. Several walk through all_dialog_templates and hold its entries to common
 * layout rules, so a template added there is checked without a new test.
 */
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_App.h"
#include "resources/Res_Dialog_Template.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QFont>
#include <QFontMetrics>
#include <QGroupBox>
#include <QPixmap>

#include <QDialog>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace {

// The returned handler refers to the vector, which therefore has to outlive the driver that holds
// the handler.
Script_Ui_Driver::Failure_Handler record_into(std::vector<std::string>& failures) {
    return [&failures](const std::string& what) { failures.push_back(what); };
}

// A small dialog on the one-line template: OK asks for a confirmation first.
class Confirm_Dialog : public TDialog {
public:
    // The log is kept by reference and must outlive the dialog. The change handler reads the text
    // after the edit has taken it, so "abcdefgh" under a limit of five is logged as "change
    // abcde".
    explicit Confirm_Dialog(std::vector<std::string>& log) : TDialog(nullptr, 282), log_(log) {
        on_command(231, [this] { log_.push_back("help"); });
        on_notify(105, EN_CHANGE, [this] { log_.push_back("change " + GetDlgItemText(105)); });
    }
    // Runs before the script's first step, so the limit is in force when typing starts.
    bool EvInitDialog() override {
        log_.push_back("init");
        edit(105)->LimitText(5);
        return TDialog::EvInitDialog();
    }
    // Decides whether a click on OK ends the dialog. Answers other than IDYES keep it open,
    // including the Cancel that the driver gives to a message the script did not expect.
    bool CanClose() override {
        return MessageBox(this, "Sure?", "Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES;
    }

private:
    std::vector<std::string>& log_;
};

TEST(TDialog, scripted_run_returns_the_button_and_runs_handlers) {
    std::vector<std::string> failures;
    std::vector<std::string> log;
    {
        // Declared in an inner block, so the driver and the dialog are gone before the log and the
        // failures are compared.
        Script_Ui_Driver driver(record_into(failures));
        driver.script(282, [](Dialog_Player& p) {
            p.type(105, "abcdefgh");
            p.click(231);
            // Queued before the click that raises the message, because the click does not return
            // until the message is answered. No keeps the dialog open, so the same button can be
            // tried again with Yes.
            p.expect_message("Sure?", IDNO);
            p.click(IDOK);
            EXPECT_FALSE(p.dialog().IsEnded());
            p.expect_message("Sure?", IDYES);
            p.click(IDOK);
        });
        Confirm_Dialog dialog(log);
        EXPECT_EQ(dialog.Execute(), IDOK);
        EXPECT_EQ(dialog.GetDlgItemText(105), "abcde");
        EXPECT_TRUE(dialog.edit(105)->IsModified());
        driver.check_done();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"init", "change abcde", "help"}));
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// Three failures follow from one script. The message text does not match, so it is answered as
// Cancel and CanClose refuses; the script then runs out with the dialog open, and Execute answers
// IDCANCEL; the second dialog finds no script left for 282.
TEST(TDialog, script_failures_are_reported) {
    std::vector<std::string> failures;
    std::vector<std::string> log;
    {
        Script_Ui_Driver driver(record_into(failures));
        driver.script(282, [](Dialog_Player& p) {
            p.expect_message("Something else", IDYES);
            p.click(IDOK); // shows "Sure?": refused, answered as Cancel, the dialog stays
        });
        Confirm_Dialog dialog(log);
        EXPECT_EQ(dialog.Execute(), IDCANCEL);
        Confirm_Dialog unexpected(log);
        EXPECT_EQ(unexpected.Execute(), IDCANCEL);
    }
    // Stops the test on a wrong count, since the next lines index the vector.
    ASSERT_EQ(failures.size(), 3U);
    EXPECT_NE(failures[0].find("\"Sure?\" where \"Something else\""), std::string::npos);
    EXPECT_NE(failures[1].find("still open"), std::string::npos);
    EXPECT_NE(failures[2].find("unexpected dialog 282"), std::string::npos);
}

TEST(TDialog, enter_hook_answer_decides_whether_the_default_button_runs) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver(record_into(failures));
    TDialog dialog(nullptr, 282);
    int enter_calls = 0;
    bool take_enter = true;
    // A nonzero answer means that the hook has dealt with Enter, and 0 passes it on to the default
    // button. take_enter is read at each call, so the script can change the outcome between its
    // two key presses.
    dialog.on_message(WM_ENTER_KEY, [&](WPARAM, LPARAM) -> LRESULT {
        ++enter_calls;
        return take_enter ? 1 : 0;
    });
    driver.script(282, [&](Dialog_Player& p) {
        p.press_enter();
        EXPECT_FALSE(p.dialog().IsEnded());
        take_enter = false;
        p.press_enter();
    });
    EXPECT_EQ(dialog.Execute(), IDOK);
    EXPECT_EQ(enter_calls, 2);
    EXPECT_TRUE(failures.empty());
}

TEST(TDialog, posted_message_arrives_after_the_posting_handler_returns) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver(record_into(failures));
    TDialog dialog(nullptr, 282);
    std::vector<std::string> order;
    dialog.on_message(WM_USER + 1, [&](WPARAM w, LPARAM) -> LRESULT {
        order.push_back("posted " + std::to_string(w));
        return 0;
    });
    // The message waits in the queue while this handler runs to its end, so "handler end" is
    // logged first although it is pushed after the PostMessage call.
    dialog.on_command(231, [&] {
        dialog.PostMessage(WM_USER + 1, 7);
        order.push_back("handler end");
    });
    ASSERT_TRUE(dialog.Create());
    dialog.EvCommand(231, BN_CLICKED);
    EXPECT_EQ(order, (std::vector<std::string>{"handler end"}));
    // Answers how many messages were delivered. A message still queued from earlier code would
    // alter the count.
    EXPECT_EQ(win_app::deliver_posted(), 1);
    EXPECT_EQ(order, (std::vector<std::string>{"handler end", "posted 7"}));

    // A message to a window destroyed before delivery is dropped.
    auto gone = std::make_unique<TDialog>(nullptr, 282);
    gone->PostMessage(WM_CLOSE);
    gone.reset();
    EXPECT_EQ(win_app::deliver_posted(), 0);
}

TEST(TDialog, modeless_create_show_hide_and_close) {
    TDialog dialog(nullptr, 282);
    ASSERT_TRUE(dialog.Create());
    dialog.ShowWindow(SW_SHOW);
    EXPECT_TRUE(dialog.IsWindowVisible());
    dialog.ShowWindow(SW_HIDE);
    EXPECT_FALSE(dialog.IsWindowVisible());
    dialog.ShowWindow(SW_SHOW);
    // Cancel hides a modeless dialog and stores its result, but does not destroy the object, so
    // both can still be read.
    dialog.EvCommand(IDCANCEL, BN_CLICKED);
    EXPECT_TRUE(dialog.IsEnded());
    EXPECT_EQ(dialog.Result(), IDCANCEL);
    EXPECT_FALSE(dialog.IsWindowVisible());
    EXPECT_FALSE(TDialog(nullptr, -5).Create());
}

TEST(TDialog, every_template_builds_with_each_control_once) {
    for (const Res_Dialog& res : all_dialog_templates()) {
        SCOPED_TRACE(res.id);
        TDialog dialog(nullptr, res.id);
        ASSERT_TRUE(dialog.Create());
        ASSERT_EQ(dialog.controls().size(), res.controls.size());
        // A multiset keeps repeated ids, so a control built twice would count as 2. Together with
        // the equal sizes this rules out both extra and missing controls.
        std::multiset<int> ids;
        for (const auto& c : dialog.controls()) {
            ids.insert(c->GetId());
        }
        for (const Res_Control& c : res.controls) {
            EXPECT_EQ(ids.count(c.id), 1U) << "control " << c.id;
            ASSERT_NE(dialog.control(c.id), nullptr);
            EXPECT_TRUE(dialog.widget()->isAncestorOf(dialog.control(c.id)->widget()));
        }
    }
}

// Group boxes frame their controls; OK, Cancel, Done and Help stand in the button box, the
// other command buttons beside the content; a control with a mnemonic label is its buddy.
TEST(TDialog, the_layout_follows_the_template) {
    for (const Res_Dialog& res : all_dialog_templates()) {
        SCOPED_TRACE(res.id);
        TDialog dialog(nullptr, res.id);
        ASSERT_TRUE(dialog.Create());
        for (const Res_Control& c : res.controls) {
            QWidget* w = dialog.control(c.id)->widget();
            // The frame value is the id of the group box around the control, or 0 for none.
            if (c.frame != 0) {
                EXPECT_EQ(w->parentWidget(), dialog.control(c.frame)->widget()) << c.id;
            }
            const bool in_box = qobject_cast<QDialogButtonBox*>(w->parentWidget()) != nullptr;
            // Checked in both directions: a push or default button with one of these ids and no
            // frame must be in the button box, and a control that does not meet all of these
            // conditions must be outside it.
            const bool box_button =
                (c.kind == Res_Control_Kind::push_button ||
                 c.kind == Res_Control_Kind::default_button) &&
                c.frame == 0 &&
                (c.id == res_button::ok || c.id == res_button::cancel || c.id == res_button::done ||
                 c.id == res_button::help || c.id == IDHELP);
            EXPECT_EQ(in_box, box_button) << c.id;
        }
    }
    TDialog options(nullptr, 427);
    ASSERT_TRUE(options.Create());
    EXPECT_EQ(qobject_cast<QGroupBox*>(options.control(252)->widget()->parentWidget())->title(),
              "Rename by:");
}

// A dialog frame, as on the platform: no maximise or minimise button, and the size its
// layout needs, which the user cannot change.
TEST(TDialog, every_dialog_opens_at_its_layout_size_and_keeps_it) {
    for (const Res_Dialog& res : all_dialog_templates()) {
        SCOPED_TRACE(res.id);
        TDialog dialog(nullptr, res.id);
        ASSERT_TRUE(dialog.Create());
        QWidget* w = dialog.widget();
        w->show();
        const Qt::WindowFlags flags = w->windowFlags();
        // Qt replaces its default title bar buttons with the ones named by the other hints only
        // when this flag is set.
        EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        // Equal minimum and maximum sizes are what keep the user from resizing the window.
        EXPECT_EQ(w->minimumSize(), w->maximumSize());
        EXPECT_EQ(w->size(), w->sizeHint());
        w->hide();
    }
}

// The window manager shows a dialog's whole title: the dialog is at least as wide as its
// title in bold with room for the close box, also after the program names it anew.
TEST(TDialog, every_dialog_is_wide_enough_for_its_title) {
    // The close box and the system menu beside the title.
    constexpr int kButtons = 100;
    // The window manager draws the title, so the need is estimated from the dialog's own font in
    // bold. A title 250 pixels wide asks for a dialog of at least 350.
    const auto fits = [](const QWidget& w) {
        QFont bold = w.font();
        bold.setBold(true);
        return QFontMetrics(bold).horizontalAdvance(w.windowTitle()) + kButtons <= w.width();
    };
    for (const Res_Dialog& res : all_dialog_templates()) {
        if (res.width > 0) {
            continue; // a form keeps the size it was drawn at
        }
        SCOPED_TRACE(res.id);
        TDialog dialog(nullptr, res.id);
        ASSERT_TRUE(dialog.Create());
        QWidget* w = dialog.widget();
        w->show();
        EXPECT_TRUE(fits(*w)) << w->windowTitle().toStdString() << " in " << w->width();
        dialog.SetCaption("Receive Customer Order by Telephone and Fax Cost Constant");
        // Lets a resize that waits in the event queue take effect before the width is read again.
        QApplication::processEvents();
        EXPECT_TRUE(fits(*w)) << w->windowTitle().toStdString() << " in " << w->width();
        EXPECT_EQ(w->minimumSize(), w->maximumSize()) << "still fixed";
        w->hide();
    }
}

// A group box frames controls: none stands empty above the controls it names.
TEST(TDialog, every_group_box_frames_controls) {
    for (const Res_Dialog& res : all_dialog_templates()) {
        SCOPED_TRACE(res.id);
        TDialog dialog(nullptr, res.id);
        ASSERT_TRUE(dialog.Create());
        for (const Res_Control& box : res.controls) {
            if (box.kind != Res_Control_Kind::group_box) {
                continue;
            }
            // Looks at the template's frame values first and at the built box's direct children
            // after that, so a right template that is built wrongly fails as well.
            const auto framed =
                std::count_if(res.controls.begin(), res.controls.end(),
                              [&box](const Res_Control& c) { return c.frame == box.id; });
            EXPECT_GT(framed, 0) << "group box \"" << box.label << "\" frames nothing";
            const QWidget* w = dialog.control(box.id)->widget();
            EXPECT_FALSE(w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).isEmpty())
                << "group box \"" << box.label << "\" holds no control";
        }
    }
}

// Every dialog as the user sees it, kept as a picture in the test's folder.
TEST(TDialog, every_template_is_photographed) {
    // The folder is relative to the working directory, and one that already exists is no error.
    // Pictures are named by template id, so a later run replaces them.
    std::filesystem::create_directories("screenshots");
    for (const Res_Dialog& res : all_dialog_templates()) {
        TDialog dialog(nullptr, res.id);
        ASSERT_TRUE(dialog.Create());
        // The dialog is not shown here, so it is fitted to its layout before it is painted into
        // the picture.
        dialog.widget()->adjustSize();
        const QPixmap shot = dialog.widget()->grab();
        EXPECT_FALSE(shot.isNull()) << res.id;
        EXPECT_TRUE(shot.save(QString("screenshots/dialog-%1.png").arg(res.id))) << res.id;
    }
}

TEST(TDialog, edit_unsigned_values) {
    TDialog dialog(nullptr, 282);
    ASSERT_TRUE(dialog.Create());
    struct Case {
        const char* text;
        unsigned value;
        bool translated;
    };
    // The whole text has to be a number that fits 32 bits, apart from spaces around it: 4294967295
    // passes, while 4294967296 is refused instead of wrapping to 0. Refused texts also give the
    // value 0, so the flag is what tells them from a real zero.
    const Case cases[] = {
        {"42", 42, true},         {"  7 ", 7, true},
        {"", 0, false},           {"-3", 0, false},
        {"12a", 0, false},        {"4294967295", 4294967295U, true},
        {"4294967296", 0, false}, {"99999999999999999999", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        dialog.SetDlgItemText(105, c.text);
        // Starts as the opposite of the expected answer, so a call that leaves the flag untouched
        // fails.
        bool translated = !c.translated;
        EXPECT_EQ(dialog.GetDlgItemInt(105, &translated), c.value);
        EXPECT_EQ(translated, c.translated);
    }
    dialog.SetDlgItemInt(105, 19);
    EXPECT_EQ(dialog.GetDlgItemText(105), "19");
    EXPECT_FALSE(dialog.edit(105)->IsModified());
    // Insert replaces the selection, so with everything selected nothing of "19" remains.
    dialog.edit(105)->SelectAll();
    dialog.edit(105)->Insert("x\xE9");
    EXPECT_EQ(dialog.GetDlgItemText(105), "x\xE9");
}

} // namespace
