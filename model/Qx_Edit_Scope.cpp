#include "model/Qx_Edit_Scope.h"

#include "model/Qx_Component.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"

#include <algorithm>
#include <cassert>
#include <new>

Qx_Edit_Scope::Qx_Edit_Scope(Qx_Project& project)
    : project_(project), outer_(project.edit_scope()),
      outermost_(outer_ != nullptr ? outer_->outermost_ : this) {
    project_.set_edit_scope(this);
}

Qx_Edit_Scope::~Qx_Edit_Scope() {
    project_.set_edit_scope(outer_);
    if (outermost_ != this || touched_.empty()) {
        return;
    }
    for (Qx_Component* component : touched_) {
        project_.mark_modified(component);
    }
    if (Qx_Edit_Observer* observer = project_.edit_observer()) {
        observer->components_edited(project_, touched_);
    }
    for (Qx_Component* component : touched_) {
        Qx_Ref<Qx_Component>::adopt(component).reset();
    }
}

void Qx_Edit_Scope::touch(Qx_Component* component) {
    if (component == nullptr) {
        return;
    }
    assert(component->project() == &project_);
    std::vector<Qx_Component*>& touched = outermost_->touched_;
    if (std::find(touched.begin(), touched.end(), component) != touched.end()) {
        return;
    }
    try {
        touched.push_back(component);
    } catch (const std::bad_alloc&) {
        project_.mark_modified(component);
        return;
    }
    component->add_reference();
}
