/*
 * Makes transition arcs between elements of the diagram it is given, using the list helpers shared
 * with the link dialog. One candidate list feeds origins_ and destinations_, and each box line is
 * an index into its list. Choosing an origin narrows the destinations; an attempt to make an arc,
 * successful or not, refills both boxes and clears the selections. The filters are always on here,
 * and only referents are dropped for arcs they already have.
 */
#include "dialogs/Create_TArc_Dialog.h"

#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Referent.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Help_Topic.h"

namespace {

constexpr const char* kTooFew = "Diagram does not contain enough items to create a link.";
constexpr const char* kBothEnds = "Both an origin and a destination must be chosen.";
constexpr const char* kArcMade = "The transition arc was successfully created.";

const Qx3_Referent* as_referent(const Qx3_Linkable& element) {
    return element_as<Qx3_Referent>(&element);
}

} // namespace

Create_TArc_Dialog::Create_TArc_Dialog(Qx3_Diagram& ostn, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), diagram_(ostn) {
    on_notify(kOriginsId, LBN_SELCHANGE, [this] { origin_changed(); });
    on_notify(kDestinationsId, LBN_SELCHANGE, [this] { destination_changed(); });
    on_command(kCreateId, [this] { create_arc(); });
    on_command(kDoneId, [this] { CloseWindow(IDOK); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

Create_TArc_Dialog::~Create_TArc_Dialog() = default;

bool Create_TArc_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    candidates_.take_all(link_end_candidates(diagram_));
    // With fewer than two candidates the boxes stay empty, and the posted close is handled once
    // this method has returned.
    if (candidates_.count() < 2) {
        ui_driver().message_box(this, kTooFew, "Info", MB_ICONINFORMATION);
        PostMessage(WM_CLOSE);
        return true;
    }
    rebuild_lists();
    FocusCtl(kOriginsId);
    return true;
}

// Built once: a referent that gets its first outgoing arc here stays offered until the
// dialog opens again.
void Create_TArc_Dialog::rebuild_origins() {
    // If the filter removed every candidate the list is still empty, and the next call builds it
    // again.
    if (origins_.count() != 0) {
        return;
    }
    append_all(origins_, candidates_);
    remove_linkables_where(origins_, [](const Qx3_Linkable& e) {
        const Qx3_Referent* referent = as_referent(e);
        return referent != nullptr && (referent->referent_type() == Qx3_Referent::goto_type ||
                                       e.outgoing_link_ids().used() > 0);
    });
}

void Create_TArc_Dialog::rebuild_destinations(Qx3_Linkable* origin) {
    destinations_.clear();
    append_all(destinations_, candidates_);
    // Only referents are limited to one incoming arc; an element of another kind stays however
    // many arrive.
    remove_linkables_where(destinations_, [](const Qx3_Linkable& e) {
        return as_referent(e) != nullptr && e.incoming_link_ids().used() > 0;
    });
    // This step can only narrow the list further; a null origin, as passed by rebuild_lists, skips
    // it.
    if (origin != nullptr) {
        remove_linkables_where(destinations_, [origin](const Qx3_Linkable& e) {
            return origin->check_link_to(e) != 0;
        });
    }
}

void Create_TArc_Dialog::rebuild_lists() {
    refilling_ = true;
    rebuild_origins();
    fill_element_list_box(origins_, *this, kOriginsId);
    rebuild_destinations(nullptr);
    fill_element_list_box(destinations_, *this, kDestinationsId);
    refilling_ = false;
}

void Create_TArc_Dialog::origin_changed() {
    if (refilling_) {
        return;
    }
    refilling_ = true;
    const Qx3_Linkable* kept = selected_element(destinations_, *this, kDestinationsId);
    const std::uint32_t kept_id = kept != nullptr ? kept->id() : 0;
    rebuild_destinations(selected_element(origins_, *this, kOriginsId));
    fill_element_list_box(destinations_, *this, kDestinationsId);
    reselect_element(destinations_, *this, kDestinationsId, kept_id);
    refilling_ = false;
}

void Create_TArc_Dialog::destination_changed() {
    if (refilling_) {
        return;
    }
    refilling_ = true;
    const Qx3_Linkable* kept = selected_element(origins_, *this, kOriginsId);
    const std::uint32_t kept_id = kept != nullptr ? kept->id() : 0;
    // A list that already has entries is left as it is, but refilling the box clears its
    // selection, so the origin is selected again by id.
    rebuild_origins();
    fill_element_list_box(origins_, *this, kOriginsId);
    reselect_element(origins_, *this, kOriginsId, kept_id);
    refilling_ = false;
}

void Create_TArc_Dialog::create_arc() {
    Qx3_Linkable* origin = selected_element(origins_, *this, kOriginsId);
    Qx3_Linkable* destination = selected_element(destinations_, *this, kDestinationsId);
    if (origin == nullptr || destination == nullptr) {
        ui_driver().message_box(this, kBothEnds, "Info", MB_ICONINFORMATION);
        return;
    }
    const int code = origin->link_to(*destination, diagram_);
    if (code != 0) {
        show_link_error(code, this);
    } else {
        ui_driver().message_box(this, kArcMade, "Info", MB_ICONINFORMATION);
    }
    // Runs after a refusal too. It lifts the restriction set by the last origin and takes a
    // referent that has just received its arc out of the destinations.
    rebuild_lists();
}
