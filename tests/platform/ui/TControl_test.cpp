/*
 * Puts dialog controls through program calls, simulated user actions and real Qt events, and
 * compares the answers with the Win32 rules for lists, combo boxes, buttons, edits and scroll
 * bars. Each dialog is built from a constexpr template, and the control ids link a template row to
 * the accessor that fetches the control. Notices and messages run from a control through handlers
 * registered on the dialog into vectors, which the tests compare whole, so an extra notice fails
 * like a missing one. Create has to succeed before a control is fetched.
 */
#include "platform/ui/Script_Ui_Driver.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Win_Defs.h"
#include "resources/Res_Dialog_Template.h"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

namespace {

using K = Res_Control_Kind;

// Ids 10 to 13 differ only in list style, so the same strings can be tried in a plain, a multiple,
// an extended and a sorted list. The group style on 30 opens the radio group that 31 joins.
constexpr std::array kControls = std::to_array<Res_Control>({
    {10, K::list_box, ""},
    {11, K::list_box, "", res_style::multiple_sel},
    {12, K::list_box, "", res_style::extended_sel},
    {13, K::list_box, "", res_style::sorted},
    {20, K::combo_box, ""},
    {21, K::combo_box, "", res_style::drop_down_list},
    {30, K::radio_button, "A", res_style::group},
    {31, K::radio_button, "B"},
    {32, K::check_box, "C"},
    {40, K::multiline_edit, ""},
    {1, K::default_button, "OK"},
});
const Res_Dialog kTestDialog{9001, "Controls", kControls};

// Records notices as "id:code" strings. The sorted list 13, the radio buttons 30 and 31 and the
// multiline edit 40 have no recorder here, so their actions leave notices unchanged.
class Controls : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dialog.Create());
        for (unsigned id : {10U, 11U, 12U, 20U, 21U, 32U}) {
            for (unsigned code : {1U, 2U, 5U, 0U}) {
                // The id and code are captured by value because the loop variables are gone when a
                // notice arrives. As the expected strings show, user_select sends 1, a double
                // click adds 2, typing in a combo box sends 5 and a check box click sends 0.
                dialog.on_notify(id, code, [this, id, code] {
                    notices.push_back(std::to_string(id) + ":" + std::to_string(code));
                });
            }
        }
    }
    TListBox& list(int id) { return *dialog.list_box(id); }
    // An unsorted list gives these the indexes 0 to 3. "Beta" and "beta2" share a prefix apart
    // from case, so a prefix search has two places to stop.
    void fill(TListBox& l) {
        for (const char* t : {"Beta", "alpha", "Gamma", "beta2"}) {
            l.AddString(t);
        }
    }

    TDialog dialog{nullptr, kTestDialog};
    std::vector<std::string> notices;
};

TEST_F(Controls, list_box_index_semantics) {
    TListBox& l = list(10);
    fill(l);
    struct Case {
        const char* what;
        int got;
        int want;
    };
    // A braced list is evaluated from first to last, so each row sees the changes of the rows
    // above it and their order matters. After the insert at -1 the list holds Beta, alpha, Gamma,
    // beta2, Delta. A search starts behind the given index and wraps: "beta" from 0 finds 3, from
    // 4 it finds 0. SetSelIndex(-1) answers LB_ERR although it works, so the next row reads the
    // selection back.
    const Case cases[] = {
        {"count", l.GetCount(), 4},
        {"no selection", l.GetSelIndex(), LB_ERR},
        {"insert past end", l.InsertString("x", 9), LB_ERR},
        {"insert at -1 appends", l.InsertString("Delta", -1), 4},
        {"find prefix nocase", l.FindString(-1, "BETA"), 0},
        {"find after start wraps", l.FindString(0, "beta"), 3},
        {"find from last wraps", l.FindString(4, "beta"), 0},
        {"find exact", l.FindExactString(-1, "BETA2"), 3},
        {"find none", l.FindString(-1, "zz"), LB_ERR},
        {"string len", l.GetStringLen(1), 5},
        {"string len bad", l.GetStringLen(9), LB_ERR},
        {"set sel", l.SetSelIndex(2), 2},
        {"get sel", l.GetSelIndex(), 2},
        {"set sel out of range", l.SetSelIndex(7), LB_ERR},
        {"kept sel", l.GetSelIndex(), 2},
        {"sel count on single list", l.GetSelCount(), LB_ERR},
        {"set sel -1 answers LB_ERR", l.SetSelIndex(-1), LB_ERR},
        {"cleared", l.GetSelIndex(), LB_ERR},
        {"item data", l.SetItemData(1, 77), 0},
        {"item data bad", l.SetItemData(9, 1), LB_ERR},
        {"delete answers remaining", l.DeleteString(0), 4},
        {"delete bad", l.DeleteString(4), LB_ERR},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.got, c.want) << c.what;
    }
    // Item data moves with its entry: 77 was set on "alpha" at index 1, and deleting "Beta"
    // brought both to index 0.
    EXPECT_EQ(l.GetItemData(0), 77U);
    EXPECT_EQ(l.GetString(0), "alpha");
    EXPECT_EQ(l.GetString(9), "");
    EXPECT_TRUE(notices.empty()) << "program changes sent a notice";
}

