#pragma once

#include "platform/gdi/Gdi_Types.h"
#include "platform/ui/TDialog.h"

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
    static constexpr int kFaceId = 145;
    static constexpr int kSizeId = 173;
    static constexpr int kZoomId = 174;
    static constexpr int kSampleId = 208;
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
    static constexpr int kResourceId = 400;
    static constexpr unsigned kHelpContext = 395;
    static constexpr int kLinkIdsId = 172;
    static constexpr int kReplaceMarkedId = 409;
    static constexpr int kCustomDisplayId = 257;
    static constexpr int kPresentationId = 258;
    static constexpr int kStackReferentsId = 304;
    static constexpr int kSwimLanesId = 665;
    static constexpr int kEnhancedId = 953;
    static constexpr int kStandardId = 954;
    static constexpr int kNoNumbersId = 956;
    static constexpr int kPresentationGroupId = 260;
    static constexpr int kNewItemLabelId = 261;
    static constexpr int kRedrawId = 262;
    static constexpr int kToBottomId = 263;
    static constexpr int kBoxDisplayId = 477;
    static constexpr int kLinkDisplayId = 478;
    static constexpr int kSwimLaneDisplayId = 479;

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
