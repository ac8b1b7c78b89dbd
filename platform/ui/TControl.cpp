/*
 * Builds a Qt widget for each control entry of a dialog resource and lets the program drive it
 * through calls in the style of Win32 controls. TControl::make_widget has the subclass create its
 * widget in make_control, which also ties Qt's signals to notify; that hands the code to the
 * dialog's EvCommand, while scroll bars go through HandleMessage. Lists and combo boxes raise
 * muted_ around the program's own changes, so notices stem from the user or from the user_ methods
 * that act for one. Methods look their widget up by cast at each use and, without one, do nothing
 * or answer an empty or error value. Texts cross between Qt and the callers' Windows-1252 bytes,
 * file names apart.
 */
#include "platform/ui/TControl.h"

#include "platform/codepage/Cp1252.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Ui_Driver.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <QTextCursor>
#include <QTextOption>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

namespace {

// List and combo boxes both keep the caller's item data under this role, apart from the item's
// text, so reading and writing must use the same one.
constexpr int kItemDataRole = Qt::UserRole;
constexpr unsigned kDecimalBase = 10;

// Sets a flag for a scope, so a control's own changes send no notices.
class Mute {
public:
    // The former value is kept, not assumed false, so a Mute inside another one's scope does not
    // let notices through again when the inner scope ends.
    explicit Mute(bool& flag) : flag_(flag), old_(flag) { flag_ = true; }
    ~Mute() { flag_ = old_; }
    Mute(const Mute&) = delete;
    Mute& operator=(const Mute&) = delete;

private:
    bool& flag_;
    bool old_;
};

class Owner_Draw_Delegate : public QStyledItemDelegate {
public:
    Owner_Draw_Delegate(Owner_Draw_Handler handler, int height, QObject* parent)
        : QStyledItemDelegate(parent), handler_(std::move(handler)), height_(height) {}

    // The base class is not called: the handler draws the whole entry, its background and
    // selection included. The painter is shared by the entries of one paint, so save and restore
    // keep a pen, font or clip set by the handler from reaching the next entry.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->save();
        handler_(*painter, option.rect, index.row(), option.state & QStyle::State_Selected);
        painter->restore();
    }
    // Only the height comes from the caller; the width stays what Qt measures for the item's text.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(height_);
        return size;
    }

private:
    Owner_Draw_Handler handler_;
    int height_;
};

// A combo box whose closed selection field is drawn by the same handler as its list, as an
// owner-drawn drop-down list draws it: the chosen entry, highlighted and framed by a focus
// rectangle while the box has the focus. Boxes without a handler, and boxes with an edit
// field, paint as Qt does.
class Owner_Draw_Combo : public QComboBox {
public:
    using QComboBox::QComboBox;
    void set_handler(Owner_Draw_Handler handler) {
        handler_ = std::move(handler);
        update();
    }

protected:
    // The style draws the frame and arrow first, then the handler draws the entry inside the edit
    // field's rectangle, and the focus rectangle comes last so that the handler cannot paint over
    // it.
    void paintEvent(QPaintEvent* event) override {
        if (!handler_ || isEditable()) {
            QComboBox::paintEvent(event);
            return;
        }
        QStylePainter painter(this);
        QStyleOptionComboBox option;
        initStyleOption(&option);
        // Text and icon are taken out of the option so that no style draws the entry beneath what
        // the handler draws.
        option.currentText.clear();
        option.currentIcon = QIcon();
        painter.drawComplexControl(QStyle::CC_ComboBox, option);
        const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                    QStyle::SC_ComboBoxEditField, this);
        // With no entry chosen the handler is not called, since it would get row -1. The clip
        // keeps it off the arrow and frame, and restore lifts the clip before the focus rectangle
        // is drawn.
        if (currentIndex() >= 0) {
            painter.save();
            painter.setClipRect(field);
            handler_(painter, field, currentIndex(), hasFocus());
            painter.restore();
        }
        if (hasFocus()) {
            QStyleOptionFocusRect focus;
            focus.initFrom(this);
            focus.rect = field;
            focus.backgroundColor = palette().color(QPalette::Highlight);
            painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
        }
    }

private:
    Owner_Draw_Handler handler_;
};

// A line edit as wide as the characters it takes, up to kMaxShownChars; until a limit is set,
// Qt's own width.
class Limited_Line_Edit : public QLineEdit {
public:
    using QLineEdit::QLineEdit;
    static constexpr int kMaxShownChars = 50;

    // A limit of 0 or less gives 0, which sizeHint reads as no limit set; 200 is cut to 50.
    // updateGeometry makes the layout ask for the hint again.
    void show_chars(int chars) {
        shown_ = std::clamp(chars, 0, kMaxShownChars);
        updateGeometry();
    }

    QSize sizeHint() const override {
        QSize size = QLineEdit::sizeHint();
        if (shown_ <= 0) {
            return size;
        }
        // The frame and text margins are what Qt's hint adds around its own 17 characters.
        constexpr int kQtHintChars = 17;
        // Qt's hint is taken apart to find its margins. If an 'x' and the average character are
        // both 7 pixels and Qt's hint is 127, around is 127 - 17 * 7 = 8; 40 characters then need
        // 40 * 7 * 110 / 100 = 308, so the hint becomes 316. A limit of 10 would give 85, and the
        // field keeps Qt's 127.
        const QFontMetrics metrics(font());
        const int around =
            size.width() - kQtHintChars * metrics.horizontalAdvance(QLatin1Char('x'));
        // A real text of capitals and wide letters runs past the font's average: a tenth more.
        constexpr int kWideTextPercent = 110;
        const int text = shown_ * metrics.averageCharWidth() * kWideTextPercent / 100;
        size.setWidth(std::max(size.width(), around + text));
        return size;
    }

private:
    int shown_ = 0;
};

// A static text that expands its tabs, as the platform's static controls do: every tab goes
// to the next stop, stops every `tab_chars` average characters of the font.
class Tab_Label : public QLabel {
public:
    using QLabel::QLabel;
    static constexpr int kDefaultTabChars = 8;

    // A positive distance takes precedence over the character count; zero or less goes back to the
    // stops counted in characters.
    void set_tab_pixels(qreal pixels) {
        tab_pixels_ = pixels > 0 ? pixels : 0;
        updateGeometry();
        update();
    }
    // Clearing the pixel distance makes the later of the two setters win. At least one character
    // per stop keeps the distance above zero, which expanded_width divides by.
    void set_tab_chars(int chars) {
        tab_pixels_ = 0;
        tab_chars_ = std::max(1, chars);
        updateGeometry();
        update();
    }

