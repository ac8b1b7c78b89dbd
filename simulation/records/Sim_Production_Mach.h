#pragma once

#include "model/W_TList.h"
#include "simulation/records/Sim_Machine.h"

#include <cstdint>
#include <iosfwd>

class Qx_Component;

// Icon numbers of the AND machines: with the IDEF3 symbols / without.
inline constexpr std::int32_t and_machine_icon_on = 26;
inline constexpr std::int32_t and_machine_icon_off = 13;

// The machine of a fan-out AND junction: one entity in, one out to every destination, each
// destination with its own output entity.
class Sim_Production_Mach : public Sim_Machine {
public:
    explicit Sim_Production_Mach(const Sim_Element_Facts& facts);
    explicit Sim_Production_Mach(Qx_Component& element);

    void write_text(std::ostream& out) const override;
    const char* type_word() const override { return "Production"; }
    std::string_view class_name() const override { return "Sim_Production_Mach"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Production_Mach" || Sim_Machine::is_a(name);
    }

    // {destination element, output entity (0: the default entity)}.
    W_TList<Hex_Pair> output_list{true, false};

protected:
    void read_lines(Sim_Text_Cursor& lines) override;

private:
    class Production_Level;
};

// The machine of a fan-in AND junction: the branches' entities joined into one, or, by machine
// type, a single machine that waits for its inputs (1) or passes the next one on (2).
class Sim_Assembly_Mach : public Sim_Machine {
public:
    static constexpr std::int32_t type_assembly = 0;
    static constexpr std::int32_t type_wait = 1;
    static constexpr std::int32_t type_next = 2;

    explicit Sim_Assembly_Mach(const Sim_Element_Facts& facts);
    explicit Sim_Assembly_Mach(Qx_Component& element);

    void write_text(std::ostream& out) const override;
    const char* type_word() const override {
        return machine_type == type_assembly ? "Assembly" : "Single";
    }
    std::string_view class_name() const override { return "Sim_Assembly_Mach"; }
    void accept(Sim_Widget_Visitor& visitor) override { visitor.visit(*this); }
    bool is_a(std::string_view name) const override {
        return name == "Sim_Assembly_Mach" || Sim_Machine::is_a(name);
    }

    std::int32_t machine_type = type_assembly;
    // Entity object put out; 0 is the default entity.
    std::uint32_t output_entity = 0;

protected:
    void read_lines(Sim_Text_Cursor& lines) override;

private:
    class Assembly_Level;
};
