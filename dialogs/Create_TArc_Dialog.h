#pragma once

#include "dialogs/Create_Link_Dialog.h"

// "Add Transition Arc" (378): arcs made one after the other in an OSTN. State uses are
// always offered at both ends; a referent only at an end that has no link yet, and a Goto
// referent never as origin. The origin list is built once, when the dialog opens; a selected
// origin restricts the destinations to those it may link to. Each arc is confirmed with a
// message and stored as it is made; "&Done" ends with OK, a cancel or a dialog closed for lack
// of elements with Cancel.
class Create_TArc_Dialog : public TDialog {
public:
    static constexpr int kResourceId = 378;
    static constexpr int kOriginsId = 998;
    static constexpr int kDestinationsId = 999;
    static constexpr int kCreateId = 974;
    static constexpr int kDoneId = 123;
    static constexpr int kHelpId = 231;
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
