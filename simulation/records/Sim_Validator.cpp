/*
 * Checks whether a process flow is fit for simulation and returns the problems as a list of
 * numbered messages, each tied to an element id or to 0 for the flow as a whole. run first reads
 * the simulation records of every process use into four lists that the validator owns, then calls
 * the checks the mask selects; these look records up in the lists, so collecting must come first.
 * The junction check also repairs stale routing data and writes it to the project, so a run can
 * change the model. Progress and the abort request pass through the optional job status.
 */
#include "simulation/records/Sim_Validator.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Job_Status.h"
#include "model/Qx_List.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Ref.h"
#include "platform/common/Ascii_Case.h"
#include "simulation/records/Sim_Info_Factories.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Widget_Kind.h"

#include <cctype>
#include <new>
#include <set>

namespace {

// Added to a code to get its text id: code 2 gives 28704 and code 23 gives 28725.
constexpr int first_message_text_id = 28702;
constexpr int last_code = 23;
constexpr std::size_t resource_name_limit = 26;

// These numbers are stored in the messages and select their texts, so renumbering one changes the
// text shown for it. A new code above 23 needs last_code raised, or its text id is 0.
constexpr int code_no_station = 2;
constexpr int code_many_stations = 3;
constexpr int code_no_entity_here = 4;
constexpr int code_no_entities = 5;
constexpr int code_no_active_entity = 6;
constexpr int code_active_not_leftmost = 7;
constexpr int code_passive_not_and = 8;
constexpr int code_alias_conflict = 9;
constexpr int code_queue_rightmost = 10;
constexpr int code_queue_before_and = 11;
constexpr int code_queue_next_queue = 12;
constexpr int code_rule_empty = 13;
constexpr int code_rule_no_resource = 14;
constexpr int code_rule_too_many = 15;
constexpr int code_rule_no_connector = 16;
constexpr int code_arrival_elsewhere = 17;
constexpr int code_referent_linked = 18;
constexpr int code_referent_to_queue = 19;
constexpr int code_referent_mid_cycle = 20;
constexpr int code_referent_fan_in = 21;
constexpr int code_junction_changed = 22;
constexpr int code_condition_unused = 23;

// Both timings of the AND count; callers that need a fan direction test it themselves.
bool is_and_type(Qx3_Junction_Type type) {
    return type == Qx3_Junction_Type::async_and || type == Qx3_Junction_Type::sync_and;
}

bool is_blank(char c) {
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold.
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Whether text at pos begins with word (any case) followed by a blank or the end.
bool word_at(const std::string& text, std::size_t pos, const char* word) {
    std::size_t i = 0;
    for (; word[i] != '\0'; ++i) {
        // Only the text is lowered, so word must be given in lower case. At the same position
        // "and" matches "AND Painter#1" but not "Android#1", where a letter follows.
        if (pos + i >= text.size() || ascii::lower(text[pos + i]) != word[i]) {
            return false;
        }
    }
    return pos + i == text.size() || is_blank(text[pos + i]);
}

// Folds ASCII letters only. Two empty aliases count as equal.
bool same_alias(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (ascii::lower(a[i]) != ascii::lower(b[i])) {
            return false;
        }
    }
    return true;
}

// Gives the first record held by the element, or null if it holds none of this kind.
template <class T> T* held_by(const W_TList<T>& list, std::uint32_t holder_id) {
    return list.find_first_if(
        [holder_id](const T* record) { return record->element_id == holder_id; });
}

std::uint32_t id_of(const Qx_Ref<Qx3_Linkable>& element) {
    return element ? element->id() : 0;
}

bool in_ids(const Qx_List& list, std::uint32_t id) {
    return list.index_of_id(id) >= 0;
}

// Files each record of a use by its kind into the validator's lists, which then own it; a
// record of any other kind stays with the caller.
class Station_Sorter final : public Sim_Kind_Visitor {
public:
    // Made afresh for each use, so the two counters are per use while the lists go on growing over
    // the whole flow.
    Station_Sorter(W_TList<Sim_Entity>& entities, W_TList<Sim_Shared>& resources,
                   W_TList<Sim_Dedicated>& locations, W_TList<Sim_Queue>& queues)
        : entities_(entities), resources_(resources), locations_(locations), queues_(queues) {}

