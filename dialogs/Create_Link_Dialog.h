#pragma once

#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "model/Qx_List.h"
#include "platform/ui/TDialog.h"
#include "resources/dialog_ids/Create_Link_Dialog_Ids.h"

#include <cstdint>

class Qx3_Diagram;

using Linkable_List = Qx_TList<Qx3_Linkable>;

// --- list helpers shared by the link and transition-arc dialogs
// The type of the checked button: Precedence, else Relational, else Object Flow.
Qx3_Link_Type checked_link_type(const TDialog& dialog);
// Refills the list box with one label per element, in list order; no line stays selected.
void fill_element_list_box(const Linkable_List& list, TDialog& dialog, int list_id);
// Appends every element of source (the list does not hold references of its own).
void append_all(Linkable_List& list, const Qx_List& source);
// Removes what already has an outgoing link, fan-out junctions excepted.
void remove_unlinkable_origins(Linkable_List& list);
// Removes what already has an incoming link, fan-in junctions excepted.
void remove_unlinkable_destinations(Linkable_List& list);
void remove_goto_referents(Linkable_List& list);
// Removes, without releasing (the list holds no references), every element the test picks.
template <class Test> void remove_linkables_where(Linkable_List& list, Test test) {
    for (int i = list.count() - 1; i >= 0; --i) {
        if (test(*list.item_at(i))) {
            list.remove_at(i);
        }
    }
}
// The element of the selected line of a list box whose lines stand for the list's elements.
Qx3_Linkable* selected_element(const Linkable_List& list, const TDialog& dialog, int list_id);
// Selects the line of the element with that id when it is in the list; else no line.
void reselect_element(const Linkable_List& list, TDialog& dialog, int list_id, std::uint32_t id);

// "Add Link" (377): links made one after the other in a process flow, from an origin list
// to a destination list. With the filter on, each list offers only the elements that can
// still take a link at that end, and a selected origin restricts the destinations to those
// it may link to. Each link is stored as it is made; Cancel undoes nothing.
class Create_Link_Dialog : public TDialog {
public:
    static constexpr int kResourceId = create_link_ids::kResourceId;
    static constexpr int kOriginsId = create_link_ids::kOriginsId;
    static constexpr int kDestinationsId = create_link_ids::kDestinationsId;
    static constexpr int kFilterId = create_link_ids::kFilterId;
    static constexpr int kCreateId = create_link_ids::kCreateId;
    static constexpr int kDoneId = create_link_ids::kDoneId;
    static constexpr int kHelpId = create_link_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2105;

    Create_Link_Dialog(Qx3_Diagram& diagram, TWindow* parent, int resource_id = kResourceId);
    ~Create_Link_Dialog() override;

    bool EvInitDialog() override;

    const Linkable_List& origins() const { return origins_; }
    const Linkable_List& destinations() const { return destinations_; }
    Qx3_Link_Type next_link_type() const { return link_type_; }
    bool filtering() const { return filter_lists_; }

private:
    void rebuild_origins();
    void rebuild_destinations(Qx3_Linkable* origin);
    void rebuild_lists();
    void origin_changed();
    void destination_changed();
    void toggle_filter();
    void create_link();
    void done();

    Qx3_Diagram& diagram_;
    // Owns the candidates' references; the other two lists only point into it.
    Linkable_List candidates_{true};
    Linkable_List origins_{false};
    Linkable_List destinations_{false};
    bool refilling_ = false;
    Qx3_Link_Type link_type_ = Qx3_Link_Type::precedence;
    bool filter_lists_ = true;
};

// "Link Specification" (420): the type of one link, with its descriptive text and its
// elaboration. OK stores a changed type and ends with OK; an unchanged type ends as Cancel.
// The text and the elaboration are stored by their own editors however this one ends.
class Link_Spec_Dialog : public TDialog {
public:
    static constexpr int kResourceId = link_details_ids::kResourceId;
    static constexpr int kNumberId = link_details_ids::kNumberId;
    static constexpr int kDescriptionId = link_details_ids::kDescriptionId;
    static constexpr int kElaborationId = link_details_ids::kElaborationId;
    static constexpr int kHelpId = link_details_ids::kHelpId;
    static constexpr unsigned kHelpContext = 2002;

    Link_Spec_Dialog(Qx3_Link& link, TWindow* parent, int resource_id = kResourceId);

    bool EvInitDialog() override;
    void CmOk() override;

private:
    void edit_description();
    void edit_elaboration();

    Qx3_Link& link_;
};
