/*
 * Gives a window a Windows-style client area on top of a Qt scroll area. Client_Widget turns Qt
 * paint, mouse, wheel, key and scroll bar events into calls on a TClient_Handler, and the handler
 * can answer through TClient_Area, which keeps scroll ranges, positions, size and cursor itself.
 * The bars mirror those stored values, so the area can be used before make_widget or with no
 * widget at all. Commands picked from popup menus are posted to the window as WM_COMMAND.
 */
#include "platform/ui/TClient_Area.h"

#include "platform/codepage/Cp1252.h"
#include "platform/gdi/Painter_Dc.h"
#include "platform/ui/TWindow.h"
#include "resources/Res_Menu.h"
#include "resources/Res_Paths.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <map>

namespace {

// While the mouse is captured the event loop is woken this often, so that idle processing
// (the diagram windows' autoscroll) runs while the pointer rests near an edge.
constexpr int kCaptureWakeMs = 50;

// Shared by all client areas of the process. While it holds a chooser, track_popup asks that
// function instead of opening a menu; an empty one brings real menus back.
TClient_Area::Popup_Chooser& popup_chooser() {
    static TClient_Area::Popup_Chooser chooser;
    return chooser;
}

// Qt's buttons() includes a button being pressed but not one being released: Shift with a left
// press gives MK_SHIFT | MK_LBUTTON, and its release gives MK_SHIFT alone.
unsigned key_state(Qt::KeyboardModifiers modifiers, Qt::MouseButtons buttons) {
    unsigned keys = 0;
    keys |= modifiers.testFlag(Qt::ShiftModifier) ? MK_SHIFT : 0U;
    keys |= modifiers.testFlag(Qt::ControlModifier) ? MK_CONTROL : 0U;
    keys |= modifiers.testFlag(Qt::AltModifier) ? MK_ALT : 0U;
    keys |= buttons.testFlag(Qt::LeftButton) ? MK_LBUTTON : 0U;
    keys |= buttons.testFlag(Qt::RightButton) ? MK_RBUTTON : 0U;
    return keys;
}

gdi::Point point_of(const QMouseEvent* event) {
    const QPoint p = event->position().toPoint();
    return {p.x(), p.y()};
}

// The virtual key of a Qt key; 0 for keys the windows do not ask about.
unsigned virtual_key(int key) {
    static const std::map<int, unsigned> keys = {
        {Qt::Key_Left, VK_LEFT},     {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Up, VK_UP},
        {Qt::Key_Down, VK_DOWN},     {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
        {Qt::Key_Home, VK_HOME},     {Qt::Key_End, VK_END},       {Qt::Key_Delete, VK_DELETE},
        {Qt::Key_Escape, VK_ESCAPE}, {Qt::Key_Return, VK_RETURN}, {Qt::Key_Enter, VK_RETURN},
        {Qt::Key_Space, VK_SPACE},
    };
    const auto found = keys.find(key);
    if (found != keys.end()) {
        return found->second;
    }
    // Qt and Windows both number these keys by their ASCII codes, so the value passes unchanged:
    // Qt::Key_A is 65, as is the virtual key of A.
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)) {
        return static_cast<unsigned>(key);
    }
    return 0;
}

QCursor cursor_of(int id) {
    if (id == IDC_WAIT) {
        return QCursor(Qt::WaitCursor);
    }
    const Res_Image* image = find_image(Res_Image_Kind::cursor, id);
    if (image == nullptr) {
        return QCursor(Qt::ArrowCursor);
    }
    const QPixmap pixmap(QString::fromStdString(res_folder() + "/" + image->file));
    if (pixmap.isNull()) {
        return QCursor(Qt::ArrowCursor);
    }
    return QCursor(pixmap, image->hot_x, image->hot_y);
}

int& beeps() {
    static int count = 0;
    return count;
}

} // namespace

unsigned virtual_key_of(int qt_key) {
    return virtual_key(qt_key);
}

unsigned key_state_of(int qt_modifiers) {
    return key_state(Qt::KeyboardModifiers(qt_modifiers), Qt::NoButton);
}

// The count rises even when no sound is made, so beep_count works under the offscreen platform and
// with no application.
void win_app::message_beep(unsigned /*type*/) {
    ++beeps();
    if (QGuiApplication::instance() != nullptr &&
        QGuiApplication::platformName() != QStringLiteral("offscreen")) {
        QApplication::beep();
    }
}

int win_app::beep_count() {
    return beeps();
}

