/*
 * Gives a window that shows a grid its painting, scrolling, mouse handling, font size and
 * clipboard picture. A Grid_Screen_Display handed over by set_display draws the grid and turns
 * points into cells; until there is one, painting, scrolling and clicks do nothing. Scroll bars
 * and keys share one scroll routine, and clicks end in the cell, row and column handlers. The font
 * size lives in the user's matrix options, not in the window.
 */
#include "views/ui/UI_Grid_Window.h"

#include "model/Qx_Resource_Text.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/Ui_Driver.h"
#include "platform/ui/Win_App.h"
#include "platform/ui/Win_Clipboard.h"
#include "resources/Res_Menu.h"
#include "resources/Res_Paths.h"
#include "shell/Qx_Main_Window.h"
#include "shell/Qx_Ui_Helpers.h"
#include "views/ui/Grid_Screen_Display.h"

#include <QBuffer>
#include <QIcon>
#include <QImage>
#include <QMdiSubWindow>

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kCopyHelp = 223;
constexpr const char* kNoClipboardImage = "Not enough memory to create a clipboard image.";

} // namespace

UI_Grid_Window::UI_Grid_Window(Qx_Project& project, Qx_Main_Window& main_window, bool maximised,
                               int hold_count)
    : UI_Child_Window(main_window, maximised, hold_count), project_(project),
      client_(*this, *this) {
    register_grid_handlers();
}

UI_Grid_Window::~UI_Grid_Window() = default;

QWidget* UI_Grid_Window::make_client(QWidget* parent_widget) {
    return client_.make_widget(parent_widget);
}

// Without the image or the sub-window the icon is left as it is.
void UI_Grid_Window::set_class_icon() {
    const Res_Image* icon = find_image(Res_Image_Kind::icon, static_cast<int>(small_icon));
    if (icon != nullptr && sub_window() != nullptr) {
        sub_window()->setWindowIcon(QIcon(QString::fromStdString(res_folder() + "/" + icon->file)));
    }
}

// Takes ownership and drops the previous display. It does not repaint; the caller has to see to
// that.
void UI_Grid_Window::set_display(std::unique_ptr<Grid_Screen_Display> display) {
    display_ = std::move(display);
}

// Answers the options object itself, so a change made through it, as in change_font, is a change
// to the user options.
UI3_Matrix_Options& UI_Grid_Window::matrix_options() const {
    return main_window().user_options().matrix_options();
}

// True means the command was used up by showing its help topic, and the caller must not carry it
// out.
bool UI_Grid_Window::context_help(unsigned topic) {
    if (!main_window().context_help_mode()) {
        return false;
    }
    main_window().show_command_help(topic);
    return true;
}

void UI_Grid_Window::Paint(gdi::Dc& dc, bool /*erase*/, const gdi::Rect& /*rect*/) {
    if (!display_) {
        return;
    }
    {
        // The block ends the wait cursor before the status bar is updated.
        const Wait_Cursor wait;
        display_->draw(dc);
    }
    main_window().update_status_bar();
}

// --- scrolling ------------------------------------------------------------------------------

void UI_Grid_Window::scroll(int bar, unsigned code, int thumb) {
    if (!display_) {
        return;
    }
    int low = 0;
    int high = 0;
    client_.GetScrollRange(bar, low, high);
    const int position = client_.GetScrollPos(bar);
    const auto target = scrolled_position(
        code, position, bar == SB_VERT ? display_->row_count() : display_->column_count(), thumb,
        high);
    // No target, or one equal to the present position, ends here and saves a repaint.
    if (!target || *target == position) {
        return;
    }
    client_.SetScrollPos(bar, *target, true);
    invalidate(false);
}

void UI_Grid_Window::EvVScroll(unsigned code, int pos) {
    scroll(SB_VERT, code, pos);
}

void UI_Grid_Window::EvHScroll(unsigned code, int pos) {
    scroll(SB_HORZ, code, pos);
}

