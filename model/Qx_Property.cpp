/*
 * Passes a change of a pool property on to its uses, which are loaded one by one through the
 * project.
 */
#include "model/Qx_Property.h"

#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Property_Use.h"
#include "model/Qx_Ref.h"

Qx_Property::Qx_Property(Qx_Project* project, std::uint32_t id)
    : Qx_Simple_Pool_Item(project, id) {}

Qx_Property::~Qx_Property() = default;

std::string Qx_Property::kind_text() const {
    return "Property";
}

std::string_view Qx_Property::class_name() const {
    return type_name;
}

bool Qx_Property::is_a(std::string_view name) const {
    return name == type_name || Qx_Simple_Pool_Item::is_a(name);
}

void Qx_Property::set_name(const char* text) {
    Qx_Simple_Pool_Item::set_name(text);
    // This list is separate from user_ids() and keeps the loaded uses referenced until the walk
    // ends.
    const std::unique_ptr<Qx_TList<Qx_Property_Use>> list = uses();
    Qx_List_Iterator walk(*list);
    while (!walk.at_end()) {
        static_cast<Qx_Property_Use*>(walk.next_item())->set_name(text);
    }
}

void Qx_Property::detach_from_user(Qx_Component* user) {
    if (user == nullptr || !user->is_a(Qx_Property_Use::type_name)) {
        return;
    }
    // The property id is cleared first, so the use no longer refers to this property when the
    // project deletes it.
    static_cast<Qx_Property_Use*>(user)->set_property_id(0);
    (void)project()->delete_component(user); // best effort: the property goes on
}

std::unique_ptr<Qx_TList<Qx_Property_Use>> Qx_Property::uses() const {
    auto list = std::make_unique<Qx_TList<Qx_Property_Use>>(true);
    for (int i = 0; i < user_ids().used(); ++i) {
        Qx_Ref<Qx_Property_Use> use = project()->load_property_use(user_ids()[i]);
        // An id whose use does not load is skipped, so the list can be shorter than user_ids().
        if (use) {
            list->append(std::move(use));
        }
    }
    return list;
}
