#include "platform/ui/Form_Layout.h"

#include "platform/ui/TTab_Control.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QWidget>

#include <algorithm>

namespace {

bool wraps_in_place(QWidget* widget, int width, int height) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label == nullptr || label->sizeHint().width() <= width) {
        return false;
    }
    const QFontMetrics metrics(label->font());
    const QStringList words = label->text().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        if (metrics.horizontalAdvance(word) > width) {
            return false;
        }
    }
    label->setWordWrap(true);
    if (label->heightForWidth(width) <= height) {
        return true;
    }
    label->setWordWrap(false);
    return false;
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
    // A label longer than its place breaks between words when its place is tall enough for
    // the lines, as the form's designer saw it. Any other caption a little longer in this
    // font than where it was measured keeps its end; what stands to its right covers it.
    const bool captioned = res.kind == Res_Control_Kind::static_text ||
                           res.kind == Res_Control_Kind::check_box ||
                           res.kind == Res_Control_Kind::radio_button;
    if (captioned && !wraps_in_place(widget, width, height)) {
        width = std::max(width, widget->sizeHint().width());
    }
    widget->setGeometry(left, top, width, height);
}
