#pragma once

#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Create_Ref_Dialog_Ids.h"

#include <memory>

class Qx3_Diagram;
class Qx3_Project;
class Qx_List;

// "Add Referent" (379): makes referents in a process flow or an OSTN. The user picks the
// referent type and the kind of element referred to, chooses the element and presses
// "&Create Ref." (or double-clicks the line) as often as wanted: every press stores one more
// referent at once, so the dialog's result carries no meaning.
//
// Which element kinds may be chosen follows the referent type: a Goto referent refers to a
// diagram, or in a process flow to one of its process uses or junctions; Object and Note go
// with an Informational referent only. Line i of the list shows element i of elements(),
// which holds one reference on each.
class Create_Ref_Dialog : public TDialog {
public:
    static constexpr int kResourceId = create_ref_ids::kResourceId;
    static constexpr int kInformationalId = create_ref_ids::kInformationalId;
    static constexpr int kGotoId = create_ref_ids::kGotoId;
    static constexpr int kCallAndWaitId = create_ref_ids::kCallAndWaitId;
    static constexpr int kCallAndContinueId = create_ref_ids::kCallAndContinueId;
    static constexpr int kProcessId = create_ref_ids::kProcessId;
    static constexpr int kScenarioId = create_ref_ids::kScenarioId;
    static constexpr int kObjectId = create_ref_ids::kObjectId;
    static constexpr int kOstnId = create_ref_ids::kOstnId;
    static constexpr int kNoteId = create_ref_ids::kNoteId;
    static constexpr int kJunctionId = create_ref_ids::kJunctionId;
    static constexpr int kListId = create_ref_ids::kListId;
    static constexpr int kCreateId = create_ref_ids::kCreateId;
    static constexpr int kDoneId = create_ref_ids::kDoneId;
    static constexpr int kHelpId = create_ref_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2103;

    Create_Ref_Dialog(Qx3_Diagram& diagram, TWindow* parent, int resource_id = kResourceId);
    ~Create_Ref_Dialog() override;

    bool EvInitDialog() override;
    const Qx_List& elements() const { return *elements_; }

private:
    void referent_type_clicked(int id);
    void element_type_clicked(int id);
    void enable_element_buttons();
    void fill_list();
    void create_referent();

    Qx3_Diagram& diagram_;
    Qx3_Project& project_;
    bool in_ostn_;
    int referent_button_ = kInformationalId;
    int element_button_ = kProcessId;
    std::unique_ptr<Qx_List> elements_;
};
