#pragma once

#include "dialogs/Pool_Item_Merge.h"
#include "reports/W_Printer.h"
#include "shell/UI_Specific_Support.h"

#include <memory>

class Qx3_Main_Window;
class UI_Message_Print_Service;

// The IDEF3 strategy. It owns the program's printer, which the frame's Print and Printer
// Setup, the pool lists' Print and the message lists' Print and Printer Setup share.
// Components are edited through the IDEF3 component edit dispatcher
// (dialogs/Component_Edit_Dispatch.h). The frame that owns the strategy names itself
// (set_frame): its open project is the one the pool lists print and move with the IDEF3
// dialogs, and the one printed message lists are headed with.
class UI3_Specific_Support : public UI_Specific_Support {
public:
    UI3_Specific_Support();
    ~UI3_Specific_Support() override;
    UI3_Specific_Support(const UI3_Specific_Support&) = delete;
    UI3_Specific_Support& operator=(const UI3_Specific_Support&) = delete;

    W_Printer& printer() { return printer_; }
    // Borrowed; it outlives the strategy.
    void set_frame(Qx3_Main_Window& frame) { frame_ = &frame; }
    // "Merge Pool Items", which the frame hands to the process and object pool dialogs.
    Merge_Target_Chooser& merge_chooser() { return merge_chooser_; }

    int edit_component(Qx_Component& component, TWindow* parent) override;
    int edit_description(Qx_Component& element, TWindow* parent) override;
    int edit_notes(Qx_Component& element, TWindow* parent) override;
    int edit_sources(Qx_Component& element, TWindow* parent) override;
    int print_pool_list(Qx_Project& project, TWindow* parent,
                        Qx_TList<Qx_Pool_Item>& items) override;
    int move_pool_items(Qx_TList<Qx_Pool_Item>& items, Qx_Project& project,
                        TWindow* parent) override;
    bool uses_double_byte_charset() const override { return false; }
    bool has_component_editors() const override { return true; }
    std::unique_ptr<Qx_Interface> make_application() override;
    Message_Print_Service* message_print_service() override;

private:
    class Merge_Dialog_Chooser : public Merge_Target_Chooser {
    public:
        Qx_Pool_Item* choose_merge_target(Qx_TList<Qx_Pool_Item>& items, Qx3_Project& project,
                                          TWindow* parent) override;
    };

    W_Printer printer_;
    Qx3_Main_Window* frame_ = nullptr;
    Merge_Dialog_Chooser merge_chooser_;
    std::unique_ptr<UI_Message_Print_Service> print_service_;
};
