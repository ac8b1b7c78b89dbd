/*
 * Keeps one occurrence of a process in a flow, tied to its UOB, its diagram, its decompositions
 * and its referents by ids. An id of 0 means none, and the accessors load the component behind an
 * id through the project when asked. place makes the links in both directions and delete_record
 * undoes them. One decomposition may be singled out as the objective view, whose id is then held
 * apart from the plain list. The record is a fixed part described by a table, followed by a tail
 * of id lists whose lengths stand in the fixed part.
 */
#include "idef3/Qx3_Uob_Use.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Removal_Batch.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

namespace {

constexpr unsigned uob_use_kind_text = 31044;

// Each offset is the one before plus that field's width: four bytes for a number or count, and 51
// for the text at 230, which puts the next count at 281.
constexpr std::size_t number_offset = 214;
constexpr std::size_t uob_offset = 218;
constexpr std::size_t elab_offset = 222;
constexpr std::size_t objective_offset = 226;
constexpr std::size_t idef0_offset = 230;
constexpr std::size_t decomposition_count_offset = 281;
constexpr std::size_t attached_count_offset = 285;
constexpr std::size_t refed_count_offset = 289;

} // namespace

Qx3_Uob_Use::Qx3_Uob_Use(Qx_Project* project, std::uint32_t id) : Qx3_Linkable(project, id) {}

Qx3_Uob_Use::~Qx3_Uob_Use() = default;

// A use has no name of its own: it shows its UOB's, so renaming the UOB renames its uses, and
// sorting uses by name loads their UOBs.
std::string Qx3_Uob_Use::name_text() const {
    return uob_name();
}

std::string Qx3_Uob_Use::kind_text() const {
    return res_std_string(uob_use_kind_text);
}

bool Qx3_Uob_Use::is_a(std::string_view name) const {
    return name == type_name || Qx3_Linkable::is_a(name);
}

// The result is an untyped pointer, so it must already be the address of the part asked for. With
// several bases these addresses differ, which is why the mixin answers for itself before the
// component chain is asked.
void* Qx3_Uob_Use::as_class(std::string_view name) {
    if (void* part = Qx3_Refed_By_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Info_Component::as_class(name);
}

Qx_Status Qx3_Uob_Use::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx3_Linkable::delete_record(store, handle);
    // Stops before the UOB, the flow or other related components are touched when the use's own
    // record could not be deleted.
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    if (uob_id_ != 0) {
        // The UOB or the flow may fail to load; that side is then skipped and the rest of the
        // clean-up still runs.
        Qx_Ref<Qx3_UOB> item = owner.load_uob(uob_id_);
        if (item) {
            item->remove_use(id());
            owner.mark_modified(item.get());
        }
    }
    if (diagram_id() != 0) {
        Qx_Ref<Qx3_Process_Flow> flow = process_flow();
        if (flow) {
            Qx_Removal_Batch::take_out(owner, flow->uob_use_ids(), id(), flow.get());
            owner.mark_modified(flow.get());
        }
    }
    // The list includes the objective view, so that flow is deleted along with the plain
    // decompositions.
    const std::unique_ptr<Qx_TList<Qx3_Process_Flow>> flows = decompositions();
    for (Qx3_Process_Flow* flow : list_entries(*flows)) {
        // The link back is cut first, so the flow no longer names this use as its parent when its
        // own deletion runs.
        flow->set_parent_uob_use(nullptr);
        (void)owner.delete_component(flow); // best effort: the rest goes on
    }
    qx3::release_attached_referents(owner, attached_referent_ids_);
    delete_referents(owner);
    delete_elaboration(owner);
    return status;
}

// The lists are read in tail order: attached, referring, decompositions. Their counts lie in
// another order in the fixed part, with decompositions first, so each call names its own count
// offset. The order must stay the same as in write_variable_part.
long Qx3_Uob_Use::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    long at = Qx3_Linkable::read_variable_part(record, position);
    at = qx3::read_ids(record, at, attached_count_offset, attached_referent_ids_);
    at = qx3::read_ids(record, at, refed_count_offset, refed_by_ids());
    return qx3::read_ids(record, at, decomposition_count_offset, decomposition_ids_);
}

