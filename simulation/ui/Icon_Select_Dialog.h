#pragma once

#include "platform/gdi/Gdi_Types.h"
#include "platform/gdi/Icon.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Icon_Select_Dialog_Ids.h"

#include <cstdint>
#include <vector>

// "Icon Select" (dialog 552): the simulation icons in one row inside frame 399, scrolled by
// bar 402; a click on a picture selects it, a red frame marks the selection.
//
// The caller's icon number is held as a picture position while the dialog lives (converted
// at construction) and written back as a number when it goes, whatever the result; callers
// take it after OK only. Positions count the pictures loaded, in id order, from 0; numbers 1
// to 73 are positions 0 to 72 and numbers from 79 on positions from 73 on.
class Icon_Select_Dialog : public TDialog {
public:
    static constexpr int kResourceId = icon_select_ids::kResourceId;
    static constexpr int kFrameId = icon_select_ids::kFrameId;
    static constexpr int kScrollBarId = icon_select_ids::kScrollBarId;
    static constexpr unsigned kHelpContext = 2229;

    // The icon ids loaded, in this order; absent ids are skipped.
    static constexpr int first_low_id = 1480;
    static constexpr int last_low_id = 1553;
    static constexpr int first_high_id = 1558;
    static constexpr int last_high_id = 1692;

    Icon_Select_Dialog(std::int32_t* icon_number, TWindow* parent);
    ~Icon_Select_Dialog() override;

    static std::int32_t number_to_position(std::int32_t number);
    static std::int32_t position_to_number(std::int32_t position);

    bool EvInitDialog() override;
    void Paint(gdi::Dc& dc, bool erase, const gdi::Rect& rect) override;

    // The row as it stands, drawn for a frame at `frame` (client coordinates).
    void paint_strip(gdi::Dc& dc, const gdi::Rect& frame) const;
    // The position a click at (x, y) names for a frame at `frame`; -1 outside the frame or
    // the pictures.
    int position_at(int x, int y, const gdi::Rect& frame) const;

    int picture_count() const { return static_cast<int>(icons_.size()); }
    int first_visible() const { return first_visible_; }
    int last_scroll_position() const { return last_scroll_; }
    std::int32_t selected_position() const { return *icon_number_; }
    // The resource id of the picture at a position; 0 for none.
    int picture_id(int position) const;

private:
    LRESULT scrolled(WPARAM wparam);
    LRESULT clicked(LPARAM lparam);
    void repaint_frame();

    std::int32_t* icon_number_;
    std::vector<gdi::Icon> icons_;
    int last_scroll_ = 0;
    int first_visible_ = 0;
    gdi::Pen selection_pen_;
};
