/*
 * Checks the icon picker, which turns an icon number into a position in a gapless row of pictures,
 * shows a scrolled part of that row and turns the chosen position back into a number. Most tests
 * run the dialog through a script and look at its state, at the drawing calls it records or at the
 * number it leaves behind. The last one sends Qt mouse events to a shown dialog and looks at its
 * pixels. The pictures stand 48 apart, starting 16 from the frame's left edge, and the tests
 * compute their click points from that.
 */
#include "simulation/ui/Icon_Select_Dialog.h"

#include "platform/gdi/Icon.h"
#include "platform/gdi/Metafile.h"
#include "platform/gdi/Record_Dc.h"
#include "shell/Qx_Ui_Helpers.h"
#include "tests/simulation/ui/Sim_Dialog_Fixture.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>

namespace {

using namespace sim_dialog_test;
using D = Icon_Select_Dialog;

// Numbers run from 1 to 212 without the five from 74 to 78, which leaves 207 pictures at positions
// 0 to 206.
constexpr int picture_count = 207;

// Holds the one way the scripted tests run the dialog. The dialog gets a pointer to run's own
// parameter and the script refers to steps by reference; both hold because the dialog is run and
// deleted before run returns.
class Icon_Dialog : public Sim_Dialog_Test {
protected:
    // Runs the dialog on number with steps, leaving with answer; the number afterwards.
    std::int32_t run(std::int32_t number, const std::function<void(D&)>& steps,
                     int answer = IDCANCEL) {
        driver.script(D::kResourceId, [&](Dialog_Player& p) {
            steps(static_cast<D&>(p.dialog()));
            p.click(answer);
        });
        EXPECT_EQ(run_and_delete_dialog(std::make_unique<D>(&number, nullptr)), answer);
        return number;
    }
};

// Numbers to positions and back, over the gap of numbers 74 to 78 and past the last picture.
TEST_F(Icon_Dialog, NumberToPositionAndBack) {
    struct Case {
        std::int32_t number;
        int position;
        int first_visible;
        int resource_id;
        std::int32_t back;
    };
    // Up to 73 the position is the number less 1, from 74 on it is the number less 6. So 74 lands
    // on position 68 and comes back as 69, while 79 lands on 73 and comes back unchanged. The view
    // starts two positions before the selection but not below 0. Numbers past 212 fall back to the
    // first picture. The number comes back adjusted although run leaves with IDCANCEL here.
    const Case cases[] = {
        {0, 0, 0, 1480, 1},         {1, 0, 0, 1480, 1},     {19, 18, 16, 1498, 19},
        {20, 19, 17, 1500, 20},     {73, 72, 70, 1553, 73}, {74, 68, 66, 1549, 69},
        {78, 72, 70, 1553, 73},     {79, 73, 71, 1559, 79}, {100, 94, 92, 1580, 100},
        {212, 206, 204, 1692, 212}, {213, 0, 0, 1480, 1},   {5000, 0, 0, 1480, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const std::int32_t back = run(c.number, [&c](D& d) {
            EXPECT_EQ(d.GetCaption(), "Icon Select");
            EXPECT_EQ(d.picture_count(), picture_count);
            EXPECT_EQ(d.last_scroll_position(), picture_count - 1);
            EXPECT_EQ(d.selected_position(), c.position);
            EXPECT_EQ(d.first_visible(), c.first_visible);
            EXPECT_EQ(d.scroll_bar(D::kScrollBarId)->GetPosition(), c.first_visible);
            EXPECT_EQ(d.picture_id(c.position), c.resource_id);
        });
        EXPECT_EQ(back, c.back);
    }
    EXPECT_EQ(D::number_to_position(74), 68);
    EXPECT_EQ(D::position_to_number(72), 73);
    EXPECT_EQ(D::position_to_number(73), 79);
}

// The row for number 100 in a frame at (10, 20) of 300 x 72: five pictures 48 apart from
// x = 26, y = 40, the third framed in red.
TEST_F(Icon_Dialog, StripPositionsAndSelectionFrameOnTheRecordingContext) {
    (void)run(100, [](D& d) {
        gdi::Record_Dc dc;
        d.paint_strip(dc, gdi::Rect{10, 20, 310, 92});
        std::vector<std::array<int, 4>> pictures;
        std::vector<int> ids;
        std::vector<std::string> calls;
        for (const gdi::Dc_Record& r : dc.metafile().records()) {
            if (r.op == gdi::Dc_Op::stretch_bitmap) {
                pictures.push_back({r.v[0], r.v[1], r.v[2], r.v[3]});
                // The drawing record holds a picture and no resource id, so the id is found by
                // comparing with each icon that loads in the range. Ids without an icon are passed
                // over, and the first equal picture ends the search.
                for (int id = 1480; id <= 1692; ++id) {
                    const gdi::Icon icon = gdi::load_icon(id);
                    if (!icon.is_null() && icon.picture().image() == r.bitmap->image()) {
                        ids.push_back(id);
                        break;
                    }
                }
                calls.push_back("picture");
            } else if (r.op == gdi::Dc_Op::rectangle) {
                calls.push_back("rectangle " + std::to_string(r.v[0]) + "," +
                                std::to_string(r.v[1]) + "," + std::to_string(r.v[2]) + "," +
                                std::to_string(r.v[3]));
            } else if (r.op == gdi::Dc_Op::select_pen) {
                calls.push_back("pen " + std::to_string(r.pen.width) + " " +
                                std::to_string(r.pen.color));
            }
        }
        const std::vector<std::array<int, 4>> expected = {{26, 40, 58, 72},
                                                          {74, 40, 106, 72},
                                                          {122, 40, 154, 72},
                                                          {170, 40, 202, 72},
                                                          {218, 40, 250, 72}};
        EXPECT_EQ(pictures, expected);
        // Number 100 is position 94, so the row starts at position 92, which is number 98 with
        // resource 1578.
        EXPECT_EQ(ids, (std::vector<int>{1578, 1579, 1580, 1581, 1582}));
        // The colour value keeps red in the low byte and blue in the third, so this is red 255,
        // green 0, blue 100.
        const std::string red = std::to_string(255 | (100 << 16));
        // The third picture covers 122,40 to 154,72, and the frame stands 8 outside it on each
        // side. It is drawn before its picture, and the pen goes back to width 1 and colour 0
        // before the row continues.
        EXPECT_EQ(calls, (std::vector<std::string>{"picture", "picture", "pen 2 " + red,
                                                   "rectangle 114,32,162,80", "pen 1 0", "picture",
                                                   "picture", "picture"}));
    });
}

TEST_F(Icon_Dialog, TheRowStopsAtTheLastPicture) {
    (void)run(212, [](D& d) {
        // Number 212 alone would start the row at 204 and show three pictures. From 205 only
        // positions 205 and 206 are left, however wide the frame.
        d.scroll_bar(D::kScrollBarId)->user_scroll(SB_THUMBTRACK, 205);
        gdi::Record_Dc dc;
        d.paint_strip(dc, gdi::Rect{0, 0, 1000, 60});
        int pictures = 0;
        for (const gdi::Dc_Record& r : dc.metafile().records()) {
            pictures += r.op == gdi::Dc_Op::stretch_bitmap ? 1 : 0;
        }
        EXPECT_EQ(pictures, 2);
    });
}

TEST_F(Icon_Dialog, ScrollingIsClampedAndAThumbReleaseMovesNothing) {
    struct Step {
        unsigned code;
        int thumb;
        int first_visible;
    };
    // The steps build on each other, so their order matters. A line moves by 1 and a page by 2:
    // from 1 a page right gives 3, and from 206 a page left gives 204. A thumb track to 300 stops
    // at 206, and a page left from 1 stops at 0.
    const Step steps[] = {
        {SB_LINELEFT, 0, 0},       {SB_PAGELEFT, 0, 0},       {SB_LINERIGHT, 0, 1},
        {SB_PAGERIGHT, 0, 3},      {SB_THUMBPOSITION, 50, 3}, {SB_ENDSCROLL, 0, 3},
        {SB_THUMBTRACK, 300, 206}, {SB_LINERIGHT, 0, 206},    {SB_PAGERIGHT, 0, 206},
        {SB_PAGELEFT, 0, 204},     {SB_THUMBTRACK, 1, 1},     {SB_PAGELEFT, 0, 0},
    };
    (void)run(1, [&steps](D& d) {
        TScrollBar* bar = d.scroll_bar(D::kScrollBarId);
        for (const Step& s : steps) {
            SCOPED_TRACE(std::to_string(s.code) + " " + std::to_string(s.thumb));
            bar->user_scroll(s.code, s.thumb);
            EXPECT_EQ(d.first_visible(), s.first_visible);
            EXPECT_EQ(bar->GetPosition(), s.first_visible);
        }
    });
}

TEST_F(Icon_Dialog, ClickSelectsThePositionItNames) {
    const std::int32_t chosen = run(
        1,
        [](D& d) {
            lay_out(d);
            const gdi::Rect frame = d.control_rect(D::kFrameId);
            ASSERT_FALSE(frame.is_empty());
            const int y = (frame.top + frame.bottom) / 2;
            // Returns the selection after the click, so a click that names nothing gives the
            // earlier position again.
            const auto click = [&d, y](int x) {
                d.HandleMessage(WM_LBUTTONDOWN, MK_LBUTTON, make_lparam(x, y));
                return d.selected_position();
            };
            d.scroll_bar(D::kScrollBarId)->user_scroll(SB_THUMBTRACK, 10);
            // The offset 2 * 48 + 5 divided by 48 gives 2, which is added to the first visible
            // position 10.
            EXPECT_EQ(click(frame.left + 16 + 2 * 48 + 5), 12);
            // Left of the first picture still names it (the quotient is truncated).
            EXPECT_EQ(click(frame.left + 1), 10);
            // The frame's own edge and points outside it name nothing.
            EXPECT_EQ(click(frame.left), 10);
            EXPECT_EQ(click(frame.right + 5), 10);
            // Far right names a picture whether or not it is drawn.
            EXPECT_EQ(click(frame.right - 1), 10 + (frame.width() - 1 - 16) / 48);
            d.scroll_bar(D::kScrollBarId)->user_scroll(SB_THUMBTRACK, 205);
            EXPECT_EQ(click(frame.left + 16 + 48 + 1), 206);
            // This point would name position 207, which does not exist, so the selection is still
            // 206.
            EXPECT_EQ(click(frame.left + 16 + 2 * 48 + 1), 206);
        },
        IDOK);
    // Position 206 lies behind the gap, so its number is 206 + 6.
    EXPECT_EQ(chosen, 212);
}

// Real mouse events on the shown dialog: the scroll bar's right arrow, then a picture.
TEST_F(Icon_Dialog, ScrollAndClickWithMouseEvents) {
    // Declared outside the block because the dialog writes through a pointer to it; the value is
    // read once the dialog is gone.
    std::int32_t number = 3;
    {
        D dialog(&number, nullptr);
        ASSERT_TRUE(dialog.Create());
        QWidget* window = dialog.widget();
        window->show();
        lay_out(dialog);
        QApplication::processEvents();
        EXPECT_EQ(dialog.first_visible(), 0);

        auto* bar = qobject_cast<QScrollBar*>(dialog.scroll_bar(D::kScrollBarId)->widget());
        ASSERT_NE(bar, nullptr);
        // Four pixels from the right end lies on the right arrow button. Each press needs its
        // release, or the bar would go on treating the button as held down.
        const QPointF arrow(bar->width() - 4, bar->height() / 2.0);
        for (int i = 0; i < 2; ++i) {
            QMouseEvent press(QEvent::MouseButtonPress, arrow, bar->mapToGlobal(arrow),
                              Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &press);
            QMouseEvent release(QEvent::MouseButtonRelease, arrow, bar->mapToGlobal(arrow),
                                Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
            QApplication::sendEvent(bar, &release);
        }
        EXPECT_EQ(dialog.first_visible(), 2);
        EXPECT_EQ(bar->value(), 2);

        const gdi::Rect frame = dialog.control_rect(D::kFrameId);
        // The offset 58 divided by 48 gives 1, and with the row starting at 2 this names position
        // 3, which is number 4.
        const QPointF at(frame.left + 16 + 48 + 10, (frame.top + frame.bottom) / 2.0);
        QMouseEvent click(QEvent::MouseButtonPress, at, window->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window, &click);
        EXPECT_EQ(dialog.selected_position(), 3);

        QApplication::processEvents();
        const QImage shot = window->grab().toImage();
        std::filesystem::create_directories("screenshots");
        EXPECT_TRUE(shot.save("screenshots/dialog_552.png"));
        // The red selection frame stands left of the second picture shown.
        const int icon_y = frame.top + (frame.height() - 32) / 2;
        // The second picture starts at 16 + 48 and its frame lies 8 to the left; halfway down the
        // picture only the frame's vertical edge is there.
        const QColor edge = shot.pixelColor(frame.left + 16 + 48 - 8, icon_y + 16);
        EXPECT_EQ(edge, QColor(255, 0, 100));
        dialog.CloseWindow(IDOK);
    }
    EXPECT_EQ(number, 4);
}

} // namespace
