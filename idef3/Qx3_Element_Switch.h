#pragma once

#include "idef3/Qx3_Element_Visitor.h"

#include <type_traits>

// Calls the one of the callables that takes the component's class best (the nearest base, as
// overload resolution picks it), so a chain of kind tests reads as one call:
//
//     on_element_kind(element, [](Qx3_Uob_Use& use) { ... }, [](Qx3_Link& link) { ... });
//
// A component no callable takes is left alone. Each callable takes one component class by
// reference.
template <class... Actions> class Qx3_Element_Switch final : public Qx3_Element_Visitor {
public:
    explicit Qx3_Element_Switch(Actions... actions) : actions_{actions...} {}

    using Qx3_Element_Visitor::visit;
    // Kind names a class and stands where a type must, so it cannot be parenthesised.
    // NOLINTBEGIN(bugprone-macro-parentheses)
#define KX_ELEMENT_SWITCH_KIND(Kind, Base)                                                         \
    void visit(Kind& component) override {                                                         \
        if constexpr (std::is_invocable_v<All&, Kind&>) {                                          \
            actions_(component);                                                                   \
        } else {                                                                                   \
            Qx3_Element_Visitor::visit(component);                                                 \
        }                                                                                          \
    }
    KX_COMPONENT_KINDS(KX_ELEMENT_SWITCH_KIND)
#undef KX_ELEMENT_SWITCH_KIND
    // NOLINTEND(bugprone-macro-parentheses)

private:
    struct All : Actions... {
        using Actions::operator()...;
    };
    All actions_;
};

template <class... Actions> void on_element_kind(Qx_Component& component, Actions... actions) {
    Qx3_Element_Switch<Actions...> dispatch(actions...);
    component.accept(dispatch);
}
