#include "model/Qx_Edit_Scope.h"

#include "model/Database_Interface.h"
#include "model/Qx_Component.h"
#include "model/Qx_Load_Hold.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <new>

// What an all-or-nothing edit needs to put the model back.
class Qx_Edit_Scope::Keeping {
public:
    struct Kept {
        Qx_Component* component;
        std::vector<std::uint8_t> record; // empty for a component the edit made
        bool modified;
        bool deleted;
    };

    explicit Keeping(Qx_Project& project)
        : first_new_id(project.last_id() + 1), project_modified(project.is_project_modified()),
          project_fields(project.own_fields()) {}

    // Keeps component's record as it stands, with one reference, unless kept already. A
    // component that cannot be kept is left out: it cannot be put back, but nothing else is
    // harmed.
    void keep(Qx_Component& component, bool hold) {
        if (ids.get(component.id()) != 0) {
            return;
        }
        try {
            ids.set(component.id(), 1);
        } catch (const std::bad_alloc&) {
            return;
        }
        const bool made = component.id() >= first_new_id;
        Kept kept{&component, made ? std::vector<std::uint8_t>{} : component.record_bytes(),
                  component.is_modified(), component.is_deleted()};
        if (!made && kept.record.empty()) {
            return;
        }
        std::vector<Kept>& list = hold ? held : owned;
        try {
            list.push_back(std::move(kept));
        } catch (const std::bad_alloc&) {
            return;
        }
        if (hold) {
            component.add_reference();
        }
    }

    std::uint32_t first_new_id;
    bool project_modified;
    Qx_Project::Own_Fields project_fields;
    Qx_Status refusal = Qx_Status::no_error;
    // The ids kept, by id.
    Qx_Id_Map<std::uint8_t> ids;
    // Cached components, each with one reference; the project's own pools and id lists.
    std::vector<Kept> held;
    std::vector<Kept> owned;
    // Ids older than the edit whose records it deleted from the record store or wrote there.
    // The ids the edit handed out need no note: every record under one is the edit's, and the
    // undo deletes them all, so a read that makes and writes a whole model keeps nothing per
    // component.
    Qx_Id_Map<std::uint8_t> stored_ids;

    void note_stored(std::uint32_t id) {
        if (id < first_new_id) {
            stored_ids.set(id, 1);
        }
    }
};

namespace {

// Reads the component again from the bytes it was kept as, as a load would (relations emptied
// first), and puts its flags back.
template <class Kept> void restore(Qx_Component& component, const Kept& kept) {
    component.clear_relations();
    (void)component.read_record_bytes(kept.record); // its own bytes: they read back
    component.restore_flags(kept.modified, kept.deleted);
}

} // namespace

Qx_Edit_Scope::Qx_Edit_Scope(Qx_Project& project, Kind kind)
    : project_(project), outer_(project.edit_scope()),
      outermost_(outer_ != nullptr ? outer_->outermost_ : this),
      keeping_(outer_ != nullptr ? outer_->keeping_ : nullptr),
      touched_at_open_(outermost_->touched_.size()) {
    if (kind == Kind::all_or_nothing && keeping_ == nullptr) {
        own_keeping_ = std::make_unique<Keeping>(project_);
        keeping_ = own_keeping_.get();
        for (Qx_Component* component : project_.cached_components()) {
            keeping_->keep(*component, true);
        }
        std::vector<Qx_Component*> owned;
        project_.owned_components(owned);
        for (Qx_Component* component : owned) {
            keeping_->keep(*component, false);
        }
    }
    project_.set_edit_scope(this);
}

Qx_Edit_Scope::~Qx_Edit_Scope() {
    project_.set_edit_scope(outer_);
    if (own_keeping_ && own_keeping_->refusal != Qx_Status::no_error) {
        undo();
    }
    if (outermost_ == this && (!touched_.empty() || marked_built_)) {
        if (!marked_) {
            mark_touched();
        }
        if (Qx_Edit_Observer* observer = project_.edit_observer()) {
            observer->components_edited(project_, touched_);
        }
        for (Qx_Component* component : touched_) {
            Qx_Ref<Qx_Component>::adopt(component).reset();
        }
    }
    if (own_keeping_) {
        for (const Keeping::Kept& kept : own_keeping_->held) {
            Qx_Ref<Qx_Component>::adopt(kept.component).reset();
        }
    }
}

void Qx_Edit_Scope::mark_touched() {
    for (Qx_Component* component : touched_) {
        project_.mark_modified(component);
    }
}

// A component someone else holds is written when they let go, as before; one whose change
// came before the edit keeps its own pending write.
Qx_Status Qx_Edit_Scope::write_changes() {
    if (!own_keeping_ || own_keeping_->refusal != Qx_Status::no_error) {
        return refusal();
    }
    const bool outermost = outermost_ == this;
    if (outermost && !marked_) {
        mark_touched();
        marked_ = true;
    }
    for (const Keeping::Kept& kept : own_keeping_->held) {
        Qx_Component& component = *kept.component;
        const bool changed_here = kept.record.empty() || !kept.modified;
        const int own_references = outermost && has_touched(component) ? 2 : 1;
        if (!changed_here || !component.is_modified() || component.is_deleted() ||
            component.reference_count() != own_references) {
            continue;
        }
        if (project_.save_component(&component) != Qx_Status::no_error) {
            break;
        }
    }
    return refusal();
}

Qx_Status Qx_Edit_Scope::refusal() const {
    return keeping_ != nullptr ? keeping_->refusal : Qx_Status::no_error;
}

