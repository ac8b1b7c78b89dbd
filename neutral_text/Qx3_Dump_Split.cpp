/*
 * Writes the text of one chosen diagram, alone, with the diagrams below it or with its whole
 * hierarchy, and can cut the process, object and state pools down to what those diagrams use. The
 * constructor settles the diagram list once; the pool lists are gathered from it and the referent
 * filter tests against it. The model section works from the scope bits again instead of the list,
 * so a change to the scope rules has to be made in both places.
 */
#include "neutral_text/Qx3_Dump_Split.h"

#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Hierarchy.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "neutral_text/Qx3_Dump_Tree.h"
#include "neutral_text/Qx_Dump_Text_Ids.h"

#include <unordered_set>
#include <vector>

namespace {

// Ids in the order first met, each once.
struct Ids_Once {
    std::vector<std::uint32_t> ids;
    std::unordered_set<std::uint32_t> met;

    // The set answers whether an id is new and the vector keeps the order: adding 4, 9 and 4
    // leaves 4, 9.
    void add(std::uint32_t id) {
        if (met.insert(id).second) {
            ids.push_back(id);
        }
    }
};

// Puts the elaboration (held by the caller's reference, which it takes) at the front of list.
void push_front(Qx_TList<Qx3_Elab>& list, Qx_Ref<Qx3_Elab>&& elaboration) {
    list.insert_at(std::move(elaboration), 0);
}

} // namespace

// The hierarchy bit wins over the decomposition bit: the list then starts at the root diagram,
// otherwise at the chosen one. With neither bit set it holds the chosen diagram only.
Qx3_Dump_Split::Qx3_Dump_Split(Qx3_Project& project, std::ostream& out, Qx_Job_Status& status,
                               std::uint32_t scope, std::uint8_t filter, Qx3_Diagram& chosen)
    : Qx3_Dump_Qx3(project, out, status), chosen_(chosen), scope_(scope), filter_(filter),
      diagrams_(std::make_unique<Qx_TList<Qx3_Diagram>>(true)) {
    Qx_Ref<Qx3_Diagram> first;
    if ((scope_ & scope_hierarchy) != 0) {
        first = root_diagram(chosen_);
    } else {
        // The adopted reference is released later with the list, so one is added here first to
        // keep the count balanced.
        chosen_.add_reference();
        first = Qx_Ref<Qx3_Diagram>::adopt(&chosen_);
    }
    // Taken before the move empties the reference; the list then keeps the diagram alive for the
    // descent.
    Qx3_Diagram* top = first.get();
    diagrams_->append(std::move(first));
    if ((scope_ & (scope_hierarchy | scope_with_decomps)) != 0) {
        diagrams_->take_all(qx3_dump::diagrams_below(*top));
    }
}

Qx3_Dump_Split::~Qx3_Dump_Split() = default;

std::unique_ptr<Qx_List> Qx3_Dump_Split::used_processes() {
    Qx3_Project& owner = idef3_project();
    // Ids met through referents wait here until each diagram's own uses are in, so placed
    // processes come before those that are only referred to. If one diagram places 5 and refers to
    // 9, and the next places 7, the result is 5, 7, 9.
    std::vector<std::uint32_t> referred;
    Ids_Once placed;
    for (Qx3_Diagram* diagram_entry : list_entries(*diagrams_)) {
        Qx3_Diagram& diagram = *diagram_entry;
        auto referents = diagram.referents();
        for (const Qx3_Referent* referent : list_entries(*referents)) {
            const std::uint32_t id = referent->referenced_element_id();
            // The id alone does not tell the element's class, so the element is loaded to pick out
            // processes. Id 0 is not looked up.
            Qx_Ref<Qx_Component> element = id == 0 ? nullptr : owner.load_component(id);
            if (is_element<Qx3_UOB>(element.get())) {
                referred.push_back(id);
            }
        }
        if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
            auto uses = flow->uob_uses();
            for (const Qx3_Uob_Use* use : list_entries(*uses)) {
                placed.add(use->uob_id());
            }
        }
    }
    for (std::uint32_t id : referred) {
        placed.add(id);
    }
    auto processes = std::make_unique<Qx_TList<Qx3_UOB>>(true);
    for (std::uint32_t id : placed.ids) {
        // An id of 0 or one that loads nothing is left out of the pool.
        if (Qx_Ref<Qx3_UOB> process = id == 0 ? nullptr : owner.load_uob(id)) {
            processes->append(std::move(process));
        }
    }
    return processes;
}

