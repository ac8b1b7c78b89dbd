#pragma once

#include "shell/UI_Specific_Support.h"

// The IDEF3 strategy. The element editors, the moving dialog and the printing of pool lists
// and message lists belong to windows that are not part of this build yet; until they are,
// those operations answer Cancel (2), or 0 for printing, and change nothing, and the
// generic dialogs grey the buttons that would reach them (has_component_editors and
// message_print_service keep the base's answers).
class UI3_Specific_Support : public UI_Specific_Support {
public:
    int edit_component(Qx_Component& component, TWindow* parent) override;
    int edit_description(Qx_Component& element, TWindow* parent) override;
    int edit_notes(Qx_Component& element, TWindow* parent) override;
    int edit_sources(Qx_Component& element, TWindow* parent) override;
    int print_pool_list(Qx_Project& project, TWindow* parent,
                        Qx_TList<Qx_Pool_Item>& items) override;
    int move_pool_items(Qx_TList<Qx_Pool_Item>& items, Qx_Project& project,
                        TWindow* parent) override;
    bool uses_double_byte_charset() const override { return false; }
    std::unique_ptr<Qx_Interface> make_application() override;
};
