#pragma once

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Linkable.h"
#include "idef3/Qx3_Note.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Component.h"
#include "model/Qx_Component_Visitor.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Hex_Record.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_Note.h"
#include "model/Qx_Pool.h"
#include "model/Qx_Pool_Item.h"
#include "model/Qx_Property.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"
#include "model/Qx_Source.h"
#include "model/Qx_Unknown.h"

#include <type_traits>

// The visitor every kind decision on components goes through. The visit of a class hands the
// component on to the visit of its base, so a visitor says only what it cares about: one that
// overrides visit(Qx3_Link&) sees process-flow links and transition arcs alike, and
// visit(Qx_Component&) sees whatever no other visit took.
//
//     class Link_Counter : public Qx3_Element_Visitor {
//     public:
//         using Qx3_Element_Visitor::visit;
//         void visit(Qx3_Link&) override { ++links; }
//         void visit(Qx3_Junction&) override { ++junctions; }
//         int links = 0, junctions = 0;
//     };
//     for (Qx_Component* element : diagram->elements()) element->accept(counter);
class Qx3_Element_Visitor : public Qx_Component_Visitor {
public:
    using Qx_Component_Visitor::visit;

// The kind lists name classes, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KX_VISIT_BASE(Kind, Base)                                                                  \
    void visit(Kind& component) override {                                                         \
        Base& as_base = component;                                                                 \
        visit(as_base);                                                                            \
    }
    KX_COMPONENT_KINDS(KX_VISIT_BASE)
#undef KX_VISIT_BASE
};

// Answers whether a component is a T (its own class or one derived from it) and hands it over
// as one. T is a component class or a mixin a component class carries.
template <class T> class Qx3_Kind_Probe final : public Qx_Component_Visitor {
public:
    T* found() const { return found_; }

    void visit(Qx_Component& component) override { take(component); }
#define KX_PROBE_KIND(Kind, Base)                                                                  \
    void visit(Kind& component) override {                                                         \
        take(component);                                                                           \
    }
    KX_COMPONENT_KINDS(KX_PROBE_KIND)
#undef KX_PROBE_KIND
    // NOLINTEND(bugprone-macro-parentheses)

private:
    template <class Kind> void take(Kind& component) {
        if constexpr (std::is_base_of_v<T, Kind>) {
            found_ = &component;
        }
    }

    T* found_ = nullptr;
};

// The component as a T, or null when it is none (or is null).
template <class T> T* element_as(Qx_Component* component) {
    if (component == nullptr) {
        return nullptr;
    }
    Qx3_Kind_Probe<T> probe;
    component->accept(probe);
    return probe.found();
}

template <class T> const T* element_as(const Qx_Component* component) {
    // accept changes nothing; the probe only takes the component's address.
    return element_as<T>(const_cast<Qx_Component*>(component));
}

template <class T> bool is_element(const Qx_Component* component) {
    return element_as<T>(component) != nullptr;
}

// The reference of from as a T when the component is one; else it is released and the
// answer is empty.
template <class T, class U> [[nodiscard]] Qx_Ref<T> ref_cast_if(Qx_Ref<U>&& from) {
    if (T* component = element_as<T>(from.get())) {
        (void)from.take(); // the reference goes over to the typed handle
        return Qx_Ref<T>::adopt(component);
    }
    return {};
}
