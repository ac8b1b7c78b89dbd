#pragma once

#include "model/W_TList.h"
#include "simulation/records/Sim_Object.h"
#include "simulation/records/Sim_Variable.h"

#include <cstdint>
#include <string>

// A part that flows through the model. The object text holds the arrival, lot size, metrics,
// group and the attribute definitions; an occurrence's text holds the cycle time and labour
// rule at that process and the values Variable attributes are set to there.
class Sim_Entity : public Sim_Object {
public:
    static constexpr std::int32_t active = 0;
    static constexpr std::int32_t passive = 1;

    // The project only gives the default cycle time ("@Simulation Defaults"); null is allowed.
    explicit Sim_Entity(Qx_Project* project);
    // Copies every value, the attributes item by item.
    Sim_Entity(const Sim_Entity& other);
    Sim_Entity& operator=(const Sim_Entity&) = delete;

    const char* type_word() const override { return "Entity"; }
    std::string_view class_name() const override { return "Sim_Entity"; }
    std::unique_ptr<Sim_Object> copy_record() const override;
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Entity" || Sim_Object::is_a(name);
    }
    void read_text(std::istream& in) override;
    void write_object_part(std::ostream& out, Qx_Project* project) const override;
    void write_use_part(std::ostream& out) const override;

    // Empties list, then reads one attribute per block up to the end line of keyword.
    static void read_attribute_list(W_TList<Sim_Attribute>& list, std::istream& in,
                                    const char* keyword);
    // Sets the occurrence values of the attributes the blocks' "Index:" lines name (0-based in
    // the whole list); adds and removes nothing.
    static void read_attribute_use_list(W_TList<Sim_Attribute>& list, std::istream& in,
                                        const char* keyword);
    static void write_attribute_list(const W_TList<Sim_Attribute>& list, std::ostream& out);
    // One block per Variable attribute, numbered among those only: all attributes of an
    // entity share one type, so the number is also the position in the whole list.
    static void write_attribute_use_list(const W_TList<Sim_Attribute>& list, std::ostream& out);

    // The "Default Process Time" of a simulation-defaults text, "8.0" when missing or empty.
    static std::string default_cycle_time(const std::string& defaults_text);

    std::int32_t mode;
    std::uint32_t performance_metrics = 0xFFFF;
    std::uint32_t arrival_point_id = 0;
    std::string arrival_time;
    std::string cycle_time;
    std::string labor_rule = "None";
    std::string lot_size;
    W_TList<Sim_Attribute> attributes{true};
    std::int32_t group_number = 0;
};
