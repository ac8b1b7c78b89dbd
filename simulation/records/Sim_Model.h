#pragma once

#include "model/W_TArray.h"
#include "simulation/records/Sim_Widget.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <string>

// One of the three graphs a simulated process flow plots. mode indexes the graph types
// (string-table texts first_mode_text_id + mode): 0 none, 1 value-adding cost, 2 non
// value-adding cost, 3 entity output per unit time, 4 process time, 5 percent yield, 6 percent
// scrap, 7 location utilization, 8 percent idle, 9 percent setup, 10 percent breakdown. The
// destinations are entity object ids for modes 3 to 6, location object ids otherwise.
class Sim_Graph {
public:
    static constexpr int first_mode_text_id = 5501;
    static constexpr int mode_count = 11;

    Sim_Graph() = default;

    // Lines up to the end line of keyword (not trimmed); destinations are added to those held.
    void read_text(std::istream& in, const char* keyword);
    void write_text(std::ostream& out, const std::string& keyword) const;

    std::int32_t mode = 0;
    float min_value = 0.0f;
    float max_value = 100.0f;
    Id_Array destinations{10, 10, 0};
};

// Report settings and graphs of a process-flow diagram. Its text is its own block only: no kind
// word and no Sim_Widget block, so alias and icon are never stored.
class Sim_Model : public Sim_Widget {
public:
    static constexpr std::uint32_t utilization_report = 1;
    static constexpr std::uint32_t cost_report = 2;
    static constexpr std::uint32_t capacity_report = 4;

    explicit Sim_Model(std::uint32_t owner_id) : Sim_Widget(owner_id) {}

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;
    const char* type_word() const override { return nullptr; }
    std::string_view class_name() const override { return "Sim_Model"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Model" || Sim_Widget::is_a(name);
    }

    // Graph 2 or 3 by its number; any other number answers the first.
    Sim_Graph& graph_at(int number);
    const Sim_Graph& graph_at(int number) const;

    std::uint32_t report_flags = 0;
    std::int32_t add_notes = 0;
    std::string report_file_name;

private:
    std::array<Sim_Graph, 3> graphs_;
};
