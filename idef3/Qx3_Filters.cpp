/*
 * Answers questions about diagram elements for lists and commands: which ones pass a filter, which
 * referents hang on an element, and which glossary describes it. The filters share one signature,
 * a component and an untyped argument, and decide by kind through element_as. The other queries
 * send a visitor through accept, and an element whose kind the visitor doesn't handle leaves the
 * result at its empty starting value.
 */
#include "idef3/Qx3_Filters.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

namespace {

constexpr std::int32_t informational = 0;

// Hands the elements referents attach to (links, process uses, junctions) to act.
template <class Act> class Attach_Point final : public Qx3_Element_Visitor {
public:
    explicit Attach_Point(Act& act) : act_(act) {}

    using Qx3_Element_Visitor::visit;

    // Visits of derived link classes are handed on to this one, so every kind of link counts as an
    // attach point.
    void visit(Qx3_Link& link) override { act_(link); }
    void visit(Qx3_Uob_Use& use) override { act_(use); }
    void visit(Qx3_Junction& junction) override { act_(junction); }

private:
    Act& act_;
};

template <class Act> void visit_attach_point(const Qx_Component& element, Act act) {
    Attach_Point<Act> point(act);
    // accept changes nothing; act only reads the element.
    const_cast<Qx_Component&>(element).accept(point);
}

// A use's pool item's description, a process-flow link's glossary, else the element's own
// description.
class Describing_Glossary final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;

    void visit(Qx3_Uob_Use& use) override {
        const Qx_Ref<Qx3_UOB> uob = use.uob();
        found = uob ? uob->description() : nullptr;
    }
    void visit(Qx3_State_Use& use) override {
        const Qx_Ref<Qx3_State> state = use.state();
        found = state ? state->description() : nullptr;
    }
    // Reached by elements that no more specific visit here takes.
    void visit(Qx_Info_Component& element) override { found = element.description(); }
    // May create the glossary, so asking for a link's description can change the link.
    void visit(Qx3_PF_Link& link) override { found = link.get_or_create_glossary(); }

    Qx_Ref<Qx_Glossary> found;
};

} // namespace

// Anything but a referent passes, null included. A referent of type 1 attached to nothing passes;
// with attached element id 12, or with type 0, it doesn't.
bool is_link_end_candidate(const Qx_Component* component, const void* /*argument*/) {
    const auto* referent = element_as<Qx3_Referent>(component);
    if (referent == nullptr) {
        return true;
    }
    return referent->referent_type() != informational && referent->attached_element_id() == 0;
}

bool is_top_level_diagram(const Qx_Component* component, const void* /*argument*/) {
    const auto* diagram = element_as<Qx3_Diagram>(component);
    return diagram == nullptr || diagram->parent_use_id() == 0;
}

bool is_placed_in_listed_diagram(const Qx_Component* component, const void* argument) {
    const auto* diagrams = static_cast<const Qx_List*>(argument);
    // A null component fails the kind tests too, so use is only looked up for a UOB or state use.
    if (diagrams == nullptr ||
        !(is_element<Qx3_Uob_Use>(component) || is_element<Qx3_State_Use>(component))) {
        return false;
    }
    const auto* use = element_as<Qx3_Linkable>(component);
    for (int i = 0; i < diagrams->count(); ++i) {
        const Qx_Ref<Qx3_Diagram> diagram = use->diagram();
        // Diagrams are matched by id, not by address.
        if (diagram && diagram->id() == diagrams->item_at(i)->id()) {
            return true;
        }
    }
    return false;
}

// Null, not an empty list, when the element is no attach point, so callers must test the pointer.
std::unique_ptr<Qx_TList<Qx3_Referent>> attached_referents_of(const Qx_Component& element) {
    std::unique_ptr<Qx_TList<Qx3_Referent>> found;
    visit_attach_point(element,
                       [&found](const auto& point) { found = point.attached_referents(true); });
    return found;
}

// Counts the stored ids without loading a referent; 0 for an element that takes none.
int attached_referent_count(const Qx_Component& element) {
    int count = 0;
    visit_attach_point(
        element, [&count](const auto& point) { count = point.attached_referent_ids().used(); });
    return count;
}

Qx_Ref<Qx_Glossary> describing_glossary(Qx_Component& element) {
    Describing_Glossary finder;
    element.accept(finder);
    // A member of a local isn't moved implicitly on return, so std::move hands the reference over.
    return std::move(finder.found);
}
