/*
 * Keeps the state that IDEF3 diagrams share: review status, revision, ids of texts and related
 * elements, and the id lists of referents, links and referring referents. Fixed numbers travel
 * through the field table, whose last three entries hold the list counts; the lists themselves
 * follow the base class's variable part, so reading that tail depends on counts in the fixed part.
 * The editing methods hand contents to another diagram or delete them through the project. Setters
 * defined here also report the change to the project, while the inline ones in the class only
 * store the value.
 */
#include "idef3/Qx3_Diagram.h"

#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

#include <cassert>
#include <vector>

namespace {

constexpr unsigned decomposition_of_text = 31016;

// Twelve four-byte fields follow the base record from 284: 284 + 12 * 4 = 332, which is
// diagram_fixed_size. A new field needs its own offset, a table entry and a larger total.
constexpr std::size_t review_offset = 284;
constexpr std::size_t purpose_offset = 288;
constexpr std::size_t viewpoint_offset = 292;
constexpr std::size_t context_offset = 296;
constexpr std::size_t elab_offset = 300;
constexpr std::size_t parent_offset = 304;
constexpr std::size_t plug_exit_offset = 308;
constexpr std::size_t number_offset = 312;
constexpr std::size_t revision_offset = 316;
constexpr std::size_t referent_count_offset = 320;
constexpr std::size_t link_count_offset = 324;
constexpr std::size_t refed_count_offset = 328;

} // namespace

Qx3_Diagram::Qx3_Diagram(Qx_Project* project, std::uint32_t id)
    : Qx_Named_Component(project, id), Qx3_Comp_Mixin(this) {}

Qx3_Diagram::~Qx3_Diagram() = default;

bool Qx3_Diagram::is_a(std::string_view name) const {
    return name == type_name || Qx_Named_Component::is_a(name);
}

// The referring-referent part is a separate base with its own address, and a void pointer cannot
// be adjusted by the caller, so that base is asked for its pointer before the component chain.
void* Qx3_Diagram::as_class(std::string_view name) {
    if (void* part = Qx3_Refed_By_Mixin::as_class(name)) {
        return part;
    }
    return Qx_Info_Component::as_class(name);
}

std::string Qx3_Diagram::kind_and_name() const {
    std::string text = res_std_string(decomposition_of_text);
    Qx_Ref<Qx3_Linkable> parent = parent_use();
    // When no parent use loads, the resource text alone is returned.
    if (parent) {
        text += parent->kind_and_name();
    }
    return text;
}

// A failure in the base deletion returns before anything attached to the diagram is touched. Past
// that point the result is no_error, whatever happens to the attached parts.
Qx_Status Qx3_Diagram::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx_Info_Component::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    Qx3_Project& owner = *project();
    delete_glossary(context_id_);
    delete_glossary(viewpoint_id_);
    delete_glossary(purpose_id_);
    delete_elaboration(owner);
    delete_referents(owner);
    delete_placed_elements(referent_ids_);
    const std::unique_ptr<Qx_TList<Qx3_Link>> list = links();
    for (int i = 0; i < list->count(); ++i) {
        list->item_at(i)->set_diagram_id(0);
        (void)owner.delete_component(list->item_at(i)); // best effort: the rest goes on
    }
    return Qx_Status::no_error;
}

// The order of the three lists must match write_variable_part, since each list starts where the
// one before it ended. Their counts are looked up in the fixed part at the offsets given.
long Qx3_Diagram::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    long at = Qx_Info_Component::read_variable_part(record, position);
    at = qx3::read_ids(record, at, referent_count_offset, referent_ids_);
    at = qx3::read_ids(record, at, link_count_offset, link_ids_);
    return qx3::read_ids(record, at, refed_count_offset, refed_by_ids());
}

std::size_t Qx3_Diagram::write_variable_part(std::span<std::uint8_t> record,
                                             std::size_t position) const {
    position = Qx_Info_Component::write_variable_part(record, position);
    position = qx_record::put_ids(record, position, referent_ids_);
    position = qx_record::put_ids(record, position, link_ids_);
    return qx_record::put_ids(record, position, refed_by_ids());
}

// Adds up the same parts that write_variable_part puts out, so a list added to one belongs in the
// other too.
std::size_t Qx3_Diagram::variable_part_size() const {
    return Qx_Info_Component::variable_part_size() + qx3::ids_size(referent_ids_) +
           qx3::ids_size(link_ids_) + qx3::ids_size(refed_by_ids());
}

// Empties the id lists in memory; the components they name are not deleted here.
void Qx3_Diagram::clear_relations() {
    Qx_Info_Component::clear_relations();
    referent_ids_.clear();
    link_ids_.clear();
    refed_by_ids().clear();
}

struct Qx3_Diagram::Fixed_Fields {
    using D = Qx3_Diagram;
    static const Id_Array& refed(const D& diagram) { return diagram.refed_by_ids(); }

