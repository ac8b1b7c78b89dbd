#include "platform/ui/TFrameWindow.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/TGadgetWindow.h"
#include "platform/ui/Win_Input_Defs.h"
#include "resources/Res_Menu.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>

#include <algorithm>
#include <cmath>

namespace {

// Internal: the frame destroys a closed child once the closing handler has returned.
constexpr unsigned kMsgDestroyChild = 0x7FF0;
constexpr unsigned kLetterFirst = 'A';
constexpr unsigned kLetterLast = 'Z';
constexpr unsigned kDigitFirst = '0';
constexpr unsigned kDigitLast = '9';
constexpr unsigned kFunctionKeys = 12;

QKeySequence key_of(const Res_Accel& accel) {
    int key = 0;
    if ((accel.key >= kLetterFirst && accel.key <= kLetterLast) ||
        (accel.key >= kDigitFirst && accel.key <= kDigitLast)) {
        key = static_cast<int>(accel.key);
    } else if (accel.key == res_accel::vk_delete) {
        key = Qt::Key_Delete;
    } else if (accel.key == res_accel::vk_insert) {
        key = Qt::Key_Insert;
    } else if (accel.key == res_accel::vk_return) {
        key = Qt::Key_Return;
    } else if (accel.key == res_accel::vk_prior) {
        key = Qt::Key_PageUp;
    } else if (accel.key == res_accel::vk_next) {
        key = Qt::Key_PageDown;
    } else if (accel.key == res_accel::vk_home) {
        key = Qt::Key_Home;
    } else if (accel.key >= res_accel::vk_left && accel.key <= res_accel::vk_down) {
        constexpr int arrows[] = {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down};
        key = arrows[accel.key - res_accel::vk_left];
    } else if (accel.key >= res_accel::vk_f1 && accel.key < res_accel::vk_f1 + kFunctionKeys) {
        key = Qt::Key_F1 + static_cast<int>(accel.key - res_accel::vk_f1);
    }
    if ((accel.modifiers & res_accel::shift) != 0) {
        key |= Qt::SHIFT;
    }
    if ((accel.modifiers & res_accel::control) != 0) {
        key |= Qt::CTRL;
    }
    if ((accel.modifiers & res_accel::alt) != 0) {
        key |= Qt::ALT;
    }
    return QKeySequence(key);
}

constexpr const char* kWindowListProperty = "kx_window_list";
// The Window menu lists this many children, as the platform's frames do.
constexpr int kListedWindows = 9;
// Tiling beyond this many children goes from one row or column to a grid.
constexpr int kTileInLine = 3;
// A cascaded child is never smaller than this share of the client area (numerator over 3).
constexpr int kCascadeShareThirds = 2;

// Watches the frame's window. The MDI area rewrites the window title when a child is
// maximised or restored: the frame puts back the title it wants. Disabling the frame (a print
// job does, while it runs) takes the keyboard focus out of the children, and the next
// activation of the frame would give it, and so the activation, to the first child that takes
// focus: when the frame is enabled again, the child that was active gets the focus back.
class Frame_Watcher : public QObject {
public:
    Frame_Watcher(QObject* parent, TMDIFrame& frame, QMdiArea& area)
        : QObject(parent), frame_(frame) {
        QObject::connect(&area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* sub) {
            if (sub != nullptr) {
                last_active_ = sub;
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched != frame_.widget()) {
            return QObject::eventFilter(watched, event);
        }
        if (event->type() == QEvent::WindowTitleChange) {
            frame_.update_frame_title();
        }
        if (event->type() == QEvent::EnabledChange && frame_.widget()->isEnabled()) {
            give_back_focus();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void give_back_focus() {
        QMdiArea* area = frame_.GetClientWindow();
        if (area == nullptr || last_active_ == nullptr || last_active_->isHidden() ||
            !area->subWindowList().contains(last_active_.data())) {
            return;
        }
        area->setActiveSubWindow(last_active_);
        if (QWidget* client = last_active_->widget()) {
            client->setFocus();
        }
    }

    TMDIFrame& frame_;
    QPointer<QMdiSubWindow> last_active_;
};

// Asks the user before the sub-window closes and hands the decision to the child.
class Sub_Window : public QMdiSubWindow {
public:
    explicit Sub_Window(TMDIChild* child) : child_(child) {}
    void forget_child() { child_ = nullptr; }

protected:
    void closeEvent(QCloseEvent* event) override {
        if (child_ != nullptr && !child_->close_requested()) {
            event->ignore();
            return;
        }
        QMdiSubWindow::closeEvent(event);
    }

private:
    TMDIChild* child_;
};

} // namespace

// ---- TFrameWindow ----

TFrameWindow::TFrameWindow(TWindow* parent, const char* title)
    : TWindow(parent, 0), title_(title == nullptr ? "" : title) {}

TFrameWindow::~TFrameWindow() {
    gadget_bars_.clear();
    status_bar_.reset();
}

QWidget* TFrameWindow::make_widget(QWidget* parent_widget) {
    auto* window = new QMainWindow(parent_widget);
    window->setWindowTitle(cp1252::to_qstring(title_));
    return window;
}

QMainWindow* TFrameWindow::main_window() const {
    return qobject_cast<QMainWindow*>(widget());
}

bool TFrameWindow::AssignMenu(int menu_id) {
    const Res_Menu* menu = find_menu(menu_id);
    return menu != nullptr && assign_menu(*menu);
}

bool TFrameWindow::assign_menu(const Res_Menu& menu) {
    QMainWindow* window = main_window();
    if (window == nullptr) {
        return false;
    }
    // The bar stays and only its menus change: a maximised MDI child keeps its window
    // buttons in the bar's corner whichever menus the frame shows, as the platform's MDI
    // does. The toolkit puts them on the bar that is up when the child is maximised or comes
    // up, and would not move them to a new bar.
    QMenuBar* bar = window->menuBar();
    for (QAction* old : bar->actions()) {
        bar->removeAction(old);
        if (QMenu* popup = old->menu(); popup != nullptr && popup->parent() == bar) {
            popup->deleteLater();
        } else if (old->parent() == bar) {
            old->deleteLater();
        }
    }
    menu_actions_.clear();
    std::vector<QMenu*> open_menus; // open_menus[level - 1] takes items of that level
    for (const Res_Menu_Item& item : menu.items) {
        const auto level = static_cast<std::size_t>(std::max(0, item.level));
        if (level > open_menus.size()) {
            continue; // an item without a pop-up above it
        }
        open_menus.resize(level);
        QMenu* parent_menu = level == 0 ? nullptr : open_menus[level - 1];
        if (item.text == nullptr) {
            if (parent_menu != nullptr) {
                parent_menu->addSeparator();
            }
            continue;
        }
        const QString text = cp1252::to_qstring(item.text);
        if (item.command == 0) {
            QMenu* popup = parent_menu == nullptr ? bar->addMenu(text) : parent_menu->addMenu(text);
            QObject::connect(popup, &QMenu::aboutToShow, [this, popup] { update_menu(popup); });
            QObject::connect(popup, &QMenu::aboutToHide, [this] { SetHintText(nullptr); });
            open_menus.push_back(popup);
            continue;
        }
        QAction* action =
            parent_menu == nullptr ? bar->addAction(text) : parent_menu->addAction(text);
        const unsigned id = item.command;
        QObject::connect(action, &QAction::triggered,
                         [this, id] { dispatch_command(id, kCommandFromMenu); });
        const std::string hint = item.hint == nullptr ? "" : item.hint;
        QObject::connect(action, &QAction::hovered, [this, hint] { SetHintText(hint.c_str()); });
        menu_actions_.emplace(id, action);
    }
    menu_assigned();
    return true;
}

bool TFrameWindow::insert_popup(unsigned before, const char* text,
                                const std::vector<Menu_Command>& items) {
    QAction* anchor = menu_action(before);
    auto* holder = anchor == nullptr ? nullptr : qobject_cast<QMenu*>(anchor->parent());
    if (holder == nullptr) {
        return false;
    }
    auto* popup = new QMenu(cp1252::to_qstring(text), holder);
    QObject::connect(popup, &QMenu::aboutToShow, [this, popup] { update_menu(popup); });
    QObject::connect(popup, &QMenu::aboutToHide, [this] { SetHintText(nullptr); });
    for (const Menu_Command& item : items) {
        QAction* action = popup->addAction(cp1252::to_qstring(item.text.c_str()));
        const unsigned id = item.id;
        QObject::connect(action, &QAction::triggered,
                         [this, id] { dispatch_command(id, kCommandFromMenu); });
        menu_actions_.emplace(id, action);
    }
    holder->insertMenu(anchor, popup);
    return true;
}

bool TFrameWindow::AssignAccelerators(int table_id) {
    const Res_Accel_Table* table = find_accelerators(table_id);
    if (table == nullptr) {
        return false;
    }
    assign_accelerators(*table);
    return true;
}

void TFrameWindow::assign_accelerators(const Res_Accel_Table& table) {
    QWidget* window = widget();
    if (window == nullptr) {
        return;
    }
    for (QAction* old : accel_actions_) {
        window->removeAction(old);
        delete old;
    }
    accel_actions_.clear();
    accel_keys_.clear();
    for (const Res_Accel& accel : table.keys) {
        accel_keys_.push_back({accel.key, accel.modifiers, accel.command});
        auto* action = new QAction(window);
        action->setShortcut(key_of(accel));
        action->setShortcutContext(Qt::WindowShortcut);
        const unsigned id = accel.command;
        QObject::connect(action, &QAction::triggered,
                         [this, id] { dispatch_command(id, kCommandFromAccelerator); });
        window->addAction(action);
        accel_actions_.push_back(action);
    }
}

bool TFrameWindow::translate_accelerator(unsigned key, unsigned mod_keys) {
    unsigned modifiers = 0;
    modifiers |= (mod_keys & MK_SHIFT) != 0 ? res_accel::shift : 0U;
    modifiers |= (mod_keys & MK_CONTROL) != 0 ? res_accel::control : 0U;
    modifiers |= (mod_keys & MK_ALT) != 0 ? res_accel::alt : 0U;
    for (const Accel_Key& accel : accel_keys_) {
        if (accel.key == key && accel.modifiers == modifiers) {
            dispatch_command(accel.command, kCommandFromAccelerator);
            return true;
        }
    }
    return false;
}

TStatusBar* TFrameWindow::set_status_bar(std::unique_ptr<TStatusBar> bar) {
    status_bar_ = std::move(bar);
    if (status_bar_ != nullptr && main_window() != nullptr && status_bar_->Create()) {
        main_window()->setStatusBar(qobject_cast<QStatusBar*>(status_bar_->widget()));
    }
    return status_bar_.get();
}

TGadgetWindow* TFrameWindow::add_gadget_bar(std::unique_ptr<TGadgetWindow> bar) {
    if (bar == nullptr) {
        return nullptr;
    }
    if (main_window() != nullptr && bar->Create()) {
        main_window()->addToolBar(qobject_cast<QToolBar*>(bar->widget()));
    }
    gadget_bars_.push_back(std::move(bar));
    return gadget_bars_.back().get();
}

void TFrameWindow::dispatch_command(unsigned id, unsigned source) {
    constexpr unsigned kHighWordShift = 16;
    HandleMessage(WM_COMMAND,
                  static_cast<WPARAM>(id) | (static_cast<WPARAM>(source) << kHighWordShift), 0);
}

void TFrameWindow::update_menu(QMenu* menu) {
    for (QAction* action : menu->actions()) {
        for (const auto& [id, known] : menu_actions_) {
            if (known != action) {
                continue;
            }
            TCommandEnabler enabler(id);
            CommandEnable(enabler);
            action->setEnabled(enabler.enabled());
            action->setCheckable(enabler.checked() || action->isCheckable());
            action->setChecked(enabler.checked());
        }
    }
}

void TFrameWindow::update_commands() {
    for (const auto& [id, action] : menu_actions_) {
        TCommandEnabler enabler(id);
        CommandEnable(enabler);
        action->setEnabled(enabler.enabled());
        action->setCheckable(enabler.checked() || action->isCheckable());
        action->setChecked(enabler.checked());
    }
    for (const auto& bar : gadget_bars_) {
        bar->update_buttons();
    }
}

QAction* TFrameWindow::menu_action(unsigned id) const {
    const auto it = menu_actions_.find(id);
    return it == menu_actions_.end() ? nullptr : it->second;
}

void TFrameWindow::SetHintText(const char* text) {
    if (status_bar_ != nullptr) {
        status_bar_->SetHintText(text);
    }
}

bool TFrameWindow::IdleAction(long idle_count) {
    if (idle_count == 0) {
        for (const auto& bar : gadget_bars_) {
            bar->update_buttons();
        }
    }
    return false;
}

// ---- TMDIFrame ----

TMDIFrame::TMDIFrame(const char* title) : TFrameWindow(nullptr, title) {}

TMDIFrame::~TMDIFrame() {
    destroy_children();
}

void TMDIFrame::destroy_children() {
    // Out of the list first: a sub-window that goes activates its neighbour, which by then is
    // no child of the frame and is told nothing.
    std::vector<std::unique_ptr<TMDIChild>> going = std::move(children_);
    children_.clear();
    active_serial_ = 0;
    going.clear();
}

QWidget* TMDIFrame::make_widget(QWidget* parent_widget) {
    QWidget* made = TFrameWindow::make_widget(parent_widget);
    auto* window = qobject_cast<QMainWindow*>(made);
    auto* area = new QMdiArea(window);
    window->setCentralWidget(area);
    // A child that closes hands the activation back to the one active before it.
    area->setActivationOrder(QMdiArea::ActivationHistoryOrder);
    QObject::connect(area, &QMdiArea::subWindowActivated,
                     [this](QMdiSubWindow* sub) { activated(sub); });
    window->installEventFilter(new Frame_Watcher(window, *this, *area));
    // The platform's key for closing the document window: the active child closes as its
    // close box closes it, asking the child first. It stays whatever accelerators are
    // assigned later; the client area holds it, so the frame's own actions stay the
    // accelerators.
    auto* close_child = new QAction(area);
    close_child->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F4));
    close_child->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close_child, &QAction::triggered, [this] {
        if (TMDIChild* child = GetActiveChild()) {
            child->CloseWindow();
        }
    });
    area->addAction(close_child);
    return made;
}

