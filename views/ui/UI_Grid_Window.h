#pragma once

#include "platform/ui/TClient_Area.h"
#include "shell/UI_Child_Window.h"

#include <memory>

class Grid_Screen_Display;
class Qx_Project;
class UI3_Matrix_Options;

// Commands of every matrix window.
namespace grid_cmd {
inline constexpr unsigned copy_picture = 269;
inline constexpr unsigned font_larger = 344;
inline constexpr unsigned font_smaller = 345;
} // namespace grid_cmd

// The MDI child that shows one matrix through a screen display: it paints it, scrolls it by
// rows and columns (bars and keys), steps the matrix font, copies its client area to the
// clipboard as a bitmap and turns clicks into cell, row and column operations its subclass
// defines. The subclass makes the display when the window is created; the font size is the one
// matrix option every matrix window and matrix printing share.
class UI_Grid_Window : public UI_Child_Window, public TClient_Handler {
public:
    static constexpr int largest_font = 48;
    static constexpr int smallest_font = 4;
    static constexpr int font_step = 2;
    static constexpr unsigned small_icon = 6036;

    UI_Grid_Window(Qx_Project& project, Qx_Main_Window& main_window, bool maximised,
                   int hold_count);
    ~UI_Grid_Window() override;

    // --- client area messages
    void EvLButtonDown(unsigned mod_keys, gdi::Point point) override;
    void EvRButtonDown(unsigned mod_keys, gdi::Point point) override;
    bool EvKeyDown(unsigned key, unsigned repeat, unsigned mod_keys) override;
    void EvVScroll(unsigned code, int pos) override;
    void EvHScroll(unsigned code, int pos) override;
    void Paint(gdi::Dc& dc, bool erase, const gdi::Rect& rect) override;

    // bar SB_VERT (rows) or SB_HORZ (columns); the thumb counts only when released.
    void scroll(int bar, unsigned code, int thumb);
    void change_font(int step);
    void copy_picture();

    Grid_Screen_Display* display() const { return display_.get(); }
    TClient_Area& client() { return client_; }
    Qx_Project& project() const { return project_; }
    UI3_Matrix_Options& matrix_options() const;

    virtual void update_title() = 0;
    virtual void update_scroll_ranges() = 0;
    virtual void update_status_text() = 0;
    virtual void toggle_cell(int row, int column) = 0;
    virtual void cell_context_menu(int row, int column, gdi::Point point) = 0;
    virtual void row_context_menu(int row, gdi::Point point) = 0;
    virtual void column_context_menu(int column, gdi::Point point) = 0;

protected:
    QWidget* make_client(QWidget* parent_widget) override;
    void set_class_icon() override;
    void set_display(std::unique_ptr<Grid_Screen_Display> display);
    // In context-help mode: leaves the mode, shows the topic and answers true.
    bool context_help(unsigned topic);
    void invalidate(bool erase) { client_.Invalidate(erase); }

private:
    void register_grid_handlers();

    Qx_Project& project_;
    std::unique_ptr<Grid_Screen_Display> display_;
    TClient_Area client_;
};