    // QLabel's own hint does not know these tab stops, so the expanded width is worked out here
    // and the larger of the two is used.
    QSize sizeHint() const override {
        QSize size = QLabel::sizeHint();
        const QMargins m = contentsMargins();
        size.setWidth(
            std::max(size.width(), m.left() + m.right() + indent_px() + expanded_width()));
        return size;
    }
    // The text is painted without wrapping, so a layout that squeezed the label below its hint
    // would cut the line off.
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    // QLabel's painting is replaced because the tab distance has to be handed to the text option.
    // tab_stop and indent_px serve here and in sizeHint alike; if one of the two used other
    // values, the text would no longer fit the width asked for.
    void paintEvent(QPaintEvent* /*event*/) override {
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        QTextOption option(alignment());
        option.setWrapMode(QTextOption::NoWrap);
        option.setTabStopDistance(tab_stop());
        QRectF area = contentsRect();
        area.setLeft(area.left() + indent_px());
        painter.drawText(area, text(), option);
    }

private:
    qreal tab_stop() const {
        return tab_pixels_ > 0 ? tab_pixels_ : tab_chars_ * fontMetrics().averageCharWidth();
    }
    // QLabel's indent is -1 until it is set, which counts as no indent here.
    int indent_px() const { return std::max(0, indent()); }
    int expanded_width() const {
        const QFontMetrics metrics = fontMetrics();
        const qreal stop = tab_stop();
        qreal x = 0;
        const QStringList pieces = text().split(QLatin1Char('\t'));
        for (qsizetype i = 0; i < pieces.size(); ++i) {
            if (i > 0) {
                // Moves to the next stop strictly beyond x. With stops every 48 pixels, text
                // ending at 14 goes on at 48, while text ending exactly at 48 goes on at 96,
                // because a tab moves on even when it starts on a stop.
                x = (std::floor(x / stop) + 1) * stop;
            }
            x += metrics.horizontalAdvance(pieces[i]);
        }
        // Rounded up, so that a fraction of a pixel does not cost the last letter its edge.
        return static_cast<int>(std::ceil(x));
    }
    int tab_chars_ = kDefaultTabChars;
    qreal tab_pixels_ = 0; // a stop measured elsewhere; 0: tab_chars_ of this font
};

// A list box as wide as its widest line, up to kMaxShownChars average characters (wider
// lines scroll); never narrower than Qt's own width. Its height is Qt's: the list scrolls.
class Content_List : public QListWidget {
public:
    // The hint depends on the items, but a layout keeps the size it was told. Each change of the
    // model's rows or texts therefore asks for a new layout.
    explicit Content_List(QWidget* parent) : QListWidget(parent) {
        QAbstractItemModel* m = model();
        QObject::connect(m, &QAbstractItemModel::rowsInserted, this, [this] { updateGeometry(); });
        QObject::connect(m, &QAbstractItemModel::rowsRemoved, this, [this] { updateGeometry(); });
        QObject::connect(m, &QAbstractItemModel::dataChanged, this, [this] { updateGeometry(); });
        QObject::connect(m, &QAbstractItemModel::modelReset, this, [this] { updateGeometry(); });
    }
    static constexpr int kMaxShownChars = 80;

    QSize sizeHint() const override {
        QSize size = QListWidget::sizeHint();
        // With an average character of 7 pixels the cap is 560. A widest line of 300 with a frame
        // of 1 and a scroll bar of 15 asks for 300 + 2 + 15 = 317. Room for the vertical bar is
        // counted whether or not it shows, so its appearing does not cover the text.
        const int cap = kMaxShownChars * fontMetrics().averageCharWidth();
        const int lines = std::min(cap, sizeHintForColumn(0));
        const int wanted = lines + 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
        size.setWidth(std::max(size.width(), wanted));
        return size;
    }
};

bool begins_nocase(const QString& text, const QString& prefix) {
    return text.startsWith(prefix, Qt::CaseInsensitive);
}

bool equals_nocase(const QString& text, const QString& other) {
    return text.compare(other, Qt::CaseInsensitive) == 0;
}

// Win32 search order: from the item after start to the end, then from the top up to start.
template <class Get, class Match> int search_from(int start, int count, Get get, Match match) {
    // Must come first: the modulo below would divide by zero. It also lets callers pass a getter
    // that holds a null widget, since their count is then 0 and the getter is not called.
    if (count == 0) {
        return LB_ERR;
    }
    // With 5 items, start 3 looks at 4, 0, 1, 2 and last at 3 itself, so an item that is the only
    // match is found again. Start 4 gives first = 5, which the modulo turns into 0. A start of -1,
    // or one past the end, searches from the top.
    const int first = (start < 0 || start >= count) ? 0 : start + 1;
    for (int n = 0; n < count; ++n) {
        const int i = (first + n) % count;
        if (match(get(i))) {
            return i;
        }
    }
    return LB_ERR;
}

} // namespace

// ---- TControl ----

TControl::TControl(TDialog* dialog, const Res_Control& res)
    : TWindow(dialog, res.id), dialog_(dialog), res_(res) {}

// The steps common to all controls follow the subclass's make_control, which may answer null. The
// object name is the resource id in decimal. An explicit hide also matters before the dialog is
// shown, as Qt shows a parent's children with it except those hidden by a call.
QWidget* TControl::make_widget(QWidget* parent_widget) {
    QWidget* w = make_control(parent_widget);
    if (w != nullptr) {
        w->setObjectName(QString::number(res_.id));
        if ((res_.style & res_style::hidden) != 0) {
            w->hide();
        }
        if ((res_.style & res_style::disabled) != 0) {
            w->setEnabled(false);
        }
    }
    return w;
}

namespace {

// The system's fixed font when its letters and blanks are all one width; else the first
// installed family that is. The system's may not be: under some languages the font set-up
// answers "monospace" with a face of that language whose Latin letters are proportional, and
// columns padded with blanks then stop lining up.
QFont fixed_pitch_font() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch()) {
        return font;
    }
    // A family must pass twice: the database has to list it as fixed, and QFontInfo has to confirm
    // that the font really resolved for it is fixed too. Private families are skipped because they
    // are meant for the system's own use.
    for (const QString& family : QFontDatabase::families(QFontDatabase::Latin)) {
        if (!QFontDatabase::isFixedPitch(family) || QFontDatabase::isPrivateFamily(family)) {
            continue;
        }
        // Copied from the system's font so that its size and weight are kept and only the family
        // changes.
        QFont candidate = font;
        candidate.setFamilies({family});
        if (QFontInfo(candidate).fixedPitch()) {
            return candidate;
        }
    }
    // No installed family passed, so the system's answer is used even though its letters may
    // differ in width.
    return font;
}

} // namespace

