/*
 * Puts extra references on components a project reads or makes, so that they stay in memory until
 * the hold closes or lets go. An opened hold becomes the project's current one and remembers the
 * one before, so holds must close in reverse order of opening. Each pointer stored stands for one
 * reference to give back.
 */
#include "model/Qx_Load_Hold.h"

#include "model/Qx_Component.h"
#include "model/Qx_Component_Memory.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"

#include <new>
#include <utility>
#include <vector>

Qx_Load_Hold::Qx_Load_Hold(Qx_Project& project, std::size_t limit)
    : Qx_Load_Hold(project, limit, false) {}

// held_ takes over the project's spare vector, so its storage serves one hold after another.
Qx_Load_Hold::Qx_Load_Hold(Qx_Project& project, std::size_t limit, bool keeps_made)
    : project_(project), outer_(project.load_hold()), limit_(limit), keeps_made_(keeps_made),
      held_(std::move(project.spare_hold_list())) {
    held_.clear();
    project_.set_load_hold(this);
    if (!keeps_made_) {
        qx_component_memory::walk_opened();
    }
}

Qx_Load_Hold::~Qx_Load_Hold() {
    // Restored first: a release below may read components, and with this hold still current they
    // could be appended to held_ during its loop.
    project_.set_load_hold(outer_);
    for (Qx_Component* component : lasting_) {
        Qx_Ref<Qx_Component>::adopt(component).reset();
    }
    for (Qx_Component* component : held_) {
        Qx_Ref<Qx_Component>::adopt(component).reset();
    }
    held_.clear();
    if (!keeps_made_) {
        qx_component_memory::walk_closed();
    }
    std::vector<Qx_Component*>& spare = project_.spare_hold_list();
    // The larger storage stays with the project: with capacities 4096 here and 1024 there, 4096 is
    // kept.
    if (held_.capacity() > spare.capacity()) {
        spare.swap(held_);
    }
}

bool Qx_Load_Hold::defers_first_writes(const Qx_Project& project) {
    const Qx_Load_Hold* hold = project.load_hold();
    return hold != nullptr && hold->keeps_made_;
}

void Qx_Load_Hold::keep_made_item(Qx_Component& component) {
    if (!keeps_made_) {
        return;
    }
    try {
        // Stored before the reference is taken, so a failed push_back leaves no reference to undo.
        lasting_.push_back(&component);
    } catch (const std::bad_alloc&) {
        keep(component); // kept as any other, and let go with the part
        return;
    }
    component.add_reference();
}

void Qx_Build_Hold::let_go() {
    let_go_held();
}

void Qx_Load_Hold::let_go_held() {
    // Taken out first: a write on the way may read components, which the hold then keeps
    // for the next part.
    std::vector<Qx_Component*> parting;
    parting.swap(held_);
    for (Qx_Component* component : parting) {
        Qx_Ref<Qx_Component>::adopt(component).reset();
    }
    // Entries that arrived during the releases must stay, so the old storage returns only to an
    // empty list.
    if (held_.empty()) {
        parting.clear();
        held_.swap(parting); // its storage, for the next part
    }
}

void Qx_Build_Hold::let_go(Qx_Project& project) {
    Qx_Load_Hold* hold = project.load_hold();
    if (hold != nullptr && hold->keeps_made_) {
        hold->let_go_held();
    }
}

void Qx_Load_Hold::keep(Qx_Component& component) {
    if (held_.size() >= limit_) {
        return;
    }
    try {
        held_.push_back(&component);
    } catch (const std::bad_alloc&) {
        // No further growth is tried: after failing at 5000 entries, later calls return at once
        // until held_ is emptied, then up to 5000 fit again.
        limit_ = held_.size();
        return;
    }
    component.add_reference();
}
