/*
 * Binds a simulation record to the object and occurrence it describes, and stores its two halves
 * back into the project. Writing renders each half into a string through a virtual method, then
 * replaces the text held on the component with that id. The ids must therefore be set first: a
 * half whose id is 0 is not written.
 */
#include "simulation/records/Sim_Object.h"

#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Project.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Property_Mixin.h"
#include "model/Qx_Ref.h"
#include "simulation/records/Sim_Info_Factories.h"

#include <new>
#include <sstream>

namespace {

// Replaces the text of the component's "@Simulation Information", made when missing.
void store_text(Qx_Project& project, std::uint32_t id, const std::string& text) {
    const Qx_Ref<Qx_Component> component = project.load_component(id);
    if (!component) {
        return;
    }
    auto* mixin = element_as<Qx_Property_Mixin>(component.get());
    if (mixin == nullptr) {
        return;
    }
    const Qx_Ref<Qx_Glossary> glossary = mixin->value_glossary_for(sim_info_property);
    if (glossary) {
        glossary->replace_text(text);
    }
}

} // namespace

// Owner 0 and this alias are placeholders until a reader sets the real object's id and name.
Sim_Object::Sim_Object() : Sim_Widget(0) {
    set_alias("Object");
}

// The copy constructor carries the ids along with the values, so a copy still points at the same
// object and occurrence.
std::unique_ptr<Sim_Object> Sim_Transport::copy_record() const {
    return std::unique_ptr<Sim_Object>(new (std::nothrow) Sim_Transport(*this));
}

std::unique_ptr<Sim_Object> Sim_Logical::copy_record() const {
    return std::unique_ptr<Sim_Object>(new (std::nothrow) Sim_Logical(*this));
}

void Sim_Object::set_from_object_use(const Qx3_Object_Use& use, const Qx3_Elab* holder) {
    object_use_id = use.id();
    object_id = use.object_id();
    set_owner_id(use.object_id());
    // Only a holder with the very id the occurrence names is used; otherwise the elaboration is
    // loaded below. When neither way finds it, element_id keeps its earlier value.
    if (holder != nullptr && use.elaboration_id() != 0 && holder->id() == use.elaboration_id()) {
        element_id = holder->owner_id();
        return;
    }
    Qx3_Project* project = use.project();
    if (project == nullptr || use.elaboration_id() == 0) {
        return;
    }
    const Qx_Ref<Qx3_Elab> elaboration = project->load_elab(use.elaboration_id());
    if (elaboration) {
        element_id = elaboration->owner_id();
    }
}

void Sim_Object::write_to_project(Qx_Project& project) {
    if (object_id != 0) {
        std::ostringstream out;
        write_object_part(out, &project);
        store_text(project, object_id, out.str());
    }
    if (object_use_id != 0) {
        std::ostringstream out;
        write_use_part(out);
        store_text(project, object_use_id, out.str());
    }
}

void Sim_Object::write_object_part(std::ostream& out, Qx_Project* /*project*/) const {
    // The qualified call bypasses a derived class's own write_text, so the object part stays the
    // base block alone.
    Sim_Widget::write_text(out);
}

// As nothing is written, write_to_project replaces the occurrence's text with an empty one for a
// class that does not override this.
void Sim_Object::write_use_part(std::ostream& /*out*/) const {}