// AddString answers the index where the entry landed. The list grows from b to A b and then A b c;
// "B" equals "b" when case is ignored and goes behind it, giving A b B c.
TEST_F(Controls, sorted_list_inserts_in_case_insensitive_order) {
    TListBox& l = list(13);
    EXPECT_EQ(l.AddString("b"), 0);
    EXPECT_EQ(l.AddString("A"), 0);
    EXPECT_EQ(l.AddString("c"), 2);
    EXPECT_EQ(l.AddString("B"), 2);
    EXPECT_EQ(l.GetString(1), "b");
}

TEST_F(Controls, user_selection_notifies_program_selection_does_not) {
    TListBox& single = list(10);
    fill(single);
    single.SetSelIndex(1);
    single.ClearList();
    fill(single);
    EXPECT_TRUE(notices.empty());
    // The calls above came from the program and stayed silent. Selecting row 2 sends 1; the double
    // click on row 3 first selects it and so sends 1 and then 2.
    single.user_select(2);
    single.user_double_click(3);
    EXPECT_EQ(notices, (std::vector<std::string>{"10:1", "10:1", "10:2"}));
    EXPECT_EQ(single.GetSelIndex(), 3);
}

// SetSelIndex is refused on a list of several selections, while SetSel answers 0 for success. A
// user selection in list 11 toggles: with 1 and 3 set by the program, selecting 0 adds it and
// selecting 1 removes it, leaving 0 and 3. Index -1 addresses the whole list.
TEST_F(Controls, multiple_and_extended_selection) {
    TListBox& multi = list(11);
    fill(multi);
    EXPECT_EQ(multi.SetSelIndex(1), LB_ERR);
    EXPECT_EQ(multi.SetSel(1, true), 0);
    EXPECT_EQ(multi.SetSel(3, true), 0);
    multi.user_select(0);
    multi.user_select(1);
    EXPECT_EQ(multi.GetSelIndexes(), (std::vector<int>{0, 3}));
    EXPECT_EQ(multi.GetSelCount(), 2);
    EXPECT_EQ(multi.SetSel(-1, false), 0);
    EXPECT_EQ(multi.GetSelCount(), 0);

    TListBox& ext = list(12);
    fill(ext);
    // In the extended list a plain selection replaces the earlier one and the true argument adds
    // to it: 0, then 0 and 2, then 1 alone.
    ext.user_select(0);
    ext.user_select(2, true);
    EXPECT_EQ(ext.GetSelIndexes(), (std::vector<int>{0, 2}));
    ext.user_select(1);
    EXPECT_EQ(ext.GetSelIndexes(), (std::vector<int>{1}));
    EXPECT_EQ(notices, (std::vector<std::string>{"11:1", "11:1", "12:1", "12:1", "12:1"}));
}

// An item selected by the program in a list of several selections comes into view, as one a
// dialog has just added at the end of a long list.
TEST_F(Controls, an_item_the_program_selects_is_scrolled_into_view) {
    TListBox& multi = list(11);
    for (int i = 0; i < 200; ++i) {
        multi.AddString(("Object " + std::to_string(i)).c_str());
    }
    QWidget* window = dialog.widget();
    // The list has its real height only once the window is shown and the events are handled, and
    // both checks below depend on that height.
    window->show();
    QApplication::processEvents();
    auto* view = qobject_cast<QListWidget*>(multi.widget());
    ASSERT_NE(view, nullptr);
    // If the 200 rows fitted the viewport, row 190 would be in view without scrolling and the test
    // would prove nothing.
    ASSERT_LT(view->viewport()->height(), 200 * view->sizeHintForRow(0)) << "a list that scrolls";
    EXPECT_EQ(multi.SetSel(190, true), 0);
    QApplication::processEvents();
    EXPECT_TRUE(view->viewport()->rect().contains(view->visualItemRect(view->item(190))))
        << "item 190 at " << view->visualItemRect(view->item(190)).top();
    window->hide();
}

