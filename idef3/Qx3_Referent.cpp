/*
 * Keeps a referent's ids in step with the lists other objects hold about it: the diagram's
 * referent list, the attached-referent list of a process use, junction or link, and the refed-by
 * list of the component it points at. The place method enters it into a diagram, attach_to and
 * detach make and undo an attachment, and delete_record takes it out of these lists once the base
 * class has deleted the record. Related components are stored as ids and loaded through the
 * project when needed, so code that changes an id here has to change the matching list too.
 */
#include "idef3/Qx3_Referent.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

#include <vector>

namespace {

constexpr unsigned destination_text = 31024;
constexpr unsigned referent_kind_text = 31056;

// The locator starts at 214 and takes 51 bytes, so the type starts at 265; three numbers of 4
// bytes follow at 265, 269 and 273 and end the fixed part at 277.
constexpr std::size_t locator_offset = 214;
constexpr std::size_t type_offset = 265;
constexpr std::size_t attached_offset = 269;
constexpr std::size_t referenced_offset = 273;

// The attached-referent list of an element a referent can be attached to, or null.
class Attached_List_Finder final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;

    // found stays null unless one of these three overloads runs, which is how callers learn that
    // an element takes no referents. The address points into the element, so it may be used only
    // while the element is held.
    void visit(Qx3_Uob_Use& use) override { found = &use.attached_referent_ids(); }
    void visit(Qx3_Junction& junction) override { found = &junction.attached_referent_ids(); }
    void visit(Qx3_Link& link) override { found = &link.attached_referent_ids(); }

    Id_Array* found = nullptr;
};

Id_Array* attached_list_of(Qx_Component& element) {
    Attached_List_Finder finder;
    element.accept(finder);
    return finder.found;
}

} // namespace

void referent_usage_messages(const Qx_TList<Qx3_Referent>& referents,
                             W_TList<Qx_Message>& messages) {
    for (const Qx3_Referent* referent : list_entries(referents)) {
        std::string text = res_std_string(destination_text);
        // A referent without a diagram still gets its message, with the leading text alone.
        if (Qx_Ref<Qx3_Diagram> placed = referent->diagram()) {
            text += placed->kind_and_name();
        }
        messages.append(make_message(referent->id(), text.c_str()).release());
    }
}

namespace qx3 {

// Uses forget_attached_element and not detach: when ids is the element's own attached list, detach
// would remove entries from it while this loop is indexing it.
void release_attached_referents(Qx3_Project& project, const Id_Array& ids) {
    for (int i = 0; i < ids.used(); ++i) {
        Qx_Ref<Qx3_Referent> referent = project.load_referent(ids[i]);
        if (referent) {
            referent->forget_attached_element();
        }
    }
}

// The new order is built in a separate vector because ids is emptied before it is refilled. With
// ids 4, 7, 9 the vector becomes 9, 4, 7, ids takes that order and the answer is 7.
std::uint32_t rotate_ids(Id_Array& ids) {
    const int count = ids.used();
    if (count < 2) {
        return 0;
    }
    std::vector<std::uint32_t> values;
    values.reserve(static_cast<std::size_t>(count));
    values.push_back(ids[count - 1]);
    for (int i = 0; i + 1 < count; ++i) {
        values.push_back(ids[i]);
    }
    ids.clear();
    for (std::uint32_t value : values) {
        ids.add(value);
    }
    return values.back();
}

} // namespace qx3

Qx3_Referent::Qx3_Referent(Qx_Project* project, std::uint32_t id) : Qx3_Linkable(project, id) {}

Qx3_Referent::~Qx3_Referent() = default;

// The label is built on each call from the component as it is now; it is empty when the component
// does not load.
std::string Qx3_Referent::name_text() const {
    Qx_Ref<Qx_Component> element = project()->load_component(referenced_element_id_);
    if (!element) {
        return {};
    }
    return label_for(*element);
}

// For a Goto referent and a process use named Weld, with process number 4 and use number 2, this
// gives "Goto / Weld / 4.2". If the process does not load, the numbers are left out and "Goto /
// Weld" remains.
std::string Qx3_Referent::label_for(const Qx_Component& element) const {
    std::string text = referent_type_ == goto_type ? "Goto" : element.kind_text();
    text += " / " + element.name_text();
    if (const auto* use = element_as<Qx3_Uob_Use>(&element)) {
        Qx_Ref<Qx3_UOB> process = use->uob();
        if (process) {
            text +=
                " / " + std::to_string(process->uob_number()) + "." + std::to_string(use->number());
        }
    }
    return text;
}

