/*
 * Runs the simulation and cost editors and stores what they change. The two entry points for an
 * arbitrary element send it a visitor: the element's class picks the overload that opens the
 * matching editor, and the visitor's result field carries the answer back. Cost editors go through
 * edit_cost_record, which reads a record, runs a dialog over it and writes it only after OK. The
 * dialog runners at the end just report whether their dialog ended with OK and leave storing to
 * the caller.
 */
#include "dialogs/Sim_Edit_Commands.h"

#include "costing/Qx3_ABC_Data.h"
#include "costing/Qx3_Object_Data.h"
#include "costing/Qx3_Object_Use_Data.h"
#include "costing/Qx3_Process_Data.h"
#include "costing/ui/Cost_Distribution_Dialogs.h"
#include "costing/ui/Cost_Entry_Dialogs.h"
#include "dialogs/Sim_Process_Dialogs.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Object_Use.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Uob_Use.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Ui_Helpers.h"
#include "simulation/records/Sim_Object.h"
#include "simulation/records/Sim_Object_Lists.h"
#include "simulation/ui/Sim_Junction_Dialogs.h"
#include "simulation/ui/Sim_Object_Dialogs.h"

#include <memory>

namespace {

constexpr const char* propagate_question = "Do you want to propagate new cost values to Use level?";
constexpr const char* confirm_caption = "Confirm";

// Edits a cost record and stores it after OK; answers 1 then. The record is read from the
// element's cost data where there is some, else starts from its defaults: a cancelled editor
// leaves an element without cost data as it was, and the project unmodified.
template <class Record, class Run> int edit_cost_record(Qx_Component& element, Run run) {
    // Both are looked up before the dialog opens, so the user isn't asked for values that could
    // not be stored.
    Qx_Property_Mixin* mixin = Qx3_ABC_Data::property_mixin_of(&element);
    Qx_Project* project = element.project();
    if (mixin == nullptr || project == nullptr) {
        return 0;
    }
    const std::unique_ptr<Record> record = read_existing_abc_record<Record>(&element);
    if (record == nullptr) {
        return 0;
    }
    // run shows the dialog over this record and answers whether it ended with OK. The record is
    // local to the call, so a cancel discards the edits with it.
    if (!run(*record)) {
        return 0;
    }
    // Binding waits until after the OK and comes before the write, so that the record is written
    // as this element's.
    record->bind_to(*mixin);
    record->write_to_project(*project);
    return 1;
}

// Opens the simulation editor of the element's kind; result is 1 once one was shown and,
// for objects, its record stored. Other kinds have none.
class Sim_Info_Editor final : public Qx3_Element_Visitor {
public:
    explicit Sim_Info_Editor(TWindow* parent) : parent_(parent) {}

    using Qx3_Element_Visitor::visit;
    // The using-declaration above keeps the base class's other visit overloads visible, which the
    // overrides here would otherwise hide by name. The dialog's answer is not looked at: result
    // says that an editor was shown, not that anything changed.
    void visit(Qx3_Uob_Use& use) override {
        run_and_delete_dialog(std::make_unique<UOB_Sim_Info_Dialog>(use, parent_));
        result = 1;
    }
    void visit(Qx3_Junction& junction) override {
        result = edit_junction_machine(junction, parent_);
    }
    // An occurrence without a project opens nothing and leaves result at 0. The record read here
    // passes into the ownership of edit_sim_object_and_store.
    void visit(Qx3_Object_Use& use) override {
        if (Qx3_Project* project = use.project()) {
            result =
                edit_sim_object_and_store(read_object_use_sim_info(use), *project, parent_) ? 1 : 0;
        }
    }
    void visit(Qx3_Object& object) override {
        if (Qx3_Project* project = object.project()) {
            result =
                edit_sim_object_and_store(read_object_sim_info(object), *project, parent_) ? 1 : 0;
        }
    }

