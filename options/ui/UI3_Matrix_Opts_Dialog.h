#pragma once

#include "model/W_TList.h"
#include "platform/gdi/Gdi_Types.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/UI3_Matrix_Opts_Dialog_Ids.h"

#include <cstdint>

class UI_Matrix_Options;
class UI_Nodelist_Options;
class UI3_Matrix_Options;
class UI3_Nodelist_Options;
namespace gdi {
class Dc;
}

// The generic part of "Matrix Options": label widths, font, and a list of colours whose line i
// stands for the i-th colour pointer the subclass adds (add_colors). OK checks the label widths
// (3 to 75) and stores each one in range even when the other refuses; a colour chosen with
// "Choose Color" is written into the record at once and stays after Cancel.
class UI_Matrix_Opts_Dialog : public TDialog {
public:
    static constexpr int kTopLabelId = ui_matrix_opts_ids::kTopLabelId;
    static constexpr int kSideLabelId = ui_matrix_opts_ids::kSideLabelId;
    static constexpr int kFaceId = ui_matrix_opts_ids::kFaceId;
    static constexpr int kSizeId = ui_matrix_opts_ids::kSizeId;
    static constexpr int kColorListId = ui_matrix_opts_ids::kColorListId;
    static constexpr int kChooseColorId = ui_matrix_opts_ids::kChooseColorId;
    static constexpr int kSampleId = ui_matrix_opts_ids::kSampleId;
    static constexpr int label_chars_limit = 3;
    static constexpr std::int32_t min_label_chars = 3;
    static constexpr std::int32_t max_label_chars = 75;
    static constexpr int largest_font_size = 48;
    static constexpr unsigned kLabelRangeText = 1166;

    UI_Matrix_Opts_Dialog(UI_Matrix_Options& options, TWindow* parent, int resource_id);

    bool EvInitDialog() override;
    void CmOk() override;
    void Paint(gdi::Dc& dc, bool erase, const gdi::Rect& rect) override;

    // The sample text in current_color, transparent, centred in frame, in the selected face
    // and size.
    void paint_sample(gdi::Dc& dc, const gdi::Rect& frame) const;
    gdi::Color_Ref current_color() const { return current_color_; }

protected:
    // Appends the colour pointers and the list lines in the same order, and selects a line.
    virtual void add_colors() = 0;
    virtual void show_extra_options() {}
    // False keeps the dialog open.
    virtual bool store_extra_options() { return true; }

    W_TList<std::int32_t>& colors() { return colors_; }

private:
    std::int32_t* selected_color() const;
    void color_selected();
    void choose_color();
    void repaint_sample();

    UI_Matrix_Options& options_;
    W_TList<std::int32_t> colors_{false};
    gdi::Color_Ref current_color_ = 0;
};

// "Matrix Options" (275): the ten code colours of the process-by-object matrix.
class UI3_Matrix_Opts_Dialog : public UI_Matrix_Opts_Dialog {
public:
    static constexpr int kResourceId = ui3_matrix_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 396;
    static constexpr unsigned kFirstColorName = 6776;

    explicit UI3_Matrix_Opts_Dialog(TWindow* parent, int resource_id = kResourceId);

protected:
    void add_colors() override;

private:
    UI3_Matrix_Options& options_;
};

// The generic part of the node list options: icons, font and the number of characters of a
// node (5 to 255). OK stores the other values first, so they stay when the number is refused.
class UI_Nodelist_Opts_Dialog : public TDialog {
public:
    static constexpr int kIconsId = ui_nodelist_opts_ids::kIconsId;
    static constexpr int kNodeCharsId = ui_nodelist_opts_ids::kNodeCharsId;
    static constexpr int kFaceId = ui_nodelist_opts_ids::kFaceId;
    static constexpr int kSizeId = ui_nodelist_opts_ids::kSizeId;
    static constexpr std::int32_t min_node_chars = 5;
    static constexpr std::int32_t max_node_chars = 255;
    static constexpr int largest_font_size = 48;
    static constexpr unsigned kCaptionText = 3544;
    static constexpr unsigned kNodeRangeText = 1213;

    UI_Nodelist_Opts_Dialog(UI_Nodelist_Options& options, TWindow* parent, int resource_id);

    bool EvInitDialog() override;
    void CmOk() override;

protected:
    bool checked(int id) const;
    void set_checked(int id, bool on);

private:
    UI_Nodelist_Options& options_;
};

// "Nodelist Options" (402): adds the node order.
class UI3_Nodelist_Opts_Dialog : public UI_Nodelist_Opts_Dialog {
public:
    static constexpr int kResourceId = ui3_nodelist_opts_ids::kResourceId;
    static constexpr unsigned kHelpContext = 399;
    static constexpr int kAlphabeticalId = ui3_nodelist_opts_ids::kAlphabeticalId;
    static constexpr int kPrecedenceId = ui3_nodelist_opts_ids::kPrecedenceId;

    explicit UI3_Nodelist_Opts_Dialog(TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    UI3_Nodelist_Options& options_;
};
