#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>

// When a location is changed over between parts, how long it takes and which labour it needs.
// A plain member of the location record: written as a nested block of its object text (only
// when the location allows set-ups) and read back from there. Defaults come from the
// simulation options current at construction.
struct Sim_Setup_Struct {
    static constexpr std::int32_t part_change = 0;
    static constexpr std::int32_t value_change = 1;
    static constexpr std::int32_t by_operations = 2;

    Sim_Setup_Struct();

    // Reads the block's lines up to the end line of keyword (the word its opening line began
    // with: the class name, or "Setup" in older texts) or the end of the text.
    void read_text(std::istream& in, const char* keyword);
    // The whole block, opened by keyword and closed by its nested end line.
    void write_text(std::ostream& out, std::string_view keyword) const;
    static constexpr const char* class_name() { return "Sim_Setup_Struct"; }

    std::int32_t mode;
    std::int32_t operations_before;
    std::int32_t operations_between;
    std::string description;
    std::string labor_rule;
    std::string setup_time;
};

// How often a location breaks down, how long the repair takes and which labour repairs it.
struct Sim_Breakdown_Struct {
    static constexpr std::int32_t busy_time = 0;
    static constexpr std::int32_t available_time = 1;
    static constexpr std::int32_t by_operations = 2;

    Sim_Breakdown_Struct();

    void read_text(std::istream& in, const char* keyword);
    void write_text(std::ostream& out, std::string_view keyword) const;
    static constexpr const char* class_name() { return "Sim_Breakdown_Struct"; }

    std::int32_t mode;
    // 1: a set-up is due after the repair, with setup_pct_left of its life left.
    std::int32_t setup_after;
    std::int32_t operations_between;
    std::string setup_pct_left;
    std::string down_time;
    std::string repair_time;
    std::string labor_rule;
};
