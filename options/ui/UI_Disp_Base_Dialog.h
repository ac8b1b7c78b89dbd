#pragma once

#include "platform/ui/TDialog.h"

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
    static constexpr int kCustomId = 228;
    static constexpr int kStyleId = 212;
    static constexpr int kWidthId = 213;
    static constexpr int kColorId = 214;
    static constexpr int kStyleLabelId = 106;
    static constexpr int kWidthLabelId = 107;
    static constexpr int kColorLabelId = 110;
    // Controls some of them have.
    static constexpr int kTerminatorId = 211;
    static constexpr int kFontId = 210;
    static constexpr int kBrowseId = 215;
    static constexpr int kShowBitmapId = 216;
    static constexpr int kAboveId = 217;
    static constexpr int kBelowId = 218;
    static constexpr int kBitmapFileId = 105;
    static constexpr int kBitmapLabelId = 108;
    static constexpr int kNamePositionId = 109;
    static constexpr int kBitmapGroupId = 230;
    static constexpr int kDefaultId = 237;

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
