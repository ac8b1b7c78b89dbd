#pragma once

#include "shell/UI_Edit_Comp_Dialog.h"

// The IDEF3 pick-and-edit list of a diagram's elements: "Edit" (520) for a process flow, with
// "&Sim Info" and "&Objects...", or "Edit Item" (263) for an OSTN, where those two buttons do
// not exist. A selection change enables "&Sim Info" for a process use or a junction and
// "&Objects..." for a process use only. The list stays the caller's.
class UI3_Edit_Comp_Dialog : public UI_Edit_Comp_Dialog {
public:
    static constexpr int kFlowResourceId = 520;
    static constexpr int kSimInfoId = 392;
    static constexpr int kObjectsId = 357;

    UI3_Edit_Comp_Dialog(const Qx_List& components, TWindow* parent, int resource_id);

    bool EvInitDialog() override;

private:
    void selection_changed();
    void edit_sim_info();
    void edit_sim_objects();
    // Rewrites line with the element's list label and selects it.
    void show_label(int line);

    const Qx_List& list_;
};
