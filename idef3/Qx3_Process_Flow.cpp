/*
 * Stores a process flow, ties it to its parent use and moves elements between flows. The flow
 * keeps ids of its uses and junctions and loads the elements through the project on demand; each
 * element names its flow back by diagram id, so a move has to change both sides. The editing
 * methods open a Qx_Edit_Scope and touch what they changed. Lanes are kept apart from the record
 * and pass through the two wrappers, which borrow a list for the length of one load or save.
 */
#include "idef3/Qx3_Process_Flow.h"

#include "idef3/Qx3_Compare.h"
#include "idef3/Qx3_Edit_Ops.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_List_Helpers.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

#include <cassert>
#include <cctype>
#include <vector>

namespace {

constexpr unsigned process_flow_kind_text = 31045;
constexpr unsigned scenario_prefix_text = 31021;

// Three u32 fields follow the diagram's part: 332, 336 and 340, ending at 344, which is
// flow_fixed_size.
constexpr std::size_t view_offset = 332;
constexpr std::size_t use_count_offset = 336;
constexpr std::size_t junction_count_offset = 340;

} // namespace

Qx3_Process_Flow::Qx3_Process_Flow(Qx_Project* project, std::uint32_t id)
    : Qx3_Diagram(project, id), lanes_(std::make_unique<Qx3_Swim_Lane_Wrapper>(id, this)),
      vert_lanes_(std::make_unique<Qx3_Swim_Lane_Vert_Wrapper>(id, this)) {}

Qx3_Process_Flow::~Qx3_Process_Flow() = default;

std::string Qx3_Process_Flow::kind_text() const {
    return res_std_string(process_flow_kind_text);
}

bool Qx3_Process_Flow::is_a(std::string_view name) const {
    return name == type_name || Qx3_Diagram::is_a(name);
}

// A flow under a use is described as a plain diagram; one without a parent gets the scenario
// prefix and its name in single quotes.
std::string Qx3_Process_Flow::kind_and_name() const {
    if (parent_use_id() != 0) {
        return Qx3_Diagram::kind_and_name();
    }
    return res_std_string(scenario_prefix_text) + "'" + name() + "'";
}

// The base deletes first, and its failure returns before the placed elements or the parent are
// changed. leave_parent still needs the parent use id, so nothing before it may clear that.
Qx_Status Qx3_Process_Flow::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx3_Diagram::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    delete_placed_elements(uob_use_ids_);
    delete_placed_elements(junction_ids_);
    leave_parent();
    return Qx_Status::no_error;
}

// The id lists have no separators: each read starts where the one before ended and takes its
// length from the count in the fixed part. The order must match write_variable_part.
long Qx3_Process_Flow::read_variable_part(std::span<const std::uint8_t> record,
                                          std::size_t position) {
    long at = Qx3_Diagram::read_variable_part(record, position);
    at = qx3::read_ids(record, at, use_count_offset, uob_use_ids_);
    return qx3::read_ids(record, at, junction_count_offset, junction_ids_);
}

std::size_t Qx3_Process_Flow::write_variable_part(std::span<std::uint8_t> record,
                                                  std::size_t position) const {
    position = Qx3_Diagram::write_variable_part(record, position);
    position = qx_record::put_ids(record, position, uob_use_ids_);
    return qx_record::put_ids(record, position, junction_ids_);
}

// Has to add up the same three parts that write_variable_part puts out, since a part missing here
// would leave the record too short.
std::size_t Qx3_Process_Flow::variable_part_size() const {
    return Qx3_Diagram::variable_part_size() + qx3::ids_size(uob_use_ids_) +
           qx3::ids_size(junction_ids_);
}

void Qx3_Process_Flow::clear_relations() {
    Qx3_Diagram::clear_relations();
    uob_use_ids_.clear();
    junction_ids_.clear();
}

