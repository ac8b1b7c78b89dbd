#pragma once

// Every class of component the program makes, each with the class it derives from along the
// component line (mixins are not part of it). The model core names the process-model classes
// here only so that one virtual call on any component reaches the visit of its own class;
// nothing in the core depends on what they are.
//
// Adding a component class: list it here after its base, give it an accept that calls
// visitor.visit(*this), and the element visitor (idef3/Qx3_Element_Visitor.h) passes it to
// its base's visit until a visitor says otherwise.
// The kind lists name classes, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KX_COMPONENT_KINDS(X)                                                                      \
    X(Qx_Property_Use, Qx_Component)                                                               \
    X(Qx_Glossary, Qx_Component)                                                                   \
    X(Qx_Hex_Record, Qx_Component)                                                                 \
    X(Qx_Pool, Qx_Component)                                                                       \
    X(Qx_Property_Pool, Qx_Pool)                                                                   \
    X(Qx_Constraint_Pool, Qx_Pool)                                                                 \
    X(Qx_Source_Pool, Qx_Pool)                                                                     \
    X(Qx_Note_Pool, Qx_Pool)                                                                       \
    X(Qx_Unknown_Pool, Qx_Pool)                                                                    \
    X(Qx3_Pool, Qx_Pool)                                                                           \
    X(Qx3_UOB_Pool, Qx3_Pool)                                                                      \
    X(Qx3_Object_Pool, Qx3_Pool)                                                                   \
    X(Qx3_Obj_State_Pool, Qx3_Pool)                                                                \
    X(Qx3_Fact_Pool, Qx3_Pool)                                                                     \
    X(Qx_Info_Component, Qx_Component)                                                             \
    X(Qx_Named_Component, Qx_Info_Component)                                                       \
    X(Qx_Pool_Item, Qx_Named_Component)                                                            \
    X(Qx_Simple_Pool_Item, Qx_Pool_Item)                                                           \
    X(Qx_Property, Qx_Simple_Pool_Item)                                                            \
    X(Qx_Constraint, Qx_Simple_Pool_Item)                                                          \
    X(Qx_Source, Qx_Simple_Pool_Item)                                                              \
    X(Qx_Unknown, Qx_Simple_Pool_Item)                                                             \
    X(Qx_Note, Qx_Simple_Pool_Item)                                                                \
    X(Qx3_Note, Qx_Note)                                                                           \
    X(Qx3_Fact, Qx_Simple_Pool_Item)                                                               \
    X(Qx3_Pool_Item, Qx_Pool_Item)                                                                 \
    X(Qx3_UOB, Qx3_Pool_Item)                                                                      \
    X(Qx3_Object, Qx3_Pool_Item)                                                                   \
    X(Qx3_State, Qx3_Pool_Item)                                                                    \
    X(Qx3_Diagram, Qx_Named_Component)                                                             \
    X(Qx3_Process_Flow, Qx3_Diagram)                                                               \
    X(Qx3_OSTN, Qx3_Diagram)                                                                       \
    X(Qx3_Linkable, Qx_Info_Component)                                                             \
    X(Qx3_Uob_Use, Qx3_Linkable)                                                                   \
    X(Qx3_Junction, Qx3_Linkable)                                                                  \
    X(Qx3_Referent, Qx3_Linkable)                                                                  \
    X(Qx3_State_Use, Qx3_Linkable)                                                                 \
    X(Qx3_Property_Comp, Qx_Component)                                                             \
    X(Qx3_Object_Use, Qx3_Property_Comp)                                                           \
    X(Qx3_Link, Qx3_Property_Comp)                                                                 \
    X(Qx3_PF_Link, Qx3_Link)                                                                       \
    X(Qx3_Transition_Arc, Qx3_Link)                                                                \
    X(Qx3_Elab, Qx_Component)

class Qx_Component;
#define KX_DECLARE_KIND(Kind, Base) class Kind;
KX_COMPONENT_KINDS(KX_DECLARE_KIND)
#undef KX_DECLARE_KIND

// One visit per class of component; Qx_Component::accept calls the one of the component's own
// class. Here every visit does nothing: a visitor that wants a class's visit to fall back to
// its base's derives from Qx3_Element_Visitor instead, which is what code above the model
// core does.
class Qx_Component_Visitor {
public:
    virtual ~Qx_Component_Visitor() = default;

    virtual void visit(Qx_Component&) {}
#define KX_DECLARE_VISIT(Kind, Base)                                                               \
    virtual void visit(Kind&) {}
    KX_COMPONENT_KINDS(KX_DECLARE_VISIT)
#undef KX_DECLARE_VISIT
    // NOLINTEND(bugprone-macro-parentheses)
};
