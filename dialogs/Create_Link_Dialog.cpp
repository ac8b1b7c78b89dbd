/*
 * Creates links between elements of a diagram and edits a single existing link. Adding works from
 * one owned candidate list: its pointers are copied into an origin list and a destination list,
 * filtered, and shown in two list boxes whose line numbers are the list indexes. A selection is
 * read back by index, which holds only while box and list are refilled together. Choosing an
 * origin refilters the destinations, and a create with the filter on rebuilds both sides. The free
 * functions at the top keep no state, so other dialogs can use them with their own lists.
 */
#include "dialogs/Create_Link_Dialog.h"

#include "dialogs/Edit_Elab_Dialog.h"
#include "dialogs/Element_Editor_Dialog.h"
#include "dialogs/UI3_Diagram_Helpers.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "shell/Qx_Help_Topic.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>
#include <string>

namespace {

// Longest label put in a list box: one of 120 characters is cut to its first 99, one of exactly 99
// stays whole.
constexpr std::size_t kLabelLimit = 99;
constexpr int kRecordNotFound = 8;
constexpr const char* kTooFew = "Diagram does not contain enough items to create a link.";
constexpr const char* kBothEnds = "Both an origin and a destination must be chosen.";
constexpr const char* kFinalLink = "Create final link before closing dialog?";

bool is_checked(const TDialog& dialog, int id) {
    const TButton* b = dialog.button(id);
    return b != nullptr && b->GetCheck() == BF_CHECKED;
}

void check(TDialog& dialog, int id, bool on) {
    if (TButton* b = dialog.button(id)) {
        b->SetCheck(on ? BF_CHECKED : BF_UNCHECKED);
    }
}

bool is_goto_referent(const Qx3_Linkable& element) {
    const auto* referent = element_as<Qx3_Referent>(&element);
    return referent != nullptr && referent->referent_type() == Qx3_Referent::goto_type;
}

bool is_junction_with_fan(const Qx3_Linkable& element, Qx3_Junction_Fan fan) {
    const auto* junction = element_as<Qx3_Junction>(&element);
    return junction != nullptr && junction->fan() == fan;
}

} // namespace

Qx3_Link_Type checked_link_type(const TDialog& dialog) {
    if (is_checked(dialog, link_type_button::precedence)) {
        return Qx3_Link_Type::precedence;
    }
    if (is_checked(dialog, link_type_button::relational)) {
        return Qx3_Link_Type::relational;
    }
    return Qx3_Link_Type::object_flow;
}

void fill_element_list_box(const Linkable_List& list, TDialog& dialog, int list_id) {
    TListBox* box = dialog.list_box(list_id);
    if (box == nullptr) {
        return;
    }
    box->ClearList();
    for (int i = 0; i < list.count(); ++i) {
        std::string label = format_element_label(*list.item_at(i));
        if (label.size() > kLabelLimit) {
            label.resize(kLabelLimit);
        }
        box->AddString(label.c_str());
    }
    box->SetSelIndex(-1);
}

void append_all(Linkable_List& list, const Qx_List& source) {
    for (int i = 0; i < source.count(); ++i) {
        // Null entries are skipped here because the label and filter loops dereference every item
        // without a test.
        if (Qx_Component* element = source.item_at(i)) {
            list.append(element);
        }
    }
}

void remove_unlinkable_origins(Linkable_List& list) {
    // A fan-out junction with three outgoing links stays; a fan-in junction with one is removed,
    // as is any other element with one.
    remove_linkables_where(list, [](const Qx3_Linkable& e) {
        return e.outgoing_link_ids().used() > 0 && !is_junction_with_fan(e, Qx3_Junction::fan_out);
    });
}

void remove_unlinkable_destinations(Linkable_List& list) {
    remove_linkables_where(list, [](const Qx3_Linkable& e) {
        return e.incoming_link_ids().used() > 0 && !is_junction_with_fan(e, Qx3_Junction::fan_in);
    });
}

void remove_goto_referents(Linkable_List& list) {
    remove_linkables_where(list, [](const Qx3_Linkable& e) { return is_goto_referent(e); });
}

Qx3_Linkable* selected_element(const Linkable_List& list, const TDialog& dialog, int list_id) {
    const TListBox* box = dialog.list_box(list_id);
    // A missing box is treated like a box without a selection (-1). The upper bound also gives
    // null when the box has more lines than the list has items.
    const int index = box == nullptr ? -1 : box->GetSelIndex();
    return index >= 0 && index < list.count() ? list.item_at(index) : nullptr;
}

