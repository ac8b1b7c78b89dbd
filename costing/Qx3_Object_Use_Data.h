#pragma once

#include "costing/Qx3_ABC_Data.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

// The cost record of an object use: the use's role and how many units each activation or
// unit of time produces or consumes.
//
// Text (the two inner lines without indent):
//   "  ABC Data" / "Type  <role>" / "ABC Data:  Time|Unit;  <count>" / "  End  ABC Data"
class Qx3_Object_Use_Data : public Qx3_ABC_Data {
public:
    static constexpr std::int32_t role_input = 0;
    static constexpr std::int32_t role_control = 1;
    static constexpr std::int32_t role_output = 2;
    static constexpr std::int32_t role_mechanism = 3;
    static constexpr std::uint8_t per_unit_time = 0;
    static constexpr std::uint8_t per_activation = 1;

    explicit Qx3_Object_Use_Data(std::uint32_t owner_id) : Qx3_ABC_Data(owner_id) {}
    ~Qx3_Object_Use_Data() override;

    // "Input", "Control", "Output"; "Mechanism" for any other code.
    static const char* role_name(std::int32_t code);

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    std::int32_t role = role_input;
    std::uint8_t rate_basis = per_unit_time;
    std::int32_t count = 1;
};

// The record of an object use, read from its "@ABC Data" hidden property over the defaults (the
// property is made when missing). The caller saves it to store changes. Null only when memory
// runs out.
std::unique_ptr<Qx3_Object_Use_Data> read_object_use_abc_data(Qx_Property_Mixin& component);
