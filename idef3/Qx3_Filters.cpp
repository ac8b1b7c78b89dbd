#include "idef3/Qx3_Filters.h"

#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Info_Component.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"

namespace {

constexpr std::int32_t informational = 0;

} // namespace

bool is_link_end_candidate(const Qx_Component* component, const void* /*argument*/) {
    if (component == nullptr || !component->is_a(Qx3_Referent::type_name)) {
        return true;
    }
    const auto* referent = static_cast<const Qx3_Referent*>(component);
    return referent->referent_type() != informational && referent->attached_element_id() == 0;
}

bool is_top_level_diagram(const Qx_Component* component, const void* /*argument*/) {
    if (component == nullptr || !component->is_a(Qx3_Diagram::type_name)) {
        return true;
    }
    return static_cast<const Qx3_Diagram*>(component)->parent_use_id() == 0;
}

bool is_placed_in_listed_diagram(const Qx_Component* component, const void* argument) {
    const auto* diagrams = static_cast<const Qx_List*>(argument);
    if (component == nullptr || diagrams == nullptr ||
        !(component->is_a(Qx3_Uob_Use::type_name) || component->is_a(Qx3_State_Use::type_name))) {
        return false;
    }
    const auto* use = static_cast<const Qx3_Linkable*>(component);
    for (int i = 0; i < diagrams->count(); ++i) {
        const Qx_Ref<Qx3_Diagram> diagram = use->diagram();
        if (diagram && diagram->id() == diagrams->item_at(i)->id()) {
            return true;
        }
    }
    return false;
}

std::unique_ptr<Qx_TList<Qx3_Referent>> attached_referents_of(const Qx_Component& element) {
    if (element.is_a(Qx3_Link::type_name)) {
        return static_cast<const Qx3_Link&>(element).attached_referents(true);
    }
    if (element.is_a(Qx3_Uob_Use::type_name)) {
        return static_cast<const Qx3_Uob_Use&>(element).attached_referents(true);
    }
    if (element.is_a(Qx3_Junction::type_name)) {
        return static_cast<const Qx3_Junction&>(element).attached_referents(true);
    }
    return nullptr;
}

int attached_referent_count(const Qx_Component& element) {
    if (element.is_a(Qx3_Link::type_name)) {
        return static_cast<const Qx3_Link&>(element).attached_referent_ids().used();
    }
    if (element.is_a(Qx3_Uob_Use::type_name)) {
        return static_cast<const Qx3_Uob_Use&>(element).attached_referent_ids().used();
    }
    if (element.is_a(Qx3_Junction::type_name)) {
        return static_cast<const Qx3_Junction&>(element).attached_referent_ids().used();
    }
    return 0;
}

Qx_Ref<Qx_Glossary> describing_glossary(Qx_Component& element) {
    if (element.is_a(Qx3_Uob_Use::type_name)) {
        const Qx_Ref<Qx3_UOB> uob = static_cast<Qx3_Uob_Use&>(element).uob();
        return uob ? uob->description() : nullptr;
    }
    if (element.is_a(Qx3_State_Use::type_name)) {
        const Qx_Ref<Qx3_State> state = static_cast<Qx3_State_Use&>(element).state();
        return state ? state->description() : nullptr;
    }
    if (element.is_a(Qx_Info_Component::type_name)) {
        return static_cast<Qx_Info_Component&>(element).description();
    }
    if (element.is_a(Qx3_PF_Link::type_name)) {
        return static_cast<Qx3_PF_Link&>(element).get_or_create_glossary();
    }
    return nullptr;
}