// no_error does not prove that an attachment was made: a Goto referent and an element without an
// attached list also end that way, with nothing changed. A caller that needs to know has to look
// at attached_element_id.
Qx_Status Qx3_Referent::attach_to(Qx_Component& element) {
    Qx_Edit_Scope edit(*project());
    if (has_links() || attached_element_id_ != 0) {
        return Qx_Status::kind_not_handled;
    }
    if (referent_type_ == goto_type) {
        return Qx_Status::no_error;
    }
    Id_Array* list = attached_list_of(element);
    if (list == nullptr) {
        return Qx_Status::no_error;
    }
    // Both sides are written together: detach later uses this id to find the element whose list
    // holds the referent.
    attached_element_id_ = element.id();
    list->add(id());
    // attached_list_of answered for a process use, a junction or a link only.
    const auto* link = element_as<Qx3_Link>(&element);
    const auto* linkable = element_as<Qx3_Linkable>(&element);
    Qx_Ref<Qx3_Diagram> target = link != nullptr       ? link->diagram()
                                 : linkable != nullptr ? linkable->diagram()
                                                       : nullptr;
    if (target && target->id() != diagram_id()) {
        // The old diagram has to be fetched before set_diagram_id, since diagram() loads by the
        // current id. Without the removal the referent would be listed in two diagrams.
        if (Qx_Ref<Qx3_Diagram> old = diagram()) {
            old->referent_ids().remove_value(id(), true);
            edit.touch(old.get());
        }
        target->referent_ids().add(id());
        set_diagram_id(target->id());
        edit.touch(target.get());
    }
    edit.touch(this);
    edit.touch(&element);
    return Qx_Status::no_error;
}

std::string Qx3_Referent::kind_text() const {
    return res_std_string(referent_kind_text);
}

bool Qx3_Referent::is_a(std::string_view name) const {
    return name == type_name || Qx3_Linkable::is_a(name);
}

// The base class goes first, so a failed deletion returns with the lists of the other objects
// still naming this referent. After success those entries are removed, as they would otherwise
// name a deleted record.
Qx_Status Qx3_Referent::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx3_Linkable::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    if (Qx_Ref<Qx3_Diagram> placed = diagram()) {
        placed->referent_ids().remove_value(id(), true);
        owner.mark_modified(placed.get());
    }
    if (referenced_element_id_ != 0) {
        Qx_Ref<Qx_Component> element = owner.load_component(referenced_element_id_);
        if (element) {
            if (auto* refed = element_as<Qx3_Refed_By_Mixin>(element.get())) {
                refed->refed_by_ids().remove_value(id(), true);
                owner.mark_modified(element.get());
            }
        }
    }
    // Clears the attachment on both sides; the diagram id and referenced id stay set on this
    // object.
    detach();
    return Qx_Status::no_error;
}

struct Qx3_Referent::Fixed_Fields {
    using R = Qx3_Referent;

    // The struct is nested in the class so that the table can name its private members.
    static constexpr Qx_Record_Field table[] = {
        qx_record::text<R, &R::locator_>(locator_offset, qx_record::short_text_width),
        qx_record::number<R, &R::referent_type_>(type_offset),
        qx_record::number<R, &R::attached_element_id_>(attached_offset),
        qx_record::number<R, &R::referenced_element_id_>(referenced_offset),
    };
    // Ties the table to the two record sizes at compile time: a field added or widened without
    // adjusting offsets and size stops the build.
    static_assert(qx_record::packed(table, linkable_fixed_size, referent_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Referent::fixed_part{&Qx3_Linkable::fixed_part,
                                                          Fixed_Fields::table, referent_fixed_size};

const Qx_Record_Layout& Qx3_Referent::fixed_part_layout() const {
    return fixed_part;
}

Qx_Ref<Qx3_Diagram> Qx3_Referent::diagram() const {
    return diagram_id() == 0 ? nullptr : project()->load_diagram(diagram_id());
}

// Only adds entries and removes none from an earlier diagram or refed-by list, so it suits a
// referent that is not placed yet.
void Qx3_Referent::place(Qx3_Diagram& diagram, Qx_Component* referenced, std::int32_t type) {
    Qx_Edit_Scope edit(*project());
    referent_type_ = type;
    attached_element_id_ = 0;
    if (referenced != nullptr) {
        // A component that cannot record who refers to it is not taken as the referenced element,
        // and referenced_element_id_ keeps its value.
        if (auto* refed = element_as<Qx3_Refed_By_Mixin>(referenced)) {
            referenced_element_id_ = referenced->id();
            refed->refed_by_ids().add(id());
            edit.touch(referenced);
        }
    }
    set_diagram_id(diagram.id());
    diagram.referent_ids().add(id());
    edit.touch(&diagram);
}

std::string Qx3_Referent::type_name_text() const {
    switch (referent_type_) {
    case 0:
        return "Informational";
    case 1:
        return "Goto";
    case 2:
        return "Call and Wait";
    // Takes 3 as well as any value outside 0 to 2.
    default:
        return "Call and Continue";
    }
}

bool Qx3_Referent::has_links() const {
    return incoming_link_ids().used() > 0 || outgoing_link_ids().used() > 0;
}

void Qx3_Referent::forget_attached_element() {
    attached_element_id_ = 0;
    project()->mark_modified(this);
}

void Qx3_Referent::detach() {
    Qx_Edit_Scope edit(*project());
    if (attached_element_id_ == 0) {
        return;
    }
    // If the element does not load, there is no list to correct and the attachment id is kept.
    Qx_Ref<Qx_Component> element = project()->load_component(attached_element_id_);
    if (!element) {
        return;
    }
    if (Id_Array* list = attached_list_of(*element)) {
        list->remove_value(id(), true);
    }
    attached_element_id_ = 0;
    edit.touch(element.get());
    edit.touch(this);
}
