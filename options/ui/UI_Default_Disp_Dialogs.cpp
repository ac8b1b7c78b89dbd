/*
 * Connects the shared display-style dialog to the default styles in the diagram options. Each
 * dialog hands the base one line of the record in create_custom_display; the base then fills,
 * enables and stores the line controls through pointers into that line. The box and link dialogs
 * extend the fill and store steps with their own fields, calling the base version first. Fonts
 * take a separate path: they are copied out to a font record, offered to the chooser and copied
 * back when it reports a choice. The options are held by reference and must outlive the dialog.
 */
#include "options/ui/UI_Default_Disp_Dialogs.h"

#include "model/Qx_Font_Info.h"
#include "options/UI_Diagram_Options.h"
#include "options/ui/UI_Disp_Linkable_Dialog.h"
#include "platform/ui/TControl.h"
#include "shell/Owner_Draw_Base.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/UI_Font_Chooser.h"

#include <string>

namespace {

// The option record keeps a font as four fields; the chooser takes a font record.
Qx_Font_Info font_of(std::int32_t size, const std::string& face, std::int32_t format,
                     const UI_Option_Color& color) {
    Qx_Font_Info font;
    font.size = size;
    font.face = face;
    // The format is only cast between signed and unsigned here and in store_font, so a format the
    // chooser leaves alone comes back with the same value.
    font.format = static_cast<std::uint32_t>(format);
    font.color = {color.red, color.green, color.blue};
    return font;
}

void store_font(const Qx_Font_Info& font, std::int32_t& size, std::string& face,
                std::int32_t& format, UI_Option_Color& color) {
    size = font.size;
    // A longer face name is stored cut to font_name_width - 1 characters.
    face = font.face.substr(0, UI_Diagram_Options::font_name_width - 1);
    format = static_cast<std::int32_t>(font.format);
    color = {font.color.red, font.color.green, font.color.blue};
}

} // namespace

// ---- UI_Default_Box_Disp_Dialog ----

UI_Default_Box_Disp_Dialog::UI_Default_Box_Disp_Dialog(UI_Diagram_Options& options, TWindow* parent,
                                                       int resource_id)
    : UI_Disp_Base_Dialog(parent, resource_id), options_(options) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
    // Ticking or clearing the picture box reruns the whole enabling step, which reads the new
    // state of the box.
    on_command(kShowBitmapId, [this] { enable_style_controls(); });
    on_command(kBrowseId, [this] { browse(); });
    on_command(kFontId, [this] { choose_font(); });
}

void UI_Default_Box_Disp_Dialog::create_custom_display() {
    edit_line(options_.box_line);
}

void UI_Default_Box_Disp_Dialog::fill_controls() {
    UI_Disp_Base_Dialog::fill_controls();
    set_checked(kShowBitmapId, options_.box_show_bitmap);
    if (TEdit* file = edit(kBitmapFileId)) {
        file->LimitText(bitmap_file_limit);
        file->SetText(options_.box_bitmap_file.c_str());
    }
    set_checked(kAboveId, options_.box_name_above_bitmap);
    // The two position buttons are set as opposites, so exactly one is checked; store_display
    // therefore needs to read only the "above" one.
    set_checked(kBelowId, !options_.box_name_above_bitmap);
}

void UI_Default_Box_Disp_Dialog::enable_style_controls() {
    UI_Disp_Base_Dialog::enable_style_controls();
    // Relies on fill_controls having set the box already, an order EvInitDialog keeps. The base
    // calls this override on style and width changes too, so the picture controls are refreshed
    // then as well.
    const bool picture = checked(kShowBitmapId);
    for (const int id :
         {kBrowseId, kBitmapFileId, kAboveId, kBelowId, kBitmapLabelId, kNamePositionId}) {
        EnableCtl(id, picture);
    }
}

bool UI_Default_Box_Disp_Dialog::store_display() {
    UI_Disp_Base_Dialog::store_display();
    options_.box_show_bitmap = checked(kShowBitmapId);
    // The file name is stored even while the picture is switched off, so it is there again when
    // the box is next ticked. The cut keeps the stored name within 255 characters however the text
    // got into the field.
    options_.box_bitmap_file =
        GetDlgItemText(kBitmapFileId).substr(0, static_cast<std::size_t>(bitmap_file_limit));
    options_.box_name_above_bitmap = checked(kAboveId);
    return true;
}

void UI_Default_Box_Disp_Dialog::choose_font() {
    Qx_Font_Info font = font_of(options_.box_font_size, options_.box_font_name,
                                options_.box_font_format, options_.box_font_color);
    // The chooser works on a copy, so the option fields stay as they were when it returns false.
    if (choose_font_info(font, this)) {
        store_font(font, options_.box_font_size, options_.box_font_name, options_.box_font_format,
                   options_.box_font_color);
    }
}

void UI_Default_Box_Disp_Dialog::browse() {
    std::string path;
    if (browse_for_bitmap(this, path)) {
        // The picked path goes into the field only; the option gets it when OK runs store_display.
        SetDlgItemText(kBitmapFileId, path.c_str());
    }
}

// ---- UI_Default_Link_Disp_Dialog ----

UI_Default_Link_Disp_Dialog::UI_Default_Link_Disp_Dialog(UI_Diagram_Options& options,
                                                         TWindow* parent, int resource_id)
    : UI_Disp_Base_Dialog(parent, resource_id), options_(options),
      terminators_(make_terminators()) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
}

// Defined here because destroying the terminator entries needs the complete Owner_Draw_Base, which
// the header only declares.
UI_Default_Link_Disp_Dialog::~UI_Default_Link_Disp_Dialog() = default;

void UI_Default_Link_Disp_Dialog::create_custom_display() {
    edit_line(options_.link_line);
    // The combo's drawing callback keeps a reference to this vector, so it has to be a member and
    // not a local.
    draw_terminators(terminators_);
}

void UI_Default_Link_Disp_Dialog::fill_controls() {
    UI_Disp_Base_Dialog::fill_controls();
    fill_terminators(terminators_, options_.link_terminator);
}

bool UI_Default_Link_Disp_Dialog::store_display() {
    UI_Disp_Base_Dialog::store_display();
    std::int32_t terminator = 0;
    // With no entry selected the option is left alone: a stored 9 matches none of the values 0 to
    // 6, selects nothing and is still 9 after OK.
    if (selected_terminator(terminators_, terminator)) {
        options_.link_terminator = terminator;
    }
    return true;
}

// ---- UI_Default_Swimlane_Disp_Dialog ----

UI_Default_Swimlane_Disp_Dialog::UI_Default_Swimlane_Disp_Dialog(UI_Diagram_Options& options,
                                                                 TWindow* parent, int resource_id)
    : UI_Disp_Base_Dialog(parent, resource_id), options_(options) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
    on_command(kFontId, [this] { choose_font(); });
}

void UI_Default_Swimlane_Disp_Dialog::create_custom_display() {
    edit_line(options_.swim_lane_line);
}

void UI_Default_Swimlane_Disp_Dialog::choose_font() {
    Qx_Font_Info font = font_of(options_.swim_lane_font_size, options_.swim_lane_font_name,
                                options_.swim_lane_font_format, options_.swim_lane_font_color);
    if (choose_font_info(font, this)) {
        store_font(font, options_.swim_lane_font_size, options_.swim_lane_font_name,
                   options_.swim_lane_font_format, options_.swim_lane_font_color);
    }
}
