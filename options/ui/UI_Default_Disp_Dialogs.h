#pragma once

#include "options/ui/UI_Disp_Base_Dialog.h"
#include "resources/dialog_ids/UI_Default_Disp_Dialogs_Ids.h"

#include <memory>
#include <vector>

class UI_Diagram_Options;

// The default display dialogs of "Diagram Options": the line style, colour, font and (for
// boxes) picture that new boxes, links and swim lanes get. They edit the diagram options record
// in place: the line, picture and terminator choices on OK, a font chosen with "Font..." at
// once (it stays when this dialog or "Diagram Options" is cancelled). The line controls are
// always in use (custom_style_checked is true); save_display has nothing to do.

// "Box Custom Display Options" (256): box_line, the picture and the box font.
class UI_Default_Box_Disp_Dialog : public UI_Disp_Base_Dialog {
public:
    static constexpr int kResourceId = ui_default_box_disp_ids::kResourceId;
    static constexpr unsigned kHelpContext = 401;
    static constexpr int bitmap_file_limit = 255;

    UI_Default_Box_Disp_Dialog(UI_Diagram_Options& options, TWindow* parent,
                               int resource_id = kResourceId);

protected:
    void create_custom_display() override;
    void save_display() override {}
    bool custom_style_checked() const override { return true; }
    void fill_controls() override;
    void enable_style_controls() override;
    bool store_display() override;

private:
    void choose_font();
    void browse();

    UI_Diagram_Options& options_;
};

// "Link Custom Display Options" (257): link_line and the link terminator.
class UI_Default_Link_Disp_Dialog : public UI_Disp_Base_Dialog {
public:
    static constexpr int kResourceId = ui_default_link_disp_ids::kResourceId;
    static constexpr unsigned kHelpContext = 402;

    UI_Default_Link_Disp_Dialog(UI_Diagram_Options& options, TWindow* parent,
                                int resource_id = kResourceId);
    ~UI_Default_Link_Disp_Dialog() override;

protected:
    void create_custom_display() override;
    void save_display() override {}
    bool custom_style_checked() const override { return true; }
    void fill_controls() override;
    bool store_display() override;

private:
    UI_Diagram_Options& options_;
    std::vector<std::unique_ptr<Owner_Draw_Base>> terminators_;
};

// "Swim Lane Custom Display Options" (258): swim_lane_line and the swim-lane font.
class UI_Default_Swimlane_Disp_Dialog : public UI_Disp_Base_Dialog {
public:
    static constexpr int kResourceId = ui_default_swimlane_disp_ids::kResourceId;
    static constexpr unsigned kHelpContext = 403;

    UI_Default_Swimlane_Disp_Dialog(UI_Diagram_Options& options, TWindow* parent,
                                    int resource_id = kResourceId);

protected:
    void create_custom_display() override;
    void save_display() override {}
    bool custom_style_checked() const override { return true; }

private:
    void choose_font();

    UI_Diagram_Options& options_;
};
