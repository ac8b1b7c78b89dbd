/*
 * Supplies a fact's kind text and class test, and unties it from an elaboration that uses it.
 */
#include "idef3/Qx3_Fact.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "model/Qx_Resource_Text.h"

namespace {

constexpr unsigned fact_kind_text = 31055;

} // namespace

Qx3_Fact::~Qx3_Fact() = default;

std::string Qx3_Fact::kind_text() const {
    return res_std_string(fact_kind_text);
}

bool Qx3_Fact::is_a(std::string_view name) const {
    return name == type_name || Qx_Simple_Pool_Item::is_a(name);
}

void Qx3_Fact::detach_from_user(Qx_Component* user) {
    // Only the elaboration's id list changes here; the fact's own users are left as they are.
    if (auto* elaboration = element_as<Qx3_Elab>(user)) {
        elaboration->fact_ids().remove_value(id(), true);
    }
}