void TMDIFrame::name_active_child_in_title(bool on) {
    title_names_child_ = on;
    update_frame_title();
}

void TMDIFrame::update_frame_title() {
    QWidget* window = widget();
    if (window == nullptr) {
        return;
    }
    std::string text = title();
    if (const TMDIChild* child = GetActiveChild();
        title_names_child_ && child != nullptr && !child->caption().empty()) {
        text += " - [" + child->caption() + "]";
    }
    const QString wanted = cp1252::to_qstring(text);
    if (window->windowTitle() != wanted) {
        window->setWindowTitle(wanted);
    }
}

void TMDIFrame::menu_assigned() {
    QAction* cascade = menu_action(CM_CASCADECHILDREN);
    auto* menu = cascade == nullptr ? nullptr : qobject_cast<QMenu*>(cascade->parent());
    if (menu != nullptr) {
        QObject::connect(menu, &QMenu::aboutToShow, [this, menu] { list_windows(menu); });
    }
}

// Below the Window menu's commands: a separator and "&1 " to "&9 " with each open child's
// caption, the active one checked; choosing one activates it.
void TMDIFrame::list_windows(QMenu* menu) const {
    for (QAction* action : menu->actions()) {
        if (action->property(kWindowListProperty).toBool()) {
            menu->removeAction(action);
            action->deleteLater();
        }
    }
    QMdiArea* area = GetClientWindow();
    if (area == nullptr) {
        return;
    }
    const TMDIChild* active = GetActiveChild();
    int number = 0;
    for (TMDIChild* child : children()) {
        if (child == nullptr || child->sub_window() == nullptr || number == kListedWindows) {
            continue;
        }
        if (number == 0) {
            menu->addSeparator()->setProperty(kWindowListProperty, true);
        }
        ++number;
        QAction* item = menu->addAction(
            cp1252::to_qstring("&" + std::to_string(number) + " " + child->caption()));
        item->setProperty(kWindowListProperty, true);
        item->setCheckable(true);
        item->setChecked(child == active);
        QMdiSubWindow* sub = child->sub_window();
        QObject::connect(item, &QAction::triggered, [area, sub] {
            if (sub->isMinimized()) {
                sub->showNormal();
            }
            area->setActiveSubWindow(sub);
        });
    }
}