// Searches ignore case and a deletion answers how many entries remain. GetItemData returns an
// unsigned type, so its failure answer is CB_ERR cast to that type. Setting the selection to -1
// also empties the text, and it answers CB_ERR even though it took effect.
TEST_F(Controls, combo_box_semantics) {
    TComboBox& c = *dialog.combo_box(20);
    EXPECT_EQ(c.AddString("One"), 0);
    EXPECT_EQ(c.AddString("Two"), 1);
    EXPECT_EQ(c.GetSelIndex(), CB_ERR) << "adding selects nothing";
    EXPECT_EQ(c.SetItemData(1, 0xBEEF), 0);
    EXPECT_EQ(c.GetItemData(1), 0xBEEFU);
    EXPECT_EQ(c.GetItemData(5), static_cast<std::uintptr_t>(CB_ERR));
    EXPECT_EQ(c.SetSelIndex(1), 1);
    EXPECT_EQ(c.GetText(), "Two");
    EXPECT_EQ(c.SetSelIndex(-1), CB_ERR);
    EXPECT_EQ(c.GetText(), "");
    EXPECT_EQ(c.FindStringExact(-1, "two"), 1);
    EXPECT_EQ(c.FindString(-1, "t"), 1);
    c.SetText("free text");
    EXPECT_EQ(c.GetText(), "free text");
    EXPECT_TRUE(notices.empty());
    c.user_select(0);
    c.user_type("typed");
    EXPECT_EQ(notices, (std::vector<std::string>{"20:1", "20:5"}));
    EXPECT_EQ(c.DeleteString(0), 1);

    TComboBox& fixed = *dialog.combo_box(21);
    fixed.AddString("x");
    fixed.AddString("y");
    // On the drop-down list, SetText picks the entry that matches without regard to case: "Y"
    // selects "y" at index 1.
    fixed.SetText("Y");
    EXPECT_EQ(fixed.GetSelIndex(), 1);
}

TEST_F(Controls, a_closed_owner_drawn_list_shows_its_chosen_entry_drawn_by_the_handler) {
    TComboBox& fixed = *dialog.combo_box(21);
    fixed.AddString("red");
    fixed.AddString("blue");
    std::vector<std::string> calls;
    // Entry 0 is painted red and the others blue, so a blue pixel shows that entry 1 was drawn.
    fixed.set_owner_draw(
        [&](QPainter& painter, const QRect& rect, int index, bool selected) {
            calls.push_back(std::to_string(index) + (selected ? " selected" : ""));
            painter.fillRect(rect, index == 0 ? Qt::red : Qt::blue);
        },
        20);
    fixed.SetSelIndex(1);
    QWidget* box = fixed.widget();
    box->resize(120, 28);
    // Painting into a picture runs the handler at once, without the dialog being shown. The last
    // call must be a plain "1", as the closed field is not drawn as selected.
    const QImage picture = box->grab().toImage();
    ASSERT_FALSE(calls.empty()) << "the closed field is painted by the handler";
    EXPECT_EQ(calls.back(), "1");
    EXPECT_EQ(picture.pixelColor(picture.width() / 3, picture.height() / 2), QColor(Qt::blue));
}

// Dialogs set a list's extent to its widest line while they are set up, before the layout has
// given the list its width: the bar shows only when the lines are wider than the list shown.
TEST_F(Controls, a_horizontal_extent_set_before_the_layout_shows_a_bar_only_when_needed) {
    TListBox& l = list(10);
    // Measures with the list's own font, as the width in pixels depends on it. The extent does not
    // follow the entries by itself, so this runs again after a line is added.
    const auto set_extent = [&l] {
        const QFontMetrics metrics(l.widget()->font());
        int widest = 0;
        for (int i = 0; i < l.GetCount(); ++i) {
            widest =
                std::max(widest, metrics.horizontalAdvance(QString::fromStdString(l.GetString(i))));
        }
        l.SetHorizontalExtent(widest);
        QApplication::processEvents();
    };
    for (const char* t : {"JunctionAsyncAnd <---> Junction", "Referent Call-And-Continue"}) {
        l.AddString(t);
    }
    set_extent();
    dialog.widget()->show();
    QApplication::processEvents();
    auto* view = qobject_cast<QAbstractScrollArea*>(l.widget());
    ASSERT_NE(view, nullptr);
    // Has to hold before the next check means anything: a missing bar is right only when the lines
    // are narrower than the viewport.
    EXPECT_GT(view->viewport()->width(), l.GetHorizontalExtent()) << "the lines fit the list";
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible()) << "a bar with nothing to scroll";

    l.AddString(std::string(200, 'W').c_str());
    set_extent();
    EXPECT_TRUE(view->horizontalScrollBar()->isVisible()) << "a line wider than the list";
    dialog.widget()->hide();
}

