#include "neutral_text/Qx3_Import_Qx3.h"

#include "neutral_text/Qx3_Import_Info.h"

void Qx3_Import_Qx3::apply_description(Qx_Named_Component& /*component*/,
                                       const std::string& /*text*/) {}
Qx_Pool_Item* Qx3_Import_Qx3::find_or_make_pool_item(Qx_Pool& /*pool*/,
                                                     W_TList<Qx_Import_XRef>& /*pairs*/,
                                                     W_TList<Qx_Name_XRef>& /*names*/) {
    return nullptr;
}
Qx_Pool_Item* Qx3_Import_Qx3::find_or_make_listed_item(Qx_Pool& pool,
                                                       W_TList<Qx_Import_XRef>& pairs,
                                                       W_TList<Qx_Name_XRef>& names) {
    return match_listed_item(pool, pairs, names);
}
Qx_Pool_Item* Qx3_Import_Qx3::match_listed_item(Qx_Pool& /*pool*/,
                                                W_TList<Qx_Import_XRef>& /*pairs*/,
                                                W_TList<Qx_Name_XRef>& /*names*/) {
    return nullptr;
}
Qx3_Object* Qx3_Import_Qx3::match_listed_object(W_TList<Qx_Import_XRef>& /*pairs*/,
                                                W_TList<Qx_Name_XRef>& /*names*/) {
    return nullptr;
}
std::string Qx3_Import_Qx3::affixed_name(std::string_view name) const {
    return std::string(name);
}
bool Qx3_Import_Qx3::keeps_incoming_numbers() const {
    return false;
}
void Qx3_Import_Qx3::note_counter_was_zero(Counter_Kind /*kind*/) {}
void Qx3_Import_Qx3::adjust_number_counter(Counter_Kind /*kind*/, std::int32_t /*number*/) {}
Qx_Pool_Item* Qx3_Import_Qx3::find_cross_pool_conflict(Qx_Pool& /*pool*/,
                                                       std::string_view /*name*/) {
    return nullptr;
}
Qx_Pool_Item* Qx3_Import_Qx3::find_pool_item_by_name(Qx_Pool& /*pool*/, std::string_view /*name*/) {
    return nullptr;
}
Qx_Pool_Item* Qx3_Import_Qx3::make_item(Qx_Pool& /*pool*/, std::string_view /*name*/,
                                        bool /*listed*/) {
    return nullptr;
}
void Qx3_Import_Qx3::settle_conflict(Qx_Pool_Item* /*conflict*/, Qx_Pool_Item* /*item*/) {}
