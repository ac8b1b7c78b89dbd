#pragma once

#include "model/Qx_Status.h"
#include "resources/dialog_ids/Process_Pool_Dialog_Ids.h"
#include "shell/UI_Pool_Dialog.h"

#include <string>

class Merge_Target_Chooser;
class Qx3_Project;

// The pool dialogs of the IDEF3 pools. Processes and objects use template 432 (the pool
// dialog with Merge, 223), object states and facts template 283. Each sets the list label and
// the caption when it opens.
class Qx3_Pool_Dialog : public UI_Pool_Dialog {
public:
    static constexpr int kMergeTemplate = qx3_pool_ids::kMergeTemplate;
    static constexpr int kMergeId = qx3_pool_ids::kMergeId;

    bool EvInitDialog() override;

protected:
    Qx3_Pool_Dialog(Qx3_Project& project, Qx_Pool& pool, TWindow* main_window, int template_id,
                    unsigned label_id, unsigned caption_id);

    Qx3_Project& project3_;

private:
    unsigned label_id_;
    unsigned caption_id_;
};

// Merge (several selected items): the chooser the opener hands over (borrowed; the program's
// runs "Merge Pool Items") names the item that stays; the others' uses move to it and they are
// deleted. Greyed when the dialog was given no chooser.
class Qx3_Merging_Pool_Dialog : public Qx3_Pool_Dialog {
public:
    void update_buttons() override;
    void merge_selected();

protected:
    Qx3_Merging_Pool_Dialog(Qx3_Project& project, Qx_Pool& pool, TWindow* main_window,
                            Merge_Target_Chooser* chooser, int template_id, unsigned label_id,
                            unsigned caption_id);
    // Folds the selected items into target; answers the project status.
    virtual Qx_Status merge_into(const Qx_TList<Qx_Pool_Item>& items, Qx_Pool_Item& target) = 0;

private:
    Merge_Target_Chooser* chooser_;
};

class Process_Pool_Dialog : public Qx3_Merging_Pool_Dialog {
public:
    Process_Pool_Dialog(Qx3_Project& project, TWindow* main_window, Merge_Target_Chooser* chooser,
                        int template_id = kMergeTemplate);
    // Usage of Process 7: 'Assemble'
    std::string usage_title(const Qx_Pool_Item& item) const override;

protected:
    Qx_Status merge_into(const Qx_TList<Qx_Pool_Item>& items, Qx_Pool_Item& target) override;
};

// Each object's line is its name, two blanks and its role or simulation kind in brackets
// ("Press  [Resource]"); a code without a text shows the name alone.
class Object_Pool_Dialog : public Qx3_Merging_Pool_Dialog {
public:
    Object_Pool_Dialog(Qx3_Project& project, TWindow* main_window, Merge_Target_Chooser* chooser,
                       int template_id = kMergeTemplate);
    std::string usage_title(const Qx_Pool_Item& item) const override;
    std::string entry_text(const Qx_Pool_Item& item) const override;

protected:
    Qx_Status merge_into(const Qx_TList<Qx_Pool_Item>& items, Qx_Pool_Item& target) override;
};

class State_Pool_Dialog : public Qx3_Pool_Dialog {
public:
    State_Pool_Dialog(Qx3_Project& project, TWindow* main_window);
    std::string usage_title(const Qx_Pool_Item& item) const override;
};

class Fact_Pool_Dialog : public Qx3_Pool_Dialog {
public:
    Fact_Pool_Dialog(Qx3_Project& project, TWindow* main_window);
    std::string usage_title(const Qx_Pool_Item& item) const override;
};

// The text of an object's role (0 to 4) or simulation kind (6 to 11); null for other codes.
const char* object_kind_text(int kind);
