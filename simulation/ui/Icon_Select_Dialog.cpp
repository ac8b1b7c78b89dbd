/*
 * Lets the user pick one picture from a scrolled row and keeps the choice in the caller's own
 * integer. The constructor turns that number into a position in icons_, EvInitDialog loads the
 * pictures and sets the scroll range, and the destructor turns the position back. Scrolling moves
 * first_visible_, a click moves the selected position, and Paint draws the row from these two.
 * paint_strip and position_at have to use the same spacing, or a click would name the wrong
 * picture.
 */
#include "simulation/ui/Icon_Select_Dialog.h"

#include "platform/gdi/Dc.h"
#include "shell/Qx_Help_Topic.h"

#include <algorithm>

namespace {

// Numbers 74 to 78 name no picture: the numbers jump by this much after 73.
constexpr std::int32_t last_low_number = 73;
constexpr std::int32_t number_gap = 5;

constexpr int line_step = 1;
constexpr int page_step = 2;
// The selection shows first visible when it is no further in than this.
constexpr int selection_lead = 2;
constexpr int selection_pen_width = 2;
constexpr gdi::Color_Ref selection_colour = gdi::rgb(255, 0, 100);

} // namespace

// Number 73 gives 72 and number 79 gives 79 - 5 - 1 = 73, so positions run on without the gap.
// Zero stays 0 and so means the first picture, as 1 does.
std::int32_t Icon_Select_Dialog::number_to_position(std::int32_t number) {
    if (number > last_low_number) {
        number -= number_gap;
    }
    if (number > 0) {
        --number;
    }
    return number;
}

// The way back: position 72 gives 73, while position 73 gives 74, which is past the low numbers
// and becomes 79.
std::int32_t Icon_Select_Dialog::position_to_number(std::int32_t position) {
    std::int32_t number = position + 1;
    if (number > last_low_number) {
        number += number_gap;
    }
    return number;
}

Icon_Select_Dialog::Icon_Select_Dialog(std::int32_t* icon_number, TWindow* parent)
    : TDialog(parent, kResourceId),
      icon_number_(icon_number), selection_pen_{gdi::PS_SOLID, selection_pen_width,
                                                selection_colour} {
    *icon_number_ = number_to_position(*icon_number_);
    on_message(WM_HSCROLL, [this](WPARAM w, LPARAM) { return scrolled(w); });
    on_message(WM_LBUTTONDOWN, [this](WPARAM, LPARAM l) { return clicked(l); });
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// Writes through the caller's pointer, so that integer must outlive the dialog.
Icon_Select_Dialog::~Icon_Select_Dialog() {
    *icon_number_ = position_to_number(*icon_number_);
}

bool Icon_Select_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    const auto load_range = [this](int first, int last) {
        for (int id = first; id <= last; ++id) {
            gdi::Icon icon = gdi::load_icon(id);
            if (!icon.is_null()) {
                icons_.push_back(std::move(icon));
            }
        }
    };
    load_range(first_low_id, last_low_id);
    load_range(first_high_id, last_high_id);
    last_scroll_ = icons_.empty() ? 0 : picture_count() - 1;
    // A position beyond the pictures that loaded falls back to the first; otherwise none would be
    // marked and the row could start past its end.
    if (*icon_number_ >= picture_count()) {
        *icon_number_ = 0;
    }
    // Position 10 starts the row at 8, so two pictures stand before the selection; positions 0 to
    // 2 start it at 0.
    first_visible_ = *icon_number_ - selection_lead > 0 ? *icon_number_ - selection_lead : 0;
    if (TScrollBar* bar = scroll_bar(kScrollBarId)) {
        bar->SetRange(0, last_scroll_);
        bar->SetPosition(first_visible_);
    }
    return result;
}

int Icon_Select_Dialog::picture_id(int position) const {
    if (position < 0 || position >= picture_count()) {
        return 0;
    }
    return icons_[static_cast<std::size_t>(position)].resource_id();
}

void Icon_Select_Dialog::Paint(gdi::Dc& dc, bool /*erase*/, const gdi::Rect& /*rect*/) {
    const gdi::Rect frame = control_rect(kFrameId);
    if (!frame.is_empty()) {
        paint_strip(dc, frame);
    }
}

void Icon_Select_Dialog::paint_strip(gdi::Dc& dc, const gdi::Rect& frame) const {
    const int w = GetSystemMetrics(SM_CXICON);
    const int h = GetSystemMetrics(SM_CYICON);
    // With icons 32 wide the step is 48 and the first picture starts 16 in. The selection frame
    // reaches 8 past its picture on each side, half the gap of 16.
    const int step = w + w / 2;
    int x = frame.left + w / 2;
    const int y = frame.top + (frame.bottom - frame.top - h) / 2;
    for (int position = first_visible_; position < picture_count(); ++position) {
        if (position == *icon_number_) {
            dc.select_pen(selection_pen_);
            // The rectangle also fills its inside, so it has to be drawn before the icon.
            dc.rectangle(x - w / 4, y - h / 4, x + w + w / 4, y + h + h / 4);
            dc.select_pen(gdi::stock_pen(gdi::BLACK_PEN));
        }
        gdi::draw_icon(dc, x, y, icons_[static_cast<std::size_t>(position)]);
        x += step;
        // Stops when the next picture and its gap would pass the right edge: a frame 200 wide
        // shows three icons of width 32.
        if (x + step > frame.right) {
            break;
        }
    }
}

int Icon_Select_Dialog::position_at(int x, int y, const gdi::Rect& frame) const {
    if (x <= frame.left || x >= frame.right || y <= frame.top || y >= frame.bottom) {
        return -1;
    }
    const int w = GetSystemMetrics(SM_CXICON);
    // Truncated toward zero: a click just left of the first picture still names it.
    const int position = first_visible_ + (x - frame.left - w / 2) / (w + w / 2);
    return position >= 0 && position < picture_count() ? position : -1;
}

LRESULT Icon_Select_Dialog::scrolled(WPARAM wparam) {
    int next = first_visible_;
    switch (loword(wparam)) {
    case SB_LINELEFT:
        next -= line_step;
        break;
    case SB_LINERIGHT:
        next += line_step;
        break;
    case SB_PAGELEFT:
        next -= page_step;
        break;
    case SB_PAGERIGHT:
        next += page_step;
        break;
    case SB_THUMBTRACK:
        next = static_cast<int>(hiword(wparam));
        break;
    default:
        return 0;
    }
    next = std::clamp(next, 0, last_scroll_);
    first_visible_ = next;
    TScrollBar* bar = scroll_bar(kScrollBarId);
    if (bar != nullptr && bar->GetPosition() != next) {
        bar->SetPosition(next);
        repaint_frame();
    }
    return 0;
}

LRESULT Icon_Select_Dialog::clicked(LPARAM lparam) {
    const int position =
        position_at(x_of_lparam(lparam), y_of_lparam(lparam), control_rect(kFrameId));
    if (position >= 0) {
        *icon_number_ = position;
        repaint_frame();
    }
    return 0;
}

void Icon_Select_Dialog::repaint_frame() {
    // The border is left out, so only the inside of the frame is erased and redrawn.
    gdi::Rect inside = control_rect(kFrameId);
    inside.left += GetSystemMetrics(SM_CXBORDER);
    inside.right -= GetSystemMetrics(SM_CXBORDER);
    inside.top += GetSystemMetrics(SM_CYBORDER);
    inside.bottom -= GetSystemMetrics(SM_CYBORDER);
    InvalidateRect(inside, true);
}
