/*
 * These are the dialogs that edit the display of one box or one link. Each dialog works on its own
 * heap record, filled in create_custom_display from the diagram options' defaults and then from
 * what the element itself holds. fill_controls copies the record into the controls, store_display
 * copies them back and calls set_changed for each difference, and save_display writes the record
 * through the element's project. Font and bitmap choices go straight into the record, so they
 * report the change themselves. record_ stays null when the element has no property mixin.
 */
#include "options/ui/UI_Disp_Linkable_Dialog.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Component.h"
#include "model/Qx_Display_Base.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Resource_Text.h"
#include "options/Display_Defaults.h"
#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "platform/ui/TControl.h"
#include "shell/Open_File_Info.h"
#include "shell/Owner_Draw_Base.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/UI_Font_Chooser.h"

namespace {

constexpr unsigned kBitmapFilter = 1168;
constexpr unsigned kBitmapExtension = 1169;
constexpr const char* kBitmapPattern = "*.BMP";

// Null here means the element carries no mixin; both create_custom_display methods then return
// before making a record.
Qx_Property_Mixin* property_mixin(Qx_Component& element) {
    return element_as<Qx_Property_Mixin>(&element);
}

} // namespace

// Face and size are replaced together and only when the face is empty, so a record with a size but
// no face loses that size too. A record that names a face keeps its own size.
void apply_display_font_defaults(Qx_Font_Info& font) {
    if (!font.face.empty()) {
        return;
    }
    const UI3_Diagram_Options& options = user_options().diagram_options();
    font.face = options.screen_font_name;
    font.size = options.screen_font_size;
}

// On cancel, path is left as the caller passed it.
bool browse_for_bitmap(TWindow* parent, std::string& path) {
    Open_File_Info info(parent);
    info.set_filter(res_std_string(kBitmapFilter));
    info.set_default_ext(res_std_string(kBitmapExtension));
    // The name field starts out holding the pattern, not a file name.
    info.set_file_name(kBitmapPattern);
    // The flag makes the system dialog refuse a typed name that doesn't exist, so callers need no
    // check of their own.
    info.flags |= OFN_FILEMUSTEXIST;
    if (!info.show_open()) {
        return false;
    }
    path = info.file_name();
    return true;
}

// ---- UI_Disp_Linkable_Dialog ----

UI_Disp_Linkable_Dialog::UI_Disp_Linkable_Dialog(Qx_Component& element, TWindow* parent,
                                                 int resource_id)
    : UI_Disp_Base_Dialog(parent, resource_id), element_(element) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
    on_command(kShowBitmapId, [this] { enable_style_controls(); });
    on_command(kFontId, [this] { choose_font(); });
    on_command(kBrowseId, [this] { browse(); });
    on_command(kDefaultId, [this] { set_to_default(); });
}

// Defined here rather than in the header because unique_ptr needs the complete Qx_Disp_Linkable to
// delete it, and the header only declares that class.
UI_Disp_Linkable_Dialog::~UI_Disp_Linkable_Dialog() = default;

// The order matters: the defaults fill the record first, the element's stored values then go over
// them, and the font fallback comes last because only then is it known whether the element named a
// face.
void UI_Disp_Linkable_Dialog::create_custom_display() {
    Qx_Property_Mixin* mixin = property_mixin(element_);
    if (mixin == nullptr) {
        return;
    }
    record_ = std::make_unique<Qx_Disp_Linkable>(element_.id());
    set_linkable_display_defaults(*record_, user_options().diagram_options());
    mixin->load_linkable_display_info(*record_);
    edit_line(record_->line);
    apply_display_font_defaults(record_->font);
}

// An element outside a project has nowhere to save to, so its edits are dropped. The record must
// exist by now.
void UI_Disp_Linkable_Dialog::save_display() {
    if (element_.project() != nullptr) {
        record_->save(*element_.project());
    }
}

// A box shown as a picture doesn't count as custom-styled here: with both boxes ticked the answer
// is false.
bool UI_Disp_Linkable_Dialog::custom_style_checked() const {
    return checked(kCustomId) && !checked(kShowBitmapId);
}

void UI_Disp_Linkable_Dialog::fill_controls() {
    UI_Disp_Base_Dialog::fill_controls();
    set_checked(kCustomId, record_->enabled);
    set_checked(kShowBitmapId, record_->show_bitmap);
    if (TEdit* file = edit(kBitmapFileId)) {
        file->LimitText(bitmap_file_limit);
        file->SetText(record_->name.c_str());
    }
    // Exactly one of the two buttons ends up checked; a stored position other than
    // name_above_bitmap shows as below.
    const bool above = record_->name_position == Qx_Disp_Linkable::name_above_bitmap;
    set_checked(kAboveId, above);
    set_checked(kBelowId, !above);
}

// There are two levels: the custom box governs the first group, and the picture group needs both
// boxes. With custom ticked and the bitmap box clear, the font button works but the browse button
// and file field are disabled. Unticking custom disables both groups.
void UI_Disp_Linkable_Dialog::enable_style_controls() {
    UI_Disp_Base_Dialog::enable_style_controls();
    const bool custom = checked(kCustomId);
    for (const int id : {kShowBitmapId, kFontId, kDefaultId, kBitmapGroupId}) {
        EnableCtl(id, custom);
    }
    const bool picture = custom && checked(kShowBitmapId);
    for (const int id :
         {kBrowseId, kBitmapFileId, kAboveId, kBelowId, kBitmapLabelId, kNamePositionId}) {
        EnableCtl(id, picture);
    }
}

