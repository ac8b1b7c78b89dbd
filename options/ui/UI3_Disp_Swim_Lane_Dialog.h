#pragma once

#include "options/ui/UI_Disp_Base_Dialog.h"
#include "resources/dialog_ids/UI3_Disp_Swim_Lane_Dialog_Ids.h"

#include <cstddef>

class Qx3_Swim_Lane;
class UI_Diagram_Options;

// "Edit Swim Lane" (385): one lane's name, its height (or width) in elements and, when the
// diagram options allow custom display, its own line and font. OK writes name, height and
// style into the lane; the caller stores the lane list. A font chosen with "Font..." and the
// defaults of "Set to Default" go into the lane at once, so Cancel keeps them.
//
// OK refuses a height that is not a number from 1 to the lane record's largest height with
// "The value entered is illegal. Please enter a number." and stays open; the name and style
// are in the lane by then.
class UI3_Disp_Swim_Lane_Dialog : public UI_Disp_Base_Dialog {
public:
    static constexpr int kResourceId = ui3_disp_swim_lane_ids::kResourceId;
    static constexpr unsigned kHelpContext = 2123;
    static constexpr int kNameId = ui3_disp_swim_lane_ids::kNameId;
    static constexpr int kHeightId = ui3_disp_swim_lane_ids::kHeightId;
    static constexpr int name_limit = 256;
    static constexpr unsigned illegal_number_text = 1198;

    UI3_Disp_Swim_Lane_Dialog(Qx3_Swim_Lane& lane, TWindow* parent, int resource_id = kResourceId);
    ~UI3_Disp_Swim_Lane_Dialog() override;

protected:
    void create_custom_display() override;
    void save_display() override;
    bool custom_style_checked() const override;
    void fill_controls() override;
    void enable_style_controls() override;
    bool store_display() override;

private:
    void choose_font();
    void set_to_default();

    Qx3_Swim_Lane& lane_;
};

// The default lane display of the diagram options copied into a lane: font size, format,
// face and colour, line width, style and colour. The lane's own flags are left alone.
void apply_default_lane_display(Qx3_Swim_Lane& lane, const UI_Diagram_Options& options);
