#pragma once

#include "model/W_TList.h"
#include "simulation/records/Sim_Machine.h"
#include "simulation/records/Sim_Object.h"
#include "simulation/records/Sim_Setup_Struct.h"

#include <cstdint>
#include <string>
#include <string_view>

// A location: the machine place where a process is carried out. The object text holds the
// quantities, buffer, metrics and the set-up and breakdown rules; an occurrence's text holds
// the cost, the output destinations and the exit rule at that process.
class Sim_Dedicated : public Sim_Object {
public:
    static constexpr std::int32_t non_dedicated_buffer = 0;
    static constexpr std::int32_t dedicated_buffer = 1;
    static constexpr std::int32_t shared_buffer = 2;

    // The project names output entities when the record is written; null is allowed.
    explicit Sim_Dedicated(Qx_Project* project);
    // Copies every value, the output list item by item.
    Sim_Dedicated(const Sim_Dedicated& other);
    Sim_Dedicated& operator=(const Sim_Dedicated&) = delete;

    const char* type_word() const override { return "Location"; }
    std::string_view class_name() const override { return "Sim_Dedicated"; }
    std::unique_ptr<Sim_Object> copy_record() const override;
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Dedicated" || Sim_Object::is_a(name);
    }
    void read_text(std::istream& in) override;
    void write_object_part(std::ostream& out, Qx_Project* project) const override;
    void write_use_part(std::ostream& out) const override;

    // The "Output-List" block: the machines' destination lines (Sim_Machine).
    static void read_output_list(W_TList<Hex_Pair>& list, std::istream& in, const char* keyword);
    static void write_output_list(const W_TList<Hex_Pair>& list, std::ostream& out,
                                  Qx_Project* project);

    // The word the exports (the database tables, the XML document) write for a buffer kind; a
    // kind outside the three reads as non-dedicated.
    static std::string_view buffer_word(std::int32_t kind);

    // Set by the generator only (0 single, 1 multi-cycle, 2 batch); no part of the texts.
    std::int32_t machine_kind = 0;
    std::int32_t buffer_kind = non_dedicated_buffer;
    std::int32_t quantity;
    std::int32_t batch_size;
    std::int32_t capacity;
    std::int32_t allow_setup;
    std::int32_t allow_breakdown;
    std::int32_t detail_cost = 1;
    std::uint32_t performance_metrics = 0xFFFF;
    std::string cost;
    Sim_Setup_Struct setup;
    Sim_Breakdown_Struct breakdown;
    W_TList<Hex_Pair> output_list{true};
    Qx_Project* project;
    std::int32_t exit_rule = Sim_Machine::exit_ship;
};

// A resource: labour or equipment that processes share.
class Sim_Shared : public Sim_Object {
public:
    Sim_Shared();

    const char* type_word() const override { return "Resource"; }
    std::string_view class_name() const override { return "Sim_Shared"; }
    std::unique_ptr<Sim_Object> copy_record() const override;
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Shared" || Sim_Object::is_a(name);
    }
    void read_text(std::istream& in) override;
    void write_object_part(std::ostream& out, Qx_Project* project) const override;
    void write_use_part(std::ostream& out) const override;

    std::int32_t quantity;
    std::int32_t detail_cost = 1;
    std::string cost;
};

// A queue holding parts between processes. Its object text ends without an end line.
class Sim_Queue : public Sim_Object {
public:
    static constexpr std::int32_t front = 0;
    static constexpr std::int32_t rear = 1;
    static constexpr std::int32_t no_delay = 0;
    static constexpr std::int32_t min_delay = 1;
    static constexpr std::int32_t max_delay = 2;
    static constexpr std::int32_t both_delays = 3;

    Sim_Queue();

    const char* type_word() const override { return "Queue"; }
    std::string_view class_name() const override { return "Sim_Queue"; }
    std::unique_ptr<Sim_Object> copy_record() const override;
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Queue" || Sim_Object::is_a(name);
    }
    void read_text(std::istream& in) override;
    void write_object_part(std::ostream& out, Qx_Project* project) const override;
    void write_use_part(std::ostream& out) const override;

    std::int32_t input_order = rear;
    std::int32_t output_order = front;
    std::int32_t quantity;
    std::int32_t detail_cost = 1;
    std::int32_t capacity;
    std::string min_delay_time;
    std::string max_delay_time;
    std::string cost = "10";
    std::int32_t delay_mode;
};
