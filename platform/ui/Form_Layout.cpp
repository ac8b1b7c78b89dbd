#include "platform/ui/Form_Layout.h"

#include "platform/ui/TTab_Control.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <limits>

namespace {

// Pixels kept between a label and the control on its right.
constexpr int kLabelGap = 2;

bool longest_word_fits(const QLabel& label, int width) {
    const QFontMetrics metrics(label.font());
    const QStringList words = label.text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    return std::all_of(words.begin(), words.end(), [&](const QString& word) {
        return metrics.horizontalAdvance(word) <= width;
    });
}

// The right edge of the room a label may take: the left edge of the nearest control beside
// it on its right, or its container's right edge.
int room_right(const QLabel& label) {
    const QRect place = label.geometry();
    QWidget* container = label.parentWidget();
    if (container == nullptr) {
        return place.right() + 1;
    }
    // A page not laid out yet has no width of its own to go by.
    int right =
        container->width() > place.right() ? container->width() : std::numeric_limits<int>::max();
    for (const QWidget* other :
         container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = other->geometry();
        const bool beside = g.top() <= place.bottom() && g.bottom() >= place.top();
        if (other != &label && beside && g.left() > place.left()) {
            right = std::min(right, g.left() - kLabelGap);
        }
    }
    return right;
}

} // namespace

int twips_to_pixels(int twips) {
    return twips / 15;
}

void place_on_form(const Res_Control& res, QWidget* widget, TControl* frame) {
    if (widget == nullptr) {
        return;
    }
    int left = twips_to_pixels(res.place.left);
    int top = twips_to_pixels(res.place.top);
    QWidget* container = nullptr;
    // a form's frame is any TControl*; only a tab control has pages
    if (auto* tab = dynamic_cast<TTab_Control*>(frame); tab != nullptr && res.page >= 0) {
        container = tab->page_area(res.page);
        top -= tab->tab_row_height();
    } else if (frame != nullptr) {
        container = frame->widget();
    }
    if (container != nullptr) {
        // Changing the parent hides the widget; one made hidden stays so.
        const bool hidden = (res.style & res_style::hidden) != 0;
        widget->setParent(container);
        widget->setVisible(!hidden);
    }
    int width = twips_to_pixels(res.place.width);
    const int height = twips_to_pixels(res.place.height);
    // A check box or radio button caption a little longer in this font than where it was
    // measured keeps its end; what stands to its right covers it. Labels are fitted once the
    // whole form stands (fit_form_label).
    const bool captioned =
        res.kind == Res_Control_Kind::check_box || res.kind == Res_Control_Kind::radio_button;
    if (captioned) {
        width = std::max(width, widget->sizeHint().width());
    }
    // A frame drawn on a form (a separating line) is as large as the form draws it, however
    // small: the least size it keeps in a laid-out dialog does not apply.
    if (res.kind == Res_Control_Kind::black_frame) {
        widget->setMinimumSize(0, 0);
    }
    widget->setGeometry(left, top, width, height);
}

void fit_form_label(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label == nullptr || label->text().isEmpty()) {
        return;
    }
    const QRect place = label->geometry();
    const int needed = label->sizeHint().width();
    if (needed <= place.width()) {
        return;
    }
    const int room = std::max(place.width(), room_right(*label) - place.left());
    if (needed <= room) {
        label->resize(needed, place.height());
        return;
    }
    if (longest_word_fits(*label, room)) {
        label->setWordWrap(true);
        if (label->heightForWidth(room) <= place.height()) {
            label->resize(room, place.height());
            return;
        }
        label->setWordWrap(false);
    }
    // No room for it: it keeps its end, and what stands to its right covers it.
    label->resize(needed, place.height());
}

void align_form_label(QWidget* widget) {
    auto* label = qobject_cast<QLabel*>(widget);
    QWidget* container = label == nullptr ? nullptr : label->parentWidget();
    if (container == nullptr || label->text().isEmpty() || label->wordWrap()) {
        return;
    }
    const QRect place = label->geometry();
    const QWidget* field = nullptr;
    for (const QWidget* other :
         container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool editable = qobject_cast<const QLineEdit*>(other) != nullptr ||
                              qobject_cast<const QComboBox*>(other) != nullptr;
        const QRect g = other->geometry();
        const bool beside = g.top() <= place.bottom() && g.bottom() >= place.top();
        if (!editable || !beside || g.left() <= place.left()) {
            continue;
        }
        if (field == nullptr || g.left() < field->geometry().left()) {
            field = other;
        }
    }
    if (field == nullptr) {
        return;
    }
    const int centre = field->geometry().center().y();
    label->move(place.left(), centre - place.height() / 2);
}
