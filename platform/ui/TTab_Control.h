#pragma once

#include "platform/ui/TControl.h"

#include <string>
#include <vector>

class QTabBar;

// The notice a tab control sends when the user picks another page.
inline constexpr unsigned TCN_SELCHANGE = static_cast<unsigned>(-551);

// A tab control with captioned pages (the template's label: captions with "|" between them).
// Each page is an area below the tabs that holds the controls placed on it; only the current
// page's area shows. A page the program selects sends no notice.
class TTab_Control : public TControl {
public:
    using TControl::TControl;

    int page_count() const { return static_cast<int>(captions_.size()); }
    std::string page_caption(int page) const;
    // -1 before the control is made.
    int current_page() const;
    // The caption of the page shown; empty when there is none.
    std::string current_caption() const;
    void select_page(int page);
    // What a click on a tab does: the page shows, then TCN_SELCHANGE.
    void user_select_page(int page);

    // The area of a page, for the controls that stand on it; null for no such page.
    QWidget* page_area(int page) const;
    // The height of the row of tabs in pixels: a page area starts that far below the
    // control's top.
    int tab_row_height() const;

protected:
    QWidget* make_control(QWidget* parent_widget) override;

private:
    void show_page(int page);
    std::vector<std::string> captions_;
    std::vector<QWidget*> areas_;
    QTabBar* bar_ = nullptr;
};