    using Sim_Kind_Visitor::visit;
    void visit(Sim_Entity& record) override {
        // Inserting at the front puts the records in reverse order of reading, which is also the
        // order in which the later checks report them.
        entities_.insert_at(&record, 0);
        ++entity_count;
        taken = true;
    }
    void visit(Sim_Shared& record) override {
        resources_.insert_at(&record, 0);
        taken = true;
    }
    void visit(Sim_Dedicated& record) override {
        locations_.insert_at(&record, 0);
        // Locations and queues share one counter, because a use should hold exactly one of either.
        ++station_count;
        taken = true;
    }
    void visit(Sim_Queue& record) override {
        queues_.insert_at(&record, 0);
        ++station_count;
        taken = true;
    }

    int entity_count = 0;
    int station_count = 0;
    // Has to be reset before each record is visited; it tells the caller whether the record now
    // belongs to a list.
    bool taken = false;

private:
    W_TList<Sim_Entity>& entities_;
    W_TList<Sim_Shared>& resources_;
    W_TList<Sim_Dedicated>& locations_;
    W_TList<Sim_Queue>& queues_;
};

} // namespace

int validation_message_text_id(int code) {
    return code >= 1 && code <= last_code ? code + first_message_text_id : 0;
}

Sim_Validator::Sim_Validator(Qx3_Process_Flow& flow, Qx_Job_Status* job, std::uint32_t mask)
    : flow_(flow), project_(flow.project()), job_(job), mask_(mask) {}

// Polled between uses and between groups of checks, so a check that has started runs to its end.
bool Sim_Validator::aborted() const {
    return job_ != nullptr && job_->abort != 0;
}

void Sim_Validator::show(const char* operation) {
    if (job_ == nullptr) {
        return;
    }
    if (operation != nullptr) {
        job_->set_operation(operation);
    }
    // The counts are refreshed on every call; a null operation leaves the shown operation text as
    // it is.
    job_->set_counts(checks_, problems_);
}

// Needs messages_ to exist, which run makes sure of before any check. problems_ counts messages,
// so one finding that is reported on two elements adds 2.
void Sim_Validator::add_message(int code, std::uint32_t element_id) {
    auto message = std::make_unique<Qx_Message>();
    message->component_id = element_id;
    message->number = code;
    message->kind = 2;
    append_owned(*messages_, std::move(message));
    ++problems_;
}

std::unique_ptr<W_TList<Qx_Message>> Sim_Validator::run() {
    if (job_ != nullptr) {
        job_->set_counter_label("Checks Performed");
    }
    show("Building Object Lists");
    // Without memory for the list the result is null, which a caller must tell apart from an empty
    // list. A flow without a project gives an empty one.
    messages_.reset(new (std::nothrow) W_TList<Qx_Message>(true));
    entities_.clear();
    queues_.clear();
    locations_.clear();
    resources_.clear();
    if (!messages_ || project_ == nullptr) {
        return std::move(messages_);
    }
    collect_objects();
    show(nullptr);
    // The order here is the order of the messages. The station check has no entry, as
    // collect_objects does it use by use. The last entry answers to more than one bit: were
    // check_junctions 64, ~(64 - 1) would select bit 64 and every higher one.
    const struct {
        std::uint32_t bits;
        const char* operation;
        void (Sim_Validator::*check)();
    } groups[] = {
        {check_entities, nullptr, &Sim_Validator::check_entity_presence},
        {check_arrivals, "Performing Entity Arrival Checks", &Sim_Validator::check_arrival_points},
        {check_aliases, "Checking for Name Conflicts", &Sim_Validator::check_alias_conflicts},
        {check_labor_rules, "Checking Labor Rules", &Sim_Validator::check_resource_rules},
        {check_queues, "Checking Queue Location", &Sim_Validator::check_queue_positions},
        {check_referents, "Checking Referents", &Sim_Validator::check_referent_links},
        {~(check_junctions - 1), "Checking Junction Logic", &Sim_Validator::check_junction_logic},
    };
    for (const auto& group : groups) {
        // After an abort the remaining groups are skipped, and the messages found so far are still
        // returned.
        if ((mask_ & group.bits) == 0 || aborted()) {
            continue;
        }
        if (group.operation != nullptr) {
            show(group.operation);
        }
        (this->*group.check)();
        show(nullptr);
    }
    return std::move(messages_);
}

