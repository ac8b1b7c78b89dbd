/*
 * Opens the modal editor that fits a model component and turns its outcome into the caller's
 * result. For a dispatch by class, a visitor goes through the component and its overloads hand on
 * to the matching edit function, which can also be called directly. Editors that go through
 * result_of mark the component modified after IDOK. Description and elaboration are first looked
 * up by a visitor of their own, while notes and sources resolve a use to its pool item. What is
 * loaded on the way is held by local handles, which must outlive the dialog that works on it.
 */
#include "dialogs/Component_Edit_Dispatch.h"

#include "dialogs/Create_Link_Dialog.h"
#include "dialogs/Diagram_Summary_Dialog.h"
#include "dialogs/Edit_Elab_Dialog.h"
#include "dialogs/Edit_Junct_Dialog.h"
#include "dialogs/Edit_Object_Dialog.h"
#include "dialogs/Edit_Ref_Dialog.h"
#include "dialogs/Edit_Relation_Dialog.h"
#include "dialogs/Edit_State_Dialog.h"
#include "dialogs/Edit_UOB_Dialog.h"
#include "dialogs/Element_Editor_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Elab.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Fact.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_Constraint.h"
#include "model/Qx_Edit_Scope.h"
#include "model/Qx_Glossary.h"
#include "model/Qx_Project.h"
#include "model/Qx_Ref.h"
#include "shell/Add_Properties_Dialog.h"
#include "shell/Edit_Attachment_Dialog.h"
#include "shell/Edit_Glossary_Dialog.h"
#include "shell/Edit_Info_List_Dialog.h"
#include "shell/Qx_Ui_Helpers.h"

#include <memory>

namespace {

constexpr std::size_t kCaptionLimit = 99;
// Mask for the generic editor's answer: 1 & 0xFF stays 1 and 0 stays 0.
constexpr int kLowByte = 0xFF;

// Marks the edited component after an OK, as one edit; answers 1.
int confirm_change(Qx_Component& component) {
    // The scope is opened on the component's own project, which is dereferenced unchecked, so the
    // component must belong to one. It closes when the function returns, after the touch.
    Qx_Edit_Scope edit(*component.project());
    edit.touch(component);
    return 1;
}

// Translates a dialog result into the 1 or 0 of the edit functions. A result other than IDOK gives
// 0 and leaves the component unmarked, so a cancelled dialog does not make the project look
// modified.
int result_of(int dialog_result, Qx_Component& component) {
    return dialog_result == IDOK ? confirm_change(component) : 0;
}

// The component whose notes, sources or description a window element stands for: a use's
// pool item (one reference, held by the handle), else nothing.
Qx_Ref<Qx_Component> pool_item_of_use(Qx_Component& element) {
    if (auto* use = element_as<Qx3_Uob_Use>(&element)) {
        return use->uob();
    }
    if (auto* use = element_as<Qx3_State_Use>(&element)) {
        return use->state();
    }
    // Object uses also end here with an empty handle; the functions that edit through them call
    // use.object() themselves.
    return {};
}

// Must name the same classes as pool_item_of_use: info_target relies on this test to decide
// whether that function is asked at all.
bool is_use_of_pool_item(const Qx_Component& element) {
    return is_element<Qx3_Uob_Use>(&element) || is_element<Qx3_State_Use>(&element);
}

// The component edited by the notes and sources editors; null for any other class.
Qx_Info_Component* info_target(Qx_Component& element, Qx_Ref<Qx_Component>& loaded,
                               bool junctions_and_referents) {
    // Uses are settled before the general tests, so that the notes and sources land on the shared
    // process or state and not on the one use drawn in a diagram. The returned pointer is borrowed
    // from loaded, so the caller has to keep that handle until its dialog has ended. When the pool
    // item does not load, the answer is null.
    if (is_use_of_pool_item(element)) {
        loaded = pool_item_of_use(element);
        return element_as<Qx_Info_Component>(loaded.get());
    }
    // The flag decides only about linkables: a junction gives its own component when it is true
    // and null when it is false. Diagrams and pool items are accepted either way.
    const bool wanted = is_element<Qx3_Diagram>(&element) || is_element<Qx3_Pool_Item>(&element) ||
                        (junctions_and_referents && is_element<Qx3_Linkable>(&element));
    return wanted ? element_as<Qx_Info_Component>(&element) : nullptr;
}

// The descriptive text of the element, with one reference; null when it has none to edit:
// a use edits its pool item's, a process-flow link its own glossary, any other linkable or
// process pool item its own description.
class Description_Finder final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;

