#pragma once

#include "model/Qx_Id_Map.h"
#include "model/W_TList.h"
#include "neutral_text/Qx3_Text_Section.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class Qx_Text_Source;
class Qx3_Import_Context;
class Qx3_Junction;
class Qx3_Object;
class Qx3_Object_Use;
struct Hex_Pair;

// The component numbers inside simulation information: the owners met during the read, the
// "Hex To Refnum Mapping" section, the simulation defaults the text brings in its project
// properties, and after the last section the remapping of every such number to the id the
// read gave its component. Also copies the IDEF0 references of old texts to the uses.
class Qx3_Text_Sim_Reader {
public:
    explicit Qx3_Text_Sim_Reader(const Qx3_Text_Section& section)
        : text_(section.text), cx_(section.cx), version_(section.version) {}

    // Remembers id, once, among the components whose simulation information is remapped.
    void add_simulation_owner(std::uint32_t id);
    // Components whose simulation records name other components and are not remapped yet, in
    // the order first met.
    const std::vector<std::uint32_t>& simulation_owners() const { return simulation_owners_; }
    void read_hex_mapping();
    // "Project Properties", noting whether the text brought simulation defaults.
    void read_project_properties_section();
    // At the end of a diagram of a model built in memory: remaps the junctions met since the
    // last call whose machines name only components read by now, and gives those without a
    // machine their default one, while they are still in memory; leaves the other owners to
    // remap_simulation_references. A text that names
    // components through the mapping section, which comes after its diagrams, leaves them all.
    void remap_settled_owners();
    void remap_simulation_references();
    void copy_idef0_refs_to_uses();
    void remap_simulation_defaults();
    // The id here of a component number inside simulation information; 0 when unresolved.
    std::uint32_t remap_sim_id(std::uint32_t old_id) const;

private:
    // always: numbers that name nothing become 0; resolved: an owner with such a number is
    // left as it is.
    enum class Remap_When { always, resolved };

    // Whether the owner of id is remapped (or has nothing to remap).
    bool remap_owner(std::uint32_t id, Remap_When when);
    bool names_through_mapping() const;
    // remap_sim_id, counting in unresolved_ the numbers that name nothing.
    std::uint32_t settle_id(std::uint32_t old_id);
    void remap_id_pairs(W_TList<Hex_Pair>& pairs);
    void remap_entity_info(Qx3_Object& object);
    void remap_dedicated_info(Qx3_Object_Use& use);
    // Whether the junction's machine was remapped (or has nothing to remap).
    bool remap_junction_info(Qx3_Junction& junction, Remap_When when);

    Qx_Text_Source& text_;
    Qx3_Import_Context& cx_;
    const Qx3_Text_Version& version_;
    // Old id to new id; the first mapping the text gives an old id holds.
    std::unordered_map<std::uint32_t, std::uint32_t> id_mapping_;
    std::vector<std::uint32_t> simulation_owners_;
    // Owners before it were tried by remap_settled_owners and wait for the end.
    std::size_t settled_from_ = 0;
    int unresolved_ = 0;
    // 1 for each id in simulation_owners_.
    Qx_Id_Map<std::uint8_t> simulation_owner_set_;
    // The simulation defaults the text brought, set aside until they are remapped; only these
    // are remapped through the text's numbers.
    std::string text_defaults_;
};
