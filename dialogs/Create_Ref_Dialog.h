#pragma once

#include "platform/ui/TDialog.h"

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
    static constexpr int kResourceId = 379;
    static constexpr int kInformationalId = 307;
    static constexpr int kGotoId = 308;
    static constexpr int kCallAndWaitId = 309;
    static constexpr int kCallAndContinueId = 310;
    static constexpr int kProcessId = 301;
    static constexpr int kScenarioId = 302;
    static constexpr int kObjectId = 303;
    static constexpr int kOstnId = 304;
    static constexpr int kNoteId = 305;
    static constexpr int kJunctionId = 306;
    static constexpr int kListId = 999;
    static constexpr int kCreateId = 356;
    static constexpr int kDoneId = 123;
    static constexpr int kHelpId = 231;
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
