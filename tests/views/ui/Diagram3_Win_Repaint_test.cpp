// A scenario window's client area painted as its widget paints it, whole and then again over
// part of itself only, as after a dialog that covered that part closes. A part painted again
// must hold the pixels the whole paint gave it: the decomposed process's shadow is the drawing
// that stands out of its box, and so the one a repaint cut through can get wrong.
#include "platform/ui/TClient_Area.h"
#include "shell/Qx_Main_Window.h"
#include "tests/views/ui/Window_Fixture.h"

#include <QAbstractScrollArea>
#include <QImage>
#include <QRegion>

#include <string>

namespace {

// The box's frame in the client area and the width of the shadow beside and below it.
struct Place {
    int l;
    int t;
    int r;
    int b;
    int s;
};

class Repaint_Test : public Window_Test {
protected:
    // Plant: A then B; A is decomposed into Shop.
    void SetUp() override {
        Window_Test::SetUp();
        Flow_Builder& plant = flow("Plant");
        plant.chain("A B");
        top = &plant.flow();
        a_id = plant.at("A").id();
        b_id = plant.at("B").id();
        b_use = dynamic_cast<Qx3_Uob_Use*>(&plant.at("B"));
        ASSERT_NE(b_use, nullptr);
        Qx_Ref<Qx3_Process_Flow> made = project->create_process_flow("Shop");
        ASSERT_NE(made.get(), nullptr);
        auto* a = dynamic_cast<Qx3_Uob_Use*>(&plant.at("A"));
        ASSERT_NE(a, nullptr);
        made->set_parent_uob_use(a);
        held.push_back(Qx_Ref<Qx_Component>(std::move(made)));
    }

    static QWidget* viewport(Diagram3_Win& win) {
        auto* area = qobject_cast<QAbstractScrollArea*>(win.client().widget());
        return area == nullptr ? nullptr : area->viewport();
    }

    // The client area at the test's size, painted whole over grey.
    static QImage whole_paint(QWidget& port) {
        port.resize(client_width, client_height);
        QImage whole(client_width, client_height, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::gray);
        port.render(&whole);
        return whole;
    }

    // Where the box of the element stands in the client area; false when it has none.
    static bool place_of(Scenario_Win& win, std::uint32_t id, Place& place) {
        const UI3_Drawable* box = win.display()->drawable_by_id(id);
        if (box == nullptr) {
            return false;
        }
        const gdi::Rect& f = box->frame();
        const gdi::Rect& view = win.display()->view();
        place = {f.left - view.left, f.top - view.top, f.right - view.left, f.bottom - view.top,
                 win.display()->shadow_offset};
        return true;
    }

    Qx3_Process_Flow* top = nullptr;
    std::uint32_t a_id = 0;
    std::uint32_t b_id = 0;
    Qx3_Uob_Use* b_use = nullptr;
};

// A rectangle of the client area, placed against the box.
struct Cut {
    const char* name;
    QRect (*rect)(const Place& k);
};

// Paints `part` of the viewport again over a copy of `whole` in which the part was covered
// (what covered it stays on screen until the part is painted); answers how many pixels of the
// part differ from `whole`, and the first of them.
int repainted_wrong(QWidget& port, const QImage& whole, const QRect& part, QPoint& first,
                    const std::string& name) {
    QImage again = whole.copy();
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            again.setPixel(x, y, qRgb(200, 10, 10));
        }
    }
    port.render(&again, part.topLeft(), QRegion(part));
    int wrong = 0;
    for (int y = part.top(); y <= part.bottom(); ++y) {
        for (int x = part.left(); x <= part.right(); ++x) {
            if (again.pixel(x, y) != whole.pixel(x, y) && wrong++ == 0) {
                first = {x, y};
            }
        }
    }
    if (wrong != 0) {
        again.save(QString::fromStdString("repaint-" + name + ".png"));
    }
    return wrong;
}