// Sets the font on the existing widget and remembers nothing, so it has effect only once the
// widget has been made.
void TControl::use_fixed_pitch_font() {
    if (QWidget* w = widget()) {
        w->setFont(fixed_pitch_font());
    }
}

// The dialog's handler runs inside this call, before the change that caused the notice returns to
// Qt. Codes raised while muted are dropped, not kept for later.
void TControl::notify(unsigned code) {
    if (!muted_ && dialog_ != nullptr) {
        dialog_->EvCommand(static_cast<unsigned>(GetId()), code);
    }
}

// ---- TStatic ----

QWidget* TStatic::make_control(QWidget* parent_widget) {
    const QString text = cp1252::to_qstring(resource().label);
    // The label's class is settled here by the resource text: only a text with a tab gets the
    // Tab_Label that the tab stop setters look for.
    auto* label = text.contains(QLatin1Char('\t')) ? new Tab_Label(text, parent_widget)
                                                   : new QLabel(text, parent_widget);
    // Without this Qt guesses the format, and a text that looks like markup would be shown as rich
    // text with its tags gone.
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Does nothing on a label built as a plain QLabel. It also drops a distance set by
// set_tab_stop_at.
void TStatic::set_tab_stop(int chars) {
    // widget() answers the control's QWidget
    if (auto* label = dynamic_cast<Tab_Label*>(widget())) {
        label->set_tab_chars(chars);
    }
}

// For stops measured with another control's font; it takes fractions, as TListBox::text_advance
// answers them, so that columns do not drift by rounding.
void TStatic::set_tab_stop_at(double pixels) {
    // widget() answers the control's QWidget
    if (auto* label = dynamic_cast<Tab_Label*>(widget())) {
        label->set_tab_pixels(pixels);
    }
}

void TStatic::set_indent(int pixels) {
    if (auto* label = qobject_cast<QLabel*>(widget())) {
        label->setIndent(pixels);
    }
}

void TStatic::SetText(const char* text) {
    if (auto* label = qobject_cast<QLabel*>(widget())) {
        label->setText(cp1252::to_qstring(text == nullptr ? "" : text));
    }
}

std::string TStatic::GetText() const {
    auto* label = qobject_cast<QLabel*>(widget());
    return label == nullptr ? std::string() : cp1252::from_qstring(label->text());
}

// ---- TButton ----

QWidget* TButton::make_control(QWidget* parent_widget) {
    const QString text = cp1252::to_qstring(resource().label);
    QAbstractButton* button = nullptr;
    switch (resource().kind) {
    case Res_Control_Kind::check_box:
        button = new QCheckBox(text, parent_widget);
        break;
    case Res_Control_Kind::radio_button:
        button = new QRadioButton(text, parent_widget);
        break;
    default: {
        auto* push = new QPushButton(text, parent_widget);
        // Push buttons in a QDialog are auto-default from the start, and Enter would press the
        // focused one. Switching that off leaves the button the resource marks as the default.
        push->setAutoDefault(false);
        push->setDefault(resource().kind == Res_Control_Kind::default_button);
        button = push;
        break;
    }
    }
    // clicked comes from the user or from click(), not from setChecked, so SetCheck sends no
    // BN_CLICKED while user_click does.
    QObject::connect(button, &QAbstractButton::clicked, [this] { notify(BN_CLICKED); });
    return button;
}

// The widget must exist already; without one the button stays out of the group, and SetCheck then
// treats it as ungrouped.
void TButton::join_group(QButtonGroup* group) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
        group->addButton(button);
    }
}

void TButton::SetText(const char* text) {
    if (auto* button = qobject_cast<QAbstractButton*>(widget())) {
        button->setText(cp1252::to_qstring(text == nullptr ? "" : text));
    }
}

std::string TButton::GetText() const {
    auto* button = qobject_cast<QAbstractButton*>(widget());
    return button == nullptr ? std::string() : cp1252::from_qstring(button->text());
}

// Answers only the two states; a button without a widget, or one that cannot be checked, counts as
// unchecked.
int TButton::GetCheck() const {
    auto* button = qobject_cast<QAbstractButton*>(widget());
    return button != nullptr && button->isChecked() ? BF_CHECKED : BF_UNCHECKED;
}

// A state other than BF_CHECKED clears the button. Push buttons are not checkable and are left
// alone.
void TButton::SetCheck(int state) {
    auto* button = qobject_cast<QAbstractButton*>(widget());
    if (button == nullptr || !button->isCheckable()) {
        return;
    }
    Mute mute(muted_);
    QButtonGroup* group = button->group();
    // An exclusive group refuses to uncheck its checked button; lift it for the change.
    if (group != nullptr && state == BF_UNCHECKED) {
        // Exclusiveness is lifted only around this one change. The group is exclusive again
        // afterwards, now with no button checked, until the program or the user checks one.
        group->setExclusive(false);
        button->setChecked(false);
        group->setExclusive(true);
    } else {
        button->setChecked(state == BF_CHECKED);
    }
}

// A disabled button ignores the call, as it would ignore the mouse. click() also toggles check
// boxes and radio buttons before the notice goes out, so the handler reads the new state.
void TButton::user_click() {
    auto* button = qobject_cast<QAbstractButton*>(widget());
    if (button != nullptr && button->isEnabled()) {
        button->click();
    }
}

// ---- TEdit ----

namespace {

// The text without the characters the code page cannot hold, and the first of them.
std::optional<char32_t> strip_outside_code_page(QString& text) {
    std::optional<char32_t> first;
    QString kept;
    for (const char32_t code_point : text.toUcs4()) {
        char byte = 0;
        if (cp1252::byte_of(code_point, byte)) {
            kept.append(QString::fromUcs4(&code_point, 1));
        } else if (!first) {
            first = code_point;
        }
    }
    if (first) {
        text = kept;
    }
    return first;
}

} // namespace

