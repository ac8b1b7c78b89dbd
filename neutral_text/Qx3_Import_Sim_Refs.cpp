/*
 * Defines the simulation steps of Qx3_Import_Qx3 as functions without effect: the bodies are
 * empty, so arguments passed by reference stay as they were, and remap_sim_id answers 0 whatever
 * id it gets.
 */
#include "neutral_text/Qx3_Import_Qx3.h"

void Qx3_Import_Qx3::add_simulation_owner(std::uint32_t /*id*/) {}
void Qx3_Import_Qx3::remap_simulation_references() {}
void Qx3_Import_Qx3::copy_idef0_refs_to_uses() {}
void Qx3_Import_Qx3::remap_simulation_defaults() {}
void Qx3_Import_Qx3::read_hex_mapping() {}
std::uint32_t Qx3_Import_Qx3::remap_sim_id(std::uint32_t /*old_id*/) const {
    return 0;
}
void Qx3_Import_Qx3::remap_id_pairs(W_TList<Hex_Pair>& /*pairs*/) const {}
void Qx3_Import_Qx3::remap_entity_info(Qx3_Object& /*object*/) {}
void Qx3_Import_Qx3::remap_dedicated_info(Qx3_Object_Use& /*use*/) {}
void Qx3_Import_Qx3::remap_junction_info(Qx3_Junction& /*junction*/) {}
