// The element visitor and element_as answer what the language's own run-time type check
// answers, for one component of every class.
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_State_Use.h"
#include "tests/idef3/Idef3_Fixture.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

// One component of every class, held until destroyed; `all` lists them with the pools.
struct Made {
    // Built before the constructor body runs, which draws on its elements.
    Fan_Flow flow;
    // These references keep the raw pointers in all valid. The pools are listed in all without a
    // reference, since they are reached through the project, so a Made must not be used after its
    // project is gone.
    std::vector<Qx_Ref<Qx_Component>> held;
    std::vector<Qx_Component*> all;

    explicit Made(Qx3_Project& project) : flow(project) {
        keep(flow.flow);
        keep(flow.uob);
        keep(flow.uses[0]);
        keep(flow.fan_out);
        keep(flow.links[0]);
        keep(project.create_referent(*flow.flow, flow.uob.get(), 1));
        Qx_Ref<Qx3_OSTN> ostn = project.create_ostn("States");
        Qx_Ref<Qx3_State> state = project.create_state("Open");
        Qx_Ref<Qx3_State_Use> first = project.create_state_use(*state, *ostn, false);
        Qx_Ref<Qx3_State_Use> second = project.create_state_use(*state, *ostn, false);
        keep(project.create_transition_arc(*ostn, *first, *second));
        keep(ostn);
        keep(state);
        keep(first);
        keep(second);
        Qx_Ref<Qx3_Object> object = project.create_object("Part");
        Qx_Ref<Qx3_Elab> elab = project.create_elab(*flow.uses[0]);
        keep(project.create_object_use(*object, *elab));
        keep(object);
        keep(elab);
        keep(project.create_fact("Facts hold"));
        keep(project.create_note("A note"));
        keep(project.create_property("Cost"));
        keep(project.create_constraint("Limit"));
        keep(project.create_source("Book"));
        keep(project.create_unknown("Other"));
        keep(project.create_property_use("Cost"));
        keep(project.create_glossary());
        for (Qx_Pool* pool : std::initializer_list<Qx_Pool*>{
                 &project.uob_pool(), &project.object_pool(), &project.state_pool(),
                 &project.fact_pool(), &project.property_pool(), &project.constraint_pool(),
                 &project.source_pool(), &project.note_pool(), &project.unknown_pool()}) {
            all.push_back(pool);
        }
    }

    // A failed ASSERT returns from the function it stands in, which must return void, so a
    // constructor cannot hold one. Here a null component is reported and left out of both lists,
    // and the constructor goes on with the next.
    template <class T> void keep(Qx_Ref<T> component) {
        ASSERT_TRUE(component) << "a component could not be made";
        // The pointer is read before the reference is moved from.
        all.push_back(component.get());
        held.emplace_back(std::move(component));
    }
};

// element_as must find the same object, at the same address, as dynamic_cast.
template <class T> void expect_probe_matches_cast(const std::vector<Qx_Component*>& all) {
    for (Qx_Component* component : all) {
        // This compares addresses, which matters for the mixins: a base that is not the first can
        // lie at an offset inside the object, and a probe that missed that adjustment would fail
        // here. Both sides are null when the component is not a T.
        EXPECT_EQ(element_as<T>(component), dynamic_cast<T*>(component))
            << component->class_name() << " as " << T::type_name;
    }
}

// Records the first visit each component reaches in a visitor that overrides only the wider
// classes: the visit of a class must hand the component on along its own base chain.
class Family_Visitor : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;
    // Without the using line above, these overrides would hide the other inherited visit
    // overloads. A junction, for example, has no override here, so its visit must pass it on to
    // the one for Qx3_Linkable.
    void visit(Qx_Component&) override { family = "component"; }
    void visit(Qx3_Link&) override { family = "link"; }
    void visit(Qx3_Linkable&) override { family = "linkable"; }
    void visit(Qx3_Diagram&) override { family = "diagram"; }
    void visit(Qx_Pool_Item&) override { family = "pool item"; }
    void visit(Qx_Pool&) override { family = "pool"; }
    std::string family;
};

// The expected answer for Family_Visitor, found with dynamic_cast alone. The words must match
// those its overrides set, and a component of none of the five families falls through to the last
// return.
std::string family_by_cast(Qx_Component* component) {
    if (dynamic_cast<Qx3_Link*>(component) != nullptr) {
        return "link";
    }
    if (dynamic_cast<Qx3_Linkable*>(component) != nullptr) {
        return "linkable";
    }
    if (dynamic_cast<Qx3_Diagram*>(component) != nullptr) {
        return "diagram";
    }
    if (dynamic_cast<Qx_Pool_Item*>(component) != nullptr) {
        return "pool item";
    }
    if (dynamic_cast<Qx_Pool*>(component) != nullptr) {
        return "pool";
    }
    return "component";
}

TEST(Element_Visitor, EveryClassReachesItsOwnVisitAndItsBasesInOrder) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    Made made(*project);

// KX_COMPONENT_KINDS applies this to each class in its list, so a class added there is probed
// without a change here. Base is not used.
#define KX_EXPECT_KIND(Kind, Base) expect_probe_matches_cast<Kind>(made.all);
    KX_COMPONENT_KINDS(KX_EXPECT_KIND)
#undef KX_EXPECT_KIND
    expect_probe_matches_cast<Qx3_Comp_Mixin>(made.all);
    expect_probe_matches_cast<Qx_Property_Mixin>(made.all);
    expect_probe_matches_cast<Qx3_Refed_By_Mixin>(made.all);
    expect_probe_matches_cast<Qx_Constraint_Mixin>(made.all);

    for (Qx_Component* component : made.all) {
        // A new visitor for each component, so a visit that does not happen leaves family empty
        // instead of repeating the last answer.
        Family_Visitor visitor;
        component->accept(visitor);
        EXPECT_EQ(visitor.family, family_by_cast(component)) << component->class_name();
    }
}

TEST(Element_Visitor, ProbeOfNothingIsNothing) {
    // The cast gives the null a component type. A null component is of no class, so the probe
    // answers null and is_element answers false.
    EXPECT_EQ(element_as<Qx3_Link>(static_cast<Qx_Component*>(nullptr)), nullptr);
    EXPECT_FALSE(is_element<Qx3_Link>(nullptr));
}

} // namespace