    // Starts at 0, which stays the answer for an element whose class has no override here.
    int result = 0;

private:
    TWindow* parent_;
};

// Opens the cost editor of the element's kind; result as the editor answers, 0 for other kinds.
class Cost_Editor final : public Qx3_Element_Visitor {
public:
    explicit Cost_Editor(TWindow* parent) : parent_(parent) {}

    using Qx3_Element_Visitor::visit;
    // Each override forwards to the public function for its kind. Another kind needs both a
    // function and an override, or its result stays 0.
    void visit(Qx3_Uob_Use& use) override { result = edit_process_occurrence_cost(use, parent_); }
    void visit(Qx3_UOB& uob) override { result = edit_process_cost(uob, parent_); }
    void visit(Qx3_Process_Flow& flow) override { result = edit_diagram_cost(flow, parent_); }
    void visit(Qx3_Object& object) override { result = edit_object_cost(object, parent_); }
    void visit(Qx3_Object_Use& use) override { result = edit_object_occurrence_cost(use, parent_); }

    int result = 0;

private:
    TWindow* parent_;
};

} // namespace

// accept calls back the visit overload for the element's actual class before it returns, so result
// can be read straight after it.
int edit_component_sim_info(Qx_Component& element, TWindow* parent) {
    Sim_Info_Editor editor(parent);
    element.accept(editor);
    return editor.result;
}

int edit_junction_machine(Qx3_Junction& junction, TWindow* parent) {
    edit_junction_logic(junction, parent);
    return 1;
}

bool edit_sim_object_and_store(std::unique_ptr<Sim_Object> record, Qx3_Project& project,
                               TWindow* parent) {
    // The null test has to come first, as opening the dialog dereferences the record. The function
    // owns the record, which is freed on return whether or not it was stored.
    if (record == nullptr || open_sim_object_dialog(project, *record, parent) != IDOK) {
        return false;
    }
    record->write_to_project(project);
    return true;
}

bool edit_element_sim_objects(Qx3_Uob_Use& use, TWindow* parent) {
    Qx3_Project* project = use.project();
    if (project == nullptr) {
        return false;
    }
    // The wait cursor covers only the read and is reset before the null test, so that the early
    // return below can't leave it showing.
    show_wait_cursor();
    const std::unique_ptr<W_TList<Sim_Object>> objects = read_element_sim_objects(use);
    show_arrow_cursor();
    if (objects == nullptr || run_and_delete_dialog(std::make_unique<UOB_Sim_Object_Dialog>(
                                  *objects, use, parent)) != IDOK) {
        return false;
    }
    // Reached only after OK. The list was made before the dialog and outlives it, so its entries
    // can still be written here, each one whether changed or not.
    for (W_TList_Iterator<Sim_Object> it(*objects); Sim_Object* entry = it.next_item();) {
        entry->write_to_project(*project);
    }
    return true;
}

// --- cost

int edit_component_cost(Qx_Component& element, TWindow* parent) {
    Cost_Editor editor(parent);
    element.accept(editor);
    return editor.result;
}

namespace {

// Occurrences, pool processes and diagrams share one record type and dialog, and differ only in
// element, name and caption. The lambda may capture by reference because edit_cost_record runs it
// before returning.
int edit_process_kind_cost(Qx_Component& element, const std::string& name, const char* caption,
                           TWindow* parent) {
    return edit_cost_record<Qx3_Process_Data>(element, [&](Qx3_Process_Data& record) {
        return run_process_cost_dialog(name, record, parent, caption);
    });
}

} // namespace

int edit_process_occurrence_cost(Qx3_Uob_Use& use, TWindow* parent) {
    return edit_process_kind_cost(use, use.name_text(), Process_Cost_Dialog::use_title, parent);
}

// The pool process's own record is stored before the question is asked, so No keeps the new cost
// there and doesn't pass it on to the occurrences. Both answers give 1; a cancelled editor gives 0
// without asking.
int edit_process_cost(Qx3_UOB& process, TWindow* parent) {
    if (edit_process_kind_cost(process, process.name_text(), Process_Cost_Dialog::process_title,
                               parent) != 1) {
        return 0;
    }
    if (ui_driver().message_box(parent, propagate_question, confirm_caption,
                                MB_YESNO | MB_ICONQUESTION) == IDYES) {
        propagate_abc_results(process, process.uob_use_ids());
    }
    return 1;
}

