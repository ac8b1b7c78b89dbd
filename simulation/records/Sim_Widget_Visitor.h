#pragma once

// Every class of simulation record, each with the class it derives from. Adding one: list it
// here after its base and give it an accept that calls visitor.visit(*this).
// The kind lists name classes, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KX_SIM_WIDGET_KINDS(X)                                                                     \
    X(Sim_Variable, Sim_Widget)                                                                    \
    X(Sim_Simple_Var, Sim_Variable)                                                                \
    X(Sim_Attribute, Sim_Simple_Var)                                                               \
    X(Sim_Array, Sim_Variable)                                                                     \
    X(Sim_Function, Sim_Variable)                                                                  \
    X(Sim_Model, Sim_Widget)                                                                       \
    X(Sim_Machine, Sim_Widget)                                                                     \
    X(Sim_Single_Mach, Sim_Machine)                                                                \
    X(Sim_Dummy_Mach, Sim_Single_Mach)                                                             \
    X(Sim_Default_Mach, Sim_Single_Mach)                                                           \
    X(Sim_Production_Mach, Sim_Machine)                                                            \
    X(Sim_Assembly_Mach, Sim_Machine)                                                              \
    X(Sim_Object, Sim_Widget)                                                                      \
    X(Sim_Entity, Sim_Object)                                                                      \
    X(Sim_Dedicated, Sim_Object)                                                                   \
    X(Sim_Shared, Sim_Object)                                                                      \
    X(Sim_Queue, Sim_Object)                                                                       \
    X(Sim_Transport, Sim_Object)                                                                   \
    X(Sim_Logical, Sim_Object)

class Sim_Widget;
#define KX_DECLARE_SIM_KIND(Kind, Base) class Kind;
KX_SIM_WIDGET_KINDS(KX_DECLARE_SIM_KIND)
#undef KX_DECLARE_SIM_KIND

// One visit per class of simulation record; Sim_Widget::accept calls the one of the record's
// own class. Every visit here does nothing; Sim_Kind_Visitor (Sim_Widget_Kind.h) hands each
// on to its base's visit.
class Sim_Widget_Visitor {
public:
    virtual ~Sim_Widget_Visitor() = default;

    virtual void visit(Sim_Widget&) {}
#define KX_DECLARE_SIM_VISIT(Kind, Base)                                                           \
    virtual void visit(Kind&) {}
    KX_SIM_WIDGET_KINDS(KX_DECLARE_SIM_VISIT)
#undef KX_DECLARE_SIM_VISIT
    // NOLINTEND(bugprone-macro-parentheses)
};
