/*
 * Edits the diagram options through a base dialog for font and zoom and a derived dialog for the
 * flags. The base EvInitDialog fills its combo boxes and then calls show_flags; the base CmOk
 * stores font and zoom, then calls store_flags and closes if that returns true. Each class keeps
 * its own reference to the options, the derived one with the fuller type. The sample is drawn from
 * what the combo boxes show, not from the options, so it follows a new choice before OK.
 */
#include "options/ui/UI3_Diagram_Opts_Dialog.h"

#include "model/Qx_Resource_Text.h"
#include "options/Options_File.h"
#include "options/UI3_Diagram_Options.h"
#include "options/UI3_User_Options.h"
#include "options/ui/UI_Default_Disp_Dialogs.h"
#include "platform/gdi/Dc.h"
#include "platform/ui/TControl.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Font_Chooser.h"
#include "views/UI_Font_Maker.h"

#include <array>
#include <memory>

namespace {

// Indexed by zoom list entry. Entries 2 to 5 hold a divisor equal to their own index, and
// zoom_entry depends on this when it uses the cut divisor as the entry.
constexpr std::array<float, kZoomEntryCount> kZoomDivisors = {1.0F, 1.5F, 2.0F, 3.0F,
                                                              4.0F, 5.0F, 10.0F};
constexpr float kLargestDivisor = 10.0F;
constexpr float kFirstNumberedDivisor = 2.0F;
// The face buffer the option records keep (33 bytes, 32 characters).
constexpr std::size_t kFaceBufferSize = 33;

} // namespace

// The tests run from special cases to the general one: 1.0 gives 0, 1.5 gives 1, 3.7 is cut to 3
// and gives 3, and 12.0 gives 6.
int zoom_entry(float zoom) {
    if (zoom == 1.0F) {
        return 0;
    }
    // Divisors below 1.0 end here too, so 0.5 gives entry 1.
    if (zoom < kFirstNumberedDivisor) {
        return 1;
    }
    if (zoom >= kLargestDivisor) {
        return kZoomEntryCount - 1;
    }
    const int entry = static_cast<int>(zoom);
    // The last entry belongs to 10.0, so a divisor such as 6.2, cut to 6, must not select it and
    // gives -1.
    return entry < kZoomEntryCount - 1 ? entry : -1;
}

float zoom_divisor(int entry) {
    if (entry < 0 || entry >= kZoomEntryCount) {
        return 1.0F;
    }
    return kZoomDivisors[static_cast<std::size_t>(entry)];
}

// ---- UI_Diagram_Opts_Dialog ----

UI_Diagram_Opts_Dialog::UI_Diagram_Opts_Dialog(UI_Diagram_Options& options, TWindow* parent,
                                               int resource_id)
    : TDialog(parent, resource_id), options_(options) {
    // One handler serves the three combo boxes, since face, size and zoom all affect the sample.
    for (const int id : {kFaceId, kSizeId, kZoomId}) {
        on_notify(static_cast<unsigned>(id), CBN_SELCHANGE, [this] { repaint_sample(); });
    }
}

bool UI_Diagram_Opts_Dialog::EvInitDialog() {
    const bool result = TDialog::EvInitDialog();
    fill_font_name_combo(*this, options_.screen_font_name, 1);
    fill_font_size_combo(*this, options_.screen_font_size, largest_font_size, kSizeId);
    if (TComboBox* zoom = combo_box(kZoomId)) {
        zoom->ClearList();
        // Entry i takes the text with id kFirstZoomText + i, so these texts must stay consecutive
        // and in the order of kZoomDivisors.
        for (int i = 0; i < kZoomEntryCount; ++i) {
            zoom->AddString(load_res_string(kFirstZoomText + static_cast<unsigned>(i)));
        }
        zoom->SetSelIndex(zoom_entry(options_.zoom));
    }
    show_flags();
    return result;
}

std::int32_t UI_Diagram_Opts_Dialog::sample_points() const {
    const TComboBox* zoom = combo_box(kZoomId);
    const float divisor = zoom_divisor(zoom == nullptr ? -1 : zoom->GetSelIndex());
    // The division is done in float and then cut: size 10 with divisor 1.5 gives 6.67 and so 6
    // points.
    return static_cast<std::int32_t>(static_cast<float>(read_font_size_combo(*this, kSizeId)) /
                                     divisor);
}

void UI_Diagram_Opts_Dialog::paint_sample(gdi::Dc& dc, const gdi::Rect& frame) const {
    const TComboBox* faces = combo_box(kFaceId);
    const std::string face = faces == nullptr ? std::string() : faces->GetText();
    const gdi::Font font = create_point_font(dc, sample_points(), face, 0);
    const gdi::Font old_font = dc.select_font(font);
    const gdi::Color_Ref old_color = dc.set_text_color(gdi::rgb(0, 0, 0));
    const int old_mode = dc.set_bk_mode(gdi::TRANSPARENT);
    gdi::Rect box = frame;
    // DT_VCENTER takes effect only together with DT_SINGLELINE.
    dc.draw_text(load_res_string(kSampleText), box,
                 gdi::DT_CENTER | gdi::DT_VCENTER | gdi::DT_SINGLELINE);
    // The old state goes back in reverse order, and the old font is selected again before the
    // local font goes out of scope, because GDI must not lose a font that is still selected.
    dc.set_bk_mode(old_mode);
    dc.set_text_color(old_color);
    dc.select_font(old_font);
}

