/*
 * Supplies the diagram windows with label texts, filled combo and list boxes, message boxes, new
 * occurrences and default names. Labels come from small visitors: an element's accept picks the
 * visit for its type, which leaves its text in the visitor for the caller to read. The deletion
 * prompt and the selection label build on the same element label. The functions keep no state
 * between calls; they work on the project, dialog or element passed to them.
 */
#include "dialogs/UI3_Diagram_Helpers.h"

#include "dialogs/Open_Decomp_Dialog.h"
#include "dialogs/Process_Pool_Dialog.h"
#include "idef3/Qx3_Diagram.h"
#include "idef3/Qx3_Element_Visitor.h"
#include "idef3/Qx3_Junction.h"
#include "idef3/Qx3_Link.h"
#include "idef3/Qx3_OSTN.h"
#include "idef3/Qx3_Pool.h"
#include "idef3/Qx3_Pool_Item.h"
#include "idef3/Qx3_Process_Flow.h"
#include "idef3/Qx3_Project.h"
#include "idef3/Qx3_Referent.h"
#include "idef3/Qx3_State_Use.h"
#include "idef3/Qx3_Uob_Use.h"
#include "model/Qx_List.h"
#include "model/Qx_Ref.h"
#include "platform/ui/TControl.h"
#include "platform/ui/TDialog.h"
#include "platform/ui/Ui_Driver.h"
#include "shell/Qx_Ui_Helpers.h"
#include "shell/Select_Pool_Item_Dialog.h"

#include <array>
#include <memory>
#include <utility>

