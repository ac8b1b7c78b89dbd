#pragma once

#include "reports/W_Printer.h"
#include "shell/UI_Specific_Support.h"

#include <functional>
#include <memory>

class UI_Message_Print_Service;

// The IDEF3 strategy. It owns the program's printer, which the frame's Print and Printer
// Setup, the pool lists' Print and the message lists' Print and Printer Setup share.
// Components are edited through the IDEF3 component edit dispatcher
// (dialogs/Component_Edit_Dispatch.h).
class UI3_Specific_Support : public UI_Specific_Support {
public:
    UI3_Specific_Support();
    ~UI3_Specific_Support() override;
    UI3_Specific_Support(const UI3_Specific_Support&) = delete;
    UI3_Specific_Support& operator=(const UI3_Specific_Support&) = delete;

    W_Printer& printer() { return printer_; }
    // Where printed message lists take the project their pages are headed with.
    void set_project_source(std::function<Qx_Project*()> source);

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
    W_Printer printer_;
    std::function<Qx_Project*()> project_source_;
    std::unique_ptr<UI_Message_Print_Service> print_service_;
};