QMdiArea* TMDIFrame::GetClientWindow() const {
    QMainWindow* window = main_window();
    return window == nullptr ? nullptr : qobject_cast<QMdiArea*>(window->centralWidget());
}

TMDIChild* TMDIFrame::add_child(std::unique_ptr<TMDIChild> child) {
    if (child == nullptr || GetClientWindow() == nullptr || !child->Create()) {
        return nullptr;
    }
    children_.push_back(std::move(child));
    TMDIChild* made = children_.back().get();
    if (!made->sub_window()->isMaximized()) {
        place_new_child(*made->sub_window());
    }
    made->sub_window()->show();
    GetClientWindow()->setActiveSubWindow(made->sub_window());
    activated(made->sub_window());
    return made;
}

void TMDIFrame::activated(QMdiSubWindow* sub) {
    TMDIChild* now = nullptr;
    for (const auto& c : children_) {
        if (c != nullptr && c->sub_window() == sub) {
            now = c.get();
        }
    }
    const std::uint64_t now_serial = now == nullptr ? 0 : now->serial();
    if (now_serial == active_serial_) {
        return;
    }
    // the window list holds TWindow*
    auto* before = dynamic_cast<TMDIChild*>(window_of_serial(active_serial_));
    active_serial_ = now_serial;
    if (before != nullptr) {
        before->EvMDIActivate(false);
    }
    if (now != nullptr) {
        // The children share the maximised state, as the platform's MDI keeps it: the one
        // that comes up after a maximised one closed is maximised in its turn.
        if (maximise_next_ && sub != nullptr && !sub->isMaximized() && !sub->isMinimized()) {
            sub->showMaximized();
        }
        maximise_next_ = false;
        now->EvMDIActivate(true);
    }
    update_frame_title();
}