void Qx_Edit_Scope::component_cached(Qx_Component& component) {
    if (keeping_ != nullptr && !built_here(component)) {
        keeping_->keep(component, true);
    }
}

bool Qx_Edit_Scope::built_here(const Qx_Component& component) const {
    return keeping_ != nullptr && component.id() >= keeping_->first_new_id &&
           Qx_Load_Hold::defers_first_writes(project_);
}

void Qx_Edit_Scope::delete_answered(Qx_Component& component, Qx_Status status) {
    if (keeping_ == nullptr) {
        return;
    }
    if (status == Qx_Status::no_error) {
        keeping_->note_stored(component.id());
    } else {
        refused(status);
    }
}

void Qx_Edit_Scope::record_written(Qx_Component& component, Qx_Status status) {
    if (keeping_ == nullptr) {
        return;
    }
    // A refused write may have taken the old record out already: it is put back all the same.
    keeping_->note_stored(component.id());
    if (status != Qx_Status::no_error) {
        refused(status);
    }
}

void Qx_Edit_Scope::read_answered(Qx_Status status) {
    switch (status) {
    case Qx_Status::no_error:
    case Qx_Status::record_not_found:
    case Qx_Status::record_mismatch:
    case Qx_Status::wrong_version:
        return;
    default:
        refused(status);
    }
}

void Qx_Edit_Scope::refused(Qx_Status status) {
    if (keeping_ != nullptr && keeping_->refusal == Qx_Status::no_error) {
        keeping_->refusal = status;
    }
}

void Qx_Edit_Scope::undo() {
    Keeping& keeping = *own_keeping_;
    Database_Interface& store = project_.store();
    const int handle = project_.file_handle();
    for (const Keeping::Kept& kept : keeping.held) {
        Qx_Component& component = *kept.component;
        if (kept.record.empty()) {
            // Made by the edit: gone again, never written again; its record goes with the ids
            // the edit handed out, below (when the store refuses that delete too, it stays
            // behind unreachable: no list names its id).
            component.restore_flags(false, true);
            continue;
        }
        restore(component, kept);
        if (keeping.stored_ids.get(component.id()) != 0 &&
            store.write_record(handle, kept.record, component.id()) != Qx_Status::no_error) {
            // The record is not back in the store: the component's last release, or the next
            // save, writes it.
            component.set_modified_flag(true);
        }
    }
    // So is every component the edit built and did not keep, that is still cached.
    for (Qx_Component* component : project_.cached_components()) {
        if (component->id() >= keeping.first_new_id && keeping.ids.get(component->id()) == 0) {
            component->restore_flags(false, true);
        }
    }
    // Every record under an id the edit handed out is the edit's: those of the components above,
    // and those it wrote for components that are no longer cached (a read-back refused, or
    // built, written and let go on the way).
    for (std::uint32_t id = keeping.first_new_id; id != 0 && id <= project_.last_id(); ++id) {
        (void)store.delete_record(handle, id); // a missing record is fine
    }
    for (const Keeping::Kept& kept : keeping.owned) {
        restore(*kept.component, kept);
    }
    project_.owned_components_restored();
    project_.restore_own_fields(keeping.project_fields);
    project_.set_project_modified(keeping.project_modified);
    project_.set_status(keeping.refusal);
    // What the edit touched is as it was: nothing of it is marked or told.
    std::vector<Qx_Component*>& touched = outermost_->touched_;
    for (std::size_t i = touched_at_open_; i < touched.size(); ++i) {
        if (outermost_->touched_indexed_) {
            outermost_->touched_ids_.set(touched[i]->id(), 0);
        }
        Qx_Ref<Qx_Component>::adopt(touched[i]).reset();
    }
    touched.resize(std::min(touched.size(), touched_at_open_));
    if (outermost_ == this) {
        marked_built_ = false;
    }
}

void Qx_Edit_Scope::touch(Qx_Component* component) {
    if (component == nullptr) {
        return;
    }
    assert(component->project() == &project_);
    Qx_Edit_Scope& owner = *outermost_;
    if (built_here(*component)) {
        // Built in memory and written when the build lets it go: marked now, so that the edit
        // need not hold it.
        project_.mark_modified(component);
        owner.marked_built_ = true;
        return;
    }
    if (owner.has_touched(*component)) {
        return;
    }
    try {
        // Room for the handful an edit of one element touches, taken at once.
        if (owner.touched_.capacity() == 0) {
            owner.touched_.reserve(scanned_touches);
        }
        owner.touched_.push_back(component);
    } catch (const std::bad_alloc&) {
        project_.mark_modified(component);
        return;
    }
    owner.index_touched();
    component->add_reference();
}

bool Qx_Edit_Scope::has_touched(const Qx_Component& component) const {
    if (!touched_indexed_) {
        return std::find(touched_.begin(), touched_.end(), &component) != touched_.end();
    }
    return touched_ids_.get(component.id()) != 0;
}

void Qx_Edit_Scope::index_touched() {
    if (!touched_indexed_ && touched_.size() <= scanned_touches) {
        return;
    }
    try {
        if (!touched_indexed_) {
            for (const Qx_Component* component : touched_) {
                touched_ids_.set(component->id(), 1);
            }
            touched_indexed_ = true;
        } else {
            touched_ids_.set(touched_.back()->id(), 1);
        }
    } catch (const std::bad_alloc&) {
        touched_ids_.clear(); // the scan answers alone again, only slower
        touched_indexed_ = false;
    }
}

Qx_Status delete_whole(Qx_Project& project, Qx_Component& component) {
    Qx_Edit_Scope edit(project, Qx_Edit_Scope::Kind::all_or_nothing);
    return edit.outcome(project.delete_component(&component));
}
