/*
 * Implements links between elements of a diagram, on top of a property component that keeps the
 * ids of its uses. A link stores the ids of its diagram, origin and destination, and each of those
 * keeps the link's id in a list of its own. attach sets up both sides, set_origin and
 * set_destination move one end, and delete_record undoes all three ties. The two concrete kinds
 * differ mainly in which loader their diagram override uses, and the shared link code relies on
 * that override to reach the diagram.
 */
#include "idef3/Qx3_Link.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Removal_Batch.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "model/Qx_Stored_Code.h"

namespace {

constexpr unsigned link_kind_text = 31060;
constexpr unsigned in_text = 31019;

// Positions in stored records, four bytes apart, continuing directly after the property
// component's fixed part.
constexpr std::size_t number_offset = 67;
constexpr std::size_t type_offset = 71;
constexpr std::size_t diagram_offset = 75;
constexpr std::size_t elab_offset = 79;
constexpr std::size_t glossary_offset = 83;
constexpr std::size_t origin_offset = 87;
constexpr std::size_t destination_offset = 91;
constexpr std::size_t attached_count_offset = 95;

} // namespace

// --- property component

Qx3_Property_Comp::Qx3_Property_Comp(Qx_Project* project, std::uint32_t id)
    : Qx_Component(project, id), Qx3_Comp_Mixin(this), Qx_Property_Mixin(this) {}

Qx3_Property_Comp::~Qx3_Property_Comp() = default;

bool Qx3_Property_Comp::is_a(std::string_view name) const {
    // The mixins are not part of the Qx_Component chain, so their names have to be compared here
    // as well.
    return name == type_name || Qx_Component::is_a(name) || name == Qx_Property_Mixin::type_name ||
           name == Qx3_Comp_Mixin::type_name;
}

void* Qx3_Property_Comp::as_class(std::string_view name) {
    if (name == type_name) {
        // The type is lost in the void pointer, so the caller must cast it back to
        // Qx3_Property_Comp and to no other base, whose address may differ.
        return this;
    }
    if (void* part = Qx_Property_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Component::as_class(name);
}

Qx_Status Qx3_Property_Comp::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx_Component::delete_record(store, handle);
    // The uses are deleted only once the record itself is gone; after a failure they stay in
    // place.
    if (status == Qx_Status::no_error) {
        delete_uses();
    }
    return status;
}

long Qx3_Property_Comp::read_variable_part(std::span<const std::uint8_t> record,
                                           std::size_t position) {
    // The tail begins with the use ids. The position becomes signed because -1 stands for a failed
    // read from here on.
    return qx3::read_ids(record, static_cast<long>(position), use_count_offset, use_ids());
}

std::size_t Qx3_Property_Comp::write_variable_part(std::span<std::uint8_t> record,
                                                   std::size_t position) const {
    return qx_record::put_ids(record, position, use_ids());
}

std::size_t Qx3_Property_Comp::variable_part_size() const {
    return qx3::ids_size(use_ids());
}

void Qx3_Property_Comp::clear_relations() {
    use_ids().clear();
}