TMDIChild* TMDIFrame::GetActiveChild() const {
    // the window list holds TWindow*
    return dynamic_cast<TMDIChild*>(window_of_serial(active_serial_));
}

std::vector<TMDIChild*> TMDIFrame::children() const {
    std::vector<TMDIChild*> out;
    for (const auto& c : children_) {
        if (c == nullptr || !c->closed_) {
            out.push_back(c.get());
        }
    }
    return out;
}

bool TMDIFrame::EvCommand(unsigned id, unsigned notify) {
    TMDIChild* child = GetActiveChild();
    if (child != nullptr && child->EvCommand(id, notify)) {
        return true;
    }
    return TFrameWindow::EvCommand(id, notify);
}

void TMDIFrame::CommandEnable(TCommandEnabler& enabler) {
    TMDIChild* child = GetActiveChild();
    if (child != nullptr) {
        child->CommandEnable(enabler);
        if (enabler.handled()) {
            return;
        }
    }
    TFrameWindow::CommandEnable(enabler);
}

bool TMDIFrame::IdleAction(long idle_count) {
    bool more = TFrameWindow::IdleAction(idle_count);
    if (TMDIChild* child = GetActiveChild()) {
        more = child->IdleAction(idle_count) || more;
    }
    return more;
}

LRESULT TMDIFrame::HandleMessage(unsigned msg, WPARAM wparam, LPARAM lparam) {
    if (msg != kMsgDestroyChild) {
        return TFrameWindow::HandleMessage(msg, wparam, lparam);
    }
    const auto serial = static_cast<std::uint64_t>(wparam);
    std::erase_if(children_,
                  [serial](const std::unique_ptr<TMDIChild>& c) { return c->serial() == serial; });
    if (active_serial_ == serial) {
        active_serial_ = 0;
        QMdiArea* area = GetClientWindow();
        activated(area == nullptr ? nullptr : area->activeSubWindow());
    }
    // With no child left to take it, the maximised state goes with the last one.
    if (GetActiveChild() == nullptr) {
        maximise_next_ = false;
    }
    return 0;
}