std::unique_ptr<Qx_List> Qx3_Dump_Split::used_states() {
    // States come from OSTN diagrams only, in the order their uses are first met; other diagrams
    // in the list add nothing.
    Ids_Once ids;
    for (Qx3_Diagram* diagram : list_entries(*diagrams_)) {
        auto* ostn = element_as<Qx3_OSTN>(diagram);
        if (ostn == nullptr) {
            continue;
        }
        auto uses = ostn->state_uses();
        for (const Qx3_State_Use* use : list_entries(*uses)) {
            ids.add(use->state_id());
        }
    }
    auto states = std::make_unique<Qx_TList<Qx3_State>>(true);
    for (std::uint32_t id : ids.ids) {
        if (Qx_Ref<Qx3_State> state = id == 0 ? nullptr : idef3_project().load_state(id)) {
            states->append(std::move(state));
        }
    }
    return states;
}

std::unique_ptr<Qx_List> Qx3_Dump_Split::used_objects() {
    Qx3_Project& owner = idef3_project();
    auto objects = std::make_unique<Qx_TList<Qx3_Object>>(true);
    Qx_TList<Qx3_Elab> elaborations(true);
    // An object met through a referent is listed once, like one met through an elaboration.
    std::unordered_set<std::uint32_t> listed;
    // Returns true only the first time an object is met, which the walk below relies on to end.
    // The reference added here is the one the list holds. Insertion at the front reverses the
    // order: objects met as 3, 8, 5 are listed as 5, 8, 3.
    auto add_object = [&objects, &listed](Qx3_Object& object) {
        if (!listed.insert(object.id()).second) {
            return false;
        }
        object.add_reference();
        objects->insert_at(&object, 0);
        return true;
    };
    for (Qx3_Diagram* diagram_entry : list_entries(*diagrams_)) {
        Qx3_Diagram& diagram = *diagram_entry;
        Qx_TList<Qx3_Elab> met(true);
        push_front(met, diagram.elaboration());
        auto referents = diagram.referents();
        for (const Qx3_Referent* referent : list_entries(*referents)) {
            const std::uint32_t id = referent->referenced_element_id();
            Qx_Ref<Qx_Component> element = id == 0 ? nullptr : owner.load_component(id);
            if (auto* process = element_as<Qx3_UOB>(element.get())) {
                push_front(met, process->elaboration());
            } else if (auto* object = element_as<Qx3_Object>(element.get())) {
                // The elaboration has to join here, because the walk takes in only those of
                // objects it adds itself, and this object is already listed by then.
                push_front(met, object->elaboration());
                add_object(*object);
            } else if (auto* referred_diagram = element_as<Qx3_Diagram>(element.get())) {
                // A referred diagram gives only its own elaboration; its uses, junctions and links
                // count only if it is in the diagram list itself.
                push_front(met, referred_diagram->elaboration());
            }
        }
        if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
            auto uses = flow->uob_uses();
            for (Qx3_Uob_Use* use_entry : list_entries(*uses)) {
                Qx3_Uob_Use& use = *use_entry;
                push_front(met, use.elaboration());
                Qx_Ref<Qx3_UOB> process = use.uob();
                if (process) {
                    push_front(met, process->elaboration());
                }
            }
            auto junctions = flow->junctions();
            for (Qx3_Junction* junction : list_entries(*junctions)) {
                push_front(met, junction->elaboration());
            }
            auto links = flow->links();
            for (Qx3_Link* link : list_entries(*links)) {
                push_front(met, link->elaboration());
            }
        }
        elaborations.take_all(met);
    }
    // The walk takes in the elaborations of the objects it finds, so objects placed only in
    // another object's elaboration are reached too; each object's elaboration joins once.
    // The walk goes on over the nodes appended behind it.
    for (const W_TNode<Qx_Component>* node = elaborations.nodes().head(); node != nullptr;
         node = node->next) {
        // The next node is read after the body has run, so elaborations appended here are still
        // visited. Two objects placed in each other's elaborations do not loop: the second meeting
        // finds the id listed and appends nothing.
        auto uses = static_cast<const Qx3_Elab*>(node->item)->object_uses();
        for (const Qx3_Object_Use* use : list_entries(*uses)) {
            Qx_Ref<Qx3_Object> object = owner.load_object(use->object_id());
            if (object && add_object(*object)) {
                if (Qx_Ref<Qx3_Elab> own = object->elaboration()) {
                    elaborations.append(std::move(own));
                }
            }
        }
    }
    return objects;
}

