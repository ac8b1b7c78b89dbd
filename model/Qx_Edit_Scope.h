#pragma once

#include "model/Qx_Id_Map.h"
#include "model/Qx_Status.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

class Qx_Component;
class Qx_Project;

// What a project tells whoever shows it when an edit has finished: the main frame implements
// it and registers on the project it opens (Qx_Project::set_edit_observer).
class Qx_Edit_Observer {
public:
    virtual ~Qx_Edit_Observer() = default;

    // Called once per outermost edit scope that touched something, after every touched
    // component was marked modified; components in the order first touched, each once, all
    // still referenced by the scope.
    virtual void components_edited(Qx_Project& project,
                                   std::span<Qx_Component* const> components) = 0;
};

// One edit: the components it changes are touched as it goes; when the scope closes each is
// marked modified once (Qx_Mixin::mark_modified) and the project's edit observer, when it
// has one, hears of the edit once. Nothing touched: nothing is marked or told.
//
// The scope holds one reference on each touched component until it closes, so a component
// whose other holders let go meanwhile is written by the scope's release, after its mark.
// Scopes nest: an inner scope's touches go to the outermost one, which alone marks and tells,
// so an operation that opens its own scope joins the edit of the command that runs it.
//
// An all-or-nothing scope makes the edit whole: a user command that changes several records
// (a delete after other changes, a delete that takes dependants with it, a change that makes
// records) either completes or leaves the model as it was. From its opening it keeps the record
// of every cached component and of the project's pools and id lists, and the record of each
// component read or made meanwhile as it enters the cache, holding each of them until it closes
// (so no last release destroys or writes one on the way); a component made while a build hold
// defers the first writes (a read into a project that holds no model) is the hold's alone: the
// edit keeps nothing of it, a touch marks it at once, and the hold writes it as it lets go. The
// first store call refused inside it is its refusal(): a delete (cascades included, whose statuses
// their callers drop), a write, or a read the store could not answer (a record that is not there,
// or not of the kind asked for, is an answer: the command sees the model as it is). Closing after a
// refusal puts every kept component back from its record with its flags, writes back the records
// the edit deleted or wrote, deletes what the edit made, puts back the project's own fields
// (Qx_Project::own_fields), leaves the project's modified mark as it found it and its status
// at the refusal, and marks and tells nothing of what it touched. Closing without one changes
// nothing. An all-or-nothing scope inside another joins the outer one's.
class Qx_Edit_Scope {
public:
    enum class Kind { plain, all_or_nothing };

    explicit Qx_Edit_Scope(Qx_Project& project, Kind kind = Kind::plain);
    Qx_Edit_Scope(const Qx_Edit_Scope&) = delete;
    Qx_Edit_Scope& operator=(const Qx_Edit_Scope&) = delete;
    ~Qx_Edit_Scope();

    // Adds component (of this scope's project) to the edit; again or null: nothing. When the
    // list cannot grow the component is marked at once instead.
    void touch(Qx_Component* component);
    void touch(Qx_Component& component) { touch(&component); }

    // The components the edit has touched so far (the outermost scope's, for an inner one).
    std::size_t touched_count() const { return outermost_->touched_.size(); }

    // The first store call refused inside the all-or-nothing scope this one is or lies in;
    // no_error when none was, or when no such scope is open.
    Qx_Status refusal() const;
    // The refusal when there was one, else status: what the command answers.
    Qx_Status outcome(Qx_Status status) const {
        return refusal() != Qx_Status::no_error ? refusal() : status;
    }
    // For the first all-or-nothing scope: writes now, in the order they came, the components
    // the edit made or changed that only it still holds (a build's deferred writes among them,
    // Qx_Build_Hold), whose writes would otherwise come as it closes, after it was judged;
    // what it touched is marked modified first. Stops at the first refusal and answers
    // refusal(). Any other scope writes nothing.
    [[nodiscard]] Qx_Status write_changes();

    // Called by the project: component has just entered the cache (read or made); the record
    // store answered status to the delete of component's record; component's record was
    // written, with status; a read of a record was answered status.
    void component_cached(Qx_Component& component);
    void delete_answered(Qx_Component& component, Qx_Status status);
    void record_written(Qx_Component& component, Qx_Status status);
    void read_answered(Qx_Status status);

private:
    class Keeping;

    // Whether component was made inside the all-or-nothing edit while a build hold defers the
    // first writes (Qx_Build_Hold): the hold keeps it and writes it as it lets go, so the edit
    // keeps nothing of it (its undo deletes what the edit made, by id) and a touch marks it at
    // once instead of holding it.
    bool built_here(const Qx_Component& component) const;
    void refused(Qx_Status status);
    void mark_touched();
    void undo();
    // Of the outermost scope: whether component was touched; the ids take in the touched
    // components once they pass scanned_touches (a scan before), the newest one after.
    bool has_touched(const Qx_Component& component) const;
    void index_touched();

    Qx_Project& project_;
    Qx_Edit_Scope* outer_;
    Qx_Edit_Scope* outermost_;
    // Each with one reference of this scope's, in the order touched, and the same by id for
    // the membership tests once they are many (a read touches every component it makes; the
    // edit of a link or a use a handful, which a scan finds sooner than the ids are marked);
    // only the outermost scope's are used. Once touched_indexed_, touched_ids_ marks the id of
    // every touched component.
    static constexpr std::size_t scanned_touches = 16;
    std::vector<Qx_Component*> touched_;
    Qx_Id_Map<std::uint8_t> touched_ids_;
    bool touched_indexed_ = false;
    // Owned by the first all-or-nothing scope; inner scopes share it.
    std::unique_ptr<Keeping> own_keeping_;
    Keeping* keeping_ = nullptr;
    std::size_t touched_at_open_ = 0;
    bool marked_ = false;
    // Of the outermost scope: whether a touch marked a built component at once.
    bool marked_built_ = false;
};

// Deletes component of project, with whatever its delete takes along, as one all-or-nothing
// edit: no_error, or the store's first refusal (or the delete's own failure) with the model as
// it was.
[[nodiscard]] Qx_Status delete_whole(Qx_Project& project, Qx_Component& component);