// The model keeps text in Windows-1252: a character typed or pasted that the code page has
// no byte for is taken out again at once, and the user is told which one, instead of its
// turning into '?' unseen.
void TEdit::refuse_outside_code_page() {
    // File names are converted by file_name_shown and file_name_bytes rather than through the code
    // page, so its limits do not apply to them.
    if (holds_file_name()) {
        return;
    }
    QString text = line() != nullptr ? line()->text() : multi()->toPlainText();
    const std::optional<char32_t> refused = strip_outside_code_page(text);
    if (!refused) {
        return;
    }
    if (QLineEdit* e = line()) {
        // setText would emit textChanged, which is connected to this very method; the blocker
        // keeps it from running again inside itself.
        const QSignalBlocker quiet(e);
        // The shorter text may end before the old caret: with one refused character typed after
        // "ab" the caret stood at 3, the kept text has 2 characters, and the caret goes to 2.
        const int caret = std::min(e->cursorPosition(), static_cast<int>(text.size()));
        e->setText(text);
        e->setCursorPosition(caret);
    } else if (QPlainTextEdit* m = multi()) {
        const QSignalBlocker quiet(m);
        m->setPlainText(text);
        // setPlainText puts the caret at the start; at the end the user can go on typing.
        m->moveCursor(QTextCursor::End);
    }
    char code[16];
    // At least four hexadecimal digits, so a Cyrillic capital Zhe reads U+0416. Code points have
    // at most six digits, which fits the buffer with room to spare.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(*refused));
    const std::string message = std::string("The character ") + code +
                                " cannot be kept: the model stores its texts in the Windows-1252 "
                                "code page, which has no such character. It was not entered.";
    ui_driver().message_box(dialog(), message, "Error", MB_OK | MB_ICONINFORMATION);
}

QWidget* TEdit::make_control(QWidget* parent_widget) {
    const bool read_only = (resource().style & res_style::read_only) != 0;
    if (resource().kind == Res_Control_Kind::multiline_edit) {
        auto* edit = new QPlainTextEdit(cp1252::to_qstring(resource().label), parent_widget);
        edit->setReadOnly(read_only);
        QObject::connect(edit, &QPlainTextEdit::textChanged, [this] {
            // The order matters: refused characters are out, and the message box has been closed,
            // before EN_CHANGE reaches the dialog, so its handler reads a text the code page can
            // hold.
            refuse_outside_code_page();
            notify(EN_CHANGE);
        });
        return edit;
    }
    auto* edit = new Limited_Line_Edit(cp1252::to_qstring(resource().label), parent_widget);
    edit->setReadOnly(read_only);
    QObject::connect(edit, &QLineEdit::textChanged, [this] {
        refuse_outside_code_page();
        notify(EN_CHANGE);
    });
    return edit;
}

QLineEdit* TEdit::line() const {
    return qobject_cast<QLineEdit*>(widget());
}

QPlainTextEdit* TEdit::multi() const {
    return qobject_cast<QPlainTextEdit*>(widget());
}

// The number is kept for user_type as well. A multi-line field gets no limit from Qt here; only
// user_type observes it there.
void TEdit::LimitText(int max_chars) {
    limit_ = max_chars;
    if (QLineEdit* e = line()) {
        // Zero or less means no limit, whereas Qt would take a maximum length of 0 literally and
        // let nothing in. Half the largest int stands for unlimited. A positive limit also cuts a
        // longer text that is already in the field.
        e->setMaxLength(max_chars > 0 ? max_chars : std::numeric_limits<int>::max() / 2);
    }
    // In a dialog laid out in a grid the field shows what it takes; a form keeps its places.
    // line() answers the QLineEdit the control was built with
    auto* sized = dynamic_cast<Limited_Line_Edit*>(line());
    if (sized != nullptr && resource().place.width == 0) {
        sized->show_chars(max_chars);
    }
}

bool TEdit::IsModified() const {
    if (QLineEdit* e = line()) {
        return e->isModified();
    }
    QPlainTextEdit* m = multi();
    return m != nullptr && m->document()->isModified();
}

void TEdit::SetModify(bool modified) {
    if (QLineEdit* e = line()) {
        e->setModified(modified);
    } else if (QPlainTextEdit* m = multi()) {
        m->document()->setModified(modified);
    }
}

// The change is not muted: a text that differs sends EN_CHANGE just as typing does. The modified
// flag is cleared last, so after the call the field counts as untouched by the user.
void TEdit::SetText(const char* text) {
    std::string value = text == nullptr ? "" : text;
    if (QLineEdit* e = line()) {
        e->setText(holds_file_name() ? file_name_shown(value) : cp1252::to_qstring(value));
        e->setModified(false);
    } else if (QPlainTextEdit* m = multi()) {
        QString q = cp1252::to_qstring(value);
        // Callers use CR LF between lines and Qt's document a single LF; GetText turns them back.
        q.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m->setPlainText(q);
        m->document()->setModified(false);
    }
}

std::string TEdit::GetText() const {
    if (QLineEdit* e = line()) {
        return holds_file_name() ? file_name_bytes(e->text()) : cp1252::from_qstring(e->text());
    }
    if (QPlainTextEdit* m = multi()) {
        QString q = m->toPlainText();
        // Each line break becomes two bytes again, so a field showing "a" and "b" on two lines
        // answers four bytes, and GetTextLen counts 4.
        q.replace(QStringLiteral("\n"), QStringLiteral("\r\n"));
        return cp1252::from_qstring(q);
    }
    return {};
}

int TEdit::GetTextLen() const {
    return static_cast<int>(GetText().size());
}

// Accepts blanks, digits, blanks and nothing else. " 42 " gives 42; "42x" stops at the x before
// the end of the text and gives 0 with translated false, as do "-1" and a field of blanks only.
// Without translated, a caller cannot tell a failure from a real 0.
unsigned TEdit::GetUInt(bool* translated) const {
    const std::string text = GetText();
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    unsigned long long value = 0;
    std::size_t digits = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits) {
        value = value * kDecimalBase + static_cast<unsigned>(text[i] - '0');
        // Checked after each digit, so value stays far below the range of its 64-bit type.
        // 4294967296 is one too many for a 32-bit unsigned: digits goes back to 0, which marks the
        // whole text as failed.
        if (value > UINT_MAX) {
            digits = 0;
            break;
        }
    }
    while (digits > 0 && i < text.size() && (text[i] == ' ' || text[i] == '\t')) {
        ++i;
    }
    const bool ok = digits > 0 && i == text.size();
    if (translated != nullptr) {
        *translated = ok;
    }
    return ok ? static_cast<unsigned>(value) : 0U;
}