    static constexpr Qx_Record_Field table[] = {
        qx_record::number<D, &D::review_status_>(review_offset),
        qx_record::number<D, &D::purpose_id_>(purpose_offset),
        qx_record::number<D, &D::viewpoint_id_>(viewpoint_offset),
        qx_record::number<D, &D::context_id_>(context_offset),
        qx_record::number<D, &D::elaboration_id, &D::set_elaboration_id>(elab_offset),
        qx_record::number<D, &D::parent_use_id_>(parent_offset),
        qx_record::number<D, &D::plug_exit_id_>(plug_exit_offset),
        qx_record::number<D, &D::number_>(number_offset),
        qx_record::number<D, &D::revision_number_>(revision_offset),
        qx_record::count_of<D, &D::referent_ids_>(referent_count_offset),
        qx_record::count_of<D, &D::link_ids_>(link_count_offset),
        qx_record::count_of<D, &refed>(refed_count_offset),
    };
    // Checked at compile time, so an offset that breaks the packing stops the build instead of
    // shifting stored data.
    static_assert(qx_record::packed(table, short_fixed_size, diagram_fixed_size));
};

// An IDEF3 project keeps the short name layout (asserted below).
// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Diagram::fixed_part{&Qx_Named_Component::short_fixed_part,
                                                         Fixed_Fields::table, diagram_fixed_size};

// The table builds on the short name record, so its offsets hold only for that layout. The assert
// checks this in debug builds and vanishes when NDEBUG is defined.
const Qx_Record_Layout& Qx3_Diagram::fixed_part_layout() const {
    assert(!long_layout());
    return fixed_part;
}

// Needs a project, whose creator becomes the third text; the second is left empty and the number
// goes back to 0.
void Qx3_Diagram::init_names(const char* name) {
    set_texts(name, "", project()->creator().c_str());
    number_ = 0;
}

void Qx3_Diagram::set_revision_number(std::uint32_t value) {
    revision_number_ = value;
    project()->mark_modified(this);
}

const char* Qx3_Diagram::review_status_text() const {
    static constexpr const char* words[] = {"Working", "Draft", "Recommended", "Publication"};
    constexpr std::int32_t word_count = 4;
    // The lower bound matters because the status is signed: 2 gives "Recommended", while -1 and 4
    // both give null instead of reading outside the array.
    return review_status_ >= 0 && review_status_ < word_count ? words[review_status_] : nullptr;
}

// The value is stored unchecked; one outside 0 to 3 has no text in review_status_text.
void Qx3_Diagram::set_review_status(std::int32_t value) {
    review_status_ = value;
    project()->mark_modified(this);
}

void Qx3_Diagram::replug_exit(std::uint32_t id) {
    plug_exit_id_ = id;
    project()->mark_modified(this);
}

Qx_Ref<Qx3_Elab> Qx3_Diagram::elaboration() {
    return elaboration_for(*this, *project());
}

std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_Diagram::referents() const {
    Qx3_Project* owner = project();
    return qx3::load_list<Qx3_Referent>(
        referent_ids_, [owner](std::uint32_t id) { return owner->load_referent(id); }, true);
}

void Qx3_Diagram::move_referents_to(Qx3_Diagram& other) {
    Qx_Edit_Scope edit(*project());
    const std::unique_ptr<Qx_TList<Qx3_Referent>> list = referents();
    // Both sides of the relation change together: the id joins the other diagram's list and the
    // referent's own diagram id follows.
    for (Qx3_Referent* referent : list_entries(*list)) {
        other.referent_ids_.add(referent->id());
        referent->set_diagram_id(other.id());
        edit.touch(referent);
    }
    // Must come after referents() has built its list from these ids. Left in place, they would
    // list the same referents in both diagrams.
    referent_ids_.clear();
}

void Qx3_Diagram::delete_placed_elements(Id_Array& ids) {
    Qx3_Project& owner = *project();
    // The deletions change ids through the elements' own leave-the-diagram steps: walk a copy.
    std::vector<std::uint32_t> listed;
    listed.reserve(static_cast<std::size_t>(ids.used()));
    for (int i = 0; i < ids.used(); ++i) {
        listed.push_back(ids[i]);
    }
    for (std::uint32_t element_id : listed) {
        Qx_Ref<Qx3_Linkable> element = owner.load_linkable(element_id);
        if (element) {
            // With its diagram id at 0, the element no longer names this diagram when its deletion
            // runs.
            element->set_diagram_id(0);
            (void)owner.delete_component(element.get()); // best effort: the rest goes on
        }
    }
    // This also drops ids whose element did not load or could not be deleted.
    ids.clear();
}

void Qx3_Diagram::pass_extras_to(Qx3_Diagram& other) {
    Qx_Edit_Scope edit(*project());
    // Elaboration contents are copied, not handed over by id, and a target that already has an
    // elaboration is left alone.
    if (elaboration_id() != 0 && other.elaboration_id() == 0) {
        Qx_Ref<Qx3_Elab> mine = elaboration();
        Qx_Ref<Qx3_Elab> theirs = other.elaboration();
        if (mine && theirs) {
            theirs->copy_contents(*mine, false, false);
        }
    }
    // These ids move instead of being copied. With purpose 7 here and 0 in other, other ends with
    // 7 and this with 0; if other already has 9, both stay as they are. Zeroing this side matters
    // because delete_record deletes the texts its ids name, and would otherwise take the text away
    // from other.
    for (auto field :
         {&Qx3_Diagram::purpose_id_, &Qx3_Diagram::context_id_, &Qx3_Diagram::viewpoint_id_}) {
        if (this->*field != 0 && other.*field == 0) {
            other.*field = this->*field;
            this->*field = 0;
            edit.touch(&other);
            edit.touch(this);
        }
    }
    other.merge_info_from(*this);
}
