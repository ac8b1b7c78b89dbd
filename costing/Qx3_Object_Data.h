#pragma once

#include "costing/Qx3_ABC_Data.h"

#include <cstdint>
#include <iosfwd>
#include <memory>

// The cost record of an object: unit costs and value, entered and kept, not rolled up.
class Qx3_Object_Data : public Qx3_ABC_Data {
public:
    explicit Qx3_Object_Data(std::uint32_t owner_id) : Qx3_ABC_Data(owner_id) {}
    ~Qx3_Object_Data() override;

    void read_text(std::istream& in) override;
    void write_text(std::ostream& out) const override;

    double cost_per_unit_time = 1.0;
    double cost_per_unit_consumed = 1.0;
    double value_per_unit_produced = 1.0;
};

// The record of an object, read from its "@ABC Data" hidden property over the defaults (the
// property is made when missing). The caller saves it to store changes. Null only when memory
// runs out.
std::unique_ptr<Qx3_Object_Data> read_object_abc_data(Qx_Property_Mixin& component);
