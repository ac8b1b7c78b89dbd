#include "kalvex/UI3_Specific_Support.h"

#include "dialogs/Component_Edit_Dispatch.h"
#include "dialogs/Merge_Pool_Item_Dialog.h"
#include "dialogs/UI3_Move_PItem_Dialog.h"
#include "idef3/Qx3_Project.h"
#include "kalvex/Qx3_Interface.h"
#include "kalvex/Qx3_Main_Window.h"
#include "model/Qx_List.h"
#include "options/Options_File.h"
#include "options/UI3_User_Options.h"
#include "options/ui/Print_Text_Options_Dialog.h"
#include "platform/ui/Win_Defs.h"
#include "reports/ui/UI3_Build_Printout.h"
#include "reports/ui/UI_Message_Print_Service.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/UI_Move_PItem_Dialog.h"
#include "views/Model_Print_Drawers.h"

#include <new>

namespace {

// The frame's open project when it is `project`; null otherwise and without a frame.
Qx3_Project* frame_project(const Qx3_Main_Window* frame, const Qx_Project& project) {
    Qx3_Project* open = frame != nullptr ? frame->idef3_project() : nullptr;
    return open == &project ? open : nullptr;
}

} // namespace

UI3_Specific_Support::UI3_Specific_Support() = default;

UI3_Specific_Support::~UI3_Specific_Support() = default;

// The pool dialogs' Merge asks "Merge Pool Items" for the item that stays.
Qx_Pool_Item* UI3_Specific_Support::Merge_Dialog_Chooser::choose_merge_target(
    Qx_TList<Qx_Pool_Item>& items, Qx3_Project& /*project*/, TWindow* parent) {
    Qx_Pool_Item* chosen = nullptr;
    const int result =
        run_and_delete_dialog(std::make_unique<Merge_Pool_Item_Dialog>(chosen, items, parent));
    return result == IDOK ? chosen : nullptr;
}

// The service is made on first use, over the program-wide user options that the frame has
// published by then; each job first asks for the print-text options.
Message_Print_Service* UI3_Specific_Support::message_print_service() {
    if (!print_service_) {
        print_service_ = std::make_unique<UI_Message_Print_Service>(
            printer_, user_options(),
            [this]() -> Qx_Project* { return frame_ != nullptr ? frame_->project() : nullptr; },
            [this](TWindow* owner) {
                return run_and_delete_dialog(std::make_unique<Print_Text_Options_Dialog>(
                           user_options(), &printer_, owner)) == IDOK;
            });
    }
    return print_service_.get();
}

// The component editors are the dispatcher's; its results (1 for a confirmed change, else 0
// or a dialog's result) become the strategy's OK and Cancel.
int UI3_Specific_Support::edit_component(Qx_Component& component, TWindow* parent) {
    return edit_component_by_class(component, parent) == IDOK ? IDOK : IDCANCEL;
}

int UI3_Specific_Support::edit_description(Qx_Component& element, TWindow* parent) {
    return edit_element_description(element, parent) == IDOK ? IDOK : IDCANCEL;
}

int UI3_Specific_Support::edit_notes(Qx_Component& element, TWindow* parent) {
    return edit_element_notes(element, parent) == IDOK ? IDOK : IDCANCEL;
}

int UI3_Specific_Support::edit_sources(Qx_Component& element, TWindow* parent) {
    return edit_element_sources(element, parent) == IDOK ? IDOK : IDCANCEL;
}

// The program's printer, so the list prints where the last set-up pointed; no main window, so
// an RTF file gets no pictures.
int UI3_Specific_Support::print_pool_list(Qx_Project& project, TWindow* parent,
                                          Qx_TList<Qx_Pool_Item>& items) {
    Qx3_Project* project3 = frame_project(frame_, project);
    if (project3 == nullptr) {
        return 0;
    }
    Model_Print_Drawers drawers(project3, frame_->user_options());
    ::print_pool_list(items, *project3, printer_, parent, nullptr, &drawers);
    return 1;
}

// An IDEF3 project's items may also become processes, objects, object states and facts.
int UI3_Specific_Support::move_pool_items(Qx_TList<Qx_Pool_Item>& items, Qx_Project& project,
                                          TWindow* parent) {
    if (items.count() == 0) {
        return IDOK;
    }
    if (Qx3_Project* project3 = frame_project(frame_, project)) {
        return run_and_delete_dialog(
            std::make_unique<UI3_Move_PItem_Dialog>(items, *project3, parent));
    }
    return run_and_delete_dialog(std::make_unique<UI_Move_PItem_Dialog>(items, project, parent));
}

std::unique_ptr<Qx_Interface> UI3_Specific_Support::make_application() {
    return std::unique_ptr<Qx_Interface>(new (std::nothrow) Qx3_Interface());
}
