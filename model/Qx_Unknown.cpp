/*
 * Supplies a pool item that answers "Unknown" as its kind, recognises its own and its base's class
 * names, and ignores being detached from users.
 */
#include "model/Qx_Unknown.h"

Qx_Unknown::Qx_Unknown(Qx_Project* project, std::uint32_t id) : Qx_Simple_Pool_Item(project, id) {}

Qx_Unknown::~Qx_Unknown() = default;

std::string Qx_Unknown::kind_text() const {
    return "Unknown";
}

std::string_view Qx_Unknown::class_name() const {
    return type_name;
}

bool Qx_Unknown::is_a(std::string_view name) const {
    return name == type_name || Qx_Simple_Pool_Item::is_a(name);
}

void Qx_Unknown::detach_from_user(Qx_Component* /*user*/) {}
