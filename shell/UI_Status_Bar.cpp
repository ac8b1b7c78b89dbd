/*
 * Shows the file name, view text and selection text in three panes and divides the frame's width
 * among them. The setters store their text, write it to a pane and refit; a resize of the bar
 * refits too. The file pane takes its width first, from its own text, and fit_panes then shares
 * what is left between the other two through share_room. The file name is stored without the
 * modified mark, so the mark can come and go without the path.
 */
#include "shell/UI_Status_Bar.h"

#include "model/Qx_Resource_Text.h"
#include "platform/codepage/Cp1252.h"
#include "platform/ui/TFrameWindow.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QObject>
#include <QScreen>
#include <QStatusBar>

#include <algorithm>

namespace {

constexpr int kFontPoints = 10;
constexpr const char* kModifiedMark = "+ ";
// A quarter inch is left free right of the panes.
constexpr int kFreeRoomDivisor = 4;
// A recessed pane's border and inner margin on both sides, in pixels.
constexpr int kPaneMargins = 8;

// Refits the panes whenever the bar changes its size.
class Resize_Watch : public QObject {
public:
    Resize_Watch(QObject* parent, UI_Status_Bar& bar) : QObject(parent), bar_(bar) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Resize) {
            bar_.fit_panes();
        }
        // The base filter answers false, so the bar still handles the resize itself.
        return QObject::eventFilter(watched, event);
    }

private:
    UI_Status_Bar& bar_;
};

// The file's name without folder and extension.
std::string base_name(const char* path) {
    if (path == nullptr) {
        return {};
    }
    std::string name(path);
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string::npos) {
        name.erase(0, slash + 1);
    }
    // Searched after the folder is gone, so a dot in a folder name cuts nothing. A leading dot is
    // no extension: ".plan" stays whole, while "a.b.txt" becomes "a.b".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos && dot > 0) {
        name.erase(dot);
    }
    return name;
}

} // namespace

UI_Status_Bar::UI_Status_Bar(TFrameWindow& frame) : TStatusBar(frame), frame_(frame) {}

bool UI_Status_Bar::Create() {
    if (!TStatusBar::Create()) {
        return false;
    }
    QFont font = widget()->font();
    font.setPointSize(kFontPoints);
    widget()->setFont(font);
    // The gadgets are added in the order of the pane constants, which serve as their indexes.
    add_text_gadget(file_pane_chars);
    add_text_gadget(view_pane_chars);
    add_text_gadget(view_pane_chars);
    // The widget is the watch's QObject parent and deletes it, so the filter lasts as long as the
    // widget.
    widget()->installEventFilter(new Resize_Watch(widget(), *this));
    set_file_text(nullptr);
    fit_panes();
    return true;
}

void UI_Status_Bar::set_file_text(const char* path) {
    file_text_ = cp1252::from_file_name(base_name(path));
    if (file_text_.empty()) {
        file_text_ = load_res_string(none_text_id);
    }
    // A newly set name starts without the mark; this call also writes and sizes the pane.
    set_modified(false);
}

// The file pane holds at least five characters and widens to show the whole name.
void UI_Status_Bar::set_modified(bool modified) {
    modified_ = modified;
    const std::string text = modified ? kModifiedMark + file_text_ : file_text_;
    SetText(file_pane, text.c_str());
    if (widget() == nullptr) {
        return;
    }
    const QFontMetrics metrics(widget()->font());
    const int least = metrics.averageCharWidth() * file_pane_chars;
    set_pane_width(file_pane, std::max(least, text_width(text) + kPaneMargins));
    fit_panes();
}

void UI_Status_Bar::set_view_text(const char* text) {
    view_text_ = text == nullptr ? "" : text;
    SetText(view_pane, view_text_.c_str());
    fit_panes();
}

void UI_Status_Bar::set_selection_text(const char* text) {
    selection_text_ = text == nullptr ? "" : text;
    SetText(selection_pane, selection_text_.c_str());
    fit_panes();
}

// Needs the widget for its font, so callers check for it first. Empty text is measured as the none
// text.
int UI_Status_Bar::text_width(const std::string& text) const {
    const std::string shown = text.empty() ? std::string(load_res_string(none_text_id)) : text;
    return QFontMetrics(widget()->font()).horizontalAdvance(cp1252::to_qstring(shown));
}

// A view below half the room, or two texts that fit, gives the view its own width and the
// selection the rest. Otherwise the selection is capped at half, or keeps its width while the view
// is cut. With room 300, view 100 and selection 250 give 100 and 200; 200 and 180 give 150 each;
// 250 and 100 give 200 and 100.
int UI_Status_Bar::share_room(int room, int view, int& selection) {
    const int half = room / 2;
    if (room >= view + selection || view < half) {
        selection = room - view;
        return view;
    }
    if (selection >= half) {
        selection = half;
        return half;
    }
    return room - selection;
}

void UI_Status_Bar::fit_panes() {
    if (widget() == nullptr || pane_count() <= selection_pane) {
        return;
    }
    QWidget* parent = frame_.widget();
    const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                                ? parent->screen()
                                : QGuiApplication::primaryScreen();
    const int screen_width = screen == nullptr ? 0 : screen->geometry().width();
    const int dpi_x = screen == nullptr ? 96 : static_cast<int>(screen->logicalDotsPerInchX());
    int room = parent == nullptr ? widget()->width() : parent->width();
    if (screen_width > 0) {
        room = std::min(room, screen_width);
    }
    const int file_width = std::max(pane_width(file_pane), 1);
    // At 96 dots per inch the free strip is 24 pixels.
    room -= file_width + dpi_x / kFreeRoomDivisor;
    if (room < 1) {
        room = file_width;
    }
    const int view = text_width(view_text_) + kPaneMargins;
    int selection = text_width(selection_text_) + kPaneMargins;
    const int view_width = share_room(room, view, selection);
    set_pane_width(view_pane, view_width);
    set_pane_width(selection_pane, selection);
}