// The widget of a client area: a scroll area whose bars and viewport report to the area's
// handler instead of moving anything themselves.
class Client_Widget : public QAbstractScrollArea {
public:
    Client_Widget(TClient_Area& area, QWidget* parent) : QAbstractScrollArea(parent), area_(area) {
        setFocusPolicy(Qt::StrongFocus);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        viewport()->setAutoFillBackground(true);
        QPalette palette = viewport()->palette();
        palette.setColor(QPalette::Window, Qt::white);
        viewport()->setPalette(palette);
        connect_bar(SB_HORZ, horizontalScrollBar());
        connect_bar(SB_VERT, verticalScrollBar());
        wake_.setInterval(kCaptureWakeMs);
        QObject::connect(&wake_, &QTimer::timeout, [] {});
    }

    void set_waking(bool on) {
        if (on) {
            wake_.start();
        } else {
            wake_.stop();
        }
    }

protected:
    // The base version repaints the whole viewport when a bar's value changes. It is left empty
    // because the handler moves pixels through ScrollWindow or invalidates them.
    void scrollContentsBy(int, int) override {}

    void paintEvent(QPaintEvent* event) override {
        gdi::Painter_Dc dc(viewport());
        const QRect r = event->rect();
        // QRect::right() is the last pixel inside, while the rectangle passed on ends one past it:
        // an area 100 pixels wide from 0 has right() 99 and is passed as 100. The overlay is
        // painted last so that it lies on top.
        area_.handler_.Paint(dc, true, {r.left(), r.top(), r.right() + 1, r.bottom() + 1});
        area_.overlay_.paint(dc);
    }
    void mousePressEvent(QMouseEvent* event) override {
        const unsigned keys = key_state(event->modifiers(), event->buttons());
        if (event->button() == Qt::LeftButton) {
            area_.handler_.EvLButtonDown(keys, point_of(event));
        } else if (event->button() == Qt::RightButton) {
            area_.handler_.EvRButtonDown(keys, point_of(event));
        }
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            area_.handler_.EvLButtonUp(key_state(event->modifiers(), event->buttons()),
                                       point_of(event));
        }
    }
    // Qt sends this in place of the second press, so a double click reaches the handler as down,
    // up, double click, up.
    void mouseDoubleClickEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) {
            area_.handler_.EvLButtonDblClk(key_state(event->modifiers(), event->buttons()),
                                           point_of(event));
        }
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        area_.handler_.EvMouseMove(key_state(event->modifiers(), event->buttons()),
                                   point_of(event));
    }
    // One line per wheel event, whatever the size of delta; its sign alone picks the direction. A
    // purely horizontal turn has delta 0 and is not reported.
    void wheelEvent(QWheelEvent* event) override {
        const int delta = event->angleDelta().y();
        if (delta == 0) {
            return;
        }
        area_.handler_.EvVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    void keyPressEvent(QKeyEvent* event) override {
        const unsigned key = virtual_key(event->key());
        const unsigned keys = key_state(event->modifiers(), Qt::NoButton);
        // An ignored key event goes on to the parent widget, so keys the handler refuses can still
        // be used there.
        if (key == 0 || !area_.handler_.EvKeyDown(key, 1, keys)) {
            event->ignore();
        }
    }
    void resizeEvent(QResizeEvent* event) override {
        QAbstractScrollArea::resizeEvent(event);
        area_.width_ = viewport()->width();
        area_.height_ = viewport()->height();
    }

private:
    // The bar keeps the program's position: an action is reported and undone, and the
    // handler sets the new position if it takes it. A dragged thumb moves freely and is
    // reported as SB_THUMBTRACK, its release as SB_THUMBPOSITION.
    void connect_bar(int which, QScrollBar* bar) {
        QObject::connect(bar, &QAbstractSlider::actionTriggered, [this, which, bar](int action) {
            unsigned code = 0;
            // The vertical names serve both bars: Windows gives SB_LINEDOWN and SB_LINERIGHT the
            // same value, and likewise for the other pairs.
            switch (action) {
            case QAbstractSlider::SliderSingleStepAdd:
                code = SB_LINEDOWN;
                break;
            case QAbstractSlider::SliderSingleStepSub:
                code = SB_LINEUP;
                break;
            case QAbstractSlider::SliderPageStepAdd:
                code = SB_PAGEDOWN;
                break;
            case QAbstractSlider::SliderPageStepSub:
                code = SB_PAGEUP;
                break;
            case QAbstractSlider::SliderToMinimum:
                code = SB_TOP;
                break;
            case QAbstractSlider::SliderToMaximum:
                code = SB_BOTTOM;
                break;
            case QAbstractSlider::SliderMove:
                report(which, SB_THUMBTRACK, bar->sliderPosition());
                return;
            default:
                return;
            }
            // When actionTriggered fires, Qt has moved the slider position but not yet the value.
            // Setting the slider back makes Qt keep the old value unless the handler calls
            // SetScrollPos: from 10, a line down moves the slider to 11, it returns to 10, and the
            // handler gets SB_LINEDOWN and may set 11.
            bar->setSliderPosition(area_.bar(which).pos);
            report(which, code, 0);
        });
        QObject::connect(bar, &QAbstractSlider::sliderReleased, [this, which, bar] {
            // The dropped position must be read before the slider is put back, which overwrites
            // it.
            const int pos = bar->sliderPosition();
            bar->setSliderPosition(area_.bar(which).pos);
            report(which, SB_THUMBPOSITION, pos);
        });
    }
    void report(int which, unsigned code, int pos) {
        if (which == SB_VERT) {
            area_.handler_.EvVScroll(code, pos);
        } else {
            area_.handler_.EvHScroll(code, pos);
        }
    }

    // The widget calls back into the area through this reference, so the area must outlive the
    // events it receives.
    TClient_Area& area_;
    QTimer wake_;
};