// The click on b unchecks a, since both belong to the group that 30 opens. Clearing b from the
// program leaves the group with none checked. The one notice comes from the click on 32, because
// SetCheck is silent.
TEST_F(Controls, radio_groups_and_check_boxes) {
    TButton& a = *dialog.button(30);
    TButton& b = *dialog.button(31);
    a.SetCheck(BF_CHECKED);
    b.user_click();
    EXPECT_EQ(a.GetCheck(), BF_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BF_CHECKED);
    b.SetCheck(BF_UNCHECKED);
    EXPECT_EQ(b.GetCheck(), BF_UNCHECKED);
    TButton& c = *dialog.button(32);
    c.user_click();
    EXPECT_EQ(c.GetCheck(), BF_CHECKED);
    c.SetCheck(BF_UNCHECKED);
    EXPECT_EQ(notices, (std::vector<std::string>{"32:0"}));
}

// The modified flag separates user edits from program ones: SetText leaves it false, typing sets
// it and ClearModify takes it back.
TEST_F(Controls, multiline_edit_speaks_crlf) {
    TEdit& e = *dialog.edit(40);
    e.SetText("a\r\nb");
    EXPECT_EQ(e.GetText(), "a\r\nb");
    EXPECT_FALSE(e.IsModified());
    e.user_type("c\r\nd");
    EXPECT_TRUE(e.IsModified());
    e.ClearModify();
    EXPECT_FALSE(e.IsModified());
}

} // namespace

namespace {

constexpr std::array kEdits = std::to_array<Res_Control>({
    {50, K::edit, ""},
    {51, K::multiline_edit, ""},
    {52, K::edit, "", res_style::file_name},
});
const Res_Dialog kEditDialog{9002, "Edits", kEdits};

// A character the model's code page cannot hold is refused with a message naming it; the rest
// of what was typed stays, and characters the code page has (also its high half) pass.
TEST(Edits, characters_outside_the_code_page_are_refused_by_name) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[&failures](const std::string& f) { failures.push_back(f); }};
    TDialog dialog{nullptr, kEditDialog};
    ASSERT_TRUE(dialog.Create());
    auto* line = qobject_cast<QLineEdit*>(dialog.control(50)->widget());
    auto* multi = qobject_cast<QPlainTextEdit*>(dialog.control(51)->widget());
    // UTF-8 for an e with acute accent, the euro sign and U+4E2D. The first two become the single
    // bytes E9 and 80; U+4E2D is dropped, while the space before it and the exclamation mark after
    // it stay.
    const QString typed = QString::fromUtf8("caf\xC3\xA9 \xE2\x82\xAC \xE4\xB8\xAD!");
    const std::string kept = "caf\xE9 \x80 !";
    const std::string message = "The character U+4E2D cannot be kept: the model stores its "
                                "texts in the Windows-1252 code page, which has no such "
                                "character. It was not entered.";
    // The answer is queued before the insert, because the message comes up while the insert runs.
    // Each field raises its own message, so it is queued again for the multiline edit.
    driver.expect_message(message, IDOK);
    line->insert(typed);
    EXPECT_EQ(static_cast<TEdit*>(dialog.control(50))->GetText(), kept);
    driver.expect_message(message, IDOK);
    multi->insertPlainText(typed);
    EXPECT_EQ(static_cast<TEdit*>(dialog.control(51))->GetText(), kept);
    line->insert(QString::fromUtf8("\xE2\x80\x94")); // an em dash is in the code page
    EXPECT_EQ(static_cast<TEdit*>(dialog.control(50))->GetText(), kept + "\x97");
    driver.check_done();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

// A file field takes any name the file system does and answers it as the file system's bytes;
// set from those bytes, it shows the name.
TEST(Edits, a_file_field_keeps_any_name_as_file_system_bytes) {
    std::vector<std::string> failures;
    Script_Ui_Driver driver{[&failures](const std::string& f) { failures.push_back(f); }};
    TDialog dialog{nullptr, kEditDialog};
    ASSERT_TRUE(dialog.Create());
    auto* field = static_cast<TEdit*>(dialog.control(52));
    auto* line = qobject_cast<QLineEdit*>(field->widget());
    // The literal is split after \xBC because a hex escape takes in the hex digits that follow it,
    // and the c of "ck" is one. The name holds characters outside Windows-1252, which the plain
    // edit 50 would refuse.
    const char* name = "/Projekte f\xC3\xBCr \xE6\x97\xA5\xE6\x9C\xAC/zur\xC3\xBC"
                       "ck \xC3\xA9";
    line->insert(QString::fromUtf8(name));
    EXPECT_EQ(field->GetText(), name);
    field->SetText(name);
    EXPECT_EQ(line->text(), QString::fromUtf8(name));
    driver.check_done();
    EXPECT_TRUE(failures.empty()) << failures.front();
}

} // namespace

