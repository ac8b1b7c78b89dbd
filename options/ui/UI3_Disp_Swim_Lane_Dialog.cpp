/*
 * Edits the name, height, line and font of one swim lane directly in the lane object passed in,
 * without a working copy. The font chooser and the default button change the lane at once, while
 * the name, the height and the custom flag wait for store_display. The style controls are enabled
 * only while the custom box is checked and the user options allow custom display.
 */
#include "options/ui/UI3_Disp_Swim_Lane_Dialog.h"

#include "idef3/Qx3_Swim_Lane.h"
#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI_Disp_Linkable_Dialog.h"
#include "platform/ui/TControl.h"
#include "shell/Pool_Item_Helpers.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/UI_Font_Chooser.h"

namespace {

bool custom_display_allowed() {
    return user_options().diagram_options().custom_display;
}

} // namespace

// Copies the font and line settings only; the lane's label, height and enabled flag keep their
// values.
void apply_default_lane_display(Qx3_Swim_Lane& lane, const UI_Diagram_Options& options) {
    Qx_Font_Info& font = lane.font_info;
    font.size = options.swim_lane_font_size;
    font.format = static_cast<std::uint32_t>(options.swim_lane_font_format);
    font.face = options.swim_lane_font_name;
    font.color = {options.swim_lane_font_color.red, options.swim_lane_font_color.green,
                  options.swim_lane_font_color.blue};
    Qx_Line_Info& line = lane.line_info;
    line.width = options.swim_lane_line.width;
    line.style = options.swim_lane_line.style;
    line.color = {options.swim_lane_line.color.red, options.swim_lane_line.color.green,
                  options.swim_lane_line.color.blue};
}

UI3_Disp_Swim_Lane_Dialog::UI3_Disp_Swim_Lane_Dialog(Qx3_Swim_Lane& lane, TWindow* parent,
                                                     int resource_id)
    : UI_Disp_Base_Dialog(parent, resource_id), lane_(lane) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
    on_command(kFontId, [this] { choose_font(); });
    on_command(kDefaultId, [this] { set_to_default(); });
}

UI3_Disp_Swim_Lane_Dialog::~UI3_Disp_Swim_Lane_Dialog() = default;

void UI3_Disp_Swim_Lane_Dialog::create_custom_display() {
    edit_line(lane_.line_info);
    apply_display_font_defaults(lane_.font_info);
}

// The lane is the display record; the caller stores the lane list.
void UI3_Disp_Swim_Lane_Dialog::save_display() {}

// Both conditions are needed, because the box can be checked while the user option is off:
// fill_controls shows the lane's flag in either case.
bool UI3_Disp_Swim_Lane_Dialog::custom_style_checked() const {
    return checked(kCustomId) && custom_display_allowed();
}

void UI3_Disp_Swim_Lane_Dialog::fill_controls() {
    UI_Disp_Base_Dialog::fill_controls();
    set_checked(kCustomId, lane_.enabled);
    // The box is disabled but keeps its check mark when the option is off, so OK does not clear
    // the lane's flag.
    EnableCtl(kCustomId, custom_display_allowed());
    if (TEdit* name = edit(kNameId)) {
        name->LimitText(name_limit);
        name->SetText(lane_.label.c_str());
    }
    SetDlgItemInt(kHeightId, static_cast<unsigned>(lane_.lane_height));
}

void UI3_Disp_Swim_Lane_Dialog::enable_style_controls() {
    UI_Disp_Base_Dialog::enable_style_controls();
    const bool on = custom_style_checked();
    for (const int id : {kBitmapGroupId, kFontId, kDefaultId, kColorLabelId, kColorId}) {
        EnableCtl(id, on);
    }
}

bool UI3_Disp_Swim_Lane_Dialog::store_display() {
    const bool custom = checked(kCustomId);
    // With the box unchecked the base dialog's store step is skipped.
    if (custom) {
        UI_Disp_Base_Dialog::store_display();
    }
    // Each value is compared first, so set_changed is called here only for a real difference.
    if (custom != lane_.enabled) {
        lane_.enabled = custom;
        set_changed();
    }
    const std::string name = GetDlgItemText(kNameId).substr(0, name_limit);
    if (name != lane_.label) {
        lane_.label = name;
        set_changed();
    }
    bool number = false;
    const unsigned height = GetDlgItemInt(kHeightId, &number);
    // The lane record keeps heights from 1 to max_height; a larger one would read back as 1.
    if (!number || height == 0 || height > static_cast<unsigned>(Qx3_Swim_Lane::max_height)) {
        show_info(this, illegal_number_text);
        return false;
    }
    // The height has passed the range check as an unsigned number, so the cast cannot overflow.
    if (static_cast<std::int32_t>(height) != lane_.lane_height) {
        lane_.lane_height = static_cast<std::int32_t>(height);
        set_changed();
    }
    return true;
}

void UI3_Disp_Swim_Lane_Dialog::choose_font() {
    if (choose_font_info(lane_.font_info, this)) {
        set_changed();
    }
}

void UI3_Disp_Swim_Lane_Dialog::set_to_default() {
    apply_default_lane_display(lane_, user_options().diagram_options());
    set_changed();
    // Reloads the name, height and custom box from the lane too, replacing anything typed but not
    // yet stored. enable_style_controls comes second because it reads the custom box that this
    // call sets.
    fill_controls();
    enable_style_controls();
}