// The lists are filled whatever the mask says, since later checks rely on them; the mask governs
// just the two per-use tests below.
void Sim_Validator::collect_objects() {
    const auto uses = flow_.uob_uses();
    for (int i = 0; uses && i < uses->count() && !aborted(); ++i) {
        Qx3_Uob_Use& use = *uses->item_at(i);
        auto records = read_element_sim_objects(use);
        Station_Sorter sorter(entities_, resources_, locations_, queues_);
        while (records && records->count() > 0) {
            // Removing the record makes this loop responsible for it: either the sorter files it
            // in a list that owns it, or it is deleted here.
            Sim_Object* record = records->remove_at(0);
            sorter.taken = false;
            record->accept(sorter);
            if (!sorter.taken) {
                delete record;
            }
        }
        const int entity_count = sorter.entity_count;
        const int station_count = sorter.station_count;
        if ((mask_ & check_stations) != 0) {
            ++checks_;
            if (station_count == 0) {
                add_message(code_no_station, use.id());
            } else if (station_count > 1) {
                add_message(code_many_stations, use.id());
            }
        }
        if ((mask_ & check_entities) != 0) {
            ++checks_;
            if (entity_count == 0) {
                add_message(code_no_entity_here, use.id());
            }
        }
        show(nullptr);
    }
}

// At most one message results: either there is no entity at all, or none of them is active. The
// search stops at the first active one.
void Sim_Validator::check_entity_presence() {
    if (entities_.count() == 0) {
        add_message(code_no_entities, 0);
    } else {
        bool active = false;
        for (W_TNode<Sim_Entity>* node = entities_.head(); node != nullptr && !active;
             node = node->next) {
            ++checks_;
            active = node->item->mode == Sim_Entity::active;
        }
        if (!active) {
            add_message(code_no_active_entity, 0);
        }
    }
    ++checks_;
}

bool Sim_Validator::holds_copy_of(std::uint32_t source_id) const {
    // A copy made by process-flow duplication remembers its source in its work id (only while
    // the program runs). Referents never stand in for an arrival point.
    const auto is_copy = [source_id](const Qx3_Linkable& element) {
        // The copy must have no incoming links itself, as it has to serve as a starting point just
        // like its source.
        return element.work_id() == source_id && element.incoming_link_ids().used() == 0;
    };
    // An id of 0 names no element, and letting it through would match any element whose work id is
    // 0.
    if (source_id == 0) {
        return false;
    }
    const auto uses = flow_.uob_uses();
    for (int i = 0; i < uses->count(); ++i) {
        if (is_copy(*uses->item_at(i))) {
            return true;
        }
    }
    const auto junctions = flow_.junctions();
    for (int i = 0; i < junctions->count(); ++i) {
        if (is_copy(*junctions->item_at(i))) {
            return true;
        }
    }
    return false;
}

// An active entity must arrive at an element without incoming links that lies in this flow or has
// a copy here; any other entity must arrive at an AND junction. An arrival point that cannot be
// loaded is passed over.
void Sim_Validator::check_arrival_points() {
    std::set<std::uint32_t> checked;
    for (W_TNode<Sim_Entity>* node = entities_.head(); node != nullptr; node = node->next) {
        const Sim_Entity& entity = *node->item;
        ++checks_;
        // An entity object used in several places is judged once, by the first of its records that
        // has an arrival point.
        if (entity.arrival_point_id == 0 || checked.count(entity.object_id) != 0) {
            continue;
        }
        checked.insert(entity.object_id);
        const Qx_Ref<Qx_Component> element = project_->load_component(entity.arrival_point_id);
        if (!element) {
            continue;
        }
        if (entity.mode == Sim_Entity::active) {
            const auto* linkable = element_as<Qx3_Linkable>(element.get());
            if (linkable == nullptr) {
                continue;
            }
            // Having incoming links is tested first, so an element that fails both tests gets just
            // this message.
            if (linkable->incoming_link_ids().used() > 0) {
                add_message(code_active_not_leftmost, entity.object_use_id);
            } else if (linkable->diagram_id() != flow_.id() && !holds_copy_of(linkable->id())) {
                add_message(code_arrival_elsewhere, entity.object_use_id);
            }
        } else {
            const auto* junction = element_as<Qx3_Junction>(element.get());
            if (junction == nullptr || !is_and_type(junction->type())) {
                add_message(code_passive_not_and, entity.object_use_id);
            }
        }
    }
}