    // Both kinds of use need their own overload; the one for linkables would read the description
    // of the use instead of its pool item's.
    void visit(Qx3_Uob_Use& use) override { of_pool_item(use); }
    void visit(Qx3_State_Use& use) override { of_pool_item(use); }
    void visit(Qx3_PF_Link& link) override { found = link.get_or_create_glossary(); }
    void visit(Qx3_Linkable& element) override { found = element.description(); }
    void visit(Qx3_Pool_Item& item) override { found = item.description(); }

    Qx_Ref<Qx_Glossary> found;

private:
    void of_pool_item(Qx_Component& use) {
        // The handle keeps the pool item loaded while its description is fetched. The description
        // has a reference of its own in found, so the item may be released when this function
        // ends.
        Qx_Ref<Qx_Component> item = pool_item_of_use(use);
        auto* info = element_as<Qx_Info_Component>(item.get());
        found = info != nullptr ? info->description() : nullptr;
    }
};

// The answer is empty when no overload stored a description, and callers must test it before
// opening a dialog.
Qx_Ref<Qx_Glossary> description_of(Qx_Component& element) {
    Description_Finder finder;
    element.accept(finder);
    // A member is not moved implicitly on return, so std::move is what hands the reference over
    // without taking a second one.
    return std::move(finder.found);
}

// The element's elaboration (one reference) and the title its editor shows.
class Elaboration_Finder final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;

    void visit(Qx3_Uob_Use& use) override {
        title = use.uob_name();
        found = use.elaboration();
    }
    void visit(Qx3_UOB& uob) override {
        title = uob.name_text();
        found = uob.elaboration();
    }
    void visit(Qx3_Object& object) override {
        title = object.name_text();
        found = object.elaboration();
    }
    void visit(Qx3_Junction& junction) override {
        // Junctions and links are titled by kind and number, joined by one blank, where the other
        // classes use their name.
        title = junction.kind_text() + " " + junction.number_label();
        found = junction.elaboration();
    }
    void visit(Qx3_PF_Link& link) override {
        title = link.kind_text() + " " + link.number_label();
        found = link.elaboration();
    }
    void visit(Qx3_Diagram& diagram) override {
        title = diagram.name_text();
        found = diagram.elaboration();
    }

    std::string title;
    Qx_Ref<Qx3_Elab> found;
};

// Fills title along with the returned handle. The title is overwritten even when no elaboration is
// found, so it has a meaning only if the handle is not empty.
Qx_Ref<Qx3_Elab> elaboration_of(Qx_Component& element, std::string& title) {
    Elaboration_Finder finder;
    element.accept(finder);
    title = std::move(finder.title);
    return std::move(finder.found);
}

// The dialog reports through changed, which it gets by address, and its own result is ignored. So
// the answer is 1 for a change however the dialog was closed, and nothing is marked modified here.
int run_elab_editor(Qx3_Elab& elaboration, TWindow* parent, const char* title) {
    std::int32_t changed = 0;
    run_and_delete_dialog(std::make_unique<Edit_Elab_Dialog>(elaboration, &changed, parent, title));
    return changed != 0 ? 1 : 0;
}

// Opens the editor of the component's own kind; what none of them takes goes to the generic
// pool-item editors.
class Class_Editor final : public Qx3_Element_Visitor {
public:
    // The parent window is only borrowed; it becomes the owner of whichever dialog the visit
    // opens.
    explicit Class_Editor(TWindow* parent) : parent_(parent) {}

    using Qx3_Element_Visitor::visit;

