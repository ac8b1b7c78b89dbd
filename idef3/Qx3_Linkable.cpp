/*
 * Keeps an element's place in the graph of links: two ordered lists of link ids, incoming and
 * outgoing, from which links and neighbouring elements are loaded through the project when asked
 * for. Both lists are stored behind the base class's variable part, while their counts sit in the
 * fixed part, so reading and writing must keep the same order. The order of the outgoing ids
 * carries meaning, and move_branch changes it to rearrange branches. Deleting an element takes its
 * links with it. A user row or column of -1 means that none is set.
 */
#include "idef3/Qx3_Linkable.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Helpers.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "model/Qx_Record_Layout.h"
#include "model/Qx_Resource_Text.h"
#include "model/Qx_Status.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace {

constexpr unsigned in_text = 31019;

// Byte positions in the stored fixed part. Each field starts where the one before it ends: the
// text at 139 takes the 51 bytes up to 190. Moving one changes the record format.
constexpr std::size_t diagram_offset = 131;
constexpr std::size_t chosen_offset = 135;
constexpr std::size_t reserved_offset = 139;
constexpr std::size_t decomposition_count_offset = 190;
constexpr std::size_t plug_offset = 194;
constexpr std::size_t row_offset = 198;
constexpr std::size_t column_offset = 202;
constexpr std::size_t incoming_count_offset = 206;
constexpr std::size_t outgoing_count_offset = 210;

} // namespace

// --- referring referents

std::unique_ptr<Qx_TList<Qx3_Referent>> Qx3_Refed_By_Mixin::referents(Qx3_Project& project) const {
    return qx3::load_list<Qx3_Referent>(
        refed_by_ids_, [&project](std::uint32_t id) { return project.load_referent(id); }, false);
}

void Qx3_Refed_By_Mixin::delete_referents(Qx3_Project& project) const {
    // The loop walks this loaded list rather than refed_by_ids_, so a deletion that changes the
    // ids cannot disturb it.
    const std::unique_ptr<Qx_TList<Qx3_Referent>> list = referents(project);
    for (Qx3_Referent* referent : list_entries(*list)) {
        referent->set_referenced_element_id(0);
        (void)project.delete_component(referent); // best effort: the rest goes on
    }
}

// --- linkable

Qx3_Linkable::Qx3_Linkable(Qx_Project* project, std::uint32_t id)
    : Qx_Info_Component(project, id), Qx3_Comp_Mixin(this) {}

Qx3_Linkable::~Qx3_Linkable() = default;

// Answers for this type's own name first, then hands the question up, so the names of the base
// types match too.
bool Qx3_Linkable::is_a(std::string_view name) const {
    return name == type_name || Qx_Info_Component::is_a(name);
}

std::string Qx3_Linkable::kind_and_name() const {
    std::string text = Qx_Component::kind_and_name() + res_std_string(in_text);
    Qx_Ref<Qx3_Diagram> owner = diagram();
    if (owner) {
        text += owner->kind_and_name();
    }
    return text;
}

// The element's own record goes first. If that fails, no link is touched and the failure is
// returned; once it has succeeded, trouble with a single link no longer changes the answer.
Qx_Status Qx3_Linkable::delete_record(Database_Interface& store, int handle) {
    const Qx_Status status = Qx_Info_Component::delete_record(store, handle);
    if (status != Qx_Status::no_error) {
        return status;
    }
    // Clearing the end at this element keeps each link's own deletion away from it.
    const std::unique_ptr<Qx_TList<Qx3_Link>> incoming = incoming_links();
    for (int i = 0; i < incoming->count(); ++i) {
        incoming->item_at(i)->set_destination_id(0);
        (void)project()->delete_component(incoming->item_at(i)); // best effort: the rest goes on
    }
    const std::unique_ptr<Qx_TList<Qx3_Link>> outgoing = outgoing_links();
    for (int i = 0; i < outgoing->count(); ++i) {
        outgoing->item_at(i)->set_origin_id(0);
        (void)project()->delete_component(outgoing->item_at(i)); // best effort: the rest goes on
    }
    return status;
}