void Sim_Validator::check_alias_conflicts() {
    // Refers to records that the member lists own; it must not free them.
    W_TList<Sim_Object> distinct(false);
    std::set<std::uint32_t> seen;
    const auto gather = [&distinct, &seen](const auto& list) {
        for (auto* node = list.head(); node != nullptr; node = node->next) {
            // Several uses of one object share its id and its alias, so without this filter the
            // object would conflict with itself.
            if (seen.insert(node->item->object_id).second) {
                distinct.append(node->item);
            }
        }
    };
    gather(entities_);
    gather(locations_);
    gather(resources_);
    gather(queues_);
    sort_by_alias(distinct);
    // Comparing neighbours is enough only because the sort brings equal aliases together. Three
    // objects with one alias form two pairs and give four messages, the middle object being named
    // twice.
    for (W_TNode<Sim_Object>* node = distinct.head(); node != nullptr && node->next != nullptr;
         node = node->next) {
        ++checks_;
        if (same_alias(node->item->alias(), node->next->item->alias())) {
            add_message(code_alias_conflict, node->item->object_id);
            add_message(code_alias_conflict, node->next->item->object_id);
        }
    }
}

// Returns 0 for an acceptable rule, else the code of the first problem. With 3 of Welder and 1 of
// Painter, "Welder#2 and Painter#1" gives 0, "Welder#4" gives 15 and "Welder#2 Painter#1" gives
// 16. Each pass moves behind a '#' or to the end of the text, so the loop ends.
int Sim_Validator::parse_labor_rule(const std::string& rule, const W_TList<Sim_Shared>& resources) {
    std::size_t pos = 0;
    while (pos < rule.size() && is_blank(rule[pos])) {
        ++pos;
    }
    if (pos == rule.size()) {
        return code_rule_empty;
    }
    // Whatever follows the word none is not examined.
    if (word_at(rule, pos, "none")) {
        return 0;
    }
    int code = 0;
    while (pos < rule.size() && code == 0) {
        while (pos < rule.size() && is_blank(rule[pos])) {
            ++pos;
        }
        std::string name;
        // Collecting stops at 26 characters; the rest of a longer name is jumped over by the
        // search for '#', so only those 26 are compared with the aliases.
        while (pos < rule.size() && name.size() < resource_name_limit &&
               (std::isalnum(static_cast<unsigned char>(rule[pos])) != 0 || rule[pos] == '_')) {
            name += rule[pos++];
        }
        const std::size_t hash = rule.find('#', pos);
        std::int32_t quantity = 0;
        // A term without '#' keeps quantity 0: a known resource is then reported with code 15, an
        // unknown one with 14.
        if (hash == std::string::npos) {
            pos = rule.size();
        } else {
            quantity = Sim_Widget::number_value(rule.c_str() + hash + 1);
            pos = hash + 1;
            while (pos < rule.size() && is_blank(rule[pos])) {
                ++pos;
            }
            if (pos < rule.size() && (rule[pos] == '+' || rule[pos] == '-')) {
                ++pos;
            }
            // Steps over the quantity that number_value has read, and over blanks, so that pos
            // stands on the connector or the next name.
            while (pos < rule.size() && (std::isdigit(static_cast<unsigned char>(rule[pos])) != 0 ||
                                         is_blank(rule[pos]))) {
                ++pos;
            }
        }
        const Sim_Shared* resource = resources.find_first_if(
            [&name](const Sim_Shared* r) { return same_alias(r->alias(), name); });
        // The resource has to be found before its quantity can be compared, so an unknown name is
        // reported ahead of a wrong number.
        if (resource == nullptr) {
            code = code_rule_no_resource;
        } else if (quantity == 0 || quantity > resource->quantity) {
            code = code_rule_too_many;
        } else {
            while (pos < rule.size() && is_blank(rule[pos])) {
                ++pos;
            }
            if (word_at(rule, pos, "and") || word_at(rule, pos, "or")) {
                // Moves past the three letters of "and" or the two of "or".
                pos += word_at(rule, pos, "and") ? 3 : 2;
                while (pos < rule.size() && is_blank(rule[pos])) {
                    ++pos;
                }
            } else if (rule.find('#', pos) != std::string::npos) {
                code = code_rule_no_connector;
            }
        }
    }
    return code;
}