void Qx3_Dump_Split::write_pools() {
    show_counts();
    // With a zero filter the base writes its pools whole, whatever the diagrams use.
    if (filter_ == 0) {
        Qx3_Dump_Qx3::write_pools();
        return;
    }
    if (!aborted()) {
        write_item_list(used_processes(), "Process Pool", "Process", dump_text_id::process_pool);
    }
    if (!aborted()) {
        write_item_list(used_objects(), "Object Pool", "Object", dump_text_id::object_pool);
    }
    if (is_element<Qx3_OSTN>(&chosen_) && !aborted()) {
        write_item_list(used_states(), "State Pool", "State", dump_text_id::state_pool);
    }
    if (!aborted()) {
        // Facts are not narrowed to the diagrams: the whole pool is written even with the filter
        // set.
        write_pool(idef3_project().fact_pool(), "Fact Pool", "Fact", dump_text_id::fact_pool);
    }
    if (!aborted()) {
        // Calls past the direct base on purpose: its version would write the process, object,
        // state and fact pools again before the generic ones.
        Qx_Dump_Text::write_pools();
    }
}

void Qx3_Dump_Split::write_models() {
    // The chosen diagram's class sets tag and word for the whole section, including any other
    // diagrams written with it.
    const bool ostn = is_element<Qx3_OSTN>(&chosen_);
    const std::string_view tag = ostn ? "OSTN List" : "Scenario List";
    const std::string_view word = ostn ? "OSTN" : "Scenario";
    open_model_list(tag, ostn ? dump_text_id::ostn_list : dump_text_id::scenario_list);
    // The bits are tested in the constructor's order, so the hierarchy bit again wins when both
    // are set.
    if ((scope_ & scope_hierarchy) != 0) {
        const Qx_Ref<Qx3_Diagram> root = root_diagram(chosen_);
        write_diagram_family(*root, word);
    } else if ((scope_ & scope_with_decomps) != 0) {
        write_diagram_family(chosen_, word);
    } else {
        write_diagram(chosen_, word);
    }
    close_model_list(tag);
}

void Qx3_Dump_Split::write_referent(Qx3_Referent& referent) {
    const std::uint32_t id = referent.referenced_element_id();
    Qx_Ref<Qx_Component> element = id == 0 ? nullptr : idef3_project().load_component(id);
    // A referent whose id is 0 or loads nothing is dropped from the text.
    if (!element) {
        return;
    }
    // A referent to a diagram outside the list is dropped too, so the text does not point to a
    // diagram it lacks. With diagram 12 written alone, a referent to diagram 30 is left out, while
    // one to 12 itself stays. Referents to other kinds of element pass with any scope.
    if (is_element<Qx3_Diagram>(element.get()) && diagrams_->find_by_id(id) == nullptr) {
        return;
    }
    element.reset();
    Qx3_Dump_Qx3::write_referent(referent);
}
