/*
 * Keeps a process flow's junction: its logic, fan and number, the flow it is drawn in and the
 * referents tied to it. The fixed fields are described by a table that continues the linkable's,
 * while the id lists follow in a tail whose reading, writing and sizing must agree. place ties the
 * junction and its flow to one another, and delete_record takes the junction out of the flow
 * again. Links and branch elements come through the linkable base, which calls back into load_link
 * and diagram for the junction's own kinds.
 */
#include "idef3/Qx3_Junction.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"
#include "model/Qx_Stored_Code.h"

namespace {

constexpr unsigned junction_kind_text = 31057;

// Positions in stored records, four bytes apart, so the last field ends at 238. A changed offset
// would misread records already written.
constexpr std::size_t type_offset = 214;
constexpr std::size_t fan_offset = 218;
constexpr std::size_t number_offset = 222;
constexpr std::size_t elab_offset = 226;
constexpr std::size_t refed_count_offset = 230;
constexpr std::size_t attached_count_offset = 234;

} // namespace

Qx3_Junction::Qx3_Junction(Qx_Project* project, std::uint32_t id) : Qx3_Linkable(project, id) {}

Qx3_Junction::~Qx3_Junction() = default;

std::string Qx3_Junction::kind_text() const {
    return res_std_string(junction_kind_text);
}

bool Qx3_Junction::is_a(std::string_view name) const {
    return name == type_name || Qx3_Linkable::is_a(name);
}

void* Qx3_Junction::as_class(std::string_view name) {
    // The result is a bare address of the part asked for. With several base classes that address
    // can differ from this, so the caller must cast it to exactly the class it named.
    if (void* part = Qx3_Refed_By_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Info_Component::as_class(name);
}

Qx_Status Qx3_Junction::delete_record(Database_Interface& store, int handle) {
    // The record goes first: if that fails, the flow, elaboration and referents are left as they
    // were.
    const Qx_Status status = Qx3_Linkable::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    // The diagram id is still needed here to find the flow; a flow that does not load is passed
    // over and the rest of the clean-up goes on.
    if (diagram_id() != 0) {
        Qx_Ref<Qx3_Process_Flow> flow = process_flow();
        if (flow) {
            flow->junction_ids().remove_value(id(), true);
            owner.mark_modified(flow.get());
        }
    }
    delete_elaboration(owner);
    delete_referents(owner);
    qx3::release_attached_referents(owner, attached_referent_ids_);
    return status;
}

long Qx3_Junction::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    long at = Qx3_Linkable::read_variable_part(record, position);
    // Attached ids come before referring ids in the tail, although their counts stand the other
    // way round in the fixed part. A failed step gives -1, which read_ids hands on, so one check
    // of the final result is enough.
    at = qx3::read_ids(record, at, attached_count_offset, attached_referent_ids_);
    return qx3::read_ids(record, at, refed_count_offset, refed_by_ids());
}

std::size_t Qx3_Junction::write_variable_part(std::span<std::uint8_t> record,
                                              std::size_t position) const {
    position = Qx3_Linkable::write_variable_part(record, position);
    position = qx_record::put_ids(record, position, attached_referent_ids_);
    return qx_record::put_ids(record, position, refed_by_ids());
}

std::size_t Qx3_Junction::variable_part_size() const {
    // Must match what write_variable_part puts out: two attached and three referring ids add 20
    // bytes to the linkable's part.
    return Qx3_Linkable::variable_part_size() + qx3::ids_size(attached_referent_ids_) +
           qx3::ids_size(refed_by_ids());
}

void Qx3_Junction::clear_relations() {
    Qx3_Linkable::clear_relations();
    attached_referent_ids_.clear();
    refed_by_ids().clear();
}

struct Qx3_Junction::Fixed_Fields {
    using J = Qx3_Junction;
    // The referring ids sit in a mixin behind an accessor, so the table reaches them through this
    // function instead of a member pointer.
    static const Id_Array& refed(const J& junction) { return junction.refed_by_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<J, &J::type_>(type_offset),
        qx_record::number<J, &J::fan_>(fan_offset),
        qx_record::number<J, &J::number_>(number_offset),
        qx_record::number<J, &J::elaboration_id, &J::set_elaboration_id>(elab_offset),
        qx_record::count_of<J, &refed>(refed_count_offset),
        qx_record::count_of<J, &J::attached_referent_ids_>(attached_count_offset),
    };
    static_assert(qx_record::packed(table, linkable_fixed_size, junction_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Junction::fixed_part{&Qx3_Linkable::fixed_part,
                                                          Fixed_Fields::table, junction_fixed_size};

const Qx_Record_Layout& Qx3_Junction::fixed_part_layout() const {
    return fixed_part;
}

Qx_Ref<Qx3_Diagram> Qx3_Junction::diagram() const {
    return process_flow();
}

Qx_Ref<Qx3_Link> Qx3_Junction::load_link(std::uint32_t id) const {
    return project()->load_pf_link(id);
}

void Qx3_Junction::place(Qx3_Process_Flow& flow, Qx3_Junction_Fan fan, Qx3_Junction_Type type,
                         std::int32_t number) {
    fan_ = stored_code(fan);
    type_ = stored_code(type);
    number_ = number;
    // The link between junction and flow is held on both sides, so both are set together. Nothing
    // is taken out of an earlier flow's list; the junction should not be in one yet.
    set_diagram_id(flow.id());
    flow.junction_ids().add(id());
    project()->mark_modified(&flow);
}

void Qx3_Junction::set_type(Qx3_Junction_Type type) {
    type_ = stored_code(type);
    project()->mark_modified(this);
}

std::string Qx3_Junction::type_text() const {
    switch (type()) {
    case Qx3_Junction_Type::async_and:
        return "Async. AND";
    case Qx3_Junction_Type::sync_and:
        return "Sync. AND";
    case Qx3_Junction_Type::async_or:
        return "Async. OR";
    case Qx3_Junction_Type::sync_or:
        return "Sync. OR";
    default:
        return "XOR";
    }
}

std::string Qx3_Junction::fan_text() const {
    // A stored fan other than 0 or 1 is shown as "Fan Out", and branch_elements likewise treats it
    // as a split.
    return is_fan_in() ? "Fan In" : "Fan Out";
}

std::string Qx3_Junction::number_label() const {
    return "J" + std::to_string(number_);
}

Qx_Ref<Qx3_Process_Flow> Qx3_Junction::process_flow() const {
    return diagram_id() == 0 ? nullptr : project()->load_process_flow(diagram_id());
}

std::unique_ptr<Qx_TList<Qx3_Linkable>> Qx3_Junction::branch_elements() const {
    // The branches are on the side with many ends: for a fan-in joining A and B into C they are A
    // and B.
    return is_fan_in() ? predecessors() : successors();
}

Qx_Ref<Qx3_Elab> Qx3_Junction::elaboration() {
    return elaboration_for(*this, *project());
}

std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_Junction::attached_referents(bool /*owning*/) const {
    Qx3_Project* owner = project();
    // The list owns its entries whatever the argument says. Ids that do not load are skipped, so
    // it can be shorter than attached_referent_ids_.
    return qx3::load_list<Qx3_Referent>(
        attached_referent_ids_, [owner](std::uint32_t id) { return owner->load_referent(id); },
        false);
}

std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_Junction::refed_by_referents() const {
    return referents(*project());
}

std::uint32_t Qx3_Junction::rotate_attached_referents() {
    return qx3::rotate_ids(attached_referent_ids_);
}