// A rule may name a resource held by any use of the flow, since resources_ covers all of them.
void Sim_Validator::check_resource_rules() {
    for (W_TNode<Sim_Entity>* node = entities_.head(); node != nullptr; node = node->next) {
        ++checks_;
        const int code = parse_labor_rule(node->item->labor_rule, resources_);
        if (code != 0) {
            add_message(code, node->item->element_id);
        }
    }
}

void Sim_Validator::check_queue_positions() {
    for (W_TNode<Sim_Queue>* node = queues_.head(); node != nullptr; node = node->next) {
        ++checks_;
        const Qx_Ref<Qx3_Linkable> holder = project_->load_linkable(node->item->element_id);
        if (!holder) {
            continue;
        }
        // Only the first successor is looked at; a queue needs one, as it has to hand its entities
        // on.
        const Qx_Ref<Qx3_Linkable> next = holder->first_successor();
        if (!next) {
            add_message(code_queue_rightmost, holder->id());
            continue;
        }
        const auto* junction = element_as<Qx3_Junction>(next.get());
        if (junction != nullptr && junction->fan() == Qx3_Junction::fan_in &&
            is_and_type(junction->type())) {
            add_message(code_queue_before_and, holder->id());
        } else if (held_by(queues_, next->id()) != nullptr) {
            // Both queues get the message, so the pair can be found from either side.
            add_message(code_queue_next_queue, holder->id());
            add_message(code_queue_next_queue, next->id());
        }
    }
}

// A referent that is not a goto may have no links. A goto is judged by its destination: a
// location, with what stands before it, or else a fan-in junction.
void Sim_Validator::check_referent_links() {
    const auto referents = flow_.referents();
    for (int i = 0; referents && i < referents->count(); ++i) {
        const Qx3_Referent& referent = *referents->item_at(i);
        ++checks_;
        if (referent.referent_type() != Qx3_Referent::goto_type) {
            if (referent.has_links()) {
                add_message(code_referent_linked, referent.id());
            }
            continue;
        }
        const Qx_Ref<Qx3_Linkable> destination =
            project_->load_linkable(referent.referenced_element_id());
        if (!destination) {
            continue;
        }
        const Sim_Dedicated* location = held_by(locations_, destination->id());
        // The destination holds no location, so the tests on predecessors and chains do not apply;
        // of these destinations only a fan-in junction is reported.
        if (location == nullptr) {
            const auto* junction = element_as<Qx3_Junction>(destination.get());
            if (junction != nullptr && junction->fan() == Qx3_Junction::fan_in) {
                add_message(code_referent_fan_in, referent.id());
            }
            continue;
        }
        const Qx_Ref<Qx3_Linkable> before = destination->first_predecessor();
        const std::uint32_t before_id = id_of(before);
        // Jumping to the location would bypass the queue in front of it. A predecessor that also
        // holds a location is not treated as such a queue.
        if (before_id != 0 && held_by(locations_, before_id) == nullptr &&
            held_by(queues_, before_id) != nullptr) {
            add_message(code_referent_to_queue, referent.id());
        }
        // The holders of the same location object form one chain: exactly one start and one end.
        Qx_List holders(true);
        for (W_TNode<Sim_Dedicated>* node = locations_.head(); node != nullptr; node = node->next) {
            if (node->item->object_id == location->object_id) {
                Qx_Ref<Qx3_Linkable> holder = project_->load_linkable(node->item->element_id);
                if (holder) {
                    holders.append(std::move(holder));
                }
            }
        }
        // A single holder has no middle to jump into.
        if (holders.count() < 2) {
            continue;
        }
        int ends = 0;
        for (int h = 0; h < holders.count(); ++h) {
            const auto* holder = element_as<Qx3_Linkable>(holders.item_at(h));
            const Qx_Ref<Qx3_Linkable> first_before = holder->first_predecessor();
            const Qx_Ref<Qx3_Linkable> first_after = holder->first_successor();
            // Counts the sides on which a holder's neighbour is outside the group. For a chain A,
            // B, C this gives 1 for A, 0 for B and 1 for C, so 2; two holders apart from each
            // other give 4.
            ends += in_ids(holders, id_of(first_before)) ? 0 : 1;
            ends += in_ids(holders, id_of(first_after)) ? 0 : 1;
        }
        // The destination's predecessor being in the group means the goto enters behind the start:
        // at B or C of that chain, but not at A.
        if (ends == 2 && in_ids(holders, before_id)) {
            add_message(code_referent_mid_cycle, referent.id());
        }
    }
}

