/*
 * Keeps the link between a constraint and the components that use it on both sides: the user's
 * mixin lists the constraint's id, and the constraint lists the user's id. attach and detach
 * change the two lists inside one edit scope. When one side is going away, only the other is
 * changed: detach_from_user edits the user's list, drop_owner_from_list the constraints' lists.
 */
#include "model/Qx_Constraint.h"

#include "model/Qx_Edit_Scope.h"
#include "model/Qx_List.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"

Qx_Constraint::Qx_Constraint(Qx_Project* project, std::uint32_t id)
    : Qx_Simple_Pool_Item(project, id) {}

Qx_Constraint::~Qx_Constraint() = default;

std::string Qx_Constraint::kind_text() const {
    return "Constraint";
}

std::string_view Qx_Constraint::class_name() const {
    return type_name;
}

bool Qx_Constraint::is_a(std::string_view name) const {
    return name == type_name || Qx_Simple_Pool_Item::is_a(name);
}

void Qx_Constraint::detach_from_user(Qx_Component* user) {
    if (user == nullptr) {
        return;
    }
    // The cast from void* adjusts nothing, so as_class must answer the address of the mixin
    // itself, not of the component that contains it. A user that answers null is left alone.
    if (void* mixin = user->as_class(Qx_Constraint_Mixin::type_name)) {
        static_cast<Qx_Constraint_Mixin*>(mixin)->drop_id(id());
    }
}

Qx_Constraint_Mixin::~Qx_Constraint_Mixin() = default;

std::uint32_t Qx_Constraint_Mixin::drop_id(std::uint32_t id) {
    return constraint_ids_.remove_value(id, true);
}

int Qx_Constraint_Mixin::attach(Qx_Constraint* constraint) {
    const int at = constraint_ids_.index_of(constraint->id(), true);
    if (at >= 0) {
        // Shifted by one because 0 means newly attached: a constraint found at index 0 answers 1,
        // at index 2 answers 3.
        return at + 1;
    }
    Qx_Edit_Scope edit(*owner_->project());
    constraint_ids_.add(constraint->id());
    constraint->add_user(owner_->id());
    edit.touch(constraint);
    edit.touch(owner_);
    return 0;
}

int Qx_Constraint_Mixin::detach(Qx_Constraint* constraint) {
    if (constraint_ids_.index_of(constraint->id(), true) < 0) {
        return 0;
    }
    Qx_Edit_Scope edit(*owner_->project());
    constraint_ids_.remove_value(constraint->id(), true);
    constraint->remove_user(owner_->id());
    edit.touch(constraint);
    edit.touch(owner_);
    return 0;
}

std::unique_ptr<Qx_TList<Qx_Constraint>> Qx_Constraint_Mixin::constraints() const {
    auto list = std::make_unique<Qx_TList<Qx_Constraint>>(true);
    for (int i = 0; i < constraint_ids_.used(); ++i) {
        Qx_Ref<Qx_Constraint> constraint = owner_->project()->load_constraint(constraint_ids_[i]);
        // A constraint that does not load is left out, so positions here can differ from those in
        // constraint_ids_: of ids 4, 7, 9 with 7 failing, 9 is at index 1, not 2.
        if (constraint) {
            list->append(std::move(constraint));
        }
    }
    return list;
}

void Qx_Constraint_Mixin::detach_all() {
    // Must come before the clear, since constraints() loads from the ids. The owner is not touched
    // here, so marking it is left to the caller.
    drop_owner_from_list(constraints());
    constraint_ids_.clear();
}

void Qx_Constraint_Mixin::drop_owner_from_list(std::unique_ptr<Qx_TList<Qx_Constraint>> list) {
    Qx_Edit_Scope edit(*owner_->project());
    Qx_List_Iterator walk(*list);
    while (!walk.at_end()) {
        auto* constraint = static_cast<Qx_Constraint*>(walk.next_item());
        constraint->remove_user(owner_->id());
        edit.touch(constraint);
    }
}