// Each step starts where the previous one stopped: base part, incoming ids, outgoing ids. The
// number of ids to read comes from the counts in the fixed part of the same record.
long Qx3_Linkable::read_variable_part(std::span<const std::uint8_t> record, std::size_t position) {
    long at = Qx_Info_Component::read_variable_part(record, position);
    at = qx3::read_ids(record, at, incoming_count_offset, incoming_link_ids_);
    return qx3::read_ids(record, at, outgoing_count_offset, outgoing_link_ids_);
}

// Must put the pieces in the order in which read_variable_part takes them, or incoming and
// outgoing links would trade places on the next load.
std::size_t Qx3_Linkable::write_variable_part(std::span<std::uint8_t> record,
                                              std::size_t position) const {
    position = Qx_Info_Component::write_variable_part(record, position);
    position = qx_record::put_ids(record, position, incoming_link_ids_);
    return qx_record::put_ids(record, position, outgoing_link_ids_);
}

// Has to count exactly the pieces write_variable_part puts down; a list added there needs its size
// added here.
std::size_t Qx3_Linkable::variable_part_size() const {
    return Qx_Info_Component::variable_part_size() + qx3::ids_size(incoming_link_ids_) +
           qx3::ids_size(outgoing_link_ids_);
}

// Empties the id lists in memory only; the links themselves are not deleted.
void Qx3_Linkable::clear_relations() {
    Qx_Info_Component::clear_relations();
    incoming_link_ids_.clear();
    outgoing_link_ids_.clear();
}

struct Qx3_Linkable::Fixed_Fields {
    using L = Qx3_Linkable;
    // A placement outside the grid reads as none.
    static void set_row(L& linkable, std::int32_t row) { linkable.user_row_ = placement(row); }
    static void set_column(L& linkable, std::int32_t column) {
        linkable.user_column_ = placement(column);
    }
    // Keeps -1 and everything from 0 to max_placement. A stored -2 or max_placement + 1 becomes
    // -1.
    static std::int32_t placement(std::int32_t value) {
        return value < -1 || value > max_placement ? -1 : value;
    }

    // Row and column go through setters, so that values from a record are range-checked. The two
    // counts are taken from the id lists themselves, so there is no separate counter to keep in
    // step.
    static constexpr Qx_Record_Field table[] = {
        qx_record::number<L, &L::diagram_id_>(diagram_offset),
        qx_record::number<L, &L::chosen_decomposition_id_>(chosen_offset),
        qx_record::text<L, &L::reserved_text_, &qx3::set_unless_empty<L, &L::reserved_text_>>(
            reserved_offset, qx_record::short_text_width),
        qx_record::number<L, &L::decomposition_count_>(decomposition_count_offset),
        qx_record::number<L, &L::plug_decomposition_>(plug_offset),
        qx_record::number<L, &L::user_row_, &set_row>(row_offset),
        qx_record::number<L, &L::user_column_, &set_column>(column_offset),
        qx_record::count_of<L, &L::incoming_link_ids_>(incoming_count_offset),
        qx_record::count_of<L, &L::outgoing_link_ids_>(outgoing_count_offset),
    };
    // A new field needs its offset and linkable_fixed_size changed together, or the build stops
    // here.
    static_assert(qx_record::packed(table, info_fixed_size, linkable_fixed_size));
};

// NOLINTNEXTLINE(cppcoreguidelines-interfaces-global-init): constinit, an address only
constinit const Qx_Record_Layout Qx3_Linkable::fixed_part{&Qx_Info_Component::fixed_part,
                                                          Fixed_Fields::table, linkable_fixed_size};

const Qx_Record_Layout& Qx3_Linkable::fixed_part_layout() const {
    return fixed_part;
}

void Qx3_Linkable::fixed_part_read() {
    // Not part of the stored table, so it starts from 0 after each read.
    work_id_ = 0;
}