std::size_t Qx3_Uob_Use::write_variable_part(std::span<std::uint8_t> record,
                                             std::size_t position) const {
    position = Qx3_Linkable::write_variable_part(record, position);
    position = qx_record::put_ids(record, position, attached_referent_ids_);
    position = qx_record::put_ids(record, position, refed_by_ids());
    return qx_record::put_ids(record, position, decomposition_ids_);
}

// Has to cover the same lists that write_variable_part puts out; a list added to one must be added
// to the other, to the reading and to the counts.
std::size_t Qx3_Uob_Use::variable_part_size() const {
    return Qx3_Linkable::variable_part_size() + qx3::ids_size(attached_referent_ids_) +
           qx3::ids_size(refed_by_ids()) + qx3::ids_size(decomposition_ids_);
}

// Empties the id lists only; the single ids for the UOB and the objective view keep their values.
void Qx3_Uob_Use::clear_relations() {
    Qx3_Linkable::clear_relations();
    attached_referent_ids_.clear();
    refed_by_ids().clear();
    decomposition_ids_.clear();
}

// Nested in the class so that the table can name private members.
struct Qx3_Uob_Use::Fixed_Fields {
    using U = Qx3_Uob_Use;
    // The referring ids belong to the mixin and are reached through an accessor, so this function
    // stands in for a member pointer in the table.
    static const Id_Array& refed(const U& use) { return use.refed_by_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<U, &U::number_>(number_offset),
        qx_record::number<U, &U::uob_id_>(uob_offset),
        qx_record::number<U, &U::elaboration_id, &U::set_elaboration_id>(elab_offset),
        qx_record::number<U, &U::objective_view_id_>(objective_offset),
        qx_record::text<U, &U::idef0_ref_text_, &qx3::set_unless_empty<U, &U::idef0_ref_text_>>(
            idef0_offset, qx_record::short_text_width),
        qx_record::count_of<U, &U::decomposition_ids_>(decomposition_count_offset),
        qx_record::count_of<U, &U::attached_referent_ids_>(attached_count_offset),
        qx_record::count_of<U, &refed>(refed_count_offset),
    };
    // Ties the table to the record size at compile time: the fields start where the linkable's 214
    // bytes end and must reach 293.
    static_assert(qx_record::packed(table, linkable_fixed_size, use_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Uob_Use::fixed_part{&Qx3_Linkable::fixed_part,
                                                         Fixed_Fields::table, use_fixed_size};

const Qx_Record_Layout& Qx3_Uob_Use::fixed_part_layout() const {
    return fixed_part;
}

Qx_Ref<Qx3_Diagram> Qx3_Uob_Use::diagram() const {
    return process_flow();
}

Qx_Ref<Qx3_Link> Qx3_Uob_Use::load_link(std::uint32_t id) const {
    return project()->load_pf_link(id);
}

void Qx3_Uob_Use::place(Qx3_UOB& uob, Qx3_Process_Flow& flow, bool copy_properties) {
    Qx_Edit_Scope edit(*project());
    uob_id_ = uob.id();
    // The UOB's list of uses gains this id, and the number it hands back becomes this use's
    // number.
    number_ = uob.add_use(id());
    // The reference text is copied, so set_idef0_ref can later change it for this use alone.
    idef0_ref_text_ = uob.idef0_ref();
    if (copy_properties) {
        copy_uses_from(uob);
    }
    edit.touch(&uob);
    set_diagram_id(flow.id());
    // The flow lists the use by id, and the use holds the flow's id; delete_record relies on both
    // to take the use out again.
    flow.uob_use_ids().add(id());
    edit.touch(&flow);
}

Qx_Ref<Qx3_UOB> Qx3_Uob_Use::uob() const {
    return uob_id_ == 0 ? nullptr : project()->load_uob(uob_id_);
}

std::string Qx3_Uob_Use::uob_name() const {
    Qx_Ref<Qx3_UOB> item = uob();
    return item ? item->name() : std::string();
}

Qx_Ref<Qx3_Process_Flow> Qx3_Uob_Use::process_flow() const {
    return diagram_id() == 0 ? nullptr : project()->load_process_flow(diagram_id());
}

void Qx3_Uob_Use::set_idef0_ref(const char* text) {
    idef0_ref_text_ = text == nullptr ? "" : text;
    project()->mark_modified(this);
}

// Both places are tested, because a flow made the objective view leaves decomposition_ids_: a use
// whose only decomposition is the objective view has an empty list.
bool Qx3_Uob_Use::has_decomposition() const {
    return objective_view_id_ != 0 || decomposition_ids_.used() > 0;
}

Qx_Ref<Qx3_Process_Flow> Qx3_Uob_Use::objective_view() const {
    return objective_view_id_ == 0 ? nullptr : project()->load_process_flow(objective_view_id_);
}

// The objective view comes first, in agreement with the order in decompositions. The plain list is
// consulted only when there is none.
Qx_Ref<Qx3_Process_Flow> Qx3_Uob_Use::first_decomposition() const {
    if (objective_view_id_ != 0) {
        return objective_view();
    }
    const std::uint32_t first = decomposition_ids_[0];
    return first == 0 ? nullptr : project()->load_process_flow(first);
}

std::unique_ptr<Qx_TList<Qx3_Process_Flow>> Qx3_Uob_Use::plain_decompositions() const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_Process_Flow>(
        decomposition_ids_, [owner](std::uint32_t id) { return owner->load_process_flow(id); },
        false);
}

// With plain ids 7 and 9 and objective view 4, the result is 4, 7, 9. When the view's id is 0 or
// does not load, it is just the plain list.
std::unique_ptr<Qx_TList<Qx3_Process_Flow>> Qx3_Uob_Use::decompositions() const {
    std::unique_ptr<Qx_TList<Qx3_Process_Flow>> list = plain_decompositions();
    if (Qx_Ref<Qx3_Process_Flow> view = objective_view()) {
        list->insert_at(std::move(view), 0);
    }
    return list;
}

Qx_Status Qx3_Uob_Use::make_objective_view(Qx3_Process_Flow& flow) {
    Qx_Edit_Scope edit(*project());
    // A use has room for one objective view, and only a flow already listed as a decomposition can
    // become it.
    if (objective_view_id_ != 0 || decomposition_ids_.index_of(flow.id(), true) < 0) {
        return Qx_Status::kind_not_handled;
    }
    objective_view_id_ = flow.id();
    flow.set_view(Qx3_Process_Flow::objective_view);
    // Left in the plain list, the flow would appear twice in decompositions.
    decomposition_ids_.remove_value(flow.id(), true);
    edit.touch(&flow);
    edit.touch(this);
    return Qx_Status::no_error;
}

Qx_Status Qx3_Uob_Use::release_objective_view(Qx3_Process_Flow& flow) {
    Qx_Edit_Scope edit(*project());
    // The test for 0 is separate so that a flow with id 0 cannot match a use without an objective
    // view.
    if (objective_view_id_ == 0 || objective_view_id_ != flow.id()) {
        return Qx_Status::kind_not_handled;
    }
    objective_view_id_ = 0;
    flow.set_view(Qx3_Process_Flow::role_view);
    // The id goes back into the plain list; otherwise the use would no longer name the flow as a
    // decomposition.
    decomposition_ids_.add(flow.id());
    edit.touch(&flow);
    edit.touch(this);
    return Qx_Status::no_error;
}

// The id is stored as given, without a check that it names one of the decompositions.
void Qx3_Uob_Use::set_chosen_decomposition(std::uint32_t id) {
    set_chosen_decomposition_id(id);
    project()->mark_modified(this);
}

Qx_Ref<Qx3_Elab> Qx3_Uob_Use::elaboration() {
    // Must be read before elaboration_for, which can create the elaboration and set the id. Read
    // afterwards, a new elaboration would look like an old one and never get its process's
    // contents.
    const bool first = elaboration_id() == 0;
    Qx_Ref<Qx3_Elab> elab = elaboration_for(*this, *project());
    if (elab == nullptr || !first) {
        return elab;
    }
    // A use's first elaboration starts as a copy of its process's, without use values.
    Qx_Ref<Qx3_UOB> process = uob();
    if (process) {
        Qx_Ref<Qx3_Elab> source = process->elaboration();
        if (source && !source->holds_nothing()) {
            elab->copy_contents(*source, false, false);
        }
    }
    return elab;
}

// The flag has no effect: the same list results for true and false.
std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_Uob_Use::attached_referents(bool /*owning*/) const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_Referent>(
        attached_referent_ids_, [owner](std::uint32_t id) { return owner->load_referent(id); },
        false);
}

std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_Uob_Use::refed_by_referents() const {
    return referents(*project());
}

std::uint32_t Qx3_Uob_Use::rotate_attached_referents() {
    return qx3::rotate_ids(attached_referent_ids_);
}
