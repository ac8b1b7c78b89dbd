#pragma once

#include "model/W_TList.h"
#include "simulation/witness/Witness_Lines.h"

#include <memory>
#include <string>
#include <string_view>

class Qx_Virtual_Property;
class Sim_Dedicated;
class Sim_Entity;
class Sim_Shared;
class Witness_Lookups;

// Value-added cost tracking of locations and the assignments of user-defined properties
// to part attributes.
class Witness_Cost : public Witness_Lines {
public:
    Witness_Cost(Witness_Context& context, Witness_Lookups& lookups)
        : Witness_Lines(context), lookups_(lookups) {}

    void write_cost_rate_start(const W_TList<Sim_Dedicated>& locations);
    void write_cost_accumulation(const Sim_Dedicated& location);
    // Non-owning; null when no resource is bound to the locations' process uses.
    std::unique_ptr<W_TList<Sim_Shared>>
    resources_of_locations(const W_TList<Sim_Dedicated>& locations) const;
    void write_cost_rate(std::string_view expression);
    // Non-owning: the use properties of the occurrences of the parts at the location's use;
    // null when no part is there.
    std::unique_ptr<W_TList<Qx_Virtual_Property>>
    properties_at_use(const Sim_Dedicated& location) const;
    void apply_attribute_name(Qx_Virtual_Property& property) const;
    void write_property_assignments(const W_TList<Qx_Virtual_Property>& properties);
    void write_property_value(const Qx_Virtual_Property& property, int indentation);

private:
    void add_resources_of_location(const Sim_Dedicated& location, W_TList<Sim_Shared>& list) const;
    void write_labour_cost_rate(const Sim_Dedicated& location,
                                const W_TList<Sim_Shared>& resources);

    Witness_Lookups& lookups_;
};