namespace {

constexpr std::array kStrip = std::to_array<Res_Control>({
    {50, K::black_frame, ""},
    {51, K::h_scroll_bar, ""},
});
const Res_Dialog kStripDialog{9003, "Strip", kStrip};

// A dialog that writes down the scroll codes and clicks it receives.
class Strip : public ::testing::Test {
protected:
    // The bar exists only after Create, so its range and position are set last, the range first
    // because it limits the position. Showing the dialog and activating its layout give the
    // widgets the geometry that press relies on.
    void SetUp() override {
        dialog.on_message(WM_HSCROLL, [this](WPARAM w, LPARAM l) {
            // The low word of w is the scroll code, the high word the thumb position, and l is the
            // bar's id: a drag to 12 on bar 51 reads "5/12@51".
            codes.push_back(std::to_string(loword(w)) + "/" + std::to_string(hiword(w)) + "@" +
                            std::to_string(l));
            return LRESULT{0};
        });
        dialog.on_message(WM_LBUTTONDOWN, [this](WPARAM, LPARAM l) {
            clicks.push_back({x_of_lparam(l), y_of_lparam(l)});
            return LRESULT{0};
        });
        ASSERT_TRUE(dialog.Create());
        dialog.widget()->show();
        dialog.widget()->adjustSize();
        dialog.widget()->layout()->activate();
        bar = dialog.scroll_bar(51);
        bar->SetRange(0, 20);
        bar->SetPosition(5);
    }
    QScrollBar* qbar() const { return qobject_cast<QScrollBar*>(bar->widget()); }
    // Takes a point in the widget's own coordinates. sendEvent delivers directly, so the handlers
    // have run when this returns. The release reports no button held, as the left one has just
    // gone up.
    void press(QWidget* w, QPointF at) {
        QMouseEvent down(QEvent::MouseButtonPress, at, w->mapToGlobal(at), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &down);
        QMouseEvent up(QEvent::MouseButtonRelease, at, w->mapToGlobal(at), Qt::LeftButton,
                       Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &up);
    }

    TDialog dialog{nullptr, kStripDialog};
    TScrollBar* bar = nullptr;
    std::vector<std::string> codes;
    std::vector<std::pair<int, int>> clicks;
};

// The user's actions arrive as scroll codes; the thumb stays where the program keeps it.
TEST_F(Strip, scroll_bar_reports_codes_and_keeps_the_programs_position) {
    // Three pixels in from the ends are the arrows: the right one sends 1 and the left one 0. The
    // handler only records, so the position is still 5 after a drag report of 12, in the wrapper
    // and in the Qt bar alike.
    press(qbar(), QPointF(qbar()->width() - 3, qbar()->height() / 2.0));
    press(qbar(), QPointF(3, qbar()->height() / 2.0));
    bar->user_scroll(SB_THUMBTRACK, 12);
    EXPECT_EQ(codes, (std::vector<std::string>{"1/0@51", "0/0@51", "5/12@51"}));
    EXPECT_EQ(bar->GetPosition(), 5);
    EXPECT_EQ(qbar()->value(), 5);
    // The range ends at 20, so 40 is cut to 20.
    bar->SetPosition(40);
    EXPECT_EQ(bar->GetPosition(), 20);
    EXPECT_EQ(qbar()->value(), 20);
}

// A click on the frame reaches the dialog in the dialog's client coordinates.
TEST_F(Strip, clicks_on_a_black_frame_reach_the_dialog) {
    const gdi::Rect frame = dialog.control_rect(50);
    ASSERT_FALSE(frame.is_empty());
    // childAt answers null where it finds no child, and the dialog is the target then. The frame
    // itself must not be found here, as it has to let the mouse through.
    QWidget* under = dialog.widget()->childAt(frame.left + 5, frame.top + 6);
    QWidget* target = under != nullptr ? under : dialog.widget();
    EXPECT_EQ(target, dialog.widget());
    press(target, QPointF(frame.left + 5, frame.top + 6));
    EXPECT_EQ(clicks, (std::vector<std::pair<int, int>>{{frame.left + 5, frame.top + 6}}));
}

} // namespace
