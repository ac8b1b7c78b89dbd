#pragma once

#include "simulation/records/Sim_Dedicated.h"
#include "simulation/records/Sim_Entity.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Model.h"
#include "simulation/records/Sim_Object.h"
#include "simulation/records/Sim_Production_Mach.h"
#include "simulation/records/Sim_Single_Mach.h"
#include "simulation/records/Sim_Variable.h"
#include "simulation/records/Sim_Widget.h"
#include "simulation/records/Sim_Widget_Visitor.h"

#include <type_traits>

// The visitor kind decisions on simulation records go through: the visit of a class hands the
// record on to its base's visit, so overriding visit(Sim_Machine&) sees every machine and
// visit(Sim_Widget&) whatever no other visit took.
class Sim_Kind_Visitor : public Sim_Widget_Visitor {
public:
    using Sim_Widget_Visitor::visit;

// The kind lists name classes, which cannot stand in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define KX_SIM_VISIT_BASE(Kind, Base)                                                              \
    void visit(Kind& record) override {                                                            \
        Base& as_base = record;                                                                    \
        visit(as_base);                                                                            \
    }
    KX_SIM_WIDGET_KINDS(KX_SIM_VISIT_BASE)
#undef KX_SIM_VISIT_BASE
};

// Answers whether a record is a T (its own class or one derived from it) and hands it over.
template <class T> class Sim_Kind_Probe final : public Sim_Widget_Visitor {
public:
    T* found() const { return found_; }

    void visit(Sim_Widget& record) override { take(record); }
#define KX_SIM_PROBE_KIND(Kind, Base)                                                              \
    void visit(Kind& record) override {                                                            \
        take(record);                                                                              \
    }
    KX_SIM_WIDGET_KINDS(KX_SIM_PROBE_KIND)
#undef KX_SIM_PROBE_KIND
    // NOLINTEND(bugprone-macro-parentheses)

private:
    template <class Kind> void take(Kind& record) {
        if constexpr (std::is_base_of_v<T, Kind>) {
            found_ = &record;
        }
    }

    T* found_ = nullptr;
};

// The record as a T, or null when it is none (or is null).
template <class T> T* widget_as(Sim_Widget* record) {
    if (record == nullptr) {
        return nullptr;
    }
    Sim_Kind_Probe<T> probe;
    record->accept(probe);
    return probe.found();
}

template <class T> const T* widget_as(const Sim_Widget* record) {
    // accept changes nothing; the probe only takes the record's address.
    return widget_as<T>(const_cast<Sim_Widget*>(record));
}

template <class T> bool is_widget(const Sim_Widget* record) {
    return widget_as<T>(record) != nullptr;
}

// Calls the one of the callables that takes the record's class best (the nearest base, as
// overload resolution picks it), so a chain of kind tests reads as one call:
//
//     on_widget_kind(record, [](Sim_Entity& entity) { ... }, [](Sim_Machine& machine) { ... });
//
// A record no callable takes is left alone. Each callable takes one record class by reference.
template <class... Actions> class Sim_Kind_Switch final : public Sim_Kind_Visitor {
public:
    explicit Sim_Kind_Switch(Actions... actions) : actions_{actions...} {}

    using Sim_Kind_Visitor::visit;
    // Kind names a class and stands where a type must, so it cannot be parenthesised.
    // NOLINTBEGIN(bugprone-macro-parentheses)
#define KX_SIM_SWITCH_KIND(Kind, Base)                                                             \
    void visit(Kind& record) override {                                                            \
        if constexpr (std::is_invocable_v<All&, Kind&>) {                                          \
            actions_(record);                                                                      \
        } else {                                                                                   \
            Sim_Kind_Visitor::visit(record);                                                       \
        }                                                                                          \
    }
    KX_SIM_WIDGET_KINDS(KX_SIM_SWITCH_KIND)
#undef KX_SIM_SWITCH_KIND
    // NOLINTEND(bugprone-macro-parentheses)

private:
    struct All : Actions... {
        using Actions::operator()...;
    };
    All actions_;
};

template <class... Actions> void on_widget_kind(Sim_Widget& record, Actions... actions) {
    Sim_Kind_Switch<Actions...> dispatch(actions...);
    record.accept(dispatch);
}