    // The fallback for classes without an overload of their own. The answer of the generic editor
    // is first reduced to 1 or 0, like the results of the other overloads.
    void visit(Qx_Component& component) override {
        result = (edit_generic_component(component, parent_) ? 1 : 0) & kLowByte;
    }
    void visit(Qx3_UOB& process) override { result = edit_process(process, parent_); }
    // A pool object reached directly has no use to edit with it, hence the null; edit_object_use
    // passes its use in this place. States are handled the same way.
    void visit(Qx3_Object& object) override { result = edit_object(object, parent_, nullptr); }
    void visit(Qx3_Fact& fact) override { result = edit_fact(fact, parent_); }
    void visit(Qx3_State& state) override { result = edit_state(state, parent_, nullptr); }
    void visit(Qx3_Diagram& diagram) override { result = edit_diagram_summary(diagram, parent_); }
    void visit(Qx3_Uob_Use& use) override { result = edit_uob_use(use, parent_); }
    void visit(Qx3_State_Use& use) override { result = edit_state_use(use, parent_); }
    void visit(Qx3_Object_Use& use) override { result = edit_object_use(use, parent_); }
    void visit(Qx3_Referent& referent) override { result = edit_referent(referent, parent_); }
    void visit(Qx3_PF_Link& link) override { result = edit_pf_link(link, parent_); }
    void visit(Qx3_Junction& junction) override { result = edit_junction(junction, parent_); }
    void visit(Qx3_Elab& elaboration) override {
        result = run_elab_editor(elaboration, parent_, nullptr);
    }
    void visit(Qx_Constraint& constraint) override {
        result = edit_constraint(constraint, parent_);
    }

    // Stays 0 if no overload sets it, which callers read as no change.
    int result = 0;

private:
    TWindow* parent_;
};

} // namespace

// The visitor lives for one call: accept picks the overload, the dialog runs inside it, and the
// outcome is read from the visitor afterwards.
int edit_component_by_class(Qx_Component& component, TWindow* parent) {
    Class_Editor editor(parent);
    component.accept(editor);
    return editor.result;
}

// Edits the process alone; the null stands where edit_uob_use passes the use.
int edit_process(Qx3_UOB& process, TWindow* parent) {
    return result_of(
        run_and_delete_dialog(std::make_unique<Edit_UOB_Dialog>(process, parent, nullptr)),
        process);
}

// After OK it is the object that is marked modified, even when a use is given along with it.
int edit_object(Qx3_Object& object, TWindow* parent, Qx3_Object_Use* use) {
    return result_of(
        run_and_delete_dialog(std::make_unique<Edit_Object_Dialog>(object, parent, use)), object);
}

int edit_state(Qx3_State& state, TWindow* parent, Qx3_State_Use* use) {
    return result_of(run_and_delete_dialog(std::make_unique<Edit_State_Dialog>(state, parent, use)),
                     state);
}

int edit_fact(Qx3_Fact& fact, TWindow* parent) {
    return result_of(run_and_delete_dialog(std::make_unique<Edit_Relation_Dialog>(fact, parent)),
                     fact);
}

// Facts and constraints share Edit_Relation_Dialog, which is constructed from either class.
int edit_constraint(Qx_Constraint& constraint, TWindow* parent) {
    return result_of(
        run_and_delete_dialog(std::make_unique<Edit_Relation_Dialog>(constraint, parent)),
        constraint);
}

// Opens the process dialog itself, since edit_process has no parameter for a use. The local handle
// keeps the process loaded through the dialog and the marking after it. The process is what gets
// marked, not the use.
int edit_uob_use(Qx3_Uob_Use& use, TWindow* parent) {
    Qx_Ref<Qx3_UOB> process = use.uob();
    if (!process) {
        return 0;
    }
    return result_of(
        run_and_delete_dialog(std::make_unique<Edit_UOB_Dialog>(*process, parent, &use)), *process);
}

int edit_object_use(Qx3_Object_Use& use, TWindow* parent) {
    Qx_Ref<Qx3_Object> object = use.object();
    // The handle is a local of this function, so the object stays loaded until edit_object has
    // returned.
    return object ? edit_object(*object, parent, &use) : 0;
}

int edit_state_use(Qx3_State_Use& use, TWindow* parent) {
    Qx_Ref<Qx3_State> state = use.state();
    return state ? edit_state(*state, parent, &use) : 0;
}

int edit_junction(Qx3_Junction& junction, TWindow* parent) {
    return result_of(run_and_delete_dialog(std::make_unique<Edit_Junct_Dialog>(junction, parent)),
                     junction);
}

int edit_referent(Qx3_Referent& referent, TWindow* parent) {
    return result_of(run_and_delete_dialog(std::make_unique<Edit_Ref_Dialog>(referent, parent)),
                     referent);
}

// The link's flow stays loaded while its dialog runs.
int edit_pf_link(Qx3_PF_Link& link, TWindow* parent) {
    const Qx_Ref<Qx3_Process_Flow> flow = link.process_flow();
    return result_of(run_and_delete_dialog(std::make_unique<Link_Spec_Dialog>(link, parent)), link);
}