void TMDIFrame::child_closed(TMDIChild* child) {
    if (active_serial_ == child->serial()) {
        maximise_next_ = child->IsZoomed();
        child->EvMDIActivate(false);
        active_serial_ = 0;
        update_frame_title();
    }
    PostMessage(kMsgDestroyChild, static_cast<WPARAM>(child->serial()));
}

std::vector<QMdiSubWindow*> TMDIFrame::arranged_children() {
    std::vector<QMdiSubWindow*> subs;
    QMdiArea* area = GetClientWindow();
    if (area == nullptr) {
        return subs;
    }
    for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::StackingOrder)) {
        const bool open = std::any_of(children_.begin(), children_.end(), [sub](const auto& c) {
            return c != nullptr && !c->closed_ && c->sub_window() == sub;
        });
        if (open && sub->isVisible() && !sub->isMinimized()) {
            if (sub->isMaximized()) {
                sub->showNormal();
            }
            subs.push_back(sub);
        }
    }
    return subs;
}

// The steps are a title bar's height, as many as fit a third of the client area's height; the
// size is the client area less that many steps, and the n-th child stands n steps in (counted
// again from the top left past the last step).
void TMDIFrame::place_new_child(QMdiSubWindow& sub) const {
    QMdiArea* area = GetClientWindow();
    const QRect client = area->viewport()->rect();
    const int step =
        std::max(1, area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &sub));
    const int steps = std::max(0, client.height() / (3 * step));
    const int before = static_cast<int>(children().size()) - 1;
    const int offset = step * (before % (steps + 1));
    sub.setGeometry(
        QRect(QPoint(offset, offset), QSize(std::max(1, client.width() - steps * step),
                                            std::max(1, client.height() - steps * step))));
}

