/*
 * A pool item that identifies itself as a note and has an info component drop it when detached.
 */
#include "model/Qx_Note.h"

#include "model/Qx_Info_Component.h"

Qx_Note::Qx_Note(Qx_Project* project, std::uint32_t id) : Qx_Simple_Pool_Item(project, id) {}

Qx_Note::~Qx_Note() = default;

std::string Qx_Note::kind_text() const {
    return "Note";
}

std::string_view Qx_Note::class_name() const {
    return type_name;
}

bool Qx_Note::is_a(std::string_view name) const {
    return name == type_name || Qx_Simple_Pool_Item::is_a(name);
}

void Qx_Note::detach_from_user(Qx_Component* user) {
    // The class check makes the downcast valid; a null or other user is left alone.
    if (user != nullptr && user->is_a(Qx_Info_Component::type_name)) {
        static_cast<Qx_Info_Component*>(user)->remove_note(this);
    }
}