void TEdit::SetUInt(unsigned value) {
    SetText(std::to_string(value).c_str());
}

void TEdit::SelectAll() {
    if (QLineEdit* e = line()) {
        e->selectAll();
    } else if (QPlainTextEdit* m = multi()) {
        m->selectAll();
    }
}

// Goes in at the caret in place of any selected text. Unlike SetText it does not clear the
// modified flag.
void TEdit::Insert(const char* text) {
    const QString q = cp1252::to_qstring(text == nullptr ? "" : text);
    if (QLineEdit* e = line()) {
        e->insert(q);
    } else if (QPlainTextEdit* m = multi()) {
        QString lf = q;
        lf.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        m->textCursor().insertText(lf);
    }
}

void TEdit::SetReadOnly(bool read_only) {
    if (QLineEdit* e = line()) {
        e->setReadOnly(read_only);
    } else if (QPlainTextEdit* m = multi()) {
        m->setReadOnly(read_only);
    }
}

void TEdit::user_type(const char* text) {
    SetFocus();
    std::string value = text == nullptr ? "" : text;
    // A file name's limit counts characters, which the field itself keeps to.
    if (limit_ > 0 && !holds_file_name() && value.size() > static_cast<std::size_t>(limit_)) {
        value.resize(static_cast<std::size_t>(limit_));
    }
    SetText(value.c_str());
    // SetText has just cleared the modified flag, but typing by a user must leave it set, so it is
    // raised after that call.
    if (QLineEdit* e = line()) {
        e->setModified(true);
    } else if (QPlainTextEdit* m = multi()) {
        m->document()->setModified(true);
    }
}

// ---- TListBox ----

QWidget* TListBox::make_control(QWidget* parent_widget) {
    auto* list = new Content_List(parent_widget);
    const unsigned style = resource().style;
    // The extended style is tested first, so a list with both styles gets extended selection.
    if ((style & res_style::extended_sel) != 0) {
        list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else if ((style & res_style::multiple_sel) != 0) {
        list->setSelectionMode(QAbstractItemView::MultiSelection);
    } else {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
    }
    // Qt emits this for changes made by the program too; the methods below hold a Mute around
    // theirs to keep the notice for the user's.
    QObject::connect(list, &QListWidget::itemSelectionChanged, [this] { notify(LBN_SELCHANGE); });
    QObject::connect(list, &QListWidget::itemDoubleClicked, [this] { notify(LBN_DBLCLK); });
    return list;
}

// The distance from the list's left edge to the first letter of an item. A frame of 1 and a style
// margin of 2 give 1 + 2 + 1 = 4.
int TListBox::text_offset() const {
    QListWidget* l = list();
    if (l == nullptr) {
        return 0;
    }
    // The item view's text margin (QCommonStyle's) inside the frame.
    const int margin = l->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, l) + 1;
    return l->frameWidth() + margin;
}

// Uses the list's own font and keeps fractions of a pixel; whole numbers would add up to a visible
// error over several columns.
double TListBox::text_advance(const std::string& text) const {
    QListWidget* l = list();
    if (l == nullptr) {
        return 0;
    }
    return QFontMetricsF(l->font()).horizontalAdvance(cp1252::to_qstring(text));
}

QListWidget* TListBox::list() const {
    return qobject_cast<QListWidget*>(widget());
}

bool TListBox::multiple() const {
    return (resource().style & (res_style::multiple_sel | res_style::extended_sel)) != 0;
}

int TListBox::AddString(const char* text) {
    QListWidget* l = list();
    if (l == nullptr) {
        return LB_ERR;
    }
    const QString q = cp1252::to_qstring(text == nullptr ? "" : text);
    int at = l->count();
    // Sorted insertion walks past entries that compare less or equal without case, so an equal
    // text goes after the ones already there: adding "apple" to "Apple", "pear" answers 1. It
    // relies on the list being in order already.
    if ((resource().style & res_style::sorted) != 0) {
        at = 0;
        while (at < l->count() && l->item(at)->text().compare(q, Qt::CaseInsensitive) <= 0) {
            ++at;
        }
    }
    Mute mute(muted_);
    l->insertItem(at, q);
    return at;
}

// The sorted style is ignored here: the text goes exactly where index says, -1 meaning the end. An
// index equal to the count is accepted and appends as well.
int TListBox::InsertString(const char* text, int index) {
    QListWidget* l = list();
    if (l == nullptr || index < -1 || index > l->count()) {
        return LB_ERR;
    }
    const int at = index == -1 ? l->count() : index;
    Mute mute(muted_);
    l->insertItem(at, cp1252::to_qstring(text == nullptr ? "" : text));
    return at;
}

int TListBox::DeleteString(int index) {
    QListWidget* l = list();
    if (l == nullptr || index < 0 || index >= l->count()) {
        return LB_ERR;
    }
    Mute mute(muted_);
    // takeItem hands the item over to the caller, so it has to be deleted here. The answer is the
    // number of items left, not an index.
    delete l->takeItem(index);
    return l->count();
}

void TListBox::ClearList() {
    if (QListWidget* l = list()) {
        Mute mute(muted_);
        l->clear();
    }
}

int TListBox::GetCount() const {
    QListWidget* l = list();
    return l == nullptr ? 0 : l->count();
}

// An index out of range answers an empty text, the same as an item without text; GetStringLen
// tells the two apart with LB_ERR.
std::string TListBox::GetString(int index) const {
    QListWidget* l = list();
    if (l == nullptr || index < 0 || index >= l->count()) {
        return {};
    }
    return cp1252::from_qstring(l->item(index)->text());
}

int TListBox::GetStringLen(int index) const {
    QListWidget* l = list();
    if (l == nullptr || index < 0 || index >= l->count()) {
        return LB_ERR;
    }
    return static_cast<int>(GetString(index).size());
}

// Starts after item start and wraps around, so passing the last hit finds the next one, and -1
// searches from the top. Case is ignored. Without a widget the count is 0, so the null list is not
// touched.
int TListBox::FindString(int start, const char* prefix) const {
    const QString p = cp1252::to_qstring(prefix == nullptr ? "" : prefix);
    QListWidget* l = list();
    return search_from(
        start, GetCount(), [l](int i) { return l->item(i)->text(); },
        [&p](const QString& t) { return begins_nocase(t, p); });
}

