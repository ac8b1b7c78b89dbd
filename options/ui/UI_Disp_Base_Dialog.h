#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI_Disp_Base_Dialog_Ids.h"

#include <cstdint>
#include <memory>
#include <vector>

class Owner_Draw_Base;
class Owner_Draw_Color;
class QPainter;
class QRect;
struct Qx_Line_Info;
struct UI_Option_Line;

// The common base of the display-style dialogs: the line style, width and colour lists, the
// custom check box and the OK step. A subclass points the base at the line it edits (an
// element's display record or one of the diagram options' default lines) in
// create_custom_display; without a line the dialog closes itself at once, changing nothing.
//
// Subclasses: UI_Disp_Linkable_Dialog (293) and UI_Disp_Link_Dialog (294) over an element's
// own style (options/ui/UI_Disp_Linkable_Dialog.h), the default display dialogs 256 to 258
// (options/ui/UI_Default_Disp_Dialogs.h), and the swim-lane style dialog of the elements.
//
// OK runs store_display and, when it answers true, save_display if anything changed; Cancel
// stores nothing.
class UI_Disp_Base_Dialog : public TDialog {
public:
    // Controls every display-style template uses.
    static constexpr int kCustomId = ui_disp_base_ids::kCustomId;
    static constexpr int kStyleId = ui_disp_base_ids::kStyleId;
    static constexpr int kWidthId = ui_disp_base_ids::kWidthId;
    static constexpr int kColorId = ui_disp_base_ids::kColorId;
    static constexpr int kStyleLabelId = ui_disp_base_ids::kStyleLabelId;
    static constexpr int kWidthLabelId = ui_disp_base_ids::kWidthLabelId;
    static constexpr int kColorLabelId = ui_disp_base_ids::kColorLabelId;
    // Controls some of them have.
    static constexpr int kTerminatorId = ui_disp_base_ids::kTerminatorId;
    static constexpr int kFontId = ui_disp_base_ids::kFontId;
    static constexpr int kBrowseId = ui_disp_base_ids::kBrowseId;
    static constexpr int kShowBitmapId = ui_disp_base_ids::kShowBitmapId;
    static constexpr int kAboveId = ui_disp_base_ids::kAboveId;
    static constexpr int kBelowId = ui_disp_base_ids::kBelowId;
    static constexpr int kBitmapFileId = ui_disp_base_ids::kBitmapFileId;
    static constexpr int kBitmapLabelId = ui_disp_base_ids::kBitmapLabelId;
    static constexpr int kNamePositionId = ui_disp_base_ids::kNamePositionId;
    static constexpr int kBitmapGroupId = ui_disp_base_ids::kBitmapGroupId;
    static constexpr int kDefaultId = ui_disp_base_ids::kDefaultId;

    static constexpr int width_entry_count = 4; // "0" to "3"
    static constexpr int style_entry_count = 3; // solid, dotted, dashed
    static constexpr int color_entry_count = 10;
    // The height an owner-drawn entry without a picture gets.
    static constexpr int default_entry_height = 12;
    // The terminator list: "None" without a picture, then pictures 1020 to 1025, values 0 to 6.
    static constexpr int terminator_entry_count = 7;
    // The colour list's colours, in list order; full intensity is 250.
    struct Color_Entry {
        unsigned bitmap;
        unsigned name_id;
        std::uint8_t red;
        std::uint8_t green;
        std::uint8_t blue;
    };
    static const Color_Entry color_table[color_entry_count];

    UI_Disp_Base_Dialog(TWindow* parent, int resource_id);
    ~UI_Disp_Base_Dialog() override;

    bool EvInitDialog() override;
    void CmOk() override;

    bool changed() const { return changed_; }
    bool has_line() const { return line_.style != nullptr; }

protected:
    // Makes the display record (or finds the line) and points the base at its line.
    virtual void create_custom_display() = 0;
    // Stores the display record; called by OK when something changed.
    virtual void save_display() = 0;
    // Whether the line controls may be used at all: 228 checked.
    virtual bool custom_style_checked() const;
    // Fills the width, style and colour lists (each emptied first) from the edited line.
    virtual void fill_controls();
    // Enables the line controls: all by custom_style_checked, then a solid line with a width
    // other than 1 locks the style, a dotted or dashed one the width.
    virtual void enable_style_controls();
    // Copies the choices into the edited line, setting changed; true lets OK go on.
    virtual bool store_display();

    void edit_line(Qx_Line_Info& line);
    void edit_line(UI_Option_Line& line);
    void set_changed() { changed_ = true; }
    bool checked(int id) const;
    void set_checked(int id, bool on);

    // An owner-drawn entry as the lists show it: text (highlighted when selected) after the
    // picture, the picture a quarter of a dialog unit width from the left.
    static void draw_entry(QPainter& painter, const QRect& rect, const Owner_Draw_Base& entry,
                           bool selected);
    // The height of a list's entries: the last picture's height plus 2; 12 without one.
    static int entry_height(const Owner_Draw_Base* last);
    // Builds the seven terminator entries.
    static std::vector<std::unique_ptr<Owner_Draw_Base>> make_terminators();
    // Draws the terminator combo's entries; called once the controls exist.
    void draw_terminators(const std::vector<std::unique_ptr<Owner_Draw_Base>>& entries);
    // Fills the terminator combo with entries and selects the one of value.
    void fill_terminators(const std::vector<std::unique_ptr<Owner_Draw_Base>>& entries,
                          std::int32_t value);
    // The value of the selected terminator entry; false when none is selected.
    bool selected_terminator(const std::vector<std::unique_ptr<Owner_Draw_Base>>& entries,
                             std::int32_t& value) const;

private:
    // The edited line's fields, wherever the line lives.
    struct Line_Fields {
        std::int32_t* style = nullptr;
        std::int32_t* width = nullptr;
        std::uint8_t* red = nullptr;
        std::uint8_t* green = nullptr;
        std::uint8_t* blue = nullptr;
    };

    void set_up_owner_draw();

    Line_Fields line_;
    bool changed_ = false;
    std::vector<std::unique_ptr<Owner_Draw_Base>> styles_;
    std::vector<std::unique_ptr<Owner_Draw_Color>> colors_;
};