TEST_F(Repaint_Test, a_part_painted_again_holds_what_the_whole_paint_gave_it) {
    Scenario_Win& win = open(*top);
    QWidget* port = viewport(win);
    ASSERT_NE(port, nullptr);
    const QImage whole = whole_paint(*port);
    Place place{};
    ASSERT_TRUE(place_of(win, a_id, place));
    ASSERT_GT(place.s, 0);
    // The shadow is drawn: black just right of the box, halfway down.
    ASSERT_EQ(QColor(whole.pixel(place.r + place.s / 2, (place.t + place.b) / 2)),
              QColor(Qt::black));

    const Cut cuts[] = {
        {"the right half of the box and its shadow",
         [](const Place& k) {
             return QRect(QPoint((k.l + k.r) / 2, k.t - k.s), QPoint(k.r + 3 * k.s, k.b + 3 * k.s));
         }},
        {"the shadow's right bar alone, cut lengthwise",
         [](const Place& k) {
             return QRect(QPoint(k.r + k.s / 2, k.t - k.s), QPoint(k.r + 3 * k.s, k.b + 3 * k.s));
         }},
        {"the lower right corner",
         [](const Place& k) {
             return QRect(QPoint((k.l + k.r) / 2, (k.t + k.b) / 2),
                          QPoint(k.r + 3 * k.s, k.b + 3 * k.s));
         }},
        {"a band across the box and the shadow's right bar",
         [](const Place& k) {
             return QRect(QPoint(k.l - k.s, (k.t + k.b) / 2 - 2),
                          QPoint(k.r + 3 * k.s, (k.t + k.b) / 2 + 2));
         }},
        {"the shadow's bottom bar, cut lengthwise",
         [](const Place& k) {
             return QRect(QPoint(k.l - k.s, k.b + k.s / 2), QPoint(k.r + 3 * k.s, k.b + 3 * k.s));
         }},
    };
    for (const Cut& cut : cuts) {
        QPoint first;
        const int wrong = repainted_wrong(*port, whole, cut.rect(place), first, cut.name);
        EXPECT_EQ(wrong, 0) << cut.name << ": first at " << first.x() << ", " << first.y()
                            << " (box " << place.l << ", " << place.t << ", " << place.r << ", "
                            << place.b << ")";
    }
}

// Another window decomposes B after this one painted: this window keeps its layout until it is
// laid out again (on activation), and a part of it painted meanwhile, as after a sibling window
// dragged across B, must not draw B's new shadow there alone, a black bar beside the box; the
// window laid out again draws the whole shadow.
TEST_F(Repaint_Test, a_part_painted_after_a_decomposition_elsewhere_keeps_the_whole_paint) {
    Scenario_Win& win = open(*top);
    QWidget* port = viewport(win);
    ASSERT_NE(port, nullptr);
    const QImage whole = whole_paint(*port);
    Place place{};
    ASSERT_TRUE(place_of(win, b_id, place));
    const auto [l, t, r, b, s] = place;
    const QPoint beside(r + s / 2, (t + b) / 2);
    ASSERT_EQ(QColor(whole.pixel(beside)), QColor(Qt::white));

    Qx_Ref<Qx3_Process_Flow> made = project->create_process_flow("Finish");
    ASSERT_NE(made.get(), nullptr);
    made->set_parent_uob_use(b_use);
    held.push_back(Qx_Ref<Qx_Component>(std::move(made)));

    const QRect part(QPoint((l + r) / 2, t - s), QPoint(r + 3 * s, (t + b) / 2 + 2));
    QPoint first;
    EXPECT_EQ(repainted_wrong(*port, whole, part, first, "after a decomposition elsewhere"), 0)
        << "first at " << first.x() << ", " << first.y();

    win.SendMessage(frame_msg::refresh_view);
    QImage laid_out_again(client_width, client_height, QImage::Format_ARGB32_Premultiplied);
    port->render(&laid_out_again);
    EXPECT_EQ(QColor(laid_out_again.pixel(beside)), QColor(Qt::black));
    EXPECT_EQ(QColor(laid_out_again.pixel((l + r) / 2, b + s / 2)), QColor(Qt::black));
}

} // namespace