// Compares each junction's stored routing with its present branches. Stale data is repaired in the
// record, written to the project and reported, with at most one message per junction.
void Sim_Validator::check_junction_logic() {
    const auto junctions = flow_.junctions();
    for (int i = 0; junctions && i < junctions->count(); ++i) {
        Qx3_Junction& junction = *junctions->item_at(i);
        ++checks_;
        const std::unique_ptr<Sim_Machine> machine = read_junction_sim_machine(junction);
        // Null when the junction's machine is of a kind without routing rules, such as the AND
        // machines.
        auto* single = widget_as<Sim_Single_Mach>(machine.get());
        // A junction that never had logic stored has nothing that could have gone stale.
        if (single == nullptr || single->glossary_id() == 0) {
            show(nullptr);
            continue;
        }
        const auto branches = junction.branch_elements();
        const int branch_count = branches ? branches->count() : 0;
        const auto is_branch = [&branches](std::uint32_t id) {
            return branches && branches->index_of_id(id) >= 0;
        };
        int result = 0;
        switch (single->routing_rule) {
        case Sim_Single_Mach::rule_probabilities: {
            // The list is current when it has as many pairs as there are branches and each pair
            // names a branch. Otherwise all shares are rebuilt, so shares set before are lost even
            // for branches that remain.
            bool current = single->probabilities.count() == branch_count;
            for (W_TNode<Probability_Pair>* node = single->probabilities.head();
                 node != nullptr && current; node = node->next) {
                current = is_branch(node->item->element_id);
            }
            if (!current) {
                single->set_equal_probabilities(junction);
                result = code_junction_changed;
            }
            break;
        }
        case Sim_Single_Mach::rule_entity_condition: {
            const std::uint32_t first = branch_count > 0 ? branches->item_at(0)->id() : 0;
            for (W_TNode<Hex_Pair>* node = single->entity_conditions.head(); node != nullptr;
                 node = node->next) {
                if (!is_branch(node->item->first_id)) {
                    // A condition whose branch is gone is kept and sent to the first branch, or to
                    // 0 when the junction has no branches.
                    node->item->first_id = first;
                    result = code_junction_changed;
                }
            }
            for (int b = 0; b < branch_count; ++b) {
                const std::uint32_t id = branches->item_at(b)->id();
                if (single->entity_conditions.find_first_if(
                        [id](const Hex_Pair* pair) { return pair->first_id == id; }) == nullptr) {
                    // Replaces code 22 if that was set above, so a junction with both findings is
                    // reported as having a branch without a condition. The redirected ids are
                    // written all the same.
                    result = code_condition_unused;
                }
            }
            break;
        }
        case Sim_Single_Mach::rule_sequence: {
            // Keeps the surviving steps in their order and appends new branches at the end: 5, 6,
            // 7 with branches 5, 7, 8 becomes 5, 7, 8.
            Id_Array kept{10, 10, 0};
            for (int s = 0; s < single->sequence.used(); ++s) {
                const std::uint32_t id = single->sequence.item_at(s);
                if (id != 0 && is_branch(id)) {
                    (void)kept.add(id);
                } else {
                    result = code_junction_changed;
                }
            }
            for (int b = 0; b < branch_count; ++b) {
                const std::uint32_t id = branches->item_at(b)->id();
                if (kept.index_of(id, true) < 0) {
                    (void)kept.add(id);
                    result = code_junction_changed;
                }
            }
            // An unchanged sequence is left alone; otherwise the record's array is refilled from
            // kept.
            if (result != 0) {
                single->sequence.clear();
                for (int s = 0; s < kept.used(); ++s) {
                    (void)single->sequence.add(kept.item_at(s));
                }
            }
            break;
        }
        default:
            break;
        }
        // The record is local to this pass, so the repair would be lost if it were not written to
        // the project here.
        if (result != 0) {
            single->write_to_project(*project_);
            add_message(result, junction.id());
        }
        show(nullptr);
    }
}