int TListBox::FindExactString(int start, const char* text) const {
    const QString p = cp1252::to_qstring(text == nullptr ? "" : text);
    QListWidget* l = list();
    return search_from(
        start, GetCount(), [l](int i) { return l->item(i)->text(); },
        [&p](const QString& t) { return equals_nocase(t, p); });
}

// Answers 0, not LB_ERR, on success. The value goes through a 64-bit integer, wide enough for a
// pointer on the usual platforms; the list does not own what it points to.
int TListBox::SetItemData(int index, std::uintptr_t data) {
    QListWidget* l = list();
    if (l == nullptr || index < 0 || index >= l->count()) {
        return LB_ERR;
    }
    l->item(index)->setData(kItemDataRole, QVariant::fromValue<qulonglong>(data));
    return 0;
}

// An item whose data was never set answers 0. A bad index answers LB_ERR cast to the unsigned
// type, which looks the same as an item holding that value.
std::uintptr_t TListBox::GetItemData(int index) const {
    QListWidget* l = list();
    if (l == nullptr || index < 0 || index >= l->count()) {
        return static_cast<std::uintptr_t>(LB_ERR);
    }
    return static_cast<std::uintptr_t>(l->item(index)->data(kItemDataRole).toULongLong());
}

int TListBox::GetSelIndex() const {
    QListWidget* l = list();
    if (l == nullptr) {
        return LB_ERR;
    }
    // With multiple selection this is the row that has the focus, which need not be selected;
    // GetSelIndexes answers the selected ones.
    if (multiple()) {
        return l->currentRow() >= 0 ? l->currentRow() : LB_ERR;
    }
    const QList<QListWidgetItem*> selected = l->selectedItems();
    return selected.isEmpty() ? LB_ERR : l->row(selected.front());
}

// For single selection only; SetSel serves the other lists. Passing -1 clears the selection and
// answers LB_ERR even though it worked, so that answer alone does not mean failure.
int TListBox::SetSelIndex(int index) {
    QListWidget* l = list();
    if (l == nullptr || multiple() || index >= l->count() || index < -1) {
        return LB_ERR;
    }
    Mute mute(muted_);
    if (index == -1) {
        l->clearSelection();
        // The current row is cleared apart from the selection; left in place, the old row would
        // keep the focus and be where the arrow keys go on from.
        l->setCurrentRow(-1, QItemSelectionModel::NoUpdate);
        return LB_ERR;
    }
    l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
    return index;
}

int TListBox::SetSelString(const char* prefix, int start) {
    const int index = FindString(start, prefix);
    if (index == LB_ERR) {
        return LB_ERR;
    }
    return SetSelIndex(index);
}

// LB_ERR, not 0 or 1, for a single-selection list; GetSelIndexes answers an empty vector in that
// case.
int TListBox::GetSelCount() const {
    QListWidget* l = list();
    if (l == nullptr || !multiple()) {
        return LB_ERR;
    }
    return static_cast<int>(l->selectedItems().size());
}

std::vector<int> TListBox::GetSelIndexes() const {
    std::vector<int> rows;
    QListWidget* l = list();
    if (l == nullptr || !multiple()) {
        return rows;
    }
    for (int i = 0; i < l->count(); ++i) {
        if (l->item(i)->isSelected()) {
            rows.push_back(i);
        }
    }
    return rows;
}

// An index of -1 applies select to all items. Only lists with multiple or extended selection take
// this call.
int TListBox::SetSel(int index, bool select) {
    QListWidget* l = list();
    if (l == nullptr || !multiple() || index < -1 || index >= l->count()) {
        return LB_ERR;
    }
    Mute mute(muted_);
    if (index == -1) {
        for (int i = 0; i < l->count(); ++i) {
            l->item(i)->setSelected(select);
        }
    } else {
        l->item(index)->setSelected(select);
        // As the platform's list box does, an item it selects is scrolled into view.
        if (select) {
            l->scrollToItem(l->item(index));
        }
    }
    return 0;
}

bool TListBox::GetSel(int index) const {
    QListWidget* l = list();
    return l != nullptr && index >= 0 && index < l->count() && l->item(index)->isSelected();
}

int TListBox::GetTopIndex() const {
    QListWidget* l = list();
    if (l == nullptr || l->count() == 0) {
        return 0;
    }
    // Looks up the item at the viewport's top left corner. If none lies there the row is -1, and
    // the first item is answered.
    const int row = l->row(l->itemAt(0, 0));
    return row < 0 ? 0 : row;
}

int TListBox::SetTopIndex(int index) {
    QListWidget* l = list();
    if (l == nullptr || index < 0 || index >= l->count()) {
        return LB_ERR;
    }
    l->scrollToItem(l->item(index), QAbstractItemView::PositionAtTop);
    return 0;
}

