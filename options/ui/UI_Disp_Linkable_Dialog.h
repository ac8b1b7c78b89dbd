#pragma once

#include "options/ui/UI_Disp_Base_Dialog.h"
#include "resources/dialog_ids/UI_Disp_Linkable_Dialog_Ids.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

class Qx_Component;
class Qx_Disp_Link;
class Qx_Disp_Linkable;
struct Qx_Font_Info;

// "Box Display Options" (293): the custom display of one box element (process use, junction,
// referent, state use): font, line, and a picture with the name above or below it. The
// element's style is read over the diagram options' box defaults when the dialog opens and
// written into its hidden display record only by an OK that changed something; a font chosen
// with "Font..." waits for that OK too.
//
// The element must carry property uses (a Qx_Property_Mixin); any other component gives a
// dialog that closes at once. Reading the style makes the element's hidden display record
// when it has none.
class UI_Disp_Linkable_Dialog : public UI_Disp_Base_Dialog {
public:
    static constexpr int kResourceId = ui_disp_linkable_ids::kResourceId;
    static constexpr unsigned kHelpContext = 428;
    static constexpr int bitmap_file_limit = 256;
    static constexpr std::size_t stored_bitmap_file_limit = 255;

    UI_Disp_Linkable_Dialog(Qx_Component& element, TWindow* parent, int resource_id = kResourceId);
    ~UI_Disp_Linkable_Dialog() override;

    // The record the dialog edits; null until it opens.
    const Qx_Disp_Linkable* record() const { return record_.get(); }

protected:
    void create_custom_display() override;
    void save_display() override;
    bool custom_style_checked() const override;
    void fill_controls() override;
    void enable_style_controls() override;
    bool store_display() override;

private:
    void choose_font();
    void browse();
    void set_to_default();

    Qx_Component& element_;
    std::unique_ptr<Qx_Disp_Linkable> record_;
};

// "Link Display Options" (294): the custom display of one link or transition arc: line and
// terminator. Read and written as the box dialog does; the link's label is kept as it is.
class UI_Disp_Link_Dialog : public UI_Disp_Base_Dialog {
public:
    static constexpr int kResourceId = ui_disp_link_ids::kResourceId;
    static constexpr unsigned kHelpContext = 429;

    UI_Disp_Link_Dialog(Qx_Component& element, TWindow* parent, int resource_id = kResourceId);
    ~UI_Disp_Link_Dialog() override;

    const Qx_Disp_Link* record() const { return record_.get(); }

protected:
    void create_custom_display() override;
    void save_display() override;
    void fill_controls() override;
    void enable_style_controls() override;
    bool store_display() override;

private:
    void set_to_default();

    Qx_Component& element_;
    std::unique_ptr<Qx_Disp_Link> record_;
    std::vector<std::unique_ptr<Owner_Draw_Base>> terminators_;
};

// The font a display record starts from when its own names no face: the diagram options'
// on-screen face and size.
void apply_display_font_defaults(Qx_Font_Info& font);

// The open-file dialog of the display dialogs' "Browse...": bitmap files, existing ones only.
// True on OK, with the chosen path in path.
bool browse_for_bitmap(TWindow* parent, std::string& path);