namespace {

constexpr unsigned kDecompositionHelp = 2104;
constexpr const char* kNoDecompositions = "No decompositions available on this level.";
// Applies to the label in the deletion prompt, not to the words before it.
constexpr std::size_t kElementLabelLimit = 99;

// For 12 and 3 this gives "[12.3]" after three spaces: the pool item's number, then that of its
// occurrence.
std::string bracketed_number(std::int32_t a, std::int32_t b) {
    return "   [" + std::to_string(a) + "." + std::to_string(b) + "]";
}

// Any answer other than Yes counts as a refusal, so callers can go ahead on true alone.
bool ask_yes_no(TWindow* window, const std::string& text) {
    return ui_driver().message_box(window, text, "Confirm", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

} // namespace

namespace {

// A window element's label: a use shows its pool item's name and numbers, a junction its
// number and fan, a referent its kind; anything else its name and kind, and a process-flow
// link its ends besides.
class Element_Labeller final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;

    // The general form, name and kind, for elements without a visit of their own below.
    void visit(Qx_Component& element) override {
        label = element.name_text() + "  [" + element.kind_text() + "]";
    }
    void visit(Qx3_Uob_Use& use) override {
        // An occurrence has no name of its own here; it is labelled by its pool item. If that
        // cannot be had, the label is empty.
        Qx_Ref<Qx3_UOB> uob = use.uob();
        label = uob ? uob->name_text() + bracketed_number(uob->uob_number(), use.number()) : "";
    }
    void visit(Qx3_State_Use& use) override {
        Qx_Ref<Qx3_State> state = use.state();
        label =
            state ? state->name_text() + bracketed_number(state->state_number(), use.number()) : "";
    }
    void visit(Qx3_Junction& junction) override {
        label = junction.number_label() + "  [" + junction.fan_text() + "]";
    }
    void visit(Qx3_Referent& referent) override {
        label = referent.name_text() + " [" + referent.kind_text() + "]";
    }
    void visit(Qx3_PF_Link& link) override {
        // The base visit comes first because it leads to the general label, to which the two ends
        // are then added. Called after the ends, it would overwrite them.
        Qx3_Element_Visitor::visit(link);
        Qx_Ref<Qx3_Linkable> origin = link.origin();
        Qx_Ref<Qx3_Linkable> destination = link.destination();
        // A missing end leaves its side of the arrow blank, so a link from A to nothing ends in "A
        // >> ".
        label += "  " + (origin ? origin->name_text() : std::string()) + " >> " +
                 (destination ? destination->name_text() : std::string());
    }

    std::string label;
};

// A pool item's label: a process or state adds its number, an object its kind.
class Pool_Item_Labeller final : public Qx3_Element_Visitor {
public:
    using Qx3_Element_Visitor::visit;

    // These visits set just the suffix; format_pool_item_label puts the name in front. An item
    // type without a visit here keeps an empty suffix and is shown by name alone.
    void visit(Qx3_UOB& uob) override { suffix = " [" + std::to_string(uob.uob_number()) + "]"; }
    void visit(Qx3_State& state) override {
        suffix = " [" + std::to_string(state.state_number()) + "]";
    }
    void visit(Qx3_Object& object) override {
        // The kind text can be null, and building a string from null is undefined, so it is
        // replaced by an empty text. The label then ends in empty brackets.
        const char* kind = object_kind_text(object.object_kind());
        suffix = " [" + std::string(kind != nullptr ? kind : "") + "]";
    }

    std::string suffix;
};

} // namespace

std::string format_element_label(const Qx_Component& element) {
    Element_Labeller labeller;
    // accept changes nothing; the labeller only reads the element.
    const_cast<Qx_Component&>(element).accept(labeller);
    return labeller.label;
}

// A process named Weld with number 7 becomes " Weld [7]", with the leading space included.
std::string format_pool_item_label(const Qx_Component& item) {
    Pool_Item_Labeller labeller;
    // accept changes nothing; the labeller only reads the item.
    const_cast<Qx_Component&>(item).accept(labeller);
    return " " + item.name_text() + labeller.suffix;
}

// The kinds are added in order from 0, so in an unsorted combo the entry index equals the kind. A
// missing combo is ignored.
void fill_object_role_combo(TDialog& dialog, int combo_id) {
    if (TComboBox* combo = dialog.combo_box(combo_id)) {
        for (std::int32_t kind = 0; kind <= 4; ++kind) {
            combo->AddString(object_kind_text(kind));
        }
    }
}

void fill_sim_kind_combo(TDialog& dialog, int combo_id) {
    if (TComboBox* combo = dialog.combo_box(combo_id)) {
        // Starts at kind 6, so in an unsorted combo the index is the kind less 6: entry 0 is kind
        // 6 and entry 5 is kind 11. Kind 5 is in neither this combo nor the role combo.
        for (std::int32_t kind = 6; kind <= 11; ++kind) {
            combo->AddString(object_kind_text(kind));
        }
    }
}

// Adds to the caller's text in place. A kind without a text still gets its brackets, but empty.
void append_object_kind_suffix(std::int32_t kind, std::string& text) {
    const char* kind_text = object_kind_text(kind);
    text += "  [";
    text += kind_text != nullptr ? kind_text : "";
    text += "]";
}

// Returns the number of lines added, which is also 0 when the dialog has no such box. The old
// lines are cleared first.
int fill_object_list_box(const Qx_List& list, TDialog& dialog, int list_id) {
    TListBox* box = dialog.list_box(list_id);
    if (box == nullptr) {
        return 0;
    }
    box->ClearList();
    int added = 0;
    for (int i = 0; i < list.count(); ++i) {
        const auto* object = element_as<Qx3_Object>(list.item_at(i));
        // Items that are not objects get no line, so in a mixed list a line number can be lower
        // than the item's index in the list.
        if (object == nullptr) {
            continue;
        }
        std::string line = object->name_text();
        append_object_kind_suffix(object->object_kind(), line);
        box->AddString(line.c_str());
        ++added;
    }
    return added;
}

// Returns an empty text if the id cannot be loaded, or if an occurrence has no pool item to name
// it.
std::string selection_label(Qx3_Project& project, std::uint32_t id) {
    Qx_Ref<Qx_Component> element = project.load_component(id);
    if (!element) {
        return {};
    }
    // The two occurrence types are tested before the general label, because here they show a
    // description in brackets where format_element_label would show their numbers.
    if (const auto* use = element_as<Qx3_Uob_Use>(element.get())) {
        Qx_Ref<Qx3_UOB> uob = use->uob();
        return uob ? uob->name_text() + " [Process-Occurrence]" : std::string();
    }
    if (const auto* use = element_as<Qx3_State_Use>(element.get())) {
        Qx_Ref<Qx3_State> state = use->state();
        return state ? state->name_text() + " [Object State Occurrence]" : std::string();
    }
    return format_element_label(*element);
}

void show_link_error(int code, TWindow* window) {
    static constexpr std::array<std::pair<int, const char*>, 8> kMessages{{
        {1, "A link could not be created because the proposed destination already has an "
            "incoming link."},
        {2, "A link could not be created because the proposed origin already has an outgoing "
            "link."},
        {3, "Goto referents cannot have outgoing links."},
        {4, "Informational referents cannot be linked, they must be Attached."},
        {5, "Self-links are not allowed."},
        {6, "A link could not be created because a cycle would result."},
        {8, "Only one fan-in can be directly linked to a fan-out, and only one fan-out can be "
            "directly linked to a fan-in."},
        {9, "The selected referent is already attached."},
    }};
    // A code that is not in the table, such as 7, shows no message at all.
    for (const auto& [known, text] : kMessages) {
        if (known == code) {
            ui_driver().message_box(window, text, "Error", MB_ICONINFORMATION);
            return;
        }
    }
}

bool confirm_delete_diagram(TWindow* window, const Qx3_Diagram& diagram) {
    return ask_yes_no(window, "Delete Diagram?\r  " + diagram.name_text());
}

bool confirm_delete_element(TWindow* window, const Qx_Component& element) {
    std::string text = "Delete item?\r\r";
    // The two occurrence types get a few words before their label. For other elements the label
    // follows the question directly, as it already names their kind.
    if (is_element<Qx3_State_Use>(&element)) {
        text += "Occurrence of Object State:";
    } else if (is_element<Qx3_Uob_Use>(&element)) {
        text += "Occurrence of Process ";
    }
    std::string label = format_element_label(element);
    // Cuts a long label so that the prompt stays readable: one of 120 characters loses its last
    // 21. The question and the words before the label are kept whole.
    if (label.size() > kElementLabelLimit) {
        label.resize(kElementLabelLimit);
    }
    return ask_yes_no(window, text + label);
}

bool confirm_delete_selected(TWindow* window, int count) {
    return ask_yes_no(window, std::to_string(count) +
                                  " elements are selected.\nDelete all selected elements?");
}

// The flow must belong to a project, since the project is dereferenced without a test. The result
// tells whether the dialog was accepted, not whether anything was added: accepting with nothing
// picked still returns true.
bool add_processes(Qx3_Process_Flow& flow, TWindow* window) {
    Qx3_Project& project = *flow.project();
    Qx_List picked(true);
    Select_Pool_Item_Dialog dialog(picked, project.uob_pool(), window, "Processes");
    if (dialog.Execute() != IDOK) {
        return false;
    }
    for (int i = 0; i < picked.count(); ++i) {
        if (auto* uob = element_as<Qx3_UOB>(picked.item_at(i))) {
            // The occurrence is created by the call itself; the reference is not needed further
            // and is released at once.
            Qx_Ref<Qx3_Uob_Use> use = project.create_uob_use(*uob, flow, true);
        }
    }
    return true;
}

// Works as add_processes does, but picks from the state pool and creates state occurrences in the
// given diagram. Cancelling returns false before anything is created.
bool add_object_states(Qx3_OSTN& ostn, TWindow* window) {
    Qx3_Project& project = *ostn.project();
    Qx_List picked(true);
    Select_Pool_Item_Dialog dialog(picked, project.state_pool(), window, "Object States");
    if (dialog.Execute() != IDOK) {
        return false;
    }
    for (int i = 0; i < picked.count(); ++i) {
        if (auto* state = element_as<Qx3_State>(picked.item_at(i))) {
            Qx_Ref<Qx3_State_Use> use = project.create_state_use(*state, ostn, true);
        }
    }
    return true;
}

// The number must already be assigned, as it becomes part of the name: number 12 gives "Process
// #12".
void set_default_process_name(Qx3_UOB& process) {
    process.set_name(("Process #" + std::to_string(process.uob_number())).c_str());
}

void set_default_state_name(Qx3_State& state) {
    // Starts with the state's own kind text rather than a fixed word, so the default name varies
    // with the kind.
    state.set_name((state.kind_text() + " #" + std::to_string(state.state_number())).c_str());
}

// A parent use id of 0 marks a top-level diagram, which is named by its own number, such as
// "Scenario #3". A decomposition is named by the number of its parent's pool item, not of the
// occurrence: under process 12 it is "Decomp. of Process 12". If the parent or its pool item
// cannot be reached, or the diagram is of neither type, the name is set to empty.
void set_default_diagram_name(Qx3_Diagram& diagram) {
    std::string name;
    if (auto* ostn = element_as<Qx3_OSTN>(&diagram)) {
        if (ostn->parent_use_id() == 0) {
            name = "OSTN #" + std::to_string(ostn->number());
        } else if (Qx_Ref<Qx3_State_Use> use = ostn->parent_state_use()) {
            if (Qx_Ref<Qx3_State> state = use->state()) {
                name = "Decomp. of State " + std::to_string(state->state_number());
            }
        }
    } else if (auto* flow = element_as<Qx3_Process_Flow>(&diagram)) {
        if (flow->parent_use_id() == 0) {
            name = "Scenario #" + std::to_string(flow->number());
        } else if (Qx_Ref<Qx3_Uob_Use> use = flow->parent_uob_use()) {
            if (Qx_Ref<Qx3_UOB> uob = use->uob()) {
                name = "Decomp. of Process " + std::to_string(uob->uob_number());
            }
        }
    }
    diagram.set_name(name.c_str());
}

// Returns null both when there is nothing to open and when the user cancels, so callers need one
// test. The message for an empty list is shown here already.
Qx_Ref<Qx3_Diagram> choose_decomposition(TWindow* window, Qx_List& decompositions) {
    if (decompositions.count() == 0) {
        ui_driver().message_box(window, kNoDecompositions, "Info", MB_ICONINFORMATION);
        return nullptr;
    }
    if (decompositions.count() == 1) {
        // A single choice needs no dialog. It is taken out of the caller's list, which is empty
        // afterwards, and the returned reference takes it over.
        return ref_cast_if<Qx3_Diagram>(Qx_Ref<Qx_Component>::adopt(decompositions.remove_at(0)));
    }
    Qx_Ref<Qx_Component> chosen;
    // The dialog is given the address of chosen, which is declared first and so outlives it.
    Open_Decomp_Dialog dialog(&chosen, decompositions, window, Open_Decomp_Dialog::kResourceId,
                              kDecompositionHelp);
    if (dialog.Execute() != IDOK) {
        return nullptr;
    }
    return ref_cast_if<Qx3_Diagram>(std::move(chosen));
}