// Nested in the class so that the table can name the private members as template arguments.
struct Qx3_Process_Flow::Fixed_Fields {
    using F = Qx3_Process_Flow;

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<F, &F::view_>(view_offset),
        qx_record::count_of<F, &F::uob_use_ids_>(use_count_offset),
        qx_record::count_of<F, &F::junction_ids_>(junction_count_offset),
    };
    static_assert(qx_record::packed(table, diagram_fixed_size, flow_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Process_Flow::fixed_part{&Qx3_Diagram::fixed_part,
                                                              Fixed_Fields::table, flow_fixed_size};

const Qx_Record_Layout& Qx3_Process_Flow::fixed_part_layout() const {
    assert(!long_layout());
    return fixed_part;
}

// Smart handles cannot be covariant return types, so the base's signature gets its own method that
// widens the typed handle.
Qx_Ref<Qx3_Linkable> Qx3_Process_Flow::parent_use() const {
    return parent_uob_use();
}

// The order is uses, junctions, referents. Sorting by name applies to the uses alone.
std::unique_ptr<Qx_List> Qx3_Process_Flow::linkables(bool sorted) const {
    auto list = std::make_unique<Qx_List>(true);
    std::unique_ptr<Qx_TList<Qx3_Uob_Use>> uses = uob_uses();
    if (sorted) {
        sort_uob_uses_by_name(*uses);
    }
    list->take_all(std::move(uses));
    list->take_all(junctions());
    list->take_all(referents());
    return list;
}

std::unique_ptr<Qx_TList<Qx3_Link>> Qx3_Process_Flow::links() const {
    auto list = std::make_unique<Qx_TList<Qx3_Link>>(true);
    list->take_all(pf_links());
    return list;
}

// Links are not counted: 3 uses, 2 junctions, 1 referent and 5 links make 6.
int Qx3_Process_Flow::element_count() const {
    return referent_count() + uob_use_ids_.used() + junction_ids_.used();
}

Qx_Ref<Qx3_Uob_Use> Qx3_Process_Flow::parent_uob_use() const {
    return parent_use_id() == 0 ? nullptr : project()->load_uob_use(parent_use_id());
}

// Clears the parent's side only; this flow's own parent use id stays until the caller overwrites
// it. Without a parent that loads, nothing changes.
void Qx3_Process_Flow::leave_parent() {
    Qx_Ref<Qx3_Uob_Use> old = parent_uob_use();
    if (!old) {
        return;
    }
    // A parent holds the flow either in its objective view slot or in its decomposition list, so
    // the slot decides which of them to clear.
    if (old->objective_view_id() == id()) {
        old->set_objective_view_id(0);
    } else {
        old->decomposition_ids().remove_value(id(), true);
    }
    project()->mark_modified(old.get());
}

// The old parent is left first, while parent_use_id still names it. With a decomposition count of
// 2 the flow becomes number 3 and the use stores 3; leaving does not lower the count, so returning
// to the same use gives a new number as well.
void Qx3_Process_Flow::set_parent_uob_use(Qx3_Uob_Use* use) {
    Qx_Edit_Scope edit(*project());
    leave_parent();
    if (use != nullptr) {
        use->decomposition_ids().add(id());
        set_parent_use_id(use->id());
        // Numbers come from the count of decompositions ever made, so none is reused.
        set_number(use->decomposition_count() + 1);
        use->set_decomposition_count(number());
        edit.touch(use);
    } else {
        set_parent_use_id(0);
        set_number(project()->next_scenario_number());
    }
    edit.touch(this);
}

std::unique_ptr<Qx_TList<Qx3_Uob_Use>> Qx3_Process_Flow::uob_uses() const {
    Qx3_Project* owner = project();
    return qx3::load_list_ahead<Qx3_Uob_Use>(
        *owner, uob_use_ids_, [owner](std::uint32_t id) { return owner->load_uob_use(id); }, true);
}

std::unique_ptr<Qx_TList<Qx3_PF_Link>> Qx3_Process_Flow::pf_links() const {
    Qx3_Project* owner = project();
    // The ids come from the diagram's common link list, but in a process flow they are loaded as
    // PF links.
    return qx3::load_list_ahead<Qx3_PF_Link>(
        *owner, link_ids(), [owner](std::uint32_t id) { return owner->load_pf_link(id); }, true);
}

std::unique_ptr<Qx_TList<Qx3_Junction>> Qx3_Process_Flow::junctions() const {
    Qx3_Project* owner = project();
    return qx3::load_list_ahead<Qx3_Junction>(
        *owner, junction_ids_, [owner](std::uint32_t id) { return owner->load_junction(id); },
        true);
}

// Ids stay as they are; just the lists and the diagram ids change, so links need no new ends. Each
// group is loaded before its id list is cleared, because the loading reads that list.
void Qx3_Process_Flow::move_contents_to(Qx3_Process_Flow& other) {
    Qx_Edit_Scope edit(*project());
    move_referents_to(other);
    const std::unique_ptr<Qx_TList<Qx3_Link>> link_list = links();
    for (Qx3_Link* link : list_entries(*link_list)) {
        other.link_ids().add(link->id());
        link->set_diagram_id(other.id());
        edit.touch(link);
    }
    link_ids().clear();
    // Takes the untyped list so that one body serves uses and junctions; an entry that is not
    // linkable is passed over.
    auto move_all = [&](Qx_List& elements, Id_Array& target) {
        for (Qx_Component* entry : list_entries(elements)) {
            auto* element = element_as<Qx3_Linkable>(entry);
            if (element == nullptr) {
                continue;
            }
            target.add(element->id());
            element->set_diagram_id(other.id());
            edit.touch(element);
        }
    };
    // The temporary list lives until the end of the full statement, which keeps the elements held
    // while move_all works on them.
    move_all(*uob_uses(), other.uob_use_ids_);
    move_all(*junctions(), other.junction_ids_);
    uob_use_ids_.clear();
    junction_ids_.clear();
    edit.touch(this);
    edit.touch(&other);
}

// Looks through links too, which element_count leaves out.
bool Qx3_Process_Flow::contains_element(std::uint32_t id) const {
    return uob_use_ids_.index_of(id, true) >= 0 || junction_ids_.index_of(id, true) >= 0 ||
           referent_ids().index_of(id, true) >= 0 || link_ids().index_of(id, true) >= 0;
}

Qx_Status Qx3_Process_Flow::move_element(Qx3_Linkable& element, Qx3_Process_Flow& target) {
    Qx_Edit_Scope edit(*project());
    // Also picks which pair of id lists is changed below. The kind is tested before the first
    // change, so a refused element keeps its links and referents.
    const bool is_use = is_element<Qx3_Uob_Use>(&element);
    if (!is_use && !is_element<Qx3_Junction>(&element)) {
        return Qx_Status::kind_not_handled;
    }
    // Referents and links go while the element's diagram id still names this flow.
    detach_attached_referents(element);
    unlink_element(element);
    element.set_diagram_id(target.id());
    (is_use ? target.uob_use_ids_ : target.junction_ids_).add(element.id());
    (is_use ? uob_use_ids_ : junction_ids_).remove_value(element.id(), true);
    edit.touch(this);
    edit.touch(&target);
    edit.touch(&element);
    return Qx_Status::no_error;
}

Qx_Status Qx3_Process_Flow::place_use_copy(Qx3_Linkable& element, Qx3_Process_Flow& target) {
    Qx_Edit_Scope edit(*project());
    const auto* use = element_as<Qx3_Uob_Use>(&element);
    if (use == nullptr) {
        return Qx_Status::kind_not_handled;
    }
    Qx3_Project& owner = *project();
    Qx_Ref<Qx3_UOB> process = use->uob();
    if (process) {
        // The returned handle is dropped at once; create_uob_use has already entered the new use
        // in the project's table. The original use stays in this flow.
        owner.create_uob_use(*process, target, true).reset();
    }
    edit.touch(this);
    edit.touch(&target);
    return Qx_Status::no_error;
}

// Starts from every flow the project can load and strikes out those without diagram among their
// ancestors. With S over A, A over B and an unrelated T, asking for S removes T and keeps A and B.
std::unique_ptr<Qx_TList<Qx3_Process_Flow>>
Qx3_Process_Flow::collect_nested_flows(const Qx3_Diagram& diagram) {
    Qx3_Project& owner = *project();
    auto nested = owner.list_all_process_flows();
    // The ids are gathered first so that the list is not changed while it is being walked.
    std::vector<std::uint32_t> outside;
    for (const Qx3_Process_Flow* flow : list_entries(*nested)) {
        if (!diagram_has_ancestor(*flow, diagram)) {
            outside.push_back(flow->id());
        }
    }
    for (std::uint32_t id : outside) {
        // Takes over the reference the list gives up and releases it.
        Qx_Ref<Qx3_Process_Flow>::adopt(nested->remove_by_id(id)).reset();
    }
    return nested;
}

// --- swim lanes

std::unique_ptr<W_TList<Qx3_Swim_Lane>> Qx3_Process_Flow::read_lanes(Qx3_Swim_Lane_Wrapper& wrapper,
                                                                     std::string_view property) {
    // A missing glossary yields an empty list and not null, so callers can walk the result without
    // a test.
    auto lanes = std::make_unique<W_TList<Qx3_Swim_Lane>>(true);
    Qx_Ref<Qx_Glossary> glossary = value_glossary_for(property);
    if (glossary == nullptr) {
        return lanes;
    }
    // The wrapper fills this list during load, so it must be set before. It is unset afterwards
    // because the list goes to the caller, who may destroy it while the wrapper lives on.
    wrapper.set_lanes(lanes.get());
    wrapper.load(std::move(glossary));
    wrapper.set_lanes(nullptr);
    return lanes;
}

void Qx3_Process_Flow::save_lanes(Qx3_Swim_Lane_Wrapper& wrapper, Qx_Project& project,
                                  W_TList<Qx3_Swim_Lane>& lanes) {
    // Lent for the write alone, as in read_lanes; the caller keeps the list.
    wrapper.set_lanes(&lanes);
    wrapper.write_to_project(project);
    wrapper.set_lanes(nullptr);
}

std::unique_ptr<W_TList<Qx3_Swim_Lane>> Qx3_Process_Flow::swim_lanes() {
    return read_lanes(*lanes_, Qx3_Swim_Lane_Wrapper::property_name);
}

std::unique_ptr<W_TList<Qx3_Swim_Lane>> Qx3_Process_Flow::vert_swim_lanes() {
    return read_lanes(*vert_lanes_, Qx3_Swim_Lane_Vert_Wrapper::property_name);
}

// Uses the same wrapper as swim_lanes, which therefore has to run first on this flow object; the
// vertical pair depends on the other wrapper in the same way.
void Qx3_Process_Flow::save_swim_lanes(Qx_Project& project, W_TList<Qx3_Swim_Lane>& lanes) {
    save_lanes(*lanes_, project, lanes);
}

void Qx3_Process_Flow::save_vert_swim_lanes(Qx_Project& project, W_TList<Qx3_Swim_Lane>& lanes) {
    save_lanes(*vert_lanes_, project, lanes);
}