TClient_Area::TClient_Area(TWindow& window, TClient_Handler& handler)
    : window_(window), handler_(handler) {}

TClient_Area::~TClient_Area() = default;

// Scroll state and a cursor set before the widget existed are applied here. A parent, when given,
// owns the widget under Qt's rules.
QWidget* TClient_Area::make_widget(QWidget* parent) {
    widget_ = new Client_Widget(*this, parent);
    sync_bar(SB_HORZ);
    sync_bar(SB_VERT);
    widget_->viewport()->setCursor(cursor_of(cursor_id_));
    return widget_;
}

QWidget* TClient_Area::widget() const {
    return widget_;
}

void TClient_Area::sync_bar(int which) {
    if (widget_ == nullptr) {
        return;
    }
    QScrollBar* qbar =
        which == SB_VERT ? widget_->verticalScrollBar() : widget_->horizontalScrollBar();
    const Bar& b = bar(which);
    // Signals are blocked so that moving a bar from code is not taken for the user's doing and
    // reported to the handler.
    const QSignalBlocker block(qbar);
    qbar->setRange(b.min, b.max);
    qbar->setPageStep(1);
    qbar->setValue(b.pos);
    qbar->setSliderPosition(b.pos);
}

// An inverted range collapses to min, as std::clamp needs its lower bound not above the upper. The
// position is pulled in as well: at 80 in 0 to 100, a new range of 0 to 50 leaves it at 50.
void TClient_Area::SetScrollRange(int which, int min, int max, bool /*redraw*/) {
    Bar& b = bar(which);
    b.min = min;
    b.max = std::max(min, max);
    b.pos = std::clamp(b.pos, b.min, b.max);
    sync_bar(which);
}

void TClient_Area::GetScrollRange(int which, int& min, int& max) const {
    min = bar(which).min;
    max = bar(which).max;
}

// Positions out of range are clamped and the former position is returned. The handler is not
// called, so it can use this from inside a scroll event.
int TClient_Area::SetScrollPos(int which, int pos, bool /*redraw*/) {
    Bar& b = bar(which);
    const int old = b.pos;
    b.pos = std::clamp(pos, b.min, b.max);
    sync_bar(which);
    return old;
}

int TClient_Area::GetScrollPos(int which) const {
    return bar(which).pos;
}

// The request is logged even without a widget. With no rectangle Qt shifts the whole viewport,
// child widgets included; with one, just the pixels inside it. Qt then repaints the strip laid
// bare.
void TClient_Area::ScrollWindow(int dx, int dy, const gdi::Rect* rect) {
    scrolls_.push_back({dx, dy, rect != nullptr ? std::optional<gdi::Rect>(*rect) : std::nullopt});
    if (widget_ == nullptr) {
        return;
    }
    QWidget* port = widget_->viewport();
    if (rect == nullptr) {
        port->scroll(dx, dy);
    } else {
        port->scroll(dx, dy, QRect(rect->left, rect->top, rect->width(), rect->height()));
    }
}

// update() queues a paint rather than painting now, so several calls may end in one paintEvent,
// while the counter rises with each call.
void TClient_Area::Invalidate(bool /*erase*/) {
    ++invalidations_;
    if (widget_ != nullptr) {
        widget_->viewport()->update();
    }
}

void TClient_Area::InvalidateRect(const gdi::Rect& rect, bool /*erase*/) {
    ++invalidations_;
    if (widget_ != nullptr) {
        widget_->viewport()->update(QRect(rect.left, rect.top, rect.width(), rect.height()));
    }
}

