#pragma once

#include "platform/ui/TGadgetWindow.h"

#include <string>

class TFrameWindow;

// The main frame's status bar: the project's file name (with "+ " while modified), what the
// active child window shows, and what is selected in it. Menu hints cover all three.
class UI_Status_Bar : public TStatusBar {
public:
    static constexpr int file_pane = 0;
    static constexpr int view_pane = 1;
    static constexpr int selection_pane = 2;
    static constexpr int file_pane_chars = 5;
    static constexpr int view_pane_chars = 9;
    static constexpr unsigned none_text_id = 1251; // "[None]"

    explicit UI_Status_Bar(TFrameWindow& frame);

    // Makes the bar with its three panes.
    bool Create() override;

    // The name of path without folder and extension; "[None]" for none.
    void set_file_text(const char* path);
    void set_modified(bool modified);
    // Whether the file pane shows the modified mark.
    bool shows_modified() const { return modified_; }
    void set_view_text(const char* text);
    void set_selection_text(const char* text);
    const std::string& view_text() const { return view_text_; }
    const std::string& selection_text() const { return selection_text_; }
    // Shares the room the file pane leaves between the view and selection panes.
    virtual void fit_panes();

    // The share of room between the two panes for their text widths (margins included):
    // answers the view pane's width and sets selection to the selection pane's.
    static int share_room(int room, int view, int& selection);

private:
    int text_width(const std::string& text) const;

    TFrameWindow& frame_;
    std::string file_text_;
    bool modified_ = false;
    std::string view_text_;
    std::string selection_text_;
};