// Each child steps down and right by a title bar's height; all share one size, the client
// area less the steps, but never under two thirds of it (the steps start again at the top
// left when a child would leave the area). The topmost child ends last, on top.
void TMDIFrame::CascadeChildren() {
    QMdiArea* area = GetClientWindow();
    const std::vector<QMdiSubWindow*> subs = arranged_children();
    if (area == nullptr || subs.empty()) {
        return;
    }
    const QRect client = area->viewport()->rect();
    const int step =
        std::max(1, area->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, subs.back()));
    const int steps = static_cast<int>(subs.size()) - 1;
    const QSize size(
        std::max(client.width() - steps * step, client.width() * kCascadeShareThirds / 3),
        std::max(client.height() - steps * step, client.height() * kCascadeShareThirds / 3));
    int offset = 0;
    for (QMdiSubWindow* sub : subs) {
        if (offset + size.width() > client.width() || offset + size.height() > client.height()) {
            offset = 0;
        }
        sub->setGeometry(QRect(QPoint(offset, offset), size));
        sub->raise();
        offset += step;
    }
    area->setActiveSubWindow(subs.back());
}

// Up to three children side by side (vertical) or one above the other (horizontal); more go
// in a grid. The active child takes the first place; a short last line shares its length.
void TMDIFrame::TileChildren(int how) {
    QMdiArea* area = GetClientWindow();
    std::vector<QMdiSubWindow*> subs = arranged_children();
    if (area == nullptr || subs.empty()) {
        return;
    }
    std::reverse(subs.begin(), subs.end());
    const int count = static_cast<int>(subs.size());
    const int across = count <= kTileInLine
                           ? count
                           : static_cast<int>(std::ceil(std::sqrt(static_cast<double>(count))));
    const int lines = (count + across - 1) / across;
    const bool vertical = how != MDITILE_HORIZONTAL;
    const QRect client = area->viewport()->rect();
    // In a vertical tiling the lines are rows of side-by-side children; horizontally they are
    // columns of stacked children.
    const int line_length = vertical ? client.width() : client.height();
    const int line_depth = (vertical ? client.height() : client.width()) / lines;
    for (int i = 0; i < count; ++i) {
        const int line = i / across;
        const int place = i % across;
        const int in_line = line == lines - 1 ? count - line * across : across;
        const int length = line_length / in_line;
        const QRect cell = vertical ? QRect(place * length, line * line_depth, length, line_depth)
                                    : QRect(line * line_depth, place * length, line_depth, length);
        subs[static_cast<std::size_t>(i)]->setGeometry(cell);
    }
    area->setActiveSubWindow(subs.front());
}

