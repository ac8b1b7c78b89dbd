#pragma once

#include <cstddef>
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
// marked modified once (Qx_Project::mark_modified) and the project's edit observer, when it
// has one, hears of the edit once. Nothing touched: nothing is marked or told.
//
// The scope holds one reference on each touched component until it closes, so a component
// whose other holders let go meanwhile is written by the scope's release, after its mark.
// Scopes nest: an inner scope's touches go to the outermost one, which alone marks and tells,
// so an operation that opens its own scope joins the edit of the command that runs it.
class Qx_Edit_Scope {
public:
    explicit Qx_Edit_Scope(Qx_Project& project);
    Qx_Edit_Scope(const Qx_Edit_Scope&) = delete;
    Qx_Edit_Scope& operator=(const Qx_Edit_Scope&) = delete;
    ~Qx_Edit_Scope();

    // Adds component (of this scope's project) to the edit; again or null: nothing. When the
    // list cannot grow the component is marked at once instead.
    void touch(Qx_Component* component);
    void touch(Qx_Component& component) { touch(&component); }

    // The components the edit has touched so far (the outermost scope's, for an inner one).
    std::size_t touched_count() const { return outermost_->touched_.size(); }

private:
    Qx_Project& project_;
    Qx_Edit_Scope* outer_;
    Qx_Edit_Scope* outermost_;
    // Each with one reference of this scope's; only the outermost scope's list is used.
    std::vector<Qx_Component*> touched_;
};