Qx_Ref<Qx3_Link> Qx3_Linkable::load_link(std::uint32_t id) const {
    return project()->load_link(id);
}

std::unique_ptr<Qx_TList<Qx3_Link>> Qx3_Linkable::links_of(const Id_Array& ids) const {
    return qx3::load_list<Qx3_Link>(
        ids, [this](std::uint32_t id) { return load_link(id); }, false);
}

std::unique_ptr<Qx_TList<Qx3_Link>> Qx3_Linkable::incoming_links() const {
    return links_of(incoming_link_ids_);
}

std::unique_ptr<Qx_TList<Qx3_Link>> Qx3_Linkable::outgoing_links() const {
    return links_of(outgoing_link_ids_);
}

// Gives the origin of each link if origins is set, else its destination. A link that does not
// load, or has no such end, is passed over, so the list can be shorter than ids. An element
// reached by two links appears twice.
std::unique_ptr<Qx_TList<Qx3_Linkable>> Qx3_Linkable::ends_of(const Id_Array& ids,
                                                              bool origins) const {
    auto list = std::make_unique<Qx_TList<Qx3_Linkable>>(true);
    list->reserve(ids.used());
    // Each link is held only while its end is loaded: no list of the links is made.
    for (int i = 0; i < ids.used(); ++i) {
        const Qx_Ref<Qx3_Link> link = load_link(ids[i]);
        Qx_Ref<Qx3_Linkable> end = !link ? nullptr : origins ? link->origin() : link->destination();
        if (end != nullptr) {
            list->append(std::move(end));
        }
    }
    return list;
}

std::unique_ptr<Qx_TList<Qx3_Linkable>> Qx3_Linkable::predecessors() const {
    return ends_of(incoming_link_ids_, true);
}

std::unique_ptr<Qx_TList<Qx3_Linkable>> Qx3_Linkable::successors() const {
    return ends_of(outgoing_link_ids_, false);
}

// First means first in stored order. The result is null without an incoming link, and callers must
// also expect null from a link that does not load.
Qx_Ref<Qx3_Link> Qx3_Linkable::first_incoming_link() const {
    return incoming_link_ids_.used() > 0 ? load_link(incoming_link_ids_[0]) : nullptr;
}

Qx_Ref<Qx3_Link> Qx3_Linkable::first_outgoing_link() const {
    return outgoing_link_ids_.used() > 0 ? load_link(outgoing_link_ids_[0]) : nullptr;
}

Qx_Ref<Qx3_Linkable> Qx3_Linkable::first_predecessor() const {
    Qx_Ref<Qx3_Link> link = first_incoming_link();
    return link ? link->origin() : nullptr;
}

Qx_Ref<Qx3_Linkable> Qx3_Linkable::first_successor() const {
    Qx_Ref<Qx3_Link> link = first_outgoing_link();
    return link ? link->destination() : nullptr;
}

// Compares the destination's id only, so the destination itself is not loaded. Of several links to
// the target, the first in stored order is returned.
Qx_Ref<Qx3_Link> Qx3_Linkable::find_link_to(const Qx3_Linkable& target) const {
    for (int i = 0; i < outgoing_link_ids_.used(); ++i) {
        Qx_Ref<Qx3_Link> link = load_link(outgoing_link_ids_[i]);
        if (link && link->destination_id() == target.id()) {
            return link;
        }
    }
    return nullptr;
}

namespace {

bool is_fan_in_junction(const Qx3_Linkable& element) {
    const auto* junction = element_as<Qx3_Junction>(&element);
    return junction != nullptr && junction->is_fan_in();
}

// Moves the id at from to position to, keeping the others in order.
void move_id(Id_Array& ids, int from, int to) {
    // Here to is the position in the finished list. With ids 5, 7, 9, from 0 and to 2, taking out
    // 5 leaves 7, 9 and putting it back at 2 gives 7, 9, 5. Both positions must lie within the
    // list.
    std::vector<std::uint32_t> values;
    for (int i = 0; i < ids.used(); ++i) {
        values.push_back(ids[i]);
    }
    const std::uint32_t moved = values[static_cast<std::size_t>(from)];
    values.erase(values.begin() + from);
    values.insert(values.begin() + to, moved);
    ids.clear();
    for (std::uint32_t value : values) {
        ids.add(value);
    }
}

} // namespace