// Controls that are switched off are not read. With custom unticked only the enabled flag is
// stored, and with the picture box unticked the file and position keep their old values in the
// record, so ticking the box again later brings them back.
bool UI_Disp_Linkable_Dialog::store_display() {
    const bool custom = checked(kCustomId);
    if (custom != record_->enabled) {
        record_->enabled = custom;
        set_changed();
    }
    if (!custom) {
        return true;
    }
    UI_Disp_Base_Dialog::store_display();
    const bool picture = checked(kShowBitmapId);
    if (picture != record_->show_bitmap) {
        record_->show_bitmap = picture;
        set_changed();
    }
    if (!picture) {
        return true;
    }
    // The record takes at most 255 characters; an entry of 256 loses its last one.
    const std::string file = GetDlgItemText(kBitmapFileId).substr(0, stored_bitmap_file_limit);
    if (file != record_->name) {
        record_->name = file;
        set_changed();
    }
    // Above is the fallback when the Below button isn't checked.
    const std::int32_t position = checked(kBelowId) ? Qx_Disp_Linkable::name_below_bitmap
                                                    : Qx_Disp_Linkable::name_above_bitmap;
    if (position != record_->name_position) {
        record_->name_position = position;
        set_changed();
    }
    return true;
}

// store_display doesn't compare fonts, so the change has to be reported here or an OK would not
// know of it.
void UI_Disp_Linkable_Dialog::choose_font() {
    if (record_ && choose_font_info(record_->font, this)) {
        set_changed();
    }
}

// The path goes into both the record and the edit field. store_display would then find the two
// equal and report nothing, which is why set_changed is called here.
void UI_Disp_Linkable_Dialog::browse() {
    std::string path;
    if (!record_ || !browse_for_bitmap(this, path)) {
        return;
    }
    record_->name = path;
    SetDlgItemText(kBitmapFileId, path.c_str());
    set_changed();
}

void UI_Disp_Linkable_Dialog::set_to_default() {
    if (!record_) {
        return;
    }
    set_linkable_display_defaults(*record_, user_options().diagram_options());
    // Filling must come first, since enable_style_controls decides from the check boxes that
    // fill_controls sets.
    fill_controls();
    enable_style_controls();
}

// ---- UI_Disp_Link_Dialog ----

UI_Disp_Link_Dialog::UI_Disp_Link_Dialog(Qx_Component& element, TWindow* parent, int resource_id)
    : UI_Disp_Base_Dialog(parent, resource_id), element_(element),
      terminators_(make_terminators()) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
    on_command(kDefaultId, [this] { set_to_default(); });
}

// Kept out of the header, where Qx_Disp_Link and Owner_Draw_Base are only declared and could not
// be deleted.
UI_Disp_Link_Dialog::~UI_Disp_Link_Dialog() = default;

// Defaults, then the element's own values, then the font fallback, as for a box. The terminator
// drawers already exist, made in the constructor.
void UI_Disp_Link_Dialog::create_custom_display() {
    Qx_Property_Mixin* mixin = property_mixin(element_);
    if (mixin == nullptr) {
        return;
    }
    record_ = std::make_unique<Qx_Disp_Link>(element_.id());
    set_link_display_defaults(*record_, user_options().diagram_options());
    mixin->load_link_display_info(*record_);
    edit_line(record_->line);
    apply_display_font_defaults(record_->font);
    draw_terminators(terminators_);
}

void UI_Disp_Link_Dialog::save_display() {
    if (element_.project() != nullptr) {
        record_->save(*element_.project());
    }
}

void UI_Disp_Link_Dialog::fill_controls() {
    UI_Disp_Base_Dialog::fill_controls();
    set_checked(kCustomId, record_->enabled);
    fill_terminators(terminators_, record_->arrow_style);
}

void UI_Disp_Link_Dialog::enable_style_controls() {
    UI_Disp_Base_Dialog::enable_style_controls();
    const bool custom = checked(kCustomId);
    for (const int id :
         {kDefaultId, kTerminatorId, kBitmapLabelId, kColorLabelId, kNamePositionId, kColorId}) {
        EnableCtl(id, custom);
    }
}

// Line and terminator are read only while custom is ticked; otherwise the record keeps them and
// only the enabled flag can change.
bool UI_Disp_Link_Dialog::store_display() {
    const bool custom = checked(kCustomId);
    if (custom != record_->enabled) {
        record_->enabled = custom;
        set_changed();
    }
    if (!custom) {
        return true;
    }
    UI_Disp_Base_Dialog::store_display();
    std::int32_t terminator = 0;
    // With no terminator selected the stored arrow style stays; the initial 0 is never written on
    // that path.
    if (selected_terminator(terminators_, terminator) && terminator != record_->arrow_style) {
        record_->arrow_style = terminator;
        set_changed();
    }
    return true;
}

void UI_Disp_Link_Dialog::set_to_default() {
    if (!record_) {
        return;
    }
    set_link_display_defaults(*record_, user_options().diagram_options());
    fill_controls();
    enable_style_controls();
}
