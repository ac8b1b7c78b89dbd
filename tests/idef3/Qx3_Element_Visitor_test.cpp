// The element visitor and element_as answer what the components' own class chains (is_a with
// the classes' names, written class by class) answer, for one component of every class.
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
    Fan_Flow flow;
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

    template <class T> void keep(Qx_Ref<T> component) {
        ASSERT_TRUE(component) << "a component could not be made";
        all.push_back(component.get());
        held.emplace_back(std::move(component));
    }
};

// The classes asked about: each class with a visit, and mixins components carry.
template <class T> void expect_probe_matches_is_a(const std::vector<Qx_Component*>& all) {
    for (const Qx_Component* component : all) {
        EXPECT_EQ(element_as<T>(component) != nullptr, component->is_a(T::type_name))
            << component->class_name() << " as " << T::type_name;
    }
}

// Records the first visit each component reaches in a visitor that overrides only the wider
// classes: the visit of a class must hand the component on along its own base chain.
class Family_Visitor : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;
    void visit(Qx_Component&) override { family = "component"; }
    void visit(Qx3_Link&) override { family = "link"; }
    void visit(Qx3_Linkable&) override { family = "linkable"; }
    void visit(Qx3_Diagram&) override { family = "diagram"; }
    void visit(Qx_Pool_Item&) override { family = "pool item"; }
    void visit(Qx_Pool&) override { family = "pool"; }
    std::string family;
};

std::string family_by_name(const Qx_Component& component) {
    if (component.is_a(Qx3_Link::type_name)) {
        return "link";
    }
    if (component.is_a(Qx3_Linkable::type_name)) {
        return "linkable";
    }
    if (component.is_a(Qx3_Diagram::type_name)) {
        return "diagram";
    }
    if (component.is_a(Qx_Pool_Item::type_name)) {
        return "pool item";
    }
    if (component.is_a(Qx_Pool::type_name)) {
        return "pool";
    }
    return "component";
}

TEST(Element_Visitor, EveryClassReachesItsOwnVisitAndItsBasesInOrder) {
    Memory_Store* store = nullptr;
    auto project = make_idef3_memory_project(store);
    ASSERT_TRUE(project);
    Made made(*project);

    expect_probe_matches_is_a<Qx3_Uob_Use>(made.all);
    expect_probe_matches_is_a<Qx3_Junction>(made.all);
    expect_probe_matches_is_a<Qx3_Referent>(made.all);
    expect_probe_matches_is_a<Qx3_State_Use>(made.all);
    expect_probe_matches_is_a<Qx3_Linkable>(made.all);
    expect_probe_matches_is_a<Qx3_PF_Link>(made.all);
    expect_probe_matches_is_a<Qx3_Transition_Arc>(made.all);
    expect_probe_matches_is_a<Qx3_Link>(made.all);
    expect_probe_matches_is_a<Qx3_Object_Use>(made.all);
    expect_probe_matches_is_a<Qx3_Property_Comp>(made.all);
    expect_probe_matches_is_a<Qx3_Process_Flow>(made.all);
    expect_probe_matches_is_a<Qx3_OSTN>(made.all);
    expect_probe_matches_is_a<Qx3_Diagram>(made.all);
    expect_probe_matches_is_a<Qx3_UOB>(made.all);
    expect_probe_matches_is_a<Qx3_Object>(made.all);
    expect_probe_matches_is_a<Qx3_State>(made.all);
    expect_probe_matches_is_a<Qx3_Pool_Item>(made.all);
    expect_probe_matches_is_a<Qx3_Fact>(made.all);
    expect_probe_matches_is_a<Qx3_Note>(made.all);
    expect_probe_matches_is_a<Qx3_Elab>(made.all);
    expect_probe_matches_is_a<Qx_Note>(made.all);
    expect_probe_matches_is_a<Qx_Property>(made.all);
    expect_probe_matches_is_a<Qx_Constraint>(made.all);
    expect_probe_matches_is_a<Qx_Source>(made.all);
    expect_probe_matches_is_a<Qx_Unknown>(made.all);
    expect_probe_matches_is_a<Qx_Simple_Pool_Item>(made.all);
    expect_probe_matches_is_a<Qx_Pool_Item>(made.all);
    expect_probe_matches_is_a<Qx_Named_Component>(made.all);
    expect_probe_matches_is_a<Qx_Info_Component>(made.all);
    expect_probe_matches_is_a<Qx_Property_Use>(made.all);
    expect_probe_matches_is_a<Qx_Glossary>(made.all);
    expect_probe_matches_is_a<Qx_Pool>(made.all);
    expect_probe_matches_is_a<Qx3_Pool>(made.all);
    expect_probe_matches_is_a<Qx3_UOB_Pool>(made.all);
    expect_probe_matches_is_a<Qx_Property_Pool>(made.all);
    expect_probe_matches_is_a<Qx3_Comp_Mixin>(made.all);
    expect_probe_matches_is_a<Qx_Property_Mixin>(made.all);
    expect_probe_matches_is_a<Qx3_Refed_By_Mixin>(made.all);

    for (Qx_Component* component : made.all) {
        Family_Visitor visitor;
        component->accept(visitor);
        EXPECT_EQ(visitor.family, family_by_name(*component)) << component->class_name();
    }
}

TEST(Element_Visitor, ProbeOfNothingIsNothing) {
    EXPECT_EQ(element_as<Qx3_Link>(static_cast<Qx_Component*>(nullptr)), nullptr);
    EXPECT_FALSE(is_element<Qx3_Link>(nullptr));
}

} // namespace