// Only the sign of step counts: 3 moves the branch no further than 1. What changes is the outgoing
// order of the element where the branch starts, not this element. False means that nothing was
// changed.
bool Qx3_Linkable::move_branch(int step) {
    if (step == 0) {
        return false;
    }
    const int direction = step > 0 ? 1 : -1;
    Qx3_Project& owner = *project();
    // Walk back along single links to the element the branch leaves from.
    Qx_Ref<Qx3_Linkable> current = owner.load_linkable(id());
    std::uint32_t branch_link = 0;
    bool after_is_fan_in = false;
    // Say S leads to A and to C, and A leads to B. Called on B, the loop steps to A and then to S,
    // where two outgoing links stop it; branch_link is then the link from S to A, the one to move.
    while (current && current->outgoing_link_ids_.used() <= 1 &&
           current->incoming_link_ids_.used() == 1) {
        Qx_Ref<Qx3_Link> link = current->first_incoming_link();
        if (!link) {
            return false;
        }
        branch_link = link->id();
        after_is_fan_in = is_fan_in_junction(*current);
        current = link->origin();
    }
    // No branch is found if an origin did not load, or if the loop never ran because this element
    // has several outputs, or has no input or several. A branch that starts with a fan-in junction
    // is not moved.
    if (!current || branch_link == 0 || after_is_fan_in) {
        return false;
    }
    Id_Array& order = current->outgoing_link_ids_;
    const int from = order.index_of(branch_link, true);
    const int to = current->branch_target_position(branch_link, direction);
    if (from < 0 || to < 0) {
        return false;
    }
    move_id(order, from, to);
    // The order is stored in the record of the branching element, so that is the one to save.
    owner.mark_modified(current.get());
    return true;
}

// Looks from the link in the direction of step, 1 or -1, for the next one whose end is fed by that
// link alone and is no fan-in junction. With links a, b, c, where b leads to an element with two
// inputs, moving a forward gives 2, and move_id then makes the order b, c, a. The answer is -1 if
// the link is unknown or no such position remains.
int Qx3_Linkable::branch_target_position(std::uint32_t link_id, int step) const {
    int position = outgoing_link_ids_.index_of(link_id, true);
    if (position < 0) {
        return -1;
    }
    const int count = outgoing_link_ids_.used();
    while (position + step >= 0 && position + step < count) {
        position += step;
        Qx_Ref<Qx3_Link> link = load_link(outgoing_link_ids_[position]);
        Qx_Ref<Qx3_Linkable> end = link ? link->destination() : nullptr;
        if (end && end->incoming_link_ids_.used() <= 1 && !is_fan_in_junction(*end)) {
            return position;
        }
    }
    return -1;
}

// Stores the values as given; range checks happen where text is parsed and where a record is read.
void Qx3_Linkable::set_user_place(std::int32_t row, std::int32_t column) {
    user_row_ = row;
    user_column_ = column;
    project()->mark_modified(this);
}

std::int32_t Qx3_Linkable::parse_placement(const char* text) {
    if (text == nullptr) {
        return -1;
    }
    const char* at = text;
    while (*at == ' ' || *at == '\t') {
        ++at;
    }
    // strtol also answers 0 for text without a number, so a real zero has to be recognised before
    // the call.
    if (*at == '0') {
        return 0;
    }
    const long value = std::strtol(at, nullptr, 10);
    // A 0 at this point comes from text such as "abc" and means no placement. "12" gives 12 if
    // max_placement allows it. A number too large for long comes back as the limit of long, and so
    // falls outside the range as well.
    return value < -1 || value == 0 || value > max_placement ? -1
                                                             : static_cast<std::int32_t>(value);
}