// Home and End page sideways, as Page Up and Page Down do vertically; they do not jump to the ends
// of the grid. False leaves other keys unhandled.
bool UI_Grid_Window::EvKeyDown(unsigned key, unsigned /*repeat*/, unsigned /*mod_keys*/) {
    switch (key) {
    case VK_PRIOR:
        scroll(SB_VERT, SB_PAGEUP, 0);
        return true;
    case VK_NEXT:
        scroll(SB_VERT, SB_PAGEDOWN, 0);
        return true;
    case VK_HOME:
        scroll(SB_HORZ, SB_PAGEUP, 0);
        return true;
    case VK_END:
        scroll(SB_HORZ, SB_PAGEDOWN, 0);
        return true;
    case VK_UP:
        scroll(SB_VERT, SB_LINEUP, 0);
        return true;
    case VK_DOWN:
        scroll(SB_VERT, SB_LINEDOWN, 0);
        return true;
    case VK_LEFT:
        scroll(SB_HORZ, SB_LINEUP, 0);
        return true;
    case VK_RIGHT:
        scroll(SB_HORZ, SB_LINEDOWN, 0);
        return true;
    default:
        return false;
    }
}

// --- mouse ----------------------------------------------------------------------------------

void UI_Grid_Window::EvLButtonDown(unsigned /*mod_keys*/, gdi::Point point) {
    if (!display_) {
        return;
    }
    int row = 0;
    int column = 0;
    // A negative row or column means the point lies in no row or no column of the grid, so only a
    // point with both toggles a cell.
    display_->cell_at(point, row, column);
    if (row >= 0 && column >= 0) {
        toggle_cell(row, column);
    }
}

void UI_Grid_Window::EvRButtonDown(unsigned /*mod_keys*/, gdi::Point point) {
    if (!display_) {
        return;
    }
    int row = 0;
    int column = 0;
    display_->cell_at(point, row, column);
    // Row 2 with column -1 opens the row menu, row -1 with column 3 the column menu, and two
    // negative values open none.
    if (row >= 0 && column >= 0) {
        cell_context_menu(row, column, point);
    } else if (row >= 0) {
        row_context_menu(row, point);
    } else if (column >= 0) {
        column_context_menu(column, point);
    }
}

// --- font and clipboard ---------------------------------------------------------------------

void UI_Grid_Window::change_font(int step) {
    // Only the sign of step counts; the amount is font_step. The size is clamped at the limits:
    // were the step 2 and the largest size 24, a size of 23 would exceed 22 and become 24, not 25.
    // At a limit nothing is repainted.
    std::int32_t& size = matrix_options().font_size;
    if (step > 0) {
        if (size >= largest_font) {
            return;
        }
        size = size > largest_font - font_step ? largest_font : size + font_step;
    } else {
        if (size <= smallest_font) {
            return;
        }
        size = size < smallest_font + font_step ? smallest_font : size - font_step;
    }
    invalidate(true);
}

void UI_Grid_Window::copy_picture() {
    // Emptied before the image is made, so a failure below leaves the clipboard empty.
    win_clipboard::empty();
    const QImage image = snapshot_client_area(this);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    // The order matters: the image is saved only if it exists and the buffer is open.
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "BMP")) {
        ui_driver().message_box(this, kNoClipboardImage, load_res_string(res_caption::error),
                                MB_ICONINFORMATION);
        return;
    }
    // The length is passed explicitly because BMP data contains zero bytes, at which a plain C
    // string would end.
    win_clipboard::set_data(CF_BITMAP,
                            std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())));
}

void UI_Grid_Window::register_grid_handlers() {
    on_command(grid_cmd::copy_picture, [this] {
        if (!context_help(kCopyHelp)) {
            copy_picture();
        }
    });
    on_command(grid_cmd::font_larger, [this] { change_font(font_step); });
    on_command(grid_cmd::font_smaller, [this] { change_font(-font_step); });
    // The enablers use the same limits at which change_font returns without a change.
    on_enable(grid_cmd::font_larger,
              [this](TCommandEnabler& e) { e.Enable(matrix_options().font_size < largest_font); });
    on_enable(grid_cmd::font_smaller,
              [this](TCommandEnabler& e) { e.Enable(matrix_options().font_size > smallest_font); });
}
