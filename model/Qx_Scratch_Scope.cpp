/*
 * Registers the scope with its project only when none is registered yet, and gives back one
 * reference per kept component at the close.
 */
#include "model/Qx_Scratch_Scope.h"

#include "model/Qx_Component.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"

#include <new>

Qx_Scratch_Scope::Qx_Scratch_Scope(Qx_Project& project)
    : project_(project), active_(project.scratch_scope() == nullptr) {
    if (active_) {
        project_.set_scratch_scope(this);
    }
}

Qx_Scratch_Scope::~Qx_Scratch_Scope() {
    if (!active_) {
        return;
    }
    // Unregistered first, so that nothing created during the releases can be added to made_ while
    // the loop walks it.
    project_.set_scratch_scope(nullptr);
    for (Qx_Component* component : made_) {
        Qx_Ref<Qx_Component>::adopt(component).reset();
    }
}

bool Qx_Scratch_Scope::keep(Qx_Component& component) {
    try {
        made_.push_back(&component);
    } catch (const std::bad_alloc&) {
        return false;
    }
    // Counted only after the push succeeded, so a failed keep leaves no reference behind.
    component.add_reference();
    return true;
}
