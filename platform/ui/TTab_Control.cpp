/*
 * Builds a tabbed control from a "|"-separated label and keeps the area of one page showing.
 * make_control creates the tab bar, the panel and the areas; later, a click or user_select_page
 * leads to show_page and then a notice, while select_page shows the page without one. One page
 * number indexes the captions, the tabs and the areas alike.
 */
#include "platform/ui/TTab_Control.h"

#include "platform/codepage/Cp1252.h"

#include <QFrame>
#include <QResizeEvent>
#include <QTabBar>

namespace {

// "One|Two" gives "One" and "Two", "One|" gives "One" and an empty caption, and a null or empty
// label still gives one empty caption, hence one page.
std::vector<std::string> split_captions(const char* label) {
    std::vector<std::string> captions;
    std::string text = label == nullptr ? "" : label;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        captions.push_back(text.substr(start, bar == std::string::npos ? bar : bar - start));
        if (bar == std::string::npos) {
            return captions;
        }
        start = bar + 1;
    }
}

// The control's own widget: the tabs along the top, a framed panel below, and one area per
// page over the panel; it keeps them fitted to its size.
class Tab_Widget : public QWidget {
public:
    using QWidget::QWidget;
    QTabBar* bar = nullptr;
    QFrame* panel = nullptr;
    std::vector<QWidget*> areas;

protected:
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int top = bar->sizeHint().height();
        bar->setGeometry(0, 0, width(), top);
        // The panel overlaps the bar's last pixel row, and the extra pixel of height keeps its
        // lower edge in place: with a height of 200 and a bar of 24 it covers 23 to 200, the areas
        // 24 to 200.
        panel->setGeometry(0, top - 1, width(), height() - top + 1);
        for (QWidget* area : areas) {
            area->setGeometry(0, top, width(), height() - top);
        }
    }
};

} // namespace

QWidget* TTab_Control::make_control(QWidget* parent_widget) {
    captions_ = split_captions(resource().label);
    auto* root = new Tab_Widget(parent_widget);
    root->bar = new QTabBar(root);
    root->bar->setDrawBase(false);
    root->panel = new QFrame(root);
    root->panel->setFrameShape(QFrame::StyledPanel);
    for (const std::string& caption : captions_) {
        root->bar->addTab(cp1252::to_qstring(caption));
        auto* area = new QWidget(root);
        area->setObjectName(QString::fromStdString("page:" + caption));
        root->areas.push_back(area);
    }
    bar_ = root->bar;
    areas_ = root->areas;
    show_page(0);
    // Connected after the tabs are in, since adding the first one already emits currentChanged and
    // would send a notice during creation.
    QObject::connect(bar_, &QTabBar::currentChanged, [this](int page) {
        show_page(page);
        notify(TCN_SELCHANGE);
    });
    return root;
}

std::string TTab_Control::page_caption(int page) const {
    if (page < 0 || page >= page_count()) {
        return {};
    }
    return captions_[static_cast<std::size_t>(page)];
}

int TTab_Control::current_page() const {
    return bar_ == nullptr ? -1 : bar_->currentIndex();
}

std::string TTab_Control::current_caption() const {
    return page_caption(current_page());
}

void TTab_Control::select_page(int page) {
    if (bar_ == nullptr || page < 0 || page >= page_count()) {
        return;
    }
    // setCurrentIndex emits currentChanged before it returns, so the flag has to span the call.
    muted_ = true;
    bar_->setCurrentIndex(page);
    muted_ = false;
    // No signal comes when the page is already current, so it is shown here as well.
    show_page(page);
}

void TTab_Control::user_select_page(int page) {
    if (bar_ == nullptr || page < 0 || page >= page_count()) {
        return;
    }
    // The bar stays silent when its index does not change, so a click on the current tab is played
    // out by hand.
    if (bar_->currentIndex() == page) {
        show_page(page);
        notify(TCN_SELCHANGE);
        return;
    }
    bar_->setCurrentIndex(page); // shows the page and notifies
}

QWidget* TTab_Control::page_area(int page) const {
    if (page < 0 || page >= static_cast<int>(areas_.size())) {
        return nullptr;
    }
    return areas_[static_cast<std::size_t>(page)];
}

int TTab_Control::tab_row_height() const {
    return bar_ == nullptr ? 0 : bar_->sizeHint().height();
}

void TTab_Control::show_page(int page) {
    for (std::size_t i = 0; i < areas_.size(); ++i) {
        areas_[i]->setVisible(static_cast<int>(i) == page);
        if (static_cast<int>(i) == page) {
            areas_[i]->raise();
        }
    }
}
