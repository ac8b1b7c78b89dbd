#pragma once

#include "model/W_TList.h"
#include "simulation/records/Sim_Widget.h"

#include <cstdint>
#include <string>

// Typed values of the simulation model: entity attributes, and the variables, arrays and
// functions the generator defines for its own bookkeeping. Their text is the Sim_Widget block
// alone; attributes are stored inside their entity's texts, the others never.
class Sim_Variable : public Sim_Widget {
public:
    static constexpr std::int32_t integer_value = 0;
    static constexpr std::int32_t real_value = 1;
    static constexpr std::int32_t name_value = 2;
    static constexpr std::int32_t string_value = 3;

    Sim_Variable() : Sim_Widget(0) {}

    // The word written after "Value-Type:" and into the generated definitions; any value type
    // that is no other word gives "Real".
    const char* type_word() const override;
    std::string_view class_name() const override { return "Sim_Variable"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Variable" || Sim_Widget::is_a(name);
    }

    std::int32_t value_type = integer_value;
};

class Sim_Simple_Var : public Sim_Variable {
public:
    std::string_view class_name() const override { return "Sim_Simple_Var"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Simple_Var" || Sim_Variable::is_a(name);
    }

    std::string initial_value;
};

// An attribute an entity carries: its alias is the name; Variable attributes take set_value_to
// at the Beginning (0) or End (1) of a process.
class Sim_Attribute : public Sim_Simple_Var {
public:
    static constexpr std::int32_t fixed_attribute = 0;
    static constexpr std::int32_t variable_attribute = 1;
    static constexpr std::int32_t at_beginning = 0;
    static constexpr std::int32_t at_end = 1;

    std::string_view class_name() const override { return "Sim_Attribute"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Attribute" || Sim_Simple_Var::is_a(name);
    }

    std::string set_value_to;
    std::int32_t attribute_type = fixed_attribute;
    std::int32_t set_value_at = at_beginning;
};

class Sim_Array : public Sim_Variable {
public:
    std::string_view class_name() const override { return "Sim_Array"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Array" || Sim_Variable::is_a(name);
    }

    // Element texts, owned as character arrays.
    W_TList<char> elements{true, true};
    // Slots the generator declares for the array.
    std::int32_t size = 0;
};

class Sim_Function : public Sim_Variable {
public:
    std::string_view class_name() const override { return "Sim_Function"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Function" || Sim_Variable::is_a(name);
    }

    std::int32_t parameter_count = 0;
};

// Moves every item of source, from its head, to the end of target; source is left empty.
template <class T> void take_all(W_TList<T>& target, W_TList<T>& source) {
    while (source.count() > 0) {
        T* item = source.remove_at(0);
        const int before = target.count();
        target.append(item);
        if (target.count() == before) {
            source.insert_at(item, 0);
            return;
        }
    }
}