struct Qx3_Property_Comp::Fixed_Fields {
    // Gives the table a way to the use ids, which the mixin holds behind an accessor.
    static const Id_Array& uses(const Qx3_Property_Comp& component) { return component.use_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::count_of<Qx3_Property_Comp, &uses>(use_count_offset),
    };
    // Stops the build when the table does not fit the bytes between the common part and
    // property_comp_fixed_size.
    static_assert(qx_record::packed(table, common_part_size, property_comp_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Property_Comp::fixed_part{
    &Qx_Component::fixed_part, Fixed_Fields::table, property_comp_fixed_size};

const Qx_Record_Layout& Qx3_Property_Comp::fixed_part_layout() const {
    return fixed_part;
}

// --- link

Qx3_Link::Qx3_Link(Qx_Project* project, std::uint32_t id) : Qx3_Property_Comp(project, id) {}

Qx3_Link::~Qx3_Link() = default;

std::string Qx3_Link::kind_text() const {
    return res_std_string(link_kind_text);
}

bool Qx3_Link::is_a(std::string_view name) const {
    return name == type_name || Qx3_Property_Comp::is_a(name);
}

std::string Qx3_Link::kind_and_name() const {
    std::string text = Qx_Component::kind_and_name() + res_std_string(in_text);
    Qx_Ref<Qx3_Diagram> owner = diagram();
    if (owner) {
        text += owner->kind_and_name();
    }
    return text;
}

Qx_Status Qx3_Link::delete_record(Database_Interface& store, int handle) {
    // Deletes the record and the uses first; on an error the link keeps its ties to diagram and
    // ends.
    const Qx_Status status = Qx3_Property_Comp::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    delete_elaboration(owner);
    if (glossary_id_ != 0) {
        delete_glossary(glossary_id_);
    }
    if (diagram_id_ != 0) {
        // diagram() reads diagram_id_, so the id may be cleared only after the diagram has been
        // loaded and its list changed. If the diagram does not load, the id stays as it was.
        if (Qx_Ref<Qx3_Diagram> drawn = diagram()) {
            Qx_Removal_Batch::take_out(owner, drawn->link_ids(), id(), drawn.get());
            owner.mark_modified(drawn.get());
            diagram_id_ = 0;
        }
    }
    // The same order holds for both ends: load by id, take the link out of the end's list, then
    // clear the id. A link from an element to itself works too, as outgoing and incoming ids are
    // separate lists.
    if (Qx_Ref<Qx3_Linkable> start = origin()) {
        start->outgoing_link_ids().remove_value(id(), true);
        owner.mark_modified(start.get());
        origin_id_ = 0;
    }
    if (Qx_Ref<Qx3_Linkable> end = destination()) {
        end->incoming_link_ids().remove_value(id(), true);
        owner.mark_modified(end.get());
        destination_id_ = 0;
    }
    qx3::release_attached_referents(owner, attached_referent_ids_);
    return status;
}

long Qx3_Link::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    // Use ids come first, attached referent ids second, and write_variable_part keeps the same
    // order. A -1 from the base read passes through read_ids unchanged.
    return qx3::read_ids(record, Qx3_Property_Comp::read_variable_part(record, position),
                         attached_count_offset, attached_referent_ids_);
}

std::size_t Qx3_Link::write_variable_part(std::span<std::uint8_t> record,
                                          std::size_t position) const {
    return qx_record::put_ids(record, Qx3_Property_Comp::write_variable_part(record, position),
                              attached_referent_ids_);
}

std::size_t Qx3_Link::variable_part_size() const {
    // One use and two attached referents make a tail of 12 bytes.
    return Qx3_Property_Comp::variable_part_size() + qx3::ids_size(attached_referent_ids_);
}

void Qx3_Link::clear_relations() {
    // Empties the lists of ids alone; the diagram and end ids are fixed fields and keep their
    // values.
    Qx3_Property_Comp::clear_relations();
    attached_referent_ids_.clear();
}

struct Qx3_Link::Fixed_Fields {
    using L = Qx3_Link;

    // Entries follow the order of their offsets. The elaboration id goes through its getter and
    // setter, and the last entry stands for the length of the attached list, not for a number kept
    // in the link.
    static constexpr Qx_Record_Field table[] = {
        qx_record::number<L, &L::number_>(number_offset),
        qx_record::number<L, &L::link_type_>(type_offset),
        qx_record::number<L, &L::diagram_id_>(diagram_offset),
        qx_record::number<L, &L::elaboration_id, &L::set_elaboration_id>(elab_offset),
        qx_record::number<L, &L::glossary_id_>(glossary_offset),
        qx_record::number<L, &L::origin_id_>(origin_offset),
        qx_record::number<L, &L::destination_id_>(destination_offset),
        qx_record::count_of<L, &L::attached_referent_ids_>(attached_count_offset),
    };
    static_assert(qx_record::packed(table, property_comp_fixed_size, link_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Link::fixed_part{&Qx3_Property_Comp::fixed_part,
                                                      Fixed_Fields::table, link_fixed_size};

const Qx_Record_Layout& Qx3_Link::fixed_part_layout() const {
    return fixed_part;
}

void Qx3_Link::attach(Qx3_Diagram& diagram, Qx3_Linkable& origin, Qx3_Linkable& destination,
                      std::int32_t number) {
    // For a link that is not yet tied to anything: no earlier diagram or end is told to forget it.
    // To move an end later, use set_origin or set_destination, which do. The three components
    // whose lists change are touched in the same edit scope.
    Qx_Edit_Scope edit(*project());
    number_ = number;
    diagram_id_ = diagram.id();
    diagram.link_ids().add(id());
    edit.touch(&diagram);
    origin_id_ = origin.id();
    origin.outgoing_link_ids().add(id());
    edit.touch(&origin);
    destination_id_ = destination.id();
    destination.incoming_link_ids().add(id());
    edit.touch(&destination);
}

Qx_Ref<Qx3_Linkable> Qx3_Link::origin() const {
    return origin_id_ == 0 ? nullptr : project()->load_linkable(origin_id_);
}

Qx_Ref<Qx3_Linkable> Qx3_Link::destination() const {
    return destination_id_ == 0 ? nullptr : project()->load_linkable(destination_id_);
}

void Qx3_Link::set_origin(Qx3_Linkable& element) {
    Qx_Edit_Scope edit(*project());
    // The old origin has to be found before origin_id_ is overwritten, or its list would keep the
    // id of a link that no longer starts there. As removal comes before the add, choosing the
    // current origin again does not list the link twice. An old origin that does not load is
    // passed over.
    if (Qx_Ref<Qx3_Linkable> old = origin()) {
        old->outgoing_link_ids().remove_value(id(), true);
        edit.touch(old.get());
    }
    origin_id_ = element.id();
    element.outgoing_link_ids().add(id());
    edit.touch(&element);
    edit.touch(this);
}

void Qx3_Link::set_destination(Qx3_Linkable& element) {
    Qx_Edit_Scope edit(*project());
    // Mirrors set_origin with the incoming lists: the old destination is looked up while
    // destination_id_ still names it.
    if (Qx_Ref<Qx3_Linkable> old = destination()) {
        old->incoming_link_ids().remove_value(id(), true);
        edit.touch(old.get());
    }
    destination_id_ = element.id();
    element.incoming_link_ids().add(id());
    edit.touch(&element);
    edit.touch(this);
}

void Qx3_Link::set_link_type(Qx3_Link_Type type) {
    link_type_ = stored_code(type);
    project()->mark_modified(this);
}

std::string Qx3_Link::number_label() const {
    return "L" + std::to_string(number_);
}

std::string Qx3_Link::ends_label() const {
    std::string text;
    // An end that is unset or does not load leaves its side blank. From a use named "Cut" to
    // junction 3 the label is "Cut->J3"; without the destination it is "Cut->".
    if (Qx_Ref<Qx3_Linkable> start = origin()) {
        text = start->name_text();
    }
    text += "->";
    if (Qx_Ref<Qx3_Linkable> end = destination()) {
        text += end->name_text();
    }
    return text;
}

Qx_Ref<Qx3_Elab> Qx3_Link::elaboration() {
    return elaboration_for(*this, *project());
}

Qx_Ref<Qx_Glossary> Qx3_Link::get_or_create_glossary() {
    // Not for mere reading: glossary() is const and cannot change glossary_id_, so it is the one
    // to call when no glossary should be made.
    return obtain_glossary(glossary_id_);
}

Qx_Ref<Qx_Glossary> Qx3_Link::glossary() const {
    return find_glossary(glossary_id_);
}

std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_Link::attached_referents(bool /*owning*/) const {
    // The argument has no effect, as the list owns its entries in either case. Ids that do not
    // load are left out, the others keep their stored order.
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_Referent>(
        attached_referent_ids_, [owner](std::uint32_t id) { return owner->load_referent(id); },
        false);
}

std::uint32_t Qx3_Link::rotate_attached_referents() {
    return qx3::rotate_ids(attached_referent_ids_);
}

// --- the two kinds

Qx3_PF_Link::Qx3_PF_Link(Qx_Project* project, std::uint32_t id) : Qx3_Link(project, id) {
    // A default for new links; reading a record replaces it through the type entry of the table.
    // set_link_type would not do here, as it marks the link modified while it is still being
    // constructed.
    set_link_type_field(Qx3_Link_Type::precedence);
}

Qx3_PF_Link::~Qx3_PF_Link() = default;

bool Qx3_PF_Link::is_a(std::string_view name) const {
    return name == type_name || Qx3_Link::is_a(name);
}

Qx_Ref<Qx3_Diagram> Qx3_PF_Link::diagram() const {
    // The general form of process_flow() that the shared link code calls, for instance to take the
    // link out of its diagram.
    return process_flow();
}

Qx_Ref<Qx3_Process_Flow> Qx3_PF_Link::process_flow() const {
    // An id of 0 means the link is in no flow, and no load is tried.
    return diagram_id() == 0 ? nullptr : project()->load_process_flow(diagram_id());
}

Qx3_Transition_Arc::~Qx3_Transition_Arc() = default;

std::string Qx3_Transition_Arc::kind_text() const {
    return "Transition Arc";
}

bool Qx3_Transition_Arc::is_a(std::string_view name) const {
    return name == type_name || Qx3_Link::is_a(name);
}

Qx_Ref<Qx3_Diagram> Qx3_Transition_Arc::diagram() const {
    // Arcs are drawn in OSTNs, so the same stored diagram id is looked up with the OSTN loader
    // here.
    return diagram_id() == 0 ? nullptr : project()->load_ostn(diagram_id());
}
