/*
 * Gives a pool item its class identity and lets it unhook itself from a component that uses it.
 */
#include "model/Qx_Source.h"

#include "model/Qx_Info_Component.h"

Qx_Source::Qx_Source(Qx_Project* project, std::uint32_t id) : Qx_Simple_Pool_Item(project, id) {}

Qx_Source::~Qx_Source() = default;

std::string Qx_Source::kind_text() const {
    return "Source";
}

std::string_view Qx_Source::class_name() const {
    return type_name;
}

bool Qx_Source::is_a(std::string_view name) const {
    return name == type_name || Qx_Simple_Pool_Item::is_a(name);
}

void Qx_Source::detach_from_user(Qx_Component* user) {
    // The class check has to precede the cast; users of other classes are left unchanged.
    if (user != nullptr && user->is_a(Qx_Info_Component::type_name)) {
        static_cast<Qx_Info_Component*>(user)->remove_source(this);
    }
}