int edit_diagram_summary(Qx3_Diagram& diagram, TWindow* parent) {
    return result_of(run_and_delete_dialog(std::make_unique<Diagram_Summary_Dialog>(
                         diagram, parent, diagram_summary_caption(diagram))),
                     diagram);
}

std::string diagram_summary_caption(const Qx3_Diagram& diagram) {
    // A parent use id of 0 means that the diagram stands on its own. An OSTN with parent id 12 is
    // captioned "OSTN Decomposition Summary", a process flow with id 0 "Scenario Summary".
    const bool decomposition = diagram.parent_use_id() != 0;
    std::string caption;
    if (is_element<Qx3_OSTN>(&diagram)) {
        caption = decomposition ? "OSTN Decomposition Summary" : "OSTN Summary";
    } else {
        caption = decomposition ? "Process Decomposition Summary" : "Scenario Summary";
    }
    if (caption.size() > kCaptionLimit) {
        caption.resize(kCaptionLimit);
    }
    return caption;
}

// Answers 0 both when there is no description and when the dialog is not confirmed. After OK it is
// the glossary that is marked modified, not the element it was reached from.
int edit_element_description(Qx_Component& element, TWindow* parent) {
    Qx_Ref<Qx_Glossary> description = description_of(element);
    if (!description) {
        return 0;
    }
    if (run_and_delete_dialog(std::make_unique<Edit_Glossary_Dialog>(*description, parent, "")) !=
        IDOK) {
        return 0;
    }
    // Opened only after the dialog was confirmed, so a cancelled edit starts no edit scope. The
    // project is taken from the description, as the description may belong to a pool item and not
    // to element.
    Qx_Edit_Scope edit(*description->project());
    edit.touch(description.get());
    return 1;
}

// Callers must compare the result with IDOK. IDCANCEL is 2, so a plain test for non-zero would
// take a cancelled dialog for a change.
int edit_element_attachments(Qx_Component* component, TWindow* parent) {
    auto* part = element_as<Qx_Property_Mixin>(component);
    if (part == nullptr) {
        return IDCANCEL;
    }
    return run_and_delete_dialog(std::make_unique<Edit_Attachment_Dialog>(*part, parent));
}

int edit_element_elaboration(Qx_Component& element, TWindow* parent) {
    // Has to live until the editor has returned, because the dialog is given a pointer into this
    // string.
    std::string title;
    Qx_Ref<Qx3_Elab> elaboration = elaboration_of(element, title);
    if (!elaboration) {
        return 0;
    }
    return run_elab_editor(*elaboration, parent, title.c_str());
}

// Three kinds of answer are possible: 0 when there is nothing to edit, otherwise IDOK or another
// result of the dialog. A Cancel is therefore not 0 here. No component is marked modified by this
// function.
int edit_element_notes(Qx_Component& element, TWindow* parent) {
    // Declared out here because target may point into the component it holds; releasing it before
    // the dialog ends would leave that pointer dangling.
    Qx_Ref<Qx_Component> loaded;
    Qx_Info_Component* target = info_target(element, loaded, true);
    if (target == nullptr) {
        return 0;
    }
    return run_and_delete_dialog(std::make_unique<Edit_Notes_Dialog>(*target, parent));
}

int edit_element_sources(Qx_Component& element, TWindow* parent) {
    Qx_Ref<Qx_Component> loaded;
    // With false, linkables other than process and state uses are turned away, which is the one
    // difference from the notes editor.
    Qx_Info_Component* target = info_target(element, loaded, false);
    if (target == nullptr) {
        return 0;
    }
    return run_and_delete_dialog(std::make_unique<Edit_Sources_Dialog>(*target, parent));
}

int edit_element_properties(Qx_Component& element, TWindow* parent) {
    // Tested before the general case, so that the dialog gets the object behind the use and not
    // the use itself.
    if (auto* use = element_as<Qx3_Object_Use>(&element)) {
        Qx_Ref<Qx3_Object> object = use->object();
        if (!object) {
            return 0;
        }
        run_and_delete_dialog(std::make_unique<Add_Properties_Dialog>(*object, parent));
        // The dialog's result is dropped: 1 says that it was shown, not that something was
        // confirmed.
        return 1;
    }
    if (auto* info = element_as<Qx_Info_Component>(&element)) {
        run_and_delete_dialog(std::make_unique<Add_Properties_Dialog>(*info, parent));
        return 1;
    }
    return 0;
}
