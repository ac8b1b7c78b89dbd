#pragma once

#include "model/Qx_Component.h"
#include "model/Qx_List.h"
#include "platform/ui/Win_Defs.h"
#include "shell/UI_Specific_Support.h"

#include <string>
#include <vector>

class Message_Print_Service;

// A program strategy for the shell's tests: it records the components it is asked to edit
// and, in `log`, each list of pool items it is asked to move, and prints message lists through
// `printer` (none when null, when it has no editors either). Published for its lifetime.
class Recording_Support : public UI_Specific_Support {
public:
    explicit Recording_Support(Message_Print_Service* printer = nullptr)
        : printer_(printer), before_(specific_support()) {
        set_specific_support(this);
    }
    ~Recording_Support() override { set_specific_support(before_); }
    Recording_Support(const Recording_Support&) = delete;
    Recording_Support& operator=(const Recording_Support&) = delete;

    int edit_component(Qx_Component& component, TWindow*) override {
        edited.push_back(component.name_text());
        return IDOK;
    }
    int edit_description(Qx_Component&, TWindow*) override { return IDCANCEL; }
    int edit_notes(Qx_Component&, TWindow*) override { return IDCANCEL; }
    int edit_sources(Qx_Component&, TWindow*) override { return IDCANCEL; }
    int print_pool_list(Qx_Project&, TWindow*, Qx_TList<Qx_Pool_Item>&) override { return 0; }
    int move_pool_items(Qx_TList<Qx_Pool_Item>& items, Qx_Project&, TWindow*) override {
        if (log != nullptr) {
            log->push_back("unknowns " + std::to_string(items.count()));
        }
        return IDOK;
    }
    bool uses_double_byte_charset() const override { return false; }
    bool has_component_editors() const override { return printer_ != nullptr; }
    Message_Print_Service* message_print_service() override { return printer_; }

    std::vector<std::string> edited;
    std::vector<std::string>* log = nullptr; // "unknowns <count>" for each move, when set

private:
    Message_Print_Service* printer_;
    UI_Specific_Support* before_;
};