// The extent callers set is the width of their widest line, and the list scrolls across its
// own lines as they need. A bar forced on here would be judged against the width the list has
// now: before the dialog is laid out that is Qt's default, and the bar would stay with nothing
// to scroll.
void TListBox::SetHorizontalExtent(int pixels) {
    extent_ = pixels;
    if (QListWidget* l = list()) {
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

void TListBox::set_owner_draw(Owner_Draw_Handler handler, int item_height) {
    if (QListWidget* l = list()) {
        // A Qt view does not take ownership of its delegate, so the list is made its parent and
        // frees it.
        l->setItemDelegate(new Owner_Draw_Delegate(std::move(handler), item_height, l));
    }
}

// Acts as a click would. The selection changes under a Mute and the notice is sent by hand, so
// exactly one LBN_SELCHANGE goes out, even when the item was selected before and Qt would report
// no change.
void TListBox::user_select(int index, bool extend) {
    SetFocus();
    QListWidget* l = list();
    if (l == nullptr || index < 0 || index >= l->count()) {
        return;
    }
    {
        Mute mute(muted_);
        const unsigned style = resource().style;
        // A plain click in an extended list drops the other selections; extend stands for a click
        // that adds or removes one item. In a multiple-selection list each click toggles, whatever
        // extend says.
        if ((style & res_style::extended_sel) != 0 && !extend) {
            l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        } else if (multiple()) {
            l->setCurrentRow(index, QItemSelectionModel::Toggle);
        } else {
            l->setCurrentRow(index, QItemSelectionModel::ClearAndSelect);
        }
    }
    notify(LBN_SELCHANGE);
}

// The selection notice goes first, so in a single-selection list the handler of LBN_DBLCLK finds
// the item already selected.
void TListBox::user_double_click(int index) {
    user_select(index);
    notify(LBN_DBLCLK);
}

// ---- TComboBox ----

QWidget* TComboBox::make_control(QWidget* parent_widget) {
    auto* box = new Owner_Draw_Combo(parent_widget);
    box->setEditable((resource().style & res_style::drop_down_list) == 0);
    // Qt would otherwise add the typed text to the list when Enter is pressed; here only the
    // program adds entries.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setCurrentIndex(-1);
    QObject::connect(box, &QComboBox::currentIndexChanged, [this] { notify(CBN_SELCHANGE); });
    // Only an editable box has a line edit. textEdited comes from the user's typing and not from
    // setEditText, which is why user_type sends its notice itself.
    if (box->lineEdit() != nullptr) {
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited,
                         [this] { notify(CBN_EDITCHANGE); });
    }
    return box;
}

QComboBox* TComboBox::combo() const {
    return qobject_cast<QComboBox*>(widget());
}

int TComboBox::AddString(const char* text) {
    QComboBox* c = combo();
    if (c == nullptr) {
        return CB_ERR;
    }
    const QString q = cp1252::to_qstring(text == nullptr ? "" : text);
    int at = c->count();
    if ((resource().style & res_style::sorted) != 0) {
        at = 0;
        while (at < c->count() && c->itemText(at).compare(q, Qt::CaseInsensitive) <= 0) {
            ++at;
        }
    }
    Mute mute(muted_);
    // Read before the insertion, because Qt's selecting the first entry overwrites the edit field.
    // If the user typed "abc" into a box with no entries and "x" is added, index -1 and "abc" are
    // both put back below.
    const QString edit_text = c->isEditable() ? c->currentText() : QString();
    const int selected = c->currentIndex();
    c->insertItem(at, q);
    // Qt selects the first item added to an empty box; a Windows combo box does not.
    if (selected < 0) {
        c->setCurrentIndex(-1);
        if (c->isEditable()) {
            c->setEditText(edit_text);
        }
    }
    return at;
}

int TComboBox::InsertString(const char* text, int index) {
    QComboBox* c = combo();
    if (c == nullptr || index < -1 || index > c->count()) {
        return CB_ERR;
    }
    Mute mute(muted_);
    const int selected = c->currentIndex();
    const int at = index == -1 ? c->count() : index;
    c->insertItem(at, cp1252::to_qstring(text == nullptr ? "" : text));
    if (selected < 0) {
        c->setCurrentIndex(-1);
    }
    return at;
}

int TComboBox::DeleteString(int index) {
    QComboBox* c = combo();
    if (c == nullptr || index < 0 || index >= c->count()) {
        return CB_ERR;
    }
    // Removing an entry can change Qt's current index, which would otherwise reach the dialog as a
    // selection by the user. The answer is the number of entries left.
    Mute mute(muted_);
    c->removeItem(index);
    return c->count();
}

void TComboBox::ClearList() {
    if (QComboBox* c = combo()) {
        Mute mute(muted_);
        c->clear();
    }
}

int TComboBox::GetCount() const {
    QComboBox* c = combo();
    return c == nullptr ? 0 : c->count();
}

std::string TComboBox::GetString(int index) const {
    QComboBox* c = combo();
    if (c == nullptr || index < 0 || index >= c->count()) {
        return {};
    }
    return cp1252::from_qstring(c->itemText(index));
}

int TComboBox::FindString(int start, const char* prefix) const {
    const QString p = cp1252::to_qstring(prefix == nullptr ? "" : prefix);
    QComboBox* c = combo();
    return search_from(
        start, GetCount(), [c](int i) { return c->itemText(i); },
        [&p](const QString& t) { return begins_nocase(t, p); });
}

int TComboBox::FindStringExact(int start, const char* text) const {
    const QString p = cp1252::to_qstring(text == nullptr ? "" : text);
    QComboBox* c = combo();
    return search_from(
        start, GetCount(), [c](int i) { return c->itemText(i); },
        [&p](const QString& t) { return equals_nocase(t, p); });
}

int TComboBox::SetItemData(int index, std::uintptr_t data) {
    QComboBox* c = combo();
    if (c == nullptr || index < 0 || index >= c->count()) {
        return CB_ERR;
    }
    c->setItemData(index, QVariant::fromValue<qulonglong>(data), kItemDataRole);
    return 0;
}

std::uintptr_t TComboBox::GetItemData(int index) const {
    QComboBox* c = combo();
    if (c == nullptr || index < 0 || index >= c->count()) {
        return static_cast<std::uintptr_t>(CB_ERR);
    }
    return static_cast<std::uintptr_t>(c->itemData(index, kItemDataRole).toULongLong());
}

int TComboBox::GetSelIndex() const {
    QComboBox* c = combo();
    return c == nullptr || c->currentIndex() < 0 ? CB_ERR : c->currentIndex();
}

// As with the list box, -1 clears the choice and answers CB_ERR. In a box with an edit field it
// empties the field too.
int TComboBox::SetSelIndex(int index) {
    QComboBox* c = combo();
    if (c == nullptr || index < -1 || index >= c->count()) {
        return CB_ERR;
    }
    Mute mute(muted_);
    c->setCurrentIndex(index);
    if (index == -1) {
        if (c->isEditable()) {
            c->setEditText(QString());
        }
        return CB_ERR;
    }
    return index;
}

void TComboBox::SetText(const char* text) {
    QComboBox* c = combo();
    if (c == nullptr) {
        return;
    }
    Mute mute(muted_);
    const QString q = cp1252::to_qstring(text == nullptr ? "" : text);
    if (c->isEditable()) {
        c->setEditText(q);
    } else {
        // A box without an edit field can only show one of its entries: the one equal to the text,
        // case ignored, is chosen. With no match findText answers -1 and the box is left with
        // nothing chosen.
        c->setCurrentIndex(c->findText(q, Qt::MatchFixedString));
    }
}

std::string TComboBox::GetText() const {
    QComboBox* c = combo();
    return c == nullptr ? std::string() : cp1252::from_qstring(c->currentText());
}

// Zero or less is ignored, so a limit once set stays until another positive one replaces it.
void TComboBox::LimitText(int max_chars) {
    QComboBox* c = combo();
    if (c != nullptr && c->lineEdit() != nullptr && max_chars > 0) {
        c->lineEdit()->setMaxLength(max_chars);
    }
}

void TComboBox::set_owner_draw(Owner_Draw_Handler handler, int item_height) {
    if (QComboBox* c = combo()) {
        // The handler is needed twice, by the delegate for the list and by the box for its closed
        // field. The delegate must get its copy first, as the next step moves the handler away.
        c->setItemDelegate(new Owner_Draw_Delegate(handler, item_height, c));
        // combo() answers the QComboBox the control was built with
        if (auto* owner_drawn = dynamic_cast<Owner_Draw_Combo*>(c)) {
            owner_drawn->set_handler(std::move(handler));
        }
    }
}

// The index change is muted and the notice sent by hand, so choosing the entry that is already
// current also reports once.
void TComboBox::user_select(int index) {
    QComboBox* c = combo();
    if (c == nullptr || index < 0 || index >= c->count()) {
        return;
    }
    {
        Mute mute(muted_);
        c->setCurrentIndex(index);
    }
    notify(CBN_SELCHANGE);
}

void TComboBox::user_type(const char* text) {
    QComboBox* c = combo();
    if (c == nullptr || !c->isEditable()) {
        return;
    }
    {
        Mute mute(muted_);
        c->setEditText(cp1252::to_qstring(text == nullptr ? "" : text));
    }
    notify(CBN_EDITCHANGE);
}

// ---- TGroupBox ----

QWidget* TGroupBox::make_control(QWidget* parent_widget) {
    return new QGroupBox(cp1252::to_qstring(resource().label), parent_widget);
}

// ---- TScrollBar ----

namespace {

// The scroll code of a Qt slider action; SB_ENDSCROLL for none.
unsigned scroll_code_of(int action) {
    switch (action) {
    case QAbstractSlider::SliderSingleStepSub:
        return SB_LINELEFT;
    case QAbstractSlider::SliderSingleStepAdd:
        return SB_LINERIGHT;
    case QAbstractSlider::SliderPageStepSub:
        return SB_PAGELEFT;
    case QAbstractSlider::SliderPageStepAdd:
        return SB_PAGERIGHT;
    case QAbstractSlider::SliderToMinimum:
        return SB_LEFT;
    case QAbstractSlider::SliderToMaximum:
        return SB_RIGHT;
    case QAbstractSlider::SliderMove:
        return SB_THUMBTRACK;
    default:
        return SB_ENDSCROLL;
    }
}

} // namespace

QWidget* TScrollBar::make_control(QWidget* parent_widget) {
    auto* bar = new QScrollBar(Qt::Horizontal, parent_widget);
    // Range and position may have been set before the widget existed, so they come from the
    // fields. The range goes first, because setValue clamps to it.
    bar->setRange(min_, max_);
    bar->setSingleStep(1);
    bar->setPageStep(1);
    bar->setValue(position_);
    // Qt has already moved the slider when the action arrives: it is put back where the
    // program had it, and the program moves it when it takes the code.
    QObject::connect(bar, &QAbstractSlider::actionTriggered, [this, bar](int action) {
        // Putting the slider back below must not be taken for another action of the user.
        if (in_action_) {
            return;
        }
        const unsigned code = scroll_code_of(action);
        // Read before the slider is put back, since this is the only trace of where the user
        // dragged it.
        const int thumb = bar->sliderPosition();
        in_action_ = true;
        bar->setSliderPosition(position_);
        in_action_ = false;
        if (code == SB_THUMBTRACK) {
            // sliderReleased carries no position and the slider has been put back by then, so the
            // last dragged position is kept for SB_THUMBPOSITION.
            tracked_ = thumb;
        }
        if (code != SB_ENDSCROLL) {
            // Only the thumb code carries a position; for line, page and end codes the program
            // works out the new one and calls SetPosition. That may happen within this call, and
            // Qt takes the slider's position as the value once the signal returns.
            report(code, code == SB_THUMBTRACK ? thumb : 0);
        }
    });
    QObject::connect(bar, &QAbstractSlider::sliderReleased, [this] {
        report(SB_THUMBPOSITION, tracked_);
        report(SB_ENDSCROLL, 0);
    });
    return bar;
}

// Sent straight to the dialog as a message, not through notify, so muted_ has no effect on it. The
// control's id goes along so that the dialog can tell its bars apart.
void TScrollBar::report(unsigned code, int thumb) {
    if (dialog() != nullptr) {
        dialog()->HandleMessage(WM_HSCROLL, make_wparam(code, static_cast<unsigned>(thumb)),
                                GetId());
    }
}

// A max below min is raised to min: SetRange(10, 3) gives 10 to 10, and the position becomes 10.
// This order keeps min_ <= max_, which std::clamp requires.
void TScrollBar::SetRange(int min, int max) {
    min_ = min;
    max_ = std::max(min, max);
    position_ = std::clamp(position_, min_, max_);
    if (auto* bar = qobject_cast<QScrollBar*>(widget())) {
        const QSignalBlocker quiet(bar);
        bar->setRange(min_, max_);
        bar->setValue(position_);
    }
}

void TScrollBar::GetRange(int& min, int& max) const {
    min = min_;
    max = max_;
}

void TScrollBar::SetPosition(int position) {
    position_ = std::clamp(position, min_, max_);
    if (auto* bar = qobject_cast<QScrollBar*>(widget())) {
        // Moving the slider makes Qt emit actionTriggered, which would be reported to the dialog
        // as a scroll by the user.
        const QSignalBlocker quiet(bar);
        // Both are set, since during a user's action the slider's position and the bar's value can
        // differ; Qt would carry an old slider position over into the value.
        bar->setSliderPosition(position_);
        bar->setValue(position_);
    }
}

// Reports the code just as the bar would and moves nothing; as with a real bar, the position
// changes only when the program calls SetPosition.
void TScrollBar::user_scroll(unsigned code, int thumb) {
    report(code, thumb);
}

// ---- TFrame ----

namespace {

// Room for a row of a few system icons with space around them, so a dialog built around an
// empty frame still shows a useful area.
constexpr int kFrameMinWidth = 320;
constexpr int kFrameMinHeight = 72;

} // namespace

QWidget* TFrame::make_control(QWidget* parent_widget) {
    auto* frame = new QFrame(parent_widget);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    QPalette palette = frame->palette();
    // A plain box frame is drawn in the WindowText color, so this keeps the border black whatever
    // the theme.
    palette.setColor(QPalette::WindowText, Qt::black);
    frame->setPalette(palette);
    frame->setMinimumSize(kFrameMinWidth, kFrameMinHeight);
    // Clicks inside the frame go through to the widget beneath, so the frame does not take them
    // away from the dialog.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    return frame;
}