int edit_diagram_cost(Qx3_Process_Flow& flow, TWindow* parent) {
    return edit_process_kind_cost(flow, flow.name_text(), Process_Cost_Dialog::diagram_title,
                                  parent);
}

int edit_object_cost(Qx3_Object& object, TWindow* parent) {
    const std::string name = object.name_text();
    return edit_cost_record<Qx3_Object_Data>(object, [&](Qx3_Object_Data& record) {
        return run_object_cost_dialog(name, record, parent);
    });
}

int edit_object_occurrence_cost(Qx3_Object_Use& use, TWindow* parent) {
    const std::string name = use.name_text();
    return edit_cost_record<Qx3_Object_Use_Data>(use, [&](Qx3_Object_Use_Data& record) {
        return run_object_occurrence_cost_dialog(name, record, parent);
    });
}

// Any result other than IDOK counts as a cancel and gives false, and edit_cost_record then skips
// the write.
bool run_process_cost_dialog(const std::string& name, Qx3_Process_Data& record, TWindow* parent,
                             const std::string& caption) {
    return run_and_delete_dialog(
               std::make_unique<Process_Cost_Dialog>(name, record, parent, caption)) == IDOK;
}

bool run_object_cost_dialog(const std::string& name, Qx3_Object_Data& record, TWindow* parent) {
    return run_and_delete_dialog(std::make_unique<Object_Cost_Dialog>(name, record, parent)) ==
           IDOK;
}

bool run_object_occurrence_cost_dialog(const std::string& name, Qx3_Object_Use_Data& record,
                                       TWindow* parent) {
    return run_and_delete_dialog(std::make_unique<Object_Use_Cost_Dialog>(name, record, parent)) ==
           IDOK;
}

// --- distribution arguments

bool run_constant_dialog(double& value, TWindow* parent, const char* caption) {
    return run_and_delete_dialog(std::make_unique<Constant_Dialog>(value, parent, caption)) == IDOK;
}

// The values are all double, so the compiler can't catch a wrong order: the deviation comes before
// the mean, and the minimum before the maximum.
bool run_normal_dialog(double& std_dev, double& mean, double& minimum, double& maximum,
                       TWindow* parent, const char* caption) {
    return run_and_delete_dialog(std::make_unique<Normal_Dialog>(std_dev, mean, minimum, maximum,
                                                                 parent, caption)) == IDOK;
}

// The upper bound comes first and the mode last: for a range of 2 to 10 with its peak at 5, pass
// variables holding 10, 2 and 5.
bool run_triangle_dialog(double& upper, double& lower, double& mode, TWindow* parent,
                         const char* caption) {
    return run_and_delete_dialog(
               std::make_unique<Triangle_Dialog>(upper, lower, mode, parent, caption)) == IDOK;
}

bool run_uniform_dialog(double& upper, double& lower, TWindow* parent, const char* caption) {
    return run_and_delete_dialog(std::make_unique<Uniform_Dialog>(upper, lower, parent, caption)) ==
           IDOK;
}

// Here the minimum precedes the maximum, the reverse of the bounds in the triangle and uniform
// dialogs.
bool run_exponential_dialog(double& lambda, double& minimum, double& maximum, TWindow* parent,
                            const char* caption) {
    return run_and_delete_dialog(
               std::make_unique<Exp_Dialog>(lambda, minimum, maximum, parent, caption)) == IDOK;
}

// The list is edited while the dialog is open, so a caller that wants a cancel to undo the changes
// must keep its own copy.
bool run_discrete_dialog(std::vector<double>& values, TWindow* parent, const char* caption) {
    return run_and_delete_dialog(std::make_unique<Discrete_Dialog>(values, parent, caption)) ==
           IDOK;
}