gdi::Rect TClient_Area::GetClientRect() const {
    return {0, 0, width_, height_};
}

void TClient_Area::set_client_size(int width, int height) {
    width_ = width;
    height_ = height;
}

int TClient_Area::dpi_x() const {
    return widget_ != nullptr ? widget_->viewport()->logicalDpiX() : 96;
}

int TClient_Area::dpi_y() const {
    return widget_ != nullptr ? widget_->viewport()->logicalDpiY() : 96;
}

void TClient_Area::SetCapture() {
    capture_ = true;
    if (widget_ != nullptr) {
        widget_->set_waking(true);
    }
}

void TClient_Area::ReleaseCapture() {
    capture_ = false;
    if (widget_ != nullptr) {
        widget_->set_waking(false);
    }
}

// A test cursor takes precedence over the real pointer. The real one is measured from the
// viewport's top left corner, so it can be negative or beyond the client size.
gdi::Point TClient_Area::cursor_pos() const {
    if (test_cursor_) {
        return *test_cursor_;
    }
    if (widget_ == nullptr) {
        return {};
    }
    const QPoint p = widget_->viewport()->mapFromGlobal(QCursor::pos());
    return {p.x(), p.y()};
}

void TClient_Area::set_cursor(int id) {
    cursor_id_ = id;
    if (widget_ != nullptr) {
        widget_->viewport()->setCursor(cursor_of(id));
    }
}

void TClient_Area::show_overlay() {
    if (widget_ != nullptr) {
        widget_->viewport()->update();
    }
}

void TClient_Area::set_popup_chooser(Popup_Chooser chooser) {
    popup_chooser() = std::move(chooser);
}

namespace {

// Flattens submenus in display order and leaves out what a user could not pick: separators and
// grayed or disabled items.
void collect_commands(const TMenu& popup, std::vector<TFrameWindow::Menu_Command>& out) {
    for (const TMenu::Item& item : popup.items()) {
        if (item.popup != nullptr) {
            collect_commands(*item.popup, out);
        } else if (!item.separator() && (item.state & (MF_GRAYED | MF_DISABLED)) == 0) {
            out.push_back({item.id, item.text});
        }
    }
}

// The menu outlives this call, so its actions capture the window's serial and the command id, not
// pointers. If the lookup finds no window when an item is picked, nothing is posted.
void fill_qmenu(QMenu* menu, const TMenu& popup, std::uint64_t serial) {
    for (const TMenu::Item& item : popup.items()) {
        if (item.separator()) {
            menu->addSeparator();
            continue;
        }
        if (item.popup != nullptr) {
            fill_qmenu(menu->addMenu(cp1252::to_qstring(item.text)), *item.popup, serial);
            continue;
        }
        QAction* action = menu->addAction(cp1252::to_qstring(item.text));
        action->setCheckable((item.state & MF_CHECKED) != 0);
        action->setChecked((item.state & MF_CHECKED) != 0);
        action->setEnabled((item.state & (MF_GRAYED | MF_DISABLED)) == 0);
        const unsigned id = item.id;
        QObject::connect(action, &QAction::triggered, [serial, id] {
            if (TWindow* target = window_of_serial(serial)) {
                target->PostMessage(WM_COMMAND, make_wparam(id, 0), 0);
            }
        });
    }
}

} // namespace

// The command is posted, so this call does not wait for its handling. The chooser answers at once,
// with 0 meaning nothing was picked; a real menu is shown by popup(), which returns while it is
// still open, and deletes itself on closing.
void TClient_Area::track_popup(const TMenu& popup, gdi::Point point) {
    if (popup_chooser()) {
        std::vector<TFrameWindow::Menu_Command> commands;
        collect_commands(popup, commands);
        const unsigned chosen = popup_chooser()(commands);
        if (chosen != 0) {
            window_.PostMessage(WM_COMMAND, make_wparam(chosen, 0), 0);
        }
        return;
    }
    if (widget_ == nullptr) {
        return;
    }
    auto* menu = new QMenu(widget_);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    fill_qmenu(menu, popup, window_.serial());
    menu->popup(widget_->viewport()->mapToGlobal(QPoint(point.x, point.y)));
}

void TClient_Area::track_popup(const std::vector<TFrameWindow::Menu_Command>& items,
                               gdi::Point point) {
    // This local menu may die on return because the other overload has by then copied the ids and
    // texts it needs.
    TMenu popup;
    for (const TFrameWindow::Menu_Command& item : items) {
        popup.AppendMenu(MF_STRING, item.id, item.text.c_str());
    }
    track_popup(popup, point);
}
