#pragma once

#include "platform/gdi/Gdi_Types.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI3_Diagram_Opts_Dialog_Ids.h"

#include <cstdint>
#include <string>

class UI_Diagram_Options;
class UI3_Diagram_Options;
namespace gdi {
class Dc;
}

// The on-screen zoom is kept as a divisor; the zoom list shows it as a percentage.
inline constexpr int kZoomEntryCount = 7;
// The list entry that shows a stored divisor: exactly 1.0 is "100%", anything else below 2.0
// "75%", from 2.0 up to below 10.0 the entry numbered by the divisor cut to an integer (7, 8
// and 9 name no entry: -1), 10.0 and above "10%".
int zoom_entry(float zoom);
// The divisor an entry stores; 1.0 for no selection (-1) or an index past the list.
float zoom_divisor(int entry);

// The generic part of "Diagram Options": on-screen font and zoom with a sample of them. The
// flags are the subclass's (show_flags, store_flags); the record changes only on OK.
class UI_Diagram_Opts_Dialog : public TDialog {
public:
    static constexpr int kFaceId = ui_diagram_opts_ids::kFaceId;
    static constexpr int kSizeId = ui_diagram_opts_ids::kSizeId;
    static constexpr int kZoomId = ui_diagram_opts_ids::kZoomId;
    static constexpr int kSampleId = ui_diagram_opts_ids::kSampleId;
    static constexpr int largest_font_size = 48;
    static constexpr unsigned kSampleText = 1167;
    static constexpr unsigned kFirstZoomText = 1049;

    UI_Diagram_Opts_Dialog(UI_Diagram_Options& options, TWindow* parent, int resource_id);

    bool EvInitDialog() override;
    void CmOk() override;
    void Paint(gdi::Dc& dc, bool erase, const gdi::Rect& rect) override;

    // The sample text, black and transparent, centred in frame, at the selected size divided
    // by the selected zoom (cut to whole points) in the selected face.
    void paint_sample(gdi::Dc& dc, const gdi::Rect& frame) const;
    std::int32_t sample_points() const;

protected:
    virtual void show_flags() {}
    // False keeps the dialog open.
    virtual bool store_flags() { return true; }

private:
    void repaint_sample();

    UI_Diagram_Options& options_;
};

// "Diagram Options" (400): the IDEF3 flags, process numbering, the presentation-mode choices
// and the three default display dialogs (256 to 258), which change the record at once.
class UI3_Diagram_Opts_Dialog : public UI_Diagram_Opts_Dialog {
public:
    static constexpr int kResourceId = ui3_diagram_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 395;
    static constexpr int kLinkIdsId = ui3_diagram_opts_ids::kLinkIdsId;
    static constexpr int kReplaceMarkedId = ui3_diagram_opts_ids::kReplaceMarkedId;
    static constexpr int kCustomDisplayId = ui3_diagram_opts_ids::kCustomDisplayId;
    static constexpr int kPresentationId = ui3_diagram_opts_ids::kPresentationId;
    static constexpr int kStackReferentsId = ui3_diagram_opts_ids::kStackReferentsId;
    static constexpr int kSwimLanesId = ui3_diagram_opts_ids::kSwimLanesId;
    static constexpr int kEnhancedId = ui3_diagram_opts_ids::kEnhancedId;
    static constexpr int kStandardId = ui3_diagram_opts_ids::kStandardId;
    static constexpr int kNoNumbersId = ui3_diagram_opts_ids::kNoNumbersId;
    static constexpr int kPresentationGroupId = ui3_diagram_opts_ids::kPresentationGroupId;
    static constexpr int kNewItemLabelId = ui3_diagram_opts_ids::kNewItemLabelId;
    static constexpr int kRedrawId = ui3_diagram_opts_ids::kRedrawId;
    static constexpr int kToBottomId = ui3_diagram_opts_ids::kToBottomId;
    static constexpr int kBoxDisplayId = ui3_diagram_opts_ids::kBoxDisplayId;
    static constexpr int kLinkDisplayId = ui3_diagram_opts_ids::kLinkDisplayId;
    static constexpr int kSwimLaneDisplayId = ui3_diagram_opts_ids::kSwimLaneDisplayId;

    explicit UI3_Diagram_Opts_Dialog(TWindow* parent, int resource_id = kResourceId);

protected:
    void show_flags() override;
    bool store_flags() override;

private:
    void enable_presentation();
    bool checked(int id) const;
    void set_checked(int id, bool on);

    UI3_Diagram_Options& options_;
};