void UI_Diagram_Opts_Dialog::Paint(gdi::Dc& dc, bool /*erase*/, const gdi::Rect& /*rect*/) {
    const gdi::Rect frame = control_rect(kSampleId);
    if (!frame.is_empty()) {
        paint_sample(dc, frame);
    }
}

void UI_Diagram_Opts_Dialog::repaint_sample() {
    // The background is erased as well, because the sample is drawn transparently and the previous
    // text would show through.
    InvalidateRect(control_rect(kSampleId), true);
}

void UI_Diagram_Opts_Dialog::CmOk() {
    options_.screen_font_size = read_font_size_combo(*this, kSizeId);
    std::array<char, kFaceBufferSize> face{};
    read_font_name_combo(*this, face.data(), face.size());
    // An empty face name leaves the stored one unchanged; the buffer starts zeroed, so this also
    // covers a read that writes nothing.
    if (face[0] != '\0') {
        options_.screen_font_name = face.data();
    }
    const TComboBox* zoom = combo_box(kZoomId);
    options_.zoom = zoom_divisor(zoom == nullptr ? -1 : zoom->GetSelIndex());
    // Font and zoom are already in the options at this point; a false result keeps the dialog open
    // but does not take them back.
    if (!store_flags()) {
        return;
    }
    CloseWindow(IDOK);
}

// ---- UI3_Diagram_Opts_Dialog ----

UI3_Diagram_Opts_Dialog::UI3_Diagram_Opts_Dialog(TWindow* parent, int resource_id)
    : UI_Diagram_Opts_Dialog(user_options().diagram_options(), parent, resource_id),
      options_(user_options().diagram_options()) {
    on_command(res_button::help, [this] { show_help_topic(this, kHelpContext); });
    on_command(kPresentationId, [this] { enable_presentation(); });
    on_command(kBoxDisplayId, [this] {
        run_and_delete_dialog(std::make_unique<UI_Default_Box_Disp_Dialog>(options_, this));
    });
    on_command(kLinkDisplayId, [this] {
        run_and_delete_dialog(std::make_unique<UI_Default_Link_Disp_Dialog>(options_, this));
    });
    on_command(kSwimLaneDisplayId, [this] {
        run_and_delete_dialog(std::make_unique<UI_Default_Swimlane_Disp_Dialog>(options_, this));
    });
}

// A missing button counts as unchecked, so store_flags would save its flag as false.
bool UI3_Diagram_Opts_Dialog::checked(int id) const {
    const TButton* b = button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void UI3_Diagram_Opts_Dialog::set_checked(int id, bool on) {
    if (TButton* b = button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

void UI3_Diagram_Opts_Dialog::show_flags() {
    set_checked(kLinkIdsId, options_.show_link_ids);
    set_checked(kReplaceMarkedId, options_.replace_marked_with_decomps);
    set_checked(kCustomDisplayId, options_.custom_display);
    set_checked(kPresentationId, options_.presentation_mode);
    set_checked(kStackReferentsId, options_.stack_ostn_referents);
    set_checked(kSwimLanesId, options_.swim_lanes);
    const std::int32_t numbering = options_.process_numbering;
    // Any number other than 0 and 1 shows as "no numbers", and store_flags writes that choice back
    // as 2: a stored 5 becomes 2 after OK.
    set_checked(numbering == 1 ? kEnhancedId : numbering == 0 ? kStandardId : kNoNumbersId, true);
    set_checked(options_.new_item_mode == 0 ? kRedrawId : kToBottomId, true);
    // Must follow the set_checked calls, since it reads the state of the presentation box.
    enable_presentation();
}

// Only enables or disables the controls. Their check marks stay, so store_flags still saves the
// swim lane and new item choices while presentation mode is off.
void UI3_Diagram_Opts_Dialog::enable_presentation() {
    const bool on = checked(kPresentationId);
    for (const int id :
         {kPresentationGroupId, kNewItemLabelId, kRedrawId, kToBottomId, kSwimLanesId}) {
        EnableCtl(id, on);
    }
}

bool UI3_Diagram_Opts_Dialog::store_flags() {
    options_.show_link_ids = checked(kLinkIdsId);
    options_.replace_marked_with_decomps = checked(kReplaceMarkedId);
    options_.custom_display = checked(kCustomDisplayId);
    options_.presentation_mode = checked(kPresentationId);
    options_.stack_ostn_referents = checked(kStackReferentsId);
    options_.swim_lanes = checked(kSwimLanesId);
    options_.process_numbering = checked(kEnhancedId) ? 1 : checked(kStandardId) ? 0 : 2;
    // As in show_flags, 0 means redraw and everything else goes to the bottom, which is stored as
    // 1.
    options_.new_item_mode = checked(kRedrawId) ? 0 : 1;
    return true;
}
