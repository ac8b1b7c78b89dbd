#pragma once

#include "model/W_TList.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <string_view>

class Qx_Component;

// Name of the hidden property holding a component's simulation goals.
inline constexpr std::string_view sim_goal_property = "@Simulation Goal Info";

// One simulation goal or question of a component; selected when chosen for the component.
// Text: a first line "@Simulation Goal Info", one line per goal ('+' selected or '-', then the
// text), the end line.
struct Sim_Goal_Struct {
    std::int32_t selected = 0;
    std::string text;
};

// The component's goals, a new owning list; empty when it has none (nothing is made).
std::unique_ptr<W_TList<Sim_Goal_Struct>> read_component_goals(Qx_Component& component);
// Stores the list as the component's goal text, making the property when missing.
void write_component_goals(const W_TList<Sim_Goal_Struct>& goals, Qx_Component& component);
std::string goal_text(const W_TList<Sim_Goal_Struct>& goals);
// Appends the goals of a text; lines that are no goal are skipped.
void parse_goal_text(W_TList<Sim_Goal_Struct>& goals, std::istream& in);