void reselect_element(const Linkable_List& list, TDialog& dialog, int list_id, std::uint32_t id) {
    TListBox* box = dialog.list_box(list_id);
    if (box != nullptr) {
        box->SetSelIndex(id == 0 ? -1 : list.index_of_id(id));
    }
}

// --- Add Link ---------------------------------------------------------------------------

Create_Link_Dialog::Create_Link_Dialog(Qx3_Diagram& diagram, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), diagram_(diagram) {
    on_notify(kOriginsId, LBN_SELCHANGE, [this] { origin_changed(); });
    on_notify(kDestinationsId, LBN_SELCHANGE, [this] { destination_changed(); });
    on_command(link_type_button::precedence, [this] { link_type_ = Qx3_Link_Type::precedence; });
    on_command(link_type_button::object_flow, [this] { link_type_ = Qx3_Link_Type::object_flow; });
    on_command(link_type_button::relational, [this] { link_type_ = Qx3_Link_Type::relational; });
    on_command(kFilterId, [this] { toggle_filter(); });
    on_command(kCreateId, [this] { create_link(); });
    on_command(kDoneId, [this] { done(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

Create_Link_Dialog::~Create_Link_Dialog() = default;

bool Create_Link_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    // The candidates are gathered once, and the references they hold keep the elements behind
    // origins_ and destinations_ valid while the user works.
    candidates_.take_all(link_end_candidates(diagram_));
    if (candidates_.count() < 2) {
        ui_driver().message_box(this, kTooFew, "Info", MB_ICONINFORMATION);
        // The close is posted, so it is handled after this method has returned; both lists are
        // still empty then.
        PostMessage(WM_CLOSE);
        return true;
    }
    // The button and link_type_ are set as a pair, because create_link reads the member and not
    // the buttons.
    check(*this, link_type_button::precedence, true);
    link_type_ = Qx3_Link_Type::precedence;
    check(*this, kFilterId, true);
    FocusCtl(kOriginsId);
    rebuild_lists();
    return true;
}

void Create_Link_Dialog::rebuild_origins() {
    origins_.clear();
    append_all(origins_, candidates_);
    if (filter_lists_) {
        remove_unlinkable_origins(origins_);
        remove_goto_referents(origins_);
    }
}

void Create_Link_Dialog::rebuild_destinations(Qx3_Linkable* origin) {
    destinations_.clear();
    append_all(destinations_, candidates_);
    if (!filter_lists_) {
        return;
    }
    remove_unlinkable_destinations(destinations_);
    // Without an origin, only the elements' own incoming links decide. With one, its check_link_to
    // is asked about each remaining element, and any code but 0 drops it.
    if (origin != nullptr) {
        remove_linkables_where(destinations_, [origin](const Qx3_Linkable& e) {
            return origin->check_link_to(e) != 0;
        });
    }
}

// After a full rebuild no origin is selected, so the destinations are not restricted by the
// origin that was selected before.
void Create_Link_Dialog::rebuild_lists() {
    // While this is true both change handlers return at once, so a notification caused by
    // refilling a box cannot start a second rebuild in the middle of this one.
    refilling_ = true;
    rebuild_origins();
    rebuild_destinations(nullptr);
    fill_element_list_box(origins_, *this, kOriginsId);
    fill_element_list_box(destinations_, *this, kDestinationsId);
    refilling_ = false;
}

void Create_Link_Dialog::origin_changed() {
    if (refilling_ || !filter_lists_) {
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

void Create_Link_Dialog::destination_changed() {
    if (refilling_ || !filter_lists_) {
        return;
    }
    refilling_ = true;
    const Qx3_Linkable* kept = selected_element(origins_, *this, kOriginsId);
    const std::uint32_t kept_id = kept != nullptr ? kept->id() : 0;
    // The chosen destination does not narrow the origins; they pass the same tests as before, and
    // the selected origin is restored by id.
    rebuild_origins();
    fill_element_list_box(origins_, *this, kOriginsId);
    reselect_element(origins_, *this, kOriginsId, kept_id);
    refilling_ = false;
}

void Create_Link_Dialog::toggle_filter() {
    // The member is flipped first and then written to the check box, so the two agree whatever the
    // button did by itself on the click.
    filter_lists_ = !filter_lists_;
    check(*this, kFilterId, filter_lists_);
    rebuild_lists();
}

void Create_Link_Dialog::create_link() {
    Qx3_Linkable* origin = selected_element(origins_, *this, kOriginsId);
    Qx3_Linkable* destination = selected_element(destinations_, *this, kDestinationsId);
    if (origin == nullptr || destination == nullptr) {
        ui_driver().message_box(this, kBothEnds, "Info", MB_ICONINFORMATION);
        return;
    }
    // link_to takes no link type, so the link is made first and, for object flow and relational,
    // looked up again and changed. After a refusal the code is shown and nothing is looked up.
    const int code = origin->link_to(*destination, diagram_);
    if (code != 0) {
        show_link_error(code, this);
    } else if (link_type_ != Qx3_Link_Type::precedence) {
        if (Qx_Ref<Qx3_Link> link = origin->find_link_to(*destination)) {
            link->set_link_type(link_type_);
        }
    }
    // With the filter on, the new link may have made either end ineligible, so both lists are
    // rebuilt. With it off the contents do not depend on links, and only the selections are
    // cleared for the next pair.
    if (filter_lists_) {
        rebuild_lists();
        return;
    }
    refilling_ = true;
    reselect_element(origins_, *this, kOriginsId, 0);
    reselect_element(destinations_, *this, kDestinationsId, 0);
    refilling_ = false;
}

void Create_Link_Dialog::done() {
    const bool both = selected_element(origins_, *this, kOriginsId) != nullptr &&
                      selected_element(destinations_, *this, kDestinationsId) != nullptr;
    // One selected end cannot make a link, so the question is asked only for a complete pair.
    // Cancel keeps the dialog open; No closes it without making the pending link.
    if (both) {
        const int answer =
            ui_driver().message_box(this, kFinalLink, "Question", MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDCANCEL) {
            return;
        }
        if (answer == IDYES) {
            create_link();
        }
    }
    CloseWindow(IDOK);
}

// --- Link Specification -------------------------------------------------------------------

Link_Spec_Dialog::Link_Spec_Dialog(Qx3_Link& link, TWindow* parent, int resource_id)
    : TDialog(parent, resource_id), link_(link) {
    on_command(kDescriptionId, [this] { edit_description(); });
    on_command(kElaborationId, [this] { edit_elaboration(); });
    on_command(kHelpId, [this] { show_help_topic(this, kHelpContext); });
}

bool Link_Spec_Dialog::EvInitDialog() {
    TDialog::EvInitDialog();
    switch (link_.link_type()) {
    case Qx3_Link_Type::precedence:
        check(*this, link_type_button::precedence, true);
        break;
    case Qx3_Link_Type::relational:
        check(*this, link_type_button::relational, true);
        break;
    case Qx3_Link_Type::object_flow:
        check(*this, link_type_button::object_flow, true);
        break;
    default:
        break;
    }
    SetDlgItemText(kNumberId, link_.number_label().c_str());
    return true;
}

void Link_Spec_Dialog::CmOk() {
    const Qx3_Link_Type chosen = checked_link_type(*this);
    if (chosen == link_.link_type()) {
        CloseWindow(IDCANCEL);
        return;
    }
    link_.set_link_type(chosen);
    CloseWindow(IDOK);
}

void Link_Spec_Dialog::edit_description() {
    Qx_Ref<Qx_Glossary> glossary = link_.get_or_create_glossary();
    if (!glossary) {
        return;
    }
    if (run_and_delete_dialog(
            std::make_unique<Edit_Glossary_Dialog>(*glossary, this, "Link Description")) == IDOK) {
        Qx_Edit_Scope edit(*link_.project());
        edit.touch(glossary.get());
    }
}

void Link_Spec_Dialog::edit_elaboration() {
    Qx_Ref<Qx3_Elab> elaboration = link_.elaboration();
    if (!elaboration) {
        show_error_code(kRecordNotFound);
        return;
    }
    const std::string title = link_.kind_text() + " " + link_.number_label();
    std::int32_t changed = 0;
    run_and_delete_dialog(
        std::make_unique<Edit_Elab_Dialog>(*elaboration, &changed, this, title.c_str()));
    // The reference is dropped before the owner is told to refresh. SendMessage returns only after
    // the owner has handled the message, and it is sent however the editor ended.
    elaboration.reset();
    if (TWindow* owner = Parent()) {
        owner->SendMessage(WM_STATUS_REFRESH, 0, 0);
    }
}