bool TMDIFrame::CloseChildren() const {
    for (TMDIChild* child : children()) {
        if (!child->CanClose()) {
            return false;
        }
    }
    for (TMDIChild* child : children()) {
        child->confirmed_ = true;
        child->CloseWindow(IDOK);
    }
    return true;
}

// ---- TMDIChild ----

TMDIChild::TMDIChild(TMDIFrame& frame, const char* title)
    : TWindow(&frame, 0), frame_(frame), title_(title == nullptr ? "" : title) {}

TMDIChild::~TMDIChild() {
    if (sub_ != nullptr) {
        static_cast<Sub_Window*>(sub_)->forget_child();
        delete sub_;
    }
}

bool TMDIChild::Create() {
    return TWindow::Create();
}

QWidget* TMDIChild::make_client(QWidget* parent_widget) {
    return new QWidget(parent_widget);
}

QWidget* TMDIChild::make_widget(QWidget* /*parent_widget*/) {
    QMdiArea* area = frame_.GetClientWindow();
    if (area == nullptr) {
        return nullptr;
    }
    auto* sub = new Sub_Window(this);
    sub->setAttribute(Qt::WA_DeleteOnClose, false);
    QWidget* client = make_client(sub);
    sub->setWidget(client);
    sub->setWindowTitle(cp1252::to_qstring(title_));
    area->addSubWindow(sub);
    sub_ = sub;
    return client;
}

bool TMDIChild::close_requested() {
    if (!confirmed_ && !CanClose()) {
        return false;
    }
    closed_ = true;
    frame_.child_closed(this);
    closed();
    return true;
}

void TMDIChild::CloseWindow(int /*result*/) {
    if (sub_ != nullptr) {
        sub_->close();
    }
}

bool TMDIChild::IsZoomed() const {
    return sub_ != nullptr && sub_->isMaximized();
}

void TMDIChild::SetCaption(const char* text) {
    title_ = text == nullptr ? "" : text;
    if (sub_ != nullptr) {
        sub_->setWindowTitle(cp1252::to_qstring(title_));
    }
    if (frame_.GetActiveChild() == this) {
        frame_.update_frame_title();
    }
}

void TMDIChild::EvMDIActivate(bool /*active*/) {}
