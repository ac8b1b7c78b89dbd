#pragma once

#include "dialogs/Create_Link_Dialog.h"
#include "resources/dialog_ids/Create_TArc_Dialog_Ids.h"

// "Add Transition Arc" (378): arcs made one after the other in an OSTN. State uses are
// always offered at both ends; a referent only at an end that has no link yet, and a Goto
// referent never as origin. The origin list is built once, when the dialog opens; a selected
// origin restricts the destinations to those it may link to. Each arc is confirmed with a
// message and stored as it is made; "&Done" ends with OK, a cancel or a dialog closed for lack
// of elements with Cancel.
class Create_TArc_Dialog : public TDialog {
public:
    static constexpr int kResourceId = create_tarc_ids::kResourceId;
    static constexpr int kOriginsId = create_tarc_ids::kOriginsId;
    static constexpr int kDestinationsId = create_tarc_ids::kDestinationsId;
    static constexpr int kCreateId = create_tarc_ids::kCreateId;
    static constexpr int kDoneId = create_tarc_ids::kDoneId;
    static constexpr int kHelpId = create_tarc_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2114;

    Create_TArc_Dialog(Qx3_Diagram& ostn, TWindow* parent, int resource_id = kResourceId);
    ~Create_TArc_Dialog() override;

    bool EvInitDialog() override;

    const Linkable_List& origins() const { return origins_; }
    const Linkable_List& destinations() const { return destinations_; }

private:
    void rebuild_origins();
    void rebuild_destinations(Qx3_Linkable* origin);
    void rebuild_lists();
    void origin_changed();
    void destination_changed();
    void create_arc();

    Qx3_Diagram& diagram_;
    Linkable_List candidates_{true};
    Linkable_List origins_{false};
    Linkable_List destinations_{false};
    bool refilling_ = false;
};
